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

} // namespace msg
