// Returns of medicines and verified results: posting a return of 10 rows,
// the list of posted medicines of an admission with 2 000 postings and its
// totals, re-printing a 30-line credit memo up to the report opened, and
// loading the four lists of verified results, each against its budget, its
// statements against the same SQL on the engine alone; the lists the nurse
// sees are timed until shown (the event loop run until idle).
//
//   bench_returns [runs] [--admissions N] [--seed N] [--show]
//
// A generated hospital (10 000 admissions by default) with a stock card of
// 500 000 lines; the admission 2611001 and three others drawn from the seed
// have 2 000 postings each, and the list of posted medicines opens for each
// in turn; 500 verified results wait at the station, and before each load of
// the four lists another share of the results waiting at the start (drawn
// from the seed) has been printed already, so that each load shows other
// lists.  The return's floor
// is its own statements, prepared once, values bound in their own types,
// under a memo of its own on the items of a run of its own, timed in turn
// with the program.

#include "components/drugs.h"
#include "components/inhouse.h"
#include "core/globals.h"
#include "core/reports.h"
#include "core/shared.h"
#include "hospitaldb/hospitaldb.h"
#include "medicines/creditmemo.h"
#include "medicines/frmListPosted.h"
#include "platform/flexgrid.h"
#include "results/frmAutoPrint.h"

#include "benchkit.h"
#include "shown.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <cstdio>

using namespace benchkit;

namespace {

const char* const kAdm = "2611001";

void generate(db::Connection& c, const std::vector<QString>& others)
{
    db::Transaction t(c);
    // 200 items in the main pharmacy, plenty in stock.
    for (int i = 0; i < 200; ++i) {
        const QString code = QStringLiteral("R%1").arg(i, 3, 10, QLatin1Char('0'));
        c.nativeExecute(QStringLiteral("INSERT INTO INVENTORY.tbInvDrug (DrugCode, DrugName, Description, Status) VALUES (?, ?, 'AMPULE', 0)"),
                        {code, QStringLiteral("RETURN ITEM %1").arg(i)});
        c.nativeExecute(QStringLiteral("INSERT INTO INVENTORY.tbInvStock VALUES ('20', ?, 100000, 25, 30, 12)"), {code});
    }
    // The stock card: 500 000 lines over the admissions, 2 000 of them the
    // admission's own issues (items R000-R199 on 100 slips).
    c.nativeExecute(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 498000)"
        " INSERT INTO INVENTORY.tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity, QtyIssued, Amount, UserID,"
        " LocationID, StockType, LineKind, StationID)"
        " SELECT p.HospNum, p.IDNum, 'R' || substr('00' || (n.i % 200), -3), datetime('now', '-' || (n.i % 9000) || ' minutes'),"
        " 'C' || (500000 + n.i / 7) || char(209), 2, 2, 50, 'N01', '20', 'PH', '', 'NIC'"
        " FROM n JOIN PATIENT_DATA.tbPatient p ON p.rowid = 1 + n.i % (SELECT COUNT(*) FROM PATIENT_DATA.tbPatient)"));
    c.nativeExecute(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 1999)"
        " INSERT INTO INVENTORY.tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity, QtyIssued, Amount, UserID,"
        " LocationID, StockType, LineKind, StationID)"
        " SELECT '100231', ?, 'R' || substr('00' || (n.i % 200), -3), datetime('now', '-' || (3000 + n.i) || ' minutes'),"
        " 'C' || (900000 + n.i / 20) || char(209), 1000, 1000, 25000, 'N01', '20', 'PH', '', 'NIC' FROM n"),
        {QLatin1String(kAdm)});
    for (size_t k = 0; k < others.size(); ++k)
        c.nativeExecute(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 1999)"
            " INSERT INTO INVENTORY.tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity, QtyIssued, Amount, UserID,"
            " LocationID, StockType, LineKind, StationID)"
            " SELECT p.HospNum, p.IDNum, 'R' || substr('00' || ((n.i + ?) % 200), -3), datetime('now', '-' || (3000 + n.i * ?) || ' minutes'),"
            " 'C' || (910000 + ? * 1000 + n.i / 20) || char(209), 1 + n.i % 9, 1 + n.i % 9, 25 * (1 + n.i % 9), 'N01', '20', 'PH', '',"
            " 'NIC' FROM n JOIN PATIENT_DATA.tbPatient p ON p.IDNum = ?"),
            {static_cast<int>(17 * k + 3), static_cast<int>(k + 2), static_cast<int>(k), others[k]});
    // 500 verified results waiting at the station, in the four lists.
    c.nativeExecute(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 499)"
        " INSERT INTO STATION.tbNurseCommunicationFile (HospNum, IDNum, ItemID, Description, RevenueID, StationID, RecordStatus,"
        " ReferenceNum, RequestDate, ResultDate, ResultBy)"
        " SELECT p.HospNum, p.IDNum, 'EX' || (n.i % 30), 'BENCH EXAM ' || (n.i % 30),"
        " CASE n.i % 4 WHEN 0 THEN 'LB' WHEN 1 THEN 'XR' WHEN 2 THEN 'CT' ELSE 'US' END, 'NIC', 'X', 'C77' || n.i || char(209),"
        " datetime('now', '-' || (600 + n.i) || ' minutes'), datetime('now', '-' || (300 + n.i) || ' minutes'), 'DR. SY'"
        " FROM n JOIN PATIENT_DATA.tbPatient p ON p.rowid = 1 + n.i % 40"));
    c.nativeExecute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET Requestnum = CAST(RequestSeq AS TEXT) WHERE Requestnum IS NULL"));
    t.commit();
}

