// The main window's pollers, notification buttons and assistant characters.
// Timer events are called directly; nothing waits for a real timer.

#include "app/errors.h"
#include "app/mdiOrMenu.h"
#include "app/windows.h"
#include "components/inhouse.h"
#include "core/globals.h"
#include "core/programsettings.h"
#include "platform/twips.h"
#include "support/testhospital.h"

#include <QAction>
#include <QDir>
#include <QTest>
#include <QToolBar>

// Readable failures for texts and lists of texts.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Pollers freezes the server clock at this moment, and the rows' dates are worked out from the
// same value, so an age such as twenty minutes is exact however slowly the tests run.
const QDateTime kNow(QDate(2026, 11, 20), QTime(10, 30, 15));
const QString kRefusal = QStringLiteral("You have no user rights to Discharge Patients!");

QString at(const QDateTime& d) { return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// Builds the real main window on a test hospital, with both characters loaded, and swaps the four
// notification lists for entries that only write a name to log. The demo rows stay; Pollers,
// derived from this, empties the poll tables and fixes the clock. The lists, the work area width
// and the end-program hook are shared by the whole process, so TearDown has to put back what SetUp
// or a test changed.
class PollerWindow : public TestHospital {
protected:
    void SetUp() override
    {
        TestHospital::SetUp();
        core::StationID = QStringLiteral("NIC");
        components::PatientSearch = std::make_unique<components::clsPatientSearch>();
        components::PatientSearch->InitConnection(&conn(), QString());
        w = std::make_unique<app::mdiOrMenu>();
        for (const char* name : {"merlin", "genie"})
            w->Agent1->Load(QLatin1String(name), QDir(core::programFolder()).filePath(QLatin1String(name) + QStringLiteral(".acs")));
        // The lists of other subsystems record that they were opened.
        auto window = [this](const char* name) {
            return [this, name](app::mdiOrMenu&) { log << QLatin1String(name); };
        };
        programsWindows = app::notificationWindows();
        // The entries are filled by position, so their order has to follow the struct's members;
        // swapping two would make log name the wrong list. The copy above must be taken first, or
        // the program's own lists would be lost.
        app::notificationWindows() = {window("frmClaimBillSLip"), window("frmAutoPrint"),
                                      window("frmDCRInstructionMedicationSheet"), window("frmDischargeComm")};
    }
    void TearDown() override
    {
        w.reset();
        // The program's own lists again, for the tests that open them after.
        app::notificationWindows() = programsWindows;
        app::mdiOrMenu::workAreaTwips = 0;
        // Tests install hooks that hold references to their own local variables, so a hook left in
        // place would point at variables that are gone.
        app::setEndProgram(nullptr);
        TestHospital::TearDown();
    }
    // Signs another nurse in; the patient-search component follows the new
    // connection.
    void signIn(const QString& employee)
    {
        signInAs(employee);
        components::PatientSearch->InitConnection(&conn(), QString());
    }
    // The admission the patient-search component holds.
    QString currentAdmission() const { return components::PatientSearch->Admission.IDNumber; }
    ui::AgentCharacter* genie() { return w->Agent1->Characters(QStringLiteral("genie")); }
    ui::AgentCharacter* merlin() { return w->Agent1->Characters(QStringLiteral("merlin")); }
    // Read from the palette's Button role, the one the blink ticks change, as blue-green-red:
    // 0x0000FF is red and 0xFFFFC0 light cyan.
    static unsigned colour(const QPushButton* b) { return ui::toBgr(b->palette().color(QPalette::Button)); }

    std::unique_ptr<app::mdiOrMenu> w;
    QStringList log;
    app::NotificationWindows programsWindows;
};

// The same window on a hospital whose poll tables hold only what a test puts
// there, at a server time that stands still.
class Pollers : public PollerWindow {
protected:
    void SetUp() override
    {
        // The base must run first: it opens the hospital whose tables are emptied here. Without
        // the deletes the demo's own rows would show buttons that a test expects hidden. Table
        // names cannot be bound as statement parameters, so they are put into the text.
        PollerWindow::SetUp();
        db::ServerClock::setFixed(kNow);
        for (const char* t : {"BILLING.tbBillClaimSlip", "STATION.tbNurseDischargeNotice", "STATION.tbNurseDischargeSheet",
                              "STATION.tbNurseCommunicationFile"})
            conn().nativeExecute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    }
    // Adds a row with status P, which the discharge and instructions pollers react to; the notice
    // tests insert status F for merlin instead. A null goodUpTo becomes NULL: the button still
    // appears and the sheet is still due, but the genie keeps silent.
    void readyForDischarge(const char* adm, const QVariant& goodUpTo)
    {
        conn().nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseDischargeNotice (IDNum, RecordStatus, StationID, GoodUpTo)"
                                            " VALUES (?, 'P', 'NIC', ?)"),
                             {adm, goodUpTo});
    }
    void claimSlip(const char* adm)
    {
        // NurseID is left out, and that is what makes the slip wait: once a test fills it in, the
        // next poll hides the button.
        conn().nativeExecute(QStringLiteral("INSERT INTO BILLING.tbBillClaimSlip (IDNum, StationID) VALUES (?, 'NIC')"), {adm});
    }
    void verifiedResult()
    {
        // PrintDate is left out, so the result counts as not yet printed; the tests end the wait
        // by setting it.
        conn().nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseCommunicationFile (IDNum, RevenueID, StationID, RecordStatus,"
                                            " ResultDate) VALUES ('2611001', 'LB', 'NIC', 'X', ?)"),
                             {at(kNow)});
    }
};

