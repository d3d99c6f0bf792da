/*
 * A table view and its model, where the header rows and columns are ordinary cells drawn in
 * another look. A row bound to a query result at first holds just its record number; its cells are
 * built when something asks for them, so a long list costs little until it is painted or read.
 * Changes write into the model's cells and then tell the views, usually once for a whole batch. A
 * second view, lying over the top of the list, repeats the fixed rows once they scroll away, and
 * must be laid out again whenever the list scrolls or changes size. Separately, a flag tells a row
 * that was picked from one that is merely current.
 */
#include "platform/flexgrid.h"
#include "platform/itemtext.h"
#include "platform/twips.h"
#include "platform/valuetext.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QPainter>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace ui {

namespace {
const QColor kFixedBack(0xE0, 0xE0, 0xE0);
// Used for a data column until a format string or setColAlignment() gives it another; the header
// cells fall back to centred instead.
const Qt::Alignment kDefaultAlignment = Qt::AlignLeft | Qt::AlignVCenter;

// Draws the cells as the style draws items, a text padded with blanks on
// the right without the blanks its cell has no room for (a column is widened
// to its texts without them), and, unless asked for, without the focus
// rectangle of the current cell.
class CellDelegate : public QStyledItemDelegate {
public:
    CellDelegate(bool focusRect, QObject* parent) : QStyledItemDelegate(parent), m_focusRect(focusRect) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The option is const, so the focus flag is taken out of a copy; without it the style
        // draws no focus frame.
        QStyleOptionViewItem o(option);
        if (!m_focusRect)
            o.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(painter, o, index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base class fills in text and font from the model, so it has to run before the text
        // is shortened.
        QStyledItemDelegate::initStyleOption(option, index);
        // The margin the style leaves beside an item's text, taken off on both sides: with a frame
        // margin of 2, a cell 100 pixels wide has 100 - 2 * 3 = 94 for its text.
        const int margin = option->widget ? option->widget->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option->widget) + 1
                                          : 0;
        if (!option->text.contains(QLatin1Char('\n')))
            option->text = unpadded(option->text, option->font, option->rect.width() - 2 * margin);
    }

private:
    bool m_focusRect;
};

// The fixed rows standing over a list: the wheel turned over them scrolls
// the list, not them.
class FixedRowsView : public QTableView {
public:
    // The list is also the parent, so this view is destroyed with it and the bare pointer needs no
    // check.
    FixedRowsView(QAbstractScrollArea* list) : QTableView(list), m_list(list) {}

    // They never scroll by themselves: the current cell, which they share
    // with the list, is brought into sight by the list alone.
    void scrollTo(const QModelIndex&, ScrollHint) override {}

protected:
    // Sent to the viewport, not to the list itself, because a scroll area receives its wheel
    // events through its viewport.
    void wheelEvent(QWheelEvent* e) override { QCoreApplication::sendEvent(m_list->viewport(), e); }

private:
    QAbstractScrollArea* m_list;
};

} // namespace

// ---- The cells ----------------------------------------------------------------------

namespace {
// One shared cell that stands for every cell of a row holding nothing, so that reading such a row
// does not build it. It is const because many cells answer with it at once.
const FlexGridModel::Cell kBlank;
} // namespace

FlexGridModel::FlexGridModel(FlexGrid* grid) : QAbstractTableModel(grid), m_grid(grid) {}

// Either side is enough, so the corner counts too: with one fixed row and one fixed column, (0, 5)
// and (3, 0) are fixed and (1, 1) is not.
bool FlexGridModel::isFixed(int row, int col) const { return row < m_grid->m_fixedRows || col < m_grid->m_fixedCols; }

// Builds the row's cells the first time they are needed and returns them; const, since merely
// reading can trigger it. The order is blank cells, then texts and background from the record,
// then the text colour waiting for the row. The row index is not checked here.
std::vector<FlexGridModel::Cell>& FlexGridModel::made(int row) const
{
    Row& r = m_cells[static_cast<size_t>(row)];
    if (r.cells.empty()) {
        r.cells.resize(static_cast<size_t>(m_cols));
        if (r.record >= 0 && m_source) {
            const Source& s = *m_source;
            // s.cols is the smallest column count since the rows were bound, as resize() lowers it
            // and does not raise it. Bound with 6 columns, cut to 4 and widened to 6 again, a row
            // fills columns 0 to 3 and leaves 4 and 5 blank, as rows already built do.
            const int last = std::min(m_cols, s.cols);
            // Asked once per record and given to each bound cell; an invalid colour means the cell
            // has none of its own.
            const QColor back = s.back ? s.back(s.rs, r.record) : QColor();
            // Entry i goes to grid column firstCol + i. With firstCol 1 and columns {3, -1, 0},
            // grid column 1 shows result column 3, column 2 has no text and column 3 shows result
            // column 0.
            for (size_t i = 0; i < s.columns.size(); ++i) {
                const int c = s.firstCol + static_cast<int>(i);
                if (c < 0 || c >= last)
                    continue;
                Cell& cell = r.cells[static_cast<size_t>(c)];
                // A negative entry leaves the text blank, though the cell still takes the
                // background. The list of text functions may be shorter than the columns or have
                // empty entries; those columns use valueText().
                if (s.columns[i] >= 0)
                    cell.text = i < s.texts.size() && s.texts[i] ? s.texts[i](s.rs, r.record, s.columns[i])
                                                                 : valueText(s.rs, r.record, s.columns[i]);
                cell.back = back;
            }
        }
    }
    // From here on the cells are what counts: bindRows() takes a record of 0 or more as a row
    // still to be read from the result.
    r.record = -1;
    if (r.fore.isValid()) {
        for (int c = std::max(0, r.foreFrom); c < std::min(r.foreTo, m_cols); ++c)
            r.cells[static_cast<size_t>(c)].fore = r.fore;
        // Dropped once the cells have it, or the next call would paint over a colour given to a
        // single cell since.
        r.fore = QColor();
    }
    return r.cells;
}

