#pragma once
// A window "shown" as the nurse sees it: after a change on screen the event
// loop runs until it has nothing left to do.  The update requests the change
// posted are delivered and painted, the window system's own events (the
// window exposed and activated, the focus moved) are handled and whatever
// they asked to be painted is painted too, the timers that are due are run;
// only then is the nurse's next key taken.

#include "benchkit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <vector>

// Under callgrind (--collect-atstart=no) the timed parts of a shown path are
// counted on their own: the program's runs (the path until the event loop is
// idle) are dumped as "program shown"; the first run, untimed (its
// first-time work), is not counted.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT do {} while (0)
#define CALLGRIND_DUMP_STATS_AT(x) do {} while (0)
#endif

namespace benchkit {

// Counts the widgets of `window` painted while it lives.
class PaintsOf : public QObject {
public:
    explicit PaintsOf(QWidget* window) : m_window(window) { QCoreApplication::instance()->installEventFilter(this); }
    ~PaintsOf() override { QCoreApplication::instance()->removeEventFilter(this); }
    int paints() const { return m_paints; }
    void watch(QWidget* window) { m_window = window; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == m_window)
            ++m_paints;
        return false;
    }

private:
    QWidget* m_window;
    int m_paints = 0;
};

// The moment between two keys of the nurse: the process idle, its caches
// cooling, as before each of her keys.
inline void nurseTyping()
{
    QEventLoop typing;
    QTimer::singleShot(12, &typing, &QEventLoop::quit);
    typing.exec();
}

// Runs the event loop until a pass over everything pending delivers no event
// at all; gives the events delivered.  (A pass of the loop handles the posted
// events and the window system's, and runs the timers that are due.)
inline int runUntilIdle()
{
    struct Delivered : QObject {
        int n = 0;
        bool eventFilter(QObject*, QEvent*) override
        {
            ++n;
            return false;
        }
    } delivered;
    QCoreApplication::instance()->installEventFilter(&delivered);
    QEventLoop loop;
    int total = 0;
    // A bound against a widget that keeps asking for more (an animation):
    // no window of the program does.
    for (int pass = 0; pass < 1000; ++pass) {
        delivered.n = 0;
        loop.processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (delivered.n == 0)
            break;
        total += delivered.n;
    }
    QCoreApplication::instance()->removeEventFilter(&delivered);
    return total;
}

// Shows what is pending on screen as the event loop does: runs it until idle
// and gives the number of widgets of `window` painted.
inline int paintPending(QWidget* window)
{
    PaintsOf painted(window);
    runUntilIdle();
    return painted.paints();
}

// What a path shows, measured: `program` the path until it hands back to the
// event loop, `shown` until the event loop is idle after it, `sql` its
// statements as it ran them, `floor` the same statements on the engine alone
// (medians, ms).
struct ShownFigures {
    double program = 0, shown = 0, sql = -1, floor = -1;
    size_t statements = 0;
    int painted = 0; // widgets painted in the last shown run
};

// The floor of the statements caught from `variants` runs of `run` (each
// after `before`, not caught), taken in turn, so that the floor meets as
// much other content as the program: a few runs taken again and again would
// find their rows warm where the program's did not.
inline void floorOf(sqlite3* h, int runs, int variants, const std::function<void()>& before,
                    const std::function<void()>& run, ShownFigures& f)
{
    std::vector<std::vector<Caught>> sql;
    for (int i = 0; i < std::max(1, variants); ++i) {
        if (before)
            before();
        sql.push_back(caughtBound(h, run));
    }
    f.statements = sql.front().size();
    Floor floor(h);
    size_t turn = 0;
    f.floor = medianMs(runs, [&] {
        floor.run(sql[turn]);
        turn = (turn + 1) % sql.size();
    });
}

// Runs timed after one untimed: `before` readies each run (untimed), `path`
// is timed to its return (the program's time) and on until the event loop
// is idle (what the nurse sees), with its statements, and gives the window
// whose paints are counted (none: `window`'s); `after` takes away what it
// opened (untimed).  The medians go into `f`.
inline void timedRuns(sqlite3* h, int runs, QWidget* window, const std::function<void()>& before,
                      const std::function<QWidget*()>& path, const std::function<void()>& after, ShownFigures& f)
{
    std::vector<double> program, shown, sql;
    for (int i = 0; i <= runs; ++i) {
        if (before)
            before();
        runUntilIdle();
        PaintsOf painted(window);
        QElapsedTimer clock;
        clock.start();
        StatementClock statements(h);
        if (i > 0)
            CALLGRIND_TOGGLE_COLLECT;
        QWidget* opened = path();
        const double p = clock.nsecsElapsed() / 1e6;
        if (!window)
            painted.watch(opened);
        runUntilIdle();
        if (i > 0)
            CALLGRIND_TOGGLE_COLLECT;
        const double s = clock.nsecsElapsed() / 1e6;
        f.painted = painted.paints();
        if (i > 0) {
            program.push_back(p);
            shown.push_back(s);
            sql.push_back(statements.ms());
        }
        if (after) {
            after();
            runUntilIdle();
        }
    }
    CALLGRIND_DUMP_STATS_AT("program shown");
    f.program = median(program);
    f.shown = median(shown);
    f.sql = median(sql, -1);
}

// A path the nurse sees in an open window, timed run after run: `before`
// readies each run (the next code typed, another list shown; untimed, and
// shown), `path` is the nurse's key or click; the floor is taken from
// `variants` runs (by default as many as the timed runs).
inline ShownFigures measureShown(sqlite3* h, QWidget* window, int runs, const std::function<void()>& path,
                                 const std::function<void()>& before = {}, int variants = 0)
{
    ShownFigures f;
    timedRuns(h, runs, window, before, [&] {
        path();
        return window;
    }, {}, f);
    floorOf(
        h, runs, variants > 0 ? variants : runs,
        [&] {
            if (before)
                before();
            runUntilIdle();
        },
        [&] {
            path();
            runUntilIdle();
        },
        f);
    return f;
}

// A window opened, timed run after run: `before` readies each run (another
// baby in the chart; untimed), `open` makes and shows the window and gives
// it, `close` takes it away again (untimed); the floor is taken from
// `variants` runs (by default as many as the timed runs).
inline ShownFigures measureOpening(sqlite3* h, int runs, const std::function<void()>& before,
                                   const std::function<QWidget*()>& open, const std::function<void()>& close,
                                   int variants = 0)
{
    ShownFigures f;
    timedRuns(h, runs, nullptr, before, open, close, f);
    floorOf(h, runs, variants > 0 ? variants : runs, before, [&] {
        open();
        runUntilIdle();
        close();
        runUntilIdle();
    }, f);
    return f;
}

} // namespace benchkit