// The whole action log of one announcement, in order. The move is the one for a work area 12000
// twips wide, so a test that compares against this list sets that width first. The second speak
// has two spaces because the spoken text itself begins with one.
const QStringList kGenieAnnouncement = {
    "show", "balloon style 1", "move 650,450", "language 1033", "play announce",
    "speak There are available patients ready to be discharge!", "speak  Double click me to view the list!",
    "balloon hide", "play idle1_1"};

TEST_F(PollerWindow, ButtonsWaitHiddenOnTheToolBar)
{
    const std::pair<QPushButton*, const char*> buttons[] = {
        {w->cmdCommunication, "There are available verified result(s) for printing! Click to view the results...."},
        {w->cmdDCRInstructionsMedicationSheet, "Discharge Instructions and Medications Sheet Entry"},
        {w->cmdClaimSlip, "There are available Bill Claim Slip(s) ready for printing!"},
        {w->cmdDischarge, "There are available Patient(s) ready to be Discharge!"},
    };
    for (const auto& [button, tip] : buttons) {
        EXPECT_EQ(w->Toolbar1->findChild<QPushButton*>(button->objectName()), button);
        // isHidden() tells the button's own state. isVisible() would be false for each of them
        // anyway, since the window is not shown in this test.
        EXPECT_TRUE(button->isHidden()) << button->objectName().toStdString();
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(tip));
    }
    EXPECT_FALSE(w->cmdDCRInstructionsMedicationSheet->isEnabled());
    for (QTimer* t : {w->tmrChkDischarge, w->tmrChkClaimSlip, w->tmrComm, w->tmrDCRInstructions, w->tmrNotice})
        EXPECT_FALSE(t->isActive()) << t->objectName().toStdString();
}

// The notification buttons stand at their places unless the tool bar's own
// buttons reach further; then they move right together, keeping their spacing.
TEST_F(PollerWindow, ButtonsKeepClearOfTheToolBarsOwnButtons)
{
    w->resize(2400, 600);
    w->show();
    auto check = [&](const char* when) {
        for (int i = 0; i < 3; ++i) // the tool bar lays out, then the buttons follow
            QCoreApplication::processEvents();
        // The right edge of the last command that really stands on the bar. Actions without a
        // widget, invisible ones and those whose widget the bar has hidden, as it does when they
        // do not fit, take no room and are passed over.
        int reach = 0;
        for (QAction* a : w->Toolbar1->actions())
            if (const QWidget* face = w->Toolbar1->widgetForAction(a); face && a->isVisible() && !face->isHidden())
                reach = qMax(reach, face->geometry().right());
        EXPECT_GT(w->cmdCommunication->x(), reach) << when;
        // The fixed place is only demanded when the commands end more than 120 twips before it.
        // Nearer than that, the button may have moved, and only the clearance and the spacing are
        // checked.
        if (reach < ui::px(4800) - ui::px(120)) {
            EXPECT_EQ(w->cmdCommunication->x(), ui::px(4800)) << when;
        }
        // Both places are converted before subtracting, because converting the difference of 900
        // twips directly could round to another pixel.
        EXPECT_EQ(w->cmdDCRInstructionsMedicationSheet->x() - w->cmdCommunication->x(), ui::px(5700) - ui::px(4800)) << when;
        EXPECT_EQ(w->cmdDischarge->x() - w->cmdCommunication->x(), ui::px(7440) - ui::px(4800)) << when;
        return reach;
    };
    const int before = check("as built");
    w->Toolbar1->addAction(QStringLiteral("A command with a caption far wider than the tool bar's left part"));
    EXPECT_GT(check("with a wide command added"), before);
}

