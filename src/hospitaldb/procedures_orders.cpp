// Exam requests: prices by rate class, the pending check, laboratory
// profiles and specimens, the cash-basis state of the other departments, and
// the admission's transplant and dialysis state.

#include "hospitaldb/procedures.h"

namespace hospitaldb {

namespace {

bool isVisit(const QString& adm) { return adm.endsWith(QLatin1Char('B'), Qt::CaseInsensitive); }

// STATION..Nurse_GetExamAmount 'department','rate class','exam code'
// The exam's rate for the class letter: laboratory, x-ray and ultrasound from
// their catalogues (classes A to E), every other department from its other
// revenue items (A to H).  No row for an unknown exam, a letter outside the
// catalogue's classes, or a rate not set.
db::Recordset examAmount(db::Connection& c, const QVariantList& a)
{
    const QString dept = arg(a, 0).toUpper();
    const QString letter = arg(a, 1).toUpper();
    const QString code = arg(a, 2);
    struct Catalogue {
        const char* dept;
        const char* table;
        const char* key;
    };
    static const Catalogue own[] = {{"LB", "BUILD_FILE.tbCoLabExam", "LabexamID"},
                                    {"XR", "BUILD_FILE.tbCoXrayExam", "XrayexamID"},
                                    {"US", "BUILD_FILE.tbCoultraExam", "UltraexamID"}};
    for (const Catalogue& k : own) {
        if (dept != QLatin1String(k.dept))
            continue;
        if (letter.size() != 1 || letter[0] < QLatin1Char('A') || letter[0] > QLatin1Char('E'))
            return db::Recordset();
        return c.native(QStringLiteral("SELECT Rate%1 AS Amount FROM %2 WHERE %3 = ? AND Rate%1 IS NOT NULL")
                            .arg(letter, QLatin1String(k.table), QLatin1String(k.key)),
                        {code});
    }
    if (letter.size() != 1 || letter[0] < QLatin1Char('A') || letter[0] > QLatin1Char('H'))
        return db::Recordset();
    return c.native(QStringLiteral("SELECT Rate%1 AS Amount FROM BUILD_FILE.tbCoOtherRevenue"
                                   " WHERE OtherSectionID = ? AND otherrevenueid = ? AND Rate%1 IS NOT NULL")
                        .arg(letter),
                    {dept, code});
}

// STATION..Nurse_CheckExamStatus 'admission #','exam code','department'
// A row while a request of that exam is pending for the admission: the
// newest one's request date.
db::Recordset examStatus(db::Connection& c, const QVariantList& a)
{
    return c.native(QStringLiteral("SELECT RequestDate AS Requestdate FROM STATION.tbNurseCommunicationFile"
                                   " WHERE IDNum = ? AND ItemID = ? AND RevenueID = ? AND IFNULL(RecordStatus, '') = ''"
                                   " ORDER BY RequestSeq DESC LIMIT 1"),
                    {arg(a, 0), arg(a, 1), arg(a, 2)});
}

// STATION..sp_Nurse_Get_ProfileList 'exam code'
// One row per member of the laboratory profile, in member order; no row when
// the exam is not a profile.
db::Recordset profileList(db::Connection& c, const QVariantList& a)
{
    return c.native(QStringLiteral("SELECT TRIM(l.ExamID) AS ExamID, IFNULL(m.Description, '') AS ExamName,"
                                   " TRIM(l.ProfileID) AS ProfileID, IFNULL(p.Description, '') AS ProfileName"
                                   " FROM BUILD_FILE.tbCoLabProfile l"
                                   " LEFT JOIN BUILD_FILE.tbCoLabExam m ON m.LabexamID = l.ExamID"
                                   " LEFT JOIN BUILD_FILE.tbCoLabExam p ON p.LabexamID = l.ProfileID"
                                   " WHERE l.ProfileID = ? ORDER BY l.SortOrder, l.ExamID"),
                    {arg(a, 0)});
}

// STATION..sp_Nurse_Check_OtherDept_If_CashBasis 'admission #','department'
// One row for every known department: CashBasis 1 when the admission is held
// on cash basis for it, else 0, and the department's name.
db::Recordset otherDeptCashBasis(db::Connection& c, const QVariantList& a)
{
    return c.native(QStringLiteral("SELECT CASE WHEN EXISTS (SELECT 1 FROM PATIENT_DATA.tbPatientDeptCashBasis d"
                                   "   WHERE d.IDNum = ? AND d.RevenueID = r.RevenueID AND d.IsCashBasis = 1)"
                                   "  THEN 1 ELSE 0 END AS CashBasis, IFNULL(r.Description, '') AS Department"
                                   " FROM BUILD_FILE.tbCoRevenueCode r WHERE r.RevenueID = ?"),
                    {arg(a, 0), arg(a, 1)});
}

// STATION..sp_Nurse_GetLabExam_Specimen 'exam code'
// The exam's specimens in order; never one without a code.
db::Recordset labExamSpecimen(db::Connection& c, const QVariantList& a)
{
    return c.native(QStringLiteral("SELECT TRIM(s.SpecimenID) AS Code, IFNULL(s.Description, '') AS Description"
                                   " FROM BUILD_FILE.tbCoLabExamSpecimen e"
                                   " JOIN BUILD_FILE.tbCoSpecimen s ON s.SpecimenID = e.SpecimenID"
                                   " WHERE e.LabexamID = ? AND TRIM(IFNULL(s.SpecimenID, '')) <> ''"
                                   " ORDER BY e.SortOrder, e.SpecimenID"),
                    {arg(a, 0)});
}

// STATION..sp_Nurse_Update_OtherInfo 'admission #','transplant','dialysis','patient type'
// Sets the admission's (or the visit's) transplant and dialysis state.  The
// callers send "I" for every stay, visits too, so "I" lets the admission
// number tell a visit; "O" names an out-patient visit and writes only the
// visits, as the patient type does everywhere: a stay sent as "O" is left
// as it was.
db::Recordset updateOtherInfo(db::Connection& c, const QVariantList& a)
{
    const QString adm = arg(a, 0);
    if (isVisit(adm) || arg(a, 3) == QLatin1String("O"))
        c.nativeExecute(QStringLiteral("UPDATE PATIENT_DATA.tbOutPatient SET transplantID = ?, dialysisID = ? WHERE IDnum = ?"),
                        {arg(a, 1), arg(a, 2), adm});
    else
        c.nativeExecute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET transplantID = ?, dialysisID = ? WHERE IDNum = ?"),
                        {arg(a, 1), arg(a, 2), adm});
    return db::Recordset();
}

// The exam catalogues, each opened by its name alone: every row of its
// view, the chart filtering them.
constexpr const char* kCatalogues[] = {"LaboratoryExams", "XrayExams",  "UltraExams", "OtherExams",
                                       "PTExams",         "CTExams",    "RTSExams",   "AudioExams",
                                       "HSExams",         "NuclearExams", "NeuroExams"};

} // namespace

void registerOrdersProcedures()
{
    for (const char* name : kCatalogues) {
        const QString view = QStringLiteral("SELECT * FROM STATION.") + QLatin1String(name);
        db::Connection::registerProcedure(QStringLiteral("STATION..") + QLatin1String(name),
                                          [view](db::Connection& c, const QVariantList&) { return c.native(view); });
    }
    db::Connection::registerProcedure(QStringLiteral("STATION..Nurse_GetExamAmount"), examAmount);
    db::Connection::registerProcedure(QStringLiteral("STATION..Nurse_CheckExamStatus"), examStatus);
    db::Connection::registerProcedure(QStringLiteral("STATION..sp_Nurse_Get_ProfileList"), profileList);
    db::Connection::registerProcedure(QStringLiteral("STATION..sp_Nurse_Check_OtherDept_If_CashBasis"), otherDeptCashBasis);
    db::Connection::registerProcedure(QStringLiteral("STATION..sp_Nurse_GetLabExam_Specimen"), labExamSpecimen);
    db::Connection::registerProcedure(QStringLiteral("STATION..sp_Nurse_Update_OtherInfo"), updateOtherInfo);
}

} // namespace hospitaldb
