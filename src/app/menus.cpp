#include "app/mdiOrMenu.h"

namespace app {

// The main window's menus and tool bar.
void mdiOrMenu::setupMenus() {}

} // namespace app
