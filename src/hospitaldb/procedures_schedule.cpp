// The operating room's schedule as the stations see it: the rooms and the
// scheduler's day, the appointments of a day, and the requests a station
// sends and revokes.  The OR department's own program books the appointments
// and confirms the requests.

#include "hospitaldb/procedures.h"
#include "hospitaldb/procedures_nursing.h"
#include "platform/db/dialect.h"

namespace hospitaldb {

namespace {

// Writes year first with two-digit parts, so comparing the stored text also compares the times. An
// invalid QDateTime would come out as empty text, which is why saveRequest passes in only values
// it has found valid.
QString iso(const QDateTime& d) { return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// Turns argument i into a date or throws, so callers can use the result without testing it. The
// procedure name goes into the message to show which call was refused.
QDateTime requiredDate(const QVariantList& a, int i, const char* procedure)
{
    const QDateTime d = db::parseDateText(rawArg(a, i));
    if (!d.isValid())
        throw db::Error(QStringLiteral("%1: '%2' is not a date.").arg(QLatin1String(procedure), rawArg(a, i)));
    return d;
}

// SCHEDULE..sp_List_ORRooms
db::Recordset listRooms(db::Connection& c, const QVariantList&)
{
    // A room whose Status is NULL counts as active and is listed; any value other than 'A' hides
    // it. Rooms sharing a SortOrder fall back to name order.
    return c.native(QStringLiteral("SELECT RoomName AS \"Room Name\" FROM SCHEDULE.tbORRoom"
                                   " WHERE IFNULL(Status, 'A') = 'A' ORDER BY SortOrder, RoomName"));
}

// SCHEDULE..sp_Get_ORSCHEDULE 'mm/dd/yyyy '
db::Recordset daySchedule(db::Connection& c, const QVariantList& a)
{
    // Only the calendar day of the argument counts; a time of day in it is dropped before the
    // statement is built.
    const NativeStatement st = orScheduleStatement(requiredDate(a, 0, "sp_Get_ORSCHEDULE").date());
    return c.native(st.sql, st.params);
}

// SCHEDULE..sp_Get_TransactionDate
db::Recordset transactionDate(db::Connection& c, const QVariantList&)
{
    // Reads the same GETDATE() that stamps RequestDate and RevokeDate below, so the value agrees
    // with those columns.
    return c.native(QStringLiteral("SELECT GETDATE() AS Tdate"));
}

// SCHEDULE..sp_Save_RequestORSchedule 'start','summary','start','adm','user','procedure','surgeon',
//                                     'anesthesiologist','hosp','station','remarks'
// Writes one pending request.
db::Recordset saveRequest(db::Connection& c, const QVariantList& a)
{
    // The first start time is mandatory: a bad one throws here, before anything is written.
    const QDateTime start = requiredDate(a, 0, "sp_Save_RequestORSchedule");
    // The second start time is optional: text that doesn't parse is stored as NULL in StartTime2
    // instead of refusing the request.
    const QDateTime start2 = db::parseDateText(rawArg(a, 2));
    // The admission is half of the key revokeRequest looks a request up by, so a request without
    // one is turned away.
    if (arg(a, 3).isEmpty())
        throw db::Error(QStringLiteral("sp_Save_RequestORSchedule: no admission number."));
    // The eleven bound values follow the column order; Status and RequestDate are set in the SQL
    // itself. The station passes through stationOf, as it does in listRequests, so both sides
    // compare the same form of the code.
    c.nativeExecute(QStringLiteral("INSERT INTO SCHEDULE.tbORRequest (StartTime, Summary, StartTime2, IDNum, UserID, ProcedureCode,"
                                   " SurgeonCode, AnesthesiologistCode, HospNum, StationID, Remarks, Status, RequestDate)"
                                   " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'Pending', GETDATE())"),
                    {iso(start), rawArg(a, 1), start2.isValid() ? QVariant(iso(start2)) : QVariant(), arg(a, 3), arg(a, 4),
                     arg(a, 5), arg(a, 6), arg(a, 7), arg(a, 8), stationOf(c, arg(a, 9)), rawArg(a, 10)});
    return {};
}

// SCHEDULE..sp_ListORSchedule_Request 'station'
// The station's requests, newest first, in nine columns: the request's
// number and admission (6 and 7) identify it to the revoke, 8 is its status.
db::Recordset listRequests(db::Connection& c, const QVariantList& a)
{
    // The left joins keep a request in the list when its patient, procedure or doctor has no
    // matching row: the procedure then shows its code and the doctor an empty text. There is no
    // filter on Status, so revoked requests stay listed.
    return c.native(
        QStringLiteral(
            "SELECT trim(trim(IFNULL(m.LastName, '')) || ', ' || trim(IFNULL(m.FirstName, '')) || ' ' || trim(IFNULL(m.MiddleName, '')))"
            "  AS \"Patient Name\","
            " CASE WHEN o.otherrevenueid IS NULL THEN IFNULL(q.ProcedureCode, '') ELSE o.OtherRevenue END AS \"Procedure\","
            " CASE WHEN s.DoctorID IS NULL THEN '' ELSE 'DR. ' || trim(s.Firstname) || ' ' || trim(s.Lastname) END AS Surgeon,"
            " CASE WHEN d.DoctorID IS NULL THEN '' ELSE 'DR. ' || trim(d.Firstname) || ' ' || trim(d.Lastname) END AS Anesthesiologist,"
            " q.StartTime AS Schedule, q.RequestNo AS \"Request #\", q.IDNum, q.Status, q.Remarks"
            " FROM SCHEDULE.tbORRequest q"
            " LEFT JOIN PATIENT_DATA.tbMaster m ON m.HospNum = q.HospNum"
            " LEFT JOIN BUILD_FILE.tbCoOtherRevenue o ON o.OtherSectionID = 'OR' AND o.otherrevenueid = q.ProcedureCode"
            " LEFT JOIN BUILD_FILE.tbCoDoctor s ON s.DoctorID = q.SurgeonCode"
            " LEFT JOIN BUILD_FILE.tbCoDoctor d ON d.DoctorID = q.AnesthesiologistCode"
            " WHERE q.StationID = ? ORDER BY q.RequestNo DESC"),
        {stationOf(c, arg(a, 0))});
}

// SCHEDULE..sp_Revoke_ORSchedule_Request 'request #','adm','user'
// A request the OR department has confirmed, or one revoked already, is
// refused with an error: the list the nurse looked at may be older than
// the request's status.
db::Recordset revokeRequest(db::Connection& c, const QVariantList& a)
{
    const qint64 requestNo = static_cast<qint64>(numberArg(a, 0));
    // Number and admission must both match: an existing number given with another admission is
    // reported as not existing.
    db::Recordset r = c.native(QStringLiteral("SELECT Status FROM SCHEDULE.tbORRequest WHERE RequestNo = ? AND IDNum = ?"),
                               {requestNo, arg(a, 1)});
    if (r.isEmpty())
        throw db::Error(QStringLiteral("Request # %1 of admission %2 does not exist.").arg(requestNo).arg(arg(a, 1)));
    const QString status = r.text(QStringLiteral("Status")).trimmed();
    // The match is exact, including case, after trimming; any other status, such as 'Pending',
    // goes on to the update.
    if (status == QLatin1String("Confirmed") || status == QLatin1String("Revoked"))
        throw db::Error(QStringLiteral("Request # %1 is already %2.").arg(requestNo).arg(status));
    // The row is kept and marked, not deleted, so who revoked it and when stay on record. The
    // number alone suffices here because the select above has already tied it to the admission.
    c.nativeExecute(QStringLiteral("UPDATE SCHEDULE.tbORRequest SET Status = 'Revoked', RevokeBy = ?, RevokeDate = GETDATE()"
                                   " WHERE RequestNo = ?"),
                    {arg(a, 2), requestNo});
    return {};
}

} // namespace

// Selects by a half-open range, from the start of the day up to but excluding the start of the
// next. For 5 March, an appointment at 23:59:59 is included and one at 00:00 on 6 March is not;
// one begun on 4 March that runs past midnight belongs to the 4th. The inner join leaves out
// appointments whose RoomID has no room row, while a room's Status is not looked at.
NativeStatement orScheduleStatement(const QDate& day)
{
    return {QStringLiteral("SELECT r.RoomName, s.StartTime, s.Length, s.Description, s.CategoryName"
                           " FROM SCHEDULE.tbORSchedule s JOIN SCHEDULE.tbORRoom r ON r.RoomID = s.RoomID"
                           " WHERE s.StartTime >= ? AND s.StartTime < ? ORDER BY r.SortOrder, r.RoomName, s.StartTime"),
            {dayStart(day), dayStart(day.addDays(1))}};
}

// Ties each procedure name to its body. All bodies share one signature, which is why listRooms and
// transactionDate accept an argument list they ignore.
void registerScheduleProcedures()
{
    db::Connection::registerProcedure(QStringLiteral("SCHEDULE..sp_List_ORRooms"), listRooms);
    db::Connection::registerProcedure(QStringLiteral("SCHEDULE..sp_Get_ORSCHEDULE"), daySchedule);
    db::Connection::registerProcedure(QStringLiteral("SCHEDULE..sp_Get_TransactionDate"), transactionDate);
    db::Connection::registerProcedure(QStringLiteral("SCHEDULE..sp_Save_RequestORSchedule"), saveRequest);
    db::Connection::registerProcedure(QStringLiteral("SCHEDULE..sp_ListORSchedule_Request"), listRequests);
    db::Connection::registerProcedure(QStringLiteral("SCHEDULE..sp_Revoke_ORSchedule_Request"), revokeRequest);
}

} // namespace hospitaldb
