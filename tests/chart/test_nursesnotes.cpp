// The chart's nurses' notes tab: a new note with its validated author, the
// list of notes, the author's correction and the printout.

#include "chart/dialogs/frmDoctors.h"
#include "chart/dialogs/frmHtWt.h"
#include "chart/nursing/NursesNotesPage.h"
#include "chart/nursing/ScheduleOperationPage.h"
#include "chart/nursing/frmScheduleRequestStatus.h"
#include "nursingchart.h"
#include "platform/flexgrid.h"
#include "platform/twips.h"
#include "support/sentlog.h"

#include <algorithm>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimeEdit>

namespace {

using chart::NursesNotesPage;
using chart::Tab;
using testsupport::pressEscape;
using testsupport::signAs;

// Exercises the nurses' notes page on a baby's chart, with the validation dialog answered by a
// driver and the message boxes recorded. openTab() opens the chart and hands out the page,
// addNote() writes a note straight into the table, and clickNote() picks it from the list once
// Load_NursesNotes() has run. The three save buttons follow an order: 0 writes a new note, 1
// validates the author of the clicked note and unlocks it, and 2 stores the correction. The last
// test widens the view to other windows whose saves have to fit into a transaction that is already
// open.
const QDateTime kNow = tomorrowAt(QTime(14, 45, 10));
// Asked when the validation dialog is given up without signing; answering No drops the save. The
// edit question below works the same way.
const QString kAskSave = QStringLiteral("Unable to continue this transaction! \r\nAre you sure you want to save this Nurses Notes?");
const QString kAskEdit = QStringLiteral("Unable to continue this transaction! \r\nAre you sure you want to Edit this Nurses Notes?");

class NursesNotes : public NursingChartTest {
protected:
    void SetUp() override
    {
        NursingChartTest::SetUp();
        db::ServerClock::setFixed(kNow);
        // The result isn't used: the call is made to bring core's own server date in line with the
        // clock just fixed, before any page presets its boxes.
        core::Get_ServerDate();
    }
    NursesNotesPage* openTab(const QString& idNum = QStringLiteral("2611002"), const QString& hosp = QStringLiteral("100245"))
    {
        // The chart is kept in the fixture because some tests read or change its patient boxes
        // beside the page.
        chart = openBaby(Tab::NursesNotes, idNum, hosp);
        return pageOf<NursesNotesPage>(chart, Tab::NursesNotes);
    }
    // Clicks the list row holding note `transNum`.
    void clickNote(NursesNotesPage* p, qint64 transNum)
    {
        // Row 0 is the heading. The note's number sits in column 5, which has no width and so is
        // never seen by the user.
        for (int r = 1; r < p->mshflexPrevNotes->Rows(); ++r)
            if (p->mshflexPrevNotes->TextMatrix(r, 5) == QString::number(transNum)) {
                // The click handler goes by the current cell, so the cell is moved before the
                // handler is called.
                p->mshflexPrevNotes->setCurrentCell(r, 1);
                p->mshflexPrevNotes_Click();
                return;
            }
        // This marks the test as failed but doesn't stop it; the steps after it then run on
        // whichever note was shown before.
        ADD_FAILURE() << "note " << transNum << " is not listed";
    }
    qint64 addNote(const char* user, const char* text, const QDateTime& when)
    {
        // The row bypasses the page, so its text is stored exactly as given, and its shift is
        // 6AM-2PM whatever the time in `when`.
        conn().nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseNotes (IDNum, StationID, Transdate, Dayshift, Notes, UserID)"
                                            " VALUES ('2611002', 'NIC', ?, '6AM-2PM', ?, ?)"),
                             {when, QString::fromUtf8(text), QString::fromLatin1(user)});
        // The table numbers its rows itself, so the highest number is that of the row just
        // inserted.
        return conn().native(QStringLiteral("SELECT max(TransNum) FROM STATION.tbNurseNotes")).field(0).toLongLong();
    }
    db::Recordset note(qint64 n) { return conn().native(QStringLiteral("SELECT * FROM STATION.tbNurseNotes WHERE TransNum = ?"), {n}); }
    int notesOf(const char* adm) { return conn().native(QStringLiteral("SELECT count(*) FROM STATION.tbNurseNotes WHERE IDNum = ?"), {adm}).field(0).toInt(); }
    chart::frmFinal* chart = nullptr;
};

