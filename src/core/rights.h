#pragma once
#include <QString>

namespace core {
// True when the employee (the signed-in nurse when empty) holds the right.
bool Check_UserRight(const QString& code, const QString& employee = QString());
}
