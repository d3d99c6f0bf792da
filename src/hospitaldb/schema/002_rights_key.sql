-- One row of rights per employee.  Where several were left by workstations
-- saving at the same moment, the first one (the one the rights check always
-- read) is kept; the key then refuses a second row, and the save writes the
-- one row in place.

DELETE FROM STATION.tbNurseUserRights
    WHERE rowid NOT IN (SELECT MIN(rowid) FROM STATION.tbNurseUserRights GROUP BY EmployeeID);
DROP INDEX IF EXISTS STATION.ixNurseUserRights;
CREATE UNIQUE INDEX IF NOT EXISTS STATION.uxNurseUserRights ON tbNurseUserRights (EmployeeID);
