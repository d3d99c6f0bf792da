#include "chart/orders/orderlist.h"
#include "core/format.h"
#include "platform/entrygrid.h"

#include <stdexcept>

namespace chart {

using core::fmt::trimBlanks;

// ---- Entry grids as text grids ------------------------------------------------------

int EntryGridLines::Rows() const { return m_grid.Rows(); }
int EntryGridLines::Cols() const { return m_grid.Cols(); }
QString EntryGridLines::TextMatrix(int row, int col) const { return m_grid.TextMatrix(row, col); }
void EntryGridLines::setTextMatrix(int row, int col, const QString& text) { m_grid.setTextMatrix(row, col, text); }
void EntryGridLines::removeRow(int row) { m_grid.removeRow(row); }

// ---- The order list -----------------------------------------------------------------

OrderList::OrderList(QObject* parent) : QObject(parent) { m_rows.resize(1); }

const std::array<QString, OrderCol::Count>& OrderList::headers()
{
    static const std::array<QString, OrderCol::Count> h = {
        QStringLiteral(" "), QStringLiteral("DEPT"), QStringLiteral("CODE"),
        QStringLiteral("DESCRIPTION") + QString(38, QLatin1Char(' ')), QStringLiteral("QTY"), QStringLiteral("AMOUNT"),
        QStringLiteral("SECTION"), QStringLiteral("STAT"), QStringLiteral("REMARKS"), QStringLiteral("LIST"),
        QStringLiteral("STRING"), QStringLiteral("INDEX"), QStringLiteral("SPECIMEN"), QStringLiteral("TRANSPLANT"),
        QStringLiteral("DIALYSIS"), QString(), QString(), QString(), QString()};
    return h;
}

void OrderList::checkRow(int row) const
{
    if (row < 1 || row >= Rows())
        throw std::out_of_range("Subscript out of range");
}

QString OrderList::TextMatrix(int row, int col) const
{
    if (col < 0 || col >= OrderCol::Count)
        throw std::out_of_range("Subscript out of range");
    if (row == 0)
        return headers()[static_cast<size_t>(col)];
    checkRow(row);
    return m_rows[static_cast<size_t>(row - 1)][col];
}

void OrderList::setTextMatrix(int row, int col, const QString& text)
{
    checkRow(row);
    if (col < 0 || col >= OrderCol::Count)
        throw std::out_of_range("Subscript out of range");
    m_rows[static_cast<size_t>(row - 1)][col] = text;
    emit changed();
}

void OrderList::removeRow(int row)
{
    checkRow(row);
    if (m_rows.size() == 1)
        m_rows.front() = OrderLine();
    else
        m_rows.erase(m_rows.begin() + (row - 1));
    emit changed();
}

// The list line unticked is the one the LIST column names: found by its
// text alone, a line of another list with the same text would be unticked
// while the line taken off stayed ticked.
void OrderList::untickSource(int row)
{
    checkRow(row);
    const OrderLine& l = m_rows[static_cast<size_t>(row - 1)];
    if (!untickListLine || l[OrderCol::LIST].isEmpty() || trimBlanks(l[OrderCol::INDEX]).isEmpty())
        return;
    untickListLine(l[OrderCol::LIST], l[OrderCol::STRING], static_cast<int>(core::fmt::Val(l[OrderCol::INDEX])));
}

void OrderList::reset()
{
    m_rows.assign(1, OrderLine());
    emit changed();
}

OrderLine OrderList::line(int row) const
{
    checkRow(row);
    return m_rows[static_cast<size_t>(row - 1)];
}

int OrderList::add(const OrderLine& line)
{
    if (m_rows.front()[OrderCol::DEPT].isEmpty()) {
        // Row 1 stands empty: it takes the whole line, so that no price,
        // portable flag or specimen of a line taken off before is sent with
        // the new one.
        m_rows.front() = line;
        m_rows.front()[0].clear();
        emit changed();
        return 1;
    }
    m_rows.push_back(line);
    m_rows.back()[0].clear();
    emit changed();
    return Rows() - 1;
}

void OrderList::takeOff(int row, std::initializer_list<int> blank)
{
    checkRow(row);
    if (m_rows.size() == 1) {
        blankColumns(row, blank);
        return;
    }
    m_rows.erase(m_rows.begin() + (row - 1));
    emit changed();
}

void OrderList::blankColumns(int row, std::initializer_list<int> cols)
{
    checkRow(row);
    for (int c : cols)
        m_rows[static_cast<size_t>(row - 1)][c].clear();
    emit changed();
}

int OrderList::findCode(const QString& code) const
{
    if (isEmpty())
        return 0; // the blank row is no line
    const QString c = trimBlanks(code);
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (trimBlanks(m_rows[i][OrderCol::CODE]) == c)
            return static_cast<int>(i) + 1;
    return 0;
}

int OrderList::findExam(const QString& dept, const QString& code) const
{
    if (isEmpty())
        return 0; // the blank row is no line
    const QString d = trimBlanks(dept);
    const QString c = trimBlanks(code);
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (trimBlanks(m_rows[i][OrderCol::DEPT]) == d && trimBlanks(m_rows[i][OrderCol::CODE]) == c)
            return static_cast<int>(i) + 1;
    return 0;
}

int OrderList::findListLine(const QString& listLine) const
{
    if (isEmpty())
        return 0; // the blank row is no line
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i][OrderCol::STRING] == listLine)
            return static_cast<int>(i) + 1;
    return 0;
}

int OrderList::findFromList(const QString& listName, const QString& listLine) const
{
    if (isEmpty())
        return 0; // the blank row is no line
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i][OrderCol::LIST] == listName && m_rows[i][OrderCol::STRING] == listLine)
            return static_cast<int>(i) + 1;
    return 0;
}

} // namespace chart
