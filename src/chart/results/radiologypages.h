#pragma once
// The chart's three radiology results sub-tabs, "&X-ray", "&Ultrasound" and
// "CT-Scan": the admission's results of the department from the results
// component, the clicked result's details and interpretation, and View,
// which prints the clicked result through the radiology result print.
//
// View works on the row last clicked, whose details are on screen; a click
// on a row turns it on, and a click on the empty list, every View and a
// reload (first showing, Refresh) turn it off until the next click.
// Reloading the x-ray list empties the details of all three sub-tabs and
// turns their View off.

#include "chart/chartpage.h"
#include "chart/results/radiologyprint.h"
#include "chart/results/resultlist.h"

#include <array>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace chart::results {

// What tells the three sub-tabs apart.
struct RadiologyDepartment {
    ResultsTab tab;
    const char* grid;          // mshflexXray
    const char* frame;         // fraXray
    const char* interpretation; // txtXrayInterp
    const char* buttons;       // cmdResultX
    const char* exitCaption;   // "Exit", "&Exit" on CT
    const char* componentKind; // the results component's kind
    RadiologyResultKind printKind;
    const char* sectionTitle;  // of the report
    const char* viewerCaption;
    // lblXrayInfo boxes: transaction number, transaction date, result date,
    // exam name, reading doctor, number of films.
    std::array<int, 6> boxes;
    // Their caption labels, in the same order.
    std::array<int, 6> captions;
    const char* readerCaption; // "Radiologist", "Sonologist"
    std::array<int, 2> headings; // lblHead "Interpretation", "List of Examinations"
    bool readsMiddleName;      // the list's column 7
    const char* interpretationQuery; // by the request number
};
const RadiologyDepartment& radiologyDepartment(ResultsTab tab);

class RadiologyResultsPage : public ChartPage {
    Q_OBJECT
public:
    RadiologyResultsPage(frmFinal& chart, const RadiologyDepartment& department);

    const RadiologyDepartment& department() const { return m_dept; }

    ui::FlexGrid* grid = nullptr;
    QGroupBox* frame = nullptr;
    QPlainTextEdit* txtInterp = nullptr;
    // The value boxes and their captions, in the department's box order.
    std::array<QLabel*, 6> values{};
    std::array<QLabel*, 6> captions{};
    std::array<QLabel*, 2> lblHead{};
    std::array<QPushButton*, 3> cmdButtons{}; // 0 "Refresh", 1 "Exit", 2 "View"

    void load() override { Get_Results(); }
    void admissionChanged() override;

    // Get_XrayResults, Get_UltraResults or Get_CTResults.
    void Get_Results();
    // The row click: the current row's details and interpretation.
    void Grid_Click();
    void cmdButtons_Click(int index);
    // What View prints: the row last clicked, on the chart's patient.
    RadiologyPrint viewPrint() const;
    // Empties the value boxes (the x-ray reload does this on every sub-tab)
    // and turns View off.
    void emptyValueBoxes();

private:
    const RadiologyDepartment& m_dept;
    RowTexts m_clicked; // the row whose details are shown
};

} // namespace chart::results

namespace chart::results {

// The page of one radiology sub-tab, for the page table.
template <ResultsTab T>
ChartPage* radiologyPage(frmFinal& chart)
{
    return new RadiologyResultsPage(chart, radiologyDepartment(T));
}

} // namespace chart::results
