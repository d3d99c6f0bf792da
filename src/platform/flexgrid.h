#pragma once
// A flex grid: rows and columns addressed like the hospital's list grids,
// fixed (header) rows included in the numbering, so that TextMatrix(0, c) is
// the header of column c and TextMatrix(1, c) the first data row.

#include "platform/db/recordset.h"

#include <QColor>
#include <QTableWidget>

namespace ui {

class FlexGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);

    int Rows() const { return rowCount(); }
    void setRows(int n);
    int Cols() const { return columnCount(); }
    void setCols(int n);
    int FixedRows() const { return m_fixedRows; }
    void setFixedRows(int n);
    int FixedCols() const { return m_fixedCols; }
    void setFixedCols(int n);

    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    // The current cell.
    int Row() const { return currentRow(); }
    void setRow(int row);
    int Col() const { return currentColumn(); }
    void setCol(int col);

    // "<Name|^Code|>Amount": headers of row 0 with their alignment
    // ('<' left, '^' centre, '>' right); text after ';' names the rows.
    void setFormatString(const QString& format);
    void setColWidth(int col, int twipsWidth);
    int ColWidth(int col) const;
    void setColAlignment(int col, Qt::Alignment a);

    void setCellBackColor(int row, int col, const QColor& c);
    QColor cellBackColor(int row, int col) const;
    void setCellForeColor(int row, int col, const QColor& c);
    QColor cellForeColor(int row, int col) const;
    void setRowBackColor(int row, const QColor& c);
    void setRowForeColor(int row, const QColor& c);

    // Binds a result: row 0 carries the column names, then one row per
    // record (one empty row when there is none, as the grid always keeps a
    // row below its header).
    void bind(const db::Recordset& rs);
    // Empties the data rows, keeping the header.
    void clearRows();

signals:
    void clicked_();
    void dblClicked();
    void enterPressed();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    QTableWidgetItem* itemAt_(int row, int col);
    void styleFixed();
    int m_fixedRows = 1;
    int m_fixedCols = 0;
};

} // namespace ui
