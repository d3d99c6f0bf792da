// Several workstations on one embedded data folder, as the IT staff would try
// them: N worker processes, started together, each signed in as the program
// signs a nurse in, each looping a mix of the program's own work on the shared
// hospital.  Printed for every run: operations done, errors by kind, the
// longest wait of one operation, rows lost or doubled, and integrity_check.
//
//   bench_stress [--processes 15] [--operations 300] [--repeats 8]
//                [--first-starts 8] [--first-start-processes 8] [--keep]
//
// Two modes, both run by default:
//  - the mix: a demo hospital (with a few discharges of today), then N workers
//    looping the operations of kOperations, weighted;
//  - first starts: N workers opening one new, empty demo folder at the same
//    moment; each must end signed in on the one demo hospital.
//
// A later subsystem adds its saves as rows of kOperations (a name, a weight,
// the operation) and, where it can lose or double rows, a row of kChecks.

#include "app/database.h"
#include "components/currentuser.h"
#include "core/encryption.h"
#include "core/globals.h"
#include "core/programsettings.h"
#include "core/rights.h"
#include "hospitaldb/hospitaldb.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <iostream>
#include <string>

namespace {

const QString kStation = QStringLiteral("NIC");

// ---- One worker ---------------------------------------------------------------

// What the workers may rely on, fixed by the parent before they start.
struct Expected {
    int census = 0;        // the station's census rows of today
    int dischargeList = 0; // the station's discharge-list rows (today's discharges)
    int patientList = 0;   // rows of the station's patient list
};

struct Worker {
    int index = 0;
    components::clsCurrentuser user;
    Expected expected;
    QRandomGenerator random;
    // Figures.
    int operations = 0;
    QMap<QString, int> errors; // kind -> count
    QString firstError;
    double longestMs = 0;
    QString longestOperation;
    int lost = 0, doubled = 0;
    // The rights text this worker saved last for its own employee.
    QString lastRights;

