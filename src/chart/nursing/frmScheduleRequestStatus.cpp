/*
 * Shows the station's operating-room requests in a grid and lets the nurse revoke one of them. The
 * constructor builds the widgets, connects the grid's signals and ends with Load_Requests, which
 * reads the requests from the database and fills the grid. Moving to another row only changes the
 * record-number label; a click on a request is what turns the Revoke button on. Revoke tests the
 * status of the clicked row, asks for confirmation and calls the database, then loads the list
 * again whether or not the call succeeded, so the button is off until the next click.
 */
#include "chart/nursing/frmScheduleRequestStatus.h"
#include "core/format.h"
#include "core/globals.h"
#include "platform/db/error.h"
#include "platform/escapekey.h"
#include "platform/flexgrid.h"
#include "platform/forms.h"
#include "platform/messages.h"
#include "platform/twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace chart {

namespace {
// Measures here and in the constructor are in twips; ui::px turns them into pixels.
constexpr int kWidth = 11880;
constexpr int kHeight = 5715;
// Result columns the window relies on, as grid columns (after the fixed one).
constexpr int kRequestCol = 6;
// Grid column 0 is the fixed one, so recordset column c stands in grid column c + 1: the status is
// recordset column 7. Revoke reads its values by these numbers, so they must follow any change in
// the column order of the list procedure.
constexpr int kAdmissionCol = 7;
constexpr int kStatusCol = 8;
} // namespace

