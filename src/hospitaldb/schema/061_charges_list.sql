-- The list of an admission's charges at its station reads the stock-card
-- issues by admission and station.
CREATE INDEX IF NOT EXISTS INVENTORY.ixStockcardAdmStation ON tbInvStockcard (IDNum, StationID);
