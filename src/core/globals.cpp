#include "core/globals.h"
#include "core/reports.h"
#include "core/validation.h"

namespace core {

namespace {
CurrentUserInfo* g_user = nullptr;
}

CurrentUserInfo* currentUser() { return g_user; }
void setCurrentUser(CurrentUserInfo* user) { g_user = user; }

db::Connection& db()
{
    if (!g_user)
        throw db::Error(QStringLiteral("Not connected to the hospital database."));
    return g_user->SQLConnection();
}

void resetSharedState()
{
    StationID.clear();
    StationName.clear();
    HospitalSettings = HospitalSettingsRow();
    ServerDate = QDateTime();
    SelectedHospNum.clear(); SelectedIDNum.clear(); SelectedPatientName.clear(); SelectedAddress.clear();
    SelectedRoomID.clear(); SelectedRoomClassID.clear();
    SelectedRoomRate = 0;
    SelectedAdmissionDate.clear(); SelectedDischargeDate.clear();
    SelectedAccountNumber.clear(); SelectedAccountCompany.clear();
    SelectedGridRow = 0;
    PatientListRow = 0;
    PatientTypeCode.clear();
    ChartTabReloadFlags.fill(false);
    AttendingDoctorCode.clear(); PatientAddress.clear(); PatientMembership.clear(); AdmissionTypeName.clear();
    TransplantID.clear(); DialysisID.clear(); TransplantType.clear(); DialysisType.clear();
    RequestDetails = RequestDetailValues();
    StatRequest = false;
    CurrentDepartment.clear();
    ExamAmount.clear();
    ExamRequestedPrefix.clear(); ExamRequestedSuffix.clear();
    RequestingDoctorCode.clear(); RequestingDoctorName.clear();
    ValidatedUserID.clear(); ValidatedUserName.clear(); SupervisorID.clear(); ValidationRemarks.clear();
    PickedUserCode.clear(); PickedUserName.clear();
    releaseValidationDialogs();
    EnablePrintButton = false;
    ComponentsStarted = false;
    AgentLoaded = false;
    SendRequestsAnswer = false;
    ReportDateFrom.clear();
    ReportDateTo.clear();
    InquiryDepartment.clear();
    CurrentReport.reset();
}

} // namespace core
