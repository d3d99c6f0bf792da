// The drug core and the drug list: an item of a location, and the pick list
// of the items a location carries.

#include "components/drugs.h"
#include "components/frmListDrugs.h"
#include "support/dialogdriver.h"
#include "support/sentlog.h"
#include "support/testhospital.h"

#include <QLineEdit>

using namespace components;
using testsupport::DialogDriver;

namespace {

// Fixture for the item lookup and the pick list. The base class supplies the hospital database the
// expected figures come from.
class Drugs : public TestHospital {
protected:
    // A handler is registered before the call that opens the window, because ShowList returns only
    // once the window has been answered. Registered later, it would come too late.
    DialogDriver driver;
};

TEST_F(Drugs, SearchDrugFindsAnItemInItsLocation)
{
    clsDrugRecord d;
    // The blanks around the number are deliberate: the search has to trim them, and DrugCode comes
    // back without them.
    ASSERT_TRUE(d.SearchDrug(QStringLiteral(" 10001 "), QStringLiteral("93")));
    EXPECT_EQ(d.DrugCode, QStringLiteral("10001"));
    EXPECT_EQ(d.DrugName, QStringLiteral("AMPICILLIN 250MG VIAL"));
    EXPECT_EQ(d.GenericName, QStringLiteral("AMPICILLIN"));
    EXPECT_FALSE(d.Status);
    EXPECT_EQ(d.Invent.StockOnHand, 120);
    EXPECT_EQ(d.Invent.SellingPriceIn, 85);
    // 52.5 has an exact binary form, so plain equality is enough here.
    EXPECT_EQ(d.Invent.averagecost, 52.5);

    // Another location does not carry it; the record is emptied.
    EXPECT_FALSE(d.SearchDrug(QStringLiteral("10001"), QStringLiteral("41")));
    EXPECT_TRUE(d.DrugName.isEmpty());
    // The price of 85 read by the first search must not survive in the nested stock part, or a
    // caller could charge an item the location does not carry.
    EXPECT_EQ(d.Invent.SellingPriceIn, 0);
    EXPECT_FALSE(d.SearchDrug(QStringLiteral("99999"), QStringLiteral("93")));

    // An inactive item is still found. A true result says only that the location has the item; the
    // caller has to look at Status, where true means inactive.
    ASSERT_TRUE(d.SearchDrug(QStringLiteral("10014"), QStringLiteral("93")));
    EXPECT_TRUE(d.Status); // inactive
    ASSERT_TRUE(d.SearchDrug(QStringLiteral("20010"), QStringLiteral("41")));
    // A stock of 0 is not a miss: the item belongs to the location even when none is left, so
    // success and quantity are separate questions.
    EXPECT_EQ(d.Invent.StockOnHand, 0);
    // Without a location: any item of the drug file.
    EXPECT_TRUE(d.SearchDrug(QStringLiteral("20010")));
}

TEST_F(Drugs, ListNarrowsByTheFirstLettersOfTheName)
{
    // Without a second argument the list goes by item name; the generic-name list further down
    // passes true.
    clsListDrugs list(QStringLiteral("DrugPicker2"));
    // Reduces a search result to the codes in column 0, in the order returned, so each comparison
    // checks the sorting as well as the content.
    auto codes = [&](const char* letters, const char* location) {
        db::Recordset r = list.Search(QString::fromLatin1(letters), QString::fromLatin1(location));
        QStringList out;
        for (int i = 0; i < r.recordCount(); ++i) out << r.value(i, 0).toString();
        return out;
    };
    // Lower-case letters match the upper-case names, and the order is that of the names, not the
    // codes: 10004 and 10005 come before 10001.
    EXPECT_EQ(codes("am", "93"), (QStringList{"10004", "10005", "10001"})); // AMIKACIN, AMINOPHYLLINE, AMPICILLIN
    // The blank and the digit belong to the prefix, so "SYRINGE 3" leaves one item.
    EXPECT_EQ(codes("SYRINGE 3", "41"), (QStringList{"20004"}));
    EXPECT_TRUE(codes("SYRINGE", "93").isEmpty()); // supplies are not in the medicine stock
    // Empty letters narrow nothing, so the whole stock of the location is listed.
    EXPECT_EQ(codes("", "41").size(), 14); // twelve supplies and two packages
}

TEST_F(Drugs, ShowListReturnsTheItemChosenOrNothing)
{
    clsListDrugs list(QStringLiteral("DrugPicker2"));
    // Runs while ShowList is waiting on its window, so the checks see the list as the user would
    // first see it.
    driver.on(QStringLiteral("frmListDrugs"), [](QWidget& w) {
        auto& l = static_cast<frmListDrugs&>(w);
        // ShowList was given "CA " with a blank; the search box holds the trimmed text.
        EXPECT_EQ(l.txtSearch->text(), QStringLiteral("CA"));
        // Row 0 of the grid is the heading, so the items start at row 1; the name stands in column
        // 2.
        EXPECT_EQ(l.mshflexList->TextMatrix(1, 2), QStringLiteral("CAFFEINE CITRATE 20MG/ML 3ML VIAL"));
        EXPECT_EQ(l.mshflexList->TextMatrix(2, 2), QStringLiteral("CALCIUM GLUCONATE 10% 10ML AMPULE"));
        // The keys go to the search box, yet Down moves the choice in the grid: one step from the
        // first row, caffeine, reaches the second, calcium gluconate. Return then gives its code,
        // 10010.
        QTest::keyClick(l.txtSearch, Qt::Key_Down);
        QTest::keyClick(l.txtSearch, Qt::Key_Return);
    });
    EXPECT_EQ(list.ShowList(QStringLiteral("CA "), false, QStringLiteral("93")), QStringLiteral("10010"));

    driver.on(QStringLiteral("frmListDrugs"), [](QWidget& w) {
        auto& l = static_cast<frmListDrugs&>(w);
        // Typing is added to the "CA" already in the box, and the grid is filled again at once,
        // without Return.
        QTest::keyClicks(l.txtSearch, QStringLiteral("X"));
        EXPECT_EQ(l.mshflexList->TextMatrix(1, 1), QString()); // nothing begins with CAX
        QTest::keyClick(l.txtSearch, Qt::Key_Return);          // nothing to choose: the list stays
        EXPECT_TRUE(l.isVisible());
        // Escape is the way out without a choice. ShowList then gives an empty text, which callers
        // must take as nothing chosen.
        QTest::keyClick(l.txtSearch, Qt::Key_Escape);
    });
    EXPECT_EQ(list.ShowList(QStringLiteral("CA"), false, QStringLiteral("93")), QString());
    EXPECT_TRUE(driver.unexpected().isEmpty());
}

} // namespace

