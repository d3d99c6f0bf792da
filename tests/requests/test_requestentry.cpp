// The request entry window: codes looked up and priced, the checks, the
// quantity limits, the profile rules, Delete and F3, Accept and Exit.

#include "chart/ordersfixture.h"

#include "core/format.h"
#include "platform/entrygrid.h"
#include "platform/twips.h"
#include "requests/frmRemarks.h"
#include "requests/frmRequest.h"
#include "support/lookupdriver.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>

namespace {

using chart::OrderCol;
using ui::EntryKey;

class RequestEntry : public OrdersTest {
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        testsupport::startLookupComponents();
        openOn(QStringLiteral("2611001"), QStringLiteral("100231")); // room class A
    }
    void TearDown() override
    {
        w.reset();
        core::StatRequest = false;
        OrdersTest::TearDown();
    }
    // The window for a department, loaded as the chart opens it.
    requests::frmRequest& window(const QString& dept)
    {
        w = std::make_unique<requests::frmRequest>(*c);
        w->txtDept->setText(dept);
        w->Department = dept;
        w->Form_Load();
        w->Form_Activate();
        return *w;
    }
    ui::EntryGrid& g() { return w->grid(); }
    // Types into the editor and presses Enter.
    void enter(const QString& text)
    {
        g().type(text);
        g().keyDown(EntryKey::Enter);
    }
    void pressEnter() { g().keyDown(EntryKey::Enter); }
    double rate(const char* table, const char* key, const QString& code, const char* letter = "RateA")
    {
        return conn()
            .query(QStringLiteral("Select %1 From BUILD_FILE..%2 Where %3 = ?").arg(QLatin1String(letter), QLatin1String(table), QLatin1String(key)),
                   {code})
            .field(QLatin1String(letter))
            .toDouble();
    }
    QString cell(int row, int col) { return g().TextMatrix(row, col); }

    std::unique_ptr<requests::frmRequest> w;
};

TEST_F(RequestEntry, ALaboratoryExamIsLookedUpPricedDetailedAndAccepted)
{
    window(QStringLiteral("LB"));
    EXPECT_TRUE(g().editable(3)); // a laboratory window starts with QTY editable
    core::RequestDetails.RequestRemarks = QString();
    enter(QStringLiteral(" cbc"));
    EXPECT_EQ(cell(1, 1), QStringLiteral("CBC"));
    EXPECT_EQ(cell(1, 2), QStringLiteral("COMPLETE BLOOD COUNT"));
    EXPECT_EQ(cell(1, 3), QStringLiteral("1"));
    EXPECT_EQ(cell(1, 4), core::fmt::numberText(rate("tbCoLabExam", "LabexamID", QStringLiteral("CBC"))));
    EXPECT_EQ(cell(1, 5), QStringLiteral("HEM"));
    ASSERT_EQ(openings.size(), 1u);
    EXPECT_TRUE(openings[0].setExamID && openings[0].ExamID == QLatin1String("CBC") && openings[0].DeptID == QLatin1String("LB"));
    EXPECT_EQ(cell(1, 7), QStringLiteral("for the morning round"));
    EXPECT_EQ(cell(1, 8), QStringLiteral("BLD"));
    EXPECT_EQ(cell(1, 11), QStringLiteral("1"));
    EXPECT_EQ(cell(1, 13), QStringLiteral("rule out sepsis"));
    // Maximum 1: QTY locked, the editor goes to STAT.
    EXPECT_FALSE(g().editable(3));
    EXPECT_EQ(g().Col(), 6);
    enter(QStringLiteral("y"));
    EXPECT_EQ(cell(1, 6), QStringLiteral("Y"));
    enter(QStringLiteral("; stat"));
    EXPECT_EQ(g().Rows(), 3); // complete: a new row, the editor on its CODE
    EXPECT_EQ(g().Row(), 2);
    EXPECT_EQ(g().Col(), 1);

    // The same code again is refused and its row emptied.
    enter(QStringLiteral("CBC"));
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Can't Request the Same Examination!")});
    EXPECT_FALSE(g().QualifiedRow(2));

    // Accepted into the chart's order list, every column from the row.
    w->cmdOption_0->click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    ASSERT_EQ(codes(), QStringList{QStringLiteral("LB:CBC")});
    const chart::OrderLine l = orders().line(1);
    EXPECT_EQ(l[OrderCol::STAT], QStringLiteral("Y"));
    EXPECT_EQ(l[OrderCol::REMARKS], QStringLiteral("; STAT"));
    EXPECT_EQ(l[OrderCol::SECTION], QStringLiteral("HEM"));
    EXPECT_EQ(l[OrderCol::SPECIMEN], QStringLiteral("BLD"));
    EXPECT_TRUE(l[OrderCol::LIST].isEmpty() && l[OrderCol::STRING].isEmpty() && l[OrderCol::INDEX].isEmpty());
}

