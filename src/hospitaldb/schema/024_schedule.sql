-- The operating room's schedule: its rooms, the scheduler's day, the
-- appointments the OR department books, and the requests the stations send.
-- The OR department's own program confirms requests and books appointments;
-- the nursing station reads the appointments and writes and revokes requests.

-- One row: where the scheduler's day begins (the time of StartTime), how long
-- the day is in hours and how many minutes one line of the scheduler covers.
CREATE TABLE IF NOT EXISTS SCHEDULE.tbORApplication (
    StartTime DATETIME, DayLength INTEGER, ScheduleIncrement INTEGER
);

CREATE TABLE IF NOT EXISTS SCHEDULE.tbORRoom (
    RoomID TEXT PRIMARY KEY, RoomName TEXT NOT NULL, SortOrder INTEGER DEFAULT 0, Status TEXT DEFAULT 'A'
);

-- Booked appointments; Length in minutes.
CREATE TABLE IF NOT EXISTS SCHEDULE.tbORSchedule (
    ScheduleNo INTEGER PRIMARY KEY AUTOINCREMENT, RoomID TEXT NOT NULL, StartTime DATETIME NOT NULL,
    Length INTEGER DEFAULT 60, Description TEXT, CategoryName TEXT, IDNum TEXT, RequestNo INTEGER
);
-- One day's appointments.
CREATE INDEX IF NOT EXISTS SCHEDULE.ixORScheduleStart ON tbORSchedule (StartTime);

-- A station's request for an operation.  Status "Pending" until the OR
-- department confirms it ("Confirmed") or the station revokes it ("Revoked").
CREATE TABLE IF NOT EXISTS SCHEDULE.tbORRequest (
    RequestNo INTEGER PRIMARY KEY AUTOINCREMENT, StartTime DATETIME, Summary TEXT, StartTime2 DATETIME,
    IDNum TEXT, UserID TEXT, ProcedureCode TEXT, SurgeonCode TEXT, AnesthesiologistCode TEXT, HospNum TEXT,
    StationID TEXT, Remarks TEXT, Status TEXT DEFAULT 'Pending', RequestDate DATETIME,
    RevokeBy TEXT, RevokeDate DATETIME, ConfirmedBy TEXT, ConfirmedDate DATETIME
);
-- A station's requests, newest first.
CREATE INDEX IF NOT EXISTS SCHEDULE.ixORRequestStation ON tbORRequest (StationID, RequestNo);

-- The operating-room procedures are the hospital's other revenue items of
-- department "OR" (the catalogue is shared with the code search).
CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoOtherRevenue (
    OtherSectionID TEXT NOT NULL, otherrevenueid TEXT NOT NULL, OtherRevenue TEXT,
    RateA REAL, RateB REAL, RateC REAL, RateD REAL, RateE REAL, RateF REAL, RateG REAL, RateH REAL,
    IsOpenCLose INTEGER DEFAULT 0, Status TEXT, Common TEXT,
    PRIMARY KEY (OtherSectionID, otherrevenueid)
);
