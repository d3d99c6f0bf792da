-- Saving and sending requests: the station's log book, the per-user staging
-- rows of the laboratory lines and of the department charging, the bill's
-- adjustment notes, the laboratory's request-form staging and reference
-- counter, and the hemodialysis unit's notifications.  What each state of a
-- request line means is written in requestlifecycle.h.  The request lines
-- themselves (tbNurseCommunicationFile) come with the orders.

-- One row per line the station logged; never changes.
CREATE TABLE IF NOT EXISTS STATION.tbNurseLogBook (
    LogNo INTEGER PRIMARY KEY AUTOINCREMENT, IDNum TEXT, HospNum TEXT, RevenueID TEXT, ItemID TEXT,
    ReferenceNum TEXT, StationID TEXT, UserID TEXT, LogDate DATETIME, Requestnum TEXT
);
CREATE INDEX IF NOT EXISTS STATION.ixNurseLogBookAdm ON tbNurseLogBook (IDNum, RevenueID, ItemID);

-- The laboratory lines of a user's last save (STAT or routine).
CREATE TABLE IF NOT EXISTS STATION.tbNurse_StatRequest (
    UserID TEXT, ExamID TEXT, SpecimenID TEXT, SectionID TEXT, Stat TEXT, StationID TEXT,
    RequestDate DATETIME, IDNum TEXT, Requestnum TEXT
);
CREATE INDEX IF NOT EXISTS STATION.ixNurseStatRequestUser ON tbNurse_StatRequest (UserID);

-- The lines of a user's last save that their department may charge at once.
CREATE TABLE IF NOT EXISTS STATION.tbNurse_DepartmentCharging (
    UserID TEXT, IDNum TEXT, RevenueID TEXT, Requestnum TEXT
);
CREATE INDEX IF NOT EXISTS STATION.ixNurseDeptChargingUser ON tbNurse_DepartmentCharging (UserID, IDNum, RevenueID);

-- Bill adjustment notes (a cash-basis by-pass, cancelled stock lines).
CREATE TABLE IF NOT EXISTS BILLING.tbBillAdjustInfo (
    AdjustNo INTEGER PRIMARY KEY AUTOINCREMENT, IDNum TEXT, RevenueID TEXT, ItemID TEXT, Amount REAL DEFAULT 0,
    SupervisorID TEXT, Quantity REAL DEFAULT 0, Refnum TEXT, Remarks TEXT, AdjustDate DATETIME
);
CREATE INDEX IF NOT EXISTS BILLING.ixBillAdjustInfoRef ON tbBillAdjustInfo (Refnum);

-- Request lines by request number's admission and department state (the
-- direct charging and the reference-number look-ups).
CREATE INDEX IF NOT EXISTS STATION.ixCommFileReference ON tbNurseCommunicationFile (IDNum, RevenueID, ReferenceNum);
CREATE INDEX IF NOT EXISTS STATION.ixCommFileAdmDate ON tbNurseCommunicationFile (IDNum, RequestDate);

-- The laboratory request form of each user, staged for printing.
CREATE TABLE IF NOT EXISTS LABORATORY.tbLabRequestForm (
    "LineNo" INTEGER PRIMARY KEY AUTOINCREMENT, Source TEXT, ExamID TEXT, SpecimenID TEXT, UserID TEXT,
    SectionID TEXT, NurseID TEXT, StatText TEXT, Stat TEXT, AccountNumber TEXT, Requestnum TEXT,
    DoctorID TEXT, RequestDate DATETIME, EncodedBy TEXT
);
CREATE INDEX IF NOT EXISTS LABORATORY.ixLabRequestFormUser ON tbLabRequestForm (UserID);

-- The next laboratory reference number.
CREATE TABLE IF NOT EXISTS LABORATORY.tbLabCounter (ReferenceNum INTEGER NOT NULL);
INSERT INTO LABORATORY.tbLabCounter (ReferenceNum) SELECT 500001 WHERE NOT EXISTS (SELECT 1 FROM LABORATORY.tbLabCounter);

-- Hemodialysis: the dialyzers and the notifications sent to the unit.
CREATE TABLE IF NOT EXISTS HEMODIALYSIS.tbHemoDialyzer (DialyzerID TEXT PRIMARY KEY, Description TEXT);
CREATE TABLE IF NOT EXISTS HEMODIALYSIS.tbHemo_Communication (
    HemoRequestNo INTEGER PRIMARY KEY AUTOINCREMENT, HospNum TEXT, idnum TEXT, Transdate DATETIME, Ward TEXT,
    RoomID TEXT, PatientClass TEXT, HemoDate DATETIME, Duration TEXT, AccessType TEXT, DialyzerID TEXT,
    ConsultantID TEXT, ResidentID TEXT, Diagnosis TEXT, Dialysate TEXT, Heparin TEXT, Others TEXT,
    ProtamineSulfate TEXT, TransType TEXT, RecordType TEXT, recordstatus TEXT, RevokeDate DATETIME
);
CREATE INDEX IF NOT EXISTS HEMODIALYSIS.ixHemoCommAdm ON tbHemo_Communication (idnum, recordstatus);
CREATE INDEX IF NOT EXISTS HEMODIALYSIS.ixHemoCommWard ON tbHemo_Communication (Ward);
