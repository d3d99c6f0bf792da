// Returns of medicines and their credit memos (the unit amount actually
// charged on a slip, the return's request line, the credit-memo slip's
// staging and print data), the station's verified results waiting to be
// printed with their mark, and the radiology inquiry by hospital number.
// Bodies never begin or end a transaction: the return posting and the
// re-print's staging run inside the caller's.

#include "hospitaldb/procedures.h"

namespace hospitaldb {

namespace {

// Inventory..Pharma_GetActualAmount 'slip', 'code'
// The amount charged per unit of the item on that charge slip (what was
// issued there, cancellations deducted); no row when the slip never carried
// the item.
db::Recordset actualAmount(db::Connection& c, const QVariantList& a)
{
    return c.native(QStringLiteral("SELECT CASE WHEN SUM(Quantity) <> 0 THEN SUM(Amount) / SUM(Quantity) ELSE 0 END AS Amount"
                                   " FROM INVENTORY.tbInvStockcard WHERE IDNum IS NOT NULL AND RefNum = ? AND ItemId = ?"
                                   " AND StockType = 'PH' AND IFNULL(LineKind, '') <> 'C' HAVING COUNT(*) > 0"),
                    {arg(a, 0), arg(a, 1)});
}

// STATION..sp_Nurse_Save_CreditMemo_CommunicationFile, 12 values: hospital #,
// admission, department ('PC'), code, quantity issued, quantity returned,
// amount, charge slip, credit memo, (blank), user, station name.  One request
// line of the return, numbered as every request line is (Requestnum the
// line's sequence as text), kept out of the pending lists by its department,
// and its row in the station's log book under the charge slip.  The memo
// arrives with a leading blank and is kept trimmed.
db::Recordset creditMemoRequestLine(db::Connection& c, const QVariantList& a)
{
    c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseCommunicationFile (HospNum, IDNum, RevenueID, ItemID, QtyIssued,"
                                   " QtyReturned, Quantity, Amount, ReferenceNum, CreditMemoNum, UserID, StationID, RequestDate,"
                                   " RecordStatus, PatientType) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
                                   " IFNULL((SELECT StationID FROM BUILD_FILE.tbCoStation WHERE Description = ?), ?), GETDATE(), '', 'I')"),
                    {arg(a, 0), arg(a, 1), arg(a, 2), arg(a, 3), numberArg(a, 4), numberArg(a, 5), numberArg(a, 5),
                     numberArg(a, 6), arg(a, 7), arg(a, 8), arg(a, 10), arg(a, 11), arg(a, 11)});
    const qint64 seq = c.native(QStringLiteral("SELECT last_insert_rowid() AS id")).field(0).toLongLong();
    c.nativeExecute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET Requestnum = CAST(RequestSeq AS TEXT)"
                                   " WHERE RequestSeq = ?"),
                    {seq});
    c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseLogBook (IDNum, HospNum, RevenueID, ItemID, ReferenceNum,"
                                   " StationID, UserID, LogDate, Requestnum)"
                                   " SELECT IDNum, HospNum, RevenueID, ItemID, ReferenceNum, StationID, UserID, GETDATE(), Requestnum"
                                   " FROM STATION.tbNurseCommunicationFile WHERE RequestSeq = ?"),
                    {seq});
    c.nativeExecute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET LogNo = last_insert_rowid() WHERE RequestSeq = ?"),
                    {seq});
    return {};
}

// Inventory..Pharma_EraseCM 'user','admission','memo': the staged slip lines.
db::Recordset eraseCreditMemo(db::Connection& c, const QVariantList& a)
{
    c.nativeExecute(QStringLiteral("DELETE FROM INVENTORY.tbInvCMPrint WHERE UserID = ? AND IdNum = ? AND RefNum = ?"),
                    {arg(a, 0), arg(a, 1), arg(a, 2)});
    return {};
}

// Inventory..Pharma_AppendCM: user, memo, description, quantity, amount,
// charge slip, quantity issued, admission: one staged slip line.
db::Recordset appendCreditMemo(db::Connection& c, const QVariantList& a)
{
    c.nativeExecute(QStringLiteral("INSERT INTO INVENTORY.tbInvCMPrint (UserID, RefNum, Description, Quantity, Amount, ChargeSlip,"
                                   " QtyIssued, IdNum) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                    {arg(a, 0), arg(a, 1), rawArg(a, 2), numberArg(a, 3), numberArg(a, 4), arg(a, 5),
                     static_cast<qint64>(numberArg(a, 6)), arg(a, 7)});
    return {};
}

