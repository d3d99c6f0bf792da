#include "app/windows.h"
#include "app/mdiOrMenu.h"
#include "charges/frmCharge.h"
#include "chart/chartwindows.h"
#include "chart/dialogs/chartdialogs.h"
#include "chart/orders/orderwindows.h"
#include "chart/orders/requeststatus.h"
#include "chart/orders/launchers.h"
#include "app/frmReport.h"
#include "assessments/assessmentwindows.h"
#include "chart/frmFinal.h"
#include "charges/frmChargeSlipVerification.h"
#include "charges/frmClaimBillSLip.h"
#include "charges/frmListPackage.h"
#include "charges/slipnumbers.h"
#include "core/rights.h"
#include "discharge/frmDCRInstructionMedicationSheet.h"
#include "discharge/frmDischargeComm.h"
#include "discharge/frmDischargeMenu.h"
#include "discharge/frmDischargeNotice.h"
#include "discharge/frmHBPS.h"
#include "discharge/maintainedroom.h"
#include "medicines/frmAdministeredMeds.h"
#include "medicines/frmPharmacyRequest.h"
#include "medicines/frmReturn.h"
#include "medicines/frmWardRequest.h"
#include "patients/chart.h"
#include "receivables/frmRecievable.h"
#include "patients/patients.h"
#include "requests/frmRemarks.h"
#include "results/frmAutoPrint.h"
#include "results/frmXray.h"
#include "requests/frmRequest.h"
#include "requests/frmRequestingDoctor.h"
#include "requests/picklists.h"
#include "requests/frmNotificationforHemodialysis.h"

namespace app {

// ---- Lists opened from the notification buttons and the genie ------------
NotificationWindows& notificationWindows()
{
    static NotificationWindows table = [] {
        NotificationWindows w;
        w.claimBillSlips = [](mdiOrMenu& m) { charges::showClaimBillSlips(&m); };
        w.verifiedResults = [](mdiOrMenu& m) { results::showVerifiedResults(&m); }; // results: frmAutoPrint
        w.dischargeInstructions = [](mdiOrMenu& m) { discharge::showDischargeInstructions(&m); };
        w.dischargeList = [](mdiOrMenu& m) { discharge::showDischargeList(&m); };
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

MenuWindows& menuWindows()
{
    static MenuWindows table = [] {
        MenuWindows w;
        // One line per window; a subsystem that builds one of them connects it
        // here.  Until then its command opens nothing.
        w.chargeSlipSetting = [] { charges::showChargeSlipSetting(mainWindow()); };
        w.userRights = [] { core::showUserRights(); };
        w.viewPackages = [] { charges::showPackages(mainWindow()); };
        w.personalInfo = [] { patients::showPersonalInfo(mainWindow()); };
        w.receivableUpdate = [](mdiOrMenu& m) { receivables::showReceivableUpdate({[&m](const QString& h, const QString& i, const QString& c) { m.receivablePatientPicked(h, i, c); }, [&m] { m.receivableSearchClosed(); }}); }; // receivables: frmRecievable
        w.changeMaintainedRoom = [] { discharge::showChangeMaintainedRoom(mainWindow()); };
        w.cancelMaintainedRoom = [] { discharge::showCancelMaintainedRoom(mainWindow()); };
        w.dischargeNotices = [] { const auto c = discharge::showDischargeNotices(mainWindow()); if (mdiOrMenu* m = mainWindow()) m->tmrNotice->start(); return DischargeNoticeChoice{c.Valid, c.IDNum}; };
        w.clearPatient = [](const QString& idNum) { discharge::showClearPatient(idNum, mainWindow()); };
        w.patientIndex = [] { patients::showPatientIndex(mainWindow()); };
        w.examinationInquiry = [](const QString& caption) { results::showExaminationInquiry(mainWindow(), caption); }; // results: frmXray
        w.dischargeNoticePoll = [](mdiOrMenu& m) { m.pollNow(&mdiOrMenu::tmrNotice_Timer); };
        return w;
    }();
    return table;
}

void connectChart()
{
    patients::setChartOpener(chart::openChart);
    chart::ChartWindows& w = chart::chartWindows();
    // One line per window; a subsystem that builds one of them connects it
    // here.  Until then its button or key opens nothing.
    w.pharmacyRequestMenu = medicines::showPharmacyRequestMenu; // medicines: frmPharmacyRequest
    w.pharmacyRequestEntry = chart::Open_PharmacyRequest;     // requests: its gates (frmPHEntry below)
    w.centralSupplyRequest = chart::Open_CentralSupplyRequest; // requests: its gates (frmCSREntry below)
    w.dischargeMenu = [](chart::frmFinal& c, const QDateTime&) { discharge::showDischargeMenu(c); }; // discharge: frmDischargeMenu
    w.postCharges = charges::Open_PostCharges; // charges: Open_PostCharges, frmCharge
    w.dischargeOrder = discharge::showDischargeOrder; // discharge: frmHBPS
    w.cashAssessment = assessments::openCashAssessment; // assessments: frmCashAssessment
    w.hemodialysisNotification = requests::showHemodialysisNotification; // requests (the button is hidden)
    w.administeredMedicines = medicines::showAdministeredMedicines; // medicines: frmAdministeredMeds
    w.clinicalAssessment = assessments::openClinicalAssessment; // assessments: frmAssessmentClinical
    w.dischargeInstructions = [](chart::frmFinal& c) { discharge::showDischargeInstructions(&c); }; // discharge
    w.unloadPickLists = requests::unloadPickLists; // requests: the department pick lists
    w.unloadDepartmentPickLists = requests::unloadDepartmentPickLists; // requests: some of them
    w.unloadDischargeMenu = discharge::unloadDischargeMenu; // discharge: frmDischargeMenu, when open
    w.heightWeight = chart::openHeightWeight;      // chart: frmHtWt
    w.postDiet = chart::openPostDiet;              // chart: frmPostDiet
    w.doctors = chart::openDoctors;                // chart: frmDoctors
    w.icdSearch = chart::openICDSearch;            // ICD code search
    charges::nextChargeSlipLabel = [](const QString& t) { if (mdiOrMenu* m = mainWindow()) m->lblCS_1->setText(t); };

    // The request windows of the "Send Requests" tab.
    chart::OrderWindows& o = chart::orderWindows();
    o.requestDetails = requests::showRequestDetails; // requests: frmRemarks
    o.requestEntry = requests::openRequestEntry; // requests: frmRequest
    o.pickList = requests::pickList;         // requests: the department and neurology pick lists
    o.fillPickList = requests::fillPickList;
    o.showPickList = requests::showPickList; // requests: the same, shown by the dispatcher
    o.requestingDoctor = [](chart::frmFinal& c) { requests::askRequestingDoctor(&c); };

    // The entry windows the chart's launchers open after their gates.
    chart::LauncherWindows& l = chart::launcherWindows();
    l.centralSupplyEntry = medicines::showCentralSupplyEntry; // medicines: frmCSREntry
    l.pharmacyEntry = medicines::showPharmacyEntry;           // medicines: frmPHEntry

    // The windows the pharmacy request menu opens.
    medicines::pharmacyMenuWindows().returnedMedicines = [](chart::frmFinal& c, const QString& id, int mode) { medicines::showReturnedMedicines(&c, id, mode); }; // medicines: frmReturn

    // The windows of the "Nurses Activity Request" tab.
    chart::statusWindows().reportDates = [](const QString& caption) {
        frmReport dates(mainWindow());
        if (!caption.isEmpty())
            dates.setWindowTitle(caption);
        dates.exec();
    };
}

} // namespace app
