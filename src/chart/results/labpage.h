#pragma once
// The chart's "&Laboratory" results sub-tab: the admission's laboratory
// results coloured by section, the same results by date
// (clsLaboratoryTabularFormat), the laboratory result viewer for one exam or
// for a charge slip, and the graph of one exam's results.
//
// The selected row belongs to the list on screen: a reload forgets it, and
// the viewer gets the charge slip and the request number of that one row.

#include "chart/chartpage.h"
#include "chart/results/resultlist.h"

#include <QColor>
#include <array>

class QLabel;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace chart::results {

class clsLaboratoryTabularFormat;

// The colour of a laboratory section's rows (the name trimmed, compared
// exactly); invalid for a section that keeps its colour.
QColor labSectionColour(const QString& sectionName);

class LabResultsPage : public ChartPage {
    Q_OBJECT
public:
    explicit LabResultsPage(frmFinal& chart);

    QLabel* lblHead = nullptr; // lblHead(9) "List of Examinations"
    ui::FlexGrid* mshflexLab = nullptr;
    ui::FlexGrid* mshflexLabTabular = nullptr;
    QPushButton* cmdTabular = nullptr;            // "View Tabular Format" / "View Complete List"
    std::array<QPushButton*, 2> cmdExitResultL{}; // 0 "Exit", 1 "Refresh"
    std::array<QPushButton*, 2> cmdLabView{};     // 0 "View Result Per Exam", 1 "View Result Per ChargeSlip"

    void load() override { Get_LabResults(); }
    void admissionChanged() override;

    void Get_LabResults();
    void mshflexLab_Click();
    void cmdLabView_Click(int index);
    void cmdTabular_Click();
    void mshflexLabTabular_Click();
    void cmdExitResultL_Click(int index);

    // The charge slip of the selected row (empty: none selected).
    QString selectedReference() const { return m_selected[6].trimmed(); }

    // The one layout object of the run (created on first use).
    static clsLaboratoryTabularFormat& tabularFormat();

private:
    void forgetSelection();
    RowTexts m_selected; // the row clicked last in the list on screen
    int m_results = 0;   // the result rows of the list on screen
};

} // namespace chart::results