    db::Connection& c() { return user.SQLConnection(); }
    QString employee() const { return QStringLiteral("ST%1").arg(index, 2, 10, QLatin1Char('0')); }
    QString today() const { return db::ServerClock::now().date().toString(QStringLiteral("yyyy/MM/dd")); }
    // A read of rows that must number `want`: fewer is a loss, more a double.
    void rowsMustNumber(int got, int want)
    {
        if (got < want) ++lost;
        if (got > want) ++doubled;
    }
    int count(const QString& sql, const QVariantList& values = {})
    {
        return c().query(sql, values).integer(QStringLiteral("n"));
    }
    int censusRows()
    {
        return count(QStringLiteral("Select count(*) as n from PATIENT_DATA..tbCensusByStation Where StationID = ? And CensusDate = ?"),
                     {kStation, db::ServerClock::now().date().startOfDay()});
    }
    int dischargeListRows()
    {
        return count(QStringLiteral("Select count(*) as n from STATION..tbNurseDischargeList Where StationID = ?"), {kStation});
    }
};

struct Operation {
    const char* name;
    int weight;
    std::function<void(Worker&)> run;
};

// The mix.  Each operation is the program's own statement or procedure call,
// as its window sends it.
const Operation kOperations[] = {
    // frmUserRights: its own employee (read back at once) or the one every
    // workstation saves.
    {"rights save", 20,
     [](Worker& w) {
         const bool shared = w.random.bounded(4) == 0;
         const QString rights = QStringLiteral("|%1|%2").arg(w.operations % 22 + 1).arg(w.index);
         w.c().call(QStringLiteral("STATION..spNurse_SaveUserRights"),
                    {shared ? QStringLiteral("STALL") : w.employee(), rights, QStringLiteral("N01")});
         if (shared)
             return;
         w.lastRights = rights;
         db::Recordset r = w.c().query(QStringLiteral("SELECT * FROM STATION..tbNurseUserRights WHERE EmployeeID = ?"), {w.employee()});
         w.rowsMustNumber(r.recordCount(), 1);
         if (!r.eof() && r.text(QStringLiteral("EmployeeRights")) != rights)
             ++w.lost;
         core::Check_UserRight(QStringLiteral("3"), w.employee());
     }},
    // The census report: prepared, then read as its template reads it.
    {"census", 15,
     [](Worker& w) {
         w.c().call(QStringLiteral("PATIENT_DATA..sp_Adm_CensusByStation"), {w.today(), kStation});
         w.rowsMustNumber(w.censusRows(), w.expected.census);
     }},
    {"discharge list", 15,
     [](Worker& w) {
         w.c().call(QStringLiteral("STATION..Nurse_dischargeList"),
                    {kStation, db::ServerClock::now().date().toString(QStringLiteral("MM/dd/yyyy"))});
         w.rowsMustNumber(w.dischargeListRows(), w.expected.dischargeList);
     }},
    // One tick of every poller, and the main window's activation.
    {"pollers", 25,
     [](Worker& w) {
         w.c().call(QStringLiteral("Station..sp_Nurse_Get_Patient_ForDischarge"), {kStation});
         w.c().call(QStringLiteral("Station..sp_Nurse_Get_Patient_ClaimSlip"), {kStation});
         w.c().call(QStringLiteral("Station..sp_Nurse_Get_Patient_ForDischargeInstructions_MedicationSheet"), {QStringLiteral("NICU")});
         w.c().call(QStringLiteral("STATION..spNICU_LoadDischargeNoticeCount"));
         w.c().query(QStringLiteral("Select * from STATION..tbNURChargeSlip"));
     }},
    // The patient list, and the prepared reports read while others rebuild them.
    {"patient list", 25,
     [](Worker& w) {
         db::Recordset r = w.c().call(QStringLiteral("STATION..sp_Get_NUR_PatientList"), {QStringLiteral("C"), QString(), QString(), QString()});
         w.rowsMustNumber(r.recordCount(), w.expected.patientList);
         w.rowsMustNumber(w.censusRows(), w.expected.census);
         w.rowsMustNumber(w.dischargeListRows(), w.expected.dischargeList);
     }},
};

const Operation& pick(Worker& w)
{
    int total = 0;
    for (const Operation& o : kOperations) total += o.weight;
    int at = static_cast<int>(w.random.bounded(total));
    for (const Operation& o : kOperations) {
        if (at < o.weight) return o;
        at -= o.weight;
    }
    return kOperations[0];
}

void countError(Worker& w, const QString& kind, const QString& text)
{
    ++w.errors[kind];
    if (w.firstError.isEmpty())
        w.firstError = text;
}

// Signs in as the program does: the workstation's database opened from the
// data folder, the nurse checked by the department-access procedure.
bool signIn(components::clsCurrentuser& user, const QString& folder)
{
    user.PasswordDeptCodeValue = QStringLiteral("NICU");
    user.adoptConnection(app::openEmbeddedHospital(folder, true));
    if (!user.signIn(QStringLiteral("N01"), QStringLiteral("nicu2026")))
        return false;
    user.SQLConnection().setCommandTimeout(120);
    return true;
}

void say(const QJsonObject& o)
{
    std::printf("%s\n", QJsonDocument(o).toJson(QJsonDocument::Compact).constData());
    std::fflush(stdout);
}

// Waits for the parent's "go" on standard input.
void waitForGo()
{
    std::string line;
    std::getline(std::cin, line);
}

int runWorker(const QString& folder, int index, int operations, const Expected& expected)
{
    Worker w;
    w.index = index;
    w.expected = expected;
    w.random.seed(static_cast<quint32>(index * 7919 + 17));
    say({{QStringLiteral("ready"), true}});
    waitForGo();
    QElapsedTimer clock;
    clock.start();
    try {
        if (!signIn(w.user, folder)) {
            say({{QStringLiteral("fatal"), QStringLiteral("N01 could not sign in")}});
            return 1;
        }
    } catch (const core::StartupError& e) {
        say({{QStringLiteral("fatal"), e.message()}});
        return 1;
    } catch (const std::exception& e) {
        say({{QStringLiteral("fatal"), QString::fromUtf8(e.what())}});
        return 1;
    }
    core::setCurrentUser(&w.user);
    const double signInMs = clock.nsecsElapsed() / 1e6;
    for (int i = 0; i < operations; ++i) {
        const Operation& op = pick(w);
        QElapsedTimer t;
        t.start();
        try {
            op.run(w);
        } catch (const db::Busy& e) {
            countError(w, QStringLiteral("busy"), e.description());
        } catch (const db::Error& e) {
            countError(w, QStringLiteral("database"), e.description());
        } catch (const std::exception& e) {
            countError(w, QStringLiteral("other"), QString::fromUtf8(e.what()));
        }
        const double ms = t.nsecsElapsed() / 1e6;
        if (ms > w.longestMs) {
            w.longestMs = ms;
            w.longestOperation = QLatin1String(op.name);
        }
        ++w.operations;
    }
    QJsonObject errors;
    for (auto it = w.errors.cbegin(); it != w.errors.cend(); ++it) errors.insert(it.key(), it.value());
    say({{QStringLiteral("operations"), w.operations},
         {QStringLiteral("errors"), errors},
         {QStringLiteral("firstError"), w.firstError},
         {QStringLiteral("longestMs"), w.longestMs},
         {QStringLiteral("longestOperation"), w.longestOperation},
         {QStringLiteral("signInMs"), signInMs},
         {QStringLiteral("lost"), w.lost},
         {QStringLiteral("doubled"), w.doubled},
         {QStringLiteral("employee"), w.employee()},
         {QStringLiteral("lastRights"), w.lastRights}});
    core::setCurrentUser(nullptr);
    return 0;
}

// A first start: the new folder opened, N01 signed in.
int runFirstStart(const QString& folder)
{
    say({{QStringLiteral("ready"), true}});
    waitForGo();
    try {
        components::clsCurrentuser user;
        if (!signIn(user, folder)) {
            say({{QStringLiteral("fatal"), QStringLiteral("N01 could not sign in")}});
            return 1;
        }
    } catch (const core::StartupError& e) {
        say({{QStringLiteral("fatal"), e.message()}});
        return 1;
    } catch (const std::exception& e) {
        say({{QStringLiteral("fatal"), QString::fromUtf8(e.what())}});
        return 1;
    }
    say({{QStringLiteral("signedIn"), true}});
    return 0;
}

// ---- The parent -----------------------------------------------------------------

// Starts `n` workers with `arguments`, lets them go together once all are
// ready, and returns each one's last line.
QList<QJsonObject> runWorkers(int n, const QStringList& arguments)
{
    QList<QProcess*> workers;
    for (int i = 0; i < n; ++i) {
        auto* p = new QProcess;
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QCoreApplication::applicationFilePath(), QStringList(arguments) << QStringLiteral("--index") << QString::number(i));
        workers << p;
    }
    for (QProcess* p : workers) {
        while (!p->canReadLine() && p->state() != QProcess::NotRunning)
            p->waitForReadyRead(1000);
        p->readLine(); // ready
    }
    // Without an event loop a process's input goes out only while it is
    // waited for: every "go" is sent before anyone is waited for.
    for (QProcess* p : workers) p->write("go\n");
    for (QProcess* p : workers) p->waitForBytesWritten(-1);
    QList<QJsonObject> out;
    for (QProcess* p : workers) {
        p->waitForFinished(-1);
        QJsonObject last;
        for (const QByteArray& line : p->readAllStandardOutput().split('\n'))
            if (!line.trimmed().isEmpty()) last = QJsonDocument::fromJson(line).object();
        if (last.isEmpty())
            last.insert(QStringLiteral("fatal"), QStringLiteral("worker ended with status %1").arg(p->exitCode()));
        out << last;
        delete p;
    }
    return out;
}

