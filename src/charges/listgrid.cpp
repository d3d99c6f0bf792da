#include "charges/listgrid.h"
#include "platform/db/connection.h"

namespace charges {

bool fillList(ui::FlexGrid& grid, const db::Recordset& rs)
{
    if (rs.isEmpty()) {
        grid.setEnabled(false);
        return false;
    }
    std::vector<ui::FlexGrid::DataRow> rows;
    for (const QVariantList& r : rs.rows()) {
        ui::FlexGrid::DataRow d;
        for (const QVariant& v : r)
            d.texts << v.toString();
        rows.push_back(d);
    }
    grid.setDataRows(1, rows);
    grid.setEnabled(true);
    return true;
}

} // namespace charges