TEST_F(NursesNotes, LoadsTheAdmissionsNotesAndPresetsANewOne)
{
    NursesNotesPage* p = openTab();
    ASSERT_NE(p, nullptr);
    // The date runs from the admission day to today; shift from the server hour (14:xx).
    const QDate admitted = QDate::fromString(chart->txtDateAdmitted->text().left(10), QStringLiteral("MM/dd/yyyy"));
    EXPECT_EQ(p->dtpNotes[0]->minimumDate(), admitted);
    EXPECT_EQ(p->dtpNotes[0]->maximumDate(), kNow.date());
    EXPECT_EQ(p->dtpNotes[0]->date(), kNow.date());
    EXPECT_EQ(p->dtpNotes[1]->time(), kNow.time());
    // The preset goes by the hour alone, and at 14:45 the hour 14 still counts with 6AM-2PM.
    EXPECT_EQ(p->cboShift[0]->currentText(), QStringLiteral("6AM-2PM"));
    EXPECT_FALSE(p->cmdSaveNotes[1]->isEnabled());

    ui::FlexGrid* g = p->mshflexPrevNotes;
    const QStringList headers = {"", "Date / Time", "Day Shift", "Entered By", "User ID", ""};
    // Widths are in twips and pass through ui::px before they are compared with the grid's pixels.
    const int widths[] = {1, 1700, 1000, 2500, 1000, 0};
    for (int col = 0; col < 6; ++col) {
        EXPECT_EQ(g->TextMatrix(0, col), headers[col]) << col;
        // The list's own width, or, for a column shown, wider where its header
        // or a date would be cut.
        const int own = ui::px(widths[col]);
        // A column of at most one pixel is meant to be hidden and keeps that width, whatever its
        // texts need. Without this exception the note numbers in column 5 would ask for room and
        // come into sight.
        EXPECT_EQ(g->columnWidth(col), own <= 1 ? own : std::max(own, ui::px(g->textsWidth(col)))) << col;
    }
    EXPECT_EQ(g->ColWidth(5), 0);
    // One row per note, plus the heading.
    EXPECT_EQ(g->Rows(), notesOf("2611002") + 1);
    EXPECT_TRUE(g->isEnabled());
    db::Recordset newest = conn().native(QStringLiteral("SELECT * FROM STATION.tbNurseNotes WHERE IDNum = '2611002'"
                                                        " ORDER BY Transdate DESC LIMIT 1"));
    // The list runs from the newest note down, so row 1 must match the row with the latest
    // Transdate.
    EXPECT_EQ(g->TextMatrix(1, 1), core::fmt::generalDate(newest.dateTime(QStringLiteral("Transdate"))));
    EXPECT_EQ(g->TextMatrix(1, 4), newest.text(QStringLiteral("UserID")));

    // Clicking a note shows it.
    const qint64 n = addNote("N02", "Fed well, no vomiting.", kNow.addSecs(-600));
    // The note was added behind the page's back and is listed only after a reload.
    p->Load_NursesNotes();
    clickNote(p, n);
    // The label keeps a blank after the name, while the refusal messages in the tests below show
    // the same name without it.
    EXPECT_EQ(p->lblInfo[13]->text(), QStringLiteral("GARCIA, ANNA PATRICIA "));
    EXPECT_EQ(p->txtPrevNotes->toPlainText(), QStringLiteral("Fed well, no vomiting."));
    EXPECT_EQ(p->dtpNotes[3]->time(), kNow.addSecs(-600).time());
    EXPECT_TRUE(p->cmdSaveNotes[1]->isEnabled());
    EXPECT_TRUE(p->cmdNotesPrint->isEnabled());
    // Showing a note leaves its text locked; only a validated author unlocks it.
    EXPECT_FALSE(p->txtPrevNotes->isEnabled());

    // An admission without notes: the list is disabled, a click only disables Update.
    conn().nativeExecute(QStringLiteral("DELETE FROM STATION.tbNurseNotes WHERE IDNum = '2611002'"));
    p->Load_NursesNotes();
    EXPECT_FALSE(g->isEnabled());
    // An empty list still has two rows, the heading and a blank one, so a click on it has a row to
    // land on but no note.
    EXPECT_EQ(g->Rows(), 2);
    p->mshflexPrevNotes_Click();
    EXPECT_FALSE(p->cmdSaveNotes[1]->isEnabled());
}

