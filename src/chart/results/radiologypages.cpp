#include "chart/results/radiologypages.h"
#include "chart/frmFinal.h"
#include "components/inhouse.h"
#include "core/globals.h"
#include "core/rights.h"
#include "platform/flexgrid.h"
#include "platform/messages.h"
#include "platform/twips.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <vector>

namespace chart::results {

namespace {

const QString kFormat = QStringLiteral(" |<Trans. No |<Exam. Name               |<Trans. Date        |<Result Date       "
                                       "|<DR. Lastname |<DR. Firstname |<DR. Middlename |<Interpretation");

const RadiologyDepartment kDepartments[] = {
    {ResultsTab::Xray, "mshflexXray", "fraXray", "txtXrayInterp", "cmdResultX", "Exit", components::clsResults::Xray,
     RadiologyResultKind::Xray, "X-RAY SECTION", "Xray Result", {6, 7, 8, 9, 11, 10}, {0, 1, 2, 3, 5, 4}, "Radiologist",
     {0, 1}, false, "Select * From Radiology..tbXRResult Where Requestnum = ?"},
    {ResultsTab::Ultrasound, "mshflexUltra", "fraUltra", "txtUltraInterp", "cmdResultU", "Exit",
     components::clsResults::Ultrasound, RadiologyResultKind::Ultrasound, "ULTRASOUND SECTION", "ULTRASOUND Result",
     {17, 16, 15, 14, 12, 13}, {23, 22, 21, 20, 18, 19}, "Sonologist", {2, 3}, true,
     "Select Isnull(E.FormType,'') As FormType,U.* From Radiology..tbUlResult U "
     " Inner Join Build_File..tbcoUltraExam E On U.ItemCode = E.UltraExamID "
     " Where U.Requestnum = ?"},
    {ResultsTab::CTScan, "mshflexCT", "fraCT", "txtCTInterp", "cmdCTexit", "&Exit", components::clsResults::CTScan,
     RadiologyResultKind::CTScan, "C.T. SCAN SECTION", "CTSCAN Result", {29, 28, 27, 26, 24, 25}, {35, 34, 33, 32, 30, 31},
     "Radiologist", {4, 5}, true, "Select * From Radiology..tbCTResult Where Requestnum = ?"},
};

// The lists' layout, the same for the three: widths past the first column,
// in twips.
const ListLayout& radiologyLayout()
{
    static const ListLayout layout(9, kFormat, {1000, 3000, 2000, 2000, 1500, 1500, 1500, 1500});
    return layout;
}

const char* const kCaptions[6] = {"Trans. No.", "Trans.Date", "Result Date", "Exam. Name", nullptr, "No. of Films"};
// Value box widths (twips): transaction number, transaction date, result
// date, exam name, reading doctor, number of films.
const int kBoxWidths[6] = {1635, 2295, 2235, 4695, 3435, 855};

} // namespace

const RadiologyDepartment& radiologyDepartment(ResultsTab tab)
{
    for (const RadiologyDepartment& d : kDepartments)
        if (d.tab == tab)
            return d;
    return kDepartments[0];
}

RadiologyResultsPage::RadiologyResultsPage(frmFinal& chart, const RadiologyDepartment& department)
    : ChartPage(chart), m_dept(department)
{
    setObjectName(QLatin1String(department.grid) + QStringLiteral("Page"));
    auto* outer = new QVBoxLayout(this);

    auto* top = new QGridLayout;
    outer->addLayout(top);
    for (int i = 0; i < 6; ++i) {
        captions[i] = captionLabel(this, QStringLiteral("lblXrayInfo_%1").arg(department.captions[i]),
                                   QLatin1String(kCaptions[i] ? kCaptions[i] : department.readerCaption));
        values[i] = valueBox(this, QStringLiteral("lblXrayInfo_%1").arg(department.boxes[i]));
        values[i]->setFixedWidth(ui::px(kBoxWidths[i]));
    }
    // First line: transaction number, result date, reading doctor; second:
    // transaction date, exam name, number of films.
    const int place[6][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}};
    for (int i = 0; i < 6; ++i) {
        top->addWidget(captions[i], place[i][0], place[i][1] * 2);
        top->addWidget(values[i], place[i][0], place[i][1] * 2 + 1);
    }
    top->setColumnStretch(6, 1);

