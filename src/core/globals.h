#pragma once
// The program's shared state, under the names the whole program uses.
// resetSharedState() puts everything back as at program start (tests call it
// between cases).

#include "platform/db/connection.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <functional>
#include <vector>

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

// ---- Groups of shared variables -------------------------------------------
// The shared variables are kept in groups by topic.  Each group is a plain
// struct whose members start as at program start; its instance is declared as
// a SharedGroup, which resetSharedState() puts back in one statement (a group
// cannot be missed, and a member added to a struct is reset with it).  The
// names the program spells stay usable as they are: each is a reference to
// its member.
//
// A later subsystem adds a group of its own the same way, here or in its own
// folder's header:
//   struct DischargeChoice { QString NoticeNum; ... };
//   inline SharedGroup<DischargeChoice> Discharge;
//   inline QString& NoticeNum = Discharge.NoticeNum;

// Registers a group: how it is put back as at program start, and how what
// it holds now is kept to be put back later (SharedGroup does both for every
// instance).
void registerSharedGroup(std::function<void()> reset, std::function<std::function<void()>()> keep);

template <class T>
class SharedGroup : public T {
public:
    SharedGroup()
    {
        registerSharedGroup([this] { reset(); },
                            [this] { return std::function<void()>([this, kept = T(*this)] { static_cast<T&>(*this) = kept; }); });
    }
    SharedGroup(const SharedGroup&) = delete;
    using T::operator=;
    void reset() { static_cast<T&>(*this) = T{}; }
};

// ---- Station identity --------------------------------------------------------
struct StationIdentity {
    QString StationID;   // "NIC" once the main window has loaded
    QString StationName; // "NEONATAL ICU"
};
inline SharedGroup<StationIdentity> Station;
inline QString& StationID = Station.StationID;
inline QString& StationName = Station.StationName;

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
inline SharedGroup<HospitalSettingsRow> HospitalSettings;

// ---- Server date -------------------------------------------------------------
struct ServerTime {
    QDateTime ServerDate; // invalid until the first Get_ServerDate
};
inline SharedGroup<ServerTime> Server;
inline QDateTime& ServerDate = Server.ServerDate;

// ---- Current patient selection (written by the patient list) ---------------
struct CurrentPatientSelection {
    QString SelectedHospNum, SelectedIDNum, SelectedPatientName, SelectedAddress;
    QString SelectedRoomID, SelectedRoomClassID;
    double SelectedRoomRate = 0;
    QString SelectedAdmissionDate, SelectedDischargeDate;
    QString SelectedAccountNumber, SelectedAccountCompany;
    int SelectedGridRow = 0;
    int PatientListRow = 0;
    QString PatientTypeCode;
};
inline SharedGroup<CurrentPatientSelection> Selection;
inline QString& SelectedHospNum = Selection.SelectedHospNum;
inline QString& SelectedIDNum = Selection.SelectedIDNum;
inline QString& SelectedPatientName = Selection.SelectedPatientName;
inline QString& SelectedAddress = Selection.SelectedAddress;
inline QString& SelectedRoomID = Selection.SelectedRoomID;
inline QString& SelectedRoomClassID = Selection.SelectedRoomClassID;
inline double& SelectedRoomRate = Selection.SelectedRoomRate;
inline QString& SelectedAdmissionDate = Selection.SelectedAdmissionDate;
inline QString& SelectedDischargeDate = Selection.SelectedDischargeDate;
inline QString& SelectedAccountNumber = Selection.SelectedAccountNumber;
inline QString& SelectedAccountCompany = Selection.SelectedAccountCompany;
inline int& SelectedGridRow = Selection.SelectedGridRow;
inline int& PatientListRow = Selection.PatientListRow;
inline QString& PatientTypeCode = Selection.PatientTypeCode;

// ---- Chart reload: load-once flags of the chart's list tabs ----------------
struct ChartReloadFlags {
    std::array<bool, 12> ChartTabReloadFlags{}; // set when the chart is opened
};
inline SharedGroup<ChartReloadFlags> ChartReload;
inline std::array<bool, 12>& ChartTabReloadFlags = ChartReload.ChartTabReloadFlags;

