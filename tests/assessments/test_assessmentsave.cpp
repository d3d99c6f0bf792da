// Saving assessments: what one Save writes under its "NU" number, the one
// transaction (a failure at any statement leaves the database as it was),
// the Save's questions and refusals, the slip and its re-print.

#include "assessments/assessmentsave.h"
#include "charges/chargestate.h"
#include "charges/slipnumbers.h"
#include "core/globals.h"
#include "core/reports.h"
#include "core/shared.h"
#include "platform/flexgrid.h"
#include "platform/report/report.h"
#include "support/dialogdriver.h"
#include "support/sentlog.h"
#include "support/testhospital.h"

using namespace assessments;
using testsupport::DialogDriver;

namespace {

// Drives saves against a test hospital database and checks the rows, counter, messages and report
// they leave. PostAssessment is called directly where the written rows or a failing statement
// matter, and SaveAssessment where the questions, the validation and the slip do. Both depend on
// shared state that the fixture resets first: the charge state, the station, the server clock and
// the counter, which starts at 99. This moment is handed to PostAssessment and also fixed as
// server time, because SaveAssessment takes no time argument, yet its slip must print a known one.
const QDateTime kNow(QDate(2026, 11, 20), QTime(14, 5, 9));

// A row of the entry grid, columns 0-16.
QStringList row(std::initializer_list<const char*> cells)
{
    QStringList r;
    for (const char* c : cells)
        r << QString::fromUtf8(c);
    // Pads with null strings so that columns up to 16 can be read on any row: row({" 6"}) gives
    // one text and sixteen empty cells.
    while (r.size() < 17)
        r << QString();
    return r;
}

class AssessmentSave : public TestHospital {
protected:
    void SetUp() override
    {
        TestHospital::SetUp();
        db::ServerClock::setFixed(kNow);
        // Comes back as StationID in the oxygen record of the first test.
        core::StationID = QStringLiteral("NIC");
        charges::resetChargeState();
        // The counter holds the next number to give out, so the first save gets NU99 and leaves
        // 100 behind.
        conn().nativeExecute(QStringLiteral("UPDATE STATION.tbNURChargeSlip SET AssessNum = 99"));
        // The blanks around the age and sex are deliberate: the slip must show "4 days / F". The
        // apostrophe in the name must reach both the table and the slip unchanged.
        header = {QStringLiteral("O'NEIL, BABY BOY"), QStringLiteral("100267"), QStringLiteral(" 4 days "), QStringLiteral(" F "),
                  QStringLiteral("NIC-04"), QStringLiteral("2611004"), QStringLiteral("DR. VINCENT CHUA"), QString(), QString(),
                  QString()};
    }
    // The argument is pasted into the UPDATE as it stands, so it must be valid SQL assignments.
    // The settings are loaded again afterwards so that the code under test works with the new
    // values.
    void settings(const char* assignments)
    {
        conn().nativeExecute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET ") + QString::fromLatin1(assignments));
        core::Load_HospitalInfo();
    }
    // Puts the rows of four tables into one text, each under its table's name, so that a single
    // string comparison shows whether a save changed any of them.
    QString snapshot()
    {
        QString out;
        for (const char* t : {"STATION.tbNURChargeSlip", "STATION.tbNurseAssessment", "INVENTORY.tbCSROxygen", "STATION.tbNURAssessPrint"})
            out += QLatin1String(t) + QLatin1Char('\n') + testsupport::tableRows(conn(), t).join(QLatin1Char('\n')) + QLatin1Char('\n');
        return out;
    }
    db::Recordset rows(const char* sql, const QVariantList& params = {}) { return conn().native(QString::fromLatin1(sql), params); }
    qint64 counter() { return rows("SELECT AssessNum FROM STATION.tbNURChargeSlip").field(0).toLongLong(); }

    // A clinical save: a laboratory line with remarks and specimen, an
    // incomplete line, an x-ray line without remarks, an oxygen line read
    // from a tank with an empty tank cell, an oxygen line not read, the
    // empty last row.
    AssessmentRows clinicalRows()
    {
        AssessmentRows r;
        r.entry = {
            row({" 1", "LB", "CBC", "COMPLETE BLOOD COUNT", "1", "350", "350", "", "", "", "", "", "", "", "", "BLD", "fasting"}),
            row({" 2", "HS", "ECG", "ECG", "", "700", ""}),
            row({" 3", "XR", "CXR", "CHEST X-RAY AP", "1", "550", "550"}),
            row({" 4", "OX", "93590", "OXYGEN TANK", " 250", "80", "200", "", "", "", "", "1", "2000", "1750", ""}),
            row({" 5", "OX", "93591", "OXYGEN BY HOOD", "2", "60", "120", "", "", "", "", "0"}),
            row({" 6"}),
        };
        // Runs parallel to entry, one flag for each row. The ECG line without a quantity and the
        // empty last row are false, which leaves indexes 0, 2, 3 and 4 to be saved.
        r.complete = {true, false, true, true, true, false};
        return r;
    }

