// Vital signs and nurses' notes of an admission.  The saves run inside the
// chart's transaction, so a body never begins or commits one of its own.

#include "hospitaldb/procedures.h"
#include "hospitaldb/procedures_nursing.h"
#include "platform/db/dialect.h"

namespace hospitaldb {

namespace {

QString iso(const QDateTime& d) { return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// A date-time argument the body must have.
QString dateArg(const QVariantList& a, int i, const char* procedure)
{
    const QDateTime d = a.value(i).typeId() == QMetaType::QDateTime ? a.value(i).toDateTime() : db::parseDateText(rawArg(a, i));
    if (!d.isValid())
        throw db::Error(QStringLiteral("%1: '%2' is not a date and time.").arg(QLatin1String(procedure), rawArg(a, i)));
    return iso(d);
}

// STATION..Nurse_UpdateVitalSigns 'adm','date','sys/dia','temp','pulse','respiration','encoder'
// Adds one reading (despite the name): the pulse comes before the
// respiration here, and each is stored in its own column.
db::Recordset updateVitalSigns(db::Connection& c, const QVariantList& a)
{
    const QString adm = arg(a, 0);
    if (adm.isEmpty())
        throw db::Error(QStringLiteral("Nurse_UpdateVitalSigns: no admission number."));
    c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseVitalSigns (IDNum, ReadingDate, BP, Temperature, PulseRate,"
                                   " RespiratoryRate, Encoder) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    {adm, dateArg(a, 1, "Nurse_UpdateVitalSigns"), rawArg(a, 2), rawArg(a, 3), rawArg(a, 4), rawArg(a, 5), arg(a, 6)});
    return {};
}

// STATION..Nurse_GetNotes 'adm'
db::Recordset getNotes(db::Connection& c, const QVariantList& a)
{
    const NativeStatement st = notesListStatement(arg(a, 0));
    return c.native(st.sql, st.params);
}

// STATION..Nurse_SaveNursingNotes 'adm','date','text','shift','user','station'
// Writes one note under a new number; the user is its author.
db::Recordset saveNursingNotes(db::Connection& c, const QVariantList& a)
{
    const QString adm = arg(a, 0);
    const QString user = arg(a, 4);
    if (adm.isEmpty() || user.isEmpty())
        throw db::Error(QStringLiteral("Nurse_SaveNursingNotes: the admission number and the user are required."));
    c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseNotes (IDNum, StationID, Transdate, Dayshift, Notes, UserID,"
                                   " EncodedDate) VALUES (?, ?, ?, ?, ?, ?, GETDATE())"),
                    {adm, stationOf(c, arg(a, 5)), dateArg(a, 1, "Nurse_SaveNursingNotes"), arg(a, 3), rawArg(a, 2), user});
    return {};
}

// STATION..sp_Nurse_Update_NurseNotes_New 'shift','date','text',TransNum
// Corrects a note's shift, date and text; its author stays.
db::Recordset updateNurseNotes(db::Connection& c, const QVariantList& a)
{
    const qint64 transNum = static_cast<qint64>(numberArg(a, 3));
    const int changed = c.nativeExecute(
        QStringLiteral("UPDATE STATION.tbNurseNotes SET Dayshift = ?, Transdate = ?, Notes = ?, UpdatedDate = GETDATE()"
                       " WHERE TransNum = ?"),
        {arg(a, 0), dateArg(a, 1, "sp_Nurse_Update_NurseNotes_New"), rawArg(a, 2), transNum});
    if (changed == 0)
        throw db::Error(QStringLiteral("Nurses' note %1 does not exist.").arg(transNum));
    return {};
}

} // namespace

NativeStatement notesListStatement(const QString& idNum)
{
    return {QStringLiteral("SELECT n.Transdate AS \"Date/Time\", n.Dayshift AS Shift,"
                           " CASE WHEN u.EmployeeID IS NULL THEN n.UserID"
                           "  ELSE trim(IFNULL(u.Lastname, '')) || ', ' || trim(IFNULL(u.FirstName, '')) END AS Nurse,"
                           " n.UserID, n.TransNum"
                           " FROM STATION.tbNurseNotes n LEFT JOIN STATION.tbNurseUser u ON u.EmployeeID = n.UserID"
                           " WHERE n.IDNum = ? ORDER BY n.Transdate DESC, n.TransNum DESC"),
            {idNum.trimmed()}};
}

void registerNursingProcedures()
{
    db::Connection::registerProcedure(QStringLiteral("STATION..Nurse_UpdateVitalSigns"), updateVitalSigns);
    db::Connection::registerProcedure(QStringLiteral("STATION..Nurse_GetNotes"), getNotes);
    db::Connection::registerProcedure(QStringLiteral("STATION..Nurse_SaveNursingNotes"), saveNursingNotes);
    db::Connection::registerProcedure(QStringLiteral("STATION..sp_Nurse_Update_NurseNotes_New"), updateNurseNotes);
}

} // namespace hospitaldb
