#include "platform/itemtext.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QRect>
#include <QStyle>
#include <QTextOption>
#include <QWidget>
#include <cmath>
#include <limits>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace ui {

namespace {
bool throughDelegate = false;

QString withoutPadding(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.left(end);
}

int textMargin(const QWidget* widget) { return widget->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1; }
} // namespace

CharWidths::CharWidths(const QFont& font) : m_font(font), m_widest(QFontMetricsF(font).maxWidth())
{
    m_advance.fill(-1);
    m_single.fill(std::numeric_limits<float>::quiet_NaN());
}

const CharWidths& CharWidths::of(const QFont& font)
{
    // A few fonts at most (the lists', the headings'): the last one asked
    // for first.
    static std::vector<std::unique_ptr<CharWidths>> kept;
    for (size_t i = 0; i < kept.size(); ++i)
        if (kept[i]->m_font == font) {
            if (i > 0)
                std::swap(kept[0], kept[i]);
            return *kept[0];
        }
    if (kept.size() >= 16)
        kept.pop_back();
    kept.insert(kept.begin(), std::unique_ptr<CharWidths>(new CharWidths(font)));
    return *kept[0];
}

double CharWidths::measure(char32_t u) const
{
    return m_advance[u] = QFontMetricsF(m_font).horizontalAdvance(QChar(static_cast<char16_t>(u)));
}

namespace {
// A store of a few thousand texts at most: past that it starts again.
constexpr qsizetype kMeasuredAtMost = 8192;

// The advance kept under `lookUp` (a key over the caller's text, not a copy
// of it), else measured and kept: `made` gives the key to keep and the text
// to measure.
template <typename Key, typename Made>
double measuredOnce(QHash<Key, double>& kept, const Key& lookUp, const QFont& font, Made made)
{
    if (const auto it = kept.constFind(lookUp); it != kept.cend())
        return *it;
    if (kept.size() >= kMeasuredAtMost)
        kept.clear();
    const auto [key, text] = made();
    const double a = QFontMetricsF(font).horizontalAdvance(text);
    kept.insert(key, a);
    return a;
}
} // namespace

namespace {
// The characters whose texts are summed rather than shaped: the blank up to
// the tilde, but the small letters (whose ligatures join more than two).
constexpr unsigned kFirstPlain = 0x20;
constexpr unsigned kPlainCount = 0x7F - kFirstPlain;
bool isPlain(unsigned u) { return u >= kFirstPlain && u < kFirstPlain + kPlainCount && !(u >= 'a' && u <= 'z'); }
unsigned code(QChar c) { return c.unicode(); }
unsigned code(char c) { return static_cast<unsigned char>(c); }

// Texts of plain characters with the pairs a font kerns most and the
// forms the lists show (numbers, codes, dates and times, names).
constexpr const char* kPairSamples[] = {
    "NU0123456789 11/12/2026 10:45:59 AM 7/1/2027 12:00:00 PM",
    "AVATAR LYNX, TOWY \"FAJ\" P.O. KEY L'TEMPO V.A. Y-RAY",
    "#1 (X) 100% & +-*/;=?@[]_{|}~ 0.75 1,234.50 -11.1 $9",
};
} // namespace

double CharWidths::shaped(unsigned first, unsigned second) const
{
    const QChar pair[] = {QChar(static_cast<char16_t>(first)), QChar(static_cast<char16_t>(second))};
    return QFontMetricsF(m_font).horizontalAdvance(QString(pair, second ? 2 : 1));
}

double CharWidths::measureSingle(unsigned u) const
{
    float& a = m_single[u - kFirstPlain];
    a = static_cast<float>(shaped(u, 0));
    return a;
}

double CharWidths::measureKerning(unsigned first, unsigned second) const
{
    float& k = m_kerning[(first - kFirstPlain) * kPlainCount + (second - kFirstPlain)];
    k = static_cast<float>(shaped(first, second) - single(first) - single(second));
    return k;
}

inline double CharWidths::single(unsigned u) const
{
    const float a = m_single[u - kFirstPlain];
    return std::isnan(a) ? measureSingle(u) : a;
}

