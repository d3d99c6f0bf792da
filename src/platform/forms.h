#pragma once
// The program's loaded windows, in the order they were loaded.  A window
// registers itself when it is created; it leaves the list when destroyed.

#include <QList>
#include <QWidget>

namespace ui {
void registerForm(QWidget* w);
QList<QWidget*> loadedForms();
// Unloads one window: closes it and destroys it.
void unloadForm(QWidget* w);
}
