#include "app/windows.h"
#include "app/mdiOrMenu.h"
#include "patients/patients.h"

namespace app {

// ---- Lists opened from the notification buttons and the genie ------------
NotificationWindows& notificationWindows()
{
    static NotificationWindows table = [] {
        NotificationWindows w;
        w.claimBillSlips = nullptr;        // charge posting: frmClaimBillSLip
        w.verifiedResults = nullptr;       // results: frmAutoPrint
        w.dischargeInstructions = nullptr; // discharge: frmDCRInstructionMedicationSheet
        w.dischargeList = nullptr;         // discharge: frmDischargeComm
        return w;
    }();
    return table;
}

namespace {
void showIfConnected(const std::function<void(mdiOrMenu&)>& window, mdiOrMenu& main)
{
    if (window)
        window(main);
}
} // namespace

void showClaimBillSlips(mdiOrMenu& main) { showIfConnected(notificationWindows().claimBillSlips, main); }
void showVerifiedResults(mdiOrMenu& main) { showIfConnected(notificationWindows().verifiedResults, main); }
void showDischargeInstructions(mdiOrMenu& main) { showIfConnected(notificationWindows().dischargeInstructions, main); }
void showDischargeList(mdiOrMenu& main) { showIfConnected(notificationWindows().dischargeList, main); }
// ---- end of the notification lists ----------------------------------------

void showPatientList(mdiOrMenu& main) { patients::showPatientList(main.mdiArea()); }

} // namespace app
