/*
 * Drives the look-up box of the patient index and of the nursery chart: typed text is taken as a
 * number or split into name parts, looked up, and the patient's data written to the fields beside
 * it. The index then lists the patient's procedures and, on closing, puts the search component
 * back on the list's choice; the chart does neither. The last test opens the personal-information
 * window on list rows. SetUp fixes the server date and posts charges, and the expected ages and
 * row counts rest on both.
 */
#include "patients/frmChart.h"
#include "patients/frmInfo.h"
#include "patients/frmPatientIndex.h"
#include "patients/lookupframe.h"
#include "core/format.h"
#include "patientsfixture.h"
#include "support/untilidle.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {

using patients::frmPatientIndex;

TEST(SplitPatientName, SplitsAtTheFirstTwoCommas)
{
    struct Case { const char* typed; const char* first; const char* second; const char* third; };
    // Parts are trimmed and a missing part is empty. "A, B, C, D" is cut at two commas, so the
    // third part keeps the rest, "C, D", with its own comma. Text without a comma, such as a
    // hospital number, comes back whole as the first part.
    const Case cases[] = {
        {" 100231 ", "100231", "", ""},
        {"DELA ROSA , BABY BOY , SANTOS ", "DELA ROSA", "BABY BOY", "SANTOS"},
        {"DELA ROSA, BABY BOY", "DELA ROSA", "BABY BOY", ""},
        {"A, B, C, D", "A", "B", "C, D"},
        {"A,,", "A", "", ""},
        {",B", "", "B", ""},
    };
    for (const Case& c : cases) {
        const patients::NameParts p = patients::Split_PatientName(QString::fromUtf8(c.typed));
        EXPECT_EQ(p.first, QString::fromUtf8(c.first)) << c.typed;
        EXPECT_EQ(p.second, QString::fromUtf8(c.second)) << c.typed;
        EXPECT_EQ(p.third, QString::fromUtf8(c.third)) << c.typed;
    }
}