frmScheduleRequestStatus::frmScheduleRequestStatus(QWidget* parent) : QDialog(parent)
{
    ui::escapeDoesNothing(this);
    setObjectName(QStringLiteral("frmScheduleRequestStatus"));
    setWindowTitle(QStringLiteral("List of Request Entered"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(ui::px(kWidth), ui::px(kHeight));

    fraPendingRequest = new QGroupBox(this);
    fraPendingRequest->setObjectName(QStringLiteral("fraPendingRequest"));
    fraPendingRequest->setGeometry(ui::px(60), ui::px(0), ui::px(kWidth - 120), ui::px(kHeight - 60));
    mshflexPending = new ui::FlexGrid(fraPendingRequest);
    mshflexPending->setObjectName(QStringLiteral("mshflexPending"));
    mshflexPending->setGeometry(ui::px(120), ui::px(240), ui::px(kWidth - 360), ui::px(4300));
    mshflexPending->setFixedCols(1);

    lblInstructions[1] = new QLabel(QStringLiteral("Click on the List to Select a Patient."), fraPendingRequest);
    lblInstructions[1]->setObjectName(QStringLiteral("lblInstructions_1"));
    lblInstructions[1]->setGeometry(ui::px(120), ui::px(4650), ui::px(4000), ui::px(300));
    lbl1 = new QLabel(QStringLiteral("Rec. No."), fraPendingRequest);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    lbl1->setGeometry(ui::px(120), ui::px(4980), ui::px(900), ui::px(300));
    lblRecNum = new QLabel(fraPendingRequest);
    lblRecNum->setObjectName(QStringLiteral("lblRecNum"));
    lblRecNum->setGeometry(ui::px(1050), ui::px(4980), ui::px(2500), ui::px(300));

    // Buttons are numbered from 1 and entry 0 only fills the place: cmdPending[0] stays null, and
    // code walking the array must start at 1.
    const char* captions[] = {nullptr, "Revoke", "Exit"};
    for (int i = 1; i <= 2; ++i) {
        cmdPending[i] = new QPushButton(QString::fromLatin1(captions[i]), fraPendingRequest);
        cmdPending[i]->setObjectName(QStringLiteral("cmdPending_%1").arg(i));
        // Otherwise Enter pressed elsewhere in the dialog could press one of these buttons.
        cmdPending[i]->setAutoDefault(false);
        // Placed from the right edge: i = 1 gives 11880 - 360 - 2670 = 8850 and i = 2 gives 10185,
        // which leaves a gap of 120 after a button 1215 wide.
        cmdPending[i]->setGeometry(ui::px(kWidth - 360 - (3 - i) * 1335), ui::px(4700), ui::px(1215), ui::px(450));
        connect(cmdPending[i], &QPushButton::clicked, this, [this, i] { cmdPending_Click(i); });
    }
    cmdPending[1]->setEnabled(false);
    fraPendingRequest->hide();

    connect(mshflexPending, &ui::FlexGrid::clicked_, this, &frmScheduleRequestStatus::mshflexPending_Click);
    connect(mshflexPending, &ui::FlexGrid::currentCellChanged, this, [this](int, int, int, int) { mshflexPending_EnterCell(); });

    ui::centreOnScreen(this);
    ui::registerForm(this);
    // Comes last because it uses the grid, the group box, the label and the Revoke button, and
    // because the row-change signal must already be connected.
    Load_Requests();
}

void frmScheduleRequestStatus::showModal(QWidget* parent)
{
    // The window lives on the stack: exec() returns when it is closed, and it is destroyed with
    // its widgets right after.
    frmScheduleRequestStatus w(parent);
    w.exec();
}

void frmScheduleRequestStatus::Load_Requests()
{
    ui::FlexGrid* g = mshflexPending;
    g->clearContents();
    g->setCols(10);
    // The heading and one blank row, so that cell (1, 1) can be read below even when no request
    // comes back.
    g->setRows(2);
    g->setColWidth(0, 1);
    for (int c = 1; c <= 4; ++c)
        g->setColWidth(c, 2500);
    g->setColWidth(5, 1800);
    for (int c = 6; c <= 8; ++c)
        g->setColWidth(c, 1000);
    g->setColWidth(9, 5000);

    db::Recordset r;
    try {
        r = core::db().call(QStringLiteral("SCHEDULE..sp_ListORSchedule_Request"), {core::StationID});
    } catch (const db::Error& e) {
        // No return here: r stays empty, nothing is filled in, and the tests below treat the list
        // like that of a station without requests.
        msg::showError(QStringLiteral("Error While Loading Requests  "), e);
    }
    if (!r.isEmpty()) {
        // Bounded by both sides: a recordset wider than the grid's nine data columns gets no
        // heading for the surplus.
        for (int c = 0; c < r.columnCount() && c + 1 < g->Cols(); ++c)
            g->setTextMatrix(0, c + 1, r.columns()[c]);
        std::vector<ui::FlexGrid::DataRow> rows;
        rows.reserve(static_cast<size_t>(r.recordCount()));
        for (int i = 0; i < r.recordCount(); ++i) {
            ui::FlexGrid::DataRow row;
            for (int c = 0; c < r.columnCount(); ++c)
                row.texts << core::fmt::valueText(r.value(i, c));
            rows.push_back(std::move(row));
        }
        g->setDataRows(1, rows);
        fraPendingRequest->show();
    }
    const bool empty = g->TextMatrix(1, 1).isEmpty();
    // Only a single data row with a blank first cell counts as an empty list; it is disabled so
    // that the blank row cannot be clicked.
    if (empty && g->Rows() <= 2) {
        g->setRows(2);
        g->setEnabled(false);
    } else {
        g->setEnabled(true);
    }
    if (!empty && g->Rows() >= 2) {
        if (g->Row() < 1)
            g->setCurrentCell(1, 1);
        // Shown current for its record number, not chosen: Revoke waits for a click.
        g->forgetChosenRow();
        // Called directly because the current cell may not have moved during a reload, and then no
        // signal would refresh the label's row and total.
        mshflexPending_EnterCell();
    }
    cmdPending[1]->setEnabled(false);
}

// A click on the heading row chooses no request: Revoke, on, would revoke the first.
void frmScheduleRequestStatus::mshflexPending_Click() { cmdPending[1]->setEnabled(mshflexPending->chosenRow() >= 1); }

void frmScheduleRequestStatus::mshflexPending_EnterCell()
{
    // Rows() counts the heading, hence the 1 taken off: with five grid rows and the second request
    // current, the label reads "2  out of  4".
    lblRecNum->setText(QStringLiteral("%1  out of  %2").arg(mshflexPending->Row()).arg(mshflexPending->Rows() - 1));
}

void frmScheduleRequestStatus::cmdPending_Click(int index)
{
    if (index == 1)
        Revoke();
    else if (index == 2)
        done(QDialog::Rejected);
}

void frmScheduleRequestStatus::Revoke()
{
    // Only the request the nurse clicked, never the first one for her.
    const int row = mshflexPending->chosenRow();
    if (row < 1)
        return;
    // The status is the one read at the last load, not asked of the database again; it is compared
    // exactly, upper and lower case included.
    const QString status = mshflexPending->TextMatrix(row, kStatusCol).trimmed();
    if (status == QLatin1String("Revoked")) {
        msg::box(QStringLiteral("Can't Revoke this Request! It is already been REVOKED.."), msg::Buttons::OK,
                 msg::Icon::Exclamation, QStringLiteral("Message"));
        return;
    }
    if (status == QLatin1String("Confirmed")) {
        msg::box(QStringLiteral("Can't Revoke this Request! It is already been CONFIRMED.."), msg::Buttons::OK,
                 msg::Icon::Exclamation, QStringLiteral("Message"));
        return;
    }
    if (!msg::yesNo(QStringLiteral("Are you sure you to revoke  this request?")))
        return;
    try {
        // One statement: a failure writes nothing, and the list then shows
        // where the request stands.
        core::db().call(QStringLiteral("SCHEDULE..sp_Revoke_ORSchedule_Request"),
                        {mshflexPending->TextMatrix(row, kRequestCol), mshflexPending->TextMatrix(row, kAdmissionCol),
                         core::currentUser()->EmployeeCode()});
    } catch (const db::Error& e) {
        // Nothing was changed; the list shows where the request stands now.
        msg::showError(QStringLiteral("Error While Revoking Request  "), e);
        // Ends the attempt with a fresh list; the nurse must click the request again to retry.
        Load_Requests();
        return;
    }
    msg::box(QStringLiteral("Data Successfully Revoked!"), msg::Buttons::OK, msg::Icon::Exclamation, QStringLiteral("Message"));
    Load_Requests();
}

} // namespace chart
