/*
 * Builds four result pages of the patient chart, with the nuclear and pulmonary ones sharing a
 * class that a table row configures. A page's load() passes the admission in the chart's txtId to
 * a stored procedure and fills a grid through a ListLayout. Clicking a row copies its texts into
 * the page's boxes, or on the neurology page turns on View, which opens a report. Columns are
 * addressed by number, so the format string, the widths, the field list and the click handler of a
 * list must change together. When the admission changes, the grid is laid out afresh and disabled
 * without a query; results come back with the next load.
 */
#include "chart/results/hiddenpages.h"
#include "chart/frmFinal.h"
#include "core/reports.h"
#include "platform/flexgrid.h"
#include "platform/messages.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace chart::results {

namespace {

const QString kRehabFormat = QStringLiteral(" |<REF. NO |<REQ. NO |<EXAM. NAME |<RESULT DATE |<RESULT |<INITIALEVALUATION |<ENDORSEMENT ");

const ListLayout& rehabLayout()
{
    // The 8 counts the blank first column, so there are seven widths, for columns 1 to 7. The
    // layout is built once, on the first call, and then shared.
    static const ListLayout layout(8, kRehabFormat, {1000, 1000, 2500, 1200, 2000, 2000, 2000});
    return layout;
}

const QString kReaderFormat = QStringLiteral(" |<Trans. No |<Exam. Name               |<Trans. Date        |<Result Date       "
                                             "|<DR. Lastname |<DR. Firstname |<DR. Middlename |<Interpretation");

const ListLayout& readerLayout()
{
    // Nine columns with the blank one: the reader's last, first and middle names are 5 to 7 and
    // the interpretation is 8. Grid_Click relies on these numbers for both departments.
    static const ListLayout layout(9, kReaderFormat, {1000, 3000, 2000, 2000, 1500, 1500, 1500, 1500});
    return layout;
}

const QString kNeuroFormat = QStringLiteral(" |<Exam. No  |<Exam. Name               |<Trans. Date        |<Charge Slip|<Request No.|<Section"
                                            "|<File Number");

const ListLayout& neuroLayout()
{
    // Section is column 6 and the file number column 7, the two that cmdNeuro_Click reads to
    // choose and fill a report.
    static const ListLayout layout(8, kNeuroFormat, {1000, 3000, 2000, 1000, 1000, 1000, 1000});
    return layout;
}

// readerDepartment() picks these rows by position, so their order matters. The second list of
// numbers places the value boxes: nuclear's {0, 2, 4, 1, 3} sets box 6 beside caption 2 and
// pulmonary's {0, 1, 2, 3, 4} sets it beside caption 1, and both captions read "Trans. Date". That
// is how one Grid_Click can serve two caption orders.
const ReaderDepartment kReaders[] = {
    {ResultsTab::Nuclear, "mshflexNuclear", "lblNuclearInfo", "fraInterpretation", "txtNucInterp", "cmdNuclear", "&Exit",
     "STATION..Nurse_GetNuclear", {"Trans. No.", "Exam. Name", "Trans. Date", "Attending Dr.", "Result Date"},
     {0, 2, 4, 1, 3}, {6, 7}, true},
    {ResultsTab::Pulmonary, "mshflexPulmo", "lblPulmoInfo", "fraPulmo", "txtPulmoInterpretation", "cmdPulmo", "Exit",
     "STATION..Nurse_GetPulmo", {"Trans. No.", "Trans. Date", "Result Date", "Exam. Name", "Doctor"}, {0, 1, 2, 3, 4},
     {11, 10}, false},
};

// Refresh and Exit (and View), left to right, at the bottom right.
QHBoxLayout* buttonRow(QVBoxLayout* outer)
{
    auto* row = new QHBoxLayout;
    outer->addLayout(row);
    // The stretch goes in before any button, so it takes the spare width and pushes what callers
    // add afterwards to the right.
    row->addStretch(1);
    return row;
}

} // namespace

// ---- Rehabilitation medicine ------------------------------------------------