// Inventory.dbo.Pharma_GetCMPrint 'admission','memo'
// One row per item returned under the memo, in posting order: DispenserName
// (who received it), Encoder, ItemID, Quantity (negative: it left the
// patient), Amount, REFNUM (the slip it was issued on), UserID, IDNum.
db::Recordset creditMemoPrint(db::Connection& c, const QVariantList& a)
{
    return c.native(QStringLiteral(
                        "SELECT IFNULL(NULLIF(TRIM(IFNULL(u.Lastname, '') || ', ' || IFNULL(u.FirstName, ''), ','), ''),"
                        " IFNULL(s.UserID, '')) AS DispenserName,"
                        " IFNULL(NULLIF(TRIM(IFNULL(e.Lastname, '') || ', ' || IFNULL(e.FirstName, ''), ','), ''),"
                        " IFNULL(s.EncodedBy, '')) AS Encoder,"
                        " s.ItemId AS ItemID, -s.Quantity AS Quantity, s.Amount AS Amount, s.RefNum AS REFNUM,"
                        " s.UserID AS UserID, s.IDNum AS IDNum"
                        " FROM INVENTORY.tbInvStockcard s"
                        " LEFT JOIN STATION.tbNurseUser u ON u.EmployeeID = s.UserID"
                        " LEFT JOIN STATION.tbNurseUser e ON e.EmployeeID = s.EncodedBy"
                        " WHERE s.CreditMemoNum = ? AND s.IDNum = ? AND s.LineKind = 'C' ORDER BY s.SequenceNumber"),
                    {arg(a, 1), arg(a, 0)});
}

// ---- Verified results waiting to be printed ----------------------------------------

// Station..sp_Nurse_Get_LabAutoPrint 'station'
// Laboratory results of the station verified and not yet printed, oldest
// first: Patient Name, Examination, Result Date, Charge Slip, Request No.,
// Admission No.
db::Recordset labToPrint(db::Connection& c, const QVariantList& a)
{
    return c.native(QStringLiteral(
                        "SELECT %1 AS \"Patient Name\", IFNULL(f.Description, f.ItemID) AS Examination,"
                        " f.ResultDate AS \"Result Date\","
                        " IFNULL((SELECT l.Reference FROM LABORATORY.tbLabResult l WHERE l.Requestnum = f.Requestnum LIMIT 1),"
                        " IFNULL(f.ReferenceNum, '')) AS \"Charge Slip\","
                        " f.Requestnum AS \"Request No.\", f.IDNum AS \"Admission No.\""
                        " FROM STATION.tbNurseCommunicationFile f"
                        " LEFT JOIN PATIENT_DATA.tbPatient p ON p.IDNum = f.IDNum"
                        " LEFT JOIN PATIENT_DATA.tbMaster m ON m.HospNum = p.HospNum"
                        " WHERE f.StationID = ? AND f.RevenueID = 'LB' AND f.ResultDate IS NOT NULL AND f.PrintDate IS NULL"
                        " ORDER BY f.ResultDate, f.RequestSeq")
                        .arg(personNameSql("m")),
                    {stationOf(c, arg(a, 0))});
}

// Station..sp_Nurse_Get_RadiologyAutoPrint 'station',kind (1 x-ray, 2 CT,
// 3 ultrasound): the department's results of the station verified and not
// yet printed, oldest first, in the fourteen columns the printing reads.
db::Recordset radiologyToPrint(db::Connection& c, const QVariantList& a)
{
    static const char* departments[] = {"XR", "CT", "US"};
    const int kind = static_cast<int>(numberArg(a, 1));
    if (kind < 1 || kind > 3)
        throw db::Error(QStringLiteral("sp_Nurse_Get_RadiologyAutoPrint: no radiology department %1.").arg(arg(a, 1)));
    return c.native(QStringLiteral(
                        "SELECT %1 AS \"Patient Name\", IFNULL(f.Description, f.ItemID) AS Examination,"
                        " f.ResultDate AS \"Result Date\", IFNULL(f.ReferenceNum, '') AS \"Charge Slip\","
                        " f.Requestnum AS \"Request No.\", f.IDNum AS \"Admission No.\", p.HospNum AS \"Hospital No.\","
                        " IFNULL(p.RoomID, '') AS Room, IFNULL(m.Sex, '') AS Sex,"
                        " CAST((julianday(GETDATE()) - julianday(m.BirthDate)) AS INTEGER) || ' day(s)' AS Age,"
                        " TRIM(IFNULL(m.Address1, '')) AS Address, IFNULL(m.CivilStatus, '') AS Status,"
                        " (SELECT %2 FROM BUILD_FILE.tbCoDoctor d WHERE d.DoctorID = p.AttendingDr1) AS \"Attending Doctor\","
                        " IFNULL(f.ResultBy, '') AS Radiologist"
                        " FROM STATION.tbNurseCommunicationFile f"
                        " LEFT JOIN PATIENT_DATA.tbPatient p ON p.IDNum = f.IDNum"
                        " LEFT JOIN PATIENT_DATA.tbMaster m ON m.HospNum = p.HospNum"
                        " WHERE f.StationID = ? AND f.RevenueID = ? AND f.ResultDate IS NOT NULL AND f.PrintDate IS NULL"
                        " ORDER BY f.ResultDate, f.RequestSeq")
                        .arg(personNameSql("m"), doctorNameSql("d")),
                    {stationOf(c, arg(a, 0)), QLatin1String(departments[kind - 1])});
}

