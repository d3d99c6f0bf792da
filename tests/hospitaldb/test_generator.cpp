/*
 * Fills a temporary hospital database with generated admissions and checks the result with plain
 * counts and joins. Both tests keep the same order: open, load the demo data, then generate, since
 * the generated rows are judged beside the demo rows. Generated admissions are told apart by
 * numbers beginning with 9.
 */
#include "hospitaldb/hospitaldb.h"
#include "hospitaldb/procedures.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every variant has the same shape; another variant other content.
TEST(LargeHospital, GeneratesAdmissionsOnTopOfTheDemoHospital)
{
    // One entry per variant in loop order, compared once all the databases have been built.
    QStringList censusNames;
    // 4000000000 is above 2147483647, so the last run uses a variant that a signed 32-bit int
    // could not hold.
    for (const unsigned variant : {0u, 7u, 4000000000u}) {
        SCOPED_TRACE(variant);
        QTemporaryDir dir;
        auto c = hospitaldb::open(dir.path());
        hospitaldb::loadDemoData(*c, {});
        auto count = [&](const char* sql) { return c->query(QString::fromLatin1(sql)).integer(QStringLiteral("n")); };
        // Counted before generating, so the checks measure what was added and do not depend on the
        // size of the demo data.
        const int demoAdmissions = count("select count(*) as n from PATIENT_DATA..tbPatient");
        const int demoAtStation = count("select count(*) as n from PATIENT_DATA..tbPatient where StationID = 'NIC' and DcrDate is null");

        hospitaldb::generateLargeHospital(*c, 600, 25, 400, variant);

        EXPECT_EQ(count("select count(*) as n from PATIENT_DATA..tbPatient"), demoAdmissions + 600);
        // The lower case and trailing blank must match the same rows as 'NIC' did in the count
        // before generating.
        EXPECT_EQ(count("select count(*) as n from PATIENT_DATA..tbPatient where StationID = 'nic ' and DcrDate is null"), demoAtStation + 25);
        // Every admission has its second row and belongs to a patient.
        EXPECT_EQ(count("select count(*) as n from PATIENT_DATA..tbPatient p where not exists"
                        " (select 1 from PATIENT_DATA..tbPatient2 q where q.IDNum = p.IDNum)"),
                  0);
        EXPECT_EQ(count("select count(*) as n from PATIENT_DATA..tbPatient p where not exists"
                        " (select 1 from PATIENT_DATA..tbMaster m where m.HospNum = p.HospNum)"),
                  0);
        // Discharged stays end after they began.
        EXPECT_EQ(count("select count(*) as n from PATIENT_DATA..tbPatient where DcrDate < AdmDate"), 0);
        // Limited to generated admissions not yet discharged, because demo names would be alike in
        // each variant.
        db::Recordset names = c->query(QStringLiteral(
            "select group_concat(m.LastName || ' ' || m.FirstName, ',') as n from PATIENT_DATA..tbPatient p"
            " join PATIENT_DATA..tbMaster m on m.HospNum = p.HospNum where p.IDNum like '9%' and p.DcrDate is null"));
        censusNames << names.text(QStringLiteral("n"));
    }
    EXPECT_NE(censusNames[0], censusNames[1]);
    EXPECT_NE(censusNames[1], censusNames[2]);
}

// The chart's rows of a large hospital are believable: its admissions
// carry the unit's several diagnoses, each with the package that follows it,
// and the demo babies keep theirs.
TEST(LargeHospital, ThePackageFollowsTheDiagnosis)
{
    QTemporaryDir dir;
    auto c = hospitaldb::open(dir.path());
    hospitaldb::loadDemoData(*c, {});
    hospitaldb::generateLargeHospital(*c, 300, 25, 200);
    hospitaldb::generateLargeChartRows(*c, 2);
    auto rows = [&](const char* sql) {
        QStringList found;
        for (db::Recordset r = c->native(QString::fromLatin1(sql)); !r.eof(); r.moveNext())
            found << r.field(0).toString();
        return found;
    };
    // Both comparisons yield 0 or 1, so equal sides mean a mismatch: 1 = 1 is a normal newborn
    // package on a premature baby, 0 = 0 another package on a baby with neither diagnosis.
    const QStringList mismatched = rows(
        "SELECT p.IDNum || ' ' || h.ADMDiagnosis || ': ' || k.Package FROM PATIENT_DATA.tbPatient2 p"
        " JOIN BUILD_FILE.tbCoADmPackage k ON k.PackageID = p.PackageID JOIN PATIENT_DATA.tbPatientHistory h ON h.IDNum = p.IDNum"
        " WHERE (k.Package LIKE '%NORMAL NEWBORN%') = (h.ADMDiagnosis LIKE '%Prematurity%' OR h.ADMDiagnosis LIKE '%low birth weight%')");
    EXPECT_TRUE(mismatched.isEmpty()) << mismatched.join('\n').toStdString();
    EXPECT_GE(rows("SELECT DISTINCT h.ADMDiagnosis FROM PATIENT_DATA.tbPatientHistory h WHERE h.IDNum LIKE '9%'").size(), 6);
    // Without the '9%' filter this covers the demo admissions too.
    EXPECT_TRUE(rows("SELECT p.IDNum FROM PATIENT_DATA.tbPatient p WHERE NOT EXISTS"
                     " (SELECT 1 FROM PATIENT_DATA.tbPatientHistory h WHERE h.IDNum = p.IDNum)")
                    .isEmpty());
}

} // namespace
