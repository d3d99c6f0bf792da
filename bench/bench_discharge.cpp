// Discharge and transfer on a large hospital, each against its budget, its
// statements against the same SQL run on the engine alone.
//
//   bench_discharge [runs] [--admissions N] [--seed N]
//
// The hospital: N admissions (10 000 by default), 3 000 discharge notices of which 300 are
// open (stays not yet discharged, not cleared), 500 maintained rooms.  Timed:
// opening the discharge order window (loaded, shown and painted), sending the
// order, a discharge from the list of patients ready for discharge with the
// list loaded again, a room transfer, and the list of discharge notices
// (loaded, shown and painted).  A save's floor is its own statements,
// prepared once, values bound in their own types, timed in turn with the
// program: a discharge on a stay of its own in every run, a transfer into
// the other room in turn, as the program does; the order is sent again for
// the same stay on both sides, as the program sends it (the stay's one
// notice takes the values anew).  The windows are timed until shown (the
// event loop run until idle); the order window opens for another stay with a
// sent order each time, drawn from the seed.

#include "chart/frmFinal.h"
#include "components/inhouse.h"
#include "core/encryption.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/shared.h"
#include "discharge/dischargesaves.h"
#include "discharge/frmDischargeComm.h"
#include "discharge/frmDischargeNotice.h"
#include "discharge/frmHBPS.h"
#include "hospitaldb/hospitaldb.h"
#include "platform/messages.h"

#include "benchkit.h"
#include "shown.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <vector>

namespace {

using namespace benchkit;

// 3 000 notices, 300 of them open on stays not discharged; 500 maintained
// rooms, 300 of them active.
void shapeHospital(db::Connection& c)
{
    c.nativeExecute(QStringLiteral("DELETE FROM STATION.tbNurseDischargeNotice WHERE rowid NOT IN (SELECT n.rowid FROM"
                                   " STATION.tbNurseDischargeNotice n JOIN PATIENT_DATA.tbPatient p ON p.IDNum = n.IDNum"
                                   " WHERE p.DcrDate IS NOT NULL ORDER BY n.rowid LIMIT 2700)"));
    c.nativeExecute(QStringLiteral("UPDATE STATION.tbNurseDischargeNotice SET StationID = 'NIC'"));
    c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseDischargeNotice (IDNum, SentBy, Noticedate, OrderedDate, BillUpTo,"
                                   " RecordStatus, PatientName, PatientType, StationID, GoodUpTo)"
                                   " SELECT IDNum, 'N01', datetime('now', '-' || (rowid % 600) || ' minutes'), AdmDate, AdmDate,"
                                   " CASE WHEN rowid % 2 = 0 THEN 'P' ELSE 'F' END, 'BENCH, BABY', 'I', 'NIC',"
                                   " datetime('now', '-1 hours') FROM PATIENT_DATA.tbPatient WHERE DcrDate IS NULL"
                                   " AND IDNum NOT IN (SELECT IDNum FROM STATION.tbNurseDischargeNotice) ORDER BY IDNum LIMIT 300"));
    c.nativeExecute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatientHistory (IDNum, ADMDiagnosis) SELECT IDNum, 'BENCH' FROM"
                                   " PATIENT_DATA.tbPatient WHERE IDNum NOT IN (SELECT IDNum FROM PATIENT_DATA.tbPatientHistory)"));
    c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseMaintainedRoom (IDNum, RoomID, StationID, RoomRate, Status, UpdatedBy,"
                                   " UpdatedDate) SELECT IDNum, 'PED-201', 'PED', 1800, CASE WHEN DcrDate IS NULL THEN 'A' ELSE 'D' END,"
                                   " 'N01', AdmDate FROM PATIENT_DATA.tbPatient WHERE IDNum NOT IN (SELECT IDNum FROM STATION.tbNurseMaintainedRoom)"
                                   " ORDER BY DcrDate IS NULL DESC, IDNum LIMIT 500"));
    c.nativeExecute(QStringLiteral("ANALYZE"));
}

// Whether the plan of the statement the program ran reads through an index.
bool readsThroughIndex(sqlite3* h, const std::string& sql, std::string* plan)
{
    sqlite3_stmt* s = nullptr;
    const std::string explain = "EXPLAIN QUERY PLAN " + sql;
    if (sqlite3_prepare_v2(h, explain.c_str(), -1, &s, nullptr) != SQLITE_OK)
        return true;
    bool scan = false;
    while (sqlite3_step(s) == SQLITE_ROW) {
        const std::string detail = reinterpret_cast<const char*>(sqlite3_column_text(s, 3));
        *plan += detail + "; ";
        if (detail.rfind("SCAN ", 0) == 0 && detail.find("USING") == std::string::npos)
            scan = true;
    }
    sqlite3_finalize(s);
    return !scan;
}

} // namespace