// A demo hospital with a few discharges of today, so that the discharge list
// has rows to lose; the figures the workers rely on.
Expected prepareHospital(const QString& folder, int processes)
{
    auto c = app::openEmbeddedHospital(folder, true);
    const QDateTime now = db::ServerClock::now();
    for (int i = 0; i < 5; ++i) {
        const QString adm = QStringLiteral("ST%1").arg(i);
        c->execute(QStringLiteral("Insert Into PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID, StationID, AttendingDr1)"
                                  " Select top 1 ?, HospNum, ?, ?, 'NIC-01', 'NIC', 'D001' From PATIENT_DATA..tbMaster Order By HospNum"),
                   {adm, now.addDays(-3), QDateTime(now.date(), QTime(0, 30 + i))});
    }
    for (int i = 0; i < processes; ++i)
        c->execute(QStringLiteral("Insert Into STATION..tbNurseUser (EmployeeID, Lastname, FirstName, StationID) Values (?, 'STRESS', ?, 'NIC')"),
                   {QStringLiteral("ST%1").arg(i, 2, 10, QLatin1Char('0')), QString::number(i)});
    c->execute(QStringLiteral("Insert Into STATION..tbNurseUser (EmployeeID, Lastname, FirstName, StationID) Values ('STALL', 'STRESS', 'ALL', 'NIC')"));
    Expected e;
    c->call(QStringLiteral("PATIENT_DATA..sp_Adm_CensusByStation"), {now.date().toString(QStringLiteral("yyyy/MM/dd")), kStation});
    c->call(QStringLiteral("STATION..Nurse_dischargeList"), {kStation, now.date().toString(QStringLiteral("MM/dd/yyyy"))});
    e.census = c->query(QStringLiteral("Select count(*) as n from PATIENT_DATA..tbCensusByStation Where StationID = ? And CensusDate = ?"),
                        {kStation, now.date().startOfDay()})
                   .integer(QStringLiteral("n"));
    e.dischargeList = c->query(QStringLiteral("Select count(*) as n from STATION..tbNurseDischargeList Where StationID = ?"), {kStation})
                          .integer(QStringLiteral("n"));
    e.patientList = c->call(QStringLiteral("STATION..sp_Get_NUR_PatientList"), {QStringLiteral("C"), QString(), QString(), QString()})
                        .recordCount();
    return e;
}

