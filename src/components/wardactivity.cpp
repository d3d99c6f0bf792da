/*
 * Runs fixed, read-only queries about a patient's stay: request lines, vital signs, verified
 * results, medicines and confinement periods. Three of the four lookups are table-driven: a static
 * table pairs a kind with a query, find picks the row, and readList binds the admission number and
 * runs it. The confinement-period lookup takes a patient number and a cut-off date instead, so it
 * carries its own query. Each lookup first passes connectionFor, which accepts the shared
 * connection's string alone, and then looks at the kind. A refused string or an unknown kind
 * leaves as a db::Error before a query is run.
 */
#include "components/wardactivity.h"
#include "components/inhouse.h"
#include "core/globals.h"

namespace components {

namespace {

// A list read for one admission: its query, whose every `?` takes the
// admission number (trimmed).
struct AdmissionList {
    // Must be written without blanks around it: find trims the caller's kind but not this text.
    const char* kind;
    const char* sql;
};

// Counts the placeholders in the query and binds the same trimmed admission number to each, so a
// query may name the admission several times without a change here. A query that needs any other
// value cannot go through this function.
db::Recordset readList(db::Connection& c, const AdmissionList& list, const QString& idNum)
{
    const QString sql = QLatin1String(list.sql);
    QVariantList values;
    // Each query in the tables below holds one "?", so the loop runs once and binds one value. The
    // count is purely textual: a "?" inside a quoted SQL literal would be counted too and leave
    // one value too many.
    for (int i = sql.count(QLatin1Char('?')); i > 0; --i)
        values << idNum.trimmed();
    return c.query(sql, values);
}

// Searches the half-open range from first to last and returns a pointer into the caller's static
// table, which nobody frees.
const AdmissionList* find(const AdmissionList* first, const AdmissionList* last, const QString& kind)
{
    // Only outer blanks are forgiven: " 2 " finds "2", but "02" does not.
    for (const AdmissionList* l = first; l != last; ++l)
        if (kind.trimmed() == QLatin1String(l->kind))
            return l;
    // An empty or unlisted kind ends here; the callers must test for null before they hand the row
    // to readList.
    return nullptr;
}

// An admission's request lines as the chart's request lists show them, the
// user names falling back on the code.
#define REQUEST_LINES(extra, where)                                                                              \
    "Select Case When IsNull(C.Description,'') = '' Then IsNull(C.ItemID,'') Else C.Description End"             \
    " As [ITEM DESCRIPTION], IsNull(C.QuantityText, C.Quantity) As [QTY], C.RevenueID As [DEPT],"                \
    " C.RequestDate As [Request Date/Time], C.ItemID As [Code],"                                                 \
    " Case When U1.EmployeeID Is Null Then IsNull(C.UserID,'')"                                                  \
    "  Else RTrim(U1.Lastname) + ', ' + RTrim(U1.FirstName) End As [REQUESTED BY],"                             \
    " C.ProcessDate As [PROCESS DATE/TIME], Case When U2.EmployeeID Is Null Then IsNull(C.ProcessBy,'')"         \
    "  Else RTrim(U2.Lastname) + ', ' + RTrim(U2.FirstName) End As [PROCESSED BY],"                             \
    " C.ResultDate As [RESULT DATE/TIME], Case When U3.EmployeeID Is Null Then IsNull(C.ResultBy,'')"            \
    "  Else RTrim(U3.Lastname) + ', ' + RTrim(U3.FirstName) End As [RESULT BY],"                                \
    " IsNull(C.Remarks,'') As [Remarks]" extra                                                                   \
    " From STATION..tbNurseCommunicationFile C"                                                                  \
    " Left Outer Join STATION..tbNurseUser U1 On U1.EmployeeID = C.UserID"                                       \
    " Left Outer Join STATION..tbNurseUser U2 On U2.EmployeeID = C.ProcessBy"                                    \
    " Left Outer Join STATION..tbNurseUser U3 On U3.EmployeeID = C.ResultBy"                                     \
    " Where C.IDNum = ? And " where

// The request lists of GetRequests, one row per kind.
const AdmissionList kRequestLists[] = {
    // Processed lines, newest first.
    {"1", REQUEST_LINES("", "C.RecordStatus = 'X' Order By C.RequestDate Desc, Len(C.Requestnum) Desc, C.Requestnum Desc")},
    // Pending lines but returns, oldest first, with the request number last
    // (the cancellation reads it there).
    {"2", REQUEST_LINES(", C.Requestnum As [Requestnum]",
                        "IsNull(C.RecordStatus,'') = '' And IsNull(C.RevenueID,'') <> 'PC'"
                        " Order By C.RequestDate, Len(C.Requestnum), C.Requestnum")},
    // Processed lines with a verified result, newest first.
    {"3", REQUEST_LINES("", "C.RecordStatus = 'X' And C.ResultDate Is Not Null"
                            " Order By C.RequestDate Desc, Len(C.Requestnum) Desc, C.Requestnum Desc")},
    // Vital signs.
    {"4",
     "Select ReadingDate As [DATE / TIME], BP As [BLOOD PRESSURE], Temperature,"
     " RespiratoryRate As [RESPIRATORY RATE], PulseRate As [PULSE RATE], Encoder"
     " From STATION..tbNurseVitalSigns Where IDNum = ?"
     " Order By ReadingDate Desc, VitalNo Desc"},
};

#undef REQUEST_LINES

// The results of a confinement period, by kind.  Medicines are the
// pharmacy request lines with the stock-card issue that served each;
// examinations are the department's verified results.
#define RADIOLOGY_RESULTS(table)                                                                              \
    "Select IsNull(c.Description, r.ItemCode) As Examination, IsNull(c.ProcessDate, r.ResultDate) As [Exam. Date]," \
    " r.Interpretation As Interpretation"                                                                      \
    " From RADIOLOGY.." table " r Left Outer Join STATION..tbNurseCommunicationFile c On c.Requestnum = r.Requestnum" \
    " Where r.IDNum = ? And r.VerifiedDate Is Not Null"                                                         \
    " Order By IsNull(c.ProcessDate, r.ResultDate), r.Requestnum"

// The numbering is not that of clsResults: "2" is x-ray here and ultrasound there. For the
// medicines, the stock-card conditions stand in the join and not in the Where, so a request not
// yet issued still gives a row, with a NULL Transdate and the requested quantity. A request served
// by two matching issues gives two rows, each with its own issued quantity.
const AdmissionList kConfinementResults[] = {
    {"1",
     "Select s.TransDate As Transdate, IsNull(d.DrugName, c.Description) As [Drug Name], c.Dosage As Dosage,"
     " IsNull(s.Quantity, c.Quantity) As Quantity"
     " From STATION..tbNurseCommunicationFile c"
     " Left Outer Join INVENTORY..tbInvStockcard s On s.Requestnum = c.Requestnum And s.StockType = 'PH'"
     "  And IsNull(s.LineKind, '') = ''"
     " Left Outer Join INVENTORY..tbInvDrug d On d.DrugCode = c.ItemID"
     " Where c.IDNum = ? And c.RevenueID = 'PH' And IsNull(c.RecordStatus, '') <> 'R'"
     " Order By c.RequestDate, Len(c.Requestnum), c.Requestnum, s.SequenceNumber"},
    {"2", RADIOLOGY_RESULTS("tbXRResult")},
    {"3", RADIOLOGY_RESULTS("tbUlResult")},
    {"4", RADIOLOGY_RESULTS("tbCTResult")},
};

#undef RADIOLOGY_RESULTS

// The results lists of GetResults: a department's verified results of the
// admission, newest first.
#define RADIOLOGY_LIST(table)                                                                                 \
    "Select r.Requestnum As [TRANS. NO], IsNull(c.Description, r.ItemCode) As [EXAM. NAME],"                   \
    " c.RequestDate As [TRANS. DATE], r.ResultDate As [RESULT DATE], d.Lastname As [DR. LASTNAME],"            \
    " d.Firstname As [DR. FIRSTNAME], d.Middlename As [Dr. MiddleName], r.Interpretation As Interpretation"   \
    " From RADIOLOGY.." table " r Left Outer Join STATION..tbNurseCommunicationFile c On c.Requestnum = r.Requestnum" \
    " Left Outer Join BUILD_FILE..tbCoDoctor d On d.DoctorID = r.RadCode"                                       \
    " Where r.IDNum = ? And r.VerifiedDate Is Not Null Order By r.ResultDate Desc, r.Requestnum Desc"

// Keyed by the constants of clsResults, so a caller using those names stays in step with this
// table. The outer joins keep a verified result even when its request line, doctor, examination or
// section is not found; the examination name then falls back on the code.
const AdmissionList kResultLists[] = {
    {clsResults::Xray, RADIOLOGY_LIST("tbXRResult")},
    {clsResults::Ultrasound, RADIOLOGY_LIST("tbUlResult")},
    {clsResults::CTScan, RADIOLOGY_LIST("tbCTResult")},
    {clsResults::Laboratory,
     "Select l.Requestnum As REQUESTNUM, l.ResultDate As Resultdate, l.LabExamID As LabExamID,"
     " IsNull(e.Description, l.LabExamID) As LabExam, s.SectionName As SectionName, l.Reference As Reference"
     " From LABORATORY..tbLabResult l Left Outer Join BUILD_FILE..tbCoLabExam e On e.LabexamID = l.LabExamID"
     " Left Outer Join BUILD_FILE..tbCoLabSection s On s.SectionID = l.SectionID"
     " Where l.IDNum = ? And l.VerifiedDate Is Not Null Order By l.ResultDate Desc, l.ResultSeq Desc"},
};

#undef RADIOLOGY_LIST

} // namespace

// Does no more than log the component's name. The destructor is defaulted and does not call this,
// so the line appears only when the owner calls it.
void WardActivity::Class_Terminate() { initLog() << m_name + QStringLiteral(".Class_Terminate"); }

// Opens nothing: it hands back a reference to the program's one shared connection, which the
// caller must not treat as its own.
db::Connection& WardActivity::connectionFor(const QString& connectionString)
{
    db::Connection& shared = core::db();
    // The strings are compared as exact text, so one that names the same database with its parts
    // in another order or letter case is refused as well.
    if (connectionString != shared.connectionString())
        throw db::Error(QStringLiteral("The ward-activity component cannot reach the database it was given."));
    return shared;
}

// Checks the connection before the kind, so a call wrong in both reports the connection.
db::Recordset clsRequest::GetRequests(const QString& connectionString, const QString& idNum, const QString& kind)
{
    db::Connection& c = connectionFor(connectionString);
    const AdmissionList* list = find(std::begin(kRequestLists), std::end(kRequestLists), kind);
    if (!list)
        throw db::Error(QStringLiteral("The ward-activity component has no request list of kind %1.").arg(kind));
    return readList(c, *list, idNum);
}

// Built from the table GetRequests searches, in table order ("1", "2", "3", "4"), so a row added
// there is answered and reported alike.
QStringList clsRequest::kinds()
{
    QStringList out;
    for (const AdmissionList& l : kRequestLists)
        out << QLatin1String(l.kind);
    return out;
}

// Works as GetRequests does, on the table of verified results; here kind "4" is the laboratory,
// not vital signs.
db::Recordset clsResults::GetResults(const QString& connectionString, const QString& idNum, const QString& kind)
{
    db::Connection& c = connectionFor(connectionString);
    const AdmissionList* list = find(std::begin(kResultLists), std::end(kResultLists), kind);
    if (!list)
        throw db::Error(QStringLiteral("The ward-activity component has no results of kind %1.").arg(kind));
    return readList(c, *list, idNum);
}

// Joins admissions and out-patient visits into one list. Both halves must keep the same number and
// order of columns, and the field names come from the first half.
db::Recordset clsConfinement::GetConfinementPeriod(const QString& connectionString, const QString& hospNum,
                                                   const QDateTime& admissionDate)
{
    db::Connection& c = connectionFor(connectionString);
    // An invalid date becomes the last second of the year 9999, so one query with "<=" serves both
    // cases. A record whose own date is NULL fails that comparison and is left out even then.
    const QDateTime upTo = admissionDate.isValid() ? admissionDate : QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59));
    const QString hosp = hospNum.trimmed();
    // The values follow the order of the placeholders: number and date for the admissions, then
    // the same pair for the visits. The sort names columns by position because the halves name
    // them differently: 2 is the starting date, and 1, the admission number, settles equal dates.
    // Union All removes no duplicates, so a number held in both tables is listed twice.
    return c.query(QStringLiteral("Select IDNum As [Admision No.], AdmDate As [Admision Date/Time],"
                                  " DcrDate As [Discharged Date/Time], RoomID As Room"
                                  " From PATIENT_DATA..tbPatient Where HospNum = ? And AdmDate <= ?"
                                  " Union All"
                                  " Select IDnum, VisitDate, DcrDate, 'ER/OPD'"
                                  " From PATIENT_DATA..tbOutPatient Where HospNum = ? And VisitDate <= ?"
                                  " Order By 2 Desc, 1 Desc"),
                   {hosp, upTo, hosp, upTo});
}

// Takes kinds by this component's own table: a kind meant for GetResults would be accepted here
// and could read another department, "4" being CT scan here and laboratory there.
db::Recordset clsConfinementResults::GetConfinementResults(const QString& connectionString, const QString& idNum,
                                                           const QString& kind)
{
    db::Connection& c = connectionFor(connectionString);
    const AdmissionList* list = find(std::begin(kConfinementResults), std::end(kConfinementResults), kind);
    if (!list)
        throw db::Error(QStringLiteral("The ward-activity component has no confinement results of kind %1.").arg(kind));
    return readList(c, *list, idNum);
}

} // namespace components
