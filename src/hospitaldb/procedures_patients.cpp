// The census and the patient look-ups: the station's patient list, a
// patient's posted procedures and the room kept for an admission.

#include "hospitaldb/procedures.h"
#include "hospitaldb/procedures_patients.h"

#include <array>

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

namespace {

// The census statement for the criteria given (bits: 1 the station only,
// 2 a last name, 4 a hospital number, 8 an admission number): its text
// depends on nothing else, so each of the sixteen is written once.
QString patientListSql(int given)
{
    static const std::array<QString, 16> texts = [] {
        std::array<QString, 16> t;
        for (int g = 0; g < 16; ++g) {
            QString& sql = t[static_cast<size_t>(g)];
            sql = QStringLiteral(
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
                      .arg(QLatin1String(kCashBasisDepartments), g & 2 ? QStringLiteral("JOIN") : QStringLiteral("LEFT JOIN"),
                           personNameSql("m"));
            if (g & 1)
                sql += QStringLiteral(" AND p.StationID = ?");
            // A last name's prefix as a range, so that the name index serves it.
            if (g & 2)
                sql += QStringLiteral(" AND m.LastName >= ? AND m.LastName < ?");
            if (g & 4)
                sql += QStringLiteral(" AND p.HospNum = ?");
            if (g & 8)
                sql += QStringLiteral(" AND p.IDNum = ?");
            sql += QStringLiteral(" ORDER BY \"Patient Name\", p.IDNum");
        }
        return t;
    }();
    return texts[static_cast<size_t>(given)];
}

} // namespace

NativeStatement patientListStatement(const QString& mode, const QString& lastName, const QString& hospNum,
                                     const QString& idNum, const QDate& today)
{
    const QString last = lastName.trimmed();
    const QString hosp = hospNum.trimmed();
    const QString adm = idNum.trimmed();
    const bool station = mode.trimmed().compare(QLatin1String("A"), Qt::CaseInsensitive) != 0;
    NativeStatement st;
    st.sql = patientListSql((station ? 1 : 0) | (last.isEmpty() ? 0 : 2) | (hosp.isEmpty() ? 0 : 4) | (adm.isEmpty() ? 0 : 8));
    st.params << dayStart(today);
    if (station)
        st.params << QStringLiteral("NIC");
    if (!last.isEmpty())
        st.params << last << last + kPrefixEnd;
    if (!hosp.isEmpty())
        st.params << hosp;
    if (!adm.isEmpty())
        st.params << adm;
    return st;
}

void registerPatientProcedures()
{
    db::Connection::registerProcedure(QStringLiteral("STATION..sp_Get_NUR_PatientList"), patientList);
    db::Connection::registerProcedure(QStringLiteral("Station..sp_Get_Patient_PostedProcedure"), postedProcedures);
    db::Connection::registerProcedure(QStringLiteral("STATION..sp_Nurse_Check_Maintained_Room"), maintainedRoom);
}

} // namespace hospitaldb
