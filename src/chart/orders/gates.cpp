/*
 * Supplies the steps a department request goes through: refusal texts, the cash-basis flag, the
 * STAT by-pass, the exam price and the by-pass note. The by-pass and the price leave their results
 * in core globals, which the next call overwrites, so callers must take them at once. After an
 * accepted by-pass, consentOfByPass copies the supervisor and reason; once a request line is
 * saved, newestPendingRequestNum finds its number and appendByPassNote writes the note with it.
 */
#include "chart/orders/gates.h"
#include "chart/frmFinal.h"
#include "chart/orders/orderwindows.h"
#include "components/inhouse.h"
#include "components/patientsearch.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/shared.h"
#include "core/validation.h"
#include "platform/db/connection.h"
#include "platform/messages.h"
#include "platform/readroads.h"

namespace chart {

QString clearedMessage(const QString& departmentName)
{
    return QStringLiteral("Patient is already cleared by (") + departmentName + QStringLiteral(" Department). ")
           + QStringLiteral("If you have requests to make, notify the Billing staff")
           + QStringLiteral(" immediately for further instructions.....");
}

QString closedAccountMessage()
{
    return QStringLiteral("The patient's account has already been closed . ")
           + QStringLiteral("If you have charges to make, notify the Billing staff")
           + QStringLiteral(" immediately for further instructions.....");
}

QString cashBasisMessage(const QString& middle, CashBasisForm form)
{
    const QString start = QStringLiteral("The patient's account has been placed under cash basis ");
    // Only the three-line form breaks the text, with a bare carriage return on each side of the
    // middle part; the others run straight on, so the middle part must bring its own closing
    // blank.
    switch (form) {
    case CashBasisForm::Billing:
        return start + middle
               + QStringLiteral("Please advice the patient/watcher to see the Billing staff immediately for further instructions.");
    case CashBasisForm::CreditOneLine:
        return start + middle + QStringLiteral("Please refer to Credit & Collection Department for further instructions.");
    case CashBasisForm::CreditThreeLines:
        return start + QLatin1Char('\r') + middle + QLatin1Char('\r')
               + QStringLiteral("Please refer to Credit & Collection Department for further instructions.");
    }
    // Reached only by a value outside the three enumerators.
    return QString();
}

bool departmentOkey(const components::clsAdmission& admission, const char* flag)
{
    // NULL flags are kept by name in a separate collection, so this test comes before the plain
    // bool is looked at.
    if (admission.NullOkeyFlags.contains(QLatin1String(flag)))
        return false;
    const QLatin1String f(flag);
    // The two arrays are matched by index: "OkeyPH" is at index 3 in both. A new flag must be
    // added at the same place in each, or a department would be answered with another's flag.
    const bool values[] = {admission.OkeyLab, admission.OkeyXray, admission.OkeyUltra, admission.OkeyPH, admission.OkeyCS,
                           admission.OkeyCT,  admission.OkeyPT,   admission.OkeyHS,    admission.OkeyRTS, admission.OkeyNU,
                           admission.OkeyAU};
    const char* names[] = {"OkeyLab", "OkeyXray", "OkeyUltra", "OkeyPH", "OkeyCS", "OkeyCT",
                           "OkeyPT",  "OkeyHS",   "OkeyRTS",   "OkeyNU", "OkeyAU"};
    for (size_t i = 0; i < std::size(names); ++i)
        if (f == QLatin1String(names[i]))
            return values[i];
    // An unknown flag name counts as not okey, so a misspelt one holds the request instead of
    // letting it through. The comparison is case-sensitive.
    return false;
}

bool Ask_StatByPass()
{
    // Cleared before anything can fail, so each early return below leaves no STAT mark from an
    // earlier request.
    core::StatRequest = false;
    // A setting that cannot be read is told and passes nothing.
    if (!msg::readShown(QString(), [] { core::Load_HospitalInfo(); }))
        return false;
    if (!core::HospitalSettings.IsAllowByPassClinicalDepartmentCashBasis)
        return false;
    const QString question =
        QStringLiteral("Note: You can by pass the cash basis condition if the request is really a 'STAT'.") + QStringLiteral("\n\r")
        + QStringLiteral("Provided that you will enter the reason for the STAT request and a Supervisor Log-in.")
        + QStringLiteral("\n\r\n\r") + QStringLiteral("Do You want to Proceed?");
    if (!msg::yesNo(question, QStringLiteral("Message"), msg::Icon::Information))
        return false;
    const QString notAccepted = QStringLiteral("Selected transaction will not continue! ") + QStringLiteral("\r\n")
                                + QStringLiteral("Are you sure you want to by pass the cash basis condition if the request is really a 'STAT'?");
    if (!core::ValidateSupervisorFor(notAccepted))
        return false;
    // Both globals are set only after the supervisor is accepted; a refusal leaves ValidatedUserID
    // as it was.
    core::ValidatedUserID = core::SupervisorID;
    core::StatRequest = true;
    return true;
}

ByPassConsent consentOfByPass()
{
    // Returned as trimmed copies, so later changes to the two globals do not alter a consent
    // already taken.
    return {core::fmt::trimBlanks(core::SupervisorID), core::fmt::trimBlanks(core::ValidationRemarks)};
}

void appendByPassNote(db::Connection& c, const ByPassConsent& consent, const QString& id, const QString& dept,
                      const QString& code, const QVariant& amount, const QVariant& quantity, const QString& requestNum)
{
    // The values are passed by position, so their order must match the procedure's parameters. The
    // fixed text is joined to the supervisor's reason, and stands alone when that reason is empty.
    c.call(QStringLiteral("Station..sp_Nurse_Append_tbBillAdjustInfo"),
           {id, dept, code, amount, consent.supervisor, quantity, core::fmt::trimBlanks(requestNum),
            consent.remarks + QStringLiteral(" Note: By pass Cash Basis Condition For STAT Request.")});
}

QString chartRoomClass(frmFinal& chart)
{
    // The chart's admission has to be selected first, since the class is read from the shared
    // selection; when that fails, the class left there by another patient is not used.
    return chart.selectAdmission() ? components::PatientSearch->Admission.Room.RoomClassID : QString();
}

void Get_ExamAmount(const QString& department, const QString& roomClass, const QString& code)
{
    // Emptied before the call, so that the price of the exam asked before cannot remain when no
    // row comes back or the call throws.
    core::ExamAmount.clear();
    db::Recordset rs = core::db().call(QStringLiteral("STATION..Nurse_GetExamAmount"), {department, roomClass, code});
    // A price the catalogue does not give (no row, or no amount) leaves the
    // line without one.
    if (!rs.eof() && !rs.isNull(QStringLiteral("Amount")))
        core::ExamAmount = core::fmt::Str(rs.number(QStringLiteral("Amount")));
}

OrderWindows& orderWindows()
{
    // Built at the first call and kept for the program's life; every caller gets the same object
    // by reference, so a window connected once is seen by all.
    static OrderWindows windows;
    return windows;
}

// Call it after the request line is written. Sorting by length first puts "1000" ahead of "999",
// which a plain text sort would reverse.
QString newestPendingRequestNum(db::Connection& c, const QString& id, const QString& dept, const QString& code)
{
    // Newest first, so that an older pending line of the same item never
    // lends the note its request number: the highest request number (digits
    // only, so the longer is the higher).
    const db::Recordset back = c.query(QStringLiteral("Select Isnull(Requestnum,'') Requestnum From STATION..tbNurseCommunicationFile"
                                                      " Where IDNum = ? and RevenueID = ? and ItemID = ?"
                                                      " and Isnull(RecordStatus,'') = ''"
                                                      " Order By Len(Requestnum) Desc, Requestnum Desc"),
                                       {id, dept, code});
    return back.eof() ? QString() : back.text(QStringLiteral("REQUESTNUM"));
}

} // namespace chart
