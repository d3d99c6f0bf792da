#include "core/mainframe.h"
#include "platform/keyrules.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QMdiArea>
#include <QLayout>
#include <QMdiSubWindow>
#include <QMenu>
#include <QWidget>

namespace core {

namespace {
MainFrame* g_frame = nullptr;
}

MainFrame* mainFrame() { return g_frame; }
void setMainFrame(MainFrame* frame) { g_frame = frame; }
void forgetMainFrame(MainFrame* frame)
{
    if (g_frame == frame)
        g_frame = nullptr;
}

void MainFrame::setMenuEnabled(const QString& name, bool enabled)
{
    QWidget* main = frameWidget();
    if (!main)
        return;
    for (QObject* o : main->findChildren<QObject*>(name)) {
        if (auto* a = qobject_cast<QAction*>(o))
            a->setEnabled(enabled);
        else if (auto* m = qobject_cast<QMenu*>(o))
            m->menuAction()->setEnabled(enabled);
    }
}

void MainFrame::popupMenu(const QString& name, const QPoint& globalPos)
{
    QWidget* main = frameWidget();
    if (!main)
        return;
    QMenu* menu = main->findChild<QMenu*>(name);
    if (!menu)
        if (auto* a = main->findChild<QAction*>(name))
            menu = a->menu();
    if (menu)
        menu->popup(globalPos);
}

QWidget* mainFrameWidget() { return g_frame ? g_frame->frameWidget() : nullptr; }
QMdiArea* mainWorkArea() { return g_frame ? g_frame->workArea() : nullptr; }

void setMenuEnabled(const QString& name, bool enabled)
{
    if (g_frame)
        g_frame->setMenuEnabled(name, enabled);
}

void popupMenu(const QString& name, const QPoint& globalPos)
{
    if (g_frame)
        g_frame->popupMenu(name, globalPos);
}

struct OpenerPlace::Saved {
    QPointer<QMdiArea> area;
    QPointer<QMdiSubWindow> child;
    QPointer<QWidget> window;
    QPointer<QWidget> focus;
};

OpenerPlace::OpenerPlace(QMdiArea* area) : m_saved(std::make_shared<Saved>())
{
    m_saved->area = area;
    m_saved->child = area ? area->activeSubWindow() : nullptr;
    m_saved->window = QApplication::activeWindow();
    m_saved->focus = QApplication::focusWidget();
}

OpenerPlace::OpenerPlace(QWidget* window) : m_saved(std::make_shared<Saved>())
{
    m_saved->window = window;
    m_saved->focus = window ? window->focusWidget() : nullptr;
}

void OpenerPlace::returnOnClose(QObject* closing) const
{
    if (!closing)
        return;
    std::shared_ptr<Saved> saved = m_saved;
    QObject::connect(closing, &QObject::destroyed, qApp, [saved] {
        // After the work area has made its own choice of the next window.
        QTimer::singleShot(0, qApp, [saved] {
            if (saved->area && saved->child)
                saved->area->setActiveSubWindow(saved->child);
            else if (saved->window)
                saved->window->activateWindow();
            if (saved->focus && saved->focus->isVisible() && saved->focus->isEnabled())
                saved->focus->setFocus(Qt::OtherFocusReason);
        });
    });
}

void showChild(QWidget* w, QMdiArea* area)
{
    const OpenerPlace opener(area);
    // The keys go to the window's first box as it opens, unless its own
    // opening put them elsewhere (the work area would give them to its
    // first control).
    ui::focusFirstBox(w);
    if (area) {
        QMdiSubWindow* sub = area->addSubWindow(w);
        // Maximised, yet never squeezed below what the window's layout
        // needs: on a work area smaller than that the area scrolls.
        if (QLayout* frame = sub->layout())
            frame->setSizeConstraint(QLayout::SetMinimumSize);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowTitle(w->windowTitle());
        sub->showMaximized();
        area->setActiveSubWindow(sub);
        opener.returnOnClose(sub);
    } else {
        w->show();
        opener.returnOnClose(w);
    }
    bringForward(w);
    ui::focusFirstBox(w);
    // The keys go to the window the nurse opened, without a click, also
    // where no window manager gives its window the keyboard.
    QWidget* top = w->window();
    if (top->isVisible() && !QApplication::activeModalWidget() && QApplication::activeWindow() != top)
        top->activateWindow();
}

void bringForward(QWidget* w)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
        if (sub->mdiArea())
            sub->mdiArea()->setActiveSubWindow(sub);
        sub->raise();
        return;
    }
    w->raise();
    w->activateWindow();
}

} // namespace core