class Lookups : public PatientsTest {
protected:
    // Focus changes and hasFocus() count only in the active window, so a test that relies on them
    // calls this before it touches the box.
    static void activate(QWidget* w)
    {
        w->show();
        w->activateWindow();
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    void SetUp() override
    {
        PatientsTest::SetUp();
        // A baby born in late December, looked up in early January.
        conn().execute(QStringLiteral("Insert Into PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, BirthDate, Sex,"
                                      " BloodType, Address1, Address2, Address3) Values ('100400', 'LORENZO', 'BABY GIRL', '', ?, 'F',"
                                      " 'AB-', '5 Rizal Street', 'Barangay 9', 'SAN ROQUE, CALDER')"),
                       {QDateTime(QDate(2026, 12, 28), QTime(10, 0))});
        // Set after the base SetUp, which calls Get_ServerDate. The baby is eight days old on this
        // date, yet 2027 - 2026 gives an age of 1, which the tests expect.
        core::ServerDate = QDateTime(QDate(2027, 1, 5), QTime(9, 0));
        // Patient 100231 gets three DR charges from two tables. The LB charge and the other
        // patient's circumcision are there to be left out of his list.
        post("BILLING..tbBillDailyBill", "100231", "2611001", "DR", "EXCHANGE TRANSFUSION", "2027-01-02 10:00:00");
        post("BILLING..tbBillDailyBill", "100231", "2611001", "DR", "UMBILICAL CATHETERIZATION", "2027-01-03 08:30:00");
        post("BILLING..tbBillOPDailyOut", "100231", "2611020B", "DR", "LUMBAR TAP", "2026-12-20 22:15:00");
        post("BILLING..tbBillDailyBill", "100231", "2611001", "LB", "CBC", "2027-01-03 09:00:00");
        post("BILLING..tbBillDailyBill", "100245", "2611002", "DR", "CIRCUMCISION", "2027-01-03 09:00:00");
    }
    void post(const char* table, const char* hosp, const char* adm, const char* dept, const char* what, const char* when)
    {
        // A table name cannot be a bound parameter, so it is put into the text; the values are
        // bound. The time must match the format string exactly, or it parses to an invalid date.
        conn().execute(QStringLiteral("Insert Into %1 (HospNum, IDNum, RevenueID, ItemID, Description, Quantity, Amount, TransDate,"
                                      " Refnum, TransType, UserID) Values (?, ?, ?, 'X1', ?, 1, 500, ?, 'C1001Ñ', 'D', 'N01')")
                           .arg(QLatin1String(table)),
                       {hosp, adm, dept, what, QDateTime::fromString(QLatin1String(when), QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
    }
};

TEST_F(Lookups, PatientIndexLooksAPatientUpByNameAndListsHisProcedures)
{
    frmPatientIndex w(main.get());
    activate(&w);
    QLineEdit* box = w.Frame1->txtHospNum;
    box->setFocus();
    EXPECT_EQ(w.Label3->text().left(10), QStringLiteral("Guideline:"));
    // Typed in lower case on purpose: the box turns letters into capitals as they arrive.
    QTest::keyClicks(box, QStringLiteral("dela rosa, baby boy, santos"));
    EXPECT_EQ(box->text(), QStringLiteral("DELA ROSA, BABY BOY, SANTOS"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(messages->shown().empty());
    // The name in the box gives way to the number of the patient found.
    EXPECT_EQ(box->text(), QStringLiteral("100231"));
    EXPECT_EQ(w.Frame1->txtPatientName->text(), QStringLiteral("DELA ROSA, BABY BOY, SANTOS"));
    EXPECT_EQ(w.Frame1->txtSex->text(), QStringLiteral("M"));
    EXPECT_EQ(w.Frame1->txtAddress[2]->text(), QStringLiteral("PORT VELTRO, "));
    // Every posted procedure of the patient, newest first, in-patient and visit alike.
    ui::FlexGrid* g = w.grdAdmissionList;
    // The heading row and the three DR charges. The lumbar tap of 20 December is the oldest and so
    // comes last, in row 3.
    ASSERT_EQ(g->Rows(), 4);
    EXPECT_TRUE(g->isEnabled());
    EXPECT_EQ(g->TextMatrix(0, 4), QStringLiteral("Procedure"));
    EXPECT_EQ(g->TextMatrix(1, 4), QStringLiteral("UMBILICAL CATHETERIZATION"));
    EXPECT_EQ(g->TextMatrix(3, 4), QStringLiteral("LUMBAR TAP"));
    EXPECT_EQ(g->TextMatrix(3, 0), QStringLiteral("2611020B"));
    EXPECT_NEAR(g->ColWidth(4), 4000, 15);
    EXPECT_EQ(g->ColWidth(6), 0);
    EXPECT_TRUE(g->hasFocus());
    // The guideline shows while the box has the focus; the grid has taken it by now.
    EXPECT_EQ(w.Label3->text(), QString());
    EXPECT_FALSE(w.tabAdmissions->isTabVisible(1));
}

TEST_F(Lookups, PatientIndexFillsTheMasterDataAndCountsAgeInCalendarYears)
{
    frmPatientIndex w(main.get());
    w.Frame1->txtHospNum->setText(QStringLiteral("100400"));
    // Finding the patient is what counts as success. Having no procedures still returns true, but
    // brings the message and leaves the grid disabled with its heading row alone.
    EXPECT_TRUE(w.LookUp());
    EXPECT_EQ(w.Frame1->txtPatientName->text(), QStringLiteral("LORENZO, BABY GIRL"));
    EXPECT_EQ(w.Frame1->txtBirthDate->text(), QStringLiteral("12/28/2026"));
    EXPECT_EQ(w.Frame1->txtAge->text(), QStringLiteral("1"));
    EXPECT_EQ(w.Frame1->txtSex->text(), QStringLiteral("F"));
    EXPECT_EQ(w.Frame1->txtBloodType->text(), QStringLiteral("AB-"));
    EXPECT_EQ(w.Frame1->txtAddress[0]->text(), QStringLiteral("5 Rizal Street"));
    EXPECT_EQ(w.Frame1->txtAddress[1]->text(), QStringLiteral("Barangay 9"));
    EXPECT_EQ(w.Frame1->txtAddress[2]->text(), QStringLiteral("SAN ROQUE, CALDER"));
    ASSERT_EQ(messages->texts(), QStringList{QStringLiteral("This patient has no operating procedure record on file...")});
    EXPECT_EQ(messages->last().icon, msg::Icon::Critical);
    EXPECT_EQ(messages->last().title, QStringLiteral("Message"));
    EXPECT_FALSE(w.grdAdmissionList->isEnabled());
    EXPECT_EQ(w.grdAdmissionList->Rows(), 1);

    // Not found or ambiguous: nothing changes and nothing is said.
    messages->clear();
    // After each failed look-up the name of the earlier patient must still stand, so a failure may
    // not clear the fields before it knows the result.
    for (const char* typed : {"", "999999", "DELA ROSA", "DELA ROSA, NOBODY"}) {
        w.Frame1->txtHospNum->setText(QString::fromUtf8(typed));
        EXPECT_FALSE(w.LookUp()) << typed;
        EXPECT_EQ(w.Frame1->txtPatientName->text(), QStringLiteral("LORENZO, BABY GIRL")) << typed;
    }
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(Lookups, LeavingTheLookUpBoxLooksUpExceptThroughClose)
{
    frmPatientIndex w(main.get());
    activate(&w);
    QLineEdit* box = w.Frame1->txtHospNum;
    box->setFocus();
    // No patient has this number, so the look-up on leaving fails and the focus goes back to the
    // box.
    QTest::keyClicks(box, QStringLiteral("424242"));
    w.Frame1->txtBloodType->setFocus();
    // The focus is checked after pending events have run, when it has settled.
    untilIdle();
    EXPECT_TRUE(box->hasFocus());

    box->setText(QStringLiteral("100245"));
    w.Frame1->txtBloodType->setFocus();
    untilIdle();
    EXPECT_EQ(w.Frame1->txtPatientName->text(), QStringLiteral("VILLANUEVA, BABY GIRL, REYES"));
    EXPECT_TRUE(w.grdAdmissionList->hasFocus()); // the procedures found take the focus

    box->setFocus();
    box->setText(QStringLiteral("424242"));
    // Close is the exception: without it a number that finds nobody would hold the nurse in the
    // box and keep her from leaving by this button.
    w.cmdClose->setFocus();
    untilIdle();
    EXPECT_TRUE(w.cmdClose->hasFocus());
}

// Leaving the box looks its text up every time, the number just found too.
TEST_F(Lookups, LeavingTheBoxWithTheNumberJustFoundLooksItUpAgain)
{
    frmPatientIndex w(main.get());
    activate(&w);
    QLineEdit* box = w.Frame1->txtHospNum;
    box->setFocus();
    // This patient has no procedures, so the grid does not take the focus and the box still has it
    // after the first look-up.
    box->setText(QStringLiteral("100400"));
    int lookUps = 0;
    // The original is copied before it is replaced, because the counting wrapper calls it; calling
    // the member from inside the wrapper would call the wrapper itself again.
    const std::function<bool()> lookUp = w.Frame1->lookUp;
    w.Frame1->lookUp = [&] {
        ++lookUps;
        return lookUp();
    };
    EXPECT_TRUE(w.Frame1->runLookUp());
    ASSERT_TRUE(box->hasFocus());
    w.Frame1->txtBloodType->setFocus();
    untilIdle();
    // One look-up by runLookUp and one by the focus leaving the box.
    EXPECT_EQ(lookUps, 2);
    EXPECT_EQ(messages->texts().size(), 2); // "no operating procedure record" each time
}

TEST_F(Lookups, ClosingThePatientIndexPutsTheComponentBackOnTheListsChoice)
{
    struct Case { const char* hosp; const char* adm; const char* admission; const char* visit; const char* message; };
    const Case cases[] = {
        {"100267", "2611004 ", "2611004", "", ""},               // an in-patient admission, sent trimmed
        {"100231", "2611020B", "", "2611020B", ""},              // an out-patient visit
        {"100245", "2699999", "", "", "No Records Found!"},      // gone
        {"", "2611004", "", "", ""},                             // no choice in the list: nothing restored
    };
    for (const Case& c : cases) {
        // A new component for each case, so that an admission or visit restored by the case before
        // cannot pass for this one's result.
        components::PatientSearch = std::make_unique<components::clsPatientSearch>();
        components::PatientSearch->InitConnection(&conn(), QString());
        messages->clear();
        core::SelectedHospNum = QString::fromUtf8(c.hosp);
        core::SelectedIDNum = QString::fromUtf8(c.adm);
        {
            frmPatientIndex w(main.get());
            // Moves the component to a patient who is not the list's choice, so that closing has
            // something to put back.
            w.Frame1->txtHospNum->setText(QStringLiteral("100400"));
            w.LookUp();
            // Drops the message about missing procedures, so that what is left at the end comes
            // from closing the window.
            messages->clear();
            w.reject();
        }
        EXPECT_EQ(components::PatientSearch->Admission.IDNumber, QString::fromUtf8(c.admission)) << c.adm;
        EXPECT_EQ(components::PatientSearch->PatientClass.clsOutPatient.IDNumber, QString::fromUtf8(c.visit)) << c.adm;
        EXPECT_EQ(messages->texts().join('|'), QString::fromUtf8(c.message)) << c.adm;
        // Closing restores the admission or the visit but not the master record, which stays on
        // the patient looked up last.
        EXPECT_EQ(components::PatientSearch->PatientMaster.HospitalNumber, QStringLiteral("100400")) << c.adm;
    }
}

TEST_F(Lookups, ChartCoverLooksUpWithoutProceduresAndLeavesTheComponentThere)
{
    core::SelectedHospNum = QStringLiteral("100267");
    core::SelectedIDNum = QStringLiteral("2611004");
    {
        patients::frmChart w(main.get());
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Nursery Chart"));
        QLineEdit* box = w.Frame16->txtHospNum;
        box->setFocus();
        // A last name alone is enough here, unlike "DELA ROSA" in the patient index test above,
        // which finds nobody.
        QTest::keyClicks(box, QStringLiteral("lorenzo"));
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(box->text(), QStringLiteral("100400"));
        EXPECT_EQ(w.Frame16->txtAge->text(), QStringLiteral("1"));
        EXPECT_TRUE(w.findChild<QLineEdit*>(QStringLiteral("txtAOG")));
        w.reject();
    }
    // The patient has no procedures, yet no message appears, because the chart does not look for
    // them.
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_EQ(components::PatientSearch->PatientMaster.HospitalNumber, QStringLiteral("100400"));
    // A choice was set in the list before the window opened, but closing the chart does not bring
    // that admission back.
    EXPECT_EQ(components::PatientSearch->Admission.IDNumber, QString());
}

TEST_F(Lookups, PersonalInfoShowsTheListRowWithThatAdmissionsRoom)
{
    patients::frmSearch* list = openList();
    const int r = rowOf(list, QStringLiteral("2611008"));
    list->mshflexList->setCurrentCell(r, 1);
    // The click is what loads the admission into the component; setting the current cell alone
    // only enters the row.
    list->mshflexList_Click();
    {
        patients::frmInfo w(main.get());
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Patient's Inquiry"));
        EXPECT_EQ(w.lblInfo[0]->text(), QStringLiteral("100305"));
        EXPECT_EQ(w.lblInfo[1]->text(), QStringLiteral("2611008"));
        EXPECT_EQ(w.lblPatient->text(), QStringLiteral("OCAMPO, BABY GIRL DIAZ"));
        EXPECT_EQ(w.lblInfo[3]->text(), QStringLiteral("NIC-08"));
        const QDateTime admitted = components::PatientSearch->Admission.AdmissionDate;
        EXPECT_EQ(w.lblInfo[2]->text(), core::fmt::date12(admitted));
    }
    // A new search enters row 1 while the component still holds OCAMPO: the
    // window shows row 1 and the room of row 1's admission.
    list->Search();
    {
        patients::frmInfo w(main.get());
        EXPECT_EQ(w.lblInfo[1]->text(), QStringLiteral("2611005"));
        EXPECT_EQ(w.lblInfo[3]->text(), QStringLiteral("NIC-05"));
    }
    // Opening the window for row 1 read that room without moving the component to row 1's
    // admission.
    EXPECT_EQ(components::PatientSearch->Admission.IDNumber, QStringLiteral("2611008"));

    list->optPatientType[1]->setEnabled(true);
    list->optPatientType[1]->setChecked(true);
    patients::frmInfo w(main.get());
    // In out-patient mode the room field holds this fixed text in place of a room number.
    EXPECT_EQ(w.lblInfo[3]->text(), QStringLiteral("ER/OPD"));
}

} // namespace
