#pragma once
// A flex grid: rows and columns addressed like the hospital's list grids,
// fixed (header) rows included in the numbering, so that TextMatrix(0, c) is
// the header of column c and TextMatrix(1, c) the first data row.  The cells
// live in one flat table of texts and colours behind a light model, so that
// a list of a few hundred cells fills in one pass.

#include "platform/db/recordset.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QPixmap>
#include <QTableView>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace ui {

class FlexGrid;

// The grid's cells, row after row.  A row's cells are made when something is
// written into it or read from it: a list of a few thousand records fills in
// one pass, and the texts of rows bound to a result are made from the result
// the first time they are read (the view reads only the rows it paints).
class FlexGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Cell {
        QString text;
        QColor fore; // invalid: the window-text colour
        QColor back; // invalid: white, grey in the fixed rows and columns
        bool underline = false; // the grid's font, underlined
        // Drawn before the text; none for most cells (a pixmap is only made
        // for a cell that has one, so that large lists fill quickly).
        std::optional<QPixmap> picture;
    };

    explicit FlexGridModel(FlexGrid* grid);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : m_cols; }
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void resize(int rows, int cols);
    // A cell to write into (its row made first).
    Cell& cell(int row, int col) { return made(row)[static_cast<size_t>(col)]; }
    // A cell to read: its row's texts made if they come from a result.
    const Cell& cell(int row, int col) const;
    // Hands `read` the text of each cell of column `col` that has one, row
    // after row, without making the rows still to be read from a result.
    template <typename Read> void eachText(int col, Read&& read) const;
    void cellChanged(int row, int col);
    // The cells of a block changed: the view repaints the same cells as when
    // told of each in turn.
    void cellsChanged(int firstRow, int firstCol, int lastRow, int lastCol);
    // Cells [firstCol, lastCol) of `row` in the text colour `c`; a row not
    // made yet is not made for it, but takes the colour when it is made.
    void setRowFore(int row, int firstCol, int lastCol, const QColor& c);
    void allChanged();
    void clearCells();
    // The back colour of a record's row (invalid: none).
    using RecordColour = std::function<QColor(const db::Recordset& rs, int record)>;
    // A cell's text made of its record otherwise than valueText() makes it.
    using RecordText = std::function<QString(const db::Recordset& rs, int record, int column)>;
    // Rows from `first` on read their texts from `rs`: row first + r from
    // record r, grid column firstCol + i from result column columns[i] (-1:
    // none) by texts[i] (none or empty: valueText()), each of those cells in
    // the colour `back` gives the record.
    void bindRows(int first, int firstCol, db::Recordset rs, std::vector<int> columns, RecordColour back = {},
                  std::vector<RecordText> texts = {});

    std::vector<Qt::Alignment> colAlignment;
    // The header cells' alignment: centred, unless a format string gave the
    // column one (then the header is aligned as its column).
    std::vector<Qt::Alignment> fixedAlignment;
    // A cell of the fixed (header) rows or columns.
    bool isFixed(int row, int col) const;

private:
    // A result the texts of rows are made from.
    struct Source {
        db::Recordset rs;
        int firstCol = 0;
        std::vector<int> columns;
        RecordColour back;
        std::vector<RecordText> texts;
        // The fewest columns the grid has had since: a column dropped keeps
        // its text dropped when it is added again.
        int cols = 0;
    };
    struct Row {
        std::vector<Cell> cells; // empty: every cell blank, or made from the source
        int record = -1;         // the source's record of a row not yet made
        // A text colour given the cells of columns [foreFrom, foreTo) of a
        // row not yet made: they take it when it is made.
        QColor fore;
        int foreFrom = 0, foreTo = 0;
    };
    // The row's cells, made (blank, or with the source's texts) if need be.
    std::vector<Cell>& made(int row) const;
    FlexGrid* m_grid;
    int m_rows = 0;
    int m_cols = 0;
    mutable std::vector<Row> m_cells;
    std::unique_ptr<Source> m_source;
};

