/*
 * Keeps the state of a grid of returned medicines without touching a widget: the cell texts, the
 * current cell, the editor's text and place, and where the focus is. A movement key only sets a
 * flag and hides the editor; gridFocus then carries out the flagged move and opens the editor on
 * the new cell. Picking a code fills in the row's description, stock, issued quantity and slip,
 * and an accepted quantity sets the amount and the total. Outside data comes in through m_hooks,
 * and changed tells the owner to redraw.
 */
#include "medicines/returnentry.h"

#include "core/format.h"
#include "medicines/creditmemo.h"
#include "platform/boxrule.h"
#include "platform/entrygrid.h"
#include "platform/messages.h"

#include <algorithm>
#include <utility>

namespace medicines {

using core::fmt::trimBlanks;
using core::fmt::Val;

namespace {
// Row 0 holds no entry, so entries run from 1 to kLastRow, and 0 can stand for "not found" in
// DrugPosition.
constexpr int kLastRow = ReturnEntry::kRows - 1;
// The spinner's ceiling: past it the quantity would no longer fit its
// five-character cell and be posted cut.
constexpr double kSpinMax = 99999;
} // namespace

// The rowVisible and pageRows hooks may be left empty, with a fallback where they are used. The
// hooks for lists, quantities and drug search are called unchecked, so the caller must supply
// them.
ReturnEntry::ReturnEntry(Hooks hooks) : m_hooks(std::move(hooks)) {}

// True for columns where the editor never opens. That leaves 1, 4 and 7, and End stops just at 1
// and 4.
bool ReturnEntry::ExcemptCol(int col)
{
    // 2, 3, 5, 6, 8, 9, 10, 11 and 0.
    return col == 0 || col == 2 || col == 3 || col == 5 || col == 6 || col >= 8;
}

int ReturnEntry::editorKind(int col) { return col == 1 ? 1 : col == 4 ? 2 : 0; }
// In characters; 0 means no limit.
int ReturnEntry::maxLength(int col) { return col == 4 ? 5 : 0; }

void ReturnEntry::reset()
{
    for (auto& r : m_cells)
        r.fill(QString());
    m_row = 1;
    m_col = 1;
    m_editor.clear();
    m_editorSelected = false;
    m_editorVisible = false;
    m_focus = Focus::Other;
    m_advance = m_back = m_up = m_down = m_pageUp = m_pageDown = false;
    m_upFix = m_downFix = false;
    // Armed again so that the next gridFocus opens the editor on the code cell of row 1.
    m_firstFocus = true;
    m_returnedEnabled = m_clearRowEnabled = false;
    notify();
}

// Adds the amounts of every row, including rows CanSaveRow would not accept. Amounts of 12.50 and
// 7.25 give "19.75".
QString ReturnEntry::TotalCharges() const
{
    double total = 0;
    for (int r = 1; r < kRows; ++r)
        total += Val(text(r, 6));
    return picture(total, QStringLiteral("###0.00"));
}

// Needs a quantity and an amount above zero as well as a code and a charge slip, so a medicine
// picked without a quantity does not count.
bool ReturnEntry::CanSaveRow(int row) const
{
    return Val(text(row, 4)) > 0 && Val(text(row, 6)) > 0 && !trimBlanks(text(row, 1)).isEmpty()
           && !trimBlanks(text(row, 0)).isEmpty();
}

bool ReturnEntry::CanSave() const
{
    for (int r = 1; r < kRows; ++r)
        if (CanSaveRow(r))
            return true;
    return false;
}

// Column 0 is left out: a row that holds only a charge slip counts as blank.
bool ReturnEntry::BlankRow(int row) const
{
    for (int c = 1; c < kCols; ++c)
        if (!trimBlanks(text(row, c)).isEmpty())
            return false;
    return true;
}

// Matches slip and code together, so the same medicine may be returned from two different slips.
// Returns the first matching row, or 0.
int ReturnEntry::DrugPosition(const QString& code, const QString& chargeSlip) const
{
    for (int r = 1; r < kRows; ++r)
        if (trimBlanks(text(r, 0)) == trimBlanks(chargeSlip) && trimBlanks(text(r, 1)) == trimBlanks(code))
            return r;
    return 0;
}

// ---- Moving and the editor ---------------------------------------------------------------

void ReturnEntry::notify()
{
    if (changed)
        changed();
}

// The return button depends on the whole grid, the clear button on the current row alone.
void ReturnEntry::updateButtons()
{
    m_returnedEnabled = CanSave();
    m_clearRowEnabled = !BlankRow(m_row);
}

// Loads the cell into the editor only if the position changes; a move to the same cell keeps the
// text being typed.
void ReturnEntry::moveTo(int row, int col)
{
    const bool moved = row != m_row || col != m_col;
    m_row = row;
    m_col = col;
    if (moved)
        enterCell();
}

// Replaces the editor's text with the cell's, so anything to be kept must be written to its cell
// before moving.
void ReturnEntry::enterCell()
{
    setEditorText(text(m_row, m_col));
    openEditor();
    updateButtons();
    notify();
}

void ReturnEntry::click(int row, int col)
{
    if (row < 1 || row > kLastRow || col < 0 || col >= kCols)
        return;
    m_focus = Focus::Grid;
    moveTo(row, col);
    // Needed for a click on the current cell, where moveTo does nothing.
    openEditor();
    notify();
}

void ReturnEntry::cellEntered(int row, int col)
{
    if (row < 1 || row > kLastRow || col < 0 || col >= kCols)
        return;
    moveTo(row, col);
}

// Shifts the editor by one row after an upward or downward move if the target, or the row below
// it, is out of view. Going down to row 5 with row 6 hidden puts the editor on row 4. Only
// m_editorRow changes: m_row remains the row that is written. Both flags serve once.
void ReturnEntry::openEditor()
{
    hideEditor(false);
    int row = m_row;
    auto visible = [this](int r) { return !m_hooks.rowVisible || m_hooks.rowVisible(r); };
    if (m_upFix && !visible(row) && row < kLastRow)
        row = row + 1;
    else if (m_downFix && row < kLastRow && !visible(row + 1) && row > 1)
        row = row - 1;
    m_upFix = m_downFix = false;
    if (!ExcemptCol(m_col))
        putTextBox(row, m_col);
}

void ReturnEntry::putTextBox(int row, int col)
{
    if (ExcemptCol(col))
        return;
    m_editorRow = row;
    m_editorKind = editorKind(col);
    m_editorVisible = true;
    m_focus = Focus::Editor;
}

// With focusFallsToGrid the pending move runs at once through gridFocus. openEditor passes false,
// since gridFocus itself calls openEditor and would be entered again.
void ReturnEntry::hideEditor(bool focusFallsToGrid)
{
    const bool hadFocus = m_editorVisible && m_focus == Focus::Editor;
    m_editorVisible = false;
    if (hadFocus) {
        m_focus = Focus::Grid;
        if (focusFallsToGrid)
            gridFocus();
    }
}

void ReturnEntry::gridFocus()
{
    m_focus = Focus::Grid;
    if (m_firstFocus) {
        m_firstFocus = false;
        openEditor();
    }
    // Each flag is cleared before its move, so a call that comes back here does not repeat it.
    if (m_advance) {
        m_advance = false;
        int row = m_row, col = m_col;
        // From the quantity the move goes to the code of the next row, from the code to the
        // quantity: (3,1) leads to (3,4), and (3,4) to (4,1). On the last row it returns to that
        // row's code.
        if (col >= 4) {
            if (row < kLastRow)
                ++row;
            col = 1;
        } else {
            for (int c = col + 1; c <= 4; ++c)
                if (!ExcemptCol(c)) {
                    col = c;
                    break;
                }
        }
        moveTo(row, col);
        // The editor was hidden before the move, and moveTo does not reopen it when the cell is
        // unchanged.
        openEditor();
    }
    if (m_back) {
        m_back = false;
        int col = m_col;
        // Takes the nearest open column to the left in the same row; from column 1 there is none,
        // so the position stays.
        for (int c = m_col - 1; c >= 0; --c)
            if (!ExcemptCol(c)) {
                col = c;
                break;
            }
        moveTo(m_row, col);
        openEditor();
    }
    if (m_up) {
        m_up = false;
        if (m_row > 1)
            moveTo(m_row - 1, m_col);
    }
    if (m_down) {
        m_down = false;
        if (m_row < kLastRow)
            moveTo(m_row + 1, m_col);
    }
    // At least one row, or 10 without the hook. The target is held inside the grid: page up from
    // row 8 by 10 rows ends on row 1.
    const int page = m_hooks.pageRows ? std::max(1, m_hooks.pageRows()) : 10;
    if (m_pageUp) {
        m_pageUp = false;
        moveTo(std::max(1, m_row - page), m_col);
    }
    if (m_pageDown) {
        m_pageDown = false;
        moveTo(std::min(kLastRow, m_row + page), m_col);
    }
    updateButtons();
    notify();
}

// Returns the character to use, or a null one to swallow it. Character 8 is the backspace, which
// the numeric columns must let through.
QChar ReturnEntry::keyPress(int col, QChar c)
{
    if (c == QLatin1Char('\''))
        return QChar();
    if (col == 1)
        return QChar(); // the code is only picked
    if (col == 4 || col == 6)
        return c.isDigit() || c == QLatin1Char('.') || c == QChar(8) ? c : QChar();
    return c.toUpper();
}

void ReturnEntry::typeChar(QChar c)
{
    c = keyPress(m_col, c);
    if (c.isNull())
        return;
    // A selected text goes as a whole, under the backspace too.
    if (std::exchange(m_editorSelected, false))
        m_editor.clear();
    if (c == QChar(8)) {
        m_editor.chop(1);
    } else {
        // Checked after a selection has been cleared, so a full five-character quantity can be
        // typed over.
        const int limit = maxLength(m_col);
        if (limit > 0 && ui::characterCount(m_editor) >= limit)
            return;
        m_editor += c;
    }
    notify();
}

// Returns true for Escape alone, which changes nothing here and is left to the caller.
bool ReturnEntry::key(Key k)
{
    switch (k) {
    case Key::Enter:
        commit();
        return false;
    case Key::Escape:
        return true;
    case Key::Home: m_back = true; break;
    case Key::End: m_advance = true; break;
    case Key::Up: m_up = m_upFix = true; break;
    case Key::Down: m_down = m_downFix = true; break;
    case Key::PageUp: m_pageUp = true; break;
    case Key::PageDown: m_pageDown = true; break;
    }
    // Must follow the switch, because hiding the editor can run gridFocus, which acts on the flags
    // just set.
    hideEditor();
    notify();
    return false;
}

namespace {
// The quantity returned is a number cell of the one number rule: "1.5.2"
// counts as 1.5, as everywhere else, never as a number the limit misreads.
const ui::EntryGridDescription::NumberColumn kQuantityColumn{};
} // namespace

// Writes nothing if the quantity exceeds the issued one in column 3. With 10 issued at 2.50 in
// column 10, a quantity of 4 sets the amount to 10.00, while 12 is refused. The total is taken
// last, so it includes the new amount.
bool ReturnEntry::quantityAccepted(const QString& quantity)
{
    if (Val(text(m_row, 3)) < Val(quantity))
        return false;
    setText(m_row, 6, picture(Val(text(m_row, 10)) * Val(quantity), QStringLiteral("####.00")));
    setText(m_row, 4, quantity);
    m_totalBox = QLatin1Char(' ') + TotalCharges();
    return true;
}

void ReturnEntry::commit()
{
    if (m_col == 4 || m_col == 6 || m_col == 7) {
        // The length limit applies only to a text that differs from the cell, so a quantity
        // already stored is not refused for its length.
        if (m_col == 4) {
            // A quantity pasted longer than the column takes is refused
            // whole, as a number that is no number of its size.
            const QString refusal = ui::numberRefusal(m_editor, kQuantityColumn, m_editor != text(m_row, 4) ? maxLength(4) : 0);
            if (!refusal.isEmpty()) {
                msg::box(refusal, msg::Buttons::OK, msg::Icon::Exclamation);
                m_focus = Focus::Editor;
                notify();
                return;
            }
            m_editor = ui::numberCellText(m_editor, kQuantityColumn);
        }
        if (m_col == 4 && !quantityAccepted(m_editor)) {
            msg::box(QStringLiteral("Quantity returned is greater than quantity issued."), msg::Buttons::OK,
                     msg::Icon::Exclamation);
            refuse();
            return;
        }
        hideEditor(false);
        // Comes before moveTo, which loads the next cell into m_editor.
        setText(m_row, m_col, m_editor);
        m_downFix = true;
        moveTo(m_row < kLastRow ? m_row + 1 : m_row, 1);
        notify();
        return;
    }
    pick();
}

// Drops pending moves and selects the text, so the next character typed replaces it.
void ReturnEntry::refuse()
{
    m_advance = m_back = m_up = m_down = m_pageUp = m_pageDown = false;
    m_focus = Focus::Editor;
    m_editorSelected = true;
    notify();
}

// Settles the code and slip, looks for them in the grid, and only then fills the row. A match on
// the current row keeps its other cells; a match on another row is refused.
void ReturnEntry::pick()
{
    if (m_col != 1) {
        // Columns 0 and 3 are exempt: the editor never opens on them.
        refuse();
        return;
    }
    const QString code = trimBlanks(m_editor);
    QString slip;
    bool fromList = false;
    if (m_hooks.quantityIssued(code) == 0) {
        if (!code.isEmpty())
            msg::box(QStringLiteral("That medicine was not posted to the patient."), msg::Buttons::OK, msg::Icon::Information);
        // A row without a slip may choose from all issued medicines and takes its slip from that
        // choice; a row with one is limited to its own slip.
        if (trimBlanks(text(m_row, 0)).isEmpty()) {
            setEditorText(m_hooks.listIssued());
            slip = m_hooks.issuedChargeSlip();
        } else {
            slip = trimBlanks(text(m_row, 0));
            setEditorText(m_hooks.listIssuedOnSlip(slip));
        }
        fromList = true;
    } else {
        // A code already picked keeps its row: it is looked for under the
        // row's own slip, so nothing of an earlier pick is written over it.
        slip = trimBlanks(text(m_row, 0));
    }
    bool refused = false;
    const int at = DrugPosition(trimBlanks(m_editor), slip);
    if (at == 0) {
        QString name, description;
        double stock = 0;
        if (!m_hooks.searchDrug(m_editor, name, description, stock)) {
            refused = true;
        } else {
            const double issued = fromList ? m_hooks.issuedQuantity() : 0;
            setText(m_row, 2, name + QLatin1Char(' ') + description);
            setText(m_row, 5, core::fmt::numberText(stock));
            if (issued > 0)
                setText(m_row, 10, m_hooks.actualAmount(slip, trimBlanks(m_editor)));
            setText(m_row, 3, core::fmt::numberText(issued));
            if (trimBlanks(text(m_row, 0)).isEmpty())
                setText(m_row, 0, fromList ? m_hooks.issuedChargeSlip() : slip);
            // Uses the price just stored in column 10 and any quantity already in the row, so the
            // amount follows a changed medicine.
            setText(m_row, 6, picture(Val(text(m_row, 10)) * Val(text(m_row, 4)), QStringLiteral("####.##")));
        }
    } else if (at != m_row) {
        msg::plain(QStringLiteral("Drug code is already in line %1.").arg(at));
        refused = true;
    }
    setText(m_row, 1, m_editor);
    // An empty code, as when nothing was chosen from the list, is treated like a refusal.
    if (trimBlanks(m_editor).isEmpty() || refused) {
        refuse();
        return;
    }
    setEditorText(QString());
    // Set before the editor is hidden, so that gridFocus moves on to the quantity.
    m_advance = true;
    hideEditor();
    notify();
}

void ReturnEntry::spin(bool up)
{
    // The rounding serves the step up and the test for zero. From 2.5, up gives 3, as 2.5 rounds
    // to 2, and down gives 1.5. The issued quantity is checked later, in commit.
    const double whole = core::fmt::roundHalfEven(std::min(Val(m_editor), kSpinMax));
    if (up)
        setEditorText(core::fmt::numberText(std::min(whole + 1, kSpinMax)));
    else if (whole > 0)
        setEditorText(core::fmt::numberText(std::clamp(Val(m_editor) - 1, 0.0, kSpinMax)));
    notify();
}

void ReturnEntry::scrolled()
{
    // A quantity left in the editor is taken as Enter takes it, or dropped:
    // written unchecked, a quantity above the issued one would be posted
    // with the amount of the quantity before it.
    if (m_editorVisible && m_col == 4 && ui::numberRefusal(m_editor, kQuantityColumn).isEmpty())
        quantityAccepted(ui::numberCellText(m_editor, kQuantityColumn));
    hideEditor(false);
    notify();
}

// Returns true only if the row was cleared. Unlike memoChanged it empties the slip too; the rows
// below do not move up.
bool ReturnEntry::clearRow()
{
    if (BlankRow(m_row))
        return false;
    if (msg::box(QStringLiteral("Are you sure to delete the request?"), msg::Buttons::YesNo, msg::Icon::Question) != msg::Answer::Yes)
        return false;
    for (int c = 0; c < kCols; ++c)
        setText(m_row, c, QString());
    m_totalBox = QLatin1Char(' ') + TotalCharges();
    m_clearRowEnabled = false;
    setEditorText(QString());
    hideEditor(false);
    gridFocus();
    return true;
}

// Empties every entry but keeps column 0, so a later pick on a row that has a slip still lists
// only that slip's medicines.
void ReturnEntry::memoChanged()
{
    for (int r = 1; r < kRows; ++r)
        for (int c = 1; c < kCols; ++c)
            setText(r, c, QString());
    setEditorText(QString());
    m_returnedEnabled = false;
    hideEditor(false);
    notify();
}

} // namespace medicines
