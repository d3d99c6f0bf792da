#pragma once
// Admission packages turned into charge rows: the rules of the package
// picker's Accept, apart from its window, so that the charge-posting and
// receivable-update windows (and their tests) can rely on them.

#include <QString>
#include <QStringList>
#include <vector>

namespace ui {
class EntryGrid;
class FlexGrid;
} // namespace ui

namespace charges {

// The unit price of a package item: the leading number of the amount divided
// by that of the quantity, as plain decimal text (up to 15 significant
// digits, a point as separator): 100 for 3 gives "33.3333333333333".  A
// quantity that is zero or not a number gives no unit price (the empty text).
QString packageUnitPrice(const QString& amount, const QString& quantity);

// One item of a package as the picker lists it.
struct PackageItem {
    QString code, revenue, description, quantity, amount, location, status; // status "1" selected, "2" un-used
};

// Accept: every item goes into the entry grid (row 1 when its column 1 is
// blank, else a row added at the end), numbered with a leading blank and
// carrying the package code in column 15; every un-used item (status "2")
// also goes into the hidden package-items grid (row 1 when its column 1 is
// blank, else a row added at the end).  `packageGrid` may be null.
void acceptPackageItems(ui::EntryGrid& entry, ui::FlexGrid* packageGrid, const QString& packageCode,
                        const std::vector<PackageItem>& items);

// True when no item has a status other than "2".
bool allItemsUnused(const std::vector<PackageItem>& items);

} // namespace charges
