// The pick lists that show amounts read from the database (the doctors'
// fees, the packages and their items, the CM remarks) write each number with
// all its digits: "1e+05" would be read back as 1, and 1 posted.

#include "charges/chargecolumns.h"
#include "charges/frmDoctorsFee.h"
#include "charges/frmListPackage.h"
#include "core/format.h"
#include "core/frmCMRemarks.h"
#include "platform/entrygrid.h"
#include "platform/flexgrid.h"
#include "support/dialogdriver.h"
#include "support/testhospital.h"

#include <QLabel>
#include <QPushButton>
#include <functional>

using testsupport::DialogDriver;

namespace {

// Opens three pick lists on amounts chosen to expose a shortened number format, and compares the
// texts shown and picked with the full digits. The fixture stores the same three amounts as
// doctor's fees, package items and coded remarks. The single test then walks a table of functions,
// each of which queues a handler, opens its list, collects the shown texts and picks the first
// amount. The fixture's driver is shared by these functions, and TearDown checks that every queued
// window did open.
struct Amount {
    double value;
    QString text;
};
// A format of six significant digits would turn the second amount into 1e+06 and the third into
// 1.23457e+06. The fraction of the third also shows up rounding to whole numbers.
const Amount kAmounts[] = {{100000, QStringLiteral("100000")},
                           {1000000, QStringLiteral("1000000")},
                           {1234567.5, QStringLiteral("1234567.5")}};

class ListNumbers : public TestHospital {
protected:
    void SetUp() override
    {
        TestHospital::SetUp();
        core::StationID = QStringLiteral("NIC");
        // A doctor with one fee of each amount; a package of one item for
        // each amount; CM remarks coded by these numbers (a code column
        // that holds numbers).
        conn().nativeExecute(QStringLiteral("DROP TABLE STATION.tbNurseCMRemarks"));
        // The table is rebuilt with a REAL code column, so the codes come back from the database
        // as floating-point numbers and meet the same formatting as the amounts.
        conn().nativeExecute(QStringLiteral("CREATE TABLE STATION.tbNurseCMRemarks (Category INTEGER, Code REAL, Remarks TEXT, SortOrder INTEGER)"));
        for (int i = 0; i < 3; ++i) {
            const Amount& a = kAmounts[i];
            // Numbers the rows from 1: the first amount belongs to FEE 1, package PX1 with item
            // 901, and REMARK 1.
            const QString n = QString::number(i + 1);
            conn().nativeExecute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoDoctorBill (DoctorID, Description, Amount, Status)"
                                                " VALUES ('D002', ?, ?, 1)"),
                                 {QStringLiteral("FEE ") + n, a.value});
            conn().nativeExecute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoADmPackage VALUES (?, ?, 5, 'A')"),
                                 {QStringLiteral("PX") + n, QStringLiteral("PACKAGE ") + n});
            // A quantity of 1 makes the unit price, the item's amount and the package's gross one
            // and the same number, which the package function below relies on.
            conn().nativeExecute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoADmPackageItems (PackageID, SortOrder, ItemID, RevenueID,"
                                                " Description, Quantity, Amount, Status) VALUES (?, 1, ?, 'MSC', 'CARE', '1', ?, '1')"),
                                 {QStringLiteral("PX") + n, QStringLiteral("90") + n, a.value});
            // The loop index is the sort order, so the remarks come in the order of kAmounts.
            conn().nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseCMRemarks VALUES (6, ?, ?, ?)"),
                                 {a.value, QStringLiteral("REMARK ") + n, i});
        }
    }
    void TearDown() override
    {
        // A handler still waiting means that a list never opened, and an unexpected window means
        // that one opened without a handler.
        EXPECT_EQ(driver.pending(), 0);
        EXPECT_TRUE(driver.unexpected().isEmpty()) << driver.unexpected().join(',').toStdString();
        // The fee window is a shared instance, so it is released here, before the base fixture is
        // taken down.
        charges::frmDoctorsFee::release();
        TestHospital::TearDown();
    }
    // A member, so that the functions in the test's table can queue on it and TearDown can check
    // it after the last list has closed.
    DialogDriver driver;
};

