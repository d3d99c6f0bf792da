// The main window's menus and tool bar.

#include "app/mdiOrMenu.h"
#include "app/stationreports.h"
#include "app/windows.h"
#include "components/inhouse.h"
#include "components/labviewer.h"
#include "core/reportviewers.h"
#include "core/globals.h"
#include "core/programsettings.h"
#include "core/shared.h"
#include "hospitaldb/hospitaldb.h"
#include "patients/frmInfo.h"
#include "patients/frmSearch.h"
#include "patients/patients.h"
#include "platform/forms.h"
#include "support/dialogdriver.h"
#include "support/faultroad.h"
#include "support/testhospital.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

// Readable test output for texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Runs the main window over a table of stubs, so that a menu command leaves a record and opens no
// real window. Window names collect in `opened` and station reports in `reports`, both in the
// order they happened, and the tests compare them as whole lists. SetUp swaps the table and the
// report observer in before it builds the window, and TearDown puts them back after the window is
// gone.
class Menus : public TestHospital {
protected:
    void SetUp() override
    {
        TestHospital::SetUp();
        // The table is shared by the whole program, so a copy is kept for TearDown to restore.
        saved = app::menuWindows();
        // Every window of the table records that it was opened.
        app::MenuWindows& w = app::menuWindows();
        // Builds a stub for one window name. The inner lambda keeps only the pointer to the name,
        // which stays valid because the callers pass string literals.
        auto record = [this](const char* name) { return [this, name] { opened << QLatin1String(name); }; };
        w.chargeSlipSetting = record("frmChargeSlipVerification");
        w.userRights = record("frmUserRights");
        w.viewPackages = record("frmListPackage");
        w.personalInfo = record("frmInfo");
        w.receivableUpdate = [this](app::mdiOrMenu&) { opened << QStringLiteral("frmRecievable"); };
        w.changeMaintainedRoom = record("frmMaintainedRoom");
        w.cancelMaintainedRoom = record("frmCancelMaintainedRoom");
        w.patientIndex = record("frmPatientIndex");
        // Notes whether the notice timer was running at the moment the list opened, then answers
        // with `notice`, which a test fills beforehand. `main` is still null here; the stub reads
        // it through the fixture only when it is called.
        w.dischargeNotices = [this] {
            opened << QStringLiteral("frmDischargeNotice");
            noticePollerWhileOpen = main->tmrNotice->isActive();
            return notice;
        };
        w.clearPatient = [this](const QString& id) { opened << QStringLiteral("frmClearPatient ") + id; };
        // Starts the timer itself, so a timer found running after the command shows that the poll
        // entry was called.
        w.dischargeNoticePoll = [this](app::mdiOrMenu& m) {
            opened << QStringLiteral("notice poll");
            m.tmrNotice->start();
        };
        // Puts the department in force at the time of the call before the caption, as in "CT
        // Ct-Scan Examination Inquiry", so a wrong department shows up in the record too.
        w.examinationInquiry = [this](const QString& caption) { opened << core::InquiryDepartment + ' ' + caption; };
        app::setStationReportObserver([this](const app::StationReportCall& c) { reports << c; });
        // Built last, so that the stubs and the observer are already in place when the constructor
        // runs.
        main = std::make_unique<app::mdiOrMenu>();
    }
    // The window goes first, while the stubs it may call still exist. The observer and the stubs
    // hold a pointer to this fixture and would dangle in the next test if they stayed registered.
    void TearDown() override
    {
        main.reset();
        app::setStationReportObserver(nullptr);
        app::menuWindows() = saved;
        TestHospital::TearDown();
    }
    // Looks an item up by its object name and gives null for an unknown one. Most callers use the
    // result unchecked, so a renamed item crashes those tests; the tree test asserts on it first.
    QAction* item(const char* name) const { return main->findChild<QAction*>(QLatin1String(name)); }

    app::MenuWindows saved;
    std::unique_ptr<app::mdiOrMenu> main;
    QStringList opened;
    QList<app::StationReportCall> reports;
    // Left at its default, the choice names no baby to clear. The discharge notice test sets it to
    // a patient for its second half.
    app::DischargeNoticeChoice notice;
    // Starts as true, so the expectation of false holds only if the stub ran and found the timer
    // stopped.
    bool noticePollerWhileOpen = true;
};

