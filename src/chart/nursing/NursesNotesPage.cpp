/*
 * Runs the nurses' notes tab of the chart: one sub-tab takes a new note, the other lists the
 * admission's past notes and lets the nurse who wrote one correct it. readNursesNotes lays out and
 * fills the list and sets the entry boxes by the server's clock; it runs on loading and again
 * after a save or an update. A click on a row fetches that note by the number in the list's hidden
 * last column. A correction takes two steps: Edit validates the nurse and keeps the note and her
 * ID in the m_edit fields, and Update works from those fields, not from the current row.
 */
#include "chart/nursing/NursesNotesPage.h"
#include "chart/frmFinal.h"
#include "chart/nursing/nursingrules.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/reports.h"
#include "core/shared.h"
#include "core/validation.h"
#include "platform/flexgrid.h"
#include "platform/messages.h"
#include "platform/linebreaks.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <vector>

namespace chart {

namespace {

// The list of past notes as laying it out leaves it: its headings and
// widths (twips; the last column hidden).
const int kNotesWidths[] = {1, 1700, 1000, 2500, 1000, 0};
const char* const kNotesHeaders[] = {"", "Date / Time", "Day Shift", "Entered By", "User ID", ""};

// Leaves the heading row and one blank row. mshflexPrevNotes_Click knows an empty list by just
// this shape: two rows, with nothing in row 1, column 1.
void layOutNotesList(ui::FlexGrid* g)
{
    g->clearContents();
    g->setCols(6);
    g->setRows(2);
    for (int col = 0; col < 6; ++col) {
        g->setColWidth(col, kNotesWidths[col]);
        g->setTextMatrix(0, col, QLatin1String(kNotesHeaders[col]));
    }
}

// The shift is stored as the text shown in the box, so changing a text here makes notes already
// stored with the old one count as foreign in showShift.
const QStringList kShifts = {QStringLiteral("6AM-2PM"), QStringLiteral("2PM-10PM"), QStringLiteral("10PM-6AM")};
// The note's number: width 0 hides the column, but click, Edit and Print read their key from it.
constexpr int kTransNumCol = 5;
// The name shown to the user. Whether a nurse may edit is decided by the UserID in the table, not
// by this text.
constexpr int kAuthorCol = 3;

// Shows a stored note's shift as it is.  A shift that is none of the three
// texts exactly ("10PM-6AM " as a fixed-width column or another program
// leaves it) is shown as one more item of the list, in place of the one
// shown before: left out, the box would go on showing the shift of the note
// before, and an update of the text alone would write that shift over the
// note's own.  Left alone, it goes back unchanged.
void showShift(QComboBox* box, const QString& stored)
{
    // Takes off the extra item of an earlier note. After "10PM-6AM " the box holds four items; for
    // a following "6AM-2PM" item 3 is removed and index 0 is chosen.
    while (box->count() > kShifts.size())
        box->removeItem(box->count() - 1);
    int at = kShifts.indexOf(stored);
    // The comparison is exact, so a differing blank or letter case, or an empty text, also gives
    // -1 and becomes item 3.
    if (at < 0) {
        box->addItem(stored);
        at = box->count() - 1;
    }
    box->setCurrentIndex(at);
}

QString askAgain(const char* action)
{
    return QStringLiteral("Unable to continue this transaction! \r\nAre you sure you want to %1 this Nurses Notes?")
        .arg(QLatin1String(action));
}

} // namespace

// Only builds and connects the controls; no note is read here. Both sub-tabs start with their
// action buttons disabled.
NursesNotesPage::NursesNotesPage(frmFinal& c) : ChartPage(c)
{
    setObjectName(QStringLiteral("NursesNotesPage"));
    SSNotebookNotes = new QTabWidget(this);
    SSNotebookNotes->setObjectName(QStringLiteral("SSNotebookNotes"));
    auto* entryPage = new QWidget(SSNotebookNotes);
    auto* pastPage = new QWidget(SSNotebookNotes);
    SSNotebookNotes->addTab(entryPage, QStringLiteral("Notes Entry"));
    SSNotebookNotes->addTab(pastPage, QStringLiteral("Past Notes"));

    // Date and time boxes share one numbering: dtpNotes 0 and 1 are date and time of the new note,
    // 2 and 3 those of the past note.
    auto dateBox = [](QWidget* parent, int i) {
        auto* d = new QDateEdit(parent);
        d->setObjectName(QStringLiteral("dtpNotes_%1").arg(i));
        d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        d->setCalendarPopup(true);
        return d;
    };
    auto timeBox = [](QWidget* parent, int i) {
        auto* t = new QTimeEdit(parent);
        t->setObjectName(QStringLiteral("dtpNotes_%1").arg(i));
        t->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
        return t;
    };
    auto shiftBox = [](QWidget* parent, int i) {
        auto* s = new QComboBox(parent);
        s->setObjectName(QStringLiteral("cboShift_%1").arg(i));
        s->addItems(kShifts);
        return s;
    };
    auto button = [](QWidget* parent, const char* name, const char* text) {
        auto* b = new QPushButton(QString::fromUtf8(text), parent);
        b->setObjectName(QLatin1String(name));
        // In a dialog, Qt would otherwise let Enter press one of these buttons.
        b->setAutoDefault(false);
        return b;
    };
    auto label = [](QWidget* parent, const char* text) { return new QLabel(QString::fromUtf8(text), parent); };

    // ---- Notes Entry ----
    dtpNotes[0] = dateBox(entryPage, 0);
    dtpNotes[1] = timeBox(entryPage, 1);
    cboShift[0] = shiftBox(entryPage, 0);
    cboShift[0]->setCurrentText(QStringLiteral("6AM-2PM"));
    txtNotesEntry = new QPlainTextEdit(entryPage);
    txtNotesEntry->setObjectName(QStringLiteral("txtNotesEntry"));
    cmdSaveNotes[0] = button(entryPage, "cmdSaveNotes_0", "Save");
    cmdSaveNotes[0]->setEnabled(false);
    auto* entry = new QGridLayout(entryPage);
    entry->addWidget(label(entryPage, "Date :"), 0, 0);
    entry->addWidget(dtpNotes[0], 0, 1);
    entry->addWidget(label(entryPage, "Time :"), 0, 2);
    entry->addWidget(dtpNotes[1], 0, 3);
    entry->addWidget(label(entryPage, "Shift :"), 0, 4);
    entry->addWidget(cboShift[0], 0, 5);
    entry->setColumnStretch(6, 1);
    entry->addWidget(label(entryPage, "Notes...."), 1, 0, 1, 7);
    entry->addWidget(txtNotesEntry, 2, 0, 1, 7);
    entry->addWidget(cmdSaveNotes[0], 3, 6, Qt::AlignRight);

    // ---- Past Notes ----
    mshflexPrevNotes = new ui::FlexGrid(pastPage);
    mshflexPrevNotes->setObjectName(QStringLiteral("mshflexPrevNotes"));
    mshflexPrevNotes->setFixedCols(1);
    dtpNotes[2] = dateBox(pastPage, 2);
    dtpNotes[3] = timeBox(pastPage, 3);
    cboShift[1] = shiftBox(pastPage, 1);
    lblInfo[13] = new QLabel(pastPage);
    lblInfo[13]->setObjectName(QStringLiteral("lblInfo_13"));
    txtPrevNotes = new QPlainTextEdit(pastPage);
    txtPrevNotes->setObjectName(QStringLiteral("txtPrevNotes"));
    cmdNotesPrint = button(pastPage, "cmdNotesPrint", "Print");
    cmdSaveNotes[1] = button(pastPage, "cmdSaveNotes_1", "Edit");
    cmdSaveNotes[2] = button(pastPage, "cmdSaveNotes_2", "Update");
    for (QPushButton* b : {cmdNotesPrint, cmdSaveNotes[1], cmdSaveNotes[2]})
        b->setEnabled(false);
    // Has to come after the past note's date, time, shift and text boxes are made, as it uses all
    // four pointers.
    setPastNoteEditable(false);
    auto* past = new QGridLayout(pastPage);
    past->addWidget(mshflexPrevNotes, 0, 0, 6, 1);
    past->setColumnStretch(0, 3);
    auto* when = new QHBoxLayout;
    when->addWidget(label(pastPage, "Date :"));
    when->addWidget(dtpNotes[2]);
    when->addWidget(label(pastPage, "Time :"));
    when->addWidget(dtpNotes[3]);
    when->addWidget(label(pastPage, "Shift :"));
    when->addWidget(cboShift[1]);
    when->addStretch();
    past->addLayout(when, 0, 1);
    auto* by = new QHBoxLayout;
    by->addWidget(label(pastPage, "Entered By:"));
    by->addWidget(lblInfo[13], 1);
    past->addLayout(by, 1, 1);
    past->addWidget(label(pastPage, "Notes...."), 2, 1);
    past->addWidget(txtPrevNotes, 3, 1);
    auto* pastButtons = new QHBoxLayout;
    pastButtons->addStretch();
    pastButtons->addWidget(cmdNotesPrint);
    pastButtons->addWidget(cmdSaveNotes[1]);
    pastButtons->addWidget(cmdSaveNotes[2]);
    past->addLayout(pastButtons, 4, 1);
    past->setColumnStretch(1, 2);

    cmdNotesExit = button(this, "cmdNotesExit", "Exit");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSNotebookNotes, 1);
    layout->addWidget(cmdNotesExit, 0, Qt::AlignRight);

