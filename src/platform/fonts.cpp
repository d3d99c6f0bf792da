#include "platform/fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>

#if defined(NURSE_HAVE_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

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

namespace {
// The reading of the font configuration, until FontsReadAhead takes it over;
// a program that never makes one waits for it when it ends.
struct ConfigurationReading {
    std::thread thread;
    ~ConfigurationReading()
    {
        if (thread.joinable())
            thread.join();
    }
};
ConfigurationReading& configurationReading()
{
    static ConfigurationReading r;
    return r;
}
} // namespace

void readFontConfigurationAhead()
{
#if defined(NURSE_HAVE_FONTCONFIG)
    std::thread& t = configurationReading().thread;
    if (!t.joinable())
        t = std::thread([] { FcInit(); });
#endif
}

FontsReadAhead::FontsReadAhead()
{
    // The font database may be read from any thread; the first text the
    // interface thread measures waits for the reading under the database's
    // own lock instead of doing it again.  The font list is read once the
    // configuration is (else both would read it).
    m_reading = std::thread([configuration = std::move(configurationReading().thread), font = QApplication::font()]() mutable {
        if (configuration.joinable())
            configuration.join();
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
