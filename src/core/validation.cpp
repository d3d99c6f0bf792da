#include "core/validation.h"

namespace core {
bool ShowTransactionValidation(int) { return false; }
bool ValidateUserFor(const QString&, int) { return false; }
}
