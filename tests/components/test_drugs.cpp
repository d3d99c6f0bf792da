// The drug core and the drug list: an item of a location, and the pick list
// of the items a location carries.

#include "components/drugs.h"
#include "components/frmListDrugs.h"
#include "support/dialogdriver.h"
#include "support/testhospital.h"

#include <QLineEdit>

using namespace components;
using testsupport::DialogDriver;

namespace {

class Drugs : public TestHospital {
protected:
    DialogDriver driver;
};

TEST_F(Drugs, SearchDrugFindsAnItemInItsLocation)
{
    clsDrugRecord d;
    ASSERT_TRUE(d.SearchDrug(QStringLiteral(" 10001 "), QStringLiteral("93")));
    EXPECT_EQ(d.DrugCode, QStringLiteral("10001"));
    EXPECT_EQ(d.DrugName, QStringLiteral("AMPICILLIN 250MG VIAL"));
    EXPECT_EQ(d.GenericName, QStringLiteral("AMPICILLIN"));
    EXPECT_FALSE(d.Status);
    EXPECT_EQ(d.Invent.StockOnHand, 120);
    EXPECT_EQ(d.Invent.SellingPriceIn, 85);
    EXPECT_EQ(d.Invent.averagecost, 52.5);

    // Another location does not carry it; the record is emptied.
    EXPECT_FALSE(d.SearchDrug(QStringLiteral("10001"), QStringLiteral("41")));
    EXPECT_TRUE(d.DrugName.isEmpty());
    EXPECT_EQ(d.Invent.SellingPriceIn, 0);
    EXPECT_FALSE(d.SearchDrug(QStringLiteral("99999"), QStringLiteral("93")));

    ASSERT_TRUE(d.SearchDrug(QStringLiteral("10014"), QStringLiteral("93")));
    EXPECT_TRUE(d.Status); // inactive
    ASSERT_TRUE(d.SearchDrug(QStringLiteral("20010"), QStringLiteral("41")));
    EXPECT_EQ(d.Invent.StockOnHand, 0);
    // Without a location: any item of the drug file.
    EXPECT_TRUE(d.SearchDrug(QStringLiteral("20010")));
}

TEST_F(Drugs, ListNarrowsByTheFirstLettersOfTheName)
{
    clsListDrugs list(QStringLiteral("DrugPicker2"));
    auto codes = [&](const char* letters, const char* location) {
        db::Recordset r = list.Search(QString::fromLatin1(letters), QString::fromLatin1(location));
        QStringList out;
        for (int i = 0; i < r.recordCount(); ++i) out << r.value(i, 0).toString();
        return out;
    };
    EXPECT_EQ(codes("am", "93"), (QStringList{"10004", "10005", "10001"})); // AMIKACIN, AMINOPHYLLINE, AMPICILLIN
    EXPECT_EQ(codes("SYRINGE 3", "41"), (QStringList{"20004"}));
    EXPECT_TRUE(codes("SYRINGE", "93").isEmpty()); // supplies are not in the medicine stock
    EXPECT_EQ(codes("", "41").size(), 14); // twelve supplies and two packages
}

TEST_F(Drugs, ShowListReturnsTheItemChosenOrNothing)
{
    clsListDrugs list(QStringLiteral("DrugPicker2"));
    driver.on(QStringLiteral("frmListDrugs"), [](QWidget& w) {
        auto& l = static_cast<frmListDrugs&>(w);
        EXPECT_EQ(l.txtSearch->text(), QStringLiteral("CA"));
        EXPECT_EQ(l.mshflexList->TextMatrix(1, 2), QStringLiteral("CAFFEINE CITRATE 20MG/ML 3ML VIAL"));
        EXPECT_EQ(l.mshflexList->TextMatrix(2, 2), QStringLiteral("CALCIUM GLUCONATE 10% 10ML AMPULE"));
        QTest::keyClick(l.txtSearch, Qt::Key_Down);
        QTest::keyClick(l.txtSearch, Qt::Key_Return);
    });
    EXPECT_EQ(list.ShowList(QStringLiteral("CA "), false, QStringLiteral("93")), QStringLiteral("10010"));

    driver.on(QStringLiteral("frmListDrugs"), [](QWidget& w) {
        auto& l = static_cast<frmListDrugs&>(w);
        QTest::keyClicks(l.txtSearch, QStringLiteral("X"));
        EXPECT_EQ(l.mshflexList->TextMatrix(1, 1), QString()); // nothing begins with CAX
        QTest::keyClick(l.txtSearch, Qt::Key_Return);          // nothing to choose: the list stays
        EXPECT_TRUE(l.isVisible());
        QTest::keyClick(l.txtSearch, Qt::Key_Escape);
    });
    EXPECT_EQ(list.ShowList(QStringLiteral("CA"), false, QStringLiteral("93")), QString());
    EXPECT_TRUE(driver.unexpected().isEmpty());
}

} // namespace
