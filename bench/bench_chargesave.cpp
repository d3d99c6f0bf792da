// Saving charges, cancelling one and the CDF of a long bill, each against its
// budget, its statements against the same SQL run on the engine alone; the
// charge window's Save from the nurse's OK on the validation up to the list
// shown again.
//
//   bench_chargesave [runs] [--admissions N] [--seed N] [--show]
//
// The window's Save is timed to its list loaded (program) and until the
// event loop is idle after it (shown, the list read again when the window is
// activated included); its floor is the statements of that whole span, run
// after the same moment of the nurse's typing as the program's save; --show
// prints those statements.  Under callgrind (--collect-atstart=no) each timed run
// is dumped as "program shown" (from the OK until the event loop is idle)
// and its statements on the engine alone as "floor".
// The demo hospital (beside N generated admissions, 10 000 by default); a
// save of 30 rows (20 stock items from two locations, 10 services, in an
// order drawn from the seed) under one charge slip, in one transaction; the
// cancellation of one posted service line; the CDF of an admission with
// 5 000 bill lines (amounts drawn from the seed) computed and its details
// window shown.  A save's floor is the save's own statements, prepared once,
// values bound in their own types, under a charge slip of its own in every
// run; the two sides are timed in turn, each side's rows taken out after it.

#include "charges/cdf.h"
#include "charges/chargesave.h"
#include "charges/frmCdfViewing.h"
#include "charges/frmCharge.h"
#include "charges/slipnumbers.h"
#include "core/encryption.h"
#include "core/frmTransaction_UserValidation.h"
#include "components/drugs.h"
#include "components/inhouse.h"
#include "core/globals.h"
#include "core/shared.h"
#include "hospitaldb/hospitaldb.h"
#include "platform/db/dialect.h"
#include "platform/entrygrid.h"
#include "platform/flexgrid.h"
#include "platform/messages.h"

#include "benchkit.h"
#include "chargelines.h"
#include "shown.h"
#include "validation.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <vector>

namespace {

using namespace benchkit;



} // namespace

