// The discharge order sent to billing: a new order, an order reopened in
// each status, the send and the revoke against a notice billing moved on, and
// the send's all-or-nothing save.

#include "discharge/leavingfixture.h"
#include "discharge/frmHBPS.h"
#include "support/faultroad.h"

#include <QDateEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimeEdit>

namespace {

using discharge::frmHBPS;

// The helpers split the work: one builds the order window over a chart whose admission is already
// selected, the other lines up the sign-in and the Yes before it presses send. The tests then
// compare the window, the messages and the notice row.
class DischargeOrder : public LeavingTest {
protected:
    std::unique_ptr<frmHBPS> openOrder(const char* adm, const char* hosp)
    {
        chart::frmFinal* c = open(QString::fromUtf8(adm), QString::fromUtf8(hosp));
        // The window is filled while it is being built from this chart, so the admission has to be
        // selected first.
        c->selectAdmission();
        return std::make_unique<frmHBPS>(*c);
    }
    // Presses send, validating `user` (N02 by default).
    void send(frmHBPS& w, const QString& user = QStringLiteral("N02"), const QString& password = QStringLiteral("babycare"))
    {
        // Both the sign-in and the answer are queued before the click, because the send asks for
        // them while Command1_Click is still running.
        DialogDriver driver;
        driver.on(QStringLiteral("frmTransaction_UserValidation"), testsupport::signAs(user, password));
        messages->answer(msg::Answer::Yes);
        w.Command1_Click(1);
    }
};

TEST_F(DischargeOrder, ANewOrderGoesToBillingWithItsFourteenValues)
{
    auto w = openOrder("2611001", "100231");
    const QDate today = db::ServerClock::now().date();
    EXPECT_TRUE(w->Command1[1]->isEnabled());
    EXPECT_FALSE(w->cmdRevoke->isEnabled());
    // Index 1 is "No", which keeps the operation box disabled; index 0 is "Yes".
    EXPECT_TRUE(w->optWithOperation[1]->isChecked());
    EXPECT_FALSE(w->txtOperation->isEnabled());
    EXPECT_EQ(w->dtpOrder->date(), today);
    EXPECT_EQ(w->dtpBill->date(), today);
    EXPECT_EQ(w->StatusBar1[1]->text(), QStringLiteral("N01"));
    EXPECT_TRUE(w->StatusBar1[5]->text().isEmpty());
    // The new order's pickers start at the server day; a change holds to it.
    w->dtpOrder->setDate(today.addDays(-3));
    EXPECT_EQ(w->dtpOrder->date(), today);
    // The lower limit held by the window is the admission date from the patient search, a separate
    // value from the day the picker shows.
    EXPECT_EQ(w->orderLimits.low, components::PatientSearch->Admission.AdmissionDate.date());

    w->txtMedDiagnosis->setPlainText(QStringLiteral("PREMATURITY, 32 WEEKS; RDS, RESOLVED"));
    w->txtMedicalFees->setPlainText(QStringLiteral("DR. SALAZAR  4000"));
    w->txtRemarks->setPlainText(QStringLiteral("MOTHER'S MILK ONLY"));
    send(*w);
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Are You Sure To Send Final Discharge Notice to Billing?")});
    // With No as the default button, a reflex Enter does not send the order.
    EXPECT_EQ(messages->shown().front().defaultButton, msg::Answer::No);

    db::Recordset n = conn().query(QStringLiteral("Select * From STATION..tbNurseDischargeNotice Where IDNum = '2611001'"));
    ASSERT_FALSE(n.eof());
    EXPECT_EQ(n.text(QStringLiteral("RecordStatus")), QStringLiteral("F"));
    // The sender is whoever signs the validation, here N02, not the N01 in the status bar.
    EXPECT_EQ(n.text(QStringLiteral("SentBy")), QStringLiteral("N02"));
    EXPECT_TRUE(n.isNull(QStringLiteral("OperationDate"))); // "No": no operation, whatever date went with it
    EXPECT_EQ(n.text(QStringLiteral("Procedures")), QString());
    EXPECT_EQ(n.text(QStringLiteral("Remarks")), QStringLiteral("MOTHER`S MILK ONLY")); // pasted apostrophe
    EXPECT_TRUE(n.text(QStringLiteral("PatientName")).startsWith(QStringLiteral("DELA ROSA"))) << n.text(QStringLiteral("PatientName")).toStdString();
    EXPECT_EQ(n.text(QStringLiteral("PatientType")), QStringLiteral("I"));
    EXPECT_EQ(n.text(QStringLiteral("StationID")), QStringLiteral("NIC"));
    // BillUpTo holds the bare day at midnight. OrderedDate is compared by its day only, since the
    // test does not fix its time.
    EXPECT_EQ(n.dateTime(QStringLiteral("BillUpTo")), QDateTime(today, QTime(0, 0)));
    EXPECT_EQ(n.dateTime(QStringLiteral("OrderedDate")).date(), today);
}

TEST_F(DischargeOrder, WhatTheWindowOffersFollowsTheStatus)
{
    // `offered` covers both send and revoke, `noticeDate` whether panel 5 of the status bar is
    // filled, and `closes` whether the timer tells that the sheet was forwarded and shuts the
    // window.
    struct Case {
        QVariant status;
        bool offered, noticeDate, closes;
    };
    // Trailing blanks matter for one status and not for another: "F  " behaves as "F", but "Y "
    // does not close the window as "Y" does. A NULL status is offered like "S".
    const Case cases[] = {
        {QStringLiteral("F"), true, true, false},   {QStringLiteral("F  "), true, true, false},
        {QStringLiteral("P"), false, true, false},  {QStringLiteral("R"), false, false, false},
        {QStringLiteral("S"), true, false, false},  {db::Null(), true, false, false},
        {QStringLiteral("Y"), true, false, true},   {QStringLiteral("Y "), true, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.status.toString().toStdString());
        setNotice("2611007", k.status);
        messages->clear();
        auto w = openOrder("2611007", "100291");
        EXPECT_EQ(w->Command1[1]->isEnabled(), k.offered);
        EXPECT_EQ(w->cmdRevoke->isEnabled(), k.offered);
        EXPECT_EQ(!w->StatusBar1[5]->text().isEmpty(), k.noticeDate);
        // The timer's handler is called by hand, so the test need not wait for a tick. It comes
        // after the button checks because it closes the window for "Y".
        w->Timer1_Timer();
        EXPECT_EQ(messages->contains(QStringLiteral("The Patient`s Processing Sheet Has Been Forwarded To Billing...")), k.closes);
        // A QDialog that was never closed also reports Rejected, so the result proves nothing by
        // itself; the one message has to be there too.
        EXPECT_EQ(w->result() == QDialog::Rejected && messages->shown().size() == 1, k.closes);
    }
}

TEST_F(DischargeOrder, AReopenedOrderShowsItsStoredValues)
{
    // ABELLERA's order: an operation, and an order date before today's
    // limits would allow; opening changes nothing of it.
    const QDateTime ordered = QDateTime(db::ServerClock::now().date().addDays(-20), QTime(9, 15, 30));
    exec(QStringLiteral("Update STATION..tbNurseDischargeNotice Set RecordStatus = 'F', OrderedDate = ? Where IDNum = '2611005'"),
         {ordered});
    auto w = openOrder("2611005", "100270");
    EXPECT_EQ(w->dtpOrder->date(), ordered.date());
    // The stored time carries seconds, 09:15:30, so a picker that dropped them would fail here.
    EXPECT_EQ(w->dtpOrderTime->time(), ordered.time());
    EXPECT_TRUE(w->optWithOperation[0]->isChecked());
    EXPECT_TRUE(w->txtOperation->isEnabled());
    EXPECT_EQ(w->txtOperation->toPlainText(), QStringLiteral("UMBILICAL LINE INSERTION"));
    EXPECT_EQ(w->txtMedicalFees->toPlainText(), QStringLiteral("DR. ROBERTO SALAZAR  3000"));
    EXPECT_FALSE(w->StatusBar1[3]->text().isEmpty()); // billed today
    // Choosing "No" disables the operation, keeping what it holds.
    w->optWithOperation_Click(1);
    EXPECT_FALSE(w->txtOperation->isEnabled());
    EXPECT_EQ(w->txtOperation->toPlainText(), QStringLiteral("UMBILICAL LINE INSERTION"));
}

TEST_F(DischargeOrder, ASendOrRevokeOfANoticeBillingMovedOnChangesNothing)
{
    auto w = openOrder("2611007", "100291");
    ASSERT_TRUE(w->Command1[1]->isEnabled());
    // The window read its status on opening and goes on offering the send, so the change to "P"
    // can be noticed only when the save looks at the row.
    setNotice("2611007", QStringLiteral("P")); // billing prints the sheet meanwhile
    // Taken after the change to "P", so that the later comparison covers just what the send does.
    const QStringList before = snapshot();
    send(*w);
    EXPECT_NE(w->result(), QDialog::Accepted);
    EXPECT_TRUE(messages->last().text.startsWith(QStringLiteral("Error While Saving Discharged Notice  ")));
    // The message names the status that was found, which tells the nurse why the send was refused.
    EXPECT_TRUE(messages->last().text.contains(QStringLiteral("\"P\""))) << messages->last().text.toStdString();
    EXPECT_EQ(snapshot(), before);

    // The same window, still holding its old status, now tries the revoke. Clearing the messages
    // makes the last text the revoke's own.
    messages->clear();
    messages->answer(msg::Answer::Yes);
    w->cmdRevoke_Click();
    EXPECT_FALSE(messages->contains(QStringLiteral("Discharge Order Successfully Revoked!")));
    EXPECT_TRUE(messages->last().text.contains(QStringLiteral("\"P\"")));
    EXPECT_EQ(noticeStatus("2611007"), QStringLiteral("P"));
}

TEST_F(DischargeOrder, RevokeAsksNoValidationAndClosesAfterItsMessage)
{
    auto w = openOrder("2611007", "100291");
    // No step is queued here; the driver is present to record dialogs, so its empty list shows
    // that no validation was opened.
    DialogDriver driver;
    messages->answer(msg::Answer::Yes);
    w->cmdRevoke_Click();
    EXPECT_TRUE(driver.shown().isEmpty());
    EXPECT_EQ(messages->last().text, QStringLiteral("Discharge Order Successfully Revoked!"));
    EXPECT_EQ(messages->last().icon, msg::Icon::Exclamation);
    // A revoke ends with Accepted, the same result as a send.
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(noticeStatus("2611007"), QStringLiteral("R"));
}

TEST_F(DischargeOrder, AGivenUpValidationAsksTheFirstQuestionAgain)
{
    auto w = openOrder("2611007", "100291");
    DialogDriver driver;
    driver.on(QStringLiteral("frmTransaction_UserValidation"), testsupport::pressEscape());
    // Steps for the same dialog are used in the order queued: the first validation is escaped and
    // the second is signed by S01.
    driver.on(QStringLiteral("frmTransaction_UserValidation"), testsupport::signAs(QStringLiteral("S01"), QStringLiteral("supervise")));
    // The three answers go to the send question, to the warning that nothing will be saved, and to
    // the send question asked again. A Yes to the warning therefore leads back to the start and
    // not straight to the validation.
    messages->answer(msg::Answer::Yes).answer(msg::Answer::Yes).answer(msg::Answer::Yes);
    w->Command1_Click(1);
    EXPECT_EQ(messages->texts(),
              (QStringList{QStringLiteral("Are You Sure To Send Final Discharge Notice to Billing?"),
                           QStringLiteral("Selected transaction(s) will not be saved! \r\nAre you sure you want to save and send this "
                                          "Clearance/Discharge Order?"),
                           QStringLiteral("Are You Sure To Send Final Discharge Notice to Billing?")}));
    EXPECT_EQ(value("Select SentBy From STATION..tbNurseDischargeNotice Where IDNum = '2611007'"), QStringLiteral("S01"));
}

TEST_F(DischargeOrder, AnOpenTankStopsTheSendOnlyWhenTheStationTracksTanks)
{
    // NAVARRO's oxygen line is open.
    auto w = openOrder("2611006", "100288");
    core::HospitalSettings.isallowopenclosetank = true;
    // No dialog step or answer is queued, since the tank message must stop the send before its
    // first question.
    w->Command1_Click(1);
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("You Can't send Notice right now, please turn- off the tank first!")});
    EXPECT_EQ(noticeStatus("2611006"), QStringLiteral("<null>"));
    // The setting is global, not part of the window, so the same open window follows the change on
    // its next send.
    core::HospitalSettings.isallowopenclosetank = false;
    messages->clear();
    send(*w);
    EXPECT_EQ(noticeStatus("2611006"), QStringLiteral("F"));
}

