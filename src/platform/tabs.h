#pragma once
// Tabs a window keeps from the nurse.

class QTabWidget;

namespace ui {

// Hides tab `index` of `tabs` and takes it out of the tab bar's own moves:
// Ctrl+Tab, Ctrl+Shift+Tab, the arrow keys and the wheel pass over a
// disabled tab, not over a hidden one, so the tab is disabled too.
void hideTab(QTabWidget* tabs, int index);

} // namespace ui
