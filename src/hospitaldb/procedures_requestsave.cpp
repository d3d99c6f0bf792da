// Saving and sending requests, and what becomes of them: the log book, the
// laboratory staging, the bill-adjustment notes, the direct charging of the
// departments, the laboratory request form, the status check and the
// cancellation, the posted laboratory exams, the chart's assessment list and
// the hemodialysis notifications.  Each state of a request line is the one
// requestlifecycle.h describes.  Bodies never begin or end a transaction:
// the save's and the cancellation's run inside the caller's.

#include "hospitaldb/procedures.h"
#include "hospitaldb/requestlifecycle.h"

#include "platform/db/dialect.h"

namespace hospitaldb {

namespace {

using namespace lifecycle;

bool isVisit(const QString& adm) { return adm.endsWith(QLatin1Char('B'), Qt::CaseInsensitive); }

// A date-time argument: NULL for an empty text; an unreadable text fails the call.
QVariant dateArg(const QVariantList& a, int i)
{
    if (i < a.size() && a.value(i).typeId() == QMetaType::QDateTime)
        return storedDateTime(a.value(i).toDateTime());
    const QString text = arg(a, i);
    if (text.isEmpty() || text.compare(QLatin1String("Null"), Qt::CaseInsensitive) == 0)
        return QVariant();
    const QDateTime d = db::parseDateText(text);
    if (!d.isValid())
        throw db::Error(QStringLiteral("Conversion failed when converting date and/or time from character string: %1").arg(text));
    return storedDateTime(d);
}

// A bare integer argument (0/1 flags and the like).
int intArg(const QVariantList& a, int i) { return static_cast<int>(numberArg(a, i)); }

QString billTable(const QString& adm)
{
    return isVisit(adm) ? QStringLiteral("BILLING.tbBillOPDailyOut") : QStringLiteral("BILLING.tbBillDailyBill");
}

// ---- The room check ------------------------------------------------------------------

// STATION..Nurse_CheckPatientRoom 'admission','hospital #','room'
// A row when the admission's room is no longer the one the chart shows.
db::Recordset checkPatientRoom(db::Connection& c, const QVariantList& a)
{
    const QString adm = arg(a, 0);
    if (isVisit(adm))
        return db::Recordset(QStringList{QStringLiteral("RoomID"), QStringLiteral("StationID")}, {});
    return c.native(QStringLiteral("SELECT p.RoomID AS RoomID, IFNULL(r.StationID, p.StationID) AS StationID"
                                   " FROM PATIENT_DATA.tbPatient p LEFT JOIN BUILD_FILE.tbCoRoom r ON r.RoomID = p.RoomID"
                                   " WHERE p.IDNum = ? AND TRIM(IFNULL(p.RoomID, '')) <> ?"),
                    {adm, arg(a, 2)});
}

// ---- Logging a line ------------------------------------------------------------------------

// STATION..Nurse_AppendNurseLogBook, 23 values and 3 optional ones:
// hospital #, admission, patient type, code, amount, quantity, dosage,
// section, request date, department, doctor code, (blank), user, remarks,
// description, station, STAT, generic flag, specimen, transplant, dialysis,
// AM pick-up, doctor name [, portable machine, reason, reader].
// One pending line, its log-book row, and for a department that may be
// charged at once the user's charging row.
db::Recordset appendNurseLogBook(db::Connection& c, const QVariantList& a)
{
    const QString adm = arg(a, 1);
    const QString dept = arg(a, 9);
    const QString user = arg(a, 12);
    const QString station = arg(a, 15);
    const QVariant when = dateArg(a, 8);
    c.nativeExecute(
        QStringLiteral(
            "INSERT INTO STATION.tbNurseCommunicationFile (HospNum, IDNum, PatientType, ItemID, Amount, Quantity,"
            " QuantityText, Dosage, SectionID, RequestDate, RevenueID, DoctorID, UserID, Remarks, Description, StationID,"
            " Stat, GenericFlag, SpecimenID, TransplantID, DialysisID, AMPickup, DoctorName, Portable, Reason, ReaderCode,"
            " RecordStatus) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')"),
        {arg(a, 0), adm, arg(a, 2), arg(a, 3), numberArg(a, 4), numberArg(a, 5), arg(a, 5), rawArg(a, 6), arg(a, 7), when,
         dept, arg(a, 10), user, rawArg(a, 13), rawArg(a, 14), station, arg(a, 16), arg(a, 17), arg(a, 18), arg(a, 19),
         arg(a, 20), intArg(a, 21), rawArg(a, 22), intArg(a, 23), rawArg(a, 24), arg(a, 25)});
    const qint64 seq = c.native(QStringLiteral("SELECT last_insert_rowid() AS id")).field(0).toLongLong();
    c.nativeExecute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET Requestnum = CAST(RequestSeq AS TEXT)"
                                   " WHERE RequestSeq = ?"),
                    {seq});
    c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseLogBook (IDNum, HospNum, RevenueID, ItemID, ReferenceNum,"
                                   " StationID, UserID, LogDate, Requestnum)"
                                   " SELECT IDNum, HospNum, RevenueID, ItemID, Requestnum, StationID, UserID, GETDATE(), Requestnum"
                                   " FROM STATION.tbNurseCommunicationFile WHERE RequestSeq = ?"),
                    {seq});
    c.nativeExecute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET LogNo = last_insert_rowid() WHERE RequestSeq = ?"),
                    {seq});
    if (chargedDirectly(dept.toUpper()))
        c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurse_DepartmentCharging (UserID, IDNum, RevenueID, Requestnum)"
                                       " SELECT UserID, IDNum, RevenueID, Requestnum FROM STATION.tbNurseCommunicationFile"
                                       " WHERE RequestSeq = ?"),
                        {seq});
    return db::Recordset();
}

