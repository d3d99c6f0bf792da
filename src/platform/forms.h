#pragma once
// The program's loaded windows, in the order they were loaded.  A window
// registers itself when it is created; it leaves the list when destroyed.

#include <QList>
#include <QWidget>

namespace ui {

// A window with unload handling of its own (putting a selection back,
// releasing a report ...).  unloadForm() runs it before the window closes;
// an error it throws reaches unloadForm's caller and the window stays loaded.
class UnloadHandler {
public:
    virtual ~UnloadHandler() = default;
    virtual void Form_Unload() = 0;
};

void registerForm(QWidget* w);
QList<QWidget*> loadedForms();
// Unloads one window: its unload handling, then it is closed and destroyed.
// False when the window refused to close (it stays loaded).
bool unloadForm(QWidget* w);
// Destroys a window without asking it (shut-down, after a failed unload).
void destroyForm(QWidget* w);
// Places a window of fixed size in the middle of the screen (not of the
// window it is opened over).
void centreOnScreen(QWidget* w);

} // namespace ui