TEST_F(ListNumbers, EveryPickListShowsTheAmountsItReadsWithAllTheirDigits)
{
    // Each list: opened, the three amounts' texts read from it, and the
    // first amount picked and handed on (its text, as the caller gets it).
    struct List {
        const char* name;
        std::function<void(QStringList& shown, QString& picked)> open;
    };
    const List lists[] = {
        {"doctors' fees",
         [&](QStringList& shown, QString& picked) {
             charges::frmDoctorsFee& f = charges::frmDoctorsFee::instance();
             // The doctor is set before pick() opens the window; D002 is the one SetUp gave the
             // three fees.
             f.DoctorCode = QStringLiteral("D002");
             driver.on(QStringLiteral("frmDoctorsFee"), [&](QWidget&) {
                 ui::FlexGrid& g = *f.mshFlexDoctorsFee;
                 for (int r = 1; r < g.Rows(); ++r)
                     shown << g.TextMatrix(r, charges::DoctorFeeCol::Amount);
                 g.setCurrentCell(1, charges::DoctorFeeCol::Description);
                 f.chooseCurrentRow();
             });
             // A pick that is not accepted leaves the text empty, and the comparison at the end of
             // the test fails.
             if (f.pick())
                 picked = core::fmt::numberText(f.SelectedDoctorFee);
         }},
        {"packages and their items",
         [&](QStringList& shown, QString& picked) {
             ui::EntryGridDescription d;
             d.cols = charges::ChargeCol::Count;
             ui::EntryGrid entry(d);
             entry.reset();
             ui::FlexGrid hidden;
             hidden.setCols(8);
             hidden.setRows(2);
             hidden.setFixedRows(1);
             hidden.setFixedCols(1);
             driver.on(QStringLiteral("frmListPackage"), [&](QWidget& w) {
                 auto& f = static_cast<charges::frmListPackage&>(w);
                 ui::FlexGrid& list = *f.mshflexPackage;
                 // The three packages come last, by code, each shown with
                 // its gross and its one item's amount.
                 for (int r = list.Rows() - 1; r >= list.Rows() - 3; --r) {
                     list.setCurrentCell(r, charges::PackageListCol::Code);
                     f.mshflexPackage_Click();
                     // Three places show the number, joined as "100000/Gross: 100000/100000", to
                     // be taken apart once the window has closed.
                     shown.prepend(list.TextMatrix(r, charges::PackageListCol::Gross) + QLatin1Char('/') +
                                   f.lblInfo[2]->text() + QLatin1Char('/') +
                                   f.mshflexPackageItems->TextMatrix(1, charges::PackageChoiceCol::Amount));
                 }
                 f.cmdOption_Click(1); // the first of them, accepted
             });
             charges::showPackagePicker(entry, hidden);
             // Checks that the three places agree, then cuts each entry down to the bare number,
             // the form the other lists deliver.
             for (QString& s : shown) {
                 const QStringList parts = s.split(QLatin1Char('/'));
                 EXPECT_EQ(parts.value(1), QStringLiteral("Gross: ") + parts.value(0));
                 EXPECT_EQ(parts.value(2), parts.value(0));
                 s = parts.value(0);
             }
             // Accept has filled the blank first row of the entry grid. Unit price and amount must
             // be equal for a quantity of 1, so one of them is enough as the picked text.
             picked = entry.TextMatrix(1, charges::ChargeCol::UnitPrice) + QLatin1Char('/') +
                      entry.TextMatrix(1, charges::ChargeCol::Amount);
             EXPECT_EQ(picked.section(QLatin1Char('/'), 0, 0), picked.section(QLatin1Char('/'), 1, 1));
             picked = picked.section(QLatin1Char('/'), 0, 0);
         }},
        {"CM remarks",
         [&](QStringList& shown, QString& picked) {
             core::frmCMRemarks& f = core::frmCMRemarks::instance();
             driver.on(QStringLiteral("frmCMRemarks"), [&](QWidget&) {
                 ui::FlexGrid& g = *f.mshFlexCMRemarks;
                 for (int r = 1; r < g.Rows(); ++r)
                     shown << g.TextMatrix(r, 1);
                 g.setCurrentCell(1, 2);
                 f.chooseCurrentRow();
             });
             // Here the picked text is the one the first row showed. For an empty list value(0)
             // gives an empty text, so the comparison fails without an index out of range.
             if (f.pick())
                 picked = shown.value(0);
         }},
    };
    QStringList expected;
    for (const Amount& a : kAmounts)
        expected << a.text;
    for (const List& l : lists) {
        SCOPED_TRACE(l.name);
        QStringList shown;
        QString picked;
        l.open(shown, picked);
        // Joined into one text, "100000 1000000 1234567.5", so a missing, extra or misplaced
        // amount fails the same comparison as a wrongly written one.
        EXPECT_EQ(shown.join(QLatin1Char(' ')).toStdString(), expected.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(picked.toStdString(), kAmounts[0].text.toStdString());
    }
}

} // namespace
