/*
 * Decides whether an employee holds a right by fetching the stored rights text and scanning it for
 * the code. Check_UserRight lets a database error pass to its caller, while userRightShown shows
 * the error and returns an empty optional instead.
 */
#include "core/rights.h"
#include "core/frmUserRights.h"
#include "core/globals.h"
#include "platform/db/error.h"
#include "platform/forms.h"
#include "platform/messages.h"

#include <QPointer>

namespace core {

bool RightsTextGrants(const QString& storedRights, const QString& code)
{
    if (storedRights.size() <= 1)
        return false;
    // The elements after each "|", looked at where they stand in the text.
    const QStringView all(storedRights);
    const QStringView wanted = QStringView(code).trimmed();
    // Whole elements are compared, so "3" is not found in "|1|13". The last element needs no
    // closing bar: it runs to the end of the text.
    for (qsizetype bar = all.indexOf(QLatin1Char('|')); bar >= 0;) {
        const qsizetype next = all.indexOf(QLatin1Char('|'), bar + 1);
        const qsizetype end = next < 0 ? all.size() : next;
        if (all.sliced(bar + 1, end - bar - 1).trimmed() == wanted)
            return true;
        bar = next;
    }
    return false;
}

QString StoredUserRights(const QString& employee)
{
    db::Recordset r = db().query(QStringLiteral("SELECT * FROM STATION..tbNurseUserRights WHERE EmployeeID = ?"), {employee});
    return r.eof() ? QString() : r.text(QStringLiteral("EmployeeRights"));
}

bool Check_UserRight(const QString& code, const QString& employee)
{
    QString e = employee.trimmed();
    // With nobody signed in either, the lookup runs with an empty ID.
    if (e.isEmpty() && currentUser())
        e = currentUser()->EmployeeCode().trimmed();
    return RightsTextGrants(StoredUserRights(e), code);
}

std::optional<bool> userRightShown(const QString& code, const QString& employee)
{
    try {
        return Check_UserRight(code, employee);
    } catch (const db::Error& e) {
        msg::showError(e);
        return std::nullopt;
    }
}

void showUserRights()
{
    // The pointer turns null if the window is deleted while exec runs, so unloadForm never gets a
    // dead object.
    QPointer<frmUserRights> w;
    try {
        w = new frmUserRights; // reads the catalogue of rights
    } catch (const db::Error& e) {
        msg::showError(e);
        return;
    }
    w->exec();
    if (w)
        ui::unloadForm(w);
}

} // namespace core
