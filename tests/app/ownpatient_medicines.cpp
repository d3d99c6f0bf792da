// The medicines windows: the returned-medicine posting and its credit-memo
// slip, the list of posted medicines with its print and its re-print of a
// credit memo.

#include "ownpatient.h"

#include "chart/frmFinal.h"
#include "core/globals.h"
#include "core/reports.h"
#include "medicines/creditmemo.h"
#include "medicines/frmListPosted.h"
#include "medicines/frmReturn.h"
#include "medicines/frmWardRequest.h"
#include "platform/entrygrid.h"
#include "medicines/returnentry.h"
#include "platform/flexgrid.h"
#include "platform/report/report.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using testsupport::signAs;

// Two lines issued to the baby on one slip, with stock to return them to.
void issueTo(OwnPatient& t, const Baby& b)
{
    // A stock line that already exists is kept with its own quantity by OR IGNORE; a missing one
    // is added with 100 on hand.
    t.run(QStringLiteral("INSERT OR IGNORE INTO INVENTORY..tbInvStock (LocationID, DrugCode, StockOnHand) SELECT '20', DrugCode, 100"
                         " FROM INVENTORY..tbInvDrug WHERE DrugCode IN ('VITK1', 'GENTA10')"));
    // The quantity is bound twice, as Quantity and as QtyIssued, and the amount is worked out from
    // it: 4 x 120 = 480 for VITK1 and 5 x 95 = 475 for GENTA10.
    for (const auto& [item, qty, price] : {std::tuple{"VITK1", 4, 120}, std::tuple{"GENTA10", 5, 95}})
        t.run(QStringLiteral("INSERT INTO INVENTORY..tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity, QtyIssued,"
                             " Amount, UserID, LocationID, StockType, LineKind, StationID) VALUES (?, ?, ?, '2026-12-13 08:00:00',"
                             " 'C7001', ?, ?, ?, 'N01', '20', 'PH', '', 'NIC')"),
              {b.hospNum, b.idNum, QLatin1String(item), qty, qty, qty * price});
}

// A return of one of them, posted for the baby before the moves.
QString returnOf(OwnPatient& t, const Baby& b)
{
    // Posts straight through postReturn, with no window. The room and the name come from `own`, so
    // takeOwn must have run before.
    medicines::ReturnPosting p;
    p.hospitalNumber = b.hospNum;
    p.admission = b.idNum;
    p.patientID = b.idNum;
    p.room = t.own.room;
    p.patientName = t.own.name;
    p.user = QStringLiteral("N02");
    p.userName = QStringLiteral("REYES, ANA");
    p.remarks = QStringLiteral("STOPPED");
    // The line has to agree with what issueTo stored under slip C7001: VITK1, 4 issued. Returning
    // 2 of them at 120 gives the 240.00.
    p.rows = {{QStringLiteral("C7001"), QStringLiteral("VITK1"), QStringLiteral("VITK1"), QStringLiteral("4"), QStringLiteral("2"),
               QStringLiteral("40"), QStringLiteral("240.00")}};
    return medicines::postReturn(p);
}

// The viewer of the credit-memo slip closed, the slip's values kept.
void keepSlip(OwnPatient& t)
{
    // Must be called before the click that prints, since the handler runs while the viewer is up.
    // It reads the values first and then closes the viewer. If no viewer opens, `printed` stays
    // empty and the check fails on its size.
    t.dialogs().on(QStringLiteral("frmReportMedicationsheet"), [&t](QWidget& v) {
        t.printed = core::CurrentReport ? core::CurrentReport->parameterValues() : QVariantList();
        static_cast<QDialog&>(v).reject();
    });
}

void expectOwnHospitalNumber(OwnPatient& t, int value)
{
    // `value` counts from 0 and the message from 1, so position 3 is reported as "value 4". The
    // size is tested first because reading past the end of the list is not allowed.
    ASSERT_GT(t.printed.size(), value) << t.script().texts().join('|').toStdString();
    EXPECT_EQ(t.printed[value].toString().trimmed(), t.own.baby.hospNum) << "value " << value + 1;
}

} // namespace

