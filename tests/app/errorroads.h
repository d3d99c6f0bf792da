#pragma once
// The roads of the windows on which a database error is told while the
// program goes on.  Each row opens its window (`prepare`), then its road (a
// button, a key, a click, a window shown) is run once for each statement it
// makes, that statement made to fail (support/faultroad.h).  Every run must
// leave the program going with the failure told, by a message whose text
// starts with one of `leads` (the window's own "Error While …" or the
// error's own description), and `check`, where given, sees the window as the
// run left it: nothing half-loaded, nothing of another patient to act on.
// The rows are grouped by the windows' folders, one file each.

#include "support/dialogdriver.h"
#include "support/faultroad.h"
#include "support/workareafixture.h"

#include "app/mdiOrMenu.h"
#include "app/windows.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct ErrorRoad {
    std::string name;
    std::function<void()> prepare;
    std::function<void()> road;
    QStringList leads;
    std::function<void(const testsupport::FaultRun&)> check = {};
    // The statement fails as a busy database does (db::Busy).
    bool busy = false;
    // Some failures are skipped without a word (a poll's busy tick, a step
    // of the chart's initialiser): a run that shows nothing passes when the
    // program went on.
    bool mayBeQuiet = false;
};

class ErrorRoads : public WorkAreaTest {
public:
    ErrorRoads() : WorkAreaTest(QSize(1200, 900)) {}
    // What the rows reach of the fixture.
    db::Connection& connection() { return conn(); }
    msg::Script& script() { return *messages; }
    testsupport::WorkAreaWindow& mainWindow() { return *main; }
    // Modal windows a road opens are met by the fixture's one driver (a
    // modal one shown with no action queued is closed, so no road waits for
    // a click).
    using WorkAreaTest::driver;
};

namespace chart {
class frmFinal;
}

// The chart open on an admission, its header loaded (the one open kept).
chart::frmFinal* openChartOn(const QString& idNum, const QString& hospNum);

// The main window with its pollers, the lists the polls follow stubbed out
// while a road runs (prepare/after): one for the main window's roads, made
// at the first and shut down after the last.  The fixture's work area stays
// the program's frame.
struct PollerWindow {
    explicit PollerWindow(ErrorRoads& fixture) : t(fixture) {}
    ErrorRoads& t;
    std::unique_ptr<app::mdiOrMenu> w;
    app::NotificationWindows lists;
    app::MenuWindows menus;
    QString selected;

    void make(); // the window, when there is none yet
    void prepare();
    void after();
    // The main window's shut-down unloads every window and component: the
    // shift's components are started again as the fixture started them, and
    // the chart opened again.
    void shutDown();
};

// The chart and the windows it opens for the nursing record and requests.
std::vector<ErrorRoad> chartErrorRoads(ErrorRoads& t);
// The main window's menus, tool bar, notification buttons and keys.
std::vector<ErrorRoad> mainWindowErrorRoads(ErrorRoads& t);
// The billing windows (charges, assessments, receivables) and their pickers.
std::vector<ErrorRoad> billingErrorRoads(ErrorRoads& t);
// Roads found by walking every other window.
std::vector<ErrorRoad> sweptErrorRoads(ErrorRoads& t);
