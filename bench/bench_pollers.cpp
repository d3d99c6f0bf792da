// What one tick of each main-window poller costs on a large hospital:
// the procedure call alone, and the whole timer event (call, button, genie).
//
//   bench_pollers [admissions=10000] [keep-folder]

#include "app/mdiOrMenu.h"
#include "components/currentuser.h"
#include "core/encryption.h"
#include "core/globals.h"
#include "hospitaldb/hospitaldb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

struct Figures {
    double mean, median, p99;
};

Figures measure(int runs, const std::function<void()>& tick)
{
    for (int i = 0; i < 20; ++i) tick(); // warm the page cache and the statement cache
    std::vector<double> us;
    us.reserve(runs);
    QElapsedTimer t;
    for (int i = 0; i < runs; ++i) {
        t.start();
        tick();
        us.push_back(t.nsecsElapsed() / 1000.0);
    }
    std::sort(us.begin(), us.end());
    double sum = 0;
    for (double v : us) sum += v;
    return {sum / runs, us[runs / 2], us[std::min(runs - 1, runs * 99 / 100)]};
}

void report(const char* what, const Figures& f)
{
    std::printf("%-62s mean %8.1f us   median %8.1f us   p99 %8.1f us\n", what, f.mean, f.median, f.p99);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication a(argc, argv);
    const int admissions = argc > 1 ? std::max(100, std::atoi(argv[1])) : 10000;
    QTemporaryDir tmp;
    const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : tmp.path();

    QElapsedTimer build;
    build.start();
    {
        auto c = hospitaldb::open(folder);
        if (hospitaldb::isEmpty(*c)) {
            hospitaldb::loadDemoData(*c, {core::encipherPassword});
            hospitaldb::generateLargeHospital(*c, admissions, 40, admissions * 4 / 5);
        }
    }
    std::printf("hospital of %d admissions built in %lld ms (%s)\n", admissions, build.elapsed(), qPrintable(folder));

    components::clsCurrentuser user;
    user.PasswordDeptCodeValue = QStringLiteral("NICU");
    user.adoptConnection(hospitaldb::open(folder));
    if (!user.signIn(QStringLiteral("N01"), QStringLiteral("nicu2026"))) {
        std::fprintf(stderr, "sign-in failed\n");
        return 1;
    }
    db::Connection& c = user.SQLConnection();
    core::StationID = QStringLiteral("NIC");
    const QVariantList station{core::StationID};

    {
        db::Recordset r = c.native(QStringLiteral("SELECT (SELECT COUNT(*) FROM STATION.tbNurseCommunicationFile),"
                                                  " (SELECT COUNT(*) FROM STATION.tbNurseDischargeNotice),"
                                                  " (SELECT COUNT(*) FROM BILLING.tbBillClaimSlip)"));
        std::printf("request lines %lld, discharge notices %lld, claim slips %lld\n\n", r.field(0).toLongLong(),
                    r.field(1).toLongLong(), r.field(2).toLongLong());
    }

    const int runs = 2000;
    std::printf("The procedure alone (%d calls each):\n", runs);
    report("sp_Nurse_Get_Patient_ForDischarge 'NIC'",
           measure(runs, [&] { c.call(QStringLiteral("Station..sp_Nurse_Get_Patient_ForDischarge"), station); }));
    report("sp_Nurse_Get_Patient_ClaimSlip 'NIC'",
           measure(runs, [&] { c.call(QStringLiteral("Station..sp_Nurse_Get_Patient_ClaimSlip"), station); }));
    report("sp_Nurse_Get_ResultsAutoPrint 'NIC'",
           measure(runs, [&] { c.call(QStringLiteral("Station..sp_Nurse_Get_ResultsAutoPrint"), station); }));
    report("sp_Nurse_Get_Patient_ForDischargeInstructions_MedicationSheet 'NICU'", measure(runs, [&] {
               c.call(QStringLiteral("Station..sp_Nurse_Get_Patient_ForDischargeInstructions_MedicationSheet"),
                      {QStringLiteral("NICU")});
           }));
    report("spNICU_LoadDischargeNoticeCount",
           measure(runs, [&] { c.call(QStringLiteral("STATION..spNICU_LoadDischargeNoticeCount")); }));

    std::printf("\nThe whole timer event on the main window (%d ticks each):\n", runs);
    app::mdiOrMenu w;
    w.Agent1->Load(QStringLiteral("genie"), QCoreApplication::applicationDirPath() + QStringLiteral("/genie.acs"));
    w.Agent1->Load(QStringLiteral("merlin"), QCoreApplication::applicationDirPath() + QStringLiteral("/merlin.acs"));
    report("tmrChkDischarge (rows; genie announces)", measure(runs, [&] { w.tmrChkDischarge_Timer(); }));
    report("tmrChkClaimSlip", measure(runs, [&] { w.tmrChkClaimSlip_Timer(); }));
    report("tmrComm", measure(runs, [&] { w.tmrComm_Timer(); }));
    report("tmrDCRInstructions", measure(runs, [&] { w.tmrDCRInstructions_Timer(); }));
    report("tmrNotice", measure(runs, [&] { w.tmrNotice_Timer(); }));
    report("tmrDischarge (one blink)", measure(runs, [&] { w.tmrDischarge_Timer(); }));
    return 0;
}