TEST_F(NursesNotes, SaveRecordsTheValidatedNurseAndBackQuotes)
{
    NursesNotesPage* p = openTab();
    // Nothing typed.
    p->cmdSaveNotes_Click(0);
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("No Data to Save?")});
    // The refused save disables its own button, and the typing further down enables it again.
    EXPECT_FALSE(p->cmdSaveNotes[0]->isEnabled());

    // Typing enables Save; the nurse gives up at the validation: nothing written.
    const int before = notesOf("2611002");
    p->txtNotesEntry->setPlainText(QStringLiteral("Baby's cord care done; mother's milk given."));
    EXPECT_TRUE(p->cmdSaveNotes[0]->isEnabled());
    messages->clear();
    // The No is for the question that follows the escaped dialog: the nurse doesn't insist on
    // saving.
    messages->answer(msg::Answer::No);
    driver.on(QStringLiteral("frmTransaction_UserValidation"), pressEscape());
    p->cmdSaveNotes_Click(0);
    EXPECT_EQ(messages->texts(), QStringList{kAskSave});
    EXPECT_EQ(notesOf("2611002"), before);
    // The typed text stays in the box, so giving up the validation doesn't cost the nurse her
    // note.
    EXPECT_FALSE(p->txtNotesEntry->toPlainText().isEmpty());

    // Validated as the staff nurse, at a time she picked, on the night shift.
    messages->clear();
    p->dtpNotes[0]->setDate(kNow.date().addDays(-1));
    p->dtpNotes[1]->setTime(QTime(23, 15));
    p->cboShift[0]->setCurrentText(QStringLiteral("10PM-6AM"));
    driver.on(QStringLiteral("frmTransaction_UserValidation"), signAs(QStringLiteral("N02"), QStringLiteral("babycare")));
    p->cmdSaveNotes_Click(0);
    // A new note is saved without any message; only failures and refusals speak up.
    EXPECT_TRUE(messages->shown().empty()) << messages->texts().join('|').toStdString();
    ASSERT_EQ(notesOf("2611002"), before + 1);
    db::Recordset r = conn().native(QStringLiteral("SELECT * FROM STATION.tbNurseNotes ORDER BY TransNum DESC LIMIT 1"));
    EXPECT_EQ(r.text(QStringLiteral("UserID")), QStringLiteral("N02"));
    // Apostrophes are stored as back quotes, so text read back from the table differs from what
    // was typed.
    EXPECT_EQ(r.text(QStringLiteral("Notes")), QStringLiteral("Baby`s cord care done; mother`s milk given."));
    // The stored time joins the two boxes: yesterday's date with 23:15, not the moment of saving.
    EXPECT_EQ(r.dateTime(QStringLiteral("Transdate")), QDateTime(kNow.date().addDays(-1), QTime(23, 15)));
    EXPECT_EQ(r.text(QStringLiteral("Dayshift")), QStringLiteral("10PM-6AM"));
    EXPECT_EQ(r.text(QStringLiteral("StationID")), QStringLiteral("NIC"));
    // Emptied, and Save enabled again by the emptying; the note is listed.
    EXPECT_TRUE(p->txtNotesEntry->toPlainText().isEmpty());
    EXPECT_TRUE(p->cmdSaveNotes[0]->isEnabled());
    // The date box goes back to today, so the next note doesn't inherit yesterday's date.
    EXPECT_EQ(p->dtpNotes[0]->date(), kNow.date());
    // The notes counted before, the new one and the heading.
    EXPECT_EQ(p->mshflexPrevNotes->Rows(), before + 2);
}