// The demo hospital has a patient ready for discharge since an hour, a claim
// slip to print and a discharge sheet due.
TEST_F(PollerWindow, DemoHospitalHasSomethingForEveryStationButton)
{
    w->tmrChkDischarge_Timer();
    w->tmrChkClaimSlip_Timer();
    w->tmrDCRInstructions_Timer();
    EXPECT_FALSE(w->cmdDischarge->isHidden());
    EXPECT_FALSE(w->cmdClaimSlip->isHidden());
    EXPECT_FALSE(w->cmdDCRInstructionsMedicationSheet->isHidden());
    EXPECT_EQ(genie()->lastSpoken(), QStringLiteral(" Double click me to view the list!"));
}

// A busy database is not an error for a poller: the tick is skipped without a
// word, the timer goes on, and the next tick polls.
TEST_F(PollerWindow, ABusyDatabaseSkipsOnlyThatTick)
{
    // Here the timers fire through the event loop, since what is tested is that a timer survives a
    // failing tick. The end-program hook only sets a flag, so a wrong reaction shows as a failed
    // check and does not end the test run.
    bool ended = false;
    app::setEndProgram([&] { ended = true; });
    for (QTimer* t : {w->tmrChkDischarge, w->tmrChkClaimSlip, w->tmrDCRInstructions, w->tmrNotice}) {
        t->setInterval(1);
        // Counted anew for each timer, because the pollers share one connection and one counter.
        // The failure is armed before start(), so it strikes the first tick's first statement;
        // with before at 40, the wait ends at 42 or more, which needs a second tick.
        const int before = conn().statementsRun();
        conn().failStatement(1, /*busy=*/true);
        t->start();
        // The busy tick counts one statement; the next tick polls.
        EXPECT_TRUE(QTest::qWaitFor([&] { return conn().statementsRun() >= before + 2; }, 10000))
            << t->objectName().toStdString();
        EXPECT_TRUE(t->isActive()) << t->objectName().toStdString();
        // Without this stop the timer could go on firing and use up the failure armed for the next
        // one.
        t->stop();
    }
    EXPECT_FALSE(ended);
    EXPECT_TRUE(messages->shown().empty());
    // The ticks after the skipped one polled.
    EXPECT_FALSE(w->cmdDischarge->isHidden());
    EXPECT_FALSE(w->cmdClaimSlip->isHidden());
    EXPECT_FALSE(w->cmdDCRInstructionsMedicationSheet->isHidden());
}

TEST_F(Pollers, ClaimSlipButtonShowsAndBlinksExactlyWhileSlipsWait)
{
    w->tmrChkClaimSlip_Timer();
    EXPECT_TRUE(w->cmdClaimSlip->isHidden());
    EXPECT_FALSE(w->tmrClaimSlip->isActive());

    claimSlip("2611003");
    w->tmrChkClaimSlip_Timer();
    EXPECT_FALSE(w->cmdClaimSlip->isHidden());
    EXPECT_TRUE(w->tmrClaimSlip->isActive());

    conn().nativeExecute(QStringLiteral("UPDATE BILLING.tbBillClaimSlip SET NurseID = 'N01'"));
    w->tmrChkClaimSlip_Timer();
    EXPECT_TRUE(w->cmdClaimSlip->isHidden());
    EXPECT_FALSE(w->tmrClaimSlip->isActive());
}

