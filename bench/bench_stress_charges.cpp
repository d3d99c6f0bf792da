// Eight workstations posting and cancelling charges on one embedded data
// folder: N worker processes, started together, each signed in as the
// program signs a nurse in, each looping saves (two stock items and a
// service under one charge slip) and cancellations of its own posted lines,
// through the program's own save and cancellation.  Printed for every run:
// saves and cancellations done, errors by kind, the longest save, and the
// checks: slip numbers unique and contiguous apart from the numbers found
// used, every stock card balanced by its postings, no line lost or doubled,
// integrity_check.
//
//   bench_stress_charges [--processes 8] [--operations 150] [--repeats 3] [--keep]

#include "app/database.h"
#include "charges/chargesave.h"
#include "components/currentuser.h"
#include "core/globals.h"
#include "core/shared.h"
#include "hospitaldb/hospitaldb.h"
#include "platform/db/connection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

// This mark closes each slip number built by slipText. Appended, it makes the text longer than the
// bare number, so a text comparison such as RefNum >= 'C7000' still holds for the first slip.
const QChar kSlipEnd(0x00D1);
// The run's slip counter starts here, and the lower bound 'C7000' in the counting queries of
// runOnce repeats it, so both must change together. Their upper bound 'C9' compares as text:
// numbers 7000 to 8999 fall inside, 9000 no longer does. With three numbers already used, that
// leaves room for 1997 slips in one run.
const qint64 kFirstSlip = 7000;
// Numbers already used as reference numbers before the run: the draw must skip them.
const qint64 kUsedBefore[] = {7003, 7004, 7020};
// Each row gives the admission id, the patient number and the room. Four admissions shared by all
// workers make them post to the same records at once; the draw in runWorker uses the literal 4,
// which must match the number of rows.
const char* kAdmissions[][3] = {{"2611001", "100231", "NIC-01"}, {"2611002", "100245", "NIC-02"},
                                {"2611007", "100291", "NIC-07"}, {"2611010", "100326", "NIC-02"}};
// The item code is also the key of stockBefore in runOnce, so it must differ from row to row.
const char* kStockItems[][3] = {{"PH", "10002", "93"}, {"CS", "20004", "41"}}; // department, item, location

// Gives the number as it is stored in RefNum: 7003 becomes "C7003" followed by kSlipEnd. The gap
// check compares whole texts, so the form must equal what the program's save returns as its slip.
QString slipText(qint64 n) { return QStringLiteral("C%1").arg(n) + kSlipEnd; }

// Pads the cells given to the 16 columns of an entry row; a list of one cell gets 15 empty ones,
// and a longer list than 16 is left as it is.
QStringList row(const QStringList& cells)
{
    QStringList r = cells;
    while (r.size() < 16) r << QString();
    return r;
}

// One message is one line of compact JSON, since the parent reads by lines. The flush matters
// because stdout is a pipe here: a "ready" left in the buffer would keep the parent waiting for it
// and the worker waiting for "go".
void say(const QJsonObject& o)
{
    std::printf("%s\n", QJsonDocument(o).toJson(QJsonDocument::Compact).constData());
    std::fflush(stdout);
}

