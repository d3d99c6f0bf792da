// The chart's results tab: the load-once rule of its sub-tabs, the radiology
// lists, clicks and printing, the laboratory list, its viewer and the
// results by date, the heart station's printing, and the hidden sub-tabs.

#include "sourcedir.h"
#include "chart/results/heartpage.h"
#include "chart/results/hiddenpages.h"
#include "chart/results/labpage.h"
#include "chart/results/labtabular.h"
#include "chart/results/radiologypages.h"
#include "nursingchart.h"
#include "platform/valuetext.h"
#include "receivables/frmRecievable.h"
#include "receivables/receivablestate.h"
#include "support/tabmoves.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTest>

namespace {

using chart::ResultsTab;
using chart::Tab;
using namespace chart::results;

// Fixture shared by the tests of the results tab. A test opens a baby's chart through openResults,
// which leaves the window in c, then shows a sub-tab through sub or radiology; changing the
// sub-tab is what makes a page load its list. Rows are clicked through clickRow, and the report
// windows that View opens are gathered by viewerTitles and closed by closeViewers. The sub-tab
// helpers dereference c unchecked, so the chart has to be opened first.
class ResultsTabTest : public NursingChartTest {
protected:
    void SetUp() override
    {
        // The base set-up runs before the two components are replaced. Each test gets a new pair,
        // so the properties that one test's View wrote into the laboratory viewer can't be read by
        // the next.
        NursingChartTest::SetUp();
        components::ActResults = std::make_unique<components::clsResults>(QStringLiteral("ActResults"), QStringLiteral("APPSRV01"));
        components::LabResultViewer = std::make_unique<components::Labresultviewer>();
    }
    void TearDown() override
    {
        // The viewers go first, before the base fixture takes its own state down. viewerTitles
        // looks at all widgets of the application, so a viewer left over would be counted by a
        // later test.
        closeViewers();
        NursingChartTest::TearDown();
    }
    // The chart on baby 2611001 turned to the results tab.
    chart::frmFinal* openResults(const QString& idNum = QStringLiteral("2611001"), const QString& hosp = QStringLiteral("100231"))
    {
        // The window is kept in c for the other helpers as well as returned. A test that must open
        // the chart on another tab sets c itself from open().
        c = openBaby(Tab::ViewResults, idNum, hosp);
        return c;
    }
    // Makes the sub-tab current and returns its page as P. The change of index triggers the page's
    // first load; asking again for the sub-tab already current changes nothing, so a test that
    // needs a second showing moves to another sub-tab in between. The cast gives null when the
    // page is of another class, and the callers use the result unchecked.
    template <class P>
    P* sub(ResultsTab t)
    {
        c->tabSSTab2->setCurrentIndex(int(t));
        return qobject_cast<P*>(c->pageOn(t));
    }
    RadiologyResultsPage* radiology(ResultsTab t) { return sub<RadiologyResultsPage>(t); }
    // Plays a mouse click in two steps: the current cell is moved first, then the signal is
    // emitted, so a handler that reads the grid's current row finds the clicked one. Because the
    // signal is emitted directly, this reaches the handler even on a disabled grid.
    static void clickRow(ui::FlexGrid* g, int row, int col = 1)
    {
        g->setCurrentCell(row, col);
        emit g->clicked_();
    }
    // Titles of the report viewers that exist, hidden ones included, since allWidgets doesn't look
    // at visibility. Its order is not defined, so a test that expects more than one title sorts
    // the list before comparing.
    static QStringList viewerTitles()
    {
        QStringList out;
        for (QWidget* w : QApplication::allWidgets())
            if (qobject_cast<core::frmReportViewer*>(w))
                out << w->windowTitle();
        return out;
    }
    static void closeViewers()
    {
        for (QWidget* w : ui::loadedForms())
            if (qobject_cast<core::frmReportViewer*>(w))
                ui::unloadForm(w);
        // Delivers the events left pending by the unloading before the next step looks for
        // viewers.
        QApplication::processEvents();
    }
    // First field of the first row as a number. The expected list lengths are taken this way from
    // the tables themselves, so the tests hold whatever number of results the seed data has.
    int count(const QString& sql, const QVariantList& v = {}) { return conn().native(sql, v).field(0).toInt(); }
    // Null until a test opens the chart; nothing in this fixture deletes it.
    chart::frmFinal* c = nullptr;
};

// ---- The load-once rule -----------------------------------------------------

TEST_F(ResultsTabTest, EachSubTabLoadsOnItsFirstShowingAndOnRefreshOnly)
{
    openResults();
    // pageOn hands out a page without making it current, so a page can be inspected here before
    // its first showing.
    auto* xray = qobject_cast<RadiologyResultsPage*>(c->pageOn(ResultsTab::Xray));
    const int xrays = count(QStringLiteral("SELECT count(*) FROM RADIOLOGY.tbXRResult WHERE IDNum = '2611001'"));
    // An empty list has two rows, the heading and one blank row, and a list of one result has two
    // rows as well. Only from two results on, giving 2 + 1 = 3 rows, does the row count tell a
    // loaded list from an empty one.
    ASSERT_GE(xrays, 2);
    EXPECT_EQ(xray->grid->Rows(), xrays + 1) << "the x-ray list loads with the tab";
    // A reload flag that is true means the list is still to be loaded; a successful load sets it
    // to false.
    EXPECT_FALSE(core::ChartTabReloadFlags[chart::ReloadXrayResults]);

    // Not yet shown: the ultrasound list is still the empty layout.
    auto* ultra = qobject_cast<RadiologyResultsPage*>(c->pageOn(ResultsTab::Ultrasound));
    // Two rows with an empty cell in row 1 are the layout before any load: the heading and one
    // blank row. The flag checked below is still true for the same reason.
    EXPECT_EQ(ultra->grid->Rows(), 2);
    EXPECT_TRUE(ultra->grid->TextMatrix(1, 1).isEmpty());
    EXPECT_TRUE(core::ChartTabReloadFlags[chart::ReloadUltraResults]);
    radiology(ResultsTab::Ultrasound);
    const int ultras = count(QStringLiteral("SELECT count(*) FROM RADIOLOGY.tbUlResult WHERE IDNum = '2611001'"));
    EXPECT_EQ(ultra->grid->Rows(), ultras + 1);
    EXPECT_FALSE(core::ChartTabReloadFlags[chart::ReloadUltraResults]);

    // Shown again: not reloaded; Refresh reloads; going back to x-ray never does.
    conn().nativeExecute(QStringLiteral("DELETE FROM RADIOLOGY.tbUlResult WHERE IDNum = '2611001'"));
    // Both tables are emptied behind the loaded lists. From here a reload would show at once, as
    // the grid would shrink to two rows, while a list that keeps its old length proves that it was
    // not read again.
    conn().nativeExecute(QStringLiteral("DELETE FROM RADIOLOGY.tbXRResult WHERE IDNum = '2611001'"));
    radiology(ResultsTab::Xray);
    radiology(ResultsTab::Ultrasound);
    EXPECT_EQ(ultra->grid->Rows(), ultras + 1);
    EXPECT_EQ(xray->grid->Rows(), xrays + 1);
    // Button 0 is Refresh. It reads the list whatever the flag says, finds no results any more and
    // puts the empty layout back.
    ultra->cmdButtons[0]->click();
    EXPECT_EQ(ultra->grid->Rows(), 2);
    EXPECT_TRUE(ultra->grid->TextMatrix(1, 1).isEmpty());

    // Each later sub-tab loads on its first showing.
    for (ResultsTab t : {ResultsTab::CTScan, ResultsTab::Laboratory, ResultsTab::HeartStation}) {
        c->tabSSTab2->setCurrentIndex(int(t));
        // loadedFor is empty until a page has loaded, so a text here shows that turning to the
        // sub-tab was enough to load it.
        EXPECT_FALSE(c->pageOn(t)->loadedFor().isEmpty()) << int(t);
    }
}

TEST_F(ResultsTabTest, WithoutTheRightToViewResultsNothingLoadsAndEveryFlagStays)
{
    asNurse(QStringLiteral("N03"));
    // The chart is opened without asking for the results tab, so the turn to it on the next line
    // is a move of its own that can be refused.
    c = open(QStringLiteral("2611001"), QStringLiteral("100231"));
    c->tabSSTab1->setCurrentIndex(int(Tab::ViewResults));
    EXPECT_TRUE(messages->contains(QStringLiteral("Sorry you don't have access right to View Results!")));
    // The refused turn puts the chart back on the requests tab instead of leaving it on an empty
    // results tab.
    EXPECT_EQ(c->tabSSTab1->currentIndex(), int(Tab::SendRequests));
    // The flags have to stay true: a flag cleared without a load would mark the list as already
    // read, and it would stay empty at a later, permitted showing.
    for (int f : {chart::ReloadXrayResults, chart::ReloadUltraResults, chart::ReloadLabResults, chart::ReloadHeartResults})
        EXPECT_TRUE(core::ChartTabReloadFlags[f]) << f;
    EXPECT_TRUE(c->pageOn(ResultsTab::Xray)->loadedFor().isEmpty());
}

TEST_F(ResultsTabTest, AListThatFailsToLoadIsToldAndTriedAgainAtItsNextShowing)
{
    openResults();
    // Makes the statement that reads the CT list fail; the call with 0 after the showing switches
    // the failure off again, so the queries that follow work.
    conn().failStatement(1);
    radiology(ResultsTab::CTScan);
    conn().failStatement(0);
    EXPECT_TRUE(messages->last().text.startsWith(QStringLiteral("Error While Loading Results  ")));
    // The flag is cleared only by a load that succeeds. Cleared before the reading, it would keep
    // the list empty until someone pressed Refresh.
    EXPECT_TRUE(core::ChartTabReloadFlags[chart::ReloadCTResults]);
    // The detour over the x-ray sub-tab is needed because the CT sub-tab is still current;
    // selecting it again would be no new showing and would not retry the load.
    radiology(ResultsTab::Xray);
    RadiologyResultsPage* ct = radiology(ResultsTab::CTScan);
    EXPECT_FALSE(core::ChartTabReloadFlags[chart::ReloadCTResults]);
    EXPECT_EQ(ct->grid->Rows(), 1 + count(QStringLiteral("SELECT count(*) FROM RADIOLOGY.tbCTResult WHERE IDNum = '2611001'")));
}

// ---- Radiology lists, clicks and View ------------------------------------------

TEST_F(ResultsTabTest, TheRadiologyListsShowOneRowPerResultInTheirFormat)
{
    openResults();
    RadiologyResultsPage* xray = radiology(ResultsTab::Xray);
    ui::FlexGrid* g = xray->grid;
    EXPECT_EQ(g->Cols(), 9);
    EXPECT_EQ(g->TextMatrix(0, 2), QStringLiteral("Exam. Name               "));
    EXPECT_EQ(g->TextMatrix(0, 8), QStringLiteral("Interpretation"));
    // The column widths are compared with a tolerance of 15 units, not exactly.
    EXPECT_NEAR(g->ColWidth(2), 3015, 15);
    EXPECT_NEAR(g->ColWidth(8), 1515, 15);
    // Orders the results by newest date and then by highest request number, the order expected of
    // the list, so this record must be the one in grid row 1.
    db::Recordset newest = conn().native(QStringLiteral("SELECT * FROM RADIOLOGY.tbXRResult WHERE IDNum = '2611001'"
                                                        " ORDER BY ResultDate DESC, Requestnum DESC LIMIT 1"));
    EXPECT_EQ(g->TextMatrix(1, 1), newest.text(QStringLiteral("Requestnum")));
    EXPECT_EQ(g->TextMatrix(1, 8), newest.text(QStringLiteral("Interpretation")));
    // Columns 5, 6 and 7 hold the radiologist's last, first and middle name. The x-ray list leaves
    // column 7 empty while the ultrasound list fills it, which is why both are looked at.
    EXPECT_EQ(g->TextMatrix(1, 5), QStringLiteral("VILLARREAL"));
    EXPECT_TRUE(g->TextMatrix(1, 7).isEmpty()) << "the x-ray list reads no middle name";
    RadiologyResultsPage* ultra = radiology(ResultsTab::Ultrasound);
    EXPECT_EQ(ultra->grid->TextMatrix(1, 7), QStringLiteral("CRUZ"));

    // A result whose first field is empty does not make the next one
    // overwrite it: every result has its own row.
    const int before = g->Rows();
    // The date in 2099 sorts this result before all others, so it takes row 1 and the former
    // newest one moves to row 2. Its empty request number and its NULL interpretation must both
    // appear as empty cells.
    conn().nativeExecute(QStringLiteral("INSERT INTO RADIOLOGY.tbXRResult (Requestnum, IDNum, ItemCode, ResultDate, VerifiedDate,"
                                        " Interpretation) VALUES ('', '2611001', 'BABY', '2099-01-01 00:00:00',"
                                        " '2099-01-01 00:00:00', NULL)"));
    // The x-ray Refresh is clicked while the ultrasound sub-tab is current. click() needs an
    // enabled button, not a visible one.
    xray->cmdButtons[0]->click();
    EXPECT_EQ(g->Rows(), before + 1);
    EXPECT_TRUE(g->TextMatrix(1, 1).isEmpty());
    EXPECT_TRUE(g->TextMatrix(1, 8).isEmpty());
    EXPECT_EQ(g->TextMatrix(2, 1), newest.text(QStringLiteral("Requestnum")));
}

TEST_F(ResultsTabTest, ARowClickShowsItsDetailsAndInterpretationAndEnablesView)
{
    openResults();
    RadiologyResultsPage* xray = radiology(ResultsTab::Xray);
    // Button 2 is View. It stays off until a row with a result has been clicked, because only a
    // click tells it what to print.
    EXPECT_FALSE(xray->cmdButtons[2]->isEnabled());
    EXPECT_EQ(xray->values[0]->objectName(), QStringLiteral("lblXrayInfo_6"));
    clickRow(xray->grid, 1);
    const QString request = xray->grid->TextMatrix(1, 1);
    EXPECT_EQ(xray->values[0]->text(), request);
    EXPECT_EQ(xray->values[1]->text(), xray->grid->TextMatrix(1, 3));
    EXPECT_EQ(xray->values[2]->text(), xray->grid->TextMatrix(1, 4));
    EXPECT_EQ(xray->values[3]->text(), xray->grid->TextMatrix(1, 2));
    // The name is put together as last name, " , ", first name, a blank and the middle name. The
    // x-ray list has no middle name, so the text ends in that blank.
    EXPECT_EQ(xray->values[4]->text(), xray->grid->TextMatrix(1, 5) + " , " + xray->grid->TextMatrix(1, 6) + " ");
    EXPECT_TRUE(xray->values[5]->text().isEmpty()) << "No. of Films stays empty";
    EXPECT_EQ(xray->txtInterp->toPlainText(),
              conn().native(QStringLiteral("SELECT Interpretation FROM RADIOLOGY.tbXRResult WHERE Requestnum = ?"), {request})
                  .text(QStringLiteral("Interpretation")));
    EXPECT_TRUE(xray->cmdButtons[2]->isEnabled());

    // An ultrasound exam missing from the catalogue: details, no interpretation, View on.
    RadiologyResultsPage* ultra = radiology(ResultsTab::Ultrasound);
    // Looks for an ultrasound result whose item code has no match in the exam catalogue: the join
    // counts 0 for its request number. The last such row wins, and the check after the loop stops
    // the test when the data holds none.
    int uncatalogued = -1;
    for (int r = 1; r < ultra->grid->Rows(); ++r)
        if (count(QStringLiteral("SELECT count(*) FROM RADIOLOGY.tbUlResult u JOIN BUILD_FILE.tbCoultraExam e"
                                 " ON e.UltraexamID = u.ItemCode WHERE u.Requestnum = ?"),
                  {ultra->grid->TextMatrix(r, 1)}) == 0)
            uncatalogued = r;
    ASSERT_GT(uncatalogued, 0);
    clickRow(ultra->grid, uncatalogued);
    EXPECT_EQ(ultra->values[0]->objectName(), QStringLiteral("lblXrayInfo_17"));
    EXPECT_EQ(ultra->values[0]->text(), ultra->grid->TextMatrix(uncatalogued, 1));
    // The exam's details come from the list and appear all the same; the interpretation box stays
    // empty without the catalogue entry, and View is offered nevertheless.
    EXPECT_TRUE(ultra->txtInterp->toPlainText().isEmpty());
    EXPECT_TRUE(ultra->cmdButtons[2]->isEnabled());

    // The x-ray reload empties the other sub-tabs' boxes and turns their View off.
    xray->cmdButtons[0]->click();
    // The x-ray Refresh reaches beyond its own page. Whoever changes it has to keep in mind that a
    // selection made on the ultrasound sub-tab is gone afterwards.
    EXPECT_TRUE(ultra->values[0]->text().isEmpty());
    EXPECT_FALSE(ultra->cmdButtons[2]->isEnabled());
    EXPECT_FALSE(xray->cmdButtons[2]->isEnabled());

    // A click on an empty list empties the boxes and leaves View off.
    conn().nativeExecute(QStringLiteral("DELETE FROM RADIOLOGY.tbCTResult WHERE IDNum = '2611001'"));
    // The CT results were deleted before this first showing, so the list loads empty and row 1,
    // clicked next, is the blank row.
    RadiologyResultsPage* ct = radiology(ResultsTab::CTScan);
    clickRow(ct->grid, 1);
    EXPECT_TRUE(ct->values[0]->text().isEmpty());
    EXPECT_FALSE(ct->cmdButtons[2]->isEnabled());
}

TEST_F(ResultsTabTest, ViewStagesTheClickedResultAndShowsItsReport)
{
    openResults();
    RadiologyResultsPage* ultra = radiology(ResultsTab::Ultrasound);
    ASSERT_GE(ultra->grid->Rows(), 2);
    // An apostrophe in a name or an interpretation is sent as it is.
    conn().nativeExecute(QStringLiteral("UPDATE RADIOLOGY.tbUlResult SET Interpretation = 'No bleed in the baby''s head.',"
                                        " TelNum = NULL WHERE Requestnum = ?"),
                         {ultra->grid->TextMatrix(1, 1)});
    // The patient's name is taken from the chart's header box at the time of View, so the text set
    // here is the one expected in the staged row.
    c->txtPatient->setText(QStringLiteral("DELA ROSA ,BABY BOY O'NEIL"));
    clickRow(ultra->grid, 1);
    const ui::FlexGrid* g = ultra->grid;
    ultra->cmdButtons[2]->click();
    // View turns itself off once it has printed; the second View further down therefore needs its
    // own clickRow first.
    EXPECT_FALSE(ultra->cmdButtons[2]->isEnabled()) << "each View needs a fresh click";
    EXPECT_EQ(viewerTitles(), QStringList{QStringLiteral("ULTRASOUND Result")});
    ASSERT_TRUE(core::CurrentReport);
    // The parameters go in this order: section title, hospital name, hospital address, user and
    // admission. The last two are also the key under which the result was staged, so the report
    // can pick out its row.
    EXPECT_EQ(core::CurrentReport->parameterValues(),
              (QVariantList{"ULTRASOUND SECTION", core::HospitalSettings.Company.trimmed(), core::HospitalSettings.Address1.trimmed(),
                            "N01", "2611001"}));

    // Staging writes one row per user and admission, and the report reads from there. Most fields
    // come from the list's row and the chart's header, the others from the result table.
    db::Recordset staged = conn().native(QStringLiteral("SELECT * FROM RADIOLOGY.tbRadioResult WHERE UserID = 'N01' AND AdmNum = '2611001'"));
    ASSERT_EQ(staged.recordCount(), 1);
    EXPECT_EQ(staged.text(QStringLiteral("PatientName")), QStringLiteral("DELA ROSA ,BABY BOY O'NEIL"));
    // The doubled apostrophe in the UPDATE above is the SQL spelling of a single one. It must
    // arrive in the staging table single again, neither doubled nor cutting the statement short.
    EXPECT_EQ(staged.text(QStringLiteral("Interpretation")), QStringLiteral("No bleed in the baby's head."));
    EXPECT_EQ(staged.text(QStringLiteral("ExamName")), g->TextMatrix(1, 2));
    EXPECT_EQ(staged.text(QStringLiteral("ExamDate")), g->TextMatrix(1, 3)) << "the list's text, unchanged";
    // Here the last name is followed by ", ", whereas the box on the page shows " , " between the
    // same two names. The two formats are separate and both are checked.
    EXPECT_EQ(staged.text(QStringLiteral("Radiologist")), g->TextMatrix(1, 5) + ", " + g->TextMatrix(1, 6) + " " + g->TextMatrix(1, 7));
    EXPECT_EQ(staged.text(QStringLiteral("Sex")), c->txtSex->text());
    EXPECT_EQ(staged.text(QStringLiteral("TelNum")), QString()) << "a NULL is staged as the empty text";
    // The film number is staged twice, in two columns that must agree.
    EXPECT_EQ(staged.text(QStringLiteral("XrayNum")), staged.text(QStringLiteral("XrayNum2")));

    // A second View replaces the user's staged row; View without a result row
    // is silent and stages nothing new.
    clickRow(ultra->grid, 1);
    ultra->cmdButtons[2]->click();
    // Two Views by the same user leave one staged row, not two, so a report never prints an older
    // result along with the new one.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM RADIOLOGY.tbRadioResult WHERE UserID = 'N01'")), 1);
    closeViewers();
    clickRow(ultra->grid, 1);
    // The result disappears between the click and the View. The button is still on from the click,
    // but the print finds no row, so it shows neither a message nor a viewer and turns itself off.
    conn().nativeExecute(QStringLiteral("DELETE FROM RADIOLOGY.tbUlResult WHERE Requestnum = ?"), {g->TextMatrix(1, 1)});
    messages->clear();
    ultra->cmdButtons[2]->click();
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_TRUE(viewerTitles().isEmpty());
    EXPECT_FALSE(ultra->cmdButtons[2]->isEnabled());
}

TEST_F(ResultsTabTest, EveryViewTurnsItsButtonOffUntilTheNextClickOnARow)
{
    openResults();
    // One entry per sub-tab whose View is tried. A null table skips the last part of the loop, in
    // which the result is deleted before View is pressed.
    struct Case {
        ResultsTab tab;
        const char* table; // what the printed row is read from
    };
    const Case cases[] = {
        {ResultsTab::Xray, "RADIOLOGY.tbXRResult"},
        {ResultsTab::Ultrasound, "RADIOLOGY.tbUlResult"},
        {ResultsTab::CTScan, "RADIOLOGY.tbCTResult"},
        {ResultsTab::HeartStation, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.tab));
        c->tabSSTab2->setCurrentIndex(int(k.tab));
        ui::FlexGrid* g = nullptr;
        QPushButton* view = nullptr;
        // The radiology pages and the heart station have different classes and names for the same
        // two controls. They are reduced here to a grid and a View button, so the steps below are
        // written once.
        if (auto* r = qobject_cast<RadiologyResultsPage*>(c->pageOn(k.tab))) {
            g = r->grid;
            view = r->cmdButtons[2];
        } else {
            auto* h = qobject_cast<HeartStationPage*>(c->pageOn(k.tab));
            ASSERT_TRUE(h);
            g = h->mshflexHeart;
            view = h->cmdExitResultE[2];
        }
        // A click on a blank row leaves View off, so the list must hold a real result in row 1 for
        // the rest to mean anything.
        ASSERT_FALSE(g->TextMatrix(1, 1).isEmpty());
        EXPECT_FALSE(view->isEnabled());
        clickRow(g, 1);
        ASSERT_TRUE(view->isEnabled());
        view->click();
        EXPECT_FALSE(view->isEnabled()) << "a printed row is not printed again without a click";
        // Closes the viewer of the first print; otherwise the check for no viewer after the
        // deletion would still find it.
        closeViewers();
        clickRow(g, 1);
        EXPECT_TRUE(view->isEnabled()) << "a fresh click on the row offers View again";
        // A View that finds no result to print turns the button off too.
        if (k.table) {
            // The table name is put into the text with arg because SQL doesn't accept a bound
            // parameter in its place; the request number is bound. The row was clicked before the
            // deletion, so View is still on when it is pressed.
            conn().nativeExecute(QStringLiteral("DELETE FROM %1 WHERE Requestnum = ?").arg(QLatin1String(k.table)),
                                 {g->TextMatrix(1, 1)});
            messages->clear();
            view->click();
            EXPECT_TRUE(viewerTitles().isEmpty());
            EXPECT_FALSE(view->isEnabled());
        }
        closeViewers();
    }
}

