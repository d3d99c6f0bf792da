/*
 * Plays a user at the validation dialog, the supervisor dialog and the remarks list, and checks
 * what they leave in the globals ValidatedUserID, ValidatedUserName, ValidationRemarks and
 * SupervisorID. A test first queues its actions with driver.on, one for each showing it expects,
 * and the answers to any question boxes; then it calls the function that opens the dialog, and the
 * actions run while that call is still waiting. Each dialog is a single shared instance, and the
 * globals outlive a showing, so many tests plant old values first to see which are emptied and
 * which are kept. The last part repeats the pattern for the supervisor, starting from the state a
 * nurse's validation leaves behind.
 */
#include "core/encryption.h"
#include "core/frmCMRemarks.h"
#include "core/frmSupervisorAccessCode.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/globals.h"
#include "core/validation.h"
#include "platform/twips.h"
#include "stationdialogs.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QStyle>
#include <QToolButton>
#include <QTest>

using namespace core;
using testsupport::pressEscape;
using testsupport::signAs;

namespace {

// The names under which driver.on ties a queued action to the dialog it is meant for.
const QString kValidation = QStringLiteral("frmTransaction_UserValidation");
const QString kSupervisor = QStringLiteral("frmSupervisorAccessCode");
const QString kRemarks = QStringLiteral("frmCMRemarks");
const QString kUnauthorized = QStringLiteral("Unauthorized User for this department(NIC-NEONATAL ICU)");
// The names the check finds for users N02 and S01 in the test data.
const QString kNurseName = QStringLiteral("GARCIA, ANNA PATRICIA LOPEZ");
const QString kSupervisorName = QStringLiteral("MENDOZA, CORAZON VILLAR");

// Fixture for the validation dialog and the remarks list, and the base of the supervisor fixture
// further down.
class Validation : public StationDialogTest {
protected:
    // Changes only the table. A passed check reloads the hospital settings, so a test can call
    // this before opening the dialog without a load of its own.
    void setReasonSetting(bool on)
    {
        conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsAllowEntryOfReasonForCancellation = ?"), {on ? 1 : 0});
    }
    frmTransaction_UserValidation& dialog() { return frmTransaction_UserValidation::instance(); }
};

TEST_F(Validation, OpeningEmptiesTheUserAndChoosesTheHeight)
{
    // Leftovers of an earlier validation. Opening must empty the user's ID and name, while the
    // reason and the supervisor must come through two cancelled showings unchanged.
    ValidatedUserID = QStringLiteral("OLD");
    ValidatedUserName = QStringLiteral("OLD NAME");
    ValidationRemarks = QStringLiteral("earlier reason");
    SupervisorID = QStringLiteral("S01");
    int heights[2] = {};
    auto look = [&](int i) {
        // Takes i by value, since the outer call has long returned when the dialog opens;
        // everything else is captured by reference and lives until the test ends.
        return [&, i](QWidget& w) {
            heights[i] = w.height();
            EXPECT_TRUE(ValidatedUserID.isEmpty());
            EXPECT_TRUE(ValidatedUserName.isEmpty());
            EXPECT_TRUE(dialog().txtUserID->text().isEmpty());
            EXPECT_TRUE(dialog().txtRemarks->toPlainText().isEmpty());
            EXPECT_EQ(w.focusWidget(), dialog().txtUserID);
            // Ends the showing; without it the call that opened the dialog would go on waiting.
            QTest::keyClick(dialog().txtUserID, Qt::Key_Escape);
        };
    };
    // The actions are used up in order, one per showing: the first height belongs to the call with
    // 1, the second to the plain exec.
    driver.on(kValidation, look(0)).on(kValidation, look(1));
    EXPECT_FALSE(ShowTransactionValidation(1));
    EXPECT_EQ(dialog().PostOrCancel, 0); // back to 0 on closing
    // Shown again without setting it: the ordinary height.
    dialog().exec();
    EXPECT_EQ(heights[0], ui::px(4155));
    EXPECT_EQ(heights[1], ui::px(2505));
    EXPECT_EQ(dialog().fraRemarks->geometry().top(), ui::px(2520)); // below the ordinary lower edge
    EXPECT_EQ(ValidationRemarks, QStringLiteral("earlier reason"));
    EXPECT_EQ(SupervisorID, QStringLiteral("S01"));
}

TEST_F(Validation, PassedCheckRecordsTheTrimmedUserAndReloadsSettings)
{
    ValidationRemarks = QStringLiteral("earlier reason");
    // Emptied so that the name can come back only through a settings load made during the check.
    HospitalSettings.Company.clear();
    // Blanks around both the ID and the password are ignored: "  N02 " is recorded as "N02" and "
    // babycare  " still matches.
    driver.on(kValidation, signAs(QStringLiteral("  N02 "), QStringLiteral(" babycare  ")));
    EXPECT_TRUE(ShowTransactionValidation());
    EXPECT_EQ(ValidatedUserID, QStringLiteral("N02"));
    EXPECT_EQ(ValidatedUserName, kNurseName);
    EXPECT_EQ(ValidationRemarks, QStringLiteral("earlier reason")); // an ordinary transaction writes no reason
    EXPECT_EQ(HospitalSettings.Company, QStringLiteral("VELTRO TORVAN GENERAL HOSPITAL"));
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_FALSE(dialog().isVisible());
}

TEST_F(Validation, RefusedChecksEmptyTheUserAndSayWhy)
{
    // Takes away the access N03 has, so that this user fails for want of access to the department.
    conn().execute(QStringLiteral("DELETE FROM STATION..tbNurseUserAccess WHERE EmployeeID = ?"), {QStringLiteral("N03")});
    const struct {
        const char* user;
        const char* password;
    } cases[] = {
        {"N02", "wrong"},         // wrong password
        {"X99", "babycare"},      // unknown user
        {"", ""},                 // blank ID and password are still checked
        {"N03", "nightshift"},    // no access to the department
        {"N02", "BABYCARE"},      // passwords are exact
    };
    for (const auto& c : cases) {
        ValidatedUserID = QStringLiteral("OLD");
        ValidatedUserName = QStringLiteral("OLD NAME");
        messages->clear();
        driver.on(kValidation, [&](QWidget& w) {
            // Set again inside the action because opening has already emptied the name; only the
            // refusal itself can clear this one.
            ValidatedUserName = QStringLiteral("stale"); // a refusal must empty it
            signAs(QString::fromLatin1(c.user), QString::fromLatin1(c.password))(w);
        });
        // The action ends after signing on, without Esc, so a refusal must also close the dialog
        // for this call to return.
        EXPECT_FALSE(ShowTransactionValidation()) << c.user;
        EXPECT_TRUE(ValidatedUserID.isEmpty()) << c.user;
        EXPECT_TRUE(ValidatedUserName.isEmpty()) << c.user;
        // Exactly one message, with the same text for all five cases: it does not say whether the
        // ID, the password or the access was at fault.
        ASSERT_EQ(messages->shown().size(), 1u) << c.user;
        EXPECT_EQ(messages->last().text, kUnauthorized);
        EXPECT_EQ(messages->last().title, QStringLiteral("Message"));
        EXPECT_EQ(messages->last().icon, msg::Icon::Information);
    }
}

// A password outside the code page would be taken for the one of "?" in its
// place: the dialog refuses it plainly and validates nobody.
TEST_F(Validation, APasswordOutsideTheCodePageValidatesNobodyAndSaysWhy)
{
    // Stores the very password the two typed letters would turn into if each were replaced by "?",
    // so such a replacement would let the user in.
    conn().execute(QStringLiteral("UPDATE STATION..tbNurseUser SET Password = ? WHERE EmployeeID = 'N02'"),
                   {encipherPassword(QStringLiteral("??"))});
    messages->clear();
    // Typed as the keyboard of another script would (the test keyboard has only ASCII keys).
    driver.on(kValidation, [](QWidget& w) {
        w.findChild<QLineEdit*>(QStringLiteral("txtUserID"))->setText(QStringLiteral("N02"));
        auto* password = w.findChild<QLineEdit*>(QStringLiteral("txtAccessCode"));
        password->setText(QStringLiteral("\u0416\u0416"));
        QTest::keyClick(password, Qt::Key_Return);
    });
    EXPECT_FALSE(ShowTransactionValidation());
    EXPECT_TRUE(ValidatedUserID.isEmpty());
    ASSERT_EQ(messages->shown().size(), 1u);
    // Two letters are typed, but the message quotes just one of them. As it is the only message,
    // the usual refusal text does not appear as well.
    EXPECT_TRUE(messages->last().text.startsWith(QStringLiteral("The password holds \"\u0416\""))) << messages->last().text.toStdString();
    driver.on(kValidation, signAs(QStringLiteral("N02"), QStringLiteral("??")));
    EXPECT_TRUE(ShowTransactionValidation());
    EXPECT_EQ(ValidatedUserID, QStringLiteral("N02"));
}

TEST_F(Validation, KeysMoveOnDiscardApostrophesAndEscCancels)
{
    driver.on(kValidation, [&](QWidget& w) {
        dialog().txtUserID->setFocus();
        // The apostrophe is dropped as it is typed, so the box never has to be corrected
        // afterwards.
        QTest::keyClicks(dialog().txtUserID, QStringLiteral("N'02"));
        EXPECT_EQ(dialog().txtUserID->text(), QStringLiteral("N02"));
        // Return in the ID box only moves on to the password; the check runs from the password box
        // or the OK button.
        QTest::keyClick(dialog().txtUserID, Qt::Key_Return);
        EXPECT_EQ(w.focusWidget(), dialog().txtAccessCode);
        QTest::keyClicks(dialog().txtAccessCode, QStringLiteral("baby'care"));
        EXPECT_EQ(dialog().txtAccessCode->text(), QStringLiteral("babycare"));
        EXPECT_EQ(dialog().txtAccessCode->echoMode(), QLineEdit::Password);
        // The mask character comes from the style, so it is asked for through the style hint and
        // not read from the box.
        EXPECT_EQ(dialog().txtAccessCode->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, dialog().txtAccessCode), '*');
        // Both boxes are filled with a valid sign-on by now. Esc must still cancel without a
        // check, which is why no message is expected and the ID stays empty.
        QTest::keyClick(dialog().txtAccessCode, Qt::Key_Escape);
    });
    EXPECT_FALSE(ShowTransactionValidation());
    EXPECT_TRUE(ValidatedUserID.isEmpty());
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(Validation, OkButtonRunsTheCheck)
{
    driver.on(kValidation, [&](QWidget& w) {
        testsupport::typeInto(w, "txtUserID", QStringLiteral("N02"));
        testsupport::typeInto(w, "txtAccessCode", QStringLiteral("babycare"));
        // Called with 1, the dialog wants a reason, so it has to be there before OK is clicked or
        // the dialog would stay open.
        dialog().txtRemarks->setPlainText(QStringLiteral("WRONG ENTRY"));
        QTest::mouseClick(dialog().cmdOK, Qt::LeftButton);
    });
    EXPECT_TRUE(ShowTransactionValidation(1));
    EXPECT_EQ(ValidationRemarks, QStringLiteral("WRONG ENTRY"));
}

TEST_F(Validation, ReasonIsHandedOnOneLine)
{
    // An earlier reason, which the new one must replace and not extend.
    ValidationRemarks = QStringLiteral("Allowed ");
    driver.on(kValidation, [&](QWidget& w) {
        testsupport::typeInto(w, "txtUserID", QStringLiteral("N02"));
        testsupport::typeInto(w, "txtAccessCode", QStringLiteral("babycare"));
        dialog().txtRemarks->setFocus();
        // The box ends up holding "  wrong", a line break and "patient  ". The outer blanks are
        // cut, and the break inside is turned into blanks.
        QTest::keyClicks(dialog().txtRemarks, QStringLiteral("  wrong"));
        QTest::keyClick(dialog().txtRemarks, Qt::Key_Return); // a line break, not a confirmation
        QTest::keyClicks(dialog().txtRemarks, QStringLiteral("patient  "));
        EXPECT_TRUE(w.isVisible());
        // Confirms from the password box, because Return in the remarks box only adds a line.
        QTest::keyClick(dialog().txtAccessCode, Qt::Key_Return);
    });
    EXPECT_TRUE(ShowTransactionValidation(1));
    // The line break (carriage return and line feed) becomes two blanks.
    EXPECT_EQ(ValidationRemarks, QStringLiteral("wrong  patient"));
}

TEST_F(Validation, MissingReasonKeepsTheDialogOpen)
{
    int step = 0;
    driver.on(kValidation, [&](QWidget& w) {
        // Blanks and line breaks alone count as no reason, although the box is not empty.
        signAs(QStringLiteral("N02"), QStringLiteral("babycare"), QStringLiteral(" \n  \r\n "))(w);
        // Counts that signing on returned with the dialog still open; the check after the call
        // makes sure the action got this far.
        ++step;
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(ValidatedUserID, QStringLiteral("N02")); // set before the reason is asked
        // The earlier reason is gone already, before a new one has been given.
        EXPECT_TRUE(ValidationRemarks.isEmpty());
        EXPECT_EQ(w.focusWidget(), dialog().txtRemarks);
        // The reminder leaves the dialog open, so the action has to close it itself.
        QTest::keyClick(dialog().txtRemarks, Qt::Key_Escape);
    });
    ValidationRemarks = QStringLiteral("earlier reason");
    EXPECT_FALSE(ShowTransactionValidation(1));
    EXPECT_EQ(step, 1);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->last().text, QStringLiteral("Please Enter Remarks!"));
    EXPECT_EQ(messages->last().icon, msg::Icon::Critical);
    EXPECT_TRUE(messages->last().title.isEmpty());
    // The ID was set while the dialog was open, and Esc takes it back. A caller that finds an
    // empty ID therefore knows that nobody was validated.
    EXPECT_TRUE(ValidatedUserID.isEmpty());
    EXPECT_EQ(ValidatedUserName, kNurseName); // Esc leaves the name found
    EXPECT_TRUE(ValidationRemarks.isEmpty());
}

