// A database error on any road of a running shift is told, and the program
// goes on: the nurse's unsaved work in her other windows is never lost to it.

#include "errorroads.h"

TEST_F(ErrorRoads, EveryRoadTellsTheErrorAndTheProgramGoesOn)
{
    std::vector<ErrorRoad> roads;
    for (auto rows : {chartErrorRoads(*this), billingErrorRoads(*this), sweptErrorRoads(*this), mainWindowErrorRoads(*this)})
        for (ErrorRoad& r : rows)
            roads.push_back(std::move(r));
    for (const ErrorRoad& r : roads) {
        SCOPED_TRACE(r.name);
        const testsupport::FaultRoad road = testsupport::failEachStatement(
            connection(), script(), r.prepare, r.road,
            [&](const testsupport::FaultRun& run) {
                if (r.mayBeQuiet && run.shown.isEmpty()) {
                    EXPECT_FALSE(run.ended) << "failure at statement " << run.failedAt;
                } else {
                    testsupport::expectToldRight(run, r.leads, QString(), false);
                }
                if (r.check)
                    r.check(run);
            },
            r.busy);
        EXPECT_FALSE(road.failed.empty()) << "the road makes a statement";
    }
}
