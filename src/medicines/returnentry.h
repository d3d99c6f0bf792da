#pragma once
// The returned-medicine window's entry grid, without widgets: 30 rows of 12
// columns typed through one floating editor with a pick button ("...") on the
// code column and a spinner on the quantity column.  The editor's keys raise
// moves that the grid carries out when it next gets the focus (which it does
// whenever the focused editor is hidden).  It is not the shared entry grid:
// no row is ever added, the code is only picked, and moves are deferred; it
// shares with it the numeric-value rule and the key filter's rules.
//
// Columns: 0 charge slip, 1 code, 2 description, 3 quantity still
// returnable, 4 quantity returned, 5 stock, 6 amount, 7 reason, 10 unit
// amount; 8, 9 and 11 unused.

#include <QString>
#include <array>
#include <functional>

namespace medicines {

class ReturnEntry {
public:
    static constexpr int kRows = 31; // the header and 30 entries
    static constexpr int kCols = 12;

    // What the grid asks of the components and the view.
    struct Hooks {
        // DrugCore.Drug.QuantityIssued for the window's admission.
        std::function<double(const QString& code)> quantityIssued;
        // IssuedMeds.ListIssuedbyDrugs / ShowList for the admission: the code
        // chosen (empty for none); then the chosen line's slip and quantity.
        std::function<QString()> listIssued;
        std::function<QString(const QString& chargeSlip)> listIssuedOnSlip;
        std::function<QString()> issuedChargeSlip;
        std::function<double()> issuedQuantity;
        // DrugCore.Drug.SearchDrug: true when found, with its name,
        // description and stock.
        std::function<bool(const QString& code, QString& name, QString& description, double& stock)> searchDrug;
        // GetActualAmount (charge slip, code): "##########.##".
        std::function<QString(const QString& chargeSlip, const QString& code)> actualAmount;
        // The view: whether a row is in sight, and how many rows a page holds.
        std::function<bool(int row)> rowVisible;
        std::function<int()> pageRows;
    };

    enum class Key { Enter, Home, End, Up, Down, PageUp, PageDown, Escape };
    enum class Focus { Grid, Editor, Other };

    explicit ReturnEntry(Hooks hooks);

    // ---- The tables --------------------------------------------------------
    static bool ExcemptCol(int col);
    static int editorKind(int col); // 0 text, 1 with "...", 2 with the spinner
    static int maxLength(int col);  // 0: none
    // What a character typed in a column becomes; a null QChar: dropped.
    static QChar keyPress(int col, QChar c);

    // ---- The window's load -------------------------------------------------
    // Empties every cell, the editor and the moves; the first focus of the
    // grid opens the editor.  The current cell becomes row 1, column 1.
    void reset();

    // ---- Cells and rules ---------------------------------------------------
    const QString& text(int row, int col) const { return m_cells[static_cast<size_t>(row)][static_cast<size_t>(col)]; }
    void setText(int row, int col, const QString& t) { m_cells[static_cast<size_t>(row)][static_cast<size_t>(col)] = t; }
    QString TotalCharges() const;
    bool CanSaveRow(int row) const;
    bool Check_Complete_Row(int row) const { return CanSaveRow(row); }
    bool CanSave() const;
    bool BlankRow(int row) const;
    int DrugPosition(const QString& code, const QString& chargeSlip) const;

    // ---- The current cell and the editor -----------------------------------
    int row() const { return m_row; }
    int col() const { return m_col; }
    // A click on a cell (the cell-entry event when it changes, then the
    // editor opened on it).
    void click(int row, int col);
    // The grid's own current cell changed (a key the grid took, a click):
    // the cell-entry event, so that the row the entry acts on, "&Clear Row"
    // included, is always the row the grid shows as current.
    void cellEntered(int row, int col);
    // The grid gets the focus: the raised moves are carried out.
    void gridFocus();
    // The editor's text as typed; `typeChar` filters one character.
    const QString& editorText() const { return m_editor; }
    void setEditorText(const QString& t)
    {
        m_editor = t;
        m_editorSelected = false;
    }
    void typeChar(QChar c);
    // Whether the editor's whole text is selected (after a refusal), so that
    // the next character typed replaces it; the caret moved by the nurse
    // (Left, Right) ends the selection.
    bool editorAllSelected() const { return m_editorSelected; }
    void caretMoved() { m_editorSelected = false; }
    // A key in the editor; Escape returns true (the window asks to close).
    bool key(Key k);
    // Enter or a double-click on the editor.
    void commit();
    // "..." (or Enter in a column that is neither quantity, amount nor reason).
    void pick();
    // The spinner's arrows.
    void spin(bool up);
    // The grid is scrolled.
    void scrolled();
    // "&Clear Row" (asks first); true when the row was cleared.
    bool clearRow();
    // The credit-memo box changed: columns 1-11 emptied.
    void memoChanged();

    bool editorVisible() const { return m_editorVisible; }
    int editorRow() const { return m_editorRow; }
    int editorKindShown() const { return m_editorKind; }
    Focus focus() const { return m_focus; }
    // "&Returned" and "&Clear Row" as the grid last set them, and the text of
    // the "Total Charges" box.
    bool returnedEnabled() const { return m_returnedEnabled; }
    bool clearRowEnabled() const { return m_clearRowEnabled; }
    const QString& totalBox() const { return m_totalBox; }
    void setReturnedEnabled(bool on) { m_returnedEnabled = on; }
    void setClearRowEnabled(bool on) { m_clearRowEnabled = on; }

    // Notified after every change, for the view.
    std::function<void()> changed;

private:
    void moveTo(int row, int col); // with the cell-entry event when it changes
    void enterCell();
    void openEditor();
    void putTextBox(int row, int col);
    void hideEditor(bool focusFallsToGrid = true);
    void updateButtons();
    bool quantityAccepted(const QString& quantity);
    // A refusal: the cell stays current, no move raised before it is left
    // pending, and the editor keeps the focus with its text selected.
    void refuse();
    void notify();

    Hooks m_hooks;
    std::array<std::array<QString, kCols>, kRows> m_cells;
    int m_row = 1, m_col = 1;
    QString m_editor;
    bool m_editorSelected = false;
    bool m_editorVisible = false;
    int m_editorRow = 1, m_editorKind = 0;
    Focus m_focus = Focus::Other;
    bool m_advance = false, m_back = false, m_up = false, m_down = false, m_pageUp = false, m_pageDown = false;
    bool m_upFix = false, m_downFix = false, m_firstFocus = true;
    bool m_returnedEnabled = false, m_clearRowEnabled = false;
    QString m_totalBox;
};

} // namespace medicines