TEST_F(Validation, ReasonGivenAfterTheReminderPasses)
{
    driver.on(kValidation, [&](QWidget& w) {
        // The first try gives no reason and brings up the reminder; the dialog stays open with the
        // ID and password still in their boxes.
        signAs(QStringLiteral("N02"), QStringLiteral("babycare"))(w);
        dialog().txtRemarks->setPlainText(QStringLiteral("DOUBLE POSTING"));
        // Return alone is enough for the second try, which checks the same user again and now
        // finds a reason.
        QTest::keyClick(dialog().txtAccessCode, Qt::Key_Return);
    });
    EXPECT_TRUE(ShowTransactionValidation(1));
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Please Enter Remarks!")});
    EXPECT_EQ(ValidationRemarks, QStringLiteral("DOUBLE POSTING"));
}

TEST_F(Validation, ReasonSettingOffHandsOnNoReason)
{
    setReasonSetting(false);
    ValidationRemarks = QStringLiteral("Allowed "); // from an earlier transaction
    // A reason is typed, and the dialog is opened with 1, but the setting decides.
    driver.on(kValidation, signAs(QStringLiteral("N02"), QStringLiteral("babycare"), QStringLiteral("typed anyway")));
    EXPECT_TRUE(ShowTransactionValidation(1));
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_EQ(ValidatedUserID, QStringLiteral("N02"));
    // Neither the typed text nor the earlier "Allowed " is handed on. An ordinary transaction
    // differs: it leaves the earlier reason as it was.
    EXPECT_TRUE(ValidationRemarks.isEmpty());
}

