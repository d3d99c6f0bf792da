/*
 * Runs the main window `app::mdiOrMenu` against a test hospital and checks what sign-in,
 * activation, its timers and shut-down leave behind. `Form_Load` signs in, fills the status
 * panels, sets the globals in `core` and creates the shared objects in `components`;
 * `Timer1_Timer` finishes the start-up, and `Form_Unload` or the window's destruction takes it
 * down again. Results are read from that shared state, from the `components::initLog()` call log,
 * from the recorded messages and from `ui::loadedForms()`. Hospital data, the password and forced
 * failures therefore have to be set before `Form_Load`, and logs cleared just before the step
 * under test.
 */
#include "app/errors.h"
#include "app/mdiOrMenu.h"
#include "components/inhouse.h"
#include "components/keyfilter.h"
#include "core/globals.h"
#include "hospitaldb/hospitaldb.h"
#include "platform/forms.h"
#include "support/testhospital.h"

#include <QApplication>
#include <QLineEdit>
#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

namespace {

// Fixture for the main window tests. It adds a way to edit the hospital before sign-in and removes
// the end-of-program hook that some tests install.
class StartUp : public StartingHospital {
protected:
    void TearDown() override
    {
        // The hooks installed below capture a counter local to the test body by reference, so they
        // must not outlive the test.
        app::setEndProgram(nullptr);
        StartingHospital::TearDown();
    }
    // Changes the hospital the main window will sign in to.
    void beforeStart(const QString& sql, const QVariantList& values = {})
    {
        // Opens the hospital directly from its folder instead of going through `core::db()`,
        // because this runs ahead of the sign-in in `Form_Load`.
        auto c = hospitaldb::open(folder);
        c->execute(sql, values);
    }
};

TEST_F(StartUp, SignsInAndFillsTheFrame)
{
    app::mdiOrMenu w;
    // An assertion that stops the test, since the checks after it read panels and globals that
    // only a successful load fills.
    ASSERT_TRUE(w.Form_Load());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Veltro Torvan - Nursery Room"));
    EXPECT_EQ(core::StationID, QStringLiteral("NIC"));
    EXPECT_EQ(core::StationName, QStringLiteral("NEONATAL ICU"));
    EXPECT_TRUE(core::EnablePrintButton);
    EXPECT_EQ(w.StbEr_Panel[1]->text(), QStringLiteral("USER'S INITIAL "));
    EXPECT_EQ(w.StbEr_Panel[2]->text(), QStringLiteral("MLR"));
    EXPECT_EQ(w.StbEr_Panel[3]->text(), QStringLiteral("REYES, MARIA LOURDES CASTILLO"));
    EXPECT_EQ(w.StbEr_Panel[8]->text(), QStringLiteral("Server Name : (local)"));
    EXPECT_EQ(core::HospitalSettings.Company, QStringLiteral("VELTRO TORVAN GENERAL HOSPITAL"));
    EXPECT_TRUE(w.Timer1->isActive());
}

// A refused sign-in makes `Form_Load` return false with exactly one message and leaves no current
// user behind.
TEST_F(StartUp, WrongPasswordEndsWithConnectionFailed)
{
    signInPassword = QStringLiteral("wrong");
    app::mdiOrMenu w;
    EXPECT_FALSE(w.Form_Load());
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Connection Failed")});
    EXPECT_FALSE(components::CurrentUser);
    // The log is joined into one string so that the search finds the text inside an entry;
    // `contains` on the list itself would match whole entries only. Terminate entries are what
    // releasing the components writes, so none may appear here.
    EXPECT_FALSE(components::initLog().join(',').contains(QStringLiteral("Class_Terminate")));
}

// Two windows in one process play the two running copies. The second must be turned away before it
// touches the components that the first one owns.
TEST_F(StartUp, SecondCopyIsRefused)
{
    app::mdiOrMenu first;
    ASSERT_TRUE(first.Form_Load());
    messages->clear();
    components::initLog().clear();
    // Kept as a bare address for comparison: the same pointer later proves that the user object
    // was neither replaced nor released.
    auto* firstUser = components::CurrentUser.get();
    {
        app::mdiOrMenu second;
        EXPECT_FALSE(second.Form_Load());
        EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Program is already Loaded!")});
        EXPECT_EQ(components::CurrentUser.get(), firstUser) << "no component is created";
        // A normal load has this character loaded by the time `Form_Load` returns, so its absence
        // shows that the refusal comes before that step.
        EXPECT_FALSE(second.Agent1->isLoaded(QStringLiteral("merlin")));
    }
    // Checked after the inner block, when the second window's destructor has run. That destructor
    // must not do the shut-down work for a window whose load was refused.
    EXPECT_EQ(components::CurrentUser.get(), firstUser) << "closing the second copy releases nothing of the first";
    EXPECT_TRUE(components::initLog().isEmpty());
}

// The second drug list is initialised only when Bygeneric is set, and even then it does not list
// by generic name itself. If its initialisation fails, start-up still succeeds without a message,
// but `DrugsORCSR` stays true because the step that sets it false is not reached.
TEST_F(StartUp, DrugListsFollowBygeneric)
{
    struct Row {
        bool bygeneric;
        bool secondListFails;
        bool secondListInitialised;
        bool secondListDrugsORCSR;
    } rows[] = {
        {false, false, false, false},
        {true, false, true, false},
        {true, true, false, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "Bygeneric " << r.bygeneric << ", second list fails " << r.secondListFails);
        // The previous row's window is destroyed at the end of its pass, so the reset starts this
        // row from fresh globals. It comes before the row's own database edit and forced failure.
        testsupport::resetProgramState();
        beforeStart(QStringLiteral("Update PATIENT_DATA..tbHospitalInfo set Bygeneric = ?"), {r.bygeneric ? 1 : 0});
        if (r.secondListFails)
            components::failInitOf(QStringLiteral("DrugPicker2"));
        app::mdiOrMenu w;
        ASSERT_TRUE(w.Form_Load());
        EXPECT_EQ(components::DrugPicker->byGenericName(), r.bygeneric);
        EXPECT_FALSE(components::DrugPicker2->byGenericName());
        EXPECT_TRUE(components::DrugPicker->initialised());
        // The log records the attempt, not its success: in the third row the call is logged
        // although the list ends up uninitialised.
        EXPECT_EQ(components::initLog().contains(QStringLiteral("DrugPicker2.InitConnection")), r.bygeneric);
        EXPECT_EQ(components::DrugPicker2->initialised(), r.secondListInitialised);
        EXPECT_EQ(components::DrugPicker2->DrugsORCSR, r.secondListDrugsORCSR);
        EXPECT_TRUE(messages->texts().isEmpty());
    }
}

// The components are initialised in a fixed order, and the first failure skips the rest without a
// message while start-up carries on. `DrugPicker2` is not in the list because this hospital is
// left with Bygeneric off.
TEST_F(StartUp, InitialisationChainStopsSilentlyAtTheFirstFailure)
{
    const QStringList chain = {QStringLiteral("CodeSearch.Initialize_Classes"), QStringLiteral("PatientSearch.InitConnection"),
                               QStringLiteral("DrugCore.InitConnect"),          QStringLiteral("DrugPicker.InitConnection"),
                               QStringLiteral("PatientInfo.InitConnect"),       QStringLiteral("IssuedMeds.InitConnection"),
                               QStringLiteral("ChargeSlipLister.InitConnection")};
    struct Row {
        const char* failing;
        // Includes the failing call itself: PatientSearch is second in the chain, so 2 calls are
        // logged, and DrugPicker is fourth, so 4. An empty name makes nothing fail, and the chain
        // runs through its 7 calls.
        int callsMade; // of `chain`
    } rows[] = {{"", 7}, {"PatientSearch", 2}, {"DrugPicker", 4}, {"ChargeSlipLister", 7}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.failing);
        testsupport::resetProgramState();
        messages->clear();
        components::failInitOf(QString::fromLatin1(r.failing));
        app::mdiOrMenu w;
        ASSERT_TRUE(w.Form_Load());
        // Compares the whole log, so an extra, missing or reordered call fails the row. For
        // PatientSearch the expected part is the first two entries of the chain.
        EXPECT_EQ(components::initLog(), chain.mid(0, r.callsMade));
        EXPECT_TRUE(messages->texts().isEmpty());
        // This is what separates the first row from the last: both log 7 calls, but a failure in
        // the final one still leaves the flag true.
        EXPECT_EQ(components::DrugPicker2->DrugsORCSR, !QLatin1String(r.failing).isEmpty()) << "set false only at the end of the chain";
        EXPECT_TRUE(w.Timer1->isActive()) << "start-up goes on";
        // Components are created whatever the chain did, with what was handed out.
        EXPECT_EQ(components::ICDSearch->ActiveConnection, &core::db());
        EXPECT_EQ(components::CodeSearch->Connection, &core::db());
        EXPECT_EQ(components::CodeSearch->MTS_Server, QStringLiteral("APPSRV01"));
        EXPECT_TRUE(components::CodeSearch->SearchMode);
        EXPECT_EQ(components::CodeSearch->CompanyName, QStringLiteral("VELTRO TORVAN GENERAL HOSPITAL"));
        EXPECT_EQ(components::ActRequest->server(), QStringLiteral("APPSRV01"));
        // The lister receives its connection string in the last call of the chain, so the string
        // is checked only when nothing was made to fail.
        if (QLatin1String(r.failing).isEmpty()) {
            EXPECT_EQ(components::ChargeSlipLister->connectionString(), core::db().connectionString());
        }
    }
}

