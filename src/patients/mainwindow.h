#pragma once
// What the patient windows need of the main window, found by name so that
// they do not depend on the main window's code: its work area, the enabled
// state of its patient menus and the Inquiry pop-up.

#include <QString>

class QMdiArea;
class QPoint;
class QWidget;

namespace patients::mainwin {

// The main window "mdiOrMenu", or nullptr when there is none (tests).
QWidget* window();
// Its work area (where child windows live), or nullptr.
QMdiArea* workArea();

// Enables or disables the menu item (or menu) named `name`; nothing happens
// when the main window has none of that name.
void setMenuEnabled(const QString& name, bool enabled);
// Pops the menu named `name` up at a screen position.
void popupMenu(const QString& name, const QPoint& globalPos);

// Shows `w` as a maximised child of `area` (or on its own without one) and
// brings it forward.
void showChild(QWidget* w, QMdiArea* area);
void bringForward(QWidget* w);

} // namespace patients::mainwin