TEST_F(NursesNotes, AFailedSaveRollsBackAndKeepsTheNote)
{
    NursesNotesPage* p = openTab();
    // Repeats the save with the fault on the first statement, then on the second and so on, until
    // a run gets through. The second function checks the page after each failure, and the result
    // is the number of failed runs.
    const int failed = failEachStatement(
        "STATION.tbNurseNotes",
        [&](int n) {
            p->txtNotesEntry->setPlainText(QStringLiteral("Seen by the neonatologist."));
            // The failure is armed once the nurse is validated.
            driver.on(QStringLiteral("frmTransaction_UserValidation"), [&, n](QWidget& w) {
                // The validation sends statements of its own. Arming only after the sign-in makes
                // n count from the save itself, so n = 1 is its first statement.
                signAs(QStringLiteral("N01"), QStringLiteral("nicu2026"))(w);
                arm(n);
            });
            p->cmdSaveNotes_Click(0);
        },
        [&](int n) {
            ASSERT_FALSE(messages->texts().isEmpty()) << n;
            EXPECT_TRUE(messages->texts().last().startsWith(QStringLiteral("Error While Saving Nurses Notes  Injected fault"))) << n;
            // The note and the Save button both survive the failure, so the nurse can try again
            // without retyping.
            EXPECT_EQ(p->txtNotesEntry->toPlainText(), QStringLiteral("Seen by the neonatologist.")) << n;
            EXPECT_TRUE(p->cmdSaveNotes[0]->isEnabled()) << n;
        },
        true);
    EXPECT_GE(failed, 4); // server date, begin, the procedure and its insert, commit
    // The run after the last failure succeeded, and the newest row is the one it wrote.
    db::Recordset r = conn().native(QStringLiteral("SELECT Notes, UserID FROM STATION.tbNurseNotes ORDER BY TransNum DESC LIMIT 1"));
    EXPECT_EQ(r.text(QStringLiteral("Notes")), QStringLiteral("Seen by the neonatologist."));
    EXPECT_EQ(r.text(QStringLiteral("UserID")), QStringLiteral("N01"));
}