// Pins the menu tree as it stands right after construction, before any sign-in or patient choice
// has switched items on or off.
TEST_F(Menus, TreeCaptionsAndDesignState)
{
    // A null `parent` marks an item of the menu bar itself. `enabled` is the item's own state,
    // even where `visible` is false.
    struct Row {
        const char *name, *parent, *caption;
        bool visible, enabled;
    };
    const Row rows[] = {
        {"mnuFile", nullptr, "&File", true, true},
        {"mnuOpen", "mnuFile", "&Open", true, true},
        {"mnuChargeSlip", "mnuFile", "Charge Slip Setting", true, true},
        {"mnuUser", "mnuFile", "User Settings", true, true},
        {"mnuPackages", "mnuFile", "View Packages", false, true},
        {"mnuReports", nullptr, "R&eports", true, true},
        {"mnuAudit", "mnuReports", "Audit Report", false, false},
        {"mnuMonthly", "mnuReports", "Monthly Report", true, true},
        {"mnuDiet", "mnuReports", "Diet List", false, false},
        {"mnuCensus", "mnuReports", "Census Report", false, false},
        {"mnuDischarge", "mnuReports", "Discharges for the Day", false, false},
        {"mnuDetailed", "mnuReports", "Income Report (Detailed)", true, true},
        {"mnuSummary", "mnuReports", "Income Report (Summary)", true, true},
        {"mnuLedger", "mnuReports", "Patient's Ledger", true, false},
        {"mnuAdmCenus", "mnuReports", "Admission Census", false, true},
        {"mnuCash", "mnuReports", "Cash Basis", false, true},
        {"mnuBorder", "mnuReports", "Borders List Report", false, true},
        {"mnuInquiry", nullptr, "&Inquiry", true, true},
        {"mnuDischargeNoticeStatus", "mnuInquiry", "Patient Discharge Notice Status", true, true},
        {"mnuInfo", "mnuInquiry", "Personal Info", true, false},
        {"mnuRS", "mnuInquiry", "Request Status", true, false},
        {"mnuRecvbles", nullptr, "&Receivable Update", true, true},
        {"mnuMaintained", nullptr, "&Maintained Room", true, false},
        {"mnuChange", "mnuMaintained", "Change Maintained Room", true, true},
        {"mnuCancel", "mnuMaintained", "Cancel Maintained Room", true, true},
        {"mnuBuildFile", nullptr, "&Build NURSERY Package", false, false},
        {"mnuWindow", nullptr, "&Window", true, true},
        {"mnuWindowBar0", "mnuWindow", "", true, true},
        {"mnuExit", nullptr, "&Exit", true, true},
        {"mnuExitApps", "mnuExit", "Exit Application", true, true},
        {"mnuListDischargeNotice", nullptr, "&List Discharge Notices", true, true},
        {"mnuLogbook", nullptr, "Nursery LogBook", false, true},
    };
    // The rows below look items up by name and would not notice a changed order or an extra menu
    // in the bar; this list does.
    QStringList topLevel;
    for (QAction* a : main->menuBar()->actions()) topLevel << a->objectName();
    EXPECT_EQ(topLevel, (QStringList{"mnuFile", "mnuReports", "mnuInquiry", "mnuRecvbles", "mnuMaintained", "mnuBuildFile",
                                     "mnuWindow", "mnuExit", "mnuListDischargeNotice", "mnuLogbook"}));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QAction* a = item(r.name);
        // Fatal, because the lines below use the pointer. The trace names the missing item.
        ASSERT_TRUE(a);
        EXPECT_EQ(a->text(), QLatin1String(r.caption));
        EXPECT_EQ(a->isVisible(), r.visible);
        // A hidden item reports itself disabled; its own state shows once it is shown.
        a->setVisible(true);
        // Read while the item is shown: "mnuPackages" is hidden but enabled and "mnuAudit" hidden
        // and disabled, and both would read as disabled without the step before.
        EXPECT_EQ(a->isEnabled(), r.enabled);
        // Puts the design state back, so showing one item for its check does not change what later
        // rows see.
        a->setVisible(r.visible);
        EXPECT_TRUE(a->shortcut().isEmpty());
        if (r.parent) {
            // The parent has to be a submenu that holds the item; being found by name somewhere
            // under the window is not enough.
            QMenu* parent = item(r.parent)->menu();
            ASSERT_TRUE(parent);
            EXPECT_TRUE(parent->actions().contains(a));
        }
    }
    // Compares pointers: inquiryMenu() has to hand out the very menu in the bar, not a second one
    // with the same items.
    EXPECT_EQ(main->inquiryMenu(), item("mnuInquiry")->menu());
}

