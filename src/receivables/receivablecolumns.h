#pragma once
// The columns of the receivable windows' grids, by name.

#include "charges/chargecolumns.h"

namespace receivables {

// The receivable window's entry grid has the charge window's columns; its
// list of charges entered and hidden package-items grid are the charge
// window's too (charges::ChargeListCol, charges::PackageItemCol).
namespace ReceivableCol = charges::ChargeCol;

// The receivable search's list of admissions: the search's result from
// column 1 on.
namespace ReceivableSearchCol {
enum Column : int {
    Fixed = 0,
    HospNum,       // "Hospital #"
    IdNum,         // "Admission #"
    PatientName,   // "Patient Name"
    AdmissionDate, // "Admission Date"
    DischargeDate, // "Discharged Date"
    BillingDate,   // "Billing Date"
    Count,
};
} // namespace ReceivableSearchCol

} // namespace receivables