// STATION..sp_Nurse_SaveStatRequest 'exam','specimen','section','user','STAT','station','date'
// Stages a laboratory line of the user's save, tied to the line just logged.
db::Recordset saveStatRequest(db::Connection& c, const QVariantList& a)
{
    const QVariant when = dateArg(a, 6);
    c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurse_StatRequest (UserID, ExamID, SpecimenID, SectionID, Stat,"
                                   " StationID, RequestDate, IDNum, Requestnum)"
                                   " SELECT ?, ?, ?, ?, ?, ?, ?, l.IDNum, l.Requestnum FROM (SELECT 1) LEFT JOIN"
                                   " (SELECT IDNum, Requestnum FROM STATION.tbNurseCommunicationFile c"
                                   "  WHERE c.RevenueID = 'LB' AND c.ItemID = ? AND c.UserID = ? AND c.RequestDate IS ? AND ")
                        + pending("c") + QStringLiteral(" ORDER BY c.RequestSeq DESC LIMIT 1) l ON 1"),
                    {arg(a, 3), arg(a, 0), arg(a, 1), arg(a, 2), arg(a, 4), arg(a, 5), when, arg(a, 0), arg(a, 3), when});
    return db::Recordset();
}

// Station..sp_Nurse_Append_tbBillAdjustInfo 'admission','dept','item',amount,'supervisor',quantity,'reference','note'
db::Recordset appendBillAdjustInfo(db::Connection& c, const QVariantList& a)
{
    c.nativeExecute(QStringLiteral("INSERT INTO BILLING.tbBillAdjustInfo (IDNum, RevenueID, ItemID, Amount, SupervisorID,"
                                   " Quantity, Refnum, Remarks, AdjustDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, GETDATE())"),
                    {arg(a, 0), arg(a, 1), arg(a, 2), numberArg(a, 3), arg(a, 4), numberArg(a, 5), arg(a, 6), rawArg(a, 7)});
    return db::Recordset();
}

// ---- Direct charging -------------------------------------------------------------------------