TEST_F(DischargeOrder, AFailureAnywhereInTheSendLeavesTheDatabaseAsItWas)
{
    auto w = openOrder("2611009", "100312");
    w->txtRemarks->setPlainText(QStringLiteral("SENT AGAIN"));
    int statements = 0;
    // Each round makes statement n of the send fail, until a send has fewer than n statements and
    // goes through. If four statements could fail, rounds 1 to 4 would be refused and round 5
    // would save.
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        const QStringList before = snapshot();
        messages->clear();
        DialogDriver driver;
        driver.on(QStringLiteral("frmTransaction_UserValidation"), [&](QWidget& d) {
            testsupport::signAs(QStringLiteral("N02"), QStringLiteral("babycare"))(d);
            // The fault is armed after the sign-in steps, so the count does not begin with the
            // statements run before the validation appeared.
            conn().failStatement(n);
        });
        messages->answer(msg::Answer::Yes);
        w->Command1_Click(1);
        // Disarmed before the snapshot below, whose own reads could otherwise meet the fault.
        conn().failStatement(0);
        if (w->result() == QDialog::Accepted) {
            statements = n;
            break;
        }
        EXPECT_TRUE(messages->last().text.startsWith(QStringLiteral("Error While Saving Discharged Notice  ")));
        EXPECT_EQ(snapshot(), before);
        // Stops the loop if the send never succeeds.
        ASSERT_LT(n, 20);
    }
    // The successful round is not itself a failure: a value of 3 means that two failing rounds
    // left the database unchanged.
    EXPECT_GT(statements, 2);
    EXPECT_EQ(value("Select Remarks From STATION..tbNurseDischargeNotice Where IDNum = '2611009'"), QStringLiteral("SENT AGAIN"));
}

