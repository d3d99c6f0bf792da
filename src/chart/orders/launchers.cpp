/*
 * Lists the charging departments for the charge window and opens the supply and pharmacy entry
 * windows once the account allows it. Both launchers read the billing date first, then the
 * department's cash-basis flag, and reload the chart's request lists after the window returns.
 * They work on the shared PatientSearch selection, and the supply by-pass reaches its window
 * through core::StatRequest.
 */
#include "chart/orders/launchers.h"
#include "core/format.h"
#include "core/globals.h"

namespace chart {

QStringList ChargingDepartmentCaptions()
{
    // Sixteen at most: the windows have sixteen department labels, and a
    // seventeenth code would be written past the last one.
    QStringList captions;
    db::Recordset rs = core::db().call(QStringLiteral("STATION..sp_NUR_ChargingCodes"));
    // The size is tested before each row is added, so with twenty codes the loop stops at sixteen
    // captions and leaves four rows unread.
    for (; !rs.eof() && captions.size() < 16; rs.moveNext())
        captions << rs.text(QStringLiteral("RevenueID")) + QStringLiteral(" - ")
                        + core::fmt::trimBlanks(rs.text(QStringLiteral("ItemName")));
    return captions;
}

} // namespace chart

#include "chart/frmFinal.h"
#include "chart/orders/gates.h"
#include "components/inhouse.h"
#include "components/patientsearch.h"
#include "platform/messages.h"

#include <QLineEdit>

namespace chart {

LauncherWindows& launcherWindows()
{
    static LauncherWindows windows;
    return windows;
}

namespace {

void closedAccount() { msg::box(closedAccountMessage(), msg::Buttons::OK, msg::Icon::Exclamation); }

// The window, then the request lists reloaded.
void openThenReload(frmFinal& chart, const std::function<void(frmFinal&)>& window)
{
    // Calling an empty std::function would throw, so an unconnected window is passed over; the
    // lists are reloaded all the same.
    if (window)
        window(chart);
    // A database error in the reload is shown and ends here, so the caller still gets to clear
    // StatRequest.
    try {
        chart.Get_CanPenProc();
    } catch (const db::Error& e) {
        msg::showError(QString(), e);
    }
}

} // namespace

void Open_CentralSupplyRequest(frmFinal& chart)
{
    components::clsPatientSearch& search = *components::PatientSearch;
    // A capital B at the end of the number marks an out-patient visit: "123B" is one, "123b" is
    // not.
    const bool visit = core::fmt::trimBlanks(chart.txtId->text()).endsWith(QLatin1Char('B'));
    QDateTime billing;
    if (visit) {
        // Read again, so that an account closed since the chart was opened is noticed.
        search.PatientClass.clsOutPatient.Refresh();
        billing = search.PatientClass.clsOutPatient.BillingDate;
    } else {
        if (chart.selectAdmission())
            search.Admission.Refresh();
        billing = search.Admission.BillingDate;
    }
    // A valid billing date means the account is closed; an empty one leaves it open.
    if (billing.isValid()) {
        closedAccount();
        return;
    }
    // A visit passes before the flag is looked at, as OkeyCS belongs to the admission.
    if (visit || departmentOkey(search.Admission, "OkeyCS")) {
        openThenReload(chart, launcherWindows().centralSupplyEntry);
        return;
    }
    msg::warn(cashBasisMessage(QStringLiteral("for ( Central Supply Charges ) by the Billing Officer. "), CashBasisForm::Billing));
    if (!Ask_StatByPass())
        return;
    openThenReload(chart, launcherWindows().centralSupplyEntry);
    // Cleared only after the modal window has returned, because the window reads it while open;
    // left true, it would mark a later request STAT.
    core::StatRequest = false;
}

void Open_PharmacyRequest(frmFinal& chart)
{
    components::clsPatientSearch& search = *components::PatientSearch;
    if (chart.selectAdmission())
        search.Admission.Refresh();
    if (search.Admission.BillingDate.isValid()) {
        closedAccount();
        return;
    }
    if (departmentOkey(search.Admission, "OkeyPH")) {
        openThenReload(chart, launcherWindows().pharmacyEntry);
        return;
    }
    msg::warn(cashBasisMessage(QStringLiteral("for ( Pharmacy Charges ) by the Billing Officer. "), CashBasisForm::Billing));
}

} // namespace chart
