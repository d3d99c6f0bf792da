-- Charge posting: the station's charging departments and their AR codes, the
-- revenue and service catalogues with their rate classes, doctors' fees and
-- rates, the inventory (locations, items and their stock), oxygen tank
-- readings, pipe-in records and the markup of markup admissions.

-- The station's charging departments, in the order the charge window shows
-- them (at most 16 per station).
CREATE TABLE IF NOT EXISTS STATION.tbNurseChargingCode (
    StationID TEXT NOT NULL, RevenueID TEXT NOT NULL, ItemName TEXT, SortOrder INTEGER DEFAULT 0,
    IsClinical INTEGER DEFAULT 0, OkeyColumn TEXT,
    PRIMARY KEY (StationID, RevenueID)
);

-- AR codes of a department by area (NIC, ICU, ERM) and kind ("1" posting,
-- "2" cancellation, "3" receivable posting).
CREATE TABLE IF NOT EXISTS STATION.tbNurseARCode (
    RevenueID TEXT NOT NULL, Area TEXT NOT NULL, Kind TEXT NOT NULL, ARCode TEXT,
    PRIMARY KEY (RevenueID, Area, Kind)
);

-- The markup percentage of markup admissions (admission type 9); one row.
CREATE TABLE IF NOT EXISTS STATION.tbCoMarkUp (Markup REAL);

-- Pipe-in oxygen records: an admission's line is open while it has a row of
-- Status 1.
CREATE TABLE IF NOT EXISTS STATION.tbOpenClosetank (
    TankNo INTEGER PRIMARY KEY AUTOINCREMENT, StationID TEXT, HospNum TEXT, IDNum TEXT, ItemID TEXT,
    Status INTEGER DEFAULT 0, openingtime DATETIME, closingtime DATETIME, openedby TEXT, closeby TEXT, Refnum TEXT
);
CREATE INDEX IF NOT EXISTS STATION.ixOpenClosetankAdm ON tbOpenClosetank (IDNum, Status);

-- Revenue (department) codes; an inventory department has a stock location.
CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoRevenueCode (
    RevenueID TEXT PRIMARY KEY, Description TEXT, LocationID TEXT, IsRequestDept INTEGER DEFAULT 0
);

-- Services of the departments other than laboratory, x-ray and ultrasound,
-- priced by rate class A to H.  IsOpenCLose marks a pipe-in oxygen item
-- (RateA its rate per hour).
CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoOtherRevenue (
    OtherSectionID TEXT NOT NULL, otherrevenueid TEXT NOT NULL, OtherRevenue TEXT,
    RateA REAL, RateB REAL, RateC REAL, RateD REAL, RateE REAL, RateF REAL, RateG REAL, RateH REAL,
    IsOpenCLose INTEGER DEFAULT 0, Status TEXT, Common TEXT,
    PRIMARY KEY (OtherSectionID, otherrevenueid)
);
CREATE INDEX IF NOT EXISTS BUILD_FILE.ixCoOtherRevenueName ON tbCoOtherRevenue (OtherSectionID, OtherRevenue);

-- A doctor's professional fees (Status 1 = in force) and his rate per class.
CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoDoctorBill (
    DoctorID TEXT NOT NULL, Description TEXT, Amount REAL DEFAULT 0, Status INTEGER DEFAULT 1
);
CREATE INDEX IF NOT EXISTS BUILD_FILE.ixCoDoctorBill ON tbCoDoctorBill (DoctorID, Status);
CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoDoctorRate (
    DoctorID TEXT NOT NULL, RateClass TEXT NOT NULL, Amount REAL NOT NULL DEFAULT 0,
    PRIMARY KEY (DoctorID, RateClass)
);

-- Inventory locations: InventoryType "C" is central supply, anything else
-- pharmacy.
CREATE TABLE IF NOT EXISTS INVENTORY.tbInvLocation (
    LocationID TEXT PRIMARY KEY, Description TEXT, InventoryType TEXT
);

CREATE TABLE IF NOT EXISTS INVENTORY.tbInvGeneric (
    GenericCode TEXT PRIMARY KEY, GenericName TEXT, ClassificationName TEXT
);

-- What each location carries: stock on hand and prices.
CREATE TABLE IF NOT EXISTS INVENTORY.tbInvStock (
    LocationID TEXT NOT NULL, DrugCode TEXT NOT NULL, StockOnHand REAL DEFAULT 0,
    SellingPriceIn REAL DEFAULT 0, SellingPriceOut REAL DEFAULT 0, AverageCost REAL DEFAULT 0,
    PRIMARY KEY (LocationID, DrugCode)
);

-- Items are looked up by the first letters of their name.
CREATE INDEX IF NOT EXISTS INVENTORY.ixInvDrugName ON tbInvDrug (DrugName);

-- Tank readings per oxygen item and tank, newest last.
CREATE TABLE IF NOT EXISTS INVENTORY.tbCSROxygen (
    ReadingNo INTEGER PRIMARY KEY AUTOINCREMENT, ItemID TEXT, TankNum TEXT, TransDate DATETIME,
    InitialR REAL DEFAULT 0, LastR REAL DEFAULT 0, IDNum TEXT, RefNum TEXT, Quantity TEXT, Amount TEXT,
    UserID TEXT, StationID TEXT
);
CREATE INDEX IF NOT EXISTS INVENTORY.ixCSROxygenTank ON tbCSROxygen (ItemID, TankNum, TransDate);

-- Posted charges of an admission at a station, listed by the charge window.
CREATE INDEX IF NOT EXISTS BILLING.ixBillDailyBillAdmStation ON tbBillDailyBill (IDNum, StationID);
CREATE INDEX IF NOT EXISTS BILLING.ixBillOPDailyOutAdmStation ON tbBillOPDailyOut (IDNum, StationID);
