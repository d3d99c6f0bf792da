// The receivable update's search: admissions by last name, hospital number
// or admission number, whether one is on cash basis, and whether its
// account is still open for late charges.

#include "hospitaldb/procedures.h"

namespace hospitaldb {

namespace {

// The texts that sort after every text beginning with `prefix` under the
// hospital's collation (letter case ignored): the prefix with its last
// character moved one on.
QString prefixEnd(const QString& prefix)
{
    QString end = prefix.toUpper();
    end[end.size() - 1] = QChar(end.at(end.size() - 1).unicode() + 1);
    return end;
}

// STATION..sp_Get_Recievable_NUPatient 'A','last name','hospital #','admission #'
// The in-patient admissions of the first criterion given: a last name's
// prefix (through the master's name index), else a hospital number, else an
// admission number; none when all three are empty.  Newest first.
db::Recordset receivablePatients(db::Connection& c, const QVariantList& a)
{
    const QString last = arg(a, 1), hosp = arg(a, 2), adm = arg(a, 3);
    QString where;
    QVariantList values;
    if (!last.isEmpty()) {
        where = QStringLiteral("p.HospNum IN (SELECT HospNum FROM PATIENT_DATA.tbMaster WHERE LastName >= ? AND LastName < ?)");
        values = {last, prefixEnd(last)};
    } else if (!hosp.isEmpty()) {
        where = QStringLiteral("p.HospNum = ?");
        values = {hosp};
    } else if (!adm.isEmpty()) {
        where = QStringLiteral("p.IDNum = ?");
        values = {adm};
    } else {
        return {};
    }
    return c.native(QStringLiteral("SELECT p.HospNum AS \"Hospital #\", p.IDNum AS \"Admission #\", %1 AS \"Patient Name\","
                                   " p.AdmDate AS \"Admission Date\", p.DcrDate AS \"Discharged Date\", p.BillingDate AS \"Billing Date\""
                                   " FROM PATIENT_DATA.tbPatient p LEFT JOIN PATIENT_DATA.tbMaster m ON m.HospNum = p.HospNum"
                                   " WHERE %2 ORDER BY p.AdmDate DESC, p.IDNum")
                        .arg(personNameSql("m"), where),
                    values);
}

// Station..sp_Nurse_Check_Patient_If_CashBasis 'adm','patient type'
// A row when the admission is on cash basis: the nursery's own flag, or a
// department holding the account on cash basis.
db::Recordset cashBasis(db::Connection& c, const QVariantList& a)
{
    return c.native(QStringLiteral("SELECT 1 AS CashBasis FROM PATIENT_DATA.tbPatient2 WHERE IDNum = ? AND IFNULL(OkeyNICU, 1) = 0"
                                   " UNION SELECT 1 FROM PATIENT_DATA.tbPatientDeptCashBasis WHERE IDNum = ? AND IsCashBasis = 1 LIMIT 1"),
                    {arg(a, 0), arg(a, 0)});
}

// PATIENT_DATA..sp_Check_Patient_For_ReceivableUpdate 'adm'
// One row, IsReceivableUpdate: billing opened the account for late charges;
// no row for an unknown admission.
db::Recordset receivableOpen(db::Connection& c, const QVariantList& a)
{
    const QString adm = arg(a, 0);
    return c.native(QStringLiteral("SELECT IFNULL(IsReceivableUpdate, 0) AS IsReceivableUpdate FROM PATIENT_DATA.tbPatient WHERE IDNum = ?"
                                   " UNION ALL SELECT IFNULL(IsReceivableUpdate, 0) FROM PATIENT_DATA.tbOutPatient WHERE IDnum = ?"),
                    {adm, adm});
}

} // namespace

void registerReceivableProcedures()
{
    db::Connection::registerProcedure(QStringLiteral("STATION..sp_Get_Recievable_NUPatient"), receivablePatients);
    db::Connection::registerProcedure(QStringLiteral("STATION..sp_Nurse_Check_Patient_If_CashBasis"), cashBasis);
    db::Connection::registerProcedure(QStringLiteral("PATIENT_DATA..sp_Check_Patient_For_ReceivableUpdate"), receivableOpen);
}

} // namespace hospitaldb