int main(int argc, char** argv)
{
    startLikeTheProgram();
    QApplication app(argc, argv);
    Options o = options(argc, argv, 50);
    o.runs = std::max(5, o.runs);
    const int runs = o.runs;
    const int admissions = std::max(1000, o.admissions);

    QTemporaryDir dir;
    auto conn = hospitaldb::open(dir.path());
    hospitaldb::loadDemoData(*conn, {core::encipherPassword});
    hospitaldb::generateLargeHospital(*conn, admissions, 600, admissions * 4 / 5, o.seed);
    shapeHospital(*conn);
    BenchUser user(*conn, QStringLiteral("N01"));
    sqlite3* raw = signInAtStation(*conn, user);
    if (!raw)
        return 1;
    msg::Script quiet;
    auto count = [&](const char* sql) { return conn->native(QString::fromLatin1(sql)).field(0).toLongLong(); };
    std::printf("Hospital: %lld admissions, %lld discharge notices (%lld open), %lld maintained rooms (%lld active)\n",
                count("SELECT COUNT(*) FROM PATIENT_DATA.tbPatient"), count("SELECT COUNT(*) FROM STATION.tbNurseDischargeNotice"),
                count("SELECT COUNT(*) FROM STATION.tbNurseDischargeNotice n JOIN PATIENT_DATA.tbPatient p ON p.IDNum = n.IDNum"
                      " WHERE n.ClearDate IS NULL AND p.DcrDate IS NULL"),
                count("SELECT COUNT(*) FROM STATION.tbNurseMaintainedRoom"),
                count("SELECT COUNT(*) FROM STATION.tbNurseMaintainedRoom WHERE Status = 'A'"));
    std::printf("Machine load (1, 5, 15 min) at the start: %s\n", qPrintable(loadAverage()));

    // The stays the cases work on: one with a sent order for the window and
    // the send, the stays billing printed for the discharges, one to move.
    const QString ordered = conn->native(QStringLiteral("SELECT IDNum FROM STATION.tbNurseDischargeNotice WHERE RecordStatus = 'F'"
                                                         " ORDER BY IDNum LIMIT 1")).field(0).toString();
    std::vector<QString> printed;
    for (db::Recordset r = conn->native(QStringLiteral("SELECT n.IDNum FROM STATION.tbNurseDischargeNotice n JOIN PATIENT_DATA.tbPatient p"
                                                       " ON p.IDNum = n.IDNum WHERE n.RecordStatus = 'P' AND p.DcrDate IS NULL ORDER BY n.IDNum"));
         !r.eof(); r.moveNext())
        printed.push_back(r.text(QStringLiteral("IDNum")));
    const QString moving = printed.back();
    printed.pop_back();
    if (printed.size() < static_cast<size_t>(2 * runs + 3)) {
        std::fprintf(stderr, "only %zu stays ready for discharge: use fewer runs\n", printed.size());
        return 1;
    }
    components::PatientSearch->ValidateAdmission(ordered);

    chart::frmFinal chart;
    chart.txtId->setText(ordered);
    chart.txtPatient->setText(QStringLiteral("BENCH, BABY"));
    core::PatientTypeCode = QStringLiteral("I");
    core::Get_ServerDate();
    const QString now = core::fmt::date12(core::ServerDate);
    const QVariantList order = {ordered, QStringLiteral("N01"), now, now, now, now, QStringLiteral("PREMATURITY"), QString(),
                                QStringLiteral("DR. BENCH 100"), QStringLiteral("FOR HOME"), QStringLiteral("F"),
                                QStringLiteral("BENCH, BABY"), QStringLiteral("I"), QStringLiteral("NIC")};
    discharge::frmDischargeComm list;
    size_t next = 0;
    int transfers = 0;
    const char* rooms[] = {"NIC-02", "NIC-03"};

    printHead(o);
    bool ok = true;
    // A save against its own statements under the fresh keys `freshKeys`
    // gives for each floor run.
    // Shown when `shows` is given (the window it refills), else the save alone.
    auto saving = [&](const char* what, const std::function<void()>& program,
                      const std::function<std::map<std::string, std::string>()>& freshKeys, QWidget* shows) {
        const std::vector<Caught> sql = caughtBound(raw, program);
        Floor floor(raw);
        const InTurn t = inTurn(runs, program, [&] { floor.run(sql, freshKeys()); }, {},
                                shows ? std::function<void()>([&] { paintPending(shows); }) : std::function<void()>());
        ok = printFigure(what, Budget::Save, shows ? t.shown : t.program, t.sql, t.floor) && ok;
        std::printf("  %d statements\n", static_cast<int>(sql.size()));
    };

    // A window opened until shown, each run readied by `before`.
    auto opening = [&](const char* what, const std::function<void()>& before, const std::function<QWidget*()>& open,
                       const std::function<void()>& close) {
        const ShownFigures f = measureOpening(raw, runs, before, open, close);
        ok = printFigure(what, Budget::Window, f.shown, f.sql, f.floor) && ok;
        std::printf("  %zu statements, %d widgets painted\n", f.statements, f.painted);
    };
    // Stays with a sent order, drawn from the seed.
    Draw draw(o.seed);
    std::vector<QString> orderedStays;
    {
        std::vector<QString> all;
        for (db::Recordset r = conn->native(QStringLiteral("SELECT IDNum FROM STATION.tbNurseDischargeNotice WHERE RecordStatus = 'F'"
                                                           " ORDER BY IDNum LIMIT 100"));
             !r.eof(); r.moveNext())
            all.push_back(r.text(QStringLiteral("IDNum")));
        for (int at : draw.distinct(6, static_cast<int>(all.size())))
            orderedStays.push_back(all[static_cast<size_t>(at)]);
    }
    size_t nextOrdered = 0;
    std::unique_ptr<discharge::frmHBPS> orderWindow;
    opening("open the discharge order window (shown)",
            [&] {
                const QString stay = orderedStays[nextOrdered++ % orderedStays.size()];
                components::PatientSearch->ValidateAdmission(stay);
                chart.txtId->setText(stay);
            },
            [&] {
                orderWindow = std::make_unique<discharge::frmHBPS>(chart);
                orderWindow->show();
                return static_cast<QWidget*>(orderWindow.get());
            },
            [&] { orderWindow.reset(); });
    chart.txtId->setText(ordered);
    components::PatientSearch->ValidateAdmission(ordered);
    saving("send the order", [&] { discharge::sendDischargeOrder(order); },
           [] { return std::map<std::string, std::string>{}; }, nullptr);

    // The list of patients ready for discharge on screen, as the nurse has it.
    list.show();
    app.processEvents();
    const std::string caughtStay = printed[next].toStdString();
    saving("discharge from the list, the list loaded again",
           [&] {
               core::Get_ServerDate();
               discharge::dischargeWithDiagnosis({printed[next++], core::fmt::date12(core::ServerDate), QStringLiteral("1"),
                                                  QStringLiteral("1"), QStringLiteral("N01"), QStringLiteral("NIC-01"),
                                                  QStringLiteral("D001")},
                                                 QStringLiteral("PREMATURITY, RESOLVED"));
               list.Load_PatientsForDischarge();
           },
           [&] { return std::map<std::string, std::string>{{caughtStay, printed[next++].toStdString()}}; }, &list);

    const std::string caughtRoom = rooms[transfers % 2];
    int floorTransfers = transfers + 1;
    saving("room transfer",
           [&] {
               core::Get_ServerDate();
               discharge::transferRoom(moving, QLatin1String(rooms[transfers++ % 2]), core::fmt::date12(core::ServerDate),
                                       QStringLiteral("N01"), 3500, QStringLiteral("NIC"));
           },
           [&] { return std::map<std::string, std::string>{{caughtRoom, rooms[floorTransfers++ % 2]}}; }, nullptr);

    std::unique_ptr<discharge::frmDischargeNotice> notices;
    opening("the list of discharge notices (shown)", {}, [&] {
        notices = std::make_unique<discharge::frmDischargeNotice>();
        notices->show();
        return static_cast<QWidget*>(notices.get());
    }, [&] { notices.reset(); });
    // The windows without their painting, and the lists' plans.
    std::printf("  for information, the windows loaded without being shown: order window %.3f ms, notice list %.3f ms\n",
                medianMs(runs, [&] { discharge::frmHBPS w(chart); }), medianMs(runs, [&] { discharge::frmDischargeNotice w; }));
    bool indexed = true;
    for (const auto& [what, call] : std::vector<std::pair<const char*, std::function<void()>>>{
             {"notice list", [&] { conn->call(QStringLiteral("STATION..spNICU_LoadDischargeNotice")); }},
             {"ready for discharge", [&] { conn->call(QStringLiteral("Station..sp_Nurse_Get_Patient_ForDischarge"), {QStringLiteral("NIC")}); }},
             {"maintained room", [&] { conn->call(QStringLiteral("STATION..sp_Nurse_Check_Maintained_Room"), {moving}); }},
             {"notice of an order", [&] { conn->call(QStringLiteral("STATION..Nurse_CheckDcrNotice"), {ordered}); }}}) {
        for (const std::string& sql : caught(raw, call)) {
            std::string plan;
            const bool through = readsThroughIndex(raw, sql, &plan);
            indexed = indexed && through;
            std::printf("  %-20s %s %s\n", what, through ? "index:" : "FULL READ:", plan.c_str());
        }
    }
    std::printf("Machine load (1, 5, 15 min) at the end: %s\n", qPrintable(loadAverage()));
    core::setCurrentUser(nullptr);
    return ok && indexed ? 0 : 2;
}
