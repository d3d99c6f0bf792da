// Several workstations on one embedded data folder, as the IT staff would try
// them: N worker processes, started together, each signed in as the program
// signs a nurse in, each looping a mix of the program's own work on the shared
// hospital.  Printed for every run: operations done, the saves the program
// refused and said so (the database stayed busy past the time-out), errors
// that escaped, the longest operation, the checks of the whole hospital (rows
// lost, doubled or wrong), integrity_check and the machine's load.
//
//   bench_stress [--mode mix|requests|charges|discharge|returns] [--processes N] [--operations N]
//                [--repeats N] [--timeout s] [--hold-ms ms] [--keep]
//                [--first-starts 8] [--first-start-processes 8]
//
// The modes:
//  - mix (default; 15 processes x 300 operations, 8 runs): a demo hospital
//    with a few discharges of today, the workers looping rights saves, the
//    census, the discharge list, the pollers and the patient list; then the
//    first starts: N workers opening one new, empty demo folder at the same
//    moment, each of which must end signed in on the one demo hospital;
//  - requests (8 x 100, 3 runs): the chart's Save of the order list, each
//    worker saving x-ray, ultrasound, CT, heart-station and now and then
//    laboratory lines for the admission every worker uses and for others,
//    every department charged at once, a STAT by-pass now and then; and the
//    status lists read back; central-supply and pharmacy request saves (some
//    under a by-pass) for the shared and other admissions, transcription
//    saves, and the medicines administered listed with a dose given;
//  - charges (8 x 150, 3 runs): charge slips of two stock items and a
//    service posted, and posted lines cancelled (now and then the same line
//    twice, which must be refused); assessments of two lines saved on the
//    same counter row, their lines revoked, and lines taken by the cashier.
//  - discharge (8 x 150, 3 runs): on admissions every worker shares and on
//    each worker's own, discharge orders sent (and billing printing their
//    sheets), notices cleared, discharges from the list and from the chart,
//    room transfers and maintained rooms changed and revoked; and the
//    discharge instructions sheet and the home-care plan saved for
//    admissions that the other workstations save too, each sheet read first
//    as the window reads it.
//  - returns (8 x 100, 3 runs): returns of medicines posted as "&Returned"
//    posts them, each under one credit memo drawn in its transaction, half of
//    them against the few medicines issued to the admission every worker
//    uses (so that some must be refused as more than is left), half against
//    each worker's other admissions; a memo number already used before the
//    run must be skipped.
// --timeout sets the workers' command time-out (120 s, as the program's);
// --hold-ms lets worker 0 now and then hold the database that long in one
// transaction, so that with a shorter time-out the others' saves time out and
// must be refused with nothing of them written.
//
// A later subsystem adds its saves as rows of a mode's operations (a name, a
// weight, the operation) and, where it can lose or double rows, a row of the
// mode's checks.

#include "app/database.h"
#include "assessments/assessmentsave.h"
#include "charges/chargesave.h"
#include "receivables/frmRecievable.h"
#include "chart/frmFinal.h"
#include "chart/orders/saverequests.h"
#include "chart/orders/sendrequests.h"
#include "components/currentuser.h"
#include "components/inhouse.h"
#include "core/encryption.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/programsettings.h"
#include "core/rights.h"
#include "core/shared.h"
#include "discharge/dischargesaves.h"
#include "hospitaldb/hospitaldb.h"
#include "medicines/creditmemo.h"
#include "medicines/frmAdministeredMeds.h"
#include "medicines/transcription.h"
#include "medicines/wardrequest.h"
#include "platform/messages.h"

#include "benchkit.h"
#include "chargelines.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <span>
#include <string>

namespace {

using benchkit::chargeRow;

// The station whose census, discharge list and patient rows the workers read; setUpWindows also
// makes it the program's current station. It is a different code from the department "NICU" that
// signIn passes and one of the pollers asks for, so the two must not be merged.
const QString kStation = QStringLiteral("NIC");

// A mode picks three things that belong together: what runMode prepares in the new hospital, which
// operations the workers draw from (operationsOf) and which checks judge the result (checksOf). A
// new value needs a case in each of these, and in the result that runWorker prints, or it falls
// through to the mix.
enum class Mode { Mix, Requests, Charges, Discharge, Returns };

// The parent hands this text to its workers as --mode and they turn it back with modeNamed, so the
// two functions must agree on every name. A mode missing here would be started as the mix by the
// workers while the parent checked it as something else.
const char* modeName(Mode m)
{
    switch (m) {
    case Mode::Requests: return "requests";
    case Mode::Charges: return "charges";
    case Mode::Discharge: return "discharge";
    case Mode::Returns: return "returns";
    case Mode::Mix: break;
    }
    return "mix";
}

// An empty or unknown name gives the mix without a message, which is also how a command line
// without --mode gets its default.
Mode modeNamed(const QString& name)
{
    if (name == QLatin1String("requests")) return Mode::Requests;
    if (name == QLatin1String("charges")) return Mode::Charges;
    if (name == QLatin1String("discharge")) return Mode::Discharge;
    if (name == QLatin1String("returns")) return Mode::Returns;
    return Mode::Mix;
}

// The admissions of the demo hospital the requests and charges modes work on:
// admission, hospital number, room.  Every worker uses the first one.
const char* const kAdmissions[][3] = {{"2611001", "100231", "NIC-01"}, {"2611002", "100245", "NIC-02"},
                                      {"2611007", "100291", "NIC-07"}, {"2611010", "100326", "NIC-02"}};
// Bounds the random choice of an admission as well as the preparing loops, so it must equal the
// number of rows of kAdmissions. Operations that want "another" admission draw 1 +
// bounded(kAdmissionCount - 1), that is 1 to 3, and so never hit the shared row 0.
constexpr int kAdmissionCount = 4;

// ---- Charges mode: the slips --------------------------------------------------------

const QChar kSlipEnd(0x00D1);
// prepareCharges sets the slip counter to this number and the checks walk upward from it. The
// counter holds the next number to draw, so the first slip of a run is C7000. The text ranges in
// the check of the postings start at 'C7000' and must be changed along with it.
const qint64 kFirstSlip = 7000;
// Numbers already used as reference numbers before the run: the draw must skip them.
const qint64 kUsedBefore[] = {7003, 7004, 7020};
const char* const kStockItems[][3] = {{"PH", "10002", "93"}, {"CS", "20004", "41"}}; // department, item, location
// Far more than a run can take, since a slip takes one of each item: even 8 workers posting on all
// of their 150 operations would take 1,200. The stock check measures what left the shelf from this
// figure.
const double kStockBefore = 100000;
// The first assessment is therefore numbered NU5000. The checks select the run's rows with the
// text range 'NU5' to 'NU6', which holds NU5000 to NU5999, so a run has to stay under 1,000
// assessments.
const qint64 kFirstAssessment = 5000;

// The end character is part of the stored reference number, so 7003 becomes "C7003" followed by
// U+00D1. The slips that the workers report are compared with this text as a whole; leaving the
// character out would make every slip look lost.
QString slipText(qint64 n) { return QStringLiteral("C%1").arg(n) + kSlipEnd; }

// ---- One worker ---------------------------------------------------------------

// What the workers may rely on, fixed by the parent before they start.
struct Expected {
    int census = 0;        // the station's census rows of today
    int dischargeList = 0; // the station's discharge-list rows (today's discharges)
    int patientList = 0;   // rows of the station's patient list
};

// All state of one worker process: its sign-in and connection, its random sequence, its figures,
// and a record of everything the program confirmed to it. The operations write that record only
// after a save has succeeded, because the parent later holds the database against it: an entry
// made too early shows up as a lost row, a forgotten one as a row nobody reported.
struct Worker {
    Mode mode = Mode::Mix;
    int index = 0;
    int holdMs = 0;
    // Owns the database connection that c() hands out. Whatever was given a pointer to that
    // connection has to be let go before the worker is destroyed, which the end of runWorker sees
    // to.
    components::clsCurrentuser user;
    Expected expected;
    QRandomGenerator random;
    // Figures.
    int operations = 0;
    int successes = 0;
    // A refusal is an acceptable outcome: the program told the user and, by the checks, left
    // nothing behind. It never fails a run by itself, whereas a single entry in errors does (see
    // RunFigures::ok).
    QMap<QString, int> refusals; // kind -> saves the program refused and said so
    QMap<QString, int> errors;   // kind -> what escaped an operation
    QString firstError, firstRefusal;
    double longestMs = 0;
    QString longestOperation;
    // Raised by the worker's own reads while the others are still writing, so they catch rows
    // missing or doubled for a moment that would be whole again by the time the parent looks.
    int lost = 0, doubled = 0;
    // Mix: the rights text this worker saved last for its own employee.
    QString lastRights;
    // Requests: the messages the program showed, the charts open, and the
    // lines of every save: [admission, department, code, by-pass].
    msg::Script* messages = nullptr;
    std::map<QString, std::unique_ptr<chart::frmFinal>> charts;
    QString headerLoaded;
    // Numbers the item codes of chart requests, ward requests and transcriptions alike and moves
    // on even when the save is refused. No code is thus used twice in a run, and a row found under
    // the code of a refused save can only come from that save.
    int lineSeq = 0;
    // Each line is [admission, department, code, by-pass]. lastSave holds the lines of the latest
    // successful save of the chart alone; ward requests leave it as it is, because the staging
    // check compares it with what the chart's save stages.
    QJsonArray savedLines, failedLines, lastSave;
    // Medicines: each transcription save [number, codes...], each dose
    // [request, date given].
    QJsonArray transcriptions, doses;
    int doseSeq = 0;
    // Charges: the slips posted, the lines still standing.
    struct OpenCharge {
        // The header is kept with its line, so that a cancellation goes out under the same header
        // as the posting, late-charges flag included.
        charges::ChargeWindowHeader h;
        charges::ChargeListLine l;
    };
    std::vector<OpenCharge> open;
    QJsonArray slips;
    int cancels = 0, cancelsRefused = 0, stockLines = 0, serviceLines = 0;
    QJsonArray lateAdmissions; // admissions late charges were posted to
    // Discharge: what this worker did and the program confirmed, by
    // admission: orders printed by billing ("P"), notices cleared,
    // admissions discharged, transfers.
    QJsonArray printed, cleared, discharged, transfers;
    // Assessments: the numbers saved with their line count, the lines this
    // worker revoked and the lines it took as the cashier.
    QJsonObject assessments;
    // Lines this worker saved and has not yet tried to revoke or give. A line leaves the list
    // after one completed attempt, whatever came of it, but stays when the database was busy.
    std::vector<qint64> openAssessLines;
    QJsonArray revokedLines, givenLines;
    // Discharge: the admissions whose sheet or plan this worker saved.
    QSet<QString> sheets, plans;
    // Returns: each posting [memo, admission, [item, quantity]...].
    QJsonArray returns;

