/*
 * Tests the procedures behind the patient list, the posted procedures and the maintained room, on
 * top of the demo hospital. Expected counts and names come from that demo data plus the rows a
 * test adds, so changing the demo data can change them. The patient list is checked from several
 * sides: its columns and order, its filters, its cash basis flag and its use of indexes.
 */
#include "hospitaldb/procedures_patients.h"
#include "support/testhospital.h"

#include <QRegularExpression>

namespace {

class PatientProcedures : public TestHospital {
protected:
    // Criteria left out are passed as empty strings, which the procedure takes as no filter.
    db::Recordset list(const QString& mode, const QString& last = {}, const QString& hosp = {}, const QString& adm = {})
    {
        return conn().call(QStringLiteral("STATION..sp_Get_NUR_PatientList"), {mode, last, hosp, adm});
    }
    // Rewinds first, so the result does not depend on where the recordset stood.
    static QStringList admissions(db::Recordset r)
    {
        QStringList out;
        for (r.moveFirst(); !r.eof(); r.moveNext())
            out << r.text(QStringLiteral("IDNum"));
        return out;
    }
    // Each admission goes to patient 100231, so it also turns up in searches for that patient's
    // last name. An invalid QVariant as the discharge stores null, meaning still admitted.
    void admit(const QString& adm, const QString& station, const QVariant& discharged)
    {
        conn().execute(QStringLiteral("Insert Into PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID, StationID)"
                                      " Values (?, '100231', GETDATE(), ?, 'NIC-01', ?)"),
                       {adm, discharged, station});
    }
};

TEST_F(PatientProcedures, PatientListColumnsAndOrder)
{
    db::Recordset r = list(QStringLiteral("C"));
    ASSERT_EQ(r.columns(), (QStringList{"HospNum", "IDNum", "Patient Name", "Admission Date", "Discharge Date", "Billing Date",
                                        "CashBasis", "CashBasisRemarks"}));
    ASSERT_EQ(r.recordCount(), 12);
    EXPECT_EQ(r.text(QStringLiteral("Patient Name")), QStringLiteral("ABELLERA, MARIA ISABEL TAN"));
    // The dates must arrive as date values, not text, even where SQLite has stored them otherwise.
    EXPECT_EQ(r.field(QStringLiteral("Admission Date")).typeId(), QMetaType::QDateTime);
    EXPECT_EQ(r.field(QStringLiteral("Billing Date")).typeId(), QMetaType::QDateTime);
    EXPECT_TRUE(r.isNull(QStringLiteral("Discharge Date")));
    // Starts empty, which sorts before any name, so the first row passes and each later row is
    // compared with the one above it.
    QString previous;
    for (; !r.eof(); r.moveNext()) {
        EXPECT_LE(previous, r.text(QStringLiteral("Patient Name")));
        previous = r.text(QStringLiteral("Patient Name"));
    }
}

TEST_F(PatientProcedures, PatientListCensusAndCriteria)
{
    // The digits are not format letters and are copied as they stand, giving 00:30 today. With
    // 23:30 yesterday the two discharges lie on either side of midnight, so the rule tested is the
    // calendar day and not the last 24 hours.
    const QString today = db::ServerClock::now().toString(QStringLiteral("yyyy-MM-dd 00:30:00"));
    const QString yesterday = db::ServerClock::now().addDays(-1).toString(QStringLiteral("yyyy-MM-dd 23:30:00"));
    admit(QStringLiteral("2690001"), QStringLiteral("NIC"), today);     // discharged today: still listed
    admit(QStringLiteral("2690002"), QStringLiteral("NIC"), yesterday); // discharged yesterday: gone
    admit(QStringLiteral("2690003"), QStringLiteral("PED"), QVariant()); // another station
    struct Case { const char* mode; const char* last; const char* hosp; const char* adm; QStringList expected; };
    // Mode C keeps to the station's census, while A also finds the admission at PED. The dela
    // cases return two admissions because 2690001 was added for the same patient as 2611001. ROSA
    // finds nothing since it is not at the start of the last name.
    const Case cases[] = {
        {"C", "", "", "2690001", {"2690001"}},
        {"C", "", "", "2690002", {}},
        {"C", "", "", "2690003", {}},
        {"A", "", "", "2690003", {"2690003"}},
        {"A", "", "", "2409877", {}},                            // discharged a year ago
        {"C", "", "", " 2611003 ", {"2611003"}},                 // numbers as typed, blanks and all
        {"C", "", "100312 ", "", {"2611009"}},
        {"C", "", "10031", "", {}},                              // numbers match exactly
        {"C", "dela", "", "", {"2611001", "2690001"}},           // last-name prefix, any case
        {"C", "DELA ROSA ", "", "", {"2611001", "2690001"}},
        {"C", "ROSA", "", "", {}},
        {"C", "ÑAÑ", "", "", {"2611012"}},
        {"C", "100%", "", "", {}},
    };
    for (const Case& c : cases) {
        QStringList got = admissions(list(QString::fromUtf8(c.mode), QString::fromUtf8(c.last), QString::fromUtf8(c.hosp),
                                          QString::fromUtf8(c.adm)));
        // The list is ordered by patient name, so sort by number to match the expected lists.
        got.sort();
        EXPECT_EQ(got, c.expected) << c.mode << " '" << c.last << "' '" << c.hosp << "' '" << c.adm << "'";
    }
    // The 12 demo admissions and the one discharged today make 13. Mode A adds the one at PED,
    // which makes 14.
    EXPECT_EQ(list(QStringLiteral("C")).recordCount(), 13);
    EXPECT_EQ(list(QStringLiteral("A")).recordCount(), 14);
}

TEST_F(PatientProcedures, PatientListCashBasisFlagAndRemarks)
{
    // PH is flagged 1 and CT 0, so only PHARMACY may join the remarks of 2611003; a row for a
    // department is not enough by itself.
    conn().execute(QStringLiteral("Insert Into PATIENT_DATA..tbPatientDeptCashBasis Values ('2611003', 'PH', 1, 'BILLING', GETDATE()),"
                                  " ('2611003', 'CT', 0, 'BILLING', GETDATE())"));
    // Without its flags row the admission must still be listed, so the list cannot depend on a
    // match in tbPatient2.
    conn().execute(QStringLiteral("Delete From PATIENT_DATA..tbPatient2 Where IDNum = '2611006'"));
    conn().execute(QStringLiteral("Update PATIENT_DATA..tbPatient2 Set OkeyNICU = Null Where IDNum = '2611007'"));
    struct Case { const char* adm; int flag; const char* remarks; };
    // The remarks end with a comma and a blank after the last department, and the comparison
    // includes them.
    const Case cases[] = {
        {"2611001", 0, ""},
        {"2611003", 1, "LAB, PHARMACY, "},   // the departments on cash basis only
        {"2611004", 1, "NICU, "},
        {"2611009", 1, "NICU, X-RAY, "},
        {"2611006", 0, ""},                  // no flags row: not on cash basis
        {"2611007", 1, "NICU, "},            // a missing NICU flag counts as cash basis
    };
    for (const Case& c : cases) {
        db::Recordset r = list(QStringLiteral("C"), {}, {}, QString::fromUtf8(c.adm));
        ASSERT_EQ(r.recordCount(), 1) << c.adm;
        EXPECT_EQ(r.number(QStringLiteral("CashBasis")), c.flag) << c.adm;
        // Checked apart from the number, so that a null cannot pass for the flag 0.
        EXPECT_FALSE(r.isNull(QStringLiteral("CashBasis")));
        EXPECT_EQ(r.text(QStringLiteral("CashBasisRemarks")), QString::fromUtf8(c.remarks)) << c.adm;
    }
}

TEST_F(PatientProcedures, TheCensusAndTheLastNameSearchUseIndexes)
{
    // Explains the statement with the parameters it would run with and joins the steps into one
    // text, which is also the message on failure.
    auto plan = [this](const QString& mode, const QString& last) {
        const hospitaldb::NativeStatement st =
            hospitaldb::patientListStatement(mode, last, {}, {}, db::ServerClock::now().date());
        db::Recordset r = conn().native(QStringLiteral("EXPLAIN QUERY PLAN ") + st.sql, st.params);
        QStringList lines;
        for (; !r.eof(); r.moveNext())
            lines << r.text(QStringLiteral("detail"));
        return lines.join('\n');
    };
    for (const char* mode : {"C", "A"}) {
        const QString byName = plan(QString::fromUtf8(mode), QStringLiteral("SANTOS"));
        // m and p are aliases in the statement, and SCAN before one of them means the whole table
        // is read. The word boundary keeps longer names that begin with these letters from
        // matching.
        EXPECT_FALSE(byName.contains(QRegularExpression(QStringLiteral("SCAN (m|p)\\b")))) << byName.toStdString();
        // With no last name there is nothing to narrow the patients by, so the admissions
        // themselves must be reached through an index.
        const QString census = plan(QString::fromUtf8(mode), {});
        EXPECT_FALSE(census.contains(QRegularExpression(QStringLiteral("SCAN (m|p)\\b")))) << census.toStdString();
    }
}

TEST_F(PatientProcedures, PostedProceduresOfAPatientNewestFirst)
{
    // The table is a parameter because postings lie in two tables of the same columns. Item code,
    // reference and user are the same for each posting, so rows differ only in what the tests
    // compare.
    auto post = [this](const char* table, const char* hosp, const char* adm, const char* dept, const char* what, const char* when) {
        conn().execute(QStringLiteral("Insert Into %1 (HospNum, IDNum, RevenueID, ItemID, Description, TransDate, Refnum, UserID)"
                                      " Values (?, ?, ?, 'P1', ?, ?, 'C1001Ñ', 'N02')").arg(QLatin1String(table)),
                       {hosp, adm, dept, what, QDateTime::fromString(QLatin1String(when), Qt::ISODate)});
    };
    // Two postings match, one from each table. The CBC belongs to department LB and the
    // circumcision to another patient, so both must be left out.
    post("BILLING..tbBillDailyBill", "100231", "2611001", "DR", "EXCHANGE TRANSFUSION", "2026-11-02T10:00:00");
    post("BILLING..tbBillOPDailyOut", "100231", "2611020B", "DR", "LUMBAR TAP", "2026-11-03T10:00:00");
    post("BILLING..tbBillDailyBill", "100231", "2611001", "LB", "CBC", "2026-11-04T10:00:00");
    post("BILLING..tbBillDailyBill", "100245", "2611002", "DR", "CIRCUMCISION", "2026-11-04T10:00:00");
    db::Recordset r = conn().call(QStringLiteral("Station..sp_Get_Patient_PostedProcedure"), {QStringLiteral(" 100231 "), QStringLiteral("DR")});
    ASSERT_EQ(r.columns(), (QStringList{"Admission #", "Date/Time", "Code", "Ref. #", "Procedure", "Posted By", "LineKey"}));
    ASSERT_EQ(r.recordCount(), 2);
    // 11/03 comes before 11/02 although the rows are in different tables, so the sort must apply
    // to the combined result.
    EXPECT_EQ(r.text(QStringLiteral("Procedure")), QStringLiteral("LUMBAR TAP"));
    EXPECT_EQ(r.text(QStringLiteral("Admission #")), QStringLiteral("2611020B"));
    EXPECT_EQ(r.text(QStringLiteral("Ref. #")), QStringLiteral("C1001Ñ"));
    r.moveNext();
    EXPECT_EQ(r.text(QStringLiteral("Procedure")), QStringLiteral("EXCHANGE TRANSFUSION"));
    // The recordset now stands on the second row, and column 6 of row 0 is the first row's
    // LineKey. The keys must differ even across the two tables.
    EXPECT_NE(r.text(QStringLiteral("LineKey")), r.value(0, 6).toString());
    EXPECT_TRUE(conn().call(QStringLiteral("Station..sp_Get_Patient_PostedProcedure"), {QStringLiteral("100267"), QStringLiteral("DR")}).isEmpty());
}

// Walks one admission through no room, one active room among two, and no active room again.
TEST_F(PatientProcedures, MaintainedRoomIsTheActiveOne)
{
    auto check = [this](const char* adm) {
        return conn().call(QStringLiteral("STATION..sp_Nurse_Check_Maintained_Room"), {QString::fromUtf8(adm)});
    };
    EXPECT_TRUE(check("2611004").isEmpty());
    // Only status A counts as maintained, so the MED room with status C must not be returned.
    conn().execute(QStringLiteral("Insert Into STATION..tbNurseMaintainedRoom (IDNum, RoomID, StationID, RoomRate, Status)"
                                  " Values ('2611004', 'MED-301', 'MED', 1500, 'C'), ('2611004', 'PED-201', 'PED', 1800, 'A')"));
    db::Recordset r = check("2611004 ");
    ASSERT_EQ(r.recordCount(), 1);
    EXPECT_EQ(r.text(QStringLiteral("OldRoomID")), QStringLiteral("PED-201"));
    // The row stores the code PED; the procedure returns the station's name for it.
    EXPECT_EQ(r.text(QStringLiteral("Station")), QStringLiteral("PEDIATRIC WARD"));
    EXPECT_EQ(r.number(QStringLiteral("RoomRate")), 1800);
    // Both rows stay in the table, so the empty result comes from the status and not from missing
    // rows.
    conn().execute(QStringLiteral("Update STATION..tbNurseMaintainedRoom Set Status = 'D' Where IDNum = '2611004'"));
    EXPECT_TRUE(check("2611004").isEmpty());
}

} // namespace
