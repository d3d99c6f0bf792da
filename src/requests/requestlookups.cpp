/*
 * Reads specimen, STAT and quantity rules for a single exam from the database, and stores the
 * transplant and dialysis choice for a patient. The specimen look-up also writes to the shared
 * core::RequestDetails, and the update takes its values from shared core fields, so callers depend
 * on that state as well as on the results. No database error is caught here; each reaches the
 * caller.
 */
#include "requests/requestlookups.h"
#include "core/format.h"
#include "core/globals.h"

#include <QAbstractButton>

namespace requests {

using core::fmt::trimBlanks;

// The code goes both to the caller and to RequestDetails, and the two must agree. Two or more rows
// give an empty code and an empty name with HasManySpecimens set, so the choice is still open; no
// row gives "0" and "None"; one row gives its own code and description.
QString Get_LabSpecimen(const QString& examCode, QString& specimenCode)
{
    db::Recordset rs = core::db().call(QStringLiteral("STATION..sp_Nurse_GetLabExam_Specimen"), {trimBlanks(examCode)});
    const int count = rs.recordCount();
    core::RequestDetails.HasManySpecimens = count > 1;
    if (count > 1) {
        core::RequestDetails.SpecimenCode.clear();
        specimenCode.clear();
        return QString();
    }
    if (count == 0) {
        core::RequestDetails.SpecimenCode = QStringLiteral("0");
        specimenCode = QStringLiteral("0");
        return QStringLiteral("None");
    }
    core::RequestDetails.SpecimenCode = rs.text(QStringLiteral("Code"));
    specimenCode = core::RequestDetails.SpecimenCode;
    return rs.text(QStringLiteral("Description"));
}

LabStatOption Get_LabStatOption(const QString& examCode)
{
    LabStatOption o;
    // The time comes from the database server, not this computer. At exactly 17:00:00 AFTER5 is
    // still 'F', and it turns 'T' just after.
    db::Recordset rs = core::db().query(
        QStringLiteral("Select isnull(stat,'') AS Stat, datepart(dw,GETDATE()) as DayofWeek, "
                       "case "
                       "When convert(varchar(10),getdate(),101) +' 17:00:00' >= GEtDATE() then 'F' "
                       "When convert(varchar(10),getdate(),101) +' 17:00:00' < GEtDATE() then 'T' "
                       "END AS 'AFter5' from BUILD_FILE..tbcoLabExam Where LabexamID = ?"),
        {examCode});
    if (rs.eof())
        return o;
    o.found = true;
    const QString stat = rs.text(QStringLiteral("Stat"));
    if (stat == QLatin1String("Y")) {
        o.selectStat = true;
        o.routineEnabled = false;
    } else if (stat == QLatin1String("N")) {
        o.statEnabled = false;
    } else {
        // An exam marked neither "Y" nor "N" keeps its buttons as they were, and STAT is only
        // preselected on day 7 or after five. Which weekday is 7 follows the server's DATEFIRST
        // setting.
        o.selectStat = rs.integer(QStringLiteral("DayOfWeek")) == 7 || rs.text(QStringLiteral("After5")) == QLatin1String("T");
    }
    return o;
}

// An exam that is not found leaves both buttons untouched. Otherwise both pointers are used
// without a check, so neither may be null.
void Set_LabStatOption(const QString& examCode, QAbstractButton* routine, QAbstractButton* stat)
{
    const LabStatOption o = Get_LabStatOption(examCode);
    if (!o.found)
        return;
    routine->setEnabled(o.routineEnabled);
    stat->setEnabled(o.statEnabled);
    (o.selectStat ? stat : routine)->setChecked(true);
}

// The caller must have set TransplantID and DialysisID for this patient first, as they are not
// parameters.
void Update_OtherInfo(const QString& idNum)
{
    core::db().call(QStringLiteral("STATION..sp_Nurse_Update_OtherInfo"),
                    {idNum, core::TransplantID, core::DialysisID, QStringLiteral("I")});
}

namespace {

// The exam catalogues that carry a maximum quantity, each read by a
// statement of its own: no text from outside ever names the table.
enum class ExamCatalogue { Laboratory, Xray, Ultrasound };

// An open procedure with MaxQty 5 gives 5, and the same exam with Openquantity 0 gives 1. An exam
// code not in the catalogue also gives 1.
double maxQty(ExamCatalogue catalogue, const QString& examCode)
{
    // A procedure with an open quantity has its maximum; any other exam 1.
    QString sql;
    switch (catalogue) {
    case ExamCatalogue::Laboratory:
        sql = QStringLiteral("Select Case When IsNull(Isprocedure,0) = 1 and IsNull(Openquantity,0) = 1 then MaxQty Else 1"
                             " End As MaxQty From BUILD_FILE..tbCoLabExam Where LabexamID = ?;");
        break;
    case ExamCatalogue::Xray:
        sql = QStringLiteral("Select Case When IsNull(Isprocedure,0) = 1 and IsNull(Openquantity,0) = 1 then MaxQty Else 1"
                             " End As MaxQty From BUILD_FILE..tbCoXrayExam Where XrayexamID = ?;");
        break;
    case ExamCatalogue::Ultrasound:
        sql = QStringLiteral("Select Case When IsNull(Isprocedure,0) = 1 and IsNull(Openquantity,0) = 1 then MaxQty Else 1"
                             " End As MaxQty From BUILD_FILE..tbCoultraExam Where UltraexamID = ?;");
        break;
    }
    db::Recordset rs = core::db().query(sql, {trimBlanks(examCode)});
    // A procedure with an open quantity but no maximum counts as 1: read as
    // nothing, it would refuse every quantity the nurse types.
    if (rs.eof() || rs.isNull(QStringLiteral("MaxQty")))
        return 1;
    return rs.number(QStringLiteral("MaxQty"));
}

} // namespace

double Get_LabMaxQty(const QString& examCode) { return maxQty(ExamCatalogue::Laboratory, examCode); }
double Get_XrayMaxQty(const QString& examCode) { return maxQty(ExamCatalogue::Xray, examCode); }
double Get_UltraMaxQty(const QString& examCode) { return maxQty(ExamCatalogue::Ultrasound, examCode); }

} // namespace requests
