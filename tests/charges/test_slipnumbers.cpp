// Charge-slip numbers: the draw past used numbers, the missing counter row,
// the staging of a slip, the next-slip label and the setting window.

#include "platform/clicklabel.h"
#include "charges/frmChargeSlipVerification.h"
#include "charges/slipnumbers.h"
#include "core/globals.h"
#include "support/dialogdriver.h"
#include "support/sentlog.h"
#include "support/testhospital.h"

#include <QLineEdit>

using namespace charges;
using testsupport::DialogDriver;

namespace {

// Tests how charge-slip numbers are handed out from a counter kept in a single database row. That
// row holds the next number to give; a draw passes over numbers already found on the stock card or
// on either bill, and leaves the counter one past the number it returns. The setting window moves
// the same counter by hand, with the same check for used numbers. Without the row, nothing creates
// it: a draw throws, a reservation is refused, and the label keeps its text. The tests seed used
// slips and the counter, act, then read the counter and the logged statements.
const QString N = QString(QChar(0x00D1));
// A slip number is the letter C, the number and a closing Ñ, so 41 becomes "C41Ñ"; the used-number
// check compares this whole text.
QString slip(int n) { return QStringLiteral("C%1").arg(n) + N; }

class SlipNumbers : public TestHospital {
protected:
    void SetUp() override
    {
        TestHospital::SetUp();
        core::StationID = QStringLiteral("NIC");
        core::StationName = QStringLiteral("NEONATAL ICU");
    }
    // An UPDATE without a condition is enough for a table of one row, and it can't bring back a
    // row that a test has deleted.
    void setCounter(qint64 n) { conn().nativeExecute(QStringLiteral("UPDATE STATION.tbNURChargeSlip SET ChargeSlip = ?"), {n}); }
    qint64 counter()
    {
        return static_cast<qint64>(conn().native(QStringLiteral("SELECT ChargeSlip FROM STATION.tbNURChargeSlip")).number(QStringLiteral("ChargeSlip")));
    }
    // Marks a slip as used: on the stock card, the in-patient or the out-patient bill.
    void use(int n, const char* where)
    {
        // One entry in any of the three tables makes a number used. The rows carry the admission
        // 'X' so that they can be removed without touching the demo data.
        const QString w = QString::fromLatin1(where);
        if (w == QLatin1String("stock"))
            conn().nativeExecute(QStringLiteral("INSERT INTO INVENTORY.tbInvStockcard (IDNum, ItemId, RefNum, Quantity) VALUES ('X', 'X', ?, 1)"), {slip(n)});
        else
            conn().nativeExecute(QStringLiteral("INSERT INTO BILLING.%1 (IDNum, ItemID, Refnum) VALUES ('X', 'X', ?)")
                                     .arg(w == QLatin1String("bill") ? QStringLiteral("tbBillDailyBill") : QStringLiteral("tbBillOPDailyOut")),
                                 {slip(n)});
    }
};

TEST_F(SlipNumbers, TheDrawSkipsUsedNumbersAndEverySkipAdvancesTheCounter)
{
    // In the last case 41 is on the in-patient bill and 42 on the out-patient bill, so 43 is drawn
    // and the counter ends at 44.
    const struct {
        std::vector<std::pair<int, const char*>> used;
        int expected;
        qint64 after;
    } cases[] = {
        {{}, 41, 42},
        {{{41, "stock"}}, 42, 43},
        {{{41, "bill"}, {42, "opd"}}, 43, 44},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // Slips used in an earlier case would make this one skip too far.
        conn().nativeExecute(QStringLiteral("DELETE FROM INVENTORY.tbInvStockcard WHERE IDNum = 'X'"));
        conn().nativeExecute(QStringLiteral("DELETE FROM BILLING.tbBillDailyBill WHERE IDNum = 'X'"));
        conn().nativeExecute(QStringLiteral("DELETE FROM BILLING.tbBillOPDailyOut WHERE IDNum = 'X'"));
        setCounter(41);
        for (const auto& [n, where] : c.used)
            use(n, where);
        EXPECT_EQ(DrawChargeSlip(), slip(c.expected));
        EXPECT_EQ(counter(), c.after);
    }
    // The last case left 41 on a bill, so it still counts as used here, with or without spaces
    // around it.
    EXPECT_TRUE(Check_RefNumUsed(QStringLiteral(" ") + slip(41) + QStringLiteral(" "))) << "trimmed";
    EXPECT_FALSE(Check_RefNumUsed(slip(44)));
}

TEST_F(SlipNumbers, AMissingCounterRowStopsTheDrawWithAMessage)
{
    conn().nativeExecute(QStringLiteral("DELETE FROM STATION.tbNURChargeSlip"));
    try {
        DrawChargeSlip();
        FAIL() << "a number was drawn without a counter";
    } catch (const NoChargeSlipCounter& e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("counter")));
    }
    // The exception must not leave the draw's transaction open, or later statements on this
    // connection would run inside it.
    EXPECT_FALSE(conn().inTransaction());
}

