-- The papers the parents take home: the station's home-care plan templates,
-- the admission's home-care plan (one per admission: a save replaces it),
-- and the index that draws the next discharge-sheet number at once.

CREATE TABLE IF NOT EXISTS STATION.tbHCPInterpretation (
    Code TEXT PRIMARY KEY, Description TEXT, Status INTEGER DEFAULT 1, ActivityLevel TEXT, DietInstruction TEXT,
    Treatment TEXT, WhatToObserve TEXT, Consideration TEXT, StationID TEXT
);
-- The template search: a station's active templates by description.
CREATE INDEX IF NOT EXISTS STATION.ixHCPInterpretationSearch ON tbHCPInterpretation (StationID, Status, Description);

CREATE TABLE IF NOT EXISTS STATION.tbNurseHomeCarePlan (
    PlanNo INTEGER PRIMARY KEY AUTOINCREMENT, IDNum TEXT NOT NULL UNIQUE, PatientName TEXT, Age TEXT, PlanDate DATETIME,
    Activitylevel TEXT, dietinstruction TEXT, treatment TEXT, whattoobserve TEXT, consideration TEXT, descriptionid TEXT,
    docname TEXT, docdate DATETIME, receivedby TEXT, receiveddate DATETIME, guardianname TEXT, DischargeNurse TEXT,
    UserID TEXT, SavedDate DATETIME
);

CREATE INDEX IF NOT EXISTS STATION.ixDischargeSheetTransNum ON tbNurseDischargeSheet (TransNum);
