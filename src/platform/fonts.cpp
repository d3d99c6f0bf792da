#include "platform/fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>

namespace ui {

QFont defaultFont()
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    return f;
}

void installFonts()
{
    for (const FontMapping& m : kFontMappings)
        QFont::insertSubstitution(QLatin1String(m.named), QLatin1String(m.drawnWith));
    QApplication::setFont(defaultFont());
}

FontsReadAhead::FontsReadAhead()
{
    // The font database may be read from any thread; the first text the
    // interface thread measures waits for the reading under the database's
    // own lock instead of doing it again.
    m_reading = std::thread([font = QApplication::font()] {
        QFontDatabase::families();
        QFontMetrics(font).height();
    });
}

FontsReadAhead::~FontsReadAhead()
{
    if (m_reading.joinable())
        m_reading.join();
}

} // namespace ui
