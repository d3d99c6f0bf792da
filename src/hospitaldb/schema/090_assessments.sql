-- Cash and clinical assessments: the lines the cashier collects before a
-- department acts, the print staging of their slips, the package rates, the
-- exam prices of the rate classes F to H, and the departments only the
-- clinical assessment offers.

-- One line per assessed item.  Kind 'C' clinical, 'H' cash; Status '' while
-- open, 'Given' once the cashier took it, 'REVOKED'.
CREATE TABLE IF NOT EXISTS STATION.tbNurseAssessment (
    "LineNo" INTEGER PRIMARY KEY AUTOINCREMENT, Kind TEXT NOT NULL, HospNum TEXT, IDNum TEXT, PatientName TEXT,
    AssessDate DATETIME, ItemID TEXT, Quantity REAL, Amount REAL, AssessNum TEXT, UserID TEXT, RevenueID TEXT,
    Remarks TEXT, SpecimenID TEXT, Description TEXT, Status TEXT DEFAULT '', StatusDate DATETIME
);
-- The windows list an admission's lines of one kind, by number and line.
CREATE INDEX IF NOT EXISTS STATION.ixNurseAssessmentAdm ON tbNurseAssessment (IDNum, Kind, AssessNum);
CREATE INDEX IF NOT EXISTS STATION.ixNurseAssessmentNum ON tbNurseAssessment (AssessNum);

-- The lines of assessment slips being printed; each belongs to its number, so
-- a slip printed on one workstation never shows another slip's lines.
CREATE TABLE IF NOT EXISTS STATION.tbNURAssessPrint (
    "LineNo" INTEGER PRIMARY KEY AUTOINCREMENT, AssessNum TEXT, RevenueID TEXT, ItemID TEXT, Description TEXT,
    Quantity REAL, Amount REAL, Remarks TEXT, SpecimenID TEXT, StagedDate DATETIME
);
CREATE INDEX IF NOT EXISTS STATION.ixNURAssessPrintNum ON tbNURAssessPrint (AssessNum);

-- Packages sold as one inventory item (codes ending in "P"), priced by the
-- room class A to E.
CREATE TABLE IF NOT EXISTS INVENTORY.tbInvPackage (
    PackageID TEXT PRIMARY KEY, Description TEXT, RateA REAL, RateB REAL, RateC REAL, RateD REAL, RateE REAL
);

-- The laboratory, x-ray and ultrasound exams' prices for the classes F to H.
ALTER TABLE BUILD_FILE.tbCoLabExam ADD COLUMN RateF REAL;
ALTER TABLE BUILD_FILE.tbCoLabExam ADD COLUMN RateG REAL;
ALTER TABLE BUILD_FILE.tbCoLabExam ADD COLUMN RateH REAL;
ALTER TABLE BUILD_FILE.tbCoXrayExam ADD COLUMN RateF REAL;
ALTER TABLE BUILD_FILE.tbCoXrayExam ADD COLUMN RateG REAL;
ALTER TABLE BUILD_FILE.tbCoXrayExam ADD COLUMN RateH REAL;
ALTER TABLE BUILD_FILE.tbCoultraExam ADD COLUMN RateF REAL;
ALTER TABLE BUILD_FILE.tbCoultraExam ADD COLUMN RateG REAL;
ALTER TABLE BUILD_FILE.tbCoultraExam ADD COLUMN RateH REAL;

-- A department offered by the clinical assessment only (the charge and cash
-- windows leave it out of their department codes).
ALTER TABLE STATION.tbNurseChargingCode ADD COLUMN AssessOnly INTEGER DEFAULT 0;
