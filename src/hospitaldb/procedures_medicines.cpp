// Medicines and supplies: the high-alert tags of an item, the posted-drug
// list of an admission, the pharmacy transcription notes, and the medication
// administration record (the admission's medicines, each dose given, the
// quantity the patient brought and the doctor's order date).  Bodies never
// begin or end a transaction: the transcription save runs inside the
// caller's.

#include "hospitaldb/procedures.h"

#include "platform/db/dialect.h"

namespace hospitaldb {

namespace {

// A date-time argument: NULL for an empty text or the word Null; an
// unreadable text fails the call.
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

// A request number sent bare or quoted: its whole digits (0 when none).
qint64 requestArg(const QVariantList& a, int i) { return static_cast<qint64>(numberArg(a, i)); }

// ---- Items ----------------------------------------------------------------------------

// Inventory..CheckHAlertRefrigerated 'code'
// The item's high-alert and refrigerated tags; for a generic code, the tags
// its items carry (a generic is high alert when one of its medicines is).
// No row for a code that is neither.
db::Recordset checkHighAlertRefrigerated(db::Connection& c, const QVariantList& a)
{
    const QString code = arg(a, 0);
    db::Recordset item = c.native(QStringLiteral("SELECT IFNULL(HighAlert, 0) <> 0 AS HighAlert,"
                                                 " IFNULL(Refrigerated, 0) <> 0 AS Refrigerated"
                                                 " FROM INVENTORY.tbInvDrug WHERE DrugCode = ?"),
                                  {code});
    if (!item.eof())
        return item;
    return c.native(QStringLiteral("SELECT MAX(IFNULL(d.HighAlert, 0) <> 0) AS HighAlert, MAX(IFNULL(d.Refrigerated, 0) <> 0) AS Refrigerated"
                                   " FROM INVENTORY.tbInvGeneric g JOIN INVENTORY.tbInvDrug d ON d.GenericCode = g.GenericCode"
                                   " WHERE g.GenericCode = ? GROUP BY g.GenericCode"),
                    {code});
}

// Inventory.dbo.Drug_ListPostedDrugs 'admission','option'[,'drug','request #']
// The admission's stock-card lines of medicines (issues, returns and
// cancellations), oldest first, in the posted-drug layout: Trans. Date,
// Ref. #, Issued by, Drug Name, Drug Code, Transaction, Quantity, Amount,
// Encoder, Location, Requestnum, Charge Slip, SequenceNumber, Remarks.
// Option 3 narrows the list to one drug (and to one request when the lines
// carry it) and leaves out the last column.
db::Recordset listPostedDrugs(db::Connection& c, const QVariantList& a)
{
    const bool oneDrug = arg(a, 1) == QLatin1String("3");
    QString sql = QStringLiteral(
        "SELECT s.TransDate AS \"Trans. Date\","
        " CASE WHEN s.LineKind = 'C' THEN IFNULL(s.CreditMemoNum, '') ELSE IFNULL(s.RefNum, '') END AS \"Ref. #\","
        " IFNULL(NULLIF(TRIM(IFNULL(u.Lastname, '') || ', ' || IFNULL(u.FirstName, ''), ','), ''), IFNULL(s.UserID, '')) AS \"Issued by\","
        " IFNULL(d.DrugName, s.ItemId) AS \"Drug Name\", s.ItemId AS \"Drug Code\","
        " CASE WHEN s.LineKind = 'C' THEN 'Returned' WHEN s.LineKind = 'D' THEN 'ADJUSTED' ELSE 'ISSUED' END AS \"Transaction\","
        " s.Quantity AS Quantity, printf('%.2f', IFNULL(s.Amount, 0)) AS Amount,"
        " IFNULL(s.EncodedBy, IFNULL(s.UserID, '')) AS Encoder, IFNULL(s.LocationID, '') AS Location,"
        " IFNULL(s.Requestnum, '') AS Requestnum, IFNULL(s.RefNum, '') AS \"Charge Slip\", s.SequenceNumber AS SequenceNumber");
    if (!oneDrug)
        sql += QStringLiteral(", IFNULL(s.Remarks, '') AS Remarks");
    sql += QStringLiteral(" FROM INVENTORY.tbInvStockcard s LEFT JOIN INVENTORY.tbInvDrug d ON d.DrugCode = s.ItemId"
                          " LEFT JOIN STATION.tbNurseUser u ON u.EmployeeID = s.UserID"
                          " WHERE s.IDNum = ? AND s.StockType IN ('PH', 'PC')");
    QVariantList params{arg(a, 0)};
    if (oneDrug) {
        sql += QStringLiteral(" AND s.ItemId = ? AND (IFNULL(s.Requestnum, '') = '' OR s.Requestnum = ? OR ? = '')");
        params << arg(a, 2) << arg(a, 3) << arg(a, 3);
    }
    sql += QStringLiteral(" ORDER BY s.TransDate, s.SequenceNumber");
    return c.native(sql, params);
}

// ---- Transcription notes ----------------------------------------------------------------

// STATION..sp_Nurse_SaveTranscriptionNote, 20 values: hospital #, admission,
// patient type, code, amount, quantity, dosage, section, request date,
// department, doctor, (blank), user, remarks, description, station, STAT,
// generic flag, transcription number, room.  One open note.
db::Recordset saveTranscriptionNote(db::Connection& c, const QVariantList& a)
{
    c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseTranscription (HospNum, IDNum, PatientType, ItemID, Amount, Quantity,"
                                   " QuantityText, Dosage, SectionID, RequestDate, RevenueID, DoctorID, UserID, Remarks, Description,"
                                   " StationID, Stat, GenericFlag, AssessNum, RoomID, Status)"
                                   " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')"),
                    {arg(a, 0), arg(a, 1), arg(a, 2), arg(a, 3), numberArg(a, 4), numberArg(a, 5), arg(a, 5), arg(a, 6),
                     arg(a, 7), dateArg(a, 8), arg(a, 9), arg(a, 10), arg(a, 12), rawArg(a, 13), rawArg(a, 14), arg(a, 15),
                     arg(a, 16), arg(a, 17), arg(a, 18), arg(a, 19)});
    return db::Recordset();
}

// STATION..sp_Nurse_TranscriptionStatus 'admission'
// The admission's notes, newest first: TRANSNUM, PATIENT NAME, CODE,
// DESCRIPTION, ASSESS #, AMOUNT, STATUS.
db::Recordset transcriptionStatus(db::Connection& c, const QVariantList& a)
{
    return c.native(QStringLiteral("SELECT t.TRANSNUM AS TRANSNUM, IFNULL(%1, '') AS \"PATIENT NAME\", t.ItemID AS CODE,"
                                   " IFNULL(t.Description, '') AS DESCRIPTION, IFNULL(t.AssessNum, '') AS \"ASSESS #\","
                                   " t.Amount AS AMOUNT, IFNULL(t.Status, '') AS STATUS"
                                   " FROM STATION.tbNurseTranscription t LEFT JOIN PATIENT_DATA.tbMaster m ON m.HospNum = t.HospNum"
                                   " WHERE t.IDNum = ? ORDER BY t.TRANSNUM DESC")
                        .arg(personNameSql("m")),
                    {arg(a, 0)});
}

// STATION..sp_Nurse_RevokeTranscriptionNotes 'admission','code','transcription #'
// Every note of that key not yet revoked nor taken by the pharmacy (a status
// beginning with the capitals "OR") is revoked; the rows of one save may
// share the key.
db::Recordset revokeTranscriptionNotes(db::Connection& c, const QVariantList& a)
{
    c.nativeExecute(QStringLiteral("UPDATE STATION.tbNurseTranscription SET Status = 'REVOKED', RevokedDate = GETDATE()"
                                   " WHERE IDNum = ? AND ItemID = ? AND IFNULL(AssessNum, '') = ?"
                                   " AND TRIM(IFNULL(Status, '')) <> 'REVOKED' AND substr(IFNULL(Status, ''), 1, 2) <> 'OR' COLLATE BINARY"),
                    {arg(a, 0), arg(a, 1), arg(a, 2)});
    return db::Recordset();
}

// ---- The administration record ------------------------------------------------------------

// STATION..sp_Nurse_InsertMedicines_Into_tbNursePatientMedicines 'admission';
// The admission's pharmacy requests the pharmacy served that are not on the
// record yet, each once (the request number is the key, so two workstations
// listing at the same moment add nothing twice); what is there is never
// touched.
db::Recordset insertPatientMedicines(db::Connection& c, const QVariantList& a)
{
    c.nativeExecute(QStringLiteral("INSERT OR IGNORE INTO STATION.tbNursePatientMedicines (Requestnum, IDNum, DrugCode, Description,"
                                   " Dosage, Quantity, QtyFromPatient, TransDate)"
                                   " SELECT CAST(f.Requestnum AS INTEGER), f.IDNum, f.ItemID, IFNULL(d.DrugName, f.Description),"
                                   " IFNULL(f.Dosage, ''), IFNULL(f.Quantity, 0), 0, IFNULL(f.ProcessDate, f.RequestDate)"
                                   " FROM STATION.tbNurseCommunicationFile f LEFT JOIN INVENTORY.tbInvDrug d ON d.DrugCode = f.ItemID"
                                   " WHERE f.IDNum = ? AND f.RevenueID = 'PH' AND f.RecordStatus = 'X'"
                                   " AND NOT EXISTS (SELECT 1 FROM STATION.tbNursePatientMedicines m"
                                   "  WHERE m.Requestnum = CAST(f.Requestnum AS INTEGER))"),
                    {arg(a, 0)});
    return db::Recordset();
}

// What has been given of each request.
const char* const kGiven = "IFNULL((SELECT SUM(g.Quantity) FROM STATION.tbNurseAdministeredMeds g"
                           " WHERE g.Requestnum = m.Requestnum), 0)";

// Station..sp_Nurse_GetPatientMedicines 'admission'
// Code, Description, Dosage, Qty, Administered, Requestnum, QtyFromPatient,
// OrderDate: one row per medicine on the record, by name.
db::Recordset patientMedicines(db::Connection& c, const QVariantList& a)
{
    return c.native(QStringLiteral("SELECT m.DrugCode AS Code, IFNULL(m.Description, '') AS Description, IFNULL(m.Dosage, '') AS Dosage,"
                                   " m.Quantity AS Qty, %1 AS Administered, CAST(m.Requestnum AS TEXT) AS Requestnum,"
                                   " IFNULL(m.QtyFromPatient, 0) AS QtyFromPatient,"
                                   " IFNULL(strftime('%m/%d/%Y %H:%M:%S', m.OrderDate), '') AS OrderDate"
                                   " FROM STATION.tbNursePatientMedicines m WHERE m.IDNum = ?"
                                   " ORDER BY m.Description, m.Requestnum")
                        .arg(QLatin1String(kGiven)),
                    {arg(a, 0)});
}

// Station..sp_Nurse_Get_Patient_Administered_Medicines_PerItem 'admission','drug'
// One row per request of the drug, earliest first: Trans. Date (date only),
// Drug Name, Drug Code, Qty, Administered, Requestnum.
db::Recordset administeredPerItem(db::Connection& c, const QVariantList& a)
{
    return c.native(QStringLiteral("SELECT IFNULL(strftime('%m/%d/%Y', m.TransDate), '') AS \"Trans. Date\","
                                   " IFNULL(m.Description, '') AS \"Drug Name\", m.DrugCode AS \"Drug Code\", m.Quantity AS Qty,"
                                   " %1 AS Administered, CAST(m.Requestnum AS TEXT) AS Requestnum"
                                   " FROM STATION.tbNursePatientMedicines m WHERE m.IDNum = ? AND m.DrugCode = ?"
                                   " ORDER BY m.TransDate, m.Requestnum")
                        .arg(QLatin1String(kGiven)),
                    {arg(a, 0), arg(a, 1)});
}

// Station..sp_Nurse_Get_AdministeredMeds_Details 'admission','drug','request #'
// The doses given of the request, newest first.
db::Recordset administeredDetails(db::Connection& c, const QVariantList& a)
{
    return c.native(QStringLiteral("SELECT g.EnteredDate AS \"Date/Time Entered\", g.AdministeredDate AS \"Date/Time Administered\","
                                   " IFNULL(NULLIF(TRIM(IFNULL(u.Lastname, '') || ', ' || IFNULL(u.FirstName, ''), ','), ''),"
                                   " g.AdministeredBy) AS \"Administered By\", g.Quantity AS Qty, IFNULL(g.EnteredBy, '') AS \"Entered By\""
                                   " FROM STATION.tbNurseAdministeredMeds g LEFT JOIN STATION.tbNurseUser u"
                                   " ON u.EmployeeID = g.AdministeredBy"
                                   " WHERE g.Requestnum = ? AND g.IDNum = ? AND g.DrugCode = ?"
                                   " ORDER BY g.AdministeredDate DESC, g.AdminNo DESC"),
                    {requestArg(a, 2), arg(a, 0), arg(a, 1)});
}

// Station..sp_Nurse_Save_Patient_AdministeredMedicines 'admission','drug',quantity,'request #','when','given by','entered by'
// One dose.
db::Recordset saveAdministered(db::Connection& c, const QVariantList& a)
{
    c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseAdministeredMeds (IDNum, DrugCode, Requestnum, Quantity,"
                                   " AdministeredDate, AdministeredBy, EnteredBy, EnteredDate) VALUES (?, ?, ?, ?, ?, ?, ?, GETDATE())"),
                    {arg(a, 0), arg(a, 1), requestArg(a, 3), numberArg(a, 2), dateArg(a, 4), arg(a, 5), arg(a, 6)});
    return db::Recordset();
}