TEST_F(Pollers, ResultsButtonShowsAndBlinksExactlyWhileResultsWait)
{
    w->tmrComm_Timer();
    EXPECT_TRUE(w->cmdCommunication->isHidden());
    verifiedResult();
    w->tmrComm_Timer();
    EXPECT_FALSE(w->cmdCommunication->isHidden());
    EXPECT_TRUE(w->tmrButton->isActive());
    conn().nativeExecute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET PrintDate = ?"), {at(kNow)});
    w->tmrComm_Timer();
    EXPECT_TRUE(w->cmdCommunication->isHidden());
    EXPECT_FALSE(w->tmrButton->isActive());
}

TEST_F(Pollers, InstructionsButtonIsShownEnabledAndBlinkingWhileSheetsAreDue)
{
    readyForDischarge("2611002", QVariant());
    w->tmrDCRInstructions_Timer();
    EXPECT_FALSE(w->cmdDCRInstructionsMedicationSheet->isHidden());
    EXPECT_TRUE(w->cmdDCRInstructionsMedicationSheet->isEnabled());
    EXPECT_TRUE(w->tmrDCRInsMeds->isActive());

    conn().nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseDischargeSheet (TransNum, IDNum) VALUES (1, '2611002')"));
    w->tmrDCRInstructions_Timer();
    EXPECT_TRUE(w->cmdDCRInstructionsMedicationSheet->isHidden());
    EXPECT_FALSE(w->cmdDCRInstructionsMedicationSheet->isEnabled());
    EXPECT_FALSE(w->tmrDCRInsMeds->isActive());
}

TEST_F(Pollers, DischargeButtonStaysOnceShownWhileTheGenieHides)
{
    readyForDischarge("2611002", QVariant());
    w->tmrChkDischarge_Timer();
    EXPECT_FALSE(w->cmdDischarge->isHidden());
    EXPECT_TRUE(w->tmrDischarge->isActive());

    // With a discharge date the patient no longer counts as ready. The poll answers by stopping
    // and hiding the genie, but the button keeps showing and blinking, so a visible discharge
    // button does not prove that anyone is still waiting.
    conn().nativeExecute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET DcrDate = ? WHERE IDNum = '2611002'"), {at(kNow)});
    genie()->clearActions();
    w->tmrChkDischarge_Timer();
    EXPECT_EQ(genie()->actions(), (QStringList{"stop", "hide"}));
    EXPECT_FALSE(w->cmdDischarge->isHidden());
    EXPECT_TRUE(w->tmrDischarge->isActive());
}

// The server time is 10:30:15; the genie speaks from 20 minute boundaries on.
TEST_F(Pollers, GenieSpeaksOnceGoodUpToIsTwentyMinutesPast)
{
    // What counts is how many full minutes on the clock are crossed, not the seconds passed. From
    // 10:10:59 to 10:30:15 only 19 minutes 16 seconds go by, but the marks 10:11 to 10:30 make
    // twenty, so the genie speaks; from 10:11:00 the marks 10:12 to 10:30 make nineteen, so it
    // does not. Two hours and yesterday at 20:30:15 show that whole hours and a change of date are
    // counted in.
    const struct {
        const char* name;
        QVariant goodUpTo;
        bool speaks;
    } cases[] = {
        {"exactly 20 minutes", at(kNow.addSecs(-20 * 60)), true},
        {"20 boundaries, 19 1/4 minutes", at(QDateTime(kNow.date(), QTime(10, 10, 59))), true},
        {"19 boundaries", at(QDateTime(kNow.date(), QTime(10, 11, 0))), false},
        {"two hours", at(kNow.addSecs(-7200)), true},
        {"yesterday evening", at(kNow.addDays(-1).addSecs(3600 * 10)), true},
        {"in the future", at(kNow.addSecs(600)), false},
        {"no Good Up To", QVariant(), false},
    };
    for (const auto& c : cases) {
        // The previous case's row must go first, since an overdue one left behind would make the
        // genie speak in a silent case.
        conn().nativeExecute(QStringLiteral("DELETE FROM STATION.tbNurseDischargeNotice"));
        readyForDischarge("2611002", c.goodUpTo);
        genie()->clearActions();
        w->workAreaTwips = 12000;
        w->tmrChkDischarge_Timer();
        // A silent case expects an empty log, not stop and hide: the patient is still ready, and
        // the genie is put away only once nobody is.
        EXPECT_EQ(genie()->actions(), c.speaks ? kGenieAnnouncement : QStringList()) << c.name;
    }
}