// STATION..sp_Nurse_Get_RequestNum_ReferenceNum 'admission','user','request #','mode'
// Mode '': the newest of the admission's laboratory lines of the user still
// pending and not charged (REQUESTNUM).  Mode 'X': the reference number the
// laboratory charging gave the line of that request number (ReferenceNum).
db::Recordset requestNumReferenceNum(db::Connection& c, const QVariantList& a)
{
    if (arg(a, 3).isEmpty())
        return c.native(QStringLiteral("SELECT c.Requestnum AS REQUESTNUM FROM STATION.tbNurseCommunicationFile c"
                                       " WHERE c.IDNum = ? AND c.UserID = ? AND c.RevenueID = 'LB' AND ")
                            + pending("c") + QStringLiteral(" AND ") + notCharged("c")
                            + QStringLiteral(" ORDER BY c.RequestSeq DESC LIMIT 1"),
                        {arg(a, 0), arg(a, 1)});
    return c.native(QStringLiteral("SELECT c.ReferenceNum AS ReferenceNum FROM STATION.tbNurseCommunicationFile c"
                                   " WHERE c.Requestnum = ? AND c.IDNum = ? AND IFNULL(c.ReferenceNum, '') <> ''"),
                    {arg(a, 2), arg(a, 0)});
}

// STATION..spNurse_PrintToWard 'date','station'
// Marks the station's laboratory lines of that request time as sent to the
// laboratory's ward printer; an empty result.
db::Recordset printToWard(db::Connection& c, const QVariantList& a)
{
    c.nativeExecute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET WardPrintDate = GETDATE()"
                                   " WHERE RevenueID = 'LB' AND RequestDate = ? AND StationID = ? AND ")
                        + pending("STATION.tbNurseCommunicationFile"),
                    {dateArg(a, 0), stationOf(c, arg(a, 1))});
    return db::Recordset(QStringList{QStringLiteral("Requestnum")}, {});
}

// One bill line per request line selected by `where` (engine SQL on the
// line `c`, with its values), the line then carrying `reference`.
void chargeLines(db::Connection& c, const QString& adm, const QString& where, const QVariantList& values,
                 const QString& reference, const QString& chargedBy)
{
    QVariantList insertValues = {reference, chargedBy};
    insertValues << values;
    c.nativeExecute(QStringLiteral("INSERT INTO %1 (HospNum, IDNum, RevenueID, ItemID, Description, Quantity, Amount,"
                                   " TransDate, Refnum, TransType, DrCr, UserID, StationID, PatientType)"
                                   " SELECT c.HospNum, c.IDNum, c.RevenueID, c.ItemID, c.Description, c.Quantity, c.Amount,"
                                   " GETDATE(), IFNULL(NULLIF(?, ''), c.Requestnum), 'R', 'D', ?, c.StationID, c.PatientType"
                                   " FROM STATION.tbNurseCommunicationFile c WHERE ")
                        .arg(billTable(adm))
                        + where + QStringLiteral(" ORDER BY c.RequestSeq"),
                    insertValues);
    QVariantList updateValues = {reference, chargedBy};
    updateValues << values;
    c.nativeExecute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET ReferenceNum = IFNULL(NULLIF(?, ''), Requestnum),"
                                   " ChargeDate = GETDATE(), ChargedBy = ? WHERE RequestSeq IN"
                                   " (SELECT c.RequestSeq FROM STATION.tbNurseCommunicationFile c WHERE ")
                        + where + QLatin1Char(')'),
                    updateValues);
}

// LABORATORY..Lab_NurseCharging2 'admission'
// Charges the admission's laboratory lines of its latest request time that
// are pending and not charged yet, under one new laboratory reference number.
db::Recordset labNurseCharging(db::Connection& c, const QVariantList& a)
{
    const QString adm = arg(a, 0);
    const QString where = QStringLiteral("c.IDNum = ? AND c.RevenueID = 'LB' AND ") + pending("c") + QStringLiteral(" AND ")
                          + notCharged("c")
                          + QStringLiteral(" AND c.RequestDate = (SELECT MAX(RequestDate) FROM STATION.tbNurseCommunicationFile"
                                           " WHERE IDNum = ? AND RevenueID = 'LB')");
    db::Recordset lines = c.native(QStringLiteral("SELECT c.UserID FROM STATION.tbNurseCommunicationFile c WHERE ") + where
                                       + QStringLiteral(" ORDER BY c.RequestSeq DESC LIMIT 1"),
                                   {adm, adm});
    if (lines.eof())
        return db::Recordset();
    db::Recordset counter = c.native(QStringLiteral("SELECT ReferenceNum FROM LABORATORY.tbLabCounter LIMIT 1"));
    if (counter.eof())
        throw db::Error(QStringLiteral("The laboratory has no reference counter."));
    const QString reference = QString::number(counter.integer(QStringLiteral("ReferenceNum")));
    c.nativeExecute(QStringLiteral("UPDATE LABORATORY.tbLabCounter SET ReferenceNum = ReferenceNum + 1"));
    chargeLines(c, adm, where, {adm, adm}, reference, lines.text(QStringLiteral("UserID")));
    return db::Recordset();
}

