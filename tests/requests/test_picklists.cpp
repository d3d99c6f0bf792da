// The department pick lists: ticks become order lines of the chart, unticks
// take them off, Exit gives the department's line of the chart back.

#include "chart/ordersfixture.h"

#include "requests/picklists.h"

#include <QApplication>
#include <QPushButton>

namespace {

using chart::OrderCol;

class PickLists : public OrdersTest {
protected:
    // Shows the pick window of `dept` for the chart and runs `inside` while it
    // is open; then leaves it with Exit.
    void inWindow(const QString& dept, const QString& code, const std::function<void(requests::DepartmentPickList&)>& inside)
    {
        requests::DepartmentPickList* w = requests::pickWindow(dept);
        ASSERT_TRUE(w);
        driver.on(w->objectName(), [w, inside](QWidget&) {
            inside(*w);
            w->exitButton()->click();
        });
        click(page()->lstListOthers, code.isEmpty() ? dept : code);
        EXPECT_EQ(driver.pending(), 0);
    }
};

TEST_F(PickLists, TicksWriteOrderLinesAndUnticksTakeExactlyTheirLineOff)
{
    openOn(QStringLiteral("2611001"), QStringLiteral("100231")); // room class A
    core::RequestDetails.SpecimenCode = QStringLiteral("BLD");  // left by a laboratory exam
    answerStat = QStringLiteral("Y");
    inWindow(QStringLiteral("CT"), QString(), [&](requests::DepartmentPickList& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("CT Scan Examinations"));
        click(w.list(), QStringLiteral("CTCP"));
        click(w.list(), QStringLiteral("CTCH"));
        click(w.list(), QStringLiteral("CTOR"));
        click(w.list(), QStringLiteral("CTCH")); // off again: only its own row goes
    });
    EXPECT_EQ(codes(), QStringList({"CT:CTCP", "CT:CTOR"}));
    ui::CheckList* list = requests::pickList(QStringLiteral("lstListCT"));
    const int i = lineOf(list, QStringLiteral("CTCP"));
    const QStringList expected = {"CT", "CTCP", "Ct scan cranial, plain", "1", " 6500", "", "Y", "for the morning round",
                                  "lstListCT", list->List(i), QString::number(i), "BLD", "0", "0", "1", "", "rule out sepsis",
                                  "D003"};
    for (int col = 1; col < 19; ++col)
        EXPECT_EQ(orders().TextMatrix(1, col), expected[col - 1]) << col;
    ASSERT_EQ(openings.size(), 3u);
    EXPECT_TRUE(openings[0].disableSpecimen && !openings[0].setExamID && !openings[0].setDeptID);
    EXPECT_FALSE(ticked(page()->lstListOthers, QStringLiteral("CT")));
    EXPECT_TRUE(messages->shown().empty());

    // Reopened, the window shows its ticks; unticking the last lines blanks
    // row 1, and the next tick writes into it again.
    inWindow(QStringLiteral("CT"), QString(), [&](requests::DepartmentPickList& w) {
        EXPECT_TRUE(ticked(w.list(), QStringLiteral("CTCP")));
        click(w.list(), QStringLiteral("CTOR"));
        click(w.list(), QStringLiteral("CTCP"));
        EXPECT_TRUE(orders().isEmpty());
        EXPECT_EQ(orders().TextMatrix(1, OrderCol::AMOUNT), QStringLiteral(" 6500"));
        click(w.list(), QStringLiteral("CT3D"));
    });
    EXPECT_EQ(codes(), QStringList{QStringLiteral("CT:CT3D")});
}

TEST_F(PickLists, AudiometryLinesHaveNoAmountAndKeepTheStatChosen)
{
    openOn(QStringLiteral("2611001"), QStringLiteral("100231"));
    chart::OrderLine first;
    first[OrderCol::DEPT] = QStringLiteral("LB");
    first[OrderCol::CODE] = QStringLiteral("CBC");
    orders().add(first);
    answerStat = QStringLiteral("Y");
    inWindow(QStringLiteral("AU"), QString(), [&](requests::DepartmentPickList& w) { click(w.list(), QStringLiteral("OAE")); });
    EXPECT_EQ(codes(), QStringList({"LB:CBC", "AU:OAE"}));
    EXPECT_TRUE(orders().TextMatrix(2, OrderCol::AMOUNT).isEmpty());
    EXPECT_EQ(orders().TextMatrix(2, OrderCol::STAT), QStringLiteral("Y"));
}