medicines::ReturnPosting tenRows(int run)
{
    medicines::ReturnPosting p;
    p.hospitalNumber = QStringLiteral("100231");
    p.admission = p.patientID = QLatin1String(kAdm);
    p.doctor = QStringLiteral("SANTOS, MARIA");
    p.room = QStringLiteral("N101 - NICU");
    p.patientName = QStringLiteral("BENCH, BABY");
    p.user = QStringLiteral("N01");
    p.userName = QStringLiteral("BENCH, NURSE");
    p.remarks = QStringLiteral("BENCH RETURN");
    for (int i = 0; i < 10; ++i) {
        const int item = (run * 10 + i) % 200;
        p.rows.push_back({QStringLiteral("C%1\u00D1").arg(900000 + item / 20), QStringLiteral("R%1").arg(item, 3, 10, QLatin1Char('0')),
                          QStringLiteral("RETURN ITEM"), QStringLiteral("1000"), QStringLiteral("1"), QStringLiteral("100"),
                          QStringLiteral("25.00")});
    }
    return p;
}

void printPlan(sqlite3* raw, const char* what, const std::string& sql)
{
    std::printf("  plan of %s:\n", what);
    for (const std::string& line : planOf(raw, sql))
        std::printf("    %s\n", line.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    startLikeTheProgram();
    QApplication app(argc, argv);
    const Options o = options(argc, argv, 30);

    QTemporaryDir dir;
    auto conn = generatedHospital(dir.path(), o, 40, hospitaldb::DemoOptions{});
    Draw draw(o.seed);
    // The admissions whose posted medicines are listed: 2611001 and three
    // of the station's drawn from the seed.
    std::vector<QString> listed{QLatin1String(kAdm)};
    for (const QString& adm : stationAdmissions(draw, o, 3, 40))
        listed.push_back(adm);
    generate(*conn, {listed.begin() + 1, listed.end()});

    BenchUser user(*conn);
    sqlite3* raw = signInAtStation(*conn, user);
    if (!raw)
        return 1;
    components::DrugCore = std::make_unique<components::clsDrug>();
    components::PatientInfo = std::make_unique<components::Patient>();
    components::LabResultViewer = std::make_unique<components::Labresultviewer>();

    const int cardLines = conn->native(QStringLiteral("SELECT COUNT(*) FROM INVENTORY.tbInvStockcard")).field(0).toInt();
    const int postings = conn->native(QStringLiteral("SELECT COUNT(*) FROM INVENTORY.tbInvStockcard WHERE IDNum = ?"),
                                      {QLatin1String(kAdm)}).field(0).toInt();
    std::printf("stock card: %d lines; admission %s: %d postings.\n", cardLines, kAdm, postings);
    printHead(o);
    bool ok = true;

    // ---- Posting a return of 10 rows ----
    // The floor: the caught return's statements under a memo of its own and
    // on the items and slips of a run of its own (the program's next runs
    // take the next items), timed in turn with the program.
    {
        int run = 0;
        QString caughtMemo;
        const int caughtRun = run;
        const std::vector<Caught> sql = caughtBound(raw, [&] { caughtMemo = medicines::postReturn(tenRows(run++)); });
        medicines::ReturnPosting next;
        Floor floor(raw);
        qint64 freshMemo = 900000000;
        int floorRun = 5;
        const medicines::ReturnPosting caughtRows = tenRows(caughtRun);
        auto floorOnce = [&] {
            const medicines::ReturnPosting own = tenRows(floorRun++);
            const std::string memo = "CM" + std::to_string(++freshMemo);
            std::map<std::string, std::string> fresh{{caughtMemo.toStdString(), memo}, {" " + caughtMemo.toStdString(), " " + memo}};
            for (size_t i = 0; i < own.rows.size(); ++i) {
                fresh[caughtRows.rows[i].code.toStdString()] = own.rows[i].code.toStdString();
                fresh[caughtRows.rows[i].chargeSlip.toStdString()] = own.rows[i].chargeSlip.toStdString();
            }
            floor.run(sql, fresh);
        };
        const InTurn t = inTurn(o.runs, [&] { medicines::postReturn(next); }, floorOnce, [&] { next = tenRows(run++); });
        // No window of its own here: the posting alone.
        ok = printFigure("post a return of 10 rows", Budget::Save, t.program, t.sql, t.floor) && ok;
        std::printf("  %d statements\n", static_cast<int>(sql.size()));
        if (o.show)
            for (const Caught& s : sql)
                std::printf("    %s\n", s.sql.c_str());
    }

    // ---- The list of posted medicines with its totals, each admission in turn ----
    {
        std::unique_ptr<medicines::frmListPosted> w;
        size_t turn = 0;
        auto open = [&]() -> QWidget* {
            w = std::make_unique<medicines::frmListPosted>();
            w->setIDNum(listed[turn]);
            (void)w->lblTotal->text();
            w->show();
            turn = (turn + 1) % listed.size();
            return w.get();
        };
        const ShownFigures f = measureOpening(raw, o.runs, {}, open, [&] { w.reset(); }, static_cast<int>(listed.size()));
        ok = printFigure("list of posted medicines (2 000), totals", Budget::Window, f.shown, f.sql, f.floor) && ok;
    }

    // ---- Re-printing a 30-line memo up to the report opened ----
    {
        medicines::ReturnPosting p = tenRows(0);
        p.rows.clear();
        for (int i = 0; i < 30; ++i)
            p.rows.push_back({QStringLiteral("C%1\u00D1").arg(900000 + i / 20), QStringLiteral("R%1").arg(i, 3, 10, QLatin1Char('0')),
                              QStringLiteral("RETURN ITEM"), QStringLiteral("1000"), QStringLiteral("1"), QStringLiteral("100"),
                              QStringLiteral("25.00")});
        const QString memo = medicines::postReturn(p);
        auto reprint = [&] {
            medicines::stageCreditMemoReprint(QLatin1String(kAdm), memo, 1);
            core::CurrentReport.reset();
        };
        const AgainstEngine r = againstEngine(raw, o.runs, reprint);
        ok = printFigure("re-print a 30-line credit memo (opened)", Budget::Window, r.program, r.sql, r.engine) && ok;
    }

    // ---- Loading the four verified lists, another share printed before each load ----
    {
        results::frmAutoPrint w;
        w.Load_AllResults();
        w.show();
        runUntilIdle();
        auto load = [&] { w.Load_AllResults(); };
        // The results waiting now: a share of them is printed before each load.
        conn->nativeExecute(QStringLiteral("CREATE TEMP TABLE benchWaiting AS SELECT RequestSeq FROM STATION.tbNurseCommunicationFile"
                                           " WHERE StationID = 'NIC' AND ResultDate IS NOT NULL AND PrintDate IS NULL"));
        auto others = [&] {
            conn->nativeExecute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET PrintDate = CASE WHEN (RequestSeq + ?) % ? = 0"
                                               " THEN datetime('now') END WHERE RequestSeq IN (SELECT RequestSeq FROM benchWaiting)"),
                                {draw.below(1000), 5 + draw.below(20)});
        };
        const ShownFigures f = measureShown(raw, &w, o.runs, load, others);
        int waiting = 0;
        for (int i = 0; i < 4; ++i)
            waiting += w.grid[static_cast<size_t>(i)]->Rows() - 1;
        ok = printFigure("load the four verified lists (500)", Budget::Window, f.shown, f.sql, f.floor) && ok;
        std::printf("  %d results listed in the last load, %zu statements\n", waiting, f.statements);
    }

    printPlan(raw, "the used-memo test", "SELECT IdNum FROM INVENTORY_tbInvStockcard WHERE CreditMemoNum = 'CM1'");
    printPlan(raw, "the issued quantity", "SELECT SUM(Quantity) FROM INVENTORY_tbInvStockcard WHERE IDNum = '2611001' AND ItemId = 'R001'");
    printPlan(raw, "the posted list",
              "SELECT * FROM INVENTORY_tbInvStockcard WHERE IDNum = '2611001' AND StockType IN ('PH','PC') ORDER BY TransDate");
    printPlan(raw, "a verified list",
              "SELECT * FROM STATION_tbNurseCommunicationFile WHERE StationID = 'NIC' AND RevenueID = 'XR' AND ResultDate IS NOT NULL"
              " AND PrintDate IS NULL");

    components::PatientSearch.reset();
    components::ActRequest.reset();
    core::setCurrentUser(nullptr);
    return ok ? 0 : 2;
}
