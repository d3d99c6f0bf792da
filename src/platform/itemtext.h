#pragma once
// An item's text of one line, measured as the item views' style lays it
// out: inside the focus frame's margin, blanks padding it on the right
// dropped first when it is too wide.

#include <QFont>
#include <QFontMetricsF>
#include <QString>

class QWidget;

namespace ui {

// The width of `text` drawn in `font`, as QFontMetricsF measures it (tabs
// stopping where the style's layout stops them), blanks padding it on the
// right not counted.
double textWidth(const QString& text, const QFont& font);
double textWidth(const QString& text, const QFontMetricsF& metrics);

// The text an item's box `width` pixels wide lays out: `text` itself, or
// without the blanks padding it on the right when it is too wide with them.
QString unpadded(const QString& text, const QFont& font, int width);

// The width, in pixels, that an item's box needs in the widget's style for
// `text` to be read whole in `font` (blanks padding it on the right not
// counted).
int itemWidthFor(const QString& text, const QFont& font, const QWidget* widget);

} // namespace ui