// Captions are compared to the last character, so the blanks that pad "Patient List" and "Exit
// Application" are part of what is pinned.
TEST_F(Menus, ToolbarButtonsAndTheirEntries)
{
    struct Row {
        const char *key, *caption, *tip;
        QStringList entries; // "text=key"
    };
    const Row rows[] = {
        {"Open", "Patient List         ", "Patient List", {}},
        {"Report", "View Reports", "Reports",
         {"Audit Report=Audit", "Monthly Report=Month", "Diet List=Diet", "Census Report=Census", "Discharges For the Day=Discharge"}},
        {"Exit", "Exit Application      ", "Exit Application", {"Exit Application=Exit"}},
        {"Build", "Build Nursery Packages", "Build Nursery Package", {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        QToolButton* b = main->toolbarButton(QLatin1String(r.key));
        ASSERT_TRUE(b);
        EXPECT_EQ(b->text(), QLatin1String(r.caption));
        EXPECT_EQ(b->toolTip(), QLatin1String(r.tip));
        // Stays empty for a button without a menu, which is what the rows with {} expect.
        // Otherwise an entry reads like "Diet List=Diet", its text and then the key kept in the
        // action's data.
        QStringList entries;
        if (b->menu())
            for (QAction* a : b->menu()->actions()) entries << a->text() + '=' + a->data().toString();
        EXPECT_EQ(entries, r.entries);
        // The separate drop-down arrow goes with having entries: "Report" and "Exit" must have it,
        // "Open" and "Build" must not.
        EXPECT_EQ(b->popupMode() == QToolButton::MenuButtonPopup, !r.entries.isEmpty());
    }
}

TEST_F(Menus, ButtonFacesAndTheirEntries)
{
    // Only "Open" acts on its face.
    for (const char* key : {"Report", "Exit", "Build"})
        main->toolbarButton(QLatin1String(key))->click();
    // Clicking the three faces ran no report and raised no message, and the main window is still
    // the first loaded form, so the face of "Exit" unloaded nothing.
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_EQ(ui::loadedForms().first(), main.get());

    // The hidden reports are reached from the "View Reports" entries.
    core::ServerDate = QDateTime(QDate::currentDate(), QTime(8, 0));
    QMenu* drop = main->toolbarButton(QStringLiteral("Report"))->menu();
    // Two of the five entries are left out, which leaves Diet, Census and Discharge. They trigger
    // in menu order, so reports[0] to reports[2] line up with them.
    for (QAction* a : drop->actions())
        if (a->data() != QStringLiteral("Audit") && a->data() != QStringLiteral("Month")) a->trigger();
    ASSERT_EQ(reports.size(), 3);
    EXPECT_TRUE(reports[0].path.endsWith(QStringLiteral("/Reports/Diet_List.Rpt")));
    EXPECT_TRUE(reports[1].path.endsWith(QStringLiteral("/CensusByStation_QMV.rpt")));
    EXPECT_TRUE(reports[2].path.endsWith(QStringLiteral("/Reports/NurseDischargeReport.rpt")));
}

// The extra widget is registered as a loaded form, then the only entry of the Exit button is
// triggered. The guarded pointer turns null when the widget is destroyed, where a plain pointer
// would dangle. No events run in between, so the deletion has to be done by the time trigger()
// returns.
TEST_F(Menus, ExitApplicationUnloadsEveryWindow)
{
    auto* other = new QWidget;
    ui::registerForm(other);
    QPointer<QWidget> watch(other);
    main->toolbarButton(QStringLiteral("Exit"))->menu()->actions().first()->trigger();
    EXPECT_TRUE(watch.isNull());
}

// Walks one main window through a chain of events and compares five items after each. The steps
// build on each other: what a step expects often includes state that an earlier one left, so they
// cannot be reordered or run alone.
TEST_F(Menus, PatientBoundItemsFollowThePatientListAndTheReceivableSearch)
{
    core::StationID = QStringLiteral("NIC");
    core::Get_ServerDate();
    components::PatientSearch = std::make_unique<components::clsPatientSearch>();
    // Has to succeed before the Open button is clicked, as the patient list and its row picks work
    // through this search object.
    ASSERT_TRUE(components::PatientSearch->InitConnection(&conn(), QStringLiteral("APPSRV01")));
    main->toolbarButton(QStringLiteral("Open"))->click();
    patients::frmSearch* list = patients::patientList();
    ASSERT_TRUE(list);
    // Picks a row by its admission number in column 2, starting below the header row. It makes the
    // row current and calls the click handler, as a nurse's click would. An unknown number fails
    // the step instead of passing quietly.
    auto choose = [list](const char* adm) {
        for (int r = 1; r < list->mshflexList->Rows(); ++r)
            if (list->mshflexList->TextMatrix(r, 2).trimmed() == QLatin1String(adm)) {
                list->mshflexList->setCurrentCell(r, 1);
                list->mshflexList_Click();
                return;
            }
        FAIL() << adm;
    };

    using State = std::array<bool, 5>; // Inquiry, Info, Ledger, RS, Maintained
    // Reads the items in the fixed order that the expected arrays use, so the two can be compared
    // whole.
    auto state = [this] {
        return State{item("mnuInquiry")->isEnabled(), item("mnuInfo")->isEnabled(), item("mnuLedger")->isEnabled(),
                     item("mnuRS")->isEnabled(), item("mnuMaintained")->isEnabled()};
    };
    struct Step {
        const char* event;
        std::function<void()> act;
        State expected;
    };
    // The last flag shows the dependence: 2611010 turns Maintained on, the new search leaves it on
    // while Inquiry and Request Status go off, and 2611002, without a kept bed, turns it off.
    // Opening the receivable update leaves Inquiry alone on; a pick there adds Ledger and Request
    // Status but not Info, and closing that search takes both away again.
    const Step steps[] = {
        {"row whose bed elsewhere is kept", [&] { choose("2611010"); }, {true, true, true, true, true}},
        {"new search", [&] { list->Search(); }, {false, true, true, false, true}},
        {"row without a kept bed", [&] { choose("2611002"); }, {true, true, true, true, false}},
        {"receivable update opened", [&] { main->mnuRecvbles_Click(); }, {true, false, false, false, false}},
        {"receivable pick", [&] { main->receivablePatientPicked("100270", "2611005", "PERSONAL"); },
         {true, false, true, true, false}},
        {"receivable search closed", [&] { main->receivableSearchClosed(); }, {true, false, false, false, false}},
        {"list closed", [&] { list->close(); }, {false, false, false, false, false}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.event);
        s.act();
        // Not fatal, so a wrong step is reported under its event name and the chain goes on.
        EXPECT_EQ(state(), s.expected);
    }
}

// A click on a row whose reads fail selects one baby whole or nobody: never
// the clicked baby's numbers beside the name, room and account of the baby
// picked before, with the items that print them still on.
TEST_F(Menus, APickWhoseReadsFailSelectsOneBabyWholeOrNobody)
{
    core::StationID = QStringLiteral("NIC");
    core::Get_ServerDate();
    components::PatientSearch = std::make_unique<components::clsPatientSearch>();
    ASSERT_TRUE(components::PatientSearch->InitConnection(&conn(), QStringLiteral("APPSRV01")));
    const components::clsPatientSearch& search = *components::PatientSearch;
    main->toolbarButton(QStringLiteral("Open"))->click();
    patients::frmSearch* list = patients::patientList();
    ASSERT_TRUE(list);
    // Gives -1 for a number not in the list. The header is row 0, so the caller's test for a row
    // above 0 catches both.
    auto rowOf = [list](const QString& adm) {
        for (int r = 1; r < list->mshflexList->Rows(); ++r)
            if (list->mshflexList->TextMatrix(r, 2).trimmed() == adm)
                return r;
        return -1;
    };
    // Flattens a selection into texts, so two of them compare in one step and a mismatch prints
    // readably. A field of the selection that is not listed here is not compared.
    auto fields = [](const core::CurrentPatientSelection& s) {
        return QStringList{s.SelectedHospNum, s.SelectedIDNum, s.SelectedPatientName, s.SelectedAddress, s.SelectedRoomID,
                           s.SelectedRoomClassID, QString::number(s.SelectedRoomRate), s.SelectedAdmissionDate,
                           s.SelectedDischargeDate, s.SelectedAccountNumber, s.SelectedAccountCompany,
                           QString::number(s.SelectedGridRow), QString::number(s.PatientListRow), s.PatientTypeCode};
    };
    // `name` and `room` are typed in by hand, while `selected` is recorded from a pick without
    // faults. Later checks can therefore test the program against both.
    struct Baby {
        QString adm, name, room;
        QStringList selected; // the selection a whole pick leaves
    };
    Baby abellera{QStringLiteral("2611005"), QStringLiteral("ABELLERA ,MARIA ISABEL TAN"), QStringLiteral("NIC-05"), {}};
    Baby bautista{QStringLiteral("2611009"), QStringLiteral("BAUTISTA ,CARLO MIGUEL UY"), QStringLiteral("NIC-01"), {}};
    // Picks each baby once with nothing failing, to learn what a whole selection looks like. Entry
    // 2 of the recorded fields is the patient's name; checking it here keeps a bad recording from
    // becoming the yardstick.
    for (Baby* b : {&bautista, &abellera}) {
        ASSERT_GT(rowOf(b->adm), 0) << b->adm.toStdString();
        list->mshflexList->setCurrentCell(rowOf(b->adm), 1);
        list->mshflexList_Click();
        b->selected = fields(core::Selection);
        ASSERT_EQ(b->selected[2], b->name);
    }
    // The cleared selection is an empty one with patient type "I", not a fully default one, so the
    // code is set before the fields are taken.
    core::CurrentPatientSelection none;
    none.PatientTypeCode = QStringLiteral("I");
    const QStringList nobody = fields(none);
    const char* const items[] = {"mnuInquiry", "mnuInfo", "mnuLedger", "mnuRS", "mnuMaintained"};

    // The first function restores the starting point, the second is the click put to the test, and
    // the third judges the outcome. The third is called for several runs, so it must not rely on
    // anything a previous run left.
    const testsupport::FaultRoad road = testsupport::failEachStatement(
        conn(), *messages,
        [&] {
            // ABELLERA picked whole, then the nurse goes to BAUTISTA's row.
            list->mshflexList->setCurrentCell(rowOf(abellera.adm), 1);
            // ABELLERA has to be selected whole again before each click, otherwise a leftover of
            // the earlier baby could not be told from a field that was never filled. Moving the
            // current cell to BAUTISTA's row is part of the preparation; the click itself comes in
            // the next function.
            list->mshflexList_Click();
            list->mshflexList->setCurrentCell(rowOf(bautista.adm), 1);
        },
        [&] { list->mshflexList_Click(); },
        [&](const testsupport::FaultRun& run) {
            SCOPED_TRACE("failure at statement " + std::to_string(run.failedAt));
            EXPECT_FALSE(run.ended);
            // A `failedAt` of 0 marks the run in which nothing was made to fail. In the others the
            // nurse has to be told of the fault.
            if (run.failedAt > 0) {
                EXPECT_TRUE(run.told().startsWith(QStringLiteral("Injected fault"))) << run.told().toStdString();
            }
            const QStringList now = fields(core::Selection);
            // Ends as null when the fields match neither baby in full, and then only the empty
            // selection is accepted. BAUTISTA's admission number beside ABELLERA's room matches
            // none of the three and fails, with the fields printed.
            const Baby* baby = now == abellera.selected ? &abellera : now == bautista.selected ? &bautista : nullptr;
            EXPECT_TRUE(baby || now == nobody) << now.join(QLatin1Char('|')).toStdString();
            // With nothing failing, the click has to arrive at the new baby. Staying on ABELLERA
            // is accepted only after a fault.
            if (run.failedAt == 0) {
                EXPECT_EQ(baby, &bautista);
            }
            // The search holds one baby's patient and admission, the selected one's.
            EXPECT_EQ(search.PatientMaster.HospitalNumber, search.Admission.HospitalNumber);
            if (baby) {
                EXPECT_EQ(search.Admission.IDNumber, baby->adm);
            }
            // With nobody selected, all five items have to be off. The return is needed too,
            // because the checks below read through `baby`.
            if (!baby) {
                for (const char* m : items)
                    EXPECT_FALSE(item(m)->isEnabled()) << m;
                return;
            }
            // What acts on the selection acts on that baby.
            if (item("mnuInfo")->isEnabled()) {
                patients::frmInfo info(main.get());
                EXPECT_EQ(info.lblInfo[1]->text().trimmed(), baby->adm);
                // Compares the name up to its first blank only: "BAUTISTA ,CARLO MIGUEL UY" gives
                // "BAUTISTA".
                EXPECT_TRUE(info.lblPatient->text().startsWith(baby->name.left(baby->name.indexOf(' '))));
                EXPECT_EQ(info.lblInfo[3]->text(), baby->room);
            }
            // The recorder keeps the calls of earlier runs, and the ledger check below counts
            // exactly one.
            reports.clear();
            if (item("mnuLedger")->isEnabled()) {
                main->runStationReport(QStringLiteral("mnuLedger"));
                ASSERT_EQ(reports.size(), 1);
                const QVariantList& v = reports.last().values;
                // The admission number appears at two places in the ledger's values, 8 and 14, and
                // both have to be the selected baby's.
                EXPECT_EQ((QVariantList{v[4], v[8], v[12], v[14]}), (QVariantList{baby->name, baby->adm, baby->room, baby->adm}));
            }
            if (item("mnuRS")->isEnabled()) {
                main->runStationReport(QStringLiteral("mnuRS"));
                // Uses the last call, not the count, because the ledger may have been recorded
                // just before in the same run.
                ASSERT_FALSE(reports.isEmpty());
                EXPECT_EQ(reports.last().values, QVariantList{baby->adm});
            }
        });
    // Makes sure the faults really reached the pick: 1 + 4 + 1 = 6 reads. If the click stopped
    // reading the database, the checks above would hold without proving anything.
    EXPECT_GE(road.failed.size(), 6u); // the patient, the admission's four reads, the kept bed
}

// The answers are queued before the command runs, because the prompt takes them while trigger() is
// still working.
TEST_F(Menus, UserSettingsNeedsThePasswordAgain)
{
    messages->type(QStringLiteral("nicu2026"));
    item("mnuUser")->trigger();
    EXPECT_EQ(opened, QStringList{QStringLiteral("frmUserRights")});

    opened.clear();
    messages->clear();
    // The second prompt gets the right password and still nothing opens. The record has to read
    // input, refusal, input, in that order.
    messages->type(QStringLiteral("wrong")).type(QStringLiteral("nicu2026"));
    item("mnuUser")->trigger();
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(messages->shown().size(), 3u) << "password, refusal, password again";
    const msg::Shown& refusal = messages->shown()[1];
    EXPECT_EQ(refusal.text, QStringLiteral("Invalid Password"));
    EXPECT_EQ(refusal.icon, msg::Icon::Critical);
    EXPECT_TRUE(refusal.title.isEmpty());
    EXPECT_TRUE(messages->shown()[2].isInput);
}

// Signs in a user without the two rights and tries both commands. Each must explain itself with
// its own message and open nothing.
TEST_F(Menus, CommandsWithoutTheirRightAreRefused)
{
    signInAs(QStringLiteral("N03"));
    // Set to false so that finding it true afterwards shows that the refused command changed it.
    core::EnablePrintButton = false;
    testsupport::DialogDriver driver;
    driver.on(QStringLiteral("frmTransaction_UserValidation"), testsupport::pressEscape());
    item("mnuRecvbles")->trigger();
    item("mnuChargeSlip")->trigger();
    // Nothing pending means that the validation dialog was raised and the Escape handler used;
    // otherwise the charge slip refusal could have come without asking.
    EXPECT_EQ(driver.pending(), 0);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(core::EnablePrintButton) << "set before the right is tested";
    // A refusal leaves the item switched on, so the command can be tried again by someone else.
    EXPECT_TRUE(item("mnuRecvbles")->isEnabled());
    // Collected in order: first the receivable refusal, then the one for the charge slip setting,
    // as the items were triggered.
    QStringList refusals;
    for (const msg::Shown& s : messages->shown()) {
        EXPECT_EQ(s.icon, msg::Icon::Information);
        EXPECT_EQ(s.title, QStringLiteral("Message"));
        refusals << s.text;
    }
    EXPECT_EQ(refusals, (QStringList{"Sorry you don't have access right for Receivable Entry!",
                                     "Sorry you don't have access right for Charge Slip Setting!"}));
}

// Separates the signed-in user from the one who validates. N03 signed in with S01 validating opens
// the setting, while N01 signed in with N03 validating does not, so the decision has to come from
// the validating user.
TEST_F(Menus, ChargeSlipSettingTestsTheValidatedUserOnly)
{
    // A null `validates` makes the handler press Escape; `password` is not used then.
    struct Case {
        const char *signedIn, *validates, *password; // validates nullptr: the dialog is given up
        bool opens;
    };
    const Case cases[] = {
        {"N01", nullptr, nullptr, false}, // never the signed-in nurse's right
        {"N03", nullptr, nullptr, false},
        {"N01", "N01", "wrong", false},   // refused: never the signed-in nurse's right either
        {"N03", "S01", "supervise", true},
        {"N01", "N03", "nightshift", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.signedIn) + " / " + (c.validates ? c.validates : "given up"));
        signInAs(QLatin1String(c.signedIn));
        opened.clear();
        messages->clear();
        // A new driver for each case, so the dialogs it lists are this case's own and a second
        // prompt would show as an extra entry.
        testsupport::DialogDriver driver;
        driver.on(QStringLiteral("frmTransaction_UserValidation"),
                  c.validates ? testsupport::signAs(QLatin1String(c.validates), QLatin1String(c.password))
                              : testsupport::pressEscape());
        item("mnuChargeSlip")->trigger();
        // Also holds for the wrong password: the dialog is not raised a second time.
        EXPECT_EQ(driver.shown(), QStringList{QStringLiteral("frmTransaction_UserValidation")}) << "asked once";
        EXPECT_EQ(opened, c.opens ? QStringList{QStringLiteral("frmChargeSlipVerification")} : QStringList());
        // The refusal has to appear exactly when the setting did not open, which covers the dialog
        // given up as well as a missing right.
        EXPECT_EQ(messages->contains(QStringLiteral("Sorry you don't have access right for Charge Slip Setting!")), !c.opens);
    }
}

// The counterpart of the refusal test, with the user the fixture signs in: the same command opens
// its window, and the print flag is turned on here too.
TEST_F(Menus, ReceivableUpdateOpensForItsRight)
{
    core::EnablePrintButton = false;
    item("mnuRecvbles")->trigger();
    EXPECT_EQ(opened, QStringList{QStringLiteral("frmRecievable")});
    EXPECT_TRUE(core::EnablePrintButton);
}

// Follows the command from stopping the poll, through the list, to starting the poll again, once
// without and once with a baby chosen for clearing.
TEST_F(Menus, ListDischargeNoticesPollsAfterTheListCloses)
{
    // The character is loaded, shown and the timer started beforehand, so that the command has
    // something to stop and hide.
    main->Agent1->Load(QStringLiteral("merlin"), QDir(core::programFolder()).filePath(QStringLiteral("merlin.acs")));
    ui::AgentCharacter* merlin = main->Agent1->Characters(QStringLiteral("merlin"));
    merlin->Show();
    main->tmrNotice->start();

    // Closed with Close: no clear-patient window, the poll still runs.
    item("mnuListDischargeNotice")->trigger();
    EXPECT_FALSE(noticePollerWhileOpen);
    // Takes the last two actions only, since loading and showing may have recorded others before
    // them. Stopping has to come before hiding.
    EXPECT_EQ(merlin->actions().mid(merlin->actions().size() - 2), (QStringList{"stop", "hide"}));
    // The poll comes last, after the list has closed. The timer is running again because the poll
    // stub started it.
    EXPECT_EQ(opened, (QStringList{"frmDischargeNotice", "notice poll"}));
    EXPECT_TRUE(main->tmrNotice->isActive());

    opened.clear();
    // With a patient in the answer, the clear window opens between the list and the poll and is
    // given that baby's number.
    notice = {true, QStringLiteral("2611004")};
    item("mnuListDischargeNotice")->trigger();
    EXPECT_EQ(opened, (QStringList{"frmDischargeNotice", "frmClearPatient 2611004", "notice poll"}));
}

// The menu is refilled when it is about to show, so the test sends that signal itself and never
// pops the menu up.
TEST_F(Menus, WindowMenuListsAndActivatesTheChildWindows)
{
    for (const char* title : {"Patient List", "Chart"}) {
        auto* w = new QWidget;
        w->setWindowTitle(QLatin1String(title));
        // The MDI area takes ownership of the widget, so the test does not delete it. "Chart" is
        // added last, which leaves "Patient List" as the window to bring back.
        main->mdiArea()->addSubWindow(w)->show();
    }
    QMenu* menu = item("mnuWindow")->menu();
    for (int i = 0; i < 2; ++i) emit menu->aboutToShow(); // refilled, not appended to
    QStringList texts;
    for (QAction* a : menu->actions()) texts << a->text();
    // The empty first text is the fixed item "mnuWindowBar0", which survives the refilling. The
    // windows follow it, numbered from 1, so actions()[1] is "Patient List".
    EXPECT_EQ(texts, (QStringList{"", "&1 Patient List", "&2 Chart"}));
    menu->actions()[1]->trigger();
    EXPECT_EQ(main->mdiArea()->activeSubWindow()->windowTitle(), QStringLiteral("Patient List"));
}

// Calls the handlers directly, because triggering a disabled action does nothing: at this point
// "mnuInfo" is disabled, and "mnuPackages" and "mnuLogbook" are hidden. The last three entries
// also check that each inquiry sets its own department before it opens.
TEST_F(Menus, OtherWindowsOpenFromTheirItems)
{
    main->mnuPackages_Click();
    main->mnuInfo_Click();
    main->mnuChange_Click();
    main->mnuCancel_Click();
    main->mnuLogbook_Click();
    main->Open_CTInquiry();
    main->Open_UltrasoundInquiry();
    main->Open_XrayInquiry();
    EXPECT_EQ(opened, (QStringList{"frmListPackage", "frmInfo", "frmMaintainedRoom", "frmCancelMaintainedRoom",
                                   "frmPatientIndex", "CT Ct-Scan Examination Inquiry",
                                   "US Ultrasound Examination Inquiry", "XR Xray Examination Inquiry"}));
}

// The laboratory result viewer of the chosen patient: every verified result
// of the patient in one viewer; nothing at all for a patient without any.
TEST_F(Menus, TheLaboratoryResultViewerShowsThePatientsVerifiedResults)
{
    // Created here because the main window's command works through this global; assigning it drops
    // any viewer object of an earlier test.
    components::LabResultViewer = std::make_unique<components::Labresultviewer>();
    // Searches the loaded forms afresh on each call, so it can be used both before and after a
    // viewer opens.
    auto viewers = [] {
        QList<core::frmReportViewer*> out;
        for (QWidget* w : ui::loadedForms())
            if (auto* v = qobject_cast<core::frmReportViewer*>(w)) out << v;
        return out;
    };
    // The patient without results comes first, while no viewer is open, so that an empty list
    // really means nothing was shown.
    core::SelectedHospNum = QStringLiteral("999999");
    core::SelectedIDNum = QStringLiteral("2699999");
    main->Open_LabResultViewer();
    EXPECT_TRUE(viewers().isEmpty());
    EXPECT_TRUE(components::LabResultViewer->shown().isEmpty());

    core::SelectedHospNum = QStringLiteral("100231");
    core::SelectedIDNum = QStringLiteral("2611001");
    main->Open_LabResultViewer();
    // The recorded names are compared in order, so the connection and the patient's details have
    // to be set before the recordset.
    EXPECT_EQ(components::LabResultViewer->shown(),
              (QStringList{"SQLConnection", "HospitalNumber", "IDNumber", "RoomNumber", "Recordset"}));
    ASSERT_EQ(viewers().size(), 1);
    core::frmReportViewer* v = viewers().first();
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Laboratory Results"));
    const QString text = v->CRViewer1->reportSource()->text();
    EXPECT_TRUE(text.contains(QStringLiteral("100231")));
    // The expected slip number is read from the database, not typed in: the highest reference
    // among this patient's verified results. The report text has to contain it.
    const QString slip = conn().native(QStringLiteral("SELECT MAX(Reference) FROM LABORATORY.tbLabResult WHERE HospNum = '100231'"
                                                      " AND VerifiedDate IS NOT NULL")).field(0).toString();
    EXPECT_TRUE(text.contains(QStringLiteral("Charge Slip ") + slip)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("14.5 - 22.5 g/dL")));
    // The rows were let go with the viewer's showing.
    EXPECT_FALSE(components::LabResultViewer->Recordset());
    // The test deletes the viewer itself, so that it does not stay among the loaded forms.
    delete v;
}

