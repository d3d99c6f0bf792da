#pragma once
// An item's text of one line, measured and laid out as the item views' style
// lays it out: inside the focus frame's margin, cut short with an ellipsis
// when too wide (blanks padding it on the right are dropped first), centred
// on the line height unless aligned to the top or bottom.

#include <QFont>
#include <QPointF>
#include <QString>
#include <QStaticText>
#include <Qt>

class QSize;
class QWidget;

namespace ui {

// The width of `text` drawn in `font`, as QFontMetricsF measures it (tabs
// stopping where the style's layout stops them), blanks padding it on the
// right not counted.  A text measured once is not measured again.
double textWidth(const QString& text, const QFont& font);
// Every text is measured anew (for timing a list of new texts).
void forgetMeasuredTexts();

// The text an item's box `width` pixels wide lays out: `text` itself, or
// without the blanks padding it on the right when it is too wide with them.
QString unpadded(const QString& text, const QFont& font, int width);

// The width, in pixels, that an item's box needs in the widget's style for
// `text` to be read whole in `font` (blanks padding it on the right not
// counted).
int itemWidthFor(const QString& text, const QFont& font, const QWidget* widget);

struct ItemLine {
    QStaticText text;
    QPointF at; // from the top left of the item's text box
};

// `text` (a single line) in a text box of `size`, in the widget's style.
ItemLine layItemLine(const QString& text, const QSize& size, Qt::Alignment alignment, const QFont& font,
                     Qt::LayoutDirection direction, const QWidget* widget);

// The lists' items drawn through their item delegates and the style as they
// are by default, each time, to compare against.
void paintItemsThroughDelegate(bool on);
bool itemsPaintedThroughDelegate();

} // namespace ui
