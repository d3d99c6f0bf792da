// Diagnostic results: the radiology result of a request and its print
// staging, the result lists of the heart station and the other clinical
// departments, a heart-station package's exams, the laboratory results by
// day, and the ECG and pulmonary report staging.  Nothing here runs in a
// transaction of its own.

#include "hospitaldb/procedures.h"

namespace hospitaldb {

namespace {

// The radiology result tables by the procedure's own department numbers:
// 1 x-ray, 2 CT, 3 ultrasound.
const char* radiologyTable(int kind)
{
    switch (kind) {
    case 1: return "RADIOLOGY.tbXRResult";
    case 2: return "RADIOLOGY.tbCTResult";
    case 3: return "RADIOLOGY.tbUlResult";
    default: return nullptr;
    }
}

// STATION..sp_Nurse_Get_RadiologyResults 'request',kind
db::Recordset radiologyResult(db::Connection& c, const QVariantList& a)
{
    const char* table = radiologyTable(static_cast<int>(numberArg(a, 1)));
    if (!table)
        throw db::Error(QStringLiteral("sp_Nurse_Get_RadiologyResults: no radiology department %1.").arg(arg(a, 1)));
    return c.native(QStringLiteral("SELECT * FROM %1 WHERE Requestnum = ?").arg(QLatin1String(table)), {arg(a, 0)});
}

// RADIOLOGY..SPRADIO_ResultPrint, 24 values: one staged row, keyed by the
// user (value 18) and the admission (value 8), both stored trimmed.
db::Recordset stageRadiologyResult(db::Connection& c, const QVariantList& a)
{
    if (a.size() != 24)
        throw db::Error(QStringLiteral("SPRADIO_ResultPrint: 24 values expected, %1 given.").arg(a.size()));
    QVariantList v{arg(a, 17), arg(a, 7)};
    for (int i : {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 19, 20, 21, 22, 23})
        v << rawArg(a, i);
    c.nativeExecute(QStringLiteral("INSERT INTO RADIOLOGY.tbRadioResult (UserID, AdmNum, PatientName, HospNum, AttendingDoctor,"
                                   " ExamName, CivilStatus, Age, Sex, XrayNum, RoomID, ExamDate, Interpretation, Radiologist,"
                                   " Address, TelNum, XrayNum2, ControlNum, Radiologist2, Remarks, Blank21, RadCode, Radiologist3,"
                                   " Radiologist4) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    v);
    return {};
}

// The department results of an admission, newest first, with the request
// line that asked for each (the exam's name and the request date).
// The admission and the department are bound, in that order.
QString departmentResults(const QString& columns)
{
    return QStringLiteral("SELECT ") + columns +
           QStringLiteral(" FROM STATION.tbNurseDeptResult r"
                          " LEFT OUTER JOIN STATION.tbNurseCommunicationFile c ON c.Requestnum = r.Requestnum"
                          " LEFT OUTER JOIN BUILD_FILE.tbCoDoctor d ON d.DoctorID = r.DoctorID"
                          " WHERE r.IDNum = ? AND r.RevenueID = ? ORDER BY r.ResultDate DESC, r.Requestnum DESC");
}

const QString kExamName = QStringLiteral("IFNULL(c.Description, r.ItemID)");

db::Recordset heartResults(db::Connection& c, const QVariantList& a)
{
    // The attending doctor is the one who asked for the exam, else the
    // admission's first attending doctor.
    const QString sql = QStringLiteral(
        "r.Requestnum AS \"Request No.\", %1 AS \"EXAMINATION NAME\", c.RequestDate AS \"TRANS. DATE\","
        " r.ResultDate AS \"RESULT DATE\", r.FormType AS Form,"
        " (SELECT %2 FROM BUILD_FILE.tbCoDoctor a WHERE a.DoctorID = IFNULL(NULLIF(c.DoctorID, ''),"
        "   (SELECT p.AttendingDr1 FROM PATIENT_DATA.tbPatient p WHERE p.IDNum = r.IDNum))) AS \"ATTN. DOCTOR\","
        " CASE WHEN d.DoctorID IS NULL THEN NULL ELSE %3 END AS CARDIOLOGIST")
                            .arg(kExamName, doctorNameSql("a"), doctorNameSql("d"));
    return c.native(departmentResults(sql), {arg(a, 0), QStringLiteral("HS")});
}

db::Recordset rehabResults(db::Connection& c, const QVariantList& a)
{
    return c.native(departmentResults(QStringLiteral("r.RefNo AS \"REF. NO\", r.Requestnum AS \"REQ. NO\", %1 AS \"EXAM. NAME\","
                                                     " r.ResultDate AS \"RESULT DATE\", r.Result AS result,"
                                                     " r.InitialEvaluation AS INITIALEVALUATION, r.Endorsement AS Endorsement")
                                          .arg(kExamName)),
                    {arg(a, 0), QStringLiteral("PT")});
}

QString readerColumns()
{
    return QStringLiteral("r.Requestnum AS \"TRANS. NO.\", %1 AS \"EXAM. NAME\", c.RequestDate AS \"TRANS. DATE\","
                          " r.ResultDate AS \"RESULT DATE\", d.Lastname AS \"DR. LASTNAME\", d.Firstname AS \"DR. FIRSTNAME\","
                          " d.Middlename AS \"Dr. MiddleName\", r.Interpretation AS Interpretation")
        .arg(kExamName);
}

db::Recordset nuclearResults(db::Connection& c, const QVariantList& a)
{
    return c.native(departmentResults(readerColumns()), {arg(a, 0), QStringLiteral("NU")});
}

db::Recordset pulmonaryResults(db::Connection& c, const QVariantList& a)
{
    return c.native(departmentResults(readerColumns()), {arg(a, 0), QStringLiteral("PA")});
}

db::Recordset neurologyResults(db::Connection& c, const QVariantList& a)
{
    return c.native(departmentResults(QStringLiteral("r.ItemID AS Code, %1 AS Description, c.RequestDate AS \"Request Date/Time\","
                                                     " r.ChargeSlip AS \"Charge Slip\", r.Requestnum AS \"Request No.\","
                                                     " r.Section AS Section, r.FileNumber AS \"File Number\"")
                                          .arg(kExamName)),
                    {arg(a, 0), QStringLiteral("NE")});
}

// STATION..sp_Nurse_HS_Result_PackageExams 'adm','package request': the
// package's member exams in the order they were requested, with their
// result forms (NULL while a member has no result).
db::Recordset packageExams(db::Connection& c, const QVariantList& a)
{
    return c.native(QStringLiteral("SELECT r.FormType AS FormType, m.Requestnum AS REQUESTNUM"
                                   " FROM STATION.tbNurseCommunicationFile m"
                                   " LEFT OUTER JOIN STATION.tbNurseDeptResult r ON r.Requestnum = m.Requestnum AND r.RevenueID = 'HS'"
                                   " WHERE m.IDNum = ? AND m.ParentRequestnum = ? AND m.RevenueID = 'HS'"
                                   " AND m.Requestnum <> m.ParentRequestnum ORDER BY m.RequestSeq"),
                    {arg(a, 0), arg(a, 1)});
}

// The laboratory results the tabular layout shows: verified, with a number.
const char* const kNumericLabResults = "l.IDNum = ? AND l.VerifiedDate IS NOT NULL AND l.Result IS NOT NULL";

// STATION..sp_Nurse_GetPatient_LabResult_MaxCol 'adm': the first result day
// and the number of days up to the last; no row without results.
db::Recordset labDays(db::Connection& c, const QVariantList& a)
{
    return c.native(QStringLiteral("SELECT CAST(julianday(date(MAX(l.ResultDate))) - julianday(date(MIN(l.ResultDate))) + 1 AS INTEGER)"
                                   " AS maxcol, date(MIN(l.ResultDate)) || ' 00:00:00' AS StartDate"
                                   " FROM LABORATORY.tbLabResult l WHERE %1 HAVING COUNT(*) > 0")
                        .arg(QLatin1String(kNumericLabResults)),
                    {arg(a, 0)});
}

// STATION..sp_Nurse_GetPatient_LabResult_NormalValues 'adm': by section,
// exam and result date, so that a section's rows and an exam's rows come
// together.
db::Recordset labValues(db::Connection& c, const QVariantList& a)
{
    return c.native(QStringLiteral("SELECT IFNULL(s.SectionName, l.SectionID) AS Section, IFNULL(e.Description, l.LabExamID) AS Exam,"
                                   " IFNULL(l.NormalValue, '') AS NormalValue, l.ResultDate AS Resultdate, l.Result AS result,"
                                   " l.LabExamID AS LabExamID FROM LABORATORY.tbLabResult l"
                                   " LEFT OUTER JOIN BUILD_FILE.tbCoLabExam e ON e.LabexamID = l.LabExamID"
                                   " LEFT OUTER JOIN BUILD_FILE.tbCoLabSection s ON s.SectionID = l.SectionID"
                                   " WHERE %1 ORDER BY Section, Exam, l.ResultDate, l.ResultSeq")
                        .arg(QLatin1String(kNumericLabResults)),
                    {arg(a, 0)});
}

// Lab_view_patientexams 'hospital #': the patient's verified laboratory
// results of every admission, newest first, in the result viewer's layout.
db::Recordset patientLabExams(db::Connection& c, const QVariantList& a)
{
    return c.native(QStringLiteral("SELECT l.Requestnum AS REQUESTNUM, l.ResultDate AS Resultdate, l.LabExamID AS LabExamID,"
                                   " IFNULL(e.Description, l.LabExamID) AS LabExam, IFNULL(s.SectionName, l.SectionID) AS SectionName,"
                                   " l.Reference AS Reference, l.IDNum AS IDNum FROM LABORATORY.tbLabResult l"
                                   " LEFT OUTER JOIN BUILD_FILE.tbCoLabExam e ON e.LabexamID = l.LabExamID"
                                   " LEFT OUTER JOIN BUILD_FILE.tbCoLabSection s ON s.SectionID = l.SectionID"
                                   " WHERE l.HospNum = ? AND l.VerifiedDate IS NOT NULL ORDER BY l.ResultDate DESC, l.ResultSeq"),
                    {arg(a, 0)});
}

// sp_hrtsearchresult 'kind','request': the heart-station or pulmonary
// result of the request, with its ECG and pulmonary details.
db::Recordset heartSearch(db::Connection& c, const QVariantList& a)
{
    return c.native(QStringLiteral("SELECT * FROM STATION.tbNurseDeptResult WHERE Requestnum = ? AND RevenueID IN ('HS', 'PA')"),
                    {arg(a, 1)});
}

// Nurse_addecg_rep, 21 values, and Nurse_addpulmo_rep, 12 values: one
// staged report row each, the values as sent.
db::Recordset stageEcg(db::Connection& c, const QVariantList& a)
{
    QVariantList v;
    for (int i = 0; i < 21; ++i)
        v << rawArg(a, i);
    c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseECGReport (rhythm, atrial, ventric, pwave, pr_inter, qrs, st_seg, twave,"
                                   " qt_inter, interpret, PatientName, IDNum, Age, ResultDate, ExamTime, RoomID, AttendingDoctor,"
                                   " Cardiologist, ResidentID, bp, WT) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    v);
    return {};
}

db::Recordset stagePulmonary(db::Connection& c, const QVariantList& a)
{
    QVariantList v;
    for (int i = 0; i < 12; ++i)
        v << rawArg(a, i);
    c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbNursePulmoReport (PatientName, Age, Column10, RoomID, Sex, AttendingDoctor,"
                                   " Transtime, Height, ResultDate, Result, Cardiologist, IDNum)"
                                   " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    v);
    return {};
}

} // namespace

void registerResultsProcedures()
{
    db::Connection::registerProcedure(QStringLiteral("STATION..sp_Nurse_Get_RadiologyResults"), radiologyResult);
    db::Connection::registerProcedure(QStringLiteral("RADIOLOGY..SPRADIO_ResultPrint"), stageRadiologyResult);
    db::Connection::registerProcedure(QStringLiteral("STATION..Nurse_GetHrt"), heartResults);
    db::Connection::registerProcedure(QStringLiteral("STATION..Nurse_GetPT"), rehabResults);
    db::Connection::registerProcedure(QStringLiteral("STATION..Nurse_GetNuclear"), nuclearResults);
    db::Connection::registerProcedure(QStringLiteral("STATION..Nurse_GetPulmo"), pulmonaryResults);
    db::Connection::registerProcedure(QStringLiteral("STATION..Nurse_GetNeuro"), neurologyResults);
    db::Connection::registerProcedure(QStringLiteral("STATION..sp_Nurse_HS_Result_PackageExams"), packageExams);
    db::Connection::registerProcedure(QStringLiteral("STATION..sp_Nurse_GetPatient_LabResult_MaxCol"), labDays);
    db::Connection::registerProcedure(QStringLiteral("STATION..sp_Nurse_GetPatient_LabResult_NormalValues"), labValues);
    // Called without a database name: they run in the default database.
    db::Connection::registerProcedure(QStringLiteral("STATION..sp_hrtsearchresult"), heartSearch);
    db::Connection::registerProcedure(QStringLiteral("STATION..Lab_view_patientexams"), patientLabExams);
    db::Connection::registerProcedure(QStringLiteral("STATION..Nurse_addecg_rep"), stageEcg);
    db::Connection::registerProcedure(QStringLiteral("STATION..Nurse_addpulmo_rep"), stagePulmonary);
}

} // namespace hospitaldb
