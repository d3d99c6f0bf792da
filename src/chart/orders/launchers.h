#pragma once
// What the chart's launchers hand the windows they open.

#include <QStringList>

namespace chart {

// The captions of the charge window's sixteen department labels, in order:
// each charging code of the station ("STATION..sp_NUR_ChargingCodes") as its
// RevenueID, " - " and its ItemName trimmed.  The window has sixteen labels,
// so codes past the sixteenth are left out.
QStringList ChargingDepartmentCaptions();

} // namespace chart

#include <functional>

namespace chart {

class frmFinal;

// The entry windows of medicines and supplies that the launchers open: one
// row each, connected by the program (src/app/windows.cpp); a row still
// empty opens nothing.  Both are modal and read the chart's header boxes
// and StatRequest themselves.
struct LauncherWindows {
    std::function<void(frmFinal&)> centralSupplyEntry; // frmCSREntry
    std::function<void(frmFinal&)> pharmacyEntry;      // frmPHEntry
};
LauncherWindows& launcherWindows();

// The central-supply request: a closed account is refused; an in-patient on
// central-supply cash basis is told so and may pass only as a STAT request
// with a supervisor (the window then marks every item STAT).  An out-patient
// visit is never held on cash basis.  The request lists are reloaded after
// the window closes.
void Open_CentralSupplyRequest(frmFinal& chart);
// The pharmacy request: the admission's closed account or pharmacy cash
// basis is refused, with no by-pass.
void Open_PharmacyRequest(frmFinal& chart);

} // namespace chart