TEST_F(NursesNotes, OnlyTheAuthorCorrectsANoteAndItKeepsItsAuthor)
{
    NursesNotesPage* p = openTab();
    const qint64 n = addNote("N02", "Temperature stable.", kNow.addSecs(-3600));
    p->Load_NursesNotes();
    clickNote(p, n);

    // The charge nurse is not the author.
    driver.on(QStringLiteral("frmTransaction_UserValidation"), signAs(QStringLiteral("N01"), QStringLiteral("nicu2026")));
    p->cmdSaveNotes_Click(1);
    // Being the charge nurse doesn't help: the validated user has to be the one who wrote the
    // note.
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("You are not allowed to edit this notes entered by: GARCIA, ANNA PATRICIA")});
    EXPECT_EQ(messages->last().icon, msg::Icon::Critical);
    EXPECT_FALSE(p->cmdSaveNotes[1]->isEnabled());
    EXPECT_FALSE(p->txtPrevNotes->isEnabled());

    // The author: the past note opens for correction.
    messages->clear();
    // The refusal disabled Update, so the note is clicked again to enable it for the next try.
    clickNote(p, n);
    driver.on(QStringLiteral("frmTransaction_UserValidation"), signAs(QStringLiteral("N02"), QStringLiteral("babycare")));
    p->cmdSaveNotes_Click(1);
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_TRUE(p->txtPrevNotes->isEnabled());
    EXPECT_FALSE(p->txtPrevNotes->isReadOnly());
    EXPECT_TRUE(p->cmdSaveNotes[2]->isEnabled());

    // Another window validates someone else meanwhile: the update still goes
    // by the nurse validated for this edit.
    core::ValidatedUserID = QStringLiteral("N01");
    // Since N01 is now the shared validated user, an update that read that variable here would be
    // refused, as N02 wrote the note.
    p->txtPrevNotes->setPlainText(QStringLiteral("Temperature stable; baby's color pink."));
    p->cboShift[1]->setCurrentText(QStringLiteral("2PM-10PM"));
    p->dtpNotes[3]->setTime(QTime(15, 5));
    p->cmdSaveNotes_Click(2);
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Nurses Notes Successfully Updated!")});
    EXPECT_EQ(messages->last().icon, msg::Icon::Information);
    db::Recordset r = note(n);
    EXPECT_EQ(r.text(QStringLiteral("Notes")), QStringLiteral("Temperature stable; baby`s color pink."));
    EXPECT_EQ(r.text(QStringLiteral("Dayshift")), QStringLiteral("2PM-10PM"));
    // Only the time box was changed, so the note keeps its own date and takes 15:05.
    EXPECT_EQ(r.dateTime(QStringLiteral("Transdate")), QDateTime(kNow.addSecs(-3600).date(), QTime(15, 5)));
    // A correction never passes the note to someone else; the author's ID is left as it was.
    EXPECT_EQ(r.text(QStringLiteral("UserID")), QStringLiteral("N02"));
    // After the update the note is locked again, and another correction has to start with button
    // 1.
    EXPECT_FALSE(p->cmdSaveNotes[2]->isEnabled());
    EXPECT_FALSE(p->txtPrevNotes->isEnabled());
}

// A stored shift that is none of the three texts exactly (a blank after it)
// is shown as it is, not as the shift of the note shown before, and goes
// back unchanged when only the text is corrected.
TEST_F(NursesNotes, AStoredShiftIsShownAsItIsAndKeptByAnUpdateOfTheText)
{
    NursesNotesPage* p = openTab();
    const qint64 before = addNote("N02", "Feeding well.", kNow.addSecs(-7200));
    const qint64 n = addNote("N02", "Asleep.", kNow.addSecs(-3600));
    conn().nativeExecute(QStringLiteral("UPDATE STATION.tbNurseNotes SET Dayshift = '10PM-6AM ' WHERE TransNum = ?"), {n});
    p->Load_NursesNotes();
    // Clicking an ordinary note first puts 6AM-2PM in the box. If the odd shift weren't found
    // among the choices and the box were left alone, that value would remain and the next check
    // would catch it.
    clickNote(p, before);
    ASSERT_EQ(p->cboShift[1]->currentText(), QStringLiteral("6AM-2PM"));
    clickNote(p, n);
    EXPECT_EQ(p->cboShift[1]->currentText(), QStringLiteral("10PM-6AM "));

    driver.on(QStringLiteral("frmTransaction_UserValidation"), signAs(QStringLiteral("N02"), QStringLiteral("babycare")));
    p->cmdSaveNotes_Click(1);
    p->txtPrevNotes->setPlainText(QStringLiteral("Asleep, pink."));
    // The log starts after the validation, so it holds just the statements of the update.
    testsupport::SentLog sent(conn());
    p->cmdSaveNotes_Click(2);
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Nurses Notes Successfully Updated!")});
    const auto updates = sent.containing(QStringLiteral("sp_Nurse_Update_NurseNotes_New"));
    ASSERT_EQ(updates.size(), 1u);
    // The shift is the first value sent and the text the third. The blank at the end of the shift
    // must still be there, because the nurse corrected only the text.
    EXPECT_EQ(updates.front().values.value(0).toString(), QStringLiteral("10PM-6AM "));
    EXPECT_EQ(updates.front().values.value(2).toString(), QStringLiteral("Asleep, pink."));

    // The next note shows its own shift, from the three alone.
    clickNote(p, before);
    EXPECT_EQ(p->cboShift[1]->currentText(), QStringLiteral("6AM-2PM"));
    // The odd shift was added to the box for its own note only; it must be gone now, or the
    // choices would grow with each such note.
    EXPECT_EQ(p->cboShift[1]->count(), 3);
}

