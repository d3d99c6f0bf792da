#pragma once
// Windows that the main window opens, reached through one place each so that
// the subsystem that builds a window connects it here.

#include <QString>
#include <functional>

namespace app {
class mdiOrMenu;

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

} // namespace app