struct RunFigures {
    int operations = 0;
    QMap<QString, int> errors;
    QString firstError;
    double longestMs = 0;
    QString longestOperation;
    int lost = 0, doubled = 0;
    QString integrity;
    bool ok() const { return errors.isEmpty() && longestMs <= 2000 && lost == 0 && doubled == 0 && integrity == QLatin1String("ok"); }
};

// Checks of the whole hospital after a run: rows the run may have lost or
// doubled.  Returns {lost, doubled}.
struct Check {
    const char* name;
    std::function<std::pair<int, int>(db::Connection&, const QList<QJsonObject>& workers, const Expected&)> run;
};

const Check kChecks[] = {
    {"one rights row per employee, each worker's last save kept",
     [](db::Connection& c, const QList<QJsonObject>& workers, const Expected&) {
         int lost = 0;
         const int doubled = c.query(QStringLiteral("Select count(*) as n from (Select EmployeeID from STATION..tbNurseUserRights"
                                                    " Group By EmployeeID Having count(*) > 1) d"))
                                 .integer(QStringLiteral("n"));
         for (const QJsonObject& w : workers) {
             const QString last = w.value(QStringLiteral("lastRights")).toString();
             if (last.isEmpty()) continue;
             db::Recordset r = c.query(QStringLiteral("Select EmployeeRights from STATION..tbNurseUserRights Where EmployeeID = ?"),
                                       {w.value(QStringLiteral("employee")).toString()});
             if (r.eof() || r.text(QStringLiteral("EmployeeRights")) != last) ++lost;
         }
         return std::pair<int, int>(lost, doubled);
     }},
    {"the census and discharge list whole, each row once",
     [](db::Connection& c, const QList<QJsonObject>&, const Expected& e) {
         const QDateTime day = db::ServerClock::now().date().startOfDay();
         const int census = c.query(QStringLiteral("Select count(*) as n from PATIENT_DATA..tbCensusByStation Where StationID = ? And CensusDate = ?"),
                                    {kStation, day})
                                .integer(QStringLiteral("n"));
         const int list = c.query(QStringLiteral("Select count(*) as n from STATION..tbNurseDischargeList Where StationID = ?"), {kStation})
                              .integer(QStringLiteral("n"));
         const int lost = std::max(0, e.census - census) + std::max(0, e.dischargeList - list);
         const int doubled = std::max(0, census - e.census) + std::max(0, list - e.dischargeList);
         return std::pair<int, int>(lost, doubled);
     }},
};

