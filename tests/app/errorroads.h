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

#include <QStringList>
#include <functional>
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

// The chart and the windows it opens for the nursing record and requests.
std::vector<ErrorRoad> chartErrorRoads(ErrorRoads& t);
// The billing windows (charges, assessments, receivables) and their pickers.
std::vector<ErrorRoad> billingErrorRoads(ErrorRoads& t);
// Roads found by walking every other window.
std::vector<ErrorRoad> sweptErrorRoads(ErrorRoads& t);
