#include "app/windows.h"
#include "app/mdiOrMenu.h"
#include "patients/patients.h"

namespace app {

void showPatientList(mdiOrMenu& main) { patients::showPatientList(main.mdiArea()); }

} // namespace app