TEST_F(RequestEntry, AnUnfinishedLastRowCountsAsADuplicate)
{
    window(QStringLiteral("LB"));
    enter(QStringLiteral("CBC"));
    enter(QStringLiteral("N"));
    enter(QString());
    ASSERT_EQ(g().Row(), 2);
    // Class F has no laboratory price: the row stays unfinished and last.
    components::PatientSearch->Admission.Room.RoomClassID = QStringLiteral("F"); // the chart's admission's class
    enter(QStringLiteral("TSB"));
    EXPECT_TRUE(cell(2, 4).isEmpty());
    EXPECT_EQ(g().Rows(), 3);
    EXPECT_EQ(cell(2, 5), QStringLiteral("CHE")); // the section all the same
    // Typed again on the first row: refused, so Accept cannot copy it twice.
    g().setCurrentCell(1, 1);
    enter(QStringLiteral("TSB"));
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Can't Request the Same Examination!")});
    w->cmdOption_0->click();
    EXPECT_EQ(codes(), QStringList{QStringLiteral("LB:TSB")}); // an unpriced row is copied too
}

TEST_F(RequestEntry, QuantityWithinTheMaximumPricesTheRow)
{
    window(QStringLiteral("LB"));
    const double price = rate("tbCoLabExam", "LabexamID", QStringLiteral("CBG"));
    enter(QStringLiteral("CBG")); // a procedure with an open quantity, at most 8
    EXPECT_EQ(g().Col(), 3);
    enter(QStringLiteral("9"));
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Quantity should be > 0 and <=  8!")});
    EXPECT_EQ(cell(1, 3), QStringLiteral("1"));
    EXPECT_EQ(g().editorText(), QStringLiteral("1"));
    enter(QStringLiteral("2"));
    EXPECT_EQ(cell(1, 4), core::fmt::numberText(2 * price));
    g().setCurrentCell(1, 3);
    enter(QStringLiteral("3/"));
    EXPECT_EQ(cell(1, 3), QStringLiteral("3")); // the number billed, as that number
    EXPECT_EQ(cell(1, 4), core::fmt::numberText(3 * price)); // three times the price, not six
    g().setCurrentCell(1, 3);
    enter(QStringLiteral("0"));
    EXPECT_EQ(messages->texts().size(), 2);
}

