/*
 * Asks the database whether a user may work for the department, and words the refusal from the
 * global station ID and name.
 */
#include "core/usercheck.h"
#include "core/encryption.h"
#include "core/globals.h"

namespace core {

UserCheck Check_UserDepartmentAccess(const QString& userId, const QString& password)
{
    db::Recordset r = db().call(QStringLiteral("Station..sp_Check_User_Department_Access"),
                                {userId.trimmed(), encipherPassword(password.trimmed()), QStringLiteral("NICU")});
    UserCheck out;
    // Acceptance rests on a row coming back, not on any column's value; without one, passed stays
    // false and the name empty.
    if (r.eof())
        return out;
    out.passed = true;
    // A NULL part adds nothing; the separators stay.
    out.name = r.text(QStringLiteral("Lastname")) + QStringLiteral(", ") + r.text(QStringLiteral("FirstName")) + QStringLiteral(" ") +
               r.text(QStringLiteral("MiddleName"));
    return out;
}

QString UnauthorizedUserMessage()
{
    return QStringLiteral("Unauthorized User for this department(") + StationID.trimmed() + QStringLiteral("-") + StationName.trimmed() +
           QStringLiteral(")");
}

} // namespace core