namespace {

// Fixture for the tests that post to the stock card. The two builders make lines for one
// admission, so a test states only the item, the quantity and the kind that matter to it.
class DrugCore : public TestHospital {
protected:
    // A stock-card line of an admission of its own.
    StockCardPosting line(const char* item, double quantity, const char* kind, const char* location = "93")
    {
        StockCardPosting p;
        p.HospNum = QStringLiteral("100231");
        p.IDNum = QStringLiteral("2699001");
        p.ItemID = QLatin1String(item);
        p.TransDate = QStringLiteral("12/13/2026 08:00:00");
        // The Ñ is there to show that a character outside ASCII comes through the stock card, the
        // slip and the posted list unchanged.
        p.RefNum = QStringLiteral("C900Ñ");
        p.Quantity = quantity;
        // The amount follows the sign of the quantity: -4 gives -340. The factor 85 is the selling
        // price of item 10001 and is used whichever item is passed.
        p.Amount = quantity * 85;
        p.UserID = QStringLiteral("N01");
        p.LocationID = QLatin1String(location);
        p.RoomID = QStringLiteral("NIC-01");
        p.StockType = QStringLiteral("PH");
        // The kind decides how a line counts: empty for an issue, "D" for a cancellation, "C" for
        // a return.
        p.LineKind = QLatin1String(kind);
        p.PatientType = QStringLiteral("I");
        return p;
    }
    // Starts from an ordinary line and overrides what makes it a return. The quantity stays
    // positive although it reduces what the patient was issued; the kind "C" carries that meaning,
    // and QtyIssued keeps the quantity first issued.
    StockCardPosting returned(const char* item, double quantity, double issued, const QString& memo)
    {
        StockCardPosting p = line(item, quantity, "C", "20");
        p.QtyIssued = issued;
        p.StockType = QStringLiteral("PC");
        p.Source = 2;
        p.CreditMemoNum = memo;
        // Padded on purpose: the stock card and the slip must both hold plain N02.
        p.EncodedBy = QStringLiteral(" N02 ");
        return p;
    }
    // Reads the stock by direct SQL, so that the effect of a posting is not checked through the
    // class that made it.
    double stock(const char* location, const char* item)
    {
        return conn().query(QStringLiteral("Select StockOnHand From INVENTORY..tbInvStock Where LocationID = ? And DrugCode = ?"),
                            {QLatin1String(location), QLatin1String(item)}).number(QStringLiteral("StockOnHand"));
    }
    // The record under test. GoogleTest makes a new fixture object for each test, so no current
    // item or generic is carried from one test to the next.
    clsDrugRecord d;
};

TEST_F(DrugCore, GenericSearchDescribesTheGenericAndMakesItsFirstItemCurrent)
{
    // The item current before belongs to another generic: what is read of
    // the current item after the search is the generic's own.
    ASSERT_TRUE(d.SearchDrug(QStringLiteral("10001"), QStringLiteral("93")));
    // Searching through the nested Generic also changes the record that holds it: the current item
    // moves from 10001 at 85 to 10003 at 245. Code that still needs the former item must keep its
    // code beforehand.
    ASSERT_TRUE(d.Generic.Search(QStringLiteral(" G003 ")));
    EXPECT_EQ(d.Generic.GenericName, QStringLiteral("CEFOTAXIME"));
    EXPECT_EQ(d.Generic.ClassificationName, QStringLiteral("ANTI-INFECTIVES"));
    EXPECT_EQ(d.DrugCode, QStringLiteral("10003"));
    EXPECT_EQ(d.Invent.SellingPriceIn, 245);
    EXPECT_FALSE(d.Generic.Search(QStringLiteral("10001"))); // an item is no generic
    // After a miss the generic is empty while the item stays, so the two no longer belong
    // together; the returned value has to be tested before either is used.
    EXPECT_TRUE(d.Generic.GenericName.isEmpty());
    EXPECT_EQ(d.DrugCode, QStringLiteral("10003")); // a generic not found leaves the item alone
    // A generic without any item leaves no item current.
    conn().execute(QStringLiteral("Insert Into INVENTORY..tbInvGeneric (GenericCode, GenericName, ClassificationName)"
                                  " Values ('G099', 'SURFACTANT X', 'RESPIRATORY')"));
    // True here means the generic exists, not that it has an item. DrugCode must be checked before
    // the current item is used.
    ASSERT_TRUE(d.Generic.Search(QStringLiteral("G099")));
    EXPECT_TRUE(d.DrugCode.isEmpty());
    EXPECT_EQ(d.Invent.StockOnHand, 0);
}

TEST_F(DrugCore, WithoutALocationTheStockIsThePharmacys)
{
    // Ampicillin: 120 in the NICU stock and 600 in the main pharmacy; central supply does not count.
    conn().execute(QStringLiteral("Insert Into INVENTORY..tbInvStock Values ('21', '10001', 1000, 999, 999, 1)"));
    ASSERT_TRUE(d.SearchDrug(QStringLiteral("10001")));
    // 120 + 600 = 720. Had the 1000 just put into location 21 been counted, the sum would be 1720;
    // the price likewise stays 85 and not the 999 of that row.
    EXPECT_EQ(d.Invent.StockOnHand, 720);
    EXPECT_EQ(d.Invent.SellingPriceIn, 85);
    // An item the pharmacy does not carry has no stock.
    ASSERT_TRUE(d.SearchDrug(QStringLiteral("21001")));
    // The search still succeeds because the item is in the drug file; only its stock is 0.
    EXPECT_EQ(d.Invent.StockOnHand, 0);
}

TEST_F(DrugCore, QuantityIssuedIsWhatWasIssuedLessCancellationsAndReturns)
{
    // An admission without any line gives 0, not an error.
    EXPECT_EQ(d.QuantityIssued(QStringLiteral("2699001"), QStringLiteral("10001")), 0);
    d.AppendStockCard(line("10001", 10, ""));
    d.AppendStockCard(line("10001", 4, ""));
    d.AppendStockCard(line("10001", -4, "D"));
    // Cancellations are stored negative and returns positive, so a plain sum would be wrong: 10 +
    // 4 - 4 = 10 issued, less the 3 returned, leaves 7.
    d.AppendStockCard(returned("10001", 3, 10, QStringLiteral("CM900")));
    // A line of another item in the same admission. Were items not kept apart, 10001 would come to
    // 14.
    d.AppendStockCard(line("10002", 7, ""));
    EXPECT_EQ(d.QuantityIssued(QStringLiteral(" 2699001 "), QStringLiteral("10001")), 7);
    EXPECT_EQ(d.QuantityIssued(QStringLiteral("2699001"), QStringLiteral("10002")), 7);
    EXPECT_EQ(d.QuantityIssued(QStringLiteral("2611001"), QStringLiteral("10002")), 0);
}

TEST_F(DrugCore, AReturnIsFoundByItsCreditMemoGoesBackIntoStockAndIsStagedForTheSlip)
{
    // The stock is read first, so the check needs only the difference and not the figure the demo
    // data happens to hold.
    const double before = stock("20", "10001");
    d.AppendStockCard(returned("10001", 2, 10, QStringLiteral("CM777")));
    EXPECT_EQ(testsupport::tableRows(conn(), "INVENTORY.tbInvStockcard WHERE CreditMemoNum = 'CM777'").size(), 1);
    db::Recordset r = conn().query(QStringLiteral("Select Quantity, QtyIssued, LocationID, StockType, LineKind, Source, EncodedBy"
                                                  " From INVENTORY..tbInvStockcard Where CreditMemoNum = 'CM777'"));
    EXPECT_EQ(r.number(QStringLiteral("Quantity")), 2);
    EXPECT_EQ(r.number(QStringLiteral("QtyIssued")), 10);
    EXPECT_EQ(r.text(QStringLiteral("LocationID")), QStringLiteral("20"));
    EXPECT_EQ(r.text(QStringLiteral("StockType")), QStringLiteral("PC"));
    EXPECT_EQ(r.text(QStringLiteral("LineKind")), QStringLiteral("C"));
    EXPECT_EQ(r.number(QStringLiteral("Source")), 2);
    EXPECT_EQ(r.text(QStringLiteral("EncodedBy")), QStringLiteral("N02"));
    // Posting the line also moves the stock, and at the location named on the line, 20, not at the
    // ward's 93.
    EXPECT_EQ(stock("20", "10001"), before + 2);
    // The staged line carries the encoder, memo, admission, description, quantity, amount, charge
    // reference and quantity first issued. The amount is 2 x 85 = 170.
    EXPECT_EQ(testsupport::tableRows(conn(), "INVENTORY.tbInvCMPrint"),
              QStringList{QStringLiteral("N02|CM777|2699001|AMPICILLIN 250 mg powder for injection (AMPICILLIN 250MG VIAL)|2|170|C900Ñ|10")});
}

TEST_F(DrugCore, TheCreditMemoDescriptionFollowsTheSlipsRule)
{
    // The description is worked out from the record's fields alone, so a record filled by hand is
    // enough and no search is needed.
    clsDrugRecord r;
    r.DrugName = QStringLiteral(" SOLUSET 150ML ");
    r.Description = QStringLiteral("burette IV set");
    // Without a generic name, the trimmed item name leads and the description follows.
    EXPECT_EQ(creditMemoDescription(r), QStringLiteral("SOLUSET 150ML burette IV set"));
    r.GenericName = QStringLiteral("DEXTROSE");
    r.Classification = {QStringLiteral("I"), QStringLiteral("IV FLUIDS")};
    // With a generic name, that name leads and the item name moves into brackets behind the
    // description. The classification name is added only for the code "I".
    EXPECT_EQ(creditMemoDescription(r), QStringLiteral("DEXTROSE burette IV set (SOLUSET 150ML) (IV FLUIDS)"));
    r.Classification.ClassificationCode = QStringLiteral("i"); // exactly "I"
    EXPECT_EQ(creditMemoDescription(r), QStringLiteral("DEXTROSE burette IV set (SOLUSET 150ML)"));
    // In full the text would have 9 + 100 + 16 = 125 characters; it is cut to 90.
    r.Description = QString(100, QLatin1Char('x'));
    EXPECT_EQ(creditMemoDescription(r).size(), 90);
    clsDrugRecord water;
    water.DrugName = QStringLiteral("STERILE WATER");
    water.Description = QStringLiteral("5ML");
    // Blanks count as a generic name being present, so the item name still goes into brackets;
    // trimmed, they leave nothing in front of the separating blank, and the result starts with it.
    water.GenericName = QStringLiteral("   ");
    EXPECT_EQ(creditMemoDescription(water), QStringLiteral(" 5ML (STERILE WATER)"));
}

TEST_F(DrugCore, TheCreditMemoCounterMovesInsideTheCallersTransaction)
{
    // Reading the current number does not move the counter. Credit memos and adjustment slips have
    // numbers of their own.
    EXPECT_EQ(d.ChargeSlip.CurrentCreditMemo(), QStringLiteral("CM501"));
    EXPECT_EQ(d.ChargeSlip.CurrentAdjustmentSlip(), QStringLiteral("AJ101"));
    d.ChargeSlip.UpdateCreditMemo();
    EXPECT_EQ(d.ChargeSlip.CurrentCreditMemo(), QStringLiteral("CM502"));
    {
        // The transaction ends without a commit, so the step to CM503 is undone with it. A number
        // used in a posting that fails is therefore given out again and leaves no gap.
        db::Transaction t(conn());
        d.ChargeSlip.UpdateCreditMemo();
        EXPECT_EQ(d.ChargeSlip.CurrentCreditMemo(), QStringLiteral("CM503"));
    } // rolled back
    EXPECT_EQ(d.ChargeSlip.CurrentCreditMemo(), QStringLiteral("CM502"));
    // Without a counter row no number is handed out.
    conn().execute(QStringLiteral("Delete From INVENTORY..tbInvCounter"));
    EXPECT_EQ(d.ChargeSlip.CurrentCreditMemo(), QString());
    // Reading gives an empty text when the counter row is missing, but moving the counter throws,
    // so a posting cannot go on as if it had a number.
    EXPECT_THROW(d.ChargeSlip.UpdateCreditMemo(), db::Error);
}

TEST_F(DrugCore, ListPostedDrugsGivesEveryLineInThePostedDrugLayout)
{
    d.AppendStockCard(line("10001", 10, ""));
    d.AppendStockCard(line("10001", -2, "D"));
    d.AppendStockCard(returned("10001", 3, 10, QStringLiteral("CM900")));
    // Created after the postings and before the call it has to record.
    testsupport::SentLog sent(conn());
    db::Recordset r = d.ListPostedDrugs(QStringLiteral(" 2699001"), 2);
    // The hospital's procedure takes its four values.
    ASSERT_EQ(sent.containing(QStringLiteral("Drug_ListPostedDrugs")).size(), 1u);
    // The admission is sent trimmed and the number 2 as text. The two values the caller does not
    // give are sent as empty texts, since the procedure expects four.
    EXPECT_EQ(sent.containing(QStringLiteral("Drug_ListPostedDrugs"))[0].values,
              (QVariantList{QStringLiteral("2699001"), QStringLiteral("2"), QString(), QString()}));
    // Lines are listed one by one and not netted: three rows, although only 10 - 2 - 3 = 5 remain
    // with the patient.
    ASSERT_EQ(r.recordCount(), 3);
    ASSERT_EQ(r.columnCount(), 14);
    QStringList kinds, refs;
    for (int i = 0; i < 3; ++i) {
        kinds << r.value(i, 5).toString();
        refs << r.value(i, 1).toString();
    }
    EXPECT_EQ(kinds, (QStringList{"ISSUED", "ADJUSTED", "Returned"}));
    // A return shows its credit memo number in the column where issues and cancellations show the
    // charge reference.
    EXPECT_EQ(refs, (QStringList{"C900Ñ", "C900Ñ", "CM900"}));
    EXPECT_EQ(r.value(0, 3).toString(), QStringLiteral("AMPICILLIN 250MG VIAL"));
    // 10 x 85, delivered as text with two decimals.
    EXPECT_EQ(r.value(0, 7).toString(), QStringLiteral("850.00"));
    // The administration window's form: one drug, thirteen columns.
    db::Recordset one = conn().call(QStringLiteral("Inventory.dbo.Drug_ListPostedDrugs"),
                                    {QStringLiteral("2699001"), QStringLiteral("3"), QStringLiteral("10001"), QString()});
    // The number of columns depends on the form asked for, so column positions that hold for form
    // 2 must not be assumed for form 3.
    EXPECT_EQ(one.columnCount(), 13);
    EXPECT_EQ(one.recordCount(), 3);
}

TEST_F(DrugCore, TheListByGenericNameShowsEachGenericBeforeItsItems)
{
    // The second argument switches the list to generic names.
    clsListDrugs list(QStringLiteral("DrugPicker"), true);
    db::Recordset r = list.Search(QStringLiteral("CAF"), QString());
    QStringList rows;
    // The ends of the name are trimmed before comparing, so padding in that column is not checked.
    for (int i = 0; i < r.recordCount(); ++i) rows << r.value(i, 0).toString() + QLatin1Char(' ') + r.value(i, 1).toString().trimmed();
    // The heading rows carry the classification in brackets and come before the item. One of them
    // has a purely numeric code, so the look of a code does not tell a heading from an item.
    EXPECT_EQ(rows, (QStringList{"30006 CAFFEINE CITRATE (RESPIRATORY)", "G006 CAFFEINE CITRATE (RESPIRATORY)",
                                 "10006 CAFFEINE CITRATE 20MG/ML 3ML VIAL"}));
}

} // namespace
