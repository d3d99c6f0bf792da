#include "app/windows.h"
#include "app/mdiOrMenu.h"
#include "core/rights.h"

namespace app {

void showPatientList(mdiOrMenu&) {}

MenuWindows& menuWindows()
{
    static MenuWindows table = [] {
        MenuWindows w;
        // One line per window; a subsystem that builds one of them connects it
        // here.  Until then its command opens nothing.
        w.chargeSlipSetting = nullptr;    // charge posting: frmChargeSlipVerification
        w.userRights = [] { core::showUserRights(); };
        w.viewPackages = nullptr;         // charge posting: frmListPackage
        w.personalInfo = nullptr;         // patients: frmInfo
        w.receivableUpdate = nullptr;     // receivables: frmRecievable
        w.changeMaintainedRoom = nullptr; // discharge: frmMaintainedRoom
        w.cancelMaintainedRoom = nullptr; // discharge: frmCancelMaintainedRoom
        w.dischargeNotices = nullptr;     // discharge: frmDischargeNotice
        w.clearPatient = nullptr;         // discharge: frmClearPatient
        w.patientIndex = nullptr;         // patients: frmPatientIndex
        w.examinationInquiry = nullptr;   // results: frmXray
        w.dischargeNoticePoll = [](mdiOrMenu& m) { m.tmrNotice->start(); };
        return w;
    }();
    return table;
}

} // namespace app
