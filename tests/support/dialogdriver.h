#pragma once
// Drives modal windows from tests.  Queue one action per expected showing;
// each time a window with that objectName is shown, the next action runs on
// it as soon as its modal loop is running.  A modal dialog shown with no
// action queued for it is recorded and closed, so a test never hangs.
// Windows shown without a modal loop (show()) are left alone.

#include "core/globals.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>

namespace testsupport {

class DialogDriver : public QObject {
public:
    using Action = std::function<void(QWidget&)>;

    DialogDriver() { qApp->installEventFilter(this); }
    ~DialogDriver() override { qApp->removeEventFilter(this); }

    DialogDriver& on(const QString& objectName, Action action)
    {
        m_queue.push_back({objectName, std::move(action)});
        return *this;
    }
    int pending() const { return static_cast<int>(m_queue.size()); }
    // Drops the actions queued for showings that never came.
    void clear() { m_queue.clear(); }
    // Windows shown with no action queued for them.
    const QStringList& unexpected() const { return m_unexpected; }
    // objectNames of every window shown, in order.
    const QStringList& shown() const { return m_shown; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Show || !o->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(o);
        auto* dialog = qobject_cast<QDialog*>(w);
        if (!w->isWindow() || !dialog || !w->isModal())
            return false;
        m_shown << w->objectName();
        if (!m_queue.empty() && m_queue.front().first == w->objectName()) {
            Action a = std::move(m_queue.front().second);
            m_queue.pop_front();
            QPointer<QWidget> guard(w);
            QTimer::singleShot(0, w, [guard, a] {
                if (guard)
                    a(*guard);
            });
        } else {
            m_unexpected << w->objectName();
            QPointer<QDialog> guard(dialog);
            QTimer::singleShot(0, dialog, [guard] {
                if (guard)
                    guard->done(QDialog::Rejected);
            });
        }
        return false;
    }

private:
    std::deque<std::pair<QString, Action>> m_queue;
    QStringList m_unexpected;
    QStringList m_shown;
};

// Types into the named line box of a window.
inline void typeInto(QWidget& w, const char* box, const QString& text)
{
    auto* t = w.findChild<QLineEdit*>(QString::fromLatin1(box));
    t->setFocus();
    QTest::keyClicks(t, text);
}

// The validation dialogs: types the user ID and password (and a reason when
// given) and presses Enter in the password box.
inline DialogDriver::Action signAs(const QString& user, const QString& password, const QString& reason = QString())
{
    return [=](QWidget& w) {
        typeInto(w, "txtUserID", user);
        typeInto(w, "txtAccessCode", password);
        if (!reason.isNull())
            if (auto* r = w.findChild<QPlainTextEdit*>(QStringLiteral("txtRemarks")))
                r->setPlainText(reason);
        QTest::keyClick(w.findChild<QLineEdit*>(QStringLiteral("txtAccessCode")), Qt::Key_Return);
    };
}

// Presses Esc in the first box of the window.
inline DialogDriver::Action pressEscape()
{
    return [](QWidget& w) {
        QWidget* target = w.focusWidget() ? w.focusWidget() : &w;
        QTest::keyClick(target, Qt::Key_Escape);
    };
}

} // namespace testsupport
