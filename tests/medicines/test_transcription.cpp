// Pharmacy transcription notes: the grid, one number per save drawn with
// the save, nothing written by a save that fails anywhere, and the status
// list with its revoke rules.

#include "medicinesfixture.h"
#include "support/faultroad.h"

#include "medicines/frmTranscription.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

using medicines::frmTranscription;
using medicines::frmTranscriptionStatus;
using ui::EntryKey;

// Fixture for the transcription windows. Its helpers fill the grid by typing and pressing Enter,
// as a user would, and read the counter and the stored notes back by SQL, so a test compares what
// reached the tables and not just what the window shows.
class Transcriptions : public MedicinesTest {
protected:
    // Enter also moves the current cell on, so calls in a row fill one column after another
    // without placing the cell between them.
    static void enter(ui::EntryGrid& g, const QString& text)
    {
        g.editorTyped(text);
        g.keyDown(EntryKey::Enter);
    }
    // A medicine with its dosage (the frequency becomes the quantity).
    static void medicine(ui::EntryGrid& g, const char* code, const char* dosage)
    {
        // Row 0 is the heading, so Rows() - 1 is the last row. That row is blank because a
        // completed dosage has appended it, and a second call therefore fills the next line and
        // not the one before.
        g.setCurrentCell(g.Rows() - 1, 1);
        enter(g, QLatin1String(code));
        // Placed by hand so that the dosage lands in column 3 wherever Enter left the cell after
        // the code.
        g.setCurrentCell(g.Row(), 3);
        enter(g, QLatin1String(dosage));
    }
    // The counter holds the next number to give, not the last one given: at 41 a save takes AS41
    // and leaves 42.
    int counter() { return count(QStringLiteral("SELECT AssessmentNum FROM BILLING..tbAssessmentNum")); }
    QStringList notes()
    {
        // One string per note, its cells joined in the order of the SELECT; the expected strings
        // depend on that order. Sorting by TRANSNUM lists the notes in the order they were
        // numbered, and a cell without a value comes out empty between two bars.
        QStringList out;
        db::Recordset r = conn().native(QStringLiteral("SELECT ItemID, Quantity, Amount, Dosage, AssessNum, Stat, GenericFlag, UserID,"
                                                       " DoctorID, RoomID, PatientType FROM STATION.tbNurseTranscription WHERE IDNum = ? ORDER BY TRANSNUM"),
                                        {kAdm});
        for (; !r.eof(); r.moveNext()) {
            QStringList cells;
            for (int col = 0; col < r.columnCount(); ++col) cells << r.field(col).toString();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
};

TEST_F(Transcriptions, GridNavigationAndTheDosageSettingTheQuantity)
{
    frmTranscription w(*c);
    ui::EntryGrid& g = w.grid();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("PHARMACY TRANSCRIPTION NOTES"));
    // Before a code the description can be typed into.
    g.keyDown(EntryKey::End);
    EXPECT_EQ(g.Col(), 2);
    // End left the cell in column 2, so the code column has to be chosen again before typing.
    g.setCurrentCell(1, 1);
    enter(g, QStringLiteral("10003"));
    EXPECT_EQ(g.Col(), 3); // the description is out of reach from now on
    // The dosage code alone fills the quantity with 3, and the amount follows from it without a
    // further key.
    enter(g, QStringLiteral("Q8H"));
    EXPECT_EQ(g.TextMatrix(1, 4), QStringLiteral("3"));
    EXPECT_EQ(g.TextMatrix(1, 5), QStringLiteral("735")); // 3 x 245
    EXPECT_EQ(g.Rows(), 3); // complete after the dosage: the next row is there
    EXPECT_EQ(g.Col(), 4);
    // A typed quantity replaces the one taken from the dosage and the amount is worked out again:
    // 2 x 245 = 490.
    enter(g, QStringLiteral("2"));
    EXPECT_EQ(g.TextMatrix(1, 5), QStringLiteral("490"));
    // Column 5 is the computed amount, so Enter passes over it to the remarks.
    EXPECT_EQ(g.Col(), 6);
    enter(g, QStringLiteral("AFTER FEEDING"));
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.Col(), 1);
    // Column 6 is the last one that can be entered: End has nowhere to go, and Home goes back over
    // the amount to the quantity.
    g.setCurrentCell(1, 6);
    g.keyDown(EntryKey::End);
    EXPECT_EQ(g.Col(), 6);
    g.keyDown(EntryKey::Home);
    EXPECT_EQ(g.Col(), 4);