TEST_F(Validation, DatabaseErrorValidatesNobody)
{
    ValidatedUserName = QStringLiteral("OLD");
    driver.on(kValidation, [&](QWidget& w) {
        // Set up only once the dialog is open, so that the failure falls into the check and not
        // into the opening.
        conn().failStatement(1);
        signAs(QStringLiteral("N02"), QStringLiteral("babycare"))(w);
    });
    EXPECT_FALSE(ShowTransactionValidation());
    EXPECT_TRUE(ValidatedUserID.isEmpty());
    EXPECT_TRUE(ValidatedUserName.isEmpty());
    ASSERT_EQ(messages->shown().size(), 1u);
    // The critical icon tells a database error apart from a refusal, which is shown as
    // information.
    EXPECT_EQ(messages->last().icon, msg::Icon::Critical);
    // The dialog closes after the error, as it does after a refusal.
    EXPECT_FALSE(dialog().isVisible());
}

// ---- The caller protocol ----------------------------------------------------

TEST_F(Validation, ProtocolAsksAgainUntilValidatedOrNo)
{
    const QString question = QStringLiteral("Selected charge(s) will not be saved! \r\nAre you sure you want to save this Charge(s)?");
    // Refused, Yes, cancelled, Yes, passed.
    driver.on(kValidation, signAs(QStringLiteral("N02"), QStringLiteral("wrong")))
        .on(kValidation, pressEscape())
        .on(kValidation, signAs(QStringLiteral("N02"), QStringLiteral("babycare")));
    // OK answers the refusal message, and each Yes answers one question. The cancelled showing has
    // no message of its own and leads straight to the question.
    messages->answer(msg::Answer::OK).answer(msg::Answer::Yes).answer(msg::Answer::Yes);
    EXPECT_TRUE(ValidateUserFor(question));
    EXPECT_EQ(ValidatedUserID, QStringLiteral("N02"));
    EXPECT_EQ(messages->texts(), (QStringList{kUnauthorized, question, question}));
    // Entry 0 is the refusal message, so entry 1 is the first question.
    EXPECT_EQ(messages->shown()[1].buttons, msg::Buttons::YesNo);
    EXPECT_EQ(messages->shown()[1].icon, msg::Icon::Information);
    EXPECT_EQ(messages->shown()[1].title, QStringLiteral("Message"));

    messages->clear();
    driver.on(kValidation, pressEscape());
    // No ends the loop at once: the dialog is shown a single time and the question asked a single
    // time.
    messages->answer(msg::Answer::No);
    EXPECT_FALSE(ValidateUserFor(question));
    EXPECT_EQ(messages->texts(), QStringList{question});
}

