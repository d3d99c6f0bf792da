#pragma once
// The keys every window treats alike, whatever control has the focus.  The
// program's application object applies them before a key reaches the
// control (app/errors.h), so that one rule holds in every window:
// - Enter (or the keypad's Enter) on a focused button presses it, as Space
//   does;
// - in a many-line box Tab moves on as in the other boxes, and Ctrl+Tab
//   types a tab.

#include <QEvent>

class QObject;
class QWidget;

namespace ui {

// Applies the rules to a key on its way to `receiver`; true when a rule
// took the key (it goes no further).
bool applyKeyRules(QObject* receiver, QEvent* event);

// Whether a key on its way to `target` is meant for `window`: the target is
// one of the window's own controls (a dialog opened over the window is a
// window of its own, whatever its parent) and no modal dialog is open over
// the window.  Application-wide key filters ask it before they act.
bool keyMeantFor(const QObject* target, const QWidget* window);

// Whether a control is a box: a text box, a many-line box, a spin box or a
// list box.
bool isBox(const QWidget* w);
// The first box of a window's tab order that is shown and enabled; where the
// window has none, its first control that takes the focus.
QWidget* firstBox(QWidget* window);
// A window opens with the keys going to one of its boxes: where none of its
// controls holds the focus (a child window of the work area is given none
// of its own), the first box of its tab order takes it.
void focusFirstBox(QWidget* window);
// The same for a window of its own (a dialog) that holds a box, as it
// shows, after its own opening had its say: called by the application
// object with every event it delivered.
void windowShown(QObject* receiver, const QEvent* event);

} // namespace ui
