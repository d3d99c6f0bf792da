#include "charges/listgrid.h"
#include "charges/chargecolumns.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/shared.h"
#include "platform/db/connection.h"
#include "platform/twips.h"

#include <optional>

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
// of its format, ten columns.  Its steps are the same every time, so a header
// that already stands as they leave it is kept: making it again drops three
// columns and adds them back, which costs more than the rest of a refill.
std::optional<ui::FlexGrid::Header>& madeHeader()
{
    static std::optional<ui::FlexGrid::Header> made;
    return made;
}

bool chargesEnteredHeaderStands(const ui::FlexGrid& list)
{
    const std::optional<ui::FlexGrid::Header>& made = madeHeader();
    return made && list.header() == *made;
}

void makeChargesEnteredHeader(ui::FlexGrid& list)
{
    if (chargesEnteredHeaderStands(list))
        return;
    list.setFixedRows(1);
    list.setFixedCols(1);
    list.setFormatString(QStringLiteral("  |<Dept. |<Item. #|< Item   Description    |<QTY|<Amount |<ChargeSlip #"));
    list.setCols(ChargeListCol::Count);
    list.setTextMatrix(0, ChargeListCol::Date, QStringLiteral("Charge Date"));
    list.setTextMatrix(0, ChargeListCol::PostedBy, QStringLiteral("Posted By"));
    madeHeader() = list.header();
}

// The list emptied to one blank row below its header.
void emptyList(ui::FlexGrid& list)
{
    list.setRows(2);
    for (int c = 0; c < list.Cols(); ++c)
        list.setTextMatrix(1, c, QString());
}

} // namespace

bool fillChargesEntered(ui::FlexGrid& list, const QString& hospNum, const QString& idNum,
                        const std::function<void(const db::Recordset&)>& beforeRows)
{
    // Rows added or removed, however the refill ends (a failed read
    // included): the list is laid out on the way out, so that it is painted
    // with the rest of the window, not a pass of the event loop later.
    struct LaidOutOnTheWayOut {
        ui::FlexGrid& list;
        ~LaidOutOnTheWayOut() { list.layOutIfChanged(); }
    } laidOut{list};
    // The old rows are taken out first, as the list is made again, unless
    // they stand as new rows would (none current or selected, none taller or
    // hidden): then taking them out changes nothing the reader of the result
    // or the nurse could see, and the rows are replaced when the result is
    // in (where they stand when there are as many).
    const bool keepRows = chargesEnteredHeaderStands(list) && list.dataRowsStandAsNew();
    if (!keepRows)
        emptyList(list);
    makeChargesEnteredHeader(list);
    setChargesEnteredWidths(list);
    db::Recordset rs;
    try {
        rs = core::db().call(QStringLiteral("STATION..List_All_NURCharges"), {hospNum, idNum, core::StationID});
        if (beforeRows)
            beforeRows(rs);
    } catch (...) {
        // A list that could not be read again keeps one empty row.
        if (keepRows)
            emptyList(list);
        throw;
    }
    const bool any = !rs.eof();
    if (any)
        list.setRecordRows(1, std::move(rs));
    else if (keepRows)
        emptyList(list);
    list.setEnabled(any);
    return any;
}

} // namespace charges
