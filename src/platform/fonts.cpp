/*
 * Maps the named fonts to substitutes, sets the application font, and has a background thread load
 * the fontconfig configuration, whose end is waited for through a shared future.
 */
#include "platform/fonts.h"

#include <QApplication>
#include <future>
#include <thread>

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
// The reading of the font configuration; `read` is ready once it is done.  A
// program waits for the thread when it ends.
struct ConfigurationReading {
    std::thread thread;
    std::shared_future<void> read;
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
    ConfigurationReading& r = configurationReading();
    // The thread stays joinable until the static is destroyed at exit, so a second call starts
    // nothing.
    if (r.thread.joinable())
        return;
    std::packaged_task<void()> reading([] { FcInit(); });
    // The future is taken first, since the next line moves the task away.
    r.read = reading.get_future().share();
    r.thread = std::thread(std::move(reading));
#endif
}

void waitForFontConfiguration()
{
    const std::shared_future<void>& read = configurationReading().read;
    // When no reading was started the future has no state, and waiting on it would be undefined.
    if (read.valid())
        read.wait();
}

} // namespace ui
