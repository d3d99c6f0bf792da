// What the request dialogs look up while a request is filled in.

#include "core/globals.h"
#include "requests/requestlookups.h"
#include "support/testhospital.h"

#include <QRadioButton>

namespace {

using namespace requests;

// Fixture for the look-ups run against the test hospital's data. Tests change catalogue rows with
// exec() before calling the look-up, so each expectation depends on the seeded row plus the UPDATE
// at the top of its test.
class Lookups : public TestHospital {
protected:
    // The fixed time is set through a static call and would outlast the test, so it is dropped
    // here before the base fixture tears down; otherwise later tests could still read a December
    // 2026 clock.
    void TearDown() override
    {
        db::ServerClock::reset();
        TestHospital::TearDown();
    }
    void exec(const QString& sql) { conn().execute(sql); }
};

// The specimen code comes back twice, through the reference argument and in core::RequestDetails,
// and both must agree.
TEST_F(Lookups, SpecimenOfALaboratoryExam)
{
    struct Case {
        const char* exam;
        QString description, code;
        bool many;
    };
    // The padded " CBC " must still match. An exam without a specimen (PRBC) and an unknown one
    // (NOPE) give the same "None" and "0", so a caller cannot tell them apart. GS has several
    // specimens: text and code are left empty and only the flag reports it.
    const Case cases[] = {
        {" CBC ", QStringLiteral("WHOLE BLOOD (EDTA)"), QStringLiteral("BLD"), false},
        {"PRBC", QStringLiteral("None"), QStringLiteral("0"), false},
        {"GS", QString(), QString(), true},
        {"NOPE", QStringLiteral("None"), QStringLiteral("0"), false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.exam);
        // Both places start as "old", so a path that forgets to overwrite either one fails, even
        // where the expected code is empty.
        QString code = QStringLiteral("old");
        core::RequestDetails.SpecimenCode = QStringLiteral("old");
        EXPECT_EQ(Get_LabSpecimen(QLatin1String(k.exam), code), k.description);
        EXPECT_EQ(code, k.code);
        EXPECT_EQ(core::RequestDetails.SpecimenCode, k.code);
        EXPECT_EQ(core::RequestDetails.HasManySpecimens, k.many);
    }
}

TEST_F(Lookups, StatOptionByFlagServerHourAndWeekday)
{
    // With its flag blanked, CRP has no fixed choice and the clock decides.
    exec(QStringLiteral("UPDATE BUILD_FILE..tbCoLabExam SET stat = '' WHERE LabexamID = 'CRP'"));
    const QDate wednesday(2026, 12, 16), saturday(2026, 12, 19);
    struct Case {
        const char* exam;
        QDateTime at;
        bool found, stat, routineEnabled, statEnabled;
    };
    // For an open flag the limit is exclusive: 17:00:00 on a Wednesday is still routine, 17:00:01
    // selects STAT. On Saturday even 08:00 selects STAT. A fixed flag overrides the clock both
    // ways: ABG is STAT on a weekday morning, ENBS routine on a Saturday evening.
    const Case cases[] = {
        {"CRP", QDateTime(wednesday, QTime(17, 0, 0)), true, false, true, true},
        {"CRP", QDateTime(wednesday, QTime(17, 0, 1)), true, true, true, true},
        {"CBC", QDateTime(wednesday, QTime(8, 0, 0)), true, false, true, true}, // null flag: open
        {"CBC", QDateTime(saturday, QTime(8, 0, 0)), true, true, true, true},
        {"ABG", QDateTime(wednesday, QTime(8, 0, 0)), true, true, false, true},  // always STAT
        {"ENBS", QDateTime(saturday, QTime(20, 0, 0)), true, false, true, false}, // never STAT
        {"CBC ", QDateTime(wednesday, QTime(8, 0, 0)), true, false, true, true}, // sent as given
        {"NOPE", QDateTime(wednesday, QTime(8, 0, 0)), false, false, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.exam) + " " + k.at.toString().toStdString());
        db::ServerClock::setFixed(k.at);
        const LabStatOption o = Get_LabStatOption(QLatin1String(k.exam));
        EXPECT_EQ(o.found, k.found);
        // For an exam not found only the found flag is checked; the remaining values in its row
        // are not compared.
        if (!k.found)
            continue;
        EXPECT_EQ(o.selectStat, k.stat);
        EXPECT_EQ(o.routineEnabled, k.routineEnabled);
        EXPECT_EQ(o.statEnabled, k.statEnabled);
    }

