#include "app/mdiOrMenu.h"

namespace app {

// The main window's pollers and notification buttons.
void mdiOrMenu::setupPollers() {}

} // namespace app
