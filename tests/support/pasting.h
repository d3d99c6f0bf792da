#pragma once
// A paste as the nurse makes it, through the box's menu: the clipboard's
// text goes in where the caret stands, or over the chosen text.  A box
// tells a paste by the way it came, so a test that means a paste uses one
// of the nurse's ways (this, Ctrl+V, Shift+Insert), never the box's own
// paste() called by the program.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QString>
#include <QWidget>

namespace testsupport {

// Puts `text` on the clipboard and chooses Paste in `box`'s menu (a
// one-line or many-line box); false when the menu has no Paste.
inline bool pasteThroughMenu(QWidget* box, const QString& text)
{
    QApplication::clipboard()->setText(text);
    QContextMenuEvent open(QContextMenuEvent::Keyboard, QPoint(4, 4), box->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(box, &open);
    QAction* paste = nullptr;
    const QList<QMenu*> menus = box->findChildren<QMenu*>();
    for (QMenu* menu : menus)
        for (QAction* a : menu->actions())
            if (menu->isVisible() && a->objectName() == QLatin1String("edit-paste"))
                paste = a;
    if (paste)
        paste->trigger();
    for (QMenu* menu : menus)
        menu->close();
    return paste;
}

} // namespace testsupport
