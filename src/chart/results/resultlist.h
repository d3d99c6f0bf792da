#pragma once
// What the results pages share: their lists, laid out and filled alike, and
// their controls (value boxes, headings, buttons).
//
// A results list is laid out the same way everywhere: cleared; a format of
// left-aligned headers; column 0 one twip wide and every other column
// column 0's width plus its own amount; one blank row while there is no
// result; then one row per result, in the order the source gives them, a
// NULL as an empty cell.

#include "platform/db/recordset.h"
#include "platform/flexgrid.h"

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <vector>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace chart::results {

// Clears `g` and lays it out: `cols` columns, the header and one blank row,
// the `format` headers, column 0 one twip and column c column 0's width plus
// widths[c - 1].
void layOutList(ui::FlexGrid* g, int cols, const QString& format, const std::vector<int>& widths);
// The widest, in twips, a result list's column grows to show its texts whole.
constexpr int kLongestListText = 6000;
// An exam, a date or a name its column would cut widens the column, as
// FlexGrid::widenToTexts does; an interpretation, too long for any column and
// read whole in its box, is left to its own width.
void widenToShortTexts(ui::FlexGrid* g);
// Whether the list shows no result: its two rows and an empty first cell.
bool listIsEmpty(const ui::FlexGrid* g);

// A results list's layout (layOutList's columns, format and widths).
class ListLayout {
public:
    ListLayout(int cols, QString format, std::vector<int> widths);
    // Lays `g` out afresh (layOutList).
    void layOut(ui::FlexGrid* g) const;
    // The records of `rs` put into `g`, laid out and empty, as fillList puts
    // them, its current row the first, and its columns widened to its texts
    // (widenToShortTexts); none leaves it empty.  Returns the number of records.
    int fill(ui::FlexGrid* g, db::Recordset rs, std::initializer_list<const char*> fields) const;
    // A department's list procedure called for the admission `idNum` (sent
    // as given) and its records put into `g`, laid out afresh first; the
    // grid disabled when there is none.  A read that fails leaves the list
    // empty, and its error reaches the caller.  Returns the number of
    // records.
    int readFromProcedure(ui::FlexGrid* g, const QString& procedure, const QString& idNum,
                          std::initializer_list<const char*> fields) const;

private:
    int m_cols;
    QString m_format;
    std::vector<int> m_widths;
};

// A value box or an interpretation emptied where it shows something: Qt
// repaints a label or a text box cleared even when it was empty.
void empty(QLabel* box);
void empty(QPlainTextEdit* box);

// The texts of one row of a grid: column c of the row at index c, a column
// the grid lacks as the empty text, so that a read past the list's columns
// (the heart list has no column 8 or 10) stages nothing instead of failing.
class RowTexts {
public:
    RowTexts() = default;
    RowTexts(const ui::FlexGrid* g, int row);
    QString operator[](int col) const { return col >= 0 && col < m_texts.size() ? m_texts[col] : QString(); }
    bool isEmpty() const { return m_texts.isEmpty(); }

private:
    QStringList m_texts;
};

// A doctor's name as the value boxes show it: last, " , ", first, " ",
// middle (both separators always, whatever is empty).
QString readerName(const RowTexts& row, int lastCol);

// Controls of the results pages, named as the window names them.
QLabel* valueBox(QWidget* parent, const QString& name);
QLabel* captionLabel(QWidget* parent, const QString& name, const QString& text);
// A heading ("Interpretation", "List of Examinations"): Arial 14.25 bold in
// the highlight colour.
QLabel* heading(QWidget* parent, const QString& name, const QString& text);
QPushButton* button(QWidget* parent, const QString& name, const QString& caption);
// A read-only, multi-line text box with a vertical scroll bar in a frame.
QPlainTextEdit* interpretationBox(QWidget* parent, const QString& frameName, const QString& boxName, QGroupBox** frame,
                                  bool readOnly = true);
// A results list grid: Arial 8.25, one fixed column.
ui::FlexGrid* listGrid(QWidget* parent, const QString& name);

} // namespace chart::results
