#pragma once
// Saving and re-printing assessments: what the Save button and "Re-print
// Assessment Slip" of both assessment windows do, apart from their widgets.
//
// A Save writes every complete row under one "NU" number in ONE transaction:
// the number drawn from the counter row, every line and the oxygen records.
// A failure anywhere rolls all of it back, the counter included, and the
// grid keeps its rows.

#include "assessments/assessmententry.h"
#include "charges/saveroad.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <vector>

namespace ui {
class EntryGrid;
class FlexGrid;
} // namespace ui

namespace assessments {

// The window's header boxes as they stand.
struct AssessmentWindowHeader {
    QString txtPatient, txtPno, txtAge, txtSex, txtRoom, txtId, txtDoctor2;
    // The slip's values 4, 5 and 11: the window's own admission's
    // (charges::OwnPatient).
    QString Membership, AccountCompany, AdmissionType;
};

// The rows one Save works on: the entry grid's data rows and whether each
// is complete.
using AssessmentRows = charges::EntryRows;
AssessmentRows assessmentRows(const ui::EntryGrid& entry);

struct AssessmentPosting {
    QString number;         // empty when no row was complete
    std::vector<int> saved; // indexes into AssessmentRows::entry
    QString summary;        // the clinical slip's "FOR LB: fasting, FOR XR: "
};

// Appends a line's piece to a slip summary: "FOR " + department + ": " +
// remarks, after ", " unless the summary is still blank.
void appendSummary(QString& summary, const QString& dept, const QString& remarks);

// Writes the complete rows in one transaction for `user` at `serverDate`;
// throws db::Error (NoAssessmentCounter among them) with nothing written.
AssessmentPosting PostAssessment(AssessmentKind kind, const AssessmentWindowHeader& h, const AssessmentRows& rows,
                                 const QDateTime& serverDate, const QString& user);

// The save road's results (an assessment asks no right: never NoRight).
using charges::SaveResult;
struct SaveOutcome {
    SaveResult result = SaveResult::Failed;
    AssessmentPosting posting;
};

// The Save button, on the billing windows' save road (charges/saveroad.h):
// the blank-grid refusal, the cash window's question, the validated user,
// the lines, then `restart` (the window's load again: it empties its grid),
// `keep` (the rows that were not saved put back, even when the load
// failed), the slip when the settings print slips, and last `refresh` (the
// list).  A failure is shown and changes nothing.
SaveOutcome SaveAssessment(AssessmentKind kind, const AssessmentWindowHeader& h, const AssessmentRows& rows,
                           const std::function<void(const AssessmentPosting&)>& restart,
                           const std::function<void(const AssessmentPosting&)>& keep = {},
                           const std::function<void(const AssessmentPosting&)>& refresh = {});

// The slip's 17 report values.
QVariantList assessmentSlipValues(const AssessmentWindowHeader& h, const QString& number, const QDateTime& date,
                                  bool reprint, const QString& summary);

// "Re-print Assessment Slip" for the list row `row` (columns 3, 6, 9 and 12
// of the window's list): the validated user, then the slip again when the
// settings print slips.
void ReprintAssessment(AssessmentKind kind, const AssessmentWindowHeader& h, const ui::FlexGrid& list, int row);

} // namespace assessments