// View prints the row last clicked, whose details are on screen, never a row
// the arrow keys made current since; Refresh turns View off until the next
// click.  One table over the three radiology lists and the heart station.
TEST_F(ResultsTabTest, ViewPrintsTheRowLastClickedNeverOneReachedByKeysAndRefreshTurnsItOff)
{
    openResults();
    auto stagedExam = [this] {
        db::Recordset staged =
            conn().native(QStringLiteral("SELECT * FROM RADIOLOGY.tbRadioResult WHERE UserID = 'N01' AND AdmNum = '2611001'"));
        return staged.recordCount() == 1 ? staged.text(QStringLiteral("ExamName")) : QStringLiteral("<none>");
    };
    // The arrow keys pressed until the current row is `row`.
    auto arrowTo = [](ui::FlexGrid* g, int row) {
        // The grid needs the focus for the key presses. The loop is limited to the number of rows,
        // so a key that doesn't move the row can't keep it running; the row actually reached is
        // returned and checked by the caller.
        g->setFocus();
        for (int i = g->Rows(); i > 0 && g->Row() != row; --i)
            QTest::keyClick(g, g->Row() > row ? Qt::Key_Up : Qt::Key_Down);
        return g->Row();
    };
    for (ResultsTab t : {ResultsTab::Xray, ResultsTab::Ultrasound, ResultsTab::CTScan}) {
        SCOPED_TRACE(int(t));
        RadiologyResultsPage* page = radiology(t);
        ui::FlexGrid* g = page->grid;
        // The last row is the one clicked and row 1 the one reached by keys, so the two are as far
        // apart as the list allows.
        const int last = g->Rows() - 1;
        ASSERT_FALSE(g->TextMatrix(last, 1).isEmpty());
        if (t == ResultsTab::Xray) {
            // With a single result the clicked row and the current row can't differ, and the
            // second half of the loop is skipped. The x-ray list must have two or more, so at
            // least one list goes through that half.
            ASSERT_GT(last, 1) << "the x-ray list tells the clicked row from the current one";
        }

        // Refresh after a click turns View off and empties the details.
        clickRow(g, last);
        ASSERT_TRUE(page->cmdButtons[2]->isEnabled());
        page->cmdButtons[0]->click();
        EXPECT_FALSE(page->cmdButtons[2]->isEnabled()) << "a reload turns View off until the next click";
        // Only the x-ray Refresh is checked for emptied detail boxes; for the other two lists the
        // loop asks only that View is off.
        if (t == ResultsTab::Xray) {
            EXPECT_TRUE(page->values[0]->text().isEmpty());
        }

        // The arrow keys move the current row off the row clicked: View
        // prints the row clicked, whose details are shown.
        if (last == 1)
            continue;
        // The Refresh above dropped the selection, so the row has to be clicked again before the
        // keys move away from it.
        clickRow(g, last);
        const QString shown = page->values[0]->text();
        // The two rows need different request numbers, otherwise printing the wrong one would go
        // unnoticed.
        ASSERT_NE(g->TextMatrix(last, 1), g->TextMatrix(1, 1));
        ASSERT_EQ(arrowTo(g, 1), 1);
        // viewPrint gives what View would print without printing it. It must name the clicked row,
        // with the blanks around its request number removed, although row 1 is now current.
        EXPECT_EQ(page->viewPrint().requestNumber, g->TextMatrix(last, 1).trimmed());
        page->cmdButtons[2]->click();
        EXPECT_EQ(page->values[0]->text(), shown);
        EXPECT_EQ(stagedExam(), g->TextMatrix(last, 2));
        EXPECT_FALSE(page->cmdButtons[2]->isEnabled());
        closeViewers();
    }

    // The heart station: the package clicked, the echocardiography row
    // reached by the keys; View prints the package's exams.
    auto* heart = sub<HeartStationPage>(ResultsTab::HeartStation);
    ui::FlexGrid* g = heart->mshflexHeart;
    // Row 0 is the heading, so -1 stands for not found and the checks after the loop ask for more
    // than 0.
    int echo = -1, package = -1;
    for (int r = 1; r < g->Rows(); ++r) {
        if (g->TextMatrix(r, 2) == QLatin1String("2D ECHOCARDIOGRAPHY WITH COLOR DOPPLER"))
            echo = r;
        if (g->TextMatrix(r, 2) == QLatin1String("NEONATAL CARDIAC PACKAGE"))
            package = r;
    }
    ASSERT_GT(echo, 0);
    ASSERT_GT(package, 0);
    clickRow(g, package);
    // The echocardiography row is now current while the package is the one clicked. Printing the
    // current row would open a single viewer; the two titles expected below can only come from the
    // package.
    ASSERT_EQ(arrowTo(g, echo), echo);
    heart->cmdExitResultE[2]->click();
    QStringList titles = viewerTitles();
    titles.sort();
    EXPECT_EQ(titles, (QStringList{"ECG Examination", "Echocardiographic Report"}));
    EXPECT_FALSE(heart->cmdExitResultE[2]->isEnabled());
    closeViewers();
}