// A failure at any statement of the window's opening or of a revoke is told
// and the window goes on; an order that could not be read is neither sent
// nor revoked.
TEST_F(DischargeOrder, AFailureAtAnyStatementOfTheOpeningOrTheRevokeIsTold)
{
    chart::frmFinal* c = open(QStringLiteral("2611001"), QStringLiteral("100231"));
    c->selectAdmission();
    std::unique_ptr<frmHBPS> w;
    for (const bool busy : {false, true}) {
        SCOPED_TRACE(busy ? "busy" : "failing");
        // The first step drops the old window and the second builds a new one, so the statements
        // made to fail are those of the opening.
        testsupport::failEachStatement(
            conn(), *messages, [&] { w.reset(); }, [&] { w = std::make_unique<frmHBPS>(*c); },
            [&](const testsupport::FaultRun& run) {
                // The final false says that nothing was written, as opening an order only reads.
                testsupport::expectToldRight(run, {QStringLiteral("Error While Loading the Discharge Order  ")}, QString(), false);
                if (run.failedAt > 0) {
                    ASSERT_TRUE(w);
                    EXPECT_FALSE(w->Command1[1]->isEnabled());
                    EXPECT_FALSE(w->cmdRevoke->isEnabled());
                }
            },
            busy);
        QString before;
        // Here the window is built in the preparing step, so the faults fall on the revoke alone.
        testsupport::failEachStatement(
            conn(), *messages,
            [&] {
                // A revoke that got through leaves "R" behind, so each run puts the notice back to
                // "F" before the window reads it.
                setNotice("2611001", "F");
                w = std::make_unique<frmHBPS>(*c);
                before = noticeStatus("2611001");
            },
            [&] {
                messages->answer(msg::Answer::Yes);
                w->cmdRevoke_Click();
            },
            [&](const testsupport::FaultRun& run) {
                // Whether the revoke took effect is read from the row, not from the message, so
                // the wording is judged against what really happened.
                testsupport::expectToldRight(run, {QStringLiteral("Error While Revoking Discharge Order  ")}, QString(),
                                             noticeStatus("2611001") != before);
            },
            busy);
    }
}

} // namespace