TEST_F(NursesNotes, EditGivenUpOrRefusedAtUpdateChangesNothing)
{
    NursesNotesPage* p = openTab();
    const qint64 n = addNote("N02", "Asleep.", kNow.addSecs(-3600));
    p->Load_NursesNotes();
    clickNote(p, n);
    messages->answer(msg::Answer::No);
    driver.on(QStringLiteral("frmTransaction_UserValidation"), pressEscape());
    p->cmdSaveNotes_Click(1);
    EXPECT_EQ(messages->texts(), QStringList{kAskEdit});
    // Button 2 stays disabled after a validation that was given up, so there is no way on to the
    // update.
    EXPECT_FALSE(p->cmdSaveNotes[2]->isEnabled());

    // Accepted, then the note changes hands before the Update: refused.
    messages->clear();
    driver.on(QStringLiteral("frmTransaction_UserValidation"), signAs(QStringLiteral("N02"), QStringLiteral("babycare")));
    p->cmdSaveNotes_Click(1);
    // The author is changed in the table after the edit was accepted. The update therefore has to
    // test the author again and can't rely on the check made by button 1.
    conn().nativeExecute(QStringLiteral("UPDATE STATION.tbNurseNotes SET UserID = 'N03' WHERE TransNum = ?"), {n});
    p->txtPrevNotes->setPlainText(QStringLiteral("changed"));
    p->cmdSaveNotes_Click(2);
    // The message still names GARCIA, the name shown when the note was clicked, although the row
    // now belongs to N03.
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("You are not allowed to edit this notes entered by: GARCIA, ANNA PATRICIA")});
    EXPECT_EQ(note(n).text(QStringLiteral("Notes")), QStringLiteral("Asleep."));
    EXPECT_FALSE(conn().inTransaction());
}

TEST_F(NursesNotes, AFailedUpdateChangesNothingAndKeepsTheCorrection)
{
    NursesNotesPage* p = openTab();
    const qint64 n = addNote("N02", "Asleep.", kNow.addSecs(-3600));
    p->Load_NursesNotes();
    clickNote(p, n);
    // The validation is done once, before any fault is armed, so the failures below fall on the
    // update alone.
    driver.on(QStringLiteral("frmTransaction_UserValidation"), signAs(QStringLiteral("N02"), QStringLiteral("babycare")));
    p->cmdSaveNotes_Click(1);
    const int failed = failEachStatement(
        "STATION.tbNurseNotes",
        [&](int) {
            p->txtPrevNotes->setPlainText(QStringLiteral("Awake, feeding."));
            // The same edit is sent on every round: a failed update leaves the note unlocked and
            // its author validated, so button 1 isn't needed again.
            p->cmdSaveNotes_Click(2);
        },
        [&](int k) {
            ASSERT_EQ(messages->texts().size(), 1) << k;
            EXPECT_TRUE(messages->texts()[0].startsWith(QStringLiteral("Error While Updating Nurses Notes  Injected fault"))) << k;
            EXPECT_EQ(p->txtPrevNotes->toPlainText(), QStringLiteral("Awake, feeding.")) << k;
            EXPECT_TRUE(p->txtPrevNotes->isEnabled()) << k;
            EXPECT_TRUE(p->cmdSaveNotes[2]->isEnabled()) << k;
        });
    EXPECT_EQ(failed, 3); // the author test, the procedure and its update: no transaction is begun
    // The final round, without a fault, stored the correction, and the author stayed the same.
    EXPECT_EQ(note(n).text(QStringLiteral("Notes")), QStringLiteral("Awake, feeding."));
    EXPECT_EQ(note(n).text(QStringLiteral("UserID")), QStringLiteral("N02"));
}

