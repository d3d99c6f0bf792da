#include "core/mainframe.h"

#include <QAction>
#include <QMdiArea>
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

void showChild(QWidget* w, QMdiArea* area)
{
    if (area) {
        QMdiSubWindow* sub = area->addSubWindow(w);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowTitle(w->windowTitle());
        sub->showMaximized();
        area->setActiveSubWindow(sub);
    } else {
        w->show();
    }
    bringForward(w);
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
