// The list of the station's operating-room requests and their revocation.

#include "chart/nursing/frmScheduleRequestStatus.h"
#include "nursingchart.h"
#include "platform/flexgrid.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

using chart::frmScheduleRequestStatus;

// Runs the request window against the demo database, with message boxes answered by a script and
// their texts kept for checking. The window reads the station's requests when it is built, so a
// test changes the table first, or calls Load_Requests afterwards. A row is found by its status in
// the grid, clicked, an answer queued, and cmdPending_Click(1) revokes it. Results are then
// checked in three places: the messages, the grid and the table itself.
class RequestStatus : public NursingChartTest {
protected:
    // The demo station's requests, newest first: revoked, pending and
    // confirmed.
    int rowWithStatus(frmScheduleRequestStatus& w, const char* status)
    {
        // Row 0 holds the column names, so the search starts at 1. The comparison is exact, letter
        // case and trailing blanks included, which the test with "confirmed " relies on.
        for (int r = 1; r < w.mshflexPending->Rows(); ++r)
            if (w.mshflexPending->TextMatrix(r, 8) == QLatin1String(status))
                return r;
        // No row has this number, so tests also use it to show that a status has gone from the
        // list.
        return -1;
    }
    void clickRow(frmScheduleRequestStatus& w, int row)
    {
        // The cell is made current first, so that the click handler, called directly here, finds
        // the intended row.
        w.mshflexPending->setCurrentCell(row, 1);
        w.mshflexPending_Click();
    }
    QString statusInDatabase(const QString& requestNo)
    {
        // Asks the table rather than the grid, so that a changed row can be told from a changed
        // display.
        return conn().native(QStringLiteral("SELECT Status FROM SCHEDULE.tbORRequest WHERE RequestNo = ?"), {requestNo}).field(0).toString();
    }
};

TEST_F(RequestStatus, AStationWithoutRequestsShowsABlankWindow)
{
    conn().nativeExecute(QStringLiteral("UPDATE SCHEDULE.tbORRequest SET StationID = 'PED'"));
    frmScheduleRequestStatus w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("List of Request Entered"));
    EXPECT_TRUE(w.fraPendingRequest->isHidden());
    EXPECT_FALSE(w.mshflexPending->isEnabled());
    // The header and one blank row: Rows() - 1 is the number of requests only when there are some.
    EXPECT_EQ(w.mshflexPending->Rows(), 2);
    // Revoke acts only on a request the nurse chose: with none, nothing is
    // asked and nothing revoked.
    messages->answer(msg::Answer::No);
    w.cmdPending_Click(1);
    // A question would be recorded here even though an answer was waiting, so an empty list shows
    // that none was asked.
    EXPECT_EQ(messages->texts(), QStringList());
}

TEST_F(RequestStatus, ListsTheRequestsUnderTheProceduresColumnNames)
{
    frmScheduleRequestStatus w;
    ui::FlexGrid* g = w.mshflexPending;
    EXPECT_FALSE(w.fraPendingRequest->isHidden());
    ASSERT_EQ(g->Cols(), 10);
    ASSERT_EQ(g->Rows(), 4);
    EXPECT_EQ(g->TextMatrix(0, 1), QStringLiteral("Patient Name"));
    EXPECT_EQ(g->TextMatrix(0, 6), QStringLiteral("Request #"));
    EXPECT_EQ(g->TextMatrix(0, 8), QStringLiteral("Status"));
    EXPECT_EQ(g->TextMatrix(1, 8), QStringLiteral("Revoked"));
    EXPECT_EQ(g->TextMatrix(1, 7), QStringLiteral("2611003"));
    EXPECT_EQ(g->TextMatrix(2, 8), QStringLiteral("Pending"));
    // The tolerance allows for rounding of the width: 2485 to 2515 passes for 2500.
    EXPECT_NEAR(g->ColWidth(1), 2500, 15);
    EXPECT_NEAR(g->ColWidth(9), 5000, 15);
    EXPECT_EQ(w.lblRecNum->text(), QStringLiteral("1  out of  3"));
    EXPECT_FALSE(w.cmdPending[1]->isEnabled());
    // Moving the current cell is enough to renew the label; the click handler isn't called here.
    g->setCurrentCell(3, 2);
    EXPECT_EQ(w.lblRecNum->text(), QStringLiteral("3  out of  3"));
}

