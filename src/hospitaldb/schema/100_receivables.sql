-- The doctors of an out-patient visit: the first attends, the second and
-- the third are the visit's other doctors (the receivable update's header
-- shows the third).
ALTER TABLE PATIENT_DATA.tbOutPatient ADD COLUMN AttendingDr2 TEXT;
ALTER TABLE PATIENT_DATA.tbOutPatient ADD COLUMN AttendingDr3 TEXT;
