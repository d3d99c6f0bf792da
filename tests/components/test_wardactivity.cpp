/*
 * Runs the request, confinement and results components against the demo hospital's database and
 * checks the columns, the row order and which rows are left out. A test hands over the connection
 * string of the fixture's own connection and reads the returned recordset by column name. Where
 * the demo rows are not enough, it writes to the tables with nativeExecute before the call that
 * must see the change. The kind is a text whose meaning belongs to the method: "4" gives vital
 * signs from GetRequests but CT results from GetConfinementResults.
 */
#include "components/wardactivity.h"
#include "support/testhospital.h"

namespace {

using components::clsConfinement;
using components::clsConfinementResults;
using components::clsRequest;

class WardActivityTest : public TestHospital {
protected:
    // The components must read the database that conn() writes to; a string naming another data
    // source makes GetRequests throw.
    QString cs() { return conn().connectionString(); }
    // Walks from the first row, wherever the recordset stood. It works on its own parameter, and
    // the tests rely on the caller's current row staying put: they read r's first row right after
    // calling this.
    static QStringList column(db::Recordset r, const char* name)
    {
        QStringList out;
        for (r.moveFirst(); !r.eof(); r.moveNext())
            out << r.text(QLatin1String(name));
        return out;
    }
    // Binds the pulse before the respiration, while the result shows the respiration first.
    // Temperature and encoder are fixed, so only the values passed in tell readings apart.
    void vitalSign(const char* adm, const char* when, const char* bp, const char* pulse, const char* respiration)
    {
        conn().nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseVitalSigns (IDNum, ReadingDate, BP, Temperature,"
                                            " PulseRate, RespiratoryRate, Encoder) VALUES (?, ?, ?, '36.8', ?, ?, 'N02')"),
                             {adm, when, bp, pulse, respiration});
    }
    clsRequest requests{QStringLiteral("ActRequest"), QStringLiteral("APPSRV01")};
    clsConfinement confinement{QStringLiteral("ActConfinement"), QStringLiteral("APPSRV01")};
    clsConfinementResults results{QStringLiteral("ActConfinementResults"), QStringLiteral("APPSRV01")};
};

TEST_F(WardActivityTest, VitalSignsNewestFirstWithTheirOwnColumns)
{
    conn().nativeExecute(QStringLiteral("DELETE FROM STATION.tbNurseVitalSigns")); // the demo babies' readings
    vitalSign("2611004", "2026-12-10 08:00:00", "60/35", "150", "48");
    vitalSign("2611004", "2026-12-10 14:00:00", "62/38", "146", "44");
    // With equal times the later entry must come first, so 64/40 is expected ahead of 62/38.
    vitalSign("2611004", "2026-12-10 14:00:00", "64/40", "144", "42"); // same minute, entered later
    // Another admission's reading, later than the rest: were the admission not filtered on, 70/45
    // would head the list.
    vitalSign("2611005", "2026-12-10 15:00:00", "70/45", "138", "40");

    // The blanks around the number must not keep the admission from being found.
    db::Recordset r = requests.GetRequests(cs(), QStringLiteral(" 2611004  "), QStringLiteral("4"));
    EXPECT_EQ(r.columns(), (QStringList{"DATE / TIME", "BLOOD PRESSURE", "Temperature", "RESPIRATORY RATE", "PULSE RATE",
                                        "Encoder"}));
    EXPECT_EQ(column(r, "BLOOD PRESSURE"), (QStringList{"64/40", "62/38", "60/35"}));
    // The pulse is stored as the pulse and comes back under its own name.
    EXPECT_EQ(column(r, "PULSE RATE"), (QStringList{"144", "146", "150"}));
    EXPECT_EQ(column(r, "RESPIRATORY RATE"), (QStringList{"42", "44", "48"}));
    EXPECT_EQ(r.field(QStringLiteral("DATE / TIME")).typeId(), QMetaType::QDateTime);
    EXPECT_EQ(r.text(QStringLiteral("Encoder")), QStringLiteral("N02"));

    // No reading is left for this admission after the DELETE, and that is an empty result, not an
    // error.
    EXPECT_TRUE(requests.GetRequests(cs(), QStringLiteral("2611006"), QStringLiteral("4")).isEmpty());
}

TEST_F(WardActivityTest, RefusesAnUnknownKindOrAnotherDatabase)
{
    // Admission and connection are good here, so the kind alone can be what is refused.
    EXPECT_THROW(requests.GetRequests(cs(), QStringLiteral("2611004"), QStringLiteral("9")), db::Error);
    EXPECT_THROW(results.GetConfinementResults(cs(), QStringLiteral("2611004"), QStringLiteral("5")), db::Error);
    // The same admission and kind are accepted in the test above; only the data source differs.
    EXPECT_THROW(requests.GetRequests(QStringLiteral("Provider=Embedded;Data Source=/elsewhere"), QStringLiteral("2611004"),
                                      QStringLiteral("4")),
                 db::Error);
}

