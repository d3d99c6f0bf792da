-- The nurses' notes of an admission (the vital signs are in 022).  They are
-- read by admission, newest first, and grow by a few rows every shift, so
-- the table has one index on the admission and the note's time.

-- One note; UserID is its author, kept when the note is corrected.  Other
-- programs read the text, in which apostrophes are stored as back-quotes.
CREATE TABLE IF NOT EXISTS STATION.tbNurseNotes (
    TransNum INTEGER PRIMARY KEY AUTOINCREMENT, IDNum TEXT NOT NULL, StationID TEXT, Transdate DATETIME,
    Dayshift TEXT, Notes TEXT, UserID TEXT, EncodedDate DATETIME, UpdatedDate DATETIME
);
CREATE INDEX IF NOT EXISTS STATION.ixNurseNotesAdm ON tbNurseNotes (IDNum, Transdate);