TEST_F(Pollers, GenieStandsWhereTheWorkAreaWidthSays)
{
    readyForDischarge("2611002", at(kNow.addSecs(-7200)));
    // The step lies just above 12000: that width still gives the first place, and 12015, one pixel
    // more at 15 twips to the pixel, gives the second, as does the far wider 19200.
    for (const auto& [width, move] : {std::pair{12000, "move 650,450"}, std::pair{12015, "move 900,600"},
                                      std::pair{19200, "move 900,600"}}) {
        app::mdiOrMenu::workAreaTwips = width;
        genie()->clearActions();
        w->tmrChkDischarge_Timer();
        EXPECT_EQ(genie()->actions().value(2), QLatin1String(move)) << width;
    }
}

// The character's window is only as large as what it draws: the corners
// around the figure let the windows below show through, the balloon only
// while it speaks.
TEST_F(Pollers, GenieCoversOnlyItselfAndItsBalloon)
{
    ui::AgentCharacter* g = genie();
    const QPoint corner(1, g->height() - 2), balloon(g->width() / 2, 20), figure = g->figureRect().center();
    EXPECT_FALSE(g->mask().contains(corner));
    EXPECT_FALSE(g->mask().contains(balloon));
    EXPECT_TRUE(g->mask().contains(figure));
    g->Speak(QStringLiteral("There are available patients ready to be discharge!"));
    EXPECT_TRUE(g->mask().contains(balloon));
    EXPECT_FALSE(g->mask().contains(corner));
    g->Stop();
    EXPECT_FALSE(g->mask().contains(balloon));
}

TEST_F(Pollers, ButtonsBlinkThroughTheirTwelveColours)
{
    const struct {
        QPushButton* button;
        void (app::mdiOrMenu::*tick)();
        // Twelve ticks run through six shades and back, with the turning shade and the first shade
        // each painted twice in a row. For the discharge button that is 0xC0C0FF down to 0x000040
        // at ticks six and seven, back to 0xC0C0FF at tick twelve, and 0xC0C0FF again at thirteen.
        std::vector<unsigned> colours; // thirteen ticks: once round and the first again
    } cases[] = {
        {w->cmdDischarge, &app::mdiOrMenu::tmrDischarge_Timer,
         {0xC0C0FF, 0x8080FF, 0x0000FF, 0x0000C0, 0x000080, 0x000040, 0x000040, 0x000080, 0x0000C0, 0x0000FF, 0x8080FF,
          0xC0C0FF, 0xC0C0FF}},
        {w->cmdClaimSlip, &app::mdiOrMenu::tmrClaimSlip_Timer,
         {0x004000, 0x008000, 0x00C000, 0x00FF00, 0x80FF80, 0xC0FFC0, 0xC0FFC0, 0x80FF80, 0x00FF00, 0x00C000, 0x008000,
          0x004000, 0x004000}},
        {w->cmdCommunication, &app::mdiOrMenu::tmrButton_Timer,
         {0xC0FFFF, 0x80FFFF, 0x00FFFF, 0x00C0C0, 0x008080, 0x004040, 0x004040, 0x008080, 0x00C0C0, 0x00FFFF, 0x80FFFF,
          0xC0FFFF, 0xC0FFFF}},
    };
    for (const auto& c : cases) {
        // Shown first because the results button's tick leaves a hidden button unpainted, as the
        // next test checks.
        c.button->show();
        std::vector<unsigned> seen;
        for (int i = 0; i < 13; ++i) {
            (w.get()->*c.tick)();
            seen.push_back(colour(c.button));
        }
        EXPECT_EQ(seen, c.colours) << c.button->objectName().toStdString();
    }
}

TEST_F(Pollers, HiddenResultsButtonKeepsItsColour)
{
    ASSERT_TRUE(w->cmdCommunication->isHidden());
    w->tmrButton_Timer();
    // On a shown button the first tick paints 0xC0FFFF, so the dark shade here means that the tick
    // painted nothing.
    EXPECT_EQ(colour(w->cmdCommunication), 0x004040u);
}

