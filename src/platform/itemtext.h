#pragma once
// One line of an item's text laid out once and drawn again and again, as the
// item views lay it out each time they paint it: inside the focus frame's
// margin, cut short with an ellipsis when too wide, centred on the line
// height unless aligned to the top or bottom.  Long lists keep their lines'
// layouts so that painting them again shapes no text.

#include <QPointF>
#include <QStaticText>
#include <Qt>

class QFont;
class QSize;
class QString;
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
bool itemsPaintedThroughDelegate();

} // namespace ui
