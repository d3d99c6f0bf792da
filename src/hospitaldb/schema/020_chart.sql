-- What the chart asks about an admission: which departments have cleared it,
-- remote-control devices still charged to it, and the station's charging
-- departments (which of them hold an admission on cash basis).

-- One row each time a department clears an admission; the latest counts.
CREATE TABLE IF NOT EXISTS STATION.tbNurseClearance (
    ClearNo INTEGER PRIMARY KEY AUTOINCREMENT, IDNum TEXT NOT NULL, DeptCode TEXT NOT NULL,
    ClearDate DATETIME, ClearBy TEXT
);
CREATE INDEX IF NOT EXISTS STATION.ixNurseClearanceAdm ON tbNurseClearance (IDNum, DeptCode, ClearNo);

-- Remote-control devices issued to an admission; '' open, 'C' credited.
CREATE TABLE IF NOT EXISTS STATION.tbNurseRemoteControl (
    RemoteNo INTEGER PRIMARY KEY AUTOINCREMENT, IDNum TEXT NOT NULL, Amount REAL DEFAULT 0, Status TEXT DEFAULT '',
    IssuedDate DATETIME
);
CREATE INDEX IF NOT EXISTS STATION.ixNurseRemoteControlAdm ON tbNurseRemoteControl (IDNum);

-- The station's charging departments, in the order the charge window shows
-- them (at most 16 per station).
CREATE TABLE IF NOT EXISTS STATION.tbNurseChargingCode (
    StationID TEXT NOT NULL, RevenueID TEXT NOT NULL, ItemName TEXT, SortOrder INTEGER DEFAULT 0,
    IsClinical INTEGER DEFAULT 0, OkeyColumn TEXT,
    PRIMARY KEY (StationID, RevenueID)
);

-- Revenue (department) codes; an inventory department has a stock location.
CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoRevenueCode (
    RevenueID TEXT PRIMARY KEY, Description TEXT, LocationID TEXT, IsRequestDept INTEGER DEFAULT 0
);
