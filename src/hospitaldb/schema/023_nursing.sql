-- The nurse's record of an admission: vital signs and nurses' notes.
-- Both are read by admission, newest first, and grow by a few rows every
-- shift, so each has one index on the admission and the reading's time.

-- One set of readings (added, never changed).  The values are kept as the
-- nurse typed them ("120/", "36.5"); Encoder is the employee code.
CREATE TABLE IF NOT EXISTS STATION.tbNurseVitalSigns (
    VitalNo INTEGER PRIMARY KEY AUTOINCREMENT, IDNum TEXT NOT NULL, ReadingDate DATETIME, BP TEXT,
    Temperature TEXT, PulseRate TEXT, RespiratoryRate TEXT, Encoder TEXT
);
CREATE INDEX IF NOT EXISTS STATION.ixNurseVitalSignsAdm ON tbNurseVitalSigns (IDNum, ReadingDate, VitalNo);

-- One note; UserID is its author, kept when the note is corrected.  Other
-- programs read the text, in which apostrophes are stored as back-quotes.
CREATE TABLE IF NOT EXISTS STATION.tbNurseNotes (
    TransNum INTEGER PRIMARY KEY AUTOINCREMENT, IDNum TEXT NOT NULL, StationID TEXT, Transdate DATETIME,
    Dayshift TEXT, Notes TEXT, UserID TEXT, EncodedDate DATETIME, UpdatedDate DATETIME
);
CREATE INDEX IF NOT EXISTS STATION.ixNurseNotesAdm ON tbNurseNotes (IDNum, Transdate);