    // The position in the array is the action: 0 saves a new note, 1 starts an edit, 2 sends the
    // correction.
    for (int i = 0; i < 3; ++i)
        connect(cmdSaveNotes[i], &QPushButton::clicked, this, [this, i] { cmdSaveNotes_Click(i); });
    connect(mshflexPrevNotes, &ui::FlexGrid::clicked_, this, &NursesNotesPage::mshflexPrevNotes_Click);
    // The signal also comes when the program clears the box, so an enabled Save does not prove
    // there is text; Save() tests for that itself.
    connect(txtNotesEntry, &QPlainTextEdit::textChanged, this, [this] { cmdSaveNotes[0]->setEnabled(true); });
    connect(cmdNotesPrint, &QPushButton::clicked, this, &NursesNotesPage::cmdNotesPrint_Click);
    connect(cmdNotesExit, &QPushButton::clicked, this, &NursesNotesPage::cmdNotesExit_Click);
}

// Switches the four boxes of the past note together. The Edit and Update buttons are left to the
// callers, which must set them to match.
void NursesNotesPage::setPastNoteEditable(bool on)
{
    dtpNotes[2]->setEnabled(on);
    dtpNotes[3]->setEnabled(on);
    cboShift[1]->setEnabled(on);
    txtPrevNotes->setEnabled(on);
    txtPrevNotes->setReadOnly(!on);
}