    auto* middle = new QHBoxLayout;
    outer->addLayout(middle, 1);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    middle->addLayout(left);
    middle->addLayout(right, 1);
    lblHead[0] = heading(this, QStringLiteral("lblHead_%1").arg(department.headings[0]), QStringLiteral("Interpretation"));
    lblHead[1] = heading(this, QStringLiteral("lblHead_%1").arg(department.headings[1]), QStringLiteral("List of Examinations"));
    txtInterp = interpretationBox(this, QLatin1String(department.frame), QLatin1String(department.interpretation), &frame);
    frame->setMinimumSize(ui::px(6075), ui::px(4155));
    left->addWidget(lblHead[0]);
    left->addWidget(frame, 1);
    grid = listGrid(this, QLatin1String(department.grid));
    grid->setMinimumSize(ui::px(5295), ui::px(3555));
    // Cells on the tool-tip background, the header row and column teal with
    // the highlighted-text colour.
    grid->setBackColor(grid->palette().color(QPalette::ToolTipBase));
    grid->setBackColorFixed(QColor(0, 128, 128));
    grid->setForeColorFixed(grid->palette().color(QPalette::HighlightedText));
    right->addWidget(lblHead[1]);
    right->addWidget(grid, 1);

    auto* bottom = new QHBoxLayout;
    outer->addLayout(bottom);
    bottom->addStretch(1);
    const QString b = QLatin1String(department.buttons);
    cmdButtons[0] = button(this, b + QStringLiteral("_0"), QStringLiteral("Refresh"));
    cmdButtons[1] = button(this, b + QStringLiteral("_1"), QLatin1String(department.exitCaption));
    cmdButtons[2] = button(this, b + QStringLiteral("_2"), QStringLiteral("View"));
    for (int i : {2, 0, 1})
        bottom->addWidget(cmdButtons[i]);
    for (int i = 0; i < 3; ++i)
        connect(cmdButtons[i], &QPushButton::clicked, this, [this, i] { cmdButtons_Click(i); });
    cmdButtons[2]->setEnabled(false);
    cmdButtons[2]->setVisible(core::HospitalSettings.IsNursePrint);
    connect(grid, &ui::FlexGrid::clicked_, this, &RadiologyResultsPage::Grid_Click);

    radiologyLayout().layOut(grid);
}

void RadiologyResultsPage::emptyValueBoxes()
{
    for (QLabel* v : values)
        empty(v);
    // View goes off with the details it stood for: on, it would print a row
    // whose details are no longer on screen.
    cmdButtons[2]->setEnabled(false);
    m_clicked = RowTexts();
}

void RadiologyResultsPage::admissionChanged()
{
    // Another baby's row is never shown, clicked or printed under this one's
    // header: the list goes with the details.
    emptyValueBoxes();
    empty(txtInterp);
    radiologyLayout().layOut(grid);
}

void RadiologyResultsPage::Get_Results()
{
    const bool xray = m_dept.tab == ResultsTab::Xray;
    if (xray) {
        // The x-ray list empties the details of every radiology sub-tab.
        for (ResultsTab t : {ResultsTab::Xray, ResultsTab::Ultrasound, ResultsTab::CTScan})
            if (auto* p = qobject_cast<RadiologyResultsPage*>(chart().pageOn(t)))
                p->emptyValueBoxes();
        empty(txtInterp);
    }
    // A list that could not be read is left empty.
    radiologyLayout().layOut(grid);
    if (!xray)
        empty(txtInterp);
    // A reload turns View off until the next click: the list may have
    // changed under the row clicked before, and a View would print another
    // result than the one the nurse chose.
    cmdButtons[2]->setEnabled(false);
    m_clicked = RowTexts();

    db::Recordset rs;
    try {
        rs = components::ActResults->GetResults(core::db().connectionString(), chart().txtId->text(),
                                                QLatin1String(m_dept.componentKind));
    } catch (const err::Error& e) {
        msg::showError(QStringLiteral("Error While Loading Results  "), e);
        loadFailed();
        return;
    }
    radiologyLayout().fill(grid, std::move(rs),
                           {"TRANS. NO", "EXAM. NAME", "TRANS. DATE", "RESULT DATE", "DR. LASTNAME", "DR. FIRSTNAME",
                            m_dept.readsMiddleName ? "Dr. MiddleName" : "", "Interpretation"});
}