// Runs one workstation in its own process. It speaks a small protocol with runWorkers: one line
// when ready, then a wait for a line on stdin, then the operations, and one report as the last
// line.
int runWorker(const QString& folder, int index, int operations)
{
    components::clsCurrentuser user;
    user.PasswordDeptCodeValue = QStringLiteral("NICU");
    user.adoptConnection(app::openEmbeddedHospital(folder, true));
    if (!user.signIn(QStringLiteral("N01"), QStringLiteral("nicu2026"))) {
        say({{QStringLiteral("fatal"), QStringLiteral("N01 could not sign in")}});
        return 1;
    }
    user.SQLConnection().setCommandTimeout(120);
    core::StationID = QStringLiteral("NIC");
    core::Load_HospitalInfo();
    // Opening the folder, signing in and loading the hospital data are done before this line, so
    // their cost stays out of the timed operations and the workers begin posting together.
    say({{QStringLiteral("ready"), true}});
    std::string go;
    std::getline(std::cin, go);

    // The seed depends on the index alone (17 for worker 0, 7936 for worker 1), so the workers
    // draw different sequences and a repeat draws from the same ones. How the processes interleave
    // still varies.
    QRandomGenerator random(static_cast<quint32>(index * 7919 + 17));
    QJsonArray slips;
    int saves = 0, cancels = 0, refused = 0, stockLines = 0, serviceLines = 0;
    QMap<QString, int> errors;
    QString firstError;
    double longest = 0;
    // The header is kept with the line because a cancellation has to name the admission the line
    // was posted under, while h is drawn anew for each operation.
    struct Line { charges::ChargeWindowHeader h; charges::ChargeListLine l; };
    std::vector<Line> open;
    for (int op = 0; op < operations; ++op) {
        const auto* a = kAdmissions[random.bounded(4)];
        charges::ChargeWindowHeader h;
        h.txtId = QString::fromLatin1(a[0]);
        h.txtPno = QString::fromLatin1(a[1]);
        h.txtRoom = h.AdmissionRoom = QString::fromLatin1(a[2]);
        h.lblDeptCode = QStringLiteral("NIC");
        QElapsedTimer t;
        t.start();
        try {
            // With nothing to cancel the operation is a save, so the first one always is.
            // Otherwise draws 0 to 6 save and 7 to 9 cancel. A save adds three open lines and a
            // cancellation takes one away, so the supply normally grows.
            if (open.empty() || random.bounded(10) < 7) {
                charges::ChargeRows rows;
                for (const auto& s : kStockItems)
                    rows.entry.push_back(row({QStringLiteral(" 1"), QString::fromLatin1(s[0]), QString::fromLatin1(s[1]),
                                              QStringLiteral("ITEM"), QStringLiteral("1"), QStringLiteral("10"),
                                              QStringLiteral("10"), QString::fromLatin1(s[2])}));
                rows.entry.push_back(row({QStringLiteral(" 3"), QStringLiteral("NS"), QStringLiteral("30108"),
                                          QStringLiteral("CAPILLARY BLOOD GLUCOSE"), QStringLiteral("1"), QStringLiteral("150"),
                                          QStringLiteral("150")}));
                rows.entry.push_back(row({QStringLiteral(" 4")}));
                // One flag for each entry row, in the same order. The fourth row is begun but
                // marked incomplete, and the counts below expect two stock lines and one service
                // line, nothing from it.
                rows.complete = {true, true, true, false};
                core::Get_ServerDate();
                const charges::Posting p = charges::PostCharges(h, rows, core::ServerDate, QStringLiteral("N01"));
                // The counters move only once PostCharges has returned. A save that threw is thus
                // not expected in the database, and anything it left there shows in runOnce as a
                // surplus, or as a gap if it used up a number.
                slips.append(p.slip);
                ++saves;
                stockLines += 2;
                ++serviceLines;
                for (const auto& s : kStockItems)
                    open.push_back({h, {QString::fromLatin1(s[0]), QString::fromLatin1(s[1]), QStringLiteral("1"),
                                        QStringLiteral("10"), p.slip, QString(), QString::fromLatin1(s[2])}});
                open.push_back({h, {QStringLiteral("NS"), QStringLiteral("30108"), QStringLiteral("1"), QStringLiteral("150"),
                                    p.slip, QString(), QString()}});
            } else {
                const size_t k = random.bounded(static_cast<quint32>(open.size()));
                const Line line = open[k];
                core::Get_ServerDate();
                charges::PostCancellation(line.h, line.l, core::ServerDate, QStringLiteral("N01"), QString(), QStringLiteral("stress"));
                ++cancels;
                // Now and then the same line again: it must be refused.
                if (random.bounded(4) == 0) {
                    try {
                        charges::PostCancellation(line.h, line.l, core::ServerDate, QStringLiteral("N01"), QString(), QString());
                        // Reached only when the second cancellation was accepted. This kind of
                        // error fails the run in RunFigures::ok, while a refusal is just counted.
                        ++errors[QStringLiteral("cancelled twice")];
                    } catch (const charges::ChargeAlreadyCancelled&) {
                        ++refused;
                    }
                }
                // A first cancellation that throws skips this, so its line stays in the list and
                // can be drawn again.
                open.erase(open.begin() + static_cast<long>(k));
            }
        } catch (const db::Busy&) {
            // Busy is kept apart from other database errors because ok() accepts it, whereas a
            // single "error" fails the run.
            ++errors[QStringLiteral("busy")];
        } catch (const db::Error& e) {
            ++errors[QStringLiteral("error")];
            if (firstError.isEmpty()) firstError = e.description();
        }
        // Taken for saves and cancellations alike, also when the operation threw, so a long wait
        // that ended in Busy counts too. Nanoseconds over 1e6 give milliseconds.
        longest = std::max(longest, t.nsecsElapsed() / 1e6);
    }
    QJsonObject errs;
    for (auto it = errors.cbegin(); it != errors.cend(); ++it) errs.insert(it.key(), it.value());
    // The keys are read by name in runOnce, where a missing one would silently count as zero. This
    // must remain the last line written, since the parent keeps only the last.
    say({{QStringLiteral("slips"), slips}, {QStringLiteral("saves"), saves}, {QStringLiteral("cancels"), cancels},
         {QStringLiteral("refused"), refused}, {QStringLiteral("stockLines"), stockLines},
         {QStringLiteral("serviceLines"), serviceLines}, {QStringLiteral("errors"), errs},
         {QStringLiteral("firstError"), firstError}, {QStringLiteral("longestMs"), longest}});
    return 0;
}