    // Refusals.
    g.setCurrentCell(2, 1);
    // Row 1 already holds 10003. The refusal leaves the cell in the code column, which is why the
    // next call can type 99999 without placing it again.
    enter(g, QStringLiteral("10003"));
    enter(g, QStringLiteral("99999"));
    g.setCurrentCell(1, 3);
    enter(g, QStringLiteral("XYZ"));
    g.setCurrentCell(1, 4);
    enter(g, QStringLiteral("0"));
    // The whole list is compared, so a missing message, an extra one or a different order fails
    // here.
    EXPECT_EQ(messages->texts(), (QStringList{"Can't Request the Same Medicine!", "Code Not Exists!", "Dosage Code Does not Exist !",
                                              "Quantity should be greater than zero!"}));
    // "00" writes nothing and moves on.
    g.setCurrentCell(2, 1);
    enter(g, QStringLiteral("00"));
    EXPECT_EQ(g.TextMatrix(2, 1), QString());
    EXPECT_EQ(g.Col(), 3);
}

// The arrow keys place the editor again from its cell, as Home and End do:
// a text typed and not confirmed with Enter is dropped.
TEST_F(Transcriptions, AnArrowDropsTextNotEntered)
{
    frmTranscription w(*c);
    ui::EntryGrid& g = w.grid();
    medicine(g, "10003", "Q8H");
    for (EntryKey key : {EntryKey::Left, EntryKey::Right, EntryKey::Up, EntryKey::Down}) {
        // Each round starts again from the remarks, because the arrow of the round before may have
        // moved the cell.
        g.setCurrentCell(1, 6);
        g.editorTyped(QStringLiteral("NOT ENTERED"));
        g.keyDown(key);
        EXPECT_TRUE(g.editorText().isEmpty()) << int(key);
        // The cell left behind is checked as well as the editor: the text must be neither shown
        // nor stored.
        EXPECT_TRUE(g.TextMatrix(1, 6).isEmpty()) << int(key);
    }
}

TEST_F(Transcriptions, OneNumberPerSaveForAllItsRows)
{
    // Set before the window is built; with it 30006 is taken as a generic, which shows below as
    // flag 1 and amount 0.
    setting("Bygeneric", 1);
    frmTranscription w(*c);
    medicine(w.grid(), "10001", "Q12H");
    medicine(w.grid(), "30006", "OD");
    medicine(w.grid(), "30006", "BID"); // a generic may repeat
    messages->answer(msg::Answer::OK);
    w.cmdMedOption[0]->click();
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("DATA Successfully Save!!")});
    EXPECT_EQ(w.txtAssessment->text(), QStringLiteral("AS41"));
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(counter(), 42);
    // One number on three notes. The medicine costs 2 x 85 = 170, while the generics carry a
    // quantity from their dosage (1 for OD, 2 for BID) but no price.
    EXPECT_EQ(notes(), (QStringList{"10001|2|170|Q12H|AS41|Y||N01|D001|NIC-01|I", "30006|1|0|OD|AS41|Y|1|N01|D001|NIC-01|I",
                                    "30006|2|0|BID|AS41|Y|1|N01|D001|NIC-01|I"}));
    // A new window takes the next number, AS42, which shows that the first save moved the counter
    // by one and not by one per row.
    frmTranscription next(*c);
    medicine(next.grid(), "10002", "OD");
    next.cmdMedOption[0]->click();
    EXPECT_EQ(next.txtAssessment->text(), QStringLiteral("AS42"));
    EXPECT_EQ(counter(), 43);
}