TEST_F(NursesNotes, AListedNoteMissingFromTheTableCannotBePrintedAndEditRefuses)
{
    NursesNotesPage* p = openTab();
    const qint64 n = addNote("N02", "Asleep.", kNow.addSecs(-60));
    p->Load_NursesNotes();
    clickNote(p, n);
    EXPECT_TRUE(p->cmdNotesPrint->isEnabled());
    p->cmdNotesPrint_Click();
    // The printout is left in core::CurrentReport, where its text can be read without a printer.
    ASSERT_TRUE(core::CurrentReport);
    const QString text = core::CurrentReport->text();
    EXPECT_TRUE(text.contains(QStringLiteral("Asleep.")));
    EXPECT_TRUE(text.contains(QStringLiteral("ANNA PATRICIA")));

    // The list isn't reloaded, so the deleted note keeps its row and can still be clicked.
    conn().nativeExecute(QStringLiteral("DELETE FROM STATION.tbNurseNotes WHERE TransNum = ?"), {n});
    clickNote(p, n);
    // The click looks the note up in the table: with no row there is nothing to print. Update
    // remains enabled, and the refusal comes only when it is pressed.
    EXPECT_FALSE(p->cmdNotesPrint->isEnabled());
    EXPECT_TRUE(p->cmdSaveNotes[1]->isEnabled());
    driver.on(QStringLiteral("frmTransaction_UserValidation"), signAs(QStringLiteral("N02"), QStringLiteral("babycare")));
    p->cmdSaveNotes_Click(1);
    // Even N02 is refused, since no row is left that names her as the author.
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("You are not allowed to edit this notes entered by: GARCIA, ANNA PATRICIA")});
}

TEST_F(NursesNotes, ATypedNoteDoesNotFollowTheChartToAnotherBaby)
{
    NursesNotesPage* p = openTab();
    p->txtNotesEntry->setPlainText(QStringLiteral("For the other baby"));
    // The page pointer stays in use after the second chart is opened: the same page is loaded for
    // the new baby, and that is why the typed text has to be cleared.
    open(QStringLiteral("2611003"), QStringLiteral("100252"));
    EXPECT_TRUE(p->txtNotesEntry->toPlainText().isEmpty());
}

// Exit leaves unless the patient box begins with a blank; an empty box
// begins with none.
TEST_F(NursesNotes, ExitLeavesUnlessThePatientBoxBeginsWithABlank)
{
    NursesNotesPage* p = openTab();
    // One ordinary name and one empty box; both lead to the question.
    for (const char* patient : {"DELA ROSA ,BABY BOY SANTOS", ""}) {
        chart->txtPatient->setText(QLatin1String(patient));
        messages->clear();
        // Answering No keeps the chart open, so the next round of the loop can use the same page.
        messages->answer(msg::Answer::No);
        p->cmdNotesExit->click();
        EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Do you want to Exit?")}) << patient;
    }
    chart->txtPatient->setText(QStringLiteral(" "));
    messages->clear();
    p->cmdNotesExit->click();
    // With a blank in front, the button does nothing visible: not even the question is asked.
    EXPECT_TRUE(messages->shown().empty());
}

