#include "core/reports.h"
#include "core/shared.h"
#include "support/testhospital.h"

namespace {

class RecordsProcedures : public TestHospital {
protected:
    db::Recordset allergies(const char* hosp)
    {
        return conn().native(QStringLiteral("SELECT * FROM PATIENT_DATA.tbMasterAllergies WHERE Hospnum = ?"), {QLatin1String(hosp)});
    }
    db::Recordset profile(const char* hosp, const char* adm)
    {
        return conn().native(QStringLiteral("SELECT * FROM STATION.tbNurseProfile WHERE Hospnum = ? AND IDNum = ?"),
                             {QLatin1String(hosp), QLatin1String(adm)});
    }
    int count(const char* table)
    {
        return conn().native(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(QLatin1String(table))).integer(QStringLiteral("n"));
    }
    // The 27 values of a profile save, each value its own text.
    static QVariantList profileValues(const QString& hosp, const QString& adm, const QString& date = QStringLiteral("03/07/2027 02:05:09 PM"))
    {
        QVariantList v{hosp, adm};
        for (int i = 3; i <= 27; ++i)
            v << QStringLiteral("v%1").arg(i);
        v[23] = date;
        return v;
    }
};

TEST_F(RecordsProcedures, AllergiesOneRowPerPatientKeptAsTyped)
{
    const QString others = QStringLiteral("Latex: hives\r\nTape, 'paper' only ");
    conn().call(QStringLiteral("STATION..Nurse_Save_Allergy"),
                {QStringLiteral(" 100270 "), QStringLiteral("F2"), QStringLiteral("M1 "), QString(), QString(), QString(), others});
    db::Recordset r = allergies("100270");
    ASSERT_EQ(r.recordCount(), 1);
    EXPECT_EQ(r.text(QStringLiteral("Hospnum")), QStringLiteral("100270"));
    EXPECT_EQ(r.text(QStringLiteral("AllergyID1")), QStringLiteral("F2"));
    EXPECT_EQ(r.text(QStringLiteral("AllergyID2")), QStringLiteral("M1"));
    EXPECT_EQ(r.text(QStringLiteral("AllergyID3")), QString());
    EXPECT_EQ(r.text(QStringLiteral("Others")), others);

    // The next save replaces the row, whatever the blanks around the number.
    const int before = count("PATIENT_DATA.tbMasterAllergies");
    conn().call(QStringLiteral("STATION..Nurse_Save_Allergy"),
                {QStringLiteral("100270"), QStringLiteral("O1"), QString(), QString(), QString(), QString(), QString()});
    EXPECT_EQ(count("PATIENT_DATA.tbMasterAllergies"), before);
    r = allergies("100270");
    EXPECT_EQ(r.text(QStringLiteral("AllergyID1")), QStringLiteral("O1"));
    EXPECT_EQ(r.text(QStringLiteral("AllergyID2")), QString());
    EXPECT_EQ(r.text(QStringLiteral("Others")), QString());

    EXPECT_THROW(conn().call(QStringLiteral("STATION..Nurse_Save_Allergy"), {QStringLiteral("  ")}), db::Error);
}

TEST_F(RecordsProcedures, ProfileValuesGoToTheirColumns)
{
    conn().call(QStringLiteral("STATION..Nurse_Save_Profile"), profileValues(QStringLiteral("100270 "), QStringLiteral(" 2611005")));
    db::Recordset r = profile("100270", "2611005");
    ASSERT_EQ(r.recordCount(), 1);
    // Value number -> column, as the chart sends them.
    const std::pair<int, const char*> map[] = {
        {3, "BriefHistory"}, {4, "PEskin"}, {5, "PEheadneck"}, {6, "PEthorax"}, {7, "PEabdomen"}, {8, "PEextremeties"},
        {9, "PElympnodes"}, {10, "PEgenitalia"}, {11, "PErectal"}, {12, "PEneurological"}, {13, "PH1"}, {14, "PH2"},
        {15, "PH3"}, {16, "PH4"}, {17, "PSH1"}, {18, "PSH2"}, {19, "PSH3"}, {20, "FH1"}, {21, "FH2"}, {22, "FH3"},
        {23, "FH4"}, {25, "UpdatedBy"}, {26, "Others"}, {27, "PEOthers"},
    };
    for (const auto& [n, column] : map)
        EXPECT_EQ(r.text(QLatin1String(column)), QStringLiteral("v%1").arg(n)) << column;
    EXPECT_EQ(r.dateTime(QStringLiteral("UpdatedDate")), QDateTime(QDate(2027, 3, 7), QTime(14, 5, 9)));
    EXPECT_EQ(r.text(QStringLiteral("IDNum")), QStringLiteral("2611005"));

    // A second save of the same admission replaces it; another admission of
    // the same patient has its own row.
    QVariantList again = profileValues(QStringLiteral("100270"), QStringLiteral("2611005"));
    again[2] = QStringLiteral("Second save");
    conn().call(QStringLiteral("STATION..Nurse_Save_Profile"), again);
    conn().call(QStringLiteral("STATION..Nurse_Save_Profile"), profileValues(QStringLiteral("100270"), QStringLiteral("2611099")));
    EXPECT_EQ(profile("100270", "2611005").text(QStringLiteral("BriefHistory")), QStringLiteral("Second save"));
    EXPECT_EQ(profile("100270", "2611099").recordCount(), 1);
}

TEST_F(RecordsProcedures, ProfileRefusesABadDateAndRollsBackWithTheCaller)
{
    EXPECT_THROW(conn().call(QStringLiteral("STATION..Nurse_Save_Profile"),
                             profileValues(QStringLiteral("100270"), QStringLiteral("2611005"), QStringLiteral("soon"))),
                 db::Error);
    EXPECT_EQ(profile("100270", "2611005").recordCount(), 0);

    {
        db::Transaction t(conn());
        conn().call(QStringLiteral("STATION..Nurse_Save_Allergy"),
                    {QStringLiteral("100270"), QStringLiteral("F1"), QString(), QString(), QString(), QString(), QString()});
        conn().call(QStringLiteral("STATION..Nurse_Save_Profile"), profileValues(QStringLiteral("100270"), QStringLiteral("2611005")));
        EXPECT_EQ(profile("100270", "2611005").recordCount(), 1); // its own rows, inside the transaction
    } // not committed
    EXPECT_EQ(profile("100270", "2611005").recordCount(), 0);
    EXPECT_EQ(allergies("100270").recordCount(), 0);
}

// The clinical summary template reads the stay from the records the
// procedures and the departments keep.
TEST_F(RecordsProcedures, ClinicalSummaryTemplateShowsTheStay)
{
    core::Load_HospitalInfo();
    struct Case {
        const char* adm;
        QStringList shows, hides;
    };
    const Case cases[] = {
        {"2611001", {"VELTRO TORVAN GENERAL HOSPITAL", "Clinical Summary", "DELA ROSA", "NIC-01", "Male",
                     "SALAZAR, ROBERTO DIMAANO", "Prematurity, 32 weeks", "GENTAMICIN 10MG/ML AMPULE", "4 MG/KG IV Q36H",
                     "respiratory distress syndrome", "CRANIAL ULTRASOUND", "No germinal matrix"},
         {"PHENOBARBITAL", "CT SCAN OF THE HEAD"}},
        {"2611010", {"FERRER", "20 MG/KG IV LOADING DOSE", "CT SCAN OF THE HEAD, PLAIN", "hypoxic-ischemic"},
         {"5 MG/KG IV OD"}}, // requested, not yet issued
        {"2611020B", {"ER/OPD", "DELA ROSA", "No medicines were issued."}, {"NIC-01"}},
        {"2610994", {"IBARRA", "Live-born term baby girl; physiologic jaundice", "HEPATITIS B VACCINE"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.adm);
        core::OpenReport(core::reportPath(QStringLiteral("clinical_summary.rpt")),
                         {QLatin1String(c.adm), core::HospitalSettings.Address1});
        const QString text = core::CurrentReport->text();
        for (const QString& s : c.shows) EXPECT_TRUE(text.contains(s)) << s.toStdString();
        for (const QString& s : c.hides) EXPECT_FALSE(text.contains(s)) << s.toStdString();
    }
    core::CurrentReport.reset();
}

} // namespace
