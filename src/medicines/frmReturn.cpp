/*
 * Draws the returned-medicine window and turns its keys, clicks and buttons into calls on a
 * ReturnEntry, which holds the cells, the current position and the editor text. Input goes through
 * eventFilter or a signal into m_entry, whose changed callback runs sync, and sync copies the
 * state back into the widgets. m_syncing marks that copying, so that signals raised by it are not
 * taken for the nurse's input. Posting collects rows from m_entry, not from the visible grid, and
 * hands them to postReturn through post. Form_Load must run after the public fields are set and
 * before the first posting; it also clears m_saved, which otherwise blocks a further posting.
 */
#include "medicines/frmReturn.h"

#include "components/inhouse.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/reports.h"
#include "core/shared.h"
#include "core/validation.h"
#include "medicines/frmListPosted.h"
#include "medicines/layout.h"
#include "platform/boxrule.h"
#include "platform/flexgrid.h"
#include "platform/messages.h"
#include "platform/readroads.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <cmath>

namespace medicines {

using core::fmt::trimBlanks;

namespace {

// Captions of columns 0 to 7 in order. The column numbers used throughout (0 slip, 1 code, 2
// product, 3 issued, 4 returned, 5 stock, 6 amount, 7 remarks) follow this order, so moving a
// caption means changing them too.
const QString kFormat = QStringLiteral(
    "<Charge Slip |<Code |<Product Description |<Qty. Issued |<Qty. Returned|<Stock |<Amount |<Remarks/Reason");

// The object name is set here because the boxes are made in a loop and have no other
// distinguishing mark than their index.
QLabel* valueBox(QWidget* parent, const QString& name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Box);
    l->setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));
    return l;
}

// Translates the keys that eventFilter passes on as navigation. Whatever has no case of its own
// becomes Enter, so a new key needs a case here as well as in the filter.
ReturnEntry::Key entryKey(int key)
{
    switch (key) {
    case Qt::Key_Home: return ReturnEntry::Key::Home;
    case Qt::Key_End: return ReturnEntry::Key::End;
    case Qt::Key_Up: return ReturnEntry::Key::Up;
    case Qt::Key_Down: return ReturnEntry::Key::Down;
    case Qt::Key_PageUp: return ReturnEntry::Key::PageUp;
    case Qt::Key_PageDown: return ReturnEntry::Key::PageDown;
    case Qt::Key_Escape: return ReturnEntry::Key::Escape;
    default: return ReturnEntry::Key::Enter;
    }
}

const QString kSaveLead = QStringLiteral("Error While Saving Returned Medicines  ");

} // namespace

