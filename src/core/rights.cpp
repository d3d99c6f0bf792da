#include "core/rights.h"
#include "core/frmUserRights.h"
#include "core/globals.h"
#include "platform/forms.h"

#include <QPointer>

namespace core {

bool RightsTextGrants(const QString& storedRights, const QString& code)
{
    if (storedRights.size() <= 1)
        return false;
    const QStringList elements = storedRights.split(QLatin1Char('|'));
    const QString wanted = code.trimmed();
    for (qsizetype i = 1; i < elements.size(); ++i)
        if (elements[i].trimmed() == wanted)
            return true;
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
    if (e.isEmpty() && currentUser())
        e = currentUser()->EmployeeCode().trimmed();
    return RightsTextGrants(StoredUserRights(e), code);
}

void showUserRights()
{
    QPointer<frmUserRights> w = new frmUserRights;
    w->exec();
    if (w)
        ui::unloadForm(w);
}

} // namespace core
