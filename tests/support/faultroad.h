#pragma once
// Runs one road of a window (what a button, a click or an activation sets
// going) once for each statement it makes, that statement made to fail:
// n = 1, 2, ... until a run makes fewer than n statements, which is the road
// whole.  The road runs through the program's one error path, so an error
// that no procedure handles is seen as what it is for the nurse: the end of
// the program.

#include "app/errors.h"
#include "platform/db/connection.h"
#include "platform/messages.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <functional>
#include <vector>

namespace testsupport {

struct FaultRun {
    int failedAt = 0;    // the statement made to fail; 0 for the whole road
    int statements = 0;  // statements the road made
    bool ended = false;  // an error no procedure handled ended the program
    QStringList shown;   // the texts of the messages shown on the road
    // The message that tells the failure: the last one shown.
    QString told() const { return shown.isEmpty() ? QString() : shown.last(); }
};

struct FaultRoad {
    std::vector<FaultRun> failed; // one run per statement of the road
    FaultRun whole;               // the run in which nothing failed
};

// `prepare` runs before each try with no failure armed (it opens the window,
// types the rows...); then statement n of `road` fails (with db::Busy when
// `busy`); then `check` sees the run, with the database as the run left it.
// `limit` bounds a road that never ends.
inline FaultRoad failEachStatement(db::Connection& c, msg::Script& messages, const std::function<void()>& prepare,
                                   const std::function<void()>& road, const std::function<void(const FaultRun&)>& check,
                                   bool busy = false, int limit = 300)
{
    FaultRoad out;
    for (int n = 1; n <= limit; ++n) {
        if (prepare)
            prepare();
        messages.clear();
        FaultRun run;
        run.failedAt = n;
        app::setEndProgram([&run] { run.ended = true; });
        const int before = c.statementsRun();
        c.failStatement(n, busy);
        app::runGuarded(road);
        c.failStatement(0);
        app::setEndProgram(nullptr);
        run.statements = c.statementsRun() - before;
        run.shown = messages.texts();
        if (run.statements < n)
            run.failedAt = 0;
        if (check)
            check(run);
        if (run.failedAt == 0) {
            out.whole = run;
            break;
        }
        out.failed.push_back(run);
    }
    return out;
}

// Checks one run as the nurse meets it: the program went on, and the fault
// was told.  Each message that tells it starts with one of `leads` while
// nothing was written (or is the busy save's own text), and with `saved`
// once the write is in the database, never asking to try again.  The
// validation dialog tells a failure of its own check bare and asks again:
// that message passes.  `readLeads` are the leads of reads that may fail
// while the save goes on (an activation under the validation dialog).
inline void expectToldRight(const FaultRun& run, const QStringList& leads, const QString& saved, bool written,
                            const QStringList& readLeads = {})
{
    SCOPED_TRACE("failure at statement " + std::to_string(run.failedAt));
    EXPECT_FALSE(run.ended) << run.told().toStdString();
    if (run.failedAt == 0)
        return;
    const QString busy = db::Busy().description();
    const QString busyAfterSave = msg::afterSaveReason(db::Busy());
    int told = 0;
    for (const QString& t : run.shown) {
        if (!t.contains(QStringLiteral("Injected fault: statement")) && !t.contains(busy) && t != db::Busy::saveText()
            && !t.contains(busyAfterSave))
            continue;
        ++told;
        if (t.startsWith(QStringLiteral("Injected fault")) || t == busy)
            continue;
        bool read = false;
        for (const QString& lead : readLeads)
            read = read || t.startsWith(lead);
        if (read)
            continue;
        if (written) {
            EXPECT_TRUE(!saved.isEmpty() && t.startsWith(saved)) << t.toStdString();
            EXPECT_FALSE(t.contains(QStringLiteral("try again"))) << t.toStdString();
            continue;
        }
        bool led = t == db::Busy::saveText();
        for (const QString& lead : leads)
            led = led || t.startsWith(lead);
        EXPECT_TRUE(led) << t.toStdString();
    }
    EXPECT_GT(told, 0) << "the failure is told: " << run.shown.join(QLatin1Char('|')).toStdString();
}

} // namespace testsupport
