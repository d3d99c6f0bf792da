/*
 * Runs a station report chosen by its menu item name. Each report is one row of a constant table,
 * which says whether a right is checked, settings or the server date are read again, dates are
 * asked for or a stored procedure is run first, and which function builds the parameter values.
 * mdiOrMenu::runStationReport works through those steps in a fixed order, because the value
 * functions take most of their data from the shared globals in core that the earlier steps
 * refresh. The finished call then goes to showStationReport, which tells the observer and passes
 * it to the report services.
 */
#include "app/frmReport.h"
#include "app/mdiOrMenu.h"
#include "app/stationreports.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/programsettings.h"
#include "core/reports.h"
#include "core/rights.h"
#include "core/shared.h"
#include "platform/messages.h"

#include <QDir>

namespace app {

namespace {

// Holds the one observer in a function-local static, built on first use, and returns it by
// reference so that the setter can replace it. An empty function means nobody is watching.
std::function<void(const StationReportCall&)>& observer()
{
    static std::function<void(const StationReportCall&)> f;
    return f;
}

// The patient the ledger and the request status describe.
struct LedgerPatient {
    QString hospNum, idNum, accountCompany;
};

enum class Prepare { None, Census, DischargeList };
enum class Folder { Reports, Program };

// One row of the table. The rows are filled by position, so a new or moved field has to be matched
// in each of them.
struct Report {
    const char* item;
    const char* right;       // nullptr: no right tested
    // Shown when the right is missing; it may be nullptr only where right is nullptr too.
    const char* refusal;
    bool reloadSettings;     // the income reports read the settings afresh
    const char* dateCaption; // nullptr: no date dialog
    bool readsServerDate;    // the report is for the server's current date
    Prepare prepare;
    Folder folder;
    const char* file;
    // Called without a null test, so a report without parameters uses noValues rather than
    // nullptr.
    QVariantList (*values)(const LedgerPatient&);
    const char* caption;
    bool groupTree;
};

// A function rather than a constant, so each report sees the settings as they are at that moment,
// including after a reload.
QString company() { return core::HospitalSettings.Company; }
QString address() { return core::HospitalSettings.Address1; }
// The server's day as "MM/DD/YYYY".
QString serverDay() { return core::fmt::mmddyyyy(core::ServerDate.date()); }

// The template receives its values by position, so the order is part of the contract with it: here
// the dates come first, while monthlyValues puts them last.
QVariantList auditValues(const LedgerPatient&)
{
    return {core::ReportDateFrom, core::ReportDateTo, company(), address(), QStringLiteral("ICU AUDIT REPORT")};
}
QVariantList monthlyValues(const LedgerPatient&)
{
    return {company(), address(), QStringLiteral("MONTHLY NURSERY REPORT"), core::ReportDateFrom, core::ReportDateTo};
}
QVariantList dietValues(const LedgerPatient&)
{
    return {core::StationID, company().trimmed(), address().trimmed(), core::StationName.trimmed() + QStringLiteral(" - Diet List")};
}
QVariantList censusValues(const LedgerPatient&) { return {serverDay()}; }
QVariantList dischargeValues(const LedgerPatient&)
{
    return {core::StationName.trimmed(), company().trimmed(), address().trimmed()};
}
QVariantList incomeValues(const LedgerPatient&)
{
    // IsShowAmount comes from the hospital settings, which is why both income rows set
    // reloadSettings.
    return {core::ReportDateFrom, core::ReportDateTo, core::StationID, core::HospitalSettings.IsShowAmount};
}
// Sixteen values by position. The empty third one keeps the title in fourth place, and the two
// numbers appear twice in opposite order: idNum is 9th and 15th, hospNum 10th and 14th. Only these
// and accountCompany follow the patient passed in; name, address, account number, dates and room
// always come from the shared selection.
QVariantList ledgerValues(const LedgerPatient& p)
{
    return {company(),
            address(),
            QString(),
            QStringLiteral("PATIENT'S NURSERY LEDGER"),
            core::SelectedPatientName,
            core::SelectedAddress,
            core::SelectedAccountNumber,
            p.accountCompany,
            p.idNum.trimmed(),
            p.hospNum.trimmed(),
            core::SelectedAdmissionDate,
            core::SelectedDischargeDate,
            core::SelectedRoomID,
            p.hospNum.trimmed(),
            p.idNum.trimmed(),
            QStringLiteral("NIC")};
}
QVariantList admissionCensusValues(const LedgerPatient&) { return {serverDay(), QString()}; }
QVariantList noValues(const LedgerPatient&) { return {}; }
QVariantList stationValues(const LedgerPatient&) { return {core::StationID}; }
QVariantList requestValues(const LedgerPatient& p) { return {p.idNum.trimmed()}; }

const Report kReports[] = {
    {"mnuAudit", nullptr, nullptr, false, "Enter Report Date for Audit Report", false, Prepare::None, Folder::Reports,
     "Audit_report.RPT", auditValues, "", false},
    {"mnuMonthly", nullptr, nullptr, false, "Enter Report Date for Monthly Report", false, Prepare::None, Folder::Reports,
     "Monthly_Report.RPT", monthlyValues, "", true},
    {"mnuDiet", nullptr, nullptr, false, nullptr, false, Prepare::None, Folder::Reports, "Diet_List.Rpt", dietValues,
     "Diet List", false},
    {"mnuCensus", nullptr, nullptr, false, nullptr, true, Prepare::Census, Folder::Program, "CensusByStation_QMV.rpt",
     censusValues, "Census Report by Station", false},
    {"mnuDischarge", nullptr, nullptr, false, nullptr, true, Prepare::DischargeList, Folder::Reports,
     "NurseDischargeReport.rpt", dischargeValues, "Discharged List", false},
    {"mnuDetailed", core::rights::DetailedIncomeReport, "Sorry you don't have access right to view Detailed Income Report!", true,
     "Enter Report Date for Income Report", false, Prepare::None, Folder::Reports,
     "Nurse_Station_Income_Detailed.RPT", incomeValues, "Income Report (Detailed)", false},
    {"mnuSummary", core::rights::SummaryIncomeReport, "Sorry you don't have access right to view Summary Income Report!", true,
     "Enter Report Date for Income Report", false, Prepare::None, Folder::Reports,
     "Nurse_Station_Income_Summary.RPT", incomeValues, "Income Report (Summary)", false},
    {"mnuLedger", nullptr, nullptr, false, nullptr, false, Prepare::None, Folder::Reports, "Patient_Ledger.RPT",
     ledgerValues, "", false},
    {"mnuAdmCenus", nullptr, nullptr, false, nullptr, true, Prepare::None, Folder::Reports, "CensusAllPatient_QMV.RPT",
     admissionCensusValues, "Census Report - All Patients ", false},
    {"mnuCash", nullptr, nullptr, false, nullptr, false, Prepare::None, Folder::Reports, "CashBasisAllPatients.RPT",
     noValues, "Cash Basis Report", false},
    {"mnuBorder", nullptr, nullptr, false, nullptr, false, Prepare::None, Folder::Reports, "Borders List.rpt", noValues,
     "", false},
    {"mnuDischargeNoticeStatus", nullptr, nullptr, false, nullptr, false, Prepare::None, Folder::Reports,
     "PatientDischargeNoticeStatus.RPT", stationValues, "Patient Discharge Notice Status", false},
    {"mnuRS", nullptr, nullptr, false, nullptr, false, Prepare::None, Folder::Reports, "List_of_RequestOrders.Rpt",
     requestValues, "", true},
};

// Compares the whole name, case included, and returns a pointer into the constant table, which
// stays valid for the life of the program. An unknown item gives nullptr.
const Report* findReport(const QString& item)
{
    for (const Report& r : kReports)
        if (item == QLatin1String(r.item)) return &r;
    return nullptr;
}

// Runs the stored procedure a report needs before its template is opened. Both cases use
// core::ServerDate, so the caller refreshes it first.
void prepare(Prepare what)
{
    switch (what) {
    case Prepare::None:
        break;
    case Prepare::Census:
        core::db().call(QStringLiteral("PATIENT_DATA..sp_Adm_CensusByStation"),
                        {core::fmt::yyyymmdd(core::ServerDate.date()), core::StationID.trimmed()});
        break;
    case Prepare::DischargeList:
        // This procedure takes the station first and the day as MM/DD/YYYY; the census one takes
        // the day first, in the yyyymmdd form.
        core::db().call(QStringLiteral("STATION..Nurse_dischargeList"),
                        {core::StationID.trimmed(), serverDay()});
        break;
    }
}

} // namespace

void setStationReportObserver(std::function<void(const StationReportCall&)> f) { observer() = std::move(f); }

void showStationReport(const StationReportCall& call)
{
    // Called before the report is opened, so the observer has the call even if OpenReport throws.
    if (observer()) observer()(call);
    core::OpenReport(call.path, call.values);
    core::ShowReport(call.groupTree, call.caption, false, false);
}

void mdiOrMenu::runStationReport(const QString& item)
{
    const Report* r = findReport(item);
    if (!r) return;
    try {
        // The right is tested first, so a refused user causes no settings reload, date dialog or
        // procedure call.
        if (r->right && !core::Check_UserRight(QLatin1String(r->right))) {
            msg::info(QLatin1String(r->refusal));
            return;
        }
        if (r->reloadSettings)
            core::Load_HospitalInfo();
        // Leaving the date dialog without accepting ends the run here, before any procedure is
        // called or template opened.
        if (r->dateCaption && !askReportDates(QLatin1String(r->dateCaption), this))
            return;
        // Reports of "today" read the server's date afresh: with the date
        // last read, a census asked after midnight would be yesterday's,
        // printed as the day's.
        if (r->readsServerDate)
            core::Get_ServerDate();
        prepare(r->prepare);

        LedgerPatient patient{core::SelectedHospNum, core::SelectedIDNum, core::SelectedAccountCompany};
        // After a pick in the receivable search the shared selection
        // describes that patient; it holds the patient list's choice again
        // once the list (or anything else) has rewritten it.
        if (m_receivablePick.active && m_receivablePick.selection == selectionNow())
            patient = {m_receivablePick.hospNum, m_receivablePick.idNum, m_receivablePick.accountCompany};
        const QString file = QLatin1String(r->file);
        StationReportCall call;
        call.path = r->folder == Folder::Reports ? core::reportPath(file) : QDir(core::programFolder()).filePath(file);
        // Has to follow the steps above, since it reads what they leave in the globals. For
        // mnuDetailed the settings are reloaded, the dates are asked for, and incomeValues then
        // returns from, to, station and IsShowAmount.
        call.values = r->values(patient);
        call.groupTree = r->groupTree;
        call.caption = QLatin1String(r->caption);
        showStationReport(call);
    } catch (const db::Error& e) {
        // A database or report error (a template that cannot be read is
        // one) is shown and the menu goes on; a fault of the program is not
        // caught here.
        msg::showError(e);
    }
}

} // namespace app