// The results pollers start for the exact spelling "RKT" and not for "rkt", so the client name
// must be compared without folding case.
TEST_F(StartUp, ClientNameSwitchesAreCaseSensitive)
{
    struct Row {
        const char* client;
        bool resultsPoller;
    } rows[] = {{"RKT", true}, {"rkt", false}, {"QMV", false}, {"qmv", false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.client);
        testsupport::resetProgramState();
        beforeStart(QStringLiteral("Update PATIENT_DATA..tbHospitalInfo set ClientName = ?"), {QString::fromLatin1(r.client)});
        app::mdiOrMenu w;
        // The client's menu items may not exist on this frame.
        w.mnuMonthly = w.mnuLogbook = w.mnuPackages = nullptr;
        // Runs with the three menu pointers null, so a client branch that changes one of these
        // items has to test the pointer first.
        ASSERT_TRUE(w.Form_Load());
        EXPECT_EQ(w.tmrComm->isActive(), r.resultsPoller);
        EXPECT_EQ(w.tmrButton->isActive(), r.resultsPoller);
    }
}

// The panel's text comes from the workstation's clock and its tool tip from the server's. The
// server clock is fixed before the load because `Form_Load` reads it.
TEST_F(StartUp, DateToolTipShowsTheServersDate)
{
    db::ServerClock::setFixed(QDateTime(QDate(2031, 5, 6), QTime(23, 10, 0)));
    app::mdiOrMenu w;
    ASSERT_TRUE(w.Form_Load());
    EXPECT_EQ(w.StbEr_Panel[7]->toolTip(), QStringLiteral("Tuesday, May 6, 2031"));
    EXPECT_EQ(core::ServerDate, QDateTime(QDate(2031, 5, 6), QTime(23, 10, 0)));
    EXPECT_EQ(w.StbEr_Panel[7]->text(), QDate::currentDate().toString(QStringLiteral("M/d/yyyy"))) << "the panel itself is the workstation's";
    EXPECT_EQ(core::db().commandTimeout(), 120);
    EXPECT_EQ(core::db().cursorLocation(), 3);
}

