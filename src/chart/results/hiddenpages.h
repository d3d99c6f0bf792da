#pragma once
// The results sub-tabs the chart keeps hidden: "Rehab. Medicine",
// "Nuclear", "Pulmonary" and "Neurology".  They work as written when shown.

#include "chart/chartpage.h"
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

class RehabResultsPage : public ChartPage {
    Q_OBJECT
public:
    explicit RehabResultsPage(frmFinal& chart);

    QLabel* lblPT = nullptr;
    ui::FlexGrid* mshflexPT = nullptr;
    std::array<QGroupBox*, 3> fraPT{};
    std::array<QPlainTextEdit*, 3> txtPT{}; // "Result", "Initial Evaluation", "Endorsement"

    void load() override { Get_PTResults(); }
    void admissionChanged() override;
    void Get_PTResults();
    void mshflexPT_Click();

private:
    void emptyTexts();
};

// What tells the nuclear and pulmonary sub-tabs apart.
struct ReaderDepartment {
    ResultsTab tab;
    const char* grid, *info, *frame, *box, *buttons, *exitCaption, *procedure;
    std::array<const char*, 5> captions; // info labels 0-4
    std::array<int, 5> besides;          // the caption beside value box 5 + i
    std::array<int, 2> headings;         // lblHead "Interpretation", "List of Examinations"
    bool readOnly;
};
const ReaderDepartment& readerDepartment(ResultsTab tab);

class ReaderResultsPage : public ChartPage {
    Q_OBJECT
public:
    ReaderResultsPage(frmFinal& chart, const ReaderDepartment& department);

    ui::FlexGrid* grid = nullptr;
    std::array<QLabel*, 10> info{}; // lblNuclearInfo / lblPulmoInfo: 0-4 captions, 5-9 values
    std::array<QLabel*, 2> lblHead{};
    QGroupBox* frame = nullptr;
    QPlainTextEdit* txtInterp = nullptr;
    std::array<QPushButton*, 2> cmdButtons{}; // 0 "Refresh", 1 Exit

    void load() override { Get_Results(); }
    void admissionChanged() override;
    // Get_NuclearResults, Get_PulmoResults.
    void Get_Results();
    void Grid_Click();
    void cmdButtons_Click(int index);

private:
    void emptyValues();
    const ReaderDepartment& m_dept;
};

class NeurologyResultsPage : public ChartPage {
    Q_OBJECT
public:
    explicit NeurologyResultsPage(frmFinal& chart);

    QLabel* imgRequest = nullptr; // imgRequest(17)
    ui::FlexGrid* mshflexNeuro = nullptr;
    std::array<QPushButton*, 3> cmdNeuro{}; // 0 "Refresh", 1 "View", 2 "Exit"

    void load() override { Get_NeuroResults(); }
    void admissionChanged() override;
    void Get_NeuroResults();
    void mshflexNeuro_Click();
    void cmdNeuro_Click(int index);
};

template <ResultsTab T>
ChartPage* readerPage(frmFinal& chart)
{
    return new ReaderResultsPage(chart, readerDepartment(T));
}

} // namespace chart::results
