-- The station reports: the rows the census and discharge-list procedures
-- prepare for their templates, and the boarders lodged with the babies.

-- One row per admission counted in a station's census of one day (Kind:
-- ADMITTED that day, DISCHARGED that day, or REMAINING from before).
CREATE TABLE PATIENT_DATA.tbCensusByStation (
    StationID TEXT NOT NULL, CensusDate DATETIME NOT NULL, IDNum TEXT NOT NULL, HospNum TEXT,
    PatientName TEXT, RoomID TEXT, AdmDate DATETIME, DcrDate DATETIME, Doctor TEXT, Kind TEXT
);
CREATE INDEX PATIENT_DATA.ixCensusByStation ON tbCensusByStation (StationID, CensusDate);

-- The station's discharges of the day the list was last prepared for.
CREATE TABLE STATION.tbNurseDischargeList (
    StationID TEXT NOT NULL, ListDate DATETIME, IDNum TEXT, HospNum TEXT, PatientName TEXT, RoomID TEXT,
    AdmDate DATETIME, DcrDate DATETIME, Doctor TEXT, Result TEXT, Disposition TEXT
);
CREATE INDEX STATION.ixNurseDischargeList ON tbNurseDischargeList (StationID);

-- Boarders: mothers or guardians lodged in a station's room with the admitted
-- baby (DateOut NULL while they stay).
CREATE TABLE STATION.tbNurseBoarder (
    BoarderNo INTEGER PRIMARY KEY AUTOINCREMENT, IDNum TEXT NOT NULL, BoarderName TEXT, Relation TEXT,
    RoomID TEXT, StationID TEXT, DateIn DATETIME, DateOut DATETIME
);
CREATE INDEX STATION.ixNurseBoarderStation ON tbNurseBoarder (StationID, DateOut);
