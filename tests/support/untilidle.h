#pragma once
// Runs the event loop until nothing is left for it to do now.

#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace testsupport {

// Counts the events delivered to any object while it is installed.
class EventsDelivered : public QObject {
public:
    EventsDelivered() { QCoreApplication::instance()->installEventFilter(this); }
    ~EventsDelivered() override { QCoreApplication::instance()->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent*) override
    {
        ++count;
        return false;
    }
};

// Whether a timer of the program fires at once or within a millisecond (a
// timer of no interval, a window's "one tick later").
inline bool timerDueNow()
{
    QList<QTimer*> timers = QCoreApplication::instance()->findChildren<QTimer*>();
    for (QWidget* w : QApplication::topLevelWidgets())
        timers += w->findChildren<QTimer*>();
    for (const QTimer* t : timers)
        if (t->isActive() && t->remainingTime() <= 1)
            return true;
    return false;
}

} // namespace testsupport

// Delivers what is waiting, round after round, until a round finds nothing
// to deliver and no timer is due: no posted event (the layouts and repaints
// asked for, a deletion, a queued call), no event of the window system, no
// timer of no interval or of a millisecond.  What a round delivers may ask
// for more, which the next round delivers.  A loop that never goes idle (a
// timer of no interval started again each time it fires) fails the test
// once `boundMs` have passed.  Timers that wait longer are not waited for.
inline void untilIdle(int boundMs = 10000)
{
    testsupport::EventsDelivered delivered;
    const QDeadlineTimer bound(boundMs);
    for (;;) {
        delivered.count = 0;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (delivered.count == 0 && !testsupport::timerDueNow())
            return;
        if (bound.hasExpired()) {
            ADD_FAILURE() << "the event loop was still busy after " << boundMs << " ms";
            return;
        }
    }
}
