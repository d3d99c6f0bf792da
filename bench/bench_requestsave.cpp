// Saving and sending requests: the save of 20 order lines with the
// departments' direct charging on, and the reload of the request status
// lists of an admission with 500 requests, each against its budget, its
// statements against the same SQL run on the engine alone (the save's own
// statements, prepared once, values bound
// in their own types, on rows of their own in every run: each line's later
// statements act on the row its insert made and its request number).
//
//   bench_requestsave [runs] [--admissions N]
//
// The demo hospital (beside N generated admissions, 10 000 by default); the admission 2611001 gets 500 request lines in every
// state.  The saved lines are x-ray, ultrasound, CT and heart-station exams
// (five each), every department charged at once; the laboratory request
// form that follows a save with laboratory lines is a report and not timed.

#include "chart/frmFinal.h"
#include "chart/orders/saverequests.h"
#include "chart/orders/sendrequests.h"
#include "components/inhouse.h"
#include "core/globals.h"
#include "core/shared.h"
#include "hospitaldb/hospitaldb.h"

#include "benchkit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <vector>

using namespace benchkit;

int main(int argc, char** argv)
{
    startLikeTheProgram();
    QApplication app(argc, argv);
    const Options o = options(argc, argv, 50);
    const int runs = o.runs;

    QTemporaryDir dir;
    // The demo hospital, then the rest at the size given.
    auto conn = generatedHospital(dir.path(), o, 60, hospitaldb::DemoOptions{});
    // 500 request lines of the admission: a fifth pending, the rest
    // processed, half of those resulted, some revoked.
    for (int i = 0; i < 500; ++i) {
        const char* status = i % 5 == 0 ? "" : (i % 7 == 0 ? "R" : "X");
        conn->nativeExecute(
            QStringLiteral("INSERT INTO STATION.tbNurseCommunicationFile (HospNum, IDNum, PatientType, ItemID, Amount, Quantity,"
                           " QuantityText, RequestDate, RevenueID, UserID, Description, StationID, Stat, RecordStatus, ProcessBy,"
                           " ProcessDate, ResultDate, ResultBy) VALUES ('100231', '2611001', 'I', ?, 150, 1, '1',"
                           " datetime('now', ?), ?, 'N02', ?, 'NIC', 'N', ?, ?, ?, ?, ?)"),
            {QStringLiteral("E%1").arg(i % 60), QStringLiteral("-%1 minutes").arg(i * 17), i % 2 ? QStringLiteral("LB") : QStringLiteral("XR"),
             QStringLiteral("BENCH EXAM %1").arg(i), QLatin1String(status), *status == 'X' ? QVariant(QStringLiteral("LAB")) : QVariant(),
             *status == 'X' ? QVariant(QStringLiteral("2026-12-01 08:00:00")) : QVariant(),
             *status == 'X' && i % 2 ? QVariant(QStringLiteral("2026-12-01 11:00:00")) : QVariant(),
             *status == 'X' && i % 2 ? QVariant(QStringLiteral("LAB")) : QVariant()});
    }
    conn->nativeExecute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET Requestnum = CAST(RequestSeq AS TEXT) WHERE Requestnum IS NULL"));
    conn->nativeExecute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET IsLBDirectCharging = 1, IsXRDirectCharging = 1,"
                                       " IsUSDirectCharging = 1, IsCTDirectCharging = 1, IsHSDirectCharging = 1"));
    const int requests = conn->native(QStringLiteral("SELECT COUNT(*) FROM STATION.tbNurseCommunicationFile WHERE IDNum = '2611001'")).field(0).toInt();

    BenchUser user(*conn);
    sqlite3* raw = signInAtStation(*conn, user);
    if (!raw)
        return 1;

    auto* c = new chart::frmFinal;
    c->txtId->setText(QStringLiteral("2611001"));
    c->txtPno->setText(QStringLiteral("100231"));
    c->Load_PatientHeader();
    chart::SendRequestsPage* page = chart::SendRequestsPage::of(*c);
    chart::OrderSave* save = chart::OrderSave::of(*c);

    std::printf("Hospital: the demo and %d generated admissions; admission 2611001 with %d request lines.\n", o.admissions,
                requests);
    printHead(o);
    bool ok = true;

    // ---- Saving 20 lines ----
    core::ValidatedUserID = QStringLiteral("N02");
    core::RequestingDoctorCode = QStringLiteral("D001");
    core::RequestingDoctorName = QStringLiteral("DR. JOSE REYES");
    static const char* depts[4] = {"XR", "US", "CT", "HS"};
    auto fill = [&] {
        page->orders().reset();
        for (int i = 0; i < 20; ++i) {
            chart::OrderLine l;
            l[chart::OrderCol::DEPT] = QLatin1String(depts[i % 4]);
            l[chart::OrderCol::CODE] = QStringLiteral("B%1").arg(i);
            l[chart::OrderCol::DESCRIPTION] = QStringLiteral("BENCH LINE %1").arg(i);
            l[chart::OrderCol::QTY] = QStringLiteral("1");
            l[chart::OrderCol::AMOUNT] = QStringLiteral(" 450");
            l[chart::OrderCol::STAT] = QStringLiteral("N");
            l[chart::OrderCol::SPECIMEN] = QStringLiteral("0");
            page->orders().add(l);
        }
    };
    auto saveOnce = [&] {
        if (!save->Save_Requests()) {
            std::fprintf(stderr, "the save failed\n");
            std::exit(1);
        }
    };
    fill();
    const std::vector<Caught> saveSql = caughtBound(raw, saveOnce);
    Floor floor(raw);
    auto floorOnce = [&] {
        runOnOwnRows(floor, raw, saveSql, {}, "INSERT INTO STATION_tbNurseCommunicationFile", "RequestSeq = ?");
    };
    // Both sides in turn, so that both write into a table of the same size.
    // No window of its own here: the save alone.
    const InTurn t = inTurn(runs, saveOnce, floorOnce, fill);
    ok = printFigure("save 20 lines, direct charging on", Budget::Save, t.program, t.sql, t.floor) && ok;
    std::printf("  %d statements\n", static_cast<int>(saveSql.size()));
        {
            // Every line either side wrote is numbered and logged: the floor's
            // later statements acted on the rows it inserted.
            const db::Recordset r = conn->native(QStringLiteral("SELECT COUNT(*), SUM(Requestnum IS NULL OR LogNo IS NULL)"
                                                                " FROM STATION.tbNurseCommunicationFile WHERE IDNum = ? AND Description LIKE ?"),
                                                 {QStringLiteral("2611001"), QStringLiteral("BENCH LINE %")});
            std::printf("  %lld lines saved by both sides, %lld of them without their number or log entry\n",
                        r.field(0).toLongLong(), r.field(1).toLongLong());
        }

    // ---- Reloading the status lists ----
    auto reload = [&] { c->Get_CanPenProc(); };
    const AgainstEngine reloadT = againstEngine(raw, runs, reload);
    ok = printFigure("reload the status lists (Get_CanPenProc)", Budget::Window, reloadT.program, reloadT.sql, reloadT.engine)
         && ok;
    std::printf("  %d statements\n", static_cast<int>(reloadT.statements));
    if (o.show) {
        for (const Caught& st : caughtBound(raw, reload)) {
            std::printf("  %s\n", st.sql.c_str());
            for (const std::string& line : planOf(raw, st.sql))
                std::printf("    %s\n", line.c_str());
        }
        for (const Caught& st : saveSql)
            {
                std::printf("  %s\n", st.sql.c_str());
                for (const std::string& line : planOf(raw, st.sql))
                    std::printf("    %s\n", line.c_str());
            }
    }

    std::printf("Machine load (1, 5, 15 min) at the end: %s\n", qPrintable(loadAverage()));
    delete c;
    components::PatientSearch.reset();
    components::ActRequest.reset();
    core::setCurrentUser(nullptr);
    return ok ? 0 : 2;
}