TEST_F(PickLists, StatusChecksRefuseATickWithTheWindowsDepartment)
{
    // A pulmonary exam still pending for the baby, and one processed today.
    exec(QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (IDNum, ItemID, RevenueID, RequestDate) VALUES"
                        " ('2611001', 'NEBS', 'PA', GETDATE())"));
    exec(QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (IDNum, ItemID, RevenueID, RequestDate, RecordStatus, ProcessDate)"
                        " VALUES ('2611001', 'SURF', 'PA', GETDATE(), 'X', GETDATE())"));
    openOn(QStringLiteral("2611001"), QStringLiteral("100231"));
    messages->answer(msg::Answer::OK).answer(msg::Answer::No).answer(msg::Answer::Yes);
    inWindow(QStringLiteral("PA"), QStringLiteral("PA"), [&](requests::DepartmentPickList& w) {
        click(w.list(), QStringLiteral("NEBS"));
        EXPECT_FALSE(ticked(w.list(), QStringLiteral("NEBS")));
        click(w.list(), QStringLiteral("SURF")); // No: not repeated
        EXPECT_FALSE(ticked(w.list(), QStringLiteral("SURF")));
        click(w.list(), QStringLiteral("SURF")); // Yes: repeated
    });
    ASSERT_EQ(messages->shown().size(), 3u);
    EXPECT_TRUE(messages->shown()[0].text.endsWith(QStringLiteral("   and it is Pending...")));
    EXPECT_EQ(openings.size(), 1u);
    EXPECT_EQ(codes(), QStringList{QStringLiteral("PA:SURF")});
}

TEST_F(PickLists, ComingBackOntoAPickedLineAsksNothingAgain)
{
    openOn(QStringLiteral("2611001"), QStringLiteral("100231"));
    inWindow(QStringLiteral("HS"), QString(), [&](requests::DepartmentPickList& w) {
        click(w.list(), QStringLiteral("ECG"));
        // Pending by now (another workstation sent it): still nothing is asked.
        exec(QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (IDNum, ItemID, RevenueID, RequestDate) VALUES"
                            " ('2611001', 'ECG', 'HS', GETDATE())"));
        w.list()->setCurrentRow(lineOf(w.list(), QStringLiteral("ECHO")));
        w.list()->setCurrentRow(lineOf(w.list(), QStringLiteral("ECG")));
        EXPECT_TRUE(ticked(w.list(), QStringLiteral("ECG")));
    });
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_EQ(openings.size(), 1u);
    EXPECT_EQ(codes(), QStringList{QStringLiteral("HS:ECG")});
}

// The window is left through its Exit button only: Esc leaves it open.
TEST_F(PickLists, EscLeavesTheWindowOpenAndExitLeavesIt)
{
    openOn(QStringLiteral("2611001"), QStringLiteral("100231"));
    driver.on(QStringLiteral("frmNuclear"), [](QWidget& w) {
        testsupport::pressEscape()(w);
        EXPECT_TRUE(w.isVisible());
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cmdNUexit")), Qt::LeftButton);
    });
    click(page()->lstListOthers, QStringLiteral("NU"));
    EXPECT_EQ(driver.pending(), 0);
    EXPECT_FALSE(requests::pickWindow(QStringLiteral("NU"))->isVisible());
    EXPECT_FALSE(ticked(page()->lstListOthers, QStringLiteral("NU")));
}

// The chart gives the pick windows their catalogues at every opening without
// making them: a window made later, or made before, holds the last lines given.
TEST_F(PickLists, TheChartFillsTheListsOfWindowsMadeBeforeOrAfter)
{
    auto pickWindows = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            n += qobject_cast<requests::DepartmentPickList*>(w) != nullptr;
        return n;
    };
    auto listed = [&] { return lineOf(requests::pickList(QStringLiteral("lstListPT")), QStringLiteral("CPT")) >= 0; };
    auto setStatus = [&](const char* status) {
        exec(QStringLiteral("UPDATE BUILD_FILE..tbCoOtherRevenue SET Status = ? WHERE OtherSectionID = 'PT' AND otherrevenueid = 'CPT'"),
             {QLatin1String(status)});
    };
    requests::unloadPickLists(true);
    openOn(QStringLiteral("2611001"), QStringLiteral("100231"));
    EXPECT_EQ(pickWindows(), 0);
    EXPECT_TRUE(listed()) << "made after the filling";
    setStatus("I");
    page()->Form_Initialize();
    EXPECT_FALSE(listed()) << "made before it: filled again";
    requests::unloadPickLists(true);
    EXPECT_FALSE(listed()) << "made again: the last lines";
    setStatus("A");
    page()->Form_Initialize();
    EXPECT_TRUE(listed());
}

