/*
 * Keeps the signed-in user and a registry of the shared groups, each with a way to reset it and a
 * way to keep its present value. Groups register as they are constructed; snapshots and
 * resetSharedState() then walk the same list.
 */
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
struct SharedGroupRoads {
    std::function<void()> reset;
    std::function<std::function<void()>()> keep;
};
std::vector<SharedGroupRoads>& sharedGroups()
{
    // Built at the first call, because groups register during static initialisation, possibly
    // before a namespace-level vector here would exist.
    static std::vector<SharedGroupRoads> groups;
    return groups;
}
} // namespace

void registerSharedGroup(std::function<void()> reset, std::function<std::function<void()>()> keep)
{
    sharedGroups().push_back({std::move(reset), std::move(keep)});
}

SharedStateSnapshot::SharedStateSnapshot()
{
    m_putBack.reserve(sharedGroups().size());
    for (const SharedGroupRoads& g : sharedGroups())
        m_putBack.push_back(g.keep());
}

SharedStateSnapshot::~SharedStateSnapshot()
{
    for (const auto& putBack : m_putBack)
        putBack();
}

void resetSharedState()
{
    for (const SharedGroupRoads& g : sharedGroups())
        g.reset();
    releaseValidationDialogs();
    CurrentReport.reset();
}

} // namespace core
