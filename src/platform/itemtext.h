#pragma once
// One line of an item's text laid out once and drawn again and again, as the
// item views lay it out each time they paint it: inside the focus frame's
// margin, cut short with an ellipsis when too wide (blanks padding it on
// the right are dropped first), centred on the line
// height unless aligned to the top or bottom.  Long lists keep their lines'
// layouts so that painting them again shapes no text.

#include <QStringView>
#include <QUtf8StringView>
#include <QFont>
#include <QHash>
#include <QPointF>
#include <QString>
#include <QStaticText>
#include <QStyleOptionViewItem>
#include <Qt>
#include <array>
#include <vector>

class QPainter;
class QSize;
class QStyle;
class QWidget;

namespace ui {

// The widths of a font's characters, each measured once for the program:
// the sum over a text's characters, with two pixels for kerning, is at
// least what the text measures shaped, so a text that surely fits a box is
// not shaped to find out.  The first 256 characters have their own widths,
// the others count as the font's widest.
class CharWidths {
public:
    static const CharWidths& of(const QFont& font);
    // At least the width of `text` in the font.
    double bound(QStringView text) const;
    // The same for a text in UTF-8: each byte past ASCII counts as a
    // character of the widest (a character has at most as many UTF-16 units
    // as bytes), but for a character of two bytes, which is one.
    double bound(QUtf8StringView text) const;
    // The advance of `text` without the blanks that pad it on the right, as
    // QFontMetricsF gives it; a text measured once is not shaped again (a
    // list read again measures the texts it showed), nor made again to be
    // looked up.  A text of plain characters (ASCII but the small letters:
    // numbers, dates, codes, names in capitals) is not shaped at all: its
    // advance is the sum of its characters' and of the kerning of each pair
    // of them, each shaped once for the program, where the font kerns such
    // texts by their pairs alone (found on a sample at the first one).
    double advance(QStringView text) const;
    double advance(QUtf8StringView text) const;
    // The same for a text of plain characters, and -1 for another text (or
    // in a font that kerns beyond pairs): an advance found without shaping.
    double summed(QStringView text) const;
    double summed(QUtf8StringView text) const;

private:
    explicit CharWidths(const QFont& font);
    template <typename Text>
    double plainAdvance(Text text) const;
    bool pairsHold() const;
    double shaped(unsigned first, unsigned second) const;
    double single(unsigned u) const;
    double measureSingle(unsigned u) const;
    double measureKerning(unsigned first, unsigned second) const;
    double width(char32_t u) const
    {
        if (u >= m_advance.size())
            return m_widest;
        const double a = m_advance[u];
        return a >= 0 ? a : measure(u);
    }
    double measure(char32_t u) const;
    QFont m_font;
    double m_widest = 0;
    mutable std::array<double, 256> m_advance;
    // The plain characters' own advances and their pairs' kerning, from
    // the blank on; NaN until shaped.
    mutable std::array<float, 96> m_single;
    mutable std::vector<float> m_kerning;
    mutable signed char m_pairsHold = -1; // not found yet
    mutable QHash<QString, double> m_measured;
    mutable QHash<QByteArray, double> m_measuredUtf8;
};

struct ItemLine {
    QStaticText text;
    QPointF at; // from the top left of the item's text box
};

// `text` (a single line) in a text box of `size`, in the widget's style.
ItemLine layItemLine(const QString& text, const QSize& size, Qt::Alignment alignment, const QFont& font,
                     Qt::LayoutDirection direction, const QWidget* widget);

// The same, kept for the program: a line painted again in any list, at the
// same size and in the same look, is not laid out again.
const ItemLine& keptItemLine(const QString& text, const QSize& box, Qt::Alignment alignment, const QFont& font,
                             Qt::LayoutDirection direction, const QWidget* widget);

// The colour group an item's text is drawn in, as the style takes it.
QPalette::ColorGroup itemTextGroup(const QStyleOptionViewItem& option);
// An item's text of one line in its text `box`, as the style draws it,
// from its kept layout.
void drawItemText(QPainter* painter, const QStyleOptionViewItem& option, const QRect& box, const QWidget* widget);
// An item's focus frame, when it has the focus, as the style draws it over
// the item.
void drawItemFocusFrame(QPainter* painter, const QStyleOptionViewItem& option, const QStyle* style, const QWidget* widget);

// The lists' items drawn through their item delegates and the style as they
// are by default, each time, to compare against.
void paintItemsThroughDelegate(bool on);

// The text an item's box `width` pixels wide lays out: `text` itself, or
// without the blanks padding it on the right when it is too wide with them.
QString unpadded(const QString& text, const QFont& font, int width);

// The width, in pixels, that an item's box needs in the widget's style for
// `text` to be read whole in `font` (blanks padding it on the right not
// counted).
int itemWidthFor(const QString& text, const QFont& font, const QWidget* widget);
bool itemsPaintedThroughDelegate();

} // namespace ui
