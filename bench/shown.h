#pragma once
// A window "shown" as the nurse sees it: what the window system does after a
// change on screen.  The update requests that the change posted are delivered,
// so that every widget whose look changed is painted into the window's backing
// store and flushed; nothing is painted twice, and nothing is left pending.

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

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

// Paints what is pending on screen (the posted update requests), as the
// event loop does next; gives the number of widgets painted.
inline int paintPending(QWidget* window)
{
    PaintsOf painted(window);
    QCoreApplication::sendPostedEvents();
    return painted.paints();
}

} // namespace benchkit
