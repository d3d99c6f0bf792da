#include "platform/itemtext.h"

#include <QFontMetricsF>
#include <QHash>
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

namespace {
// The texts of the lists measured once for the program: a list read again,
// or another list of the same catalogue, dates or names, measures only its
// new texts.  One font at a time (the lists share theirs).  Never
// destroyed: its font would otherwise go after the application.
struct Measured {
    QFont font;
    QHash<QString, double> widths;
};
Measured& measured()
{
    static auto* kept = new Measured;
    return *kept;
}
} // namespace

double textWidth(const QString& text, const QFont& font)
{
    Measured& kept = measured();
    if (font != kept.font || kept.widths.size() >= 50000) {
        kept.widths.clear();
        kept.font = font;
    }
    if (const auto it = kept.widths.constFind(text); it != kept.widths.cend())
        return *it;
    const double width = QFontMetricsF(font).horizontalAdvance(withoutPadding(text));
    kept.widths.insert(text, width);
    return width;
}

void forgetMeasuredTexts() { measured().widths.clear(); }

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
