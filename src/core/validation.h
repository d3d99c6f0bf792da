#pragma once
// Asking who does a transaction, and a supervisor's consent.
//
// The protocol every save repeats: show the dialog; when nobody was
// accepted, ask a Yes/No question naming the action (information icon,
// title "Message"); Yes shows the dialog again, No gives the action up.
#include <QString>

namespace core {

// Shows the transaction-validation dialog once, PostOrCancel set to
// `postOrCancel` (1 for a cancellation or return: the reason is asked).
// True when a user was validated (ValidatedUserID is then set, and the
// hospital settings were read again as the dialog accepted the user).
bool ShowTransactionValidation(int postOrCancel = 0);

// Shows the dialog until a user is validated or the nurse answers No to
// `question`.  True when a user was validated (the settings read again, as
// above).
bool ValidateUserFor(const QString& question, int postOrCancel = 0);

// Shows the supervisor access-code dialog once; true when a supervisor was
// accepted (SupervisorID is then set, ValidationRemarks "Allowed ").
bool ShowSupervisorValidation();

// Shows the supervisor dialog until a supervisor is accepted or the nurse
// answers No to `question`.  True when a supervisor was accepted.
bool ValidateSupervisorFor(const QString& question);

// Releases the dialog objects of the run (tests start each case afresh).
void releaseValidationDialogs();

} // namespace core
