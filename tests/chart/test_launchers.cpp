// The central-supply and pharmacy launchers: their gates in front of the
// entry windows, and the STAT by-pass of a central-supply cash-basis hold.

#include "chartfixture.h"

#include "chart/orders/launchers.h"
#include "support/dialogdriver.h"

namespace {

using testsupport::signAs;

// Checks when the central-supply and pharmacy launchers let a request through to its entry window.
// SetUp puts small functions in place of the two entry windows, which only note their name in
// `opened`, so a test can tell from that list whether a launcher passed its gates. The tests
// change the account's flags in the database first and call the launchers afterwards, then compare
// the messages with `opened`.
const QString kAdm = QStringLiteral("2611001");
const QString kHosp = QStringLiteral("100231");
const QString kCsCash = QStringLiteral("The patient's account has been placed under cash basis for ( Central Supply Charges ) by the"
                                       " Billing Officer. Please advice the patient/watcher to see the Billing staff immediately for"
                                       " further instructions.");

class Launchers : public ChartTest {
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        // StatRequest has to be noted at the moment the window opens, because it is false again
        // once the launcher returns.
        chart::launcherWindows().centralSupplyEntry = [this](chart::frmFinal&) {
            opened << (QStringLiteral("CS") + (core::StatRequest ? QStringLiteral(" STAT") : QString()));
        };
        chart::launcherWindows().pharmacyEntry = [this](chart::frmFinal&) { opened << QStringLiteral("PH"); };
        c = open(kAdm, kHosp);
    }
    void TearDown() override
    {
        // The hooks are global and hold this fixture's `this`, so they must not stay in place
        // after the test object is gone.
        chart::launcherWindows() = chart::LauncherWindows{};
        ChartTest::TearDown();
    }
    // A 0 places the department under cash basis, so flags(0, 0) holds both.
    void flags(int cs, int ph) { exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET OkeyCS = ?, OkeyPH = ? WHERE IDNum = ?"), {cs, ph, kAdm}); }

    chart::frmFinal* c = nullptr;
    QStringList opened;
    testsupport::DialogDriver driver;
};

TEST_F(Launchers, AnOpenAccountWithoutHoldsOpensTheWindows)
{
    chart::Open_CentralSupplyRequest(*c);
    chart::Open_PharmacyRequest(*c);
    EXPECT_EQ(opened, QStringList({QStringLiteral("CS"), QStringLiteral("PH")}));
    EXPECT_TRUE(messages->texts().isEmpty());
}

TEST_F(Launchers, AClosedAccountIsRefusedByBoth)
{
    // A billing date is what marks the account as closed.
    exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET BillingDate = '2026-12-13 10:00:00' WHERE IDNum = ?"), {kAdm});
    chart::Open_CentralSupplyRequest(*c);
    chart::Open_PharmacyRequest(*c);
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(messages->texts().size(), 2);
    EXPECT_TRUE(messages->texts()[0].startsWith(QStringLiteral("The patient's account has already been closed . ")));
    EXPECT_EQ(messages->last().icon, msg::Icon::Exclamation);
    EXPECT_EQ(messages->last().title, QString());
}

TEST_F(Launchers, ACashBasisHoldPassesOnlyCentralSupplyAsAStat)
{
    flags(0, 0);
    exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsAllowByPassClinicalDepartmentCashBasis = 1"));
    // Pharmacy: the message and nothing else.
    chart::Open_PharmacyRequest(*c);
    EXPECT_EQ(messages->texts().size(), 1);
    EXPECT_TRUE(messages->texts()[0].contains(QStringLiteral("for ( Pharmacy Charges ) by the Billing Officer. ")));
    EXPECT_TRUE(opened.isEmpty());

    // Central supply: the message, the by-pass question, a supervisor; the
    // window marks its items STAT; the supervisor stays on record.
    messages->clear();
    // Answers are used in the order they are queued: OK closes the cash-basis message, then Yes
    // accepts the by-pass.
    messages->answer(msg::Answer::OK).answer(msg::Answer::Yes);
    // The supervisor's dialog opens inside the launcher call, so its reaction is registered
    // beforehand.
    driver.on(QStringLiteral("frmSupervisorAccessCode"), signAs(QStringLiteral("S01"), QStringLiteral("supervise")));
    chart::Open_CentralSupplyRequest(*c);
    ASSERT_FALSE(messages->texts().isEmpty());
    EXPECT_EQ(messages->texts()[0], kCsCash);
    EXPECT_EQ(opened, QStringList{QStringLiteral("CS STAT")});
    // The STAT mark covers this one opening only; left set, it would mark the next request as STAT
    // too.
    EXPECT_FALSE(core::StatRequest);
    EXPECT_EQ(core::SupervisorID, QStringLiteral("S01"));
    EXPECT_EQ(core::ValidatedUserID, QStringLiteral("S01"));
}

} // namespace