// STATION..sp_Nurse_Save_XRCharging (US, CT, HS) 'admission','user'
// Charges the lines of the user's save of that department still pending and
// not charged, each under its own request number.
db::Recordset departmentCharging(db::Connection& c, const QVariantList& a, const char* dept)
{
    const QString adm = arg(a, 0);
    const QString user = arg(a, 1);
    const QString where = QStringLiteral("c.Requestnum IN (SELECT d.Requestnum FROM STATION.tbNurse_DepartmentCharging d"
                                         " WHERE d.UserID = ? AND d.IDNum = ? AND d.RevenueID = ?) AND ")
                          + pending("c") + QStringLiteral(" AND ") + notCharged("c");
    chargeLines(c, adm, where, {user, adm, QLatin1String(dept)}, QString(), user);
    return db::Recordset();
}

// ---- The laboratory request form -------------------------------------------------------------

// STATION..sp_Nurse__GetLabStatRequest_RequestNumber 'admission','user','reference'
// The laboratory lines of the form: those charged under the reference
// number, or without one the admission's laboratory lines of its latest
// request time.  The user is not used (the lines carry the validated user).
db::Recordset labStatRequestNumber(db::Connection& c, const QVariantList& a)
{
    const QString adm = arg(a, 0);
    const QString reference = arg(a, 2);
    const QString columns = QStringLiteral("SELECT IFNULL(c.SectionID, '') AS SectionID, IFNULL(c.Stat, '') AS Stat,"
                                           " c.ItemID AS ExamID, IFNULL(c.SpecimenID, '') AS SpecimenID,"
                                           " c.Requestnum AS REQUESTNUM FROM STATION.tbNurseCommunicationFile c"
                                           " WHERE c.IDNum = ? AND c.RevenueID = 'LB' AND IFNULL(c.RecordStatus, '') <> 'R' AND ");
    if (!reference.isEmpty()) {
        db::Recordset r = c.native(columns + QStringLiteral("c.ReferenceNum = ? ORDER BY c.RequestSeq"), {adm, reference});
        if (!r.isEmpty())
            return r;
    }
    return c.native(columns + QStringLiteral("c.RequestDate = (SELECT MAX(RequestDate) FROM STATION.tbNurseCommunicationFile"
                                             " WHERE IDNum = ? AND RevenueID = 'LB') ORDER BY c.RequestSeq"),
                    {adm, adm});
}

// LABORATORY..Lab_CleanUp_tbLabRequestForm 'user'
db::Recordset labCleanUpRequestForm(db::Connection& c, const QVariantList& a)
{
    c.nativeExecute(QStringLiteral("DELETE FROM LABORATORY.tbLabRequestForm WHERE UserID = ?"), {arg(a, 0)});
    return db::Recordset();
}

// LABORATORY..Lab_SaveRequestForm, 12 values: source, exam, specimen, user,
// section, nurse, STAT ("Y"/"N" or "STAT"/"ROUTINE"), account #, request #,
// doctor, date, encoder.
db::Recordset labSaveRequestForm(db::Connection& c, const QVariantList& a)
{
    const QString stat = arg(a, 6).toUpper();
    const bool isStat = stat == QLatin1String("Y") || stat == QLatin1String("STAT");
    c.nativeExecute(QStringLiteral("INSERT INTO LABORATORY.tbLabRequestForm (Source, ExamID, SpecimenID, UserID, SectionID,"
                                   " NurseID, StatText, Stat, AccountNumber, Requestnum, DoctorID, RequestDate, EncodedBy)"
                                   " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {arg(a, 0), arg(a, 1), arg(a, 2), arg(a, 3), arg(a, 4), arg(a, 5), rawArg(a, 6),
                     isStat ? QStringLiteral("Y") : QStringLiteral("N"), arg(a, 7), arg(a, 8), arg(a, 9), dateArg(a, 10),
                     arg(a, 11)});
    return db::Recordset();
}