frmReturn::frmReturn(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    // With CustomizeWindowHint only the hints listed beside it are asked for: a title and a close
    // button, with no minimize or maximize.
    setObjectName(QStringLiteral("frmReturn"));
    setWindowTitle(QStringLiteral("Post Returned Medicine"));
    setModal(true);
    setFont(QFont(QStringLiteral("Arial"), 9));
    setFixedSize(ui::px(10500), ui::px(6030));

    fraPatInfo = new QGroupBox(QStringLiteral("Patient Information"), this);
    fraPatInfo->setObjectName(QStringLiteral("fraPatInfo"));
    place(fraPatInfo, 60, 0, 10380, 1830);
    // Captions and boxes: (caption index, caption, box, left, top, caption width, box width).
    struct Box {
        int label;
        const char* caption;
        int box, left, top, captionWidth, width;
    };
    // The caption index and the box index differ: "&Admission No." is Label1[0] but its value
    // stands in lblPatInfo[9]. Form_Load and postingValues address the boxes by the third number
    // of each entry.
    const Box boxes[] = {
        {0, "&Admission No.", 9, 120, 240, 1275, 1815},   {1, "Hospital No.", 0, 3360, 240, 1095, 1455},
        {2, "Credit Memo", 5, 6360, 240, 1095, 1455},     {3, "Name", 2, 120, 600, 1275, 5055},
        {4, "Total Charges", 6, 6600, 600, 1215, 1215},   {5, "Doctor", 3, 120, 960, 1275, 4095},
        {6, "Room No.", 4, 5640, 960, 855, 3705},         {7, "Station", 1, 120, 1320, 1275, 4095},
        {8, "Age", 7, 5640, 1320, 495, 1455},             {9, "Sex", 8, 7740, 1320, 375, 615},
    };
    for (const Box& b : boxes) {
        Label1[b.label] = new QLabel(QLatin1String(b.caption), fraPatInfo);
        Label1[b.label]->setObjectName(QStringLiteral("Label1_%1").arg(b.label));
        // The caption sits 30 units lower than its box, and the box starts 60 units after the
        // caption ends. For the admission number that is 120 + 1275 + 60 = 1455, and with width
        // 1815 it ends at 3270, short of the next caption at 3360.
        place(Label1[b.label], b.left, b.top + 30, b.captionWidth, 255);
        lblPatInfo[b.box] = valueBox(fraPatInfo, QStringLiteral("lblPatInfo_%1").arg(b.box));
        place(lblPatInfo[b.box], b.left + b.captionWidth + 60, b.top, b.width, 300);
    }
    lblPatInfo[6]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Frame1 = new QGroupBox(QStringLiteral("&List of Requests"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    place(Frame1, 60, 1860, 10380, 3555);
    flexMSEntry = new ui::FlexGrid(Frame1);
    flexMSEntry->setObjectName(QStringLiteral("flexMSEntry"));
    place(flexMSEntry, 105, 300, 10155, 3135);
    // The mnemonic of the admission caption moves the focus to the grid. It exists only while the
    // caption has its "&", which Form_Load leaves out when InorOut is 1 or 2.
    Label1[0]->setBuddy(flexMSEntry);

    // The editor, its "..." button and the spin buttons are children of the dialog, not of the
    // grid; sync lays them over the cell being edited and maps the cell's coordinates for that.
    txtEntry = new QLineEdit(this);
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    txtEntry->setFont(QFont(QStringLiteral("Arial"), 8.25, QFont::Bold));
    txtEntry->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 192); border: 0px;"));
    txtEntry->hide();
    cmdEntry = new QPushButton(QStringLiteral("..."), this);
    cmdEntry->setObjectName(QStringLiteral("cmdEntry"));
    cmdEntry->setAutoDefault(false);
    // Without focus of its own the button leaves the focus in txtEntry when clicked; the two spin
    // buttons do the same.
    cmdEntry->setFocusPolicy(Qt::NoFocus);
    cmdEntry->resize(ui::px(255), ui::px(255));
    cmdEntry->hide();
    UpDown = new QWidget(this);
    UpDown->setObjectName(QStringLiteral("UpDown"));
    UpDown->resize(ui::px(255), ui::px(255));
    UpDownUp = new QToolButton(UpDown);
    UpDownUp->setObjectName(QStringLiteral("UpDown_Up"));
    UpDownUp->setArrowType(Qt::UpArrow);
    UpDownUp->setFocusPolicy(Qt::NoFocus);
    UpDownDown = new QToolButton(UpDown);
    UpDownDown->setObjectName(QStringLiteral("UpDown_Down"));
    UpDownDown->setArrowType(Qt::DownArrow);
    UpDownDown->setFocusPolicy(Qt::NoFocus);
    UpDown->hide();

    auto button = [this](const char* name, const char* caption, const char* tip, int left, int width) {
        auto* b = new QPushButton(QLatin1String(caption), this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(QLatin1String(tip));
        // A QDialog presses an auto-default button on Enter, and Enter belongs to the entry here.
        b->setAutoDefault(false);
        place(b, left, 5520, width, 375);
        return b;
    };
    cmdClearRow = button("cmdClearRow", "&Clear Row", "Cancel Request", 120, 1215);
    cmdPosted = button("cmdPosted", "&List of Posted Medicines", "Posted Mediciines", 1440, 2295);
    cmdSave = button("cmdSave", "&Save", "Save Entry", 6000, 1215);
    cmdPrintSave = button("cmdPrintSave", "&Returned", "Print/Save Entry", 7860, 1215);
    cmdClose = button("cmdClose", "E&xit", "Close this Window", 9180, 1215);
    cmdSave->hide();
    cmdSave->setEnabled(false);
    txtFind = new QLineEdit(this);
    txtFind->setObjectName(QStringLiteral("txtFind"));
    txtFind->hide();
    txtFind->setEnabled(false);
    cmdFind = new QPushButton(this);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    cmdFind->hide();
    cmdFind->setEnabled(false);
    // The save list lies below the window's visible area, never shown nor
    // reached by Tab.
    mshflexReturnDrugs = new ui::FlexGrid(this);
    mshflexReturnDrugs->setObjectName(QStringLiteral("mshflexReturnDrugs"));
    // Top 6300 is beyond the window height of 6030, so the list stays outside even apart from
    // being hidden.
    place(mshflexReturnDrugs, 120, 6300, 6000, 600);
    mshflexReturnDrugs->hide();

    // The hooks are all that ReturnEntry gets of the components, the database and the grid's
    // geometry. Those that need the patient read PatientID when called, since it is still empty
    // while the constructor runs.
    ReturnEntry::Hooks hooks;
    hooks.quantityIssued = [this](const QString& code) {
        return components::DrugCore->Drug.QuantityIssued(trimBlanks(PatientID), code);
    };
    hooks.listIssued = [this] { return components::IssuedMeds->ListIssuedbyDrugs(trimBlanks(PatientID)); };
    hooks.listIssuedOnSlip = [this](const QString& slip) {
        return components::IssuedMeds->ShowList(trimBlanks(PatientID), slip, lblPatInfo[2]);
    };
    hooks.issuedChargeSlip = [] { return components::IssuedMeds->ChargeSlip; };
    hooks.issuedQuantity = [] { return components::IssuedMeds->IssuedQuantity; };
    hooks.searchDrug = [](const QString& code, QString& name, QString& description, double& stock) {
        components::clsDrugRecord& d = components::DrugCore->Drug;
        // When the search fails, name, description and stock keep what the caller had in them;
        // only the false result tells.
        if (!d.SearchDrug(code))
            return false;
        name = d.DrugName;
        description = d.Description;
        stock = d.Invent.StockOnHand;
        return true;
    };
    hooks.actualAmount = [](const QString& slip, const QString& code) {
        const db::Recordset rs = core::db().call(QStringLiteral("Inventory..Pharma_GetActualAmount"), {slip, code});
        // No record gives the text "0" rather than an empty string.
        return rs.isEmpty() ? QStringLiteral("0") : picture(rs.number(QStringLiteral("Amount")), QStringLiteral("##########.##"));
    };
    hooks.rowVisible = [this](int row) {
        // The whole cell of column 0 must lie inside the viewport, so a row cut off at the lower
        // edge counts as not visible.
        const QRect r = flexMSEntry->cellRect(row, 0);
        return r.isValid() && flexMSEntry->viewport()->rect().contains(r);
    };
    hooks.pageRows = [this] {
        const int h = flexMSEntry->cellRect(1, 0).height();
        // One row less than fits, so that a page step keeps a row of the former page in view: a
        // viewport of 200 pixels with rows of 20 gives 200 / 20 - 1 = 9. A very low viewport still
        // gives 1, and a grid whose first row has no height yet gives 10.
        return h > 0 ? std::max(1, flexMSEntry->viewport()->height() / h - 1) : 10;
    };
    m_entry = std::make_unique<ReturnEntry>(std::move(hooks));
    // Set only after m_entry exists, because sync reads it at once.
    m_entry->changed = [this] { sync(); };

    txtEntry->installEventFilter(this);
    // A paste meets the column's key rule and length as the keys do, and is
    // then the entry's text as typed text is.
    ui::keepRule(txtEntry, [this] {
        const int col = m_entry->col();
        // The key rule keeps its own copy of the column, so one rule object stays with the column
        // it was made for. Only the returned quantity, column 4, is marked pasteWhole.
        return ui::BoxRule{.key = [col](QChar c) { return ReturnEntry::keyPress(col, c); },
                           .maxLength = ReturnEntry::maxLength(col),
                           .pasteWhole = col == 4};
    });
    // QLineEdit emits textEdited for the user's edits and not for setText, so sync does not come
    // back here. Printable keys are taken by eventFilter beforehand; this carries over what the
    // line edit changes itself, such as a paste or the Delete key.
    connect(txtEntry, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!m_syncing && text != m_entry->editorText())
            m_entry->setEditorText(text);
    });
    flexMSEntry->installEventFilter(this);
    connect(flexMSEntry, &ui::FlexGrid::clicked_, this, [this] {
        entryStep([this] { m_entry->click(flexMSEntry->Row(), flexMSEntry->Col()); });
    });
    // A key the grid itself takes (Up, Down, Page Up, Page Down while the
    // grid has the focus) moves its current cell: the entry follows, or
    // "&Clear Row" would empty the row the nurse has left.
    connect(flexMSEntry, &ui::FlexGrid::currentCellChanged, this, [this](int row, int col) {
        // sync moves the current cell too, and without this check its own move would be reported
        // to the entry as the nurse's.
        if (!m_syncing)
            entryStep([&] { m_entry->cellEntered(row, col); });
    });
    connect(flexMSEntry->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        // Moving the current cell within sync can scroll the grid, which must not count as
        // scrolling by the nurse.
        if (!m_syncing)
            m_entry->scrolled();
    });
    connect(cmdEntry, &QPushButton::clicked, this, [this] { entryStep([this] { m_entry->pick(); }); });
    connect(UpDownUp, &QToolButton::clicked, this, [this] { entryStep([this] { m_entry->spin(true); }); });
    connect(UpDownDown, &QToolButton::clicked, this, [this] { entryStep([this] { m_entry->spin(false); }); });
    connect(cmdClearRow, &QPushButton::clicked, this, &frmReturn::cmdClearRow_Click);
    connect(cmdPosted, &QPushButton::clicked, this, &frmReturn::cmdPosted_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmReturn::cmdSave_Click);
    connect(cmdPrintSave, &QPushButton::clicked, this, &frmReturn::cmdPrintSave_Click);
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        if (askClose())
            done(QDialog::Accepted);
    });
}

