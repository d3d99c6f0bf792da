#include "charges/listgrid.h"
#include "charges/chargecolumns.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/shared.h"
#include "platform/db/connection.h"
#include "platform/twips.h"


namespace charges {

bool fillList(ui::FlexGrid& grid, const db::Recordset& rs)
{
    if (rs.isEmpty()) {
        grid.setEnabled(false);
        return false;
    }
    // Each value by the grids' one cell-text rule: a package's amount of
    // 100000 reads "100000", never "1e+05", whose leading number is 1.
    std::vector<ui::FlexGrid::DataRow> rows(static_cast<size_t>(rs.recordCount()));
    for (int r = 0; r < rs.recordCount(); ++r)
        for (int c = 0; c < rs.columnCount(); ++c)
            rows[static_cast<size_t>(r)].texts << ui::valueText(rs, r, c);
    grid.setDataRows(1, rows);
    grid.setEnabled(true);
    return true;
}

void setChargesEnteredWidths(ui::FlexGrid& list)
{
    using namespace ChargeListCol;
    if (list.Cols() < Count)
        return;
    const int w = ui::twips(list.width());
    const int first = w / 15;
    list.setColWidth(Fixed, 1);
    list.setColWidth(Department, first);
    list.setColWidth(Item, w / 13);
    list.setColWidth(Description, static_cast<int>(core::fmt::roundHalfEven(first * 7.5)));
    list.setColWidth(Quantity, w / 20);
    list.setColWidth(Amount, core::HospitalSettings.IsShowAmount ? 2 * first + 60 : 0);
    list.setColWidth(Slip, 2 * first + 160);
    list.setColWidth(Date, 2000);
    list.setColWidth(PostedBy, 2000);
    list.setColWidth(Location, 0);
}

namespace {

// The list's header: one fixed row and column, the captions and alignments
// of its format, ten columns.
void makeChargesEnteredHeader(ui::FlexGrid& list)
{
    list.setFixedRows(1);
    list.setFixedCols(1);
    list.setFormatString(QStringLiteral("  |<Dept. |<Item. #|< Item   Description    |<QTY|<Amount |<ChargeSlip #"));
    list.setCols(ChargeListCol::Count);
    list.setTextMatrix(0, ChargeListCol::Date, QStringLiteral("Charge Date"));
    list.setTextMatrix(0, ChargeListCol::PostedBy, QStringLiteral("Posted By"));
}

// The list emptied to one blank row below its header.
void emptyList(ui::FlexGrid& list)
{
    list.setRows(2);
    for (int c = 0; c < list.Cols(); ++c)
        list.setTextMatrix(1, c, QString());
}

} // namespace

void emptyChargesEntered(ui::FlexGrid& list)
{
    emptyList(list);
    makeChargesEnteredHeader(list);
    setChargesEnteredWidths(list);
    list.setEnabled(false);
}

bool fillChargesEntered(ui::FlexGrid& list, const QString& hospNum, const QString& idNum,
                        const std::function<void(const db::Recordset&)>& beforeRows)
{
    // The old rows are taken out first, as the list is made again: a list
    // that could not be read again keeps one empty row.
    emptyChargesEntered(list);
    db::Recordset rs = core::db().call(QStringLiteral("STATION..List_All_NURCharges"), {hospNum, idNum, core::StationID});
    if (beforeRows)
        beforeRows(rs);
    const bool any = !rs.eof();
    if (any)
        list.setRecordRows(1, std::move(rs));
    list.setEnabled(any);
    return any;
}

} // namespace charges