// Colours the columns from firstCol up to, not including, lastCol. A row not built yet just notes
// the colour, which made() applies later. It tells no view; the caller does that for all its rows
// together.
void FlexGridModel::setRowFore(int row, int firstCol, int lastCol, const QColor& c)
{
    Row& r = m_cells[static_cast<size_t>(row)];
    // A row made, or given another block of columns before, is coloured
    // cell by cell.
    if (!r.cells.empty() || (r.fore.isValid() && (r.foreFrom != firstCol || r.foreTo != lastCol)) || !c.isValid()) {
        // made() first lays down a colour still waiting, so the new one goes on top: with blue
        // waiting for columns 1 to 5 and red now for 2 to 3, columns 1, 4 and 5 stay blue.
        std::vector<Cell>& cells = made(row);
        for (int col = firstCol; col < lastCol; ++col)
            cells[static_cast<size_t>(col)].fore = c;
        return;
    }
    r.fore = c;
    r.foreFrom = firstCol;
    r.foreTo = lastCol;
}

// The reference points into the row's own cells or to kBlank, so it must not be kept across a
// change of the row or of the column count.
const FlexGridModel::Cell& FlexGridModel::cell(int row, int col) const
{
    const Row& r = m_cells[static_cast<size_t>(row)];
    if (r.cells.empty() && r.record < 0 && !r.fore.isValid())
        return kBlank;
    return made(row)[static_cast<size_t>(col)];
}

// Passes each text of the column that is not empty to `read`, without building any row, so that
// measuring a long list leaves it unbuilt. It has to pick texts just as made() does, or the widths
// measured would not fit what is painted.
template <typename Read> void FlexGridModel::eachText(int col, Read&& read) const
{
    // Where the rows from the result take this column's texts from, as
    // made() makes them: none, result column `column`, by `byRecord` if given.
    const Source* s = m_source.get();
    int column = -1;
    const RecordText* byRecord = nullptr;
    if (s && col >= s->firstCol && col < std::min(m_cols, s->cols)) {
        const size_t i = static_cast<size_t>(col - s->firstCol);
        if (i < s->columns.size() && s->columns[i] >= 0) {
            column = s->columns[i];
            if (i < s->texts.size() && s->texts[i])
                byRecord = &s->texts[i];
        }
    }
    // Reused from row to row: the text passed to `read` is overwritten at the next one, so a
    // reader that wants to keep it must copy it.
    QString spare;
    for (int row = 0; row < m_rows; ++row) {
        const Row& r = m_cells[static_cast<size_t>(row)];
        // A built row answers from its cells, since their texts may have been changed after they
        // came from the result.
        if (!r.cells.empty()) {
            if (const QString& text = r.cells[static_cast<size_t>(col)].text; !text.isEmpty())
                read(text);
            continue;
        }
        if (r.record < 0 || column < 0)
            continue;
        spare = byRecord ? (*byRecord)(s->rs, r.record, column) : valueText(s->rs, r.record, column);
        if (!spare.isEmpty())
            read(spare);
    }
}

QVariant FlexGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows || index.column() >= m_cols)
        return QVariant();
    // Only the text (and a colour given by record) needs a row from a result
    // made; its other colours and its pictures are none.
    const Row& r = m_cells[static_cast<size_t>(index.row())];
    // For the other roles an unbuilt row without colours answers from kBlank, which leads to the
    // same defaults its built cells would give, so asking for an alignment or a font does not
    // build it.
    const bool fromSource = (r.record >= 0 && m_source && m_source->back) || r.fore.isValid();
    const Cell& c = role == Qt::DisplayRole || role == Qt::EditRole || !r.cells.empty() || fromSource
                        ? cell(index.row(), index.column())
                        : kBlank;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return c.text;
    case Qt::ForegroundRole:
        // The cell's own colour wins, then the colour for fixed cells if one was set; otherwise
        // nothing is returned and the view's palette decides.
        if (c.fore.isValid())
            return c.fore;
        return m_grid->m_foreFixed.isValid() && isFixed(index.row(), index.column()) ? QVariant(m_grid->m_foreFixed)
                                                                                     : QVariant();
    case Qt::FontRole:
        if (!c.underline)
            return QVariant();
        {
            // Made from the grid's font at each request, so that underlined cells follow a later
            // change of that font.
            QFont f = m_grid->font();
            f.setUnderline(true);
            return f;
        }
    case Qt::DecorationRole:
        return !c.picture || c.picture->isNull() ? QVariant() : QVariant(*c.picture);
    case Qt::BackgroundRole:
        if (c.back.isValid())
            return c.back;
        return isFixed(index.row(), index.column()) ? QVariant(m_grid->m_backFixed) : QVariant();
    case Qt::TextAlignmentRole:
        // Only the fixed rows use the header alignment; a fixed column below them follows its
        // column. The size tests matter while resize() adds columns: the views hear of the new
        // columns before the alignment lists have grown, and may ask at once.
        if (index.row() < m_grid->m_fixedRows)
            return static_cast<int>(static_cast<size_t>(index.column()) < fixedAlignment.size() ? fixedAlignment[index.column()]
                                                                                                 : Qt::Alignment(Qt::AlignCenter));
        return static_cast<int>(static_cast<size_t>(index.column()) < colAlignment.size() ? colAlignment[index.column()]
                                                                                          : kDefaultAlignment);
    default:
        return QVariant();
    }
}

