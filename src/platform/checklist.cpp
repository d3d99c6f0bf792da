#include "platform/checklist.h"

#include <QAbstractListModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace ui {

// The lines and their ticks, in the list's order.  Their texts stand one
// after another in one string; a line's string is made when it is asked for.
class CheckListModel : public QAbstractListModel {
public:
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
        setTicked(i.row(), value.toInt() == Qt::Checked);
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex& i) const override
    {
        return i.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable : Qt::NoItemFlags;
    }

    QStringView view(int row) const
    {
        const Line& l = lines[size_t(row)];
        return QStringView(text).sliced(l.at, l.size);
    }
    QString textOf(int row) const { return view(row).toString(); }

    void setTicked(int row, bool ticked)
    {
        lines[size_t(row)].ticked = ticked;
        const QModelIndex at = index(row);
        emit dataChanged(at, at, {Qt::CheckStateRole});
    }
    void insert(int row, QStringView line)
    {
        beginInsertRows({}, row, row);
        lines.insert(lines.begin() + row, Line{text.size(), line.size(), false});
        text += line;
        endInsertRows();
    }
    void remove(int row)
    {
        beginRemoveRows({}, row, row);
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

// The lines' order: their texts compared without regard to case, as
// QString::compare does it.  Where both texts are of the ASCII range up to
// their first difference, letters made small give that order at once.
int caseless(QStringView a, QStringView b)
{
    const QChar* x = a.data();
    const QChar* y = b.data();
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t p = x[i].unicode(), q = y[i].unicode();
        if (p == q)
            continue;
        if (p >= 0x80 || q >= 0x80)
            return a.compare(b, Qt::CaseInsensitive);
        if (p >= u'A' && p <= u'Z')
            p = char16_t(p + 32);
        if (q >= u'A' && q <= u'Z')
            q = char16_t(q + 32);
        if (p != q)
            return p < q ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// A line with what its first 16 characters give of its place: those
// characters, capitals made small, a byte each, with zeros after a shorter
// line, as two numbers.  For lines whose first 16 characters are of the
// ASCII range, keys that differ put the lines in the order caseless() gives
// them; equal keys, or a line with other characters among its first 16,
// leave it to caseless().
struct KeyedLine {
    quint64 high = 0, low = 0;
    quint32 index = 0; // the line's place in the lines given
    bool keyed = true;
};

KeyedLine keyedLine(const char16_t* text, const CheckListModel::Line& line, quint32 index)
{
    KeyedLine k;
    k.index = index;
    const char16_t* s = text + line.at;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    if (line.size >= 16) {
        // Four characters to a number at once: each one's 16 bits tested for
        // the ASCII range, capitals made small (a letter from A to Z gets its
        // bit 0x20), then the four low bytes packed, the first lowest.
        quint64 w[4];
        std::memcpy(w, s, sizeof w);
        if ((w[0] | w[1] | w[2] | w[3]) & 0xff80ff80ff80ff80ULL) {
            k.keyed = false;
            return k;
        }
        quint32 packed[4];
        for (int i = 0; i < 4; ++i) {
            const quint64 atLeastA = (w[i] + 0x003f003f003f003fULL) & 0x0080008000800080ULL;
            const quint64 pastZ = (w[i] + 0x0025002500250025ULL) & 0x0080008000800080ULL;
            quint64 x = w[i] | ((atLeastA & ~pastZ) >> 2);
            x = (x | (x >> 8)) & 0x0000ffff0000ffffULL;
            packed[i] = quint32(x | (x >> 16));
        }
        k.high = qbswap(quint64(packed[0]) | quint64(packed[1]) << 32);
        k.low = qbswap(quint64(packed[2]) | quint64(packed[3]) << 32);
        return k;
    }
#endif
    const qsizetype n = std::min<qsizetype>(line.size, 16);
    quint64 key[2] = {0, 0};
    for (qsizetype i = 0; i < n; ++i) {
        char16_t u = s[i];
        if (u >= 0x80) {
            k.keyed = false;
            return k;
        }
        if (u >= u'A' && u <= u'Z')
            u = char16_t(u + 32);
        key[i >> 3] |= quint64(u) << (56 - 8 * (i & 7));
    }
    k.high = key[0];
    k.low = key[1];
    return k;
}

// Sorts lines whose texts stand in `text`, keeping equal lines in their
// order; lines already in order (a catalogue read in its order) are left as
// they stand after one look at each pair.
void sortLines(const QString& text, std::vector<CheckListModel::Line>& lines)
{
    const QStringView all(text);
    std::vector<KeyedLine> keyed;
    keyed.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i)
        keyed.push_back(keyedLine(all.utf16(), lines[i], quint32(i)));
    auto before = [all, &lines](const KeyedLine& a, const KeyedLine& b) {
        if (a.keyed && b.keyed && (a.high != b.high || a.low != b.low))
            return a.high != b.high ? a.high < b.high : a.low < b.low;
        const CheckListModel::Line& x = lines[a.index];
        const CheckListModel::Line& y = lines[b.index];
        return caseless(all.sliced(x.at, x.size), all.sliced(y.at, y.size)) < 0;
    };
    if (std::is_sorted(keyed.begin(), keyed.end(), before))
        return;
    std::stable_sort(keyed.begin(), keyed.end(), before);
    std::vector<CheckListModel::Line> sorted;
    sorted.reserve(lines.size());
    for (const KeyedLine& k : keyed)
        sorted.push_back(lines[k.index]);
    lines = std::move(sorted);
}

// The orders last given to lines filled whole.  A catalogue read again gives
// the same text cut at the same places, and its lines then take the order
// sorting gave them before: the order depends on nothing else.
struct SortedFill {
    QString text;
    std::vector<qsizetype> ends;
    std::vector<CheckListModel::Line> lines; // sorted, none ticked
};
std::vector<SortedFill>& sortedFills()
{
    static std::vector<SortedFill> kept;
    return kept;
}

bool sortedBefore(const QString& text, const std::vector<qsizetype>& ends, std::vector<CheckListModel::Line>& lines)
{
    // The texts compared as their bytes: equal bytes, equal texts.
    auto sameText = [&](const QString& kept) {
        return std::memcmp(kept.constData(), text.constData(), size_t(text.size()) * sizeof(QChar)) == 0;
    };
    for (const SortedFill& f : sortedFills())
        if (f.ends.size() == ends.size() && f.text.size() == text.size() && f.ends == ends && sameText(f.text)) {
            lines = f.lines;
            return true;
        }
    return false;
}

void keepSorted(const QString& text, const std::vector<qsizetype>& ends, const std::vector<CheckListModel::Line>& lines)
{
    // The last few fills (a chart's lists and its pick windows').
    std::vector<SortedFill>& kept = sortedFills();
    if (kept.size() >= 16)
        kept.erase(kept.begin());
    kept.push_back({text, ends, lines});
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
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!m_quiet)
            emit Click();
    });
}

int CheckList::count() const { return m_model->rowCount(); }

void CheckList::setCurrentRow(int index) { setCurrentIndex(m_model->index(index)); }

void CheckList::check(int index) const
{
    if (index < 0 || index >= count())
        throw std::out_of_range("Invalid list index");
}

void CheckList::setCurrentQuietly(int index)
{
    const bool was = m_quiet;
    m_quiet = true;
    setCurrentRow(index);
    m_quiet = was;
}

int CheckList::AddItem(const QString& line)
{
    // The first line that sorts after the new one.
    const int n = count();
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
    std::vector<CheckListModel::Line> all;
    if (!sortedBefore(lines.m_text, lines.m_ends, all)) {
        all.resize(lines.m_ends.size());
        qsizetype from = 0;
        for (size_t i = 0; i < all.size(); ++i) {
            all[i] = {from, lines.m_ends[i] - from, false};
            from = lines.m_ends[i];
        }
        sortLines(lines.m_text, all);
        keepSorted(lines.m_text, lines.m_ends, all);
    }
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
    const QString line = List(index);
    RemoveItem(index);
    setCurrentQuietly(AddItem(line));
    Refresh();
}

void CheckList::clickLine(int index)
{
    check(index);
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