frmReturn::~frmReturn() = default;

bool frmReturn::entryStep(const std::function<void()>& step)
{
    try {
        step();
        return true;
    } catch (const db::Error& e) {
        // A look-up of the entry that failed ends the key's handling with
        // the cells as far as they were written; the window goes on.
        msg::showError(QStringLiteral("Error While Selecting Medicine  "), e);
        sync();
        return false;
    }
}

// Runs before the window is shown and again after each posting from cmdPrintSave_Click. It first
// empties everything and disables the grid, and enables it only once the patient is read, so a
// failure on the way leaves nothing to type into.
void frmReturn::Form_Load()
{
    // post refuses while this is true, so without the reset no second return could be posted from
    // the same window.
    m_saved = false;
    if (ReturnOrAdjustment == 1)
        setWindowTitle(QStringLiteral("Post Returned Medicines"));
    else if (ReturnOrAdjustment == 2)
        setWindowTitle(QStringLiteral("Adjust Posted Medicines"));
    Label1[0]->setText(InorOut == 1   ? QStringLiteral("Admission No.")
                       : InorOut == 2 ? QStringLiteral("OPD No.")
                                      : QStringLiteral("&Admission No."));

    ui::FlexGrid& g = *flexMSEntry;
    g.clearContents();
    g.setFormatString(kFormat);
    g.setCols(ReturnEntry::kCols);
    g.setRows(ReturnEntry::kRows);
    g.setFixedRows(1);
    g.setFixedCols(1);
    const int W = 10155;
    // U is a sixteenth of the grid's width: 10155 / 16 = 634.7, rounded to 635. Column 2 then gets
    // 3175 and column 3 gets 1120.
    const int U = static_cast<int>(std::lround(W / 16.0));
    g.setColWidth(2, 5 * U);
    // Order matters below: column 0 and column 7 are derived from column 3, and column 5 from
    // column 4, so each source must be set first. Columns 0 to 6 add up to 9860 of the 10155
    // units; the remarks, 4240 wide, are reached mostly by scrolling.
    g.setColWidth(3, 2 * U - 150);
    g.setColWidth(0, g.ColWidth(3));
    g.setColWidth(4, 2 * U + 100);
    g.setColWidth(5, g.ColWidth(4) - 600);
    g.setColWidth(6, 2 * U);
    g.setColWidth(1, static_cast<int>(std::lround(W / 16.0 + 400)));
    g.setColWidth(7, 2 * g.ColWidth(3) + 2000);
    // Columns past the remarks stay in the grid for sync to fill but take no width.
    for (int c = 8; c < ReturnEntry::kCols; ++c)
        g.setColWidth(c, 0);
    g.setEnabled(false);

    ui::FlexGrid& s = *mshflexReturnDrugs;
    s.clearContents();
    s.setFormatString(QStringLiteral("<Charge Slip |<Code |<Product Description |<Qty. Issued |<Qty. Returned|<Stock#|<Amount "));
    s.setCols(7);
    s.setRows(2);
    const int saveWidths[] = {1000, 600, 2000, 1000, 1000, 1000, 1000};
    for (int c = 0; c < 7; ++c)
        s.setColWidth(c, saveWidths[c]);

    // A change reported during reset would otherwise run sync on a half-reset entry; the single
    // sync further down shows the finished state with both buttons off.
    m_syncing = true;
    m_entry->reset();
    m_syncing = false;
    m_entry->setReturnedEnabled(false);
    m_entry->setClearRowEnabled(false);
    cmdSave->setEnabled(false);
    sync();
    // Read last: a patient that could not be read leaves the grid disabled
    // and empty, as an admission not found does.
    components::Patient& info = *components::PatientInfo;
    if (!trimBlanks(PatientID).isEmpty() && info.LoadInfo(PatientID)) {
        // The leading blank only keeps the text off the frame. postingValues reads these boxes
        // back and trims it away, so what is put here is also what gets posted.
        auto put = [this](int box, const QString& value) { lblPatInfo[static_cast<size_t>(box)]->setText(QLatin1Char(' ') + value); };
        put(0, info.HospitalNumber);
        put(1, info.StationID + QStringLiteral(" - ") + info.Station);
        put(2, info.Patientname);
        put(3, info.Doctor);
        put(4, info.RoomNumber + QStringLiteral(" - ") + info.Room);
        put(7, info.Age);
        put(8, info.Sex.left(1));
        put(9, info.AdmissionNumber);
        // A value of 1 shows the current credit memo, every other value the current adjustment
        // slip. The number is replaced after posting by the one postReturn gives back.
        setMemoBox(QLatin1Char(' ') + (ReturnOrAdjustment == 1 ? components::DrugCore->Drug.ChargeSlip.CurrentCreditMemo()
                                                               : components::DrugCore->Drug.ChargeSlip.CurrentAdjustmentSlip()));
        g.setEnabled(true);
        // The first cell is selected without telling the entry; the sync that follows then moves
        // the grid to wherever the entry itself stands.
        m_syncing = true;
        g.setCurrentCell(1, 1);
        m_syncing = false;
        m_saved = false;
        sync();
    }
}

