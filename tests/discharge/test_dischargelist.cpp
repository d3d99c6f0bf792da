// Discharge from the list of patients ready for discharge, and the rules it
// shares with the chart's discharge: the date-time bounds, the coupling of
// result and disposition, and the component's discharge.

#include "discharge/leavingfixture.h"
#include "discharge/dischargerules.h"
#include "discharge/dischargesaves.h"
#include "discharge/frmDischargeComm.h"
#include "support/faultroad.h"

#include <QDateTimeEdit>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace {

using discharge::frmDischargeComm;
using discharge::OutcomeOptions;

// The lower bound is the admission and the upper bound the server's time, both inclusive and
// compared in whole seconds. An invalid date-time is refused instead of being taken as open-ended.
TEST(DischargeRules, TheDischargeTimeLiesBetweenAdmissionAndServerToTheSecond)
{
    const QDateTime admitted(QDate(2026, 12, 10), QTime(8, 30, 15));
    // The 700 ms matter: 14:05:10 is only 300 ms after this time and must still be refused, so the
    // bound may not be rounded up to the next second.
    const QDateTime server(QDate(2026, 12, 14), QTime(14, 5, 9, 700));
    struct Case {
        QDateTime value;
        bool passes;
    };
    const Case cases[] = {
        {admitted, true},
        {admitted.addMSecs(400), true}, // the same second
        {admitted.addSecs(-1), false},
        {QDateTime(server.date(), QTime(14, 5, 9)), true},
        {QDateTime(server.date(), QTime(14, 5, 10)), false},
        {QDateTime(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(discharge::Check_Dcr(admitted, c.value, server), c.passes) << c.value.toString().toStdString();
}

// Runs one pair of option groups through a sequence of clicks, so each expectation depends on the
// state the earlier clicks left. Died and Autopsied must come together, and a click on either side
// may change or refuse the other.
TEST(DischargeRules, DiedGoesWithAutopsied)
{
    // Declared before the options object that is given their addresses, so they are destroyed
    // after it.
    QGroupBox results, dispositions;
    OutcomeOptions o(&results, &dispositions);
    EXPECT_EQ(o.result(), -1);
    EXPECT_EQ(o.disposition(), -1);
    o.clickDisposition(3); // Autopsied
    EXPECT_EQ(o.result(), OutcomeOptions::kDied);
    o.clickResult(0); // Recovered while autopsied: Died stays
    EXPECT_EQ(o.result(), OutcomeOptions::kDied);
    o.clickDisposition(0); // Discharged: no result left
    EXPECT_EQ(o.result(), -1);
    o.clickResult(OutcomeOptions::kDied); // Died while discharged: none
    EXPECT_EQ(o.result(), -1);
    o.clickResult(1);
    // The codes are the zero-based index plus one, as text: index 1 gives "2" and disposition 0
    // gives "1". With nothing chosen the index is -1.
    EXPECT_EQ(o.resultCode(), QStringLiteral("2"));
    EXPECT_EQ(o.dispositionCode(), QStringLiteral("1"));
    o.clickDisposition(5);
    EXPECT_EQ(o.resultCode(), QStringLiteral("2")); // any other result stays
    EXPECT_EQ(o.dispositionCode(), QStringLiteral("6"));
}

class DischargeList : public LeavingTest {
protected:
    // Picks the row of `adm` in the list.
    void pick(frmDischargeComm& w, const char* adm)
    {
        // The grid's column 1 holds the admission number, which is trimmed before comparing. Row 0
        // is passed over by starting at 1.
        ui::FlexGrid& g = *w.mshFlexDcrList;
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, 1).trimmed() == QLatin1String(adm)) {
                // The double-click handler takes no row, so the current cell has to be set first.
                g.setCurrentCell(r, 3);
                w.mshFlexDcrList_DblClick();
                return;
            }
        // FAIL returns only from this helper. The calling test goes on with nothing picked, so its
        // later expectations may fail as well.
        FAIL() << "not listed: " << adm;
    }
};

// Follows one discharge from the list to the database and back to the list. In between, the shared
// patient search is moved to another admission, which shows that the save goes by the patient
// picked in this window and not by the search's current one.
TEST_F(DischargeList, APickedPatientIsDischargedWithHisFinalDiagnosis)
{
    frmDischargeComm w;
    ASSERT_TRUE(w.mshFlexDcrList->isEnabled());
    // The second tab stays closed until a pick opens it, so a save cannot start there without a
    // patient.
    EXPECT_FALSE(w.tabDcr->isTabEnabled(1));
    EXPECT_NEAR(w.mshFlexDcrList->ColWidth(3), 2800, 15);
    pick(w, "2611002");
    EXPECT_EQ(w.tabDcr->currentIndex(), 1);
    EXPECT_EQ(w.lblPatient->text(), QStringLiteral("VILLANUEVA, BABY GIRL REYES"));
    EXPECT_EQ(w.pickedRoom, QStringLiteral("NIC-02"));
    EXPECT_EQ(w.outcome->result(), -1);

    // Another window moves the patient search meanwhile.
    components::PatientSearch->ValidateAdmission(QStringLiteral("2611001"));
    w.outcome->clickResult(0);
    w.outcome->clickDisposition(0);
    // The outer blanks must go, while the inner line break and the apostrophe must reach the
    // table. The edit control hands line breaks back as a bare newline, so the CR LF expected
    // below has to be restored by the save.
    w.txtFinalDiagnosis->setPlainText(QStringLiteral("  NEONATAL JAUNDICE,\r\nRESOLVED; MOTHER'S BLOOD TYPE O  "));
    DialogDriver driver;
    // The answers are set before the click because the validation and the question come up inside
    // lblExit_Click, which returns only when they are done.
    driver.on(QStringLiteral("frmTransaction_UserValidation"), testsupport::signAs(QStringLiteral("N02"), QStringLiteral("babycare")));
    messages->answer(msg::Answer::Yes);
    w.lblExit_Click(1);
    EXPECT_EQ(messages->texts(), (QStringList{QStringLiteral("The Patient is about to be discharged. Do you want to proceed?"),
                                              QStringLiteral("Patient Successfully Discharged !")}));
    db::Recordset p = conn().query(QStringLiteral("Select DcrDate, DcrResult, DcrDisposition, DischargedBy From PATIENT_DATA..tbPatient"
                                                  " Where IDNum = '2611002'"));
    EXPECT_TRUE(p.dateTime(QStringLiteral("DcrDate")).isValid());
    EXPECT_EQ(p.text(QStringLiteral("DcrResult")), QStringLiteral("1"));
    EXPECT_EQ(p.text(QStringLiteral("DcrDisposition")), QStringLiteral("1"));
    EXPECT_EQ(p.text(QStringLiteral("DischargedBy")), QStringLiteral("N02"));
    EXPECT_EQ(value("Select FinalDiagnosis From PATIENT_DATA..tbPatientHistory Where IDNum = '2611002'"),
              QStringLiteral("NEONATAL JAUNDICE,\r\nRESOLVED; MOTHER'S BLOOD TYPE O"));
    EXPECT_EQ(value("Select DcrDate From PATIENT_DATA..tbPatient Where IDNum = '2611001'"), QString());
    // Back on the list, which no longer holds him.
    EXPECT_EQ(w.tabDcr->currentIndex(), 0);
    for (int r = 1; r < w.mshFlexDcrList->Rows(); ++r)
        EXPECT_NE(w.mshFlexDcrList->TextMatrix(r, 1), QStringLiteral("2611002"));
    // The next pick starts with no result and no disposition chosen.
    ASSERT_GE(w.mshFlexDcrList->Rows(), 2);
    // Takes whichever patient is now first. The discharge before it left index 0 in both groups,
    // so a choice carried over would show as 0 instead of -1.
    w.mshFlexDcrList->setCurrentCell(1, 3);
    w.mshFlexDcrList_DblClick();
    EXPECT_EQ(w.tabDcr->currentIndex(), 1);
    EXPECT_EQ(w.outcome->result(), -1);
    EXPECT_EQ(w.outcome->disposition(), -1);
}

// Between the two admissions, a time one second before the picked one would pass against the
// search's current patient. It is refused only if the window keeps the admission time it read at
// the pick.
TEST_F(DischargeList, TheDateRuleAnswersForThePickedAdmission)
{
    frmDischargeComm w;
    pick(w, "2611002");
    const QDateTime picked = w.pickedAdmission;
    ASSERT_TRUE(picked.isValid());
    // Another window makes an admission of an earlier day current.
    components::clsPatientSearch& search = *components::PatientSearch;
    ASSERT_TRUE(search.ValidateAdmission(QStringLiteral("2611001")));
    // Guards the premise: unless the other admission is over an hour earlier, the refusal below
    // would not tell the two apart.
    ASSERT_LT(search.Admission.AdmissionDate, picked.addSecs(-3600));
    EXPECT_FALSE(w.Check_Dcr(picked.addSecs(-1)));
    EXPECT_TRUE(w.Check_Dcr(picked));
    EXPECT_TRUE(w.Check_Dcr(core::ServerDate));
}

// The other discharge is slipped in while the validation dialog is open, after the page was filled
// and before anything is saved. The save must notice it then, keep the first discharge and say so.
TEST_F(DischargeList, APatientDischargedMeanwhileIsSaidSo)
{
    frmDischargeComm w;
    pick(w, "2611002");
    w.outcome->clickResult(0);
    w.outcome->clickDisposition(0);
    w.txtFinalDiagnosis->setPlainText(QStringLiteral("NEONATAL JAUNDICE, RESOLVED"));
    DialogDriver driver;
    driver.on(QStringLiteral("frmTransaction_UserValidation"), [&](QWidget& d) {
        // Runs before the signing, so the row is already discharged when the dialog closes and the
        // save goes on.
        exec(QStringLiteral("Update PATIENT_DATA..tbPatient Set DcrDate = GETDATE(), DischargedBy = 'N05' Where IDNum = '2611002'"));
        testsupport::signAs(QStringLiteral("N02"), QStringLiteral("babycare"))(d);
    });
    const QString diagnosis = value("Select FinalDiagnosis From PATIENT_DATA..tbPatientHistory Where IDNum = '2611002'");
    messages->answer(msg::Answer::Yes);
    w.lblExit_Click(1);
    EXPECT_EQ(messages->texts().last(), discharge::alreadyDischargedText());
    EXPECT_EQ(value("Select DischargedBy From PATIENT_DATA..tbPatient Where IDNum = '2611002'"), QStringLiteral("N05"));
    // The typed diagnosis must not be left behind when the discharge itself is refused.
    EXPECT_EQ(value("Select FinalDiagnosis From PATIENT_DATA..tbPatientHistory Where IDNum = '2611002'"), diagnosis);
    EXPECT_EQ(w.tabDcr->currentIndex(), 0);
}

// Three refusals in turn on the same page, each with one message. No handler is set on the driver,
// and its list of shown dialogs must still be empty at the end.
TEST_F(DischargeList, SaveRefusesBeforeAskingAnything)
{
    frmDischargeComm w;
    pick(w, "2611002");
    // Filled in so that the missing outcome is the only thing to refuse.
    w.txtFinalDiagnosis->setPlainText(QStringLiteral("NEONATAL JAUNDICE, RESOLVED"));
    DialogDriver driver;
    // No result or disposition chosen.
    w.lblExit_Click(1);
    EXPECT_EQ(messages->texts(), QStringList{discharge::chooseOutcomeText()});
    // A diagnosis of blanks and line breaks: the loaded one comes back.
    messages->clear();
    w.outcome->clickResult(1);
    w.outcome->clickDisposition(1);
    // Set by hand so that the text to be put back is known.
    w.loadedDiagnosis = QStringLiteral("NEONATAL JAUNDICE");
    w.txtFinalDiagnosis->setPlainText(QStringLiteral(" \r\n  \n"));
    w.lblExit_Click(1);
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Please Enter Final Diagnosis!")});
    EXPECT_EQ(w.txtFinalDiagnosis->toPlainText(), QStringLiteral("NEONATAL JAUNDICE"));
    // A time after the server's.
    messages->clear();
    // A date-time edit clamps its value to its maximum, so the limit is raised first; otherwise
    // the later time might never reach the check.
    w.dtpDCR[0]->setMaximumDateTime(QDateTime(QDate(9999, 1, 1), QTime(0, 0)));
    w.dtpDCR[0]->setDateTime(core::ServerDate.addSecs(3600));
    w.lblExit_Click(1);
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Invalid Discharged Date.....")});
    EXPECT_TRUE(driver.shown().isEmpty());
    EXPECT_EQ(value("Select IfNull(DcrDate, 'open') From PATIENT_DATA..tbPatient Where IDNum = '2611002'"), QStringLiteral("open"));
}

TEST_F(DischargeList, GivingUpTheValidationLeavesThePageAsItWas)
{
    frmDischargeComm w;
    pick(w, "2611002");
    w.outcome->clickResult(0);
    w.outcome->clickDisposition(0);
    w.txtFinalDiagnosis->setPlainText(QStringLiteral("NEONATAL JAUNDICE, RESOLVED"));
    DialogDriver driver;
    driver.on(QStringLiteral("frmTransaction_UserValidation"), testsupport::pressEscape());
    // Yes is for the question whether to proceed; No is for the second one, asked after the
    // validation is given up with Escape.
    messages->answer(msg::Answer::Yes).answer(msg::Answer::No);
    w.lblExit_Click(1);
    EXPECT_EQ(messages->texts().last(),
              QStringLiteral("Selected patient will not be discharged! \r\nAre you sure you want to discharge this patient?"));
    EXPECT_EQ(w.tabDcr->currentIndex(), 1);
    // The pick survives, so the user can press save again without returning to the list.
    EXPECT_EQ(w.pickedIDNum, QStringLiteral("2611002"));
    EXPECT_EQ(value("Select IfNull(DcrDate, 'open') From PATIENT_DATA..tbPatient Where IDNum = '2611002'"), QStringLiteral("open"));
}

// Makes the first statement after the signing fail, then the second and so on, until a round has
// none left to fail and the discharge succeeds. The same window serves all rounds, so the page
// must keep its patient and entries after each failure.
TEST_F(DischargeList, AFailureAnywhereInTheDischargeLeavesTheDatabaseAsItWas)
{
    frmDischargeComm w;
    pick(w, "2611002");
    w.outcome->clickResult(0);
    w.outcome->clickDisposition(0);
    w.txtFinalDiagnosis->setPlainText(QStringLiteral("NEONATAL JAUNDICE, RESOLVED"));
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        const QStringList before = snapshot();
        messages->clear();
        DialogDriver driver;
        driver.on(QStringLiteral("frmTransaction_UserValidation"), [&](QWidget& d) {
            testsupport::signAs(QStringLiteral("N02"), QStringLiteral("babycare"))(d);
            // Armed after the signing call, so the count starts with the statements that follow
            // it.
            conn().failStatement(n);
        });
        messages->answer(msg::Answer::Yes);
        w.lblExit_Click(1);
        // Cleared before the snapshot below, whose own queries could otherwise run into a failure
        // still pending.
        conn().failStatement(0);
        if (messages->contains(QStringLiteral("Patient Successfully Discharged !")))
            break;
        EXPECT_TRUE(messages->last().text.startsWith(QStringLiteral("Error While Discharging Patient  ")));
        EXPECT_EQ(snapshot(), before);
        // Ends the test if the discharge never succeeds, instead of looping for ever.
        ASSERT_LT(n, 20);
    }
}

