-- Diagnostic results: the laboratory's results, the results of the heart
-- station and the other clinical departments, and the radiology print work
-- table.  The results are written by the departments' own programs; they are
-- created here only when missing, with every column the program relies on.

-- One row per result value of a laboratory exam: Result is the number the
-- results by date and the graph show, ResultText what the result sheet shows.
CREATE TABLE IF NOT EXISTS LABORATORY.tbLabResult (
    ResultSeq INTEGER PRIMARY KEY AUTOINCREMENT, Requestnum TEXT, IDNum TEXT, HospNum TEXT, LabExamID TEXT,
    SectionID TEXT, Result REAL, ResultText TEXT, NormalValue TEXT, Unit TEXT, ResultDate DATETIME,
    VerifiedDate DATETIME, VerifiedBy TEXT, Reference TEXT, Pathologist TEXT, MedTech TEXT
);
CREATE INDEX IF NOT EXISTS LABORATORY.ixLabResultAdm ON tbLabResult (IDNum, ResultDate);
CREATE INDEX IF NOT EXISTS LABORATORY.ixLabResultReference ON tbLabResult (Reference);

-- One row per resulted request of the heart station (HS), rehabilitation
-- medicine (PT), nuclear medicine (NU), pulmonary (PA) and neurology (NE).
-- FormType: the heart station's result form, '' for a package request.
CREATE TABLE IF NOT EXISTS STATION.tbNurseDeptResult (
    Requestnum TEXT NOT NULL, RevenueID TEXT NOT NULL, IDNum TEXT, ItemID TEXT, ResultDate DATETIME, DoctorID TEXT,
    FormType TEXT, RefNo TEXT, Result TEXT, InitialEvaluation TEXT, Endorsement TEXT, Interpretation TEXT,
    Section TEXT, FileNumber TEXT, ChargeSlip TEXT,
    rhythm TEXT, atrial TEXT, ventric TEXT, pwave TEXT, pr_inter TEXT, qrs TEXT, st_seg TEXT, twave TEXT,
    qt_inter TEXT, interpret TEXT, ExamTime TEXT, ResidentID TEXT, bp TEXT, WT TEXT, Transtime TEXT, Height TEXT,
    PRIMARY KEY (Requestnum, RevenueID)
);
CREATE INDEX IF NOT EXISTS STATION.ixNurseDeptResultAdm ON tbNurseDeptResult (IDNum, RevenueID, ResultDate);

-- A user's radiology result staged for printing, per admission.
CREATE TABLE IF NOT EXISTS RADIOLOGY.tbRadioResult (
    UserID TEXT, AdmNum TEXT, PatientName TEXT, HospNum TEXT, AttendingDoctor TEXT, ExamName TEXT, CivilStatus TEXT,
    Age TEXT, Sex TEXT, XrayNum TEXT, RoomID TEXT, ExamDate TEXT, Interpretation TEXT, Radiologist TEXT,
    Address TEXT, TelNum TEXT, XrayNum2 TEXT, ControlNum TEXT, Radiologist2 TEXT, Remarks TEXT, Blank21 TEXT,
    RadCode TEXT, Radiologist3 TEXT, Radiologist4 TEXT
);
CREATE INDEX IF NOT EXISTS RADIOLOGY.ixRadioResultUser ON tbRadioResult (UserID, AdmNum);

-- The ECG and pulmonary reports staged from the heart-station list.
CREATE TABLE IF NOT EXISTS STATION.tbNurseECGReport (
    ReportSeq INTEGER PRIMARY KEY AUTOINCREMENT, rhythm TEXT, atrial TEXT, ventric TEXT, pwave TEXT, pr_inter TEXT,
    qrs TEXT, st_seg TEXT, twave TEXT, qt_inter TEXT, interpret TEXT, PatientName TEXT, IDNum TEXT, Age TEXT,
    ResultDate TEXT, ExamTime TEXT, RoomID TEXT, AttendingDoctor TEXT, Cardiologist TEXT, ResidentID TEXT, bp TEXT,
    WT TEXT
);
CREATE TABLE IF NOT EXISTS STATION.tbNursePulmoReport (
    ReportSeq INTEGER PRIMARY KEY AUTOINCREMENT, PatientName TEXT, Age TEXT, Column10 TEXT, RoomID TEXT, Sex TEXT,
    AttendingDoctor TEXT, Transtime TEXT, Height TEXT, ResultDate TEXT, Result TEXT, Cardiologist TEXT, IDNum TEXT
);