void frmReturn::setMemoBox(const QString& text)
{
    // Equal text returns early, so the entry hears of a memo change only when the number shown
    // really differs.
    if (lblPatInfo[5]->text() == text)
        return;
    lblPatInfo[5]->setText(text);
    m_entry->memoChanged();
}

// Copies the entry's state to the widgets, one way only. It may be called at any time: a call made
// while one is already running returns at once, which stops the loop of change, sync, widget
// signal and change.
void frmReturn::sync()
{
    if (m_syncing)
        return;
    m_syncing = true;
    ReturnEntry& e = *m_entry;
    ui::FlexGrid& g = *flexMSEntry;
    // Until Form_Load has given the grid its size, no cell may be addressed. Row 0 holds the
    // captions and is not copied; other cells are written only where they differ.
    if (g.Rows() == ReturnEntry::kRows && g.Cols() == ReturnEntry::kCols) {
        for (int r = 1; r < ReturnEntry::kRows; ++r)
            for (int c = 0; c < ReturnEntry::kCols; ++c)
                if (g.TextMatrix(r, c) != e.text(r, c))
                    g.setTextMatrix(r, c, e.text(r, c));
        if (g.isEnabled() && (g.Row() != e.row() || g.Col() != e.col()))
            g.setCurrentCell(e.row(), e.col());
    }
    // An empty total leaves the box as it stands.
    if (!e.totalBox().isEmpty())
        lblPatInfo[6]->setText(e.totalBox());
    // The entry decides the state of both buttons, so a button disabled directly, as
    // cmdPrintSave_Click does, comes back as soon as sync runs with returnedEnabled true.
    cmdPrintSave->setEnabled(e.returnedEnabled());
    cmdClearRow->setEnabled(e.clearRowEnabled());
    // setText would put the caret at the end even for the same text, so it is skipped when nothing
    // changed.
    if (txtEntry->text() != e.editorText())
        txtEntry->setText(e.editorText());
    // The column's length is kept by the editor's rule, in characters.
    txtEntry->setMaxLength(txtEntry->maxLength()); // the text set again: nothing selected
    // After a refusal the text is selected whole.
    if (e.editorAllSelected())
        txtEntry->selectAll();
    // The editor needs both the entry's wish and an enabled grid, so it cannot appear while no
    // patient is loaded.
    const bool shown = e.editorVisible() && g.isEnabled();
    if (shown) {
        // cellRect is relative to the grid's viewport, while the editor belongs to the dialog;
        // without mapTo it would land in the dialog's upper left corner.
        const QRect cell = g.cellRect(e.editorRow(), e.col());
        const QPoint at = g.viewport()->mapTo(this, cell.topLeft());
        QWidget* side = e.editorKindShown() == 1 ? static_cast<QWidget*>(cmdEntry)
                        : e.editorKindShown() == 2 ? UpDown
                                                   : nullptr;
        const int sideWidth = side ? side->width() : 0;
        const int height = std::max(1, cell.height() - ui::px(25));
        // The side control takes its width from the cell: in a cell 90 pixels wide with a button
        // of 17, the text gets 73 and the button starts 73 pixels to the right. The lower limit of
        // 1 keeps the size valid for a cell without any extent.
        txtEntry->setGeometry(at.x(), at.y(), std::max(1, cell.width() - sideWidth), height);
        txtEntry->show();
        txtEntry->raise();
        cmdEntry->setVisible(side == cmdEntry);
        UpDown->setVisible(side == UpDown);
        if (side) {
            side->setGeometry(at.x() + txtEntry->width(), at.y(), sideWidth, height);
            side->raise();
            if (side == UpDown) {
                UpDownUp->setGeometry(0, 0, sideWidth, height / 2);
                // The lower button takes the odd pixel: a height of 17 gives 8 above and 9 below.
                UpDownDown->setGeometry(0, height / 2, sideWidth, height - height / 2);
            }
        }
    } else {
        txtEntry->hide();
        cmdEntry->hide();
        UpDown->hide();
    }
    // The focus is moved while m_syncing is still set; otherwise the grid's FocusIn would reach
    // gridFocus through eventFilter and change the entry again. The grid gets it only when the
    // editor is hidden.
    if (isVisible()) {
        if (e.focus() == ReturnEntry::Focus::Editor && shown)
            txtEntry->setFocus();
        else if (e.focus() == ReturnEntry::Focus::Grid && g.isEnabled() && !txtEntry->isVisible())
            g.setFocus();
    }
    m_syncing = false;
}

