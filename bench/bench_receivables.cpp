// The receivable update's paths, each against its budget, its statements
// against the same statements on the engine alone: a last-name search of 200 admissions listed and coloured,
// the picked patient loaded into the window, the patient with 2 000 posted
// charges loaded, a save of 30 late charges, one cancellation.
//
//   bench_receivables [runs] [--admissions N] [--seed N]
//
// The demo hospital beside N generated admissions (10 000 by default) and
// ten times as many patients (at most 100 000); 200 discharged admissions of
// one family name open for late charges; 2 000 charges posted on the demo's
// billed admission 2610021.  A save's floor is the save's own statements,
// prepared once, values bound in their own types, under a charge slip of its
// own in every run; the cancellation's floor cancels a line of its own; both
// are timed in turn with the program, each side's rows taken out after it.
// The reading paths are timed until shown (the event loop run until idle):
// the family's search after a search for one of them by a hospital number
// drawn from the seed, another of the 200 admissions loaded each time.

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
#include "chargelines.h"
#include "shown.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

using namespace benchkit;


} // namespace

int main(int argc, char** argv)
{
    startLikeTheProgram();
    QApplication app(argc, argv);
    const Options o = options(argc, argv, 50);
    const int runs = o.runs;

    QTemporaryDir dir;
    auto conn = generatedHospital(dir.path(), o, 60, hospitaldb::DemoOptions{core::encipherPassword});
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
    printHead(o);
    bool ok = true;
    Draw draw(o.seed);
    // A read path in `window`, each run readied by `before` (untimed): the
    // program's statements and rows (program) against the same statements
    // on the engine alone, and the path until shown against the two floors.
    auto against = [&](const char* what, QWidget* window, const std::function<void()>& program,
                       const std::function<void()>& before) {
        const ShownFigures f = measureShown(raw, window, runs, program, before);
        ok = printFigure(what, Budget::Window, f.shown, f.sql, f.floor) && ok;
        std::printf("  %zu statements, %d widgets painted\n", f.statements, f.painted);
    };

    // ---- The search: admissions by a family name (and a first name drawn), listed and coloured ----
    receivables::frmSearchRecievable search;
    search.show();
    runUntilIdle();
    // By the family name (field 0) or by a hospital number (field 1).
    auto searchBy = [&](size_t field, const QString& text) {
        for (QLineEdit* t : search.txtSearch)
            t->clear();
        search.txtSearch[field]->setText(text);
        search.SearchReceivablePatients();
    };
    // The family (200 admissions) after a search for one of them by number.
    against("last-name search, 200 admissions, coloured", &search, [&] { searchBy(0, QStringLiteral("MAGSAYSAY")); }, [&] {
        searchBy(1, QStringLiteral("9%1").arg(draw.below(200), 5, 10, QLatin1Char('0')));
        runUntilIdle();
    });
    std::printf("  rows listed: %d\n", search.mshflexList->Rows() - 1);

    // ---- The window: another picked patient loaded each time (header, membership, list) ----
    receivables::frmRecievable w;
    w.resize(1010, 640);
    w.show();
    runUntilIdle();
    auto pickAnother = [&] {
        const int i = draw.below(200);
        receivables::ReceivableHospNum = QStringLiteral("9%1").arg(i, 5, 10, QLatin1Char('0'));
        receivables::ReceivableIDNum = QStringLiteral("25%1").arg(i, 5, 10, QLatin1Char('0'));
    };
    against("picked patient loaded into the window", &w, [&] { w.Load_ReceivablePatient(); }, pickAnother);

    // ---- The patient with 2 000 posted charges loaded, after another patient ----
    against("patient with 2 000 posted charges loaded", &w, [&] { w.Load_ReceivablePatient(); }, [&] {
        pickAnother();
        w.Load_ReceivablePatient();
        runUntilIdle();
        receivables::ReceivableHospNum = QStringLiteral("100410");
        receivables::ReceivableIDNum = QStringLiteral("2610021");
    });
    std::printf("  rows listed: %d\n", w.mshflexList->Rows() - 1);

    // ---- The save of 30 rows, against its own statements under a fresh slip ----
    receivables::ReceivableHospNum = QStringLiteral("100437");
    receivables::ReceivableIDNum = QStringLiteral("2610047");
    w.Load_ReceivablePatient();
    const charges::ChargeWindowHeader h = w.windowHeader();
    const charges::ChargeRows rows = thirtyChargeLines(QStringLiteral("4130-03"));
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
    ok = printFigure("save of 30 late charges (20 stock, 10 services)", Budget::Save, saveT.program, saveT.sql, saveT.floor)
         && ok;
    std::printf("  %d statements\n", static_cast<int>(saveSql.size()));

    // ---- One cancellation, against its own statements on a line of its own ----
    charges::ChargeRows one;
    one.entry = {chargeRow({QStringLiteral(" 1"), QStringLiteral("NS"), QStringLiteral("30102"), QStringLiteral("IV INSERTION"),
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
    ok = printFigure("cancellation of one late charge", Budget::Save, cancelT.program, cancelT.sql, cancelT.floor) && ok;
    std::printf("  %d statements\n", static_cast<int>(cancelSql.size()));

    std::printf("Machine load (1, 5, 15 min) at the end: %s\n", qPrintable(loadAverage()));
    components::DrugCore.reset();
    core::setCurrentUser(nullptr);
    return ok ? 0 : 2;
}
