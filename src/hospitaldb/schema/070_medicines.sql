-- Medicines and supplies: dosages, the inventory counters and credit-memo
-- print lines, the transcription counter and notes, the station switches, and
-- the medication administration record.

-- Dosages the pharmacy windows look up (frequency: doses a day).
CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoDosage (
    DosageID TEXT PRIMARY KEY, Dosage TEXT, Frequency TEXT
);

-- The inventory's numbers: the next credit memo and adjustment slip.
CREATE TABLE IF NOT EXISTS INVENTORY.tbInvCounter (
    CreditMemo INTEGER NOT NULL DEFAULT 1, AdjustmentSlip INTEGER NOT NULL DEFAULT 1
);

-- Lines of a credit-memo slip being printed, per user, admission and memo.
CREATE TABLE IF NOT EXISTS INVENTORY.tbInvCMPrint (
    UserID TEXT, RefNum TEXT, IdNum TEXT, Description TEXT, Quantity REAL DEFAULT 0, Amount REAL DEFAULT 0,
    ChargeSlip TEXT, QtyIssued INTEGER DEFAULT 0
);
CREATE INDEX IF NOT EXISTS INVENTORY.ixInvCMPrint ON tbInvCMPrint (UserID, IdNum, RefNum);
CREATE INDEX IF NOT EXISTS INVENTORY.ixStockcardCreditMemo ON tbInvStockcard (CreditMemoNum);

-- The next transcription number ("AS" and this counter).
CREATE TABLE IF NOT EXISTS BILLING.tbAssessmentNum (AssessmentNum INTEGER NOT NULL);

-- Station switches.
CREATE TABLE IF NOT EXISTS STATION.tbsettings (isHighAlertRefrigerated INTEGER DEFAULT 0);

-- Pharmacy transcription notes, one row per transcribed medicine.
CREATE TABLE IF NOT EXISTS STATION.tbNurseTranscription (
    TRANSNUM INTEGER PRIMARY KEY AUTOINCREMENT, HospNum TEXT, IDNum TEXT, PatientType TEXT, ItemID TEXT,
    Amount REAL DEFAULT 0, Quantity REAL DEFAULT 0, QuantityText TEXT, Dosage TEXT, SectionID TEXT,
    RequestDate DATETIME, RevenueID TEXT, DoctorID TEXT, UserID TEXT, Remarks TEXT, Description TEXT,
    StationID TEXT, Stat TEXT, GenericFlag TEXT, AssessNum TEXT, RoomID TEXT, Status TEXT DEFAULT '',
    RevokedDate DATETIME
);
CREATE INDEX IF NOT EXISTS STATION.ixNurseTranscriptionAdm ON tbNurseTranscription (IDNum, ItemID, AssessNum);

-- The medicines of an admission on its administration record: one row per
-- pharmacy request the pharmacy served.
CREATE TABLE IF NOT EXISTS STATION.tbNursePatientMedicines (
    Requestnum INTEGER PRIMARY KEY, IDNum TEXT, DrugCode TEXT, Description TEXT, Dosage TEXT,
    Quantity REAL DEFAULT 0, QtyFromPatient REAL DEFAULT 0, OrderDate DATETIME, UpdatedBy TEXT, UpdatedDate DATETIME,
    TransDate DATETIME
);
CREATE INDEX IF NOT EXISTS STATION.ixNursePatientMedicinesAdm ON tbNursePatientMedicines (IDNum, DrugCode);

-- Each dose given.
CREATE TABLE IF NOT EXISTS STATION.tbNurseAdministeredMeds (
    AdminNo INTEGER PRIMARY KEY AUTOINCREMENT, IDNum TEXT, DrugCode TEXT, Requestnum INTEGER, Quantity REAL DEFAULT 0,
    AdministeredDate DATETIME, AdministeredBy TEXT, EnteredBy TEXT, EnteredDate DATETIME
);
CREATE INDEX IF NOT EXISTS STATION.ixNurseAdministeredMedsReq ON tbNurseAdministeredMeds (Requestnum, AdministeredDate);
CREATE INDEX IF NOT EXISTS STATION.ixNurseAdministeredMedsAdm ON tbNurseAdministeredMeds (IDNum, DrugCode);

-- Medicines are looked up by generic name too.
CREATE INDEX IF NOT EXISTS INVENTORY.ixInvGenericName ON tbInvGeneric (GenericName);
CREATE INDEX IF NOT EXISTS INVENTORY.ixInvDrugGeneric ON tbInvDrug (GenericCode);
-- An item's stock in every location (the pharmacy's stock adds them up).
CREATE INDEX IF NOT EXISTS INVENTORY.ixInvStockDrug ON tbInvStock (DrugCode);