Qt::ItemFlags FlexGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Enabled, so that they are not drawn greyed, but not selectable, so that the selection passes
    // them by.
    if (isFixed(index.row(), index.column()))
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

// Grows and shrinks at the right and bottom edges, keeping the cells that remain; a negative count
// is taken as 0. From 5 rows by 3 columns to 7 by 2, column 2 is first removed from the five rows,
// then rows 5 and 6 are inserted.
void FlexGridModel::resize(int rows, int cols)
{
    rows = std::max(0, rows);
    cols = std::max(0, cols);
    if (rows == m_rows && cols == m_cols)
        return;
    // Columns first, on the rows there are; then the rows, on the new columns.
    if (cols != m_cols) {
        // Run between the begin and end calls, whichever way the count goes, since Qt needs the
        // change to happen there. Rows not built have no cells to resize: made() gives them the
        // column count of the time.
        auto apply = [&] {
            for (Row& r : m_cells) {
                if (!r.cells.empty())
                    r.cells.resize(static_cast<size_t>(cols));
                // A column dropped drops the colour given it.
                r.foreTo = std::min(r.foreTo, cols);
            }
            if (m_source)
                m_source->cols = std::min(m_source->cols, cols);
            m_cols = cols;
        };
        if (cols > m_cols) {
            beginInsertColumns(QModelIndex(), m_cols, cols - 1);
            apply();
            endInsertColumns();
        } else {
            beginRemoveColumns(QModelIndex(), cols, m_cols - 1);
            apply();
            endRemoveColumns();
        }
        colAlignment.resize(static_cast<size_t>(cols), kDefaultAlignment);
        fixedAlignment.resize(static_cast<size_t>(cols), Qt::AlignCenter);
    }
    // Rows added or taken away: the rows are read again, and the row the
    // nurse chose is no longer hers (the view moves the current row itself).
    if (rows != m_rows)
        m_grid->m_chosen = false;
    // Cells and row count change together between begin and end, so that a view asking at the end
    // signal finds both at the new size.
    if (rows > m_rows) {
        beginInsertRows(QModelIndex(), m_rows, rows - 1);
        m_cells.resize(static_cast<size_t>(rows));
        m_rows = rows;
        endInsertRows();
    } else if (rows < m_rows) {
        beginRemoveRows(QModelIndex(), rows, m_rows - 1);
        m_cells.resize(static_cast<size_t>(rows));
        m_rows = rows;
        endRemoveRows();
    }
}

// Notes for each row which record it shows; the texts are read later by made(). The caller must
// have sized the grid before and announce the change afterwards. There is one source for the whole
// model.
void FlexGridModel::bindRows(int first, int firstCol, db::Recordset rs, std::vector<int> columns, RecordColour back,
                             std::vector<RecordText> texts)
{
    // Rows still reading the result this one replaces are made from it first.
    if (m_source)
        for (int row = 0; row < m_rows; ++row)
            if (m_cells[static_cast<size_t>(row)].record >= 0)
                made(row);
    // Taken before the result is moved away below. Records without a row are left out: 10 records
    // in a grid of 8 rows from row 1 give 7; with no room the loop does not run at all.
    const int n = std::min(rs.recordCount(), m_rows - first);
    // An empty list stands for all the result's columns in their order, which is how bind() uses
    // it.
    if (columns.empty())
        for (int c = 0; c < rs.columnCount(); ++c) columns.push_back(c);
    m_source = std::make_unique<Source>(Source{std::move(rs), firstCol, std::move(columns), std::move(back), std::move(texts), m_cols});
    m_grid->m_chosen = false;
    for (int r = 0; r < n; ++r) {
        Row& row = m_cells[static_cast<size_t>(first + r)];
        // Empty cells mark the row as not built, so made() will read the record. The waiting
        // colour goes too, or it would show on the new record.
        row.cells.clear();
        row.record = r;
        row.fore = QColor();
    }
}

void FlexGridModel::cellChanged(int row, int col)
{
    const QModelIndex i = index(row, col);
    emit dataChanged(i, i);
}