TEST_F(Validation, ProtocolShowsTheReasonAtEveryShowing)
{
    int tall = 0;
    auto escTall = [&](QWidget& w) {
        // The comparison counts as 1 or 0, so tall ends up as the number of showings at the larger
        // height.
        tall += w.height() == ui::px(4155);
        QTest::keyClick(dialog().txtUserID, Qt::Key_Escape);
    };
    driver.on(kValidation, escTall).on(kValidation, escTall);
    messages->answer(msg::Answer::Yes).answer(msg::Answer::No);
    // The dialog goes back to its ordinary mode on closing, so the 1 has to be passed on at each
    // showing. Passed only at the first, it would leave tall at 1.
    EXPECT_FALSE(ValidateUserFor(QStringLiteral("Cancel?"), 1));
    EXPECT_EQ(tall, 2);
}

// ---- The reason pick list ---------------------------------------------------

TEST_F(Validation, RemarksListShowsTheCategory)
{
    driver.on(kRemarks, [&](QWidget& w) {
        auto& list = static_cast<frmCMRemarks&>(w);
        ui::FlexGrid& g = *list.mshFlexCMRemarks;
        EXPECT_EQ(list.lblDoctor->text(), QStringLiteral("List of CM Remarks"));
        EXPECT_EQ(g.Cols(), 3);
        EXPECT_EQ(g.Rows(), 8); // header and seven remarks
        // Width 0 hides this column; the code and the remark are in columns 1 and 2.
        EXPECT_EQ(g.ColWidth(0), 0);
        // Turns 800 into pixels and back again, so that any rounding to whole pixels is in the
        // expected value too.
        EXPECT_EQ(g.ColWidth(1), ui::twips(ui::px(800)));
        EXPECT_EQ(g.TextMatrix(0, 2), QStringLiteral("Remarks"));
        EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("R01"));
        EXPECT_EQ(g.TextMatrix(1, 2), QStringLiteral("WRONG ENTRY"));
        EXPECT_TRUE(g.isEnabled());
        // Esc means nothing here.
        QTest::keyClick(&g, Qt::Key_Escape);
        EXPECT_TRUE(w.isVisible());
        // The current cell is in the code column, yet pick returns the remark: what counts is the
        // row, not the cell. Row 2 holds the second remark, as row 0 is the header.
        g.setCurrentCell(2, 1);
        QTest::keyClick(&g, Qt::Key_Return);
    });
    EXPECT_TRUE(frmCMRemarks::instance().pick());
    EXPECT_EQ(frmCMRemarks::instance().SelectedRemarks, QStringLiteral("DOUBLE POSTING"));
}