// ---- The open chart's patient (written by the chart's header load) ---------
struct OpenChartPatient {
    QString AttendingDoctorCode, PatientAddress, PatientMembership, AdmissionTypeName;
    QString TransplantID, DialysisID, TransplantType, DialysisType;
};
inline SharedGroup<OpenChartPatient> ChartPatient;
inline QString& AttendingDoctorCode = ChartPatient.AttendingDoctorCode;
inline QString& PatientAddress = ChartPatient.PatientAddress;
inline QString& PatientMembership = ChartPatient.PatientMembership;
inline QString& AdmissionTypeName = ChartPatient.AdmissionTypeName;
inline QString& TransplantID = ChartPatient.TransplantID;
inline QString& DialysisID = ChartPatient.DialysisID;
inline QString& TransplantType = ChartPatient.TransplantType;
inline QString& DialysisType = ChartPatient.DialysisType;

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
inline SharedGroup<RequestDetailValues> RequestDetails;

// The exam being ordered.
struct ExamOrdering {
    // True only while a request window opened through the STAT by-pass is
    // open: every exam it adds is STAT.
    bool StatRequest = false;
    // The department whose request window was opened last ("LB", "HS" ...).
    QString CurrentDepartment;
    // The price of the exam being ordered, as text (" 150", " .5"); empty
    // when the catalogue gives none.
    QString ExamAmount;
    // The two ends of the message that refuses an exam still pending.
    QString ExamRequestedPrefix, ExamRequestedSuffix;
};
inline SharedGroup<ExamOrdering> Ordering;
inline bool& StatRequest = Ordering.StatRequest;
inline QString& CurrentDepartment = Ordering.CurrentDepartment;
inline QString& ExamAmount = Ordering.ExamAmount;
inline QString& ExamRequestedPrefix = Ordering.ExamRequestedPrefix;
inline QString& ExamRequestedSuffix = Ordering.ExamRequestedSuffix;

// The requesting doctor of the orders being saved; code "0" goes with a name
// typed freely.
struct RequestingDoctorChoice {
    QString RequestingDoctorCode, RequestingDoctorName;
};
inline SharedGroup<RequestingDoctorChoice> RequestingDoctor;
inline QString& RequestingDoctorCode = RequestingDoctor.RequestingDoctorCode;
inline QString& RequestingDoctorName = RequestingDoctor.RequestingDoctorName;

// ---- Validation results ------------------------------------------------------
struct ValidationResults {
    QString ValidatedUserID, ValidatedUserName, SupervisorID, ValidationRemarks;
};
inline SharedGroup<ValidationResults> Validation;
inline QString& ValidatedUserID = Validation.ValidatedUserID;
inline QString& ValidatedUserName = Validation.ValidatedUserName;
inline QString& SupervisorID = Validation.SupervisorID;
inline QString& ValidationRemarks = Validation.ValidationRemarks;

// ---- Answers of the shared dialogs -------------------------------------------
struct DialogAnswers {
    QString PickedUserCode, PickedUserName; // the user picked in the user picker (frmUser)
    bool SendRequestsAnswer = false;        // the message dialog's YES (frmMessage)
};
inline SharedGroup<DialogAnswers> Answers;
inline QString& PickedUserCode = Answers.PickedUserCode;
inline QString& PickedUserName = Answers.PickedUserName;
inline bool& SendRequestsAnswer = Answers.SendRequestsAnswer;

// ---- Components and the run's switches ---------------------------------------
struct ComponentState {
    bool EnablePrintButton = false;
    bool ComponentsStarted = false;
    bool AgentLoaded = false;
};
inline SharedGroup<ComponentState> Components;
inline bool& EnablePrintButton = Components.EnablePrintButton;
inline bool& ComponentsStarted = Components.ComponentsStarted;
inline bool& AgentLoaded = Components.AgentLoaded;

// ---- Report choices ------------------------------------------------------------
struct ReportChoices {
    QString ReportDateFrom, ReportDateTo; // chosen in the date-range dialog
    QString InquiryDepartment;            // of the examination inquiry ("XR", "US" or "CT")
};
inline SharedGroup<ReportChoices> Reports;
inline QString& ReportDateFrom = Reports.ReportDateFrom;
inline QString& ReportDateTo = Reports.ReportDateTo;
inline QString& InquiryDepartment = Reports.InquiryDepartment;

// Puts every group back as at program start, releases the validation dialogs
// and the open report.
void resetSharedState();

// What every group holds as it is made, put back as it was when it goes:
// work done behind the nurse's back leaves her session as it found it.
class SharedStateSnapshot {
public:
    SharedStateSnapshot();
    ~SharedStateSnapshot();
    SharedStateSnapshot(const SharedStateSnapshot&) = delete;
    SharedStateSnapshot& operator=(const SharedStateSnapshot&) = delete;

private:
    std::vector<std::function<void()>> m_putBack;
};

} // namespace core
