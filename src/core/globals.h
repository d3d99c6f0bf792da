#pragma once
// The program's shared state, under the names the whole program uses.
// resetSharedState() puts everything back as at program start (tests call it
// between cases).

#include "platform/db/connection.h"

#include <QDateTime>
#include <QString>
#include <array>

namespace core {

// ---- The signed-in user and the shared connection -------------------------
// The current-user component (components/currentuser.h) implements this; the
// shared procedures reach the signed-in user and the connection through it.
class CurrentUserInfo {
public:
    virtual ~CurrentUserInfo() = default;
    virtual db::Connection& SQLConnection() = 0;
    virtual QString EmployeeCode() const = 0;
    virtual QString EmployeeName() const = 0;
    virtual QString Initial() const = 0;
    virtual QString ServerName() const = 0;
    virtual QString Database() const = 0;
    // The password that reports log their tables on with.  Connections here
    // carry their credentials in the workstation's data source, so the
    // program never holds one: empty.
    virtual QString ServerPassword() const { return QString(); }
    virtual QString Station() const = 0;
    virtual QString PasswordDeptCode() const = 0;
    virtual bool checkusersettings() = 0;
};
CurrentUserInfo* currentUser();
void setCurrentUser(CurrentUserInfo* user);
// The shared connection; throws db::Error when nobody is signed in.
db::Connection& db();

// ---- Station identity ------------------------------------------------------
inline QString StationID;   // "NIC" once the main window has loaded
inline QString StationName; // "NEONATAL ICU"

// ---- Hospital settings (one row of PATIENT_DATA..tbHospitalInfo) -----------
struct HospitalSettingsRow {
    QString Company, Address1, PhoneNum, ClientName, MTSServerName;
    bool Bygeneric = false, IsNursePrint = false;
    bool IsLBDirectCharging = false, IsXRDirectCharging = false, IsUSDirectCharging = false,
         IsCTDirectCharging = false, IsHSDirectCharging = false;
    bool IsShowAmount = false, IsPrintChargeSlip = false, IsCutoffClearance = false;
    QDateTime CutoffClearanceTime;
    bool IsValidateRoomTransfer = false, IsAllowRoomTransferWithPendingRequest = false;
    bool ISAllowNICUPostChargesIfCashBasis = false, IsAllowSupervisorCodeForCancellationOfCharges = false;
    bool IsAllowPostReturnMedicinesInNursery = false, IsAllowClinicalAssessmentWithoutValidation = false;
    bool IsAllowEntryOfReasonForCancellation = false, IsAllowByPassClinicalDepartmentCashBasis = false;
    qint16 PSIOxygenComputationType = 0;
    bool isallowopenclosetank = false, isstat = false;
    double CashStatRate = 0, chargeStatRate = 0;
    bool AllowZeroOnHand = false, islistcost = false, isAllowEditAmount = false;
};
inline HospitalSettingsRow HospitalSettings;

// ---- Server date -------------------------------------------------------------
inline QDateTime ServerDate; // invalid until the first Get_ServerDate

// ---- Current patient selection (written by the patient list) ---------------
inline QString SelectedHospNum, SelectedIDNum, SelectedPatientName, SelectedAddress;
inline QString SelectedRoomID, SelectedRoomClassID;
inline double SelectedRoomRate = 0;
inline QString SelectedAdmissionDate, SelectedDischargeDate;
inline QString SelectedAccountNumber, SelectedAccountCompany;
inline int SelectedGridRow = 0;
inline int PatientListRow = 0;
inline QString PatientTypeCode;
// Load-once flags of the chart's list tabs, set when the chart is opened.
inline std::array<bool, 12> ChartTabReloadFlags{};

// ---- The open chart's patient (written by the chart's header load) ---------
inline QString AttendingDoctorCode, PatientAddress, PatientMembership, AdmissionTypeName;
inline QString TransplantID, DialysisID, TransplantType, DialysisType;

// ---- Exam requests ------------------------------------------------------------
// What the request-details dialog (frmRemarks) answered, read by whoever opened
// it once it has closed.  The admission's transplant and dialysis identifiers
// that the dialog also sets are TransplantID and DialysisID above (the chart's
// caption load writes the same two).
struct RequestDetailValues {
    QString RequestStat;     // "Y" when "Stat" was chosen, else "N"
    QString RequestRemarks;
    QString ProcedureReason; // reason of the procedure
    QString ReaderCode;      // the reader's code
    bool UsePortableMachine = false;
    bool AMPickUp = false;   // "In AM Pick UP"
    // The specimen of the laboratory exam in progress: "0" none, empty while
    // the exam has several and none is chosen.  Changed only by the specimen
    // look-up and by the nurse's choice in the dialog; the chart's catalogue
    // load sets it back to "0".
    QString SpecimenCode;
    // The last exam looked up has more than one specimen.
    bool HasManySpecimens = false;
};
inline RequestDetailValues RequestDetails;
// True only while a request window opened through the STAT by-pass is open:
// every exam it adds is STAT.
inline bool StatRequest = false;
// The department whose request window was opened last ("LB", "HS" ...).
inline QString CurrentDepartment;
// The price of the exam being ordered, as text (" 150", " .5"); empty when
// the catalogue gives none.
inline QString ExamAmount;
// The two ends of the message that refuses an exam still pending.
inline QString ExamRequestedPrefix, ExamRequestedSuffix;
// The requesting doctor of the orders being saved; code "0" goes with a name
// typed freely.
inline QString RequestingDoctorCode, RequestingDoctorName;

// ---- Validation results ------------------------------------------------------
inline QString ValidatedUserID, ValidatedUserName, SupervisorID, ValidationRemarks;

// ---- The user picked in the user picker (frmUser) ----------------------------
inline QString PickedUserCode, PickedUserName;

// ---- Flags -------------------------------------------------------------------
inline bool EnablePrintButton = false;
inline bool ComponentsStarted = false;
inline bool AgentLoaded = false;
inline bool SendRequestsAnswer = false;

// ---- Report dates chosen in the date-range dialog --------------------------
inline QString ReportDateFrom, ReportDateTo;

// ---- Department of the examination inquiry ("XR", "US" or "CT") ------------
inline QString InquiryDepartment;

void resetSharedState();

} // namespace core
