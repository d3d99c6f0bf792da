// The chart's discharge and room-transfer dialog: the tabs by rights and
// client, the new room's checks and rate, the transfer with the maintained
// room and the chart's closing, the discharge from the chart for JBX, and the
// all-or-nothing saves of both.

#include "discharge/leavingfixture.h"
#include "discharge/dischargerules.h"
#include "discharge/dischargesaves.h"
#include "discharge/frmDischargeMenu.h"
#include "support/faultroad.h"
#include "support/tabmoves.h"
#include "support/untilidle.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QTabWidget>
#include <QTimeEdit>
#include <functional>

namespace {

using discharge::frmDischargeMenu;

// Shared ground for the dialog's tests: openDialog opens a chart, selects its admission and builds
// the dialog on it, and the helpers then drive that dialog and read the result back from the
// database rather than from its boxes. Whatever a test changes in rights, client or notices is set
// before the dialog is opened. The answer to a question is queued before the click that asks it,
// since the question comes up inside the click.
class RoomTransfer : public LeavingTest {
protected:
    std::unique_ptr<frmDischargeMenu> openDialog(const char* adm, const char* hosp)
    {
        // The order matters: the dialog is built on the chart, so the chart must be open and its
        // admission selected first. The chart stays in m_chart, while the caller owns the dialog
        // and drops it at the end of its scope.
        m_chart = open(QString::fromUtf8(adm), QString::fromUtf8(hosp));
        m_chart->selectAdmission();
        return std::make_unique<frmDischargeMenu>(*m_chart);
    }
    void setClient(const char* client)
    {
        // There is no Where, so the name goes to every row of the table. The settings already
        // loaded don't follow the table by themselves, hence the reload right after.
        exec(QStringLiteral("Update PATIENT_DATA..tbHospitalInfo Set ClientName = ?"), {QString::fromUtf8(client)});
        core::Load_HospitalInfo();
    }
    // Types the room and saves, answering Yes to the question.
    void transfer(frmDischargeMenu& w, const QString& room)
    {
        // A null string leaves the box as the dialog filled it, which is how the maintained room
        // is accepted untouched. An empty string that isn't null would clear the box instead.
        if (!room.isNull())
            w.txtNewRoom->setText(room);
        messages->answer(msg::Answer::Yes);
        w.cmdTransfer_Click(0);
    }
    QString room(const char* adm) { return value("Select RoomID From PATIENT_DATA..tbPatient Where IDNum = ?", {QString::fromUtf8(adm)}); }
    // Set by openDialog, or directly by the tests that go through the chart's own button or build
    // the dialog themselves.
    chart::frmFinal* m_chart = nullptr;
};

TEST_F(RoomTransfer, TheTabsFollowTheRightsThenTheClient)
{
    // Expected tabs for one pair of rights and client. With "|5" and JBX, tab 0 is shown but
    // disabled and tab 1 is current; with QMV tab 0 is hidden and tab 1 is current even for "|4",
    // which under JBX would leave tab 1 disabled.
    struct Case {
        const char* rights;
        const char* client;
        bool tab0Visible, tab0Enabled, tab1Enabled;
        int current;
    };
    const Case cases[] = {
        {"|4|5", "JBX", true, true, true, 0},  {"|4", "JBX", true, true, false, 0}, {"|5", "JBX", true, false, true, 1},
        {"|1", "JBX", true, true, true, 0},    {"|4", "QMV", false, true, true, 1}, {"|4|5", "QMV", false, true, true, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.rights) + " " + k.client);
        // Written before openDialog, and a new dialog is built for each case, so no tab state
        // carries over from the case before.
        exec(QStringLiteral("Update STATION..tbNurseUserRights Set EmployeeRights = ? Where EmployeeID = 'N01'"), {QString::fromUtf8(k.rights)});
        setClient(k.client);
        auto w = openDialog("2611001", "100231");
        EXPECT_EQ(w->SSTab1->isTabVisible(0), k.tab0Visible);
        // A hidden tab's enabled state isn't compared, so tab0Enabled has no effect in the QMV
        // rows.
        if (k.tab0Visible) {
            EXPECT_EQ(w->SSTab1->isTabEnabled(0), k.tab0Enabled);
        }
        EXPECT_EQ(w->SSTab1->isTabEnabled(1), k.tab1Enabled);
        EXPECT_EQ(w->SSTab1->currentIndex(), k.current);
        // No key nor the wheel reaches a tab the dialog keeps from the nurse.
        EXPECT_EQ(testsupport::tabsReachedByMoves(w->SSTab1), testsupport::shownTabs(w->SSTab1));
    }
}

