// What one tick of each main-window poller costs on a large hospital: the
// procedure call alone, and the whole timer event (call, button, genie),
// each against the same statements on the engine alone.
//
//   bench_pollers [runs] [--admissions N] [--keep-folder DIR]
//
// The demo hospital beside N generated admissions (10 000 by default).  With
// --keep-folder the hospital is kept in DIR (and used again when DIR holds
// one).  A timer event's shown time is the tick and the main window's change
// painted; mean and 99th percentile below the table.  Each tick holds the
// nurse's next key while it runs: a key's budget, its statements at most
// 1.5x their floor.

#include "app/mdiOrMenu.h"
#include "components/currentuser.h"
#include "core/encryption.h"
#include "core/globals.h"
#include "hospitaldb/hospitaldb.h"

#include "benchkit.h"
#include "shown.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace benchkit;

namespace {

struct Figures {
    double mean, median, p99; // ms
};

Figures measure(int runs, const std::function<void()>& tick)
{
    for (int i = 0; i < 20; ++i) tick(); // warm the page cache and the statement cache
    std::vector<double> ms;
    ms.reserve(runs);
    QElapsedTimer t;
    for (int i = 0; i < runs; ++i) {
        t.start();
        tick();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double v : ms) sum += v;
    return {sum / runs, ms[runs / 2], ms[std::min(runs - 1, runs * 99 / 100)]};
}

} // namespace

int main(int argc, char** argv)
{
    startLikeTheProgram();
    QApplication a(argc, argv);
    const Options o = options(argc, argv, 2000);
    const int runs = o.runs;
    QString keep;
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], "--keep-folder") == 0)
            keep = QString::fromLocal8Bit(argv[i + 1]);
    QTemporaryDir tmp;
    const QString folder = keep.isEmpty() ? tmp.path() : keep;

    QElapsedTimer build;
    build.start();
    {
        auto c = hospitaldb::open(folder);
        if (hospitaldb::isEmpty(*c)) {
            hospitaldb::loadDemoData(*c, {core::encipherPassword});
            hospitaldb::generateLargeHospital(*c, o.admissions, 40, o.admissions * 4 / 5, o.seed);
        }
    }
    std::printf("hospital of %d admissions built in %lld ms (%s)\n", o.admissions, build.elapsed(), qPrintable(folder));

    components::clsCurrentuser user;
    user.PasswordDeptCodeValue = QStringLiteral("NICU");
    user.adoptConnection(hospitaldb::open(folder));
    if (!user.signIn(QStringLiteral("N01"), QStringLiteral("nicu2026"))) {
        std::fprintf(stderr, "sign-in failed\n");
        return 1;
    }
    db::Connection& c = user.SQLConnection();
    sqlite3* raw = handleOf(c);
    if (!raw) {
        std::fprintf(stderr, "the engine's handle is not reachable\n");
        return 1;
    }
    core::StationID = QStringLiteral("NIC");
    const QVariantList station{core::StationID};

    {
        db::Recordset r = c.native(QStringLiteral("SELECT (SELECT COUNT(*) FROM STATION.tbNurseCommunicationFile),"
                                                  " (SELECT COUNT(*) FROM STATION.tbNurseDischargeNotice),"
                                                  " (SELECT COUNT(*) FROM BILLING.tbBillClaimSlip)"));
        std::printf("request lines %lld, discharge notices %lld, claim slips %lld\n", r.field(0).toLongLong(),
                    r.field(1).toLongLong(), r.field(2).toLongLong());
    }

    printHead(o);
    bool ok = true;
    std::vector<std::pair<std::string, Figures>> details;
    // One path: the program's tick against its statements on the engine
    // alone; `window`: painted after the tick (shown).
    auto path = [&](const char* what, const std::function<void()>& tick, QWidget* window) {
        const std::vector<Caught> sql = caughtBound(raw, tick);
        const Figures f = measure(runs, tick);
        Floor floor(raw);
        const Figures e = measure(runs, [&] { floor.run(sql); });
        const double statements = statementsMs(raw, runs, tick);
        const double shown = window ? measure(runs, [&] {
                                          tick();
                                          paintPending(window);
                                      }).median
                                    : f.median;
        ok = printFigure(what, Budget::Key, shown, statements, sql.empty() ? -1 : e.median) && ok;
        details.emplace_back(what, f);
    };

    path("sp_Nurse_Get_Patient_ForDischarge 'NIC'",
         [&] { c.call(QStringLiteral("Station..sp_Nurse_Get_Patient_ForDischarge"), station); }, nullptr);
    path("sp_Nurse_Get_Patient_ClaimSlip 'NIC'",
         [&] { c.call(QStringLiteral("Station..sp_Nurse_Get_Patient_ClaimSlip"), station); }, nullptr);
    path("sp_Nurse_Get_ResultsAutoPrint 'NIC'",
         [&] { c.call(QStringLiteral("Station..sp_Nurse_Get_ResultsAutoPrint"), station); }, nullptr);
    path("sp_Nurse_Get_Patient_ForDischargeInstr... 'NICU'", [&] {
        c.call(QStringLiteral("Station..sp_Nurse_Get_Patient_ForDischargeInstructions_MedicationSheet"), {QStringLiteral("NICU")});
    }, nullptr);
    path("spNICU_LoadDischargeNoticeCount", [&] { c.call(QStringLiteral("STATION..spNICU_LoadDischargeNoticeCount")); }, nullptr);

    app::mdiOrMenu w;
    w.Agent1->Load(QStringLiteral("genie"), QCoreApplication::applicationDirPath() + QStringLiteral("/genie.acs"));
    w.Agent1->Load(QStringLiteral("merlin"), QCoreApplication::applicationDirPath() + QStringLiteral("/merlin.acs"));
    w.show();
    a.processEvents();
    path("tmrChkDischarge (rows; genie announces)", [&] { w.tmrChkDischarge_Timer(); }, &w);
    path("tmrChkClaimSlip", [&] { w.tmrChkClaimSlip_Timer(); }, &w);
    path("tmrComm", [&] { w.tmrComm_Timer(); }, &w);
    path("tmrDCRInstructions", [&] { w.tmrDCRInstructions_Timer(); }, &w);
    path("tmrNotice", [&] { w.tmrNotice_Timer(); }, &w);
    path("tmrDischarge (one blink)", [&] { w.tmrDischarge_Timer(); }, &w);

    std::printf("\nThe program's ticks, %d each (ms):\n", runs);
    for (const auto& [what, f] : details)
        std::printf("  %-52s mean %8.3f   median %8.3f   p99 %8.3f\n", what.c_str(), f.mean, f.median, f.p99);
    std::printf("Machine load (1, 5, 15 min) at the end: %s\n", qPrintable(loadAverage()));
    return ok ? 0 : 2;
}