// Starts n copies of this program, holds them at a common starting line and returns one report for
// each, in index order.
QList<QJsonObject> runWorkers(int n, const QStringList& arguments)
{
    QList<QProcess*> workers;
    for (int i = 0; i < n; ++i) {
        auto* p = new QProcess;
        // Errors go straight to the parent's stderr, which leaves stdout to the JSON lines.
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QCoreApplication::applicationFilePath(), QStringList(arguments) << QStringLiteral("--index") << QString::number(i));
        workers << p;
    }
    // Waits for the first line of each worker, or for its end, so one that dies early does not
    // block the rest. Reading the line removes it, and only the report is left for later.
    for (QProcess* p : workers) {
        while (!p->canReadLine() && p->state() != QProcess::NotRunning) p->waitForReadyRead(1000);
        p->readLine();
    }
    for (QProcess* p : workers) p->write("go\n");
    // No event loop runs here, so the buffered "go" needs this wait to be sent.
    for (QProcess* p : workers) p->waitForBytesWritten(-1);
    QList<QJsonObject> out;
    for (QProcess* p : workers) {
        // Without the -1 the wait would give up after 30 seconds, and a longer run would be read
        // before its report was written.
        p->waitForFinished(-1);
        QJsonObject last;
        for (const QByteArray& line : p->readAllStandardOutput().split('\n'))
            if (!line.trimmed().isEmpty()) last = QJsonDocument::fromJson(line).object();
        // A worker that crashed or reported nothing is turned into a "fatal" entry, so the caller
        // gets one object per process.
        if (last.isEmpty()) last.insert(QStringLiteral("fatal"), QStringLiteral("worker ended with status %1").arg(p->exitCode()));
        out << last;
        delete p;
    }
    return out;
}

struct RunFigures {
    int saves = 0, cancels = 0, refused = 0, errors = 0;
    QMap<QString, int> errorKinds;
    QString firstError;
    double longestMs = 0;
    int duplicateSlips = 0, gaps = 0, unbalancedItems = 0, lost = 0, doubled = 0;
    QString integrity;
    QStringList mismatches;
    bool ok() const
    {
        return duplicateSlips == 0 && gaps == 0 && unbalancedItems == 0 && lost == 0 && doubled == 0
               && integrity == QLatin1String("ok") && !errorKinds.contains(QStringLiteral("cancelled twice"))
               && !errorKinds.contains(QStringLiteral("error"));
    }
};

