/*
 * Chooses the laboratory report that fits the properties set by the caller, opens it with their
 * values, and prints and shows it. A set of patient exams leads to the patient report; otherwise
 * the charge slip's report is used. A separate query tells whether a slip has verified lines.
 */
#include "components/labviewer.h"
#include "platform/db/connection.h"
#include "core/reports.h"
#include "platform/db/recordset.h"

#include <utility>

namespace components {

void Labresultviewer::Show_Results()
{
    // Recorded and cleared before a report opens, so an error thrown by the report still leaves
    // the next call an empty list.
    m_shown = m_assigned;
    m_assigned.clear();
    // The exchange empties the property, so these rows cannot steer a later call. Null or
    // exhausted rows fall through to the slip report.
    if (const Rows exams = std::exchange(m_Recordset, nullptr); exams && !exams->eof()) {
        core::OpenReport(core::reportPath(QStringLiteral("LaboratoryResult_Patient.rpt")),
                         {m_HospitalNumber.trimmed(), m_IDNumber.trimmed(), m_RoomNumber.trimmed()});
        core::ShowReport(false, QStringLiteral("Laboratory Results"), false);
        return;
    }
    const QVariantList values{m_IDNumber.trimmed(), m_CSNumber.trimmed(), m_REQUESTNUM.trimmed(), m_Patientname,
                              m_HospitalNumber,     m_RoomNumber,         m_Age,                   m_Sex,
                              m_Status,             m_UserID,             m_StationID};
    const QString path = core::reportPath(QStringLiteral("LaboratoryResult.rpt"));
    // Each ShowReport has its own OpenReport before it, so a printed slip is opened twice: once to
    // print, once to view.
    if (m_AutoPrint || m_ViewMode == 1) {
        core::OpenReport(path, values);
        core::ShowReport(false, QString(), true);
    }
    core::OpenReport(path, values);
    core::ShowReport(false, QStringLiteral("Laboratory Results"), false);
}

bool hasVerifiedLabResult(db::Connection& c, const QString& idNumber, const QString& csNumber, const QString& requestNumber)
{
    // The lines the result sheet selects.
    const QString request = requestNumber.trimmed();
    // The request is bound twice, once per placeholder: the first lets an empty request match the
    // whole slip, the second picks the one named.
    return !c.query(QStringLiteral("Select Requestnum From LABORATORY..tbLabResult Where IDNum = ? And Reference = ?"
                                   " And (? = '' Or Requestnum = ?) And VerifiedDate Is Not Null"),
                    {idNumber.trimmed(), csNumber.trimmed(), request, request})
                .eof();
}

} // namespace components
