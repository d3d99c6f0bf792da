// The papers the parents take home: the discharge instructions and
// medications sheet and the home-care plan of an admission.

#include "hospitaldb/procedures.h"

#include "platform/db/dialect.h"

#include <QDateTime>

namespace hospitaldb {

namespace {

// The age on `at` as the sheet writes it: days under a month, months under a
// year, then years; empty without a birth date.
QString ageOn(const QDateTime& birth, const QDate& at)
{
    if (!birth.isValid())
        return QString();
    const QDate b = birth.date();
    if (at <= b)
        return QStringLiteral("0 day(s)");
    const int months = (at.year() - b.year()) * 12 + at.month() - b.month() - (at.day() < b.day() ? 1 : 0);
    if (months < 1)
        return QStringLiteral("%1 day(s)").arg(b.daysTo(at));
    if (months < 12)
        return QStringLiteral("%1 month(s)").arg(months);
    return QStringLiteral("%1 year(s)").arg(months / 12);
}

// A date the plan stores: the text the window sent, read by the one date
// rule; a text that is no date is stored NULL.
QVariant planDate(const QVariantList& a, int i)
{
    const QDateTime d = a.value(i).typeId() == QMetaType::QDateTime ? a.value(i).toDateTime() : db::parseDateText(rawArg(a, i));
    return d.isValid() ? QVariant(storedDateTime(d)) : QVariant();
}

// Station..sp_Nurse_Get_DischargeInstructions_MedicationsSheet 'adm'
// One row for a known admission: the patient's civil status, sex, age today,
// the attending physicians, the final diagnosis and the admission's sheet
// (TransNum 0 and no texts when it has none).  No row for an unknown number.
db::Recordset dischargeSheet(db::Connection& c, const QVariantList& a)
{
    db::Recordset r = c.native(
        QStringLiteral("SELECT m.CivilStatus, m.Sex, m.BirthDate,"
                       " trim(%1 || CASE WHEN d1.DoctorID IS NOT NULL AND d2.DoctorID IS NOT NULL THEN ', ' ELSE '' END || %2)"
                       "  AS physician,"
                       " h.FinalDiagnosis, s.Instructions, s.Medications, s.CheckUpTo, s.CheckUpInOn, IFNULL(s.TransNum, 0) AS TransNum"
                       " FROM PATIENT_DATA.tbPatient p"
                       " LEFT JOIN PATIENT_DATA.tbMaster m ON m.HospNum = p.HospNum"
                       " LEFT JOIN PATIENT_DATA.tbPatientHistory h ON h.IDNum = p.IDNum"
                       " LEFT JOIN BUILD_FILE.tbCoDoctor d1 ON d1.DoctorID = p.AttendingDr1"
                       " LEFT JOIN BUILD_FILE.tbCoDoctor d2 ON d2.DoctorID = p.AttendingDr2"
                       " LEFT JOIN STATION.tbNurseDischargeSheet s ON s.IDNum = p.IDNum"
                       " WHERE p.IDNum = ?")
            .arg(doctorNameSql("d1"), doctorNameSql("d2")),
        {arg(a, 0)});
    if (r.eof())
        return r;
    const QDate today = db::ServerClock::now().date();
    QVariantList row;
    for (const char* column : {"CivilStatus", "Sex"})
        row << r.field(QLatin1String(column));
    row << ageOn(r.dateTime(QStringLiteral("BirthDate")), today);
    for (const char* column : {"physician", "FinalDiagnosis", "Instructions", "Medications", "CheckUpTo", "CheckUpInOn", "TransNum"})
        row << r.field(QLatin1String(column));
    return db::Recordset({QStringLiteral("CivilStatus"), QStringLiteral("Sex"), QStringLiteral("Age"), QStringLiteral("physician"),
                          QStringLiteral("FinalDiagnosis"), QStringLiteral("Instructions"), QStringLiteral("Medications"),
                          QStringLiteral("CheckUpTo"), QStringLiteral("CheckUpInOn"), QStringLiteral("TransNum")},
                         {row});
}

// STATION..sp_Nurse_Update_DischargeInstructions_MedicationsSheet 'adm',
//   'instructions','medications','prepared by','updated by','check-up with',
//   'check-up on',changed,TransNum
// The admission's one sheet: written over when it has one, else added under
// the next number, drawn under the write lock so that two workstations never
// draw the same.  The number sent is the one the window loaded; the sheet is
// found by its admission, so a sheet another workstation added meanwhile is
// written over instead of doubled.
db::Recordset updateDischargeSheet(db::Connection& c, const QVariantList& a)
{
    const QString adm = arg(a, 0);
    if (adm.isEmpty())
        throw db::Error(QStringLiteral("sp_Nurse_Update_DischargeInstructions_MedicationsSheet: no admission number."));
    const QString changedText = arg(a, 7);
    const int changed = changedText.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || numberArg(a, 7) != 0 ? 1 : 0;
    db::Transaction t(c, db::Transaction::JoinCaller);
    const db::Recordset stored = c.native(QStringLiteral("SELECT TransNum FROM STATION.tbNurseDischargeSheet WHERE IDNum = ?"), {adm});
    if (!stored.eof()) {
        c.nativeExecute(QStringLiteral("UPDATE STATION.tbNurseDischargeSheet SET Instructions = ?, Medications = ?,"
                                       " PreparedBy = CASE WHEN IFNULL(PreparedBy, '') = '' THEN ? ELSE PreparedBy END,"
                                       " UpdatedBy = ?, CheckUpTo = ?, CheckUpInOn = ?, Changed = ?, UpdatedDate = GETDATE()"
                                       " WHERE IDNum = ?"),
                        {rawArg(a, 1), rawArg(a, 2), arg(a, 3), arg(a, 4), rawArg(a, 5), rawArg(a, 6), changed, adm});
    } else {
        const qint64 next = static_cast<qint64>(
            c.native(QStringLiteral("SELECT IFNULL(MAX(TransNum), 0) + 1 AS TransNum FROM STATION.tbNurseDischargeSheet"))
                .number(QStringLiteral("TransNum")));
        c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseDischargeSheet (TransNum, IDNum, Instructions, Medications,"
                                       " PreparedBy, UpdatedBy, CheckUpTo, CheckUpInOn, Changed, UpdatedDate)"
                                       " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, GETDATE())"),
                        {next, adm, rawArg(a, 1), rawArg(a, 2), arg(a, 3), arg(a, 4), rawArg(a, 5), rawArg(a, 6), changed});
    }
    t.commit();
    return {};
}

// Station..NurseHomeCarePlan_Retrieve 'adm'
// The admission's plan with its template's description.  The follow-up
// texts come back as '' when none were stored, the two dates as the plan
// date when they were not readable.
db::Recordset homeCarePlan(db::Connection& c, const QVariantList& a)
{
    return c.native(QStringLiteral(
                        "SELECT p.Activitylevel, p.dietinstruction, p.consideration, p.whattoobserve, p.treatment,"
                        " IFNULL(p.docname, '') AS docname, IFNULL(p.receivedby, '') AS receivedby,"
                        " IFNULL(p.guardianname, '') AS guardianname, IFNULL(p.DischargeNurse, '') AS DischargeNurse,"
                        " IFNULL(p.docdate, p.PlanDate) AS docdate, IFNULL(p.receiveddate, p.PlanDate) AS receiveddate,"
                        " IFNULL(p.descriptionid, '') AS descriptionid, t.Description"
                        " FROM STATION.tbNurseHomeCarePlan p"
                        " LEFT JOIN STATION.tbHCPInterpretation t ON t.Code = p.descriptionid"
                        " WHERE p.IDNum = ?"),
                    {arg(a, 0)});
}

// Station..Save_Nurse_HomeCarePlan with the plan's 17 values: the
// admission's one plan, written whole in one statement (a save replaces it).
db::Recordset saveHomeCarePlan(db::Connection& c, const QVariantList& a)
{
    const QString adm = arg(a, 0);
    if (adm.isEmpty())
        throw db::Error(QStringLiteral("Save_Nurse_HomeCarePlan: no admission number."));
    c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseHomeCarePlan (IDNum, PatientName, Age, PlanDate, Activitylevel,"
                                   " dietinstruction, treatment, whattoobserve, consideration, descriptionid, docname, docdate,"
                                   " receivedby, receiveddate, guardianname, DischargeNurse, UserID, SavedDate)"
                                   " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, GETDATE())"
                                   " ON CONFLICT (IDNum) DO UPDATE SET PatientName = excluded.PatientName, Age = excluded.Age,"
                                   " PlanDate = excluded.PlanDate, Activitylevel = excluded.Activitylevel,"
                                   " dietinstruction = excluded.dietinstruction, treatment = excluded.treatment,"
                                   " whattoobserve = excluded.whattoobserve, consideration = excluded.consideration,"
                                   " descriptionid = excluded.descriptionid, docname = excluded.docname, docdate = excluded.docdate,"
                                   " receivedby = excluded.receivedby, receiveddate = excluded.receiveddate,"
                                   " guardianname = excluded.guardianname, DischargeNurse = excluded.DischargeNurse,"
                                   " UserID = excluded.UserID, SavedDate = excluded.SavedDate"),
                    {adm, rawArg(a, 1), rawArg(a, 2), planDate(a, 3), rawArg(a, 4), rawArg(a, 5), rawArg(a, 6), rawArg(a, 7),
                     rawArg(a, 8), arg(a, 9), rawArg(a, 10), planDate(a, 11), rawArg(a, 12), planDate(a, 13), rawArg(a, 14),
                     rawArg(a, 15), arg(a, 16)});
    return {};
}

} // namespace

void registerHomeCareProcedures()
{
    db::Connection::registerProcedure(QStringLiteral("STATION..sp_Nurse_Get_DischargeInstructions_MedicationsSheet"), dischargeSheet);
    db::Connection::registerProcedure(QStringLiteral("STATION..sp_Nurse_Update_DischargeInstructions_MedicationsSheet"),
                                      updateDischargeSheet);
    db::Connection::registerProcedure(QStringLiteral("STATION..NurseHomeCarePlan_Retrieve"), homeCarePlan);
    db::Connection::registerProcedure(QStringLiteral("STATION..Save_Nurse_HomeCarePlan"), saveHomeCarePlan);
}

} // namespace hospitaldb