// An admission number with a trailing blank still finds its row. A second discharge and an unknown
// number both return false and change nothing, whereas a date that cannot be read throws.
TEST_F(DischargeList, TheComponentDischargesAnAdmissionOnce)
{
    components::clsAdmission& a = components::PatientSearch->Admission;
    const QString at = QStringLiteral("12/14/2026 08:05:09 AM");
    EXPECT_TRUE(a.DischargePatient(QStringLiteral("2611009 "), at, QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("N01"),
                                   QStringLiteral("NIC-01"), QStringLiteral("D004")));
    // The time reads back without the leading zero of the hour: 08:05:09 becomes 8:05:09.
    EXPECT_EQ(value("Select DcrDate From PATIENT_DATA..tbPatient Where IDNum = '2611009'"), QStringLiteral("12/14/2026 8:05:09 AM"));
    // Taken after the first discharge, so it holds that discharge's values and shows that the
    // second does not overwrite them.
    const QStringList before = snapshot();
    EXPECT_FALSE(a.DischargePatient(QStringLiteral("2611009"), at, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("N02"),
                                    QString(), QString()));
    EXPECT_FALSE(a.DischargePatient(QStringLiteral("9999999"), at, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("N02"),
                                    QString(), QString()));
    EXPECT_EQ(snapshot(), before);
    EXPECT_THROW(a.DischargePatient(QStringLiteral("2611008"), QStringLiteral("tomorrow"), QStringLiteral("1"), QStringLiteral("1"),
                                    QStringLiteral("N02"), QString(), QString()),
                 db::Error);
}