// Every activation reads the counter table afresh, so a number changed elsewhere shows up the next
// time the window is activated. With no row to read, the label is left alone instead of being
// blanked.
TEST_F(StartUp, ActivateRefreshesTheNextSlipNumber)
{
    app::mdiOrMenu w;
    ASSERT_TRUE(w.Form_Load());
    // Gives the frame a known width before the activation: `Picture2` must end flush with the
    // right edge, so its x plus its width comes to 1000.
    w.resize(1000, 700);
    w.Form_Activate();
    const QString next = core::db().query(QStringLiteral("Select ChargeSlip From STATION..tbNURChargeSlip")).text(QStringLiteral("ChargeSlip"));
    ASSERT_FALSE(next.isEmpty());
    EXPECT_EQ(w.lblCS_1->text(), next);
    EXPECT_EQ(w.Picture2->x() + w.Picture2->width(), w.width());
    // The label holds the number while hidden, which is why the checks read its text and not what
    // is on screen.
    EXPECT_TRUE(w.lblCS_1->isHidden());
    core::db().execute(QStringLiteral("Update Station..tbNURChargeSlip Set ChargeSlip = ?"), {1043});
    w.Form_Activate();
    EXPECT_EQ(w.lblCS_1->text(), QStringLiteral("1043"));
    core::db().execute(QStringLiteral("Delete STATION..tbNURChargeSlip"));
    w.Form_Activate();
    EXPECT_EQ(w.lblCS_1->text(), QStringLiteral("1043")) << "with no counter row the label keeps its number";
}

