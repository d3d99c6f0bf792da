#include "platform/boxcheck.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

namespace ui {

namespace {
const char* kCausesValidation = "causesValidation";
}

void setCausesValidation(QWidget* w, bool causes) { w->setProperty(kCausesValidation, causes); }

bool causesValidation(const QWidget* w)
{
    const QVariant v = w->property(kCausesValidation);
    return !v.isValid() || v.toBool();
}

BoxCheck::BoxCheck(QWidget* box, std::function<bool()> check) : QObject(box), m_box(box), m_check(std::move(check))
{
    connect(qApp, &QApplication::focusChanged, this, &BoxCheck::focusChanged);
}

BoxCheck::~BoxCheck()
{
    if (m_swallow)
        m_swallow->removeEventFilter(this);
}

bool BoxCheck::run()
{
    if (m_running || !m_box)
        return true;
    m_running = true;
    bool ok = false;
    try {
        ok = m_check();
    } catch (...) {
        m_running = false;
        throw;
    }
    m_running = false;
    if (!ok && m_box && m_box->isVisible())
        m_box->setFocus(Qt::OtherFocusReason);
    return ok;
}

void BoxCheck::focusChanged(QWidget* old, QWidget* now)
{
    if (m_running || !m_box || old != m_box.data() || !now)
        return;
    // Only a control of the box's own window, and one that causes
    // validation; a message box the check shows is neither.
    if (now->window() != m_box->window() || !causesValidation(now))
        return;
    if (run())
        return;
    // A click that moved the focus arrives right after this: its press and
    // release are dropped.  A move by the keyboard brings no press, and the
    // watch ends with this round of events.
    if (now == m_box.data())
        return;
    if (m_swallow)
        m_swallow->removeEventFilter(this);
    m_swallow = now;
    m_pressed = false;
    now->installEventFilter(this);
    QTimer::singleShot(0, this, [this] {
        if (m_swallow && !m_pressed) {
            m_swallow->removeEventFilter(this);
            m_swallow.clear();
        }
    });
}

bool BoxCheck::eventFilter(QObject* watched, QEvent* e)
{
    if (watched != m_swallow.data())
        return false;
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        m_pressed = true;
        return true;
    case QEvent::MouseButtonRelease:
        m_swallow->removeEventFilter(this);
        m_swallow.clear();
        return true;
    default:
        return false;
    }
}

} // namespace ui
