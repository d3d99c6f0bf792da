#pragma once
// The charge windows' lists filled from a result.

#include "platform/flexgrid.h"

#include <functional>

namespace charges {

// Shows each record of `rs` as a row of `grid` below its header, its values
// from column 1 on, and enables the grid.  With no record the grid keeps its
// rows as they stand and is disabled.  True when there was a record.
bool fillList(ui::FlexGrid& grid, const db::Recordset& rs);

// "List of Charges Entered" of the charge-posting and receivable windows:
// the list's column widths from its width W in twips (W \ 15, W \ 13, 7.5
// times the first, W \ 20, the amount as the settings show it, the slip, the
// date).
void setChargesEnteredWidths(ui::FlexGrid& list);
// The list emptied to its header and one blank row, and disabled: nothing
// of the admission it showed is left to choose.
void emptyChargesEntered(ui::FlexGrid& list);
// Refills the list with the admission's charges posted at the station
// (header, widths, rows); with none it keeps one empty row and is disabled.
// `beforeRows` sees the result before the list takes it.  True when charges
// came back.
bool fillChargesEntered(ui::FlexGrid& list, const QString& hospNum, const QString& idNum,
                        const std::function<void(const db::Recordset&)>& beforeRows = {});

} // namespace charges
