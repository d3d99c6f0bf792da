#include "chart/orders/launchers.h"
#include "core/format.h"
#include "core/globals.h"

namespace chart {

QStringList ChargingDepartmentCaptions()
{
    QStringList captions;
    db::Recordset rs = core::db().call(QStringLiteral("STATION..sp_NUR_ChargingCodes"));
    for (; !rs.eof() && captions.size() < 16; rs.moveNext())
        captions << rs.text(QStringLiteral("RevenueID")) + QStringLiteral(" - ")
                        + core::fmt::trimBlanks(rs.text(QStringLiteral("ItemName")));
    return captions;
}

} // namespace chart
