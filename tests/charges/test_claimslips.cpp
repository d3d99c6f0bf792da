// Bill claim slips: the station's list, the stamp of the validated nurse
// (kept only once the slip's report has opened) and the report.

#include "platform/clicklabel.h"
#include "charges/frmClaimBillSLip.h"
#include "core/globals.h"
#include "core/reports.h"
#include "platform/flexgrid.h"
#include "platform/report/report.h"
#include "support/dialogdriver.h"
#include "support/testhospital.h"

using namespace charges;
using testsupport::DialogDriver;

namespace {

// Drives the claim slip window against the test hospital's database and reads the stamps back from
// the slip table. Each test queues handlers on a DialogDriver before it opens the list, because
// the opening call returns after its window has closed. The handlers then act inside the nested
// windows: the list, the validation of the nurse and the report. The database connection and the
// recorded messages come from the base fixture, and a test compares them with what the windows
// showed.
class ClaimSlips : public TestHospital {
protected:
    void SetUp() override
    {
        TestHospital::SetUp();
        core::StationID = QStringLiteral("NIC");
        // A second slip of the baby billed today.
        conn().nativeExecute(QStringLiteral("INSERT INTO BILLING.tbBillClaimSlip (IDNum, StationID, Amount) VALUES ('2611005', 'NIC', 75)"));
    }
    // One text per slip of the admission, in the order the slips were inserted. IFNULL turns a
    // missing stamp into an empty text, so an unstamped slip still counts as one entry of the
    // list.
    QStringList stamps(const char* adm)
    {
        QStringList out;
        const db::Recordset r = conn().native(QStringLiteral("SELECT IFNULL(NurseID, '') AS NurseID FROM BILLING.tbBillClaimSlip"
                                                             " WHERE IDNum = ? ORDER BY rowid"), {adm});
        for (const QVariantList& row : r.rows())
            out << row.value(0).toString();
        return out;
    }
    // Double-clicks the row of `adm` in a freshly opened window; `then` queues
    // the windows the double-click opens.
    void printFrom(const char* adm, DialogDriver& driver, const std::function<void()>& then)
    {
        // The list's handler must be queued before the list opens, and the windows added by `then`
        // open from inside it. Rejecting the list at the end lets showClaimBillSlips return.
        driver.on(QStringLiteral("frmClaimBillSLip"), [adm](QWidget& w) {
            auto& f = static_cast<frmClaimBillSLip&>(w);
            ui::FlexGrid& g = *f.mshflexClaimBillSlip;
            for (int r = 1; r < g.Rows(); ++r)
                if (g.TextMatrix(r, 1) == QLatin1String(adm))
                    g.setCurrentCell(r, 1);
            f.mshflexClaimBillSlip_DblClick();
            f.reject();
        });
        then();
        showClaimBillSlips();
    }
};

TEST_F(ClaimSlips, TheListShowsTheStationsWaitingSlipsByAdmission)
{
    DialogDriver driver;
    driver.on(QStringLiteral("frmClaimBillSLip"), [](QWidget& w) {
        auto& f = static_cast<frmClaimBillSLip&>(w);
        ui::FlexGrid& g = *f.mshflexClaimBillSlip;
        // Two rows under the heading, although 2611005 has three slips: the list holds one row for
        // each admission.
        ASSERT_EQ(g.Rows(), 3);
        EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("2611005"));
        EXPECT_EQ(g.TextMatrix(2, 1), QStringLiteral("2611010"));
        EXPECT_TRUE(g.isEnabled());
        EXPECT_TRUE(f.lblExit[1]->isHidden());
        f.reject();
    });
    showClaimBillSlips();

    // With every slip stamped nothing waits any more, so the second opening finds an empty,
    // disabled list.
    conn().nativeExecute(QStringLiteral("UPDATE BILLING.tbBillClaimSlip SET NurseID = 'N01'"));
    driver.on(QStringLiteral("frmClaimBillSLip"), [](QWidget& w) {
        auto& f = static_cast<frmClaimBillSLip&>(w);
        EXPECT_FALSE(f.mshflexClaimBillSlip->isEnabled()) << "an empty list cannot be double-clicked";
        f.reject();
    });
    showClaimBillSlips();
}

