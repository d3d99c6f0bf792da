/*
 * Answers questions about one admission, each with its own read at the moment of the call, and
 * puts several of the answers together into the chart's caption. The yes/no questions give false,
 * and the package question an empty text, when no row comes back. BuildPatientCaption is where
 * they meet: it begins with the starting caption, reads the admission's flags row, then asks the
 * senior-citizen and package questions in turn. No patient data is kept between calls.
 */
#include "chart/admissionflags.h"
#include "core/format.h"
#include "core/globals.h"

namespace chart {

using core::fmt::trimBlanks;

bool Check_ClearedDepartment(const QString& idNum, const QString& department)
{
    db::Recordset rs = core::db().call(QStringLiteral("STATION..sp_Nurse_Check_ClearedDepartment"),
                                       {trimBlanks(idNum), trimBlanks(department)});
    // Only the first row returned is judged. The end-of-rows test comes first so that no column is
    // read when there is no row.
    return !rs.eof() && !rs.isNull(QStringLiteral("ClearDate")) && !rs.text(QStringLiteral("ClearDate")).isEmpty();
}

bool Check_OkeyNICU(const QString& idNum)
{
    db::Recordset rs = core::db().query(
        QStringLiteral("Select Isnull(OkeyNICU,0) as OKeyNICU from Patient_data..tbPatient2 where IDNum = ?"),
        {trimBlanks(idNum)});
    // The flag is inverted: 0 gives true, 1 gives false. A missing row also gives false, so false
    // alone does not prove that the flag is on.
    return !rs.eof() && !rs.flag(QStringLiteral("OKeyNICU"));
}

QString Get_AdmissionPackage(const QString& idNum, const QString& patientType)
{
    // The two statements, written out once.
    static const QString sql[2] = {
        QStringLiteral("Select A.*,Isnull(B.Package,'') AS Package from Patient_data..tbPatient2 A"
                       " Left Outer Join Build_file..tbCoADmPackage B On A.PackageID = B.PackageID Where A.IDnum = ?"),
        QStringLiteral("Select A.*,Isnull(B.Package,'') AS Package from Patient_data..tbOutPatient A"
                       " Left Outer Join Build_file..tbCoADmPackage B On A.PackageID = B.PackageID Where A.IDnum = ?")};
    // The match is case-sensitive after trimming: " I " reads tbPatient2, while "i", "O" or an
    // empty type reads tbOutPatient.
    db::Recordset rs = core::db().query(sql[trimBlanks(patientType) == QLatin1String("I") ? 0 : 1], {trimBlanks(idNum)});
    return rs.eof() ? QString() : rs.text(QStringLiteral("Package"));
}

bool Get_PatientsMed(const QString& idNum)
{
    db::Recordset rs = core::db().query(
        QStringLiteral("Select Isnull(PatientsMed,0) as PatientsMed from Patient_data..tbPatient2 where IDNum = ?"),
        {trimBlanks(idNum)});
    // Any non-zero value counts as set, not just 1.
    return !rs.eof() && rs.number(QStringLiteral("PatientsMed")) != 0;
}

bool Check_SeniorCitizen(const QString& idNum)
{
    // The presence of a row is the whole answer; its columns are not looked at.
    return !core::db().call(QStringLiteral("Station..sp_Nurse_Check_Patient_IsSeniorCitizen"), {trimBlanks(idNum)}).eof();
}

namespace {
QString startingCaptionOf(const QString& inPatientPackage)
{
    // Trimming serves only the blank test; the package goes into the caption as it was read.
    return trimBlanks(inPatientPackage).isEmpty() ? QStringLiteral("Clinical Procedure")
                                                  : QStringLiteral("Package Type : ") + inPatientPackage;
}
} // namespace

QString StartingCaption(const QString& idNum) { return startingCaptionOf(Get_AdmissionPackage(idNum, QStringLiteral("I"))); }

PatientCaption BuildPatientCaption(const QString& idNum)
{
    // Built afresh at every header load: added to the caption as it stands,
    // each F5 would repeat the flags, and another baby opened in the chart
    // would carry the last one's package and flags in his caption.
    PatientCaption out;
    out.caption = StartingCaption(idNum);
    db::Recordset rs = core::db().query(
        QStringLiteral("select isnull(A.transplantID,'0') as transplantID,isnull(A.dialysisID,'0') as dialysisID, "
                       " isnull(B.Description,'') As Package, IsNull(A.VIP,0) As VIP  "
                       " from PATIENT_DATA..tbPatient2 A "
                       " LEFT OUTER JOIN build_file..tbExecPackageCode B On A.PackageId = B.PackageID "
                       " Where A.idnum = ?"),
        {idNum});
    // Without a flags row the caller still gets the starting caption, with found false and both
    // identifiers empty.
    if (rs.eof())
        return out;
    out.found = true;
    out.transplantID = rs.text(QStringLiteral("transplantID"));
    out.dialysisID = rs.text(QStringLiteral("dialysisID"));

    QString caption = out.caption;
    const QString executive = trimBlanks(rs.text(QStringLiteral("Package")));
    // This replaces the starting caption, whereas the steps below append; it must therefore stay
    // ahead of them, or their texts would be lost.
    if (!executive.isEmpty())
        caption = QStringLiteral(" Executive Package Type : ") + executive;
    if (rs.flag(QStringLiteral("VIP")))
        caption = trimBlanks(caption) + QString(10, QLatin1Char(' ')) + QStringLiteral("( Patient is Tag As VIP PATIENT )");
    if (Check_SeniorCitizen(idNum))
        caption = trimBlanks(caption) + QStringLiteral(" ( Patient is Senior Citizen )");
    // The last character of the number picks the table: "1234B" is looked up as an out-patient
    // visit, "1234" as an in-patient admission.
    const QString type = trimBlanks(idNum).endsWith(QLatin1Char('B')) ? QStringLiteral("O") : QStringLiteral("I");
    const QString package = Get_AdmissionPackage(idNum, type);
    caption = trimBlanks(caption)
              + (trimBlanks(package).isEmpty() ? QString() : QStringLiteral("Executive Package Type : ") + package);
    out.caption = caption;
    return out;
}

} // namespace chart