// Returning true keeps a key from the widget. Most keys in txtEntry end here, so that the entry
// changes its text first and the line edit merely shows the result.
bool frmReturn::eventFilter(QObject* watched, QEvent* ev)
{
    if (watched == txtEntry && ev->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(ev);
        switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            entryStep([this] { m_entry->key(ReturnEntry::Key::Enter); });
            return true;
        case Qt::Key_Escape: {
            // Stays false when the step fails, so an error during Escape leaves the window open.
            // Only when the entry answers true does Escape go on to closing.
            bool close = false;
            entryStep([&] { close = m_entry->key(ReturnEntry::Key::Escape); });
            if (close)
                reject();
            return true;
        }
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            entryStep([this, key = k->key()] { m_entry->key(entryKey(key)); });
            return true;
        case Qt::Key_Backspace:
            // Backspace is handed over as character 8, so the entry removes the character from its
            // own text.
            m_entry->typeChar(QChar(8));
            return true;
        case Qt::Key_Left:
        case Qt::Key_Right:
            // The entry is told, but the line edit still gets the key and moves the caret itself.
            m_entry->caretMoved();
            return QDialog::eventFilter(watched, ev);
        // Ctrl together with Alt is let through to typing, because Windows reports AltGr that way
        // and some layouts need it for ordinary characters.
        default:
            // A shortcut (Ctrl+V pastes, under the editor's rule) types nothing here.
            if ((k->modifiers() & Qt::ControlModifier) && !(k->modifiers() & Qt::AltModifier))
                return QDialog::eventFilter(watched, ev);
            // Keys without printable text, such as Tab or Delete, go on to Qt's normal handling.
            // One key event can carry several characters, and each passes typeChar separately.
            if (!k->text().isEmpty() && k->text().at(0).isPrint()) {
                for (QChar c : k->text())
                    m_entry->typeChar(c);
                return true;
            }
            return QDialog::eventFilter(watched, ev);
        }
    }
    if (watched == txtEntry && ev->type() == QEvent::MouseButtonDblClick) {
        entryStep([this] { m_entry->commit(); });
        return true;
    }
    if (watched == flexMSEntry) {
        // A focus set by sync is left out by the m_syncing check; only a focus the nurse moved
        // tells the entry.
        if (ev->type() == QEvent::FocusIn && !m_syncing && flexMSEntry->isEnabled()) {
            m_entry->gridFocus();
        } else if (ev->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(ev);
            // Arrow and page keys go to the grid, whose currentCellChanged then informs the entry,
            // and Escape goes on towards reject. Other keys act as a click on the current cell and
            // are used up by it, so that key's character is not typed.
            if (k->key() != Qt::Key_Escape && k->key() != Qt::Key_Up && k->key() != Qt::Key_Down
                && k->key() != Qt::Key_PageUp && k->key() != Qt::Key_PageDown) {
                entryStep([this] { m_entry->click(flexMSEntry->Row(), flexMSEntry->Col()); });
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, ev);
}

// Shared by the Exit button, Escape and the window's close button. Without a row to save it
// answers true and asks nothing.
bool frmReturn::askClose()
{
    if (!m_entry->CanSave())
        return true;
    return msg::box(QStringLiteral("You have unsaved entry.  Do you wish to exit?"), msg::Buttons::YesNo,
                    msg::Icon::Information) == msg::Answer::Yes;
}

void frmReturn::reject()
{
    // Esc anywhere in the window.
    if (askClose())
        done(QDialog::Rejected);
    else
        cmdClose->setFocus();
}

// QDialog's own closeEvent would go through reject; asking here instead leaves the focus where it
// was when the nurse stays.
void frmReturn::closeEvent(QCloseEvent* e)
{
    if (askClose()) {
        e->accept();
        return;
    }
    e->ignore();
}

void frmReturn::cmdClearRow_Click() { m_entry->clearRow(); }

void frmReturn::cmdPosted_Click()
{
    // The list takes its patient before exec, which returns only when the list is closed.
    frmListPosted list(this);
    list.setIDNum(trimBlanks(PatientID));
    list.exec();
}

// Returns the complete rows in grid order and mirrors them in the hidden save list, which is
// emptied first so that a repeated attempt does not add to the former one.
std::vector<ReturnRow> frmReturn::CollectReturnRows()
{
    ui::FlexGrid& s = *mshflexReturnDrugs;
    s.clearContents();
    s.setCols(7);
    s.setRows(2);
    std::vector<ReturnRow> rows;
    for (int r = 1; r < ReturnEntry::kRows; ++r) {
        if (!m_entry->Check_Complete_Row(r))
            continue;
        // The list starts with a caption row and one blank row. The first row fills the blank one
        // (at = 1); for the second, row 1 has a slip, so at = 2 equals the row count and the list
        // grows to 3. This relies on a complete row having a charge slip.
        const int at = s.TextMatrix(1, 0).isEmpty() ? 1 : s.Rows();
        if (at == s.Rows())
            s.setRows(at + 1);
        for (int c = 0; c < 7; ++c)
            s.setTextMatrix(at, c, m_entry->text(r, c));
        rows.push_back({m_entry->text(r, 0), m_entry->text(r, 1), m_entry->text(r, 2), m_entry->text(r, 3),
                        m_entry->text(r, 4), m_entry->text(r, 5), m_entry->text(r, 6)});
    }
    return rows;
}

// Fills only what comes from the patient. The callers add the user, the rows and, where they
// apply, reason, supervisor and stockCardOnly.
ReturnPosting frmReturn::postingValues() const
{
    ReturnPosting p;
    p.hospitalNumber = trimBlanks(lblPatInfo[0]->text());
    p.admission = trimBlanks(lblPatInfo[9]->text());
    p.patientID = trimBlanks(PatientID);
    p.doctor = trimBlanks(lblPatInfo[3]->text());
    p.room = trimBlanks(lblPatInfo[4]->text());
    p.patientName = trimBlanks(lblPatInfo[2]->text());
    return p;
}

// The one way to postReturn for both save buttons. True means posted; false means refused or
// failed, with the rows still in the grid and, after a failure, a message already shown.
bool frmReturn::post(ReturnPosting p)
{
    if (m_saved || p.rows.empty())
        return false;
    try {
        m_lastMemo = postReturn(p);
    } catch (const QuantityExceeded& e) {
        msg::box(e.description(), msg::Buttons::OK, msg::Icon::Exclamation);
        // cmdPrintSave_Click disabled the button before calling. Each failure sets it again from
        // CanSave and runs sync, so the nurse can correct the rows and try again.
        m_entry->setReturnedEnabled(m_entry->CanSave());
        sync();
        return false;
    } catch (const db::Busy&) {
        msg::info(db::Busy::saveText());
        m_entry->setReturnedEnabled(m_entry->CanSave());
        sync();
        return false;
    } catch (const db::Error& e) {
        msg::showError(QStringLiteral("Error While Saving Returned Medicines  "), e);
        m_entry->setReturnedEnabled(m_entry->CanSave());
        sync();
        return false;
    }
    // Set only after postReturn has come back without an error. It blocks a second posting of the
    // same rows until Form_Load has emptied the window.
    m_saved = true;
    setMemoBox(QLatin1Char(' ') + m_lastMemo);
    return true;
}

// Asks for the nurse, then for a supervisor if the hospital wants one, then about unfinished rows,
// and only then posts. Leaving at any of these questions posts nothing.
void frmReturn::cmdPrintSave_Click()
{
    // Who returns it, with the reason she types: kept before the supervisor
    // dialog writes its own name and "Allowed " over them, which would lose
    // the reason and put the supervisor's name on the slip as the nurse's;
    // with no reason asked, an earlier action's reason is not sent.
    if (!core::ValidateUserFor(QStringLiteral("Selected transaction(s) will not be saved! \r\n"
                                              "Are you sure you want to return this medicine(s)?"),
                               1))
        return;
    ReturnPosting p = postingValues();
    p.user = trimBlanks(core::ValidatedUserID);
    p.userName = trimBlanks(core::ValidatedUserName);
    p.remarks = core::HospitalSettings.IsAllowEntryOfReasonForCancellation ? trimBlanks(core::ValidationRemarks) : QString();
    // Each pass reads the hospital's settings again, so a changed supervisor rule counts at once.
    // The loop ends with no supervisor needed or with one accepted; after a refused one, Yes asks
    // again and any other answer gives up.
    for (;;) {
        if (!msg::readShown(kSaveLead, [] { core::Load_HospitalInfo(); }))
            return; // nothing posted; the rows stay
        if (!core::HospitalSettings.IsAllowSupervisorCodeForCancellationOfCharges) {
            // Emptied so that a supervisor from an earlier action is not posted with this return.
            core::SupervisorID.clear();
            break;
        }
        if (core::ShowSupervisorValidation())
            break;
        if (msg::box(QStringLiteral("Selected transaction(s) will not be saved! \r\n"
                                    "Are you sure you want to save/continue this transaction(s)?"),
                     msg::Buttons::YesNo, msg::Icon::Information, QStringLiteral("Message"))
            != msg::Answer::Yes)
            return;
    }
    p.supervisor = trimBlanks(core::SupervisorID);
    // Stops a second click while the questions and the posting are under way.
    cmdPrintSave->setEnabled(false);
    for (int r = 1; r < ReturnEntry::kRows; ++r) {
        // A row counts as picked once slip, code, product and issued quantity are filled. If it is
        // not complete, Yes returns to the grid, while No goes on to the next row and
        // CollectReturnRows later leaves this one out.
        const bool picked = !m_entry->text(r, 3).isEmpty() && !m_entry->text(r, 2).isEmpty() && !m_entry->text(r, 1).isEmpty()
                            && !m_entry->text(r, 0).isEmpty();
        if (!picked || m_entry->Check_Complete_Row(r))
            continue;
        if (msg::box(QStringLiteral("Row %1 can't be save! Please enter the quantity to be returned. "
                                    "Do you want to enter the quantity now?")
                         .arg(r),
                     msg::Buttons::YesNo, msg::Icon::Critical, QStringLiteral("Message"))
            == msg::Answer::Yes) {
            m_entry->gridFocus();
            return;
        }
    }
    p.rows = CollectReturnRows();
    if (!post(p))
        return;
    const QString saved = QStringLiteral("The returned medicines were posted under credit memo %1").arg(m_lastMemo);
    // The slip is built from p and m_lastMemo, not from the grid, and is printed before Form_Load
    // empties the window.
    msg::printAfterSave(saved, QStringLiteral("the credit memo slip"), [&] {
        core::OpenReport(core::reportPath(QStringLiteral("CMSlip.rpt")), creditMemoSlipValues(p, m_lastMemo));
        core::ShowReport(false, QStringLiteral("Re-Print Credit Memo Slip"), false, true);
    });
    // The window starts again for the next return; the posted rows leave the
    // grid even when the patient cannot be read again.
    msg::afterSave(saved + QLatin1Char('.'), [this] { Form_Load(); });
}

// Posts with stockCardOnly for the logged-in user, without nurse or supervisor check and without a
// slip. Rows are chosen by CanSaveRow here, not by Check_Complete_Row. Form_Load is not called
// afterwards, so m_saved stays set and a further posting is refused.
void frmReturn::cmdSave_Click()
{
    ReturnPosting p = postingValues();
    p.user = core::currentUser()->EmployeeCode();
    p.stockCardOnly = true;
    for (int r = 1; r < ReturnEntry::kRows; ++r)
        if (m_entry->CanSaveRow(r))
            p.rows.push_back({m_entry->text(r, 0), m_entry->text(r, 1), m_entry->text(r, 2), m_entry->text(r, 3),
                              m_entry->text(r, 4), m_entry->text(r, 5), m_entry->text(r, 6)});
    post(p);
}

void showReturnedMedicines(QWidget* parent, const QString& patientID, int returnOrAdjustment)
{
    frmReturn w(parent);
    // Both fields must be set before Form_Load, which picks title, memo number and patient from
    // them.
    w.PatientID = patientID;
    w.ReturnOrAdjustment = returnOrAdjustment;
    // The result is not used: the window opens even if the patient could not be read, then with
    // its grid disabled.
    msg::readShown(QStringLiteral("Error While Loading Returned Medicines  "), [&w] { w.Form_Load(); });
    w.exec();
}

} // namespace medicines
