// CDF: the category of each bill line, the bill, total and utilised CDF,
// balance, net bill, the dialog's amounts.

#include "charges/cdf.h"
#include "charges/frmCdfViewing.h"
#include "support/dialogdriver.h"
#include "support/testhospital.h"

#include <QLineEdit>

using namespace charges;

namespace {

// Checks the CDF computation against a live test database. A test writes bill lines and CDF rows
// for one hospital number, calls Compute_CDF, and reads the result from the shared CdfViewing
// record, which showCdfDetails later puts on screen. The category of a line decides whether it
// adds to the bill, is a deduction or is not counted. CdfViewing is global, so a test must compute
// or assign it before reading it.
class Cdf : public TestHospital {
protected:
    // A bill line of the test admission (a visit when the number ends in B).
    void line(const char* revenue, double amount, const char* location = "", int hemo = 0, const char* item = "",
              const char* drcr = "", const char* lgrp = "", const char* adm = "2699001")
    {
        // Visits are billed in another table than admissions, so the line has to land where
        // Compute_CDF will look for that number.
        const QString table = QString::fromLatin1(adm).endsWith('B') ? QStringLiteral("tbBillOPDailyOut") : QStringLiteral("tbBillDailyBill");
        // The table name cannot be a bound parameter and goes in through arg. The bound values
        // follow the column list by position, after the literal hospital number.
        conn().nativeExecute(QStringLiteral("INSERT INTO BILLING.%1 (HospNum, IDNum, RevenueID, Amount, LocationID, hemorequest,"
                                            " ItemID, DrCr, LGRP) VALUES ('199001', ?, ?, ?, ?, ?, ?, ?, ?)").arg(table),
                             {adm, revenue, amount, location, hemo, item, drcr, lgrp});
    }
    // The row carries a hospital number and no admission. Repeated calls add up: 3000 and 2000
    // give a total CDF of 5000.
    void cdf(double amount, double utilized = 0)
    {
        conn().nativeExecute(QStringLiteral("INSERT INTO BILLING.tbParsCDFTransaction (hospnum, amount, Utilized) VALUES ('199001', ?, ?)"),
                             {amount, utilized});
    }
};

TEST_F(Cdf, EachRowCountsInTheCategoryOfItsRevenueCode)
{
    // The first matching rule wins, and the rows near the end pin that order. Item ss2 gives Z2
    // although DrCr P and LGRP D are set too, and P gives ProfessionalFees before D can give Z6.
    // For PH, PC, X2, CS, NS and CC the location matters as well: CS at 22 is X7 with the hemo
    // flag and OtherCharges without it.
    const struct {
        const char *rev, *loc;
        int hemo;
        const char *item, *drcr, *lgrp;
        int cat;
    } cases[] = {
        {"CP", "", 0, "", "", "", CP},          {"RA", "", 0, "", "", "", X1},
        {" ph ", "113", 0, "", "", "", Y5},     {"PH", "55", 0, "", "", "", X2},
        {"PC", "114", 0, "", "", "", OtherCharges}, {"X2", "109", 0, "", "", "", X8},
        {"PH", "103", 0, "", "", "", X4},       {"CS", "22", 1, "", "", "", X7},
        {"CS", "22", 0, "", "", "", OtherCharges}, {"NS", "41", 0, "", "", "", X7},
        {"CC", "43", 0, "", "", "", X8},        {"CS", "31", 0, "", "", "", Y5},
        {"CS", "36", 0, "", "", "", X4},        {"X3", "9", 0, "", "", "", X3},
        {"OR", "", 0, "", "", "", X4},          {"KS", "", 0, "", "", "", X7},
        {"US", "", 0, "", "", "", X8},          {"NU", "", 0, "", "", "", X9},
        {"LB", "", 0, "", "", "", Y1},          {"PT", "", 0, "", "", "", Y2},
        {"NE", "", 0, "", "", "", Y3},          {"EL", "", 0, "", "", "", Y4},
        {"PA", "", 0, "", "", "", Y5},          {"PN", "", 0, "", "", "", Y6},
        {"SS", "", 0, "SS3", "", "", Z3},       {"SS", "", 0, "SS5", "", "", NotCounted},
        {"Z2", "", 0, "", "", "", Z2},          {"PY", "", 0, "", "", "", Z5},
        {"CD", "", 0, "", "", "", Z6},          {"PP", "", 0, "", "", "", Z7},
        {"QF", "", 0, "", "", "", Z8},          {"MD", "", 0, "", "", "", ProfessionalFees},
        {"HX", "", 0, "ss2", "P", "D", Z2},     {"HX", "", 0, "", "p", "D", ProfessionalFees},
        {"", "", 0, "", "", " d ", Z6},         {"HX", "", 0, "", "", "", OtherCharges},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cdfCategory(QString::fromLatin1(c.rev), QString::fromLatin1(c.loc), c.hemo, QString::fromLatin1(c.item),
                              QString::fromLatin1(c.drcr), QString::fromLatin1(c.lgrp)),
                  c.cat)
            << c.rev << " " << c.loc << " " << c.item;
}

TEST_F(Cdf, BillBalanceAndNetBill)
{
    // Charges 1000 and deductions +300 and -100: deductions 200, bill 800.
    line("NS", 600);
    // MD counts as a charge like NS, so the two make the 1000.
    line("MD", 400);
    line("Z5", 300);
    line("Z6", -100);
    cdf(3000);
    cdf(2000);
    // The result is true because a CDF balance is left, here the whole 5000.
    EXPECT_TRUE(Compute_CDF(QStringLiteral("2699001"), QStringLiteral("199001")));
    EXPECT_DOUBLE_EQ(CdfViewing.HospBill, 800);
    EXPECT_DOUBLE_EQ(CdfViewing.TotalCDF, 5000);
    EXPECT_DOUBLE_EQ(CdfViewing.PaidCDF, 0);
    EXPECT_DOUBLE_EQ(CdfViewing.CDFBalance, 5000);
    // 800 - 5000 = -4200. Nothing is utilised here, so total and balance are the same figure.
    EXPECT_DOUBLE_EQ(CdfViewing.NetHospBill, -4200);

    // Deductions -300 and +100: -200, the bill is 800 again.
    conn().nativeExecute(QStringLiteral("UPDATE BILLING.tbBillDailyBill SET Amount = -Amount"
                                        " WHERE IDNum = '2699001' AND RevenueID IN ('Z5', 'Z6')"));
    // The size of the deduction sum is subtracted, not its signed value: 1000 - |-200| is 800,
    // where adding the sign back in would give 1200.
    Compute_CDF(QStringLiteral("2699001"), QStringLiteral("199001"));
    EXPECT_DOUBLE_EQ(CdfViewing.HospBill, 800);
}

TEST_F(Cdf, UtilizedCdfGrowsInTheDirectionOfTheCpTotal)
{
    // The Utilized column follows the sign of the CP total: -500 with 200 gives -700, 500 with 200
    // gives 700. With no CP line the 200 stands by itself.
    const struct { double cp, fromProcedure, utilized; } cases[] = {
        {-500, 200, -700}, {500, 200, 700}, {0, 200, 200}, {500, 0, 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cp);
        // Both tables are emptied per case, since rows left from the case before would be summed
        // in.
        conn().nativeExecute(QStringLiteral("DELETE FROM BILLING.tbBillDailyBill WHERE IDNum = '2699001'"));
        conn().nativeExecute(QStringLiteral("DELETE FROM BILLING.tbParsCDFTransaction WHERE hospnum = '199001'"));
        line("NS", 1000);
        // The zero case leaves the CP line out altogether, so it covers a bill without one.
        if (c.cp != 0)
            line("CP", c.cp);
        cdf(3000, c.fromProcedure);
        Compute_CDF(QStringLiteral("2699001"), QStringLiteral("199001"));
        EXPECT_DOUBLE_EQ(CdfViewing.PaidCDF, c.utilized);
        // A negative utilised amount raises the balance: 3000 - (-700) = 3700.
        EXPECT_DOUBLE_EQ(CdfViewing.CDFBalance, 3000 - c.utilized);
    }
}

TEST_F(Cdf, NoCdfOrNoBalanceKeepsTheButtonOff)
{
    line("NS", 1000);
    EXPECT_FALSE(Compute_CDF(QStringLiteral("2699001"), QStringLiteral("199001")));
    EXPECT_DOUBLE_EQ(CdfViewing.TotalCDF, 0);
    EXPECT_DOUBLE_EQ(CdfViewing.HospBill, 1000) << "the amounts are set all the same";
    // Fully used: 700 - 700 leaves 0, which returns false just as having no CDF does.
    cdf(700, 700);
    EXPECT_FALSE(Compute_CDF(QStringLiteral("2699001"), QStringLiteral("199001"))) << "balance 0";
    EXPECT_DOUBLE_EQ(CdfViewing.PaidCDF, 700);
}

// The bill's own texts go through UpperTrim as they are read, also outside
// ASCII (the long s upper-cases to S, a no-break space is a blank).
TEST_F(Cdf, BillTextsCountUpperCasedAndTrimmed)
{
    const struct {
        const char *rev, *item, *lgrp;
        double bill;
    } cases[] = {
        {" ss ", " ss2 ", "", -100},         // Z2, a deduction
        {"ss", "ss5", "", 0},                // not counted
        {"hx", "", " d ", -100},             // Z6
        {"\u017Fs", "ss1", "", -100},       // "ſs" is SS
        {"\u00A0cp\u00A0", "", "", -100},  // CP
        {"\u00F1s", "", "", 100},           // "ñs": other charges
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rev);
        conn().nativeExecute(QStringLiteral("DELETE FROM BILLING.tbBillDailyBill WHERE IDNum = '2699001'"));
        // Written directly because the helper reads its texts differently: these are UTF-8 and
        // must reach the table unchanged, blanks included.
        conn().nativeExecute(QStringLiteral("INSERT INTO BILLING.tbBillDailyBill (HospNum, IDNum, RevenueID, Amount, ItemID, LGRP)"
                                            " VALUES ('199001', '2699001', ?, 100, ?, ?)"),
                             {QString::fromUtf8(c.rev), QString::fromUtf8(c.item), QString::fromUtf8(c.lgrp)});
        Compute_CDF(QStringLiteral("2699001"), QStringLiteral("199001"));
        EXPECT_DOUBLE_EQ(CdfViewing.HospBill, c.bill);
    }
}

