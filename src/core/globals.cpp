#include "core/globals.h"
#include "core/reports.h"
#include "core/validation.h"

#include <vector>

namespace core {

namespace {
CurrentUserInfo* g_user = nullptr;
}

CurrentUserInfo* currentUser() { return g_user; }
void setCurrentUser(CurrentUserInfo* user) { g_user = user; }

db::Connection& db()
{
    if (!g_user)
        throw db::Error(QStringLiteral("Not connected to the hospital database."));
    return g_user->SQLConnection();
}

namespace {
std::vector<std::function<void()>>& sharedResets()
{
    static std::vector<std::function<void()>> resets;
    return resets;
}
} // namespace

void registerSharedReset(std::function<void()> reset) { sharedResets().push_back(std::move(reset)); }

void resetSharedState()
{
    for (const auto& reset : sharedResets())
        reset();
    releaseValidationDialogs();
    CurrentReport.reset();
}

} // namespace core
