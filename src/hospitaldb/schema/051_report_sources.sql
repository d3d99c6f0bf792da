-- Tables the station reports read that belong to the request, stock and
-- discharge records of the hospital (the bill lines come with the patient
-- look-ups).  Each is created only when missing, with every column the
-- program relies on.

CREATE TABLE IF NOT EXISTS STATION.tbNurseCommunicationFile (
    RequestSeq INTEGER PRIMARY KEY AUTOINCREMENT, Requestnum TEXT UNIQUE,
    HospNum TEXT, IDNum TEXT, PatientType TEXT, ItemID TEXT, Amount REAL DEFAULT 0, Quantity REAL DEFAULT 0,
    QuantityText TEXT, Dosage TEXT, SectionID TEXT, RequestDate DATETIME, RevenueID TEXT,
    DoctorID TEXT, DoctorName TEXT, UserID TEXT, Remarks TEXT, Description TEXT, StationID TEXT,
    Stat TEXT, GenericFlag TEXT, SpecimenID TEXT, TransplantID TEXT, DialysisID TEXT,
    AMPickup INTEGER, Portable INTEGER, Reason TEXT, ReaderCode TEXT,
    RecordStatus TEXT, ProcessBy TEXT, ProcessDate DATETIME, RevokeBy TEXT, RevokeDate DATETIME,
    ReferenceNum TEXT, ChargeDate DATETIME, ChargedBy TEXT, ResultDate DATETIME, ResultBy TEXT,
    PrintDate DATETIME, QtyIssued REAL, QtyReturned REAL, CreditMemoNum TEXT, LogNo INTEGER,
    ParentRequestnum TEXT, WardPrintDate DATETIME
);
CREATE INDEX IF NOT EXISTS STATION.ixCommFileAdmission ON tbNurseCommunicationFile (IDNum, RevenueID, ItemID);
CREATE INDEX IF NOT EXISTS STATION.ixCommFileStation ON tbNurseCommunicationFile (StationID, RequestDate);

CREATE TABLE IF NOT EXISTS STATION.tbNurseDischargeNotice (
    IDNum TEXT PRIMARY KEY, SentBy TEXT, Noticedate DATETIME, OrderedDate DATETIME, BillUpTo DATETIME,
    OperationDate DATETIME, FinalDiagnosis TEXT, Procedures TEXT, MedicalFees TEXT, Remarks TEXT,
    RecordStatus TEXT, PatientName TEXT, PatientType TEXT, StationID TEXT, ClearDate DATETIME,
    ClearUserID TEXT, ClearRemarks TEXT, GoodUpTo DATETIME
);

CREATE TABLE IF NOT EXISTS INVENTORY.tbInvStockcard (
    SequenceNumber INTEGER PRIMARY KEY AUTOINCREMENT, HospNum TEXT, IDNum TEXT, ItemId TEXT,
    TransDate DATETIME, RefNum TEXT, Quantity REAL DEFAULT 0, QtyIssued REAL DEFAULT 0, Amount REAL DEFAULT 0,
    UserID TEXT, DoctorID TEXT, RoomID TEXT, LocationID TEXT, StockType TEXT, LineKind TEXT,
    PatientType TEXT, Source INTEGER, CreditMemoNum TEXT, EncodedBy TEXT, PackageID TEXT, Remarks TEXT,
    StationID TEXT, Requestnum TEXT
);
CREATE INDEX IF NOT EXISTS INVENTORY.ixStockcardAdmission ON tbInvStockcard (IDNum, ItemId, RefNum);
CREATE INDEX IF NOT EXISTS INVENTORY.ixStockcardRefnum ON tbInvStockcard (RefNum);
CREATE INDEX IF NOT EXISTS INVENTORY.ixStockcardStation ON tbInvStockcard (StationID, TransDate);

CREATE TABLE IF NOT EXISTS INVENTORY.tbInvDrug (
    DrugCode TEXT PRIMARY KEY, DrugName TEXT, Description TEXT, GenericCode TEXT, ClassificationCode TEXT,
    Classification TEXT, Status INTEGER DEFAULT 0, HighAlert INTEGER DEFAULT 0, Refrigerated INTEGER DEFAULT 0
);
