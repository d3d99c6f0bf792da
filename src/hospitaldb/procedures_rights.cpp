// Users, rights and standard remarks of the station.
#include "hospitaldb/procedures.h"

namespace hospitaldb {

namespace {

QString nowText() { return db::ServerClock::nowText(); }

// spNurse_SearchNurseUsers 'station','text'
// The station's users (home station or access to one of its departments)
// whose code starts with the text or whose name holds it; all of them for an
// empty text.  Columns EmployeeID, Name ("Lastname, FirstName MiddleName"),
// Position; ordered by name.
db::Recordset searchNurseUsers(db::Connection& c, const QVariantList& a)
{
    const QString station = stationOf(c, arg(a, 0));
    QString text = arg(a, 1).toLower();
    if (text.isNull())
        text = QStringLiteral(""); // bound as the empty text, not NULL: it lists everybody
    return c.native(QStringLiteral(
                        "SELECT EmployeeID, Name, Position FROM ("
                        " SELECT u.EmployeeID AS EmployeeID,"
                        "  %1 AS Name,"
                        "  u.Position AS Position"
                        " FROM STATION.tbNurseUser u"
                        " WHERE (IFNULL((SELECT s.StationID FROM STATION.tbNurseStationAlias s WHERE s.AliasCode = u.StationID),"
                        "               u.StationID) = ?"
                        "   OR EXISTS (SELECT 1 FROM STATION.tbNurseUserAccess x LEFT JOIN STATION.tbNurseStationAlias s"
                        "              ON s.AliasCode = x.DeptCode WHERE x.EmployeeID = u.EmployeeID"
                        "              AND IFNULL(s.StationID, x.DeptCode) = ?))"
                        ") WHERE ? = '' OR substr(lower(EmployeeID), 1, length(?)) = ? OR instr(lower(Name), ?) > 0"
                        " ORDER BY Name, EmployeeID")
                        .arg(personNameSql("u")),
                    {station, station, text, text, text, text});
}

// spNurse_SaveUserRights 'employee','|1|3|4','saved by'
// Writes the employee's one rights row (inserted or replaced in place).  An
// empty or unknown employee code is refused with an error, so that no caller
// takes a save that wrote nothing for one that succeeded.
db::Recordset saveUserRights(db::Connection& c, const QVariantList& a)
{
    const QString employee = arg(a, 0);
    if (employee.isEmpty())
        throw db::Error(QStringLiteral("No employee code was given, so no user rights were saved."));
    if (c.native(QStringLiteral("SELECT 1 FROM STATION.tbNurseUser WHERE EmployeeID = ?"), {employee}).isEmpty())
        throw db::Error(QStringLiteral("%1 is not a user of the hospital, so no user rights were saved.").arg(employee));
    c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseUserRights (EmployeeID, EmployeeRights, UpdatedBy, UpdatedDate)"
                                   " VALUES (?, ?, ?, ?) ON CONFLICT (EmployeeID) DO UPDATE SET"
                                   " EmployeeRights = excluded.EmployeeRights, UpdatedBy = excluded.UpdatedBy,"
                                   " UpdatedDate = excluded.UpdatedDate"),
                    {employee, rawArg(a, 1), arg(a, 2), nowText()});
    return {};
}

// sp_Nurse_Get_CMRemarks category
// The standard remarks of the category: Code, Remarks, in their order.
db::Recordset getCMRemarks(db::Connection& c, const QVariantList& a)
{
    return c.native(QStringLiteral("SELECT Code, Remarks FROM STATION.tbNurseCMRemarks WHERE Category = ? ORDER BY SortOrder, Code"),
                    {static_cast<qlonglong>(numberArg(a, 0))});
}

} // namespace

void registerRightsProcedures()
{
    db::Connection::registerProcedure(QStringLiteral("STATION..spNurse_SearchNurseUsers"), searchNurseUsers);
    db::Connection::registerProcedure(QStringLiteral("STATION..spNurse_SaveUserRights"), saveUserRights);
    db::Connection::registerProcedure(QStringLiteral("STATION..sp_Nurse_Get_CMRemarks"), getCMRemarks);
}

} // namespace hospitaldb