TEST(RadiologyPrint, TheStagedValuesFollowTheirOrderAndTheDepartmentNumbers)
{
    // Each field gets a text of its own, so two values exchanged in the staging order would show.
    // Some texts carry blanks around them, which tells the trimmed fields from those passed on as
    // they are.
    RadiologyPrint p;
    p.patientName = QStringLiteral("P");
    p.hospitalNumber = QStringLiteral("H");
    p.attendingDoctor = QStringLiteral("AD");
    p.examName = QStringLiteral("E");
    p.civilStatus = QStringLiteral("CS");
    p.age = QStringLiteral("A");
    p.sex = QStringLiteral("M");
    p.admission = QStringLiteral(" 2611001 ");
    p.room = QStringLiteral("R");
    p.examDate = QStringLiteral("D");
    p.radiologist = QStringLiteral("SY, KATHERINE ");
    p.address = QStringLiteral("ADDR");
    p.user = QStringLiteral("N01 ");
    // A record built by hand from column names and one row, so the function can be tried without a
    // database. TelNum is a null value on purpose.
    const db::Recordset row({"XrayNum", "Interpretation", "TelNum", "ControlNum", "Radiologist2", "Remarks", "RadCode",
                             "Radiologist3", "Radiologist4"},
                            {{" X1 ", "I", QVariant(), "C", "R2", "RM", " R01 ", "R3", "R4"}});
    // Of the 24 values, the film number " X1 " stands at index 8 and again at 15, both with their
    // blanks. The null TelNum becomes an empty text at 14, index 20 is empty, and " R01 " arrives
    // trimmed as "R01" at 21. Admission and user keep their blanks.
    const QVariantList v = radiologyStagingValues(p, row);
    EXPECT_EQ(v, (QVariantList{"P", "H", "AD", "E", "CS", "A", "M", " 2611001 ", " X1 ", "R", "D", "I", "SY, KATHERINE ", "ADDR",
                               "", " X1 ", "C", "N01 ", "R2", "RM", "", "R01", "R3", "R4"}));
    // With trimResult set, the film number at index 8 loses its blanks: " X1 " becomes "X1".
    p.trimResult = true;
    EXPECT_EQ(radiologyStagingValues(p, row)[8], QStringLiteral("X1"));
    // The two numberings run opposite ways: ultrasound is 3 as print kind and "2" as component
    // kind, the CT scan 2 and "3". Using one for the other would exchange the two departments.
    EXPECT_EQ(int(radiologyDepartment(ResultsTab::Ultrasound).printKind), 3);
    EXPECT_EQ(int(radiologyDepartment(ResultsTab::CTScan).printKind), 2);
    EXPECT_EQ(QLatin1String(radiologyDepartment(ResultsTab::Ultrasound).componentKind), QLatin1String("2"));
    EXPECT_EQ(QLatin1String(radiologyDepartment(ResultsTab::CTScan).componentKind), QLatin1String("3"));
}

