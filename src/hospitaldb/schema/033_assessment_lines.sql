-- Cash and clinical assessment lines.  The chart lists an admission's
-- clinical lines at every header load, so the table is there from the start
-- (empty until the first assessment).
CREATE TABLE IF NOT EXISTS STATION.tbNurseAssessment (
    "LineNo" INTEGER PRIMARY KEY AUTOINCREMENT, Kind TEXT, HospNum TEXT, IDNum TEXT, PatientName TEXT, AssessDate DATETIME,
    ItemID TEXT, Quantity REAL, AssessNum TEXT, Amount REAL, UserID TEXT, RevenueID TEXT, Remarks TEXT, SpecimenID TEXT,
    Description TEXT, Status TEXT, StatusDate DATETIME
);
CREATE INDEX IF NOT EXISTS STATION.ixNurseAssessmentAdmission ON tbNurseAssessment (IDNum, Kind, AssessNum);
