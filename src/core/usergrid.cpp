/*
 * Fills list grids from query results and handles the keys of the user search. Search_NurseUsers
 * queries, resets the grid and fills it through fillAfterFixedColumn; the key functions return
 * true for a key they consumed, so that the calling filter can stop it.
 */
#include "core/usergrid.h"
#include "core/globals.h"
#include "core/keypreview.h"
#include "platform/valuetext.h"

namespace core {

void fillAfterFixedColumn(ui::FlexGrid& grid, const db::Recordset& rs, bool namesInHeader)
{
    // The grid is widened when needed but never narrowed; columns beyond the result are blanked
    // below with the rest.
    const int cols = 1 + rs.columnCount();
    if (grid.Cols() < cols)
        grid.setCols(cols);
    // With one fixed row and no records this gives 1 + max(1, 0) = 2 rows.
    grid.setRows(grid.FixedRows() + std::max(1, rs.recordCount()));
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Cols(); ++c)
            grid.setTextMatrix(r, c, QString());
    if (namesInHeader && grid.FixedRows() > 0)
        for (int c = 0; c < rs.columnCount(); ++c)
            grid.setTextMatrix(0, c + 1, rs.columns()[c]);
    // Each value by the grids' one cell-text rule: a fee of 100000 reads
    // "100000", never "1e+05", whose leading number is 1.
    for (int r = 0; r < rs.recordCount(); ++r)
        for (int c = 0; c < rs.columnCount(); ++c)
            grid.setTextMatrix(grid.FixedRows() + r, c + 1, ui::valueText(rs, r, c));
}

namespace {
void Format_UserGrid(ui::FlexGrid& grid)
{
    grid.clearContents();
    grid.setFixedCols(1);
    grid.setRows(2);
    grid.setFormatString(QStringLiteral(" | Employee Code | Employee Name | Position "));
    const int widths[] = {80, 1200, 3000, 1900};
    for (int c = 0; c < 4; ++c)
        grid.setColWidth(c, widths[c]);
}
} // namespace

bool Search_NurseUsers(ui::FlexGrid& grid, const QString& text)
{
    // The query comes before the grid is reset, so an error thrown here leaves the earlier list
    // standing.
    db::Recordset rs = db().call(QStringLiteral("STATION..spNurse_SearchNurseUsers"), {StationID.trimmed(), text});
    Format_UserGrid(grid);
    if (rs.eof())
        return false;
    fillAfterFixedColumn(grid, rs, false);
    grid.setCurrentCell(1, 1);
    return true;
}

bool userSearchBoxKey(const QKeyEvent* k, ui::FlexGrid& grid, const std::function<void()>& search)
{
    if (isEnter(k)) {
        search();
        return true;
    }
    if (k->key() != Qt::Key_Down)
        return false;
    // An empty first cell means the blank row of a search without result: focus stays in the box,
    // yet the key is still consumed.
    if (grid.Rows() > 1 && grid.Cols() > 1 && !grid.TextMatrix(1, 1).isEmpty()) {
        if (grid.Row() < 1)
            grid.setCurrentCell(1, 1);
        grid.setFocus();
    }
    return true;
}

bool userSearchWindowKey(const QObject* watched, const QEvent* e, const QObject* searchBox, ui::FlexGrid& grid,
                         const std::function<void()>& search)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const auto* k = static_cast<const QKeyEvent*>(e);
    // The apostrophe is tested first, whichever widget is watched; the other keys count only in
    // the search box.
    return isApostrophe(k) || (watched == searchBox && userSearchBoxKey(k, grid, search));
}

} // namespace core
