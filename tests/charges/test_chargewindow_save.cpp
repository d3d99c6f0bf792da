// The charge window's Save, cancellation and package buttons as the nurse
// uses them: the posted rows leave the grid, the incomplete ones stay, the
// hidden package items are sent once, the list shows the new charges and a
// listed charge is cancelled from it.

#include "charges/chargesave.h"
#include "charges/frmCharge.h"
#include "charges/frmDoctorsFee.h"
#include "chart/chartfixture.h"
#include "components/inhouse.h"
#include "core/validation.h"
#include "support/dialogdriver.h"
#include "support/enabledlog.h"
#include "support/faultroad.h"
#include "support/onscreen.h"

#include <QImage>
#include <QPushButton>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using namespace charges;
using testsupport::DialogDriver;

namespace {

class ChargeWindowSave : public ChartTest {
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        components::DrugCore = std::make_unique<components::clsDrug>();
        components::CodeSearch = std::make_unique<components::clsCodeSearch>();
        exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET isstat = 0, IsPrintChargeSlip = 0, IsAllowSupervisorCodeForCancellationOfCharges = 0"));
        chart::chartWindows().postCharges = Open_PostCharges;
    }
    void TearDown() override
    {
        delete frmCharge::existing();
        frmDoctorsFee::release();
        ChartTest::TearDown();
    }
    void fill(ui::EntryGrid& g, int row, const QStringList& cells)
    {
        while (g.Rows() <= row)
            g.appendRow();
        for (int c = 0; c < cells.size(); ++c)
            g.setTextMatrix(row, c + 1, cells[c]);
    }
    int count(const char* sql) { return conn().query(QString::fromLatin1(sql)).integer(QStringLiteral("n")); }
    // The last listed row of an item.
    int rowOf(frmCharge& w, const QString& item)
    {
        int row = 0;
        for (int r = 1; r < w.mshflexList->Rows(); ++r)
            if (w.mshflexList->TextMatrix(r, 2) == item)
                row = r;
        return row;
    }
    bool inView(frmCharge& w, int row)
    {
        const ui::FlexGrid& list = *w.mshflexList;
        const int y = list.rowViewportPosition(row);
        return row > 0 && y >= 0 && y + list.rowHeight(row) <= list.viewport()->height();
    }
    int listed(frmCharge& w, const QString& item)
    {
        int n = 0;
        for (int r = 1; r < w.mshflexList->Rows(); ++r)
            n += w.mshflexList->TextMatrix(r, 2) == item;
        return n;
    }

    // The charge window of a baby with sixty lines posted earlier, enough
    // that the list scrolls, opened from his chart.
    frmCharge* openWithEarlierLines()
    {
        for (int i = 0; i < 60; ++i)
            conn().nativeExecute(QStringLiteral("INSERT INTO BILLING.tbBillDailyBill (HospNum, IDNum, RevenueID, ItemID, Description,"
                                                " Quantity, Amount, TransDate, Refnum, TransType, StationID, LocationID)"
                                                " VALUES ('100252', '2611003', 'NS', ?, 'EARLIER', 1, 10, ?, 'C0001', 'D', 'NIC', '')"),
                                 {QStringLiteral("E%1").arg(i), QStringLiteral("2026-01-01 08:00:00")});
        open(QStringLiteral("2611003"), QStringLiteral("100252"))->cmdNextPatient_Click(5);
        return frmCharge::existing();
    }
};