// Nothing typed or shown for one baby stays for the next one.
void NursesNotesPage::admissionChanged()
{
    layOutNotesList(mshflexPrevNotes);
    txtNotesEntry->clear();
    txtPrevNotes->clear();
    lblInfo[13]->clear();
    setPastNoteEditable(false);
    for (QPushButton* b : {cmdNotesPrint, cmdSaveNotes[1], cmdSaveNotes[2]})
        b->setEnabled(false);
    // An empty number makes Update() return at once, so an edit begun under the previous admission
    // cannot be finished under the new one.
    m_editTransNum.clear();
    m_editUser.clear();
    m_editAuthor.clear();
}

void NursesNotesPage::Load_NursesNotes()
{
    // The same reader runs after Save and Update, there through readAfterSave with a text saying
    // that the note is already stored.
    readList(QStringLiteral("Error While Loading Nurses Notes  "), [this] { readNursesNotes(); });
    txtNotesEntry->setFocus();
}

void NursesNotesPage::readNursesNotes()
{
    ui::FlexGrid* g = mshflexPrevNotes;
    // A list that could not be read is left empty, the server's time
    // included: left as it was, another baby's notes would stay listed, to
    // be printed under this one's admission.
    layOutNotesList(g);
    // Must come before the lines below, which take date, time and shift from core::ServerDate
    // rather than from the workstation's clock.
    core::Get_ServerDate();
    // Only the first ten characters are read as the date: "03/05/2024 08:15" gives March 5, 2024.
    // An empty or unreadable text gives an invalid date, and the lower limit becomes January 1,
    // 1900.
    const QDate admitted = QDate::fromString(chart().txtDateAdmitted->text().trimmed().left(10), QStringLiteral("MM/dd/yyyy"));
    dtpNotes[0]->setMinimumDate(admitted.isValid() ? admitted : QDate(1900, 1, 1));
    // The limits are set before the date because the box holds a date within them: on a reading
    // after midnight, yesterday's maximum would keep the new date back.
    dtpNotes[0]->setMaximumDate(core::ServerDate.date());
    dtpNotes[0]->setDate(core::ServerDate.date());
    dtpNotes[1]->setTime(core::ServerDate.time());
    // The fresh list has no note chosen through a click yet; mshflexPrevNotes_Click enables Edit
    // again.
    cmdSaveNotes[1]->setEnabled(false);
    cboShift[0]->setCurrentText(nursing::shiftOf(core::ServerDate.time().hour()));

    db::Recordset r = core::db().call(QStringLiteral("STATION..Nurse_GetNotes"), {chart().txtId->text()});
    // Asked before r is moved into the grid; afterwards r can no longer tell whether there were
    // records.
    const bool any = !r.isEmpty();
    // Takes at most the first five columns, as many as the grid has beside its fixed column 0. A
    // result of seven columns gives 0 to 4, one of three gives 0 to 2.
    std::vector<int> columns;
    for (int col = 0; col < r.columnCount() && col < 5; ++col)
        columns.push_back(col);
    // Without records the blank row from layOutNotesList stays, and the grid is disabled below.
    if (any)
        g->setRecordRows(1, std::move(r), std::move(columns));
    // A date its column would cut widens the column.
    g->widenToTexts();
    g->setEnabled(any);
}