void FlexGridModel::cellsChanged(int firstRow, int firstCol, int lastRow, int lastCol)
{
    emit dataChanged(index(firstRow, firstCol), index(lastRow, lastCol));
}

// A grid without rows or columns has no corner cells to name, so nothing is sent. The fixed cells
// are covered as well, being cells of the same model.
void FlexGridModel::allChanged()
{
    if (m_rows > 0 && m_cols > 0)
        emit dataChanged(index(0, 0), index(m_rows - 1, m_cols - 1));
}

// Blanks the header texts too, since fixed rows are cells like the others; the counts of rows and
// columns and the alignments stay.
void FlexGridModel::clearCells()
{
    m_grid->m_chosen = false;
    for (Row& r : m_cells)
        r = Row();
    m_source.reset();
    allChanged();
}

// ---- The grid -----------------------------------------------------------------------

FlexGrid::FlexGrid(QWidget* parent) : QTableView(parent), m_model(new FlexGridModel(this)), m_backFixed(kFixedBack)
{
    // The model comes first: setting it creates the selection model that the connection below and
    // the fixed rows' view both use.
    setModel(m_model);
    setItemDelegate(new CellDelegate(true, this));
    // Qt's own headers stay hidden and just keep the row and column sizes; the visible headers are
    // the fixed cells.
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(px(240));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    m_model->resize(2, 2);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& now, const QModelIndex& before) {
                // Where there is no cell, an invalid index gives -1 for row and column, so
                // listeners must expect -1.
                emit currentCellChanged(now.row(), now.column(), before.row(), before.column());
            });
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex&) { emit clicked_(); });

    // The fixed rows laid over the rows scrolled under them: the same cells,
    // current cell and delegate; a click on them is one on the list.
    m_fixedView = new FixedRowsView(this);
    m_fixedView->setObjectName(QStringLiteral("qt_fixedrows"));
    m_fixedView->setModel(m_model);
    // Set after setModel(), which gives the view a selection model of its own; sharing the list's
    // makes current cell and selection one for both.
    m_fixedView->setSelectionModel(selectionModel());
    m_fixedView->setItemDelegate(itemDelegate());
    m_fixedView->horizontalHeader()->hide();
    m_fixedView->verticalHeader()->hide();
    m_fixedView->setFrameShape(QFrame::NoFrame);
    m_fixedView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_fixedView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_fixedView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_fixedView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_fixedView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_fixedView->setWordWrap(false);
    m_fixedView->setFocusPolicy(Qt::NoFocus);
    // Its rows and columns take the list's sizes, however small (a header's
    // least size otherwise follows its own font).
    m_fixedView->verticalHeader()->setMinimumSectionSize(0);
    m_fixedView->horizontalHeader()->setMinimumSectionSize(0);
    m_fixedView->hide();
    connect(m_fixedView, &QAbstractItemView::clicked, this, [this](const QModelIndex&) {
        // This view takes no focus, so a click on it has to hand the focus to the list, as a click
        // on the list itself would.
        setFocus(Qt::MouseFocusReason);
        emit clicked_();
    });
    connect(m_fixedView, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { emit dblClicked(); });
    // Whatever shifts or resizes the fixed rows has to lay them out again. Heights of rows further
    // down do not change their look, and updateGeometries() covers a new layout of the list.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeFixedRows(); });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeFixedRows(); });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { placeFixedRows(); });
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int row) {
        if (row < m_fixedRows)
            placeFixedRows();
    });
}

// In pixels, hidden rows left out; 0 tells the callers that there is nothing to keep in sight. The
// grid can for a moment have fewer rows than fixed ones, as while bind() empties it, hence the
// smaller of the two counts.
int FlexGrid::fixedRowsHeight() const
{
    int height = 0;
    for (int r = 0; r < std::min(m_fixedRows, Rows()); ++r)
        if (!isRowHidden(r))
            height += rowHeight(r);
    return height;
}

void FlexGrid::placeFixedRows()
{
    if (!m_fixedView) // laid out while it is being made
        return;
    const int height = fixedRowsHeight();
    // At the top the list shows its own fixed rows and the copy is hidden. Scrolled down by one
    // row of 16 pixels, row 0 stands at -16 and the copy is needed.
    if (height <= 0 || rowViewportPosition(0) >= 0 || verticalScrollBar()->value() == verticalScrollBar()->minimum()) {
        m_fixedView->hide();
        return;
    }
    if (m_fixedView->itemDelegate() != itemDelegate())
        m_fixedView->setItemDelegate(itemDelegate());
    m_fixedView->setShowGrid(showGrid());
    m_fixedView->setGridStyle(gridStyle());
    for (int c = 0; c < Cols(); ++c) {
        m_fixedView->setColumnHidden(c, isColumnHidden(c));
        // This runs at every scroll step, so sizes are set only where they differ.
        if (!isColumnHidden(c) && m_fixedView->columnWidth(c) != columnWidth(c))
            m_fixedView->setColumnWidth(c, columnWidth(c));
    }
    for (int r = 0; r < std::min(m_fixedRows, Rows()); ++r) {
        m_fixedView->setRowHidden(r, isRowHidden(r));
        if (m_fixedView->rowHeight(r) != rowHeight(r))
            m_fixedView->setRowHeight(r, rowHeight(r));
    }
    // The copy is a child of the grid, not of its viewport, so the viewport's place within the
    // grid is what counts. It is cut to the viewport's height in a very low grid.
    const QRect area = viewport()->geometry();
    m_fixedView->setGeometry(area.x(), area.y(), area.width(), std::min(height, area.height()));
    // Scrolled sideways as the list is, column for column.
    m_fixedView->setHorizontalScrollMode(horizontalScrollMode());
    QScrollBar* across = m_fixedView->horizontalScrollBar();
    // The range goes before the value, because a scroll bar clamps its value to its range, and
    // this one would otherwise keep a range reckoned for its own view. The scroll mode above comes
    // first still, as it decides whether the value counts columns or pixels.
    across->setRange(horizontalScrollBar()->minimum(), horizontalScrollBar()->maximum());
    across->setValue(horizontalScrollBar()->value());
    m_fixedView->verticalScrollBar()->setValue(0);
    m_fixedView->show();
    m_fixedView->raise();
}

