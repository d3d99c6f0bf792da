// The billing windows left open while the chart moves: the charge window
// (package items stored on Save, the cancellation's room, the slip's values
// 4, 5 and 11 at Save and at re-print, the CDF offer's admission), the cash
// assessment (its slip's values 4, 5 and 11 and its CDF offer) and the
// receivable window (its service price).

#include "ownpatient.h"

#include "assessments/assessmentwindows.h"
#include "charges/chargecolumns.h"
#include "charges/frmCharge.h"
#include "chart/frmFinal.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/reports.h"
#include "platform/entrygrid.h"
#include "platform/flexgrid.h"
#include "platform/report/report.h"
#include "receivables/frmRecievable.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using namespace charges::LineCol;
using testsupport::signAs;

// A baby on cash basis, whose chart offers the cash assessment.
const Baby kCashBaby{QStringLiteral("2611004"), QStringLiteral("100267")};

// The charge window opened from the chart on the row's own baby.
charges::frmCharge* chargeWindow(OwnPatient& t)
{
    // The table is updated before Load_HospitalInfo runs, so that the settings it loads are these.
    // The slip rows need IsPrintChargeSlip at 1, and the cancellation row queues a sign-on but no
    // supervisor's code dialog, which goes with the third setting at 0.
    t.run(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET isstat = 0, IsPrintChargeSlip = 1,"
                         " IsAllowSupervisorCodeForCancellationOfCharges = 0"));
    core::Load_HospitalInfo();
    t.chartWindow()->cmdNextPatient_Click(5);
    charges::frmCharge* w = charges::frmCharge::existing();
    // EXPECT is used because an ASSERT returns without a value and cannot stand in a function that
    // returns a pointer. The pointer may therefore be null, and the rows test it with ASSERT_TRUE
    // before going on.
    EXPECT_TRUE(w);
    return w;
}

// Puts cells[c] into column c + 1, as the first cell belongs in column 1: "NS" lands in column 1
// and the fifteenth cell, the package, in column 15. Rows are appended until the wanted one
// exists, and an empty list adds the row without writing to it.
void fill(ui::EntryGrid& g, int row, const QStringList& cells)
{
    while (g.Rows() <= row)
        g.appendRow();
    for (int c = 0; c < cells.size(); ++c)
        g.setTextMatrix(row, c + 1, cells[c]);
}

// One complete service row saved, its slip printed (the report's values kept).
void saveCharge(OwnPatient& t, charges::frmCharge& w, const char* package = "")
{
    ui::EntryGrid& g = w.entry().grid();
    fill(g, 1, {"NS", "30102", "IV INSERTION", "1", "450", "450", "", "4130-01", "", "", "", "", "", "", QString::fromLatin1(package)});
    fill(g, 2, {}); // the grid's empty last row
    // The sign-on and both Yes answers are queued before the click, because the dialog and the
    // questions come up while the click is still running.
    t.dialogs().on(QStringLiteral("frmTransaction_UserValidation"), signAs(QStringLiteral("N02"), QStringLiteral("babycare")));
    t.script().answer(msg::Answer::Yes);
    t.script().answer(msg::Answer::Yes);
    // Any earlier report is dropped first. If the save prints nothing, the kept values are then an
    // empty list and the slip check fails, instead of reading an older slip.
    core::CurrentReport.reset();
    w.Command1[0]->click();
    t.printed = core::CurrentReport ? core::CurrentReport->parameterValues() : QVariantList();
}

// The list's last line of the item, chosen as the nurse chooses it.
void chooseListed(charges::frmCharge& w, const QString& item)
{
    // Row 0 doubles as "not found", since the search starts at row 1. The loop runs on after a
    // match, so with the same item on rows 2 and 5 it is row 5 that is chosen.
    int row = 0;
    for (int r = 1; r < w.mshflexList->Rows(); ++r)
        if (w.mshflexList->TextMatrix(r, 2) == item)
            row = r;
    ASSERT_GT(row, 0) << "the charge is listed";
    // The cell has to be current before the click handler is called, because the handler is given
    // no row of its own.
    w.mshflexList->setCurrentCell(row, 1);
    w.mshflexList_Click();
}

