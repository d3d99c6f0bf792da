#include "app/windows.h"
#include "app/mdiOrMenu.h"

namespace app {

void showPatientList(mdiOrMenu&) {}

} // namespace app