TEST_F(Cdf, AVisitUsesTheConsolidatedBillAndStockCardLinesCount)
{
    line("NS", 250, "", 0, "", "", "", "2699001B");
    conn().nativeExecute(QStringLiteral("INSERT INTO INVENTORY.tbInvStockcard (IDNum, ItemId, Quantity, Amount, LocationID)"
                                        " VALUES ('2699001B', '20001', 1, 95, '41'), ('2699001B', '10001', 1, 85, '93')"));
    cdf(1000);
    EXPECT_TRUE(Compute_CDF(QStringLiteral("2699001B"), QStringLiteral("199001")));
    // 250 from the bill plus the stock card lines of 95 and 85.
    EXPECT_DOUBLE_EQ(CdfViewing.HospBill, 430);
}

TEST_F(Cdf, TheDialogShowsTheLastAmounts)
{
    // The fields are bill, total, utilised, balance and net. The balance of 0.5 does not follow
    // from the others, which shows that the dialog prints the stored values and does not recompute
    // them.
    CdfViewing = {1234.5, 5000, -80, 0.5, -3845.5};
    testsupport::DialogDriver driver;
    // The handler is registered before the dialog opens. Escape at its end closes the dialog so
    // that showCdfDetails can return.
    driver.on(QStringLiteral("frmCdfViewing"), [](QWidget& w) {
        auto& f = static_cast<frmCdfViewing&>(w);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("CDF"));
        EXPECT_EQ(f.txtHospBill->text(), QStringLiteral("1,234.50"));
        EXPECT_EQ(f.txtTotalCDF->text(), QStringLiteral("5,000.00"));
        EXPECT_EQ(f.txtPaidCDF->text(), QStringLiteral("(80.00)"));
        EXPECT_EQ(f.txtCDFBalance->text(), QStringLiteral("0.50"));
        EXPECT_EQ(f.txtNetHospBill->text(), QStringLiteral("(3,845.50)"));
        QTest::keyClick(&f, Qt::Key_Escape);
    });
    showCdfDetails();
    // Zero pending handlers proves the dialog did open; otherwise the checks inside would have
    // been skipped silently.
    EXPECT_EQ(driver.pending(), 0);
}

} // namespace