// The slip's membership, account company and admission type (values 4, 5
// and 11) and its admission are the own baby's.
void expectOwnSlip(OwnPatient& t, int membership, int company, int admission, int type)
{
    // The four positions count from 0, while the failure messages count from 1, so position 4 is
    // reported as "value 5". Only `type` is compared with the size, so it must be the highest of
    // the four: with 4, 5, 7 and 11 the slip needs at least 12 values.
    ASSERT_GT(t.printed.size(), type) << t.script().texts().join('|').toStdString();
    EXPECT_EQ(t.printed[admission].toString().trimmed(), t.own.baby.idNum);
    EXPECT_EQ(t.printed[membership].toString(), t.own.membership) << "value " << membership + 1;
    EXPECT_EQ(t.printed[company].toString(), t.own.accountCompany) << "value " << company + 1;
    EXPECT_EQ(t.printed[type].toString(), t.own.admissionType) << "value " << type + 1;
}

// Every CDF computation sent since the moves is the own baby's.
void expectOwnCdf(OwnPatient& t)
{
    const auto sent = t.sent().containing(QStringLiteral("sp_billing_search_for_patient_transactions_Kidney"));
    // Without this the loop below would pass with nothing sent. The hospital number loop has no
    // such guard: it checks the statements that were sent and accepts that there were none.
    ASSERT_FALSE(sent.empty()) << "the CDF is offered again";
    for (const db::SentStatement& s : sent)
        EXPECT_EQ(s.values.value(0).toString().trimmed(), t.own.baby.idNum);
    for (const db::SentStatement& s : t.sent().containing(QStringLiteral("sp_Pars_Get_UtilizedCDF")))
        EXPECT_EQ(s.values.value(0).toString().trimmed(), t.own.baby.hospNum);
}

assessments::frmCashAssessment* cashAssessment(OwnPatient& t)
{
    // Same order as for the charge window: the settings are stored, then loaded, then the window
    // is opened from the chart, here with button 7.
    t.run(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET isstat = 0, IsShowAmount = 1, IsPrintChargeSlip = 1"));
    core::Load_HospitalInfo();
    t.chartWindow()->cmdNextPatient_Click(7);
    assessments::frmCashAssessment* w = assessments::frmCashAssessment::existing();
    EXPECT_TRUE(w);
    return w;
}

void typeAssessment(assessments::frmCashAssessment& w, const QString& text)
{
    QLineEdit* e = w.txtEntry;
    // All the three entries go through this one field, so whatever stands in it is selected and
    // the typed text replaces it. Return then hands the entry to the window.
    e->selectAll();
    QTest::keyClicks(e, text);
    QTest::keyClick(e, Qt::Key_Return);
}

void saveAssessment(OwnPatient& t, assessments::frmCashAssessment& w)
{
    // The entries must be complete before the answers and the sign-on are queued and Save is
    // called, since Save works on the line they build.
    for (const char* text : {"ns", "30102", "2"})
        typeAssessment(w, QString::fromLatin1(text));
    t.script().answer(msg::Answer::Yes);
    t.script().answer(msg::Answer::Yes);
    t.dialogs().on(QStringLiteral("frmTransaction_UserValidation"), signAs(QStringLiteral("N01"), QStringLiteral("nicu2026")));
    // Cleared for the same reason as in saveCharge: an assessment that prints no slip must leave
    // `printed` empty.
    core::CurrentReport.reset();
    w.Command1_Click(0);
    t.printed = core::CurrentReport ? core::CurrentReport->parameterValues() : QVariantList();
}

void enterCell(ui::EntryGrid& g, int row, int col, const QString& text)
{
    // The cell is made current first, because the editor's text and the Enter key carry no row or
    // column and apply to the current cell.
    g.setCurrentCell(row, col);
    g.setEditorText(text);
    g.keyDown(ui::EntryKey::Enter);
}

} // namespace