// ---- Laboratory -------------------------------------------------------------------

TEST_F(ResultsTabTest, TheLaboratoryListIsColouredBySection)
{
    // Three sections: one coloured, one spelt otherwise, one with blanks around it.
    conn().nativeExecute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoLabSection VALUES ('MC2', 'MICROBIOLOGY'), ('HM2', ' HEMATOLOGY ')"));
    // Two existing results are moved to the sections just added, before the chart is opened, so
    // the first load of the list already shows them.
    conn().nativeExecute(QStringLiteral("UPDATE LABORATORY.tbLabResult SET SectionID = 'MC2' WHERE IDNum = '2611002' AND LabExamID = 'ABG'"));
    conn().nativeExecute(QStringLiteral("UPDATE LABORATORY.tbLabResult SET SectionID = 'HM2' WHERE IDNum = '2611002' AND LabExamID = 'PLT'"));
    openResults(QStringLiteral("2611002"), QStringLiteral("100245"));
    auto* lab = sub<LabResultsPage>(ResultsTab::Laboratory);
    ui::FlexGrid* g = lab->mshflexLab;
    EXPECT_EQ(g->Cols(), 7);
    EXPECT_EQ(g->TextMatrix(0, 6), QStringLiteral("Reference"));
    EXPECT_EQ(g->Rows(), 1 + count(QStringLiteral("SELECT count(*) FROM LABORATORY.tbLabResult WHERE IDNum = '2611002'")));
    QSet<QString> seen;
    for (int r = 1; r < g->Rows(); ++r) {
        const QString section = g->TextMatrix(r, 5);
        // For MICROBIOLOGY the missing colour is written out here; for the other sections the
        // expected colour comes from labSectionColour, whose own values are pinned by the checks
        // at the end of the test.
        const QColor expected = section == QLatin1String("MICROBIOLOGY") ? QColor() : labSectionColour(section);
        seen.insert(section);
        // The first and the last data column are compared, which shows that the colour covers the
        // whole row. A section without a colour leaves the cells white.
        for (int col : {1, 6})
            EXPECT_EQ(g->cellBackColor(r, col), expected.isValid() ? expected : QColor(Qt::white)) << section.toStdString();
    }
    // Makes sure the loop above really met each of these sections; a section absent from the data
    // would otherwise pass untested.
    for (const char* s : {"BLOOD CHEMISTRY", "HEMATOLOGY", "SEROLOGY", "HISTOPATHOLOGY", "MICBIOLOGY", "BLOOD BANK", "VIROLOGY",
                          "CLINICAL MICROSCOPY", "MICROBIOLOGY", " HEMATOLOGY "})
        EXPECT_TRUE(seen.contains(QLatin1String(s))) << s;
    // Blanks around the name are ignored when the colour is chosen, though the grid cell keeps
    // them. Upper and lower case are not ignored: "hematology" has no colour.
    EXPECT_EQ(labSectionColour(QStringLiteral(" HEMATOLOGY ")), QColor(255, 128, 128));
    EXPECT_EQ(labSectionColour(QStringLiteral("MICBIOLOGY")), QColor(128, 255, 128));
    EXPECT_FALSE(labSectionColour(QStringLiteral("hematology")).isValid());
    EXPECT_TRUE(lab->cmdTabular->isEnabled());
}

TEST_F(ResultsTabTest, TheViewerGetsTheSelectedRowInItsPropertyOrder)
{
    openResults();
    auto* lab = sub<LabResultsPage>(ResultsTab::Laboratory);
    EXPECT_FALSE(lab->cmdLabView[0]->isEnabled());
    clickRow(lab->mshflexLab, 3);
    ASSERT_TRUE(lab->cmdLabView[0]->isEnabled());
    // Both texts are copied now, because the checks further down compare with them after other
    // rows have become current and other views have been opened.
    const QString request = lab->mshflexLab->TextMatrix(3, 1);
    const QString slip = lab->mshflexLab->TextMatrix(3, 6);
    lab->cmdLabView[0]->click();
    components::Labresultviewer& v = *components::LabResultViewer;
    // shown() lists the properties in the order in which they were set before the viewer was
    // displayed, so the test pins the order as well as the values.
    EXPECT_EQ(v.shown(), (QStringList{"CSNumber", "REQUESTNUM", "AutoPrint", "ViewMode", "SQLConnection", "HospitalNumber",
                                      "IDNumber", "RoomNumber", "Patientname", "Age", "Sex", "Status", "UserID", "StationID"}));
    EXPECT_EQ(v.CSNumber(), slip);
    EXPECT_EQ(v.REQUESTNUM(), request);
    EXPECT_TRUE(v.AutoPrint()) << "N01 holds right 16";
    EXPECT_EQ(v.ViewMode(), 0);
    // Compares addresses: the viewer must work on the chart's own connection, not on a second one.
    EXPECT_EQ(v.SQLConnection(), &conn());
    EXPECT_EQ(v.IDNumber(), QStringLiteral("2611001"));
    EXPECT_EQ(v.StationID(), QStringLiteral("ER"));
    EXPECT_TRUE(viewerTitles().contains(QStringLiteral("Laboratory Results")));

    // The second button opens the whole charge slip: the slip number stays, the request number is
    // sent empty and nothing is printed automatically, even with the printing right.
    lab->cmdLabView[1]->click();
    EXPECT_EQ(v.CSNumber(), slip);
    EXPECT_TRUE(v.REQUESTNUM().isEmpty());
    EXPECT_FALSE(v.AutoPrint());

    // Without right 16 the exam is shown, not printed.
    core::EnablePrintButton = false;
    lab->cmdLabView[0]->click();
    EXPECT_FALSE(v.AutoPrint());

    // The charge slip and the exam of one and the same row: the row clicked,
    // not one the keys made current since.
    core::EnablePrintButton = true;
    clickRow(lab->mshflexLab, 3);
    lab->mshflexLab->setFocus();
    // One press of the Up key moves the current row from 3 to 2 without a click. The next View
    // must still send both the slip and the request of row 3.
    QTest::keyClick(lab->mshflexLab, Qt::Key_Up);
    ASSERT_EQ(lab->mshflexLab->Row(), 2);
    lab->cmdLabView[0]->click();
    EXPECT_EQ(v.CSNumber(), slip.trimmed());
    EXPECT_EQ(v.REQUESTNUM(), request.trimmed());

    // A reload forgets the selection; back from the tabular layout the
    // buttons stay off until a row is clicked.
    lab->cmdExitResultL[1]->click();
    // Button 1 of this group reloads the list. The remembered row may no longer exist or may have
    // moved afterwards, so the selection is dropped and the views are turned off.
    EXPECT_FALSE(lab->cmdLabView[0]->isEnabled());
    EXPECT_TRUE(lab->selectedReference().isEmpty());
    lab->cmdTabular->click();
    // isHidden tells whether the list itself was hidden; unlike isVisible, it doesn't depend on
    // the chart's window being on screen. The button's caption names the layout that the next
    // click leads to.
    EXPECT_TRUE(lab->mshflexLab->isHidden());
    EXPECT_EQ(lab->cmdTabular->text(), QStringLiteral("View Complete List"));
    lab->cmdTabular->click();
    EXPECT_EQ(lab->cmdTabular->text(), QStringLiteral("View Tabular Format"));
    EXPECT_FALSE(lab->cmdLabView[0]->isEnabled());
    // With a row selected, the tabular layout turns the views off only for as long as it is shown;
    // going back turns them on again, since the selection itself was kept.
    clickRow(lab->mshflexLab, 1);
    lab->cmdTabular->click();
    EXPECT_FALSE(lab->cmdLabView[1]->isEnabled());
    lab->cmdTabular->click();
    EXPECT_TRUE(lab->cmdLabView[1]->isEnabled());
}

