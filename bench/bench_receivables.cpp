// The receivable update's paths, each against the same statements on the
// engine alone: a last-name search of 200 admissions listed and coloured,
// the picked patient loaded into the window, a save of 30 late charges, the
// list of 2 000 posted charges, one cancellation.
//
//   bench_receivables [runs] [--admissions N]
//
// The demo hospital beside N generated admissions (10 000 by default) and
// ten times as many patients (at most 100 000); 200 discharged admissions of
// one family name open for late charges; 2 000 charges posted on the demo's
// billed admission 2610021.  A save's floor is the save's own statements,
// prepared once, values bound in their own types, under a charge slip of its
// own in every run; the cancellation's floor cancels a line of its own.

#include "charges/chargesave.h"
#include "charges/slipnumbers.h"
#include "components/drugs.h"
#include "core/encryption.h"
#include "hospitaldb/hospitaldb.h"
#include "platform/flexgrid.h"
#include "platform/messages.h"
#include "receivables/frmRecievable.h"
#include "receivables/frmSearchRecievable.h"
#include "receivables/receivablestate.h"

#include "benchkit.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>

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
    const Options o = options(argc, argv, 50);
    const int runs = o.runs;

    QTemporaryDir dir;
    auto conn = hospitaldb::open(dir.path());
    hospitaldb::loadDemoData(*conn, {core::encipherPassword});
    hospitaldb::generateLargeHospital(*conn, o.admissions, 60, o.masterPatients());
    // 200 discharged, billed admissions of one family, open for late charges;
    // 2 000 charges posted on one billed admission.
    conn->nativeExecute(QStringLiteral("BEGIN"));
    for (int i = 0; i < 200; ++i) {
        const QString hosp = QStringLiteral("9%1").arg(i, 5, 10, QLatin1Char('0'));
        conn->nativeExecute(QStringLiteral("INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, AccountNumber)"
                                           " VALUES (?, 'MAGSAYSAY', ?, 'REYES', 'F', ?)"),
                            {hosp, QStringLiteral("BABY %1").arg(i), hosp});
        conn->nativeExecute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID,"
                                           " StationID, IsReceivableUpdate, LateCharges) VALUES (?, ?, datetime('now', ?), datetime('now', ?),"
                                           " CASE WHEN ? % 3 = 0 THEN NULL ELSE datetime('now', '-1 day') END, 'NIC-05', 'NIC', 1, 1)"),
                            {QStringLiteral("25%1").arg(i, 5, 10, QLatin1Char('0')), hosp, QStringLiteral("-%1 days").arg(30 + i),
                             QStringLiteral("-%1 days").arg(2 + i % 20), i});
        conn->nativeExecute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient2 (IDNum, OkeyNICU) VALUES (?, ?)"),
                            {QStringLiteral("25%1").arg(i, 5, 10, QLatin1Char('0')), i % 3 == 0 ? 0 : 1});
    }
    for (int i = 0; i < 2000; ++i)
        conn->nativeExecute(QStringLiteral("INSERT INTO BILLING.tbBillDailyBill (HospNum, IDNum, RevenueID, ItemID, Description, Quantity,"
                                           " Amount, TransDate, Refnum, TransType, DrCr, UserID, StationID, RoomID, RecordStatus,"
                                           " PatientType) VALUES ('100410', '2610021', 'NS', ?, 'GENERATED SERVICE', 1, 150,"
                                           " datetime('now', ?), ?, 'D', 'D', 'N02', 'NIC', 'NIC-05', 'X', 'I')"),
                            {QStringLiteral("301%1").arg(i % 10, 2, 10, QLatin1Char('0')), QStringLiteral("-%1 minutes").arg(10 + i),
                             charges::chargeSlipNumber(800000 + i / 5)});
    conn->nativeExecute(QStringLiteral("COMMIT"));

    BenchUser user(*conn, QStringLiteral("N02"));
    sqlite3* raw = signInAtStation(*conn, user);
    if (!raw)
        return 1;
    components::DrugCore = std::make_unique<components::clsDrug>();
    msg::Script quiet;
    std::printf("Hospital: the demo and %d generated admissions, %d patients\n", o.admissions, o.masterPatients());
    printPathsHead(o);
    bool ok = true;
    // A read path: the program's statements and rows (program) against the
    // same statements on the engine alone, and the path up to the rows
    // painted (shown).
    auto against = [&](const char* what, double limitMs, const std::function<void()>& program, QWidget* painted) {
        const AgainstEngine t = againstEngine(raw, runs, program);
        const double shown = medianMs(runs, [&] {
            program();
            (void)painted->grab();
        });
        const bool met = shown < limitMs && t.ratio() <= 2;
        ok = printPath(o, what, t.program, t.engine, shown,
                       limitMs < 25 ? "< 20 ms, <= 2x" : (limitMs < 50 ? "< 30 ms, <= 2x" : "< 100 ms, <= 2x"), met)
             && ok;
        std::printf("  %d statements\n", static_cast<int>(t.statements));
    };

    // ---- The search: 200 admissions by a family name, listed and coloured ----
    receivables::frmSearchRecievable search;
    search.show();
    app.processEvents();
    against("last-name search, 200 admissions, coloured", 100, [&] {
        for (QLineEdit* t : search.txtSearch)
            t->clear();
        search.txtSearch[0]->setText(QStringLiteral("MAGSAYSAY"));
        search.SearchReceivablePatients();
    }, search.mshflexList);
    std::printf("  rows listed: %d\n", search.mshflexList->Rows() - 1);

    // ---- The window: the picked patient loaded (header, membership, list) ----
    receivables::frmRecievable w;
    w.resize(1010, 640);
    w.show();
    app.processEvents();
    receivables::ReceivableHospNum = QStringLiteral("100437");
    receivables::ReceivableIDNum = QStringLiteral("2610047");
    against("picked patient loaded into the window", 30, [&] { w.Load_ReceivablePatient(); }, &w);

    // ---- The list of 2 000 posted charges ----
    receivables::ReceivableHospNum = QStringLiteral("100410");
    receivables::ReceivableIDNum = QStringLiteral("2610021");
    w.Load_ReceivablePatient();
    against("list of 2 000 posted charges", 20, [&] { w.Get_Charges(); }, w.mshflexList);
    std::printf("  rows listed: %d\n", w.mshflexList->Rows() - 1);

    // ---- The save of 30 rows, against its own statements under a fresh slip ----
    receivables::ReceivableHospNum = QStringLiteral("100437");
    receivables::ReceivableIDNum = QStringLiteral("2610047");
    w.Load_ReceivablePatient();
    const charges::ChargeWindowHeader h = w.windowHeader();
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
                                  QString(), QStringLiteral("4130-03")}));
    rows.complete.assign(rows.entry.size(), true);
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
    const double saveMs = saveT.program, saveFloorMs = saveT.floor;
    ok = printPath(o, "save of 30 late charges (20 stock, 10 services)", saveMs, saveFloorMs, -1, "< 100 ms, <= 2x",
                   saveMs < 100 && saveMs <= 2 * saveFloorMs)
         && ok;
    std::printf("  %d statements\n", static_cast<int>(saveSql.size()));

    // ---- One cancellation, against its own statements on a line of its own ----
    charges::ChargeRows one;
    one.entry = {row({QStringLiteral(" 1"), QStringLiteral("NS"), QStringLiteral("30102"), QStringLiteral("IV INSERTION"),
                      QStringLiteral("1"), QStringLiteral("450"), QStringLiteral("450"), QString(), QStringLiteral("4130-03")})};
    one.complete = {true};
    std::vector<QString> slips;
    for (int i = 0; i < 2 * runs + 4; ++i)
        slips.push_back(charges::PostCharges(h, one, core::ServerDate, QStringLiteral("N02")).slip);
    size_t next = 0;
    auto cancelOne = [&] {
        charges::PostCancellation(h, {QStringLiteral("NS"), QStringLiteral("30102"), QStringLiteral("1"), QStringLiteral("450"),
                                      slips[next++], QString(), QString()},
                                  core::ServerDate, QStringLiteral("S01"), QString(), QStringLiteral("bench"));
    };
    const QString caughtCancel = slips[next];
    const std::vector<Caught> cancelSql = caughtBound(raw, cancelOne);
    const TakeOut cancelRows(raw, cancelSql);
    Floor cancelFloor(raw);
    const InTurn cancelT = inTurn(runs, cancelOne, [&] { cancelFloor.run(cancelSql, {{caughtCancel.toStdString(), slips[next++].toStdString()}}); },
                                  {}, {}, cancelRows);
    const double cancelMs = cancelT.program, cancelFloorMs = cancelT.floor;
    ok = printPath(o, "cancellation of one late charge", cancelMs, cancelFloorMs, -1, "< 30 ms, <= 2x",
                   cancelMs < 30 && cancelMs <= 2 * cancelFloorMs)
         && ok;
    std::printf("  %d statements\n", static_cast<int>(cancelSql.size()));

    std::printf("Machine load (1, 5, 15 min) at the end: %s\n", qPrintable(loadAverage()));
    components::DrugCore.reset();
    core::setCurrentUser(nullptr);
    return ok ? 0 : 2;
}
