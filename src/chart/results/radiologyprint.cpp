/*
 * Turns the stored result of one request into a staged row and a report built on it.
 * Print_RadiologyResult leaves reading, staging and opening to Open_RadiologyResult, then shows or
 * prints the report that call left current. The two steps share that report through core, not
 * through a parameter, so nothing else may open a report between them.
 */
#include "chart/results/radiologyprint.h"
#include "core/globals.h"
#include "core/reports.h"
#include "platform/db/connection.h"

namespace chart::results {

// Sent as bound values: a name or an interpretation holding an apostrophe,
// written into the statement's text, would break the statement and the print.
QVariantList radiologyStagingValues(const RadiologyPrint& p, const db::Recordset& result)
{
    // XrayNum goes out twice: with trimResult on, " 12 " is staged as "12" in ninth place and
    // unchanged in sixteenth.
    auto field = [&](const char* name) {
        const QString t = result.text(QLatin1String(name));
        return p.trimResult ? t.trimmed() : t;
    };
    auto asRead = [&](const char* name) { return result.text(QLatin1String(name)); };
    return {p.patientName,
            p.hospitalNumber,
            p.attendingDoctor,
            p.examName,
            p.civilStatus,
            p.age,
            p.sex,
            p.admission,
            field("XrayNum"),
            p.room,
            p.examDate,
            asRead("Interpretation"),
            p.radiologist,
            p.address,
            field("TelNum"),
            asRead("XrayNum"),
            asRead("ControlNum"),
            p.user,
            field("Radiologist2"),
            field("Remarks"),
            QString(),
            result.text(QStringLiteral("RadCode")).trimmed(),
            field("Radiologist3"),
            field("Radiologist4")};
}

bool Open_RadiologyResult(db::Connection& c, const RadiologyPrint& p)
{
    const db::Recordset result = c.call(QStringLiteral("STATION..sp_Nurse_Get_RadiologyResults"),
                                        {p.requestNumber, static_cast<int>(p.kind)});
    // Tested before the delete, so a request without a result leaves the row staged earlier
    // untouched.
    if (result.eof())
        return false;
    const QString admission = p.admission.trimmed();
    // Must precede the staging call, or it would remove the row just written.
    c.execute(QStringLiteral("DELETE RADIOLOGY..tbRadioResult WHERE UserID = ? and AdmNum = ?;"), {p.user, admission});
    c.call(QStringLiteral("RADIOLOGY..SPRADIO_ResultPrint"), radiologyStagingValues(p, result));
    core::OpenReport(core::reportPath(QStringLiteral("RadioResult.Rpt")),
                     {p.sectionTitle, core::HospitalSettings.Company.trimmed(), core::HospitalSettings.Address1.trimmed(),
                      p.user.trimmed(), admission});
    return true;
}

bool Print_RadiologyResult(db::Connection& c, const RadiologyPrint& p)
{
    // Going on after false would show whichever report was opened before.
    if (!Open_RadiologyResult(c, p))
        return false;
    core::ShowReport(false, p.caption, p.directPrint);
    return true;
}

} // namespace chart::results
