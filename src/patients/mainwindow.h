#pragma once
// The patient windows' names for what they need of the main window (its work
// area, the enabled state of its patient menus and the Inquiry pop-up): the
// main frame of core/mainframe.h.

#include "core/mainframe.h"

namespace patients::mainwin {

inline QWidget* window() { return core::mainFrameWidget(); }
inline QMdiArea* workArea() { return core::mainWorkArea(); }
inline void setMenuEnabled(const QString& name, bool enabled) { core::setMenuEnabled(name, enabled); }
inline void popupMenu(const QString& name, const QPoint& globalPos) { core::popupMenu(name, globalPos); }
inline void showChild(QWidget* w, QMdiArea* area) { core::showChild(w, area); }
inline void bringForward(QWidget* w) { core::bringForward(w); }

} // namespace patients::mainwin