    db::Connection& c() { return user.SQLConnection(); }
    // Gives ST00, ST01 and so on, two digits with a leading zero. Many checks find the run's rows
    // by "Like 'ST%'" on a user column, so the prefix must stay the same here, in prepareMix and
    // in the checks.
    QString employee() const { return QStringLiteral("ST%1").arg(index, 2, 10, QLatin1Char('0')); }
    QString today() const { return db::ServerClock::now().date().toString(QStringLiteral("yyyy/MM/dd")); }
    // A read of rows that must number `want`: fewer is a loss, more a double.
    void rowsMustNumber(int got, int want)
    {
        if (got < want) ++lost;
        if (got > want) ++doubled;
    }
    // The statement must name its figure "n", since that is the column read back.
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
    // Only the first text is kept, as a sample for the printed run; the kinds are what gets
    // counted. It does not decide the operation's result: some callers record a refusal and still
    // report success, so successes and refusals can add up to more than the operations.
    void refuse(const QString& kind, const QString& text)
    {
        ++refusals[kind];
        if (firstRefusal.isEmpty())
            firstRefusal = text;
    }
};

// One row of a mode's table. The weight is relative to the sum of the rows that run on this
// worker, not a percentage. An exception leaving run is caught in runWorker and counted as an
// error, so an operation has to catch by itself what the program's window would have caught and
// told.
struct Operation {
    const char* name;
    int weight;
    // Done (true), or refused by the program, which said so (false).
    std::function<bool(Worker&)> run;
    // Worker 0's hold of the database: not an operation of a nurse, not timed.
    bool hold = false;
};

// Another workstation's long work: the database held in one transaction.
bool holdDatabase(Worker& w)
{
    // The update sets ChargeSlip to itself: the transaction has written something, and so keeps
    // the other writers out while it sleeps, yet the slip counter that the checks read later has
    // not moved.
    db::Transaction t(w.c());
    w.c().execute(QStringLiteral("Update STATION..tbNURChargeSlip Set ChargeSlip = ChargeSlip"));
    // The wait has to lie between the write and the commit. To make the others time out, --hold-ms
    // must be longer than their --timeout, and the units differ: a time-out of 1 s needs a hold of
    // well over 1000 ms.
    QThread::msleep(static_cast<unsigned long>(w.holdMs));
    t.commit();
    return true;
}

// The mix.  Each operation is the program's own statement or procedure call,
// as its window sends it.
const Operation kMixOperations[] = {
    // frmUserRights: its own employee (read back at once) or the one every
    // workstation saves.
    {"rights save", 20,
     [](Worker& w) {
         // One save in four goes to the row of STALL, which all workers overwrite. Nobody can say
         // whose text stands there afterwards, so only the saves for the worker's own employee are
         // remembered and read back.
         const bool shared = w.random.bounded(4) == 0;
         // The text changes with the operation number and names the worker, so a stale or foreign
         // text is noticed. Operation 23 of worker 4 writes "|2|4", since 23 % 22 + 1 = 2.
         const QString rights = QStringLiteral("|%1|%2").arg(w.operations % 22 + 1).arg(w.index);
         w.c().call(QStringLiteral("STATION..spNurse_SaveUserRights"),
                    {shared ? QStringLiteral("STALL") : w.employee(), rights, QStringLiteral("N01")});
         if (shared)
             return true;
         w.lastRights = rights;
         db::Recordset r = w.c().query(QStringLiteral("SELECT * FROM STATION..tbNurseUserRights WHERE EmployeeID = ?"), {w.employee()});
         // Nobody else writes this employee's rights, so exactly one row must be there straight
         // after the save: none means the save was lost, two that it inserted where it should have
         // updated.
         w.rowsMustNumber(r.recordCount(), 1);
         if (!r.eof() && r.text(QStringLiteral("EmployeeRights")) != rights)
             ++w.lost;
         core::Check_UserRight(QStringLiteral("3"), w.employee());
         return true;
     }},
    // The census report: prepared, then read as its template reads it.
    {"census", 15,
     [](Worker& w) {
         w.c().call(QStringLiteral("PATIENT_DATA..sp_Adm_CensusByStation"), {w.today(), kStation});
         // The count is a statement of its own after the call, so another worker may have rebuilt
         // the same rows in between. It must still find them all: a rebuild that showed its
         // emptied table to others would be caught here as a loss.
         w.rowsMustNumber(w.censusRows(), w.expected.census);
         return true;
     }},
    {"discharge list", 15,
     [](Worker& w) {
         w.c().call(QStringLiteral("STATION..Nurse_dischargeList"),
                    {kStation, db::ServerClock::now().date().toString(QStringLiteral("MM/dd/yyyy"))});
         w.rowsMustNumber(w.dischargeListRows(), w.expected.dischargeList);
         return true;
     }},
    // One tick of every poller, and the main window's activation.
    {"pollers", 25,
     [](Worker& w) {
         w.c().call(QStringLiteral("Station..sp_Nurse_Get_Patient_ForDischarge"), {kStation});
         w.c().call(QStringLiteral("Station..sp_Nurse_Get_Patient_ClaimSlip"), {kStation});
         w.c().call(QStringLiteral("Station..sp_Nurse_Get_Patient_ForDischargeInstructions_MedicationSheet"), {QStringLiteral("NICU")});
         w.c().call(QStringLiteral("STATION..spNICU_LoadDischargeNoticeCount"));
         w.c().query(QStringLiteral("Select * from STATION..tbNURChargeSlip"));
         return true;
     }},
    // The patient list, and the prepared reports read while others rebuild them.
    {"patient list", 25,
     [](Worker& w) {
         db::Recordset r = w.c().call(QStringLiteral("STATION..sp_Get_NUR_PatientList"), {QStringLiteral("C"), QString(), QString(), QString()});
         w.rowsMustNumber(r.recordCount(), w.expected.patientList);
         // These two counts come without preparing the reports first. They look at whatever the
         // other workers' rebuilds have left at that moment, which is where a half-done rebuild
         // would show.
         w.rowsMustNumber(w.censusRows(), w.expected.census);
         w.rowsMustNumber(w.dischargeListRows(), w.expected.dischargeList);
         return true;
     }},
};

// For what must not happen at all: one entry makes the whole run fail. Compare Worker::refuse,
// which records outcomes the program is allowed to have.
void countError(Worker& w, const QString& kind, const QString& text)
{
    ++w.errors[kind];
    if (w.firstError.isEmpty())
        w.firstError = text;
}

// ---- Requests mode ----

// The chart of an admission, opened once per worker; its header loaded again
// whenever the worker turns to it from another admission.
chart::frmFinal& chartOf(Worker& w, int admission)
{
    const QString id = QLatin1String(kAdmissions[admission][0]);
    // The reference points into the map, where looking up a new admission has just made an empty
    // entry; assigning to it below therefore stores the new chart for the next call.
    std::unique_ptr<chart::frmFinal>& c = w.charts[id];
    if (!c) {
        c = std::make_unique<chart::frmFinal>();
        c->txtId->setText(id);
        c->txtPno->setText(QLatin1String(kAdmissions[admission][1]));
    }
    // One mark serves all charts, because what counts is which admission was loaded last in this
    // process. Going from the first admission to the second and back loads the first one's header
    // again, although its chart already exists.
    if (w.headerLoaded != id) {
        c->Load_PatientHeader();
        w.headerLoaded = id;
    }
    return *c;
}

// The report windows a save opened (the laboratory request form): closed,
// as the nurse closes them.
void closeShownWindows()
{
    // Only visible windows are closed. The charts kept by the worker are built here without being
    // shown, so they stay open for the next save.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible())
            top->close();
    // A worker never enters Qt's event loop, so deletions put off with deleteLater would never be
    // carried out and closed windows would pile up over the run. This carries out the pending ones
    // at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

const char* const kChargedDepartments[] = {"XR", "US", "CT", "HS"};

// The chart's Save of one to four lines for an admission: the order list
// filled as the request windows fill it, the validated user, the requesting
// doctor, now and then a supervisor's STAT by-pass; then the program's own
// save.  Each line carries a code of its own, so that the checks can find it.
bool saveRequests(Worker& w, int admission)
{
    chart::frmFinal& c = chartOf(w, admission);
    // The order list belongs to the chart's page and the chart is used again and again, so it
    // still holds the lines of an earlier save; without the reset those would be sent once more
    // and show up as doubled.
    chart::SendRequestsPage* page = chart::SendRequestsPage::of(c);
    page->orders().reset();
    const int n = 1 + static_cast<int>(w.random.bounded(4));
    const bool laboratory = w.random.bounded(5) == 0;
    const bool byPass = w.random.bounded(4) == 0;
    QJsonArray lines;
    for (int i = 0; i < n; ++i) {
        // At most one laboratory line per save, and then the first; this happens in one save out
        // of five. The other lines draw freely from the four charged departments, so one save may
        // hold the same department twice.
        const QString dept = laboratory && i == 0 ? QStringLiteral("LB") : QLatin1String(kChargedDepartments[w.random.bounded(4)]);
        // The twelfth code of worker 3 is "SR3-12". The prefix SR is what the parent's checks
        // select the lines of the run by.
        const QString code = QStringLiteral("SR%1-%2").arg(w.index).arg(++w.lineSeq);
        chart::OrderLine l;
        l[chart::OrderCol::DEPT] = dept;
        l[chart::OrderCol::CODE] = code;
        l[chart::OrderCol::DESCRIPTION] = QStringLiteral("STRESS EXAM ") + code;
        l[chart::OrderCol::QTY] = QStringLiteral("1");
        l[chart::OrderCol::AMOUNT] = QStringLiteral(" 350");
        l[chart::OrderCol::STAT] = byPass ? QStringLiteral("Y") : QStringLiteral("N");
        l[chart::OrderCol::SPECIMEN] = dept == QLatin1String("LB") ? QStringLiteral("BLD") : QStringLiteral("0");
        if (dept == QLatin1String("LB"))
            l[chart::OrderCol::SECTION] = QStringLiteral("HEM");
        page->orders().add(l);
        lines.append(QJsonArray{QLatin1String(kAdmissions[admission][0]), dept, code, byPass});
    }
    // The save takes the user, doctor and supervisor from these program-wide values rather than as
    // arguments, so they have to be set before every call.
    core::ValidatedUserID = w.employee();
    core::RequestingDoctorCode = QStringLiteral("D001");
    core::RequestingDoctorName = QStringLiteral("DR. JOSE REYES");
    if (byPass) {
        core::SupervisorID = QStringLiteral("N01");
        core::ValidationRemarks = QStringLiteral("stress run");
    }
    // Emptied first, so that the texts read after the save belong to this save and not to
    // something shown earlier.
    w.messages->clear();
    const bool saved = chart::OrderSave::of(c)->Save_Requests();
    // The by-pass values outlive the call. Left standing, they would turn the next ordinary save
    // into a by-passed one, whose bill notes the checks do not expect.
    core::SupervisorID.clear();
    core::ValidationRemarks.clear();
    closeShownWindows();
    const QStringList shown = w.messages->texts();
    w.messages->clear();
    if (saved) {
        // Recorded now that the program has confirmed the save; from here on the parent demands
        // each of these lines exactly once.
        for (const QJsonValue& l : lines) w.savedLines.append(l);
        w.lastSave = lines;
        // The laboratory request form runs after the commit: when it fails
        // the nurse is told that the requests went and only the form did not.
        static const QString formFailed =
            QStringLiteral("The request(s) were saved and sent; only the Laboratory Request Form failed: ");
        // After a successful save the only message accepted is the one about the laboratory form,
        // counted as a refusal although the save itself succeeded. Anything else shown at this
        // point counts as an error.
        for (const QString& said : shown) {
            if (said.startsWith(formFailed))
                w.refuse(said.contains(QLatin1String("busy")) ? QStringLiteral("form busy") : QStringLiteral("form failed"), said);
            else
                countError(w, QStringLiteral("message after a save"), said);
        }
        return true;
    }
    // The codes of a refused save are reported too, so that the parent can say of a stray row that
    // it belongs to a refused save rather than that nobody knows it.
    for (const QJsonValue& l : lines) w.failedLines.append(l);
    const QString said = shown.join(QLatin1Char(' '));
    // A failed save has to say so. One that returns false without any message leaves the nurse
    // believing that her orders went, and so counts as an error and not as a refusal.
    if (said.isEmpty()) {
        countError(w, QStringLiteral("failed silently"), QStringLiteral("a save failed and said nothing"));
        return false;
    }
    w.refuse(said.contains(QLatin1String("busy"), Qt::CaseInsensitive) ? QStringLiteral("busy") : QStringLiteral("failed"), said);
    return false;
}

// A central-supply or pharmacy request window's Save of one to three rows,
// now and then opened under a supervisor's STAT by-pass.  Each row carries
// a code of its own, so that the checks find it among the chart's lines.
bool saveWardRequests(Worker& w, int admission)
{
    chartOf(w, admission);
    const bool pharmacy = w.random.bounded(2) == 0;
    const bool byPass = w.random.bounded(4) == 0;
    // The by-pass values stand only while the entry is constructed and are cleared before anything
    // is typed or saved. The entry therefore has to remember from its opening that it was
    // by-passed; the check of the bill notes expects one for each of its lines.
    core::StatRequest = byPass;
    core::SupervisorID = byPass ? QStringLiteral("N01") : QString();
    core::ValidationRemarks = byPass ? QStringLiteral("stress run") : QString();
    medicines::WardRequest entry(pharmacy ? medicines::WardKind::Pharmacy : medicines::WardKind::CentralSupply);
    core::StatRequest = false;
    core::SupervisorID.clear();
    core::ValidationRemarks.clear();
    entry.header = {QLatin1String(kAdmissions[admission][0]), QLatin1String(kAdmissions[admission][1])};
    entry.load();
    ui::EntryGrid& g = entry.grid();
    const QString dept = pharmacy ? QStringLiteral("PH") : QStringLiteral("CS");
    const int n = 1 + static_cast<int>(w.random.bounded(3));
    QJsonArray lines;
    for (int i = 0; i < n; ++i) {
        // The last row of the grid is the empty one being typed into. It is filled and then a new
        // empty row is appended, so the grid goes into the save with one empty row at its end,
        // which must not become a request.
        const int row = g.Rows() - 1;
        const QString code = QStringLiteral("SR%1-%2").arg(w.index).arg(++w.lineSeq);
        g.setTextMatrix(row, 1, code);
        g.setTextMatrix(row, 2, QStringLiteral("STRESS ITEM ") + code);
        g.setTextMatrix(row, 4, QStringLiteral("1"));
        g.setTextMatrix(row, 5, QStringLiteral("35"));
        // Price and STAT columns are asked of the entry, not written as numbers, because one
        // function fills both the pharmacy and the central-supply grid.
        g.setTextMatrix(row, entry.priceColumn(), QStringLiteral("35"));
        g.setTextMatrix(row, entry.statColumn(), byPass ? QStringLiteral("Y") : QStringLiteral("N"));
        if (pharmacy) {
            g.setTextMatrix(row, 3, QStringLiteral("PRN"));
            g.setTextMatrix(row, 7, QStringLiteral("0"));
        }
        g.appendRow();
        lines.append(QJsonArray{QLatin1String(kAdmissions[admission][0]), dept, code, byPass});
    }
    core::ValidatedUserID = w.employee();
    core::RequestingDoctorCode = pharmacy ? QStringLiteral("D001") : QString();
    core::RequestingDoctorName = pharmacy ? QStringLiteral("DR. JOSE REYES") : QString();
    // This save reports a busy database by an exception, unlike the chart's save, which returns
    // false and shows a message. Other database errors are not caught here and end up as errors in
    // runWorker.
    try {
        entry.save();
    } catch (const db::Busy& e) {
        // The window says db::Busy::saveText() and keeps the rows.
        for (const QJsonValue& l : lines) w.failedLines.append(l);
        w.refuse(QStringLiteral("busy"), e.description());
        return false;
    }
    for (const QJsonValue& l : lines) w.savedLines.append(l);
    return true;
}

// A transcription of one to three medicines for an admission, under one number.
bool saveTranscription(Worker& w)
{
    // A fresh entry for each save, so no rows are carried over from the one before.
    medicines::Transcription t;
    const int admission = static_cast<int>(w.random.bounded(kAdmissionCount));
    t.header = {QLatin1String(kAdmissions[admission][1]), QLatin1String(kAdmissions[admission][0]), QStringLiteral("D001"),
                QLatin1String(kAdmissions[admission][2])};
    ui::EntryGrid& g = t.grid();
    QJsonArray save;
    const int n = 1 + static_cast<int>(w.random.bounded(3));
    for (int i = 0; i < n; ++i) {
        const int row = g.Rows() - 1;
        const QString code = QStringLiteral("TR%1-%2").arg(w.index).arg(++w.lineSeq);
        const QString cells[] = {code, QStringLiteral("STRESS MEDICINE"), QStringLiteral("OD"), QStringLiteral("1"),
                                 QStringLiteral("20"), QString(), QStringLiteral("0"), QStringLiteral("20")};
        // The cells fill grid columns 1 to 8 and the array counts from 0, hence col - 1; the code
        // goes to column 1.
        for (int col = 1; col <= 8; ++col)
            g.setTextMatrix(row, col, cells[col - 1]);
        g.appendRow();
        save.append(code);
    }
    QString number;
    try {
        number = t.save();
    } catch (const db::Busy& e) {
        w.refuse(QStringLiteral("busy"), e.description());
        return false;
    }
    // The record becomes [number, code, code, ...]. The check reads the number at position 0 and
    // the codes from 1 on. It is prepended after the save because the number is only known then.
    save.prepend(number);
    w.transcriptions.append(save);
    return true;
}

// The medicines administered of an admission listed (each medicine once),
// one chosen, and a dose of it recorded under a time of this worker's own.
bool giveDose(Worker& w)
{
    // The first admission is taken half of the time outright and a quarter of the other half, so
    // about five times in eight. The workers thus often list the same medicines at the same
    // moment.
    const int admission = w.random.bounded(2) == 0 ? 0 : static_cast<int>(w.random.bounded(kAdmissionCount));
    // Opening the window on the chart is what lists the medicines; the rows examined below are
    // already there once it is constructed.
    medicines::frmAdministeredMeds meds(chartOf(w, admission));
    ui::FlexGrid& list = *meds.mshflexList;
    QSet<QString> requests;
    QStringList stress;
    for (int r = 1; r < list.Rows(); ++r) {
        const QString request = list.TextMatrix(r, 6);
        if (request.isEmpty())
            continue;
        // Two rows with the same request number mean that two workers both added the served
        // medicine to the administration record. It is counted at once, since the list is as this
        // worker saw it.
        if (requests.contains(request))
            ++w.doubled;
        requests.insert(request);
        // Only medicines of the run are candidates: prepareRequests gives them descriptions that
        // begin with STRESS. Row numbers are kept, not request numbers, because the row has to be
        // clicked afterwards.
        if (list.TextMatrix(r, 2).startsWith(QLatin1String("STRESS")))
            stress << QString::number(r);
    }
    // Every admission of the run was served five such medicines beforehand, so an empty choice
    // means that the listing failed and is an error, not a reason to skip.
    if (stress.isEmpty()) {
        countError(w, QStringLiteral("no medicine listed"), QLatin1String(kAdmissions[admission][0]));
        return false;
    }
    const int row = stress[static_cast<int>(w.random.bounded(static_cast<quint32>(stress.size())))].toInt();
    // The cell is made current before the click is called, since the click handler is called
    // directly and takes no row. The current request and drug read further down are those of the
    // chosen row.
    list.setCurrentCell(row, 1);
    meds.mshflexList_Click();
    // The times start a day back and each worker has its own stretch of 10,000 seconds: dose 5 of
    // worker 2 lies 20,005 s after this time yesterday. Request and time together thus name one
    // dose, which lets the check demand exactly one row for it. With 8 workers the last stretch
    // begins at 70,000 s, still short of the 86,400 s of a day.
    const QDateTime given = db::ServerClock::now().addDays(-1).addSecs(w.index * 10000 + (++w.doseSeq));
    try {
        medicines::recordDose(meds.CurrentIDNum, meds.CurrentDrugCode, 1, meds.CurrentRequestNum, given, w.employee());
    } catch (const db::Busy& e) {
        w.refuse(QStringLiteral("busy"), e.description());
        return false;
    }
    // The time is kept as text in the very form the check binds it in when it looks for the dose;
    // a change of the format would make all doses look lost.
    w.doses.append(QJsonArray{meds.CurrentRequestNum, given.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
    return true;
}

// The weights add up to 150 without the hold, so about a quarter of the operations are chart saves
// for the shared admission. Worker 0 draws out of 154 when a hold is asked for.
const Operation kRequestOperations[] = {
    {"save, shared admission", 40, [](Worker& w) { return saveRequests(w, 0); }},
    {"save, other admission", 40, [](Worker& w) { return saveRequests(w, 1 + static_cast<int>(w.random.bounded(kAdmissionCount - 1))); }},
    // The status lists the chart reloads after every save.
    {"status lists", 20,
     [](Worker& w) {
         chartOf(w, static_cast<int>(w.random.bounded(kAdmissionCount))).Get_CanPenProc();
         return true;
     }},
    {"ward requests, shared admission", 15, [](Worker& w) { return saveWardRequests(w, 0); }},
    {"ward requests, other admission", 15,
     [](Worker& w) { return saveWardRequests(w, 1 + static_cast<int>(w.random.bounded(kAdmissionCount - 1))); }},
    {"transcription", 10, saveTranscription},
    {"medicines listed and a dose", 10, giveDose},
    {"hold", 4, holdDatabase, true},
};

// ---- Charges mode ----

charges::ChargeWindowHeader chargeHeader(int admission)
{
    const auto* a = kAdmissions[admission];
    charges::ChargeWindowHeader h;
    h.txtId = QString::fromLatin1(a[0]);
    h.txtPno = QString::fromLatin1(a[1]);
    h.txtRoom = h.AdmissionRoom = QString::fromLatin1(a[2]);
    h.lblDeptCode = kStation;
    return h;
}

// A slip of two stock items and a service for the header's admission, as
// the charge window's Save (or the receivable window's) posts it.
bool postSlipFor(Worker& w, const charges::ChargeWindowHeader& h)
{
    charges::ChargeRows rows;
    for (const auto& s : kStockItems)
        rows.entry.push_back(chargeRow({QStringLiteral(" 1"), QString::fromLatin1(s[0]), QString::fromLatin1(s[1]), QStringLiteral("ITEM"),
                                        QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("10"), QString::fromLatin1(s[2])}));
    rows.entry.push_back(chargeRow({QStringLiteral(" 3"), QStringLiteral("NS"), QStringLiteral("30108"), QStringLiteral("CAPILLARY BLOOD GLUCOSE"),
                                    QStringLiteral("1"), QStringLiteral("150"), QStringLiteral("150")}));
    // The fourth row has nothing but its number and is marked as not complete, like the empty line
    // at the end of the window's grid. The posting must leave it out: the checks count two stock
    // lines and one service line per slip.
    rows.entry.push_back(chargeRow({QStringLiteral(" 4")}));
    // One flag per row of entry, in the same order; the two lists have to stay the same length.
    rows.complete = {true, true, true, false};
    charges::Posting p;
    try {
        core::Get_ServerDate();
        p = charges::PostCharges(h, rows, core::ServerDate, QStringLiteral("N01"));
    } catch (const db::Busy& e) {
        // The window says db::Busy::saveText() and keeps the rows.
        w.refuse(QStringLiteral("busy"), e.description());
        return false;
    }
    // The slip number comes from the posting, which draws it. It is recorded together with the
    // line counts and the open lines, so that all of them speak of confirmed postings only.
    w.slips.append(p.slip);
    w.stockLines += 2;
    ++w.serviceLines;
    // Each posted line becomes a candidate for cancelling, carrying the slip number that was drawn
    // for it. The stock lines also carry their location; the service line has none.
    for (const auto& s : kStockItems)
        w.open.push_back({h, {QString::fromLatin1(s[0]), QString::fromLatin1(s[1]), QStringLiteral("1"), QStringLiteral("10"), p.slip,
                              QString(), QString::fromLatin1(s[2])}});
    w.open.push_back({h, {QStringLiteral("NS"), QStringLiteral("30108"), QStringLiteral("1"), QStringLiteral("150"), p.slip, QString(), QString()}});
    return true;
}

bool postSlip(Worker& w) { return postSlipFor(w, chargeHeader(static_cast<int>(w.random.bounded(kAdmissionCount)))); }

// Late charges: the same slip posted by the receivable window to a
// discharged, billed admission open for an update.
const char* const kLateAdmissions[][3] = {{"2610021", "100410", "NIC-05"}, {"2610047", "100437", "NIC-06"}};

// The admission is recorded after every late slip, so the same one appears many times in the
// result; the check makes a set of them.
bool postLateSlip(Worker& w)
{
    const auto* a = kLateAdmissions[w.random.bounded(2)];
    charges::ChargeWindowHeader base;
    base.txtId = QString::fromLatin1(a[0]);
    base.txtPno = QString::fromLatin1(a[1]);
    base.txtRoom = QString::fromLatin1(a[2]);
    // receivableHeader turns the plain header into the one the receivable window posts with. Its
    // ClearLateCharges flag is how cancelLine later tells late lines from ordinary ones.
    if (!postSlipFor(w, receivables::receivableHeader(base)))
        return false;
    w.lateAdmissions.append(base.txtId);
    return true;
}

// One of the worker's standing lines cancelled (with `late`, a late charge);
// now and then the same line again, which must be refused as already
// cancelled.
bool cancelLine(Worker& w, bool late)
{
    // Positions, not copies, are collected, because the chosen line has to be erased from w.open
    // afterwards.
    std::vector<size_t> candidates;
    for (size_t i = 0; i < w.open.size(); ++i)
        if (w.open[i].h.ClearLateCharges == late)
            candidates.push_back(i);
    // With nothing to cancel, a slip of the same kind is posted instead. The early operations of a
    // run thus do something useful and the next cancellation finds a line.
    if (candidates.empty())
        return late ? postLateSlip(w) : postSlip(w);
    const size_t k = candidates[w.random.bounded(static_cast<quint32>(candidates.size()))];
    // A copy, because the entry is erased from the list before the second cancellation uses the
    // line again.
    const Worker::OpenCharge line = w.open[k];
    try {
        core::Get_ServerDate();
        charges::PostCancellation(line.h, line.l, core::ServerDate, QStringLiteral("N01"), QString(), QStringLiteral("stress"));
    } catch (const db::Busy& e) {
        w.refuse(QStringLiteral("busy"), e.description());
        return false;
    }
    // Counted and taken off the list as soon as the first cancellation is through. The parent
    // compares the sum of these counts with the cancelling rows on the stock card and on the
    // bills, so the second attempt must not count.
    ++w.cancels;
    w.open.erase(w.open.begin() + static_cast<long>(k));
    // One cancellation in four is repeated at once with the same header and line. The expected end
    // is ChargeAlreadyCancelled; coming back normally would mean a line credited twice, which is
    // entered as an error and fails the run. A busy database here is a refusal, though the
    // operation still succeeded.
    if (w.random.bounded(4) == 0) {
        try {
            charges::PostCancellation(line.h, line.l, core::ServerDate, QStringLiteral("N01"), QString(), QString());
            ++w.errors[QStringLiteral("cancelled twice")];
        } catch (const charges::ChargeAlreadyCancelled&) {
            ++w.cancelsRefused;
        } catch (const db::Busy& e) {
            w.refuse(QStringLiteral("busy"), e.description());
        }
    }
    return true;
}

// An assessment of two lines (clinical or cash), as the windows' Save writes it.
bool saveAssessment(Worker& w)
{
    const auto* a = kAdmissions[w.random.bounded(kAdmissionCount)];
    const bool clinical = w.random.bounded(2) == 0;
    assessments::AssessmentWindowHeader h{QStringLiteral("STRESS, BABY"), QString::fromLatin1(a[1]), QString(), QString(),
                                          QString::fromLatin1(a[2]), QString::fromLatin1(a[0]), QString(), QString(), QString(), QString()};
    // Builds a row as wide as the window's, 17 cells, with the unused ones at the end left empty;
    // the third, empty row of the entry has the same width.
    auto line = [](const char* dept, const char* item, const char* amount) {
        QStringList r{QStringLiteral(" 1"), QString::fromLatin1(dept), QString::fromLatin1(item), QStringLiteral("ITEM"), QStringLiteral("1"),
                      QString::fromLatin1(amount), QString::fromLatin1(amount)};
        while (r.size() < 17) r << QString();
        return r;
    };
    assessments::AssessmentRows rows;
    rows.entry = {clinical ? line("LB", "CBC", "350") : line("NS", "30108", "150"),
                  clinical ? line("HS", "ECG", "700") : line("CS", "20004", "14"), QStringList(17, QString())};
    rows.complete = {true, true, false};
    assessments::AssessmentPosting p;
    try {
        core::Get_ServerDate();
        p = assessments::PostAssessment(clinical ? assessments::AssessmentKind::Clinical : assessments::AssessmentKind::Cash, h, rows,
                                        core::ServerDate, QStringLiteral("N01"));
    } catch (const db::Busy& e) {
        w.refuse(QStringLiteral("busy"), e.description());
        return false;
    }
    // The number is stored with the lines it must have: two, since the third row is marked as not
    // complete. The checks later look for that many rows under the number.
    w.assessments.insert(p.number, 2);
    // The posting gives back the number but not the line numbers, so these are read from the
    // table. They are what a revocation or the cashier names a line by.
    for (db::Recordset r = w.c().query(QStringLiteral("Select [LineNo] From STATION..tbNurseAssessment Where AssessNum = ?"), {p.number});
         !r.eof(); r.moveNext())
        w.openAssessLines.push_back(r.field(0).toLongLong());
    return true;
}

// One of the worker's lines revoked as the list's Cancel does, or taken by
// the cashier; a line the other did first stays as it is.
bool revokeOrGive(Worker& w, bool cashier)
{
    // As with the slips: a worker without an open line saves an assessment, which gives the next
    // call two lines to work on.
    if (w.openAssessLines.empty())
        return saveAssessment(w);
    const size_t k = w.random.bounded(static_cast<quint32>(w.openAssessLines.size()));
    const qint64 line = w.openAssessLines[k];
    try {
        const db::Recordset r = w.c().query(QStringLiteral("Select IDNum, Kind From STATION..tbNurseAssessment Where [LineNo] = ?"), {line});
        const QString adm = r.text(QStringLiteral("IDNum"));
        if (cashier) {
            // The condition on the empty status and the update are one statement, so no one can
            // change the line in between. A count of 1 means that this worker took it; 0 that it
            // was no longer open, and then it is not reported as given.
            if (w.c().execute(QStringLiteral("Update STATION..tbNurseAssessment Set Status = 'Given' Where [LineNo] = ?"
                                             " And Isnull(Status,'') = ''"),
                              {line}) == 1)
                w.givenLines.append(line);
        } else {
            // Clinical and cash assessments are revoked by different procedures, chosen by the
            // Kind stored with the line.
            const QString procedure = r.text(QStringLiteral("Kind")) == QLatin1String("C") ? QStringLiteral("STATION..sp_Nurse_Revoke_Assessment")
                                                                                          : QStringLiteral("STATION..sp_NUR_Revoke_Assessment");
            // The procedure answers with the status, and only "REVOKED" is recorded. The check
            // demands that status of every recorded line and an empty one of every line neither
            // revoked nor given.
            if (w.c().call(procedure, {adm, QString::number(line)}).text(QStringLiteral("Status")) == QLatin1String("REVOKED"))
                w.revokedLines.append(line);
        }
    } catch (const db::Busy& e) {
        w.refuse(QStringLiteral("busy"), e.description());
        return false;
    }
    // Reached whether or not the line was changed, so a line that had already moved on is not
    // tried for ever. After a busy database this is not reached and the line can be drawn again.
    w.openAssessLines.erase(w.openAssessLines.begin() + static_cast<long>(k));
    return true;
}

const Operation kChargeOperations[] = {
    {"post a slip", 70, postSlip},
    {"cancel a line", 30, [](Worker& w) { return cancelLine(w, false); }},
    {"post late charges", 25, postLateSlip},
    {"cancel a late charge", 12, [](Worker& w) { return cancelLine(w, true); }},
    {"save an assessment", 40, saveAssessment},
    {"revoke an assessment line", 15, [](Worker& w) { return revokeOrGive(w, false); }},
    {"cashier takes an assessment line", 10, [](Worker& w) { return revokeOrGive(w, true); }},
    {"hold", 4, holdDatabase, true},
};

// ---- Discharge mode ----

// Shared admissions every worker works on, and each worker's own.
constexpr int kSharedStays = 4;
constexpr int kOwnStays = 6;
// Shared stays are SD0 to SD3; the own ones name worker and stay, so W3D5 is the sixth of worker
// 3. prepareDischarge builds its rows with the same two functions, which keeps the names the same
// on both sides.
QString sharedStay(int i) { return QStringLiteral("SD%1").arg(i); }
QString ownStay(int worker, int i) { return QStringLiteral("W%1D%2").arg(worker).arg(i); }
QString stayOf(Worker& w)
{
    return w.random.bounded(2) == 0 ? sharedStay(static_cast<int>(w.random.bounded(kSharedStays)))
                                    : ownStay(w.index, static_cast<int>(w.random.bounded(kOwnStays)));
}
const char* const kTransferRooms[] = {"NIC-01", "NIC-04", "NIC-06", "NIC-08", "PED-201"};

// A refusal the program tells the nurse: the order or notice moved on, the
// stay already discharged or cleared.
bool refusedBecause(Worker& w, const db::Error& e, const char* kind)
{
    const QString d = e.description();
    // The comma runs refuse, which returns nothing, and then gives false as the value; the same
    // short form is used by the operations below.
    if (d.contains(QLatin1String("is now at status")) || d.contains(QLatin1String("already")) || d.contains(QLatin1String("no discharge")))
        return w.refuse(QLatin1String(kind), d), false;
    throw;
}

bool sendOrder(Worker& w)
{
    const QString adm = stayOf(w);
    core::Get_ServerDate();
    const QString now = core::fmt::date12(core::ServerDate);
    try {
        discharge::sendDischargeOrder({adm, w.employee(), now, now, now, now, QStringLiteral("STRESS DIAGNOSIS"), QString(),
                                       QStringLiteral("DR. STRESS 100"), QStringLiteral("WORKER %1").arg(w.index), QStringLiteral("F"),
                                       QStringLiteral("STRESS, BABY"), QStringLiteral("I"), kStation});
    } catch (const db::Busy& e) {
        return w.refuse(QStringLiteral("busy"), e.description()), false;
    } catch (const db::Error& e) {
        return refusedBecause(w, e, "order moved on");
    }
    return true;
}

// Billing, outside the program, prints the processing sheet of an order sent.
bool billingPrints(Worker& w)
{
    const QString adm = stayOf(w);
    try {
        // Only a notice still at 'F' is turned to 'P', in one statement, so two workers cannot
        // both print the same order. The admission is recorded when a row was changed; finding
        // nothing to print is still a success.
        if (w.c().execute(QStringLiteral("Update STATION..tbNurseDischargeNotice Set RecordStatus = 'P', GoodUpTo = GETDATE()"
                                         " Where IDNum = ? And RecordStatus = 'F'"),
                          {adm})
            > 0)
            w.printed.append(adm);
    } catch (const db::Busy& e) {
        return w.refuse(QStringLiteral("busy"), e.description()), false;
    }
    return true;
}

// The first worker to clear a notice wins and the next must be told that it was cleared before.
// Only the winner records the admission, and the check compares it with the user stored in the
// notice.
bool clearNotice(Worker& w)
{
    const QString adm = stayOf(w);
    try {
        w.c().call(QStringLiteral("STATION..spNICU_ClearPatientForDischarge"), {adm, w.employee(), QStringLiteral("STRESS")});
    } catch (const db::Busy& e) {
        return w.refuse(QStringLiteral("busy"), e.description()), false;
    } catch (const db::Error& e) {
        return refusedBecause(w, e, "cleared before");
    }
    w.cleared.append(adm);
    return true;
}

bool dischargeStay(Worker& w)
{
    const QString adm = stayOf(w);
    core::Get_ServerDate();
    const discharge::DischargeValues v{adm, core::fmt::date12(core::ServerDate), QStringLiteral("1"), QStringLiteral("1"), w.employee(),
                                       QStringLiteral("NIC-01"), QStringLiteral("D001")};
    bool done = false;
    try {
        // Half from the list (with the final diagnosis), half from the chart
        // (with the maintained room).
        done = w.random.bounded(2) == 0 ? discharge::dischargeWithDiagnosis(v, QStringLiteral("DISCHARGED BY %1").arg(w.employee()))
                                        : discharge::dischargeFromChart(v).discharged();
    } catch (const db::Busy& e) {
        return w.refuse(QStringLiteral("busy"), e.description()), false;
    }
    if (done)
        w.discharged.append(adm);
    return true;
}

bool transferStay(Worker& w)
{
    const QString adm = stayOf(w);
    const QString room = QLatin1String(kTransferRooms[w.random.bounded(5)]);
    core::Get_ServerDate();
    try {
        // The rate goes with the room: 900 for the one pediatrics room in the list, 3500 for the
        // others. Moving to the room the stay is already in is possible, since the room is drawn
        // without looking.
        discharge::transferRoom(adm, room, core::fmt::date12(core::ServerDate), w.employee(), room == QLatin1String("PED-201") ? 900 : 3500,
                                kStation);
    } catch (const db::Busy& e) {
        return w.refuse(QStringLiteral("busy"), e.description()), false;
    } catch (const db::Error& e) {
        return refusedBecause(w, e, "stay discharged");
    }
    // Added once per confirmed transfer, so a stay moved three times stands three times in the
    // list; the check counts them against the rows of the room history.
    w.transfers.append(adm);
    return true;
}

bool changeMaintainedRoom(Worker& w)
{
    const QString adm = stayOf(w);
    try {
        // The windows tell a busy database with the house's busy text.
        if (w.random.bounded(3) == 0)
            w.c().call(QStringLiteral("STATION..sp_Nurse_Update_Maintained_Room"), {adm, w.employee(), QStringLiteral("C")});
        else
            w.c().call(QStringLiteral("STATION..sp_Nurse_Change_Maintained_Room"),
                       {adm, QLatin1String(kTransferRooms[w.random.bounded(5)]), QStringLiteral("NIC"), 3500, w.employee(), QString()});
    } catch (const db::Busy& e) {
        return w.refuse(QStringLiteral("busy"), e.description()), false;
    }
    return true;
}

// The discharge papers' admissions: the four every mode shares and two more.
const char* const kPaperAdmissions[] = {"2611001", "2611002", "2611007", "2611010", "2611003", "2611006"};

QString paperAdmission(Worker& w) { return QLatin1String(kPaperAdmissions[w.random.bounded(6)]); }

// The sheet as the window saves it: read (its number as loaded), then
// written with that number and the changed flag.
bool saveSheet(Worker& w)
{
    const QString adm = paperAdmission(w);
    // The reading stands inside the try as well, so a time-out there is a refusal like one in the
    // write. Between the two another workstation may save the same sheet; the write then carries a
    // number read before that, and there must still be one sheet for the admission.
    try {
        const db::Recordset r = w.c().call(QStringLiteral("Station..sp_Nurse_Get_DischargeInstructions_MedicationsSheet"), {adm});
        // Names the worker and the operation, so each save writes a different text.
        const QString text = QStringLiteral("Feed every 3 hours (%1, %2).").arg(w.employee()).arg(w.operations);
        w.c().call(QStringLiteral("STATION..sp_Nurse_Update_DischargeInstructions_MedicationsSheet"),
                   {adm, text, QStringLiteral("Vitamin D drops once a day."), w.employee(), w.employee(), QStringLiteral("DR. SALAZAR"),
                    QStringLiteral("1 week"), QStringLiteral("True"), r.field(QStringLiteral("TransNum")).toLongLong()});
    } catch (const db::Busy& e) {
        // The window says db::Busy::saveText() and keeps the typed text.
        w.refuse(QStringLiteral("busy"), e.description());
        return false;
    }
    w.sheets.insert(adm);
    return true;
}

// The plan: its 17 values in one statement.
bool savePlan(Worker& w)
{
    const QString adm = paperAdmission(w);
    const QString date = db::ServerClock::now().toString(QStringLiteral("M/d/yyyy h:mm:ss AP"));
    try {
        w.c().call(QStringLiteral("Station..Save_Nurse_HomeCarePlan"),
                   {adm, QStringLiteral("PATIENT ") + adm, QStringLiteral("4 day(s)"), db::ServerClock::now().toString(QStringLiteral("M/d/yyyy")),
                    QStringLiteral("Rest."), QStringLiteral("Breastfeed."), QStringLiteral("None."), QStringLiteral("Fever."), QStringLiteral("None."),
                    QStringLiteral("HCP001"), QStringLiteral("SALAZAR, ROBERTO"), date, QStringLiteral("MOTHER"), date, QStringLiteral("MOTHER"),
                    w.employee(), QStringLiteral("N01")});
    } catch (const db::Busy& e) {
        w.refuse(QStringLiteral("busy"), e.description());
        return false;
    }
    // A set, because saving the plan of an admission again must not add a row: the check wants one
    // row however often it was saved.
    w.plans.insert(adm);
    return true;
}

const Operation kDischargeOperations[] = {
    {"send an order", 20, sendOrder},
    {"billing prints", 8, billingPrints},
    {"clear a notice", 12, clearNotice},
    {"discharge", 12, dischargeStay},
    {"transfer", 12, transferStay},
    {"maintained room", 16, changeMaintainedRoom},
    {"save a sheet", 10, saveSheet},
    {"save a plan", 10, savePlan},
    {"hold", 4, holdDatabase, true},
};

// ---- Returns mode ----

// The medicines issued before the run: on the shared admission only a few of
// each (the workers compete for them), on the others plenty.
const char* const kReturnItems[] = {"VITK1", "GENTA10", "CAFF20", "AMPI250"};
// The shared admission holds 4 items of 40, so 160 units. 8 workers x 100 operations post about
// 400 times against it, with 2 rows of 2 units on average, and so ask for some 1,600: most must be
// refused. The other admissions have more than a run can return.
const double kSharedIssued = 40, kOtherIssued = 100000, kReturnStockBefore = 50000;
// Item 1 of admission 2 was issued on slip "R21" plus the end character. prepareReturns writes the
// issues under this number and the returned rows name it, which ties a return to its issue.
QString returnSlip(int admission, int item) { return QStringLiteral("R%1%2").arg(admission).arg(item) + kSlipEnd; }

bool postReturnOf(Worker& w, int admission)
{
    const auto* a = kAdmissions[admission];
    medicines::ReturnPosting p;
    p.hospitalNumber = QLatin1String(a[1]);
    p.admission = p.patientID = QLatin1String(a[0]);
    p.room = QLatin1String(a[2]);
    p.patientName = QStringLiteral("STRESS, BABY");
    p.user = w.employee();
    p.userName = QStringLiteral("STRESS, NURSE");
    p.remarks = w.random.bounded(2) ? QStringLiteral("STRESS RETURN") : QString();
    const int rows = 1 + static_cast<int>(w.random.bounded(3));
    const int first = static_cast<int>(w.random.bounded(4));
    // Laid out as [memo, admission, [item, quantity], ...]. The memo is empty until the posting
    // has drawn it; the checks take the number of rows as the size less 2.
    QJsonArray posting{QString(), QLatin1String(a[0])};
    for (int k = 0; k < rows; ++k) {
        // Consecutive items, going round at the end: starting at 3 with three rows gives 3, 0, 1.
        // As there are at most 3 rows and 4 items, no item comes twice in one posting.
        const int item = (first + k) % 4;
        const int quantity = 1 + static_cast<int>(w.random.bounded(3));
        // The quantity issued is passed as text. QString::number writes a double with six
        // significant digits, so 100000 still comes out as such, but an issue of 1000000 would
        // become "1e+06". The amount is 10 per unit, as on the issue.
        p.rows.push_back({returnSlip(admission, item), QLatin1String(kReturnItems[item]), QStringLiteral("STRESS ITEM"),
                          QString::number(admission == 0 ? kSharedIssued : kOtherIssued), QString::number(quantity),
                          QStringLiteral("0"), QString::number(quantity * 10) + QStringLiteral(".00")});
        posting.append(QJsonArray{QLatin1String(kReturnItems[item]), quantity});
    }
    try {
        // The return value is the memo number. When the posting throws, the record is dropped with
        // its memo still empty, so the checks expect nothing of it in the database.
        posting[0] = medicines::postReturn(p);
    } catch (const medicines::QuantityExceeded& e) {
        // The window says so and keeps the rows.
        w.refuse(QStringLiteral("more than issued"), e.description());
        return false;
    } catch (const db::Busy& e) {
        w.refuse(QStringLiteral("busy"), e.description());
        return false;
    }
    w.returns.append(posting);
    return true;
}

const Operation kReturnOperations[] = {
    {"return, shared admission", 50, [](Worker& w) { return postReturnOf(w, 0); }},
    {"return, other admission", 50, [](Worker& w) { return postReturnOf(w, 1 + static_cast<int>(w.random.bounded(kAdmissionCount - 1))); }},
    {"hold", 4, holdDatabase, true},
};

std::span<const Operation> operationsOf(Mode m)
{
    switch (m) {
    case Mode::Returns: return kReturnOperations;
    case Mode::Requests: return kRequestOperations;
    case Mode::Charges: return kChargeOperations;
    case Mode::Discharge: return kDischargeOperations;
    case Mode::Mix: break;
    }
    return kMixOperations;
}

// The hold runs on worker 0 only, and only when asked for.
bool runs(const Operation& o, const Worker& w) { return !o.hold || (w.index == 0 && w.holdMs > 0); }

// A weighted draw: a number below the sum of the weights is reduced row by row until it falls
// inside one. In the mix, 40 passes the rights save (40 - 20 = 20) and the census (20 - 15 = 5)
// and lands on the discharge list, as 5 < 15. Both loops must leave out the same rows, or the
// number could run past the end.
const Operation& pick(Worker& w)
{
    const std::span<const Operation> ops = operationsOf(w.mode);
    int total = 0;
    for (const Operation& o : ops)
        if (runs(o, w)) total += o.weight;
    int at = static_cast<int>(w.random.bounded(total));
    for (const Operation& o : ops) {
        if (!runs(o, w)) continue;
        if (at < o.weight) return o;
        at -= o.weight;
    }
    return ops.front();
}

// Signs in as the program does: the workstation's database opened from the
// data folder, the nurse checked by the department-access procedure.
bool signIn(components::clsCurrentuser& user, const QString& folder, int timeout = 120)
{
    user.PasswordDeptCodeValue = QStringLiteral("NICU");
    // The connection is handed over before the sign-in, which needs it to check the nurse. All
    // workers open the same folder at nearly the same moment.
    user.adoptConnection(app::openEmbeddedHospital(folder, true));
    if (!user.signIn(QStringLiteral("N01"), QStringLiteral("nicu2026")))
        return false;
    // Set after the sign-in, so a short --timeout applies to the operations and not to the opening
    // and signing in; otherwise a run meant to provoke refusals could already fail at its start.
    user.SQLConnection().setCommandTimeout(timeout);
    return true;
}

// What the requests and charges modes need besides the sign-in: the station,
// the hospital's settings, and for the chart its patient search and request
// components.
void setUpWindows(Worker& w)
{
    core::StationID = kStation;
    core::StationName = QStringLiteral("NEONATAL ICU");
    core::Get_ServerDate();
    core::Load_HospitalInfo();
    if (w.mode == Mode::Returns)
        components::DrugCore = std::make_unique<components::clsDrug>();
    // Only the requests and discharge modes go on: the chart windows and the discharge saves use
    // the patient search and the request component, while the charges and returns need neither.
    if (w.mode != Mode::Requests && w.mode != Mode::Discharge)
        return;
    components::PatientSearch = std::make_unique<components::clsPatientSearch>();
    // The search gets a pointer to the worker's own connection, not a copy. That is why runWorker
    // resets it before the worker goes out of scope.
    components::PatientSearch->InitConnection(&w.c(), QString());
    components::ActRequest = std::make_unique<components::clsRequest>(QStringLiteral("ActRequest"), QString());
}

// Standard output is the line to the parent: one compact JSON object per line. The flush is needed
// because output to a pipe is held back in a buffer; without it "ready" would not arrive, and
// parent and worker would wait for each other.
void say(const QJsonObject& o)
{
    std::printf("%s\n", QJsonDocument(o).toJson(QJsonDocument::Compact).constData());
    std::fflush(stdout);
}

// Waits for the parent's "go" on standard input.
void waitForGo()
{
    // What the line says does not matter. If the parent has gone and the input is closed, getline
    // returns as well and the worker does not hang.
    std::string line;
    std::getline(std::cin, line);
}

QJsonObject countsOf(const QMap<QString, int>& m)
{
    QJsonObject o;
    for (auto it = m.cbegin(); it != m.cend(); ++it) o.insert(it.key(), it.value());
    return o;
}

int runWorker(Mode mode, const QString& folder, int index, int run, int operations, const Expected& expected, int timeout, int holdMs)
{
    // No message box may wait for a hand: each takes its first button and is
    // recorded.
    msg::Script messages;
    Worker w;
    w.mode = mode;
    w.index = index;
    w.expected = expected;
    w.holdMs = holdMs;
    w.messages = &messages;
    // Each worker of each run its own sequence.
    w.random.seed(static_cast<quint32>(index * 7919 + run * 104729 + 17));
    // Said before the database is touched. The start of the process and of Qt is over by then, so
    // after "go" all workers open the hospital together instead of one after the other.
    say({{QStringLiteral("ready"), true}});
    waitForGo();
    QElapsedTimer clock;
    clock.start();
    try {
        if (!signIn(w.user, folder, timeout)) {
            // A worker that cannot start says why in its last line. The parent counts it as an
            // error of the run and adds none of its other figures.
            say({{QStringLiteral("fatal"), QStringLiteral("N01 could not sign in")}});
            return 1;
        }
        core::setCurrentUser(&w.user);
        setUpWindows(w);
    } catch (const core::StartupError& e) {
        say({{QStringLiteral("fatal"), e.message()}});
        return 1;
    } catch (const std::exception& e) {
        say({{QStringLiteral("fatal"), QString::fromUtf8(e.what())}});
        return 1;
    }
    const double signInMs = clock.nsecsElapsed() / 1e6;
    // A failing operation does not end the worker; the next one goes on with the same connection
    // and state. Operations are counted however they end, successes only when run returned true.
    for (int i = 0; i < operations; ++i) {
        const Operation& op = pick(w);
        QElapsedTimer t;
        t.start();
        try {
            if (op.run(w))
                ++w.successes;
        } catch (const db::Busy& e) {
            countError(w, QStringLiteral("busy"), e.description());
        } catch (const db::Error& e) {
            countError(w, QStringLiteral("database"), e.description());
        } catch (const std::exception& e) {
            countError(w, QStringLiteral("other"), QString::fromUtf8(e.what()));
        }
        const double ms = t.nsecsElapsed() / 1e6;
        // The hold lasts as long as --hold-ms by design and would hide the longest wait of a
        // nurse. The others' operations that had to wait for it are timed in full.
        if (!op.hold && ms > w.longestMs) {
            w.longestMs = ms;
            w.longestOperation = QLatin1String(op.name);
        }
        ++w.operations;
    }
    QJsonObject out{{QStringLiteral("operations"), w.operations},
                    {QStringLiteral("successes"), w.successes},
                    {QStringLiteral("refusals"), countsOf(w.refusals)},
                    {QStringLiteral("firstRefusal"), w.firstRefusal},
                    {QStringLiteral("errors"), countsOf(w.errors)},
                    {QStringLiteral("firstError"), w.firstError},
                    {QStringLiteral("longestMs"), w.longestMs},
                    {QStringLiteral("longestOperation"), w.longestOperation},
                    {QStringLiteral("signInMs"), signInMs},
                    {QStringLiteral("lost"), w.lost},
                    {QStringLiteral("doubled"), w.doubled},
                    {QStringLiteral("employee"), w.employee()}};
    // Only the records of the worker's own mode are sent. A check that reads a key missing here
    // sees an empty list and would take the database rows as unreported, so a new record needs its
    // line in this switch.
    switch (mode) {
    case Mode::Mix:
        out.insert(QStringLiteral("lastRights"), w.lastRights);
        break;
    case Mode::Requests:
        out.insert(QStringLiteral("savedLines"), w.savedLines);
        out.insert(QStringLiteral("failedLines"), w.failedLines);
        out.insert(QStringLiteral("lastSave"), w.lastSave);
        out.insert(QStringLiteral("transcriptions"), w.transcriptions);
        out.insert(QStringLiteral("doses"), w.doses);
        break;
    case Mode::Charges:
        out.insert(QStringLiteral("slips"), w.slips);
        out.insert(QStringLiteral("cancels"), w.cancels);
        out.insert(QStringLiteral("cancelsRefused"), w.cancelsRefused);
        out.insert(QStringLiteral("stockLines"), w.stockLines);
        out.insert(QStringLiteral("serviceLines"), w.serviceLines);
        out.insert(QStringLiteral("lateAdmissions"), w.lateAdmissions);
        out.insert(QStringLiteral("assessments"), w.assessments);
        out.insert(QStringLiteral("revokedLines"), w.revokedLines);
        out.insert(QStringLiteral("givenLines"), w.givenLines);
        break;
    case Mode::Discharge:
        out.insert(QStringLiteral("printed"), w.printed);
        out.insert(QStringLiteral("cleared"), w.cleared);
        out.insert(QStringLiteral("discharged"), w.discharged);
        out.insert(QStringLiteral("transfers"), w.transfers);
        out.insert(QStringLiteral("sheets"), QJsonArray::fromStringList(w.sheets.values()));
        out.insert(QStringLiteral("plans"), QJsonArray::fromStringList(w.plans.values()));
        break;
    case Mode::Returns:
        out.insert(QStringLiteral("returns"), w.returns);
        break;
    }
    // Has to be the last line printed, since the parent takes the last one as the result.
    say(out);
    // Taken down while the worker, its connection and the message script still exist. The
    // components are held by the program's globals and would otherwise outlive the connection they
    // were given.
    w.charts.clear();
    components::PatientSearch.reset();
    components::ActRequest.reset();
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
        // The workers' error output goes straight to the console of the bench. Only standard
        // output is read here, so warnings cannot be mistaken for a result line.
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The same program started again; --worker or --first-start among the arguments makes it a
        // worker, and --index tells the workers apart.
        p->start(QCoreApplication::applicationFilePath(), QStringList(arguments) << QStringLiteral("--index") << QString::number(i));
        workers << p;
    }
    for (QProcess* p : workers) {
        // The second condition lets the parent move on when a worker ends before saying "ready".
        // Its missing result is turned into a "fatal" entry further down.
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
        // Waited for without a limit, one after the other. A worker that ends earlier simply waits
        // its turn: its result is printed after its last operation, so it holds no transaction
        // while a full pipe makes it wait.
        p->waitForFinished(-1);
        QJsonObject last;
        // Anything else on standard output is passed over, as only the last non-empty line counts.
        // Text that is not a JSON object gives an empty one and is treated like a worker without a
        // result.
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
Expected prepareMix(db::Connection& c, int processes)
{
    const QDateTime now = db::ServerClock::now();
    for (int i = 0; i < 5; ++i) {
        const QString adm = QStringLiteral("ST%1").arg(i);
        c.execute(QStringLiteral("Insert Into PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID, StationID, AttendingDr1)"
                                 " Select top 1 ?, HospNum, ?, ?, 'NIC-01', 'NIC', 'D001' From PATIENT_DATA..tbMaster Order By HospNum"),
                  {adm, now.addDays(-3), QDateTime(now.date(), QTime(0, 30 + i))});
    }
    // One user per worker, under the number Worker::employee builds, and STALL below as the one
    // whose rights all of them save.
    for (int i = 0; i < processes; ++i)
        c.execute(QStringLiteral("Insert Into STATION..tbNurseUser (EmployeeID, Lastname, FirstName, StationID) Values (?, 'STRESS', ?, 'NIC')"),
                  {QStringLiteral("ST%1").arg(i, 2, 10, QLatin1Char('0')), QString::number(i)});
    c.execute(QStringLiteral("Insert Into STATION..tbNurseUser (EmployeeID, Lastname, FirstName, StationID) Values ('STALL', 'STRESS', 'ALL', 'NIC')"));
    Expected e;
    c.call(QStringLiteral("PATIENT_DATA..sp_Adm_CensusByStation"), {now.date().toString(QStringLiteral("yyyy/MM/dd")), kStation});
    c.call(QStringLiteral("STATION..Nurse_dischargeList"), {kStation, now.date().toString(QStringLiteral("MM/dd/yyyy"))});
    e.census = c.query(QStringLiteral("Select count(*) as n from PATIENT_DATA..tbCensusByStation Where StationID = ? And CensusDate = ?"),
                       {kStation, now.date().startOfDay()})
                   .integer(QStringLiteral("n"));
    e.dischargeList = c.query(QStringLiteral("Select count(*) as n from STATION..tbNurseDischargeList Where StationID = ?"), {kStation})
                          .integer(QStringLiteral("n"));
    e.patientList = c.call(QStringLiteral("STATION..sp_Get_NUR_PatientList"), {QStringLiteral("C"), QString(), QString(), QString()})
                        .recordCount();
    return e;
}

// Every department charged at once, so that each save writes the log book,
// the staging and the bills.
// The transcription counter when a requests run starts.
constexpr int kFirstTranscription = 5000;

void prepareRequests(db::Connection& c)
{
    c.execute(QStringLiteral("Update PATIENT_DATA..tbHospitalInfo Set IsLBDirectCharging = 1, IsXRDirectCharging = 1,"
                             " IsUSDirectCharging = 1, IsCTDirectCharging = 1, IsHSDirectCharging = 1"));
    c.execute(QStringLiteral("Update BILLING..tbAssessmentNum Set AssessmentNum = ?"), {kFirstTranscription});
    // Medicines the pharmacy served to every admission of the run, not yet
    // on their administration records: the first workers to list them add
    // them, at the same moment.
    for (int a = 0; a < kAdmissionCount; ++a)
        for (int i = 0; i < 5; ++i)
            c.execute(QStringLiteral("Insert Into STATION..tbNurseCommunicationFile (Requestnum, HospNum, IDNum, PatientType, ItemID,"
                                     " Description, Amount, Quantity, RequestDate, RevenueID, RecordStatus, ProcessDate)"
                                     " Values (?, ?, ?, 'I', ?, ?, 20, 100000, GETDATE(), 'PH', 'X', GETDATE())"),
                      {QStringLiteral("97%1%2").arg(a).arg(i), QLatin1String(kAdmissions[a][1]), QLatin1String(kAdmissions[a][0]),
                       QStringLiteral("SM%1").arg(i), QStringLiteral("STRESS MEDICINE %1").arg(i)});
}

// The slip counter at a known number with a few numbers above it already used
// elsewhere, and stock enough for every posting.
void prepareCharges(db::Connection& c)
{
    // Both counters live in one row, so slips and assessments drawn at the same time compete for
    // it.
    c.execute(QStringLiteral("Update STATION..tbNURChargeSlip Set ChargeSlip = ?, AssessNum = ?"), {kFirstSlip, kFirstAssessment});
    for (qint64 n : kUsedBefore)
        c.execute(QStringLiteral("Insert Into INVENTORY..tbInvStockcard (IDNum, ItemId, RefNum, Quantity, Amount, LocationID)"
                                 " Values ('OLD', 'X', ?, 0, 0, 'X')"),
                  {slipText(n)});
    for (const auto& s : kStockItems)
        c.execute(QStringLiteral("Update INVENTORY..tbInvStock Set StockOnHand = ? Where LocationID = ? And DrugCode = ?"),
                  {kStockBefore, s[2], s[1]});
}

// The returns mode's issues, its stock at a known level, and the counter's
// next memo already on the stock card.
void prepareReturns(db::Connection& c)
{
    for (int a = 0; a < kAdmissionCount; ++a)
        for (int i = 0; i < 4; ++i)
            c.execute(QStringLiteral("Insert Into INVENTORY..tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity, QtyIssued,"
                                     " Amount, UserID, LocationID, StockType, LineKind, StationID) Values (?, ?, ?, ?, ?, ?, ?, ?, 'N01',"
                                     " '20', 'PH', '', 'NIC')"),
                      {QLatin1String(kAdmissions[a][1]), QLatin1String(kAdmissions[a][0]), QLatin1String(kReturnItems[i]),
                       db::ServerClock::now().addDays(-1), returnSlip(a, i), a == 0 ? kSharedIssued : kOtherIssued,
                       a == 0 ? kSharedIssued : kOtherIssued, 10.0 * (a == 0 ? kSharedIssued : kOtherIssued)});
    for (const char* item : kReturnItems) {
        // First makes sure that there is a stock row, then sets it to the known level. An existing
        // row is left alone by the insert, so the update alone decides the figure.
        c.execute(QStringLiteral("Insert Or Ignore Into INVENTORY..tbInvStock (LocationID, DrugCode, StockOnHand) Values ('20', ?, 0)"),
                  {QLatin1String(item)});
        c.execute(QStringLiteral("Update INVENTORY..tbInvStock Set StockOnHand = ? Where LocationID = '20' And DrugCode = ?"),
                  {kReturnStockBefore, QLatin1String(item)});
    }
    // The number the counter would hand out first is already on a stock card, under 'OLD'. The
    // first posting has to notice this and take the next one; the memo check fails when it does
    // not.
    const QString next = QStringLiteral("CM") + c.query(QStringLiteral("Select CreditMemo From INVENTORY..tbInvCounter")).field(0).toString();
    c.execute(QStringLiteral("Insert Into INVENTORY..tbInvStockcard (IDNum, ItemId, Quantity, LineKind, StockType, CreditMemoNum)"
                             " Values ('OLD', 'X', 0, 'C', 'PC', ?)"),
              {next});
}

// The stays of the discharge mode: admitted two days ago to the station,
// each with its history row.
void prepareDischarge(db::Connection& c, int processes)
{
    // Four shared stays and six for each worker, so 52 with the default 8 processes. The number of
    // processes must be the one the workers are started with, otherwise some would work on stays
    // that do not exist.
    QStringList stays;
    for (int i = 0; i < kSharedStays; ++i)
        stays << sharedStay(i);
    for (int p = 0; p < processes; ++p)
        for (int i = 0; i < kOwnStays; ++i)
            stays << ownStay(p, i);
    const QDateTime admitted = db::ServerClock::now().addDays(-2);
    for (const QString& adm : stays) {
        c.execute(QStringLiteral("Insert Into PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, RoomID, StationID, RoomRate, AttendingDr1)"
                                 " Values (?, '100231', ?, 'NIC-01', 'NIC', 3500, 'D001')"),
                  {adm, admitted});
        c.execute(QStringLiteral("Insert Into PATIENT_DATA..tbPatient2 (IDNum) Values (?)"), {adm});
        c.execute(QStringLiteral("Insert Into PATIENT_DATA..tbPatientHistory (IDNum, ADMDiagnosis) Values (?, 'STRESS')"), {adm});
    }
}

// ---- The checks of the whole hospital after a run ----

// What a check found: rows missing, rows there twice (or that should not be
// there at all), rows there once but wrong; and the first few of them.
struct Tally {
    int lost = 0, doubled = 0, wrong = 0;
    QStringList detail;
    bool clean() const { return lost == 0 && doubled == 0 && wrong == 0; }
    // The counter is passed as one of this tally's own members, as in t.note(t.lost, ...), so one
    // function serves all three kinds.
    void note(int& counter, const QString& what)
    {
        ++counter;
        if (detail.size() < 4) detail << what;
    }
    // `got` rows where `want` were due.
    void rows(const QString& what, int got, int want)
    {
        // The difference is counted, not the event: 1 row where 3 were due adds 2 to lost, 3 where
        // 1 was due adds 2 to doubled. Equal numbers leave the tally as it was.
        if (got < want) lost += want - got;
        if (got > want) doubled += got - want;
        if (got != want && detail.size() < 4)
            detail << QStringLiteral("%1: %2 in the database, %3 due").arg(what).arg(got).arg(want);
    }
};

// Gets the opened hospital, what every worker reported and the prepared figures, and compares them
// once all workers have ended, so nothing changes while it reads.
struct Check {
    const char* name;
    std::function<Tally(db::Connection&, const QList<QJsonObject>& workers, const Expected&)> run;
};

const Check kMixChecks[] = {
    {"one rights row per employee, each worker's last save kept",
     [](db::Connection& c, const QList<QJsonObject>& workers, const Expected&) {
         Tally t;
         // Counts the employees with more than one row, not the surplus rows: someone with three
         // rows adds 1.
         t.doubled = c.query(QStringLiteral("Select count(*) as n from (Select EmployeeID from STATION..tbNurseUserRights"
                                            " Group By EmployeeID Having count(*) > 1) d"))
                         .integer(QStringLiteral("n"));
         for (const QJsonObject& w : workers) {
             const QString last = w.value(QStringLiteral("lastRights")).toString();
             // A worker that never saved rights for its own employee has nothing to compare; an
             // empty text means just that, since a saved one begins with a bar.
             if (last.isEmpty()) continue;
             db::Recordset r = c.query(QStringLiteral("Select EmployeeRights from STATION..tbNurseUserRights Where EmployeeID = ?"),
                                       {w.value(QStringLiteral("employee")).toString()});
             if (r.eof() || r.text(QStringLiteral("EmployeeRights")) != last)
                 t.note(t.lost, w.value(QStringLiteral("employee")).toString());
         }
         return t;
     }},
    {"the census and discharge list whole, each row once",
     [](db::Connection& c, const QList<QJsonObject>&, const Expected& e) {
         Tally t;
         const QDateTime day = db::ServerClock::now().date().startOfDay();
         t.rows(QStringLiteral("census"),
                c.query(QStringLiteral("Select count(*) as n from PATIENT_DATA..tbCensusByStation Where StationID = ? And CensusDate = ?"),
                        {kStation, day})
                    .integer(QStringLiteral("n")),
                e.census);
         t.rows(QStringLiteral("discharge list"),
                c.query(QStringLiteral("Select count(*) as n from STATION..tbNurseDischargeList Where StationID = ?"), {kStation})
                    .integer(QStringLiteral("n")),
                e.dischargeList);
         return t;
     }},
};

// The lines the workers said they saved (and those of the saves the program
// refused), by code.
struct RequestLine {
    QString admission, dept, user;
    bool byPass = false;
};
struct ReportedLines {
    QHash<QString, RequestLine> saved;
    QSet<QString> failed;
};

ReportedLines reportedLines(const QList<QJsonObject>& workers)
{
    ReportedLines r;
    for (const QJsonObject& w : workers) {
        const QString user = w.value(QStringLiteral("employee")).toString();
        for (const QJsonValue& v : w.value(QStringLiteral("savedLines")).toArray()) {
            const QJsonArray l = v.toArray();
            // Keyed by code, which is safe because each code is given out once in a run. The
            // positions follow the record written by the saves: admission, department, code,
            // by-pass.
            r.saved.insert(l[2].toString(), {l[0].toString(), l[1].toString(), user, l[3].toBool()});
        }
        for (const QJsonValue& v : w.value(QStringLiteral("failedLines")).toArray())
            r.failed.insert(v.toArray()[2].toString());
    }
    return r;
}

// Every line of the run in the request lines: code -> request and reference numbers.
struct StoredLine {
    QString admission, dept, user, requestNum, referenceNum;
    int copies = 0;
};
QHash<QString, StoredLine> storedLines(db::Connection& c)
{
    QHash<QString, StoredLine> out;
    db::Recordset r = c.query(QStringLiteral("Select ItemID, IDNum, RevenueID, UserID, Isnull(Requestnum,'') as Requestnum,"
                                             " Isnull(ReferenceNum,'') as ReferenceNum From STATION..tbNurseCommunicationFile"
                                             " Where ItemID Like 'SR%'"));
    for (; !r.eof(); r.moveNext()) {
        // The entry is created on first sight of the code. When a line is stored twice the fields
        // are those of the row read last, while copies tells that there were two; the callers look
        // at copies first.
        StoredLine& s = out[r.text(QStringLiteral("ItemID"))];
        s.admission = r.text(QStringLiteral("IDNum"));
        s.dept = r.text(QStringLiteral("RevenueID"));
        s.user = r.text(QStringLiteral("UserID"));
        s.requestNum = r.text(QStringLiteral("Requestnum"));
        s.referenceNum = r.text(QStringLiteral("ReferenceNum"));
        ++s.copies;
    }
    return out;
}

// Rows of a table that name a line by its code: code -> the values of `column`.
QHash<QString, QStringList> rowsByCode(db::Connection& c, const QString& table, const QString& column)
{
    QHash<QString, QStringList> out;
    // Table and column go into the text itself, so they may only be names written in this file.
    // The percent sign of 'SR%' stays as it is, because arg replaces a percent sign only when a
    // digit follows. A missing value is read as an empty text and still counts as a row.
    db::Recordset r = c.query(QStringLiteral("Select ItemID, Isnull(%1,'') as v From %2 Where ItemID Like 'SR%'").arg(column, table));
    for (; !r.eof(); r.moveNext()) out[r.text(QStringLiteral("ItemID"))] << r.text(QStringLiteral("v"));
    return out;
}

// A table holding one row per line of some kind: each due line once, with
// `value` in `column`; no row for any other line of the run.
Tally oncePerLine(db::Connection& c, const QList<QJsonObject>& workers, const QString& table, const QString& column,
                  const std::function<bool(const RequestLine&)>& due,
                  const std::function<QString(const StoredLine&)>& value)
{
    Tally t;
    const ReportedLines reported = reportedLines(workers);
    const QHash<QString, StoredLine> stored = storedLines(c);
    const QHash<QString, QStringList> rows = rowsByCode(c, table, column);
    for (auto it = reported.saved.cbegin(); it != reported.saved.cend(); ++it) {
        const QStringList found = rows.value(it.key());
        const int want = due(it.value()) ? 1 : 0;
        // A line that is not due but has a row ends here as well: want is 0, so the row counts as
        // doubled. The value is compared only when there is exactly the one row.
        if (found.size() != want)
            t.rows(it.key(), static_cast<int>(found.size()), want);
        else if (want == 1 && found.front() != value(stored.value(it.key())))
            t.note(t.wrong, QStringLiteral("%1 carries %2, not %3").arg(it.key(), found.front(), value(stored.value(it.key()))));
    }
    // Rows whose code no worker reported as saved. Those of a refused save are named as such,
    // since they show a transaction that was not undone completely.
    for (auto it = rows.cbegin(); it != rows.cend(); ++it)
        if (!reported.saved.contains(it.key()))
            t.note(t.doubled, it.key() + (reported.failed.contains(it.key()) ? QStringLiteral(" of a refused save") : QStringLiteral(" not reported saved")));
    return t;
}

const Check kRequestChecks[] = {
    {"request numbers unique",
     [](db::Connection& c, const QList<QJsonObject>&, const Expected&) {
         Tally t;
         // Looks at the whole table, not just at the SR lines, so a number shared with a demo row,
         // a served medicine or a return is found too.
         db::Recordset r = c.query(QStringLiteral("Select Requestnum, count(*) as n From STATION..tbNurseCommunicationFile"
                                                  " Group By Requestnum Having count(*) > 1"));
         for (; !r.eof(); r.moveNext())
             t.rows(QStringLiteral("request number ") + r.text(QStringLiteral("Requestnum")), r.integer(QStringLiteral("n")), 1);
         const int blank = c.query(QStringLiteral("Select count(*) as n From STATION..tbNurseCommunicationFile"
                                                  " Where ItemID Like 'SR%' And Isnull(Requestnum,'') = ''"))
                               .integer(QStringLiteral("n"));
         // The arguments stand the other way round on purpose: 0 rows found where `blank` were due
         // makes every line without a number count as lost.
         t.rows(QStringLiteral("lines without a request number"), 0, blank);
         return t;
     }},
    {"request lines: each saved line once, none of a refused save",
     [](db::Connection& c, const QList<QJsonObject>& workers, const Expected&) {
         Tally t;
         const ReportedLines reported = reportedLines(workers);
         const QHash<QString, StoredLine> stored = storedLines(c);
         for (auto it = reported.saved.cbegin(); it != reported.saved.cend(); ++it) {
             const StoredLine s = stored.value(it.key());
             // Missing and doubled come first; only for a line stored exactly once are admission,
             // department and user compared, which catches a line written with another
             // workstation's values.
             if (s.copies == 0) t.note(t.lost, it.key());
             else if (s.copies > 1) t.note(t.doubled, it.key());
             else if (s.admission != it->admission || s.dept != it->dept || s.user != it->user)
                 t.note(t.wrong, QStringLiteral("%1 on %2 %3 by %4").arg(it.key(), s.admission, s.dept, s.user));
         }
         for (auto it = stored.cbegin(); it != stored.cend(); ++it)
             if (!reported.saved.contains(it.key()))
                 t.note(t.doubled, it.key() + (reported.failed.contains(it.key()) ? QStringLiteral(" of a refused save") : QStringLiteral(" not reported saved")));
         return t;
     }},
    {"log book: one row per line, on its request number",
     [](db::Connection& c, const QList<QJsonObject>& workers, const Expected&) {
         return oncePerLine(c, workers, QStringLiteral("STATION..tbNurseLogBook"), QStringLiteral("Requestnum"),
                            [](const RequestLine&) { return true; }, [](const StoredLine& s) { return s.requestNum; });
     }},
    {"direct charging: one bill per line, on its reference",
     [](db::Connection& c, const QList<QJsonObject>& workers, const Expected&) {
         // Central-supply and pharmacy lines are requests only: never charged here.
        auto charged = [](const RequestLine& l) { return l.dept != QLatin1String("CS") && l.dept != QLatin1String("PH"); };
        Tally t = oncePerLine(c, workers, QStringLiteral("BILLING..tbBillDailyBill"), QStringLiteral("Refnum"), charged,
                              [](const StoredLine& s) { return s.referenceNum; });
         // A department line is charged under its own request number.
         const ReportedLines reported = reportedLines(workers);
         const QHash<QString, StoredLine> stored = storedLines(c);
          for (auto it = reported.saved.cbegin(); it != reported.saved.cend(); ++it) {
             if (!charged(it.value()))
                 continue;
             const StoredLine s = stored.value(it.key());
             // Every charged line needs a reference. For x-ray, ultrasound, CT and heart station
             // it must be the request number itself; laboratory lines are let off that comparison
             // and only need some reference.
             if (s.referenceNum.isEmpty() || (it->dept != QLatin1String("LB") && s.referenceNum != s.requestNum))
                 t.note(t.wrong, QStringLiteral("%1 charged as '%2'").arg(it.key(), s.referenceNum));
         }
         return t;
     }},
    {"bill notes: one per line of a by-pass save, on its request number",
     [](db::Connection& c, const QList<QJsonObject>& workers, const Expected&) {
         return oncePerLine(c, workers, QStringLiteral("BILLING..tbBillAdjustInfo"), QStringLiteral("Refnum"),
                            [](const RequestLine& l) { return l.byPass; }, [](const StoredLine& s) { return s.requestNum; });
     }},
    {"staging: each nurse's rows are the lines of its last save",
     [](db::Connection& c, const QList<QJsonObject>& workers, const Expected&) {
         Tally t;
         const QHash<QString, StoredLine> stored = storedLines(c);
         for (const QJsonObject& w : workers) {
             const QString user = w.value(QStringLiteral("employee")).toString();
             QStringList charging, laboratory;
             // Starts from the last save the worker reported. A refused save after it must have
             // left the staging alone, and a worker that saved nothing must have no rows at all.
             for (const QJsonValue& v : w.value(QStringLiteral("lastSave")).toArray()) {
                 const QString code = v.toArray()[2].toString();
                 charging << stored.value(code).requestNum;
                 // The second staging table holds laboratory lines only, so it must be empty for a
                 // nurse whose last save had none.
                 if (v.toArray()[1].toString() == QLatin1String("LB"))
                     laboratory << stored.value(code).requestNum;
             }
             // Compares sorted lists of request numbers, as the order of rows means nothing.
             // Different lengths are counted as lost or doubled; equal lengths with other numbers,
             // for instance rows of an earlier save, would pass t.rows and are therefore noted as
             // wrong.
             auto compare = [&](const QString& table, QStringList want) {
                 QStringList got;
                 db::Recordset r = c.query(QStringLiteral("Select Isnull(Requestnum,'') as Requestnum From %1 Where UserID = ?").arg(table), {user});
                 for (; !r.eof(); r.moveNext()) got << r.text(QStringLiteral("Requestnum"));
                 got.sort();
                 want.sort();
                 if (got == want) return;
                 t.rows(QStringLiteral("%1 of %2").arg(table, user), static_cast<int>(got.size()), static_cast<int>(want.size()));
                 if (got.size() == want.size()) t.note(t.wrong, QStringLiteral("%1 of %2: %3, not %4").arg(table, user, got.join(u','), want.join(u',')));
             };
             compare(QStringLiteral("STATION..tbNurse_DepartmentCharging"), charging);
             compare(QStringLiteral("STATION..tbNurse_StatRequest"), laboratory);
         }
         return t;
     }},
    {"transcriptions: one number per save, unique, the counter moved once per save",
     [](db::Connection& c, const QList<QJsonObject>& workers, const Expected&) {
         Tally t;
         QHash<QString, QString> numberOf; // code -> number of its save
         QSet<QString> numbers;
         int saves = 0;
         for (const QJsonObject& w : workers)
             for (const QJsonValue& v : w.value(QStringLiteral("transcriptions")).toArray()) {
                 const QJsonArray save = v.toArray();
                 const QString number = save[0].toString();
                 ++saves;
                 // An empty number is treated like a repeated one: in both cases the save has no
                 // number of its own.
                 if (number.isEmpty() || numbers.contains(number))
                     t.note(t.doubled, QStringLiteral("number '%1' handed out twice").arg(number));
                 numbers.insert(number);
                 for (int i = 1; i < save.size(); ++i) numberOf.insert(save[i].toString(), number);
             }
         QHash<QString, QStringList> rows;
         db::Recordset r = c.query(QStringLiteral("Select ItemID, Isnull(AssessNum,'') as AssessNum From STATION..tbNurseTranscription"
                                                  " Where ItemID Like 'TR%'"));
         for (; !r.eof(); r.moveNext()) rows[r.text(QStringLiteral("ItemID"))] << r.text(QStringLiteral("AssessNum"));
         for (auto it = numberOf.cbegin(); it != numberOf.cend(); ++it) {
             const QStringList found = rows.value(it.key());
             // Exactly one row per medicine, and under the number its save returned. Two saves
             // that mixed their numbers would pass the counting and be caught by the second
             // comparison.
             if (found.size() != 1) t.rows(it.key(), static_cast<int>(found.size()), 1);
             else if (found.front() != it.value()) t.note(t.wrong, QStringLiteral("%1 under %2, not %3").arg(it.key(), found.front(), it.value()));
         }
         for (auto it = rows.cbegin(); it != rows.cend(); ++it)
             if (!numberOf.contains(it.key())) t.note(t.doubled, it.key() + QStringLiteral(" not reported saved"));
         const int counter = c.query(QStringLiteral("Select AssessmentNum From BILLING..tbAssessmentNum")).integer(QStringLiteral("AssessmentNum"));
         // Fewer moves than saves mean that two of them got the same number; more mean that a
         // refused save kept the number it drew.
         t.rows(QStringLiteral("transcription counter moves"), counter - kFirstTranscription, saves);
         return t;
     }},
    {"medicines administered: each medicine once on its record, each dose once",
     [](db::Connection& c, const QList<QJsonObject>& workers, const Expected&) {
         Tally t;
         for (const QJsonObject& w : workers) {
             t.doubled += w.value(QStringLiteral("doubled")).toInt();
             for (const QJsonValue& v : w.value(QStringLiteral("doses")).toArray()) {
                 const QJsonArray d = v.toArray();
                 // Request and time name one dose, as the time is the worker's own. The request
                 // number is turned into a number before it is bound.
                 t.rows(QStringLiteral("dose %1 at %2").arg(d[0].toString(), d[1].toString()),
                        c.query(QStringLiteral("Select count(*) as n From STATION..tbNurseAdministeredMeds Where Requestnum = ?"
                                               " And AdministeredDate = ?"),
                                {d[0].toString().toLongLong(), d[1].toString()})
                            .integer(QStringLiteral("n")),
                        1);
             }
         }
         // Goes by the served medicines, whether or not a worker reported listing them. A medicine
         // that was never put on its record counts as lost, so a run must be long enough for each
         // of the four admissions to be listed once; at the default 8 x 100 operations about 53
         // listings are made.
         db::Recordset served = c.query(QStringLiteral("Select f.Requestnum, (Select count(*) From STATION..tbNursePatientMedicines m"
                                                       " Where m.Requestnum = f.Requestnum) as n From STATION..tbNurseCommunicationFile f"
                                                       " Where f.ItemID Like 'SM%' And f.RevenueID = 'PH'"));
         for (; !served.eof(); served.moveNext())
             t.rows(QStringLiteral("medicine ") + served.text(QStringLiteral("Requestnum")), served.integer(QStringLiteral("n")), 1);
         return t;
     }},
};

// The assessment numbers the workers saved, with their line counts.
QMap<QString, int> savedAssessments(const QList<QJsonObject>& workers, Tally& t)
{
    QMap<QString, int> saved;
    for (const QJsonObject& w : workers) {
        const QJsonObject a = w.value(QStringLiteral("assessments")).toObject();
        for (auto it = a.begin(); it != a.end(); ++it) {
            if (saved.contains(it.key())) t.note(t.doubled, it.key());
            saved.insert(it.key(), it.value().toInt());
        }
    }
    return saved;
}

QSet<qint64> linesOf(const QList<QJsonObject>& workers, const char* key)
{
    // JSON carries numbers as doubles, which hold whole numbers exactly up to 2^53; the cast
    // brings the line numbers back.
    QSet<qint64> lines;
    for (const QJsonObject& w : workers)
        for (const QJsonValue& v : w.value(QLatin1String(key)).toArray()) lines.insert(static_cast<qint64>(v.toDouble()));
    return lines;
}

const Check kChargeChecks[] = {
    {"slip numbers unique",
     [](db::Connection&, const QList<QJsonObject>& workers, const Expected&) {
         Tally t;
         QSet<QString> seen;
         for (const QJsonObject& w : workers)
             for (const QJsonValue& s : w.value(QStringLiteral("slips")).toArray())
                 if (seen.contains(s.toString())) t.note(t.doubled, s.toString());
                 else seen.insert(s.toString());
         return t;
     }},
    {"slip numbers contiguous apart from numbers found used",
     [](db::Connection& c, const QList<QJsonObject>& workers, const Expected&) {
         Tally t;
         QSet<QString> slips;
         for (const QJsonObject& w : workers)
             for (const QJsonValue& s : w.value(QStringLiteral("slips")).toArray()) slips.insert(s.toString());
         const qint64 counter = static_cast<qint64>(c.query(QStringLiteral("Select ChargeSlip From STATION..tbNURChargeSlip")).number(QStringLiteral("ChargeSlip")));
         // From the first number up to, but without, the counter, which is the next to be drawn.
         // Each number in between must be a reported slip or one used before the run. A gap means
         // that a refused posting kept its number, or that a slip was drawn and never reported.
         for (qint64 n = kFirstSlip; n < counter; ++n)
             if (!slips.contains(slipText(n)) && std::find(std::begin(kUsedBefore), std::end(kUsedBefore), n) == std::end(kUsedBefore))
                 t.note(t.lost, slipText(n));
         return t;
     }},
    {"every stock card balanced by its postings",
     [](db::Connection& c, const QList<QJsonObject>&, const Expected&) {
         Tally t;
         for (const auto& s : kStockItems) {
             // Three figures must agree for each item: the shelf before, the shelf now, and the
             // sum of the card's quantities. If 10 went out and 3 came back, the shelf is down by
             // 7 and the card must add up to 7. A movement lost on one side alone shows as a
             // difference.
             const double now = c.query(QStringLiteral("Select StockOnHand From INVENTORY..tbInvStock Where LocationID = ? And DrugCode = ?"),
                                        {s[2], s[1]}).number(QStringLiteral("StockOnHand"));
             // The card is limited to the references of this run: 'OLD' is left out, and so is
             // anything that sorts before the first slip. References are compared as text.
             const double carded = c.query(QStringLiteral("Select IsNull(Sum(Quantity),0) As q From INVENTORY..tbInvStockcard"
                                                          " Where LocationID = ? And ItemId = ? And IDNum <> 'OLD' And RefNum >= ?"),
                                           {s[2], s[1], slipText(kFirstSlip)}).number(QStringLiteral("q"));
             if (std::abs(kStockBefore - now - carded) > 1e-6)
                 t.note(t.wrong, QStringLiteral("item %1: %2 left the shelf, the card says %3").arg(QLatin1String(s[1])).arg(kStockBefore - now).arg(carded));
         }
         return t;
     }},
    {"every posting and cancellation stands once",
     [](db::Connection& c, const QList<QJsonObject>& workers, const Expected&) {
         Tally t;
         int stockLines = 0, serviceLines = 0, cancels = 0;
         for (const QJsonObject& w : workers) {
             stockLines += w.value(QStringLiteral("stockLines")).toInt();
             serviceLines += w.value(QStringLiteral("serviceLines")).toInt();
             cancels += w.value(QStringLiteral("cancels")).toInt();
         }
         auto count = [&](const QString& sql) { return c.query(sql).integer(QStringLiteral("n")); };
         // A cancelled stock line is found on the stock card and a cancelled service on the bills,
         // so the two counts together must equal the cancellations. The text range from 'C7000' to
         // 'C9' covers slips 7000 to 8999; with at most one slip per operation, 8 x 150 operations
         // stay well inside.
         const int cancelledStock = count(QStringLiteral("Select count(*) as n From INVENTORY..tbInvStockcard Where LineKind = 'D' And RefNum >= 'C7000' And RefNum < 'C9'"));
         const int cancelledService = count(QStringLiteral("Select count(*) as n From BILLING..tbBillDailyBill Where TransType = 'C' And Refnum >= 'C7000' And Refnum < 'C9'"));
         t.rows(QStringLiteral("stock postings"),
                count(QStringLiteral("Select count(*) as n From INVENTORY..tbInvStockcard Where IDNum <> 'OLD' And Quantity > 0 And IsNull(LineKind,'') = ''"
                                     " And Left(RefNum, 1) = 'C' And RefNum >= 'C7000' And RefNum < 'C9'")),
                stockLines);
         t.rows(QStringLiteral("service postings"),
                count(QStringLiteral("Select count(*) as n From BILLING..tbBillDailyBill Where TransType = 'D' And ItemID = '30108' And Refnum >= 'C7000' And Refnum < 'C9'")),
                serviceLines);
         t.rows(QStringLiteral("cancellations"), cancelledStock + cancelledService, cancels);
         // One note is due for each cancelled stock line and none for a cancelled service, hence
         // the comparison with cancelledStock and not with all cancellations.
         t.rows(QStringLiteral("adjustment notes"),
                count(QStringLiteral("Select count(*) as n From BILLING..tbBillAdjustInfo Where Refnum >= 'C7000' And Refnum < 'C9'")), cancelledStock);
         return t;
     }},
    {"late-charges flag 0 on every admission late charges were posted to",
     [](db::Connection& c, const QList<QJsonObject>& workers, const Expected&) {
         Tally t;
         QSet<QString> posted;
         for (const QJsonObject& w : workers)
             for (const QJsonValue& v : w.value(QStringLiteral("lateAdmissions")).toArray()) posted.insert(v.toString());
         // A late posting or cancellation clears the flag on the admission. Only admissions that a
         // worker reported are looked at, since one without a late slip may keep its flag.
         for (const QString& idNum : posted)
             if (c.query(QStringLiteral("Select LateCharges From Patient_Data..tbPatient Where IDNum = ?"), {idNum}).integer(QStringLiteral("LateCharges")) != 0)
                 t.note(t.wrong, idNum + QStringLiteral(" still flagged"));
         t.rows(QStringLiteral("admissions posted to"), static_cast<int>(posted.size()), static_cast<int>(posted.size()));
         return t;
     }},
    {"\"NU\" numbers unique and contiguous",
     [](db::Connection& c, const QList<QJsonObject>& workers, const Expected&) {
         Tally t;
         const QMap<QString, int> saved = savedAssessments(workers, t);
         const qint64 counter = c.query(QStringLiteral("Select AssessNum From STATION..tbNURChargeSlip")).integer(QStringLiteral("AssessNum"));
         for (qint64 n = kFirstAssessment; n < counter; ++n)
             if (!saved.contains(QStringLiteral("NU%1").arg(n))) t.note(t.lost, QStringLiteral("NU%1").arg(n));
         // The counter must have moved exactly once per saved assessment. The loop before names
         // the missing numbers; this also notices a counter that moved less often than there were
         // saves.
         t.rows(QStringLiteral("numbers drawn"), static_cast<int>(counter - kFirstAssessment), static_cast<int>(saved.size()));
         return t;
     }},
    {"every assessment line saved once, under its number",
     [](db::Connection& c, const QList<QJsonObject>& workers, const Expected&) {
         Tally t;
         const QMap<QString, int> saved = savedAssessments(workers, t);
         QMap<QString, int> stored;
         for (db::Recordset r = c.query(QStringLiteral("Select AssessNum, count(*) as n From STATION..tbNurseAssessment"
                                                       " Where AssessNum >= 'NU5' And AssessNum < 'NU6' Group By AssessNum"));
              !r.eof(); r.moveNext())
             stored.insert(r.text(QStringLiteral("AssessNum")), r.integer(QStringLiteral("n")));
         // Both directions again: each reported number must have its two lines, and a number found
         // in the table must have been reported by some worker.
         for (auto it = saved.cbegin(); it != saved.cend(); ++it)
             t.rows(it.key(), stored.value(it.key()), it.value());
         for (auto it = stored.cbegin(); it != stored.cend(); ++it)
             if (!saved.contains(it.key())) t.note(t.doubled, it.key() + QStringLiteral(" not reported saved"));
         return t;
     }},
    {"each revoked line was open when revoked; a line the cashier took stays given",
     [](db::Connection& c, const QList<QJsonObject>& workers, const Expected&) {
         Tally t;
         const QSet<qint64> revoked = linesOf(workers, "revokedLines");
         const QSet<qint64> given = linesOf(workers, "givenLines");
         for (qint64 l : revoked)
             if (given.contains(l)) t.note(t.wrong, QStringLiteral("line %1 revoked and given").arg(l));
         for (db::Recordset r = c.query(QStringLiteral("Select [LineNo], Isnull(Status,'') as Status From STATION..tbNurseAssessment"
                                                       " Where AssessNum >= 'NU5' And AssessNum < 'NU6'"));
              !r.eof(); r.moveNext()) {
             const qint64 line = r.field(0).toLongLong();
             const QString status = r.text(QStringLiteral("Status"));
             // The status each line should have by the reports: revoked, given, or still empty. A
             // line that only one worker touched and then did not report would differ from the
             // empty text and be noted.
             const QString want = revoked.contains(line) ? QStringLiteral("REVOKED") : given.contains(line) ? QStringLiteral("Given") : QString();
             if (status != want) t.note(t.wrong, QStringLiteral("line %1 is '%2', not '%3'").arg(line).arg(status, want));
         }
         return t;
     }},
};

// Who reported each admission in `key` of the workers' results.
QHash<QString, QStringList> reportersOf(const QList<QJsonObject>& workers, const char* key)
{
    QHash<QString, QStringList> by;
    for (const QJsonObject& w : workers)
        for (const QJsonValue& v : w.value(QLatin1String(key)).toArray())
            by[v.toString()] << w.value(QStringLiteral("employee")).toString();
    return by;
}

// The stays each reported once, and the stored column matching its reporter.
Tally onceEach(db::Connection& c, const QList<QJsonObject>& workers, const char* key, const QString& storedSql)
{
    Tally t;
    const QHash<QString, QStringList> by = reportersOf(workers, key);
    for (auto it = by.cbegin(); it != by.cend(); ++it) {
        if (it.value().size() > 1) {
            t.note(t.doubled, QStringLiteral("%1 by %2").arg(it.key(), it.value().join(QLatin1Char('+'))));
            continue;
        }
        db::Recordset r = c.query(storedSql, {it.key()});
        if (r.eof() || r.field(0).isNull())
            t.note(t.lost, it.key());
        else if (r.text(r.columns().first()).trimmed() != it.value().first())
            t.note(t.wrong, QStringLiteral("%1: %2 stored, %3 reported").arg(it.key(), r.text(r.columns().first()), it.value().first()));
    }
    return t;
}

// The admissions some worker saved a sheet (or a plan) for.
QSet<QString> savedFor(const QList<QJsonObject>& workers, const char* key)
{
    QSet<QString> out;
    for (const QJsonObject& w : workers)
        for (const QJsonValue& v : w.value(QLatin1String(key)).toArray())
            out.insert(v.toString());
    return out;
}

// Each admission of the papers holds one row of `table` when a worker saved
// it, none otherwise.
Tally onePerAdmission(db::Connection& c, const QList<QJsonObject>& workers, const char* key, const QString& table)
{
    Tally t;
    const QSet<QString> saved = savedFor(workers, key);
    for (const char* adm : kPaperAdmissions) {
        const int rows = c.query(QStringLiteral("Select count(*) as n From %1 Where IDNum = ?").arg(table), {QLatin1String(adm)})
                             .integer(QStringLiteral("n"));
        t.rows(QStringLiteral("%1 of %2").arg(QLatin1String(key), QLatin1String(adm)), rows, saved.contains(QLatin1String(adm)) ? 1 : 0);
    }
    return t;
}

const Check kDischargeChecks[] = {
    {"one notice per admission, none printed by billing overwritten",
     [](db::Connection& c, const QList<QJsonObject>& workers, const Expected&) {
         Tally t;
         t.doubled = c.query(QStringLiteral("Select count(*) as n from (Select IDNum from STATION..tbNurseDischargeNotice"
                                            " Group By IDNum Having count(*) > 1) d"))
                         .integer(QStringLiteral("n"));
         const QHash<QString, QStringList> printed = reportersOf(workers, "printed");
         for (auto it = printed.cbegin(); it != printed.cend(); ++it) {
             const QString status = c.query(QStringLiteral("Select RecordStatus From STATION..tbNurseDischargeNotice Where IDNum = ?"),
                                            {it.key()})
                                        .text(QStringLiteral("RecordStatus"));
             // Once billing has printed the sheet, a later order must be refused instead of
             // setting the notice back to 'F'. Clearing the notice must leave its status alone
             // too.
             if (status != QLatin1String("P"))
                 t.note(t.wrong, QStringLiteral("%1 printed, now \"%2\"").arg(it.key(), status));
         }
         return t;
     }},
    {"each notice cleared once, by its first clearer",
     [](db::Connection& c, const QList<QJsonObject>& workers, const Expected&) {
         return onceEach(c, workers, "cleared", QStringLiteral("Select ClearUserID From STATION..tbNurseDischargeNotice Where IDNum = ?"));
     }},
    {"each admission discharged once, by its discharger",
     [](db::Connection& c, const QList<QJsonObject>& workers, const Expected&) {
         Tally t = onceEach(c, workers, "discharged", QStringLiteral("Select DischargedBy From PATIENT_DATA..tbPatient Where IDNum = ?"));
         // No stay discharged that nobody reported.
         const QHash<QString, QStringList> by = reportersOf(workers, "discharged");
         // The opposite direction of onceEach: stays that carry a worker as discharger although no
         // worker was told that its discharge went through.
         db::Recordset r = c.query(QStringLiteral("Select IDNum From PATIENT_DATA..tbPatient Where DischargedBy Like 'ST%'"));
         for (; !r.eof(); r.moveNext())
             if (!by.contains(r.text(QStringLiteral("IDNum"))))
                 t.note(t.wrong, r.text(QStringLiteral("IDNum")) + QStringLiteral(" discharged unreported"));
         return t;
     }},
    {"each transfer in the room history once",
     [](db::Connection& c, const QList<QJsonObject>& workers, const Expected&) {
         Tally t;
         QHash<QString, int> reported;
         for (const QJsonObject& w : workers)
             for (const QJsonValue& v : w.value(QStringLiteral("transfers")).toArray())
                 ++reported[v.toString()];
         db::Recordset r = c.query(QStringLiteral("Select IDNum, count(*) as n From PATIENT_DATA..tbPatientRoomHistory"
                                                  " Where UserID Like 'ST%' Group By IDNum"));
         QHash<QString, int> stored;
         for (; !r.eof(); r.moveNext())
             stored[r.text(QStringLiteral("IDNum"))] = r.integer(QStringLiteral("n"));
         // The stays of both sides together. Going through the reported ones alone would miss a
         // transfer that was stored but refused to the worker.
         QSet<QString> all(reported.keyBegin(), reported.keyEnd());
         for (auto it = stored.cbegin(); it != stored.cend(); ++it)
             all.insert(it.key());
         for (const QString& adm : all)
             t.rows(adm, stored.value(adm), reported.value(adm));
         return t;
     }},
    {"at most one active maintained room per admission",
     [](db::Connection& c, const QList<QJsonObject>&, const Expected&) {
         Tally t;
         t.doubled = c.query(QStringLiteral("Select count(*) as n from (Select IDNum from STATION..tbNurseMaintainedRoom"
                                            " Where Status = 'A' Group By IDNum Having count(*) > 1) d"))
                         .integer(QStringLiteral("n"));
         return t;
     }},
    {"one sheet per admission saved",
     [](db::Connection& c, const QList<QJsonObject>& workers, const Expected&) {
         return onePerAdmission(c, workers, "sheets", QStringLiteral("STATION..tbNurseDischargeSheet"));
     }},
    {"one plan per admission saved",
     [](db::Connection& c, const QList<QJsonObject>& workers, const Expected&) {
         return onePerAdmission(c, workers, "plans", QStringLiteral("STATION..tbNurseHomeCarePlan"));
     }},
    {"no two sheets share a number",
     [](db::Connection& c, const QList<QJsonObject>&, const Expected&) {
         Tally t;
         db::Recordset r = c.query(QStringLiteral("Select TransNum, count(*) as n From STATION..tbNurseDischargeSheet"
                                                  " Group By TransNum Having count(*) > 1"));
         for (; !r.eof(); r.moveNext())
             t.rows(QStringLiteral("sheet number ") + r.text(QStringLiteral("TransNum")), r.integer(QStringLiteral("n")), 1);
         return t;
     }},
    {"the notices waiting for a sheet listed, and only they",
     [](db::Connection& c, const QList<QJsonObject>&, const Expected&) {
         Tally t;
         // Used in both queries, so they cannot disagree about what waiting means: a notice at 'P'
         // or 'Y' whose admission has no sheet yet.
         const QString waiting = QStringLiteral(
             "a.RecordStatus IN ('P', 'Y') AND NOT EXISTS (SELECT 1 FROM STATION.tbNurseDischargeSheet x WHERE x.IDNum = a.IDNum)");
         // The two queries are the two halves of one comparison: first the notices that wait but
         // are not in the list, then the list rows without a waiting notice. They go through
         // native and so use the database's own notation; IS compares the stations so that two
         // empty ones count as equal.
         for (db::Recordset r = c.native(QStringLiteral("SELECT a.IDNum FROM STATION.tbNurseDischargeNotice a WHERE ") + waiting +
                                         QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM STATION.tbNurseDischargeSheetDue s"
                                                        " WHERE s.IDNum = a.IDNum AND s.StationID IS a.StationID)"));
              !r.eof(); r.moveNext())
             t.rows(QStringLiteral("waiting notice ") + r.text(0), 0, 1);
         for (db::Recordset r = c.native(QStringLiteral("SELECT s.IDNum FROM STATION.tbNurseDischargeSheetDue s WHERE NOT EXISTS"
                                                        " (SELECT 1 FROM STATION.tbNurseDischargeNotice a WHERE a.IDNum = s.IDNum"
                                                        " AND a.StationID IS s.StationID AND ") + waiting + QStringLiteral(")"));
              !r.eof(); r.moveNext())
             t.note(t.wrong, QStringLiteral("listed, not waiting: ") + r.text(0));
         return t;
     }},
};

const Check kReturnChecks[] = {
    {"memos unique: each posting's memo once, on one admission, none unknown",
     [](db::Connection& c, const QList<QJsonObject>& workers, const Expected&) {
         Tally t;
         QHash<QString, QString> reported; // memo -> admission
         for (const QJsonObject& w : workers)
             for (const QJsonValue& v : w.value(QStringLiteral("returns")).toArray()) {
                 const QJsonArray p = v.toArray();
                 const QString memo = p[0].toString();
                 if (reported.contains(memo))
                     t.note(t.doubled, QStringLiteral("memo %1 handed out twice").arg(memo));
                 reported.insert(memo, p[1].toString());
             }
         db::Recordset r = c.query(QStringLiteral("Select CreditMemoNum, Count(Distinct IDNum) As n From INVENTORY..tbInvStockcard"
                                                  " Where LineKind = 'C' And EncodedBy Like 'ST%' Group By CreditMemoNum"));
         // Only credit lines encoded by the workers are read. A memo must belong to one admission
         // and to a posting that some worker reported; one that nobody reported was written
         // although its worker was refused.
         for (; !r.eof(); r.moveNext()) {
             const QString memo = r.text(QStringLiteral("CreditMemoNum"));
             if (r.integer(QStringLiteral("n")) != 1)
                 t.note(t.doubled, QStringLiteral("memo %1 on %2 admissions").arg(memo).arg(r.integer(QStringLiteral("n"))));
             if (!reported.contains(memo))
                 t.note(t.wrong, QStringLiteral("memo %1 posted but not reported").arg(memo));
         }
         if (c.query(QStringLiteral("Select count(*) as n From INVENTORY..tbInvStockcard Where IDNum <> 'OLD' And CreditMemoNum In"
                                    " (Select CreditMemoNum From INVENTORY..tbInvStockcard Where IDNum = 'OLD')"))
                 .integer(QStringLiteral("n"))
             > 0)
             t.note(t.doubled, QStringLiteral("the memo used before the run was handed out"));
         return t;
     }},
    {"every memo complete: a stock-card, request and bill-adjustment line per row, or none",
     [](db::Connection& c, const QList<QJsonObject>& workers, const Expected&) {
         Tally t;
         for (const QJsonObject& w : workers)
             for (const QJsonValue& v : w.value(QStringLiteral("returns")).toArray()) {
                 const QJsonArray p = v.toArray();
                 const QString memo = p[0].toString();
                 // The record begins with memo and admission, so two rows returned make a size of
                 // 4. The same number of lines is due on the stock card, in the request lines and
                 // in the bill adjustments.
                 const int rows = static_cast<int>(p.size()) - 2;
                 t.rows(memo + QStringLiteral(" stock card"),
                        c.query(QStringLiteral("Select count(*) as n From INVENTORY..tbInvStockcard Where CreditMemoNum = ? And LineKind = 'C'"),
                                {memo}).integer(QStringLiteral("n")),
                        rows);
                 t.rows(memo + QStringLiteral(" request lines"),
                        c.query(QStringLiteral("Select count(*) as n From STATION..tbNurseCommunicationFile Where RevenueID = 'PC'"
                                               " And LTrim(CreditMemoNum) = ?"),
                                {memo}).integer(QStringLiteral("n")),
                        rows);
                 t.rows(memo + QStringLiteral(" bill adjustments"),
                        c.query(QStringLiteral("Select count(*) as n From BILLING..tbBillAdjustInfo Where Refnum = ?"), {memo})
                            .integer(QStringLiteral("n")),
                        rows);
             }
         // The loop above follows reported memos. These totals take in everything the workers
         // wrote, so a posting that left lines in one table but not in the others is found even
         // when nobody reported it.
         const int allCard = c.query(QStringLiteral("Select count(*) as n From INVENTORY..tbInvStockcard Where LineKind = 'C' And EncodedBy Like 'ST%'"))
                                 .integer(QStringLiteral("n"));
         const int allLines = c.query(QStringLiteral("Select count(*) as n From STATION..tbNurseCommunicationFile Where RevenueID = 'PC' And UserID Like 'ST%'"))
                                  .integer(QStringLiteral("n"));
         const int allNotes = c.query(QStringLiteral("Select count(*) as n From BILLING..tbBillAdjustInfo Where RevenueID = 'PC' And Refnum In"
                                                " (Select CreditMemoNum From INVENTORY..tbInvStockcard Where EncodedBy Like 'ST%')"))
                                  .integer(QStringLiteral("n"));
         t.rows(QStringLiteral("request lines against stock-card lines"), allLines, allCard);
         t.rows(QStringLiteral("bill adjustments against stock-card lines"), allNotes, allCard);
         return t;
     }},
    {"nothing returned beyond what was issued",
     [](db::Connection& c, const QList<QJsonObject>&, const Expected&) {
         Tally t;
         // Adds up returned and issued quantities per admission and item in one pass. On the
         // shared admission at most 40 of each item may come back, however many workers asked at
         // once; two that both saw the last units as still there would push the sum above it.
         db::Recordset r = c.query(QStringLiteral(
             "Select IDNum, ItemId, Sum(Case When LineKind = 'C' Then Quantity Else 0 End) As back,"
             " Sum(Case When StockType = 'PH' Then Quantity Else 0 End) As issued From INVENTORY..tbInvStockcard"
             " Where IDNum <> 'OLD' Group By IDNum, ItemId"));
         for (; !r.eof(); r.moveNext())
             if (r.number(QStringLiteral("back")) > r.number(QStringLiteral("issued")) + 1e-9)
                 t.note(t.wrong, QStringLiteral("%1 %2: %3 back of %4").arg(r.text(QStringLiteral("IDNum")), r.text(QStringLiteral("ItemId")))
                                     .arg(r.number(QStringLiteral("back")))
                                     .arg(r.number(QStringLiteral("issued"))));
         return t;
     }},
    {"stock put back equals the returns posted",
     [](db::Connection& c, const QList<QJsonObject>& workers, const Expected&) {
         Tally t;
         QHash<QString, double> reported;
         for (const QJsonObject& w : workers)
             for (const QJsonValue& v : w.value(QStringLiteral("returns")).toArray()) {
                 const QJsonArray p = v.toArray();
                 for (int k = 2; k < p.size(); ++k)
                     reported[p[k].toArray()[0].toString()] += p[k].toArray()[1].toDouble();
             }
         for (const char* item : kReturnItems) {
             const double stock = c.query(QStringLiteral("Select StockOnHand From INVENTORY..tbInvStock Where LocationID = '20' And DrugCode = ?"),
                                          {QLatin1String(item)}).number(QStringLiteral("StockOnHand"));
             const double card = c.query(QStringLiteral("Select IsNull(Sum(Quantity),0) As q From INVENTORY..tbInvStockcard"
                                                        " Where ItemId = ? And LineKind = 'C' And EncodedBy Like 'ST%'"),
                                         {QLatin1String(item)}).number(QStringLiteral("q"));
             // Three figures per item must agree: how far the shelf rose from its prepared 50000,
             // what the credit lines add up to, and what the workers reported. The second
             // comparison also covers postings that went wrong on shelf and card alike.
             if (std::abs(stock - kReturnStockBefore - card) > 1e-9 || std::abs(card - reported.value(QLatin1String(item))) > 1e-9)
                 t.note(t.wrong, QStringLiteral("%1: stock moved %2, stock card %3, reported %4")
                                     .arg(QLatin1String(item))
                                     .arg(stock - kReturnStockBefore)
                                     .arg(card)
                                     .arg(reported.value(QLatin1String(item))));
         }
         return t;
     }},
};

std::span<const Check> checksOf(Mode m)
{
    switch (m) {
    case Mode::Returns: return kReturnChecks;
    case Mode::Requests: return kRequestChecks;
    case Mode::Charges: return kChargeChecks;
    case Mode::Discharge: return kDischargeChecks;
    case Mode::Mix: break;
    }
    return kMixChecks;
}

// The sum of one run over all workers, together with what the parent found. Counts are added up;
// of the longest operations the longest stays, and of the first texts the first one met.
struct RunFigures {
    int operations = 0, successes = 0;
    QMap<QString, int> refusals, errors;
    QString firstError, firstRefusal;
    double longestMs = 0;
    QString longestOperation;
    int lost = 0, doubled = 0; // found by the workers' own reads
    std::vector<std::pair<QString, Tally>> checks;
    int cancelsRefused = 0;
    QString integrity, load;
    // Joins the two sources: what the workers saw during the run and what the checks found after
    // it. Either alone can spoil a run.
    bool checksClean() const
    {
        return lost == 0 && doubled == 0
               && std::all_of(checks.begin(), checks.end(), [](const auto& c) { return c.second.clean(); });
    }
    // The mix must also wait no more than 2 s for any operation.
    bool ok(Mode m) const
    {
        return errors.isEmpty() && checksClean() && integrity == QLatin1String("ok") && (m != Mode::Mix || longestMs <= 2000);
    }
};

RunFigures runMode(Mode mode, int run, int processes, int operations, int timeout, int holdMs, bool keep)
{
    QTemporaryDir dir;
    // With --keep the folder outlives the bench, so that a failed hospital can be looked into; its
    // path is printed at the end of the run.
    dir.setAutoRemove(!keep);
    const QString folder = QDir(dir.path()).filePath(QStringLiteral("hospital"));
    Expected expected;
    {
        // The connection lives only in this block. It is closed before the workers start, so the
        // parent holds nothing open while they run.
        auto c = app::openEmbeddedHospital(folder, true);
        switch (mode) {
        case Mode::Mix:
            expected = prepareMix(*c, processes);
            std::printf("  (rows each read must find: census %d, discharge list %d, patient list %d)\n", expected.census,
                        expected.dischargeList, expected.patientList);
            break;
        case Mode::Requests: prepareRequests(*c); break;
        case Mode::Charges: prepareCharges(*c); break;
        case Mode::Discharge: prepareDischarge(*c, processes); break;
        case Mode::Returns: prepareReturns(*c); break;
        }
    }
    // The worker reads these options back in main. --expect carries the three figures in the order
    // census, discharge list, patient list, and that order has to be kept on both sides.
    const QList<QJsonObject> workers =
        runWorkers(processes, {QStringLiteral("--worker"), folder, QStringLiteral("--mode"), QLatin1String(modeName(mode)),
                               QStringLiteral("--run"), QString::number(run), QStringLiteral("--operations"), QString::number(operations), QStringLiteral("--timeout"),
                               QString::number(timeout), QStringLiteral("--hold-ms"), QString::number(holdMs), QStringLiteral("--expect"),
                               QStringLiteral("%1,%2,%3").arg(expected.census).arg(expected.dischargeList).arg(expected.patientList)});
    RunFigures f;
    for (const QJsonObject& w : workers) {
        if (w.contains(QStringLiteral("fatal"))) {
            // A worker that did not run fails the run through errors. Its other figures are
            // skipped, and the checks find no reports from it.
            ++f.errors[QStringLiteral("worker did not run")];
            if (f.firstError.isEmpty()) f.firstError = w.value(QStringLiteral("fatal")).toString();
            continue;
        }
        f.operations += w.value(QStringLiteral("operations")).toInt();
        f.successes += w.value(QStringLiteral("successes")).toInt();
        f.cancelsRefused += w.value(QStringLiteral("cancelsRefused")).toInt();
        for (const char* key : {"errors", "refusals"}) {
            // The first letter tells the two keys apart, so that one loop adds up both maps.
            QMap<QString, int>& into = *key == 'e' ? f.errors : f.refusals;
            const QJsonObject counts = w.value(QLatin1String(key)).toObject();
            for (auto it = counts.begin(); it != counts.end(); ++it) into[it.key()] += it.value().toInt();
        }
        if (f.firstError.isEmpty()) f.firstError = w.value(QStringLiteral("firstError")).toString();
        if (f.firstRefusal.isEmpty()) f.firstRefusal = w.value(QStringLiteral("firstRefusal")).toString();
        if (w.value(QStringLiteral("longestMs")).toDouble() > f.longestMs) {
            f.longestMs = w.value(QStringLiteral("longestMs")).toDouble();
            f.longestOperation = w.value(QStringLiteral("longestOperation")).toString();
        }
        f.lost += w.value(QStringLiteral("lost")).toInt();
        f.doubled += w.value(QStringLiteral("doubled")).toInt();
    }
    // Taken right after the workers have ended and before the checks, so it shows the load of the
    // run and not that of the checking.
    f.load = benchkit::loadAverage();
    // Opened anew, so the checks read what is stored. It is declared after the temporary folder
    // and is therefore closed before the folder is removed.
    auto c = app::openEmbeddedHospital(folder, true);
    for (const Check& check : checksOf(mode))
        f.checks.emplace_back(QLatin1String(check.name), check.run(*c, workers, expected));
    // The database looks through its own file for damage and answers with a single row "ok" when
    // it finds none; otherwise the first row, kept here, describes the first problem.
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
    // Exactly one row of settings: two would mean that two processes both built the demo hospital.
    // For the users at least the demo ones must be there, so one built only in part is noticed.
    if (settings != 1 || users < demoUsers) {
        if (why->isEmpty()) *why = QStringLiteral("%1 settings rows, %2 users").arg(settings).arg(users);
        return false;
    }
    return signedIn == processes;
}

// Gives "busy 3, failed 1", sorted by kind because the map is. An empty map is shown as "none" to
// keep the column filled.
QString countsText(const QMap<QString, int>& counts)
{
    if (counts.isEmpty()) return QStringLiteral("none");
    QStringList parts;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) parts << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
    return parts.join(QStringLiteral(", "));
}

// Adds the workers' own findings to those of the checks, so "2 pass" for the mix means that both
// checks are clean and that no read during the run was short or doubled.
QString checksText(const RunFigures& f)
{
    int lost = f.lost, doubled = f.doubled, wrong = 0;
    for (const auto& [name, t] : f.checks) {
        lost += t.lost;
        doubled += t.doubled;
        wrong += t.wrong;
    }
    if (lost == 0 && doubled == 0 && wrong == 0) return QStringLiteral("%1 pass").arg(f.checks.size());
    return QStringLiteral("lost %1 dbl %2 wrong %3").arg(lost).arg(doubled).arg(wrong);
}

} // namespace

// One program in three roles. Started by hand it is the parent and runs the bench; started by
// runWorkers it is either a worker of a mode or a first start, and both of these return before
// anything is printed for people.
int main(int argc, char** argv)
{
    benchkit::startLikeTheProgram();
    QApplication a(argc, argv);
    const QStringList args = a.arguments();
    auto option = [&](const char* name, int fallback) {
        const int at = args.indexOf(QLatin1String(name));
        // An option without a value falls back to its default. A value that is not a number
        // becomes 0, since toInt gives 0 for it. The position 0 is the program's own name and is
        // never taken for an option.
        return at > 0 && at + 1 < args.size() ? args[at + 1].toInt() : fallback;
    };
    auto text = [&](const char* name) {
        const int at = args.indexOf(QLatin1String(name));
        return at > 0 && at + 1 < args.size() ? args[at + 1] : QString();
    };
    // Done in every role, ahead of the branches: the parent calls procedures while it prepares a
    // hospital, and the workers do so in their operations.
    hospitaldb::registerProcedures();
    (void)core::programSettings();
    const Mode mode = modeNamed(text("--mode"));
    const int timeout = option("--timeout", 120);
    const int holdMs = option("--hold-ms", 0);

    if (args.contains(QStringLiteral("--worker"))) {
        const QStringList e = text("--expect").split(',');
        // Missing parts become 0, as value() gives an empty text beyond the end of the list.
        Expected expected{e.value(0).toInt(), e.value(1).toInt(), e.value(2).toInt()};
        return runWorker(mode, text("--worker"), option("--index", 0), option("--run", 1), option("--operations", 300), expected, timeout,
                         holdMs);
    }
    // Compared as a whole argument, so the parent's own option --first-starts does not lead here.
    if (args.contains(QStringLiteral("--first-start")))
        return runFirstStart(text("--first-start"));

    const bool mix = mode == Mode::Mix;
    const int processes = option("--processes", mix ? 15 : 8);
    // Read as: 300 for the mix, 100 for requests and returns, 150 for charges and discharge. These
    // defaults, like those of processes and repeats, apply only where the command line gives no
    // value.
    const int operations = option("--operations", mix ? 300 : mode == Mode::Requests || mode == Mode::Returns ? 100 : 150);
    const int repeats = option("--repeats", mix ? 8 : 3);
    // The first starts belong to the mix alone; in any other mode the number is 0, whatever was
    // asked for, and the last comparison of this function is then 0 with 0.
    const int firstStarts = mix ? option("--first-starts", 8) : 0;
    const int firstStartProcesses = option("--first-start-processes", 8);
    const bool keep = args.contains(QStringLiteral("--keep"));

    std::printf("Mode %s: %d workstation processes x %d operations, started together, %d runs; time-out %d s", modeName(mode),
                processes, operations, repeats, timeout);
    if (holdMs > 0)
        std::printf(", worker 0 now and then holding the database %d ms", holdMs);
    std::printf(".\nOperations:");
    for (const Operation& o : operationsOf(mode))
        if (!o.hold || holdMs > 0) std::printf("  %s %d", o.name, o.weight);
    std::printf("  (weights)\n");
    std::printf("Checks:");
    for (const Check& c : checksOf(mode)) std::printf("\n  - %s", c.name);
    std::printf("\n\n%-4s %10s %9s %-22s %-14s %10s %-22s %-22s %9s %-15s\n", "run", "operations", "successes", "refused (said so)",
                "errors", "longest ms", "(operation)", "checks", "integrity", "load");
    bool allOk = true;
    for (int r = 1; r <= repeats; ++r) {
        QElapsedTimer t;
        t.start();
        // Each run builds a hospital of its own, so nothing carries over from one to the next, and
        // the run number gives the workers other random sequences.
        const RunFigures f = runMode(mode, r, processes, operations, timeout, holdMs, keep);
        std::printf("%-4d %10d %9d %-22s %-14s %10.1f %-22s %-22s %9s %-15s (%.1f s)\n", r, f.operations, f.successes,
                    qPrintable(countsText(f.refusals)), qPrintable(countsText(f.errors)), f.longestMs, qPrintable(f.longestOperation),
                    qPrintable(checksText(f)), qPrintable(f.integrity), qPrintable(f.load), t.elapsed() / 1000.0);
        if (mode == Mode::Charges)
            std::printf("     second cancellations of one line refused: %d\n", f.cancelsRefused);
        if (f.lost || f.doubled)
            std::printf("     the workers' own reads: lost %d, doubled %d\n", f.lost, f.doubled);
        for (const auto& [name, tally] : f.checks)
            if (!tally.clean())
                std::printf("     FAILED %s: lost %d, doubled %d, wrong %d; %s\n", qPrintable(name), tally.lost, tally.doubled,
                            tally.wrong, qPrintable(tally.detail.join(QStringLiteral("; "))));
        if (!f.firstRefusal.isEmpty())
            std::printf("     first refusal: %s\n", qPrintable(f.firstRefusal.simplified().left(200)));
        if (!f.firstError.isEmpty())
            std::printf("     first error: %s\n", qPrintable(f.firstError.simplified().left(200)));
        std::fflush(stdout);
        // A failed run does not stop the bench: the later ones still run and are printed, but the
        // result stays "not met".
        allOk = allOk && f.ok(mode);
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
    std::printf("\nTargets (no error escaped, every check passed, integrity ok in every run%s): %s\n",
                mix ? ", no wait over 2 s; every first start" : "; a refused save said so and left nothing",
                allOk && started == firstStarts ? "met" : "NOT MET");
    // The exit status is 0 when all targets were met and 2 when not; a worker that could not start
    // ends with 1. A script can thus tell a failed bench without reading the table.
    return allOk && started == firstStarts ? 0 : 2;
}
