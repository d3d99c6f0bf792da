#include "platform/keyrules.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

namespace ui {

namespace {

bool isEnter(const QKeyEvent& k) { return k.key() == Qt::Key_Return || k.key() == Qt::Key_Enter; }

// Enter on a push button or a picture button presses it.  A held key
// presses it once.
bool enterOnButton(QObject* receiver, const QKeyEvent& k)
{
    if (!isEnter(k) || (k.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    auto* button = qobject_cast<QAbstractButton*>(receiver);
    if (!button || !(qobject_cast<QPushButton*>(button) || qobject_cast<QToolButton*>(button)))
        return false;
    if (!button->isEnabled() || !button->isVisible())
        return false;
    if (!k.isAutoRepeat())
        button->click();
    return true;
}

// Tab and Ctrl+Tab in a many-line box.
bool tabInManyLineBox(QObject* receiver, const QKeyEvent& k)
{
    if (k.key() != Qt::Key_Tab && k.key() != Qt::Key_Backtab)
        return false;
    auto* plain = qobject_cast<QPlainTextEdit*>(receiver);
    auto* rich = plain ? nullptr : qobject_cast<QTextEdit*>(receiver);
    if (!plain && !rich)
        return false;
    const Qt::KeyboardModifiers mods = k.modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier && k.key() == Qt::Key_Tab) {
        const bool readOnly = plain ? plain->isReadOnly() : rich->isReadOnly();
        if (readOnly)
            return false;
        if (plain)
            plain->insertPlainText(QStringLiteral("\t"));
        else
            rich->insertPlainText(QStringLiteral("\t"));
        return true;
    }
    if (mods & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    // Tab and Shift+Tab go on to the box's own handling, which moves the
    // focus once the box lets Tab change it.
    if (plain)
        plain->setTabChangesFocus(true);
    else
        rich->setTabChangesFocus(true);
    return false;
}

} // namespace

bool applyKeyRules(QObject* receiver, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !receiver)
        return false;
    const auto& k = *static_cast<const QKeyEvent*>(event);
    return enterOnButton(receiver, k) || tabInManyLineBox(receiver, k);
}

bool keyMeantFor(const QObject* target, const QWidget* window)
{
    if (!target || !window || !target->isWidgetType())
        return false;
    const QWidget* top = static_cast<const QWidget*>(target)->window();
    if (top != window->window())
        return false;
    const QWidget* modal = QApplication::activeModalWidget();
    return !modal || modal == top;
}

bool isBox(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w)
           || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w);
}

QWidget* firstBox(QWidget* window)
{
    if (!window)
        return nullptr;
    QWidget* firstControl = nullptr;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (!window->isAncestorOf(w) || !w->isVisibleTo(window) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (isBox(w))
            return w;
        if (!firstControl)
            firstControl = w;
    }
    return firstControl;
}

void focusFirstBox(QWidget* window)
{
    if (!window)
        return;
    const auto takesKeys = [window](const QWidget* f) {
        return f && (f == window || window->isAncestorOf(f)) && f->isVisibleTo(window) && f->isEnabled()
               && f->focusPolicy() != Qt::NoFocus && (f != window || window->isWindow());
    };
    // The keys already in the window stay where they are.
    if (takesKeys(window->window()->focusWidget()))
        return;
    // Where the window's own opening put them, else its first box.
    QWidget* own = window->focusWidget();
    QWidget* target = takesKeys(own) ? own : firstBox(window);
    if (target)
        target->setFocus(Qt::TabFocusReason);
}

void windowShown(QObject* receiver, const QEvent* event)
{
    if (event->type() != QEvent::Show || !receiver->isWidgetType())
        return;
    auto* w = static_cast<QWidget*>(receiver);
    if (!w->isWindow() || w->testAttribute(Qt::WA_ShowWithoutActivating) || w->windowType() == Qt::ToolTip
        || w->windowType() == Qt::Popup || w->windowType() == Qt::SplashScreen)
        return;
    // A window without a box is left to the window system's own choice,
    // made as it activates the window.
    if (isBox(firstBox(w)))
        focusFirstBox(w);
}

} // namespace ui
