#pragma once
// Windows that the main window opens, reached through one place each so that
// the subsystem that builds a window connects it here.

#include <QString>
#include <functional>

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

// What the discharge-notice list hands back when it closes.
struct DischargeNoticeChoice {
    bool Valid = false; // a notice was chosen with Select
    QString IDNum;      // its admission number; empty after Close
};

// The windows of other subsystems that the menus open.  Each entry is
// connected with one line in windows.cpp (menuWindows()); an entry that is
// still empty does nothing when its command runs.
struct MenuWindows {
    std::function<void()> chargeSlipSetting;         // frmChargeSlipVerification, modal
    std::function<void()> userRights;                // frmUserRights, modal
    std::function<void()> viewPackages;              // frmListPackage without its "Accept " button, modal
    std::function<void()> personalInfo;              // frmInfo, modal
    std::function<void(mdiOrMenu&)> receivableUpdate; // frmRecievable, modeless child window
    std::function<void()> changeMaintainedRoom;      // frmMaintainedRoom, modal
    std::function<void()> cancelMaintainedRoom;      // frmCancelMaintainedRoom, modal
    std::function<DischargeNoticeChoice()> dischargeNotices; // frmDischargeNotice, modal
    std::function<void(const QString& idNum)> clearPatient;  // frmClearPatient, modal
    std::function<void()> patientIndex;              // frmPatientIndex, modal
    std::function<void(const QString& caption)> examinationInquiry; // frmXray, modal
    // The discharge-notice poll (the Timer event of tmrNotice); it ends by
    // starting tmrNotice again.
    std::function<void(mdiOrMenu&)> dischargeNoticePoll;
};
MenuWindows& menuWindows();

// Connects the patient chart: the patient list opens it, and its buttons and
// keys open the windows of the other subsystems (one line each in
// windows.cpp).  The main window does this when it is made.
void connectChart();

} // namespace app