TEST_F(Validation, RemarksListExitKeepsTheEarlierChoice)
{
    // With no remarks left the grid is disabled and has two rows, the header and one more, so Exit
    // is the way out that the test uses.
    conn().execute(QStringLiteral("DELETE FROM STATION..tbNurseCMRemarks"));
    frmCMRemarks& list = frmCMRemarks::instance();
    list.SelectedRemarks = QStringLiteral("WRONG ENTRY"); // chosen earlier in the run
    list.CMRemarksID = QStringLiteral("kept");
    driver.on(kRemarks, [&](QWidget&) {
        EXPECT_FALSE(list.mshFlexCMRemarks->isEnabled());
        EXPECT_EQ(list.mshFlexCMRemarks->Rows(), 2);
        QTest::mouseClick(list.imgLegend_1, Qt::LeftButton);
    });
    // A false result is the only sign that nothing was chosen, since SelectedRemarks still holds
    // the earlier text. Callers must look at the result before using it.
    EXPECT_FALSE(list.pick());
    EXPECT_EQ(list.SelectedRemarks, QStringLiteral("WRONG ENTRY"));
    EXPECT_EQ(list.CMRemarksID, QStringLiteral("kept"));
}

TEST_F(Validation, ReasonButtonAppendsAChosenRemarkOnce)
{
    // Builds an action that picks the given row and confirms it directly, without keys. The row is
    // copied, as the action runs long after choose has returned.
    auto choose = [](int row) {
        return [row](QWidget& w) {
            auto& list = static_cast<frmCMRemarks&>(w);
            list.mshFlexCMRemarks->setCurrentCell(row, 2);
            list.chooseCurrentRow();
        };
    };
    auto exitList = [](QWidget& w) { static_cast<frmCMRemarks&>(w).imgLegend_Click(); };
    driver.on(kValidation, [&](QWidget&) {
        QPlainTextEdit* box = dialog().txtRemarks;
        // Opens the remarks list on top of the validation dialog and returns once the list has
        // closed, so the box can be checked on the next line.
        dialog().Command1_Click();
        EXPECT_EQ(box->toPlainText(), QStringLiteral("WRONG ENTRY"));
        dialog().Command1_Click(); // the same remark again
        EXPECT_EQ(box->toPlainText(), QStringLiteral("WRONG ENTRY"));
        // This time the list gives row 4, which is not in the box yet, so it is added after a
        // comma and a blank.
        dialog().Command1_Click();
        EXPECT_EQ(box->toPlainText(), QStringLiteral("WRONG ENTRY, ITEM NOT USED"));
        dialog().Command1_Click(); // left with Exit: no earlier remark comes back
        EXPECT_EQ(box->toPlainText(), QStringLiteral("WRONG ENTRY, ITEM NOT USED"));
        // Only blanks, which count as no text: the next chosen remark is added without a comma,
        // and the blanks stay in front of it.
        box->setPlainText(QStringLiteral("   "));
        dialog().Command1_Click(); // Exit again: the list's earlier choice is not added
        EXPECT_EQ(box->toPlainText(), QStringLiteral("   "));
        dialog().Command1_Click();
        EXPECT_EQ(box->toPlainText(), QStringLiteral("   ITEM NOT USED"));
        EXPECT_EQ(dialog().Command1->toolTip(), QStringLiteral("Search CM Remarks"));
        // The empty reason passed here leaves the box as it is, so the remark picked last is the
        // one handed on.
        signAs(QStringLiteral("N02"), QStringLiteral("babycare"), QString())(dialog());
    });
    // One action for each of the six clicks above, in the same order: row 1, row 1 again, row 4,
    // Exit, Exit, row 4. They must be queued before the validation dialog opens, because the lists
    // open from inside its action.
    driver.on(kRemarks, choose(1)).on(kRemarks, choose(1)).on(kRemarks, choose(4)).on(kRemarks, exitList).on(kRemarks, exitList).on(kRemarks, choose(4));
    EXPECT_TRUE(ShowTransactionValidation(1));
    // The three blanks in front are cut when the reason is handed on.
    EXPECT_EQ(ValidationRemarks, QStringLiteral("ITEM NOT USED"));
}