// `runGuarded` turns an escaping error into a false result, one critical message and one call of
// the end-of-program hook. Inside an `IgnoreErrors` scope the result is still false, but the
// message and the ending are left out.
TEST_F(StartUp, AnErrorNoProcedureHandlesIsShownAndEndsTheProgram)
{
    int ended = 0;
    // Counts the endings instead of letting the program end, so the test can go on after the
    // error.
    app::setEndProgram([&] { ++ended; });
    app::mdiOrMenu w;
    ASSERT_TRUE(w.Form_Load());
    messages->clear();
    core::db().execute(QStringLiteral("Drop table STATION..tbNURChargeSlip"));
    EXPECT_FALSE(app::runGuarded([] { core::db().query(QStringLiteral("Select * from STATION..tbNURChargeSlip")); }));
    // Must hold before `last()` is used, which needs at least one recorded message.
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_TRUE(messages->last().text.contains(QStringLiteral("tbNURChargeSlip"))) << messages->last().text.toStdString();
    EXPECT_EQ(messages->last().icon, msg::Icon::Critical);
    EXPECT_EQ(ended, 1);
    {
        app::IgnoreErrors ignoring;
        EXPECT_FALSE(app::runGuarded([] { throw db::Error(QStringLiteral("ignored")); }));
    }
    // Both counts stay at 1, so the ignored error added neither an ending nor a message.
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(messages->shown().size(), 1u);
}

// The activation's read of the counter is no start-up step: a failure is
// told, once until the counter is read again (the message's closing
// activates the window again), and the program goes on.
TEST_F(StartUp, AnActivationThatCannotReadTheCounterTellsItOnceAndGoesOn)
{
    int ended = 0;
    app::setEndProgram([&] { ++ended; });
    app::mdiOrMenu w;
    ASSERT_TRUE(w.Form_Load());
    messages->clear();
    core::db().execute(QStringLiteral("Update Station..tbNURChargeSlip Set ChargeSlip = ?"), {1043});
    // Makes the next statement on the connection fail, which here is the activation's read of the
    // counter. It has to be set again for each failure wanted.
    core::db().failStatement(1);
    QEvent activate(QEvent::WindowActivate);
    // Sent as a window event, not by calling `Form_Activate`, so that the error handling around
    // the activation is tested too. `sendEvent` does not take ownership, so the same event object
    // can be sent repeatedly.
    QApplication::sendEvent(&w, &activate);
    core::db().failStatement(1);
    QApplication::sendEvent(&w, &activate);
    EXPECT_EQ(ended, 0);
    // Two activations have failed by now, but the second added no message because no successful
    // read came between them.
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->last().icon, msg::Icon::Critical);
    // Read again, the counter is shown; a later failure is told again.
    QApplication::sendEvent(&w, &activate);
    EXPECT_EQ(w.lblCS_1->text(), QStringLiteral("1043"));
    core::db().failStatement(1);
    QApplication::sendEvent(&w, &activate);
    // The successful read in between allowed telling again: two failures gave the first message
    // and this one the second.
    EXPECT_EQ(messages->shown().size(), 2u);
    EXPECT_EQ(ended, 0);
}

