#include "hospitaldb/procedures.h"

namespace hospitaldb {

namespace {

// sp_Check_User_Department_Access 'user','enciphered password','dept'
// One row (Lastname, FirstName, MiddleName) when the user holds that password
// and may work for the department; no row otherwise.
db::Recordset checkUserDepartmentAccess(db::Connection& c, const QVariantList& a)
{
    const QString dept = stationOf(c, arg(a, 2));
    return c.native(QStringLiteral(
                        "SELECT u.Lastname, u.FirstName, u.MiddleName FROM STATION.tbNurseUser u "
                        "WHERE u.EmployeeID = ? AND trim(u.Password) = ? COLLATE BINARY AND EXISTS ("
                        " SELECT 1 FROM STATION.tbNurseUserAccess x LEFT JOIN STATION.tbNurseStationAlias s"
                        " ON s.AliasCode = x.DeptCode WHERE x.EmployeeID = u.EmployeeID"
                        " AND (x.DeptCode = ? OR IFNULL(s.StationID, x.DeptCode) = ?))"),
                    {arg(a, 0), arg(a, 1), arg(a, 2), dept});
}

} // namespace

void registerStationProcedures()
{
    db::Connection::registerProcedure(QStringLiteral("STATION..sp_Check_User_Department_Access"), checkUserDepartmentAccess);
}

} // namespace hospitaldb
