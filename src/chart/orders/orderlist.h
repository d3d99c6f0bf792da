#pragma once
// The chart's order list (mshflexOrders): the exams picked for the open
// admission, waiting to be saved and sent.  A model without widgets; the
// grid on the "Send Requests" tab only shows it (OrderListView).
//
// Every window that orders something writes here: the chart's exam lists,
// the department pick lists, the neurology pick list and the request entry
// window.  How a window writes a line:
//
//   chart::OrderLine line;
//   line[chart::OrderCol::DEPT] = "LB";
//   line[chart::OrderCol::CODE] = code;
//   ...                                  // columns it does not set stay empty
//   orders.add(line);
//
// add() puts the line into row 1 when the list is empty (row 1's DEPT empty),
// every column of that row replaced, else into a new last row.  So no value
// of a line taken off earlier (price, specimen, portable flag ...) can travel
// with a new one.
//
// The columns (1 to 18; column 0 holds nothing):
//   1 DEPT    department code          10 STRING  the whole list line ticked
//   2 CODE    exam code                11 INDEX   its position in that list (0-based)
//   3 DESCRIPTION (at most 45)         12 SPECIMEN    specimen code
//   4 QTY     quantity as text         13 TRANSPLANT  transplant identifier
//   5 AMOUNT  price as text            14 DIALYSIS    dialysis identifier
//   6 SECTION laboratory section       15 AM pick-up "1"/"0"
//   7 STAT    "Y"/"N"                  16 portable machine
//   8 REMARKS                          17 reason of the procedure
//   9 LIST    name of the check list   18 reader code
// A line from the request entry window leaves LIST, STRING and INDEX empty.
//
// Rows: the list always keeps one data row.  It is empty exactly when it has
// one data row whose DEPT is empty; it holds orders when row 1's DEPT is
// filled or it has two or more data rows.  A line taken off is removed, but
// the only data row is blanked instead, in the columns the remover names.

#include "chart/orders/textgrid.h"

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <initializer_list>
#include <vector>

namespace chart {

struct OrderCol {
    static constexpr int DEPT = 1, CODE = 2, DESCRIPTION = 3, QTY = 4, AMOUNT = 5, SECTION = 6, STAT = 7,
                         REMARKS = 8, LIST = 9, STRING = 10, INDEX = 11, SPECIMEN = 12, TRANSPLANT = 13,
                         DIALYSIS = 14, AMPICKUP = 15, PORTABLE = 16, REASON = 17, READER = 18;
    static constexpr int Count = 19;
};

// One line of the order list, its 19 cells (cell 0 unused).
struct OrderLine {
    std::array<QString, OrderCol::Count> cells;
    QString& operator[](int col) { return cells[static_cast<size_t>(col)]; }
    const QString& operator[](int col) const { return cells[static_cast<size_t>(col)]; }
};

class OrderList : public QObject, public TextGrid {
    Q_OBJECT
public:
    explicit OrderList(QObject* parent = nullptr);

    // The header texts of row 0, as the grid shows them.
    static const std::array<QString, OrderCol::Count>& headers();

    // ---- TextGrid ----
    int Rows() const override { return static_cast<int>(m_rows.size()) + 1; }
    int Cols() const override { return OrderCol::Count; }
    // Row 0 gives the headers; a cell outside the list throws std::out_of_range.
    QString TextMatrix(int row, int col) const override;
    void setTextMatrix(int row, int col, const QString& text) override;
    // Removes a data row; the only one is blanked in every column instead.
    void removeRow(int row) override;
    void untickSource(int row) override;

    // ---- The list ----
    // The header and one empty data row.
    void reset();
    bool isEmpty() const { return m_rows.size() == 1 && m_rows.front()[OrderCol::DEPT].isEmpty(); }
    bool holdsOrders() const { return !isEmpty(); }
    OrderLine line(int row) const;
    // Writes a line by the rule above; returns its row.
    int add(const OrderLine& line);
    // Takes a line off: its row removed, or, when it is the only data row,
    // the columns `blank` emptied and the row kept.
    void takeOff(int row, std::initializer_list<int> blank);
    // Empties columns of a row.
    void blankColumns(int row, std::initializer_list<int> cols);

    // ---- Finding lines (0 when none) ----
    // The first row whose CODE, trimmed, equals the code trimmed (any department).
    int findCode(const QString& code) const;
    // The first row of that department (DEPT trimmed) and code (CODE trimmed).
    int findExam(const QString& dept, const QString& code) const;
    // The first row whose STRING equals the list line exactly.
    int findListLine(const QString& listLine) const;
    // The first row that came from this line of this list.
    int findFromList(const QString& listName, const QString& listLine) const;

    // How a line taken off gives its list line back: the chart connects it
    // to its lists and the department pick lists (list name, list line,
    // index the line had when it was ticked).
    std::function<void(const QString& listName, const QString& listLine, int index)> untickListLine;

signals:
    // Any change of rows or cells.
    void changed();

private:
    void checkRow(int row) const;
    std::vector<OrderLine> m_rows;
};

} // namespace chart