    // On the dialog's options; an exam not catalogued leaves them alone.
    QRadioButton routine, stat;
    // These buttons share no parent or group, so Qt does not make them exclusive: checking one
    // leaves the other as it was.
    routine.setChecked(true);
    db::ServerClock::setFixed(QDateTime(wednesday, QTime(9, 0)));
    Set_LabStatOption(QStringLiteral("ABG"), &routine, &stat);
    EXPECT_TRUE(stat.isChecked());
    EXPECT_FALSE(routine.isEnabled());
    // Run after ABG on purpose: a reset to the defaults would enable Routine again and show up
    // here.
    Set_LabStatOption(QStringLiteral("NOPE"), &routine, &stat);
    EXPECT_TRUE(stat.isChecked());
    EXPECT_FALSE(routine.isEnabled());
}

TEST_F(Lookups, MaximumQuantityOnlyForAProcedureWithAnOpenQuantity)
{
    // Each row breaks one condition: CRP has a maximum of 5 but a closed quantity, NA an open
    // quantity but no maximum. Both must fall back to 1.
    exec(QStringLiteral("UPDATE BUILD_FILE..tbCoLabExam SET Isprocedure = 1, Openquantity = 0, MaxQty = 5 WHERE LabexamID = 'CRP'"));
    exec(QStringLiteral("UPDATE BUILD_FILE..tbCoLabExam SET Isprocedure = 1, Openquantity = 1, MaxQty = NULL WHERE LabexamID = 'NA'"));
    EXPECT_EQ(Get_LabMaxQty(QStringLiteral(" CBG ")), 8);
    EXPECT_EQ(Get_LabMaxQty(QStringLiteral("CRP")), 1);
    EXPECT_EQ(Get_LabMaxQty(QStringLiteral("NA")), 1); // no maximum recorded
    EXPECT_EQ(Get_LabMaxQty(QStringLiteral("NOPE")), 1);
    EXPECT_EQ(Get_XrayMaxQty(QStringLiteral("LINE")), 3);
    EXPECT_EQ(Get_XrayMaxQty(QStringLiteral("CXR")), 1);
    EXPECT_EQ(Get_UltraMaxQty(QStringLiteral("LUS")), 2);
}

TEST_F(Lookups, TransplantAndDialysisAreWrittenToTheAdmissionOrVisit)
{
    core::TransplantID = QStringLiteral("1");
    core::DialysisID = QStringLiteral("2");
    // Only the number is passed; the two values are read from the core globals set above. The
    // trailing blank must not keep the row from being found.
    Update_OtherInfo(QStringLiteral("2611001 "));
    db::Recordset a = conn().query(QStringLiteral("Select transplantID, dialysisID From PATIENT_DATA..tbPatient2 Where IDNum = '2611001'"));
    EXPECT_EQ(a.text(QStringLiteral("transplantID")), QStringLiteral("1"));
    EXPECT_EQ(a.text(QStringLiteral("dialysisID")), QStringLiteral("2"));
    // Any seeded visit will do, so its number is read from the table rather than written here.
    db::Recordset visit = conn().query(QStringLiteral("Select IDnum From PATIENT_DATA..tbOutPatient"));
    ASSERT_FALSE(visit.eof());
    const QString id = visit.text(QStringLiteral("IDnum"));
    Update_OtherInfo(id);
    db::Recordset v = conn().query(QStringLiteral("Select transplantID From PATIENT_DATA..tbOutPatient Where IDnum = ?"), {id});
    EXPECT_EQ(v.text(QStringLiteral("transplantID")), QStringLiteral("1"));

    // The patient type "O" names a visit: a stay sent as "O" keeps its state,
    // a visit sent as "O" takes it.
    conn().call(QStringLiteral("STATION..sp_Nurse_Update_OtherInfo"),
                {QStringLiteral("2611001"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("O")});
    // The stay held "1" and "0" was sent, so reading "1" proves the row was not touched.
    db::Recordset stay = conn().query(QStringLiteral("Select transplantID From PATIENT_DATA..tbPatient2 Where IDNum = '2611001'"));
    EXPECT_EQ(stay.text(QStringLiteral("transplantID")), QStringLiteral("1"));
    // The visit held "1" for transplant, so "0" and "1" show that the call overwrites and does not
    // mix up the two columns.
    conn().call(QStringLiteral("STATION..sp_Nurse_Update_OtherInfo"),
                {id, QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("O")});
    db::Recordset v2 = conn().query(QStringLiteral("Select transplantID, dialysisID From PATIENT_DATA..tbOutPatient Where IDnum = ?"), {id});
    EXPECT_EQ(v2.text(QStringLiteral("transplantID")), QStringLiteral("0"));
    EXPECT_EQ(v2.text(QStringLiteral("dialysisID")), QStringLiteral("1"));
}

} // namespace