TEST_F(StartUp, StartUpTimerStartsPollersShowsTheSplashAndLoadsGenie)
{
    app::mdiOrMenu w;
    ASSERT_TRUE(w.Form_Load());
    EXPECT_TRUE(w.Agent1->isLoaded(QStringLiteral("merlin")));
    EXPECT_FALSE(core::AgentLoaded);
    QString modal;
    // The splash is modal and holds `Timer1_Timer` until it closes. The shot is queued beforehand
    // so that it fires in the splash's own event loop; the name is copied there because the window
    // is gone once the call returns.
    QTimer::singleShot(0, [&] {
        if (QWidget* m = QApplication::activeModalWidget()) modal = m->objectName();
    });
    w.Timer1_Timer();
    EXPECT_EQ(modal, QStringLiteral("frmSplash"));
    EXPECT_FALSE(w.Timer1->isActive());
    EXPECT_TRUE(w.tmrChkDischarge->isActive());
    EXPECT_TRUE(w.tmrChkClaimSlip->isActive());
    EXPECT_TRUE(w.tmrDCRInstructions->isActive());
    EXPECT_FALSE(w.tmrNotice->isActive());
    EXPECT_TRUE(w.Agent1->isLoaded(QStringLiteral("genie")));
    // The flag follows the genie character only: it was still false above with merlin already
    // loaded.
    EXPECT_TRUE(core::AgentLoaded);
    for (QWidget* f : ui::loadedForms())
        EXPECT_NE(f->objectName(), QStringLiteral("frmSplash")) << "the splash window unloads itself";
}

// A window with unload handling, recording the order in which windows go.
class RecordingWindow : public QWidget, public ui::UnloadHandler {
public:
    // What the window does on unloading: nothing more than log, fail with an error, call a shared
    // component, or turn down the close event.
    enum Mode { Plain, Throws, UsesPatientSearch, RefusesToClose };
    RecordingWindow(const QString& name, Mode mode, QStringList& log) : m_mode(mode), m_log(log)
    {
        setObjectName(name);
        // Registration order decides the unload order, which the shut-down tests expect to be the
        // reverse.
        ui::registerForm(this);
        show();
    }
    void Form_Unload() override
    {
        // Logged before anything can throw, so a window whose unload fails still counts in the
        // recorded order.
        m_log << objectName();
        if (m_mode == Throws)
            throw db::Error(QStringLiteral("Unload failed"));
        if (m_mode == UsesPatientSearch) // puts the list's patient back
            components::PatientSearch->InitConnection(&core::db(), QString());
    }

protected:
    void closeEvent(QCloseEvent* e) override
    {
        // An ignored close event makes `QWidget::close()` leave the window open, so shut-down has
        // to destroy this window without its consent.
        if (m_mode == RefusesToClose)
            e->ignore();
    }

private:
    Mode m_mode;
    // Held by reference: the list must outlive the window, since it is written to during
    // shut-down.
    QStringList& m_log;
};

