#pragma once
// A window "shown" as the nurse sees it: after a change on screen the event
// loop runs until it has nothing left to do.  The update requests the change
// posted are delivered and painted, the window system's own events (the
// window exposed and activated, the focus moved) are handled and whatever
// they asked to be painted is painted too, the timers that are due are run;
// only then is the nurse's next key taken.

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFont>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <vector>

// Under callgrind (--collect-atstart=no) the timed parts of a shown path are
// counted on their own: the program's runs (the path until the event loop is
// idle) are dumped as "program shown", the plain Qt window's as "qt floor";
// the first run of each, untimed (its first-time work), is not counted.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT do {} while (0)
#define CALLGRIND_DUMP_STATS_AT(x) do {} while (0)
#endif

namespace benchkit {

// Counts the widgets of `window` painted while it lives.
class PaintsOf : public QObject {
public:
    explicit PaintsOf(QWidget* window) : m_window(window) { QCoreApplication::instance()->installEventFilter(this); }
    ~PaintsOf() override { QCoreApplication::instance()->removeEventFilter(this); }
    int paints() const { return m_paints; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == m_window)
            ++m_paints;
        return false;
    }

private:
    QWidget* m_window;
    int m_paints = 0;
};

// The moment between two keys of the nurse: the process idle, its caches
// cooling, as before each of her keys.
inline void nurseTyping()
{
    QEventLoop typing;
    QTimer::singleShot(12, &typing, &QEventLoop::quit);
    typing.exec();
}

// Runs the event loop until a pass over everything pending delivers no event
// at all; gives the events delivered.  (A pass of the loop handles the posted
// events and the window system's, and runs the timers that are due.)
inline int runUntilIdle()
{
    struct Delivered : QObject {
        int n = 0;
        bool eventFilter(QObject*, QEvent*) override
        {
            ++n;
            return false;
        }
    } delivered;
    QCoreApplication::instance()->installEventFilter(&delivered);
    QEventLoop loop;
    int total = 0;
    // A bound against a widget that keeps asking for more (an animation):
    // no window of the program does.
    for (int pass = 0; pass < 1000; ++pass) {
        delivered.n = 0;
        loop.processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (delivered.n == 0)
            break;
        total += delivered.n;
    }
    QCoreApplication::instance()->removeEventFilter(&delivered);
    return total;
}

// Shows what is pending on screen as the event loop does: runs it until idle
// and gives the number of widgets of `window` painted.
inline int paintPending(QWidget* window)
{
    PaintsOf painted(window);
    runUntilIdle();
    return painted.paints();
}

// Every printable character of the fonts the program's widgets have (each
// plain and bold) drawn once at each quarter of a pixel, as a nurse's
// session has long drawn them.  A glyph is rendered the first time it is
// drawn at a place within its pixel and kept for the process: without this
// a benchmark's program runs render the glyphs of their new texts, and the
// plain window timed after them finds every one of them rendered.
inline void drawEveryCharacter()
{
    std::vector<QFont> fonts;
    auto add = [&](QFont f) {
        for (bool bold : {false, true}) {
            f.setBold(bold);
            if (std::find(fonts.begin(), fonts.end(), f) == fonts.end())
                fonts.push_back(f);
        }
    };
    add(QApplication::font());
    for (const QWidget* w : QApplication::allWidgets())
        add(w->font());
    QString characters;
    for (char c = ' '; c <= '~'; ++c)
        characters += QLatin1Char(c);
    struct Sheet : QWidget {
        std::vector<QFont> fonts;
        QString text;
        void paintEvent(QPaintEvent*) override
        {
            QPainter p(this);
            qreal y = 0;
            for (const QFont& f : fonts) {
                p.setFont(f);
                for (int quarter = 0; quarter < 4; ++quarter) {
                    y += 24;
                    p.drawText(QPointF(quarter / 4.0, y), text);
                }
            }
        }
    };
    auto sheet = std::make_unique<Sheet>();
    sheet->fonts = fonts;
    sheet->text = characters;
    sheet->setAttribute(Qt::WA_DontShowOnScreen);
    sheet->resize(1600, static_cast<int>(fonts.size()) * 4 * 24 + 24);
    sheet->show();
    runUntilIdle();
}

} // namespace benchkit