// A result without a request number is a row like any other: clicked, it
// is selected, its charge slip taken and both views offered; ignored, View
// would open the row clicked before.
TEST_F(ResultsTabTest, ALabRowWithoutARequestNumberIsSelectedLikeAnyOther)
{
    // The highest ResultSeq picks exactly one result of the baby. The change is made before the
    // chart opens, so the first load already contains the row without a number.
    conn().nativeExecute(QStringLiteral("UPDATE LABORATORY.tbLabResult SET Requestnum = NULL, Reference = 'CS-NONUM'"
                                        " WHERE ResultSeq = (SELECT MAX(ResultSeq) FROM LABORATORY.tbLabResult WHERE IDNum = '2611001')"));
    openResults();
    auto* lab = sub<LabResultsPage>(ResultsTab::Laboratory);
    ui::FlexGrid* g = lab->mshflexLab;
    int bare = -1;
    // The row is looked up by its charge slip in column 6, as its request number reads as empty
    // and can't identify it.
    for (int r = 1; r < g->Rows() && bare < 0; ++r)
        if (g->TextMatrix(r, 6) == QLatin1String("CS-NONUM"))
            bare = r;
    ASSERT_GT(bare, 0);
    EXPECT_EQ(g->TextMatrix(bare, 1), QString()) << "a null reads as empty";
    const int other = bare == 1 ? 2 : 1;
    // Another row is selected first. If the click on the bare row were ignored, this selection
    // would remain and its slip would show up in the checks below.
    clickRow(g, other);
    ASSERT_NE(lab->selectedReference(), QStringLiteral("CS-NONUM"));
    clickRow(g, bare);
    EXPECT_EQ(lab->selectedReference(), QStringLiteral("CS-NONUM"));
    for (QPushButton* b : lab->cmdLabView)
        EXPECT_TRUE(b->isEnabled());
    components::Labresultviewer& v = *components::LabResultViewer;
    lab->cmdLabView[0]->click();
    EXPECT_EQ(v.CSNumber(), QStringLiteral("CS-NONUM"));
    EXPECT_EQ(v.REQUESTNUM(), QString());
    lab->cmdLabView[1]->click();
    EXPECT_EQ(v.CSNumber(), QStringLiteral("CS-NONUM"));
}

// The chart turned to another baby whose laboratory list cannot be read
// keeps nothing of the baby before: neither his list nor his results by
// date, and the tabular layout is no longer offered.
TEST_F(ResultsTabTest, ALabListThatFailsForAnotherBabyLeavesNothingOfTheBabyBefore)
{
    openResults();
    auto* lab = sub<LabResultsPage>(ResultsTab::Laboratory);
    ASSERT_TRUE(lab->cmdTabular->isEnabled());
    // The results by date must be filled for the first baby, or finding them empty at the end
    // would prove nothing.
    ASSERT_GT(lab->mshflexLabTabular->Rows(), 3);
    // Leaves the laboratory before the next baby is opened, so that baby's laboratory list is not
    // read until the sub-tab is shown again, when the failure is in place.
    radiology(ResultsTab::Xray);
    openResults(QStringLiteral("2611002"), QStringLiteral("100245"));
    conn().failStatement(1);
    sub<LabResultsPage>(ResultsTab::Laboratory);
    conn().failStatement(0);
    EXPECT_TRUE(messages->last().text.startsWith(QStringLiteral("Error While Loading Laboratory Results  ")));
    // The failed load puts the empty layout back, a heading and one blank row, instead of leaving
    // the earlier list standing.
    EXPECT_EQ(lab->mshflexLab->Rows(), 2);
    EXPECT_EQ(lab->mshflexLab->TextMatrix(1, 1), QString());
    EXPECT_FALSE(lab->cmdTabular->isEnabled());
    ui::FlexGrid* t = lab->mshflexLabTabular;
    // Goes over the cells below the fixed rows only: the headings may stay, the results may not.
    for (int r = t->FixedRows(); r < t->Rows(); ++r)
        for (int col = 0; col < t->Cols(); ++col)
            EXPECT_EQ(t->TextMatrix(r, col), QString()) << r << "," << col;
}

TEST_F(ResultsTabTest, TheTabularLayoutOffersTheGraphOfAnExamRow)
{
    openResults();
    auto* lab = sub<LabResultsPage>(ResultsTab::Laboratory);
    lab->cmdTabular->click();
    ui::FlexGrid* t = lab->mshflexLabTabular;
    ASSERT_GT(t->Rows(), 3);
    // The first character of column 0 tells the two kinds of row apart: exam names are written
    // with a leading blank, section names without.
    EXPECT_FALSE(t->TextMatrix(1, 0).startsWith(' ')) << "row 1 is a section row";
    // A click on a section row asks nothing, as there is no exam to draw a graph of.
    clickRow(t, 1, 0);
    EXPECT_TRUE(messages->shown().empty());
    int exam = -1;
    for (int r = 2; r < t->Rows() && exam < 0; ++r)
        if (t->TextMatrix(r, 0) == QLatin1String(" TOTAL SERUM BILIRUBIN"))
            exam = r;
    ASSERT_GT(exam, 0);
    // Two results of the day in one cell.
    bool both = false;
    // The day columns run from 2 to Cols() - 2: columns 0 and 1 hold the exam and its normal
    // values, the last one the exam code.
    for (int col = 2; col < t->Cols() - 1; ++col)
        both = both || t->TextMatrix(exam, col) == QLatin1String("9.2, 10.5");
    EXPECT_TRUE(both);
    // The answer is laid down before the click, because the question is asked while the click is
    // being handled.
    messages->answer(msg::Answer::Yes);
    clickRow(t, exam, 0);
    EXPECT_EQ(messages->last().text, QStringLiteral("View Graph?"));
    EXPECT_EQ(messages->last().title, QStringLiteral("Message"));
    EXPECT_EQ(messages->last().icon, msg::Icon::None);
    ASSERT_TRUE(core::CurrentReport);
    // The graph is asked for by admission and exam code, not by the exam name shown in the row.
    EXPECT_EQ(core::CurrentReport->parameterValues(), (QVariantList{"2611001", "TSB"}));
}

// The results by date read straight from the procedure's result give the
// grid its values would give: texts repeated row after row, a section
// written twice with a trailing blank, numbers stored as texts, integers and
// reals, a result that is no number, a date-time written as a day only and
// one in another form and one that is no date-time at all.
TEST_F(ResultsTabTest, TheTabularGridIsTheLayoutOfTheProceduresValues)
{
    // An admission of its own, filled only with the results below, so no seeded result gets into
    // the comparison.
    const QString adm = QStringLiteral("2611077");
    const struct {
        const char *exam, *section;
        QVariant result;
        const char *normal, *when;
    } results[] = {
        {"TSB", "CHE", 9.25, "1 - 10", "2026-03-01 08:00:00"},
        {"TSB", "CHE", 10, "1 - 10", "2026-03-01 20:00:00"},
        {"TSB", "CHE", QStringLiteral("7.5"), " 1 - 10 ", "2026-03-02 08:00:00"},
        {"TSB", "CH2", QStringLiteral("abc"), "1 - 10", "2026-03-03 08:00:00"},
        {"TSB", "CHE", -0.5, nullptr, "2026-03-03"},
        {"HGB", "HEM", 0.25, "14 - 22", "2026-03-04 23:59:59"},
        {"HGB", "HEM", 0.25, "14 - 22", "2026-03-02 8:00"},
        {"HGB", "HEM", 3, "14 - 22", "2026-03-02T09:00:00"},
        {"HGB", "HEM", 1e21, "14 - 22", "2026-03-04 07:00:00"},
        {"PLT", "HEM", 250, "", "2026-03-02 08:00:00"},
    };
    // CH2 has the same name as blood chemistry but for a trailing blank. Between results of CHE it
    // tests how the sections are told apart.
    conn().nativeExecute(QStringLiteral("INSERT OR IGNORE INTO BUILD_FILE.tbCoLabSection VALUES ('CH2', 'BLOOD CHEMISTRY ')"));
    for (const auto& r : results)
        conn().nativeExecute(QStringLiteral("INSERT INTO LABORATORY.tbLabResult (Requestnum, IDNum, LabExamID, SectionID, Result,"
                                            " NormalValue, ResultDate, VerifiedDate) VALUES ('R1', ?, ?, ?, ?, ?, ?, ?)"),
                             {adm, QLatin1String(r.exam), QLatin1String(r.section), r.result,
                              r.normal ? QVariant(QLatin1String(r.normal)) : db::Null(), QLatin1String(r.when),
                              QStringLiteral("2026-03-05 00:00:00")});

    // The layout of the values as the result gives them, one by one.
    int days = 0;
    QDateTime start;
    const db::Recordset d = conn().call(QStringLiteral("STATION..sp_Nurse_GetPatient_LabResult_MaxCol"), {adm});
    ASSERT_FALSE(d.eof());
    days = static_cast<qint16>(d.integer(QStringLiteral("maxcol")));
    start = d.dateTime(QStringLiteral("StartDate"));
    const db::Recordset v = conn().call(QStringLiteral("STATION..sp_Nurse_GetPatient_LabResult_NormalValues"), {adm});
    ASSERT_EQ(v.recordCount(), int(std::size(results)));
    std::vector<LabResultRow> rows;
    for (int r = 0; r < v.recordCount(); ++r) {
        // A text that can't be read as a date-time gives an invalid value here and is passed on as
        // a null date, so such a result belongs to no day column.
        const QDateTime when = v.value(r, 3).toDateTime();
        rows.push_back({v.value(r, 0).toString(), v.value(r, 1).toString(), v.value(r, 2), when.isValid() ? when.date() : QDate(),
                        v.value(r, 4), v.value(r, 5).toString()});
    }
    // The reference grid: layOutLabResults gets each value converted one at a time through
    // QVariant. Load_Results below has to reach the same cells from the procedure's result on its
    // own.
    const LabTabularLayout expected = layOutLabResults(days, start, rows);

    ui::FlexGrid grid;
    clsLaboratoryTabularFormat f;
    // The admission has to be set before Load_Results, which takes no other hint of whose results
    // to read.
    f.AdmissionNumber = adm;
    f.Load_Results(&grid);
    ASSERT_EQ(grid.Rows(), expected.rows);
    ASSERT_EQ(grid.Cols(), expected.cols);
    for (int r = 0; r < expected.rows; ++r)
        for (int c = 0; c < expected.cols; ++c)
            EXPECT_EQ(grid.TextMatrix(r, c), expected.text(r, c)) << r << "," << c;
    // The fixture reaches what it means to: a text result, a cell of two, a
    // number past 15 digits (written out, never in the exponent form), the
    // same exam in a second section row.
    bool two = false, long21 = false;
    // Looks for the special cases in the reference layout itself. Without this, a change of the
    // data could make both grids agree on a simpler case and the test would still pass.
    for (int r = 1; r < expected.rows; ++r)
        for (int c = 2; c < expected.cols; ++c) {
            two = two || expected.text(r, c).contains(QLatin1String(", "));
            // 1e21 has to appear as a 1 followed by 21 zeros.
            long21 = long21 || expected.text(r, c).contains(QLatin1String("1000000000000000000000"));
        }
    EXPECT_TRUE(two);
    EXPECT_TRUE(long21);
    // Four days, from 1 to 4 March, plus the three columns for exam, normal values and exam code.
    EXPECT_EQ(expected.cols, 4 + 3);
}

