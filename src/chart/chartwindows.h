#pragma once
// The windows of other parts of the program that the chart opens from its
// action buttons and keys.  Each is one row, connected by the program at
// start-up with one line (src/app/windows.cpp); a row still empty opens
// nothing.  The gates in front of a window (rights, clearance, cut-off ...)
// are the chart's and run whether the row is connected or not.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

namespace chart {

class frmFinal;

// What the chart prepares on an assessment window before it is shown; the
// window copies the patient from the chart's header boxes itself.
struct AssessmentOpening {
    QString caption;         // the window's caption; empty: it keeps its own
    QStringList departments; // captions of lblDepartment(0), (1) ... in order
    QString deptCode;        // lblDeptCode
};

struct ChartWindows {
    // frmPharmacyRequest, modal: the pharmacy request menu (button 1).
    std::function<void(frmFinal&)> pharmacyRequestMenu;
    // Open_PharmacyRequest: its own gates, then frmPHEntry, modal (F6).
    std::function<void(frmFinal&)> pharmacyRequestEntry;
    // Open_CentralSupplyRequest: its own gates, then frmCSREntry, modal
    // (button 2, F7).
    std::function<void(frmFinal&)> centralSupplyRequest;
    // frmDischargeMenu, modal (button 4, F8).  From F8 `admissionDate` is the
    // admission's date for txtADMDate and txtADMTime; from the button it is
    // invalid and the dialog's boxes are left as they are.
    std::function<void(frmFinal&, const QDateTime& admissionDate)> dischargeMenu;
    // Open_PostCharges: its own gates, then the charge-posting window,
    // modeless (button 5).
    std::function<void(frmFinal&)> postCharges;
    // frmHBPS, modal: the discharge order sent to billing (button 6, F9).
    std::function<void(frmFinal&)> dischargeOrder;
    // frmCashAssessment, modeless (button 7).
    std::function<void(frmFinal&, const AssessmentOpening&)> cashAssessment;
    // frmNotificationforHemodialysis, modal, with its IDNum and HospNum
    // (button 8, hidden).
    std::function<void(const QString& idNum, const QString& hospNum)> hemodialysisNotification;
    // frmAdministeredMeds, modal (button 9).
    std::function<void(frmFinal&)> administeredMedicines;
    // frmAssessmentClinical, modeless (button 11).
    std::function<void(frmFinal&, const AssessmentOpening&)> clinicalAssessment;
    // frmDCRInstructionMedicationSheet, modal (button 12).
    std::function<void(frmFinal&)> dischargeInstructions;
    // The chart's own small dialogs: height and weight (button 0), the new
    // diet (button 3), the admission's doctors (button 10), each answering
    // whether it saved anything, and the ICD code search (F10).
    std::function<bool(frmFinal&)> heightWeight;
    std::function<bool(frmFinal&)> postDiet;
    std::function<bool(frmFinal&)> doctors;
    std::function<void(frmFinal&)> icdSearch;
    // Unloads the department pick lists of the request tab (frmPTFile,
    // frmCTfile, frmRTfile, frmAudio, frmHeart, frmNuclear, and
    // frmNeuRoExams when `withNeurology`).
    std::function<void(bool withNeurology)> unloadPickLists;
    // Unloads the pick lists of the departments named (their codes: "PT",
    // "CT", "PA", "HS", "NU", "AU", "NE").
    std::function<void(const QStringList& departments)> unloadDepartmentPickLists;
    // Unloads the discharge and transfer dialog when it is open.
    std::function<void()> unloadDischargeMenu;
};

ChartWindows& chartWindows();

} // namespace chart
