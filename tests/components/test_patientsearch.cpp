/*
 * Checks how patients, admissions, out-patient visits and rooms are looked up, and how doctors'
 * names and ages are derived. One search object holds the current record of each kind. A
 * successful lookup overwrites it in place, so the tests keep references into the object; a failed
 * lookup of a patient, admission or room leaves it as it was. The object needs its connection
 * before any lookup, which the fixture gives it. Tests that change rows by SQL look the record up
 * again, because the object shows what it last read.
 */
#include "app/frmReport.h"
#include "components/inhouse.h"
#include "components/patientsearch.h"
#include "core/globals.h"
#include "core/shared.h"
#include "platform/flexgrid.h"
#include "support/dialogdriver.h"
#include "support/testhospital.h"

#include <QDateEdit>
#include <QTest>
#include <functional>

namespace {

// Fixture that gives each test a search object already connected to the test hospital.
class PatientSearchTest : public TestHospital {
protected:
    void SetUp() override
    {
        // The base class has to set up the hospital first, because the next line takes the address
        // of its connection.
        TestHospital::SetUp();
        // A fatal failure here makes GoogleTest skip the test body, so no lookup runs on an
        // unconnected object.
        ASSERT_TRUE(search.InitConnection(&conn(), QStringLiteral("APPSRV01")));
    }
    components::clsPatientSearch search;
};

TEST_F(PatientSearchTest, ValidatePatientByNumberOrByAName)
{
    ASSERT_TRUE(search.ValidatePatient(QStringLiteral(" 100267 ")));
    // A reference and not a copy: it follows every later lookup in this test, which the checks in
    // the loop below rely on.
    const components::clsPatientMaster& m = search.PatientMaster;
    EXPECT_EQ(m.HospitalNumber, QStringLiteral("100267"));
    EXPECT_EQ(m.Lastname, QStringLiteral("SANTIAGO"));
    EXPECT_EQ(m.FirstName, QStringLiteral("BABY GIRL"));
    EXPECT_EQ(m.MiddleName, QStringLiteral("CRUZ"));
    EXPECT_EQ(m.Sex, QStringLiteral("F"));
    EXPECT_TRUE(m.BirthDate.isValid());
    EXPECT_EQ(m.Address.HouseStreet, QStringLiteral("38 Mabini Street"));
    EXPECT_EQ(m.Address.Town, QStringLiteral("PORT VELTRO"));
    EXPECT_EQ(m.Address.Province, QString());
    // The complete address joins the parts with commas and also holds the barangay, which is not
    // among the separate parts checked here. The empty province adds no comma.
    EXPECT_EQ(m.Address.CompleteAddress, QStringLiteral("38 Mabini Street, Barangay 6, PORT VELTRO"));
    EXPECT_EQ(m.Account.AccountNumber, QStringLiteral("AC-5004"));
    EXPECT_EQ(m.Account.Company, QStringLiteral("PORT VELTRO HEALTH MUTUAL"));

    // The three texts are passed on in order: a number or last name, then the first name, then the
    // middle name. A null found means the lookup must fail.
    struct Case { const char* first; const char* second; const char* third; const char* found; };
    // Names match without regard to case. A last name shared by two patients is refused until a
    // first name settles it, and a middle name that does not fit rules out an otherwise matching
    // patient: SANTOS finds 100231, CRUZ finds nobody.
    const Case cases[] = {
        {"villanueva", "", "", "100245"},            // one patient of that name
        {"DELA ROSA", "", "", nullptr},              // two patients: not decided here
        {"DELA ROSA", "miguel", "", "099870"},
        {"DELA ROSA", "BABY BOY", "SANTOS", "100231"},
        {"DELA ROSA", "BABY BOY", "CRUZ", nullptr},
        {"424242", "", "", nullptr},
        {"", "", "", nullptr},
    };
    for (const Case& c : cases) {
        // Makes 100267 current again before each case. Otherwise a miss would be compared with
        // whatever the case before had found.
        search.ValidatePatient(QStringLiteral("100267"));
        const bool found = search.ValidatePatient(QString::fromUtf8(c.first), QString::fromUtf8(c.second), QString::fromUtf8(c.third));
        EXPECT_EQ(found, c.found != nullptr) << c.first << "," << c.second;
        // A patient not found leaves the current one in place.
        EXPECT_EQ(m.HospitalNumber, c.found ? QString::fromUtf8(c.found) : QStringLiteral("100267")) << c.first << "," << c.second;
    }

    // A patient without an account number has his hospital number as account.
    conn().execute(QStringLiteral("Update PATIENT_DATA..tbMaster Set AccountNumber = '' Where HospNum = '100245'"));
    // The last case left 100267 current, so the changed patient is loaded by number; m refers to
    // this same object and shows the result.
    ASSERT_TRUE(search.PatientMaster.LoadPatient(QStringLiteral("100245")));
    EXPECT_EQ(m.Account.AccountNumber, QStringLiteral("100245"));
}

TEST_F(PatientSearchTest, ValidateAdmissionDescribesTheAdmission)
{
    // Prepares two of the flags checked further down: Null in OkeyCT must read as true and 0 in
    // OkeyAU as false.
    conn().execute(QStringLiteral("Update PATIENT_DATA..tbPatient2 Set OkeyCT = Null, OkeyAU = 0 Where IDNum = '2611009'"));
    // A doctor code without a catalogue row must not make the admission unfindable: the code is
    // kept and the name stays empty.
    conn().execute(QStringLiteral("Update PATIENT_DATA..tbPatient Set AttendingDr2 = 'D999' Where IDNum = '2611009'"));
    ASSERT_TRUE(search.ValidateAdmission(QStringLiteral("2611009  ")));
    const components::clsAdmission& a = search.Admission;
    EXPECT_EQ(a.IDNumber, QStringLiteral("2611009"));
    EXPECT_EQ(a.HospitalNumber, QStringLiteral("100312"));
    EXPECT_EQ(a.Room.RoomID, QStringLiteral("NIC-01"));
    EXPECT_EQ(a.Room.text(), QStringLiteral("NIC-01"));
    EXPECT_EQ(a.Room.RoomClassID, QStringLiteral("A"));
    EXPECT_EQ(a.Room.RoomRate, 3500);
    EXPECT_EQ(a.Room.Station.Code, QStringLiteral("NIC"));
    EXPECT_EQ(a.Room.Station.Description, QStringLiteral("NEONATAL ICU"));
    EXPECT_EQ(a.Room.Accomodation.Description, QStringLiteral("NICU LEVEL III ISOLETTE"));
    EXPECT_EQ(a.AttendingDoctor1.Code, QStringLiteral("D004"));
    EXPECT_EQ(a.AttendingDoctor1.CompleteName, QStringLiteral("AGUILAR, TERESA MANALO"));
    EXPECT_EQ(a.AdmittingDoctor.CompleteName, QStringLiteral("AGUILAR, TERESA MANALO"));
    EXPECT_EQ(a.AttendingDoctor2.Code, QStringLiteral("D999"));    // not in the catalogue
    EXPECT_EQ(a.AttendingDoctor2.CompleteName, QString());
    EXPECT_EQ(a.ReferringDoctor.Code, QString());
    EXPECT_EQ(a.History.AdmittingDiagnosis, QStringLiteral("Congenital pneumonia"));
    EXPECT_EQ(a.History.Height, QStringLiteral("47"));
    EXPECT_EQ(a.HowAdmitted.Description, QStringLiteral("EMERGENCY"));
    EXPECT_EQ(a.Patient.Lastname, QStringLiteral("BAUTISTA"));
    EXPECT_TRUE(a.AdmissionDate.isValid());
    // A date without a value arrives as an invalid one, which is how a caller sees that the
    // patient is not yet discharged or billed.
    EXPECT_FALSE(a.DischargeDate.isValid());
    EXPECT_FALSE(a.BillingDate.isValid());
    EXPECT_EQ(a.Account.AccountNumber, QStringLiteral("100312"));
    // The age moves with the date, so only its presence is checked here; the exact texts have
    // tests of their own further down.
    EXPECT_FALSE(a.Age.isEmpty());
    // Cash-basis flags: 0 holds the department, a missing value does not.
    EXPECT_FALSE(a.OkeyXray);
    EXPECT_FALSE(a.OkeyAU);
    EXPECT_TRUE(a.OkeyCT);
    EXPECT_TRUE(a.OkeyLab);

    // Unknown admission: false, the current one stays.
    EXPECT_FALSE(search.ValidateAdmission(QStringLiteral("2699999")));
    EXPECT_FALSE(search.ValidateAdmission(QString()));
    EXPECT_EQ(a.IDNumber, QStringLiteral("2611009"));

    // Refresh reads the admission again.
    conn().execute(QStringLiteral("Update PATIENT_DATA..tbPatient Set RoomID = 'NIC-06', RoomRate = 2800, BillingDate = GETDATE()"
                                  " Where IDNum = '2611009'"));
    // Refresh takes no number and reads the current admission again, so it depends on the failed
    // lookups above having left 2611009 in place. The room class goes from A to B, which shows
    // that the details of the room are read again along with the admission's own columns.
    ASSERT_TRUE(search.Admission.Refresh());
    EXPECT_EQ(a.Room.RoomID, QStringLiteral("NIC-06"));
    EXPECT_EQ(a.Room.RoomClassID, QStringLiteral("B"));
    EXPECT_TRUE(a.BillingDate.isValid());
}

// A doctor's complete name: "LAST, FIRST MIDDLE", each part without the blanks
// around it, the whole without blanks at its ends; nothing when every part is
// blank.
TEST_F(PatientSearchTest, ADoctorsCompleteNameIsMadeOfItsTrimmedParts)
{
    // The comma and both blanks are put in whenever some part is not blank, and only the ends of
    // the whole are trimmed. A middle name alone thus gives a comma and two blanks before MANALO,
    // while a last name alone keeps its comma and loses the blanks. Blanks inside a part stay.
    struct Case {
        const char* last;
        const char* first;
        const char* middle;
        const char* name;
    } cases[] = {
        {"  AGUILAR ", "\tTERESA", "MANALO \n", "AGUILAR, TERESA MANALO"},
        {"AGUILAR", "", "", "AGUILAR,"},
        {"", "TERESA", "", ", TERESA"},
        {"", "", "MANALO", ",  MANALO"},
        {"AGUILAR", "", "MANALO", "AGUILAR,  MANALO"},
        {" ", "\t", "", ""},
        {"DELA CRUZ", "MA.  LUZ", "DE  LA", "DELA CRUZ, MA.  LUZ DE  LA"},
    };
    for (const Case& c : cases) {
        // Rewrites the one doctor row that admission 2611009 names as its attending doctor, so
        // each case starts from its own three parts.
        conn().execute(QStringLiteral("Update BUILD_FILE..tbCoDoctor Set Lastname = ?, Firstname = ?, Middlename = ? Where DoctorID = 'D004'"),
                       {QString::fromUtf8(c.last), QString::fromUtf8(c.first), QString::fromUtf8(c.middle)});
        // The name is put together when the admission is read, so a new lookup is needed after
        // each change.
        ASSERT_TRUE(search.ValidateAdmission(QStringLiteral("2611009")));
        EXPECT_EQ(search.Admission.AttendingDoctor1.CompleteName, QString::fromUtf8(c.name)) << c.last << "|" << c.first << "|" << c.middle;
    }
}

TEST_F(PatientSearchTest, OpenOutPatientNeedsTheVisitOfThatPatient)
{
    // The member has the same name as its type, so the type is written with its namespace.
    components::clsOutPatient& v = search.PatientClass.clsOutPatient;
    // The visit exists but belongs to another patient. Both numbers have to agree, so a mistyped
    // hospital number cannot open someone else's visit.
    EXPECT_FALSE(v.OpenOutPatient(QStringLiteral("2611020B"), QStringLiteral("100245")));
    ASSERT_TRUE(v.OpenOutPatient(QStringLiteral("2611020B "), QStringLiteral("100231")));
    EXPECT_EQ(v.IDNumber, QStringLiteral("2611020B"));
    EXPECT_TRUE(v.AdmissionDate.isValid());
    EXPECT_FALSE(v.DischargeDate.isValid());
    EXPECT_EQ(v.Doctor1.CompleteName, QStringLiteral("SALAZAR, ROBERTO DIMAANO"));
    EXPECT_EQ(v.Patient.Lastname, QStringLiteral("DELA ROSA"));
    // Opening the visit fills the patient's own data too, including the age.
    EXPECT_FALSE(v.Patient.Age.isEmpty());
    // The in-patient admission is untouched.
    EXPECT_EQ(search.Admission.IDNumber, QString());
}

TEST_F(PatientSearchTest, ValidateRoom)
{
    // Lower case and a trailing blank are accepted, and RoomID then holds the room's proper
    // spelling, not the text typed.
    ASSERT_TRUE(search.ValidateRoom(QStringLiteral("nic-05 ")));
    EXPECT_EQ(search.Room.RoomID, QStringLiteral("NIC-05"));
    EXPECT_EQ(search.Room.RoomClassID, QStringLiteral("B"));
    EXPECT_EQ(search.Room.RoomRate, 2800);
    EXPECT_EQ(search.Room.Station.Description, QStringLiteral("NEONATAL ICU"));
    EXPECT_FALSE(search.ValidateRoom(QStringLiteral("NIC-99")));
    EXPECT_EQ(search.Room.RoomID, QStringLiteral("NIC-05"));
    // An empty text opens the room picker: nothing picked, nothing found;
    // a room picked is validated.
    testsupport::DialogDriver driver;
    // Each handler is registered just before the call it answers, because ValidateRoom waits until
    // the picker is closed.
    driver.on(QStringLiteral("frmRoomPicker"), testsupport::pressEscape());
    EXPECT_FALSE(search.ValidateRoom(QString()));
    driver.on(QStringLiteral("frmRoomPicker"), [](QWidget& w) {
        auto* grid = w.findChild<ui::FlexGrid*>(QStringLiteral("grdRooms"));
        // Starts at 1 because row 0 is the heading. If the room were not listed, the current cell
        // would stay where it was and the check of RoomID below would fail.
        for (int r = 1; r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, 0) == QLatin1String("PED-201"))
                grid->setCurrentCell(r, 0);
        QTest::keyClick(grid, Qt::Key_Return);
    });
    ASSERT_TRUE(search.ValidateRoom(QString()));
    EXPECT_EQ(search.Room.RoomID, QStringLiteral("PED-201"));
    EXPECT_EQ(search.Room.Station.Code, QStringLiteral("PED"));
    // No handler is left over, so the picker did open both times.
    EXPECT_EQ(driver.pending(), 0);
}

