-- The open-notice count, asked every few seconds, reads only the station's
-- notices not yet cleared.  On the station and the clearing both, the engine
-- prefers this index to the ones on the station alone, which a station's
-- years of cleared notices make long.
CREATE INDEX IF NOT EXISTS STATION.ixDischargeNoticeUncleared ON tbNurseDischargeNotice (StationID, ClearDate)
    WHERE ClearDate IS NULL;