class FlexGrid : public QTableView {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);

    int Rows() const { return m_model->rowCount(); }
    void setRows(int n);
    int Cols() const { return m_model->columnCount(); }
    void setCols(int n);
    int FixedRows() const { return m_fixedRows; }
    void setFixedRows(int n);
    int FixedCols() const { return m_fixedCols; }
    void setFixedCols(int n);
    int rowCount() const { return Rows(); }
    int columnCount() const { return Cols(); }

    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    // The same text, where the grid keeps it.
    const QString& cellText(int row, int col) const;
    // The current cell.
    int Row() const { return currentRow(); }
    void setRow(int row);
    int Col() const { return currentColumn(); }
    void setCol(int col);
    int currentRow() const { return currentIndex().row(); }
    int currentColumn() const { return currentIndex().column(); }
    // Makes the cell current as a click on it would: its row counts as
    // chosen (chosenRow).  A window that only shows a row after reading its
    // rows, for the nurse to choose from, calls forgetChosenRow() after.
    void setCurrentCell(int row, int col);
    // The data row the nurse chose: the current row, when it is a data row
    // (never a heading row) made current by a click, a key or setCurrentCell
    // since the rows were last replaced; -1 when there is none.  A button
    // that acts on a listed row acts on this one, so that a list read again
    // has nothing acted on until the nurse chooses a row of it.
    int chosenRow() const;
    // No row counts as chosen until the nurse chooses one.
    void forgetChosenRow() { m_chosen = false; }
    // Whether the current cell is drawn with a focus rectangle (it is by default).
    bool FocusRect() const { return m_focusRect; }
    void setFocusRect(bool on);
    // Where cell (row, col) lies in the viewport.
    QRect cellRect(int row, int col) const;

    // "<Name|^Code|>Amount": headers of row 0 with their alignment
    // ('<' left, '^' centre, '>' right); text after ';' names the rows.
    void setFormatString(const QString& format);
    void setColWidth(int col, int twipsWidth);
    int ColWidth(int col) const;
    void setColAlignment(int col, Qt::Alignment a);
    // The width, in twips, that column `col` needs for its header and each
    // of its texts to be read whole (blanks padding a text on the right not
    // counted).
    int textsWidth(int col) const;
    // Each column shown (wider than a pixel) that is narrower than its texts
    // need is widened to that width; the others keep theirs.
    void widenToTexts();
    // The same for the columns whose texts need no more than `upTo` twips; a
    // column with a longer one keeps its width.
    void widenToTexts(int upTo);
    // The same for the columns from `firstCol` on.
    void widenToTexts(int upTo, int firstCol);
    // widenToTexts() now when the grid is on screen, else when it is next
    // shown, with the texts it holds then: a list filled out of sight (a tab
    // not shown) measures no text the nurse may never see.
    void widenToTextsWhenShown();
    // The width, in pixels, column `col` takes when `width` pixels wide and
    // widened to its texts: the widest of them where that is wider and needs
    // no more than `upTo` twips, otherwise `width`.
    int widenedWidth(int col, int width, int upTo = std::numeric_limits<int>::max()) const;

    // The grid's header as it stands: the column count, the fixed rows and
    // columns, the texts of the fixed rows (row after row) and each column's
    // alignments.  Two grids with equal headers show their headers alike.
    struct Header {
        int cols = 0, fixedRows = 0, fixedCols = 0;
        QStringList texts;
        std::vector<Qt::Alignment> alignment, fixedAlignment;
        bool operator==(const Header&) const = default;
    };
    Header header() const;

    // The fixed rows' and columns' back and text colours (by default grey
    // and the window-text colour).
    void setBackColorFixed(const QColor& c);
    QColor BackColorFixed() const { return m_backFixed; }
    void setForeColorFixed(const QColor& c);
    QColor ForeColorFixed() const { return m_foreFixed.isValid() ? m_foreFixed : QColor(Qt::black); }
    // The back colour of the other cells that have none of their own.
    void setBackColor(const QColor& c);

    void setCellBackColor(int row, int col, const QColor& c);
    QColor cellBackColor(int row, int col) const;
    void setCellForeColor(int row, int col, const QColor& c);
    QColor cellForeColor(int row, int col) const;
    void setRowBackColor(int row, const QColor& c);
    void setRowForeColor(int row, const QColor& c);
    // Every row from `firstRow` to `lastRow` in one colour.
    void setRowsForeColor(int firstRow, int lastRow, const QColor& c);
    // A cell drawn in the grid's font underlined.
    void setCellFontUnderline(int row, int col, bool on);
    bool cellFontUnderline(int row, int col) const;
    void setRowFontUnderline(int row, bool on);
    // A cell's picture (a null pixmap takes it away).
    void setCellPicture(int row, int col, const QPixmap& picture);
    QPixmap cellPicture(int row, int col) const;
    // A row's height in twips.
    void setRowHeightTwips(int row, int twipsHeight);
    int RowHeight(int row) const;

    // Binds a result: row 0 carries the column names, then one row per
    // record (one empty row when there is none, as the grid always keeps a
    // row below its header).
    // The texts are those valueText() gives, made when a cell is first read.
    void bind(db::Recordset rs);
    // Empties the data rows, keeping the header.
    void clearRows();
    // Empties every cell, the header included, and drops their colours.
    void clearContents();

    // Replaces the data rows with `rows`, one grid row each below the fixed
    // rows, their texts from column `firstCol` on, with one text colour and one
    // background colour per row (invalid colours: none): the old rows are
    // removed and the new ones inserted.
    struct DataRow {
        QStringList texts;
        QColor fore, back;
    };
    void setDataRows(int firstCol, const std::vector<DataRow>& rows);
    // Replaces the data rows with the records of `rs`, one grid row each below
    // the fixed rows, grid column firstCol + i showing result column
    // columns[i] (-1: none; no columns: every column of the result in order),
    // without colours.  A cell's text is the one valueText() gives its value,
    // made when the cell is first read.
    void setRecordRows(int firstCol, db::Recordset rs, std::vector<int> columns = {});
    // The same, each row's cells of those columns in the back colour `back`
    // gives its record (asked when the row is first read or painted).
    void setRecordRows(int firstCol, db::Recordset rs, std::vector<int> columns, FlexGridModel::RecordColour back);
    // The same, the text of the cells of columns[i] made by texts[i] (none
    // or empty: valueText()) when the cell is first read.
    void setRecordRows(int firstCol, db::Recordset rs, std::vector<int> columns, FlexGridModel::RecordColour back,
                       std::vector<FlexGridModel::RecordText> texts);

    // The height, in pixels, of the fixed rows shown: they stay at the top
    // of the list while its rows scroll, so the rows have the rest of it.
    int fixedRowsHeight() const;
    // A row scrolled to comes into sight below the fixed rows, never under
    // them (asked for at the top, it comes just below them).
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