TEST_F(ChargeWindowSave, SaveKeepsTheIncompleteRowsAndSendsPackageItemsOnce)
{
    frmCharge* w = openWithEarlierLines();
    ASSERT_TRUE(w);
    ui::EntryGrid& g = w->entry().grid();
    fill(g, 1, {"NS", "30102", "IV INSERTION", "1", "450", "450", "", "4130-01", "", "", "", "", "", "", "P01"});
    fill(g, 2, {"NS", "30101", "PHOTOTHERAPY PER DAY", "", "1500"});
    w->mshflexPackageItems->setRows(2);
    for (int col = 1; col <= 7; ++col)
        w->mshflexPackageItems->setTextMatrix(1, col, QStringList{"30109", "NS", "SCREENING", "1", "1750", "", "P01"}[col - 1]);

    DialogDriver driver;
    testsupport::EnabledLog saveButton(w->Command1[0]);
    driver.on(QStringLiteral("frmTransaction_UserValidation"), [&](QWidget& d) {
        saveButton.mark(QStringLiteral("validation"));
        testsupport::signAs(QStringLiteral("N02"), QStringLiteral("babycare"))(d);
    });
    messages->answer(msg::Answer::Yes);
    w->Command1[0]->click();
    EXPECT_TRUE(driver.unexpected().isEmpty()) << driver.unexpected().join(',').toStdString();
    EXPECT_EQ(saveButton.seen(), "validation, off, on") << "held from the validation on, then given back";
    EXPECT_EQ(listed(*w, QStringLiteral("30102")), 1);
    const int postedRow = rowOf(*w, QStringLiteral("30102"));
    EXPECT_TRUE(inView(*w, postedRow)) << "the lines just posted, not the list's top";
    EXPECT_EQ(g.TextMatrix(1, 2), QStringLiteral("30101")) << "the incomplete row stays";
    EXPECT_EQ(g.TextMatrix(1, 0), QStringLiteral(" 1"));
    EXPECT_TRUE(w->mshflexPackageItems->TextMatrix(1, 1).isEmpty()) << "package items are sent once";
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM STATION..tbNursePackageUnused WHERE IDNum = '2611003'"), 1);

    // The posted line is cancelled from the list.
    int row = 0;
    for (int r = 1; r < w->mshflexList->Rows(); ++r)
        if (w->mshflexList->TextMatrix(r, 2) == QLatin1String("30102"))
            row = r;
    ASSERT_GT(row, 0);
    w->mshflexList->setCurrentCell(row, 1);
    w->mshflexList_Click();
    driver.on(QStringLiteral("frmTransaction_UserValidation"),
              testsupport::signAs(QStringLiteral("S01"), QStringLiteral("supervise"), QStringLiteral("wrong baby")));
    messages->clear();
    messages->answer(msg::Answer::Yes);
    w->cmdOption[1]->click();
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM BILLING..tbBillDailyBill WHERE IDNum = '2611003' AND ItemID = '30102'"
                    " AND TransType = 'C'"),
              1);
    // The list shows the reversal under the slip, in view, and the item adds up to zero.
    ASSERT_EQ(listed(*w, QStringLiteral("30102")), 2);
    const int reversal = rowOf(*w, QStringLiteral("30102"));
    EXPECT_EQ(w->mshflexList->TextMatrix(reversal, 4), QStringLiteral("-1"));
    EXPECT_EQ(w->mshflexList->TextMatrix(reversal, 5), QStringLiteral("-450"));
    EXPECT_EQ(w->mshflexList->TextMatrix(reversal, 6), w->mshflexList->TextMatrix(row, 6));
    EXPECT_TRUE(inView(*w, reversal));
    // Coming back to the window keeps it there.
    w->Get_Charges();
    EXPECT_TRUE(inView(*w, reversal));
}

// The window becomes active as the save's validation closes and reads its
// list: a failure there, or at any statement of the save, is told as what
// happened, never as a failed list once the charges went through.
TEST_F(ChargeWindowSave, AListReadAsTheValidationClosesNeverTellsPostedChargesAsFailed)
{
    const QString listLead = QStringLiteral("Error While Loading the Charges  ");
    auto posted = [&] { return count("SELECT COUNT(*) AS n FROM BILLING..tbBillDailyBill WHERE IDNum = '2611003'"); };
    for (const bool busy : {false, true}) {
        SCOPED_TRACE(busy ? "busy" : "failed");
        frmCharge* w = nullptr;
        int before = 0;
        const testsupport::FaultRoad road = testsupport::failEachStatement(
            conn(), *messages,
            [&] {
                delete frmCharge::existing();
                open(QStringLiteral("2611003"), QStringLiteral("100252"))->cmdNextPatient_Click(5);
                w = frmCharge::existing();
                ASSERT_TRUE(w);
                fill(w->entry().grid(), 1, {"NS", "30102", "IV INSERTION", "1", "450", "450", "", "4130-01", "", "", "", "", "", "", ""});
                fill(w->entry().grid(), 2, {}); // the grid's empty last row
                before = posted();
            },
            [&] {
                DialogDriver driver;
                const QString name = QStringLiteral("frmTransaction_UserValidation");
                auto signAndActivate = [&](QWidget& d) {
                    testsupport::signAs(QStringLiteral("N02"), QStringLiteral("babycare"))(d);
                    // The dialog closed: the window is active again.
                    QEvent activate(QEvent::WindowActivate);
                    QCoreApplication::sendEvent(w, &activate);
                };
                driver.on(name, signAndActivate).on(name, signAndActivate);
                messages->answer(msg::Answer::Yes);
                w->Command1[0]->click();
            },
            [&](const testsupport::FaultRun& run) {
                const bool written = posted() != before;
                testsupport::expectToldRight(run, {QStringLiteral("Error While Posting Charges"), listLead},
                                             QStringLiteral("The charges were saved under "), written);
                if (written) {
                    for (const QString& t : run.shown) {
                        EXPECT_FALSE(t.startsWith(listLead)) << t.toStdString();
                    }
                }
            },
            busy);
        EXPECT_FALSE(road.failed.empty());
    }
}