TEST_F(RoomTransfer, ATransferMovesThePatientAtTheNewRoomsRateAndClosesTheChart)
{
    // The starting room is asserted so that NIC-07 further down proves a move.
    ASSERT_EQ(room("2611001"), QStringLiteral("NIC-01"));
    m_chart = open(QStringLiteral("2611001"), QStringLiteral("100231"));
    // A QPointer turns null when the chart is destroyed, so the wait at the end can ask about the
    // chart without touching a dead object.
    QPointer<chart::frmFinal> chart = m_chart;
    DialogDriver driver;
    // The handler has to be in place before the chart's button is clicked, because it works the
    // dialog while that click is still running.
    driver.on(QStringLiteral("frmDischargeMenu"), [&](QWidget& d) {
        auto& w = static_cast<frmDischargeMenu&>(d);
        EXPECT_EQ(w.SSTab1->currentIndex(), 1);
        EXPECT_EQ(w.txtOldRoom->text(), QStringLiteral("NIC-01"));
        EXPECT_EQ(w.txtOldStation->text(), QStringLiteral("NEONATAL ICU"));
        w.chkAdditionBeds->setChecked(true);
        // Typed in small letters on purpose: the question, the patient's row and the history must
        // all show NIC-07.
        transfer(w, QStringLiteral("nic-07"));
    });
    m_chart->cmdNextPatient_Click(4);
    EXPECT_EQ(messages->texts(), (QStringList{QStringLiteral("Are you sure you want to Transfer this patient  to Room NIC-07"),
                                              QStringLiteral("Patient Successfully Transfered to NIC-07")}));
    EXPECT_EQ(room("2611001"), QStringLiteral("NIC-07"));
    EXPECT_EQ(value("Select RoomRate From PATIENT_DATA..tbPatient Where IDNum = '2611001'"), QStringLiteral("1100")); // half of 2200
    // The shared rate keeps the full 2200 although the additional-bed box was ticked; the 1100
    // exists in what was written.
    EXPECT_EQ(discharge::NewRoomRate, 2200);
    // Newest history row first, so the fields read below belong to the transfer just made.
    db::Recordset h = conn().query(QStringLiteral("Select RoomID, RoomRate, UserID, Flag, TransferDate From PATIENT_DATA..tbPatientRoomHistory"
                                                  " Where IDNum = '2611001' Order By HistoryNo Desc"));
    EXPECT_EQ(h.text(QStringLiteral("RoomID")), QStringLiteral("NIC-07"));
    EXPECT_EQ(h.number(QStringLiteral("RoomRate")), 1100);
    EXPECT_EQ(h.text(QStringLiteral("UserID")), QStringLiteral("N01"));
    EXPECT_EQ(h.text(QStringLiteral("Flag")), QStringLiteral("1"));
    // The day alone is compared, as the time of the save can't be known exactly here.
    EXPECT_EQ(h.dateTime(QStringLiteral("TransferDate")).date(), db::ServerClock::now().date());
    // The chart may close after the click has returned, so up to 5 seconds are allowed. Hidden and
    // destroyed both count as closed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return chart.isNull() || !chart->isVisible(); }, 5000)) << "the chart still open";
}