// The print staging is the hospital's one buffer: a draw empties it whole,
// with the hospital's statement, whoever staged the lines.
TEST_F(SlipNumbers, TheDrawEmptiesTheWholeStaging)
{
    setCounter(70);
    conn().call(QStringLiteral("STATION..sp_NUR_SaveChargePrint"), {"10001", " 85", " 1", "PH", "AMPICILLIN"});
    conn().call(QStringLiteral("STATION..sp_NUR_SaveChargePrint"), {"10002", " 38", " 1", "PH", "GENTAMICIN"});
    // The log starts after the two lines are staged, so it holds only what the draw sends.
    testsupport::SentLog sent(conn());
    EXPECT_EQ(DrawChargeSlip(), slip(70));
    EXPECT_EQ(sent.texts(QStringLiteral("tbNURChargePrint")), QStringList{QStringLiteral("Delete  STATION..tbNURChargePrint")});
    EXPECT_EQ(conn().native(QStringLiteral("SELECT COUNT(*) FROM STATION.tbNURChargePrint")).field(0).toInt(), 0);
}

TEST_F(SlipNumbers, TheNextSlipLabelShowsTheCounterAndKeepsItsTextWithoutTheRow)
{
    QStringList writes;
    // Every write to the label is recorded, not just the final text, so that a clearing write
    // shows up too.
    nextChargeSlipLabel = [&](const QString& t) { writes << t; };
    setCounter(1050);
    Load_NextChargeSlip();
    EXPECT_EQ(writes, (QStringList{QString(), QStringLiteral("1050")}));
    conn().nativeExecute(QStringLiteral("DELETE FROM STATION.tbNURChargeSlip"));
    writes.clear();
    Load_NextChargeSlip();
    // Not even the clearing write happens, so the row must be found before the label is touched.
    EXPECT_TRUE(writes.isEmpty());
    // The callback refers to the local list and would point at a dead object once the test ends.
    nextChargeSlipLabel = nullptr;
}

