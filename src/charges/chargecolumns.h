#pragma once
// The columns of the charge windows' grids, by name: the code says
// `TextMatrix(r, ChargeCol::Quantity)`, never a bare column number.  Each
// grid's columns are listed in order; Count, where given, is the number of
// columns the grid has.
//
// LineCol names the entry-grid columns that every billing window's entry
// grid has in the same places (charge posting, receivable update, cash and
// clinical assessments); each window's own enum takes them in and adds its
// own columns after them.  Plain enums in namespaces, so that a column is
// an int wherever the grids take one.

namespace charges {

// The billing line's columns, shared by every billing entry grid.
namespace LineCol {
enum Column : int {
    Number = 0,       // the row number
    Department,       // department (revenue) code
    Item,             // item code: a drug or supply, a service or exam, a doctor
    Description,      // item description
    Quantity,
    UnitPrice,
    Amount,           // the line's amount
    Location,         // inventory location of a drug or supply line; empty for a service
    ARCode,           // accounts-receivable code
    ListedPrice,      // the unit price found when the item was picked
    PackageUnitPrice, // a package item's unit price (amount / quantity)
    PsiFlag,          // an oxygen line's reading flag, "1" (read from a tank) or "0"
    PsiInitial,       // initial tank reading
    PsiLast,          // last tank reading
    Tank,             // the tank read
};
} // namespace LineCol

// The charge-posting window's entry grid (the receivable window's has the
// same columns).
namespace ChargeCol {
using namespace LineCol;
enum : int {
    // Column PsiFlag holds, on a line that is no oxygen reading, the
    // supervisor who approved a raised unit price.
    Supervisor = PsiFlag,
    Package = 15, // the package an item came with
    Count,
};
} // namespace ChargeCol

// "List of Charges Entered" (charge posting and receivable update): the
// result of the charges-listing procedure from column 1 on.
namespace ChargeListCol {
enum Column : int {
    Fixed = 0,
    Department,  // "Dept."; "OX" for oxygen
    Item,        // "Item. #"
    Description, // "Item Description"
    Quantity,    // "QTY"
    Amount,
    Slip,        // "ChargeSlip #"
    Date,        // "Charge Date"
    PostedBy,    // "Posted By"
    Location,    // LocationID: an inventory line's location; blank for a service line
    Count,
};
} // namespace ChargeListCol

// The hidden grid of the un-used items of the packages accepted.
namespace PackageItemCol {
enum Column : int {
    Fixed = 0,
    Item,        // item code
    Department,  // revenue code
    Description,
    Quantity,
    UnitAmount,  // amount / quantity
    Location,
    Package,     // package code
    Count,
};
} // namespace PackageItemCol

// The package picker's list of packages.
namespace PackageListCol {
enum Column : int {
    Fixed = 0,
    Code,        // the package code
    Description,
    Gross,       // hidden: the package's amount
    Count,
};
} // namespace PackageListCol

// The package picker's list of a package's items.
namespace PackageChoiceCol {
enum Column : int {
    Fixed = 0,
    Mark,        // the picture: taken or left un-used
    Item,        // item code
    Department,  // revenue code
    Description,
    Quantity,
    Amount,      // the amount for that quantity
    Location,    // inventory location; blank for a service
    Status,      // "1" taken, "2" left un-used
    Count,
};
} // namespace PackageChoiceCol

// The doctors' fee picker.
namespace DoctorFeeCol {
enum Column : int {
    Fixed = 0,
    Description,
    Amount,
    Count,
};
} // namespace DoctorFeeCol

// The list of bill claim slips.
namespace ClaimSlipCol {
enum Column : int {
    Fixed = 0,
    IdNum,       // the admission: the key of the slip
    HospNum,
    PatientName,
    Room,
    Count,
};
} // namespace ClaimSlipCol

} // namespace charges