// STATION..sp_Nurse_Get_LaboratoryExamPosted 'admission','station','selector','mode'
// The admission's laboratory lines at the station that carry a charge slip
// (reference number), newest first; mode "1" only those of the selector.
db::Recordset laboratoryExamPosted(db::Connection& c, const QVariantList& a)
{
    const QString adm = arg(a, 0);
    const QString station = stationOf(c, arg(a, 1));
    const bool one = arg(a, 3) == QLatin1String("1");
    QString sql = QStringLiteral(
        "SELECT c.ItemID AS Code, IFNULL(c.Description, '') AS Description, c.ReferenceNum AS \"CHARGE SLIP\","
        " c.ChargeDate AS \"CHARGE DATE\", IFNULL(c.SectionID, '') AS Section, IFNULL(c.Stat, '') AS Type,"
        " IFNULL(c.SpecimenID, '') AS Specimen, IFNULL(c.DialysisID, '') AS DIALYSIS,"
        " IFNULL(c.TransplantID, '') AS TRANSPLANT, c.Requestnum AS REQUESTNUM, IFNULL(c.UserID, '') AS NURSE,"
        " IFNULL(c.ChargedBy, '') AS CNURSE FROM STATION.tbNurseCommunicationFile c"
        " WHERE c.IDNum = ? AND c.StationID = ? AND c.RevenueID = 'LB' AND IFNULL(c.ReferenceNum, '') <> ''"
        " AND IFNULL(c.RecordStatus, '') <> 'R'");
    QVariantList values = {adm, station};
    if (one) {
        const QString selector = arg(a, 2);
        if (selector.isEmpty())
            return c.native(sql + QStringLiteral(" AND 0"), values);
        sql += QStringLiteral(" AND c.ReferenceNum = ? ORDER BY c.RequestSeq");
        values << selector;
    } else {
        sql += QStringLiteral(" ORDER BY c.ChargeDate DESC, c.RequestSeq DESC");
    }
    return c.native(sql, values);
}

// ---- Status and cancellation ---------------------------------------------------------------------

// STATION..sp_Nurse_Check_Request 'request #'
db::Recordset checkRequest(db::Connection& c, const QVariantList& a)
{
    return c.native(QStringLiteral("SELECT StationID, IFNULL(RecordStatus, '') AS RecordStatus, RevokeBy, RevokeDate,"
                                   " ProcessBy, ProcessDate FROM STATION.tbNurseCommunicationFile WHERE Requestnum = ?"),
                    {arg(a, 0)});
}

// STATION..sp_Nurse_Revoke_Request 'request #','user'
// A pending line becomes revoked; a line charged at once gets its reversing
// bill line.  Any other line is left as it is.
db::Recordset revokeRequest(db::Connection& c, const QVariantList& a)
{
    const QString num = arg(a, 0);
    db::Recordset line = c.native(QStringLiteral("SELECT IDNum, IFNULL(ReferenceNum, '') AS ReferenceNum"
                                                 " FROM STATION.tbNurseCommunicationFile c WHERE c.Requestnum = ? AND ")
                                      + pending("c"),
                                  {num});
    if (line.eof())
        return db::Recordset();
    const QString adm = line.text(QStringLiteral("IDNum"));
    const QString reference = line.text(QStringLiteral("ReferenceNum"));
    if (!reference.isEmpty())
        c.nativeExecute(QStringLiteral("INSERT INTO %1 (HospNum, IDNum, RevenueID, ItemID, Description, Quantity, Amount,"
                                       " TransDate, Refnum, TransType, DrCr, UserID, StationID, PatientType, Remarks)"
                                       " SELECT HospNum, IDNum, RevenueID, ItemID, Description, -Quantity, -Amount, GETDATE(),"
                                       " ReferenceNum, 'R', 'C', ?, StationID, PatientType, 'Revoked request ' || Requestnum"
                                       " FROM STATION.tbNurseCommunicationFile WHERE Requestnum = ?")
                            .arg(billTable(adm)),
                        {arg(a, 1), num});
    c.nativeExecute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET RecordStatus = 'R', RevokeBy = ?,"
                                   " RevokeDate = GETDATE() WHERE Requestnum = ?"),
                    {arg(a, 1), num});
    return db::Recordset();
}