// Performs one run on a fresh folder: sets the counter and the stock, lets the workers post, then
// opens the folder again and compares the tables with what they reported.
RunFigures runOnce(int processes, int operations, bool keep)
{
    QTemporaryDir dir;
    dir.setAutoRemove(!keep);
    const QString folder = dir.path();
    QMap<QString, double> stockBefore;
    {
        auto c = app::openEmbeddedHospital(folder, true);
        c->execute(QStringLiteral("Update STATION..tbNURChargeSlip Set ChargeSlip = ?"), {kFirstSlip});
        // Only the reference number matters in these rows. Quantity 0 and IDNum 'OLD' keep them
        // out of the balance and the posting counts.
        for (qint64 n : kUsedBefore)
            c->execute(QStringLiteral("Insert Into INVENTORY..tbInvStockcard (IDNum, ItemId, RefNum, Quantity, Amount, LocationID)"
                                      " Values ('OLD', 'X', ?, 0, 0, 'X')"),
                       {slipText(n)});
        for (const auto& s : kStockItems) {
            // Each save takes one piece, so the shelf is far from empty after the default 1200
            // operations.
            c->execute(QStringLiteral("Update INVENTORY..tbInvStock Set StockOnHand = 100000 Where LocationID = ? And DrugCode = ?"),
                       {s[2], s[1]});
            stockBefore[QString::fromLatin1(s[1])] = 100000;
        }
    }
    const QList<QJsonObject> workers = runWorkers(processes, {QStringLiteral("--worker"), folder, QStringLiteral("--operations"),
                                                             QString::number(operations)});
    RunFigures f;
    QStringList slips;
    int stockLines = 0, serviceLines = 0;
    for (const QJsonObject& w : workers) {
        if (w.contains(QStringLiteral("fatal"))) {
            ++f.errorKinds[QStringLiteral("fatal")];
            if (f.firstError.isEmpty()) f.firstError = w.value(QStringLiteral("fatal")).toString();
            continue;
        }
        for (const QJsonValue& s : w.value(QStringLiteral("slips")).toArray()) slips << s.toString();
        f.saves += w.value(QStringLiteral("saves")).toInt();
        f.cancels += w.value(QStringLiteral("cancels")).toInt();
        f.refused += w.value(QStringLiteral("refused")).toInt();
        stockLines += w.value(QStringLiteral("stockLines")).toInt();
        serviceLines += w.value(QStringLiteral("serviceLines")).toInt();
        const QJsonObject e = w.value(QStringLiteral("errors")).toObject();
        for (auto it = e.begin(); it != e.end(); ++it) f.errorKinds[it.key()] += it.value().toInt();
        if (f.firstError.isEmpty()) f.firstError = w.value(QStringLiteral("firstError")).toString();
        f.longestMs = std::max(f.longestMs, w.value(QStringLiteral("longestMs")).toDouble());
    }

    auto c = app::openEmbeddedHospital(folder, true);
    // Slip numbers: unique, and every number from the first to the counter
    // handed out or found used.
    QSet<QString> unique(slips.begin(), slips.end());
    f.duplicateSlips = static_cast<int>(slips.size() - unique.size());
    const qint64 counter = static_cast<qint64>(c->query(QStringLiteral("Select ChargeSlip From STATION..tbNURChargeSlip")).number(QStringLiteral("ChargeSlip")));
    // The counter holds the next number to hand out, so it is excluded. If it stands at 7006 and
    // slips 7000, 7001, 7002 and 7005 were reported, 7003 and 7004 are excused as used and there
    // is no gap; without 7002 there is one.
    for (qint64 n = kFirstSlip; n < counter; ++n)
        if (!unique.contains(slipText(n)) && std::find(std::begin(kUsedBefore), std::end(kUsedBefore), n) == std::end(kUsedBefore))
            ++f.gaps;
    // Stock: what left the shelf is what the stock cards say.
    for (const auto& s : kStockItems) {
        const double now = c->query(QStringLiteral("Select StockOnHand From INVENTORY..tbInvStock Where LocationID = ? And DrugCode = ?"),
                                    {s[2], s[1]}).number(QStringLiteral("StockOnHand"));
        const double carded = c->query(QStringLiteral("Select IsNull(Sum(Quantity),0) As q From INVENTORY..tbInvStockcard"
                                                      " Where LocationID = ? And ItemId = ? And IDNum <> 'OLD' And RefNum >= ?"),
                                       {s[2], s[1], slipText(kFirstSlip)}).number(QStringLiteral("q"));
        // Example: 100 postings and 20 cancellations of an item leave 99920 on hand, and the cards
        // must sum to 80, cancellations counting negative: 100000 - 99920 - 80 = 0. The tolerance
        // is for floating point.
        if (std::abs(stockBefore[QString::fromLatin1(s[1])] - now - carded) > 1e-6) ++f.unbalancedItems;
    }
    // Lines: every reported posting and cancellation stands once.
    auto count = [&](const QString& sql) { return c->query(sql).integer(QStringLiteral("n")); };
    const int postedStock = count(QStringLiteral("Select count(*) as n From INVENTORY..tbInvStockcard Where IDNum <> 'OLD' And Quantity > 0 And IsNull(LineKind,'') = '' And Left(RefNum, 1) = 'C' And RefNum >= 'C7000' And RefNum < 'C9'"));
    const int postedService = count(QStringLiteral("Select count(*) as n From BILLING..tbBillDailyBill Where TransType = 'D' And ItemID = '30108' And Refnum >= 'C7000' And Refnum < 'C9'"));
    const int cancelledStock = count(QStringLiteral("Select count(*) as n From INVENTORY..tbInvStockcard Where LineKind = 'D' And RefNum >= 'C7000' And RefNum < 'C9'"));
    const int cancelledService = count(QStringLiteral("Select count(*) as n From BILLING..tbBillDailyBill Where TransType = 'C' And Refnum >= 'C7000' And Refnum < 'C9'"));
    const int notes = count(QStringLiteral("Select count(*) as n From BILLING..tbBillAdjustInfo Where Refnum >= 'C7000' And Refnum < 'C9'"));
    // Adds the difference to lost or doubled: 5 found against 7 reported is 2 lost. Only totals
    // are compared, so one line lost and another doubled within the same count would cancel out.
    auto tally = [&](const char* what, int got, int want) {
        if (got < want) f.lost += want - got;
        if (got > want) f.doubled += got - want;
        if (got != want) f.mismatches << QStringLiteral("%1: %2 in the database, %3 reported").arg(QLatin1String(what)).arg(got).arg(want);
    };
    tally("stock postings", postedStock, stockLines);
    tally("service postings", postedService, serviceLines);
    // Workers count cancellations without telling stock from service, so both tables are added up
    // here.
    tally("cancellations", cancelledStock + cancelledService, f.cancels);
    // Expects one adjustment note for each cancelled stock line and none for a service; both
    // figures come from the database.
    tally("adjustment notes", notes, cancelledStock);
    // SQLite answers with the single row "ok" when it finds nothing wrong, and ok() compares with
    // exactly that.
    f.integrity = c->query(QStringLiteral("PRAGMA integrity_check")).rows().front().value(0).toString();
    for (auto it = f.errorKinds.cbegin(); it != f.errorKinds.cend(); ++it) f.errors += it.value();
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication a(argc, argv);
    const QStringList args = a.arguments();
    // Takes the number after the named option. The fallback applies when the option is absent or
    // is the last argument; a value that is not a number becomes 0.
    auto option = [&](const char* name, int fallback) {
        const int at = args.indexOf(QLatin1String(name));
        return at > 0 && at + 1 < args.size() ? args[at + 1].toInt() : fallback;
    };
    // Done ahead of the branch because parent and workers alike open the embedded database.
    hospitaldb::registerProcedures();
    if (args.contains(QStringLiteral("--worker"))) {
        const int at = args.indexOf(QStringLiteral("--worker"));
        return runWorker(args.value(at + 1), option("--index", 0), option("--operations", 150));
    }
    const int processes = option("--processes", 8);
    const int operations = option("--operations", 150);
    const int repeats = option("--repeats", 3);
    const bool keep = args.contains(QStringLiteral("--keep"));
    std::printf("%d workstation processes x %d operations (70%% saves of 3 lines, 30%% cancellations), %d runs.\n\n", processes,
                operations, repeats);
    std::printf("%-4s %6s %8s %8s %-22s %10s %6s %5s %11s %5s %8s %10s\n", "run", "saves", "cancels", "refused", "errors",
                "longest ms", "dupl.", "gaps", "unbalanced", "lost", "doubled", "integrity");
    bool allOk = true;
    for (int r = 1; r <= repeats; ++r) {
        QElapsedTimer t;
        t.start();
        const RunFigures f = runOnce(processes, operations, keep);
        QStringList kinds;
        for (auto it = f.errorKinds.cbegin(); it != f.errorKinds.cend(); ++it) kinds << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
        std::printf("%-4d %6d %8d %8d %-22s %10.1f %6d %5d %11d %5d %8d %10s   (%.1f s)\n", r, f.saves, f.cancels, f.refused,
                    qPrintable(kinds.isEmpty() ? QStringLiteral("none") : kinds.join(QStringLiteral(", "))), f.longestMs,
                    f.duplicateSlips, f.gaps, f.unbalancedItems, f.lost, f.doubled, qPrintable(f.integrity), t.elapsed() / 1000.0);
        if (!f.firstError.isEmpty()) std::printf("     first error: %s\n", qPrintable(f.firstError.left(200)));
        for (const QString& m : f.mismatches) std::printf("     %s\n", qPrintable(m));
        std::fflush(stdout);
        // A failed run does not stop the remaining ones, but it decides the exit status, which is
        // 1 if any run failed.
        allOk = allOk && f.ok();
    }
    std::printf("\n%s\n", allOk ? "All runs passed." : "SOME RUN FAILED.");
    return allOk ? 0 : 1;
}
