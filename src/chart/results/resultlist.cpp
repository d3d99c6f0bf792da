#include "chart/results/resultlist.h"
#include "core/globals.h"
#include "platform/db/connection.h"
#include "platform/flexgrid.h"
#include "platform/twips.h"

#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace chart::results {

void layOutList(ui::FlexGrid* g, int cols, const QString& format, const std::vector<int>& widths)
{
    g->clearContents();
    g->setCols(cols);
    g->setRows(2);
    g->setFormatString(format);
    g->setCols(cols); // a format that ends with a separator names no further column
    g->setColWidth(0, 1);
    int c = 1;
    for (int w : widths)
        g->setColWidth(c++, g->ColWidth(0) + w);
    // A heading its column would cut widens the column.
    g->widenToTexts();
}

void widenToShortTexts(ui::FlexGrid* g) { g->widenToTexts(kLongestListText); }

bool listIsEmpty(const ui::FlexGrid* g) { return g->Rows() == 2 && g->TextMatrix(1, 1).isEmpty(); }

ListLayout::ListLayout(int cols, QString format, std::vector<int> widths)
    : m_cols(cols), m_format(std::move(format)), m_widths(std::move(widths))
{
}

void ListLayout::layOut(ui::FlexGrid* g) const { layOutList(g, m_cols, m_format, m_widths); }

// Every result its own row, whatever its first column holds: a result with
// an empty first field written over row 1 would hide the result before it.
int ListLayout::fill(ui::FlexGrid* g, db::Recordset rs, std::initializer_list<const char*> fields) const
{
    const int n = rs.recordCount();
    if (n == 0)
        return 0;
    std::vector<int> columns;
    for (const char* f : fields)
        columns.push_back(rs.columnIndex(QLatin1String(f)));
    g->setRecordRows(1, std::move(rs), std::move(columns));
    // The refill drops the old rows before it writes the new ones, which
    // leaves the current row on the heading; a list's current row is its
    // first row after a load, as its two-row layout leaves it, so that a
    // View after a reload reports on a result and never on the heading.
    if (g->Row() < 1)
        g->selectionModel()->setCurrentIndex(g->model()->index(1, 0), QItemSelectionModel::NoUpdate);
    widenToShortTexts(g);
    return n;
}

int ListLayout::readFromProcedure(ui::FlexGrid* g, const QString& procedure, const QString& idNum,
                                  std::initializer_list<const char*> fields) const
{
    layOut(g);
    const int n = fill(g, core::db().call(procedure, {idNum}), fields);
    g->setEnabled(n > 0);
    return n;
}

void empty(QLabel* box)
{
    if (!box->text().isEmpty())
        box->clear();
}

void empty(QPlainTextEdit* box)
{
    if (!box->document()->isEmpty())
        box->clear();
}

RowTexts::RowTexts(const ui::FlexGrid* g, int row)
{
    if (row < 0 || row >= g->Rows())
        return;
    for (int c = 0; c < g->Cols(); ++c)
        m_texts << g->TextMatrix(row, c);
}

QString readerName(const RowTexts& row, int lastCol)
{
    return row[lastCol] + QStringLiteral(" , ") + row[lastCol + 1] + QLatin1Char(' ') + row[lastCol + 2];
}

QLabel* valueBox(QWidget* parent, const QString& name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Box);
    l->setAutoFillBackground(true);
    l->setBackgroundRole(QPalette::Base);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9);
    l->setFont(f);
    l->setMinimumHeight(ui::px(315));
    return l;
}

QLabel* captionLabel(QWidget* parent, const QString& name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

QLabel* heading(QWidget* parent, const QString& name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(14.25);
    f.setBold(true);
    l->setFont(f);
    l->setForegroundRole(QPalette::Highlight);
    return l;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QPlainTextEdit* interpretationBox(QWidget* parent, const QString& frameName, const QString& boxName, QGroupBox** frame,
                                  bool readOnly)
{
    auto* box = new QGroupBox(parent);
    box->setObjectName(frameName);
    auto* lay = new QVBoxLayout(box);
    auto* t = new QPlainTextEdit(box);
    t->setObjectName(boxName);
    t->setReadOnly(readOnly);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lay->addWidget(t);
    if (frame)
        *frame = box;
    return t;
}

ui::FlexGrid* listGrid(QWidget* parent, const QString& name)
{
    auto* g = new ui::FlexGrid(parent);
    g->setObjectName(name);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    g->setFont(f);
    g->setFixedCols(1);
    return g;
}

} // namespace chart::results