TEST_F(WardActivityTest, ConfinementPeriodsOfThePatientUpToTheDateGiven)
{
    // IBARRA was in the nursery from birth and is back now.
    const QDateTime now = db::ServerClock::now().addDays(1);
    // A day ahead of the server's clock, so that stays begun up to the present moment fall within
    // the limit.
    db::Recordset r = confinement.GetConfinementPeriod(cs(), QStringLiteral("100331 "), now);
    EXPECT_EQ(r.columns(), (QStringList{"Admision No.", "Admision Date/Time", "Discharged Date/Time", "Room"}));
    // Newest stay first; the lines below count on 2611011 being the current row and 2610994 the
    // next.
    EXPECT_EQ(column(r, "Admision No."), (QStringList{"2611011", "2610994"}));
    EXPECT_TRUE(r.isNull(QStringLiteral("Discharged Date/Time"))); // still in
    EXPECT_EQ(r.text(QStringLiteral("Room")), QStringLiteral("NIC-03"));
    r.moveNext();
    EXPECT_EQ(r.field(QStringLiteral("Discharged Date/Time")).typeId(), QMetaType::QDateTime);

    // Only the stays begun on or before the date handed in.
    const QDateTime firstStay = r.dateTime(QStringLiteral("Admision Date/Time"));
    // The limit is inclusive: set to the very moment 2610994 began, it keeps that stay and drops
    // the later 2611011.
    EXPECT_EQ(column(confinement.GetConfinementPeriod(cs(), QStringLiteral("100331"), firstStay), "Admision No."),
              QStringList{"2610994"});
    // One second earlier, even the first stay lies beyond the limit.
    EXPECT_TRUE(confinement.GetConfinementPeriod(cs(), QStringLiteral("100331"), firstStay.addSecs(-1)).isEmpty());
    // No date: every stay.
    EXPECT_EQ(confinement.GetConfinementPeriod(cs(), QStringLiteral("100331"), QDateTime()).recordCount(), 2);

    // Out-patient visits are periods too, in the emergency room.
    db::Recordset withVisit = confinement.GetConfinementPeriod(cs(), QStringLiteral("100231"), now);
    EXPECT_EQ(column(withVisit, "Admision No."), (QStringList{"2611001", "2611020B"}));
    EXPECT_EQ(column(withVisit, "Room"), (QStringList{"NIC-01", "ER/OPD"}));
}

TEST_F(WardActivityTest, MedicinesAsRequestedWithTheIssueThatServedThem)
{
    db::Recordset r = results.GetConfinementResults(cs(), QStringLiteral("2611010 "), QStringLiteral("1"));
    EXPECT_EQ(r.columns(), (QStringList{"Transdate", "Drug Name", "Dosage", "Quantity"}));
    // One row for each request: the two phenobarbital orders stay apart and differ by dosage.
    EXPECT_EQ(column(r, "Drug Name"), (QStringList{"DEXTROSE 10% IN WATER 250ML", "PHENOBARBITAL 65MG/ML AMPULE",
                                                   "PHENOBARBITAL 65MG/ML AMPULE"}));
    EXPECT_EQ(column(r, "Dosage"), (QStringList{"60 ML/KG/DAY IV", "20 MG/KG IV LOADING DOSE", "5 MG/KG IV OD"}));
    EXPECT_EQ(r.field(QStringLiteral("Transdate")).typeId(), QMetaType::QDateTime);
    r.setPosition(2); // requested, not yet issued by the pharmacy
    // A request waiting for its issue is still listed, with its quantity but a null date.
    EXPECT_TRUE(r.isNull(QStringLiteral("Transdate")));
    EXPECT_EQ(r.number(QStringLiteral("Quantity")), 1);

    // A revoked request is no medicine of the stay.
    conn().nativeExecute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET RecordStatus = 'R'"
                                        " WHERE IDNum = '2611010' AND RevenueID = 'PH' AND Dosage = '5 MG/KG IV OD'"));
    // Three rows become two. The update picks its request by dosage, since the drug name would
    // match both phenobarbital orders.
    EXPECT_EQ(results.GetConfinementResults(cs(), QStringLiteral("2611010"), QStringLiteral("1")).recordCount(), 2);
}

TEST_F(WardActivityTest, ExaminationsOfEachDepartmentOnceVerified)
{
    struct Case {
        const char *kind, *adm;
        QStringList examinations;
    };
    // Both films of 2611001 carry the same name and must both appear. The two admissions under
    // kinds "2" and "4" show that each gets its own results.
    const Case cases[] = {
        {"2", "2611001", {"CHEST X-RAY AP (BABYGRAM)", "CHEST X-RAY AP (BABYGRAM)"}},
        {"3", "2611001", {"CRANIAL ULTRASOUND"}},
        {"4", "2611001", {"CT SCAN CRANIAL, PLAIN"}},
        {"4", "2611010", {"CT SCAN OF THE HEAD, PLAIN"}},
        {"2", "2611010", {"BABYGRAM (CHEST AND ABDOMEN)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.adm);
        db::Recordset r = results.GetConfinementResults(cs(), QLatin1String(c.adm), QLatin1String(c.kind));
        // The columns are the same whichever department the kind selects.
        EXPECT_EQ(r.columns(), (QStringList{"Examination", "Exam. Date", "Interpretation"}));
        EXPECT_EQ(column(r, "Examination"), c.examinations);
    }
    // Oldest first: the first film showed the distress syndrome.
    db::Recordset xray = results.GetConfinementResults(cs(), QStringLiteral("2611001"), QStringLiteral("2"));
    EXPECT_TRUE(xray.text(QStringLiteral("Interpretation")).contains(QStringLiteral("respiratory distress syndrome")));
    EXPECT_EQ(xray.field(QStringLiteral("Exam. Date")).typeId(), QMetaType::QDateTime);

    // A result the radiologist has not verified yet is left out.
    conn().nativeExecute(QStringLiteral("UPDATE RADIOLOGY.tbCTResult SET VerifiedDate = NULL WHERE IDNum = '2611010'"));
    // The table above found one CT result for this admission with the same call, so clearing
    // VerifiedDate is what empties it.
    EXPECT_TRUE(results.GetConfinementResults(cs(), QStringLiteral("2611010"), QStringLiteral("4")).isEmpty());
}

} // namespace