std::vector<OwnPatientRow> billingOwnPatientRows()
{
    // The steps of a row share no local variables. What one step leaves for the next goes through
    // `own`, `printed` and `note` of the fixture, and a window left open is found again with
    // existing().
    return {
        // A's package item left un-used stays A's: the charge window opened
        // again for the chart's next baby posts none of it under his
        // admission.
        {"ChargeWindowsPackageItemsAtSave", true,
         [](OwnPatient& t) {
             // takeOwn comes before the window is opened, so that the window opens from a chart
             // already on A and `own` holds A's values for the check.
             t.takeOwn(kBabyA);
             charges::frmCharge* w = chargeWindow(t);
             ASSERT_TRUE(w);
             // Two rows are the heading and one item. The list counts from 0 and the columns from
             // 1, hence col - 1: column 1 gets "30109", column 5 "1750" and column 7 the package
             // "P01".
             w->mshflexPackageItems->setRows(2);
             for (int col = 1; col <= 7; ++col)
                 w->mshflexPackageItems->setTextMatrix(1, col, QStringList{"30109", "NS", "SCREENING", "1", "1750", "", "P01"}[col - 1]);
         },
         [](OwnPatient& t) {
             t.chartWindow()->cmdNextPatient_Click(5); // the chart, now on B, posts his charges
             charges::frmCharge* w = charges::frmCharge::existing();
             ASSERT_TRUE(w);
             saveCharge(t, *w, "P01"); // a package row of his own
         },
         [](OwnPatient& t) {
             // B's save must have gone through first. Otherwise no package item could have been
             // posted and the loop below would prove nothing.
             ASSERT_FALSE(t.connection()
                              .query(QStringLiteral("Select IDNum From BILLING..tbBillDailyBill Where IDNum = ? And ItemID = '30102'"),
                                     {kBabyB.idNum})
                              .eof())
                 << "B's charge is saved: " << t.script().texts().join('|').toStdString();
             // The query is not limited to an admission, so a row stored under anyone is seen.
             // Finding no row at all also passes; a row under an admission other than A's fails.
             db::Recordset r = t.connection().query(QStringLiteral("Select IDNum From STATION..tbNursePackageUnused Where ItemID = '30109'"));
             for (; !r.eof(); r.moveNext())
                 EXPECT_EQ(r.text(QStringLiteral("IDNum")).trimmed(), kBabyA.idNum) << "A's un-used item stored under another admission";
         }},
        {"ChargeWindowsCancellationRoom", true,
         [](OwnPatient& t) {
             t.takeOwn(kBabyA);
             charges::frmCharge* w = chargeWindow(t);
             ASSERT_TRUE(w);
             // The charge is saved before the moves, so that A has a listed line to cancel once
             // the chart has left him.
             saveCharge(t, *w);
         },
         [](OwnPatient& t) {
             charges::frmCharge& w = *charges::frmCharge::existing();
             chooseListed(w, QStringLiteral("30102"));
             t.dialogs().on(QStringLiteral("frmTransaction_UserValidation"),
                            signAs(QStringLiteral("S01"), QStringLiteral("supervise"), QStringLiteral("wrong item")));
             t.script().answer(msg::Answer::Yes);
             w.cmdOption[1]->click();
         },
         [](OwnPatient& t) {
             // TransType 'C' picks the cancellation's own line, since the charge saved earlier has
             // the same admission and item.
             db::Recordset r = t.connection().query(
                 QStringLiteral("Select RoomID From BILLING..tbBillDailyBill Where IDNum = ? And ItemID = '30102' And TransType = 'C'"),
                 {kBabyA.idNum});
             ASSERT_FALSE(r.eof()) << "the charge is cancelled: " << t.script().texts().join('|').toStdString();
             EXPECT_EQ(r.text(QStringLiteral("RoomID")).trimmed(), t.own.room.trimmed());
         }},
        {"ChargeWindowsSlipAtSave", true,
         [](OwnPatient& t) {
             t.takeOwn(kBabyA);
             ASSERT_TRUE(chargeWindow(t));
         },
         [](OwnPatient& t) { saveCharge(t, *charges::frmCharge::existing()); },
         [](OwnPatient& t) { expectOwnSlip(t, 4, 5, 7, 11); }},
        {"ChargeWindowsSlipAtReprint", true,
         [](OwnPatient& t) {
             t.takeOwn(kBabyA);
             charges::frmCharge* w = chargeWindow(t);
             ASSERT_TRUE(w);
             saveCharge(t, *w);
         },
         [](OwnPatient& t) {
             charges::frmCharge& w = *charges::frmCharge::existing();
             chooseListed(w, QStringLiteral("30102"));
             t.script().answer(msg::Answer::Yes);
             // The save in the opening step has already printed a slip with the right values.
             // Unless it is dropped here, a re-print that printed nothing would pass on it.
             core::CurrentReport.reset();
             w.cmdOption[0]->click();
             t.printed = core::CurrentReport ? core::CurrentReport->parameterValues() : QVariantList();
         },
         [](OwnPatient& t) { expectOwnSlip(t, 4, 5, 7, 11); }},
        {"ChargeWindowsCdfOffer", true,
         [](OwnPatient& t) {
             t.takeOwn(kBabyA);
             ASSERT_TRUE(chargeWindow(t));
         },
         [](OwnPatient& t) { saveCharge(t, *charges::frmCharge::existing()); },
         [](OwnPatient& t) { expectOwnCdf(t); }},
        {"CashAssessmentsSlip", true,
         [](OwnPatient& t) {
             // The cash assessment rows use their own baby, because the chart offers this window
             // for one on cash basis.
             t.takeOwn(kCashBaby);
             ASSERT_TRUE(cashAssessment(t));
         },
         [](OwnPatient& t) { saveAssessment(t, *assessments::frmCashAssessment::existing()); },
         [](OwnPatient& t) { expectOwnSlip(t, 4, 5, 7, 11); }},
        {"CashAssessmentsCdfOffer", true,
         [](OwnPatient& t) {
             t.takeOwn(kCashBaby);
             ASSERT_TRUE(cashAssessment(t));
         },
         [](OwnPatient& t) { saveAssessment(t, *assessments::frmCashAssessment::existing()); },
         [](OwnPatient& t) { expectOwnCdf(t); }},
        // The receivable window on C prices a service by C's room class,
        // whoever the chart and the patient list moved to.
        {"ReceivableWindowsServicePrice", true,
         [](OwnPatient& t) {
             t.receivableOn(kBabyC);
             receivables::frmRecievable& w = *receivables::frmRecievable::existing();
             // This row does not call takeOwn, so it fills the parts of `own` it needs itself. The
             // room class is looked up from the room the window shows, not from the shared
             // selection, which the moves may change.
             t.own.baby = kBabyC;
             t.own.room = w.txtRoom->text();
             t.own.roomClass = t.connection()
                                   .query(QStringLiteral("Select RoomClassID From BUILD_FILE..tbCoRoom Where RoomID = ?"),
                                          {w.txtRoom->text().trimmed()})
                                   .text(QStringLiteral("RoomClassID"));
         },
         [](OwnPatient& t) {
             receivables::frmRecievable& w = *receivables::frmRecievable::existing();
             ui::EntryGrid& g = w.entry().grid();
             w.entry().load();
             // The department goes in before the item. The unit price is never typed here: it is
             // read back after the item's Enter, so it is the window's own lookup that is tested.
             enterCell(g, 1, Department, QStringLiteral("NS"));
             enterCell(g, 1, Item, QStringLiteral("30102"));
             t.note = g.TextMatrix(1, UnitPrice);
         },
         [](OwnPatient& t) {
             // The room class is part of the column's name, so a class of 2 reads Rate2. A column
             // name cannot be a bound value, and blanks around the class would break it, hence
             // arg() and trimmed().
             auto rate = [&t](const QString& cls) {
                 return t.connection()
                     .query(QStringLiteral("Select Rate%1 As Rate From BUILD_FILE..tbCoOtherRevenue Where otherrevenueid = '30102'")
                                .arg(cls.trimmed()))
                     .number(QStringLiteral("Rate"));
             };
             // If the shared class were C's too, a price taken from it would look right and the
             // row would prove nothing.
             ASSERT_NE(core::SelectedRoomClassID.trimmed(), t.own.roomClass.trimmed()) << "another baby's class stands shared";
             EXPECT_EQ(t.note, core::fmt::numberText(rate(t.own.roomClass)));
         },
         true},
    };
}
