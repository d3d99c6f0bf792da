// The questions the chart and the request gates ask about an admission, at
// the edges their callers rely on.

#include "chart/admissionflags.h"
#include "chartfixture.h"

namespace {

// Writes rows into the demo hospital's tables, asks the chart's admission questions directly, and
// compares the answers case by case. Where one admission goes through several cases, its row is
// rewritten before each question, so each answer has to come from the table as it stands then. The
// package is asked both directly and through the caption, which has to choose the table itself
// from the admission number.
class AdmissionFlags : public ChartTest {};

TEST_F(AdmissionFlags, ClearedOnlyByAClearanceWithADate)
{
    struct Case {
        const char* what;
        const char* clearDate; // nullptr: no clearance row
        bool cleared;
    };
    const Case cases[] = {
        {"no clearance", nullptr, false},
        {"a request without a date", "NULL", false},
        {"an empty date", "''", false},
        {"cleared", "'2026-01-03 10:00:00'", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The row of the case before goes first; otherwise the case without a clearance would find
        // an old one.
        exec(QStringLiteral("DELETE STATION..tbNurseClearance WHERE IDNum = '2611002'"));
        // The date is put in as SQL text and not bound, so NULL and '' reach the table as two
        // different values.
        if (k.clearDate)
            exec(QStringLiteral("INSERT INTO STATION..tbNurseClearance (IDNum, DeptCode, ClearDate) VALUES ('2611002', 'XR', %1)")
                     .arg(QLatin1String(k.clearDate)));
        // The blanks belong to the test: a padded admission or department must still find its row.
        // The clearance by XR must not count for LB.
        EXPECT_EQ(chart::Check_ClearedDepartment(QStringLiteral(" 2611002 "), QStringLiteral("XR ")), k.cleared);
        EXPECT_FALSE(chart::Check_ClearedDepartment(QStringLiteral("2611002"), QStringLiteral("LB")));
    }
}

TEST_F(AdmissionFlags, CashBasisAndPatientsMedicineFlags)
{
    struct Case {
        QVariant flag;
        bool cashBasis;
        bool patientsMed;
    };
    // One value fills both columns, and the two questions read it in opposite ways: 1 means not on
    // cash basis but patient's medicine, while 0 and NULL both mean cash basis and no patient's
    // medicine.
    for (const Case& k : {Case{1, false, true}, Case{0, true, false}, Case{QVariant(), true, false}}) {
        SCOPED_TRACE(k.flag.toString().toStdString());
        exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET OkeyNICU = ?, PatientsMed = ? WHERE IDNum = '2611002'"),
             {k.flag, k.flag});
        EXPECT_EQ(chart::Check_OkeyNICU(QStringLiteral("2611002")), k.cashBasis);
        EXPECT_EQ(chart::Get_PatientsMed(QStringLiteral("2611002")), k.patientsMed);
    }
    // An out-patient visit has no flags row: neither question says yes.
    EXPECT_FALSE(chart::Check_OkeyNICU(QStringLiteral("2611020B")));
    EXPECT_FALSE(chart::Get_PatientsMed(QStringLiteral("2611020B")));
}

// Only "I" reads the in-patient table, and only an upper-case B makes the
// caption read the out-patient visit's package.
TEST_F(AdmissionFlags, PackagesByPatientType)
{
    // Each admission gets P01 in the in-patient table and P02 in the out-patient table, so the
    // package name that comes back tells which table was read.
    exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, PackageID) VALUES ('2611960b', 'P01'), ('2611961B', 'P01')"));
    exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IDnum, HospNum, PackageID) VALUES ('2611960b', '100231', 'P02'),"
                        " ('2611961B', '100231', 'P02')"));
    const QString inPatient = chart::Get_AdmissionPackage(QStringLiteral("2611960b"), QStringLiteral("I"));
    const QString outPatient = chart::Get_AdmissionPackage(QStringLiteral("2611960b"), QStringLiteral("i"));
    // One empty name would still differ from the other, and every caption ends with an empty text,
    // so both names must be found before the comparisons below mean anything.
    ASSERT_FALSE(inPatient.isEmpty());
    ASSERT_FALSE(outPatient.isEmpty());
    EXPECT_NE(inPatient, outPatient);
    EXPECT_EQ(chart::Get_AdmissionPackage(QStringLiteral("2611960b"), QStringLiteral("O")), outPatient);
    EXPECT_TRUE(chart::Get_AdmissionPackage(QStringLiteral("2611999"), QStringLiteral("I")).isEmpty());

    // The caption gets no patient type: the small b leads to the in-patient package P01, the
    // capital B to the out-patient package P02.
    EXPECT_TRUE(chart::BuildPatientCaption(QStringLiteral("2611960b")).caption.endsWith(QStringLiteral("Executive Package Type : ") + inPatient));
    EXPECT_TRUE(chart::BuildPatientCaption(QStringLiteral("2611961B")).caption.endsWith(QStringLiteral("Executive Package Type : ") + outPatient));
}

} // namespace
