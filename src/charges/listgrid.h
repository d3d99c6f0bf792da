#pragma once
// The charge windows' lists filled from a result.

#include "platform/flexgrid.h"

namespace charges {

// Shows each record of `rs` as a row of `grid` below its header, its values
// from column 1 on, and enables the grid.  With no record the grid keeps its
// rows as they stand and is disabled.  True when there was a record.
bool fillList(ui::FlexGrid& grid, const db::Recordset& rs);

} // namespace charges
