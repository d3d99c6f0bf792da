#include "charges/packages.h"
#include "core/format.h"
#include "platform/entrygrid.h"
#include "platform/flexgrid.h"

namespace charges {

QString packageUnitPrice(const QString& amount, const QString& quantity)
{
    const double qty = core::fmt::Val(quantity.trimmed());
    if (qty == 0)
        return QString();
    return core::fmt::numberText(core::fmt::Val(amount.trimmed()) / qty).trimmed();
}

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
        int row = 1;
        if (!entry.TextMatrix(1, 1).trimmed().isEmpty()) {
            entry.appendRow();
            row = entry.Rows() - 1;
        }
        const QString unit = packageUnitPrice(i.amount, i.quantity);
        const QString cells[16] = {QLatin1Char(' ') + QString::number(row), i.revenue.trimmed(), i.code.trimmed(),
                                   i.description.trimmed(), i.quantity.trimmed(), unit, i.amount.trimmed(),
                                   i.location.trimmed(), QString(), QString(), unit, QString(), QString(), QString(),
                                   QString(), package};
        for (int c = 0; c < 16 && c < entry.Cols(); ++c)
            entry.setTextMatrix(row, c, cells[c]);

        if (i.status.trimmed() != QLatin1String("2") || !packageGrid)
            continue;
        ui::FlexGrid& g = *packageGrid;
        int prow = 1;
        if (g.Rows() < 2)
            g.setRows(2);
        if (!g.TextMatrix(1, 1).trimmed().isEmpty()) {
            g.setRows(g.Rows() + 1);
            prow = g.Rows() - 1;
        }
        const QString pcells[7] = {i.code.trimmed(), i.revenue.trimmed(), i.description.trimmed(), i.quantity.trimmed(),
                                   unit, i.location.trimmed(), package};
        for (int c = 0; c < 7; ++c)
            g.setTextMatrix(prow, c + 1, pcells[c]);
    }
}

} // namespace charges