// ---- The supervisor ---------------------------------------------------------

class Supervisor : public Validation {
protected:
    void SetUp() override
    {
        Validation::SetUp();
        // The nurse has just validated a cancellation with a reason.
        ValidatedUserID = QStringLiteral("N02");
        ValidatedUserName = kNurseName;
        ValidationRemarks = QStringLiteral("WRONG ENTRY");
        // A leftover, so that a test can see the dialog empty it on opening.
        SupervisorID = QStringLiteral("OLD");
    }
    // Hides the function of the same name in Validation, so that dialog() means the supervisor
    // dialog in the tests of this fixture.
    frmSupervisorAccessCode& dialog() { return frmSupervisorAccessCode::instance(); }
};

TEST_F(Supervisor, AcceptedSupervisorAllowsTheAction)
{
    driver.on(kSupervisor, [&](QWidget& w) {
        // Opening alone empties the supervisor and the nurse's reason, before anything is typed.
        EXPECT_TRUE(SupervisorID.isEmpty());
        EXPECT_TRUE(ValidationRemarks.isEmpty());
        EXPECT_EQ(w.size(), QSize(ui::px(4500), ui::px(2940)));
        EXPECT_FALSE(dialog().fraRemarks->isVisible());
        EXPECT_FALSE(dialog().fraRemarks->isEnabled());
        signAs(QStringLiteral(" S01 "), QStringLiteral("supervise"))(w);
    });
    EXPECT_TRUE(ShowSupervisorValidation());
    EXPECT_EQ(SupervisorID, QStringLiteral("S01"));
    // Takes the place of the nurse's reason. The blank at the end belongs to the text, and the
    // comparison is exact.
    EXPECT_EQ(ValidationRemarks, QStringLiteral("Allowed "));
    // The name is now the supervisor's while the ID is still the nurse's, so after this call the
    // two globals stand for different people.
    EXPECT_EQ(ValidatedUserName, kSupervisorName);
    EXPECT_EQ(ValidatedUserID, QStringLiteral("N02")); // the nurse's ID stays
}

