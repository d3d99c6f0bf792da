#pragma once
// Saving and cancelling charges in the embedded hospital: the bill by
// transaction as SQL (the CDF's procedure body builds it here, and the
// charge-save benchmark runs the very same text on the engine), and the demo
// rows of packages, CDF and claim slips.

#include "hospitaldb/procedures_patients.h"

namespace hospitaldb {

// Every bill line of admission or visit `idNum` and its stock-card lines
// presented as bill lines (revenue "CS" or "PH" by the location's type):
// RevenueID, Amount, LocationID, hemorequest, ItemID, DrCr, LGRP.
NativeStatement billTransactionsStatement(const QString& idNum);

// The nursery's admission packages and their items, CDF granted to two
// babies, and a second claim slip (loaded with the demo hospital).
void loadChargeSaveDemoData(db::Connection& c);

} // namespace hospitaldb
