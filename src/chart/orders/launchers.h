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
