// What the chart asks about its admission: the membership and admission type,
// the senior-citizen flag, a department's clearance, remote-control charges
// and the clinical departments that hold the admission on cash basis.

#include "hospitaldb/procedures.h"

namespace hospitaldb {

namespace {

// The patient of an admission or of an out-patient visit, with the
// admission's type (a visit has none).
const char* kAdmissionOrVisit =
    "(SELECT p.HospNum AS HospNum, b.AdmissiontypeID AS AdmissiontypeID FROM PATIENT_DATA.tbPatient p"
    "  LEFT JOIN PATIENT_DATA.tbPatient2 b ON b.IDNum = p.IDNum WHERE p.IDNum = ?"
    " UNION ALL SELECT o.HospNum, NULL FROM PATIENT_DATA.tbOutPatient o WHERE o.IDnum = ?"
    " LIMIT 1)";

// Station..sp_Get_Patient_ADMTypeMembership 'admission #'
// One row for any known admission or visit: the patient's membership and the
// admission's type ('' when none).
db::Recordset admTypeMembership(db::Connection& c, const QVariantList& a)
{
    const QString adm = arg(a, 0);
    // Written out once: the same text for every call.
    static const QString sql =
        QStringLiteral("SELECT IFNULL(m.Membership, '') AS Membership, IFNULL(t.Description, '') AS ADMType"
                       " FROM %1 x"
                       " LEFT JOIN PATIENT_DATA.tbMaster2 m ON m.Hospnum = x.HospNum"
                       " LEFT JOIN BUILD_FILE.tbCoAdmissionType t ON t.AdmissiontypeID = x.AdmissiontypeID")
            .arg(QLatin1String(kAdmissionOrVisit));
    return c.native(sql, {adm, adm});
}

// Station..sp_Nurse_Check_Patient_IsSeniorCitizen 'admission #'
// A row only when the patient is a senior citizen.
db::Recordset seniorCitizen(db::Connection& c, const QVariantList& a)
{
    const QString adm = arg(a, 0);
    static const QString sql = QStringLiteral("SELECT m.HospNum AS HospNum FROM %1 x"
                                              " JOIN PATIENT_DATA.tbMaster m ON m.HospNum = x.HospNum WHERE m.IsSeniorCitizen = 1")
                                   .arg(QLatin1String(kAdmissionOrVisit));
    return c.native(sql, {adm, adm});
}

// STATION..sp_Nurse_Check_ClearedDepartment 'admission #','department'
// The latest clearance of the admission by the department; no row when none.
db::Recordset clearedDepartment(db::Connection& c, const QVariantList& a)
{
    return c.native(QStringLiteral("SELECT ClearDate, ClearBy FROM STATION.tbNurseClearance WHERE IDNum = ? AND DeptCode = ?"
                                   " ORDER BY ClearNo DESC LIMIT 1"),
                    {arg(a, 0), arg(a, 1)});
}

// Station..sp_Check_RemoteControl_Charges 'admission #'
// The amount of the admission's devices not yet credited; no row when none.
db::Recordset remoteControlCharges(db::Connection& c, const QVariantList& a)
{
    return c.native(QStringLiteral("SELECT SUM(IFNULL(Amount, 0)) AS Amount FROM STATION.tbNurseRemoteControl"
                                   " WHERE IDNum = ? AND IFNULL(Status, '') <> 'C' HAVING COUNT(*) > 0"),
                    {arg(a, 0)});
}

// STATION..sp_Nurse_Get_Assess_ClinicalDeparment 'admission #',flag
// The station's clinical departments that hold the admission on cash basis
// (its flag named by OkeyColumn off, or a department cash-basis row on); with
// flag 1 every clinical department.  At most 16, in display order.
db::Recordset clinicalDepartments(db::Connection& c, const QVariantList& a)
{
    const QString adm = arg(a, 0);
    const bool all = numberArg(a, 1) != 0;
    db::Recordset departments = c.native(QStringLiteral(
        "SELECT RevenueID, ItemName, OkeyColumn FROM STATION.tbNurseChargingCode"
        " WHERE StationID = 'NIC' AND IsClinical = 1 ORDER BY SortOrder, RevenueID"));
    db::Recordset flags = adm.endsWith(QLatin1Char('B'), Qt::CaseInsensitive)
                              ? c.native(QStringLiteral("SELECT * FROM PATIENT_DATA.tbOutPatient WHERE IDnum = ?"), {adm})
                              : c.native(QStringLiteral("SELECT * FROM PATIENT_DATA.tbPatient2 WHERE IDNum = ?"), {adm});
    db::Recordset cash = c.native(QStringLiteral("SELECT RevenueID FROM PATIENT_DATA.tbPatientDeptCashBasis"
                                                 " WHERE IDNum = ? AND IsCashBasis = 1"),
                                  {adm});
    QStringList cashDepartments;
    for (; !cash.eof(); cash.moveNext())
        cashDepartments << cash.text(QStringLiteral("RevenueID")).trimmed().toUpper();

    std::vector<QVariantList> rows;
    for (; !departments.eof() && rows.size() < 16; departments.moveNext()) {
        const QString revenue = departments.text(QStringLiteral("RevenueID")).trimmed();
        const QString column = departments.text(QStringLiteral("OkeyColumn")).trimmed();
        // An admission without a flags row, or a department without a flag,
        // is not on cash basis by its flag.
        const bool flagOff = !flags.eof() && !column.isEmpty() && flags.hasColumn(column)
                             && (flags.isNull(column) || !flags.flag(column));
        if (all || flagOff || cashDepartments.contains(revenue.toUpper()))
            rows.push_back({revenue, departments.field(QStringLiteral("ItemName"))});
    }
    return db::Recordset({QStringLiteral("RevenueID"), QStringLiteral("ItemName")}, std::move(rows));
}

} // namespace

void registerChartProcedures()
{
    db::Connection::registerProcedure(QStringLiteral("Station..sp_Get_Patient_ADMTypeMembership"), admTypeMembership);
    db::Connection::registerProcedure(QStringLiteral("Station..sp_Nurse_Check_Patient_IsSeniorCitizen"), seniorCitizen);
    db::Connection::registerProcedure(QStringLiteral("STATION..sp_Nurse_Check_ClearedDepartment"), clearedDepartment);
    db::Connection::registerProcedure(QStringLiteral("Station..sp_Check_RemoteControl_Charges"), remoteControlCharges);
    db::Connection::registerProcedure(QStringLiteral("STATION..sp_Nurse_Get_Assess_ClinicalDeparment"), clinicalDepartments);
}

} // namespace hospitaldb