// A save with no complete row writes nothing, says so and keeps the window;
// without the counter row the save stops and writes no line without a number.
TEST_F(Transcriptions, ASaveWithNothingCompleteOrNoCounterWritesNothing)
{
    frmTranscription w(*c);
    w.grid().setCurrentCell(1, 1);
    enter(w.grid(), QStringLiteral("10001")); // no dosage: not complete
    w.cmdMedOption[0]->click();
    EXPECT_EQ(messages->texts(),
              QStringList{QStringLiteral("There is no complete entry to save: each medicine needs its code, dosage and quantity.")});
    EXPECT_NE(w.result(), QDialog::Accepted);
    EXPECT_EQ(w.grid().TextMatrix(1, 1), QStringLiteral("10001"));
    EXPECT_TRUE(notes().isEmpty());
    // The refused save must not use up a number either.
    EXPECT_EQ(counter(), 41);

    messages->clear();
    // From here on there is no row to take a number from. The same window is used again, with its
    // row still typed in.
    exec(QStringLiteral("DELETE FROM BILLING..tbAssessmentNum"));
    // The dosage completes row 1, so this save gets past the check for complete rows and fails at
    // the counter instead.
    w.grid().setCurrentCell(1, 3);
    enter(w.grid(), QStringLiteral("OD"));
    w.cmdMedOption[0]->click();
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_TRUE(messages->texts()[0].startsWith(QStringLiteral("Error While Saving Pharmacy Requests  "))) << messages->texts()[0].toStdString();
    EXPECT_TRUE(notes().isEmpty());
    // The number box must stay blank, since no number was given.
    EXPECT_EQ(w.txtAssessment->text().trimmed(), QString());
    EXPECT_TRUE(w.grid().CompleteRow(1));
}

TEST_F(Transcriptions, AFailureAtAnyStatementLeavesNothingAndKeepsTheRows)
{
    frmTranscription w(*c);
    medicine(w.grid(), "10001", "Q12H");
    medicine(w.grid(), "10002", "OD");
    int failed = 0;
    // Round n makes the n-th statement of the save fail. Once n is past the last statement the
    // save succeeds and the loop ends; the limit of 40 keeps it finite should that not happen, and
    // the checks after the loop then fail.
    for (int n = 1; n < 40; ++n) {
        messages->clear();
        conn().failStatement(n);
        w.cmdMedOption[0]->click();
        // Disarmed before the checks, because notes() and counter() run statements of their own
        // that would otherwise meet the fault.
        conn().failStatement(0);
        ASSERT_FALSE(conn().inTransaction()) << n;
        if (w.result() == QDialog::Accepted)
            break;
        ++failed;
        ASSERT_EQ(messages->texts().size(), 1) << n;
        EXPECT_TRUE(messages->texts()[0].startsWith(QStringLiteral("Error While Saving Pharmacy Requests  Injected fault"))) << n;
        EXPECT_TRUE(notes().isEmpty()) << n;
        // The counter is raised in the same transaction as the notes, so a failed try gives its
        // number back.
        EXPECT_EQ(counter(), 41) << n;
        EXPECT_TRUE(w.grid().CompleteRow(1) && w.grid().CompleteRow(2)) << n;
    }
    EXPECT_GE(failed, 5); // date, counter and its read, two notes
    EXPECT_EQ(notes().size(), 2);
    // However many tries failed, just one number is spent: 41 becomes 42.
    EXPECT_EQ(counter(), 42);
}

