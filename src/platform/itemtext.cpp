#include "platform/itemtext.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QRect>
#include <QStyle>
#include <QTextOption>
#include <QWidget>
#include <cmath>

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

ItemLine layItemLine(const QString& text, const QSize& size, Qt::Alignment a, const QFont& font,
                     Qt::LayoutDirection direction, const QWidget* widget)
{
    ItemLine line;
    const int margin = textMargin(widget);
    const QRect box = QRect(QPoint(0, 0), size).adjusted(margin, 0, -margin, 0);
    const QFontMetricsF fm(font);
    QString shown = unpadded(text, font, box.width());
    if (fm.horizontalAdvance(shown) > box.width()) {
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

void paintItemsThroughDelegate(bool on) { throughDelegate = on; }
bool itemsPaintedThroughDelegate() { return throughDelegate; }

} // namespace ui
