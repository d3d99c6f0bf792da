#pragma once
// Embedded stored procedures, grouped by the area of the program that calls
// them: one file procedures_<area>.cpp per area with its own
// register<Area>Procedures(), called from the one registration list in
// hospitaldb.cpp.  Each registers its bodies with
// db::Connection::registerProcedure under the full name the program calls
// ("STATION..sp_X"), whatever database holds the body; a name registered
// twice stops the start.

#include "platform/db/connection.h"

#include <map>

namespace hospitaldb {

void registerStationProcedures();  // the sign-in check
void registerPatientProcedures();  // the census and the patient look-ups
void registerRightsProcedures();   // users, rights and standard remarks
void registerReportProcedures();   // census and discharge list of the station reports
void registerPollerProcedures();   // what the main window polls for
void registerChargesProcedures(); // charge posting: departments, posted charges, rates, pipe-in
void registerChargeSaveProcedures(); // saving and cancelling charges, packages, CDF
void registerNursingProcedures();  // vital signs and nurses' notes
void registerScheduleProcedures(); // the operating room's schedule and requests
void registerRecordsProcedures(); // the chart's record tabs: allergies and nursing profile
void registerOrdersProcedures();  // exam requests: prices, pending check, profiles, specimens
void registerChartDialogProcedures(); // diet, height and weight, doctors, admission data
void registerMedicineProcedures(); // high-alert tags, posted drugs, transcriptions, administered medicines
// Returns and credit memos, verified results waiting to be printed, the
// radiology inquiry.
void registerReturnProcedures();
// Medicines returned under credit memos and verified results waiting at the
// station, for the demo babies.
void loadReturnDemoData(db::Connection& c);
// Medicines and supplies of the demo babies: stock, dosages, counters, doses.
void loadMedicineDemoData(db::Connection& c);
// The medicines the pharmacy issued to `adm` put on its administration
// record, with the doses the nurses gave of each since its issue, one an
// hour (none of what came back: `returned` by request number), by the
// nurses in turn (`turn` counts the doses given); a medicine with doses
// recorded already is left as it is.
void recordDemoDoses(db::Connection& c, const QString& adm, int& turn, const std::map<QString, double>& returned = {});
// A pharmacy request of the ward for admission `adm`, sent by N01 at
// `requested` under the attending doctor, which the pharmacy processed as it
// issued the medicine at `issued` under `slip`.  Gives its request number.
QString servedPharmacyRequest(db::Connection& c, const QString& adm, const QString& item, double quantity, double amount,
                              const QString& dosage, const QDateTime& requested, const QDateTime& issued, const QString& slip);
// Diagnostic results: radiology result and its print staging, the other
// departments' lists, laboratory results by day, ECG and pulmonary staging.
void registerResultsProcedures();
// Results of every department for the demo babies, and at scale for one
// admission of the large hospital.
void loadResultsDemoData(db::Connection& c);
void registerAssessmentProcedures(); // cash and clinical assessments: lines, slips, lists, revocation
// Saving and sending requests, their status and cancellation, the laboratory
// request form and the hemodialysis notifications (last in the list: it adds
// a body shared with other areas only when those have not).
void registerRequestSaveProcedures();
// Requests saved, processed, resulted and revoked for the demo babies.
void loadRequestSaveDemoData(db::Connection& c);
// Discharge orders and billing's revoke, the notices and their clearing, the
// room transfer and the maintained rooms.
void registerDischargeProcedures();
// Orders in every status, maintained rooms, oxygen lines and room histories.
void loadDischargeDemoData(db::Connection& c);
// Rows the pollers find: in the demo hospital, and at scale in the large one.
void loadPollerDemoData(db::Connection& c);
void generateLargePollerRows(db::Connection& c);
// The chart's admission look-ups, and what the demo patients show in the chart.
void registerChartProcedures();
void loadChartDemoData(db::Connection& c);
// For the chart benchmark: the settings and catalogues the chart joins, request
// lines for every admission, clearances and remote controls here and there.
void generateLargeChartRows(db::Connection& c, int requestsPerAdmission);
// The package and the diet of each generated admission follow its
// diagnosis, as in the demo: a preterm or small baby the premature care
// package and preterm formula, a term one the newborn package and breast
// milk.
void generatedPackagesFollowDiagnoses(db::Connection& c);
// Allergies, profiles, medicines and radiology results of the demo babies.
void loadRecordsDemoData(db::Connection& c);
// Catalogues and diet orders of the chart's dialogs.
void loadChartDialogDemoData(db::Connection& c);

// Charge-slip numbers of the demo, drawn from the station's counter
// (STATION.tbNURChargeSlip) as the program draws them, so that no number is
// on two postings and the program's next slip follows them.  A demo posting
// names its slip by a key of its own; the first use of a key draws the next
// number, later uses of the key give the same number.
class DemoSlips {
public:
    explicit DemoSlips(db::Connection& c) : m_c(c) {}
    QString operator()(int key);

private:
    db::Connection& m_c;
    std::map<int, QString> m_drawn;
};

// A demo moment that may not be later than `now`: `at` itself when it is
// past; otherwise a moment between midnight and now, spread by `spread`
// (0-6), so that a demo made in the small hours still holds nothing to come.
QDateTime demoPast(const QDateTime& at, const QDateTime& now, int spread);

// The discharge sheet and the home-care plan; the demo's templates, sheets
// and plan, and the large hospital's.
void registerHomeCareProcedures();
void loadHomeCareDemoData(db::Connection& c);
void generateLargeHomeCareRows(db::Connection& c);

// The receivable update's patient search, and its demo accounts.
void registerReceivableProcedures();
void loadReceivableDemoData(db::Connection& c);

// Helpers shared by procedure bodies.
QString arg(const QVariantList& args, int i);        // trimmed text; missing -> ""
QString rawArg(const QVariantList& args, int i);     // text as sent
double numberArg(const QVariantList& args, int i);   // leading number of the text; "" -> 0
// Resolves a station or ward code through tbNurseStationAlias.
QString stationOf(db::Connection& c, const QString& code);

// ---- SQL fragments shared by procedure bodies (engine SQL) -------------------
// A person's name "LAST, FIRST MIDDLE" from the row `alias` (columns LastName,
// FirstName, MiddleName): each part trimmed, a NULL part empty, the blank
// before the middle name kept when there is none ("OCAMPO, BABY GIRL DIAZ",
// "CRUZ, ELLA ").
QString personNameSql(const char* alias);
// A doctor's name "DR. FIRST LAST" from the row `alias` of tbCoDoctor (columns
// DoctorID, Firstname, Lastname); the empty text when the row is missing.
QString doctorNameSql(const char* alias);
// Date-times as the embedded engine stores them: "yyyy-MM-dd HH:mm:ss", and
// the midnight that starts a day.
QString storedDateTime(const QDateTime& d);
QString dayStart(const QDate& day);

} // namespace hospitaldb