// STATION..List_PendingRequest 'admission'
// The admission's pending lines: the same set as the chart's pending list.
db::Recordset listPendingRequest(db::Connection& c, const QVariantList& a)
{
    return c.native(QStringLiteral("SELECT c.Requestnum, c.RevenueID, c.ItemID, c.Description, c.RequestDate"
                                   " FROM STATION.tbNurseCommunicationFile c WHERE c.IDNum = ? AND ")
                        + pending("c") + QStringLiteral(" AND IFNULL(c.RevenueID, '') <> 'PC' ORDER BY c.RequestDate, c.RequestSeq"),
                    {arg(a, 0)});
}

// ---- Hemodialysis --------------------------------------------------------------------------------

// HEMODIALYSIS..sp_Save_Hemodialysis_Request, 19 values (see the window):
// one pending notification.
db::Recordset saveHemodialysisRequest(db::Connection& c, const QVariantList& a)
{
    c.nativeExecute(QStringLiteral("INSERT INTO HEMODIALYSIS.tbHemo_Communication (HospNum, idnum, Transdate, Ward, RoomID,"
                                   " PatientClass, HemoDate, Duration, AccessType, DialyzerID, ConsultantID, ResidentID,"
                                   " Diagnosis, Dialysate, Heparin, Others, ProtamineSulfate, TransType, RecordType, recordstatus)"
                                   " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')"),
                    {arg(a, 0), arg(a, 1), dateArg(a, 2), arg(a, 3), arg(a, 4), arg(a, 5), dateArg(a, 6), rawArg(a, 7),
                     arg(a, 8), arg(a, 9), arg(a, 10), arg(a, 11), rawArg(a, 12), arg(a, 13), rawArg(a, 14), rawArg(a, 15),
                     rawArg(a, 16), arg(a, 17), arg(a, 18)});
    return db::Recordset();
}

// HEMODIALYSIS..sp_Get_Hemodialysis_Request 'station'
// The station's notifications, newest first, whatever their state.
db::Recordset getHemodialysisRequest(db::Connection& c, const QVariantList& a)
{
    return c.native(QStringLiteral("SELECT h.idnum AS IDNum, h.HemoRequestNo AS \"Request #\", ")
                        + personNameSql("m")
                        + QStringLiteral(" AS \"Patient Name\", h.HemoDate AS \"Hemo Date\", h.Transdate AS \"Date Sent\","
                                         " h.RoomID AS RoomID, CASE h.AccessType WHEN '0' THEN 'AVF' WHEN '1' THEN 'AVS'"
                                         " WHEN '2' THEN 'FC' WHEN '3' THEN 'GRAFT' WHEN '4' THEN 'JC' WHEN '5' THEN 'SC'"
                                         " ELSE '' END AS Access, IFNULL(d.Description, '') AS Dialyzer, ")
                        + doctorNameSql("dr")
                        + QStringLiteral(" AS Consultant, CASE IFNULL(h.recordstatus, '') WHEN '' THEN 'PENDING'"
                                         " WHEN 'R' THEN 'REVOKED' ELSE 'DONE' END AS Status"
                                         " FROM HEMODIALYSIS.tbHemo_Communication h"
                                         " LEFT JOIN PATIENT_DATA.tbMaster m ON m.HospNum = h.HospNum"
                                         " LEFT JOIN HEMODIALYSIS.tbHemoDialyzer d ON d.DialyzerID = h.DialyzerID"
                                         " LEFT JOIN BUILD_FILE.tbCoDoctor dr ON dr.DoctorID = h.ConsultantID"
                                         " WHERE h.Ward = ? ORDER BY h.HemoRequestNo DESC"),
                    {stationOf(c, arg(a, 0))});
}