// The layout on a small fixture.
LabResultRow row(const char* section, const char* exam, const char* normal, const char* day, QVariant result, const char* code)
{
    // The time in the text is needed only for parsing; the row keeps the date alone. A null normal
    // value becomes a null QVariant, which differs from an empty text.
    return {QLatin1String(section), QLatin1String(exam), normal ? QVariant(QLatin1String(normal)) : QVariant(),
            QDateTime::fromString(QLatin1String(day), QStringLiteral("yyyy-MM-dd HH:mm")).date(), result, QLatin1String(code)};
}

TEST(LabTabular, LaysSectionsExamsAndDaysOut)
{
    const QDateTime start(QDate(2026, 3, 1), QTime(0, 0));
    const std::vector<LabResultRow> rows = {
        row("HEMATOLOGY ", "HEMOGLOBIN", "14 - 22", "2026-03-01 08:00", 16.5, "HGB"),
        row("HEMATOLOGY", "HEMOGLOBIN", " 14 - 22 ", "2026-03-01 20:00", 15.0, "HGB"),
        row("HEMATOLOGY", "HEMOGLOBIN", "14 - 22", "2026-03-03 08:00", -0.5, "HGB"),
        row("HEMATOLOGY", "PLATELETS", nullptr, "2026-03-03 08:00", 250, "PLT"),
        row("BLOOD CHEMISTRY", "PLATELETS", "x", "2026-03-09 08:00", 0.25, "PLT2"), // a day outside the columns
    };
    // Four days from 1 March give 4 + 3 = 7 columns. The rows are one heading, two sections and
    // three exams, six in all: "HEMATOLOGY " and " 14 - 22 " are taken without their outer blanks
    // and open no rows of their own.
    const LabTabularLayout l = layOutLabResults(4, start, rows);
    EXPECT_EQ(l.cols, 7);
    EXPECT_EQ(l.rows, 6);
    const QStringList header{"             EXAMINATION", "NORMAL VALUES", "03/01/26", "03/02/26", "03/03/26", "03/04/26", ""};
    EXPECT_EQ(l.cells[0], header);
    EXPECT_EQ(l.cells[1], (QStringList{"HEMATOLOGY", "", "", "", "", "", ""}));
    // The two results of 1 March share a cell in the order of the rows, 16.5 and 15.0 written as
    // "16.5, 15". The value -0.5 loses its leading zero and becomes "-.5".
    EXPECT_EQ(l.cells[2], (QStringList{" HEMOGLOBIN", "14 - 22", "16.5, 15", "", "-.5", "", "HGB"}));
    EXPECT_EQ(l.cells[3], (QStringList{" PLATELETS", "", "", "", "250", "", "PLT"}));
    EXPECT_EQ(l.cells[4], (QStringList{"BLOOD CHEMISTRY", "", "", "", "", "", ""}));
    // The result of 9 March lies outside the columns for 1 to 4 March. Its exam keeps its row,
    // normal value and code, but no day cell is filled.
    EXPECT_EQ(l.cells[5], (QStringList{" PLATELETS", "x", "", "", "", "", "PLT2"}));
    // A day on which no exam has a result gets width 0, here 2 and 4 March, so the column exists
    // but isn't seen. The code column is hidden the same way and still serves the graph.
    EXPECT_EQ(l.widths, (std::vector<int>{3500, 2000, 800, 0, 800, 0, 0}));
    EXPECT_TRUE(l.coloured);
    EXPECT_EQ(labResultText(0.25), QStringLiteral(".25"));
    EXPECT_EQ(labResultText(0.00005), QStringLiteral(".00005")) << "never the exponent form";
    EXPECT_EQ(labResultText(1234567.5), QStringLiteral("1234567.5"));
    EXPECT_EQ(labResultText(QVariant()), QString());
}

TEST(LabTabular, EdgeLayouts)
{
    // One input per entry with the size and texts expected. row2Filled tells whether row 2, the
    // first exam row, carries a name.
    struct Case {
        const char* name;
        int days;
        QDateTime start;
        std::vector<LabResultRow> rows;
        int cols, rowCount;
        QString dayHeader; // row 0, column 2
        bool row2Filled;
    };
    const QDateTime start(QDate(2026, 3, 1), QTime(0, 0));
    const std::vector<LabResultRow> one{row("SEROLOGY", "HBSAG", "< 1", "2026-03-01 09:00", 0.2, "HBSA")};
    // Columns are always the days plus 3, and even without results there are three rows. An
    // invalid start and a start of 1 January 2000 both count as no date: the columns are laid out,
    // but the day headings stay empty.
    const Case cases[] = {
        {"no results", 3, start, {}, 6, 3, "", false},
        {"no first row", 0, QDateTime(), one, 3, 3, "", true},
        {"start written 01/01/00", 2, QDateTime(QDate(2000, 1, 1), QTime(0, 0)), one, 5, 3, "", true},
        {"one result", 1, start, one, 4, 3, "03/01/26", true},
    };
    for (const Case& k : cases) {
        const LabTabularLayout l = layOutLabResults(k.days, k.start, k.rows);
        EXPECT_EQ(l.cols, k.cols) << k.name;
        EXPECT_EQ(l.rows, k.rowCount) << k.name;
        EXPECT_EQ(l.text(0, 2) == k.dayHeader || k.cols < 3, true) << k.name;
        EXPECT_EQ(!l.text(2, 0).isEmpty(), k.row2Filled) << k.name;
        // With one exam row at most, an empty cell in row 2 means that the whole day is empty, so
        // its width must be 0. In the case starting in 2000 the result of 2026 falls outside both
        // days and both columns are hidden.
        for (int c = 2; c < l.cols - 1; ++c)
            if (l.text(2, c).isEmpty()) {
                EXPECT_EQ(l.widths[size_t(c)], 0) << k.name << " column " << c;
            }
    }
}

// ---- Heart station ----------------------------------------------------------------

TEST(HeartTemplates, FormLettersChooseTheirTemplates)
{
    // A form letter and the reports it opens, each as file and window caption, in the order in
    // which they are expected.
    struct Case {
        const char* letter;
        std::vector<std::pair<QString, QString>> templates;
    };
    const Case cases[] = {
        {"A", {{"Exam_2DEcho_Adult.rpt", "Echocardiographic Report"}}},
        {"C", {{"Carotid.rpt", "Carotid Examination"}, {"Carotid2.rpt", "Carotid Examination"}}},
        {"F", {{"Carotid.rpt", "Carotid Examination"}, {"Carotid2.rpt", "Carotid Examination"}}},
        {"D", {{"ArterialLower.rpt", "Arterial Lower Evaluation"}, {"ArterialLower2.rpt", "Arterial Duplex Scan"}}},
        {"E", {{"ArterialUpper.rpt", "Arterial Evaluation"}, {"ArterialUpper2.rpt", "Arterial Duplex Scan"}}},
        {"M", {{"Transcranial.rpt", "Transcranial Ultrasonography"}}},
        {"L", {{"VenousLower.rpt", "VenousLower"}}},
        {"N", {}}, {"T", {}}, {"a", {}}, {"", {}}, {"AB", {}},
    };
    QSet<QString> files;
    for (const Case& k : cases) {
        std::vector<std::pair<QString, QString>> got;
        // The names are copied into pairs of strings so the whole list is compared at once:
        // number, order, file and caption. A lower-case letter, an empty text or two letters
        // together must give an empty list.
        for (const HeartTemplate& t : heartTemplates(QLatin1String(k.letter)))
            got.emplace_back(QLatin1String(t.file), QLatin1String(t.caption));
        EXPECT_EQ(got, k.templates) << k.letter;
    }
    for (char l = 'A'; l <= 'L'; ++l)
        for (const HeartTemplate& t : heartTemplates(QString(QChar(l)))) {
            // A set counts a file once, so the two carotid forms, which C and F share, add two
            // files and not four.
            files.insert(QLatin1String(t.file));
            // The file must really lie in the source tree's report folder; a misspelt name would
            // otherwise show only when somebody prints that form.
            EXPECT_TRUE(QFile::exists(QStringLiteral(NURSE_SOURCE_DIR "/Reports/") + QLatin1String(t.file))) << t.file;
        }
    EXPECT_EQ(files.size(), 14);
}