TEST_F(RoomTransfer, AnotherStationWaitsForThePendingRequests)
{
    // SANTIAGO has a blood count pending.
    auto w = openDialog("2611004", "100267");
    w->txtNewRoom->setText(QStringLiteral("PED-201"));
    // A refusal for pending requests is not a failed validation: the method returns true and
    // empties both new-room boxes. The save that follows therefore meets a blank room, not the
    // refused one.
    EXPECT_TRUE(w->txtNewRoom_Validate()); // the check itself passes
    EXPECT_TRUE(messages->last().text.startsWith(QStringLiteral("You can`t transfer this Patient to other stations at this time!")));
    EXPECT_TRUE(w->txtNewRoom->text().isEmpty());
    EXPECT_TRUE(w->txtNewStation->text().isEmpty());
    messages->clear();
    w->cmdTransfer_Click(0);
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Can't Save a Blank New Room")});
    // Within the station, or with the setting on, the room is taken.
    messages->clear();
    w->txtNewRoom->setText(QStringLiteral("NIC-08"));
    EXPECT_TRUE(w->txtNewRoom_Validate());
    EXPECT_TRUE(messages->texts().isEmpty());
    EXPECT_EQ(w->txtNewStation->text(), QStringLiteral("NEONATAL ICU"));
    // Changed in the table without Load_HospitalInfo, while the dialog is already open; the very
    // next check must follow it.
    exec(QStringLiteral("Update PATIENT_DATA..tbHospitalInfo Set IsAllowRoomTransferWithPendingRequest = 1"));
    w->txtNewRoom->setText(QStringLiteral("PED-201"));
    EXPECT_TRUE(w->txtNewRoom_Validate());
    EXPECT_EQ(w->txtNewStation->text(), QStringLiteral("PEDIATRIC WARD"));
    // An unknown room keeps the focus: the check fails.
    w->txtNewRoom->setText(QStringLiteral("XX-999"));
    EXPECT_FALSE(w->txtNewRoom_Validate());
}

TEST_F(RoomTransfer, TheRateSentIsAlwaysTheRoomInTheBox)
{
    // A room validated, then another typed without leaving the box.
    auto w = openDialog("2611001", "100231");
    w->txtNewRoom->setText(QStringLiteral("NIC-01"));
    ASSERT_TRUE(w->txtNewRoom_Validate());
    // NIC-01 leaves 3500 as the shared rate. The save must look up PED-201 again and write 1800;
    // reusing the last validated rate would bill the patient 3500.
    EXPECT_EQ(discharge::NewRoomRate, 3500);
    transfer(*w, QStringLiteral("PED-201"));
    EXPECT_EQ(room("2611001"), QStringLiteral("PED-201"));
    EXPECT_EQ(value("Select RoomRate From PATIENT_DATA..tbPatient Where IDNum = '2611001'"), QStringLiteral("1800"));
}

TEST_F(RoomTransfer, AMaintainedRoomIsOfferedCheckedAndClosedByTheTransfer)
{
    // OCAMPO's bed in the medical ward is kept.
    auto w = openDialog("2611008", "100305");
    // The kept room is looked for once the dialog is on screen, so the test shows it, waits for
    // the window and lets pending events run before reading the boxes.
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    untilIdle();
    EXPECT_EQ(w->txtNewRoom->text(), QStringLiteral("MED-301"));
    EXPECT_EQ(w->txtNewStation->text(), QStringLiteral("MEDICAL WARD"));
    EXPECT_TRUE(w->txtNewRoom->isReadOnly());
    EXPECT_TRUE(w->txtOldRoom->isReadOnly());
    // The offered room is filled in but not yet checked. The transfer has to validate it itself,
    // which is how the rate of 1500 gets into the patient's row.
    EXPECT_FALSE(w->newRoomValidated());
    transfer(*w, QString());
    EXPECT_EQ(room("2611008"), QStringLiteral("MED-301"));
    EXPECT_EQ(value("Select RoomRate From PATIENT_DATA..tbPatient Where IDNum = '2611008'"), QStringLiteral("1500"));
    // A transfer leaves the maintained room at "R"; the discharge tests below expect "D" for the
    // same table.
    EXPECT_EQ(value("Select Status From STATION..tbNurseMaintainedRoom Where IDNum = '2611008'"), QStringLiteral("R"));
    EXPECT_TRUE(w->transferred());
}