void NursesNotesPage::mshflexPrevNotes_Click()
{
    ui::FlexGrid* g = mshflexPrevNotes;
    // The boxes are about to show another note than the one Edit was granted for, so Update needs
    // a new Edit first.
    cmdSaveNotes[2]->setEnabled(false);
    const int row = g->Row();
    // Leaves on the blank row of an empty list and on the heading row, neither of which has a note
    // number.
    if ((g->TextMatrix(1, 1).isEmpty() && g->Rows() == 2) || row < 1)
        return;
    lblInfo[13]->setText(g->TextMatrix(row, kAuthorCol).trimmed() + QLatin1Char(' '));
    cmdSaveNotes[1]->setEnabled(true);
    try {
        // The note is read from the table by its number, so the boxes show it as stored now, not
        // as it was when the list was filled.
        db::Recordset n = core::db().query(QStringLiteral("Select * from station..tbNurseNotes where transnum = ?"),
                                           {g->TextMatrix(row, kTransNumCol).trimmed().toLongLong()});
        if (n.isEmpty()) {
            cmdNotesPrint->setEnabled(false);
            return;
        }
        const QDateTime when = n.dateTime(QStringLiteral("Transdate"));
        dtpNotes[2]->setDate(when.date());
        dtpNotes[3]->setTime(when.time());
        showShift(cboShift[1], n.text(QStringLiteral("Dayshift")));
        ui::setBoxText(txtPrevNotes, n.text(QStringLiteral("Notes")));
        cmdNotesPrint->setEnabled(true);
    } catch (const db::Error& e) {
        msg::showError(QStringLiteral("Error While Loading Nurses Notes  "), e);
    }
}