// STATION..sp_Nurse_Update_PatientMedicines request #,quantity from patient,'order date'|Null,'user'
// The quantity the patient brought and the doctor's order date (Null clears
// it) of one request; request 0 matches nothing.
db::Recordset updatePatientMedicines(db::Connection& c, const QVariantList& a)
{
    c.nativeExecute(QStringLiteral("UPDATE STATION.tbNursePatientMedicines SET QtyFromPatient = ?, OrderDate = ?, UpdatedBy = ?,"
                                   " UpdatedDate = GETDATE() WHERE Requestnum = ?"),
                    {std::max(0.0, numberArg(a, 1)), dateArg(a, 2), arg(a, 3), requestArg(a, 0)});
    return db::Recordset();
}

} // namespace

void registerMedicineProcedures()
{
    db::Connection::registerProcedure(QStringLiteral("Inventory..CheckHAlertRefrigerated"), checkHighAlertRefrigerated);
    db::Connection::registerProcedure(QStringLiteral("Inventory..Drug_ListPostedDrugs"), listPostedDrugs);
    db::Connection::registerProcedure(QStringLiteral("STATION..sp_Nurse_SaveTranscriptionNote"), saveTranscriptionNote);
    db::Connection::registerProcedure(QStringLiteral("STATION..sp_Nurse_TranscriptionStatus"), transcriptionStatus);
    db::Connection::registerProcedure(QStringLiteral("STATION..sp_Nurse_RevokeTranscriptionNotes"), revokeTranscriptionNotes);
    db::Connection::registerProcedure(QStringLiteral("STATION..sp_Nurse_InsertMedicines_Into_tbNursePatientMedicines"),
                                      insertPatientMedicines);
    db::Connection::registerProcedure(QStringLiteral("STATION..sp_Nurse_GetPatientMedicines"), patientMedicines);
    db::Connection::registerProcedure(QStringLiteral("STATION..sp_Nurse_Get_Patient_Administered_Medicines_PerItem"),
                                      administeredPerItem);
    db::Connection::registerProcedure(QStringLiteral("STATION..sp_Nurse_Get_AdministeredMeds_Details"), administeredDetails);
    db::Connection::registerProcedure(QStringLiteral("STATION..sp_Nurse_Save_Patient_AdministeredMedicines"), saveAdministered);
    db::Connection::registerProcedure(QStringLiteral("STATION..sp_Nurse_Update_PatientMedicines"), updatePatientMedicines);
}

} // namespace hospitaldb
