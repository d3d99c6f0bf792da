#include "platform/readroads.h"
#include "platform/db/error.h"
#include "platform/messages.h"

namespace msg {

bool readShown(const QString& lead, const std::function<void()>& read)
{
    try {
        read();
        return true;
    } catch (const db::Error& e) {
        showError(lead, e);
        return false;
    }
}

bool afterSave(const QString& saved, const std::function<void()>& read)
{
    try {
        read();
        return true;
    } catch (const db::Error& e) {
        showSavedButNotRefreshed(saved, e);
        return false;
    }
}

bool printAfterSave(const QString& saved, const QString& printed, const std::function<void()>& print)
{
    try {
        print();
        return true;
    } catch (const db::Error& e) {
        // Saved all the same: the nurse is never asked to save it again.
        box(saved + QStringLiteral(", but ") + printed + QStringLiteral(" could not be printed.\n") + afterSaveReason(e),
            Buttons::OK, Icon::Critical, QStringLiteral("Message"));
        return false;
    }
}

} // namespace msg
