-- Indexes for reads the windows make often.

-- The chart reads only the active (and, for its own three lists, the common)
-- exams of each catalogue.
CREATE INDEX IF NOT EXISTS BUILD_FILE.ixLabExamStatus ON tbCoLabExam (Status, Common);
CREATE INDEX IF NOT EXISTS BUILD_FILE.ixXrayExamStatus ON tbCoXrayExam (Status, Common);
CREATE INDEX IF NOT EXISTS BUILD_FILE.ixUltraExamStatus ON tbCoultraExam (Status, Common);

-- A new charge slip clears its own staging lines and those left from earlier
-- days: both halves of that delete go through an index.
CREATE INDEX IF NOT EXISTS STATION.ixNURChargePrintStaged ON tbNURChargePrint (StagedDate);
