// Cash and clinical assessments: one line per assessed item, the staging of a
// slip's lines, the lists of an admission's lines with their cashier status,
// and the revocation of an open line.  None of them begins or commits a
// transaction: a save runs them inside its own.

#include "hospitaldb/procedures.h"
#include "hospitaldb/procedures_assessments.h"
#include "platform/db/dialect.h"

namespace hospitaldb {

namespace {

QString now() { return db::ServerClock::nowText(); }

// The description of an item as its department's catalogue names it: the
// stock item of an inventory department, the doctor, the laboratory, x-ray or
// ultrasound exam, else the department's service.  Its values: the item, the
// department twice, the item five times, the department and the item.  One
// fixed statement: nothing is pasted into it.
const QString kDescriptionSql = QStringLiteral(
    "SELECT COALESCE((SELECT d.DrugName FROM BUILD_FILE.tbCoRevenueCode r JOIN INVENTORY.tbInvDrug d ON d.DrugCode = ?"
    "           WHERE r.RevenueID = ? AND IFNULL(r.LocationID, '') <> ''),"
    " CASE ? WHEN 'MD' THEN (SELECT TRIM(Lastname) || ' ,' || TRIM(Firstname) FROM BUILD_FILE.tbCoDoctor WHERE DoctorID = ?)"
    "  WHEN 'LB' THEN (SELECT Description FROM BUILD_FILE.tbCoLabExam WHERE LabexamID = ?)"
    "  WHEN 'XR' THEN (SELECT Description FROM BUILD_FILE.tbCoXrayExam WHERE XrayexamID = ?)"
    "  WHEN 'US' THEN (SELECT Description FROM BUILD_FILE.tbCoultraExam WHERE UltraexamID = ?) END,"
    " (SELECT OtherRevenue FROM BUILD_FILE.tbCoOtherRevenue WHERE OtherSectionID = ? AND otherrevenueid = ?), '')"
    " AS Description");

// A date sent as text, or the server's time when it does not read as one.
QString sentDateOrNow(const QString& text)
{
    const QDateTime d = db::parseDateText(text);
    return d.isValid() ? storedDateTime(d) : now();
}

// STATION..sp_NUR_AssessmentEntry 'hosp','adm','name','date','item','qty','number','amount','user','dept'[,'remarks','specimen']
// One open line: clinical when the remarks and specimen come with it, cash
// otherwise.  A line is never stored without its number.
db::Recordset assessmentEntry(db::Connection& c, const QVariantList& a)
{
    const QString number = arg(a, 6);
    if (number.isEmpty())
        throw db::Error(QStringLiteral("An assessment line cannot be saved without its assessment number."));
    const bool clinical = a.size() > 10;
    const QString dept = arg(a, 9), item = arg(a, 4);
    const QString description = c.native(kDescriptionSql, {item, dept, dept, item, item, item, item, dept, item})
                                    .text(QStringLiteral("Description"));
    c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseAssessment (Kind, HospNum, IDNum, PatientName, AssessDate, ItemID,"
                                   " Quantity, Amount, AssessNum, UserID, RevenueID, Remarks, SpecimenID, Description, Status)"
                                   " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')"),
                    {clinical ? QStringLiteral("C") : QStringLiteral("H"), arg(a, 0), arg(a, 1), rawArg(a, 2),
                     sentDateOrNow(arg(a, 3)), item, numberArg(a, 5), numberArg(a, 7), number, arg(a, 8), dept,
                     clinical ? rawArg(a, 10) : QString(), clinical ? arg(a, 11) : QString(), description});
    return {};
}

// STATION..sp_NUR_PrintAssessment 'number'
// The slip's lines staged under its number (its earlier staging replaced);
// revoked lines are not printed.
db::Recordset printAssessment(db::Connection& c, const QVariantList& a)
{
    const QString number = arg(a, 0);
    c.nativeExecute(QStringLiteral("DELETE FROM STATION.tbNURAssessPrint WHERE AssessNum = ?"), {number});
    if (number.isEmpty())
        return {};
    c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbNURAssessPrint (AssessNum, RevenueID, ItemID, Description, Quantity, Amount,"
                                   " Remarks, SpecimenID, StagedDate) SELECT AssessNum, RevenueID, ItemID, Description, Quantity,"
                                   " Amount, Remarks, SpecimenID, ? FROM STATION.tbNurseAssessment"
                                   " WHERE AssessNum = ? AND IFNULL(Status, '') <> 'REVOKED' ORDER BY \"LineNo\""),
                    {now(), number});
    return {};
}

// The columns of an admission's list: the chart's eleven, or the assessment
// window's twelve with the remarks.
enum class ListColumns { Chart, WithRemarks };

