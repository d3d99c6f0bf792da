// The census and the patient look-ups: the station's patient list, a
// patient's posted procedures and the room kept for an admission.

#include "hospitaldb/procedures.h"
#include "hospitaldb/procedures_patients.h"

namespace hospitaldb {

namespace {

// Departments that can hold an account on cash basis, as the legend names them.
const char* kCashBasisDepartments =
    "CASE upper(c.RevenueID)"
    " WHEN 'LB' THEN 'LAB' WHEN 'XR' THEN 'X-RAY' WHEN 'US' THEN 'ULTRASOUND' WHEN 'CT' THEN 'CT-SCAN'"
    " WHEN 'HS' THEN 'HEART STATION' WHEN 'NU' THEN 'NUCLEAR' WHEN 'PT' THEN 'PHYSICAL THERAPY'"
    " WHEN 'PA' THEN 'PULMONARY' WHEN 'AU' THEN 'AUDIOMETRY' WHEN 'NE' THEN 'NEUROLOGY' WHEN 'MI' THEN 'MRI'"
    " WHEN 'WC' THEN 'CENTRE FOR WOMEN' WHEN 'PH' THEN 'PHARMACY' WHEN 'CS' THEN 'CENTRAL SUPPLY'"
    " ELSE trim(c.RevenueID) END";

// The largest character: every text that starts with a prefix sorts below
// the prefix followed by it.
const QString kPrefixEnd = QString::fromUcs4(U"\U0010FFFF", 1);

// sp_Get_NUR_PatientList 'C|A','last name','hospital #','admission #'
db::Recordset patientList(db::Connection& c, const QVariantList& a)
{
    const NativeStatement st = patientListStatement(arg(a, 0), arg(a, 1), arg(a, 2), arg(a, 3),
                                                    db::ServerClock::now().date());
    return c.native(st.sql, st.params);
}

// sp_Get_Patient_PostedProcedure 'hospital #','revenue code'
// The patient's bill lines of that department, in-patient and out-patient,
// newest first.
db::Recordset postedProcedures(db::Connection& c, const QVariantList& a)
{
    const QString hosp = arg(a, 0);
    const QString code = arg(a, 1);
    return c.native(QStringLiteral(
                        "SELECT \"Admission #\", \"Date/Time\", Code, \"Ref. #\", \"Procedure\", \"Posted By\", LineKey FROM ("
                        " SELECT IDNum AS \"Admission #\", TransDate AS \"Date/Time\", ItemID AS Code, Refnum AS \"Ref. #\","
                        "  Description AS \"Procedure\", UserID AS \"Posted By\", 'I' || \"LineNo\" AS LineKey, \"LineNo\" AS n"
                        "  FROM BILLING.tbBillDailyBill WHERE HospNum = ? AND RevenueID = ?"
                        " UNION ALL"
                        " SELECT IDNum, TransDate, ItemID, Refnum, Description, UserID, 'O' || \"LineNo\", \"LineNo\""
                        "  FROM BILLING.tbBillOPDailyOut WHERE HospNum = ? AND RevenueID = ?)"
                        " ORDER BY \"Date/Time\" DESC, n DESC"),
                    {hosp, code, hosp, code});
}

// sp_Nurse_Check_Maintained_Room 'admission #'
// The admission's active maintained room; the station comes back by name.
db::Recordset maintainedRoom(db::Connection& c, const QVariantList& a)
{
    return c.native(QStringLiteral(
                        "SELECT r.RoomID AS OldRoomID, IFNULL(s.Description, r.StationID) AS Station,"
                        " IFNULL(r.RoomRate, 0) AS RoomRate"
                        " FROM STATION.tbNurseMaintainedRoom r LEFT JOIN BUILD_FILE.tbCoStation s ON s.StationID = r.StationID"
                        " WHERE r.IDNum = ? AND r.Status = 'A' ORDER BY r.MaintNo DESC LIMIT 1"),
                    {arg(a, 0)});
}

} // namespace

NativeStatement patientListStatement(const QString& mode, const QString& lastName, const QString& hospNum,
                                     const QString& idNum, const QDate& today)
{
    const QString last = lastName.trimmed();
    const QString hosp = hospNum.trimmed();
    const QString adm = idNum.trimmed();
    NativeStatement st;
    st.sql = QStringLiteral(
        "SELECT p.HospNum AS HospNum, p.IDNum AS IDNum,"
        " %3 AS \"Patient Name\","
        " p.AdmDate AS \"Admission Date\", p.DcrDate AS \"Discharge Date\", p.BillingDate AS \"Billing Date\","
        " CASE WHEN (b.IDNum IS NOT NULL AND IFNULL(b.OkeyNICU, 0) = 0) OR EXISTS (SELECT 1 FROM"
        "  PATIENT_DATA.tbPatientDeptCashBasis c WHERE c.IDNum = p.IDNum AND c.IsCashBasis = 1) THEN 1 ELSE 0 END"
        "  AS CashBasis,"
        " CASE WHEN b.IDNum IS NOT NULL AND IFNULL(b.OkeyNICU, 0) = 0 THEN 'NICU, ' ELSE '' END"
        "  || IFNULL((SELECT group_concat(d, '') FROM (SELECT %1 || ', ' AS d FROM PATIENT_DATA.tbPatientDeptCashBasis c"
        "   WHERE c.IDNum = p.IDNum AND c.IsCashBasis = 1 ORDER BY c.RevenueID)), '') AS CashBasisRemarks"
        " FROM PATIENT_DATA.tbPatient p"
        " %2 PATIENT_DATA.tbMaster m ON m.HospNum = p.HospNum"
        " LEFT JOIN PATIENT_DATA.tbPatient2 b ON b.IDNum = p.IDNum"
        " WHERE IFNULL(p.DcrDate, '9999-12-31 23:59:59') >= ?")
                 .arg(QLatin1String(kCashBasisDepartments), last.isEmpty() ? QStringLiteral("LEFT JOIN") : QStringLiteral("JOIN"),
                      personNameSql("m"));
    st.params << dayStart(today);
    if (mode.trimmed().compare(QLatin1String("A"), Qt::CaseInsensitive) != 0) {
        st.sql += QStringLiteral(" AND p.StationID = ?");
        st.params << QStringLiteral("NIC");
    }
    if (!last.isEmpty()) {
        // A prefix as a range, so that the name index serves it.
        st.sql += QStringLiteral(" AND m.LastName >= ? AND m.LastName < ?");
        st.params << last << last + kPrefixEnd;
    }
    if (!hosp.isEmpty()) {
        st.sql += QStringLiteral(" AND p.HospNum = ?");
        st.params << hosp;
    }
    if (!adm.isEmpty()) {
        st.sql += QStringLiteral(" AND p.IDNum = ?");
        st.params << adm;
    }
    st.sql += QStringLiteral(" ORDER BY \"Patient Name\", p.IDNum");
    return st;
}

void registerPatientProcedures()
{
    db::Connection::registerProcedure(QStringLiteral("STATION..sp_Get_NUR_PatientList"), patientList);
    db::Connection::registerProcedure(QStringLiteral("Station..sp_Get_Patient_PostedProcedure"), postedProcedures);
    db::Connection::registerProcedure(QStringLiteral("STATION..sp_Nurse_Check_Maintained_Room"), maintainedRoom);
}

} // namespace hospitaldb