TEST_F(Transcriptions, TheStatusListRevokesOnlyWhatThePharmacyHasNotProcessed)
{
    // Writes a note straight into the table, so that a test can choose its status freely; the
    // transcription window is not involved.
    auto note = [this](const char* code, const char* number, const char* status) {
        exec(QStringLiteral("INSERT INTO STATION..tbNurseTranscription (HospNum, IDNum, ItemID, Description, AssessNum, Amount, Status)"
                            " VALUES (?, ?, ?, 'X', ?, 0, ?)"),
             {kHosp, kAdm, QLatin1String(code), QLatin1String(number), QLatin1String(status)});
    };
    {
        // With no notes for the patient there is nothing to choose, so both the list and the
        // revoke button are off.
        frmTranscriptionStatus empty(*c);
        EXPECT_FALSE(empty.MSHFlexAssess->isEnabled());
        EXPECT_FALSE(empty.cmdOption[0]->isEnabled());
    }
    // The blanks around this status and the small letters of \"or waiting\" are on purpose: the
    // window has to recognise both all the same.
    note("10001", "AS30", " REVOKED ");
    note("10002", "AS31", "ORDERED");
    note("10003", "AS32", "or waiting");
    note("10004", "AS33", "");
    frmTranscriptionStatus w(*c);
    // The heading and four notes. Newest first puts 10004 in row 1, 10003 in row 2, 10002 in row 3
    // and 10001 in row 4.
    ASSERT_EQ(w.MSHFlexAssess->Rows(), 5); // newest first
    struct Case {
        int row;
        const char* message;
        bool revoked;
    };
    const Case cases[] = {{4, "Can't Revoke this Transcription! It is already been REVOKED..", false},
                          {3, "Can't Revoke this Transcription! It is already been PROCESSED BY the PHARMACY..", false},
                          {2, "Are you sure to revoke?", true}};
    for (const Case& k : cases) {
        messages->clear();
        // Yes is ready in each case, so a refused row that wrongly asked would go on to be revoked
        // and be caught by the count.
        messages->answer(msg::Answer::Yes);
        w.MSHFlexAssess->setCurrentCell(k.row, 1);
        // Read before the click, because a revoke loads the list again.
        const QString code = w.MSHFlexAssess->TextMatrix(k.row, 3);
        w.cmdOption[0]->click();
        EXPECT_EQ(messages->texts(), QStringList{QLatin1String(k.message)}) << k.row;
        // The match is exact, so 10001 with its padded status counts as 0: a refusal must not even
        // tidy the stored text.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseTranscription WHERE IDNum = ? AND ItemID = ?"
                                       " AND Status = 'REVOKED'"),
                        {kAdm, code}),
                  k.revoked ? 1 : 0)
            << k.row;
    }
    // The list was loaded again: the revoked note shows so.
    EXPECT_EQ(w.MSHFlexAssess->TextMatrix(2, 7), QStringLiteral("REVOKED"));
    // No: nothing changes.
    messages->clear();
    messages->answer(msg::Answer::No);
    // Row 1 is 10004, whose empty status may be revoked, so it is the answer No alone that leaves
    // it as it was.
    w.MSHFlexAssess->setCurrentCell(1, 1);
    w.cmdOption[0]->click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseTranscription WHERE IDNum = ? AND ItemID = '10004'"
                                   " AND Status = ''"),
                    {kAdm}),
              1);
}

// A failure at any statement of the status list's opening or of a revoke
// with the list read after it is told and the window goes on: after the
// revoke as done.
TEST_F(Transcriptions, AFailureAtAnyStatementOfTheStatusListIsToldAsWhatHappened)
{
    exec(QStringLiteral("INSERT INTO STATION..tbNurseTranscription (HospNum, IDNum, ItemID, Description, AssessNum, Amount, Status)"
                        " VALUES (?, ?, '10004', 'X', 'AS33', 0, '')"),
         {kHosp, kAdm});
    // Reads the status from the table and not from the list, which may be out of date when the
    // reading after a revoke fails.
    auto status = [&] {
        return conn().query(QStringLiteral("SELECT Status FROM STATION..tbNurseTranscription WHERE ItemID = '10004'")).field(0).toString();
    };
    // Declared outside the loop because one lambda builds the window and another clicks in it.
    std::unique_ptr<frmTranscriptionStatus> w;
    for (const bool busy : {false, true}) {
        SCOPED_TRACE(busy ? "busy" : "failing");
        testsupport::failEachStatement(
            conn(), *messages, nullptr, [&] { frmTranscriptionStatus list(*c); },
            [&](const testsupport::FaultRun& run) {
                // Opening the list changes no data, so there is no text for work already done and
                // the last argument is false.
                testsupport::expectToldRight(run, {QStringLiteral("Error While Loading Transcriptions  ")}, QString(), false);
            },
            busy);
        QString before;
        testsupport::failEachStatement(
            conn(), *messages,
            [&] {
                // A try that failed only after the revoke has already changed the status, so it is
                // emptied again before the window is opened.
                exec(QStringLiteral("UPDATE STATION..tbNurseTranscription SET Status = '' WHERE ItemID = '10004'"));
                w = std::make_unique<frmTranscriptionStatus>(*c);
                w->MSHFlexAssess->setCurrentCell(1, 1);
                // Taken after the reset; comparing it with the status after the click tells
                // whether the revoke reached the table.
                before = status();
            },
            [&] {
                messages->answer(msg::Answer::Yes);
                w->cmdOption[0]->click();
            },
            [&](const testsupport::FaultRun& run) {
                // If the status changed, the revoke stands and the message has to say so; if not,
                // it is told as a plain failure. The table decides which, not the number of the
                // failed statement.
                testsupport::expectToldRight(run, {QStringLiteral("Error While Revoking Transcription  ")},
                                             QStringLiteral("The transcription was revoked.\n"), status() != before);
            },
            busy);
    }
}

} // namespace