// The saves that are one statement (a note's correction, an operating-room
// request and its revocation, height and weight, the admission's doctors)
// begin no transaction of their own: each runs in the one it finds, here
// the test's, which a transaction of their own would collide with.
TEST_F(NursesNotes, TheOneStatementSavesBeginNoTransactionOfTheirOwn)
{
    struct Case {
        const char* name;
        QString done;
        // Does everything up to the final click and returns that click as a function, so the
        // preparation can run before the transaction is opened.
        std::function<std::function<void()>()> prepare; // returns the save
    };
    // The windows are declared outside the cases because the returned saves use them after the
    // preparing function has ended.
    std::unique_ptr<chart::frmScheduleRequestStatus> list;
    std::unique_ptr<chart::frmHtWt> htwt;
    std::unique_ptr<chart::frmDoctors> doctors;
    const std::vector<Case> cases = {
        {"note correction", QStringLiteral("Nurses Notes Successfully Updated!"),
         [&]() -> std::function<void()> {
             NursesNotesPage* p = openTab();
             const qint64 n = addNote("N02", "Asleep.", kNow.addSecs(-3600));
             p->Load_NursesNotes();
             clickNote(p, n);
             driver.on(QStringLiteral("frmTransaction_UserValidation"), signAs(QStringLiteral("N02"), QStringLiteral("babycare")));
             p->cmdSaveNotes_Click(1);
             p->txtPrevNotes->setPlainText(QStringLiteral("Awake."));
             // The page pointer is local to this function, so it is copied into the save; the
             // saves of the other windows refer to the variables declared above.
             return [p] { p->cmdSaveNotes_Click(2); };
         }},
        {"operating-room request", QStringLiteral("Schedule Data Successfully Saved!"),
         [&]() -> std::function<void()> {
             chart = openBaby(Tab::ScheduleOperation);
             auto* p = pageOf<chart::ScheduleOperationPage>(chart, Tab::ScheduleOperation);
             p->txtSurgeon[0]->setText(QStringLiteral("D023"));
             p->dtpSchedule[0]->setDate(kNow.date().addDays(1));
             p->cboStartTime->setEditText(QStringLiteral("3:00:00 PM"));
             // Pressing the button, unlike calling a handler, has an effect only while it is
             // enabled, so the entries above must be enough to allow the save.
             return [p] { p->cmdSaveSchedule[0]->click(); };
         }},
        {"revocation", QStringLiteral("Data Successfully Revoked!"),
         [&]() -> std::function<void()> {
             list = std::make_unique<chart::frmScheduleRequestStatus>();
             ui::FlexGrid* g = list->mshflexPending;
             // The loop doesn't stop at the first match, so with several pending requests the last
             // one is the current row.
             for (int r = 1; r < g->Rows(); ++r)
                 if (g->TextMatrix(r, 8) == QLatin1String("Pending"))
                     g->setCurrentCell(r, 1);
             list->mshflexPending_Click();
             return [&] { list->cmdPending_Click(1); };
         }},
        {"height and weight", QStringLiteral("Data Successfully Saved! "),
         [&]() -> std::function<void()> {
             htwt = std::make_unique<chart::frmHtWt>();
             htwt->IDNum = QStringLiteral("2611001");
             htwt->show();
             // Only the height is typed in; the rest stays as the window loaded it.
             htwt->txtHeight_0->setText(QStringLiteral("46"));
             return [&] { htwt->cmdOption_Click(0); };
         }},
        {"doctors", QStringLiteral("Data successfully Save/Updated!"),
         [&]() -> std::function<void()> {
             doctors = std::make_unique<chart::frmDoctors>();
             doctors->IDNum = QStringLiteral("2611006");
             doctors->show();
             return [&] { doctors->cmdOption_Click(0); };
         }},
    };
    for (const Case& c : cases) {
        // Validations, loading and the fixtures' own inserts happen here, outside the transaction,
        // and their messages are cleared next.
        const std::function<void()> save = c.prepare();
        messages->clear();
        conn().beginTrans();
        save();
        // This fails if the save committed or rolled back the transaction it found: that has to be
        // left to whoever began it.
        EXPECT_TRUE(conn().inTransaction()) << c.name;
        // The rollback undoes the save, so its row doesn't carry over into the next case.
        conn().rollbackTrans();
        ASSERT_FALSE(messages->texts().isEmpty()) << c.name;
        // The success message comes last and is compared exactly, including the blank at the end
        // of the height and weight text.
        EXPECT_EQ(messages->texts().last(), c.done) << c.name;
        EXPECT_FALSE(messages->texts().join(' ').contains(QStringLiteral("Error"))) << c.name;
    }
}

} // namespace