TEST_F(RoomTransfer, NoToTheQuestionOrAnOpenTankSendsNothing)
{
    auto w = openDialog("2611006", "100288");
    // Taken once, before both attempts, so the comparison at the end covers the answer No and the
    // open tank together.
    const QStringList before = snapshot();
    w->txtNewRoom->setText(QStringLiteral("NIC-05"));
    messages->answer(msg::Answer::No);
    w->cmdTransfer_Click(0);
    EXPECT_EQ(w->result(), QDialog::Rejected);
    EXPECT_FALSE(w->transferred());
    // Set in memory and in the table alike, so the tank rule is on whether the dialog uses the
    // loaded settings or reads them again.
    core::HospitalSettings.isallowopenclosetank = true;
    exec(QStringLiteral("Update PATIENT_DATA..tbHospitalInfo Set isallowopenclosetank = 1"));
    messages->clear();
    w->chkAdditionBeds->setChecked(true);
    transfer(*w, QStringLiteral("NIC-05"));
    EXPECT_EQ(messages->texts().last(), QStringLiteral("You Can't Transfer Patient right now, please turn- off the tank first!"));
    EXPECT_EQ(snapshot(), before);
    // The shared rate is still the full 2800 with the box ticked, not 1400. Otherwise a second try
    // would halve it again.
    EXPECT_EQ(discharge::NewRoomRate, 2800); // halved for the send only
}

TEST_F(RoomTransfer, ATransferTimeOutsideTheStayIsRefused)
{
    // IBARRA was admitted today; an hour later than now, or before her
    // admission, is no transfer time.
    auto w = openDialog("2611011", "100331");
    // The admission selected by openDialog is the source of this moment, so it can be read only
    // after the dialog has been opened.
    const QDateTime admitted = components::PatientSearch->Admission.AdmissionDate;
    // The clock is held two hours after admission, which makes the allowed span exact: plus 3
    // hours lies in the future, minus 60 seconds lies before the stay, and plus 60 seconds is
    // inside it.
    db::ServerClock::setFixed(admitted.addSecs(2 * 3600));
    w->dtpTimeTransfer->setTime(admitted.addSecs(3 * 3600).time());
    EXPECT_FALSE(w->dtpTimeTransfer_Validate());
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Invalid Transfer Time !")});
    // A refused time is replaced by the current server time, here admission plus two hours, rather
    // than left in the box.
    EXPECT_EQ(w->dtpTimeTransfer->time(), admitted.addSecs(2 * 3600).time());
    w->dtpTimeTransfer->setTime(admitted.addSecs(-60).time());
    EXPECT_FALSE(w->dtpTimeTransfer_Validate());
    w->dtpTimeTransfer->setTime(admitted.addSecs(60).time());
    EXPECT_TRUE(w->dtpTimeTransfer_Validate());
    // The fixed clock is shared by the whole program; left in place it would reach the tests that
    // run after this one.
    db::ServerClock::reset();
}

