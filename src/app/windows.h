#pragma once
// Windows that the main window opens, reached through one place each so that
// the subsystem that builds a window connects it here.

namespace app {
class mdiOrMenu;

// The station's patient list (opened by the start-up timer).
void showPatientList(mdiOrMenu& main);

} // namespace app
