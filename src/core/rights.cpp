#include "core/rights.h"

namespace core {
bool Check_UserRight(const QString&, const QString&) { return false; }
}
