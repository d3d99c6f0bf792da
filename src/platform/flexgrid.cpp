#include "platform/flexgrid.h"
#include "platform/twips.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace ui {

namespace {
const QColor kFixedBack(0xE0, 0xE0, 0xE0);

QString cellText(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return QString();
    if (v.typeId() == QMetaType::QDateTime) {
        const QDateTime d = v.toDateTime();
        // A date-time shows as the workstation's short date, with the time
        // when it has one.
        if (d.time() == QTime(0, 0)) return d.toString(QStringLiteral("M/d/yyyy"));
        return d.toString(QStringLiteral("M/d/yyyy h:mm:ss AP"));
    }
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}
} // namespace

FlexGrid::FlexGrid(QWidget* parent) : QTableWidget(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(px(240));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    setRowCount(2);
    setColumnCount(2);
    styleFixed();
    connect(this, &QTableWidget::cellClicked, this, [this](int, int) { emit clicked_(); });
}

void FlexGrid::setRows(int n)
{
    setRowCount(n < 0 ? 0 : n);
    styleFixed();
}

void FlexGrid::setCols(int n)
{
    setColumnCount(n < 0 ? 0 : n);
    styleFixed();
}

void FlexGrid::setFixedRows(int n)
{
    m_fixedRows = n;
    styleFixed();
}

void FlexGrid::setFixedCols(int n)
{
    m_fixedCols = n;
    styleFixed();
}

QTableWidgetItem* FlexGrid::itemAt_(int row, int col)
{
    QTableWidgetItem* it = item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        if (row < m_fixedRows || col < m_fixedCols) {
            it->setBackground(kFixedBack);
            it->setFlags(Qt::ItemIsEnabled);
        }
        setItem(row, col, it);
    }
    return it;
}

void FlexGrid::styleFixed()
{
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (r < m_fixedRows || c < m_fixedCols)
                itemAt_(r, c);
}

QString FlexGrid::TextMatrix(int row, int col) const
{
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount())
        throw std::out_of_range("Subscript out of range");
    const QTableWidgetItem* it = item(row, col);
    return it ? it->text() : QString();
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount())
        throw std::out_of_range("Subscript out of range");
    itemAt_(row, col)->setText(text);
}

void FlexGrid::setRow(int row) { setCurrentCell(row, currentColumn() < 0 ? 0 : currentColumn()); }
void FlexGrid::setCol(int col) { setCurrentCell(currentRow() < 0 ? m_fixedRows : currentRow(), col); }

void FlexGrid::setFormatString(const QString& format)
{
    const QString colsPart = format.section(';', 0, 0);
    const QStringList cols = colsPart.split('|');
    setColumnCount(cols.size());
    if (rowCount() < m_fixedRows + 1)
        setRowCount(m_fixedRows + 1);
    for (int c = 0; c < cols.size(); ++c) {
        QString h = cols[c];
        Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter;
        if (h.startsWith('<')) { h.remove(0, 1); }
        else if (h.startsWith('^')) { a = Qt::AlignHCenter | Qt::AlignVCenter; h.remove(0, 1); }
        else if (h.startsWith('>')) { a = Qt::AlignRight | Qt::AlignVCenter; h.remove(0, 1); }
        if (m_fixedRows > 0) {
            QTableWidgetItem* it = itemAt_(0, c);
            it->setText(h);
            it->setTextAlignment(Qt::AlignCenter);
        }
        setColAlignment(c, a);
    }
    styleFixed();
}

void FlexGrid::setColWidth(int col, int twipsWidth)
{
    if (twipsWidth <= 0) {
        setColumnHidden(col, true);
        return;
    }
    setColumnHidden(col, false);
    setColumnWidth(col, px(twipsWidth));
}

int FlexGrid::ColWidth(int col) const { return isColumnHidden(col) ? 0 : twips(columnWidth(col)); }

void FlexGrid::setColAlignment(int col, Qt::Alignment a)
{
    setProperty(QStringLiteral("align%1").arg(col).toUtf8().constData(), static_cast<int>(a));
    for (int r = m_fixedRows; r < rowCount(); ++r)
        if (QTableWidgetItem* it = item(r, col)) it->setTextAlignment(a);
}

void FlexGrid::setCellBackColor(int row, int col, const QColor& c) { itemAt_(row, col)->setBackground(c); }
QColor FlexGrid::cellBackColor(int row, int col) const
{
    const QTableWidgetItem* it = item(row, col);
    return it && it->background().style() != Qt::NoBrush ? it->background().color() : QColor(Qt::white);
}
void FlexGrid::setCellForeColor(int row, int col, const QColor& c) { itemAt_(row, col)->setForeground(c); }
QColor FlexGrid::cellForeColor(int row, int col) const
{
    const QTableWidgetItem* it = item(row, col);
    return it && it->foreground().style() != Qt::NoBrush ? it->foreground().color() : QColor(Qt::black);
}
void FlexGrid::setRowBackColor(int row, const QColor& c)
{
    for (int col = m_fixedCols; col < columnCount(); ++col) setCellBackColor(row, col, c);
}
void FlexGrid::setRowForeColor(int row, const QColor& c)
{
    for (int col = m_fixedCols; col < columnCount(); ++col) setCellForeColor(row, col, c);
}

void FlexGrid::bind(const db::Recordset& rs)
{
    clearContents();
    setColumnCount(rs.columnCount());
    setRowCount(m_fixedRows + std::max(1, rs.recordCount()));
    if (m_fixedRows > 0)
        for (int c = 0; c < rs.columnCount(); ++c) itemAt_(0, c)->setText(rs.columns()[c]);
    for (int r = 0; r < rs.recordCount(); ++r)
        for (int c = 0; c < rs.columnCount(); ++c) itemAt_(m_fixedRows + r, c)->setText(cellText(rs.value(r, c)));
    styleFixed();
}

void FlexGrid::clearRows()
{
    setRowCount(m_fixedRows + 1);
    for (int c = 0; c < columnCount(); ++c)
        if (QTableWidgetItem* it = item(m_fixedRows, c)) it->setText(QString());
}

void FlexGrid::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        emit enterPressed();
        return;
    }
    QTableWidget::keyPressEvent(e);
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* e)
{
    QTableWidget::mouseDoubleClickEvent(e);
    emit dblClicked();
}

} // namespace ui
