// The main window: every menu item, tool-bar button, notification button
// and key, each opening the windows it opens in the program.

#include "errorroads.h"
#include "support/untilidle.h"

#include "app/mdiOrMenu.h"
#include "components/patientsearch.h"
#include "core/globals.h"
#include "platform/messages.h"
#include "receivables/frmRecievable.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

const QString kBaby = QStringLiteral("2611001");
const QString kBabyHosp = QStringLiteral("100231");

// The modeless windows a road leaves open are closed before the next run,
// so that each run opens its window afresh.
void closeLeftOpen()
{
    delete receivables::frmRecievable::existing();
    QList<QPointer<QWidget>> left;
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == QLatin1String("frmSearch") || w->objectName() == QLatin1String("frmReportViewer"))
            left << w;
    for (const QPointer<QWidget>& w : left) {
        if (!w)
            continue;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
            delete sub;
        else
            delete w.data();
    }
}

QAction* item(app::mdiOrMenu& m, const char* name) { return m.findChild<QAction*>(QLatin1String(name)); }

// A drop-down entry of a tool-bar button, by its key.
QAction* entry(app::mdiOrMenu& m, const char* button, const char* key)
{
    QToolButton* b = m.toolbarButton(QLatin1String(button));
    if (!b || !b->menu())
        return nullptr;
    for (QAction* a : b->menu()->actions())
        if (a->data().toString() == QLatin1String(key))
            return a;
    return nullptr;
}

} // namespace

