#pragma once
// Key preview for the small windows of the shared services: the window sees
// every key of its controls first, as the hospital's windows do.

#include <QKeyEvent>
#include <QWidget>

namespace core {

// Makes `form` the event filter of every control it holds now.
void installKeyPreview(QWidget* form);

// The apostrophe, which the windows discard as it is typed.
inline bool isApostrophe(const QKeyEvent* e) { return e->text() == QLatin1String("'"); }
inline bool isEnter(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

} // namespace core