TEST_F(Pollers, InstructionsButtonSwapsButtonFaceAndLightCyan)
{
    QPushButton* b = w->cmdDCRInstructionsMedicationSheet;
    const unsigned face = ui::toBgr(QApplication::palette().color(QPalette::Button));
    EXPECT_EQ(colour(b), face);
    w->tmrDCRInsMeds_Timer();
    EXPECT_EQ(colour(b), 0xFFFFC0u);
    w->tmrDCRInsMeds_Timer();
    EXPECT_EQ(colour(b), face);
    // The tick decides by the colour it finds, not by counting: it swaps the button face and light
    // cyan, and a button of another colour stays as it is. A counter would paint light cyan at the
    // next tick.
    QPalette red = b->palette();
    red.setColor(QPalette::Button, ui::bgr(0x0000FF));
    b->setPalette(red);
    w->tmrDCRInsMeds_Timer();
    EXPECT_EQ(colour(b), 0x0000FFu);
}

TEST_F(Pollers, ResultsListStopsItsPollerWhileOpenAndPollsOnceAfter)
{
    verifiedResult();
    w->tmrComm_Timer();
    bool timersOffWhileOpen = false;
    app::notificationWindows().verifiedResults = [&](app::mdiOrMenu&) {
        timersOffWhileOpen = !w->tmrComm->isActive() && !w->tmrButton->isActive();
        // The nurse prints everything.
        conn().nativeExecute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET PrintDate = ?"), {at(kNow)});
    };
    QTest::mouseClick(w->cmdCommunication, Qt::LeftButton);
    EXPECT_TRUE(timersOffWhileOpen);
    // The test never started this timer; it runs because closing the list starts it.
    EXPECT_TRUE(w->tmrComm->isActive());
    EXPECT_TRUE(w->cmdCommunication->isHidden()); // the poll after the list
    EXPECT_FALSE(w->tmrButton->isActive());
}

TEST_F(Pollers, InstructionsListPollsOnceAfterItCloses)
{
    readyForDischarge("2611002", QVariant());
    // Two patients are ready and the list completes the sheet of only one, 2611002. The poll after
    // closing therefore still finds 2611003, shows the button and starts the blinking again; with
    // one patient it would hide the button and the restart could not be seen.
    readyForDischarge("2611003", QVariant());
    w->tmrDCRInstructions_Timer();
    bool blinkOffWhileOpen = false;
    app::notificationWindows().dischargeInstructions = [&](app::mdiOrMenu&) {
        blinkOffWhileOpen = !w->tmrDCRInsMeds->isActive();
        conn().nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseDischargeSheet (TransNum, IDNum) VALUES (1, '2611002')"));
    };
    QTest::mouseClick(w->cmdDCRInstructionsMedicationSheet, Qt::LeftButton);
    EXPECT_TRUE(blinkOffWhileOpen);
    EXPECT_FALSE(w->cmdDCRInstructionsMedicationSheet->isHidden()); // one sheet is still due
    EXPECT_TRUE(w->tmrDCRInsMeds->isActive());
}

// The claim-slip list may leave another admission current in the
// patient-search component; the patient list's choice is put back after it.
TEST_F(Pollers, ClaimSlipListGivesThePatientListItsAdmissionBack)
{
    claimSlip("2611003");
    w->tmrChkClaimSlip_Timer();
    app::notificationWindows().claimBillSlips = [&](app::mdiOrMenu&) {
        log << QStringLiteral("frmClaimBillSLip");
        // Moves the component to another admission. An ASSERT inside a lambda leaves only the
        // lambda, so the checks after the click run even if this fails.
        ASSERT_TRUE(components::PatientSearch->ValidateAdmission(QStringLiteral("2611003")));
    };
    // In each case the list leaves 2611003 current. A selection is trimmed and then put back, so "
    // 2611007  " ends as 2611007; one that is empty or not found leaves 2611003 standing, and
    // without a message.
    const struct {
        const char* selected;
        const char* currentAfter;
    } cases[] = {
        {"2611007", "2611007"},
        {" 2611007  ", "2611007"},
        {"", "2611003"},        // nothing chosen in the list: nothing to put back
        {"2699999", "2611003"}, // an admission the component does not find
    };
    for (const auto& c : cases) {
        log.clear();
        core::SelectedIDNum = QLatin1String(c.selected);
        QTest::mouseClick(w->cmdClaimSlip, Qt::LeftButton);
        EXPECT_EQ(log, QStringList{"frmClaimBillSLip"}) << c.selected;
        EXPECT_EQ(currentAdmission(), QLatin1String(c.currentAfter)) << c.selected;
    }
    EXPECT_TRUE(messages->texts().isEmpty());
}

