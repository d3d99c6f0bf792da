-- The chart's small dialogs and the look-up lists they and later windows
-- share: the diet history the diet dialog appends to, the other revenue
-- items (services of the departments that keep no exam table of their own,
-- the operating room and oxygen), and the ICD codes.
-- The catalogues are the hospital's build files; they are created here only
-- when missing.

CREATE TABLE IF NOT EXISTS STATION.tbNurseDietHistory (
    DietNo INTEGER PRIMARY KEY AUTOINCREMENT, IDNum TEXT NOT NULL, HospNum TEXT, DietID TEXT,
    PostedDate DATETIME, Remarks TEXT, PostedBy TEXT, ExtraMeal TEXT
);
CREATE INDEX IF NOT EXISTS STATION.ixNurseDietHistoryAdm ON tbNurseDietHistory (IDNum, PostedDate);

CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoOtherRevenue (
    OtherSectionID TEXT NOT NULL, otherrevenueid TEXT NOT NULL, OtherRevenue TEXT,
    RateA REAL, RateB REAL, RateC REAL, RateD REAL, RateE REAL, RateF REAL, RateG REAL, RateH REAL,
    IsOpenCLose INTEGER DEFAULT 0, Status TEXT, Common TEXT,
    PRIMARY KEY (OtherSectionID, otherrevenueid)
);

CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoICD (ICDCode TEXT PRIMARY KEY, Description TEXT);
