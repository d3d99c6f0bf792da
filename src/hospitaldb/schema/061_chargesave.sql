-- Saving and cancelling charges: the charge-slip print staging, bill
-- adjustments, the supervisor log of approved unit prices, un-used package
-- items, the admission packages' items, and the CDF rows of billing.

-- The lines of charge slips being printed.  Each line belongs to one slip, so
-- a slip printed on one workstation never shows another slip's lines.
CREATE TABLE IF NOT EXISTS STATION.tbNURChargePrint (
    "LineNo" INTEGER PRIMARY KEY AUTOINCREMENT, ItemID TEXT, Amount REAL, Quantity TEXT, RevenueID TEXT,
    Description TEXT, ChargeSlip TEXT, StagedDate DATETIME
);
CREATE INDEX IF NOT EXISTS STATION.ixNURChargePrintSlip ON tbNURChargePrint (ChargeSlip);

-- Bill adjustment notes (cancelled stock lines, request adjustments).
CREATE TABLE IF NOT EXISTS BILLING.tbBillAdjustInfo (
    AdjustNo INTEGER PRIMARY KEY AUTOINCREMENT, IDNum TEXT, RevenueID TEXT, ItemID TEXT, Amount REAL DEFAULT 0,
    SupervisorID TEXT, Quantity REAL DEFAULT 0, Refnum TEXT, Remarks TEXT, AdjustDate DATETIME
);
CREATE INDEX IF NOT EXISTS BILLING.ixBillAdjustInfoRef ON tbBillAdjustInfo (Refnum);

-- Unit prices changed with a supervisor's approval.
CREATE TABLE IF NOT EXISTS STATION.tbNurseSupervisorLog (
    LogNo INTEGER PRIMARY KEY AUTOINCREMENT, IDNum TEXT, RevenueID TEXT, ItemID TEXT, SupervisorID TEXT,
    ChargeSlip TEXT, Reason TEXT, ListPrice REAL DEFAULT 0, UnitPrice REAL DEFAULT 0, UserID TEXT, LogDate DATETIME
);

-- Package items the baby did not use; one row per (slip, package, item).
CREATE TABLE IF NOT EXISTS STATION.tbNursePackageUnused (
    IDNum TEXT, PackageID TEXT, ItemID TEXT, RevenueID TEXT, Quantity TEXT, Amount TEXT, LocationID TEXT,
    UserID TEXT, ChargeSlip TEXT, SavedDate DATETIME
);
CREATE UNIQUE INDEX IF NOT EXISTS STATION.uxNursePackageUnused ON tbNursePackageUnused (ChargeSlip, PackageID, ItemID);

-- The items of an admission package, in display order.
CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoADmPackageItems (
    PackageID TEXT NOT NULL, SortOrder INTEGER DEFAULT 0, ItemID TEXT NOT NULL, RevenueID TEXT, Description TEXT,
    Quantity TEXT, Amount REAL DEFAULT 0, LocationID TEXT, Status TEXT DEFAULT '1'
);
CREATE INDEX IF NOT EXISTS BUILD_FILE.ixCoADmPackageItems ON tbCoADmPackageItems (PackageID, SortOrder);

-- CDF granted to a patient, by hospital number.
CREATE TABLE IF NOT EXISTS BILLING.tbParsCDFTransaction (
    hospnum TEXT, amount REAL, TransDate DATETIME, Utilized REAL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS BILLING.ixParsCDFHosp ON tbParsCDFTransaction (hospnum);
