-- Foundation tables: settings, users and rights, counters, patients and
-- admissions, and the catalogues they join.
-- Every TEXT column takes the collation HOSP (letter case and trailing blanks
-- ignored) from the loader; dates are stored as "YYYY-MM-DD HH:MM:SS".

CREATE TABLE PATIENT_DATA.tbHospitalInfo (
    Company TEXT, Address1 TEXT, PhoneNum TEXT, ClientName TEXT, MTSServerName TEXT,
    Bygeneric INTEGER DEFAULT 0, IsNursePrint INTEGER DEFAULT 0,
    IsLBDirectCharging INTEGER DEFAULT 0, IsXRDirectCharging INTEGER DEFAULT 0,
    IsUSDirectCharging INTEGER DEFAULT 0, IsCTDirectCharging INTEGER DEFAULT 0,
    IsHSDirectCharging INTEGER DEFAULT 0, IsShowAmount INTEGER DEFAULT 0,
    IsPrintChargeSlip INTEGER DEFAULT 0, IsCutoffClearance INTEGER DEFAULT 0,
    CutoffClearanceTime DATETIME,
    IsValidateRoomTransfer INTEGER DEFAULT 0, IsAllowRoomTransferWithPendingRequest INTEGER DEFAULT 0,
    ISAllowNICUPostChargesIfCashBasis INTEGER DEFAULT 0,
    IsAllowSupervisorCodeForCancellationOfCharges INTEGER DEFAULT 0,
    IsAllowPostReturnMedicinesInNursery INTEGER DEFAULT 0,
    IsAllowClinicalAssessmentWithoutValidation INTEGER DEFAULT 0,
    IsAllowEntryOfReasonForCancellation INTEGER DEFAULT 0,
    IsAllowByPassClinicalDepartmentCashBasis INTEGER DEFAULT 0,
    PSIOxygenComputationType INTEGER DEFAULT 0,
    isallowopenclosetank INTEGER DEFAULT 0, isstat INTEGER DEFAULT 0,
    CashStatRate REAL DEFAULT 0, chargeStatRate REAL DEFAULT 0,
    AllowZeroOnHand INTEGER DEFAULT 0, islistcost INTEGER DEFAULT 0, isAllowEditAmount INTEGER DEFAULT 0
);

CREATE TABLE STATION.tbNURChargeSlip (ChargeSlip INTEGER NOT NULL, AssessNum INTEGER NOT NULL);

CREATE TABLE STATION.tbNurseUser (
    EmployeeID TEXT PRIMARY KEY, Password TEXT, Lastname TEXT, FirstName TEXT, MiddleName TEXT,
    Initial TEXT, Position TEXT, StationID TEXT
);
CREATE TABLE STATION.tbNurseUserAccess (EmployeeID TEXT NOT NULL, DeptCode TEXT NOT NULL,
    PRIMARY KEY (EmployeeID, DeptCode));
CREATE TABLE STATION.tbNurseUserRights (EmployeeID TEXT, EmployeeRights TEXT, UpdatedBy TEXT, UpdatedDate DATETIME);
CREATE INDEX STATION.ixNurseUserRights ON tbNurseUserRights (EmployeeID);
CREATE TABLE STATION.tbNurseUserSettings (ItemID TEXT PRIMARY KEY, Description TEXT, Status TEXT, SortOrder INTEGER);
CREATE TABLE STATION.tbNurseStationAlias (AliasCode TEXT PRIMARY KEY, StationID TEXT);
CREATE TABLE STATION.tbNurseCMRemarks (Category INTEGER, Code TEXT, Remarks TEXT, SortOrder INTEGER);

CREATE TABLE BUILD_FILE.tbCoStation (StationID TEXT PRIMARY KEY, Description TEXT);
CREATE TABLE BUILD_FILE.tbCoRoom (
    RoomID TEXT PRIMARY KEY, StationID TEXT, RoomClassID TEXT, RoomRate REAL, Accomodation TEXT, Status TEXT
);
CREATE INDEX BUILD_FILE.ixCoRoomStation ON tbCoRoom (StationID);
CREATE TABLE BUILD_FILE.tbCoDoctor (DoctorID TEXT PRIMARY KEY, Lastname TEXT, Firstname TEXT, Middlename TEXT,
    Specialty TEXT, Status TEXT);
CREATE TABLE BUILD_FILE.tbCoDiet (DietID TEXT PRIMARY KEY, Diet TEXT, Remarks TEXT, Status TEXT);
CREATE TABLE BUILD_FILE.tbCoADmPackage (PackageID TEXT PRIMARY KEY, Package TEXT, PackageGroup INTEGER, Status TEXT);
CREATE TABLE BUILD_FILE.tbExecPackageCode (PackageID TEXT PRIMARY KEY, Description TEXT);
CREATE TABLE BUILD_FILE.tbCoAdmissionType (AdmissiontypeID TEXT PRIMARY KEY, Description TEXT);

