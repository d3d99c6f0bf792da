/*
 * Finds the main window among the top-level widgets by its object name and works on its menus and
 * work area through child look-ups. The menu functions do nothing when the window is not found,
 * while showChild falls back to a separate window when it gets no area.
 */
#include "patients/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace patients::mainwin {

QWidget* window()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("mdiOrMenu"))
            return w;
    return nullptr;
}

QMdiArea* workArea()
{
    QWidget* main = window();
    return main ? main->findChild<QMdiArea*>() : nullptr;
}

void setMenuEnabled(const QString& name, bool enabled)
{
    QWidget* main = window();
    if (!main)
        return;
    for (QObject* o : main->findChildren<QObject*>(name)) {
        // A menu is switched through its own action, which greys its title in the menu bar as
        // well.
        if (auto* a = qobject_cast<QAction*>(o))
            a->setEnabled(enabled);
        else if (auto* m = qobject_cast<QMenu*>(o))
            m->menuAction()->setEnabled(enabled);
    }
}

void popupMenu(const QString& name, const QPoint& globalPos)
{
    QWidget* main = window();
    if (!main)
        return;
    QMenu* menu = main->findChild<QMenu*>(name);
    if (!menu)
        if (auto* a = main->findChild<QAction*>(name))
            menu = a->menu();
    if (menu)
        menu->popup(globalPos);
}

void showChild(QWidget* w, QMdiArea* area)
{
    if (area) {
        // The area wraps the widget in a subwindow that becomes its parent; closing that deletes
        // both, and bringForward recognises a child window by this parent.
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

} // namespace patients::mainwin