// STATION..sp_Comm_UpdateMasterFile 'request','department': the result is
// printed (its line leaves the lists above).
db::Recordset markResultPrinted(db::Connection& c, const QVariantList& a)
{
    c.nativeExecute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET PrintDate = GETDATE()"
                                   " WHERE Requestnum = ? AND RevenueID = ?"),
                    {arg(a, 0), arg(a, 1)});
    return {};
}

// Nurse_GetXray / Nurse_GetUltra / Nurse_GetCT 'hospital #': the patient's
// examinations of the department with a verified result, newest first;
// the eighth column is the interpretation.
db::Recordset inquiry(db::Connection& c, const QVariantList& a, const char* table)
{
    return c.native(QStringLiteral(
                        "SELECT r.Requestnum AS \"Request No.\", IFNULL(f.Description, r.ItemCode) AS Examination,"
                        " f.RequestDate AS \"Request Date\", r.ResultDate AS \"Result Date\", r.IDNum AS \"Admission No.\","
                        " IFNULL(r.XrayNum, '') AS \"File No.\","
                        " (SELECT %1 FROM BUILD_FILE.tbCoDoctor d WHERE d.DoctorID = r.RadCode) AS Radiologist,"
                        " IFNULL(r.Interpretation, '') AS Interpretation"
                        " FROM RADIOLOGY.%2 r LEFT JOIN STATION.tbNurseCommunicationFile f ON f.Requestnum = r.Requestnum"
                        " WHERE r.HospNum = ? AND r.VerifiedDate IS NOT NULL ORDER BY r.ResultDate DESC, r.Requestnum DESC")
                        .arg(doctorNameSql("d"), QLatin1String(table)),
                    {rawArg(a, 0)});
}

} // namespace

void registerReturnProcedures()
{
    using P = db::Connection;
    P::registerProcedure(QStringLiteral("INVENTORY..Pharma_GetActualAmount"), actualAmount);
    P::registerProcedure(QStringLiteral("STATION..sp_Nurse_Save_CreditMemo_CommunicationFile"), creditMemoRequestLine);
    P::registerProcedure(QStringLiteral("INVENTORY..Pharma_EraseCM"), eraseCreditMemo);
    P::registerProcedure(QStringLiteral("INVENTORY..Pharma_AppendCM"), appendCreditMemo);
    P::registerProcedure(QStringLiteral("INVENTORY..Pharma_GetCMPrint"), creditMemoPrint);
    P::registerProcedure(QStringLiteral("STATION..sp_Nurse_Get_LabAutoPrint"), labToPrint);
    P::registerProcedure(QStringLiteral("STATION..sp_Nurse_Get_RadiologyAutoPrint"), radiologyToPrint);
    P::registerProcedure(QStringLiteral("STATION..sp_Comm_UpdateMasterFile"), markResultPrinted);
    P::registerProcedure(QStringLiteral("STATION..Nurse_GetXray"),
                         [](db::Connection& c, const QVariantList& a) { return inquiry(c, a, "tbXRResult"); });
    P::registerProcedure(QStringLiteral("STATION..Nurse_GetUltra"),
                         [](db::Connection& c, const QVariantList& a) { return inquiry(c, a, "tbUlResult"); });
    P::registerProcedure(QStringLiteral("STATION..Nurse_GetCT"),
                         [](db::Connection& c, const QVariantList& a) { return inquiry(c, a, "tbCTResult"); });
}

} // namespace hospitaldb