CREATE TABLE PATIENT_DATA.tbMaster (
    HospNum TEXT PRIMARY KEY, LastName TEXT, FirstName TEXT, MiddleName TEXT, BirthDate DATETIME,
    Sex TEXT, CivilStatus TEXT, BloodType TEXT, Address1 TEXT, Address2 TEXT, Address3 TEXT,
    TelNum TEXT, AccountNumber TEXT, AccountCompany TEXT, IsSeniorCitizen INTEGER DEFAULT 0,
    Religion TEXT, Nationality TEXT, BirthPlace TEXT, Occupation TEXT, FatherName TEXT, MotherName TEXT
);
CREATE INDEX PATIENT_DATA.ixMasterName ON tbMaster (LastName, FirstName);
CREATE TABLE PATIENT_DATA.tbMaster2 (Hospnum TEXT PRIMARY KEY, Philhealth TEXT, Membership TEXT);

CREATE TABLE PATIENT_DATA.tbPatient (
    IDNum TEXT PRIMARY KEY, HospNum TEXT NOT NULL, AdmDate DATETIME, DcrDate DATETIME, BillingDate DATETIME,
    RoomID TEXT, StationID TEXT, RoomRate REAL,
    AttendingDr1 TEXT, AttendingDr2 TEXT, AttendingDr5 TEXT, AttendingDr6 TEXT, AttendingDr7 TEXT,
    AdmittingDr TEXT, ReferringDr TEXT, HowAdmitted TEXT, isSpecial INTEGER DEFAULT 0,
    LateCharges INTEGER DEFAULT 0, PharmaSeniorDiscounted INTEGER DEFAULT 0, IsReceivableUpdate INTEGER DEFAULT 0,
    DcrResult TEXT, DcrDisposition TEXT, DischargedBy TEXT
);
CREATE INDEX PATIENT_DATA.ixPatientHosp ON tbPatient (HospNum);
CREATE INDEX PATIENT_DATA.ixPatientStation ON tbPatient (StationID, DcrDate);
CREATE INDEX PATIENT_DATA.ixPatientRoom ON tbPatient (RoomID);

CREATE TABLE PATIENT_DATA.tbPatient2 (
    IDNum TEXT PRIMARY KEY, DietID TEXT, DietRemarks TEXT,
    OkeyNICU INTEGER DEFAULT 1, OkeyLab INTEGER DEFAULT 1, OkeyXray INTEGER DEFAULT 1, OkeyUltra INTEGER DEFAULT 1,
    OkeyPH INTEGER DEFAULT 1, OkeyCS INTEGER DEFAULT 1, OkeyCT INTEGER DEFAULT 1, OkeyPT INTEGER DEFAULT 1,
    OkeyHS INTEGER DEFAULT 1, OkeyRTS INTEGER DEFAULT 1, OkeyNU INTEGER DEFAULT 1, OkeyAU INTEGER DEFAULT 1,
    okeymri INTEGER DEFAULT 1, okeymammo INTEGER DEFAULT 1,
    PatientsMed INTEGER DEFAULT 0, PackageID TEXT, transplantID TEXT, dialysisID TEXT, VIP INTEGER DEFAULT 0,
    AdmissiontypeID TEXT, patientclass TEXT
);

CREATE TABLE PATIENT_DATA.tbOutPatient (
    IDnum TEXT PRIMARY KEY, HospNum TEXT NOT NULL, VisitDate DATETIME, PackageID TEXT, RateType TEXT,
    isSpecial INTEGER DEFAULT 0, transplantID TEXT, dialysisID TEXT, BillingDate DATETIME,
    LateCharges INTEGER DEFAULT 0, IsReceivableUpdate INTEGER DEFAULT 0, DcrDate DATETIME, AttendingDr1 TEXT,
    OkeyLab INTEGER DEFAULT 1, OkeyXray INTEGER DEFAULT 1, OkeyUltra INTEGER DEFAULT 1,
    OkeyPH INTEGER DEFAULT 1, OkeyCS INTEGER DEFAULT 1, OkeyCT INTEGER DEFAULT 1, OkeyPT INTEGER DEFAULT 1,
    OkeyHS INTEGER DEFAULT 1, OkeyRTS INTEGER DEFAULT 1, OkeyNU INTEGER DEFAULT 1, OkeyAU INTEGER DEFAULT 1
);
CREATE INDEX PATIENT_DATA.ixOutPatientHosp ON tbOutPatient (HospNum);

CREATE TABLE PATIENT_DATA.tbPatientHistory (
    IDNum TEXT PRIMARY KEY, ADMDiagnosis TEXT, ChiefComplaint TEXT, BriefHistory TEXT, PhysicalExamination TEXT,
    FinalDiagnosis TEXT, AdmittingImpression TEXT, Procedures TEXT, Height TEXT, Weight TEXT
);

CREATE TABLE PATIENT_DATA.tbPatientDeptCashBasis (
    IDNum TEXT NOT NULL, RevenueID TEXT NOT NULL, IsCashBasis INTEGER DEFAULT 0, SetBy TEXT, SetDate DATETIME,
    PRIMARY KEY (IDNum, RevenueID)
);