TEST_F(Pollers, DischargeButtonNeedsRightFour)
{
    readyForDischarge("2611002", QVariant());
    w->tmrChkDischarge_Timer();
    core::SelectedIDNum = QStringLiteral("2611005");

    // N03 does not hold the right and N01 does. The refusal comes before the list opens, so the
    // log stays empty.
    signIn(QStringLiteral("N03"));
    QTest::mouseClick(w->cmdDischarge, Qt::LeftButton);
    EXPECT_TRUE(log.isEmpty());
    ASSERT_EQ(messages->texts(), QStringList{kRefusal});
    EXPECT_EQ(messages->last().icon, msg::Icon::Information);
    EXPECT_EQ(messages->last().title, QStringLiteral("Message"));

    signIn(QStringLiteral("N01"));
    messages->clear();
    app::notificationWindows().dischargeList = [&](app::mdiOrMenu&) {
        log << QStringLiteral("frmDischargeComm");
        components::PatientSearch->ValidateAdmission(QStringLiteral("2611002"));
    };
    QTest::mouseClick(w->cmdDischarge, Qt::LeftButton);
    EXPECT_EQ(log, QStringList{"frmDischargeComm"});
    EXPECT_EQ(currentAdmission(), QStringLiteral("2611005"));
    EXPECT_TRUE(messages->texts().isEmpty());
}

TEST_F(Pollers, DoubleClickOnTheGenieOpensTheDischargeList)
{
    readyForDischarge("2611002", at(kNow.addSecs(-3600)));
    app::mdiOrMenu::workAreaTwips = 12000;
    w->tmrChkDischarge->start();
    bool pollerOffWhileOpen = false;
    app::notificationWindows().dischargeList = [&](app::mdiOrMenu&) {
        log << QStringLiteral("frmDischargeComm");
        pollerOffWhileOpen = !w->tmrChkDischarge->isActive();
    };
    genie()->clearActions();
    QTest::mouseDClick(genie(), Qt::LeftButton, {}, genie()->figureRect().center());
    EXPECT_EQ(log, QStringList{"frmDischargeComm"});
    EXPECT_TRUE(pollerOffWhileOpen);
    EXPECT_TRUE(w->tmrChkDischarge->isActive());
    // Stopped and hidden, then announced again by the poll after the list.
    EXPECT_EQ(genie()->actions(), QStringList({"stop", "hide"}) + kGenieAnnouncement);

    // When the patient-search component takes the patient list's admission
    // back, the list is polled once more.
    core::SelectedIDNum = QStringLiteral("2611005");
    genie()->clearActions();
    QTest::mouseDClick(genie(), Qt::LeftButton, {}, genie()->figureRect().center());
    // One announcement comes from the poll after the list closes, the other from the poll after
    // the admission is put back. In the first half, with no admission put back, there was only
    // one.
    EXPECT_EQ(genie()->actions().count(QStringLiteral("play announce")), 2);
    EXPECT_EQ(currentAdmission(), QStringLiteral("2611005"));
}

TEST_F(Pollers, DoubleClickOnTheGenieWithoutRightFourIsRefused)
{
    signIn(QStringLiteral("N03"));
    w->tmrChkDischarge->start();
    genie()->clearActions();
    QTest::mouseDClick(genie(), Qt::LeftButton, {}, genie()->figureRect().center());
    EXPECT_EQ(messages->texts(), QStringList{kRefusal});
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(genie()->actions().isEmpty());
    EXPECT_TRUE(w->tmrChkDischarge->isActive());
}