TEST_F(ResultsTabTest, HeartStationViewPrintsTheClickedRowsFormAndAPackageExamByExam)
{
    openResults();
    auto* heart = sub<HeartStationPage>(ResultsTab::HeartStation);
    ui::FlexGrid* g = heart->mshflexHeart;
    EXPECT_EQ(g->Cols(), 8);
    EXPECT_EQ(g->TextMatrix(0, 5), QStringLiteral("FORM "));
    // Gives the first row whose cell in the column equals the text exactly, or -1. Callers check
    // for more than 0, as row 0 is the heading.
    auto rowOf = [g](int col, const QString& text) {
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, col) == text)
                return r;
        return -1;
    };
    const int echo = rowOf(2, QStringLiteral("2D ECHOCARDIOGRAPHY WITH COLOR DOPPLER"));
    const int package = rowOf(2, QStringLiteral("NEONATAL CARDIAC PACKAGE"));
    ASSERT_GT(echo, 0);
    ASSERT_GT(package, 0);

    clickRow(g, echo);
    EXPECT_EQ(heart->lblHEart[6]->text(), g->TextMatrix(echo, 1));
    EXPECT_EQ(heart->lblHEart[11]->text(), g->TextMatrix(echo, 7));
    // The last argument chooses between two parameter lists. For a single exam there are 15
    // values, starting with the hospital's address and then the request number; for an exam of a
    // package there are 11, starting with the request number.
    const QVariantList fromView = heart->heartValues(QStringLiteral("A"), QStringLiteral("R1"), false);
    ASSERT_EQ(fromView.size(), 15);
    EXPECT_EQ(fromView[0], core::HospitalSettings.Address1);
    EXPECT_EQ(fromView[1], QStringLiteral("R1"));
    EXPECT_EQ(fromView[6], g->TextMatrix(echo, 6));
    const QVariantList fromPackage = heart->heartValues(QStringLiteral("A"), QStringLiteral("R1"), true);
    ASSERT_EQ(fromPackage.size(), 11);
    EXPECT_EQ(fromPackage[0], QStringLiteral("R1"));
    EXPECT_EQ(fromPackage[9], g->TextMatrix(echo, 7));
    heart->cmdExitResultE[2]->click();
    EXPECT_EQ(viewerTitles(), QStringList{QStringLiteral("Echocardiographic Report")});
    // Looks into the finished report for a finding of this result, which shows that the form was
    // filled with data and not merely opened.
    EXPECT_TRUE(core::CurrentReport->text().contains(QStringLiteral("patent ductus")));
    EXPECT_FALSE(heart->cmdExitResultE[2]->isEnabled());
    closeViewers();

    // The package: its members with a form letter each open their report.
    clickRow(g, package);
    heart->cmdExitResultE[2]->click();
    QStringList titles = viewerTitles();
    titles.sort();
    EXPECT_EQ(titles, (QStringList{"ECG Examination", "Echocardiographic Report"}));
    closeViewers();

    // Refresh empties the details and turns View off.
    clickRow(g, echo);
    // In this button group 1 is Refresh and 2 is View.
    heart->cmdExitResultE[1]->click();
    EXPECT_TRUE(heart->lblHEart[6]->text().isEmpty());
    EXPECT_FALSE(heart->cmdExitResultE[2]->isEnabled());
}

// Each field of the heart station's procedure in its own column, under its
// heading, a NULL as an empty cell; a click shows each column in its box.
TEST_F(ResultsTabTest, TheHeartListPutsEachFieldOfItsProcedureInItsColumn)
{
    openResults();
    // One result read by nobody: its cardiologist is NULL.
    conn().nativeExecute(QStringLiteral("UPDATE STATION.tbNurseDeptResult SET DoctorID = NULL WHERE IDNum = '2611001'"
                                        " AND RevenueID = 'HS' AND ItemID = 'ECG'"));
    auto* heart = sub<HeartStationPage>(ResultsTab::HeartStation);
    ui::FlexGrid* g = heart->mshflexHeart;
    // The same procedure the list is built from, called for the admission in the chart's header,
    // so each cell can be compared with the field it came from.
    const db::Recordset rs = conn().call(QStringLiteral("STATION..Nurse_GetHrt"), {c->txtId->text()});
    ASSERT_GE(rs.recordCount(), 2);
    ASSERT_EQ(g->Rows(), rs.recordCount() + 1);
    const char* const fields[] = {"Request No.", "EXAMINATION NAME", "TRANS. DATE", "RESULT DATE", "Form", "ATTN. DOCTOR",
                                  "CARDIOLOGIST"};
    const char* const headings[] = {"Trans. No ", "Exam. Name               ", "Trans. Date        ", "Result Date       ",
                                    "FORM ", "ATTN. DOCTOR             ", "CARDIOLOGIST             "};
    ASSERT_EQ(g->Cols(), 8);
    bool nullCardiologist = false;
    for (int col = 1; col <= 7; ++col) {
        EXPECT_EQ(g->TextMatrix(0, col), QLatin1String(headings[col - 1])) << col;
        // The field is found by its name and not by its position, so the procedure may return its
        // fields in another order without breaking the test.
        const int field = rs.columnIndex(QLatin1String(fields[col - 1]));
        ASSERT_GE(field, 0) << fields[col - 1];
        for (int r = 0; r < rs.recordCount(); ++r) {
            const QVariant v = rs.value(r, field);
            // valueText turns the field into the text a grid cell shows; a NULL is expected as an
            // empty cell and handled apart.
            EXPECT_EQ(g->TextMatrix(r + 1, col), v.isNull() ? QString() : ui::valueText(v)) << r << "," << col;
            nullCardiologist = nullCardiologist || (col == 7 && v.isNull());
        }
        // A field swapped with another would show here: each column's texts
        // are its own.
        for (int other = 1; other < col; ++other) {
            // Compares the column with each one before it and asks for at least one row in which
            // they differ. Were two columns alike throughout, the cell checks above could not tell
            // one field from the other.
            bool differ = false;
            for (int r = 1; r < g->Rows(); ++r)
                differ = differ || g->TextMatrix(r, col) != g->TextMatrix(r, other);
            EXPECT_TRUE(differ) << "columns " << other << " and " << col << " hold the same texts";
        }
    }
    EXPECT_TRUE(nullCardiologist);
    for (int r = 1; r < g->Rows(); ++r)
        EXPECT_EQ(g->TextMatrix(r, 0), QString()) << r;

    // A click: request number, exam date, result date, exam name, attending
    // doctor and cardiologist in their boxes.
    const int boxes[6][2] = {{6, 1}, {7, 3}, {8, 4}, {9, 2}, {10, 6}, {11, 7}};
    for (int r = 1; r < g->Rows(); ++r) {
        clickRow(g, r);
        for (const auto& [box, col] : boxes)
            EXPECT_EQ(heart->lblHEart[box]->text(), g->TextMatrix(r, col)) << r << ": box " << box;
    }
}

// A heart list with no result shows its heading and one blank row,
// disabled; no box, click or View brings a row back, and nothing is printed:
// for a baby without heart-station results written into the chart whose
// list showed the baby before's exams with one clicked, and at a Refresh
// after the baby's results are gone.
TEST_F(ResultsTabTest, AnEmptyHeartListShowsItsHeadingOnlyAndNothingToView)
{
    conn().nativeExecute(QStringLiteral("DELETE FROM STATION.tbNurseDeptResult WHERE IDNum = '2611003' AND RevenueID = 'HS'"));
    openResults();
    auto* heart = sub<HeartStationPage>(ResultsTab::HeartStation);
    ui::FlexGrid* g = heart->mshflexHeart;
    // A failed ASSERT inside a lambda leaves only the lambda, and the test goes on after it. The
    // conditions here make sure that there is a list and a selection to lose.
    auto clickFirstRow = [&] {
        ASSERT_GT(g->Rows(), 2);
        ASSERT_TRUE(g->isEnabled());
        clickRow(g, 1);
        ASSERT_TRUE(heart->cmdExitResultE[2]->isEnabled());
    };
    auto expectEmpty = [&](const char* when) {
        EXPECT_EQ(g->Rows(), 2) << when;
        EXPECT_EQ(g->Cols(), 8) << when;
        EXPECT_EQ(g->TextMatrix(0, 1), QStringLiteral("Trans. No ")) << when;
        for (int col = 0; col < g->Cols(); ++col)
            EXPECT_EQ(g->TextMatrix(1, col), QString()) << when << ": column " << col;
        EXPECT_FALSE(g->isEnabled()) << when;
        for (int box = 6; box < 12; ++box)
            EXPECT_EQ(heart->lblHEart[box]->text(), QString()) << when << ": box " << box;
        EXPECT_FALSE(heart->cmdExitResultE[2]->isEnabled()) << when;
        // The grid is disabled, but clickRow emits the signal itself, so the handler does run and
        // has to recognise the blank row.
        clickRow(g, 1);
        EXPECT_FALSE(heart->cmdExitResultE[2]->isEnabled()) << when << ", the blank row clicked";
        // The handler is called directly because click() does nothing on a disabled button. View
        // itself must refuse when no row is selected, not rely on the button being off.
        heart->cmdExitResultE_Click(2);
        EXPECT_TRUE(viewerTitles().isEmpty()) << when;
        EXPECT_TRUE(messages->shown().empty()) << when;
    };
    clickFirstRow();
    // The next baby is opened while the heart station is the current sub-tab. The list therefore
    // has to be replaced by the change of baby, without any new showing.
    openResults(QStringLiteral("2611003"), QStringLiteral("100252"));
    ASSERT_EQ(c->admission(), QStringLiteral("2611003"));
    ASSERT_EQ(c->tabSSTab2->currentIndex(), int(ResultsTab::HeartStation));
    expectEmpty("another baby without results");

    openResults(QStringLiteral("2611002"), QStringLiteral("100245"));
    clickFirstRow();
    conn().nativeExecute(QStringLiteral("DELETE FROM STATION.tbNurseDeptResult WHERE IDNum = '2611002' AND RevenueID = 'HS'"));
    heart->cmdExitResultE[1]->click();
    expectEmpty("the baby's results gone at a Refresh");
}