TEST_F(RoomTransfer, AFailureAnywhereInTheTransferLeavesTheDatabaseAsItWas)
{
    // With a kept room for this patient, the transfer must also close that row, so the statement
    // doing it is among those made to fail.
    exec(QStringLiteral("Insert Into STATION..tbNurseMaintainedRoom (IDNum, RoomID, StationID, RoomRate, Status) Values"
                        " ('2611001', 'NIC-06', 'NIC', 2800, 'A')"));
    auto w = openDialog("2611001", "100231");
    // Round n fails the nth statement of the transfer: first the 1st, then the 2nd, and so on.
    // Once n is larger than the number of statements sent, nothing fails, the transfer succeeds
    // and the loop ends.
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        const QStringList before = snapshot();
        messages->clear();
        // The failure is armed when the question appears, so counting starts with what is sent
        // after it and the checks before the question don't use up the count.
        messages->onShow([&](const msg::Shown& s) {
            if (s.text.startsWith(QStringLiteral("Are you sure you want to Transfer")))
                conn().failStatement(n);
        });
        transfer(*w, QStringLiteral("NIC-06"));
        // Disarmed before the database is read again, or a leftover failure could strike the
        // test's own queries.
        conn().failStatement(0);
        if (w->transferred())
            break;
        EXPECT_TRUE(messages->last().text.startsWith(QStringLiteral("Error While Transferring Patient  ")));
        EXPECT_EQ(snapshot(), before);
        // Stops the loop if the transfer never succeeds; without it the rounds would go on
        // forever.
        ASSERT_LT(n, 20);
    }
    EXPECT_EQ(room("2611001"), QStringLiteral("NIC-06"));
    EXPECT_EQ(value("Select Status From STATION..tbNurseMaintainedRoom Where IDNum = '2611001'"), QStringLiteral("R"));
}

class ChartDischarge : public RoomTransfer {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since setClient needs the database that it prepares.
        RoomTransfer::SetUp();
        setClient("JBX");
    }
    void discharge(frmDischargeMenu& w)
    {
        // Button 1 of the results is the second one and ends up as DcrResult "2" in the patient's
        // row; the disposition is its first button.
        w.outcome->clickResult(1);
        w.outcome->clickDisposition(0);
        messages->answer(msg::Answer::Yes);
        w.cmdOptions_Click(0);
    }
};

TEST_F(ChartDischarge, OnlyAProcessedNoticeWithoutPendingRequestsIsDischarged)
{
    const QString noNotice = QStringLiteral(
        "You are not allowed to discharge this patient. Please process/send first the Discharge Order to Billing Dept.");
    const QString wait = QStringLiteral("You are not allowed to discharge this patient. Wait for the Billing to print the Processing Sheet.");
    struct Case {
        const char* adm;
        const char* hosp;
        QString message;
    };
    const Case cases[] = {
        {"2611001", "100231", noNotice},                                                      // no order
        {"2611007", "100291", wait},                                                          // "F"
        {"2611005", "100270", wait},                                                          // "Y"
        {"2611004", "100267", QStringLiteral("Patient Has Pending Request(s)! Can't Discharge this Patient...")}, // "P", pending
    };
    // Gives this patient a notice that passes the billing check, so that the pending request is
    // what stops the discharge.
    setNotice("2611004", QStringLiteral("P"));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.adm);
        messages->clear();
        auto w = openDialog(k.adm, k.hosp);
        discharge(*w);
        // The whole list is compared, so a refused patient brings up exactly one message and the
        // question is never asked.
        EXPECT_EQ(messages->texts(), QStringList{k.message});
        // An empty discharge date comes back as 'open', which tells a patient still in from one
        // with a date.
        EXPECT_EQ(value("Select IfNull(DcrDate, 'open') From PATIENT_DATA..tbPatient Where IDNum = ?", {QString::fromUtf8(k.adm)}),
                  QStringLiteral("open"));
    }
}