template <typename Text>
double CharWidths::plainAdvance(Text text) const
{
    // Advances are in 64ths of a pixel, which a float keeps exactly and a
    // double sums exactly.  The kerning table is made before any text is
    // summed (pairsHold).
    const float* kerning = m_kerning.data();
    double sum = 0;
    unsigned before = 0; // the place of the character before, and 0 for none
    for (const auto c : text) {
        const unsigned u = code(c);
        if (!isPlain(u))
            return -1;
        const unsigned at = u - kFirstPlain;
        sum += single(u);
        if (before) {
            const float k = kerning[(before - 1) * kPlainCount + at];
            sum += std::isnan(k) ? measureKerning(before - 1 + kFirstPlain, u) : k;
        }
        before = at + 1;
    }
    return sum;
}

bool CharWidths::pairsHold() const
{
    if (m_pairsHold < 0) {
        m_kerning.assign(kPlainCount * kPlainCount, std::numeric_limits<float>::quiet_NaN());
        m_pairsHold = 1;
        for (const char* sample : kPairSamples) {
            const QString text = QString::fromLatin1(sample);
            if (plainAdvance(QStringView(text)) != QFontMetricsF(m_font).horizontalAdvance(text))
                m_pairsHold = 0;
        }
    }
    return m_pairsHold != 0;
}

namespace {
bool isBlank(QChar c) { return c == QLatin1Char(' '); }
bool isBlank(char c) { return c == ' '; }

template <typename Text>
Text unpaddedView(Text text)
{
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}
} // namespace

double CharWidths::summed(QStringView text) const
{
    text = unpaddedView(text);
    return pairsHold() ? plainAdvance(text) : -1;
}

double CharWidths::summed(QUtf8StringView text) const
{
    text = unpaddedView(text);
    return pairsHold() ? plainAdvance(std::string_view(text.data(), text.size())) : -1;
}

double CharWidths::advance(QStringView text) const
{
    if (const double a = summed(text); a >= 0)
        return a;
    text = unpaddedView(text);
    return measuredOnce(m_measured, QString::fromRawData(text.data(), text.size()), m_font, [&] {
        const QString own = text.toString();
        return std::pair(own, own);
    });
}

double CharWidths::advance(QUtf8StringView text) const
{
    if (const double a = summed(text); a >= 0)
        return a;
    text = unpaddedView(text);
    return measuredOnce(m_measuredUtf8, QByteArray::fromRawData(text.data(), text.size()), m_font,
                        [&] { return std::pair(QByteArray(text.data(), text.size()), text.toString()); });
}

double CharWidths::bound(QStringView text) const
{
    double sum = 2;
    for (const QChar c : text)
        sum += width(c.unicode());
    return sum;
}

double CharWidths::bound(QUtf8StringView text) const
{
    double sum = 2;
    const char* s = text.data();
    const qsizetype n = text.size();
    for (qsizetype k = 0; k < n; ++k) {
        const auto u = static_cast<unsigned char>(s[k]);
        if (u < 0x80) {
            sum += width(u);
        } else if ((u & 0xE0) == 0xC0 && k + 1 < n && (static_cast<unsigned char>(s[k + 1]) & 0xC0) == 0x80) {
            sum += width(((u & 0x1Fu) << 6) | (static_cast<unsigned char>(s[k + 1]) & 0x3Fu));
            ++k;
        } else {
            sum += m_widest;
        }
    }
    return sum;
}

QString unpadded(const QString& text, const QFont& font, int width)
{
    // Blanks that pad a text on the right (a heading of a format string) are
    // not worth cutting its letters for.
    if (!text.endsWith(QLatin1Char(' ')) || CharWidths::of(font).bound(text) <= width
        || QFontMetricsF(font).horizontalAdvance(text) <= width)
        return text;
    return withoutPadding(text);
}

int itemWidthFor(const QString& text, const QFont& font, const QWidget* widget)
{
    return static_cast<int>(std::ceil(CharWidths::of(font).advance(QStringView(text)))) + 2 * textMargin(widget);
}