// Lines posted that fill more of the list than it shows: the list goes to the
// first of them at its top (below its headings, which stay) at once, not to
// the last and back.  The list read
// again with nothing changed stays where it was, and the screen shows what
// the window, painted afresh, shows.
TEST_F(ChargeWindowSave, TheListGoesToThePostedLinesAtOnceAndAListReadAgainUnchangedStays)
{
    frmCharge* w = openWithEarlierLines();
    ASSERT_TRUE(w);
    QWidget* window = w->window();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    ui::FlexGrid& list = *w->mshflexList;
    const int shown = list.viewport()->height() / list.rowHeight(1);
    ASSERT_GT(shown, 2);
    for (int row = 1; row <= shown + 3; ++row)
        fill(w->entry().grid(), row, {"NS", "30102", "IV INSERTION", "1", "450", "450", "", "4130-01"});
    QSignalSpy scrolled(list.verticalScrollBar(), &QScrollBar::valueChanged);
    DialogDriver driver;
    driver.on(QStringLiteral("frmTransaction_UserValidation"), testsupport::signAs(QStringLiteral("N02"), QStringLiteral("babycare")));
    messages->answer(msg::Answer::Yes);
    w->Command1[0]->click();
    ASSERT_EQ(listed(*w, QStringLiteral("30102")), shown + 3);
    int first = 0;
    for (int r = list.Rows() - 1; r > 0 && list.TextMatrix(r, 2) == QLatin1String("30102"); --r)
        first = r;
    EXPECT_EQ(list.rowViewportPosition(first), list.rowHeight(0)) << "the first line posted at the list's top, below its headings";
    EXPECT_LE(scrolled.count(), 1) << "the list scrolled once";
    // The headings at its top as when it is not scrolled.
    untilIdle();
    const QRect headings(list.viewport()->geometry().topLeft(), QSize(list.viewport()->width(), list.rowHeight(0)));
    const QImage atTop = list.grab(headings).toImage();
    const int at = list.verticalScrollBar()->value();
    list.verticalScrollBar()->setValue(0);
    untilIdle();
    EXPECT_TRUE(list.grab(headings).toImage() == atTop) << "the list shows its headings";
    list.verticalScrollBar()->setValue(at);

    const auto onScreen = [&] {
        untilIdle();
        return shownOnScreen(*window);
    };
    (void)onScreen();
    w->Get_Charges();
    const QImage screen = onScreen();
    EXPECT_EQ(list.rowViewportPosition(first), list.rowHeight(0));
    EXPECT_EQ(screen, paintedAfresh(*window));
}

TEST_F(ChargeWindowSave, TheValidationBlocksTheWindowsClicksUntilItClosesAndOpensAgainAsBefore)
{
    chart::frmFinal* c = open(QStringLiteral("2611003"), QStringLiteral("100252"));
    c->cmdNextPatient_Click(5);
    frmCharge* w = frmCharge::existing();
    ASSERT_TRUE(w);
    w->window()->show();
    QWindow* window = w->window()->windowHandle();
    ASSERT_TRUE(window);
    fill(w->entry().grid(), 1, {"NS", "30102", "IV INSERTION", "1", "450", "450", "", "4130-01"});
    fill(w->entry().grid(), 2, {"NS"});
    // A click on the list button as the window system gives it: through the
    // window, where a modal validation stops it.
    QPushButton* listButton = w->Command1[3];
    QSignalSpy clicks(listButton, &QPushButton::clicked);
    auto clickList = [&] {
        QTest::mouseClick(window, Qt::LeftButton, {}, listButton->mapTo(w->window(), listButton->rect().center()));
    };
    int clicksWhileUp = -1;
    // The validation as it shows each time it opens.
    std::vector<QImage> looks;
    DialogDriver driver;
    driver.on(QStringLiteral("frmTransaction_UserValidation"), [&](QWidget& d) {
        looks.push_back(d.grab().toImage());
        clickList();
        clicksWhileUp = static_cast<int>(clicks.count());
        testsupport::signAs(QStringLiteral("N02"), QStringLiteral("babycare"))(d);
    });
    messages->answer(msg::Answer::Yes);
    w->Command1[0]->click();
    EXPECT_TRUE(driver.unexpected().isEmpty()) << driver.unexpected().join(',').toStdString();
    EXPECT_EQ(clicksWhileUp, 0) << "the window takes no click while the validation is up";
    EXPECT_EQ(listed(*w, QStringLiteral("30102")), 1);
    clickList();
    EXPECT_EQ(clicks.count(), 1) << "the window takes clicks again once the validation closed";

    // Opened again, the validation looks as it did the first time.
    driver.on(QStringLiteral("frmTransaction_UserValidation"), [&](QWidget& d) {
        looks.push_back(d.grab().toImage());
        testsupport::signAs(QStringLiteral("N02"), QStringLiteral("babycare"))(d);
    });
    EXPECT_TRUE(core::ShowTransactionValidation());
    ASSERT_EQ(looks.size(), 2u);
    EXPECT_TRUE(looks[0] == looks[1]) << "the validation opened again looks the same";
}