void RadiologyResultsPage::Grid_Click()
{
    for (int i = 0; i < 5; ++i)
        values[i]->clear();
    txtInterp->clear();
    const int row = grid->Row();
    const RowTexts r(grid, row);
    if (row < 1 || (grid->Rows() == 2 && r[1].isEmpty())) {
        cmdButtons[2]->setEnabled(false);
        m_clicked = RowTexts();
        return;
    }
    values[0]->setText(r[1]);
    values[1]->setText(r[3]);
    values[2]->setText(r[4]);
    values[3]->setText(r[2]);
    values[4]->setText(readerName(r, 5));
    m_clicked = r;
    try {
        const db::Recordset rs = core::db().query(QLatin1String(m_dept.interpretationQuery), {r[1].trimmed()});
        if (!rs.eof())
            txtInterp->setPlainText(rs.text(QStringLiteral("Interpretation")));
    } catch (const db::Error& e) {
        msg::showError(QStringLiteral("Error While Loading Interpretation  "), e);
    }
    cmdButtons[2]->setEnabled(true);
}

RadiologyPrint RadiologyResultsPage::viewPrint() const
{
    // The row clicked last, whose details are on screen, never one the
    // arrow keys made current since: that would print another exam than
    // the one the nurse reads.
    const RowTexts& row = m_clicked;
    const frmFinal& c = chart();
    RadiologyPrint p;
    p.requestNumber = row[1].trimmed();
    p.kind = m_dept.printKind;
    p.patientName = c.txtPatient->text();
    p.hospitalNumber = c.txtPno->text();
    p.attendingDoctor = c.txtDoctor2->text();
    p.examName = row[2];
    p.civilStatus = c.txtStatus->text();
    p.age = c.txtAge->text();
    p.sex = c.txtSex->text();
    p.admission = c.txtId->text();
    p.room = c.txtRoom->text();
    p.examDate = row[3];
    p.radiologist = row[5] + QStringLiteral(", ") + row[6] + QLatin1Char(' ') + row[7];
    // The chart's own baby's address, as his header read it: the selection's
    // address and the shared patient address follow the patient list and the
    // receivable window, and would print another baby's home on this result.
    p.address = c.patientAddress();
    p.user = core::currentUser()->EmployeeCode();
    p.sectionTitle = QLatin1String(m_dept.sectionTitle);
    p.caption = QLatin1String(m_dept.viewerCaption);
    return p;
}

void RadiologyResultsPage::cmdButtons_Click(int index)
{
    // A right that cannot be read is told, and the button does nothing.
    const std::optional<bool> print = core::userRightShown(core::rights::PrintResults);
    if (!print)
        return;
    core::EnablePrintButton = *print;
    switch (index) {
    case 0:
        Get_Results();
        return;
    case 1:
        chart().cmdExit_Click();
        return;
    case 2:
        break;
    default:
        return;
    }
    if (!m_clicked.isEmpty()) {
        try {
            Print_RadiologyResult(core::db(), viewPrint());
        } catch (const db::Error& e) {
            msg::showError(QStringLiteral("Error While Printing Result  "), e);
        }
    }
    // Each print asks for a fresh click on its row.
    cmdButtons[2]->setEnabled(false);
}

} // namespace chart::results