TEST_F(RequestStatus, RevokesAPendingRequestAfterAskingAndRefusesRevokedAndConfirmedOnes)
{
    frmScheduleRequestStatus w;
    // Revoked and confirmed requests are refused with their own message.
    const std::pair<const char*, const char*> refused[] = {
        {"Revoked", "Can't Revoke this Request! It is already been REVOKED.."},
        {"Confirmed", "Can't Revoke this Request! It is already been CONFIRMED.."}};
    for (const auto& [status, text] : refused) {
        messages->clear();
        clickRow(w, rowWithStatus(w, status));
        // The click enables Revoke whatever the status; the refusal comes only when it is pressed.
        EXPECT_TRUE(w.cmdPending[1]->isEnabled());
        w.cmdPending_Click(1);
        EXPECT_EQ(messages->texts(), QStringList{QLatin1String(text)});
        EXPECT_EQ(messages->last().icon, msg::Icon::Exclamation);
        EXPECT_EQ(messages->last().title, QStringLiteral("Message"));
    }

    const int pending = rowWithStatus(w, "Pending");
    // Kept before revoking, because the list is read again afterwards and the row can no longer be
    // found as Pending.
    const QString number = w.mshflexPending->TextMatrix(pending, 6);
    clickRow(w, pending);
    messages->clear();
    messages->answer(msg::Answer::No);
    w.cmdPending_Click(1);
    EXPECT_EQ(statusInDatabase(number), QStringLiteral("Pending"));
    EXPECT_EQ(messages->last().text, QStringLiteral("Are you sure you to revoke  this request?"));

    messages->clear();
    messages->answer(msg::Answer::Yes);
    // The row is not clicked again: answering No has left the request chosen.
    w.cmdPending_Click(1);
    EXPECT_EQ(messages->texts(), (QStringList{"Are you sure you to revoke  this request?", "Data Successfully Revoked!"}));
    EXPECT_EQ(messages->last().icon, msg::Icon::Exclamation);
    EXPECT_EQ(statusInDatabase(number), QStringLiteral("Revoked"));
    db::Recordset by = conn().native(QStringLiteral("SELECT RevokeBy FROM SCHEDULE.tbORRequest WHERE RequestNo = ?"), {number});
    EXPECT_EQ(by.field(0).toString(), QStringLiteral("N01"));
    // Listed again with its new status; Revoke waits for a click again.
    EXPECT_EQ(w.mshflexPending->TextMatrix(rowWithStatus(w, "Revoked"), 8), QStringLiteral("Revoked"));
    EXPECT_EQ(rowWithStatus(w, "Pending"), -1);
    EXPECT_FALSE(w.cmdPending[1]->isEnabled());
}

TEST_F(RequestStatus, AStatusInOtherLetterCaseCanBeRevoked)
{
    // Differs from "Confirmed" by its first letter and a trailing blank. The window's refusal
    // matches the exact text, so this request is asked about and revoked.
    conn().nativeExecute(QStringLiteral("UPDATE SCHEDULE.tbORRequest SET Status = 'confirmed ' WHERE Status = 'Pending'"));
    frmScheduleRequestStatus w;
    const int row = rowWithStatus(w, "confirmed ");
    ASSERT_GT(row, 0);
    const QString number = w.mshflexPending->TextMatrix(row, 6);
    clickRow(w, row);
    messages->answer(msg::Answer::Yes);
    w.cmdPending_Click(1);
    EXPECT_EQ(statusInDatabase(number), QStringLiteral("Revoked"));
}

TEST_F(RequestStatus, AFailedRevokeChangesNothingAndSaysSo)
{
    frmScheduleRequestStatus w;
    const int pending = rowWithStatus(w, "Pending");
    const QString number = w.mshflexPending->TextMatrix(pending, 6);
    const int failed = failEachStatement(
        "SCHEDULE.tbORRequest",
        [&](int) {
            // Looked up anew on each pass. It is found only while the request is still listed as
            // Pending, so a failed pass that changed the list would show here.
            clickRow(w, rowWithStatus(w, "Pending"));
            messages->answer(msg::Answer::Yes);
            w.cmdPending_Click(1);
        },
        [&](int n) {
            // The question and the error; asserted because the second text is read next.
            ASSERT_GE(messages->texts().size(), 2) << n;
            EXPECT_TRUE(messages->texts()[1].startsWith(QStringLiteral("Error While Revoking Request  Injected fault"))) << n;
            EXPECT_FALSE(messages->contains(QStringLiteral("Data Successfully Revoked!"))) << n;
        });
    EXPECT_GE(failed, 3); // begin, the procedure's statements, commit
    // The same request is revoked in the end, so a pass without a fault followed the failed ones.
    EXPECT_EQ(statusInDatabase(number), QStringLiteral("Revoked"));

    // Confirmed by the operating room since the list was read: refused, and
    // the list shows where it stands.
    conn().nativeExecute(QStringLiteral("UPDATE SCHEDULE.tbORRequest SET Status = 'Pending' WHERE RequestNo = ?"), {number});
    // The list must be read between the two updates: it then shows Pending while the table says
    // Confirmed, so the window's own check lets the request through.
    w.Load_Requests();
    conn().nativeExecute(QStringLiteral("UPDATE SCHEDULE.tbORRequest SET Status = 'Confirmed' WHERE RequestNo = ?"), {number});
    messages->clear();
    clickRow(w, rowWithStatus(w, "Pending"));
    messages->answer(msg::Answer::Yes);
    w.cmdPending_Click(1);
    EXPECT_TRUE(messages->last().text.startsWith(QStringLiteral("Error While Revoking Request  "))) << messages->last().text.toStdString();
    EXPECT_EQ(statusInDatabase(number), QStringLiteral("Confirmed"));
    EXPECT_EQ(rowWithStatus(w, "Pending"), -1);
}

} // namespace
