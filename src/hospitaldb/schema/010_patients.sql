-- The census and the patient look-ups: indexes for the station's patient
-- list, the rooms kept for a patient while he is away, and the bill lines the
-- patient index lists.
-- The bill tables are the hospital's billing tables; the charging windows
-- write them, the look-ups here only read them.

-- The census: admissions not discharged (no date, sorted last) or discharged
-- from a given day on, of one station or of the whole hospital.
CREATE INDEX PATIENT_DATA.ixPatientCensus ON tbPatient (StationID, IFNULL(DcrDate, '9999-12-31 23:59:59'));
CREATE INDEX PATIENT_DATA.ixPatientOpen ON tbPatient (IFNULL(DcrDate, '9999-12-31 23:59:59'));

CREATE TABLE IF NOT EXISTS STATION.tbNurseMaintainedRoom (
    MaintNo INTEGER PRIMARY KEY AUTOINCREMENT, IDNum TEXT NOT NULL, RoomID TEXT, StationID TEXT,
    RoomRate REAL, Status TEXT, UpdatedBy TEXT, UpdatedDate DATETIME
);
CREATE INDEX IF NOT EXISTS STATION.ixNurseMaintainedRoomAdm ON tbNurseMaintainedRoom (IDNum, Status);

CREATE TABLE IF NOT EXISTS BILLING.tbBillDailyBill (
    "LineNo" INTEGER PRIMARY KEY AUTOINCREMENT, HospNum TEXT, IDNum TEXT, RevenueID TEXT, ItemID TEXT,
    Description TEXT, Quantity REAL, Amount REAL, TransDate DATETIME, Refnum TEXT, TransType TEXT, DrCr TEXT,
    LGRP TEXT, LocationID TEXT, hemorequest INTEGER DEFAULT 0, UserID TEXT, StationID TEXT, RoomID TEXT,
    ARCode TEXT, PackageID TEXT, SupervisorID TEXT, Remarks TEXT, RecordStatus TEXT, PatientType TEXT
);
CREATE INDEX IF NOT EXISTS BILLING.ixBillDailyBillHosp ON tbBillDailyBill (HospNum, RevenueID);
CREATE INDEX IF NOT EXISTS BILLING.ixBillDailyBillAdm ON tbBillDailyBill (IDNum);
CREATE INDEX IF NOT EXISTS BILLING.ixBillDailyBillRef ON tbBillDailyBill (Refnum);

CREATE TABLE IF NOT EXISTS BILLING.tbBillOPDailyOut (
    "LineNo" INTEGER PRIMARY KEY AUTOINCREMENT, HospNum TEXT, IDNum TEXT, RevenueID TEXT, ItemID TEXT,
    Description TEXT, Quantity REAL, Amount REAL, TransDate DATETIME, Refnum TEXT, TransType TEXT, DrCr TEXT,
    LGRP TEXT, LocationID TEXT, hemorequest INTEGER DEFAULT 0, UserID TEXT, StationID TEXT, RoomID TEXT,
    ARCode TEXT, PackageID TEXT, SupervisorID TEXT, Remarks TEXT, RecordStatus TEXT, PatientType TEXT
);
CREATE INDEX IF NOT EXISTS BILLING.ixBillOPDailyOutHosp ON tbBillOPDailyOut (HospNum, RevenueID);
CREATE INDEX IF NOT EXISTS BILLING.ixBillOPDailyOutAdm ON tbBillOPDailyOut (IDNum);
CREATE INDEX IF NOT EXISTS BILLING.ixBillOPDailyOutRef ON tbBillOPDailyOut (Refnum);
