#pragma once
#include <functional>
// Windows that the main window opens, reached through one place each so that
// the subsystem that builds a window connects it here.

namespace app {
class mdiOrMenu;

// ---- Lists opened from the notification buttons and the genie ------------
// Modal windows of other subsystems; nothing is set on them before they are
// shown and nothing is read back.  A subsystem that builds one connects it
// with one line in windows.cpp; an entry still empty shows nothing.
struct NotificationWindows {
    std::function<void(mdiOrMenu&)> claimBillSlips;        // frmClaimBillSLip
    std::function<void(mdiOrMenu&)> verifiedResults;       // frmAutoPrint, "LIST Of VERIFIED RESULTS"
    std::function<void(mdiOrMenu&)> dischargeInstructions; // frmDCRInstructionMedicationSheet
    std::function<void(mdiOrMenu&)> dischargeList;         // frmDischargeComm
};
NotificationWindows& notificationWindows();
void showClaimBillSlips(mdiOrMenu& main);
void showVerifiedResults(mdiOrMenu& main);
void showDischargeInstructions(mdiOrMenu& main);
void showDischargeList(mdiOrMenu& main);
// ---- end of the notification lists ----------------------------------------

// The station's patient list (opened by the start-up timer).
void showPatientList(mdiOrMenu& main);

} // namespace app