    AssessmentWindowHeader header;
};

TEST_F(AssessmentSave, OneSaveWritesEveryCompleteRowUnderOneNumber)
{
    const AssessmentPosting p = PostAssessment(AssessmentKind::Clinical, header, clinicalRows(), kNow, QStringLiteral("N02"));
    EXPECT_EQ(p.number, QStringLiteral("NU99"));
    EXPECT_EQ(counter(), 100);
    EXPECT_EQ(p.saved, (std::vector<int>{0, 2, 3, 4}));
    // Each saved row adds a piece, in row order, even when its remarks are empty. The incomplete
    // HS line adds none.
    EXPECT_EQ(p.summary, QStringLiteral("FOR LB: fasting, FOR XR: , FOR OX: , FOR OX: "));
    EXPECT_TRUE(charges::SlipNumberTaken);

    const db::Recordset lines = rows("SELECT Kind, HospNum, IDNum, PatientName, AssessDate, ItemID, Quantity, Amount, AssessNum, UserID,"
                                     " RevenueID, Remarks, SpecimenID, Description, Status FROM STATION.tbNurseAssessment"
                                     " WHERE AssessNum = 'NU99' ORDER BY \"LineNo\"");
    ASSERT_EQ(lines.recordCount(), 4);
    EXPECT_EQ(lines.rows()[0], (QVariantList{"C", "100267", "2611004", "O'NEIL, BABY BOY", kNow, "CBC", 1.0, 350.0, "NU99", "N02",
                                             "LB", "fasting", "BLD", "COMPLETE BLOOD COUNT", ""}));
    // Entry row 3 is the third line saved, since row 1 was skipped, so it stands at position 2
    // here. Its " 250" is stored as the number 250.
    EXPECT_EQ(lines.rows()[2][6], 250.0);
    // One oxygen record, for the line read from a tank; its empty tank is sent
    // as an empty value.
    const db::Recordset oxygen = rows("SELECT ItemID, IFNULL(TankNum, 'NULL'), InitialR, LastR, IDNum, RefNum, Quantity, Amount, UserID, StationID"
                                      " FROM INVENTORY.tbCSROxygen WHERE RefNum = 'NU99'");
    ASSERT_EQ(oxygen.recordCount(), 1);
    // The text 'NULL' comes from the IFNULL in the query, so the tank column holds a database null
    // and not an empty string.
    EXPECT_EQ(oxygen.rows()[0], (QVariantList{"93590", "NULL", 2000.0, 1750.0, "2611004", "NU99", "250", "200", "N02", "NIC"}));

    // A cash save takes the next number and writes ten values.
    AssessmentRows cash;
    cash.entry = {row({" 1", "NS", "30101", "PHOTOTHERAPY", "1", "1500", "1500", "", "4130-21"}), row({" 2"})};
    cash.complete = {true, false};
    EXPECT_EQ(PostAssessment(AssessmentKind::Cash, header, cash, kNow, QStringLiteral("N01")).number, QStringLiteral("NU100"));
    // IFNULL lets a null and an empty string pass alike for the remarks and specimen; the kind is
    // "H" here, against "C" for the clinical save.
    EXPECT_EQ(rows("SELECT Kind, IFNULL(Remarks, ''), IFNULL(SpecimenID, '') FROM STATION.tbNurseAssessment WHERE AssessNum = 'NU100'")
                  .rows()[0],
              (QVariantList{"H", "", ""}));
}

TEST_F(AssessmentSave, AFailureAtAnyStatementLeavesTheDatabaseAsItWas)
{
    // Another workstation's slip is being printed meanwhile.
    conn().call(QStringLiteral("STATION..sp_NUR_PrintAssessment"), {QStringLiteral("NU1")});
    // Taken after the NU1 slip is staged, so a rollback must bring back those staged rows too,
    // which drawing a number deletes.
    const QString before = snapshot();
    int n = 1;
    for (;; ++n) {
        // Makes the n-th statement fail. Each round moves the failure one statement further, until
        // n lies past the last one and the save goes through.
        conn().failStatement(n);
        try {
            PostAssessment(AssessmentKind::Clinical, header, clinicalRows(), kNow, QStringLiteral("N02"));
        } catch (const db::Error&) {
            // Disarmed before the checks, so that the snapshot's own queries run normally.
            conn().failStatement(0);
            // An ASSERT, because the next round is only meaningful if it starts from the unchanged
            // database.
            ASSERT_EQ(snapshot(), before) << "failure at statement " << n;
            EXPECT_FALSE(conn().inTransaction());
            EXPECT_FALSE(charges::SlipNumberTaken);
            continue;
        }
        conn().failStatement(0);
        break;
    }
    // n ends one past the last failing statement, so at least eight failures were tried. This also
    // catches a loop that ended early because no failure was raised.
    EXPECT_GT(n, 8) << "every statement of the save was tried";
    EXPECT_NE(snapshot(), before);
}

TEST_F(AssessmentSave, AMissingCounterStopsTheSaveBeforeAnythingIsWritten)
{
    conn().nativeExecute(QStringLiteral("DELETE FROM STATION.tbNURChargeSlip"));
    // Counted beforehand and compared afterwards, so the check holds whatever lines the test data
    // already contains.
    const int lines = rows("SELECT COUNT(*) FROM STATION.tbNurseAssessment").field(0).toInt();
    EXPECT_THROW(PostAssessment(AssessmentKind::Clinical, header, clinicalRows(), kNow, QStringLiteral("N02")),
                 charges::NoAssessmentCounter);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM STATION.tbNurseAssessment").field(0).toInt(), lines);
    // A line is never stored without its number.
    EXPECT_THROW(conn().call(QStringLiteral("STATION..sp_NUR_AssessmentEntry"),
                             {"100267", "2611004", "X", "11/20/2026 02:05:09 PM", "CBC", "1", "", "350", "N01", "LB"}),
                 db::Error);
}

TEST_F(AssessmentSave, TheSaveAsksValidatesAndRefuses)
{
    settings("IsPrintChargeSlip = 0");
    AssessmentRows blank;
    // A department cell holding only a blank still counts as a blank charge.
    blank.entry = {row({" 1", " "})};
    blank.complete = {false};
    int reloads = 0;
    // Counts the calls of the reload callback; it must still be zero after all four refusals
    // below.
    auto reload = [&](const AssessmentPosting&) { ++reloads; };
    EXPECT_EQ(SaveAssessment(AssessmentKind::Clinical, header, blank, reload).result, SaveResult::Blank);
    EXPECT_EQ(messages->last().text, QStringLiteral("Can't Save a Blank Charge!! Enter a Charge first....."));

    // The cash window asks first; No writes nothing.
    messages->answer(msg::Answer::No);
    EXPECT_EQ(SaveAssessment(AssessmentKind::Cash, header, clinicalRows(), reload).result, SaveResult::NotConfirmed);
    EXPECT_EQ(messages->last().title, QStringLiteral("Important Message"));

    // A nurse who gives up the validation keeps her rows.
    DialogDriver validation;
    validation.on(QStringLiteral("frmTransaction_UserValidation"), testsupport::pressEscape());
    // Queued before the call, because the question that follows the Escape is answered while
    // SaveAssessment is still running.
    messages->answer(msg::Answer::No);
    EXPECT_EQ(SaveAssessment(AssessmentKind::Clinical, header, clinicalRows(), reload).result, SaveResult::NotValidated);
    EXPECT_EQ(messages->last().text,
              QStringLiteral("Selected charge(s) will not be saved! \r\nAre you sure you want to save this Charge(s)?"));

    // Rows but none complete: no number is drawn, nothing is said, and no
    // slip is printed over the shared staging table.
    settings("IsPrintChargeSlip = 1");
    core::CurrentReport.reset();
    AssessmentRows incomplete;
    // Has a department and a code, so it passes the blank check that stopped the first case; its
    // false flag is what holds it back.
    incomplete.entry = {row({" 1", "LB", "CBC", "", "1", "350", "0"})};
    incomplete.complete = {false};
    DialogDriver ok;
    ok.on(QStringLiteral("frmTransaction_UserValidation"), testsupport::signAs(QStringLiteral("N01"), QStringLiteral("nicu2026")));
    messages->clear();
    EXPECT_EQ(SaveAssessment(AssessmentKind::Clinical, header, incomplete, reload).result, SaveResult::NothingComplete);
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(QLatin1Char('|')).toStdString();
    // Still the starting value, so none of the four attempts in this test used up a number.
    EXPECT_EQ(counter(), 99);
    EXPECT_EQ(reloads, 0);
    EXPECT_FALSE(core::CurrentReport) << "no slip opened";
}

TEST_F(AssessmentSave, ASavedAssessmentPrintsItsSlipAndAReprintRebuildsTheSummary)
{
    settings("IsPrintChargeSlip = 1");
    header.Membership = QStringLiteral("NON-MEMBER");
    header.AccountCompany = QStringLiteral("PERSONAL");
    header.AdmissionType = QStringLiteral("REGULAR");
    DialogDriver ok;
    ok.on(QStringLiteral("frmTransaction_UserValidation"), testsupport::signAs(QStringLiteral("N01"), QStringLiteral("nicu2026")));
    int reloads = 0;
    const SaveOutcome out = SaveAssessment(AssessmentKind::Clinical, header, clinicalRows(), [&](const AssessmentPosting&) { ++reloads; });
    ASSERT_EQ(out.result, SaveResult::Saved);
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(AssessmentRemarks, out.posting.summary);
    ASSERT_TRUE(core::CurrentReport);
    const QVariantList values = core::CurrentReport->parameterValues();
    // Stops the test here if the count is wrong, before the values are compared one by one.
    ASSERT_EQ(values.size(), 17);
    // Read after the save, since the validation during it sets the name.
    const QString name = core::ValidatedUserName;
    EXPECT_EQ(values, (QVariantList{"NU99", "O'NEIL, BABY BOY", "100267", "4 days / F", "NON-MEMBER", "PERSONAL", "NIC-04", "2611004",
                                    "11/20/2026 02:05:09 PM", "11/20/2026 02:05:09 PM", "DR. VINCENT CHUA", "REGULAR", name,
                                    "(N01) " + name, name, "ORIGINAL COPY", out.posting.summary}));
    // The slip's lines are staged under its number.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM STATION.tbNURAssessPrint WHERE AssessNum = 'NU99'").field(0).toInt(), 4);

    // The re-print: the list's rows of that number, in list order.
    ui::FlexGrid list;
    // Thirteen columns make index 12, the remarks, reachable. Row 0 is the heading, so the three
    // listed lines go into rows 1 to 3.
    list.setCols(13);
    list.setRows(4);
    // The NU98 line sits between the two NU99 lines to show that the summary picks by number and
    // not by neighbouring rows.
    const char* listed[3][3] = {{"NU99", "LB", "fasting"}, {"NU98", "PT", "other"}, {"NU99", "XR", ""}};
    for (int r = 0; r < 3; ++r) {
        list.setTextMatrix(r + 1, 6, QString::fromLatin1(listed[r][0]));
        list.setTextMatrix(r + 1, 3, QString::fromLatin1(listed[r][1]));
        list.setTextMatrix(r + 1, 12, QString::fromLatin1(listed[r][2]));
        list.setTextMatrix(r + 1, 9, QStringLiteral("11/19/2026 8:15:00 AM"));
    }
    DialogDriver again;
    again.on(QStringLiteral("frmTransaction_UserValidation"), testsupport::signAs(QStringLiteral("N02"), QStringLiteral("babycare")));
    // Row 3 is the XR line, yet the summary expected below starts with LB from row 1: the whole
    // list is searched for the chosen row's number.
    ReprintAssessment(AssessmentKind::Clinical, header, list, 3);
    const QVariantList re = core::CurrentReport->parameterValues();
    EXPECT_EQ(re[0], QStringLiteral("NU99"));
    // The date comes from the list's row, not from the fixed clock, and its hour gains a leading
    // zero.
    EXPECT_EQ(re[8], QStringLiteral("11/19/2026 08:15:00 AM"));
    EXPECT_EQ(re[13], QStringLiteral("(N02) ") + core::ValidatedUserName);
    EXPECT_EQ(re[15], QStringLiteral("REPRINTED COPY"));
    // Two pieces only, although four lines were saved under NU99: the summary is rebuilt from the
    // grid, which lists two of them.
    EXPECT_EQ(re[16], QStringLiteral("FOR LB: fasting, FOR XR: "));

    // A draw empties the hospital's one staging buffer, with no condition.
    testsupport::SentLog sent(conn());
    // The save took NU99 and the re-print drew no number, so this draw gets NU100.
    EXPECT_EQ(charges::DrawAssessNum(), QStringLiteral("NU100"));
    EXPECT_EQ(sent.texts(QStringLiteral("tbNURAssessPrint")), QStringList{QStringLiteral("Delete STATION..tbNURAssessPrint")});
    EXPECT_EQ(rows("SELECT COUNT(*) FROM STATION.tbNURAssessPrint").field(0).toInt(), 0);
}

} // namespace