std::vector<ErrorRoad> mainWindowErrorRoads(ErrorRoads& t)
{
    std::vector<ErrorRoad> roads;
    auto main = std::make_shared<PollerWindow>(t);

    // Each road starts on the main window with the list's baby chosen, the
    // patient-bound items on, nothing left open, and the windows as the
    // program opens them (the notices poll excepted: a poll's error other
    // than a busy database ends the program, as the pollers have always
    // done).
    auto prepare = [&t, main] {
        main->make();
        closeLeftOpen();
        t.driver.clear(); // no action waits for a window a run before never showed
        main->menus = app::menuWindows();
        app::menuWindows().dischargeNoticePoll = nullptr;
        // The baby chosen in the patient list: the shared selection and the
        // patient-search component on him, as a pick leaves them.
        core::SelectedHospNum = kBabyHosp;
        core::SelectedIDNum = kBaby;
        components::PatientSearch->ValidateAdmission(kBaby);
        for (const char* name : {"mnuInfo", "mnuLedger", "mnuRS", "mnuMaintained"})
            item(*main->w, name)->setEnabled(true);
        core::setMainFrame(&t.mainWindow());
    };
    auto after = [main](const testsupport::FaultRun&) {
        for (QTimer* timer : main->w->findChildren<QTimer*>())
            timer->stop();
        app::menuWindows() = main->menus; // the notices poll back for the tests after
    };
    auto triggered = [main](const char* name) { return [main, name] { item(*main->w, name)->trigger(); }; };
    auto add = [&](std::string name, std::function<void()> road, std::function<void()> before = {}) {
        ErrorRoad r{std::move(name),
                    [prepare, before] {
                        prepare();
                        if (before)
                            before();
                    },
                    std::move(road),
                    // The windows' own words, and the reports' (which name
                    // the template and what it could not read).
                    {QStringLiteral("Error While Loading "), QStringLiteral("The report ")},
                    after};
        roads.push_back(std::move(r));
    };

    // ---- File ----
    add("File > Open", triggered("mnuOpen"));
    add("the tool bar's Patient List", [main] { main->w->toolbarButton(QStringLiteral("Open"))->click(); });
    add("File > Charge Slip Setting", triggered("mnuChargeSlip"), [&t] {
        t.driver.on(QStringLiteral("frmTransaction_UserValidation"), testsupport::signAs(QStringLiteral("S01"), QStringLiteral("supervise")));
    });
    // The passwords a run did not ask for are not left to the next.
    auto passwords = [&t](QStringList typed) {
        return [&t, typed] {
            for (bool left = true; left;)
                msg::input(QString(), QString(), QString(), &left);
            for (const QString& p : typed)
                t.script().type(p);
        };
    };
    add("File > User Settings", triggered("mnuUser"), passwords({QStringLiteral("nicu2026")}));
    add("File > User Settings, a wrong password", triggered("mnuUser"),
        passwords({QStringLiteral("wrong"), QStringLiteral("nicu2026")}));
    add("File > View Packages", triggered("mnuPackages"));

    // ---- Reports and Inquiry (a date range asked is given as it stands) ----
    auto dates = [&t] {
        t.driver.on(QStringLiteral("frmReport"), [](QWidget& w) {
            if (auto* ok = w.findChild<QAbstractButton*>(QStringLiteral("cmdOption_0")))
                ok->click();
        });
    };
    add("Reports > Monthly Report", triggered("mnuMonthly"), dates);
    add("Reports > Income Report (Detailed)", triggered("mnuDetailed"), dates);
    add("Reports > Income Report (Summary)", triggered("mnuSummary"), dates);
    add("Reports > Patient's Ledger", triggered("mnuLedger"));
    add("Inquiry > Patient Discharge Notice Status", triggered("mnuDischargeNoticeStatus"));
    add("Inquiry > Request Status", triggered("mnuRS"));
    for (const auto& [key, name] : {std::pair{"Audit", "the tool bar's Audit Report"}, std::pair{"Month", "the tool bar's Monthly Report"},
                                    std::pair{"Diet", "the tool bar's Diet List"}, std::pair{"Census", "the tool bar's Census Report"},
                                    std::pair{"Discharge", "the tool bar's Discharges For the Day"}}) {
        const char* k = key;
        add(name, [main, k] { entry(*main->w, "Report", k)->trigger(); }, dates);
    }

    // ---- The other commands ----
    add("Receivable Update", triggered("mnuRecvbles"));
    add("Maintained Room > Change Maintained Room", triggered("mnuChange"));
    add("Maintained Room > Cancel Maintained Room", triggered("mnuCancel"));
    add("List Discharge Notices (its list and the clearing)", triggered("mnuListDischargeNotice"));

    // ---- Keys: the access keys of the two commands on the menu bar ----
    auto key = [main](char letter) {
        return [main, letter] {
            main->w->show();
            main->w->activateWindow();
            QTest::keyClick(main->w->windowHandle(), letter, Qt::AltModifier);
            untilIdle();
        };
    };
    add("Alt+R (Receivable Update)", key('r'));
    add("Alt+L (List Discharge Notices)", key('l'));

    // ---- The notification buttons and merlin, their lists as the program
    // opens them: a busy database, which every poll on the road skips ----
    auto busyRow = [&](std::string name, std::function<void()> road) {
        add(std::move(name), std::move(road));
        roads.back().busy = true;
        roads.back().mayBeQuiet = true;
    };
    busyRow("the claim slips button", [main] { main->w->cmdClaimSlip->click(); });
    busyRow("the verified results button", [main] { main->w->cmdCommunication->click(); });
    busyRow("the discharge instructions button", [main] {
        main->w->cmdDCRInstructionsMedicationSheet->setEnabled(true); // as its poll leaves it with rows
        main->w->cmdDCRInstructionsMedicationSheet->click();
    });
    busyRow("the discharge button", [main] { main->w->cmdDischarge->click(); });
    busyRow("merlin's double-click", [main] { main->w->Agent1_DblClick(QStringLiteral("merlin")); });

    // The last road shuts the main window down.
    ErrorRoad& last = roads.back();
    last.check = [main, after](const testsupport::FaultRun& run) {
        after(run);
        if (run.failedAt == 0) {
            closeLeftOpen();
            main->shutDown();
        }
    };
    return roads;
}
