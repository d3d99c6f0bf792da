#pragma once
// The columns of the assessment windows' grids, by name (see
// charges/chargecolumns.h for the billing line's columns they share).

#include "charges/chargecolumns.h"

namespace assessments {

// The entry grid of both assessment windows: the billing line's columns
// (charges::LineCol; ListedPrice and PackageUnitPrice hold nothing here,
// they are only emptied with the row), then the clinical window's own.
namespace AssessmentCol {
using namespace charges::LineCol;
enum : int {
    Specimen = 15, // clinical: the specimen code chosen in the remarks dialog
    Remarks,       // clinical: the remarks typed in the remarks dialog
    Count,
};
} // namespace AssessmentCol

// The list of the admission's assessment lines: the status procedure's
// result from column 1 on (the clinical window's has the remarks too).
namespace AssessmentListCol {
enum Column : int {
    Fixed = 0,
    Line,        // "Line #": the key sent to the revoke procedure
    Description,
    Department,  // "Dept"
    Quantity,    // "Qty"
    Amount,      // shown only when amounts are shown
    Number,      // "Assess #"
    Item,        // "Item Code"
    EncodedBy,   // "Encoded By"
    Date,        // "Date/Time"
    Specimen,
    Status,      // "" open, "Given", "REVOKED"
    Remarks,     // clinical only
    ClinicalCount,
    CashCount = Remarks,
};
} // namespace AssessmentListCol

// The specimen list of the clinical remarks dialog.
namespace SpecimenCol {
enum Column : int {
    Fixed = 0,
    Code,
    Description,
    Count,
};
} // namespace SpecimenCol

} // namespace assessments