// Every results print carries the chart's own baby's address, as the
// header read it, whatever the receivable window or the patient list last
// wrote into the shared address.
TEST_F(ResultsTabTest, AResultPrintCarriesTheChartBabysOwnAddress)
{
    auto rewriteSharedAddress = [&] {
        // Loading another patient in the receivable window overwrites the shared address, and the
        // line at the end writes the same text into the patient list's one. From here a print that
        // reads either of them carries the wrong address.
        receivables::frmRecievable w;
        receivables::ReceivableIDNum = QStringLiteral("2610021");
        receivables::ReceivableHospNum = QStringLiteral("100410");
        w.Load_ReceivablePatient();
        ASSERT_TRUE(core::PatientAddress.contains(QStringLiteral("Rizal Avenue")));
        core::SelectedAddress = core::PatientAddress;
    };
    auto stagedAddress = [&] {
        // The admission is read from the chart at each call, so the same lambda serves both babies
        // of the loop.
        return conn()
            .native(QStringLiteral("SELECT Address FROM RADIOLOGY.tbRadioResult WHERE UserID = 'N01' AND AdmNum = ?"),
                    {c->admission()})
            .text(QStringLiteral("Address"));
    };
    for (const auto& [idNum, hosp] : {std::pair{"2611001", "100231"}, std::pair{"2611002", "100245"}}) {
        openResults(QLatin1String(idNum), QLatin1String(hosp));
        // A copy taken right after the chart was opened, while the shared address is still the one
        // its header read. It has to be taken before the rewriting below.
        const QString own = core::PatientAddress;
        ASSERT_TRUE(own.contains(QStringLiteral("Mabini Street"))) << idNum;
        rewriteSharedAddress();

        for (ResultsTab t : {ResultsTab::Xray, ResultsTab::Ultrasound, ResultsTab::CTScan}) {
            RadiologyResultsPage* page = radiology(t);
            clickRow(page->grid, 1);
            page->cmdButtons[2]->click();
            EXPECT_EQ(stagedAddress(), own) << idNum << " sub-tab " << int(t);
        }
        auto* heart = sub<HeartStationPage>(ResultsTab::HeartStation);
        ui::FlexGrid* g = heart->mshflexHeart;
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, 5) == QLatin1String("A")) {
                clickRow(g, r);
                heart->cmdExitResultE[2]->click();
                ASSERT_TRUE(core::CurrentReport);
                // In the list for a single exam the patient's address stands at index 3. value()
                // gives an empty variant when the list is shorter, so the comparison fails instead
                // of reading past the end.
                EXPECT_EQ(core::CurrentReport->parameterValues().value(3).toString(), own) << idNum;
            }
        // The package's list has no hospital address in front, which puts the patient's address
        // one place earlier, at index 2.
        EXPECT_EQ(heart->heartValues(QStringLiteral("A"), QStringLiteral("R1"), true).value(2).toString(), own) << idNum;
        closeViewers();
    }
}

TEST_F(ResultsTabTest, TheHeartDoubleClickStagesOnlyARowThatCarriesAKindLetter)
{
    openResults();
    auto* heart = sub<HeartStationPage>(ResultsTab::HeartStation);
    ui::FlexGrid* g = heart->mshflexHeart;
    clickRow(g, 1);
    // The list has columns 0 to 7, so there is no cell to take a kind letter from and the double
    // click must stage nothing.
    heart->mshflexHeart_DblClick();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM STATION.tbNurseECGReport")), 0) << "the list has no column 8";
    // The grid is widened by hand and given a letter in column 8. The blanks around it are meant
    // to be ignored.
    g->setCols(11);
    g->setTextMatrix(1, 8, QStringLiteral(" E "));
    heart->mshflexHeart_DblClick();
    db::Recordset ecg = conn().native(QStringLiteral("SELECT * FROM STATION.tbNurseECGReport"));
    ASSERT_EQ(ecg.recordCount(), 1);
    EXPECT_EQ(ecg.text(QStringLiteral("ResultDate")), g->TextMatrix(1, 4));
    // The cardiologist is expected as shown in the label, which the click on row 1 filled; that
    // click has to come before the double click.
    EXPECT_EQ(ecg.text(QStringLiteral("Cardiologist")), heart->lblHEart[11]->text());
    EXPECT_TRUE(ecg.text(QStringLiteral("atrial")) == QLatin1String(" ")) << "a NULL field is sent as one blank";
}

// ---- The hidden sub-tabs ----------------------------------------------------------

// No move of the tab bar's own reaches a hidden sub-tab, nor loads its list:
// Ctrl+Tab, Ctrl+Shift+Tab, the arrow keys and the wheel pass over them.
TEST_F(ResultsTabTest, NoKeyNorTheWheelSelectsAHiddenSubTab)
{
    openResults();
    const std::set<int> shown = testsupport::shownTabs(c->tabSSTab2);
    EXPECT_EQ(shown, (std::set<int>{0, 1, 2, 3, 4}));
    // The set of sub-tabs reached by the moves must equal the set of visible ones: a hidden one
    // reached or a visible one skipped both fail.
    EXPECT_EQ(testsupport::tabsReachedByMoves(c->tabSSTab2), shown);
    // Flags still true and pages without an admission show that the moves didn't load a hidden
    // list in passing.
    for (int f : {chart::ReloadNuclearResults, chart::ReloadPulmoResults, chart::ReloadNeuroResults})
        EXPECT_TRUE(core::ChartTabReloadFlags[f]) << f;
    for (ResultsTab t : {ResultsTab::Nuclear, ResultsTab::Pulmonary, ResultsTab::Neurology})
        EXPECT_TRUE(c->pageOn(t)->loadedFor().isEmpty()) << int(t);
}

TEST_F(ResultsTabTest, TheHiddenSubTabsWorkWhenShown)
{
    openResults();
    // Both loops walk over the numeric values of ResultsTab, so they depend on its order: the
    // visible sub-tabs first, the hidden ones together after them.
    for (int t = int(ResultsTab::RehabMedicine); t <= int(ResultsTab::Neurology); ++t)
        EXPECT_FALSE(c->tabSSTab2->isTabVisible(t)) << t;
    for (int t = int(ResultsTab::Xray); t <= int(ResultsTab::HeartStation); ++t)
        EXPECT_TRUE(c->tabSSTab2->isTabVisible(t)) << t;

    // setCurrentIndex, called from code, reaches the sub-tab although its tab is hidden, and the
    // page loads its list as at any first showing.
    auto* nuclear = sub<ReaderResultsPage>(ResultsTab::Nuclear);
    ASSERT_EQ(nuclear->grid->Rows(), 2);
    clickRow(nuclear->grid, 1);
    EXPECT_EQ(nuclear->info[9]->text(), QStringLiteral("VILLARREAL , ANTONIO CRUZ"));
    EXPECT_EQ(nuclear->info[9]->objectName(), QStringLiteral("lblNuclearInfo_9"));
    EXPECT_EQ(nuclear->txtInterp->toPlainText(), QStringLiteral("Normal study for age."));

    auto* rehab = sub<RehabResultsPage>(ResultsTab::RehabMedicine);
    clickRow(rehab->mshflexPT, 1);
    EXPECT_EQ(rehab->txtPT[1]->toPlainText(), QStringLiteral("Clear breath sounds after session."));

    auto* neuro = sub<NeurologyResultsPage>(ResultsTab::Neurology);
    ASSERT_EQ(neuro->mshflexNeuro->Rows(), 3);
    EXPECT_FALSE(neuro->cmdNeuro[1]->isEnabled());
    for (int r = 1; r <= 2; ++r) {
        clickRow(neuro->mshflexNeuro, r);
        neuro->cmdNeuro[1]->click();
        // Column 6 holds the form letter: A prints the EEG report, any other the EMG one. The only
        // parameter is the text of column 7.
        const bool eeg = neuro->mshflexNeuro->TextMatrix(r, 6) == QLatin1String("A");
        ASSERT_TRUE(core::CurrentReport);
        EXPECT_EQ(core::CurrentReport->name().toLower(), eeg ? QStringLiteral("eegreport") : QStringLiteral("emg-ncvreport"));
        EXPECT_EQ(core::CurrentReport->parameterValues(), QVariantList{neuro->mshflexNeuro->TextMatrix(r, 7)});
        EXPECT_TRUE(neuro->cmdNeuro[1]->isEnabled()) << "View stays on";
    }
    EXPECT_TRUE(viewerTitles().contains(QStringLiteral("Neurology Results Viewing")));
    conn().nativeExecute(QStringLiteral("DELETE FROM STATION.tbNurseDeptResult WHERE RevenueID = 'NE'"));
    // After the Refresh without results both View and the grid are off, so there is neither a row
    // to click nor anything to print.
    neuro->cmdNeuro[0]->click();
    EXPECT_FALSE(neuro->cmdNeuro[1]->isEnabled());
    EXPECT_FALSE(neuro->mshflexNeuro->isEnabled());
}

// ---- The pages as the nurse sees them -----------------------------------------------

// Every results page at the chart's size, its first row clicked: no caption,
// button or value box is narrower than its text.  With NURSE_GRAB_DIR set,
// each page is saved there as a picture.
TEST_F(ResultsTabTest, EveryResultsPageShowsItsControlsUncut)
{
    openResults();
    c->resize(1010, 640);
    // The checks below skip what isn't visible, and nothing is visible before the window itself is
    // shown; without this line the test would pass without measuring anything.
    c->show();
    for (int t = int(ResultsTab::Xray); t <= int(ResultsTab::Neurology); ++t) {
        // Makes the hidden sub-tabs visible as well, so their pages are measured like the others.
        c->tabSSTab2->setTabVisible(t, true);
        c->tabSSTab2->setCurrentIndex(t);
        chart::ChartPage* page = c->pageOn(ResultsTab(t));
        ASSERT_TRUE(page) << t;
        for (ui::FlexGrid* g : page->findChildren<ui::FlexGrid*>())
            if (g->isVisible() && g->Rows() > 1) {
                // The click fills the value boxes, so their texts are measured with real contents
                // and not empty.
                g->setCurrentCell(1, 1);
                emit g->clicked_();
            }
        // Lets pending layout and paint events run, so the widths read below are the final ones.
        QCoreApplication::processEvents();
        // Labels that wrap are left out, as their text may be longer than one line is wide; empty
        // ones have nothing to cut.
        for (QLabel* l : page->findChildren<QLabel*>())
            if (l->isVisible() && !l->wordWrap() && !l->text().isEmpty()) {
                EXPECT_GE(l->contentsRect().width(), l->fontMetrics().horizontalAdvance(l->text()))
                    << page->objectName().toStdString() << " " << l->objectName().toStdString() << " "
                    << l->text().toStdString();
            }
        for (QPushButton* b : page->findChildren<QPushButton*>())
            if (b->isVisible()) {
                // For a button the size hint includes the frame and margins around its caption, so
                // a button narrower than that may cut its text.
                EXPECT_GE(b->width(), b->sizeHint().width()) << page->objectName().toStdString() << " "
                                                             << b->objectName().toStdString();
            }
        if (qEnvironmentVariableIsSet("NURSE_GRAB_DIR"))
            c->grab().save(QDir(qEnvironmentVariable("NURSE_GRAB_DIR")).filePath(page->objectName() + QStringLiteral(".png")));
    }
}

} // namespace