TEST_F(ChartDischarge, ADischargeClosesTheMaintainedRoomInTheSameSave)
{
    exec(QStringLiteral("Insert Into STATION..tbNurseMaintainedRoom (IDNum, RoomID, StationID, RoomRate, Status) Values"
                        " ('2611002', 'PED-201', 'PED', 1800, 'A')"));
    auto w = openDialog("2611002", "100245");
    // Nothing chosen: refused before the question.
    w->cmdOptions_Click(0);
    EXPECT_EQ(messages->texts(), QStringList{discharge::chooseOutcomeText()});
    messages->clear();
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        const QStringList before = snapshot();
        messages->clear();
        // The title picks out the question. As in the transfer's loop, failures count from there,
        // and the round in which nothing fails ends the loop.
        messages->onShow([&](const msg::Shown& s) {
            if (s.title == QLatin1String("WARNING"))
                conn().failStatement(n);
        });
        discharge(*w);
        conn().failStatement(0);
        if (messages->contains(QStringLiteral("Patient Successfully Discharged !")))
            break;
        EXPECT_TRUE(messages->last().text.startsWith(QStringLiteral("Error While Discharging Patient  ")));
        EXPECT_EQ(snapshot(), before);
        ASSERT_LT(n, 20);
    }
    EXPECT_EQ(w->result(), QDialog::Accepted);
    db::Recordset p = conn().query(QStringLiteral("Select DcrResult, DcrDisposition, DischargedBy From PATIENT_DATA..tbPatient Where IDNum = '2611002'"));
    EXPECT_EQ(p.text(QStringLiteral("DcrResult")), QStringLiteral("2"));
    EXPECT_EQ(p.text(QStringLiteral("DischargedBy")), QStringLiteral("N01"));
    EXPECT_EQ(value("Select Status From STATION..tbNurseMaintainedRoom Where IDNum = '2611002'"), QStringLiteral("D"));
}

