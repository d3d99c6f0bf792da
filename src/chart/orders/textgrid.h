#pragma once
// What the order-list procedures need of a grid of texts: the chart's order
// list, its profile list, and the entry grid of a request window all answer
// it, so that one procedure serves each of them.  Rows are numbered as in
// the grids: row 0 is the header, data rows are 1 to Rows() - 1.

#include <QString>

namespace ui {
class EntryGrid;
}

namespace chart {

class TextGrid {
public:
    virtual ~TextGrid() = default;
    virtual int Rows() const = 0;
    virtual int Cols() const = 0;
    virtual QString TextMatrix(int row, int col) const = 0;
    virtual void setTextMatrix(int row, int col, const QString& text) = 0;
    // Removes a data row (the grid keeps at least one: callers blank the
    // last one instead).
    virtual void removeRow(int row) = 0;
    // A line taken off by the profile rules gives its list line back; only
    // the chart's order list has list lines.
    virtual void untickSource(int /*row*/) {}

    int dataRows() const { return Rows() - 1; }
    // Exactly one data row whose column 1 is empty.
    bool isEmptyList() const { return Rows() == 2 && TextMatrix(1, 1).isEmpty(); }
};

// A request window's entry grid seen as a text grid.
class EntryGridLines : public TextGrid {
public:
    explicit EntryGridLines(ui::EntryGrid& grid) : m_grid(grid) {}
    int Rows() const override;
    int Cols() const override;
    QString TextMatrix(int row, int col) const override;
    void setTextMatrix(int row, int col, const QString& text) override;
    void removeRow(int row) override;

private:
    ui::EntryGrid& m_grid;
};

} // namespace chart
