-- The chart's record tabs: the patient's allergies, the nursing profile of an
-- admission, the vital signs taken, and the radiology results the clinical
-- summary lists.  Tables that other departments' programs write (the
-- radiology results, the stock card) are created only when missing, with
-- every column the program relies on.

-- One row per patient: up to five allergy codes and other allergies.
CREATE TABLE IF NOT EXISTS PATIENT_DATA.tbMasterAllergies (
    Hospnum TEXT PRIMARY KEY, AllergyID1 TEXT, AllergyID2 TEXT, AllergyID3 TEXT, AllergyID4 TEXT, AllergyID5 TEXT,
    Others TEXT
);

-- One row per patient and admission: history codes, brief history and the
-- physical examination by region; Others is the other family history.
CREATE TABLE IF NOT EXISTS STATION.tbNurseProfile (
    Hospnum TEXT NOT NULL, IDNum TEXT NOT NULL, BriefHistory TEXT,
    PEskin TEXT, PEheadneck TEXT, PEthorax TEXT, PEabdomen TEXT, PEextremeties TEXT, PElympnodes TEXT,
    PEgenitalia TEXT, PErectal TEXT, PEneurological TEXT, PEOthers TEXT,
    PH1 TEXT, PH2 TEXT, PH3 TEXT, PH4 TEXT, FH1 TEXT, FH2 TEXT, FH3 TEXT, FH4 TEXT,
    PSH1 TEXT, PSH2 TEXT, PSH3 TEXT, Others TEXT, UpdatedDate DATETIME, UpdatedBy TEXT,
    PRIMARY KEY (Hospnum, IDNum)
);

-- One row per reading; the admission's list is read newest first.
CREATE TABLE IF NOT EXISTS STATION.tbNurseVitalSigns (
    VitalNo INTEGER PRIMARY KEY AUTOINCREMENT, IDNum TEXT NOT NULL, ReadingDate DATETIME, BP TEXT,
    Temperature TEXT, PulseRate TEXT, RespiratoryRate TEXT, Encoder TEXT
);
CREATE INDEX IF NOT EXISTS STATION.ixNurseVitalSignsAdm ON tbNurseVitalSigns (IDNum, ReadingDate, VitalNo);

-- The radiology department's results, one row per request.
CREATE TABLE IF NOT EXISTS RADIOLOGY.tbXRResult (
    Requestnum TEXT PRIMARY KEY, IDNum TEXT, HospNum TEXT, ItemCode TEXT, ResultDate DATETIME, VerifiedDate DATETIME,
    Interpretation TEXT, XrayNum TEXT, TelNum TEXT, ControlNum TEXT, RadCode TEXT, Radiologist2 TEXT,
    Radiologist3 TEXT, Radiologist4 TEXT, Remarks TEXT
);
CREATE INDEX IF NOT EXISTS RADIOLOGY.ixXRResultAdm ON tbXRResult (IDNum);
CREATE TABLE IF NOT EXISTS RADIOLOGY.tbUlResult (
    Requestnum TEXT PRIMARY KEY, IDNum TEXT, HospNum TEXT, ItemCode TEXT, ResultDate DATETIME, VerifiedDate DATETIME,
    Interpretation TEXT, XrayNum TEXT, TelNum TEXT, ControlNum TEXT, RadCode TEXT, Radiologist2 TEXT,
    Radiologist3 TEXT, Radiologist4 TEXT, Remarks TEXT
);
CREATE INDEX IF NOT EXISTS RADIOLOGY.ixUlResultAdm ON tbUlResult (IDNum);
CREATE TABLE IF NOT EXISTS RADIOLOGY.tbCTResult (
    Requestnum TEXT PRIMARY KEY, IDNum TEXT, HospNum TEXT, ItemCode TEXT, ResultDate DATETIME, VerifiedDate DATETIME,
    Interpretation TEXT, XrayNum TEXT, TelNum TEXT, ControlNum TEXT, RadCode TEXT, Radiologist2 TEXT,
    Radiologist3 TEXT, Radiologist4 TEXT, Remarks TEXT
);
CREATE INDEX IF NOT EXISTS RADIOLOGY.ixCTResultAdm ON tbCTResult (IDNum);

-- The stock card, as the station reports' file makes it, so that its issues
-- can be found by the pharmacy request they served.
CREATE TABLE IF NOT EXISTS INVENTORY.tbInvStockcard (
    SequenceNumber INTEGER PRIMARY KEY AUTOINCREMENT, HospNum TEXT, IDNum TEXT, ItemId TEXT,
    TransDate DATETIME, RefNum TEXT, Quantity REAL DEFAULT 0, QtyIssued REAL DEFAULT 0, Amount REAL DEFAULT 0,
    UserID TEXT, DoctorID TEXT, RoomID TEXT, LocationID TEXT, StockType TEXT, LineKind TEXT,
    PatientType TEXT, Source INTEGER, CreditMemoNum TEXT, EncodedBy TEXT, PackageID TEXT, Remarks TEXT,
    StationID TEXT, Requestnum TEXT
);
CREATE INDEX IF NOT EXISTS INVENTORY.ixStockcardRequest ON tbInvStockcard (Requestnum);