RunFigures runMix(int processes, int operations, bool keep)
{
    QTemporaryDir dir;
    dir.setAutoRemove(!keep);
    const QString folder = QDir(dir.path()).filePath(QStringLiteral("hospital"));
    const Expected expected = prepareHospital(folder, processes);
    std::printf("  (rows each read must find: census %d, discharge list %d, patient list %d)\n", expected.census,
                expected.dischargeList, expected.patientList);
    const QList<QJsonObject> workers =
        runWorkers(processes, {QStringLiteral("--worker"), folder, QStringLiteral("--operations"), QString::number(operations),
                               QStringLiteral("--expect"),
                               QStringLiteral("%1,%2,%3").arg(expected.census).arg(expected.dischargeList).arg(expected.patientList)});
    RunFigures f;
    for (const QJsonObject& w : workers) {
        if (w.contains(QStringLiteral("fatal"))) {
            ++f.errors[QStringLiteral("worker did not run")];
            if (f.firstError.isEmpty()) f.firstError = w.value(QStringLiteral("fatal")).toString();
            continue;
        }
        f.operations += w.value(QStringLiteral("operations")).toInt();
        const QJsonObject errors = w.value(QStringLiteral("errors")).toObject();
        for (auto it = errors.begin(); it != errors.end(); ++it) f.errors[it.key()] += it.value().toInt();
        if (f.firstError.isEmpty()) f.firstError = w.value(QStringLiteral("firstError")).toString();
        if (w.value(QStringLiteral("longestMs")).toDouble() > f.longestMs) {
            f.longestMs = w.value(QStringLiteral("longestMs")).toDouble();
            f.longestOperation = w.value(QStringLiteral("longestOperation")).toString();
        }
        f.lost += w.value(QStringLiteral("lost")).toInt();
        f.doubled += w.value(QStringLiteral("doubled")).toInt();
    }
    auto c = app::openEmbeddedHospital(folder, true);
    for (const Check& check : kChecks) {
        const auto [lost, doubled] = check.run(*c, workers, expected);
        f.lost += lost;
        f.doubled += doubled;
    }
    f.integrity = c->native(QStringLiteral("PRAGMA integrity_check")).field(0).toString();
    if (keep)
        std::printf("  (folder kept: %s)\n", qPrintable(folder));
    return f;
}

// First starts: true when every worker signed in and the folder holds one
// demo hospital.
bool runFirstStarts(int processes, QString* why)
{
    QTemporaryDir dir;
    const QString folder = QDir(dir.path()).filePath(QStringLiteral("new"));
    const QList<QJsonObject> workers = runWorkers(processes, {QStringLiteral("--first-start"), folder});
    int signedIn = 0;
    for (const QJsonObject& w : workers) {
        if (w.value(QStringLiteral("signedIn")).toBool())
            ++signedIn;
        else if (why->isEmpty())
            *why = w.value(QStringLiteral("fatal")).toString();
    }
    auto c = app::openEmbeddedHospital(folder, true);
    const int settings = c->query(QStringLiteral("Select count(*) as n from PATIENT_DATA..tbHospitalInfo")).integer(QStringLiteral("n"));
    const int users = c->query(QStringLiteral("Select count(*) as n from STATION..tbNurseUser")).integer(QStringLiteral("n"));
    const int demoUsers = static_cast<int>(hospitaldb::demoUsers().size());
    if (settings != 1 || users < demoUsers) {
        if (why->isEmpty()) *why = QStringLiteral("%1 settings rows, %2 users").arg(settings).arg(users);
        return false;
    }
    return signedIn == processes;
}

