#pragma once
// The entry grid: rows typed into a grid through one floating editor.
//
// Every entry window (requests, charges, central supply and pharmacy,
// assessments, receivables) has the same mechanics: a grid `mshflexEntry`
// whose column 0 numbers the rows, one editor `txtEntry` lying over the
// current cell, a hint `lblMessage`, keys that move from column to column,
// a row that is "complete" and then gets a new empty row under it, F3 and the
// Delete button.  The windows differ only in their columns and rules, so the
// mechanics live here once, as a model without widgets (`EntryGrid`), and a
// window hands it an `EntryGridDescription`.  The thin view that shows it is
// `EntryGridView` (entrygridview.h).  No window subclasses this class.
//
// How a window uses it
// --------------------
//   ui::EntryGridDescription d;
//   d.cols = 16;
//   d.formatString = "<# |<Dept.Code|<Item Code|...";
//   d.widths = {...};                      // twips, -1 = the grid's default
//   d.maxLength = {0, 3, 8, 35, 0, 0, 0, 0};  // the editor serves columns 0-7
//   d.numeric = {4};
//   d.exempt = {0, 3, 6, 0, 0, 0};
//   d.rowEnd = [this](const ui::EntryGrid&, int) { return showAmount && editAmount ? 5 : 4; };
//   d.complete.positive = {5, 6};  d.complete.nonEmpty = {4, 2, 1};
//   d.duplicate = {.codeColumn = 2, .sameColumn = 1};
//   d.onEnter[1] = [this](ui::EntryGrid& g, const QString& text) { ...; return ui::EnterResult::Continue; };
//   d.hints = {{1, "Type the Charging Code..."}, ...};
//   d.failureText = "Error While Posting Charges";
//   m_grid = std::make_unique<ui::EntryGrid>(d);
//   m_view = new ui::EntryGridView(*m_grid, mshflexEntry, txtEntry, lblMessage, this);
//
// The window's load calls `reset()` (again after every save).  Everything
// the nurse does then reaches the model through the view: keys typed into
// the editor (`keyPress` filters each character, `keyDown` handles Enter,
// Home, End and the arrows), clicks on a cell (`setCurrentCell`), F3
// anywhere in the window (`DeleteRow(Row())`).  A window's own code reads
// and writes cells with `TextMatrix`/`setTextMatrix`, moves with
// `setCurrentCell`, `setRow`, `setCol` (which fire LeaveCell and EnterCell at
// once, as a click does) and changes the exempt slots with `setExemptSlot`.
//
// Rows and columns are numbered as in the grid: row 0 is the header, the
// data rows are 1 to Rows() - 1, the last one normally the empty row being
// typed into; column 0 holds the row number.
//
// The mechanics, in the order they happen
// ---------------------------------------
// EnterCell (after every change of the current cell, and when a key
// re-enters the cell): the window's `beforeEnterCell`; the editor's maximum
// length from `maxLength`; the editor takes the cell's text, all of it
// selected; PutTextBox; the editor asks for the focus when it is shown.
// PutTextBox(col, row): the hint (see HintMode); when the column can take
// the editor (`editable`), the editor moves over the cell and is shown;
// the editor takes the cell's text.  Over a column that cannot take it the
// editor stays as it was (hidden after a LeaveCell).
// LeaveCell (before the current cell changes): the editor is hidden and
// emptied (typed text not confirmed with Enter is dropped); when the column
// left is below `addRowOnLeaveBelow` and its row is complete, AddRow(row).
//
// Keys (keyDown), after the window's `beforeKey`:
//   Home   the nearest column to the left, down to column 1, that can take
//          the editor; none: the cell stays.
//   End    the nearest such column to the right, up to `endLimit`; none:
//          the cell stays.
//   Up     one row up, from row 2 on.   Down  one row down, but for the
//          last row.   Left, Right  no move.
//   Enter  the column's handler in `onEnter` (none: go on).  When it
//          returns Stop and leaves the cell where it was (a refusal), the
//          editor's whole text is selected.  Otherwise: when the column is
//          below `addRowOnEnterBelow` and the row is complete,
//          AddRow(row); then, at the row's `rowEnd`
//          column, column 1 of the next row (of the same row when it is the
//          last); elsewhere the nearest column to the right that can take
//          the editor (none: as at the row end).
//   A key in `reenterKeys` that did not move the cell runs EnterCell for the
//   cell, which puts the cell's own text back into the editor.
//   An exception thrown while a key is handled ends the key; the nurse sees
//   `failureText` and the error's description (`onFailure` when the window
//   wants it otherwise).
//
// Number columns (`numbers`): Enter refuses a number too long for the
// stored column before the handler runs, and writes the cell's number
// plainly after it (see NumberColumn).
//
// Characters (keyPress): the apostrophe is dropped in every column; in a
// `numeric` column only digits, ".", "/" and backspace pass; elsewhere the
// character becomes `upperKey(c)` (the key filter's AllUppers).
//
// A column "can take the editor" (`editable`) when it is a data column that
// the editor's tables cover (below maxLength.size()), wide enough to hold the
// editor (width above 20 twips, or the grid's default), and not exempt.
// Hidden columns are therefore never reached by the keys, and a click on a
// column beyond the tables leaves the editor hidden.

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace ui {

class EntryGrid;

// The keys the editor hands to the grid.
enum class EntryKey { Enter, Home, End, Left, Right, Up, Down };

// What a column's Enter handler tells the grid: go on to the row-end rule and
// the move to the next column, or stop here (the editor stays where it is,
// with the text it holds, unless the handler moved it).
enum class EnterResult { Continue, Stop };

// When the hint label changes.
enum class HintMode {
    // PutTextBox sets the hint of the columns that have one, whether the
    // column is exempt or not; other columns leave the label as it is.
    OnPlace,
    // PutTextBox, over a column that can take the editor, first empties the
    // label and then sets the column's hint, if it has one.
    OnPlaceEditable,
    // Whenever the editor is placed over a column, or its text changes, the
    // label shows the hint of the current column, if it has one.
    OnEditorChange,
};

// The six exempt slots: a column is exempt when it equals one of them.
using ExemptSlots = std::array<int, 6>;

struct EntryGridDescription {
    // ---- Shape ----
    int cols = 2;
    QString formatString;   // the header: captions separated by "|", '<' left-aligns
    std::vector<int> widths; // twips per column; -1 (or a missing entry): the grid's default

    // ---- The editor's tables, indexed by column ----
    // Maximum length (0: no limit).  The editor serves only the columns this
    // table covers.
    std::vector<int> maxLength;
    std::set<int> numeric;   // digits, ".", "/" and backspace only

    // ---- Number columns ----
    // A column whose cell holds a number that is billed or saved.  Enter
    // there first checks the editor's text (see numberRefusal): a text that
    // is not a plain number of the column's size is refused with a message
    // (the editor keeps the text; the column's handler does not run).  A
    // number it takes is handed to the handler, and left in the editor and
    // the cell, as the number it is, written plainly: "1/2" becomes "1"
    // (a fraction counts as its whole part), ".5" "0.5", never an exponent
    // form.  Blanks before the number are kept.  The editor's maximum length
    // limits typing there, never a pasted text, which is refused whole
    // rather than cut.
    struct NumberColumn {
        NumberColumn(int integerDigits = 15, int decimals = -1, bool thousands = false, QString invalidText = {})
            : integerDigits(integerDigits), decimals(decimals), thousands(thousands), invalidText(std::move(invalidText))
        {
        }
        int integerDigits; // before the decimal point
        int decimals;      // after it (-1: any); never more than 15 significant digits in all
        // Whether "," may group the digits before the decimal point in
        // threes ("1,250.50" is 1250.5); elsewhere a comma is refused.
        bool thousands;
        // The window's message for a text that is not a number at all;
        // empty: "INVALID ENTRY!".
        QString invalidText;
    };
    std::map<int, NumberColumn> numbers;

    // ---- Exempt columns, window-wide (not per row) ----
    ExemptSlots exempt{};    // the slots when the grid is created
    // When set, the slots live here instead, so that they outlast the window
    // (the assessment and receivable windows keep them for the program's run).
    std::shared_ptr<ExemptSlots> exemptStore;
    // When set and true, no column is exempt for the moment (a pharmacy row
    // whose code is "00").
    std::function<bool(const EntryGrid&)> exemptSuspended;
    // The furthest column End looks at (-1: the last column the editor serves).
    int endLimit = -1;

    // ---- Rows ----
    // The row-end column of `row`: Enter there goes to column 1 of the next row.
    std::function<int(const EntryGrid&, int row)> rowEnd;
    // AddRow runs after Enter, and when a cell is left, only from a column below these.
    int addRowOnEnterBelow = 8;
    int addRowOnLeaveBelow = 8;
    // The complete-row test: every `nonEmpty` cell has text (not trimmed) and
    // every `positive` cell a leading number above 0; `test` replaces both.
    struct Complete {
        std::vector<int> nonEmpty;
        std::vector<int> positive;
        std::function<bool(const EntryGrid&, int row)> test;
    } complete;
    // The row number written at load and by AddRow: `prefix` and the number,
    // which is the new row's position, or with `counter` the window's row
    // counter (raised by AddRow, lowered when a row is removed, not by renumbering).
    struct Numbering {
        QString prefix = QStringLiteral(" ");
        bool counter = false;
    } numbering;
    // The last column emptied when F3 empties row 1, when the Delete button
    // empties the only row, and when a handler refuses a row (`refuseRow`);
    // -1: the grid's last column.
    int clearOnF3Last = -1;
    int clearOnDeleteLast = -1;
    int refuseLast = -1;
    // The duplicate test (Check_Code): the code in `codeColumn` of another
    // data row (any data row, the last one included, but the current one;
    // a row whose code cell is blank never matches); with
    // `sameColumn` that row must also hold the current row's text there (the
    // department).  Texts trimmed of blanks and/or compared without case, as set.
    // Without `lastRow` the last data row is not compared.
    struct Duplicate {
        int codeColumn = 1;
        int sameColumn = -1;
        bool trim = true;
        bool caseSensitive = true;
        bool lastRow = true;
    } duplicate;

    // ---- The window's own handling ----
    // Enter in a column: the column's look-up, its refusals and what it
    // writes.  `text` is the editor's text.  Handlers write cells through
    // the grid, refuse with `refuseRow`, show their own messages.
    std::map<int, std::function<EnterResult(EntryGrid&, const QString& text)>> onEnter;
    // Run first in every EnterCell, and first in every handled key.
    std::function<void(EntryGrid&)> beforeEnterCell;
    std::function<void(EntryGrid&, EntryKey)> beforeKey;
    // The keys that run EnterCell again when they leave the cell where it
    // was (a key that moves the cell always enters the new one).  Enter
    // counts only when its handler did not stop it.
    std::set<EntryKey> reenterKeys{EntryKey::Enter, EntryKey::Home, EntryKey::End};
    // Whether EnterCell and PutTextBox load the cell's text into the editor
    // over a column that cannot take it (a window may keep the old text).
    bool loadTextOverExempt = true;

    // ---- Hints ----
    std::map<int, QString> hints;
    HintMode hintMode = HintMode::OnPlace;

    // ---- Characters ----
    // What a character typed in a column that is not numeric becomes.
    // Unset: the character in upper case.
    std::function<QChar(QChar)> upperKey;

    // ---- Failures while a key is handled ----
    // The window's fixed text; the view shows it followed by the error's
    // description (on a new line when the text does not end in a blank).
    QString failureText;
    // When set, called instead (for a window that closes after the message).
    std::function<void(const QString& text, const QString& description)> onFailure;

    // ---- The editor's look ----
    QColor editorBack = QColor(192, 255, 255); // light cyan
    QColor editorFore;                         // invalid: the window-text colour
    QFont editorFont = QFont(QStringLiteral("Arial"), 9, QFont::Bold);
};

class EntryGrid : public QObject {
    Q_OBJECT
public:
    explicit EntryGrid(EntryGridDescription description, QObject* parent = nullptr);

    const EntryGridDescription& description() const { return m_d; }

    // The load: the grid cleared to its header and one empty row numbered 1,
    // the row counter at 1, row 1 column 1 current, the editor emptied and
    // placed there.  The exempt slots are not touched.
    void reset();

    // ---- Cells ----
    int Rows() const { return static_cast<int>(m_cells.size()); }
    int Cols() const { return m_d.cols; }
    QString TextMatrix(int row, int col) const;      // throws std::out_of_range
    const QString& cellText(int row, int col) const; // the same text, where the grid keeps it
    void setTextMatrix(int row, int col, const QString& text);
    // Empties columns `first` to `last` (-1: the last column) of `row`.
    void clearRow(int row, int first = 1, int last = -1);
    // Appends an empty row at the end (nothing numbered, nothing fired).
    void appendRow();
    // Removes a data row (nothing renumbered, nothing fired).
    void removeRow(int row);
    int rowCounter() const { return m_rowCounter; }

    // ---- The current cell: a change runs LeaveCell, then EnterCell ----
    int Row() const { return m_row; }
    int Col() const { return m_col; }
    void setRow(int row) { setCurrentCell(row, m_col); }
    void setCol(int col) { setCurrentCell(m_row, col); }
    void setCurrentCell(int row, int col);

    // ---- The editor ----
    QString editorText() const { return m_editorText; }
    // Whether the current cell is moving (or the grid being reset): the view
    // hears of the editor once it has ended (editorChanged), and places it then.
    bool moving() const { return m_editorHeld > 0 || m_resetting; }
    void setEditorText(const QString& text);
    bool editorVisible() const { return m_editorVisible; }
    int editorRow() const { return m_editorRow; }   // the cell the editor lies over
    int editorCol() const { return m_editorCol; }
    int editorMaxLength() const { return m_editorMaxLength; }
    // Whether the editor's maximum length limits only what is typed, not what
    // is pasted (over a number column, which refuses a text too long whole).
    bool editorLimitsTypingOnly() const { return m_d.numbers.count(m_editorCol) > 0; }
    bool editorAllSelected() const { return m_editorAllSelected; }
    // The nurse's typing, as the view reports it (replaces the selection).
    void editorTyped(const QString& text);
    // The editor's whole text selected, so that the next key typed replaces
    // it (after a refusal); nothing when the editor is hidden.
    void selectEditorText();
    // A character typed into the editor: what it becomes, or a null QChar
    // when it is dropped.
    QChar keyPress(QChar c) const;
    // Types `text` into the editor as keys would (for tests and scripts):
    // each character filtered, a selected text replaced, the maximum
    // length kept, backspace ('\b') taking the last character.
    void type(const QString& text);
    // A navigation key in the editor.  True when the key is one the grid
    // handles.
    bool keyDown(EntryKey key);

    QString hint() const { return m_hint; }
    void setHint(const QString& text);

    // ---- Exempt columns ----
    int exemptSlot(int slot) const { return exemptArray()[static_cast<size_t>(slot)]; }
    void setExemptSlot(int slot, int col);
    void setExemptSlots(const ExemptSlots& s);
    // Whether the editor can serve the column: covered by the tables, wide
    // enough, not exempt.
    bool editable(int col) const;
    // The last column the editor's tables cover.
    int lastEditorColumn() const;

    // ---- Column widths (twips; -1: the grid's default) ----
    int colWidth(int col) const;
    void setColWidth(int col, int twips);

    // ---- The row procedures, as the windows name them ----
    void PutTextBox(int col, int row);
    bool ExcemptCol(int col) const;
    bool CompleteRow(int row) const;
    void AddRow(int row);
    // F3: row 1 is emptied (columns 1 to `clearOnF3Last`), any other row
    // removed; then column 1 of the last row becomes current with the editor on it.
    void DeleteRow(int row);
    bool Check_Code(const QString& code) const;
    bool QualifiedRow(int row) const;
    void EnterCell();

    // The Delete button: asks, runs `onYes(row)` (the window's own clean-up)
    // and removes or empties the current row, then renumbers the rows
    // "1", "2", ... whatever the answer.  False when nothing was deleted.
    bool DeleteButton(const std::function<void(int row)>& onYes = {});
    // The handlers' refusal: columns 1 to `refuseLast` of the current row emptied.
    void refuseRow();
    // Column 0 of every data row rewritten as 1, 2, 3 ... without a blank.
    void renumberRows();

signals:
    void cellChanged(int row, int col);
    void rowsChanged();
    void currentChanged(int row, int col);
    void editorChanged();
    void editorFocusRequested();
    void hintChanged(const QString& text);
    void widthsChanged();
    // A key's handling failed and the window set no `onFailure`.
    void failed(const QString& message);

private:
    const ExemptSlots& exemptArray() const { return m_d.exemptStore ? *m_d.exemptStore : m_slots; }
    ExemptSlots& exemptArray() { return m_d.exemptStore ? *m_d.exemptStore : m_slots; }
    bool sameText(const QString& a, const QString& b) const;
    void LeaveCell(int row, int col);
    void moveTo(int row, int col);
    void handleKey(EntryKey key);
    void writeRowNumber(int row, int number);
    void checkCell(int row, int col) const;
    void editorMoved();
    void editorFocus();
    // While one lives, the view hears of the editor once, when the last ends.
    struct EditorHold {
        explicit EditorHold(EntryGrid& grid);
        ~EditorHold();
        EditorHold(const EditorHold&) = delete;
        EditorHold& operator=(const EditorHold&) = delete;
        EntryGrid& g;
    };

    EntryGridDescription m_d;
    QStringList m_captions; // the header row, from the format string
    std::vector<QStringList> m_cells;
    ExemptSlots m_slots{};
    int m_row = 1;
    int m_col = 1;
    int m_rowCounter = 1;
    QString m_editorText;
    bool m_editorVisible = false;
    bool m_editorAllSelected = false;
    int m_editorRow = 1;
    int m_editorCol = 1;
    int m_editorMaxLength = 0;
    QString m_hint;
    // While the current cell moves, the view hears of the editor once, where
    // it ends, not at every step of leaving one cell and entering the next.
    int m_editorHeld = 0;
    bool m_editorPending = false;
    bool m_focusPending = false;
    bool m_resetting = false;
};

// Puts back, after a save's reload, the rows of `entry` (the grid's rows as
// read before the save, row 1 first) that the save did not write (their
// indexes are not in `written`) and that have anything typed in them, from
// row 1 on; the current cell goes to row 1 when any is put back.
void keepRowsNotWritten(EntryGrid& g, const std::vector<QStringList>& entry, const std::vector<int>& written);

// The department test of the charge-entry windows: the trimmed code is not
// empty and, upper-cased, equals the first two characters of one of the
// department labels' captions, upper-cased (a caption-less label matches
// nothing, a three-character code nothing).
bool CheckDepartment(const QString& code, const QStringList& captions);

// The one number rule of every number box and number column.
//
// A number text is blanks, then digits with at most one decimal point (at
// least one digit), or a fraction "a/b" of whole numbers ("2/" included),
// then blanks; a blank text reads as 0.  Its value is its number, a
// fraction's its whole part a.  Anything else ("1,5", "1e3", "1.2.3",
// "-1", "12abc") is no number.  A number with more digits than the column
// keeps is too long: more than `integerDigits` before the point, more than
// `decimals` after it, or more than 15 significant digits in all.
struct NumberEntry {
    bool number = false;   // a number text, whatever its size
    bool fits = false;     // a number the column keeps
    double value = 0;
    QString text;          // the number written plainly, the blanks before it kept
};
NumberEntry readNumberEntry(const QString& text, const EntryGridDescription::NumberColumn& column);
// The refusal of `text` in `column`, a cell or box of `maxLength` characters
// (0: no length of its own): empty when the column takes it;
// `column.invalidText` (or "INVALID ENTRY!") for no number; for a number too
// long, longer than the cell included (a paste: the keys stop at its
// length), the too-long message, whose words name the limits the cell
// itself keeps.  Blanks alone are a blank text, never too long.
QString numberRefusal(const QString& text, const EntryGridDescription::NumberColumn& column, int maxLength = 0);
// The number a number cell holds, written plainly ("1/2" -> "1", " .5" -> " 0.5");
// a text that is no number is left as it is.
QString numberCellText(const QString& text, const EntryGridDescription::NumberColumn& column = {});

} // namespace ui
