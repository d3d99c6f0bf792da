#include "platform/checklist.h"
#include "platform/itemtext.h"

#include <QAbstractListModel>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCache>
#include <QHash>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cmath>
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
    // Whether the lines are `now` (texts in `nowText`), in the same order
    // with the same ticks.
    bool holds(const QString& nowText, const std::vector<Line>& now) const
    {
        if (now.size() != lines.size())
            return false;
        for (size_t i = 0; i < now.size(); ++i) {
            const Line& a = lines[i];
            const Line& b = now[i];
            if (a.ticked != b.ticked || a.size != b.size
                || QStringView(text).sliced(a.at, a.size) != QStringView(nowText).sliced(b.at, b.size))
                return false;
        }
        return true;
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

// A plain line's picture: the whole line (its ground, tick box and text) as
// it was drawn once, copied again wherever the same line is painted with the
// same look.  A new chart's lists show the same catalogues: their lines are
// copied instead of drawn afresh.
struct PictureKey {
    QString text;
    QSize size;
    int check = 0;
    bool operator==(const PictureKey& other) const
    {
        return check == other.check && size == other.size && text == other.text;
    }
};
size_t qHash(const PictureKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.text, k.size.width(), k.size.height(), k.check);
}
// Everything else a line's pixels depend on.
struct Look {
    QFont font;
    Qt::Alignment alignment;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    QStyleOptionViewItem::ViewItemFeatures features;
    const QStyle* style = nullptr;
    QStyle::State state;
    QImage::Format format = QImage::Format_Invalid;
    QPainter::RenderHints hints;
    int dpiX = 0, dpiY = 0;
    quint64 pen = 0;
    std::array<quint64, QPalette::NColorRoles> colours{};
    bool operator==(const Look& o) const
    {
        return alignment == o.alignment && direction == o.direction && features == o.features && style == o.style &&
               state == o.state && format == o.format && hints == o.hints && dpiX == o.dpiX && dpiY == o.dpiY && pen == o.pen && colours == o.colours &&
               font == o.font;
    }
};
struct Picture {
    Look look;
    QImage image; // opaque
};
QCache<PictureKey, Picture>& keptPictures()
{
    // Cost in KiB: a few hundred lines.  Never destroyed, as keptLines.
    static auto* kept = new QCache<PictureKey, Picture>(8 * 1024);
    return *kept;
}

// Draws a plain line (neither selected, nor current in a focused list, nor
// under the mouse) as the item delegate and the style draw it, from what is
// kept of it: its picture where its ground is known (keptPictures), else its
// boxes, laid out once for the lines' common size, and its text's layout
// (keptItemLine), so that painting a catalogue again shapes no text.
// Any other line is drawn by the item delegate itself.
class CheckLineDelegate : public QStyledItemDelegate {
public:
    explicit CheckLineDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QStyle::State special = QStyle::State_MouseOver | QStyle::State_Editing;
        const QWidget* w = option.widget;
        QStyle* style = w ? w->style() : QApplication::style();
        if (itemsPaintedThroughDelegate() || (option.state & special) || style->inherits("QStyleSheetStyle")) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        const auto plainFeatures = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        if ((o.features & ~plainFeatures) || !(o.features & QStyleOptionViewItem::HasCheckIndicator) ||
            o.backgroundBrush.style() != Qt::NoBrush || o.textElideMode != Qt::ElideRight || o.text.contains(QLatin1Char('\n'))) {
            style->drawControl(QStyle::CE_ItemViewItem, &o, p, w);
            return;
        }
        const Boxes& boxes = boxesOf(o, style, w);
        // The current line is drawn straight (it is one line); the others
        // mostly from their pictures.
        const bool current = o.state & (QStyle::State_Selected | QStyle::State_HasFocus);
        if (current || !drawnFromPicture(p, o, boxes, style, w))
            drawLine(p, o, boxes, style, w);
    }