TEST_F(RequestEntry, OtherDepartmentsLockQuantityAndTheByPassLocksStat)
{
    core::RequestDetails.SpecimenCode = QStringLiteral("SER"); // left by a laboratory exam
    // MRI priced by the other-revenue rates, class F included.
    window(QStringLiteral("MI"));
    EXPECT_FALSE(g().editable(3));
    components::PatientSearch->Admission.Room.RoomClassID = QStringLiteral("F"); // the chart's admission's class
    enter(QStringLiteral("MRIB"));
    EXPECT_EQ(cell(1, 4), core::fmt::numberText(rate("tbCoOtherRevenue", "otherrevenueid", QStringLiteral("MRIB"), "RateF")));
    EXPECT_EQ(cell(1, 8), QStringLiteral("SER")); // the specimen as the details hold it
    EXPECT_TRUE(openings.back().disableSpecimen && !openings.back().setDeptID);
    w->cmdOption_0->click();

    // X-ray under the STAT by-pass: STAT locked and "Y" until the details
    // answer, then the details' answer; the editor skips to REMARKS.
    components::PatientSearch->Admission.Room.RoomClassID = QStringLiteral("A"); // the chart's admission's class
    core::StatRequest = true;
    answerStat = QStringLiteral("N");
    QString statWhileAsked;
    const auto answer = chart::orderWindows().requestDetails;
    chart::orderWindows().requestDetails = [&](const chart::RemarksOpening& o) {
        statWhileAsked = cell(g().Row(), 6);
        return answer(o);
    };
    window(QStringLiteral("XR"));
    EXPECT_FALSE(g().editable(6));
    const QString xr = conn().query(QStringLiteral("Select XrayexamID From BUILD_FILE..tbCoXrayExam Where Status = 'A' And Isnull(Isprocedure,0) = 0"))
                           .text(QStringLiteral("XrayexamID"));
    enter(xr);
    EXPECT_EQ(statWhileAsked, QStringLiteral("Y"));
    EXPECT_EQ(cell(1, 6), QStringLiteral("N"));
    EXPECT_EQ(g().Col(), 7);
    EXPECT_TRUE(openings.back().deptIDAfterLoad && openings.back().DeptID == QLatin1String("XR"));
    w->cmdOption_0->click();
    EXPECT_EQ(codes(), QStringList({"MI:MRIB", "XR:" + xr}));
    EXPECT_EQ(orders().TextMatrix(2, OrderCol::SPECIMEN), QStringLiteral("SER"));
    EXPECT_EQ(orders().TextMatrix(2, OrderCol::STAT), QStringLiteral("N"));

    // A code in the order list under this department is refused; under another it is not.
    core::StatRequest = false;
    window(QStringLiteral("XR"));
    enter(xr);
    EXPECT_EQ(messages->texts().last(), QStringLiteral("Examination is already in the Orders List!"));
    EXPECT_FALSE(g().QualifiedRow(1));
}

TEST_F(RequestEntry, AProfileTakesAMemberOffTheOrderListAtOnceEvenWhenTheWindowIsLeftWithExit)
{
    chart::OrderLine na;
    na[OrderCol::DEPT] = QStringLiteral("LB");
    na[OrderCol::CODE] = QStringLiteral("NA");
    orders().add(na);
    chart::OrderLine cxr;
    cxr[OrderCol::DEPT] = QStringLiteral("XR");
    cxr[OrderCol::CODE] = QStringLiteral("CXR");
    orders().add(cxr);
    window(QStringLiteral("LB"));
    enter(QStringLiteral("ELEC"));
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_TRUE(messages->texts()[0].contains(QStringLiteral(" in the ORDER LIST is included in this Profile(")));
    EXPECT_TRUE(openings.empty());
    EXPECT_EQ(codes(), QStringList{QStringLiteral("XR:CXR")}); // the member's line is gone now
    EXPECT_EQ(g().Row(), 1);
    EXPECT_EQ(g().Col(), 1); // the editor stays on the profile's row
    EXPECT_EQ(w->mshflexProfileList.dataRows(), 4);
    // Exit: the member's line stays off, nothing is copied.
    w->cmdOption_1->click();
    EXPECT_EQ(codes(), QStringList{QStringLiteral("XR:CXR")});
    EXPECT_TRUE(page()->profiles().isEmpty());

    // A second Enter on the profile's row asks the details and adds no
    // members again; Accept copies the profile and its members once.
    orders().add(na);
    window(QStringLiteral("LB"));
    enter(QStringLiteral("ELEC"));
    EXPECT_EQ(codes(), QStringList{QStringLiteral("XR:CXR")});
    pressEnter();
    EXPECT_EQ(messages->texts().size(), 2);
    EXPECT_EQ(openings.size(), 1u);
    EXPECT_EQ(w->mshflexProfileList.dataRows(), 4);
    // A member typed afterwards is refused as part of the profile.
    g().setCurrentCell(2, 1);
    enter(QStringLiteral("K"));
    EXPECT_TRUE(messages->texts().last().startsWith(QStringLiteral("This Exam ")));
    EXPECT_FALSE(g().QualifiedRow(2));
    w->cmdOption_0->click();
    EXPECT_EQ(codes(), QStringList({"XR:CXR", "LB:ELEC"}));
    EXPECT_EQ(page()->profiles().dataRows(), 4);
}