int main(int argc, char** argv)
{
    startLikeTheProgram();
    QApplication app(argc, argv);
    const Options o = options(argc, argv, 100);
    const int runs = o.runs;

    QTemporaryDir dir;
    // The demo hospital, then the rest at the size given.
    auto conn = generatedHospital(dir.path(), o, 60, hospitaldb::DemoOptions{core::encipherPassword});
    BenchUser user(*conn, QStringLiteral("N02"));
    sqlite3* raw = signInAtStation(*conn, user);
    components::DrugCore = std::make_unique<components::clsDrug>();
    if (!raw)
        return 1;
    msg::Script quiet;
    std::printf("Hospital: the demo and %d generated admissions\n", o.admissions);
    std::printf("Machine load (1, 5, 15 min) at the start: %s\n", qPrintable(loadAverage()));

    // 5 000 bill lines for the CDF: every revenue code the computation knows.
    const char* codes[] = {"CP", "PH", "CS", "NS", "OR", "XR", "LB", "PT", "NE", "HS", "PA", "PN", "SS", "Z1", "PY", "CD", "MD", "HX"};
    conn->nativeExecute(QStringLiteral("BEGIN"));
    Draw draw(o.seed);
    for (int i = 0; i < 5000; ++i)
        conn->nativeExecute(QStringLiteral("INSERT INTO BILLING.tbBillDailyBill (HospNum, IDNum, RevenueID, Amount, LocationID,"
                                           " hemorequest, ItemID, DrCr, LGRP, TransType) VALUES ('100267', '2611004', ?, ?, ?, ?, ?, '', '', 'D')"),
                            {codes[draw.below(18)], (draw.below(7) == 0 ? -1 : 1) * (50.0 + draw.below(400)), QString::number(90 + i % 30), i % 50 == 0 ? 1 : 0,
                             QStringLiteral("SS%1").arg(i % 5)});
    conn->nativeExecute(QStringLiteral("COMMIT"));

    charges::ChargeWindowHeader h;
    h.txtId = QStringLiteral("2611003");
    h.txtPno = QStringLiteral("100252");
    h.txtRoom = h.AdmissionRoom = QStringLiteral("NIC-03");
    h.lblDeptCode = QStringLiteral("NIC");
    charges::ChargeRows rows = thirtyChargeLines(QStringLiteral("4130-01"));
    for (size_t i = rows.entry.size(); i > 1; --i)
        std::swap(rows.entry[i - 1], rows.entry[static_cast<size_t>(draw.below(static_cast<int>(i)))]);
    rows.entry.push_back(chargeRow({QStringLiteral(" 31")}));
    rows.complete.push_back(false);

    // Lines to cancel, one per run (and one for the trace).
    std::vector<QString> slips;
    charges::ChargeRows one;
    one.entry = {chargeRow({QStringLiteral(" 1"), QStringLiteral("NS"), QStringLiteral("30102"), QStringLiteral("IV INSERTION"),
                      QStringLiteral("1"), QStringLiteral("450"), QStringLiteral("450"), QString(), QStringLiteral("4130-01")}),
                 chargeRow({QStringLiteral(" 2")})};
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

    // ---- The save of 30 rows, against its own statements under a fresh slip ----
    printHead(o);
    auto post = [&] { return charges::PostCharges(h, rows, core::ServerDate, QStringLiteral("N02")); };
    QString caughtSlip;
    const std::vector<Caught> saveSql = caughtBound(raw, [&] { caughtSlip = post().slip; });
    // Both sides in turn, each side's rows taken out after it: both write
    // into tables of the same size.
    const TakeOut saveRows(raw, saveSql);
    saveRows();
    qint64 freshSlip = 900000000;
    Floor saveFloor(raw);
    const InTurn saveT = inTurn(runs, [&] { post(); }, [&] {
        saveFloor.run(saveSql, {{caughtSlip.toStdString(), charges::chargeSlipNumber(++freshSlip).toStdString()}});
    }, {}, {}, saveRows);
    // No window of its own here: the save alone.
    bool ok = printFigure("save of 30 rows (20 stock, 10 services)", Budget::Save, saveT.program, saveT.sql, saveT.floor);
    std::printf("  %d statements; rows taken out after each side from %s\n", static_cast<int>(saveSql.size()),
                saveRows.tables().c_str());

    // ---- The window's Save: OK on the validation up to the list shown ----
    conn->nativeExecute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET IsPrintChargeSlip = 0"));
    // On another baby, whose list holds the demo's lines and the 30 of a run.
    charges::frmCharge& w = charges::frmCharge::instance();
    w.txtId->setText(QStringLiteral("2611001"));
    w.txtPno->setText(QStringLiteral("100231"));
    w.txtRoom->setText(QStringLiteral("NIC-01"));
    w.lblDeptCode->setText(h.lblDeptCode);
    w.headerChanged();
    w.resize(1010, 640);
    w.show();
    w.Get_Charges();
    app.processEvents();
    auto fillWindow = [&] {
        ui::EntryGrid& g = w.entry().grid();
        for (size_t i = 0; i + 1 < rows.entry.size(); ++i) {
            const int row = static_cast<int>(i) + 1;
            while (g.Rows() <= row)
                g.appendRow();
            for (int c = 1; c < rows.entry[i].size() && c < g.Cols(); ++c)
                g.setTextMatrix(row, c, rows.entry[i][c]);
        }
    };
    // The validation is answered as the nurse does; the clock starts at her OK.
    std::unique_ptr<CatchBound> catching;
    std::unique_ptr<StatementClock> statements; // of a timed run, from the OK
    bool catchNext = false, timedRun = false;
    AnswersValidation validator(QStringLiteral("N02"), QStringLiteral("babycare"));
    validator.atOk = [&] {
        if (catchNext)
            catching = std::make_unique<CatchBound>(raw);
        if (timedRun)
            statements = std::make_unique<StatementClock>(raw);
        // Under callgrind a timed run is counted from her OK until shown.
        if (timedRun)
            CALLGRIND_TOGGLE_COLLECT;
    };
    QElapsedTimer& fromOk = validator.fromOk;
    // The list the nurse sees keeps its length: the lines each run posted are
    // taken out again after it (on both sides, untimed).
    const qint64 lastLine = conn->native(QStringLiteral("SELECT IFNULL(MAX(\"LineNo\"), 0) FROM BILLING.tbBillDailyBill")).field(0).toLongLong();
    const qint64 lastCard = conn->native(QStringLiteral("SELECT IFNULL(MAX(SequenceNumber), 0) FROM INVENTORY.tbInvStockcard")).field(0).toLongLong();
    auto takeOut = [&] {
        conn->nativeExecute(QStringLiteral("DELETE FROM BILLING.tbBillDailyBill WHERE \"LineNo\" > ?"), {lastLine});
        conn->nativeExecute(QStringLiteral("DELETE FROM INVENTORY.tbInvStockcard WHERE SequenceNumber > ?"), {lastCard});
    };
    // Loaded: from the OK to the list in the grid again (the validation
    // dialog closed, the save, the entry grid begun again, the list read and
    // filled); shown: the same and the event loop run until idle (the window
    // activated again, whatever it reads then, the list painted).  The
    // statements are caught up to the shown end.
    struct WindowTimes {
        double loaded = 0, shown = 0, sql = -1;
    };
    int painted = 0; // widgets of the window painted in the last run
    auto windowSave = [&] {
        quiet.answer(msg::Answer::Yes);
        WindowTimes t;
        PaintsOf paints(&w);
        w.Command1[0]->click();
        t.loaded = fromOk.nsecsElapsed() / 1e6;
        runUntilIdle();
        t.shown = fromOk.nsecsElapsed() / 1e6;
        if (timedRun)
            CALLGRIND_TOGGLE_COLLECT;
        painted = paints.paints();
        if (catching)
            catching->stop();
        if (statements)
            t.sql = statements->ms();
        statements.reset();
        return t;
    };
    auto readyWindow = [&] {
        takeOut();
        fillWindow();
        runUntilIdle();
    };
    readyWindow();
    windowSave();
    readyWindow();
    catchNext = true;
    windowSave();
    catchNext = false;
    const std::vector<Caught> windowSql = std::move(catching->statements);
    catching.reset();
    QString windowSlip;
    for (const Caught& c : windowSql)
        for (const Bound& b : c.values)
            if (windowSlip.isEmpty() && b.type == SQLITE_TEXT && QString::fromStdString(b.bytes).endsWith(QChar(0x00D1)))
                windowSlip = QString::fromStdString(b.bytes);
    // Both sides in turn.
    Floor windowFloor(raw);
    std::vector<double> windowSqlTimes, windowShownTimes, windowFloorTimes, warmFloorTimes;
    for (int i = 0; i < runs; ++i) {
        readyWindow();
        timedRun = true;
        const WindowTimes t = windowSave();
        timedRun = false;
        CALLGRIND_DUMP_STATS_AT("program shown");
        windowSqlTimes.push_back(t.sql);
        windowShownTimes.push_back(t.shown);
        takeOut();
        // The floor starts as the program's save does: after the moment of
        // the nurse's typing, the process idle and its caches cooling.
        nurseTyping();
        QElapsedTimer clock;
        clock.start();
        CALLGRIND_TOGGLE_COLLECT;
        windowFloor.run(windowSql, {{windowSlip.toStdString(), charges::chargeSlipNumber(++freshSlip).toStdString()}});
        CALLGRIND_TOGGLE_COLLECT;
        windowFloorTimes.push_back(clock.nsecsElapsed() / 1e6);
        CALLGRIND_DUMP_STATS_AT("floor");
        // The same statements again at once, warm, for comparison only.
        clock.start();
        windowFloor.run(windowSql, {{windowSlip.toStdString(), charges::chargeSlipNumber(++freshSlip).toStdString()}});
        warmFloorTimes.push_back(clock.nsecsElapsed() / 1e6);
    }
    const int windowPainted = painted;
    takeOut();
    const double windowFloorMs = median(windowFloorTimes);
    ok = printFigure("window Save, OK to the list shown (30 rows)", Budget::Save, median(windowShownTimes),
                     median(windowSqlTimes), windowFloorMs)
         && ok;
    std::printf("  %d statements (the validation, the save, the list read again), %d lines listed, %d widgets painted\n",
                static_cast<int>(windowSql.size()), w.mshflexList->Rows() - 1, windowPainted);
    std::printf("  the floor after the nurse's typing, as the program's save: %.3f ms; run again at once, warm: %.3f ms\n",
                windowFloorMs, median(warmFloorTimes));
    if (o.show)
        for (const Caught& c : windowSql)
            std::printf("    %s\n", c.sql.c_str());

    // ---- Cancelling one posted charge: another posted line in every run, on both sides ----
    QString cancelledSlip;
    const std::vector<Caught> cancelSql = caughtBound(raw, [&] {
        cancelledSlip = slips[nextCancel];
        cancelOne();
    });
    const TakeOut cancelRows(raw, cancelSql);
    Floor cancelFloor(raw);
    const InTurn cancelT = inTurn(runs, cancelOne, [&] {
        cancelFloor.run(cancelSql, {{cancelledSlip.toStdString(), slips[nextCancel++].toStdString()}});
    }, {}, {}, cancelRows);
    // No window of its own here: the cancellation alone.
    ok = printFigure("cancel one posted charge", Budget::Save, cancelT.program, cancelT.sql, cancelT.floor) && ok;
    std::printf("  %d statements\n", static_cast<int>(cancelSql.size()));

    // ---- The CDF as the nurse sees it: computed, its details window shown ----
    {
        std::unique_ptr<charges::frmCdfViewing> details;
        auto compute = [&] { charges::Compute_CDF(QStringLiteral("2611004"), QStringLiteral("100267")); };
        auto showDetails = [&] {
            details = std::make_unique<charges::frmCdfViewing>(&w);
            details->show();
            runUntilIdle();
        };
        std::vector<double> sql, shown;
        for (int i = 0; i <= runs; ++i) {
            details.reset();
            runUntilIdle();
            QElapsedTimer clock;
            clock.start();
            StatementClock statements(raw);
            compute();
            showDetails();
            if (i > 0) {
                shown.push_back(clock.nsecsElapsed() / 1e6);
                sql.push_back(statements.ms());
            }
        }
        details.reset();
        runUntilIdle();
        const std::vector<Caught> cdfSql = caughtBound(raw, [&] {
            compute();
            showDetails();
        });
        details.reset();
        Floor cdfFloor(raw);
        const double engine = medianMs(runs, [&] { cdfFloor.run(cdfSql); });
        ok = printFigure("CDF of 5 000 bill lines, its details shown", Budget::Window, median(shown), median(sql), engine) && ok;
        std::printf("  %zu statements\n", cdfSql.size());
    }
    std::printf("  the CDF's bill procedure alone, through the connection: %.3f ms\n", medianMs(runs, [&] {
        conn->call(QStringLiteral("billing..sp_billing_search_for_patient_transactions_Kidney"), {QStringLiteral("2611004"), QString()});
    }));
    std::printf("  the first CDF of the run (memory for a long result not yet taken): %.3f ms\n", firstCdfMs);
    std::printf("Machine load (1, 5, 15 min) at the end: %s\n", qPrintable(loadAverage()));
    components::DrugCore.reset();
    core::setCurrentUser(nullptr);
    return ok ? 0 : 2;
}
