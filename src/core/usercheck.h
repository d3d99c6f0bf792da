#pragma once
// The database check shared by the transaction-validation and supervisor
// dialogs: may this user, with this password, work for the department?

#include <QString>

namespace core {

struct UserCheck {
    bool passed = false;
    QString name; // "Lastname, FirstName MiddleName" of the accepted user
};

// Runs Station..sp_Check_User_Department_Access with the trimmed user ID,
// the trimmed password as the user records hold it (enciphered) and the
// station's department "NICU".  Throws db::Error on a database error.
UserCheck Check_UserDepartmentAccess(const QString& userId, const QString& password);

// "Unauthorized User for this department(NIC-NEONATAL ICU)".
QString UnauthorizedUserMessage();

} // namespace core
