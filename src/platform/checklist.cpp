/*
 * Shows a list of lines with a tick each, kept in caseless order. The widget finds rows and
 * decides when a click is reported; its model holds the texts and ticks and tells the view what
 * changed. A left press or Space goes through one path that makes the line current, turns its tick
 * and then emits Click once. Changes made by adding, removing or replacing lines run with a quiet
 * flag set, because they can move the current row, and that alone would otherwise emit Click.
 */
#include "platform/checklist.h"

#include <QAbstractListModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <stdexcept>

namespace ui {

// The lines and their ticks, in the list's order.  Their texts stand one
// after another in one string; a line's string is made when it is asked for.
class CheckListModel : public QAbstractListModel {
public:
    // A place in the shared string, so sorting moves only these small records and leaves the texts
    // where they are. With text "abcde", the line "cde" is at 2 with size 3.
    struct Line {
        qsizetype at = 0; // where its text starts in `text`
        qsizetype size = 0;
        bool ticked = false;
    };
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(lines.size()); }
    QVariant data(const QModelIndex& i, int role) const override
    {
        if (!i.isValid() || i.row() >= rowCount())
            return {};
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return textOf(i.row());
        if (role == Qt::CheckStateRole)
            return lines[size_t(i.row())].ticked ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    bool setData(const QModelIndex& i, const QVariant& value, int role) override
    {
        if (role != Qt::CheckStateRole || !i.isValid() || i.row() >= rowCount())
            return false;
        // Only a full Checked sets the tick; a partly checked value clears it.
        setTicked(i.row(), value.toInt() == Qt::Checked);
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex& i) const override
    {
        return i.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable : Qt::NoItemFlags;
    }

    // The view points into `text` and holds only until that string is next changed; `textOf` makes
    // a copy that outlives it.
    QStringView view(int row) const
    {
        const Line& l = lines[size_t(row)];
        return QStringView(text).sliced(l.at, l.size);
    }
    QString textOf(int row) const { return view(row).toString(); }

    // The row is not checked here; callers pass one that is in range.
    void setTicked(int row, bool ticked)
    {
        lines[size_t(row)].ticked = ticked;
        const QModelIndex at = index(row);
        emit dataChanged(at, at, {Qt::CheckStateRole});
    }
    void insert(int row, QStringView line)
    {
        beginInsertRows({}, row, row);
        // The place is taken before the text is appended, so it is the old end of the string. New
        // text goes to the end whatever the row, so the string's order need not be the list's.
        lines.insert(lines.begin() + row, Line{text.size(), line.size(), false});
        text += line;
        endInsertRows();
    }
    void remove(int row)
    {
        beginRemoveRows({}, row, row);
        // The size is read before the erase, which destroys the record. The text itself stays as a
        // gap: with 10000 characters held, 5000 unused ones are left and 5001 bring on the
        // compacting.
        unused += lines[size_t(row)].size;
        lines.erase(lines.begin() + row);
        // The texts of removed lines are dropped once they outweigh the rest.
        if (unused > 4096 && unused > text.size() / 2)
            compact();
        endRemoveRows();
    }
    void reset(QString nowText, std::vector<Line> now)
    {
        beginResetModel();
        text = std::move(nowText);
        lines = std::move(now);
        unused = 0;
        endResetModel();
    }

    QString text;
    std::vector<Line> lines;

private:
    void compact()
    {
        QString kept;
        kept.reserve(text.size() - unused);
        for (Line& l : lines) {
            // The new place is noted before appending, while `l.at` still finds the text in the
            // old string; only then is it overwritten.
            const qsizetype at = kept.size();
            kept += QStringView(text).sliced(l.at, l.size);
            l.at = at;
        }
        text = std::move(kept);
        unused = 0;
    }
    qsizetype unused = 0; // characters of `text` no line uses
};

namespace {

// The lines' order: their texts compared without regard to case.
int caseless(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive); }

// Sorts lines whose texts stand in `text`, keeping equal lines in their order.
void sortLines(const QString& text, std::vector<CheckListModel::Line>& lines)
{
    const QStringView all(text);
    std::stable_sort(lines.begin(), lines.end(), [all](const CheckListModel::Line& x, const CheckListModel::Line& y) {
        return caseless(all.sliced(x.at, x.size), all.sliced(y.at, y.size)) < 0;
    });
}

} // namespace

CheckList::CheckList(QWidget* parent) : QListView(parent), m_model(new CheckListModel(this))
{
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    f.setPointSizeF(9.75);
    setFont(f);
    setModel(m_model);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    // Connected after setModel, which creates the selection model listened to here. Moving with
    // the arrow keys emits Click this way, without a change of tick.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!m_quiet)
            emit Click();
    });
}

int CheckList::count() const { return m_model->rowCount(); }

// Not quiet by itself: when the current row changes, Click is emitted unless the caller has set
// the flag.
void CheckList::setCurrentRow(int index) { setCurrentIndex(m_model->index(index)); }

void CheckList::check(int index) const
{
    if (index < 0 || index >= count())
        throw std::out_of_range("Invalid list index");
}

