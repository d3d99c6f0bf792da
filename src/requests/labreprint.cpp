/*
 * Prints the laboratory request form again, from two dialogs that share one routine. The list
 * dialog loads the posted exams into a grid when it is built and passes on the charge slip of the
 * current row, while the message dialog passes the request number held in chart::LabRequestNum.
 * The shared routine looks the exams up, clears and refills the staged rows for the signed-in
 * employee, then opens and shows the report. Database errors are not caught there; they travel up
 * to the dialogs' handlers, which show them.
 */
#include "requests/labreprint.h"
#include "chart/frmFinal.h"
#include "chart/orders/saverequests.h"
#include "components/inhouse.h"
#include "components/patientsearch.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/reports.h"
#include "platform/escapekey.h"
#include "platform/flexgrid.h"
#include "platform/messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace requests {

using core::fmt::trimBlanks;

// The look-up comes first, so a selector with nothing posted leaves the earlier staged rows alone.
// The clean-up must stay ahead of the saves: it gets the same employee code the new rows are saved
// under. A db::Error leaves through the caller, and rows saved before it are not taken back here.
void reprintLabRequestForm(chart::frmFinal& chart, const QString& selector, bool reprintList)
{
    db::Connection& c = core::db();
    db::Recordset rs = c.call(QStringLiteral("STATION..sp_Nurse_Get_LaboratoryExamPosted"),
                              {chart.txtId->text(), core::StationID, selector, QStringLiteral("1")});
    // Nothing posted: nothing is printed and nothing said (kept on purpose).
    if (rs.eof())
        return;
    // With nobody signed in the code is an empty string, and the clean-up, the saves and the
    // report all get that.
    const QString employee = core::currentUser() ? core::currentUser()->EmployeeCode() : QString();
    c.call(QStringLiteral("LABORATORY..Lab_CleanUp_tbLabRequestForm"), {employee});
    // Read before the loop moves the recordset on, so the type, transplant and dialysis values are
    // those of the first row and stand for the whole form.
    const QString type = rs.text(QStringLiteral("Type"));
    // An unknown code reads as none, never as an earlier patient's value.
    core::TransplantType = chart::transplantTypeOf(rs.text(QStringLiteral("TRANSPLANT")));
    core::DialysisType = chart::dialysisTypeOf(rs.text(QStringLiteral("DIALYSIS")));
    const bool stat = trimBlanks(type) == QLatin1String("Y");
    // For a first row of type "Y" the re-print list stages "Y" and the other window "STAT"; for
    // "N" they stage "N" and "ROUTINE". The report itself gets "STAT" or "ROUTINE" either way.
    const QString staged = reprintList ? type : (stat ? QStringLiteral("STAT") : QStringLiteral("ROUTINE"));
    // Comes before PatientSearch is read: the account, the doctor and the room description below
    // are taken from it.
    chart.selectAdmission();
    const components::clsPatientSearch& search = *components::PatientSearch;
    const QString account = trimBlanks(search.PatientMaster.Account.AccountNumber);
    const QString doctor = search.Admission.AttendingDoctor1.Code;
    // Declared outside the loop because the report needs it afterwards: it then holds the section
    // of the last row, while each saved row carries its own.
    QString section;
    for (; !rs.eof(); rs.moveNext()) {
        section = rs.text(QStringLiteral("Section"));
        c.call(QStringLiteral("LABORATORY..Lab_SaveRequestForm"),
               {QStringLiteral("NS"), rs.text(QStringLiteral("Code")), rs.text(QStringLiteral("Specimen")), employee, section,
                rs.text(QStringLiteral("NURSE")), staged, account, rs.text(QStringLiteral("REQUESTNUM")), doctor,
                core::fmt::date12(rs.dateTime(QStringLiteral("CHARGE DATE"))), employee});
    }
    // The values have no names, only places, so the empty entry after the selector must stay to
    // keep the later ones where they are.
    const QVariantList values = {
        core::HospitalSettings.Address1, core::HospitalSettings.PhoneNum, chart.txtPno->text(), chart.txtId->text(),
        chart.txtPatient->text(), chart.txtAge->text(), chart.txtSex->text(), chart.txtRoom->text(),
        search.Admission.Room.Accomodation.Description, trimBlanks(selector), QString(),
        stat ? QStringLiteral("STAT") : QStringLiteral("ROUTINE"), core::TransplantType, core::DialysisType,
        chart.txtDoctor2->text(), QStringLiteral("In-Patient"), employee, section,
    };
    core::OpenReport(core::reportPath(reprintList ? QStringLiteral("LabRequestForm_Reprint.RPT") : QStringLiteral("LabRequestForm.RPT")),
                     values);
    core::ShowReport(false, QStringLiteral("RE-PRINT LABORATORY REQUEST FORM"), true);
}

namespace {

QPushButton* optionButton(QWidget* parent, int index, const char* caption)
{
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QStringLiteral("cmdOption_%1").arg(index));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
    // one and could start a print.
    b->setAutoDefault(false);
    return b;
}

// A failed statement or print is told; the window stays as it was.
template <class F>
void reported(F&& f)
{
    // Only db::Error is caught. The wrapper is used in the click handlers because Qt does not
    // support exceptions thrown out of a slot into its event loop.
    try {
        f();
    } catch (const db::Error& e) {
        msg::showError(QString(), e);
    }
}

} // namespace

// ---- List of Posted Laboratory Exams ------------------------------------------------------

