/*
 * Turns the items of an admission package into rows of the charge entry grid and copies the
 * un-used ones into a second grid. The quantity and amount stay text throughout; the unit price is
 * worked out once per item and goes into both grids. The status test is the same for the copying
 * and for the check that a package has nothing but un-used items.
 */
#include "charges/packages.h"
#include "charges/chargecolumns.h"
#include "core/format.h"
#include "platform/entrygrid.h"
#include "platform/flexgrid.h"

namespace charges {

// Both texts are trimmed before their leading number is read, so " 150 " for "2" gives "75".
QString packageUnitPrice(const QString& amount, const QString& quantity)
{
    const double qty = core::fmt::Val(quantity.trimmed());
    // No quantity, no unit price: the division would fail or price the row
    // at infinity.
    if (qty == 0)
        return QString();
    return core::fmt::numberText(core::fmt::Val(amount.trimmed()) / qty).trimmed();
}

// Counts down from the number of items, one for each status "2": three items with two un-used
// leave 1, so false. An empty list leaves 0 and gives true.
bool allItemsUnused(const std::vector<PackageItem>& items)
{
    int left = static_cast<int>(items.size());
    for (const PackageItem& i : items)
        if (i.status.trimmed() == QLatin1String("2"))
            --left;
    return left <= 0;
}

void acceptPackageItems(ui::EntryGrid& entry, ui::FlexGrid* packageGrid, const QString& packageCode,
                        const std::vector<PackageItem>& items)
{
    const QString package = packageCode.trimmed();
    for (const PackageItem& i : items) {
        // Tested anew for each item: once row 1 has a department, the next item gets a row of its
        // own at the end.
        int row = 1;
        if (!entry.TextMatrix(1, ChargeCol::Department).trimmed().isEmpty()) {
            entry.appendRow();
            row = entry.Rows() - 1;
        }
        const QString unit = packageUnitPrice(i.amount, i.quantity);
        // The row as the nurse would have typed it, priced by the package.
        QString cells[ChargeCol::Count];
        cells[ChargeCol::Number] = QLatin1Char(' ') + QString::number(row);
        cells[ChargeCol::Department] = i.revenue.trimmed();
        cells[ChargeCol::Item] = i.code.trimmed();
        cells[ChargeCol::Description] = i.description.trimmed();
        cells[ChargeCol::Quantity] = i.quantity.trimmed();
        cells[ChargeCol::UnitPrice] = unit;
        cells[ChargeCol::Amount] = i.amount.trimmed();
        cells[ChargeCol::Location] = i.location.trimmed();
        cells[ChargeCol::PackageUnitPrice] = unit;
        cells[ChargeCol::Package] = package;
        // A grid with fewer columns than the charge layout takes just the cells it has room for.
        for (int c = 0; c < ChargeCol::Count && c < entry.Cols(); ++c)
            entry.setTextMatrix(row, c, cells[c]);

        if (i.status.trimmed() != QLatin1String("2") || !packageGrid)
            continue;
        ui::FlexGrid& g = *packageGrid;
        int prow = 1;
        // Row 1 must exist before its item cell is read below.
        if (g.Rows() < 2)
            g.setRows(2);
        if (!g.TextMatrix(1, PackageItemCol::Item).trimmed().isEmpty()) {
            g.setRows(g.Rows() + 1);
            prow = g.Rows() - 1;
        }
        QString pcells[PackageItemCol::Count];
        pcells[PackageItemCol::Item] = i.code.trimmed();
        pcells[PackageItemCol::Department] = i.revenue.trimmed();
        pcells[PackageItemCol::Description] = i.description.trimmed();
        pcells[PackageItemCol::Quantity] = i.quantity.trimmed();
        pcells[PackageItemCol::UnitAmount] = unit;
        pcells[PackageItemCol::Location] = i.location.trimmed();
        pcells[PackageItemCol::Package] = package;
        for (int c = PackageItemCol::Item; c < PackageItemCol::Count; ++c)
            g.setTextMatrix(prow, c, pcells[c]);
    }
}

} // namespace charges
