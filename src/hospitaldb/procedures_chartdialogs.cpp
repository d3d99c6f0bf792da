// The chart's small dialogs: a new diet order, height and weight, the
// admission's doctors, and the admitting diagnosis, chief complaints and diet
// completed together.  Each runs inside the caller's transaction.

#include "hospitaldb/procedures.h"
#include "platform/db/dialect.h"

#include <QDateTime>

namespace hospitaldb {

namespace {

QString at(const QDateTime& d) { return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// An admission or out-patient visit must exist before anything is written
// for it; a number that names neither is an error, not a silent no-op.
void requireAdmission(db::Connection& c, const QString& idNum)
{
    db::Recordset r = c.native(QStringLiteral("SELECT 1 FROM PATIENT_DATA.tbPatient WHERE IDNum = ?"
                                              " UNION ALL SELECT 1 FROM PATIENT_DATA.tbOutPatient WHERE IDnum = ?"),
                               {idNum, idNum});
    if (idNum.isEmpty() || r.isEmpty())
        throw db::Error(QStringLiteral("Admission number %1 was not found.").arg(idNum));
}

// The admission's flags row, made when the admission has none yet.
void ensureFlagsRow(db::Connection& c, const QString& idNum)
{
    c.nativeExecute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient2 (IDNum) SELECT ?"
                                   " WHERE NOT EXISTS (SELECT 1 FROM PATIENT_DATA.tbPatient2 WHERE IDNum = ?)"),
                    {idNum, idNum});
}

QVariant codeOrNull(const QString& code) { return code.isEmpty() ? db::Null() : QVariant(code); }

// Nurse_AppendDiet 'adm','hosp','diet','posted MM/DD/YYYY hh:mm:ss AM/PM','remarks','posted by (a name)','Y|'
// Records the order in the diet history and makes it the admission's diet.
db::Recordset appendDiet(db::Connection& c, const QVariantList& a)
{
    const QString adm = arg(a, 0);
    requireAdmission(c, adm);
    QDateTime posted = db::parseDateText(arg(a, 3));
    if (!posted.isValid())
        posted = db::ServerClock::now();
    c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseDietHistory (IDNum, HospNum, DietID, PostedDate, Remarks, PostedBy,"
                                   " ExtraMeal) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    {adm, arg(a, 1), arg(a, 2), at(posted), rawArg(a, 4), arg(a, 5), arg(a, 6)});
    ensureFlagsRow(c, adm);
    c.nativeExecute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET DietID = ?, DietRemarks = ? WHERE IDNum = ?"),
                    {codeOrNull(arg(a, 2)), rawArg(a, 4), adm});
    return {};
}

// sp_Nurse_Save_Patient_HTWT 'adm','height','weight' -- both texts as typed.
db::Recordset saveHeightWeight(db::Connection& c, const QVariantList& a)
{
    const QString adm = arg(a, 0);
    requireAdmission(c, adm);
    c.nativeExecute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatientHistory (IDNum, Height, Weight) VALUES (?, ?, ?)"
                                   " ON CONFLICT (IDNum) DO UPDATE SET Height = excluded.Height, Weight = excluded.Weight"),
                    {adm, rawArg(a, 1), rawArg(a, 2)});
    return {};
}

// sp_Nurse_Update_Patient_Doctors 'adm','att1','att2','att3','att4','att5','admitting','referring'
// Attending doctors 3 to 5 live in AttendingDr5 to AttendingDr7; an empty
// code clears its place.
db::Recordset updateDoctors(db::Connection& c, const QVariantList& a)
{
    const QString adm = arg(a, 0);
    const int changed = c.nativeExecute(
        QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET AttendingDr1 = ?, AttendingDr2 = ?, AttendingDr5 = ?, AttendingDr6 = ?,"
                       " AttendingDr7 = ?, AdmittingDr = ?, ReferringDr = ? WHERE IDNum = ?"),
        {codeOrNull(arg(a, 1)), codeOrNull(arg(a, 2)), codeOrNull(arg(a, 3)), codeOrNull(arg(a, 4)), codeOrNull(arg(a, 5)),
         codeOrNull(arg(a, 6)), codeOrNull(arg(a, 7)), adm});
    if (changed == 0)
        throw db::Error(QStringLiteral("Admission number %1 was not found.").arg(adm));
    return {};
}

// Nurse_UpdatePatientHistory 'adm','diet code','admitting diagnosis','chief complaints'
// An empty diet code leaves the admission's diet as it is.
db::Recordset updatePatientHistory(db::Connection& c, const QVariantList& a)
{
    const QString adm = arg(a, 0);
    requireAdmission(c, adm);
    c.nativeExecute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatientHistory (IDNum, ADMDiagnosis, ChiefComplaint) VALUES (?, ?, ?)"
                                   " ON CONFLICT (IDNum) DO UPDATE SET ADMDiagnosis = excluded.ADMDiagnosis,"
                                   " ChiefComplaint = excluded.ChiefComplaint"),
                    {adm, rawArg(a, 2), rawArg(a, 3)});
    const QString diet = arg(a, 1);
    if (!diet.isEmpty()) {
        ensureFlagsRow(c, adm);
        c.nativeExecute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET DietID = ? WHERE IDNum = ?"), {diet, adm});
    }
    return {};
}

} // namespace

void registerChartDialogProcedures()
{
    db::Connection::registerProcedure(QStringLiteral("STATION..Nurse_AppendDiet"), appendDiet);
    db::Connection::registerProcedure(QStringLiteral("STATION..sp_Nurse_Save_Patient_HTWT"), saveHeightWeight);
    db::Connection::registerProcedure(QStringLiteral("STATION..sp_Nurse_Update_Patient_Doctors"), updateDoctors);
    db::Connection::registerProcedure(QStringLiteral("STATION..Nurse_UpdatePatientHistory"), updatePatientHistory);
}

} // namespace hospitaldb