RehabResultsPage::RehabResultsPage(frmFinal& chart) : ChartPage(chart)
{
    setObjectName(QStringLiteral("RehabResultsPage"));
    auto* grid = new QGridLayout(this);
    lblPT = captionLabel(this, QStringLiteral("lblPT"), QStringLiteral("List of Examinations"));
    mshflexPT = listGrid(this, QStringLiteral("mshflexPT"));
    auto* list = new QVBoxLayout;
    list->addWidget(lblPT);
    list->addWidget(mshflexPT, 1);
    grid->addLayout(list, 0, 0);
    static const char* const titles[3] = {"Result", "Initial Evaluation", "Endorsement"};
    // Row and column of each box, in the order of the titles. The list holds cell 0, 0, so
    // Endorsement goes beneath it and the other two fill the right column.
    const int place[3][2] = {{0, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i < 3; ++i) {
        // The group box comes back through the last argument, so fraPT[i] can be used only after
        // this call.
        txtPT[i] = interpretationBox(this, QStringLiteral("fraPT_%1").arg(i), QStringLiteral("txtPT_%1").arg(i), &fraPT[i]);
        fraPT[i]->setTitle(QLatin1String(titles[i]));
        grid->addWidget(fraPT[i], place[i][0], place[i][1]);
    }
    connect(mshflexPT, &ui::FlexGrid::clicked_, this, &RehabResultsPage::mshflexPT_Click);
    // Gives the list its headings before any load has run.
    rehabLayout().layOut(mshflexPT);
}

void RehabResultsPage::emptyTexts()
{
    for (QPlainTextEdit* t : txtPT)
        empty(t);
}

// The baby before's results go at once with another baby in the chart.
void RehabResultsPage::admissionChanged()
{
    emptyTexts();
    rehabLayout().layOut(mshflexPT);
    mshflexPT->setEnabled(false);
}

void RehabResultsPage::Get_PTResults()
{
    // Emptied before the query, so a failed read doesn't leave the texts of a row chosen earlier.
    emptyTexts();
    try {
        // The field names fill columns 1 to 7 in this order. The last three must stay result,
        // initial evaluation and endorsement, because mshflexPT_Click copies columns 5 to 7 into
        // the boxes by position.
        rehabLayout().readFromProcedure(mshflexPT, QStringLiteral("STATION..Nurse_GetPT"), chart().txtId->text(),
                                        {"REF. NO", "REQ. NO", "EXAM. NAME", "RESULT DATE", "result", "INITIALEVALUATION",
                                         "Endorsement"});
    } catch (const db::Error& e) {
        msg::showError(QStringLiteral("Error While Loading Rehabilitation Results  "), e);
        loadFailed();
    }
}

void RehabResultsPage::mshflexPT_Click()
{
    emptyTexts();
    const RowTexts r(mshflexPT, mshflexPT->Row());
    for (int i = 0; i < 3; ++i)
        txtPT[i]->setPlainText(r[5 + i]);
}

// ---- Nuclear medicine and pulmonary ------------------------------------------

const ReaderDepartment& readerDepartment(ResultsTab tab)
{
    // Any tab other than Pulmonary gets the nuclear row. The reference stays valid for the whole
    // run because the table is static, which lets the page keep it in m_dept.
    return tab == ResultsTab::Pulmonary ? kReaders[1] : kReaders[0];
}

ReaderResultsPage::ReaderResultsPage(frmFinal& chart, const ReaderDepartment& department) : ChartPage(chart), m_dept(department)
{
    setObjectName(QLatin1String(department.grid) + QStringLiteral("Page"));
    auto* outer = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    outer->addLayout(top);
    const QString info = QLatin1String(department.info);
    for (int i = 0; i < 5; ++i) {
        // The local string named info hides the member array, hence this-> here and below.
        this->info[i] = captionLabel(this, info + QStringLiteral("_%1").arg(i), QLatin1String(department.captions[i]));
        this->info[5 + i] = valueBox(this, info + QStringLiteral("_%1").arg(5 + i));
    }
    // Each value box beside its caption, in two columns.
    for (int i = 0; i < 5; ++i) {
        // Captions run down three rows and then start a second pair of columns. Caption 4 lands in
        // row 4 % 3 = 1 and column (4 / 3) * 2 = 2, with its value box in column 3.
        const int caption = department.besides[i];
        top->addWidget(this->info[caption], caption % 3, (caption / 3) * 2);
        top->addWidget(this->info[5 + i], caption % 3, (caption / 3) * 2 + 1);
    }
    top->setColumnStretch(1, 1);
    top->setColumnStretch(3, 1);

    auto* middle = new QHBoxLayout;
    outer->addLayout(middle, 1);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    middle->addLayout(left);
    middle->addLayout(right, 1);
    lblHead[0] = heading(this, QStringLiteral("lblHead_%1").arg(department.headings[0]), QStringLiteral("Interpretation"));
    lblHead[1] = heading(this, QStringLiteral("lblHead_%1").arg(department.headings[1]), QStringLiteral("List of Examinations"));
    txtInterp = interpretationBox(this, QLatin1String(department.frame), QLatin1String(department.box), &frame, department.readOnly);
    left->addWidget(lblHead[0]);
    left->addWidget(frame, 1);
    grid = listGrid(this, QLatin1String(department.grid));
    right->addWidget(lblHead[1]);
    right->addWidget(grid, 1);

    QHBoxLayout* buttons = buttonRow(outer);
    const QString b = QLatin1String(department.buttons);
    cmdButtons[0] = button(this, b + QStringLiteral("_0"), QStringLiteral("Refresh"));
    cmdButtons[1] = button(this, b + QStringLiteral("_1"), QLatin1String(department.exitCaption));
    for (int i = 0; i < 2; ++i) {
        buttons->addWidget(cmdButtons[i]);
        // The index is captured by value, since the loop variable is gone by the time a button is
        // clicked.
        connect(cmdButtons[i], &QPushButton::clicked, this, [this, i] { cmdButtons_Click(i); });
    }
    connect(grid, &ui::FlexGrid::clicked_, this, &ReaderResultsPage::Grid_Click);
    readerLayout().layOut(grid);
}

void ReaderResultsPage::emptyValues()
{
    // Only the value boxes, 5 to 9, are emptied; labels 0 to 4 are the fixed captions.
    for (int i = 5; i < 10; ++i)
        empty(info[i]);
    empty(txtInterp);
}

// The baby before's results go at once with another baby in the chart.
void ReaderResultsPage::admissionChanged()
{
    emptyValues();
    readerLayout().layOut(grid);
    grid->setEnabled(false);
}

void ReaderResultsPage::Get_Results()
{
    emptyValues();
    try {
        // Both departments' procedures are read by the same eight field names, which fill columns
        // 1 to 8.
        readerLayout().readFromProcedure(grid, QLatin1String(m_dept.procedure), chart().txtId->text(),
                                         {"TRANS. NO.", "EXAM. NAME", "TRANS. DATE", "RESULT DATE", "DR. LASTNAME",
                                          "DR. FIRSTNAME", "Dr. MiddleName", "Interpretation"});
    } catch (const db::Error& e) {
        msg::showError(QStringLiteral("Error While Loading Results  "), e);
        loadFailed();
    }
}

void ReaderResultsPage::Grid_Click()
{
    emptyValues();
    // With only the heading row there is no result to show, and the boxes stay empty.
    if (grid->Rows() == 1)
        return;
    const RowTexts r(grid, grid->Row());
    // The boxes don't follow the column order: box 6 takes the transaction date from column 3, box
    // 7 the result date from column 4 and box 8 the exam name from column 2. The 5 given to
    // readerName is the first of the three name columns.
    info[5]->setText(r[1]);
    info[6]->setText(r[3]);
    info[7]->setText(r[4]);
    info[8]->setText(r[2]);
    info[9]->setText(readerName(r, 5));
    txtInterp->setPlainText(r[8]);
}

void ReaderResultsPage::cmdButtons_Click(int index)
{
    if (index == 0)
        Get_Results();
    else
        chart().cmdExit_Click();
}

// ---- Neurology -----------------------------------------------------------------

NeurologyResultsPage::NeurologyResultsPage(frmFinal& chart) : ChartPage(chart)
{
    setObjectName(QStringLiteral("NeurologyResultsPage"));
    auto* outer = new QVBoxLayout(this);
    imgRequest = new QLabel(QStringLiteral("Neurology Examinations"), this);
    imgRequest->setObjectName(QStringLiteral("imgRequest_17"));
    outer->addWidget(imgRequest);
    mshflexNeuro = listGrid(this, QStringLiteral("mshflexNeuro"));
    outer->addWidget(mshflexNeuro, 1);
    QHBoxLayout* buttons = buttonRow(outer);
    static const char* const captions[3] = {"Refresh", "View", "Exit"};
    for (int i = 0; i < 3; ++i) {
        cmdNeuro[i] = button(this, QStringLiteral("cmdNeuro_%1").arg(i), QLatin1String(captions[i]));
        buttons->addWidget(cmdNeuro[i]);
        connect(cmdNeuro[i], &QPushButton::clicked, this, [this, i] { cmdNeuro_Click(i); });
    }
    // View stays off until a row is clicked.
    cmdNeuro[1]->setEnabled(false);
    connect(mshflexNeuro, &ui::FlexGrid::clicked_, this, &NeurologyResultsPage::mshflexNeuro_Click);
    neuroLayout().layOut(mshflexNeuro);
}

// The baby before's exams go at once with another baby in the chart, and
// View with them: on, it would print a report of no exam of this baby's.
void NeurologyResultsPage::admissionChanged()
{
    neuroLayout().layOut(mshflexNeuro);
    mshflexNeuro->setEnabled(false);
    cmdNeuro[1]->setEnabled(false);
}

void NeurologyResultsPage::Get_NeuroResults()
{
    try {
        // Fields go under the headings by position, not by name: "Code" fills "Exam. No" and
        // "Description" fills "Exam. Name". A read of no rows turns View off; otherwise the button
        // keeps its state, and cmdNeuro_Click checks the chosen row itself.
        if (neuroLayout().readFromProcedure(mshflexNeuro, QStringLiteral("STATION..Nurse_GetNeuro"),
                                            chart().txtId->text(),
                                            {"Code", "Description", "Request Date/Time", "Charge Slip", "Request No.",
                                             "Section", "File Number"})
            == 0)
            cmdNeuro[1]->setEnabled(false);
    } catch (const db::Error& e) {
        msg::showError(QStringLiteral("Error While Loading Neurology Results  "), e);
        loadFailed();
    }
}

// The click stores no row; cmdNeuro_Click asks the grid for it when View is pressed.
void NeurologyResultsPage::mshflexNeuro_Click() { cmdNeuro[1]->setEnabled(true); }

void NeurologyResultsPage::cmdNeuro_Click(int index)
{
    if (index == 0)
        return Get_NeuroResults();
    if (index == 2)
        return chart().cmdExit_Click();
    // Only a result the nurse chose, never the heading row.
    const int row = mshflexNeuro->chosenRow();
    if (row < 1)
        return;
    const RowTexts r(mshflexNeuro, row);
    const QString section = r[6].trimmed();
    const QString file = r[7].trimmed();
    try {
        // The match is exact after trimming: " A " opens the EEG report, while "a", "B" or an
        // empty section goes to the EMG-NCV one.
        if (section == QLatin1String("A")) {
            core::OpenReport(core::reportPath(QStringLiteral("EEGReport.Rpt")), {file});
        } else {
            core::OpenReport(core::reportPath(QStringLiteral("EMG-NCVReport.Rpt")), {file});
            // Both sub-reports take the file number first and the patient's number from the chart
            // second; the main report takes the file number alone.
            const QVariantList values{file, chart().txtPno->text().trimmed()};
            core::OpenSubReport(QStringLiteral("NCVDataReport"), values);
            core::OpenSubReport(QStringLiteral("EMGDataReport"), values);
        }
        // Reached by both branches once their reports are open; an err::Error while opening skips
        // it and ends in the message below.
        core::ShowReport(false, QStringLiteral("Neurology Results Viewing"), false);
    } catch (const err::Error& e) {
        msg::showError(QStringLiteral("Error While Printing Neurology Result  "), e);
    }
}

} // namespace chart::results