void FlexGrid::updateGeometries()
{
    // The base class sets the scroll bar ranges that placeFixedRows() copies, so it has to run
    // first.
    QTableView::updateGeometries();
    placeFixedRows();
}

// The base class knows nothing of the fixed rows lying over the list and could leave the wanted
// row beneath them; this corrects the cases where that matters.
void FlexGrid::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    const int height = fixedRowsHeight();
    const bool onTop = hint == PositionAtTop;
    // Left to the base class: fixed rows, a grid with none showing, scrolling by pixels (the value
    // below counts rows), the centre and bottom hints, and a row to be made visible that already
    // starts below the fixed rows.
    if (!index.isValid() || index.row() < m_fixedRows || height <= 0 || verticalScrollMode() != ScrollPerItem
        || !(onTop || (hint == EnsureVisible && rowViewportPosition(index.row()) < height))) {
        QTableView::scrollTo(index, hint);
        return;
    }
    // The row is asked for at the top, or stands above the rows shown or
    // under the fixed rows: the list scrolls once, so that it comes just
    // below them.  The scroll bar counts the rows shown above the top of the
    // viewport, which the fixed rows then cover.
    int shownAbove = 0, fixedShown = 0;
    for (int r = 0; r < index.row(); ++r)
        if (!isRowHidden(r)) {
            ++shownAbove;
            if (r < m_fixedRows)
                ++fixedShown;
        }
    QScrollBar* bar = verticalScrollBar();
    // With one fixed row and none hidden, row 10 has 10 rows above it and the value is 10 - 1 = 9:
    // row 9 stands at the top under the fixed row, and row 10 just below it.
    const int value = std::clamp(shownAbove - fixedShown, bar->minimum(), bar->maximum());
    // A row that just has to be visible moves the list upwards only; one asked for at the top may
    // move it either way.
    if (onTop ? value != bar->value() : value < bar->value())
        bar->setValue(value);
    // Sideways, as the list brings any cell into sight.
    if (rowViewportPosition(index.row()) >= 0)
        QTableView::scrollTo(index, EnsureVisible);
}

void FlexGrid::setRows(int n) { m_model->resize(n, Cols()); }

void FlexGrid::setCols(int n) { m_model->resize(Rows(), n); }

void FlexGrid::setFixedRows(int n)
{
    // The same count again changes no cell's look: nothing is repainted.
    if (n == m_fixedRows)
        return;
    // Whether a cell is fixed is worked out when it is painted, so a new count changes no cell but
    // needs them all painted again.
    m_fixedRows = n;
    m_model->allChanged();
}

void FlexGrid::setFixedCols(int n)
{
    if (n == m_fixedCols)
        return;
    m_fixedCols = n;
    m_model->allChanged();
}

QString FlexGrid::TextMatrix(int row, int col) const { return cellText(row, col); }

// Gives the text without copying it, so the reference lasts only as long as the row's cells. A
// place outside the grid throws, while the getters for colour, underline and picture answer with a
// default.
const QString& FlexGrid::cellText(int row, int col) const
{
    if (!inRange(row, col))
        throw std::out_of_range("Subscript out of range");
    return m_model->cell(row, col).text;
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    if (!inRange(row, col))
        throw std::out_of_range("Subscript out of range");
    m_model->cell(row, col).text = text;
    m_model->cellChanged(row, col);
}

// Counts as choosing the row even if the cell was current already. A place outside the grid gives
// an invalid index, which leaves no current cell, and chosenRow() then returns -1.
void FlexGrid::setCurrentCell(int row, int col)
{
    setCurrentIndex(m_model->index(row, col));
    m_chosen = true;
}

// The current row only if a click, a key or the program picked it: new rows clear the flag, so
// after setRecordRows() this is -1 until a row is picked, even if the view has made one current
// itself. A fixed row gives -1 too.
int FlexGrid::chosenRow() const
{
    const int row = currentRow();
    return m_chosen && row >= m_fixedRows && row < Rows() ? row : -1;
}
void FlexGrid::setRow(int row) { setCurrentCell(row, currentColumn() < 0 ? 0 : currentColumn()); }
// With no current row yet, the column is set on the first row below the fixed ones; setRow()
// likewise starts from column 0.
void FlexGrid::setCol(int col) { setCurrentCell(currentRow() < 0 ? m_fixedRows : currentRow(), col); }