void CheckList::setCurrentQuietly(int index)
{
    // The earlier value is put back rather than false, so a call made within a quiet stretch does
    // not end it.
    const bool was = m_quiet;
    m_quiet = true;
    setCurrentRow(index);
    m_quiet = was;
}

int CheckList::AddItem(const QString& line)
{
    // The first line that sorts after the new one.
    const int n = count();
    // Everything before `lo` sorts at or before the new line, everything from `hi` on after it.
    // Equal lines move `lo` on, so "B" added to "a", "B", "b" lands at row 3, behind its equals.
    int lo = 0, hi = n;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (caseless(m_model->view(mid), line) > 0)
            hi = mid;
        else
            lo = mid + 1;
    }
    const bool was = m_quiet;
    m_quiet = true;
    m_model->insert(lo, line);
    m_quiet = was;
    return lo;
}

void CheckList::AddItems(const QStringList& lines)
{
    if (lines.isEmpty())
        return;
    // The lines there are, with their ticks, then the new ones.
    QString text;
    std::vector<CheckListModel::Line> all;
    all.reserve(m_model->lines.size() + size_t(lines.size()));
    for (int i = 0; i < count(); ++i) {
        // Copying line by line also leaves behind the gaps of removed lines, which is why the
        // reset may count none unused.
        all.push_back({text.size(), m_model->lines[size_t(i)].size, m_model->lines[size_t(i)].ticked});
        text += m_model->view(i);
    }
    for (const QString& l : lines) {
        all.push_back({text.size(), l.size(), false});
        text += l;
    }
    const int currentAt = currentRow();
    const QString current = currentAt >= 0 ? m_model->textOf(currentAt) : QString();
    // Stable: lines already there stay ahead of equal new ones, new ones keep
    // their order, as one AddItem after another would have it.
    sortLines(text, all);
    // The reset loses the current row, so it is looked up again by its exact text, case included;
    // among identical lines the first is taken.
    int newCurrent = -1;
    if (currentAt >= 0)
        for (size_t i = 0; i < all.size() && newCurrent < 0; ++i)
            if (QStringView(text).sliced(all[i].at, all[i].size) == current)
                newCurrent = int(i);
    const bool was = m_quiet;
    m_quiet = true;
    m_model->reset(std::move(text), std::move(all));
    if (newCurrent >= 0)
        setCurrentRow(newCurrent);
    m_quiet = was;
}

void CheckList::setLines(CheckLines lines)
{
    std::vector<CheckListModel::Line> all(lines.m_ends.size());
    qsizetype from = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        // Each end is the next line's start: ends 2 and 5 give a line at 0 of size 2 and one at 2
        // of size 3. The ends must therefore ascend and stay within the text.
        all[i] = {from, lines.m_ends[i] - from, false};
        from = lines.m_ends[i];
    }
    sortLines(lines.m_text, all);
    const bool was = m_quiet;
    m_quiet = true;
    m_model->reset(std::move(lines.m_text), std::move(all));
    m_quiet = was;
}

void CheckList::RemoveItem(int index)
{
    check(index);
    const bool was = m_quiet;
    m_quiet = true;
    // Removing the current line makes the view pick another, which would count as a click without
    // the flag.
    m_model->remove(index);
    m_quiet = was;
}

void CheckList::Clear()
{
    const bool was = m_quiet;
    m_quiet = true;
    m_model->reset({}, {});
    m_quiet = was;
}

QString CheckList::List(int index) const
{
    check(index);
    return m_model->textOf(index);
}

bool CheckList::Selected(int index) const
{
    check(index);
    return m_model->lines[size_t(index)].ticked;
}

void CheckList::setSelected(int index, bool ticked)
{
    check(index);
    m_model->setTicked(index, ticked);
}

void CheckList::untick(int index)
{
    if (!Selected(index))
        return;
    // A copy of its own, since the removal may rebuild the shared string. Adding it again gives an
    // unticked line placed behind its equals.
    const QString line = List(index);
    RemoveItem(index);
    setCurrentQuietly(AddItem(line));
    Refresh();
}

void CheckList::clickLine(int index)
{
    check(index);
    // Quiet, so that the one Click comes below, after the tick has turned; otherwise a listener
    // would first be called with the old tick.
    setCurrentQuietly(index);
    m_model->setTicked(index, !m_model->lines[size_t(index)].ticked);
    emit Click();
}

void CheckList::mousePressEvent(QMouseEvent* e)
{
    const QModelIndex i = indexAt(e->position().toPoint());
    if (e->button() != Qt::LeftButton || !i.isValid()) {
        QListView::mousePressEvent(e);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    clickLine(i.row());
}

void CheckList::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The second click of a double click is a click of its own.
    mousePressEvent(e);
}

void CheckList::mouseReleaseEvent(QMouseEvent* e)
{
    // The press has done the click; the release must not tick again.
    if (e->button() == Qt::LeftButton) {
        e->accept();
        return;
    }
    QListView::mouseReleaseEvent(e);
}

void CheckList::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Space && currentRow() >= 0) {
        clickLine(currentRow());
        return;
    }
    QListView::keyPressEvent(e);
}

} // namespace ui