TEST_F(SlipNumbers, TheSettingWindowStoresTheLeadingNumberPastUsedOnes)
{
    // The number stored and the text in the box can differ. Only the leading digits count, so
    // "12/3" stores 12, and an empty box stores 0. The typed text stays when its number is free,
    // but passing a used number rewrites it: "00500" with 500 used becomes "501".
    const struct {
        const char* typed;
        std::vector<int> used;
        qint64 stored;
        const char* box;
    } cases[] = {
        {"500", {}, 500, "500"},           // lower than the counter: allowed
        {"500", {500, 501}, 502, "502"},
        {"", {}, 0, ""},
        {"00500", {}, 500, "00500"},       // tested as the number it stores
        {"00500", {500}, 501, "501"},
        {"12/3", {}, 12, "12/3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        conn().nativeExecute(QStringLiteral("DELETE FROM INVENTORY.tbInvStockcard WHERE IDNum = 'X'"));
        for (int n : c.used)
            use(n, "stock");
        // Starting at 1042 shows that the window may also lower the counter.
        setCounter(1042);
        messages->clear();
        testsupport::SentLog sent(conn());
        DialogDriver driver;
        driver.on(QStringLiteral("frmChargeSlipVerification"), [&](QWidget& w) {
            // The cast relies on the driver calling this handler only for the window of that name.
            auto& f = static_cast<frmChargeSlipVerification&>(w);
            EXPECT_EQ(f.txtChargeSlip->text(), QStringLiteral("1042"));
            EXPECT_EQ(f.lblStation[0]->text(), QStringLiteral("NIC"));
            EXPECT_EQ(f.lblStation[1]->text(), QStringLiteral("NEONATAL ICU"));
            f.txtChargeSlip->setText(QString::fromLatin1(c.typed));
            // Opening the window reads the counter as well; clearing the log here leaves only the
            // statements of the reservation.
            sent.clear();
            emit f.lblExit[1]->clicked();
        });
        showChargeSlipSetting();
        EXPECT_EQ(counter(), c.stored);
        // The counter row is read once for each used number passed, and
        // only then.
        const QStringList reads(static_cast<int>(c.used.size()), QStringLiteral("Select * from STATION..tbNURChargeSlip "));
        // With 500 and 501 used the log must show two reads and then one update; with no used
        // number, the update alone.
        EXPECT_EQ(sent.texts(QStringLiteral("tbNURChargeSlip")),
                  reads + QStringList{QStringLiteral("Update Station..tbNURChargeSlip Set ChargeSlip = ?")});
        ASSERT_EQ(messages->shown().size(), 1u);
        // The message repeats the box, not the stored number, so "00500" is announced with its
        // zeros.
        EXPECT_EQ(messages->last().text, QStringLiteral("Available Charge Slip Number : ") + QString::fromLatin1(c.box));
        EXPECT_EQ(messages->last().icon, msg::Icon::Information);
        EXPECT_EQ(messages->last().title, QStringLiteral("Message"));
    }
}

TEST_F(SlipNumbers, SettingWindowKeysExitAndAMissingCounter)
{
    setCounter(1042);
    DialogDriver driver;
    driver.on(QStringLiteral("frmChargeSlipVerification"), [&](QWidget& w) {
        auto& f = static_cast<frmChargeSlipVerification&>(w);
        f.txtChargeSlip->selectAll();
        QTest::keyClicks(f.txtChargeSlip, QStringLiteral("6'0"));
        EXPECT_EQ(f.txtChargeSlip->text(), QStringLiteral("60")) << "the apostrophe is dropped";
        // This key press stores the 60 in the box, which is why the counter is 60 at the end
        // although the window is left by Exit.
        QTest::keyClick(f.txtChargeSlip, Qt::Key_A); // reserves, types nothing, stays open
        EXPECT_EQ(f.txtChargeSlip->text(), QStringLiteral("60"));
        EXPECT_TRUE(f.isVisible());
        f.txtChargeSlip->setText(QStringLiteral("99"));
        emit f.lblExit[0]->clicked(); // Exit stores nothing
    });
    showChargeSlipSetting();
    EXPECT_EQ(counter(), 60);
    // A single message shows that only the key press reserved a number; neither the typing nor
    // Exit did.
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Available Charge Slip Number : 60")});

    // Without the counter row a reservation is refused, a free number (500)
    // as a used one (60, which has to be passed).
    conn().nativeExecute(QStringLiteral("DELETE FROM STATION.tbNURChargeSlip"));
    conn().nativeExecute(QStringLiteral("INSERT INTO INVENTORY.tbInvStockcard (IDNum, ItemId, RefNum, Quantity) VALUES ('X', 'X', ?, 1)"),
                         {slip(60)});
    // The two numbers take different paths: 500 is free and fails when it is stored, while 60 is
    // used and needs the counter to move on.
    for (const char* typed : {"500", "60"}) {
        SCOPED_TRACE(typed);
        messages->clear();
        driver.on(QStringLiteral("frmChargeSlipVerification"), [&](QWidget& w) {
            auto& f = static_cast<frmChargeSlipVerification&>(w);
            // With no counter row to read, the window opens with an empty box instead of an error.
            EXPECT_TRUE(f.txtChargeSlip->text().isEmpty());
            f.txtChargeSlip->setText(QString::fromLatin1(typed));
            emit f.lblExit[1]->clicked();
        });
        showChargeSlipSetting();
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_EQ(messages->last().icon, msg::Icon::Critical);
        EXPECT_FALSE(messages->last().text.startsWith(QStringLiteral("Available Charge Slip Number : ")));
        EXPECT_TRUE(conn().native(QStringLiteral("SELECT * FROM STATION.tbNURChargeSlip")).isEmpty()) << "never created";
    }
}

} // namespace