// An age and the day a window takes for today are counted to the server's
// date as last read (read from the server when it was not read yet), never
// to the workstation's clock nor to the server's clock read behind it.
TEST_F(PatientSearchTest, AgesAndTodayAreCountedToTheServersDate)
{
    // A date chosen so that the server's day and the workstation's own day give different answers.
    const QDateTime server(QDate(2031, 3, 20), QTime(9, 30));
    // From 10 January 2026 to 20 March 2031 is 5 full years, the age expected below.
    conn().execute(QStringLiteral("Update PATIENT_DATA..tbMaster Set BirthDate = '2026-01-10' Where HospNum = '100245'"));
    // Keeps the admission open, so that no discharge date plays a part in the ages.
    conn().execute(QStringLiteral("Update PATIENT_DATA..tbPatient Set DcrDate = Null Where IDNum = '2611002'"));
    // The entries are functions because each must run after the clock and the stored date have
    // been set for its pass. A failed lookup, or a report window whose latest allowed day differs
    // from the day it shows, gives an empty text and so fails the comparison.
    const std::pair<const char*, std::function<QString()>> shown[] = {
        {"admission's age", [&] { return search.ValidateAdmission(QStringLiteral("2611002")) ? search.Admission.Age : QString(); }},
        {"patient information's age", [] {
             components::Patient p;
             return p.LoadInfo(QStringLiteral("2611002")) ? p.Age : QString();
         }},
        {"report dates' today", [] {
             app::frmReport dates;
             dates.show(); // the pickers are set as it shows
             return dates.dtpTo->maximumDate() == dates.dtpTo->date() ? dates.dtpTo->date().toString(Qt::ISODate) : QString();
         }},
    };
    // Matched by position with the entries above; both lists must keep the same order.
    const QString expected[] = {QStringLiteral("5 year(s)"), QStringLiteral("5 year(s)"), QStringLiteral("2031-03-20")};
    for (const bool read : {false, true}) {
        // Set again in each pass, before the stored date is cleared, so that whichever code reads
        // the date first gets 2031.
        db::ServerClock::setFixed(server);
        // An invalid date stands for not read yet. The variable is global, so a value left by
        // earlier code has to be cleared.
        core::ServerDate = QDateTime();
        if (read) {
            core::Get_ServerDate();
            // The clock now says 2033, so code that asked it again would give 7 years and a later
            // day instead of the stored 2031.
            db::ServerClock::setFixed(server.addYears(2)); // the server's clock goes on
        }
        for (size_t i = 0; i < std::size(shown); ++i)
            EXPECT_EQ(shown[i].second(), expected[i]) << shown[i].first << (read ? ", date read" : ", date not read yet");
    }
    // The fixed clock is shared by the whole process and would otherwise last into the tests that
    // follow.
    db::ServerClock::reset();
}

