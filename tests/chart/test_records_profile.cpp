// The patient profile tab: loading, the limits of the check lists, codes on
// record without a box, and the save with its validation, all or nothing.

#include "chart/records/patientprofile.h"
#include "chartfixture.h"
#include "core/format.h"
#include "support/dialogdriver.h"
#include "support/untilidle.h"

#include <QCheckBox>

namespace {

using chart::Tab;
using chart::records::PatientProfilePage;
using testsupport::signAs;

// The name under which the dialog driver knows the validation dialog. The handler is registered
// before Save is clicked, because the dialog opens and is answered while that click is still
// running.
const QString kValidation = QStringLiteral("frmTransaction_UserValidation");

// Drives the profile page as a nurse would and compares the widgets, the messages shown and the
// stored rows. A save needs Update first, then a handler for the validation dialog, then the click
// on Save.
class ProfileTab : public ChartTest {
protected:
    PatientProfilePage* profileOf(const char* adm, const char* hosp)
    {
        c = open(QLatin1String(adm), QLatin1String(hosp));
        // The chart is opened on its default tab and then switched, so the profile loads by way of
        // the tab change, as it does in use.
        c->tabSSTab1->setCurrentIndex(int(Tab::PatientProfile));
        return static_cast<PatientProfilePage*>(c->pageOn(Tab::PatientProfile));
    }
    void storeAllergies(const char* hosp, const QStringList& codes)
    {
        // Deleting first lets a test store a new set for the same patient. The insert names no
        // columns and so depends on their order in the table. A list shorter than five is padded
        // with null texts by value(), so two codes leave three places empty.
        exec(QStringLiteral("Delete PATIENT_DATA..tbMasterAllergies Where Hospnum = ?"), {QLatin1String(hosp)});
        exec(QStringLiteral("Insert Into PATIENT_DATA..tbMasterAllergies Values (?, ?, ?, ?, ?, ?, '')"),
             {QLatin1String(hosp), codes.value(0), codes.value(1), codes.value(2), codes.value(3), codes.value(4)});
    }
    // Everything a profile save may write for one admission, as one text.
    QString stored(const char* hosp, const char* adm)
    {
        QStringList out;
        auto add = [&](const QString& sql, const QVariantList& v) {
            db::Recordset r = conn().query(sql, v);
            for (; !r.eof(); r.moveNext())
                for (int i = 0; i < r.columnCount(); ++i)
                    out << core::fmt::valueText(r.field(i));
            out << QStringLiteral("|");
        };
        add(QStringLiteral("Select * From PATIENT_DATA..tbMasterAllergies Where Hospnum = ?"), {QLatin1String(hosp)});
        add(QStringLiteral("Select * From STATION..tbNurseProfile Where Hospnum = ? And IDNum = ?"),
            {QLatin1String(hosp), QLatin1String(adm)});
        add(QStringLiteral("Select * From PATIENT_DATA..tbPatientHistory Where IDNum = ?"), {QLatin1String(adm)});
        return out.join(QLatin1Char(';'));
    }
    // Reads numbered columns of the current row in order: the prefix FH with 4 gives FH1 to FH4.
    // Empty places stay in the list as empty texts, so positions can be compared as well as codes.
    static QStringList slotsOf(db::Recordset r, const char* prefix, int n)
    {
        QStringList out;
        for (int i = 1; i <= n; ++i)
            out << r.text(QLatin1String(prefix) + QString::number(i));
        return out;
    }
    chart::frmFinal* c = nullptr;
    testsupport::DialogDriver driver;
};

TEST_F(ProfileTab, LoadShowsTheProfileAndTheAdmissionsOwnHistory)
{
    // Written before the chart is opened, with texts of their own, so the boxes checked below show
    // that the history table was read and not the nurse profile.
    exec(QStringLiteral("Update PATIENT_DATA..tbPatientHistory Set BriefHistory = 'Seen by the admitting resident.',"
                        " PhysicalExamination = 'Weight 2.92 kg on admission.' Where IDNum = '2611003'"));
    PatientProfilePage* p = profileOf("2611003", "100252");
    EXPECT_EQ(p->tabPatientProfile->currentIndex(), 0);
    EXPECT_TRUE(p->chkAllergy[7]->isChecked()); // Penicillin
    // Counts the codes the page holds, so a second box ticked by mistake is noticed without
    // checking all twelve.
    EXPECT_EQ(p->allergies().count(), 1);
    EXPECT_TRUE(p->txtAllergyOthers->toPlainText().contains(QStringLiteral("maculopapular rash")));
    EXPECT_TRUE(p->chkFH[1]->isChecked());  // Tuberculosis
    EXPECT_TRUE(p->chkPSH[0]->isChecked()); // Smoking
    EXPECT_EQ(p->txtSkin->toPlainText(), QStringLiteral("Mottled, capillary refill 3 seconds, no petechiae."));
    EXPECT_TRUE(p->txtFMOthers->toPlainText().startsWith(QStringLiteral("Paternal grandfather")));
    // An in-patient's brief history and other findings are those of the admission.
    EXPECT_EQ(p->txtBriefHistory->toPlainText(), QStringLiteral("Seen by the admitting resident."));
    EXPECT_EQ(p->txtOtherPE->toPlainText(), QStringLiteral("Weight 2.92 kg on admission."));
    // Loading locks the brief history but not the skin findings, and Save stays off until Update
    // is clicked.
    EXPECT_TRUE(p->txtBriefHistory->isReadOnly());
    EXPECT_FALSE(p->txtSkin->isReadOnly());
    EXPECT_FALSE(p->cmdSaveprofile->isEnabled());
    EXPECT_FALSE(p->lblAllergyOnRecord->isVisible());

    // Every visit of the tab reads the profile again.
    storeAllergies("100252", {QStringLiteral("M1"), QStringLiteral("M2")});
    // Leaving the tab and coming back is what triggers the reading. Code M2 belongs to box 8,
    // which was not ticked by the first load.
    c->tabSSTab1->setCurrentIndex(int(Tab::NursesNotes));
    c->tabSSTab1->setCurrentIndex(int(Tab::PatientProfile));
    EXPECT_TRUE(p->chkAllergy[8]->isChecked());
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(ProfileTab, EachListHoldsAsManyCodesAsItHasPlaces)
{
    PatientProfilePage* p = profileOf("2611005", "100270"); // nothing on record
    struct Case {
        QCheckBox* const* boxes;
        int count, places;
        const char* message;
    };
    // The personal and social list has three boxes for three places, so ticking alone can never
    // overfill it and it has no message here. Its limit is reached with a code that has no box, in
    // the next test.
    const Case cases[] = {
        {p->chkAllergy.data(), 12, 5, "Choose only Five"},
        {p->chkPH.data(), 18, 4, "Choose only Four"},
        {p->chkFH.data(), 8, 4, "Choose only Four"},
        {p->chkPSH.data(), 3, 3, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.places);
        messages->clear();
        for (int i = 0; i < k.places; ++i)
            k.boxes[i]->click();
        EXPECT_TRUE(messages->shown().empty());
        if (!k.message)
            continue;
        // One tick more than there are places. For the allergies, boxes 0 to 4 fill the five
        // places and box 11 is refused.
        k.boxes[k.count - 1]->click();
        EXPECT_EQ(messages->texts(), QStringList{QLatin1String(k.message)});
        EXPECT_EQ(messages->last().title, QString());
        EXPECT_EQ(messages->last().icon, msg::Icon::None);
        // The refused box is unticked again and the earlier choices stay.
        EXPECT_FALSE(k.boxes[k.count - 1]->isChecked());
        EXPECT_TRUE(k.boxes[0]->isChecked());
        // Unticking one makes room again.
        k.boxes[0]->click();
        k.boxes[k.count - 1]->click();
        EXPECT_TRUE(k.boxes[k.count - 1]->isChecked());
        // Still the one message from the refusal. For the allergies the count went from five to
        // four and back to five, which is within the limit.
        EXPECT_EQ(messages->shown().size(), 1u);
    }
}

TEST_F(ProfileTab, CodesOnRecordWithoutABoxAreShownKeptAndCounted)
{
    // F1 has a box, while Z9 and Q4 have none. The empty third place is neither shown nor counted,
    // so three places are taken.
    storeAllergies("100270", {QStringLiteral("F1"), QStringLiteral("Z9"), QString(), QStringLiteral("Q4")});
    // Code 1 is box 0 and code 4 has no box, so two of the three places are taken from the start.
    exec(QStringLiteral("Insert Into STATION..tbNurseProfile (Hospnum, IDNum, PSH1, PSH2) Values ('100270', '2611005', '4', '1')"));
    PatientProfilePage* p = profileOf("2611005", "100270");
    EXPECT_TRUE(p->chkAllergy[0]->isChecked());
    // isVisibleTo tells whether the label would show once the page does, so it can be asked before
    // the chart is on screen.
    EXPECT_TRUE(p->lblAllergyOnRecord->isVisibleTo(p));
    EXPECT_EQ(p->lblAllergyOnRecord->text(), QStringLiteral("Also on record: Z9, Q4"));
    EXPECT_TRUE(p->lblPSHOnRecord->isVisibleTo(p));
    EXPECT_FALSE(p->lblFHOnRecord->isVisibleTo(p));
    // Shown and laid out, the note of other allergies and the boxes above it
    // are whole.
    c->show();
    untilIdle();
    // The notes must keep room for at least two lines of text in the finished layout, and no check
    // box may be pressed below the height it asks for.
    EXPECT_GE(p->txtAllergyOthers->viewport()->height(), 2 * p->txtAllergyOthers->fontMetrics().lineSpacing());
    EXPECT_GE(p->txtFMOthers->viewport()->height(), 2 * p->txtFMOthers->fontMetrics().lineSpacing());
    for (QCheckBox* box : p->chkAllergy)
        EXPECT_GE(box->height(), box->sizeHint().height()) << box->text().toStdString();

    // Three codes on record: two more boxes, not three.
    p->chkAllergy[1]->click();
    p->chkAllergy[2]->click();
    p->chkAllergy[3]->click();
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Choose only Five")});
    EXPECT_FALSE(p->chkAllergy[3]->isChecked());
    // The personal-and-social list is full once its third place is taken.
    messages->clear();
    // Box 1 takes the third and last place next to codes 1 and 4, so box 2 is refused although
    // just two boxes are ticked.
    p->chkPSH[1]->click();
    p->chkPSH[2]->click();
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Choose only Three")});

    // Saving keeps them after the ticked boxes.
    p->chkAllergy[0]->click(); // Fish off
    p->cmdUpdate->click();
    driver.on(kValidation, signAs(QStringLiteral("N02"), QStringLiteral("babycare")));
    p->cmdSaveprofile->click();
    db::Recordset a = conn().query(QStringLiteral("Select * From PATIENT_DATA..tbMasterAllergies Where Hospnum = '100270'"));
    // F2 and F3 come from the ticked boxes, then Z9 and Q4 in their stored order. The gap that
    // stood between them on record is closed and the free place is now at the end.
    EXPECT_EQ(slotsOf(a, "AllergyID", 5), (QStringList{"F2", "F3", "Z9", "Q4", ""}));
    db::Recordset n = conn().query(QStringLiteral("Select * From STATION..tbNurseProfile Where Hospnum = '100270'"));
    // Code 4 was stored first and moves behind the two ticked codes.
    EXPECT_EQ(slotsOf(n, "PSH", 3), (QStringList{"1", "2", "4"}));
}

// A stored code ticks the box of that very code only: "f1" is no "F1", and
// is kept as stored, not saved back as the box's code.
TEST_F(ProfileTab, AStoredCodeTicksOnlyTheBoxOfThatExactCode)
{
    storeAllergies("100270", {QStringLiteral("f1"), QStringLiteral("F2"), QStringLiteral("m1")});
    PatientProfilePage* p = profileOf("2611005", "100270");
    EXPECT_FALSE(p->chkAllergy[0]->isChecked()); // F1
    EXPECT_TRUE(p->chkAllergy[1]->isChecked());  // F2
    EXPECT_FALSE(p->chkAllergy[7]->isChecked()); // M1
    // Codes that differ from a box's code by case alone are listed like unknown ones and each
    // takes a place.
    EXPECT_EQ(p->lblAllergyOnRecord->text(), QStringLiteral("Also on record: f1, m1"));

    p->cmdUpdate->click();
    driver.on(kValidation, signAs(QStringLiteral("N02"), QStringLiteral("babycare")));
    p->cmdSaveprofile->click();
    db::Recordset a = conn().query(QStringLiteral("Select * From PATIENT_DATA..tbMasterAllergies Where Hospnum = '100270'"));
    // F2 moves to the front because it has a box. The other two follow with their small letters
    // unchanged.
    EXPECT_EQ(slotsOf(a, "AllergyID", 5), (QStringList{"F2", "f1", "m1", "", ""}));
}

TEST_F(ProfileTab, SaveRecordsTheValidatedNurseOnlyOnceCommitted)
{
    PatientProfilePage* p = profileOf("2611005", "100270"); // N01 signed in
    p->cmdUpdate->click();
    EXPECT_TRUE(p->cmdSaveprofile->isEnabled());
    EXPECT_FALSE(p->txtBriefHistory->isReadOnly());
    // Update unlocks the admitting diagnosis in the chart's header but leaves the impression
    // locked.
    EXPECT_FALSE(c->txtADMDiagnosis->isReadOnly());
    EXPECT_TRUE(c->txtImpression->isReadOnly());
    p->chkAllergy[1]->click(); // Eggs
    p->chkAllergy[7]->click(); // Penicillin
    p->chkFH[4]->click();      // Diabetes
    // The blanks around this text are kept in the nurse profile and trimmed in the history row, as
    // the checks below show.
    p->txtBriefHistory->setPlainText(QStringLiteral("  Term baby, fast breathing at 2 hours.  "));
    // The line break typed here as \n is stored as \r\n.
    p->txtThorax->setPlainText(QStringLiteral("Tachypneic, no retractions.\nClear breath sounds."));
    c->txtADMDiagnosis->setPlainText(QStringLiteral(" Transient tachypnea of the newborn "));

    bool committedWhenShown = false;
    // Runs while the success message is being shown. This patient had no profile before, so
    // finding the row with no transaction open proves that the commit came before the message.
    messages->onShow([&](const msg::Shown& s) {
        if (s.text == QLatin1String("Patient Profile Successfully Updated!"))
            committedWhenShown = !conn().inTransaction() &&
                                 !conn().query(QStringLiteral("Select 1 From STATION..tbNurseProfile Where IDNum = '2611005'")).isEmpty();
    });
    driver.on(kValidation, signAs(QStringLiteral("N02"), QStringLiteral("babycare")));
    p->cmdSaveprofile->click();

    ASSERT_EQ(messages->texts(), QStringList{QStringLiteral("Patient Profile Successfully Updated!")});
    EXPECT_EQ(messages->last().title, QStringLiteral("Message"));
    EXPECT_EQ(messages->last().icon, msg::Icon::Information);
    EXPECT_TRUE(committedWhenShown);

    db::Recordset a = conn().query(QStringLiteral("Select * From PATIENT_DATA..tbMasterAllergies Where Hospnum = '100270'"));
    EXPECT_EQ(slotsOf(a, "AllergyID", 5), (QStringList{"F2", "M1", "", "", ""}));
    db::Recordset n = conn().query(QStringLiteral("Select * From STATION..tbNurseProfile Where Hospnum = '100270' And IDNum = '2611005'"));
    EXPECT_EQ(n.text(QStringLiteral("UpdatedBy")), QStringLiteral("N02")); // who validated, not who is signed in
    // Family codes run one ahead of the box index: box 4 is stored as 5, in the first place since
    // it is the sole choice.
    EXPECT_EQ(slotsOf(n, "FH", 4), (QStringList{"5", "", "", ""}));
    EXPECT_EQ(n.text(QStringLiteral("BriefHistory")), QStringLiteral("  Term baby, fast breathing at 2 hours.  "));
    EXPECT_EQ(n.text(QStringLiteral("PEthorax")), QStringLiteral("Tachypneic, no retractions.\r\nClear breath sounds."));
    db::Recordset h = conn().query(QStringLiteral("Select * From PATIENT_DATA..tbPatientHistory Where IDNum = '2611005'"));
    EXPECT_EQ(h.text(QStringLiteral("ADMDiagnosis")), QStringLiteral("Transient tachypnea of the newborn"));
    EXPECT_EQ(h.text(QStringLiteral("BriefHistory")), QStringLiteral("Term baby, fast breathing at 2 hours."));

    // Back to viewing, with the header read again.
    EXPECT_FALSE(p->cmdSaveprofile->isEnabled());
    EXPECT_TRUE(p->txtBriefHistory->isReadOnly());
    EXPECT_TRUE(p->txtThorax->isReadOnly());
    EXPECT_TRUE(c->txtADMDiagnosis->isReadOnly());
    // The new diagnosis appears in the header without the chart being opened again.
    EXPECT_EQ(c->txtDiagnosis->toPlainText(), QStringLiteral("Transient tachypnea of the newborn"));
}

TEST_F(ProfileTab, EveryFailedSaveRollsBackAndKeepsTheNursesInput)
{
    PatientProfilePage* p = profileOf("2611003", "100252");
    p->cmdUpdate->click();
    p->chkAllergy[1]->click();
    p->txtSkin->setPlainText(QStringLiteral("Pink, warm."));
    c->txtChiefComplaints->setPlainText(QStringLiteral("Poor suck"));
    // Taken after the edits but before the first save; the edits so far live in the widgets and
    // not in the database.
    const QString before = stored("100252", "2611003");

    // The n-th statement after the validation fails, for each statement of
    // the save in turn, until the save goes through.
    messages->onShow([this](const msg::Shown&) { conn().failStatement(0); }); // the save has ended
    bool saved = false;
    // The upper bound keeps a save that never succeeds from looping for ever; the check of saved
    // after the loop then fails.
    for (int n = 1; n < 40 && !saved; ++n) {
        SCOPED_TRACE(n);
        messages->clear();
        // The fault is armed in the dialog's handler, after the sign-in is filled in, so that
        // opening the dialog does not use up the count. A new handler is given each round because
        // n is captured by value.
        driver.on(kValidation, [n, this](QWidget& w) {
            signAs(QStringLiteral("N02"), QStringLiteral("babycare"))(w);
            conn().failStatement(n);
        });
        p->cmdSaveprofile->click();
        conn().failStatement(0);
        ASSERT_EQ(messages->shown().size(), 1u);
        if (messages->last().text == QLatin1String("Patient Profile Successfully Updated!")) {
            saved = true;
            EXPECT_GT(n, 4); // server date, begin, two procedures and the history update at least
            break;
        }
        EXPECT_TRUE(messages->last().text.startsWith(QStringLiteral("Error While Saving Patient Profile  Injected fault")));
        EXPECT_EQ(messages->last().title, QString());
        EXPECT_FALSE(conn().inTransaction());
        // Covers the three tables at once, so a rollback that missed one of them would show
        // whichever statement had failed.
        EXPECT_EQ(stored("100252", "2611003"), before);
        EXPECT_TRUE(p->cmdSaveprofile->isEnabled());
        EXPECT_FALSE(p->txtSkin->isReadOnly());
        // The input is typed once before the loop, so each further round also proves that the
        // nurse can save again without typing anything anew.
        EXPECT_EQ(p->txtSkin->toPlainText(), QStringLiteral("Pink, warm."));
        EXPECT_TRUE(p->chkAllergy[1]->isChecked());
        EXPECT_EQ(c->txtChiefComplaints->toPlainText(), QStringLiteral("Poor suck"));
    }
    EXPECT_TRUE(saved);
    // Shows that the comparison with before can tell a saved profile from an unsaved one;
    // otherwise the equal texts in the loop would prove nothing.
    EXPECT_NE(stored("100252", "2611003"), before);
}

// After the commit the chart's header is read again: a failure or a busy
// database at any of its statements tells the nurse the profile was saved,
// never ends the program nor asks to save again.
TEST_F(ProfileTab, AHeaderThatCannotBeReadAgainAfterTheSaveSaysTheProfileWasSaved)
{
    PatientProfilePage* p = profileOf("2611003", "100252");
    // One pass with an ordinary failure and one with a busy database. In each, k moves the fault
    // one statement further until the reading ends before it is reached.
    for (const bool busy : {false, true}) {
        int failed = 0;
        for (int k = 1; k < 60; ++k) {
            SCOPED_TRACE(k);
            p->cmdUpdate->click();
            // The number makes the text differ from that of the round before, so the check further
            // down proves that this round's save was committed and not an earlier one.
            p->txtSkin->setPlainText(QStringLiteral("Pink, warm. %1").arg(k));
            int armedAt = 0;
            messages->clear();
            // Arms the fault at the success message, which comes after the commit, and first notes
            // how many statements have run. The later message has another text and so does not arm
            // it again.
            messages->onShow([&, k](const msg::Shown& shown) {
                if (shown.text == QLatin1String("Patient Profile Successfully Updated!")) {
                    armedAt = conn().statementsRun();
                    conn().failStatement(k, busy);
                }
            });
            driver.on(kValidation, signAs(QStringLiteral("N02"), QStringLiteral("babycare")));
            p->cmdSaveprofile->click();
            // If 120 statements had run at the message and 127 have run now, the fault was reached
            // for k up to 7 and not for 8. An armedAt of 0 means the success message never came.
            const bool fired = armedAt > 0 && conn().statementsRun() - armedAt >= k;
            // The query below uses the same connection, so a fault still waiting would strike the
            // check itself.
            conn().failStatement(0);
            messages->onShow(nullptr);
            EXPECT_EQ(conn().query(QStringLiteral("Select PEskin From STATION..tbNurseProfile Where IDNum = '2611003'"))
                          .text(QStringLiteral("PEskin")),
                      QStringLiteral("Pink, warm. %1").arg(k));
            // With no statement left to fail, the success message stands alone and the pass is
            // over.
            if (!fired) {
                EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Patient Profile Successfully Updated!")});
                break;
            }
            ++failed;
            // The success message comes first and the notice about the header second; the notice
            // is read by index, hence the assertion that stops the test.
            ASSERT_EQ(messages->texts().size(), 2);
            EXPECT_TRUE(messages->texts()[1].startsWith(QStringLiteral("The patient profile was saved.\n")));
            EXPECT_FALSE(messages->texts()[1].contains(QStringLiteral("try again")));
        }
        // Guards against a pass that ends at once: fewer than five failed rounds would mean that
        // the reading of the header was hardly tested.
        EXPECT_GE(failed, 5);
    }
}

TEST_F(ProfileTab, ARefusedValidationWritesNothing)
{
    PatientProfilePage* p = profileOf("2611005", "100270");
    p->cmdUpdate->click();
    p->chkAllergy[0]->click();
    const QString before = stored("100270", "2611005");
    // The sign-in is refused for its password, which brings up two messages, answered in the order
    // they are queued.
    driver.on(kValidation, signAs(QStringLiteral("N02"), QStringLiteral("wrong")));
    messages->answer(msg::Answer::OK).answer(msg::Answer::No); // the refusal, then "No"
    p->cmdSaveprofile->click();
    EXPECT_TRUE(messages->contains(QStringLiteral("Unable to continue this transaction! \r\n"
                                                  "Are you sure you want to update the Patient Profile?")));
    EXPECT_EQ(stored("100270", "2611005"), before);
    // After the answer No the page stays in editing, with the tick that was never stored.
    EXPECT_TRUE(p->cmdSaveprofile->isEnabled());
    EXPECT_TRUE(p->chkAllergy[0]->isChecked());
}

TEST_F(ProfileTab, AnotherBabyEndsTheEditing)
{
    PatientProfilePage* p = profileOf("2611003", "100252");
    // Editing is open and text is typed but not saved when the second patient is opened.
    p->cmdUpdate->click();
    p->txtBriefHistory->setPlainText(QStringLiteral("Typed for MARQUEZ"));
    p = profileOf("2611005", "100270");
    EXPECT_FALSE(p->cmdSaveprofile->isEnabled());
    EXPECT_TRUE(p->txtBriefHistory->isReadOnly());
    EXPECT_FALSE(p->txtBriefHistory->toPlainText().contains(QStringLiteral("MARQUEZ")));
    // This box was ticked from the first baby's record, so it shows that the check lists are
    // filled anew as well as the texts.
    EXPECT_FALSE(p->chkAllergy[7]->isChecked());
}

TEST_F(ProfileTab, OutPatientNumbersAreTrimmedBeforeTheTest)
{
    struct Case {
        const char* number;
        bool visit;
    };
    // A visit's number ends in a capital B once the blanks around it are gone. A small b, a B in
    // front and an empty number do not count.
    for (const Case& k : {Case{"2611020B", true}, Case{" 2611020B  ", true}, Case{"2611020b", false}, Case{"2611001", false},
                          Case{"B2611001 ", false}, Case{"", false}})
        EXPECT_EQ(chart::records::isOutPatientNumber(QLatin1String(k.number)), k.visit) << k.number;

    // A visit's history is neither read nor written, whatever its blanks.
    exec(QStringLiteral("Insert Into PATIENT_DATA..tbPatientHistory (IDNum, BriefHistory, ADMDiagnosis) Values"
                        " ('2611020B', 'Seen at the emergency room.', 'Fever')"));
    exec(QStringLiteral("Insert Into STATION..tbNurseProfile (Hospnum, IDNum, BriefHistory) Values ('100231', '2611020B', 'From the profile')"));
    // The number is passed with blanks on both sides, yet it must be taken for a visit and must
    // still find the row stored without them.
    EXPECT_EQ(chart::records::readProfile(conn(), QStringLiteral("100231"), QStringLiteral(" 2611020B ")).briefHistory,
              QStringLiteral("From the profile"));
    chart::records::ProfileSave s;
    s.hospNum = QStringLiteral("100231");
    s.idNum = QStringLiteral(" 2611020B ");
    // The lists are filled to the number of places each has on record: five allergies, four past
    // and four family codes and three personal ones.
    s.allergies = QStringList(5, QString());
    s.pastHistory = s.familyHistory = QStringList(4, QString());
    s.personalSocial = QStringList(3, QString());
    s.briefHistory = QStringLiteral("Changed");
    s.admittingDiagnosis = QStringLiteral("Changed");
    s.serverDate = db::ServerClock::now();
    s.savedBy = QStringLiteral("N02");
    // Called directly, without the page or the validation dialog, so the rule for visits is shown
    // to be kept by the writing itself.
    chart::records::writeProfile(conn(), s);
    db::Recordset h = conn().query(QStringLiteral("Select * From PATIENT_DATA..tbPatientHistory Where IDNum = '2611020B'"));
    EXPECT_EQ(h.text(QStringLiteral("ADMDiagnosis")), QStringLiteral("Fever"));
    EXPECT_EQ(h.text(QStringLiteral("BriefHistory")), QStringLiteral("Seen at the emergency room."));

    // Edit keeps a visit's admitting boxes locked.
    PatientProfilePage* p = profileOf("2611001", "100231");
    // The chart was opened for an in-patient and the number is changed afterwards, so the locked
    // boxes show that Update looks at the number as it stands when clicked.
    c->txtId->setText(QStringLiteral("2611020B "));
    p->cmdUpdate->click();
    EXPECT_TRUE(c->txtADMDiagnosis->isReadOnly());
    EXPECT_TRUE(c->txtChiefComplaints->isReadOnly());
    // The brief history on the page is still unlocked, since for a visit it belongs to the nurse
    // profile.
    EXPECT_FALSE(p->txtBriefHistory->isReadOnly());
}

TEST_F(ProfileTab, ExitLeavesOnlyWhenAPatientIsShown)
{
    PatientProfilePage* p = profileOf("2611005", "100270");
    // Answering No keeps the chart open, which the rest of the test needs.
    messages->answer(msg::Answer::No);
    p->cmdEXitProfile->click();
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Do you want to Exit?")});
    messages->clear();
    // A single blank counts as no patient, and then the button does not even ask.
    c->txtPatient->setText(QStringLiteral(" "));
    p->cmdEXitProfile->click();
    EXPECT_TRUE(messages->shown().empty());
}

} // namespace