TEST_F(Supervisor, AnyUserOfTheDepartmentIsAccepted)
{
    driver.on(kSupervisor, signAs(QStringLiteral("N02"), QStringLiteral("babycare")));
    EXPECT_TRUE(ShowSupervisorValidation());
    EXPECT_EQ(SupervisorID, QStringLiteral("N02"));
}

TEST_F(Supervisor, RefusedSupervisorEmptiesTheName)
{
    driver.on(kSupervisor, signAs(QStringLiteral("S01"), QStringLiteral("wrong")));
    EXPECT_FALSE(ShowSupervisorValidation());
    EXPECT_TRUE(SupervisorID.isEmpty());
    // A refusal clears the nurse's name as well, unlike leaving with Exit or Esc, which keeps it.
    EXPECT_TRUE(ValidatedUserName.isEmpty());
    EXPECT_TRUE(ValidationRemarks.isEmpty());
    EXPECT_EQ(messages->texts(), QStringList{kUnauthorized});
    EXPECT_EQ(messages->last().icon, msg::Icon::Information);
}

TEST_F(Supervisor, ExitOrEscKeepsTheNurse)
{
    // Both ways out go through the same checks in the loop, so they must leave the same state
    // behind.
    const testsupport::DialogDriver::Action ways[] = {
        [&](QWidget&) { QTest::mouseClick(dialog().cmdOption[1], Qt::LeftButton); },
        pressEscape(),
    };
    for (const auto& way : ways) {
        // Set again in each round, because opening the dialog in the round before has emptied
        // both. The nurse's name is not set again, so a change made in the first round would also
        // show in the second.
        SupervisorID = QStringLiteral("OLD");
        ValidationRemarks = QStringLiteral("WRONG ENTRY");
        driver.on(kSupervisor, [&](QWidget& w) {
            EXPECT_EQ(dialog().cmdOption[1]->text(), QStringLiteral("Exit"));
            // An ID without a confirmation: leaving must drop it without a check or a message.
            testsupport::typeInto(w, "txtUserID", QStringLiteral("S01"));
            way(w);
        });
        EXPECT_FALSE(ShowSupervisorValidation());
        EXPECT_TRUE(SupervisorID.isEmpty());
        EXPECT_TRUE(ValidationRemarks.isEmpty());
        EXPECT_EQ(ValidatedUserName, kNurseName);
    }
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(Supervisor, ProtocolAsksAgain)
{
    const QString question = QStringLiteral("Selected transaction will not continue! ");
    driver.on(kSupervisor, pressEscape()).on(kSupervisor, signAs(QStringLiteral("S01"), QStringLiteral("supervise")));
    // A single answer is enough: only the cancelled first showing leads to the question, and the
    // second one passes.
    messages->answer(msg::Answer::Yes);
    EXPECT_TRUE(ValidateSupervisorFor(question));
    EXPECT_EQ(messages->texts(), QStringList{question});
    EXPECT_EQ(SupervisorID, QStringLiteral("S01"));

    messages->clear();
    driver.on(kSupervisor, pressEscape());
    messages->answer(msg::Answer::No);
    // After No the supervisor is not asked for again, and the result tells the caller not to go
    // on.
    EXPECT_FALSE(ValidateSupervisorFor(question));
}

} // namespace
