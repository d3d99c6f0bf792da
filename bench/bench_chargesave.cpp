// Saving charges, cancelling one and the CDF of a long bill, each against
// the same SQL run on the engine alone.
//
//   bench_chargesave [runs]
//
// The demo hospital; a save of 30 rows (20 stock items from two locations,
// 10 services) under one charge slip, in one transaction; the cancellation of
// one posted service line; the CDF of an admission with 5 000 bill lines.

#include "charges/cdf.h"
#include "charges/chargesave.h"
#include "charges/frmCdfViewing.h"
#include "components/drugs.h"
#include "components/inhouse.h"
#include "core/globals.h"
#include "core/shared.h"
#include "hospitaldb/hospitaldb.h"
#include "platform/db/dialect.h"
#include "platform/messages.h"

#include "benchkit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <vector>

namespace {

using namespace benchkit;


QStringList row(const QStringList& cells)
{
    QStringList r = cells;
    while (r.size() < 16)
        r << QString();
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    startLikeTheProgram();
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 100;

    QTemporaryDir dir;
    auto conn = hospitaldb::open(dir.path());
    hospitaldb::loadDemoData(*conn, {});
    BenchUser user(*conn, QStringLiteral("N02"));
    sqlite3* raw = signInAtStation(*conn, user);
    components::DrugCore = std::make_unique<components::clsDrug>();
    if (!raw)
        return 1;
    msg::Script quiet;
    std::printf("Machine load (1, 5, 15 min) at the start: %s\n", qPrintable(loadAverage()));

    // 5 000 bill lines for the CDF: every revenue code the computation knows.
    const char* codes[] = {"CP", "PH", "CS", "NS", "OR", "XR", "LB", "PT", "NE", "HS", "PA", "PN", "SS", "Z1", "PY", "CD", "MD", "HX"};
    conn->nativeExecute(QStringLiteral("BEGIN"));
    for (int i = 0; i < 5000; ++i)
        conn->nativeExecute(QStringLiteral("INSERT INTO BILLING.tbBillDailyBill (HospNum, IDNum, RevenueID, Amount, LocationID,"
                                           " hemorequest, ItemID, DrCr, LGRP, TransType) VALUES ('100267', '2611004', ?, ?, ?, ?, ?, '', '', 'D')"),
                            {codes[i % 18], (i % 7 == 0 ? -1 : 1) * (50.0 + i % 400), QString::number(90 + i % 30), i % 50 == 0 ? 1 : 0,
                             QStringLiteral("SS%1").arg(i % 5)});
    conn->nativeExecute(QStringLiteral("COMMIT"));

    charges::ChargeWindowHeader h;
    h.txtId = QStringLiteral("2611003");
    h.txtPno = QStringLiteral("100252");
    h.txtRoom = h.AdmissionRoom = QStringLiteral("NIC-03");
    h.lblDeptCode = QStringLiteral("NIC");
    charges::ChargeRows rows;
    const char* stock[][3] = {{"PH", "10001", "93"}, {"PH", "10002", "93"}, {"PH", "10003", "93"}, {"PH", "10004", "93"},
                              {"PH", "10005", "93"}, {"PH", "10006", "93"}, {"PH", "10007", "93"}, {"PH", "10008", "93"},
                              {"PH", "10009", "93"}, {"PH", "10010", "93"}, {"CS", "20001", "41"}, {"CS", "20002", "41"},
                              {"CS", "20003", "41"}, {"CS", "20004", "41"}, {"CS", "20005", "41"}, {"CS", "20006", "41"},
                              {"CS", "20007", "41"}, {"CS", "20008", "41"}, {"CS", "20009", "41"}, {"CS", "20011", "41"}};
    for (const auto& s : stock)
        rows.entry.push_back(row({QStringLiteral(" 1"), QString::fromLatin1(s[0]), QString::fromLatin1(s[1]), QStringLiteral("ITEM"),
                                  QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("10"), QString::fromLatin1(s[2]),
                                  QStringLiteral("AR")}));
    for (int i = 1; i <= 10; ++i)
        rows.entry.push_back(row({QStringLiteral(" 1"), QStringLiteral("NS"), QStringLiteral("301%1").arg(i, 2, 10, QLatin1Char('0')),
                                  QStringLiteral("SERVICE"), QStringLiteral("1"), QStringLiteral("450"), QStringLiteral("450"),
                                  QString(), QStringLiteral("4130-01")}));
    rows.complete.assign(rows.entry.size(), true);
    rows.entry.push_back(row({QStringLiteral(" 31")}));
    rows.complete.push_back(false);

    // Lines to cancel, one per run (and one for the trace).
    std::vector<QString> slips;
    charges::ChargeRows one;
    one.entry = {row({QStringLiteral(" 1"), QStringLiteral("NS"), QStringLiteral("30102"), QStringLiteral("IV INSERTION"),
                      QStringLiteral("1"), QStringLiteral("450"), QStringLiteral("450"), QString(), QStringLiteral("4130-01")}),
                 row({QStringLiteral(" 2")})};
    one.complete = {true, false};
    for (int i = 0; i < 2 * runs + 4; ++i)
        slips.push_back(charges::PostCharges(h, one, core::ServerDate, QStringLiteral("N02")).slip);
    size_t nextCancel = 0;
    auto cancelOne = [&] {
        charges::PostCancellation(h, {QStringLiteral("NS"), QStringLiteral("30102"), QStringLiteral("1"), QStringLiteral("450"),
                                      slips[nextCancel++], QString(), QString()},
                                  core::ServerDate, QStringLiteral("N01"), QString(), QStringLiteral("bench"));
    };

    // The first CDF of the run, before any other long result was read.
    QElapsedTimer firstClock;
    firstClock.start();
    charges::Compute_CDF(QStringLiteral("2611004"), QStringLiteral("100267"));
    const double firstCdfMs = firstClock.nsecsElapsed() / 1e6;

    struct Case {
        const char* what;
        std::function<void()> program;
        double limitMs;
    };
    const Case cases[] = {
        {"save of 30 rows (20 stock items, 10 services)", [&] { charges::PostCharges(h, rows, core::ServerDate, QStringLiteral("N02")); }, 100},
        {"cancel one posted charge", cancelOne, 1e9},
        {"CDF of an admission with 5 000 bill lines", [&] { charges::Compute_CDF(QStringLiteral("2611004"), QStringLiteral("100267")); }, 1e9},
    };
    std::printf("\nMedians of %d runs.  program: through the save, cancellation and CDF; engine: the same statements on SQLite alone.\n", runs);
    std::printf("\n%-50s %6s %10s %10s %6s\n", "", "stmts", "program ms", "engine ms", "ratio");
    bool ok = true;
    for (const Case& c : cases) {
        const AgainstEngine t = againstEngine(raw, runs, c.program);
        const double program = t.program, engine = t.engine, ratio = t.ratio();
        const bool met = program < c.limitMs && ratio <= 2;
        ok = ok && met;
        std::printf("%-50s %6d %10.3f %10.3f %6.2f  %s\n", c.what, static_cast<int>(t.statements), program, engine, ratio,
                    met ? "met" : "NOT MET");
    }
    std::printf("  targets: the save under 100 ms; each at most 2x the engine\n");
    std::printf("  the CDF's bill procedure alone, through the connection: %.3f ms\n", medianMs(runs, [&] {
        conn->call(QStringLiteral("billing..sp_billing_search_for_patient_transactions_Kidney"), {QStringLiteral("2611004"), QString()});
    }));
    std::printf("  the first CDF of the run (memory for a long result not yet taken): %.3f ms\n", firstCdfMs);
    std::printf("  the CDF details dialog built and filled from the last amounts (no statement): %.3f ms\n", medianMs(runs, [&] {
        charges::frmCdfViewing details;
    }));
    std::printf("Machine load (1, 5, 15 min) at the end: %s\n", qPrintable(loadAverage()));
    components::DrugCore.reset();
    core::setCurrentUser(nullptr);
    return ok ? 0 : 2;
}