// A failure at any statement of the list's roads (its reading, a pick, the
// discharge with the checks before it and the list read after it) is told
// and the window goes on: before the discharge with its own words and
// nothing changed, after it as done.
TEST_F(DischargeList, AFailureAtAnyStatementOfItsRoadsIsToldAsWhatHappened)
{
    // Gives the discharge date as text, or "open" while there is none; a change in it between two
    // calls means the discharge took effect.
    auto discharged = [&] { return value("Select IfNull(DcrDate, 'open') From PATIENT_DATA..tbPatient Where IDNum = '2611002'"); };
    std::unique_ptr<frmDischargeComm> w;
    // The row is reopened before the window is built, because the window reads its list while
    // being constructed and would not show a discharged patient. It also undoes what an earlier
    // run saved.
    auto fresh = [&] {
        exec(QStringLiteral("Update PATIENT_DATA..tbPatient Set DcrDate = Null, DcrResult = Null, DcrDisposition = Null,"
                            " DischargedBy = Null Where IDNum = '2611002'"));
        w = std::make_unique<frmDischargeComm>();
    };
    // The lead is the wording expected when nothing was saved, and saved the wording when the
    // discharge had already gone through. It is empty for the two roads that only read.
    struct Road {
        const char* name;
        std::function<void()> prepare, road;
        QString lead, saved;
    };
    const Road roads[] = {
        {"the list", fresh, [&] { w->Form_Load(); }, QStringLiteral("Error While Loading the Patients for Discharge  "), QString()},
        {"a pick", fresh, [&] { pick(*w, "2611002"); }, QStringLiteral("Error While Loading the Patient for Discharge  "), QString()},
        {"the discharge",
         [&] {
             fresh();
             pick(*w, "2611002");
             w->outcome->clickResult(0);
             w->outcome->clickDisposition(0);
             w->txtFinalDiagnosis->setPlainText(QStringLiteral("NEONATAL JAUNDICE, RESOLVED"));
         },
         [&] {
             DialogDriver d;
             const QString name = QStringLiteral("frmTransaction_UserValidation");
             // The signing is registered twice, so that a second showing of the validation within
             // the same click is answered too.
             d.on(name, testsupport::signAs(QStringLiteral("N02"), QStringLiteral("babycare")))
                 .on(name, testsupport::signAs(QStringLiteral("N02"), QStringLiteral("babycare")));
             w->lblExit_Click(1);
         },
         QStringLiteral("Error While Discharging Patient  "), QStringLiteral("The patient was discharged.\n")},
    };
    for (const Road& r : roads)
        for (const bool busy : {false, true}) {
            SCOPED_TRACE(std::string(r.name) + (busy ? " (busy)" : ""));
            QString before;
            const testsupport::FaultRoad road = testsupport::failEachStatement(
                conn(), *messages,
                [&] {
                    r.prepare();
                    // Read after the preparation, so that only what the road itself did counts as
                    // a change.
                    before = discharged();
                },
                r.road,
                [&](const testsupport::FaultRun& run) {
                    // Whichever statement failed, no transaction may stay open, or later work on
                    // the connection would fall into it.
                    EXPECT_FALSE(conn().inTransaction());
                    // The database, not the message, decides which wording is right: a changed
                    // date calls for the words of a finished discharge, an unchanged one for the
                    // road's own error.
                    testsupport::expectToldRight(run, {r.lead}, r.saved, discharged() != before);
                },
                busy);
            // Without a single failed statement the road would have proved nothing.
            EXPECT_FALSE(road.failed.empty());
        }
}

} // namespace