frmReprintLabForm::frmReprintLabForm(chart::frmFinal& chart, QWidget* parent) : QDialog(parent), m_chart(chart)
{
    ui::escapeDoesNothing(this);
    setObjectName(QStringLiteral("frmReprintLabForm"));
    setWindowTitle(QStringLiteral("List of Posted Laboratory Exams"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    mshflexLabList = new ui::FlexGrid(this);
    mshflexLabList->setObjectName(QStringLiteral("mshflexLabList"));
    layout->addWidget(mshflexLabList);
    auto* buttons = new QHBoxLayout;
    cmdOption[0] = optionButton(this, 0, "Re-print Request Form");
    cmdOption[1] = optionButton(this, 1, "Exit");
    // Stays off until the grid is clicked, so a re-print starts from a row the user has touched.
    cmdOption[0]->setEnabled(false);
    for (int i = 0; i < 2; ++i) {
        // The index is captured by value, as the loop variable is gone by the time a button is
        // clicked.
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
        buttons->addWidget(cmdOption[i]);
    }
    layout->addLayout(buttons);
    connect(mshflexLabList, &ui::FlexGrid::clicked_, this, &frmReprintLabForm::mshflexLabList_Click);
    // Runs last, when the grid it fills exists. If the look-up fails the error is shown and the
    // dialog is still built, with the re-print button off.
    reported([this] { Form_Load(); });
}

void frmReprintLabForm::Form_Load()
{
    ui::FlexGrid* g = mshflexLabList;
    g->clearContents();
    g->setFixedRows(1);
    g->setFixedCols(1);
    g->setRows(2);
    g->setCols(13);
    g->setFormatString(QStringLiteral(" |<CODE |<DESCRIPTION                 |<CHARGE SLIP|<CHARGE DATE/TIME    |<SECTION|<TYPE   |"
                                      "<SPECIMEN|<DIALYSIS|<TRANSPLANT|<REQUESTNUM|<NURSE                    |<CNURSE"));
    const int widths[13] = {0, 800, 3000, 800, 2500, 800, 800, 800, 800, 800, 800, 2500, 800};
    for (int i = 0; i < 13; ++i)
        g->setColWidth(i, widths[i]);
    // The same procedure the re-print calls, here with no selector and "0" as the last argument,
    // where the re-print gives a charge slip and "1".
    db::Recordset rs = core::db().call(QStringLiteral("STATION..sp_Nurse_Get_LaboratoryExamPosted"),
                                       {m_chart.txtId->text(), core::StationID, QString(), QStringLiteral("0")});
    std::vector<ui::FlexGrid::DataRow> rows;
    for (int r = 0; r < rs.recordCount(); ++r) {
        ui::FlexGrid::DataRow row;
        // At most twelve values are taken from a record, one fewer than the grid's thirteen
        // columns, the first of which is the fixed column of zero width.
        for (int col = 0; col < rs.columnCount() && col < 12; ++col)
            row.texts << core::fmt::valueText(rs.value(r, col));
        rows.push_back(std::move(row));
    }
    g->setDataRows(1, rows);
    // Nothing posted: the heading and one empty row.
    if (rows.empty())
        g->setRows(2);
    // With no rows the grid is disabled, so the empty row cannot be clicked and the re-print
    // button stays off.
    g->setEnabled(!rows.empty());
}

void frmReprintLabForm::mshflexLabList_Click() { cmdOption[0]->setEnabled(true); }

void frmReprintLabForm::cmdOption_Click(int index)
{
    if (index == 1) {
        accept();
        return;
    }
    reported([this] { Reprint_LabRequestForm(); });
}

void frmReprintLabForm::Reprint_LabRequestForm()
{
    // Row 0 is the heading, so a current row below 1 falls back to the first data row.
    const int r = mshflexLabList->Row() >= 1 ? mshflexLabList->Row() : 1;
    // Column 3 is CHARGE SLIP in the format string of Form_Load; moving the columns there means
    // changing this number too.
    reprintLabRequestForm(m_chart, trimBlanks(mshflexLabList->TextMatrix(r, 3)), true);
}

// ---- Printing of Request Form -----------------------------------------------------------------

frmPrintRequestForm::frmPrintRequestForm(chart::frmFinal& chart, QWidget* parent) : QDialog(parent), m_chart(chart)
{
    ui::escapeDoesNothing(this);
    setObjectName(QStringLiteral("frmPrintRequestForm"));
    setWindowTitle(QStringLiteral("Printing of Request Form"));
    // No close button is asked for, unlike in the list dialog, so the user leaves through OK or
    // REPRINT.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);
    const char* texts[4] = {"Printing of request form is now being sent to the printer. Depending on the speed of your printer, it "
                            "may take a minute or two before the request form is printed.",
                            "If the request form is printed, click OK.", "If the request form did not print, click REPRINT.",
                            "Make sure that the printer is properly connected to the computer and turn-on before you click the "
                            "REPRINT button."};
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(QString::fromLatin1(texts[i]), this);
        l->setWordWrap(true);
        if (i == 3) {
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
        layout->addWidget(l);
    }
    auto* buttons = new QHBoxLayout;
    cmdOption[0] = optionButton(this, 0, "OK");
    cmdOption[1] = optionButton(this, 1, "REPRINT");
    for (int i = 0; i < 2; ++i) {
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
        buttons->addWidget(cmdOption[i]);
    }
    layout->addLayout(buttons);
}

void frmPrintRequestForm::cmdOption_Click(int index)
{
    // Both buttons end in accept(). After REPRINT that holds even when the print failed, since
    // reported() has shown the error and returned.
    if (index == 1)
        reported([this] { Reprint_LabRequestForm(); });
    accept();
}

// The request number is read at the click, not when the window is built, so it is whatever the
// chart holds at that moment.
void frmPrintRequestForm::Reprint_LabRequestForm() { reprintLabRequestForm(m_chart, trimBlanks(chart::LabRequestNum), false); }

} // namespace requests