// The client switch of start-up, on a main window that signs in.
class ClientSwitch : public StartingHospital, public ::testing::WithParamInterface<std::pair<const char*, bool>> {};

// Runs once for each client name. The name is written to the database before Form_Load(), which
// has to read it for the switch to work.
TEST_P(ClientSwitch, QmvShowsItsThreeItems)
{
    const auto [client, shown] = GetParam();
    hospitaldb::open(folder)->nativeExecute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET ClientName = ?"),
                                            {QLatin1String(client)});
    app::mdiOrMenu w;
    // The Monthly Report item is created shown; hidden here, only the switch
    // can show it again.
    w.mnuMonthly->setVisible(false);
    // Fatal, because without a completed start-up the three items would only show their design
    // state.
    ASSERT_TRUE(w.Form_Load());
    EXPECT_EQ(w.mnuMonthly->isVisible(), shown);
    EXPECT_EQ(w.mnuLogbook->isVisible(), shown);
    EXPECT_EQ(w.mnuPackages->isVisible(), shown);
}
// "qmv" in small letters expects false, so the comparison has to respect case. The client's name
// becomes the test's suffix; googletest wants suffixes unique and made of letters, digits and
// underscores, which a new client name has to respect.
INSTANTIATE_TEST_SUITE_P(Clients, ClientSwitch,
                         ::testing::Values(std::make_pair("QMV", true), std::make_pair("qmv", false),
                                           std::make_pair("RKT", false)),
                         [](const auto& info) { return std::string(info.param.first); });

} // namespace
