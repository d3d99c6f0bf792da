#pragma once
// The chart's "&Clinical Summary" tab: the patient's personal information,
// the confinement periods, the summary document of the period chosen, and
// the clinical summary report.

#include "chart/chartpage.h"

#include <array>

class QFrame;
class QLabel;
class QPushButton;
class QTextEdit;

namespace ui {
class FlexGrid;
}

namespace chart::records {

// Shows the clinical summary report of one admission or visit in the report
// viewer.  A report that cannot be made is reported to the nurse.
void printClinicalSummary(const QString& idNum);

class ClinicalSummaryPage : public ChartPage {
    Q_OBJECT
public:
    explicit ClinicalSummaryPage(frmFinal& chart);

    QFrame* Frame1 = nullptr;
    QFrame* Frame4 = nullptr;
    // lblClinHEad(0..18): captions 0 to 8, values 9 and 12 to 18, title 10.
    std::array<QLabel*, 19> lblClinHEad{};
    ui::FlexGrid* mshflexClin = nullptr;
    QLabel* Image1 = nullptr;
    QTextEdit* rtbClinical = nullptr;
    std::array<QPushButton*, 2> cmdClinicalOption{}; // Refresh, Print
    std::array<QPushButton*, 2> cmdClinical{};       // View, Exit

    // The admission number of the period last clicked in the grid.
    QString ConfinementIDNum;

    void load() override { Load_ClinicalSummary(); }
    void admissionChanged() override;

    void Load_ClinicalSummary();
    void cmdClinicalOption_Click(int index);
    void mshflexClin_Click();
    void cmdClinical_Click(int index);
    // The document of the period on the grid's current row ("&View").
    void View_ClinicalSummary();

private:
    void resetGrid();
};

} // namespace chart::records