std::vector<OwnPatientRow> medicinesOwnPatientRows()
{
    return {
        {"ReturnPostingsCreditMemoSlip", false,
         [](OwnPatient& t) {
             // takeOwn runs first so that `own` is A's. The two settings go with the dialogs the
             // action answers: a sign-on that carries a reason, and the supervisor's code.
             t.takeOwn(kBabyA);
             issueTo(t, kBabyA);
             t.setSetting("IsAllowEntryOfReasonForCancellation", 1);
             t.setSetting("IsAllowSupervisorCodeForCancellationOfCharges", 1);
         },
         [](OwnPatient& t) {
             medicines::frmReturn w(t.chartWindow());
             // The admission and the kind of entry are set before Form_Load, so that they are in
             // place when the window loads.
             w.PatientID = QLatin1Char(' ') + kBabyA.idNum;
             w.ReturnOrAdjustment = 1;
             w.Form_Load();
             w.setModal(false); // shown here, not run modally
             w.show();
             // Queued before cmdEntry is clicked, because the list of issued medicines comes up
             // during that click. The VITK1 line is made current and enterPressed is emitted by
             // hand to choose it.
             t.dialogs().on(QStringLiteral("frmIssuedMeds"), [](QWidget& list) {
                 auto* g = list.findChild<ui::FlexGrid*>(QStringLiteral("mshflexList"));
                 for (int r = 1; r < g->Rows(); ++r)
                     if (g->TextMatrix(r, 1) == QLatin1String("VITK1"))
                         g->setCurrentCell(r, 0);
                 emit g->enterPressed();
             });
             w.entry().gridFocus();
             w.cmdEntry->click();
             // Returns 2 of the 4 that issueTo gave the baby, so the return stays within what was
             // issued.
             QTest::keyClicks(w.txtEntry, QStringLiteral("2"));
             QTest::keyClick(w.txtEntry, Qt::Key_Return);
             t.dialogs().on(QStringLiteral("frmTransaction_UserValidation"),
                            signAs(QStringLiteral("N02"), QStringLiteral("babycare"), QStringLiteral("STOPPED")));
             t.dialogs().on(QStringLiteral("frmSupervisorAccessCode"), signAs(QStringLiteral("S01"), QStringLiteral("supervise")));
             // The three handlers, for the sign-on, the supervisor's code and the slip's viewer,
             // all have to be queued before cmdPrintSave starts the posting.
             keepSlip(t);
             w.cmdPrintSave->click();
         },
         [](OwnPatient& t) {
             expectOwnHospitalNumber(t, 3);
             expectOwnHospitalNumber(t, 8);
         }},
        {"PostedListsReprintOfACreditMemo", false,
         [](OwnPatient& t) {
             t.takeOwn(kBabyA);
             // The issue comes before the return, which refers to its slip. The return in turn
             // gives the list a "Returned" line to print again.
             issueTo(t, kBabyA);
             t.note = returnOf(t, kBabyA);
         },
         [](OwnPatient& t) {
             medicines::frmListPosted w(t.chartWindow());
             w.setIDNum(kBabyA.idNum);
             ui::FlexGrid& g = *w.flexMSHList;
             for (int r = 1; r < g.Rows(); ++r)
                 if (g.TextMatrix(r, 5) == QLatin1String("Returned"))
                     g.setCurrentCell(r, 1);
             // The signal is emitted by hand so that the window handles the chosen line as if it
             // had been clicked, before Print is pressed.
             emit g.clicked_();
             keepSlip(t);
             w.cmdPrint->click();
         },
         [](OwnPatient& t) {
             expectOwnHospitalNumber(t, 3);
             expectOwnHospitalNumber(t, 8);
         }},
        {"PostedListsPrint", false,
         [](OwnPatient& t) {
             t.takeOwn(kBabyA);
             issueTo(t, kBabyA);
         },
         [](OwnPatient& t) {
             medicines::frmListPosted w(t.chartWindow());
             w.setIDNum(kBabyA.idNum);
             // The button is hidden in the window; its print is still the
             // listed baby's.
             w.cdmPrintPosted->setEnabled(true);
             // A disabled button ignores click(), so it is enabled above; being hidden does not
             // stop the click.
             w.cdmPrintPosted->click();
             t.printed = core::CurrentReport ? core::CurrentReport->parameterValues() : QVariantList();
         },
         [](OwnPatient& t) {
             // The count is tested exactly, because the checks below go by position: 0 for the
             // admission and 5 for the hospital number.
             ASSERT_EQ(t.printed.size(), 7);
             EXPECT_EQ(t.printed[0].toString(), kBabyA.idNum);
             expectOwnHospitalNumber(t, 5);
         }},
        // The visit's patient type on each line, whatever the patient list's
        // search and the receivable pick ("I") left in the shared one.
        {"CentralSupplyRequestsPatientType", false, [](OwnPatient& t) { t.takeOwn(kVisitV); },
         [](OwnPatient& t) {
             medicines::frmCSREntry w(*t.chartWindow());
             ui::EntryGrid& g = w.grid();
             // The item, then 3, then the remark are typed into the same grid editor. Enter has to
             // follow each one, so that the next text goes into the next cell and does not replace
             // it.
             for (const char* text : {"21001", "3", "FOR THE COT"}) {
                 g.editorTyped(QString::fromLatin1(text));
                 g.keyDown(ui::EntryKey::Enter);
             }
             // One more cell is answered when the entry is not already a stat request.
             if (!w.entry().statRequest()) {
                 g.editorTyped(QStringLiteral("Y"));
                 g.keyDown(ui::EntryKey::Enter);
             }
             t.dialogs().on(QStringLiteral("frmTransaction_UserValidation"), signAs(QStringLiteral("N02"), QStringLiteral("babycare")));
             w.cmdMedOption[0]->click();
         },
         [](OwnPatient& t) {
             // The shared type must really be "I" here. If it were "O", like the visit's, a line
             // written from it would pass unnoticed.
             ASSERT_EQ(core::PatientTypeCode, QStringLiteral("I")) << "the shared type is another baby's";
             db::Recordset r = t.connection().query(
                 QStringLiteral("Select HospNum, PatientType From STATION..tbNurseCommunicationFile Where IDNum = ? And ItemID = '21001'"),
                 {kVisitV.idNum});
             ASSERT_FALSE(r.eof()) << t.script().texts().join('|').toStdString();
             // The visit shares its hospital number with A, so this alone cannot tell the two
             // apart; the admission in the query does that.
             EXPECT_EQ(r.text(QStringLiteral("HospNum")), kVisitV.hospNum);
             EXPECT_EQ(r.text(QStringLiteral("PatientType")), QStringLiteral("O"));
         }},
    };
}