// Merlin's double-click is the menu command "&List Discharge Notices": the
// list opens with the notice poller stopped and merlin put away, and the poll
// runs once it has closed, starting the poller's minute.
TEST_F(Pollers, DoubleClickOnMerlinListsTheNoticesThenPolls)
{
    conn().nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseDischargeNotice (IDNum, RecordStatus, StationID) VALUES ('2611004', 'F', 'NIC')"));
    // A copy, not a reference: the fixture's TearDown does not restore the menu's lists, so this
    // test puts them back itself, right after the double-click, since the new entry refers to its
    // local variables.
    const app::MenuWindows saved = app::menuWindows();
    bool pollerOffWhileOpen = false;
    app::menuWindows().dischargeNotices = [&] {
        log << QStringLiteral("frmDischargeNotice");
        pollerOffWhileOpen = !w->tmrNotice->isActive();
        return app::DischargeNoticeChoice{};
    };
    w->tmrNotice->start();
    QTest::mouseDClick(merlin(), Qt::LeftButton, {}, merlin()->figureRect().center());
    app::menuWindows() = saved;
    EXPECT_EQ(log, QStringList{"frmDischargeNotice"});
    EXPECT_TRUE(pollerOffWhileOpen);
    EXPECT_EQ(merlin()->actions().mid(0, 3), (QStringList{"stop", "hide", "show"}));
    EXPECT_EQ(merlin()->lastSpoken(), QStringLiteral("You have discharge notice."));
    EXPECT_TRUE(w->tmrNotice->isActive());
}

TEST_F(Pollers, DoubleClickOnAnotherCharacterDoesNothing)
{
    // The same character file under another name, so only the name can tell this character from
    // merlin.
    w->Agent1->Load(QStringLiteral("peedy"), QDir(core::programFolder()).filePath(QStringLiteral("merlin.acs")));
    ui::AgentCharacter* peedy = w->Agent1->Characters(QStringLiteral("peedy"));
    QTest::mouseDClick(peedy, Qt::LeftButton, {}, peedy->figureRect().center());
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(messages->texts().isEmpty());
    EXPECT_TRUE(genie()->actions().isEmpty());
    EXPECT_TRUE(merlin()->actions().isEmpty());
    EXPECT_FALSE(w->tmrNotice->isActive());
}

TEST_F(Pollers, StartUpLeavesTheNoticePollerOff)
{
    app::frmSplash::displayMs = 10;
    w->Timer1_Timer();
    for (QTimer* t : {w->tmrChkDischarge, w->tmrChkClaimSlip, w->tmrDCRInstructions})
        EXPECT_TRUE(t->isActive()) << t->objectName().toStdString();
    EXPECT_FALSE(w->tmrNotice->isActive());
    EXPECT_FALSE(w->tmrComm->isActive());
}

TEST_F(Pollers, NoticePollerAnnouncesOpenNoticesAndRestartsItsMinute)
{
    conn().nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseDischargeNotice (IDNum, RecordStatus, StationID) VALUES ('2611004', 'F', 'NIC')"));
    w->tmrNotice_Timer();
    EXPECT_EQ(merlin()->actions(), (QStringList{"show", "balloon style 1", "move 650,450", "play announce",
                                                "speak You have discharge notice.", "balloon hide", "play idle1_1"}));
    EXPECT_TRUE(w->tmrNotice->isActive());
    EXPECT_EQ(w->tmrNotice->interval(), 60000);
    // The poll starts the minute afresh: with 60000 ms set, more than 59000 left shows that the
    // timer was started just now.
    EXPECT_GT(w->tmrNotice->remainingTime(), 59000);

    conn().nativeExecute(QStringLiteral("UPDATE STATION.tbNurseDischargeNotice SET ClearDate = ?"), {at(kNow)});
    merlin()->clearActions();
    w->tmrNotice_Timer();
    EXPECT_EQ(merlin()->actions(), (QStringList{"stop", "hide"}));
    EXPECT_TRUE(w->tmrNotice->isActive());
}

TEST_F(Pollers, ADatabaseErrorIsShownAndEndsTheProgram)
{
    int ended = 0;
    app::setEndProgram([&] { ++ended; });
    // Not marked busy, so this counts as a real error and not as a tick to skip. click() works on
    // a hidden button as long as it is enabled, so no poll is needed to show it first.
    conn().failStatement(1);
    w->cmdCommunication->click();
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_FALSE(messages->last().text.isEmpty());
    EXPECT_EQ(messages->last().icon, msg::Icon::Critical);
    EXPECT_EQ(ended, 1);
}

} // namespace
