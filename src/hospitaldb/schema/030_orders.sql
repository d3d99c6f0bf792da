-- Exam requests: the laboratory, x-ray and ultrasound catalogues with their
-- rates by class, laboratory sections, profiles and specimens; the chart's
-- quick-report list; and the eleven catalogue views the chart's exam lists
-- are filled from.  The other departments' exams are the other revenue items
-- of their department (BUILD_FILE.tbCoOtherRevenue, OtherSectionID).

-- Laboratory exams.  stat: "Y" always STAT, "N" never, else by day and hour.
-- A procedure with an open quantity may be ordered up to MaxQty.
CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoLabExam (
    LabexamID TEXT PRIMARY KEY, Description TEXT, SectionID TEXT, Common TEXT, Status TEXT, stat TEXT,
    Isprocedure INTEGER DEFAULT 0, Openquantity INTEGER DEFAULT 0, MaxQty INTEGER,
    RateA REAL, RateB REAL, RateC REAL, RateD REAL, RateE REAL
);
CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoXrayExam (
    XrayexamID TEXT PRIMARY KEY, Description TEXT, Common TEXT, Status TEXT,
    Isprocedure INTEGER DEFAULT 0, Openquantity INTEGER DEFAULT 0, MaxQty INTEGER,
    RateA REAL, RateB REAL, RateC REAL, RateD REAL, RateE REAL
);
CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoultraExam (
    UltraexamID TEXT PRIMARY KEY, Description TEXT, Common TEXT, Status TEXT,
    Isprocedure INTEGER DEFAULT 0, Openquantity INTEGER DEFAULT 0, MaxQty INTEGER,
    RateA REAL, RateB REAL, RateC REAL, RateD REAL, RateE REAL, FormType TEXT
);

CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoLabSection (SectionID TEXT PRIMARY KEY, SectionName TEXT);

-- The members of a laboratory profile (itself an exam), in their order.
CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoLabProfile (
    ProfileID TEXT NOT NULL, ExamID TEXT NOT NULL, SortOrder INTEGER DEFAULT 0,
    PRIMARY KEY (ProfileID, ExamID)
);

CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoSpecimen (SpecimenID TEXT PRIMARY KEY, Description TEXT);
CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoLabExamSpecimen (
    LabexamID TEXT NOT NULL, SpecimenID TEXT NOT NULL, SortOrder INTEGER DEFAULT 0,
    PRIMARY KEY (LabexamID, SpecimenID)
);

-- The station reports the chart lists ("0" to "9").
CREATE TABLE IF NOT EXISTS STATION.tbNurse_ReportList (
    ReportType TEXT PRIMARY KEY, ReportName TEXT, RecordStatus INTEGER DEFAULT 1
);

-- The catalogues as the chart reads them: every row, filtered by the chart.
CREATE VIEW IF NOT EXISTS STATION.LaboratoryExams AS
    SELECT Status, Description, LabexamID AS Code, SectionID AS sectioncode, Common FROM BUILD_FILE.tbCoLabExam;
CREATE VIEW IF NOT EXISTS STATION.XrayExams AS
    SELECT Status, Description, XrayexamID AS Code, Common FROM BUILD_FILE.tbCoXrayExam;
CREATE VIEW IF NOT EXISTS STATION.UltraExams AS
    SELECT Status, Description, UltraexamID AS Code, Common FROM BUILD_FILE.tbCoultraExam;
CREATE VIEW IF NOT EXISTS STATION.OtherExams AS
    SELECT RevenueID, Description AS ItemName FROM BUILD_FILE.tbCoRevenueCode WHERE IsRequestDept = 1;
CREATE VIEW IF NOT EXISTS STATION.PTExams AS
    SELECT Status, OtherRevenue AS Description, otherrevenueid AS Code FROM BUILD_FILE.tbCoOtherRevenue WHERE OtherSectionID = 'PT';
CREATE VIEW IF NOT EXISTS STATION.CTExams AS
    SELECT Status, OtherRevenue AS Description, otherrevenueid AS Code FROM BUILD_FILE.tbCoOtherRevenue WHERE OtherSectionID = 'CT';
CREATE VIEW IF NOT EXISTS STATION.RTSExams AS
    SELECT Status, OtherRevenue AS Description, otherrevenueid AS Code FROM BUILD_FILE.tbCoOtherRevenue WHERE OtherSectionID = 'PA';
CREATE VIEW IF NOT EXISTS STATION.AudioExams AS
    SELECT Status, OtherRevenue AS Description, otherrevenueid AS Code FROM BUILD_FILE.tbCoOtherRevenue WHERE OtherSectionID = 'AU';
CREATE VIEW IF NOT EXISTS STATION.HSExams AS
    SELECT Status, OtherRevenue AS Description, otherrevenueid AS Code FROM BUILD_FILE.tbCoOtherRevenue WHERE OtherSectionID = 'HS';
CREATE VIEW IF NOT EXISTS STATION.NuclearExams AS
    SELECT Status, OtherRevenue AS Description, otherrevenueid AS Code FROM BUILD_FILE.tbCoOtherRevenue WHERE OtherSectionID = 'NU';
CREATE VIEW IF NOT EXISTS STATION.NeuroExams AS
    SELECT Status, OtherRevenue AS Description, otherrevenueid AS Code FROM BUILD_FILE.tbCoOtherRevenue WHERE OtherSectionID = 'NE';

-- The request lines sent to the departments (created here when missing).
CREATE TABLE IF NOT EXISTS STATION.tbNurseCommunicationFile (
    RequestSeq INTEGER PRIMARY KEY AUTOINCREMENT, Requestnum TEXT UNIQUE,
    HospNum TEXT, IDNum TEXT, PatientType TEXT, ItemID TEXT, Amount REAL DEFAULT 0, Quantity REAL DEFAULT 0,
    QuantityText TEXT, Dosage TEXT, SectionID TEXT, RequestDate DATETIME, RevenueID TEXT, DoctorID TEXT,
    DoctorName TEXT, UserID TEXT, Remarks TEXT, Description TEXT, StationID TEXT, Stat TEXT, GenericFlag TEXT,
    SpecimenID TEXT, TransplantID TEXT, DialysisID TEXT, AMPickup INTEGER, Portable INTEGER, Reason TEXT,
    ReaderCode TEXT, RecordStatus TEXT, ProcessBy TEXT, ProcessDate DATETIME, RevokeBy TEXT, RevokeDate DATETIME,
    ReferenceNum TEXT, ChargeDate DATETIME, ChargedBy TEXT, ResultDate DATETIME, ResultBy TEXT, PrintDate DATETIME,
    QtyIssued REAL, QtyReturned REAL, CreditMemoNum TEXT, LogNo INTEGER, ParentRequestnum TEXT,
    WardPrintDate DATETIME
);
-- Pending requests of an admission by exam (the pending check), newest first.
CREATE INDEX IF NOT EXISTS STATION.ixCommFilePending ON tbNurseCommunicationFile (IDNum, ItemID, RevenueID, RequestSeq);