ItemLine layItemLine(const QString& text, const QSize& size, Qt::Alignment a, const QFont& font,
                     Qt::LayoutDirection direction, const QWidget* widget)
{
    ItemLine line;
    const int margin = textMargin(widget);
    const QRect box = QRect(QPoint(0, 0), size).adjusted(margin, 0, -margin, 0);
    const QFontMetricsF fm(font);
    QString shown = unpadded(text, font, box.width());
    if (CharWidths::of(font).bound(shown) > box.width() && fm.horizontalAdvance(shown) > box.width()) {
        shown = box.width() > 0 ? QFontMetrics(font).elidedText(shown, Qt::ElideRight, box.width()) : QString();
        // Nothing is drawn past the box: one narrower than its text's
        // ellipsis (a hidden column of a pixel) shows nothing.
        if (fm.horizontalAdvance(shown) > box.width())
            shown.clear();
    }
    QTextOption option(QStyle::visualAlignment(direction, a) & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::ManualWrap);
    option.setTextDirection(direction);
    line.text = QStaticText(shown);
    line.text.setTextFormat(Qt::PlainText);
    line.text.setTextOption(option);
    line.text.setTextWidth(box.width());
    line.text.prepare(QTransform(), font);
    // Placed as QStyle::alignedRect places the laid-out line: on whole
    // pixels, each half taken apart.
    const int lineHeight = static_cast<int>(std::ceil(fm.ascent() + fm.descent()));
    int y = box.top();
    if (a & Qt::AlignBottom)
        y = box.top() + box.height() - lineHeight;
    else if (!(a & Qt::AlignTop))
        y = box.top() + box.height() / 2 - lineHeight / 2;
    line.at = QPointF(box.left(), y);
    return line;
}

namespace {
// The layouts of the lines painted, kept for every list of the program: the
// catalogues are the same in each chart, so a new chart's lists paint their
// lines from what an earlier one laid out.  A line is laid out again when its
// box, font, alignment, direction or margin is not the one it was laid out for.
struct LineKey {
    QString text;
    QSize box;
    bool operator==(const LineKey& other) const { return box == other.box && text == other.text; }
};
size_t qHash(const LineKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.text, k.box.width(), k.box.height());
}
struct Laid {
    bool made = false;
    Qt::Alignment alignment;
    QFont font;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    int margin = 0;
    ItemLine line;
};
QHash<LineKey, Laid>& keptLines()
{
    // Never destroyed: its fonts and laid-out texts would otherwise go after
    // the application has closed the font engines they hold.
    static auto* kept = new QHash<LineKey, Laid>;
    return *kept;
}

} // namespace

const ItemLine& keptItemLine(const QString& text, const QSize& box, Qt::Alignment alignment, const QFont& font,
                             Qt::LayoutDirection direction, const QWidget* widget)
{
    QHash<LineKey, Laid>& kept = keptLines();
    if (kept.size() > 8192)
        kept.clear();
    const QStyle* style = widget ? widget->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget);
    Laid& laid = kept[LineKey{text, box}];
    if (!laid.made || laid.alignment != alignment || laid.font != font || laid.direction != direction || laid.margin != margin) {
        laid.made = true;
        laid.alignment = alignment;
        laid.font = font;
        laid.direction = direction;
        laid.margin = margin;
        laid.line = layItemLine(text, box, alignment, font, direction, widget);
    }
    return laid.line;
}

QPalette::ColorGroup itemTextGroup(const QStyleOptionViewItem& o)
{
    QPalette::ColorGroup group = o.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(o.state & QStyle::State_Active))
        group = QPalette::Inactive;
    return group;
}

void drawItemText(QPainter* p, const QStyleOptionViewItem& o, const QRect& box, const QWidget* w)
{
    if (o.text.isEmpty())
        return;
    p->setPen(o.palette.color(itemTextGroup(o), o.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    p->setFont(o.font);
    const ItemLine& line = keptItemLine(o.text, box.size(), o.displayAlignment, o.font, o.direction, w);
    p->drawStaticText(box.topLeft() + line.at, line.text);
}

void drawItemFocusFrame(QPainter* p, const QStyleOptionViewItem& o, const QStyle* style, const QWidget* w)
{
    if (!(o.state & QStyle::State_HasFocus))
        return;
    QStyleOptionFocusRect frame;
    frame.QStyleOption::operator=(o);
    frame.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &o, w);
    frame.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
    const QPalette::ColorGroup group = o.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    frame.backgroundColor = o.palette.color(group, o.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Window);
    style->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, p, w);
}

void paintItemsThroughDelegate(bool on) { throughDelegate = on; }
bool itemsPaintedThroughDelegate() { return throughDelegate; }

} // namespace ui