// HEMODIALYSIS..sp_Revoke_Hemodialysis_Request 'request #'
db::Recordset revokeHemodialysisRequest(db::Connection& c, const QVariantList& a)
{
    c.nativeExecute(QStringLiteral("UPDATE HEMODIALYSIS.tbHemo_Communication SET recordstatus = 'R', RevokeDate = GETDATE()"
                                   " WHERE HemoRequestNo = ? AND IFNULL(recordstatus, '') = ''"),
                    {intArg(a, 0)});
    return db::Recordset();
}

void registerOnce(const char* name, db::Procedure body)
{
    const QString n = QLatin1String(name);
    if (!db::Connection::hasProcedure(n))
        db::Connection::registerProcedure(n, std::move(body));
}

} // namespace

void registerRequestSaveProcedures()
{
    using P = db::Connection;
    P::registerProcedure(QStringLiteral("STATION..Nurse_CheckPatientRoom"), checkPatientRoom);
    P::registerProcedure(QStringLiteral("STATION..Nurse_AppendNurseLogBook"), appendNurseLogBook);
    P::registerProcedure(QStringLiteral("STATION..sp_Nurse_SaveStatRequest"), saveStatRequest);
    P::registerProcedure(QStringLiteral("STATION..sp_Nurse_Get_RequestNum_ReferenceNum"), requestNumReferenceNum);
    P::registerProcedure(QStringLiteral("STATION..spNurse_PrintToWard"), printToWard);
    P::registerProcedure(QStringLiteral("LABORATORY..Lab_NurseCharging2"), labNurseCharging);
    P::registerProcedure(QStringLiteral("STATION..sp_Nurse_Save_XRCharging"),
                         [](db::Connection& c, const QVariantList& a) { return departmentCharging(c, a, "XR"); });
    P::registerProcedure(QStringLiteral("STATION..sp_Nurse_Save_USCharging"),
                         [](db::Connection& c, const QVariantList& a) { return departmentCharging(c, a, "US"); });
    P::registerProcedure(QStringLiteral("STATION..sp_Nurse_Save_CTCharging"),
                         [](db::Connection& c, const QVariantList& a) { return departmentCharging(c, a, "CT"); });
    P::registerProcedure(QStringLiteral("STATION..sp_Nurse_Save_HSCharging"),
                         [](db::Connection& c, const QVariantList& a) { return departmentCharging(c, a, "HS"); });
    P::registerProcedure(QStringLiteral("STATION..sp_Nurse__GetLabStatRequest_RequestNumber"), labStatRequestNumber);
    P::registerProcedure(QStringLiteral("LABORATORY..Lab_CleanUp_tbLabRequestForm"), labCleanUpRequestForm);
    P::registerProcedure(QStringLiteral("LABORATORY..Lab_SaveRequestForm"), labSaveRequestForm);
    P::registerProcedure(QStringLiteral("STATION..sp_Nurse_Get_LaboratoryExamPosted"), laboratoryExamPosted);
    P::registerProcedure(QStringLiteral("STATION..sp_Nurse_Check_Request"), checkRequest);
    P::registerProcedure(QStringLiteral("STATION..sp_Nurse_Revoke_Request"), revokeRequest);
    P::registerProcedure(QStringLiteral("STATION..List_PendingRequest"), listPendingRequest);
    P::registerProcedure(QStringLiteral("HEMODIALYSIS..sp_Save_Hemodialysis_Request"), saveHemodialysisRequest);
    P::registerProcedure(QStringLiteral("HEMODIALYSIS..sp_Get_Hemodialysis_Request"), getHemodialysisRequest);
    P::registerProcedure(QStringLiteral("HEMODIALYSIS..sp_Revoke_Hemodialysis_Request"), revokeHemodialysisRequest);
    // Shared with the charge cancellation: registered here only when its own
    // area has not registered it.
    registerOnce("Station..sp_Nurse_Append_tbBillAdjustInfo", appendBillAdjustInfo);
}

} // namespace hospitaldb