// A failure at any statement of the window's reads (activation, the list
// button, a row click, the re-print, the list read after a cancellation) is
// told and the window goes on; after a cancellation as done.
TEST_F(ChargeWindowSave, AFailureAtAnyStatementOfTheListsRoadsIsToldAndTheWindowGoesOn)
{
    exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsPrintChargeSlip = 1"));
    chart::frmFinal* c = open(QStringLiteral("2611003"), QStringLiteral("100252"));
    c->cmdNextPatient_Click(5);
    frmCharge* w = frmCharge::existing();
    ASSERT_TRUE(w);
    auto cancelled = [&] { return count("SELECT COUNT(*) AS n FROM BILLING..tbBillDailyBill WHERE IDNum = '2611003' AND TransType = 'C'"); };
    // The nurse posts, the supervisor cancels.
    auto validated = [](const QString& reason, const std::function<void()>& step) {
        DialogDriver d;
        const QString name = QStringLiteral("frmTransaction_UserValidation");
        const QString user = reason.isNull() ? QStringLiteral("N02") : QStringLiteral("S01");
        const QString password = reason.isNull() ? QStringLiteral("babycare") : QStringLiteral("supervise");
        d.on(name, testsupport::signAs(user, password, reason)).on(name, testsupport::signAs(user, password, reason));
        step();
    };
    auto clickRow = [&](int row) {
        w->mshflexList->setCurrentCell(row, 1);
        w->mshflexList_Click();
    };
    struct Road {
        const char* name;
        std::function<void()> prepare, road;
        QStringList leads;
        QString done;
    };
    const QString settingsLead = QStringLiteral("Error While Loading the Hospital Settings  ");
    const QString listLead = QStringLiteral("Error While Loading the Charges  ");
    const Road roads[] = {
        {"activation", nullptr,
         [&] {
             QEvent e(QEvent::WindowActivate);
             QApplication::sendEvent(w, &e);
         },
         {listLead}, QString()},
        {"list button", nullptr, [&] { w->Command1_Click(3); }, {listLead}, QString()},
        {"row click", [&] { w->mshflexList->setCurrentCell(1, 1); }, [&] { w->mshflexList_Click(); }, {settingsLead}, QString()},
        {"re-print", [&] { clickRow(1); }, [&] { w->cmdOption_Click(0); }, {QStringLiteral("The charge slip ")}, QString()},
        {"cancellation",
         [&] {
             // A fresh line to cancel each time: a complete row with the
             // empty row the grid adds after it, as the nurse leaves them
             // (one row alone is a blank charge).
             ui::EntryGrid& g = w->entry().grid();
             fill(g, 1, {"NS", "30102", "IV INSERTION", "1", "450", "450", "", "4130-01"});
             if (g.Rows() < 3)
                 g.appendRow();
             validated(QString(), [&] { w->Command1[0]->click(); });
             const int posted = rowOf(*w, QStringLiteral("30102"));
             ASSERT_GT(posted, 0) << "the line to cancel is listed";
             clickRow(posted);
         },
         [&] { validated(QStringLiteral("wrong baby"), [&] { w->cmdOption[1]->click(); }); },
         {QStringLiteral("The charge was not cancelled.\n")}, QStringLiteral("The charge was cancelled.\n")},
    };
    for (const Road& r : roads)
        for (const bool busy : {false, true}) {
            SCOPED_TRACE(std::string(r.name) + (busy ? " (busy)" : ""));
            int before = 0;
            const testsupport::FaultRoad road = testsupport::failEachStatement(
                conn(), *messages,
                [&] {
                    if (r.prepare)
                        r.prepare();
                    before = cancelled();
                },
                r.road,
                [&](const testsupport::FaultRun& run) {
                    testsupport::expectToldRight(run, r.leads, r.done, cancelled() != before);
                },
                busy);
            EXPECT_FALSE(road.failed.empty());
        }
}

} // namespace
