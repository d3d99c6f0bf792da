/*
 * Answers room queries, returns the shared patient search to the program's selected patient, and
 * splits typed names for the look-ups. Database access goes through stored procedures or the
 * search component.
 */
#include "patients/patients.h"
#include "components/inhouse.h"
#include "core/globals.h"
#include "platform/messages.h"
#include "platform/readroads.h"

namespace patients {

bool Check_MaintainedRoom(const QString& idNum)
{
    db::Recordset r = core::db().call(QStringLiteral("STATION..sp_Nurse_Check_Maintained_Room"), {idNum.trimmed()});
    return !r.eof();
}

void RestorePatientSelection()
{
    const QString hosp = core::SelectedHospNum.trimmed();
    const QString adm = core::SelectedIDNum.trimmed();
    if (hosp.isEmpty() || adm.isEmpty() || !components::PatientSearch)
        return;
    components::clsPatientSearch& search = *components::PatientSearch;
    bool found = false;
    // A read that fails is told, and the window that asked goes on closing.
    if (!msg::readShown(QString(), [&] {
            // The number's last letter chooses the read: "123B" is opened as an out-patient visit
            // together with the hospital number, "123" as an admission.
            if (!adm.endsWith(QLatin1Char('B'))) {
                found = search.ValidateAdmission(adm);
                if (found)
                    search.Admission.Refresh();
            } else {
                found = search.PatientClass.clsOutPatient.OpenOutPatient(adm, hosp);
                if (found)
                    search.PatientClass.clsOutPatient.Refresh();
            }
        }))
        return;
    // A failed read has returned above, so this message means the read worked but found nothing.
    if (!found)
        msg::plain(QStringLiteral("No Records Found!"));
}

NameParts Split_PatientName(const QString& text)
{
    NameParts parts;
    // "Cruz, Ana, Lim" gives Cruz, Ana and Lim; without a comma the whole text is first. Commas
    // after the second stay in third.
    const int comma = text.indexOf(QLatin1Char(','));
    if (comma < 0) {
        parts.first = text.trimmed();
        return parts;
    }
    parts.first = text.left(comma).trimmed();
    const QString rest = text.mid(comma + 1).trimmed();
    const int second = rest.indexOf(QLatin1Char(','));
    if (second < 0) {
        parts.second = rest;
    } else {
        parts.second = rest.left(second).trimmed();
        parts.third = rest.mid(second + 1).trimmed();
    }
    return parts;
}

} // namespace patients
