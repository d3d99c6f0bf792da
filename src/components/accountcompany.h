#pragma once
// The company an admission's account is billed to.

#include <QString>

namespace components {

// "PERSONAL" when the account is the patient's own (none recorded, or his
// hospital number), else the account's company.  The callers pass the account
// and hospital numbers trimmed as they keep them.
inline QString accountCompanyOf(const QString& account, const QString& hospNum, const QString& company)
{
    return account.isEmpty() || account == hospNum ? QStringLiteral("PERSONAL") : company;
}

} // namespace components
