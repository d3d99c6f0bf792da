/*
 * Turns the rows of an assessment window into saved assessment lines and a printed slip, and
 * prints that slip again from the list of earlier lines. A save sets up a charges::SaveRoad whose
 * steps call back into this code: posting fills one AssessmentPosting, and the later steps read
 * the number and summary from it. Saving and reprinting share the positional slip values and the
 * summary format, so a change to either shows on both slips. The window kind decides whether
 * remarks and specimen are sent and whether a summary is built.
 */
#include "assessments/assessmentsave.h"
#include "assessments/assessmentcolumns.h"
#include "charges/chargestate.h"
#include "charges/saveroad.h"
#include "charges/slipnumbers.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/reports.h"
#include "core/shared.h"
#include "core/validation.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/entrygrid.h"
#include "platform/flexgrid.h"

#include <algorithm>

namespace assessments {

using charges::showFailure;

namespace {

using core::fmt::Val;

// A row shorter than the column asked for gives an empty text rather than an out-of-range read;
// col itself must not be negative.
QString cell(const QStringList& row, int col) { return col < row.size() ? row[col] : QString(); }
QString trimmed(const QStringList& row, int col) { return cell(row, col).trimmed(); }

// The report has to be opened with its values before it is shown. The values are matched by
// position, so their order is fixed by assessmentSlipValues.
void showSlip(const QVariantList& values, const QString& caption)
{
    core::OpenReport(core::reportPath(QStringLiteral("Assessment_Slip_BlankForm.rpt")), values);
    core::ShowReport(false, caption, false);
}

} // namespace

AssessmentRows assessmentRows(const ui::EntryGrid& entry) { return charges::entryRows(entry); }

// Adds one line's remarks to the running text: "LB" with "fasting", then "XR" with "left hand",
// gives "FOR LB: fasting, FOR XR: left hand". A line with empty remarks still adds its "FOR LB: ".
void appendSummary(QString& summary, const QString& dept, const QString& remarks)
{
    if (!summary.trimmed().isEmpty())
        summary += QStringLiteral(", ");
    summary += QStringLiteral("FOR ") + dept + QStringLiteral(": ") + remarks;
}

// Writes the complete rows under one assessment number. The row writer holds p by reference, so it
// reads p.number as it stands when a row is written, not when the writer is made. An oxygen row
// with its reading flag set gets a second record under the same number.
AssessmentPosting PostAssessment(AssessmentKind kind, const AssessmentWindowHeader& h, const AssessmentRows& rows,
                                 const QDateTime& serverDate, const QString& user)
{
    db::Connection& c = core::db();
    const bool clinical = kind == AssessmentKind::Clinical;
    const QString when = core::fmt::date12(serverDate);
    AssessmentPosting p;
    const auto writeRow = [&](const QStringList& r) {
        QVariantList line {h.txtPno,
                           h.txtId,
                           h.txtPatient,
                           when,
                           cell(r, AssessmentCol::Item),
                           cell(r, AssessmentCol::Quantity),
                           p.number,
                           cell(r, AssessmentCol::Amount),
                           user,
                           cell(r, AssessmentCol::Department)};
        // These two go last, remarks before specimen, the reverse of their grid columns: the
        // procedure gets twelve values from the clinical window and ten from the cash window.
        if (clinical)
            line << cell(r, AssessmentCol::Remarks) << cell(r, AssessmentCol::Specimen);
        c.call(QStringLiteral("STATION..sp_NUR_AssessmentEntry"), line);
        if (clinical)
            appendSummary(p.summary, cell(r, AssessmentCol::Department), cell(r, AssessmentCol::Remarks));
        // Bound values: an empty tank goes as an empty value and a name with
        // an apostrophe as it stands, never as a broken statement.
        if (Val(trimmed(r, AssessmentCol::PsiFlag)) > 0 && trimmed(r, AssessmentCol::Department) == QLatin1String("OX"))
            c.call(QStringLiteral("STATION..sp_Save_Oxygen_Monitoring"),
                   {h.txtId.trimmed(), p.number, trimmed(r, AssessmentCol::Item), Val(trimmed(r, AssessmentCol::PsiInitial)),
                    Val(trimmed(r, AssessmentCol::PsiLast)), trimmed(r, AssessmentCol::Quantity),
                    trimmed(r, AssessmentCol::Amount), trimmed(r, AssessmentCol::Tank), user, core::StationID});
    };
    p.saved = charges::writeCompleteRows(rows.entry, rows.complete, p.number, charges::DrawAssessNum, writeRow);
    return p;
}

// The steps hold the locals here by reference, so they may run only while this function does. An
// empty restart, keep or refresh is not wrapped, as calling an empty std::function would throw.
SaveOutcome SaveAssessment(AssessmentKind kind, const AssessmentWindowHeader& h, const AssessmentRows& rows,
                           const std::function<void(const AssessmentPosting&)>& restart,
                           const std::function<void(const AssessmentPosting&)>& keep,
                           const std::function<void(const AssessmentPosting&)>& refresh)
{
    SaveOutcome out;
    charges::SaveRoad road;
    // Blank means exactly one row with no department; a list with no rows at all does not count as
    // blank.
    road.blank = rows.entry.size() == 1 && trimmed(rows.entry.front(), AssessmentCol::Department).isEmpty();
    road.confirm = kind == AssessmentKind::Cash;
    road.anyComplete = charges::anyComplete(rows.complete);
    road.notSaved = QStringLiteral("Error While Saving Assessment: nothing of this save was saved.");
    // The summary replaces AssessmentRemarks only after PostAssessment has returned, so a posting
    // that throws leaves the old text in place.
    road.post = [&] {
        out.posting = PostAssessment(kind, h, rows, core::ServerDate, core::ValidatedUserID);
        if (kind == AssessmentKind::Clinical)
            AssessmentRemarks = out.posting.summary;
        return out.posting.number;
    };
    road.savedUnder = QStringLiteral("The assessment was saved under ");
    if (restart)
        road.restart = [&] { restart(out.posting); };
    if (keep)
        road.keep = [&] { keep(out.posting); };
    if (refresh)
        road.refresh = [&] { refresh(out.posting); };
    // With slip printing switched off this step returns without calling the print procedure.
    // Otherwise the procedure runs for the number first, then the report opens.
    road.print = [&] {
        if (!core::HospitalSettings.IsPrintChargeSlip)
            return;
        core::db().call(QStringLiteral("STATION..sp_NUR_PrintAssessment"), {out.posting.number});
        showSlip(assessmentSlipValues(h, out.posting.number, core::ServerDate, false,
                                      kind == AssessmentKind::Clinical ? out.posting.summary : QString()),
                 QStringLiteral("Print Assessment Slip"));
    };
    road.slip = QStringLiteral("its slip");
    // Nothing has been posted up to here; the lines above only describe the steps.
    out.result = runSave(road);
    return out;
}

// Seventeen values in the report's parameter order, with the date given twice and the user's name
// three times. Age "34" and sex "F" become "34 / F". The name is that of the user validated now,
// so a reprint carries whoever is validated at that time.
QVariantList assessmentSlipValues(const AssessmentWindowHeader& h, const QString& number, const QDateTime& date,
                                  bool reprint, const QString& summary)
{
    const QString when = core::fmt::date12(date);
    const QString name = core::ValidatedUserName;
    return {number,
            h.txtPatient,
            h.txtPno,
            h.txtAge.trimmed() + QStringLiteral(" / ") + h.txtSex.trimmed(),
            h.Membership,
            h.AccountCompany,
            h.txtRoom,
            h.txtId,
            when,
            when,
            h.txtDoctor2,
            h.AdmissionType,
            name,
            QLatin1Char('(') + core::ValidatedUserID.trimmed() + QStringLiteral(") ") + name,
            name,
            reprint ? QStringLiteral("REPRINTED COPY") : QStringLiteral("ORIGINAL COPY"),
            summary};
}

// The number and date come from the chosen list row, the patient details from the header passed
// in, so both must belong to the same admission.
void ReprintAssessment(AssessmentKind kind, const AssessmentWindowHeader& h, const ui::FlexGrid& list, int row)
{
    if (!core::ValidateUserFor(QStringLiteral("Can't re-print this assessment! \r\nAre you sure you want to re-print this assessment?")))
        return;
    const QString number = list.TextMatrix(row, AssessmentListCol::Number).trimmed();
    try {
        core::Load_HospitalInfo();
    } catch (const db::Error& e) {
        showFailure(QStringLiteral("The slip of ") + number + QStringLiteral(" could not be printed."), e);
        return;
    }
    if (!core::HospitalSettings.IsPrintChargeSlip)
        return;
    QString summary;
    // Gathers every list row with this number, not just the chosen one, to rebuild the text the
    // save made. Row 0 holds the headings, and only the clinical list has a Remarks column.
    if (kind == AssessmentKind::Clinical)
        for (int r = 1; r < list.Rows(); ++r)
            if (list.TextMatrix(r, AssessmentListCol::Number).trimmed() == number)
                appendSummary(summary, list.TextMatrix(r, AssessmentListCol::Department),
                              list.TextMatrix(r, AssessmentListCol::Remarks));
    try {
        core::db().call(QStringLiteral("STATION..sp_NUR_PrintAssessment"), {number});
        // The date is read back from the list's text, so the copy shows the line's own date and
        // not the time of reprinting.
        showSlip(assessmentSlipValues(h, number, db::parseDateText(list.TextMatrix(row, AssessmentListCol::Date).trimmed()), true,
                                      summary),
                 QStringLiteral("RE-Print Assessment Slip"));
    } catch (const db::Error& e) {
        showFailure(QStringLiteral("The slip of ") + number + QStringLiteral(" could not be printed."), e);
    }
}

} // namespace assessments