TEST_F(ClaimSlips, ADoubleClickStampsEverySlipOfTheAdmissionAndShowsTheReport)
{
    DialogDriver driver;
    QString shownText;
    printFrom("2611005", driver, [&] {
        driver.on(QStringLiteral("frmTransaction_UserValidation"), testsupport::signAs(QStringLiteral("N02"), QStringLiteral("babycare")));
        driver.on(QStringLiteral("frmReportMedicationsheet"), [&](QWidget& w) {
            EXPECT_EQ(w.windowTitle(), QStringLiteral("Print Bill Claim Slip"));
            // Read while the report window is still open. Without a current report the text stays
            // empty, and the check for the name below fails instead of the test crashing.
            if (core::CurrentReport)
                shownText = core::CurrentReport->text();
            static_cast<QDialog&>(w).reject();
        });
    });
    // One double-click stamps all three slips of the admission, while the slip of 2611010 keeps
    // its empty stamp.
    EXPECT_EQ(stamps("2611005"), (QStringList{"N02", "N02", "N02"}));
    EXPECT_EQ(stamps("2611010"), QStringList{QString()});
    EXPECT_TRUE(shownText.contains(QStringLiteral("ABELLERA"))) << shownText.toStdString();
    EXPECT_TRUE(driver.unexpected().isEmpty()) << driver.unexpected().join(',').toStdString();
    EXPECT_EQ(driver.pending(), 0);
}

TEST_F(ClaimSlips, AGivenUpValidationOrAFailedReportLeavesTheSlipUnstamped)
{
    DialogDriver driver;
    // Giving up the validation brings a question, and No to it ends the printing without a stamp.
    messages->answer(msg::Answer::No);
    printFrom("2611010", driver, [&] { driver.on(QStringLiteral("frmTransaction_UserValidation"), testsupport::pressEscape()); });
    EXPECT_EQ(messages->texts(),
              QStringList{QStringLiteral("Invalid User Login! \r\nAre you sure you want to print this bill claim slip?")});
    EXPECT_EQ(stamps("2611010"), QStringList{QString()});

    // Each statement after the validation fails in turn, the stamp's and
    // the report's own reads: the stamp stands only once the report has
    // read its rows.
    int failed = 0;
    for (int n = 1; n < 30; ++n) {
        messages->clear();
        // The driver's record of shown windows runs on through all the rounds, so a report opened
        // in this round shows as a rise over this count.
        const int shownBefore = int(driver.shown().count(QStringLiteral("frmReportMedicationsheet")));
        printFrom("2611010", driver, [&] {
            driver.on(QStringLiteral("frmTransaction_UserValidation"), [&, n](QWidget& w) {
                // Sign first, then arm the failure: armed earlier, the statements of the
                // validation itself could use up the count n.
                testsupport::signAs(QStringLiteral("N02"), QStringLiteral("babycare"))(w);
                conn().failStatement(n);
            });
        });
        // Disarmed before stamps() runs its own query, which could otherwise be the statement that
        // fails.
        conn().failStatement(0);
        if (driver.shown().count(QStringLiteral("frmReportMedicationsheet")) > shownBefore) {
            // Nothing failed: the slip is stamped and its report shown.
            EXPECT_EQ(stamps("2611010"), QStringList{QStringLiteral("N02")});
            break;
        }
        // If printing runs two statements after the validation, rounds 1 and 2 fail, round 3 shows
        // the report and leaves the loop, and failed ends at 2.
        ++failed;
        SCOPED_TRACE(testing::Message() << "failure at statement " << n);
        // The empty stamp also matters to the next round, which has to find the slip waiting in
        // the list again.
        EXPECT_EQ(stamps("2611010"), QStringList{QString()});
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_TRUE(messages->last().text.startsWith(QStringLiteral("The bill claim slip could not be printed, so it was not stamped.\n")))
            << messages->last().text.toStdString();
    }
    // The stamp and at least one read of the report.
    EXPECT_GE(failed, 2);
}

} // namespace