// Unloading must get through the whole list although one window throws, one calls a component and
// one refuses to close. None of this may produce a message.
TEST_F(StartUp, ShutDownReleasesComponentsAndUnloadsEveryWindowLastFirst)
{
    app::mdiOrMenu w;
    ASSERT_TRUE(w.Form_Load());
    // Completes the start-up so that genie is loaded and shut-down has something to unload; merlin
    // is expected to stay.
    w.Timer1_Timer();
    messages->clear();
    components::initLog().clear();
    QStringList unloaded;
    // A `QPointer` turns null when its widget is deleted. The windows have no parent and the test
    // never deletes them, so null pointers prove that shut-down did.
    QList<QPointer<QWidget>> windows;
    windows << new RecordingWindow(QStringLiteral("frmSearch"), RecordingWindow::Plain, unloaded)
            << new RecordingWindow(QStringLiteral("frmFinal"), RecordingWindow::UsesPatientSearch, unloaded)
            << new RecordingWindow(QStringLiteral("frmPatientIndex"), RecordingWindow::RefusesToClose, unloaded)
            << new RecordingWindow(QStringLiteral("frmReport"), RecordingWindow::Throws, unloaded)
            << new RecordingWindow(QStringLiteral("frmValidate"), RecordingWindow::Plain, unloaded);

    w.Form_Unload();

    EXPECT_EQ(unloaded, (QStringList{QStringLiteral("frmValidate"), QStringLiteral("frmReport"), QStringLiteral("frmPatientIndex"),
                                     QStringLiteral("frmFinal"), QStringLiteral("frmSearch")}));
    for (const auto& p : windows)
        EXPECT_TRUE(p.isNull());
    // `Form_Unload` leaves the main window itself registered; it goes with its own destruction.
    EXPECT_EQ(ui::loadedForms(), QList<QWidget*>{&w});
    EXPECT_TRUE(messages->texts().isEmpty());
    // There is no PatientSearch.InitConnection entry although frmFinal calls it while unloading:
    // the component is already released by then, the call ends in `NotSet`, and the remaining
    // windows are still unloaded.
    EXPECT_EQ(components::initLog(), (QStringList{QStringLiteral("ActResults.Class_Terminate"), QStringLiteral("ActRequest.Class_Terminate"),
                                                  QStringLiteral("ActConfinement.Class_Terminate"),
                                                  QStringLiteral("ActConfinementResults.Class_Terminate")}));
    EXPECT_FALSE(components::CurrentUser);
    EXPECT_FALSE(components::PatientSearch);
    EXPECT_FALSE(components::ChargeSlipLister);
    EXPECT_FALSE(components::ActConfinementResults);
    EXPECT_TRUE(w.Agent1->isLoaded(QStringLiteral("merlin")));
    EXPECT_FALSE(w.Agent1->isLoaded(QStringLiteral("genie")));
    EXPECT_FALSE(core::AgentLoaded);
    // Using a released component throws `NotSet` instead of following a null pointer.
    EXPECT_THROW(components::PatientSearch->initialised(), components::NotSet);
}

// A window loaded before the main window (one kept from earlier in the run)
// is unloaded with the others when the main window is destroyed at the end,
// and the main window goes once, by its own destruction.
TEST_F(StartUp, ShutDownByDestructionUnloadsAWindowLoadedBeforeTheMainWindow)
{
    QStringList unloaded;
    QPointer<QWidget> earlier = new RecordingWindow(QStringLiteral("frmCMRemarks"), RecordingWindow::Plain, unloaded);
    auto* w = new app::mdiOrMenu;
    ASSERT_TRUE(w->Form_Load());
    QPointer<QWidget> later = new RecordingWindow(QStringLiteral("frmSearch"), RecordingWindow::Plain, unloaded);
    int destroyed = 0;
    // Counts the destructions of the main window, which is itself among the loaded forms: the
    // unloading it starts must pass over it, or it would be deleted twice.
    QObject::connect(w, &QObject::destroyed, [&destroyed] { ++destroyed; });

    delete w; // as the program does once its event loop has ended

    EXPECT_EQ(destroyed, 1);
    // Still last first: frmSearch was registered after the main window and frmCMRemarks before it,
    // so the walk has to go past the main window's own entry.
    EXPECT_EQ(unloaded, (QStringList{QStringLiteral("frmSearch"), QStringLiteral("frmCMRemarks")}));
    EXPECT_TRUE(earlier.isNull());
    EXPECT_TRUE(later.isNull());
    EXPECT_TRUE(ui::loadedForms().isEmpty());
}