// Common entry of the three buttons. The test for an admission stands here because Save() passes
// the number in txtId to the database without checking it.
void NursesNotesPage::cmdSaveNotes_Click(int index)
{
    if (!chart().hasAdmission())
        return;
    switch (index) {
    case 0: Save(); break;
    case 1: Edit(); break;
    case 2: Update(); break;
    default: break;
    }
}

// Stores the typed note in a transaction under the user validated for this save. Box and button
// are reset only after the commit; a failure leaves the text as typed.
void NursesNotesPage::Save()
{
    if (txtNotesEntry->toPlainText().isEmpty()) {
        msg::plain(QStringLiteral("No Data to Save?"));
        cmdSaveNotes[0]->setEnabled(false);
        return;
    }
    if (!core::ValidateUserFor(askAgain("save")))
        return;
    // Copied at once: ValidatedUserID is shared by the program's windows and may name somebody
    // else later.
    const QString author = core::ValidatedUserID;
    try {
        // Refreshes the server's date, which the entry box goes back to after the save.
        core::Get_ServerDate();
        db::Connection& c = core::db();
        db::Transaction t(c);
        cmdSaveNotes[0]->setEnabled(false);
        c.call(QStringLiteral("STATION..Nurse_SaveNursingNotes"),
               {chart().txtId->text(), nursing::noteDateTime(dtpNotes[0]->date(), dtpNotes[1]->time()),
                nursing::storedNoteText(ui::boxText(txtNotesEntry)), cboShift[0]->currentText(), author, core::StationID});
        t.commit();
    } catch (const db::Error& e) {
        // A failed save loses no note: rolled back, it stays typed and Save
        // works again.
        cmdSaveNotes[0]->setEnabled(true);
        msg::showError(QStringLiteral("Error While Saving Nurses Notes  "), e);
        return;
    }
    dtpNotes[0]->setDate(core::ServerDate.date());
    txtNotesEntry->clear();
    // Saved: a list that cannot be read now is told as such, never as a
    // note lost, which the nurse would write again.
    readAfterSave(QStringLiteral("The nurses' note was saved."), [this] { readNursesNotes(); });
    txtNotesEntry->setFocus();
}

// True when the table has a row with both this note number and this user. Text that is no number
// becomes 0 in toLongLong. A database error passes to the caller, so both callers ask inside their
// try block.
bool NursesNotesPage::wroteNote(const QString& transNum, const QString& user)
{
    return !core::db()
                .query(QStringLiteral("Select * from Station..tbNurseNotes Where TransNum = ? and UserID = ?"),
                       {transNum.toLongLong(), user.trimmed()})
                .isEmpty();
}

// The author's name serves the message only. Edit stays disabled until a row is clicked again.
void NursesNotesPage::refuseEdit(const QString& author)
{
    msg::box(QStringLiteral("You are not allowed to edit this notes entered by: ") + author, msg::Buttons::OK, msg::Icon::Critical,
             QStringLiteral("Message"));
    cmdSaveNotes[1]->setEnabled(false);
}