signals:
    void currentCellChanged(int row, int col, int previousRow, int previousCol);
    void clicked_();
    void dblClicked();
    void enterPressed();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void updateGeometries() override;

private:
    friend class FlexGridModel;
    // The width, in pixels, of the widest of column `col`'s texts in its
    // cell; 0 for a column without text.
    int widestText(int col) const;
    // Sets each cell of the rows past the fixed columns with `set`, then
    // tells the view of them once.
    template <typename Set> void setRowCells(int firstRow, int lastRow, Set&& set);
    bool inRange(int row, int col) const { return row >= 0 && row < Rows() && col >= 0 && col < Cols(); }
    // The fixed rows stand at the top of the list while its rows scroll: once
    // they are scrolled out of sight, a view of them alone is laid over the
    // top of the viewport, as wide as it and scrolled sideways with it.
    void placeFixedRows();
    FlexGridModel* m_model;
    QTableView* m_fixedView = nullptr;
    int m_fixedRows = 1;
    int m_fixedCols = 0;
    bool m_focusRect = true;
    bool m_widenWhenShown = false;
    // The current row was chosen (chosenRow) since the rows were replaced.
    bool m_chosen = false;
    QColor m_backFixed;
    QColor m_foreFixed; // invalid: the window-text colour
};

} // namespace ui