// Needs no fixture: the age text is worked out from two dates without a database.
TEST(PatientSearchAge, DaysThenMonthsThenYears)
{
    // Born late in the evening and asked for at 8 in the morning: by 15 January only 4 days and 9
    // hours have passed, yet the answer is 5 days. Calendar dates count, not hours.
    const QDateTime born(QDate(2026, 1, 10), QTime(23, 0));
    // The cases sit on both sides of each change of unit: 30 days on 9 February and 1 month the
    // day after, 11 months on 9 January 2027 and 1 year the day after.
    struct Case { QDate at; const char* age; };
    const Case cases[] = {
        {QDate(2026, 1, 10), "0 day(s)"},  {QDate(2026, 1, 15), "5 day(s)"},   {QDate(2026, 2, 9), "30 day(s)"},
        {QDate(2026, 2, 10), "1 month(s)"}, {QDate(2027, 1, 9), "11 month(s)"}, {QDate(2027, 1, 10), "1 year(s)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(components::ageText(born, QDateTime(c.at, QTime(8, 0))), QString::fromUtf8(c.age)) << c.age;
    // Without a birth date the text is empty, not an age of 0.
    EXPECT_EQ(components::ageText(QDateTime(), QDateTime::currentDateTime()), QString());
}

} // namespace
