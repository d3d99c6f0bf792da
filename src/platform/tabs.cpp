#include "platform/tabs.h"

#include <QTabBar>
#include <QTabWidget>

namespace ui {

void hideTab(QTabWidget* tabs, int index)
{
    tabs->setTabVisible(index, false);
    // Off in the tab bar only: the page itself stays as it is.
    tabs->tabBar()->setTabEnabled(index, false);
}

} // namespace ui
