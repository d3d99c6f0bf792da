// The package picker: the list of packages and their items, the item marks,
// Accept into the entry grid and the hidden package-items grid, browsing.

#include "charges/frmListPackage.h"
#include "charges/packages.h"
#include "platform/entrygrid.h"
#include "platform/flexgrid.h"
#include "support/dialogdriver.h"
#include "support/testhospital.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using namespace charges;
using testsupport::DialogDriver;

namespace {

// Checks how package items reach the entry grid and the hidden grid, first through the plain
// functions for unit price and accepting, then through the picker window itself. The helpers build
// the two grids in the shape those functions fill, with a heading row and a blank first row. In
// the window tests a queued handler clicks packages and items while the picker is open, and the
// grids are checked after it has closed. An item's status decides its way: each accepted item goes
// to the entry grid, and those with status 2 go to the hidden grid as well.
std::unique_ptr<ui::EntryGrid> entryGrid()
{
    ui::EntryGridDescription d;
    d.cols = 16;
    auto g = std::make_unique<ui::EntryGrid>(d);
    g->reset();
    return g;
}

// Eight columns, a heading row and one blank row. Accepting fills the blank row before it adds
// others, so four un-used items give five rows.
std::unique_ptr<ui::FlexGrid> hiddenPackageGrid()
{
    auto g = std::make_unique<ui::FlexGrid>();
    g->setCols(8);
    g->setRows(2);
    g->setFixedRows(1);
    g->setFixedCols(1);
    return g;
}

// Builds an item from its code, quantity, amount and status; the other texts are the same for all
// or made from the code. Status 2 marks the item un-used.
PackageItem item(const char* code, const char* qty, const char* amount, const char* status)
{
    return {QString::fromLatin1(code), QStringLiteral("PH"), QStringLiteral("ITEM ") + QString::fromLatin1(code),
            QString::fromLatin1(qty), QString::fromLatin1(amount), QStringLiteral("93"), QString::fromLatin1(status)};
}

class Packages : public TestHospital {};

TEST_F(Packages, UnitPriceIsTheAmountOverTheQuantityAndNothingForNoQuantity)
{
    // Blanks around a number are ignored, so " 36" over " 3 " is 12. A quantity that is zero,
    // empty or no number gives an empty price, whereas an amount that is no number counts as 0.
    // 100 over 3 is written with 15 significant digits.
    const struct { const char *amount, *qty, *unit; } cases[] = {
        {"100", "3", "33.3333333333333"}, {"1500", "2", "750"}, {" 36", " 3 ", "12"},
        {"100", "0", ""}, {"100", "abc", ""}, {"100", "", ""}, {"abc", "2", "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(packageUnitPrice(QString::fromLatin1(c.amount), QString::fromLatin1(c.qty)), QString::fromLatin1(c.unit))
            << c.amount << " / " << c.qty;
}

TEST_F(Packages, AcceptCopiesEveryItemAndTheUnusedOnesToTheHiddenGrid)
{
    auto entry = entryGrid();
    auto hidden = hiddenPackageGrid();
    // One item in use and four un-used; 10004 has quantity 0, to show that an item without a unit
    // price is still copied to both grids.
    const std::vector<PackageItem> items = {item("10001", "3", "100", "1"), item("10002", "2", "1500", "2"),
                                            item("10003", "1", "245", "2"), item("10004", "0", "160", "2"),
                                            item("10005", "1", "52", "2")};
    // The blanks around the package code are there to be trimmed: column 15 of the entry grid and
    // column 7 of the hidden one must hold P02.
    acceptPackageItems(*entry, hidden.get(), QStringLiteral(" P02 "), items);
    ASSERT_EQ(entry->Rows(), 6);
    // The unit price stands twice, in columns 5 and 10, with the item's own amount in column 6.
    const QStringList first = {" 1", "PH", "10001", "ITEM 10001", "3", "33.3333333333333", "100", "93", "", "",
                               "33.3333333333333", "", "", "", "", "P02"};
    for (int c = 0; c < 16; ++c)
        EXPECT_EQ(entry->TextMatrix(1, c), first[c]) << "column " << c;
    EXPECT_EQ(entry->TextMatrix(5, 0), QStringLiteral(" 5"));
    EXPECT_EQ(entry->TextMatrix(4, 5), QString()) << "no quantity, no unit price";
    ASSERT_EQ(hidden->Rows(), 5);
    // The first text is a filler for column 0, which the loop skips. Column 5 holds the unit
    // price, 1500 / 2 = 750, and not the amount.
    const QStringList unused = {"", "10002", "PH", "ITEM 10002", "2", "750", "93", "P02"};
    for (int c = 1; c < 8; ++c)
        EXPECT_EQ(hidden->TextMatrix(1, c), unused[c]) << "column " << c;
    EXPECT_EQ(hidden->TextMatrix(4, 1), QStringLiteral("10005"));

    // The same package again is appended again.
    acceptPackageItems(*entry, hidden.get(), QStringLiteral("P02"), items);
    // No blank row is left to reuse, so the five items make 6 + 5 = 11 rows here and the four
    // un-used ones 5 + 4 = 9 in the hidden grid.
    EXPECT_EQ(entry->Rows(), 11);
    EXPECT_EQ(hidden->Rows(), 9);
    // One item still in use is enough to make the answer false; the picker's refusal further down
    // shows the opposite case.
    EXPECT_FALSE(allItemsUnused(items));
    EXPECT_TRUE(allItemsUnused({item("1", "1", "1", "2")}));
}

TEST_F(Packages, ABlankFirstRowTakesTheFirstItemAndTheRestGoAtTheEnd)
{
    auto entry = entryGrid();
    entry->appendRow();
    entry->setTextMatrix(2, 0, QStringLiteral(" 2"));
    entry->setTextMatrix(2, 1, QStringLiteral("NS"));
    entry->appendRow(); // an empty numbered entry row stays where it is
    entry->setTextMatrix(3, 0, QStringLiteral(" 3"));
    // Item A takes blank row 1. B goes to a new row 4, because row 3 has its number already
    // although it is otherwise empty. The null pointer stands for an entry without a hidden grid.
    acceptPackageItems(*entry, nullptr, QStringLiteral("P01"), {item("A", "1", "10", "1"), item("B", "1", "20", "")});
    ASSERT_EQ(entry->Rows(), 5);
    EXPECT_EQ(entry->TextMatrix(1, 2), QStringLiteral("A"));
    EXPECT_EQ(entry->TextMatrix(1, 0), QStringLiteral(" 1"));
    EXPECT_EQ(entry->TextMatrix(3, 1), QString());
    EXPECT_EQ(entry->TextMatrix(4, 2), QStringLiteral("B"));
    EXPECT_EQ(entry->TextMatrix(4, 0), QStringLiteral(" 4"));
}

TEST_F(Packages, ThePickerListsMarksAndAccepts)
{
    auto entry = entryGrid();
    auto hidden = hiddenPackageGrid();
    DialogDriver driver;
    driver.on(QStringLiteral("frmListPackage"), [&](QWidget& w) {
        auto& f = static_cast<frmListPackage&>(w);
        ui::FlexGrid& list = *f.mshflexPackage;
        EXPECT_FALSE(f.cmdOption[1]->isEnabled()) << "until a package is clicked";
        ASSERT_EQ(list.Rows(), 3);
        EXPECT_EQ(list.TextMatrix(1, 1), QStringLiteral("P01"));
        EXPECT_EQ(list.TextMatrix(2, 2), QStringLiteral("NICU PREMATURE CARE PACKAGE"));
        list.setCurrentCell(1, 1);
        f.mshflexPackage_Click();
        EXPECT_EQ(f.lblInfo[1]->text(), QStringLiteral("NICU NORMAL NEWBORN PACKAGE"));
        EXPECT_EQ(f.lblInfo[2]->text(), QStringLiteral("Gross: 2266"));
        // The chosen package is red and underlined, in the cells the grid paints too.
        auto drawnUnderlined = [&](int r, int c) {
            // Asks the model for the font, as the grid's painting does, so that an underline kept
            // in the cell's own data but not drawn would be noticed.
            return list.model()->data(list.model()->index(r, c), Qt::FontRole).value<QFont>().underline();
        };
        for (int c = 1; c <= 2; ++c) {
            EXPECT_EQ(list.cellForeColor(1, c), QColor(Qt::red)) << c;
            EXPECT_TRUE(list.cellFontUnderline(1, c) && drawnUnderlined(1, c)) << c;
            EXPECT_FALSE(list.cellFontUnderline(2, c) || drawnUnderlined(2, c)) << c;
        }
        // Choosing the other package must move the marks, not add to them. P01 is then clicked
        // again, because the items checked below are those of the package chosen last.
        list.setCurrentCell(2, 1);
        f.mshflexPackage_Click();
        EXPECT_TRUE(list.cellFontUnderline(2, 2) && !list.cellFontUnderline(1, 2));
        EXPECT_NE(list.cellForeColor(1, 2), QColor(Qt::red));
        list.setCurrentCell(1, 1);
        f.mshflexPackage_Click();
        ui::FlexGrid& items = *f.mshflexPackageItems;
        ASSERT_EQ(items.Rows(), 7);
        // The sixth item comes from the database with status 2, so it has its mark before anything
        // is clicked.
        EXPECT_EQ(items.TextMatrix(6, 2), QStringLiteral("30109"));
        EXPECT_EQ(items.TextMatrix(6, 8), QStringLiteral("2"));
        EXPECT_FALSE(items.cellPicture(6, 1).isNull());

        // Every item marked un-used is refused.
        for (int r = 1; r <= 5; ++r) {
            // A click turns status 1 into 2. With the sixth item un-used from the start, these
            // five clicks leave nothing selected.
            items.setCurrentCell(r, 3);
            f.mshflexPackageItems_Click();
            EXPECT_EQ(items.TextMatrix(r, 8), QStringLiteral("2"));
        }
        f.cmdOption_Click(1);
        EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Please select Package Items!")});
        EXPECT_EQ(messages->last().icon, msg::Icon::Critical);
        // The refusal keeps the window open, so the same handler can go on, select an item and
        // accept again.
        EXPECT_TRUE(f.isVisible());
        // The click works both ways: 2 becomes 1, and one selected item is enough for Accept.
        items.setCurrentCell(6, 2); // the screening was un-used; now selected
        f.mshflexPackageItems_Click();
        EXPECT_EQ(items.TextMatrix(6, 8), QStringLiteral("1"));
        f.cmdOption_Click(1);
    });
    showPackagePicker(*entry, *hidden);
    // Six items, and the empty row that leaving the filled first row adds
    // when the entry moves on to the last item.
    EXPECT_EQ(entry->Rows(), 8);
    // The current row is the last item's, row 6, and not the empty row 7 below it.
    EXPECT_EQ(entry->Row(), 6);
    EXPECT_EQ(entry->TextMatrix(6, 2), QStringLiteral("30109"));
    EXPECT_EQ(entry->TextMatrix(6, 15), QStringLiteral("P01"));
    // The heading and items 1 to 5; the sixth was selected again before Accept, so it is missing
    // here.
    EXPECT_EQ(hidden->Rows(), 6) << "five un-used items";
    EXPECT_EQ(hidden->TextMatrix(4, 1), QStringLiteral("20003"));
    EXPECT_EQ(hidden->TextMatrix(4, 5), QStringLiteral("12"));
}

TEST_F(Packages, AfterThePickerTheEntryGoesOnAtTheLastRowEnteredAgain)
{
    // Both charge windows show the picker through this one road.
    auto entry = entryGrid();
    auto hidden = hiddenPackageGrid();
    // Leaves text in the editor that no cell holds, to see whether it survives the picker.
    entry->setEditorText(QStringLiteral("XY")); // typed, never confirmed
    DialogDriver driver;
    // Closes the picker without choosing a package, so what follows shows the return to the entry
    // by itself.
    driver.on(QStringLiteral("frmListPackage"), [&](QWidget& w) { static_cast<frmListPackage&>(w).cmdOption_Click(0); });
    showPackagePicker(*entry, *hidden);
    EXPECT_EQ(entry->Row(), entry->Rows() - 1);
    EXPECT_EQ(entry->Col(), 1);
    // The editor is loaded afresh from the cell, so the unconfirmed XY is gone and cannot end up
    // in the row.
    EXPECT_EQ(entry->editorText(), QString()) << "the cell's own text";
}

TEST_F(Packages, AnItemWithoutACodeIsMarkedAndAcceptedLikeAnyOther)
{
    // Sort order 99 puts the item with the empty code last in P01, so the test can find it as the
    // last row.
    conn().nativeExecute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoADmPackageItems (PackageID, SortOrder, ItemID, RevenueID,"
                                        " Description, Quantity, Amount, LocationID, Status)"
                                        " VALUES ('P01', 99, '', 'NS', 'NURSING CARE', 1, 300, '', '1')"));
    auto entry = entryGrid();
    auto hidden = hiddenPackageGrid();
    DialogDriver driver;
    driver.on(QStringLiteral("frmListPackage"), [&](QWidget& w) {
        auto& f = static_cast<frmListPackage&>(w);
        f.mshflexPackage->setCurrentCell(1, 1);
        f.mshflexPackage_Click();
        ui::FlexGrid& items = *f.mshflexPackageItems;
        const int last = items.Rows() - 1;
        ASSERT_EQ(items.TextMatrix(last, 4), QStringLiteral("NURSING CARE"));
        // The click marks the item by its row; its code is empty and could not tell it apart.
        items.setCurrentCell(last, 3);
        f.mshflexPackageItems_Click();
        EXPECT_EQ(items.TextMatrix(last, 8), QStringLiteral("2"));
        f.cmdOption_Click(1);
    });
    showPackagePicker(*entry, *hidden);
    // P01 has six items of its own, so the added one lands in entry row 7. Its quantity of 1 makes
    // the unit price equal to the amount, 300.
    EXPECT_EQ(entry->TextMatrix(7, 3), QStringLiteral("NURSING CARE"));
    EXPECT_EQ(entry->TextMatrix(7, 5), QStringLiteral("300"));
    // It was marked un-used last in the list, so it is also the last row of the hidden grid.
    EXPECT_EQ(hidden->TextMatrix(hidden->Rows() - 1, 3), QStringLiteral("NURSING CARE"));
}

TEST_F(Packages, BrowsingHidesAcceptAndWritesNothing)
{
    DialogDriver driver;
    driver.on(QStringLiteral("frmListPackage"), [&](QWidget& w) {
        auto& f = static_cast<frmListPackage&>(w);
        // Checked before and after a package is clicked, because that click is what enables Accept
        // when the picker is opened for an entry.
        EXPECT_TRUE(f.cmdOption[1]->isHidden());
        f.mshflexPackage->setCurrentCell(2, 1);
        f.mshflexPackage_Click();
        EXPECT_TRUE(f.cmdOption[1]->isHidden());
        f.mshflexPackageItems->setCurrentCell(1, 1);
        f.mshflexPackageItems_Click();
        // Emits the button's own signal, so whatever the window has connected to it runs as it
        // would after a mouse click.
        emit f.imgLegend[0]->clicked();
    });
    showPackages();
    EXPECT_TRUE(driver.unexpected().isEmpty());
    EXPECT_EQ(driver.pending(), 0);
}

} // namespace