QString errorsText(const QMap<QString, int>& errors)
{
    if (errors.isEmpty()) return QStringLiteral("none");
    QStringList parts;
    for (auto it = errors.cbegin(); it != errors.cend(); ++it) parts << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
    return parts.join(QStringLiteral(", "));
}

} // namespace

int main(int argc, char** argv)
{
    // As the program starts (src/main.cpp): local times from the zone file
    // read once.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
    QCoreApplication a(argc, argv);
    const QStringList args = a.arguments();
    auto option = [&](const char* name, int fallback) {
        const int at = args.indexOf(QLatin1String(name));
        return at > 0 && at + 1 < args.size() ? args[at + 1].toInt() : fallback;
    };
    auto text = [&](const char* name) {
        const int at = args.indexOf(QLatin1String(name));
        return at > 0 && at + 1 < args.size() ? args[at + 1] : QString();
    };
    hospitaldb::registerProcedures();
    (void)core::programSettings();

    if (args.contains(QStringLiteral("--worker"))) {
        const QStringList e = text("--expect").split(',');
        Expected expected{e.value(0).toInt(), e.value(1).toInt(), e.value(2).toInt()};
        return runWorker(text("--worker"), option("--index", 0), option("--operations", 300), expected);
    }
    if (args.contains(QStringLiteral("--first-start")))
        return runFirstStart(text("--first-start"));

    const int processes = option("--processes", 15);
    const int operations = option("--operations", 300);
    const int repeats = option("--repeats", 8);
    const int firstStarts = option("--first-starts", 8);
    const int firstStartProcesses = option("--first-start-processes", 8);
    const bool keep = args.contains(QStringLiteral("--keep"));

    std::printf("%d workstation processes x %d operations, started together, %d runs.\n", processes, operations, repeats);
    std::printf("Mix:");
    for (const Operation& o : kOperations) std::printf("  %s %d", o.name, o.weight);
    std::printf("  (weights)");
    std::printf("\n\n%-4s %10s %-28s %12s %-15s %5s %8s %10s\n", "run", "operations", "errors", "longest ms", "(operation)",
                "lost", "doubled", "integrity");
    bool allOk = true;
    for (int r = 1; r <= repeats; ++r) {
        QElapsedTimer t;
        t.start();
        const RunFigures f = runMix(processes, operations, keep);
        std::printf("%-4d %10d %-28s %12.1f %-15s %5d %8d %10s   (%.1f s)\n", r, f.operations, qPrintable(errorsText(f.errors)),
                    f.longestMs, qPrintable(f.longestOperation), f.lost, f.doubled, qPrintable(f.integrity), t.elapsed() / 1000.0);
        if (!f.firstError.isEmpty())
            std::printf("     first error: %s\n", qPrintable(f.firstError.left(200)));
        std::fflush(stdout);
        allOk = allOk && f.ok();
    }
    int started = 0;
    if (firstStarts > 0) {
        std::printf("\nFirst starts: %d processes on a new, empty demo folder, %d times.\n", firstStartProcesses, firstStarts);
        for (int i = 1; i <= firstStarts; ++i) {
            QString why;
            const bool ok = runFirstStarts(firstStartProcesses, &why);
            started += ok ? 1 : 0;
            if (!ok)
                std::printf("  start %d failed: %s\n", i, qPrintable(why.left(300)));
        }
        std::printf("First starts that ended signed in on one demo hospital: %d of %d\n", started, firstStarts);
    }
    std::printf("\nTargets (no error, no wait over 2 s, no row lost or doubled, integrity ok in every run; every first start): %s\n",
                allOk && started == firstStarts ? "met" : "NOT MET");
    return allOk && started == firstStarts ? 0 : 2;
}