// The list of an admission's lines of one kind: the key, description,
// department, quantity, amount, number, item, user, date, specimen and
// status, and the remarks for the clinical window's own list.  Each set of
// columns has its fixed statement.
db::Recordset assessmentList(db::Connection& c, const QString& kind, const QString& adm, const QString& prefix,
                             ListColumns columns)
{
    const QString chart = QStringLiteral(
        "SELECT \"LineNo\" AS \"Line #\", IFNULL(Description, '') AS Description, RevenueID AS Dept,"
        " Quantity AS Qty, Amount, AssessNum AS \"Assess #\", ItemID AS \"Item Code\","
        " UserID AS \"Encoded By\", AssessDate AS \"Date/Time\", IFNULL(SpecimenID, '') AS Specimen,"
        " IFNULL(Status, '') AS Status FROM STATION.tbNurseAssessment"
        " WHERE IDNum = ? AND Kind = ? AND AssessNum LIKE ? || '%' ORDER BY \"LineNo\"");
    const QString withRemarks = QStringLiteral(
        "SELECT \"LineNo\" AS \"Line #\", IFNULL(Description, '') AS Description, RevenueID AS Dept,"
        " Quantity AS Qty, Amount, AssessNum AS \"Assess #\", ItemID AS \"Item Code\","
        " UserID AS \"Encoded By\", AssessDate AS \"Date/Time\", IFNULL(SpecimenID, '') AS Specimen,"
        " IFNULL(Status, '') AS Status, IFNULL(Remarks, '') AS Remarks FROM STATION.tbNurseAssessment"
        " WHERE IDNum = ? AND Kind = ? AND AssessNum LIKE ? || '%' ORDER BY \"LineNo\"");
    return c.native(columns == ListColumns::WithRemarks ? withRemarks : chart, {adm, kind, prefix});
}

// STATION..sp_Nurse_Clinical_AssessmentStatus 'adm'[,'prefix']
// The clinical lines whose number begins with the prefix ("NU" when none is
// sent); with the prefix the remarks come as a twelfth column, for the
// assessment window, without it the chart's eleven.
db::Recordset clinicalAssessmentStatus(db::Connection& c, const QVariantList& a)
{
    const bool window = a.size() > 1;
    QString prefix = window ? arg(a, 1) : QString();
    if (prefix.isEmpty())
        prefix = QStringLiteral("NU");
    return assessmentList(c, QStringLiteral("C"), arg(a, 0), prefix, window ? ListColumns::WithRemarks : ListColumns::Chart);
}

// STATION..sp_NUR_AssessmentStatus 'adm'
db::Recordset cashAssessmentStatus(db::Connection& c, const QVariantList& a)
{
    return assessmentList(c, QStringLiteral("H"), arg(a, 0), QStringLiteral("NU"), ListColumns::Chart);
}

// STATION..sp_Nurse_Revoke_Assessment / sp_NUR_Revoke_Assessment 'adm','line'
// Revokes the line only while it is still open; a line the cashier took in
// the meantime stays as it is.  Returns the line's status afterwards.
db::Recordset revokeAssessment(db::Connection& c, const QVariantList& a, const char* kind)
{
    const QVariant line = static_cast<qint64>(numberArg(a, 1));
    c.nativeExecute(QStringLiteral("UPDATE STATION.tbNurseAssessment SET Status = 'REVOKED', StatusDate = ?"
                                   " WHERE \"LineNo\" = ? AND IDNum = ? AND Kind = ? AND IFNULL(Status, '') = ''"),
                    {now(), line, arg(a, 0), QLatin1String(kind)});
    return c.native(QStringLiteral("SELECT IFNULL(Status, '') AS Status FROM STATION.tbNurseAssessment"
                                   " WHERE \"LineNo\" = ? AND IDNum = ? AND Kind = ?"),
                    {line, arg(a, 0), QLatin1String(kind)});
}

} // namespace

void registerAssessmentProcedures()
{
    using db::Connection;
    Connection::registerProcedure(QStringLiteral("STATION..sp_NUR_AssessmentEntry"), assessmentEntry);
    Connection::registerProcedure(QStringLiteral("STATION..sp_NUR_PrintAssessment"), printAssessment);
    Connection::registerProcedure(QStringLiteral("STATION..sp_Nurse_Clinical_AssessmentStatus"), clinicalAssessmentStatus);
    Connection::registerProcedure(QStringLiteral("STATION..sp_NUR_AssessmentStatus"), cashAssessmentStatus);
    Connection::registerProcedure(QStringLiteral("STATION..sp_Nurse_Revoke_Assessment"),
                                  [](Connection& c, const QVariantList& a) { return revokeAssessment(c, a, "C"); });
    Connection::registerProcedure(QStringLiteral("STATION..sp_NUR_Revoke_Assessment"),
                                  [](Connection& c, const QVariantList& a) { return revokeAssessment(c, a, "H"); });
}

} // namespace hospitaldb
