// How a baby leaves the unit or changes rooms: the discharge order sent to
// billing and billing's revoke, the station's notice list and the clearing
// for discharge, the room transfer with the admission's room history, and the
// rooms kept for an admission.  Bodies that read before they write run in
// the caller's transaction or one of their own, so two workstations never
// both act on what one of them has just changed.

#include "hospitaldb/procedures.h"

#include "platform/db/dialect.h"

#include <QDateTime>

namespace hospitaldb {

namespace {

QString now() { return storedDateTime(db::ServerClock::now()); }

// A date text the program sent, as stored; NULL for an empty text.  An
// unreadable date fails the call.
QVariant dateValue(const QString& text, const char* what)
{
    if (text.trimmed().isEmpty())
        return QVariant();
    const QDateTime d = db::parseDateText(text);
    if (!d.isValid())
        throw db::Error(QStringLiteral("The %1 \"%2\" is not a date.").arg(QLatin1String(what), text.trimmed()));
    return storedDateTime(d);
}

// What a notice's status says, for the message that refuses to change it.
QString statusMeaning(const QString& status)
{
    if (status == QLatin1String("P"))
        return QStringLiteral("billing has printed the processing sheet");
    if (status == QLatin1String("R"))
        return QStringLiteral("the order has been revoked");
    if (status == QLatin1String("Y"))
        return QStringLiteral("the processing sheet has been forwarded");
    return QStringLiteral("status \"%1\"").arg(status);
}

[[noreturn]] void noticeMovedOn(const QString& status)
{
    throw db::Error(QStringLiteral("The discharge order of this patient is now at status \"%1\" (%2), so it was not changed.")
                        .arg(status, statusMeaning(status)));
}

// The admission's notice status, trimmed; `exists` tells whether there is one.
QString noticeStatus(db::Connection& c, const QString& idNum, bool* exists)
{
    db::Recordset r = c.native(QStringLiteral("SELECT trim(IFNULL(RecordStatus, '')) AS s FROM STATION.tbNurseDischargeNotice"
                                              " WHERE IDNum = ?"),
                               {idNum});
    *exists = !r.eof();
    return r.eof() ? QString() : r.text(QStringLiteral("s"));
}

// STATION..Nurse_SendDcrNotice with the 14 values of the discharge order.
// A notice billing has moved on ("P", "R", "Y") since the window opened is
// refused, so that a send never undoes billing's processing; otherwise the
// admission's one notice takes every value anew, with status "F".  The
// clearing for discharge stays as it was.
db::Recordset sendDcrNotice(db::Connection& c, const QVariantList& a)
{
    db::Transaction t(c, db::Transaction::JoinCaller);
    const QString idNum = arg(a, 0);
    if (idNum.isEmpty())
        throw db::Error(QStringLiteral("No admission was given for the discharge order."));
    bool exists = false;
    const QString status = noticeStatus(c, idNum, &exists);
    if (exists && (status == QLatin1String("P") || status == QLatin1String("R") || status == QLatin1String("Y")))
        noticeMovedOn(status);
    const QString procedures = rawArg(a, 7);
    const QVariantList values = {rawArg(a, 1).trimmed(),
                                 dateValue(rawArg(a, 2), "notice date"),
                                 dateValue(rawArg(a, 3), "ordered date"),
                                 dateValue(rawArg(a, 4), "bill-up-to date"),
                                 procedures.trimmed().isEmpty() ? QVariant() : dateValue(rawArg(a, 5), "operation date"),
                                 rawArg(a, 6),
                                 procedures,
                                 rawArg(a, 8),
                                 rawArg(a, 9),
                                 arg(a, 10),
                                 rawArg(a, 11).trimmed(),
                                 arg(a, 12),
                                 arg(a, 13),
                                 idNum};
    if (exists)
        c.nativeExecute(QStringLiteral("UPDATE STATION.tbNurseDischargeNotice SET SentBy = ?, Noticedate = ?, OrderedDate = ?,"
                                       " BillUpTo = ?, OperationDate = ?, FinalDiagnosis = ?, Procedures = ?, MedicalFees = ?,"
                                       " Remarks = ?, RecordStatus = ?, PatientName = ?, PatientType = ?, StationID = ?"
                                       " WHERE IDNum = ?"),
                        values);
    else
        c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseDischargeNotice (SentBy, Noticedate, OrderedDate, BillUpTo,"
                                       " OperationDate, FinalDiagnosis, Procedures, MedicalFees, Remarks, RecordStatus, PatientName,"
                                       " PatientType, StationID, IDNum) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        values);
    t.commit();
    return {};
}

// STATION..Nurse_CheckDcrNotice 'admission' (the order window) and
// STATION..Nurse_CheckDischargeNotice 'admission' (the chart's discharge):
// the admission's notice, its status as stored.
db::Recordset checkDcrNotice(db::Connection& c, const QVariantList& a)
{
    return c.native(QStringLiteral("SELECT IDNum, RecordStatus, BillUpTo, OperationDate, Procedures, OrderedDate, MedicalFees,"
                                   " Remarks, FinalDiagnosis, Noticedate FROM STATION.tbNurseDischargeNotice WHERE IDNum = ?"),
                    {arg(a, 0)});
}

// Billing..sp_Billing_RevokeHBPS 'admission'
// Billing takes the order back ("R"), unless the processing sheet is already
// printed or forwarded or the order revoked; then, and when there is no
// order, the call fails and nothing changes, so the nurse is never told an
// order billing holds was revoked.
db::Recordset revokeHbps(db::Connection& c, const QVariantList& a)
{
    db::Transaction t(c, db::Transaction::JoinCaller);
    const QString idNum = arg(a, 0);
    bool exists = false;
    const QString status = noticeStatus(c, idNum, &exists);
    if (!exists)
        throw db::Error(QStringLiteral("This patient has no discharge order to revoke."));
    if (status == QLatin1String("P") || status == QLatin1String("R") || status == QLatin1String("Y"))
        noticeMovedOn(status);
    c.nativeExecute(QStringLiteral("UPDATE STATION.tbNurseDischargeNotice SET RecordStatus = 'R' WHERE IDNum = ?"), {idNum});
    t.commit();
    return {};
}

// STATION..spNICU_LoadDischargeNotice
// The station's notices not revoked, of admissions not yet discharged,
// newest first.
db::Recordset loadDischargeNotices(db::Connection& c, const QVariantList&)
{
    return c.native(QStringLiteral("SELECT IFNULL(n.PatientName, %1) AS Patientname, p.RoomID, n.IDNum,"
                                   " IFNULL(trim(u.LastName) || ', ' || trim(u.FirstName), n.SentBy) AS DischargeNurse,"
                                   " n.Noticedate, n.ClearDate"
                                   " FROM STATION.tbNurseDischargeNotice n"
                                   " JOIN PATIENT_DATA.tbPatient p ON p.IDNum = n.IDNum"
                                   " LEFT JOIN PATIENT_DATA.tbMaster m ON m.HospNum = p.HospNum"
                                   " LEFT JOIN STATION.tbNurseUser u ON u.EmployeeID = n.SentBy"
                                   " WHERE n.StationID = ? AND IFNULL(n.RecordStatus, '') <> 'R' AND p.DcrDate IS NULL"
                                   " ORDER BY n.Noticedate DESC, n.IDNum")
                        .arg(personNameSql("m")),
                    {stationOf(c, QStringLiteral("NIC"))});
}

// STATION..spNICU_LoadDischargeNoticePatient 'admission'
// One notice with its patient, admission and clearing.
db::Recordset loadDischargeNoticePatient(db::Connection& c, const QVariantList& a)
{
    return c.native(QStringLiteral("SELECT m.LastName AS Lastname, m.FirstName, m.MiddleName, p.HospNum, n.IDNum,"
                                   " p.AdmDate, %1 AS Doctor, p.RoomID, n.Noticedate, n.OrderedDate,"
                                   " IFNULL(trim(u.LastName) || ', ' || trim(u.FirstName), n.SentBy) AS DischargeNurse,"
                                   " n.Remarks, n.ClearUserID AS UserID, n.ClearDate, n.ClearRemarks"
                                   " FROM STATION.tbNurseDischargeNotice n"
                                   " LEFT JOIN PATIENT_DATA.tbPatient p ON p.IDNum = n.IDNum"
                                   " LEFT JOIN PATIENT_DATA.tbMaster m ON m.HospNum = p.HospNum"
                                   " LEFT JOIN BUILD_FILE.tbCoDoctor d ON d.DoctorID = p.AttendingDr1"
                                   " LEFT JOIN STATION.tbNurseUser u ON u.EmployeeID = n.SentBy"
                                   " WHERE n.IDNum = ?")
                        .arg(doctorNameSql("d")),
                    {arg(a, 0)});
}

// STATION..spNICU_ClearPatientForDischarge 'admission','user','remarks'
// Clears a notice not yet cleared and records the nursery's clearance.  A
// notice cleared meanwhile is not cleared again: the call fails naming who
// cleared it, instead of writing a second clearance over the first.
db::Recordset clearPatientForDischarge(db::Connection& c, const QVariantList& a)
{
    db::Transaction t(c, db::Transaction::JoinCaller);
    const QString idNum = arg(a, 0);
    if (idNum.isEmpty())
        throw db::Error(QStringLiteral("No discharge notice was given to clear."));
    const QString at = now();
    c.nativeExecute(QStringLiteral("UPDATE STATION.tbNurseDischargeNotice SET ClearDate = ?, ClearUserID = ?, ClearRemarks = ?"
                                   " WHERE IDNum = ? AND ClearDate IS NULL"),
                    {at, arg(a, 1), rawArg(a, 2).left(30), idNum});
    if (c.changes() == 0) {
        db::Recordset r = c.native(QStringLiteral("SELECT ClearUserID, ClearDate FROM STATION.tbNurseDischargeNotice WHERE IDNum = ?"),
                                   {idNum});
        if (r.eof())
            throw db::Error(QStringLiteral("This patient has no discharge notice to clear."));
        throw db::Error(QStringLiteral("This patient was already cleared for discharge by %1 on %2; nothing was changed.")
                            .arg(r.text(QStringLiteral("ClearUserID")).trimmed(),
                                 r.dateTime(QStringLiteral("ClearDate")).toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"))));
    }
    c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseClearance (IDNum, DeptCode, ClearDate, ClearBy) VALUES (?, 'NC', ?, ?)"),
                    {idNum, at, arg(a, 1)});
    t.commit();
    return {};
}

// PATIENT_DATA..sp_Adm_RoomTransfer 'admission','room','date','user',rate,'flag','station'
// Moves an admission not yet discharged into the room at the rate given and
// records the move in the admission's room history.
db::Recordset roomTransfer(db::Connection& c, const QVariantList& a)
{
    db::Transaction t(c, db::Transaction::JoinCaller);
    const QString idNum = arg(a, 0);
    const QString room = arg(a, 1);
    db::Recordset adm = c.native(QStringLiteral("SELECT DcrDate FROM PATIENT_DATA.tbPatient WHERE IDNum = ?"), {idNum});
    if (adm.eof())
        throw db::Error(QStringLiteral("The admission %1 was not found.").arg(idNum));
    if (!adm.isNull(QStringLiteral("DcrDate")))
        throw db::Error(QStringLiteral("The admission %1 is already discharged.").arg(idNum));
    db::Recordset r = c.native(QStringLiteral("SELECT RoomID, StationID FROM BUILD_FILE.tbCoRoom WHERE RoomID = ?"), {room});
    if (r.eof())
        throw db::Error(QStringLiteral("The room %1 was not found.").arg(room));
    const QVariant when = dateValue(rawArg(a, 2), "transfer date");
    const double rate = numberArg(a, 4);
    const QString roomId = r.text(QStringLiteral("RoomID"));
    const QString station = r.text(QStringLiteral("StationID"));
    c.nativeExecute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET RoomID = ?, StationID = ?, RoomRate = ? WHERE IDNum = ?"),
                    {roomId, station, rate, idNum});
    c.nativeExecute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatientRoomHistory (IDNum, RoomID, StationID, TransferDate, RoomRate,"
                                   " Flag, UserID, RequestStation) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                    {idNum, roomId, station, when, rate, arg(a, 5), arg(a, 3), arg(a, 6)});
    t.commit();
    return {};
}

// STATION..sp_Nurse_Update_Maintained_Room 'admission','user','D|R|C'
// Closes the admission's active maintained room with the mode; none, nothing.
db::Recordset updateMaintainedRoom(db::Connection& c, const QVariantList& a)
{
    c.nativeExecute(QStringLiteral("UPDATE STATION.tbNurseMaintainedRoom SET Status = ?, UpdatedBy = ?, UpdatedDate = ?"
                                   " WHERE IDNum = ? AND Status = 'A'"),
                    {arg(a, 2), arg(a, 1), now(), arg(a, 0)});
    return {};
}

// STATION..sp_Nurse_Change_Maintained_Room 'admission','room','station',rate,'user','old room'
// The admission's active maintained room becomes the room given, or is kept
// from now when there is none.
db::Recordset changeMaintainedRoom(db::Connection& c, const QVariantList& a)
{
    db::Transaction t(c, db::Transaction::JoinCaller);
    const QVariantList values = {arg(a, 1), arg(a, 2), numberArg(a, 3), arg(a, 4), now(), arg(a, 0)};
    c.nativeExecute(QStringLiteral("UPDATE STATION.tbNurseMaintainedRoom SET RoomID = ?, StationID = ?, RoomRate = ?, UpdatedBy = ?,"
                                   " UpdatedDate = ? WHERE IDNum = ? AND Status = 'A'"),
                    values);
    if (c.changes() == 0)
        c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseMaintainedRoom (RoomID, StationID, RoomRate, UpdatedBy, UpdatedDate,"
                                       " IDNum, Status) VALUES (?, ?, ?, ?, ?, ?, 'A')"),
                        values);
    t.commit();
    return {};
}

} // namespace

void registerDischargeProcedures()
{
    using P = db::Connection;
    P::registerProcedure(QStringLiteral("STATION..Nurse_SendDcrNotice"), sendDcrNotice);
    P::registerProcedure(QStringLiteral("STATION..Nurse_CheckDcrNotice"), checkDcrNotice);
    P::registerProcedure(QStringLiteral("STATION..Nurse_CheckDischargeNotice"), checkDcrNotice);
    P::registerProcedure(QStringLiteral("Billing..sp_Billing_RevokeHBPS"), revokeHbps);
    P::registerProcedure(QStringLiteral("STATION..spNICU_LoadDischargeNotice"), loadDischargeNotices);
    P::registerProcedure(QStringLiteral("STATION..spNICU_LoadDischargeNoticePatient"), loadDischargeNoticePatient);
    P::registerProcedure(QStringLiteral("STATION..spNICU_ClearPatientForDischarge"), clearPatientForDischarge);
    P::registerProcedure(QStringLiteral("PATIENT_DATA..sp_Adm_RoomTransfer"), roomTransfer);
    P::registerProcedure(QStringLiteral("STATION..sp_Nurse_Update_Maintained_Room"), updateMaintainedRoom);
    P::registerProcedure(QStringLiteral("STATION..sp_Nurse_Change_Maintained_Room"), changeMaintainedRoom);
}

} // namespace hospitaldb
