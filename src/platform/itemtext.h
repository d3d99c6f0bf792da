#pragma once
// One line of an item's text laid out once and drawn again and again, as the
// item views lay it out each time they paint it: inside the focus frame's
// margin, cut short with an ellipsis when too wide (blanks padding it on
// the right are dropped first), centred on the line
// height unless aligned to the top or bottom.  Long lists keep their lines'
// layouts so that painting them again shapes no text.

#include <QPointF>
#include <QString>
#include <QStaticText>
#include <Qt>

class QFont;
class QSize;
class QWidget;

namespace ui {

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

// The text an item's box `width` pixels wide lays out: `text` itself, or
// without the blanks padding it on the right when it is too wide with them.
QString unpadded(const QString& text, const QFont& font, int width);

// The width, in pixels, that an item's box needs in the widget's style for
// `text` to be read whole in `font` (blanks padding it on the right not
// counted).
int itemWidthFor(const QString& text, const QFont& font, const QWidget* widget);
bool itemsPaintedThroughDelegate();

} // namespace ui
