// The PSI reading dialog: the latest readings of a tank, the checks of the
// readings typed, and what Save and Exit leave in the caller's row.

#include "charges/chargestate.h"
#include "platform/clicklabel.h"
#include "charges/frmPSIReading.h"
#include "platform/entrygrid.h"
#include "support/dialogdriver.h"
#include "support/testhospital.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using namespace charges;
using testsupport::DialogDriver;

namespace {

// Plays a nurse typing tank readings into the dialog and checks what reaches the caller: columns
// 11 to 14 of the grid row and the global PSIConsumed. Return in the tank box looks the tank up,
// which decides whether the initial reading is typed or taken over from the last record. Saving
// stores the readings and their difference, Exit wipes the row's readings and the total, and the
// corner picture leaves both as they were. The grid and the global outlive each dialog, so they
// are set afresh for every test.
ui::EntryGridDescription sixteenColumns()
{
    ui::EntryGridDescription d;
    d.cols = 16;
    d.maxLength = {0, 3, 8, 35, 0, 0, 0, 0};
    return d;
}

class PSIReading : public TestHospital {
protected:
    void SetUp() override
    {
        TestHospital::SetUp();
        grid = std::make_unique<ui::EntryGrid>(sixteenColumns());
        grid->setTextMatrix(1, 11, QStringLiteral("1")); // the caller's mark
        PSIConsumed = 0;
    }
    // Shows the dialog for item 93590; `act` plays the nurse.
    int show(const std::function<void(frmPSIReading&)>& act)
    {
        // A new dialog for each call, so only the grid and PSIConsumed carry anything from one
        // showing to the next.
        frmPSIReading d;
        d.Code = QStringLiteral("93590");
        d.Description = QStringLiteral("OXYGEN TANK (PER 100 PSI)");
        // The dialog gets a plain pointer; the fixture keeps the grid and reads it after the
        // dialog is gone.
        d.Grid = grid.get();
        d.SelectedRow = 1;
        driver.on(QStringLiteral("frmPSIReading"), [&](QWidget&) { act(d); });
        return d.exec();
    }
    static void type(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        // Selecting first makes the keys replace the old text instead of adding to it.
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    // In column order: the mark, the initial reading, the last reading, and the tank number at the
    // end.
    QStringList readings() const
    {
        return {grid->TextMatrix(1, 11), grid->TextMatrix(1, 12), grid->TextMatrix(1, 13), grid->TextMatrix(1, 14)};
    }
    std::unique_ptr<ui::EntryGrid> grid;
    DialogDriver driver;
};

TEST_F(PSIReading, ANewTankTakesBothReadings)
{
    show([&](frmPSIReading& d) {
        EXPECT_EQ(d.lblCode->text(), QStringLiteral(" 93590"));
        EXPECT_TRUE(d.txtInitialReading->isReadOnly()); // until the tank is looked up
        type(d.txtTank, QStringLiteral("109"));
        EXPECT_FALSE(d.txtInitialReading->isReadOnly());
        EXPECT_FALSE(d.txtLastReading->isReadOnly());
        type(d.txtInitialReading, QStringLiteral("2000"));
        type(d.txtLastReading, QStringLiteral("500"));
        EXPECT_EQ(d.lblConsumed->text(), QStringLiteral("1500"));
        // The second label saves: the row is filled and 2000 - 500 = 1500 goes to PSIConsumed.
        d.lblExit[1]->clicked();
    });
    EXPECT_EQ(readings(), (QStringList{"1", "2000", "500", "109"}));
    EXPECT_EQ(PSIConsumed, 1500);
}

TEST_F(PSIReading, APartlyUsedTankStartsFromItsLastReading)
{
    // Tank 101's latest record: 2000 down to 500.
    show([&](frmPSIReading& d) {
        type(d.txtTank, QStringLiteral("101"));
        EXPECT_EQ(d.txtInitialReading->text(), QStringLiteral("500"));
        // The 500 left in the tank is taken over as the start and can't be altered, so typing 200
        // gives 500 - 200 = 300.
        EXPECT_FALSE(d.txtInitialReading->isEnabled());
        type(d.txtLastReading, QStringLiteral("200"));
        EXPECT_EQ(d.lblConsumed->text(), QStringLiteral("300"));
        d.Save();
    });
    EXPECT_EQ(readings(), (QStringList{"1", "500", "200", "101"}));
    EXPECT_EQ(PSIConsumed, 300);
}

TEST_F(PSIReading, FullAndEmptiedTanksTakeBothReadings)
{
    // Neither tank counts as partly used, so no reading is carried over and both boxes are open
    // for typing.
    for (const char* tank : {"102", "103"}) { // read full (LastR = InitialR); emptied (LastR 0)
        show([&](frmPSIReading& d) {
            type(d.txtTank, QString::fromLatin1(tank));
            EXPECT_TRUE(d.txtInitialReading->text().isEmpty()) << tank;
            EXPECT_TRUE(d.txtInitialReading->isEnabled() && !d.txtInitialReading->isReadOnly()) << tank;
            EXPECT_FALSE(d.txtLastReading->isReadOnly()) << tank;
            d.Exit();
        });
    }
}

TEST_F(PSIReading, ReadingsAreChecked)
{
    // An empty initial reading is refused just like 0. The two halves pin the rounding: 50.5
    // becomes 50, where rounding up would give 51, and 51.5 becomes 52, where cutting off would
    // give 51.
    const struct {
        const char *initial, *last;
        const char* message; // on Save; null: saved
        qint64 consumed;
    } rows[] = {
        {"", "", "INVALID Initial Reading! It should be > 0", 0},
        {"0", "", "INVALID Initial Reading! It should be > 0", 0},
        {"1000", "1200", "INVALID Initial Reading! It should be > Last Reading", 0},
        {"1800", "1800", nullptr, 1800}, // equal readings: the whole tank
        {"100.5", "50", nullptr, 50},    // 50.5 to the even neighbour
        {"101.5", "50", nullptr, 52},    // 51.5
    };
    for (const auto& r : rows) {
        messages->clear();
        // No accepted reading gives -1, so finding it afterwards proves that nothing was stored.
        PSIConsumed = -1;
        const int result = show([&](frmPSIReading& d) {
            // The boxes are filled without Return, so it is Save itself that has to find the bad
            // readings.
            d.txtTank->setText(QStringLiteral("555"));
            d.txtInitialReading->setText(QString::fromLatin1(r.initial));
            d.txtLastReading->setText(QString::fromLatin1(r.last));
            d.Save();
            // A refused dialog must still be closed, or exec() would never return.
            if (d.isVisible())
                d.imgLegend->click(); // refused: the dialog stayed open
        });
        if (r.message) {
            EXPECT_EQ(messages->texts(), QStringList{QString::fromLatin1(r.message)}) << r.initial << "/" << r.last;
            EXPECT_EQ(messages->last().icon, msg::Icon::Critical);
            EXPECT_EQ(result, QDialog::Rejected);
            EXPECT_EQ(PSIConsumed, -1); // the corner picture changes nothing
        } else {
            EXPECT_TRUE(messages->shown().empty()) << r.initial << "/" << r.last;
            EXPECT_EQ(PSIConsumed, r.consumed) << r.initial << "/" << r.last;
        }
    }
    // The last reading on its own: not below 0, not above the initial reading.
    show([&](frmPSIReading& d) {
        type(d.txtTank, QStringLiteral("555"));
        type(d.txtInitialReading, QStringLiteral("900"));
        // Drops anything shown so far, so that the list below holds only the answer to the last
        // reading.
        messages->clear();
        type(d.txtLastReading, QStringLiteral("950"));
        EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("INVALID Last Reading! It should be <= Initial Reading")});
        // The refused text stays selected, so the next keys replace it.
        EXPECT_EQ(d.txtLastReading->selectedText(), QStringLiteral("950"));
        d.Exit();
    });
}

TEST_F(PSIReading, ExitAndTheCornerPicture)
{
    grid->setTextMatrix(1, 12, QStringLiteral("x"));
    PSIConsumed = 7;
    show([](frmPSIReading& d) { d.lblExit[0]->clicked(); });
    // Exit also turns the caller's mark from 1 to 0 and clears the "x" left in column 12.
    EXPECT_EQ(readings(), (QStringList{"0", "", "", ""}));
    EXPECT_EQ(PSIConsumed, 0);

    // Exit took the mark away; it is put back to show that the corner picture keeps it.
    grid->setTextMatrix(1, 11, QStringLiteral("1"));
    show([](frmPSIReading& d) { d.imgLegend->click(); });
    EXPECT_EQ(readings(), (QStringList{"1", "", "", ""}));
}

} // namespace