TEST_F(ChartDischarge, WhatChangedWhileTheQuestionWasOpenIsFoundBeforeTheDischarge)
{
    exec(QStringLiteral("Insert Into STATION..tbNurseMaintainedRoom (IDNum, RoomID, StationID, RoomRate, Status) Values"
                        " ('2611002', 'PED-201', 'PED', 1800, 'A')"));
    const QString request = QStringLiteral("Insert Into STATION..tbNurseCommunicationFile (HospNum, IDNum, RevenueID, ItemID,"
                                           " RecordStatus, StationID) Values ('100245', '2611002', 'LB', 'CBC', '', 'NIC')");
    // One thing that happens between the question and its answer. closes says whether the dialog
    // then ends as accepted, which is expected just for the patient already discharged elsewhere.
    struct Case {
        const char* what;
        std::function<void()> change; // while the question is open
        std::function<void()> undo;
        QString message;
        bool closes;
    };
    // The last case has nothing to undo it and leaves the patient discharged, so it must stay
    // last; a case after it would meet that message instead of its own.
    const Case cases[] = {
        {"a request sent", [&] { exec(request); },
         [&] { exec(QStringLiteral("Delete From STATION..tbNurseCommunicationFile Where IDNum = '2611002' And ItemID = 'CBC'")); },
         QStringLiteral("Patient Has Pending Request(s)! Can't Discharge this Patient..."), false},
        {"the order revoked by billing", [&] { setNotice("2611002", QStringLiteral("R")); },
         [&] { setNotice("2611002", QStringLiteral("P")); },
         QStringLiteral("You are not allowed to discharge this patient. Wait for the Billing to print the Processing Sheet."), false},
        {"the order gone", [&] { exec(QStringLiteral("Delete From STATION..tbNurseDischargeNotice Where IDNum = '2611002'")); },
         [&] { setNotice("2611002", QStringLiteral("P")); },
         QStringLiteral("You are not allowed to discharge this patient. Please process/send first the Discharge Order to Billing Dept."),
         false},
        {"discharged by another workstation",
         [&] { exec(QStringLiteral("Update PATIENT_DATA..tbPatient Set DcrDate = GETDATE(), DischargedBy = 'N05' Where IDNum = '2611002'")); },
         [] {}, discharge::alreadyDischargedText(), true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto w = openDialog("2611002", "100245");
        QStringList before;
        messages->clear();
        messages->onShow([&](const msg::Shown& s) {
            if (s.title == QLatin1String("WARNING")) {
                k.change();
                // Taken after the change, so the later comparison shows what the dialog wrote and
                // not what the other workstation did.
                before = snapshot();
            }
        });
        discharge(*w);
        // The handler refers to this round's variables and must be gone before they are.
        messages->onShow(nullptr);
        ASSERT_FALSE(before.isEmpty()); // the question was asked
        EXPECT_EQ(messages->texts().last(), k.message);
        EXPECT_FALSE(messages->contains(QStringLiteral("Patient Successfully Discharged !")));
        EXPECT_EQ(snapshot(), before); // nothing written, the maintained room kept
        EXPECT_EQ(w->result() == QDialog::Accepted, k.closes);
        k.undo();
    }
}

// A failure at any statement of the dialog's opening, its maintained room,
// the new room's and the time's checks and the transfer is told and the
// dialog goes on; a dialog that could not be set up saves nothing.
TEST_F(RoomTransfer, AFailureAtAnyStatementOfTheDialogsRoadsIsTold)
{
    setClient("QMV");
    m_chart = open(QStringLiteral("2611001"), QStringLiteral("100231"));
    std::unique_ptr<frmDischargeMenu> w;
    // The new dialog is built before the old one is released, and if building it fails, w keeps
    // the old one.
    auto make = [&] {
        m_chart->selectAdmission();
        w = std::make_unique<frmDischargeMenu>(*m_chart);
    };
    QString before;
    struct Road {
        const char* name;
        std::function<void()> prepare, road;
        QString lead;
    };
    const QString transferLead = QStringLiteral("Error While Transferring Patient  ");
    // prepare brings the dialog to the point where the road starts, road is the part whose
    // statements fail, and lead is how the error told must begin. Opening has the building of the
    // dialog as its road; the others have it in prepare.
    const Road roads[] = {
        {"opening", [&] { m_chart->selectAdmission(); }, [&] { w = std::make_unique<frmDischargeMenu>(*m_chart); },
         QStringLiteral("Error While Loading Discharge and Transfer  ")},
        {"maintained room", make, [&] { w->SSTab1_Click(); }, QStringLiteral("Error While Loading the Maintained Room  ")},
        {"new room", make,
         [&] {
             w->txtNewRoom->setText(QStringLiteral("NIC-07"));
             w->txtNewRoom->setFocus();
             w->txtNewRoom_Validate();
         },
         transferLead},
        {"transfer time", make, [&] { w->dtpTimeTransfer_Validate(); }, transferLead},
        {"transfer", make, [&] { transfer(*w, QStringLiteral("NIC-07")); }, transferLead},
    };
    for (const Road& r : roads)
        for (const bool busy : {false, true}) {
            SCOPED_TRACE(std::string(r.name) + (busy ? " (busy)" : ""));
            const testsupport::FaultRoad road = testsupport::failEachStatement(
                conn(), *messages,
                [&] {
                    // A run that succeeds leaves the patient in NIC-07, so every run starts by
                    // putting her room back to NIC-01.
                    exec(QStringLiteral("Update PATIENT_DATA..tbPatient Set RoomID = 'NIC-01' Where IDNum = '2611001'"));
                    r.prepare();
                    before = room("2611001");
                },
                r.road,
                [&](const testsupport::FaultRun& run) {
                    EXPECT_FALSE(conn().inTransaction());
                    // Whether the patient moved is read from the database and handed to the check,
                    // which compares it with what the nurse was told.
                    const bool moved = room("2611001") != before;
                    testsupport::expectToldRight(run, {r.lead}, QString(), moved);
                    if (run.failedAt > 0 && std::string(r.name) == "opening") {
                        EXPECT_FALSE(w->cmdTransfer[0]->isEnabled());
                    }
                },
                busy);
            // A road in which no statement could be failed would prove nothing.
            EXPECT_FALSE(road.failed.empty());
        }
}

} // namespace
