-- Discharge and room transfer: the rooms an admission has been in, and the
-- indexes the station's notice list and the maintained rooms are read by.

-- One row per room an admission moved into (the room transfer writes it).
CREATE TABLE IF NOT EXISTS PATIENT_DATA.tbPatientRoomHistory (
    HistoryNo INTEGER PRIMARY KEY AUTOINCREMENT, IDNum TEXT NOT NULL, RoomID TEXT, StationID TEXT,
    TransferDate DATETIME, RoomRate REAL, Flag TEXT, UserID TEXT, RequestStation TEXT
);
CREATE INDEX IF NOT EXISTS PATIENT_DATA.ixPatientRoomHistoryAdm ON tbPatientRoomHistory (IDNum, HistoryNo);

-- The station's notices, newest first.
CREATE INDEX IF NOT EXISTS STATION.ixDischargeNoticeDate ON tbNurseDischargeNotice (StationID, Noticedate);

-- At most one active maintained room per admission.
CREATE UNIQUE INDEX IF NOT EXISTS STATION.ixNurseMaintainedRoomActive ON tbNurseMaintainedRoom (IDNum) WHERE Status = 'A';
