-- Each Enter of an item code asks whether the item was posted to the patient
-- today; its bill lines are found by admission, item and department, not
-- among every line of a long stay.
CREATE INDEX IF NOT EXISTS BILLING.ixBillDailyBillItem ON tbBillDailyBill (IDNum, ItemID, RevenueID);
CREATE INDEX IF NOT EXISTS BILLING.ixBillOPDailyOutItem ON tbBillOPDailyOut (IDNum, ItemID, RevenueID);