TEST_F(RequestEntry, AProfileRemovedFromTheGridTakesItsMembersWithIt)
{
    window(QStringLiteral("LB"));
    // A member on the grid first: the profile takes it off the grid.
    enter(QStringLiteral("NA"));
    enter(QStringLiteral("N"));
    enter(QString());
    enter(QStringLiteral("ELEC"));
    EXPECT_TRUE(messages->texts().last().contains(QStringLiteral("included in this Profile(")));
    EXPECT_EQ(cell(1, 1), QStringLiteral("ELEC"));
    EXPECT_EQ(g().Row(), 1); // the editor stays on the profile's row
    pressEnter();
    enter(QStringLiteral("N"));
    enter(QString());
    enter(QStringLiteral("LFT"));
    enter(QStringLiteral("N"));
    enter(QString());
    EXPECT_EQ(w->mshflexProfileList.dataRows(), 10);

    // F3 on the first row empties it: its members are not copied.
    g().setCurrentCell(1, 1);
    g().DeleteRow(1);
    EXPECT_EQ(w->mshflexProfileList.dataRows(), 6);
    // Delete of LFT's row, answered Yes: gone with its members.
    g().setCurrentCell(2, 1);
    messages->answer(msg::Answer::Yes);
    w->cmdOption_2->click();
    EXPECT_TRUE(w->mshflexProfileList.isEmpty());
    // Delete on an empty row.
    w->cmdOption_2->click();
    EXPECT_EQ(messages->texts().last(), QStringLiteral("Row cannot be deleted because there are no entries yet."));
    w->cmdOption_0->click();
    EXPECT_TRUE(orders().isEmpty());
    EXPECT_TRUE(page()->profiles().isEmpty());
}

TEST_F(RequestEntry, TheChartOpensTheWindowAndAnEmptyAcceptCopiesNothing)
{
    chart::orderWindows().requestEntry = requests::openRequestEntry;
    driver.on(QStringLiteral("frmRequest"), [](QWidget& win) {
        auto& r = static_cast<requests::frmRequest&>(win);
        EXPECT_EQ(r.windowTitle(), QStringLiteral("Ultrasound Request Entry"));
        EXPECT_EQ(r.txtDept->text(), QStringLiteral("US"));
        EXPECT_EQ(r.mshflexEntry->TextMatrix(0, 1), QStringLiteral("CODE"));
        r.cmdOption_0->click();
    });
    page()->cmdUltraMore->click();
    EXPECT_EQ(driver.pending(), 0);
    EXPECT_TRUE(orders().isEmpty());
}

// The window keeps its own size whatever its grid's columns add up to (the
// reason and reader columns past the grid's edge are scrolled to) and stands
// in the middle of the screen, not of the chart it is opened over.
TEST_F(RequestEntry, TheWindowHasItsOwnSizeInTheMiddleOfTheScreen)
{
    chart::orderWindows().requestEntry = requests::openRequestEntry;
    c->setGeometry(0, 0, 400, 300);
    driver.on(QStringLiteral("frmRequest"), [](QWidget& win) {
        auto& r = static_cast<requests::frmRequest&>(win);
        EXPECT_EQ(r.size(), QSize(ui::px(11520), ui::px(4530)));
        EXPECT_EQ(r.mshflexEntry->size(), QSize(ui::px(11295), ui::px(3600)));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_LE((r.frameGeometry().center() - screen.center()).manhattanLength(), 6); // within the frame's width
        // The last two columns lie past the grid's edge, reached by its scroll bar.
        const QHeaderView* header = r.mshflexEntry->horizontalHeader();
        EXPECT_GT(header->sectionPosition(14) + header->sectionSize(14), r.mshflexEntry->viewport()->width());
        EXPECT_GT(r.mshflexEntry->horizontalScrollBar()->maximum(), 0);
        r.cmdOption_1->click();
    });
    page()->cmdUltraMore->click();
    EXPECT_EQ(driver.pending(), 0);
}

