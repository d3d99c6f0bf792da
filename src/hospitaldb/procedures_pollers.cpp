// What the main window asks every few seconds: claim slips to print,
// verified results to print, discharge sheets due, patients ready for
// discharge and open discharge notices.  Each body is one statement on an
// index, since the station runs them all shift long.

#include "hospitaldb/procedures.h"

#include <QDateTime>

namespace hospitaldb {

namespace {

// A station's list: `sql` names the patient with %1 and takes the station
// code, sent as the first argument, as its one value.  The text is made once
// per list: the same text each tick finds its prepared statement at once.
QString withPersonName(const char* sql) { return QString::fromLatin1(sql).arg(personNameSql("m")); }
db::Recordset stationList(db::Connection& c, const QVariantList& a, const QString& sql)
{
    return c.native(sql, {stationOf(c, arg(a, 0))});
}

// sp_Nurse_Get_Patient_ClaimSlip 'station'
// One row per admission with a bill claim slip nobody has printed yet:
// IDNum (first: the list stamps and prints by it), HospNum, Patient Name,
// RoomID.
db::Recordset claimSlips(db::Connection& c, const QVariantList& a)
{
    static const QString sql = withPersonName(
        "SELECT s.IDNum, p.HospNum, %1 AS \"Patient Name\", p.RoomID"
        " FROM (SELECT DISTINCT IDNum FROM BILLING.tbBillClaimSlip"
        "       WHERE StationID = ? AND (NurseID IS NULL OR NurseID = '')) s"
        " LEFT JOIN PATIENT_DATA.tbPatient p ON p.IDNum = s.IDNum"
        " LEFT JOIN PATIENT_DATA.tbMaster m ON m.HospNum = p.HospNum"
        " ORDER BY s.IDNum");
    return stationList(c, a, sql);
}

// sp_Nurse_Get_ResultsAutoPrint 'station'
// The station's verified laboratory and radiology results not yet printed.
db::Recordset resultsToPrint(db::Connection& c, const QVariantList& a)
{
    return c.native(QStringLiteral(
                        "SELECT Requestnum, RevenueID FROM STATION.tbNurseCommunicationFile"
                        " WHERE StationID = ? AND RevenueID IN ('LB', 'XR', 'CT', 'US')"
                        " AND ResultDate IS NOT NULL AND PrintDate IS NULL"),
                    {stationOf(c, arg(a, 0))});
}

// sp_Nurse_Get_Patient_ForDischargeInstructions_MedicationSheet 'ward'
// Admissions of the station with a discharge notice at 'P' or 'Y', or
// discharged today, that have no discharge sheet yet.  The notices are found
// through the engine's list of notices still waiting for their sheet
// (tbNurseDischargeSheetDue), not among the station's years of notices; the
// notice's own conditions are still the ones that decide.
db::Recordset dischargeSheetsDue(db::Connection& c, const QVariantList& a)
{
    const QString station = stationOf(c, arg(a, 0));
    const QDate today = db::ServerClock::now().date();
    const QString from = dayStart(today);
    const QString to = dayStart(today.addDays(1));
    static const QString sql = withPersonName(
        "SELECT p.StationID, p.IDNum, p.HospNum, %1 AS \"Patient Name\", p.DcrDate AS \"Discharge Date\","
        " n.Noticedate, p.AdmDate AS \"Admission Date\", p.RoomID, p.AttendingDr1 AS DoctorID"
        " FROM (SELECT a.IDNum FROM STATION.tbNurseDischargeSheetDue s"
        "       CROSS JOIN STATION.tbNurseDischargeNotice a ON a.IDNum = s.IDNum"
        "       WHERE s.StationID = ? AND a.StationID = ? AND a.RecordStatus IN ('P', 'Y')"
        "       AND NOT EXISTS (SELECT 1 FROM STATION.tbNurseDischargeSheet x WHERE x.IDNum = a.IDNum)"
        "       UNION SELECT b.IDNum FROM PATIENT_DATA.tbPatient b"
        "       WHERE b.StationID = ? AND b.DcrDate >= ? AND b.DcrDate < ?"
        "       AND NOT EXISTS (SELECT 1 FROM STATION.tbNurseDischargeSheet x WHERE x.IDNum = b.IDNum)) d"
        " JOIN PATIENT_DATA.tbPatient p ON p.IDNum = d.IDNum"
        " LEFT JOIN STATION.tbNurseDischargeNotice n ON n.IDNum = d.IDNum"
        " LEFT JOIN PATIENT_DATA.tbMaster m ON m.HospNum = p.HospNum"
        " ORDER BY p.IDNum");
    return c.native(sql, {station, station, station, from, to});
}

// sp_Nurse_Get_Patient_ForDischarge 'station'
// Admissions of the station not yet discharged whose discharge notice billing
// has processed ('P'), the earliest "Good Up To" first.
db::Recordset readyForDischarge(db::Connection& c, const QVariantList& a)
{
    static const QString sql = withPersonName(
        "SELECT p.StationID, p.IDNum, p.HospNum, %1 AS \"Patient Name\", n.Noticedate,"
        " n.GoodUpTo AS \"Good Up To\", p.AdmDate AS \"Admission Date\", p.RoomID, p.AttendingDr1 AS DoctorID"
        " FROM STATION.tbNurseDischargeNotice n"
                        " JOIN PATIENT_DATA.tbPatient p ON p.IDNum = n.IDNum"
        " LEFT JOIN PATIENT_DATA.tbMaster m ON m.HospNum = p.HospNum"
        " WHERE n.StationID = ? AND n.RecordStatus = 'P' AND p.DcrDate IS NULL"
        " ORDER BY n.GoodUpTo, n.IDNum");
    return stationList(c, a, sql);
}

// spNICU_LoadDischargeNoticeCount
// Always one row: RecCount, the station's notices neither cleared nor
// revoked, of admissions not yet discharged (the ones the notice list shows
// open).
db::Recordset openNoticeCount(db::Connection& c, const QVariantList&)
{
    return c.native(QStringLiteral(
                        "SELECT COUNT(*) AS RecCount FROM STATION.tbNurseDischargeNotice n"
                        " JOIN PATIENT_DATA.tbPatient p ON p.IDNum = n.IDNum"
                        " WHERE n.StationID = ? AND n.ClearDate IS NULL AND IFNULL(n.RecordStatus, '') <> 'R'"
                        " AND p.DcrDate IS NULL"),
                    {stationOf(c, QStringLiteral("NIC"))});
}

} // namespace

void registerPollerProcedures()
{
    db::Connection::registerProcedure(QStringLiteral("STATION..sp_Nurse_Get_Patient_ClaimSlip"), claimSlips);
    db::Connection::registerProcedure(QStringLiteral("STATION..sp_Nurse_Get_ResultsAutoPrint"), resultsToPrint);
    db::Connection::registerProcedure(QStringLiteral("STATION..sp_Nurse_Get_Patient_ForDischargeInstructions_MedicationSheet"),
                                      dischargeSheetsDue);
    db::Connection::registerProcedure(QStringLiteral("STATION..sp_Nurse_Get_Patient_ForDischarge"), readyForDischarge);
    db::Connection::registerProcedure(QStringLiteral("STATION..spNICU_LoadDischargeNoticeCount"), openNoticeCount);
}

} // namespace hospitaldb
