#pragma once
// The list grids of the shared services: a result shown after the grid's
// fixed first column, and the search of the station's users that the
// rights maintenance and the user picker share.

#include "platform/flexgrid.h"

#include <QKeyEvent>
#include <functional>

namespace core {

// Shows `rs` in `grid` from column 1 on (column 0 is the fixed row-header
// column): one grid row per record below the header row.  With
// `namesInHeader` the header row shows the result's column names.  With no
// record the grid keeps its header and one empty row.
void fillAfterFixedColumn(ui::FlexGrid& grid, const db::Recordset& rs, bool namesInHeader);

// Format_UserGrid and the search of the station's users whose code or name
// matches `text` (sent as typed).  True when somebody was found.
bool Search_NurseUsers(ui::FlexGrid& grid, const QString& text);

// The keys of the user-search box: Enter runs `search`; the down arrow moves
// to the users grid when its first row holds somebody.  True when the key
// was one of these (it is then consumed).
bool userSearchBoxKey(const QKeyEvent* k, ui::FlexGrid& grid, const std::function<void()>& search);

// The key filter of a window with the user search: an apostrophe is typed
// nowhere, and the keys of `searchBox` are those of userSearchBoxKey.  True
// when `e` was such a key (it is then consumed).
bool userSearchWindowKey(const QObject* watched, const QEvent* e, const QObject* searchBox, ui::FlexGrid& grid,
                         const std::function<void()>& search);

} // namespace core
