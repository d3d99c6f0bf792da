#include "platform/itemtext.h"

#include <QFontMetricsF>
#include <QStyle>
#include <QWidget>
#include <cmath>

namespace ui {

namespace {
QString withoutPadding(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.left(end);
}

int textMargin(const QWidget* widget) { return widget->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1; }
} // namespace

double textWidth(const QString& text, const QFontMetricsF& metrics) { return metrics.horizontalAdvance(withoutPadding(text)); }

double textWidth(const QString& text, const QFont& font) { return textWidth(text, QFontMetricsF(font)); }

QString unpadded(const QString& text, const QFont& font, int width)
{
    // Blanks that pad a text on the right (a heading of a format string) are
    // not worth cutting its letters for.
    if (!text.endsWith(QLatin1Char(' ')) || QFontMetricsF(font).horizontalAdvance(text) <= width)
        return text;
    return withoutPadding(text);
}

int itemWidthFor(const QString& text, const QFont& font, const QWidget* widget)
{
    return static_cast<int>(std::ceil(textWidth(text, font))) + 2 * textMargin(widget);
}

} // namespace ui
