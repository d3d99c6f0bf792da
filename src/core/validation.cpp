/*
 * Runs the validation and supervisor dialogs, repeating each until somebody is accepted or the
 * question is answered No. The outcome travels through the globals ValidatedUserID and
 * SupervisorID, not through the result of exec.
 */
#include "core/validation.h"
#include "core/frmCMRemarks.h"
#include "core/frmSupervisorAccessCode.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/globals.h"
#include "platform/messages.h"

namespace core {

namespace {
bool askAgain(const QString& question)
{
    return msg::yesNo(question, QStringLiteral("Message"), msg::Icon::Information);
}
} // namespace

bool ShowTransactionValidation(int postOrCancel)
{
    frmTransaction_UserValidation& dialog = frmTransaction_UserValidation::instance();
    // Set before every showing, since the same dialog object serves posting and cancelling and
    // would otherwise keep the previous caller's value.
    dialog.PostOrCancel = static_cast<qint16>(postOrCancel);
    dialog.exec();
    return !ValidatedUserID.isEmpty();
}

bool ValidateUserFor(const QString& question, int postOrCancel)
{
    while (!ShowTransactionValidation(postOrCancel))
        if (!askAgain(question))
            return false;
    return true;
}

bool ShowSupervisorValidation()
{
    frmSupervisorAccessCode::instance().exec();
    // An ID of blanks alone counts as no supervisor.
    return !SupervisorID.trimmed().isEmpty();
}

bool ValidateSupervisorFor(const QString& question)
{
    while (!ShowSupervisorValidation())
        if (!askAgain(question))
            return false;
    return true;
}

void releaseValidationDialogs()
{
    frmTransaction_UserValidation::release();
    frmSupervisorAccessCode::release();
    frmCMRemarks::release();
}

} // namespace core