void NursesNotesPage::Edit()
{
    ui::FlexGrid* g = mshflexPrevNotes;
    const int row = g->Row();
    if (row < 1 || g->TextMatrix(row, 1).isEmpty())
        return;
    // Number and name are taken before the user is asked to validate, so the rest concerns the row
    // that was current when Edit was pressed.
    const QString transNum = g->TextMatrix(row, kTransNumCol).trimmed();
    const QString author = g->TextMatrix(row, kAuthorCol).trimmed();
    if (!core::ValidateUserFor(askAgain("Edit")))
        return;
    // The nurse validated here is the one the Update is done for, whoever
    // another window validates in between: the author test must not pass
    // for a nurse who never asked to edit this note.
    const QString user = core::ValidatedUserID.trimmed();
    try {
        if (!wroteNote(transNum, user)) {
            refuseEdit(author);
            return;
        }
    } catch (const db::Error& e) {
        msg::showError(QStringLiteral("Error While Editing Nurses Notes  "), e);
        return;
    }
    // Set only once the author test has passed. From here Update() is tied to this note, whichever
    // row is current by then.
    m_editTransNum = transNum;
    m_editUser = user;
    m_editAuthor = author;
    setPastNoteEditable(true);
    cmdSaveNotes[2]->setEnabled(true);
}

void NursesNotesPage::Update()
{
    // No edit has been granted, or the last one is already finished.
    if (m_editTransNum.isEmpty())
        return;
    // The correction is one statement, sent without a transaction.
    try {
        db::Connection& c = core::db();
        // The author test is repeated against the table, with the user kept by Edit, because the
        // row may have changed or gone since then.
        if (!wroteNote(m_editTransNum, m_editUser)) {
            refuseEdit(m_editAuthor);
            return;
        }
        // Buttons and boxes are locked before the call, so the note cannot be altered or sent
        // twice meanwhile; the catch block opens them again.
        cmdSaveNotes[1]->setEnabled(false);
        cmdSaveNotes[2]->setEnabled(false);
        setPastNoteEditable(false);
        c.call(QStringLiteral("STATION..sp_Nurse_Update_NurseNotes_New"),
               {cboShift[1]->currentText(), nursing::noteDateTime(dtpNotes[2]->date(), dtpNotes[3]->time()),
                nursing::storedNoteText(ui::boxText(txtPrevNotes)), m_editTransNum.toLongLong()});
    } catch (const db::Error& e) {
        // Nothing was changed; the correction stays on screen, ready to be
        // sent again.
        setPastNoteEditable(true);
        cmdSaveNotes[1]->setEnabled(true);
        cmdSaveNotes[2]->setEnabled(true);
        msg::showError(QStringLiteral("Error While Updating Nurses Notes  "), e);
        return;
    }
    // Forgotten only after success: after an error the fields still name the note and the nurse,
    // so Update can be pressed again without a new Edit.
    m_editTransNum.clear();
    m_editUser.clear();
    m_editAuthor.clear();
    msg::info(QStringLiteral("Nurses Notes Successfully Updated!"));
    readAfterSave(QStringLiteral("The nurses' note was updated."), [this] { readNursesNotes(); });
    txtNotesEntry->setFocus();
}

// Prints the one note of the current row, picked by admission number and note number, as it is
// stored; a correction not yet sent with Update is not on the paper.
void NursesNotesPage::cmdNotesPrint_Click()
{
    ui::FlexGrid* g = mshflexPrevNotes;
    const int row = g->Row();
    if (row < 1 || g->TextMatrix(row, 1).isEmpty())
        return;
    try {
        core::OpenReport(core::reportPath(QStringLiteral("NursesNotes.rpt")),
                         {chart().txtId->text().trimmed(), g->TextMatrix(row, kTransNumCol).trimmed().toLongLong(),
                          core::HospitalSettings.Address1});
        core::ShowReport(false, QStringLiteral("Nurses Notes"), false);
    } catch (const db::Error& e) {
        msg::showError(QStringLiteral("Error While Printing Nurses Notes  "), e);
    }
}

void NursesNotesPage::cmdNotesExit_Click()
{
    // Nothing to leave while the patient box begins with a blank.
    if (chart().txtPatient->text().startsWith(QLatin1Char(' ')))
        return;
    // Leaves the whole chart, not just this tab, with the chart's own questions about unsent
    // orders and exiting.
    chart().cmdExit_Click();
}

} // namespace chart