TEST_F(PickLists, UnloadingDropsTheWindowsAndTheirTicks)
{
    openOn(QStringLiteral("2611001"), QStringLiteral("100231"));
    inWindow(QStringLiteral("PT"), QString(), [&](requests::DepartmentPickList& w) { click(w.list(), QStringLiteral("CPT")); });
    QPointer<requests::DepartmentPickList> before = requests::pickWindow(QStringLiteral("PT"));
    requests::unloadPickLists(true);
    EXPECT_TRUE(before.isNull());
    EXPECT_FALSE(ticked(requests::pickList(QStringLiteral("lstListPT")), QStringLiteral("CPT")));
}

} // namespace

namespace {

TEST_F(PickLists, NeurologyExamsAreListedPricedAndLeftByTheCloseBox)
{
    openOn(QStringLiteral("2611001"), QStringLiteral("100231")); // room class A
    ui::CheckList* neuro = requests::pickList(QStringLiteral("lstListNeuro"));
    ASSERT_TRUE(neuro);
    // Filled by the chart: description to 50, "NE", a blank, the code right-aligned.
    const int eeg = lineOf(neuro, QStringLiteral("EEG"));
    ASSERT_GE(eeg, 0);
    EXPECT_EQ(neuro->List(eeg), QStringLiteral("Electroencephalogram, neonatal").leftJustified(50) + QStringLiteral("NE  EEG"));

    // Row 1 left by a removed x-ray line with a portable machine and a specimen.
    chart::OrderLine old;
    old[OrderCol::DEPT] = QStringLiteral("XR");
    old[OrderCol::PORTABLE] = QStringLiteral("1");
    old[OrderCol::SPECIMEN] = QStringLiteral("BLD");
    orders().add(old);
    orders().takeOff(1, {1, 2, 3, 4, 6, 7, 8, 9, 10, 11});
    core::RequestDetails.SpecimenCode = QStringLiteral("SER"); // left by a laboratory exam

    requests::DepartmentPickList* w = requests::pickWindow(QStringLiteral("NE"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->objectName(), QStringLiteral("frmNeuRoExams"));
    EXPECT_TRUE(w->windowFlags() & Qt::WindowCloseButtonHint);
    driver.on(QStringLiteral("frmNeuRoExams"), [&](QWidget&) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Neurology Examinations"));
        EXPECT_EQ(w->departmentBox()->objectName(), QStringLiteral("txtNEDept"));
        click(neuro, QStringLiteral("EEG"));
        click(neuro, QStringLiteral("VEP"));
        w->close(); // the close box
    });
    click(page()->lstListOthers, QStringLiteral("NE"));
    EXPECT_EQ(driver.pending(), 0);
    EXPECT_EQ(core::CurrentDepartment, QStringLiteral("NE"));
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(ticked(page()->lstListOthers, QStringLiteral("NE")));
    EXPECT_EQ(codes(), QStringList({"NE:EEG", "NE:VEP"}));
    const QStringList expected = {"NE", "EEG", "Electroencephalogram, neonatal", "1", " 3200", "", "N", "for the morning round",
                                  "lstListNeuro", neuro->List(lineOf(neuro, QStringLiteral("EEG"))),
                                  QString::number(lineOf(neuro, QStringLiteral("EEG"))), "SER", "0", "0", "1", "", "rule out sepsis",
                                  "D003"};
    for (int col = 1; col < 19; ++col)
        EXPECT_EQ(orders().TextMatrix(1, col), expected[col - 1]) << col;

    // The window kept its ticks; the chart's removal of the line unticks it.
    EXPECT_TRUE(ticked(neuro, QStringLiteral("VEP")));
    c->mshflexOrders->setCurrentCell(2, 1);
    page()->cmdDelete_Click();
    EXPECT_FALSE(ticked(neuro, QStringLiteral("VEP")));
    EXPECT_EQ(codes(), QStringList{QStringLiteral("NE:EEG")});

    // The chart's own unload keeps the neurology window; its exit unloads it.
    requests::unloadPickLists(false);
    EXPECT_EQ(requests::pickWindow(QStringLiteral("NE")), w);
}

} // namespace
