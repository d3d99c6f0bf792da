-- The discharge notices still waiting for their discharge sheet: notices at
-- 'P' or 'Y' with no tbNurseDischargeSheet row, by station.  The main window
-- asks for them every few seconds, and a station's years of notices, nearly
-- all with their sheets written, are not read again each time.  The engine
-- keeps the list itself, so that whoever writes a notice or a sheet (any
-- workstation, any tool) keeps it right: each trigger works the rows of the
-- admissions it touched out again from the notices and the sheets.
CREATE TABLE IF NOT EXISTS STATION.tbNurseDischargeSheetDue (
    IDNum TEXT PRIMARY KEY, StationID TEXT
);
CREATE INDEX IF NOT EXISTS STATION.ixDischargeSheetDueStation ON tbNurseDischargeSheetDue (StationID, IDNum);

CREATE TRIGGER IF NOT EXISTS STATION.trDischargeSheetDueNoticeAdded AFTER INSERT ON STATION.tbNurseDischargeNotice
BEGIN
    DELETE FROM STATION.tbNurseDischargeSheetDue WHERE IDNum = NEW.IDNum;
    INSERT INTO STATION.tbNurseDischargeSheetDue (IDNum, StationID)
        SELECT a.IDNum, a.StationID FROM STATION.tbNurseDischargeNotice a
        WHERE a.IDNum = NEW.IDNum AND a.RecordStatus IN ('P', 'Y')
        AND NOT EXISTS (SELECT 1 FROM STATION.tbNurseDischargeSheet x WHERE x.IDNum = a.IDNum);
END;

CREATE TRIGGER IF NOT EXISTS STATION.trDischargeSheetDueNoticeChanged
    AFTER UPDATE OF IDNum, StationID, RecordStatus ON STATION.tbNurseDischargeNotice
BEGIN
    DELETE FROM STATION.tbNurseDischargeSheetDue WHERE IDNum IN (OLD.IDNum, NEW.IDNum);
    INSERT INTO STATION.tbNurseDischargeSheetDue (IDNum, StationID)
        SELECT a.IDNum, a.StationID FROM STATION.tbNurseDischargeNotice a
        WHERE a.IDNum IN (OLD.IDNum, NEW.IDNum) AND a.RecordStatus IN ('P', 'Y')
        AND NOT EXISTS (SELECT 1 FROM STATION.tbNurseDischargeSheet x WHERE x.IDNum = a.IDNum);
END;

CREATE TRIGGER IF NOT EXISTS STATION.trDischargeSheetDueNoticeRemoved AFTER DELETE ON STATION.tbNurseDischargeNotice
BEGIN
    DELETE FROM STATION.tbNurseDischargeSheetDue WHERE IDNum = OLD.IDNum;
END;

CREATE TRIGGER IF NOT EXISTS STATION.trDischargeSheetDueSheetAdded AFTER INSERT ON STATION.tbNurseDischargeSheet
BEGIN
    DELETE FROM STATION.tbNurseDischargeSheetDue WHERE IDNum = NEW.IDNum;
END;

CREATE TRIGGER IF NOT EXISTS STATION.trDischargeSheetDueSheetChanged AFTER UPDATE OF IDNum ON STATION.tbNurseDischargeSheet
BEGIN
    DELETE FROM STATION.tbNurseDischargeSheetDue WHERE IDNum IN (OLD.IDNum, NEW.IDNum);
    INSERT INTO STATION.tbNurseDischargeSheetDue (IDNum, StationID)
        SELECT a.IDNum, a.StationID FROM STATION.tbNurseDischargeNotice a
        WHERE a.IDNum IN (OLD.IDNum, NEW.IDNum) AND a.RecordStatus IN ('P', 'Y')
        AND NOT EXISTS (SELECT 1 FROM STATION.tbNurseDischargeSheet x WHERE x.IDNum = a.IDNum);
END;

CREATE TRIGGER IF NOT EXISTS STATION.trDischargeSheetDueSheetRemoved AFTER DELETE ON STATION.tbNurseDischargeSheet
BEGIN
    DELETE FROM STATION.tbNurseDischargeSheetDue WHERE IDNum = OLD.IDNum;
    INSERT INTO STATION.tbNurseDischargeSheetDue (IDNum, StationID)
        SELECT a.IDNum, a.StationID FROM STATION.tbNurseDischargeNotice a
        WHERE a.IDNum = OLD.IDNum AND a.RecordStatus IN ('P', 'Y')
        AND NOT EXISTS (SELECT 1 FROM STATION.tbNurseDischargeSheet x WHERE x.IDNum = a.IDNum);
END;

-- The notices of today's hospital.
INSERT OR IGNORE INTO STATION.tbNurseDischargeSheetDue (IDNum, StationID)
    SELECT a.IDNum, a.StationID FROM STATION.tbNurseDischargeNotice a
    WHERE a.RecordStatus IN ('P', 'Y')
    AND NOT EXISTS (SELECT 1 FROM STATION.tbNurseDischargeSheet x WHERE x.IDNum = a.IDNum);