void FlexGrid::setFocusRect(bool on)
{
    if (on == m_focusRect)
        return;
    m_focusRect = on;
    QAbstractItemDelegate* old = itemDelegate();
    setItemDelegate(new CellDelegate(on, this));
    m_fixedView->setItemDelegate(itemDelegate());
    // Setting a delegate does not hand over ownership, so the old one would stay until the grid
    // goes. It is deleted last, when neither view uses it any more.
    delete old;
}

// In viewport coordinates; a place outside the grid gives an invalid rectangle, which
// EntryGridView::placeEditor() tests for.
QRect FlexGrid::cellRect(int row, int col) const { return visualRect(m_model->index(row, col)); }

// Takes the part before the first ';', one column for each piece between '|'. "^No|Name|>Price"
// gives three columns: centred, left and right, for header and data alike. A single leading mark
// is removed, and the header goes into row 0. The grid keeps its rows but has at least one below
// the fixed ones.
void FlexGrid::setFormatString(const QString& format)
{
    const QString colsPart = format.section(';', 0, 0);
    const QStringList cols = colsPart.split('|');
    m_model->resize(std::max(Rows(), m_fixedRows + 1), static_cast<int>(cols.size()));
    for (int c = 0; c < cols.size(); ++c) {
        QString h = cols[c];
        Qt::Alignment a = kDefaultAlignment;
        if (h.startsWith('<')) { h.remove(0, 1); }
        else if (h.startsWith('^')) { a = Qt::AlignHCenter | Qt::AlignVCenter; h.remove(0, 1); }
        else if (h.startsWith('>')) { a = Qt::AlignRight | Qt::AlignVCenter; h.remove(0, 1); }
        if (m_fixedRows > 0)
            m_model->cell(0, c).text = h;
        m_model->colAlignment[static_cast<size_t>(c)] = a;
        m_model->fixedAlignment[static_cast<size_t>(c)] = a;
    }
    m_model->allChanged();
}

void FlexGrid::setColWidth(int col, int twipsWidth)
{
    // Zero or less hides the column, and ColWidth() reports a hidden column as 0; any positive
    // width brings it back.
    if (twipsWidth <= 0) {
        setColumnHidden(col, true);
        return;
    }
    setColumnHidden(col, false);
    setColumnWidth(col, px(twipsWidth));
}

int FlexGrid::ColWidth(int col) const { return isColumnHidden(col) ? 0 : twips(columnWidth(col)); }

// The width in pixels the column needs for its longest text, header included. The margins are what
// an empty text takes, plus a pixel for the grid line: a widest text of 41.3 with margins of 7
// gives 42 + 7 = 49. A column without texts gives 0, so it is not widened.
int FlexGrid::widestText(int col) const
{
    const int line = showGrid() ? 1 : 0;
    const int margins = itemWidthFor(QString(), font(), this) + line;
    const QFontMetricsF metrics(font());
    double widest = -1;
    m_model->eachText(col, [&](const QString& text) { widest = std::max(widest, textWidth(text, metrics)); });
    return widest < 0 ? 0 : static_cast<int>(std::ceil(widest)) + margins;
}

int FlexGrid::textsWidth(int col) const { return twips(widestText(col)); }

void FlexGrid::widenToTexts() { widenToTexts(std::numeric_limits<int>::max()); }

void FlexGrid::widenToTexts(int upTo) { widenToTexts(upTo, 0); }

void FlexGrid::widenToTexts(int upTo, int firstCol)
{
    for (int col = std::max(0, firstCol); col < Cols(); ++col) {
        // Columns hidden or squeezed to a pixel are kept out of sight and must not be opened by
        // their texts.
        if (isColumnHidden(col) || columnWidth(col) <= 1)
            continue;
        const int width = widenedWidth(col, columnWidth(col), upTo);
        if (width > columnWidth(col))
            setColWidth(col, twips(width));
    }
}

// A grid not visible yet waits for showEvent(), so texts filled in until then are counted; a
// visible one is widened at once.
void FlexGrid::widenToTextsWhenShown()
{
    m_widenWhenShown = !isVisible();
    if (!m_widenWhenShown)
        widenToTexts();
}

void FlexGrid::showEvent(QShowEvent* e)
{
    if (m_widenWhenShown) {
        // Cleared first, so that a later showing does not widen again over widths set in between.
        m_widenWhenShown = false;
        widenToTexts();
    }
    QTableView::showEvent(e);
}

// All or nothing: a text needing more than `upTo` twips leaves the width as it was, rather than
// widening part of the way. A column is not narrowed either.
int FlexGrid::widenedWidth(int col, int width, int upTo) const
{
    const int widest = widestText(col);
    return widest > width && twips(widest) <= upTo ? widest : width;
}

void FlexGrid::setColAlignment(int col, Qt::Alignment a)
{
    if (col < 0 || col >= Cols())
        return;
    // The data cells alone follow this; the fixed rows keep the alignment from the format string.
    m_model->colAlignment[static_cast<size_t>(col)] = a;
    m_model->allChanged();
}

