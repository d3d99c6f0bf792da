#pragma once
#include <QString>

namespace core {

// True when the employee (the signed-in nurse when empty) holds the right.
bool Check_UserRight(const QString& code, const QString& employee = QString());

// The rule behind Check_UserRight, on a stored rights text ("|1|3|4"): the
// text before the first "|" never counts, elements are compared trimmed, and
// a text of one character or less grants nothing.
bool RightsTextGrants(const QString& storedRights, const QString& code);

// The stored rights text of an employee (first row; empty without one).
QString StoredUserRights(const QString& employee);

// Opens user-rights maintenance (frmUserRights) modally.
void showUserRights();

} // namespace core