// The lock state is worked out from the keys typed. A capital without Shift, or a small letter
// with it, means Caps Lock is on, and a small letter without Shift means it is off. Keypad 5
// giving a digit means Num Lock is on, and keypad Home means it is off.
TEST_F(StartUp, LockKeyPanelsFollowTheKeysTyped)
{
    app::mdiOrMenu w;
    QLabel* caps = w.StbEr_Panel[4];
    QLabel* num = w.StbEr_Panel[5];
    EXPECT_EQ(caps->text(), QStringLiteral("CAPS"));
    EXPECT_EQ(num->text(), QStringLiteral("NUM"));
    // Keys from the keyboard (spontaneous, as the window system delivers them).
    auto press = [&](int key, Qt::KeyboardModifiers mods, const QString& text) {
        QTest::sendKeyEvent(QTest::Press, &w, static_cast<Qt::Key>(key), text, mods);
    };
    press(Qt::Key_A, Qt::NoModifier, QStringLiteral("A"));
    EXPECT_TRUE(caps->isEnabled());
    press(Qt::Key_A, Qt::ShiftModifier, QStringLiteral("a"));
    EXPECT_TRUE(caps->isEnabled());
    press(Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    EXPECT_FALSE(caps->isEnabled());
    // A digit has no case and says nothing about Caps Lock, so the panel keeps its last state.
    press(Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
    EXPECT_FALSE(caps->isEnabled());
    press(Qt::Key_5, Qt::KeypadModifier, QStringLiteral("5"));
    EXPECT_TRUE(num->isEnabled());
    press(Qt::Key_Home, Qt::KeypadModifier, QString());
    EXPECT_FALSE(num->isEnabled());
    // Without the keypad modifier this is the ordinary Home key, which tells nothing about Num
    // Lock.
    press(Qt::Key_Home, Qt::NoModifier, QString());
    EXPECT_FALSE(num->isEnabled());

    // A box that upper-cases what is typed makes a key of its own: the panel
    // keeps the keyboard's state.
    w.show();
    // Declared after the main window, so it is destroyed first and its parent never tries to
    // delete an object on the stack.
    QLineEdit box(&w);
    components::typeUpperCase(&box);
    box.show();
    box.setFocus();
    QTest::keyClicks(&box, QStringLiteral("dela rosa"));
    EXPECT_EQ(box.text(), QStringLiteral("DELA ROSA"));
    EXPECT_FALSE(caps->isEnabled());
    // An event passed to `sendEvent` is not spontaneous. Taken as a typed key, a capital B without
    // Shift would switch the CAPS panel on, so the panel must skip such events.
    QKeyEvent made(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("B"));
    QApplication::sendEvent(&box, &made);
    EXPECT_FALSE(caps->isEnabled());
}

// The active window is fitted per direction: one that is too large is moved to the work area's
// edge and cut to its size, while the other direction keeps its place and extent.
TEST_F(StartUp, DisplayChangeFitsTheActiveWindowIntoTheWorkArea)
{
    app::mdiOrMenu w;
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget big;
    big.show();
    // Places the window's outer frame.
    auto place = [&](const QRect& frame) {
        big.move(frame.topLeft());
        // `resize` sets the size without the frame, so the frame's share is taken off first. With
        // a frame adding 16 by 39, a wanted 1580 by 700 becomes 1564 by 661.
        big.resize(frame.size() - (big.frameGeometry().size() - big.size()));
        ASSERT_EQ(big.frameGeometry(), frame);
    };
    // The fitting works on the application's active window, which need not be the main window it
    // is called on.
    QApplication::setActiveWindow(&big);
    ASSERT_EQ(QApplication::activeWindow(), &big);

    // With a work area of 1280 by 800 at 0,0 this is a frame of 1580 by 700 at 40,30, expected to
    // become 1280 by 700 at 0,30.
    place(QRect(work.left() + 40, work.top() + 30, work.width() + 300, work.height() - 100));
    w.Fit_ActiveWindowToWorkArea();
    EXPECT_EQ(big.frameGeometry(), QRect(work.left(), work.top() + 30, work.width(), work.height() - 100))
        << "only the width was too large";

    // The same for the height: on that work area 200 by 850 at 10,20 becomes 200 by 800 at 10,0.
    place(QRect(work.left() + 10, work.top() + 20, 200, work.height() + 50));
    w.Fit_ActiveWindowToWorkArea();
    EXPECT_EQ(big.frameGeometry(), QRect(work.left() + 10, work.top(), 200, work.height()));
}

} // namespace
