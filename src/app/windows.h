#pragma once
// Windows that the main window opens, reached through one place each so that
// the subsystem that builds a window connects it here.

#include <QString>
#include <QStringList>

namespace app {
class mdiOrMenu;

// The station's patient list (opened by the start-up timer).
void showPatientList(mdiOrMenu& main);

// ---- Lists opened from the notification buttons and assistant characters --
// Each is modal; nothing is set on it before and nothing is read back, save
// the notice list's choice.
// frmClaimBillSLip: the station's bill claim slips ready for printing.
void showClaimBillSlips(mdiOrMenu& main);
// frmAutoPrint: "LIST Of VERIFIED RESULTS".
void showVerifiedResults(mdiOrMenu& main);
// frmDCRInstructionMedicationSheet: discharge instructions and medication sheet.
void showDischargeInstructions(mdiOrMenu& main);
// frmDischargeComm: the patients ready for discharge.
void showDischargeList(mdiOrMenu& main);
// frmDischargeNotice: the station's discharge notices.  Its unload starts the
// main window's notice poller (tmrNotice).
struct DischargeNoticeChoice {
    bool Valid = false; // a notice was selected
    QString IDNum;      // its admission number; empty when not Valid
};
DischargeNoticeChoice showDischargeNotices(mdiOrMenu& main);
// The names of the windows opened through the places above, in order (tests
// read it; the lists not yet built record themselves and show nothing).
QStringList& openedWindows();
// ---- end of the notification lists -------------------------------------------

} // namespace app