// A copy of the counts, the alignments and the fixed rows' texts, row after row: with 4 columns,
// the text of row 1, column 2 is at 1 * 4 + 2 = 6.
FlexGrid::Header FlexGrid::header() const
{
    Header h{Cols(), m_fixedRows, m_fixedCols, {}, m_model->colAlignment, m_model->fixedAlignment};
    for (int r = 0; r < std::min(m_fixedRows, Rows()); ++r)
        for (int c = 0; c < Cols(); ++c)
            h.texts << m_model->cell(r, c).text;
    return h;
}

void FlexGrid::setCellPicture(int row, int col, const QPixmap& picture)
{
    if (!inRange(row, col))
        return;
    // A null picture is stored as none at all, so the cell is left without a decoration.
    if (picture.isNull())
        m_model->cell(row, col).picture.reset();
    else
        m_model->cell(row, col).picture = picture;
    m_model->cellChanged(row, col);
}

QPixmap FlexGrid::cellPicture(int row, int col) const
{
    if (!inRange(row, col) || !m_model->cell(row, col).picture)
        return QPixmap();
    return *m_model->cell(row, col).picture;
}

void FlexGrid::setRowHeightTwips(int row, int twipsHeight)
{
    if (row >= 0 && row < Rows())
        setRowHeight(row, px(twipsHeight));
}

int FlexGrid::RowHeight(int row) const { return row >= 0 && row < Rows() ? twips(rowHeight(row)) : 0; }

void FlexGrid::setBackColorFixed(const QColor& c)
{
    m_backFixed = c;
    m_model->allChanged();
}

void FlexGrid::setForeColorFixed(const QColor& c)
{
    m_foreFixed = c;
    m_model->allChanged();
}

// Sets the ground under the cells, not the cells: it shows where a cell has no colour of its own
// and is not fixed, and cellBackColor() reports it there.
void FlexGrid::setBackColor(const QColor& c)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, c);
    setPalette(p);
}

void FlexGrid::setCellBackColor(int row, int col, const QColor& c)
{
    if (!inRange(row, col))
        throw std::out_of_range("Subscript out of range");
    // An invalid colour takes the cell's own away again, and data() falls back to the fixed colour
    // or to none.
    m_model->cell(row, col).back = c;
    m_model->cellChanged(row, col);
}

QColor FlexGrid::cellBackColor(int row, int col) const
{
    if (!inRange(row, col))
        return QColor(Qt::white);
    const QColor& c = m_model->cell(row, col).back;
    if (c.isValid())
        return c;
    // The same order as in data(), ending with the palette's ground, so that the answer is the
    // colour the cell is shown with when not selected.
    return row < m_fixedRows || col < m_fixedCols ? m_backFixed : palette().color(QPalette::Base);
}

void FlexGrid::setCellForeColor(int row, int col, const QColor& c)
{
    if (!inRange(row, col))
        throw std::out_of_range("Subscript out of range");
    m_model->cell(row, col).fore = c;
    m_model->cellChanged(row, col);
}

QColor FlexGrid::cellForeColor(int row, int col) const
{
    if (!inRange(row, col))
        return QColor(Qt::black);
    const QColor& c = m_model->cell(row, col).fore;
    return c.isValid() ? c : QColor(Qt::black);
}

void FlexGrid::setCellFontUnderline(int row, int col, bool on)
{
    if (!inRange(row, col))
        throw std::out_of_range("Subscript out of range");
    m_model->cell(row, col).underline = on;
    m_model->cellChanged(row, col);
}

bool FlexGrid::cellFontUnderline(int row, int col) const
{
    return inRange(row, col) && m_model->cell(row, col).underline;
}

// A row's look is one change of the row's cells, not one per cell, and rows
// given one look together are one change of them all: a list of a few hundred
// rows coloured is told of it once, and repaints the same cells.
template <typename Set> void FlexGrid::setRowCells(int firstRow, int lastRow, Set&& set)
{
    if (m_fixedCols >= Cols() || lastRow < firstRow)
        return;
    // Both ends are tested before any cell is touched, so a wrong range throws with the grid
    // unchanged. A grid without data columns, or a range that is empty, has already returned
    // without an error.
    if (!inRange(firstRow, m_fixedCols) || !inRange(lastRow, m_fixedCols))
        throw std::out_of_range("Subscript out of range");
    for (int row = firstRow; row <= lastRow; ++row)
        for (int col = m_fixedCols; col < Cols(); ++col)
            set(m_model->cell(row, col));
    m_model->cellsChanged(firstRow, m_fixedCols, lastRow, Cols() - 1);
}

void FlexGrid::setRowFontUnderline(int row, bool on)
{
    setRowCells(row, row, [on](FlexGridModel::Cell& c) { c.underline = on; });
}

void FlexGrid::setRowBackColor(int row, const QColor& c)
{
    setRowCells(row, row, [&c](FlexGridModel::Cell& cell) { cell.back = c; });
}

void FlexGrid::setRowForeColor(int row, const QColor& c)
{
    setRowCells(row, row, [&c](FlexGridModel::Cell& cell) { cell.fore = c; });
}

