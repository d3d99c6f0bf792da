-- What the main window's pollers read: bill claim slips, verified results
-- waiting to be printed, discharge notices and discharge sheets, with the
-- indexes that keep each poll to one short index range.
-- The tables are shared with the windows that write them (billing's claim
-- slips, the request lines, the discharge windows); they are created here
-- only when missing.

CREATE TABLE IF NOT EXISTS BILLING.tbBillClaimSlip (
    IDNum TEXT NOT NULL, NurseID TEXT, StationID TEXT, ClaimDate DATETIME, Amount REAL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS BILLING.ixBillClaimSlipAdm ON tbBillClaimSlip (IDNum);
-- Slips nobody has printed yet, by station.
CREATE INDEX IF NOT EXISTS BILLING.ixBillClaimSlipUnprinted ON tbBillClaimSlip (StationID, IDNum)
    WHERE NurseID IS NULL OR NurseID = '';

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
-- Verified results not yet printed, by station and department.
CREATE INDEX IF NOT EXISTS STATION.ixCommFileUnprintedResults ON tbNurseCommunicationFile (StationID, RevenueID)
    WHERE ResultDate IS NOT NULL AND PrintDate IS NULL;

CREATE TABLE IF NOT EXISTS STATION.tbNurseDischargeNotice (
    IDNum TEXT PRIMARY KEY, SentBy TEXT, Noticedate DATETIME, OrderedDate DATETIME, BillUpTo DATETIME,
    OperationDate DATETIME, FinalDiagnosis TEXT, Procedures TEXT, MedicalFees TEXT, Remarks TEXT,
    RecordStatus TEXT, PatientName TEXT, PatientType TEXT, StationID TEXT, ClearDate DATETIME,
    ClearUserID TEXT, ClearRemarks TEXT, GoodUpTo DATETIME
);
-- Notices by station and status, in the order the discharge list shows them;
-- it also answers which admissions they are without reading the notices.
CREATE INDEX IF NOT EXISTS STATION.ixDischargeNoticeStatus ON tbNurseDischargeNotice (StationID, RecordStatus, GoodUpTo, IDNum);
-- Notices not yet cleared, by station (the notice count).
CREATE INDEX IF NOT EXISTS STATION.ixDischargeNoticeOpen ON tbNurseDischargeNotice (StationID)
    WHERE ClearDate IS NULL;

CREATE TABLE IF NOT EXISTS STATION.tbNurseDischargeSheet (
    TransNum INTEGER, IDNum TEXT PRIMARY KEY, Instructions TEXT, Medications TEXT, CheckUpTo TEXT,
    CheckUpInOn TEXT, PreparedBy TEXT, UpdatedBy TEXT, Changed INTEGER DEFAULT 0, UpdatedDate DATETIME
);
