#include "platform/readroads.h"
#include "platform/db/error.h"
#include "platform/messages.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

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

bool readShown(const std::function<void()>& read)
{
    try {
        read();
        return true;
    } catch (const db::Error& e) {
        showError(e);
        return false;
    }
}

bool pickShown(const std::function<bool()>& pick)
{
    bool picked = false;
    readShown([&] { picked = pick(); });
    return picked;
}

bool readShownOrClose(QDialog& window, const QString& lead, const std::function<void()>& read)
{
    if (lead.isEmpty() ? readShown(read) : readShown(lead, read))
        return true;
    // Closed from inside its showing, the window would be hidden before its
    // modal loop starts, and that loop would then wait for good.
    window.setEnabled(false);
    QTimer::singleShot(0, &window, [w = QPointer<QDialog>(&window)] {
        if (!w)
            return;
        w->setEnabled(true);
        w->done(QDialog::Rejected);
    });
    return false;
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