void FlexGrid::setRowsForeColor(int firstRow, int lastRow, const QColor& c)
{
    // Rows of a long list not made yet (not painted nor read) are not made
    // for it: they take the colour when they are.
    if (m_fixedCols >= Cols() || lastRow < firstRow)
        return;
    if (!inRange(firstRow, m_fixedCols) || !inRange(lastRow, m_fixedCols))
        throw std::out_of_range("Subscript out of range");
    // setRowFore() takes the column after the last one, whereas cellsChanged() below takes the
    // last one itself.
    for (int row = firstRow; row <= lastRow; ++row)
        m_model->setRowFore(row, m_fixedCols, Cols(), c);
    m_model->cellsChanged(firstRow, m_fixedCols, lastRow, Cols() - 1);
}

void FlexGrid::bind(db::Recordset rs)
{
    const int cols = rs.columnCount();
    // Emptied first, so that no cell, colour or picture of the old rows, header included, lives
    // on.
    m_model->resize(0, cols);
    // An empty result still leaves one blank data row: one fixed row and no records give 2 rows, 5
    // records give 6.
    m_model->resize(m_fixedRows + std::max(1, rs.recordCount()), cols);
    if (m_fixedRows > 0)
        for (int c = 0; c < cols; ++c) m_model->cell(0, c).text = rs.columns()[c];
    // Last, because the result is moved away here, after its counts and column names have been
    // read.
    m_model->bindRows(m_fixedRows, 0, std::move(rs), {});
    m_model->allChanged();
}

// Leaves a single data row with its texts blanked; unlike clearContents(), it keeps the header and
// touches no colours.
void FlexGrid::clearRows()
{
    m_chosen = false;
    setRows(m_fixedRows + 1);
    for (int c = 0; c < Cols(); ++c)
        m_model->cell(m_fixedRows, c).text.clear();
    m_model->allChanged();
}

void FlexGrid::clearContents() { m_model->clearCells(); }

void FlexGrid::setDataRows(int firstCol, const std::vector<DataRow>& rows)
{
    // The old data rows go first, so that every cell starts blank.
    m_chosen = false;
    const int n = static_cast<int>(rows.size());
    m_model->resize(m_fixedRows, Cols());
    m_model->resize(m_fixedRows + n, Cols());
    for (int r = 0; r < n; ++r) {
        const DataRow& row = rows[static_cast<size_t>(r)];
        // Text i goes to column firstCol + i, and texts past the last column are dropped: 3 texts
        // from column 1 in a grid of 3 columns fill columns 1 and 2. Columns without a text get no
        // colour either.
        const int last = std::min<int>(Cols(), firstCol + static_cast<int>(row.texts.size()));
        if (std::max(0, firstCol) >= last)
            continue;
        for (int c = std::max(0, firstCol); c < last; ++c) {
            FlexGridModel::Cell& cell = m_model->cell(m_fixedRows + r, c);
            cell.text = row.texts[c - firstCol];
            cell.fore = row.fore;
            cell.back = row.back;
        }
    }
    m_model->allChanged();
}

void FlexGrid::setRecordRows(int firstCol, db::Recordset rs, std::vector<int> columns)
{
    setRecordRows(firstCol, std::move(rs), std::move(columns), {});
}

void FlexGrid::setRecordRows(int firstCol, db::Recordset rs, std::vector<int> columns, FlexGridModel::RecordColour back)
{
    setRecordRows(firstCol, std::move(rs), std::move(columns), std::move(back), {});
}

// The rows are only tied to their records here and read when needed. Unlike bind(), it leaves the
// header alone and gives an empty result no blank row.
void FlexGrid::setRecordRows(int firstCol, db::Recordset rs, std::vector<int> columns, FlexGridModel::RecordColour back,
                             std::vector<FlexGridModel::RecordText> texts)
{
    // The old data rows go first, so that every cell starts blank.
    m_model->resize(m_fixedRows, Cols());
    m_model->resize(m_fixedRows + rs.recordCount(), Cols());
    m_model->bindRows(m_fixedRows, firstCol, std::move(rs), std::move(columns), std::move(back), std::move(texts));
    m_model->allChanged();
}

void FlexGrid::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Enter goes to the listeners and not to the base class, so it neither moves the current
        // cell nor activates it.
        emit enterPressed();
        return;
    }
    // A key that moves the current row chooses the row it moves to.
    const QModelIndex before = currentIndex();
    QTableView::keyPressEvent(e);
    // A key that moves nothing, such as Down on the last row, chooses nothing; a move sideways
    // counts, as the whole index is compared.
    if (currentIndex() != before)
        m_chosen = true;
}

void FlexGrid::mousePressEvent(QMouseEvent* e)
{
    // A click on a row chooses it, also the row already current.
    QTableView::mousePressEvent(e);
    // A click on the empty ground beside or below the cells leaves the flag as it was. One on a
    // fixed row sets it, but chosenRow() leaves fixed rows out.
    if (indexAt(e->position().toPoint()).isValid())
        m_chosen = true;
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* e)
{
    QTableView::mouseDoubleClickEvent(e);
    emit dblClicked();
}

} // namespace ui

