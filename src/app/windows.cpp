#include "app/windows.h"
#include "app/mdiOrMenu.h"

namespace app {

void showPatientList(mdiOrMenu&) {}

// ---- Lists opened from the notification buttons and assistant characters --
QStringList& openedWindows()
{
    static QStringList log;
    return log;
}

void showClaimBillSlips(mdiOrMenu&) { openedWindows() << QStringLiteral("frmClaimBillSLip"); }
void showVerifiedResults(mdiOrMenu&) { openedWindows() << QStringLiteral("frmAutoPrint"); }
void showDischargeInstructions(mdiOrMenu&) { openedWindows() << QStringLiteral("frmDCRInstructionMedicationSheet"); }
void showDischargeList(mdiOrMenu&) { openedWindows() << QStringLiteral("frmDischargeComm"); }

DischargeNoticeChoice showDischargeNotices(mdiOrMenu& main)
{
    openedWindows() << QStringLiteral("frmDischargeNotice");
    // The list closed: its unload starts the notice poller.
    main.tmrNotice->start();
    return {};
}
// ---- end of the notification lists -------------------------------------------

} // namespace app