private:
    struct Boxes {
        QSize size;
        QStyleOptionViewItem::ViewItemFeatures features;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        const QStyle* style = nullptr;
        QRect check, text; // from the line's top left
    };

    // The line drawn as the style draws it: its ground when selected, its
    // tick box, its text, then its focus frame when it has one, inside the
    // line.
    void drawLine(QPainter* p, const QStyleOptionViewItem& o, const Boxes& boxes, QStyle* style, const QWidget* w) const
    {
        p->save();
        p->setClipRect(o.rect);
        if (o.state & QStyle::State_Selected)
            style->drawPrimitive(QStyle::PE_PanelItemViewItem, &o, p, w);
        QStyleOptionViewItem tick(o);
        tick.rect = boxes.check.translated(o.rect.topLeft());
        tick.state |= o.checkState == Qt::Checked ? QStyle::State_On
                      : o.checkState == Qt::PartiallyChecked ? QStyle::State_NoChange
                                                             : QStyle::State_Off;
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &tick, p, w);
        drawItemText(p, o, boxes.text.translated(o.rect.topLeft()), w);
        drawItemFocusFrame(p, o, style, w);
        p->restore();
    }

    // The line copied from its picture, made first when there is none for
    // its look.  Only where the picture gives the very pixels of drawing the
    // line straight: the painter paints the list's viewport, which has filled
    // the line's ground with one opaque colour, onto a picture of 32 bits a
    // pixel, one to one.  False when the line must be drawn straight.
    bool drawnFromPicture(QPainter* p, const QStyleOptionViewItem& o, const Boxes& boxes, QStyle* style,
                          const QWidget* w) const
    {
        const auto* area = qobject_cast<const QAbstractScrollArea*>(w);
        const QWidget* viewport = area ? area->viewport() : nullptr;
        if (!viewport || p->device() != viewport || !viewport->autoFillBackground()
            || viewport->testAttribute(Qt::WA_OpaquePaintEvent) || viewport->testAttribute(Qt::WA_NoSystemBackground)
            || o.rect.isEmpty() || o.rect.width() * o.rect.height() > 64 * 1024)
            return false;
        // The ground the line lies on, which is the one the style takes for it.
        const QBrush& ground = viewport->palette().brush(viewport->backgroundRole());
        if (ground.style() != Qt::SolidPattern || ground.color().alpha() != 255 || o.palette.brush(QPalette::Base) != ground)
            return false;
        const QTransform t = p->deviceTransform();
        if (t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy())
            || p->opacity() != 1.0 || p->compositionMode() != QPainter::CompositionMode_SourceOver
            || p->device()->devicePixelRatio() != 1.0)
            return false;
        QImage::Format format = QImage::Format_Invalid;
        if (const QPaintEngine* engine = p->paintEngine(); engine && engine->type() == QPaintEngine::Raster) {
            const QPaintDevice* target = engine->paintDevice();
            if (target && target->devType() == QInternal::Image)
                format = static_cast<const QImage*>(target)->format();
            else if (target && target->devType() == QInternal::Pixmap && target->depth() == 32)
                format = static_cast<const QPixmap*>(target)->hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                                  : QImage::Format_RGB32;
        }
        if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied)
            return false;

        Look look;
        look.font = o.font;
        look.alignment = o.displayAlignment;
        look.direction = o.direction;
        look.features = o.features;
        look.style = style;
        look.state = o.state;
        look.format = format;
        look.hints = p->renderHints();
        look.dpiX = viewport->logicalDpiX();
        look.dpiY = viewport->logicalDpiY();
        look.pen = o.palette.color(itemTextGroup(o), QPalette::Text).rgba64();
        for (int r = 0; r < QPalette::NColorRoles; ++r) {
            const QBrush& b = o.palette.brush(QPalette::ColorRole(r));
            look.colours[size_t(r)] = b.style() == Qt::SolidPattern ? b.color().rgba64() : 0;
        }

        QCache<PictureKey, Picture>& kept = keptPictures();
        PictureKey key{o.text, o.rect.size(), int(o.checkState)};
        Picture* picture = kept.object(key);
        if (!picture || !(picture->look == look)) {
            QImage image(o.rect.size(), format);
            // The viewport's resolution, which gives the text its size.
            image.setDotsPerMeterX(qRound(viewport->logicalDpiX() / 0.0254));
            image.setDotsPerMeterY(qRound(viewport->logicalDpiY() / 0.0254));
            if (image.logicalDpiX() != viewport->logicalDpiX() || image.logicalDpiY() != viewport->logicalDpiY())
                return false;
            image.fill(ground.color());
            QPainter ip(&image);
            ip.setRenderHints(p->renderHints());
            ip.translate(-o.rect.topLeft());
            drawLine(&ip, o, boxes, style, w);
            ip.end();
            // Opaque: the same bytes without alpha, which the painter copies
            // line by line instead of blending.
            image.convertTo(QImage::Format_RGB32);
            const qsizetype kib = std::max<qsizetype>(1, image.sizeInBytes() / 1024);
            picture = new Picture{std::move(look), std::move(image)};
            if (!kept.insert(key, picture, kib))
                return false;
            picture = kept.object(key);
        }
        p->drawImage(o.rect.topLeft(), picture->image);
        return true;
    }

    // Where the style puts a line's tick box and text: the same for every
    // line of the same size (the text's own length does not move them).
    const Boxes& boxesOf(const QStyleOptionViewItem& o, const QStyle* style, const QWidget* w) const
    {
        if (m_boxes.size != o.rect.size() || m_boxes.features != o.features || m_boxes.direction != o.direction ||
            m_boxes.style != style) {
            m_boxes.size = o.rect.size();
            m_boxes.features = o.features;
            m_boxes.direction = o.direction;
            m_boxes.style = style;
            const QPoint origin = o.rect.topLeft();
            m_boxes.check = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &o, w).translated(-origin);
            m_boxes.text = style->subElementRect(QStyle::SE_ItemViewItemText, &o, w).translated(-origin);
        }
        return m_boxes;
    }

    mutable Boxes m_boxes;
};

} // namespace

CheckList::CheckList(QWidget* parent) : QListView(parent), m_model(new CheckListModel(this))
{
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    f.setPointSizeF(9.75);
    setFont(f);
    setModel(m_model);
    setItemDelegate(new CheckLineDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!m_quiet)
            emit Click();
    });
}

int CheckList::count() const { return m_model->rowCount(); }

void CheckList::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles)
{
    // A tick leaves every line as large as it was: the lines ticked or
    // unticked are painted again, and the list is not laid out again (which
    // would paint it whole, with its frame, its bars and what lies under
    // them).
    if (roles.size() == 1 && roles.front() == Qt::CheckStateRole) {
        QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
        return;
    }
    QListView::dataChanged(topLeft, bottomRight, roles);
}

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
    if (m_model->holds(lines.m_text, all)) {
        // The same lines again (a chart's catalogues for another baby): the
        // list is left as filling it anew leaves it, nothing current and
        // nothing selected, where it stands, and is neither laid out nor
        // painted again.
        if (currentIndex().isValid() || selectionModel()->hasSelection())
            selectionModel()->clear();
    } else {
        m_model->reset(std::move(lines.m_text), std::move(all));
    }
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