// The request details dialog holds the nurse (no cancel, no close box, Esc
// does nothing) until its write has failed and been told; from then on Esc
// and the window's close request leave it, and nothing is ordered: no order
// line, no entry-grid row, nothing written, the chart as it was.  From the
// chart's lists (an x-ray, and a profile whose member is ordered) and from
// the request entry window.
TEST_F(RequestEntry, TheDetailsLeftAfterAFailedWriteOrderNothing)
{
    const auto answered = std::exchange(chart::orderWindows().requestDetails, requests::showRequestDetails);
    const QString xr = conn().query(QStringLiteral("Select XrayexamID From BUILD_FILE..tbCoXrayExam Where Status = 'A' And Isnull(Isprocedure,0) = 0"))
                           .text(QStringLiteral("XrayexamID"));
    const QString stored = QStringLiteral("Select transplantID || '/' || dialysisID From PATIENT_DATA..tbPatient2 Where IDNum = '2611001'");
    enum class Opener { XrayList, ProfileTick, EntryWindow };
    for (const Opener opener : {Opener::XrayList, Opener::ProfileTick, Opener::EntryWindow}) {
        for (const bool byEsc : {true, false}) {
            SCOPED_TRACE(std::string(opener == Opener::XrayList ? "the x-ray list" : opener == Opener::ProfileTick ? "a profile" : "the entry window")
                         + (byEsc ? ", Esc" : ", close request"));
            w.reset();
            chart::SendRequestsPage* p = openOn(QStringLiteral("2611001"), QStringLiteral("100231"));
            p->Form_Initialize(); // the order tab reset, as after a save
            if (opener == Opener::ProfileTick) {
                // A member ordered first, its details given.
                driver.on(QStringLiteral("frmRemarks"), [](QWidget& d) { static_cast<requests::frmRemarks&>(d).Command1->click(); });
                click(p->lstListLaboratory, QStringLiteral("NA"));
                ASSERT_EQ(codes(), QStringList{QStringLiteral("LB:NA")});
            }
            const QStringList ordersBefore = codes();
            const QString before = conn().query(stored).field(0).toString();
            const QString transplantBefore = core::TransplantID;
            core::TransplantType = QStringLiteral("Transplant"); // Enter would change the stay's state
            messages->clear();
            bool heldBefore = false, toldAndHeld = false, left = false;
            driver.on(QStringLiteral("frmRemarks"), [&](QWidget& d) {
                auto& r = static_cast<requests::frmRemarks&>(d);
                auto esc = [&r] { QTest::keyClick(r.focusWidget() ? r.focusWidget() : &r, Qt::Key_Escape); };
                // Before a failure: Esc and the close request keep it open.
                esc();
                r.close();
                heldBefore = r.isVisible();
                // The write fails and is told; the dialog stays for Enter again.
                conn().failStatement(1);
                r.Command1->click();
                conn().failStatement(0);
                toldAndHeld = r.isVisible() && !messages->shown().empty()
                              && messages->last().text.contains(QStringLiteral("Injected fault"));
                if (byEsc)
                    esc();
                else
                    r.close();
                left = !r.isVisible();
                if (!left)
                    r.QDialog::done(QDialog::Accepted); // never hang the run
            });
            if (opener == Opener::XrayList) {
                click(p->lstListXray, QStringLiteral("CXR"));
                EXPECT_FALSE(ticked(p->lstListXray, QStringLiteral("CXR")));
            } else if (opener == Opener::ProfileTick) {
                click(p->lstListLaboratory, QStringLiteral("ELEC"));
                EXPECT_FALSE(ticked(p->lstListLaboratory, QStringLiteral("ELEC")));
                EXPECT_TRUE(ticked(p->lstListLaboratory, QStringLiteral("NA"))) << "the member stands";
                EXPECT_TRUE(p->profiles().isEmpty());
            } else {
                window(QStringLiteral("XR"));
                enter(xr);
                EXPECT_TRUE(cell(1, 1).isEmpty()) << "no grid row";
                w->cmdOption_Click(0); // Accept: nothing to copy
            }
            EXPECT_EQ(driver.pending(), 0);
            EXPECT_TRUE(heldBefore);
            EXPECT_TRUE(toldAndHeld) << messages->texts().join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(left);
            EXPECT_EQ(codes(), ordersBefore) << "no order line";
            EXPECT_EQ(conn().query(stored).field(0).toString(), before) << "nothing written";
            EXPECT_EQ(core::TransplantID, transplantBefore);
        }
    }
    chart::orderWindows().requestDetails = answered;
}

} // namespace
