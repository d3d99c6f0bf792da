#pragma once
// Asking who does a transaction.
#include <QString>

namespace core {

// Shows the transaction-validation dialog once; true when a user was
// validated (ValidatedUserID is then set).
bool ShowTransactionValidation(int postOrCancel = 0);

// The protocol every save repeats: shows the dialog until a user is
// validated or the nurse answers No to `question` (a Yes/No box naming the
// action).  True when a user was validated.
bool ValidateUserFor(const QString& question, int postOrCancel = 0);

} // namespace core
