// The chart and the windows it opens for the nursing record and requests.

#include "errorroads.h"

#include "app/mdiOrMenu.h"
#include "app/windows.h"
#include "assessments/frmClinicalAssessmentRemarks.h"
#include "chart/orders/examlines.h"
#include "chart/orders/sendrequests.h"
#include "patients/frmChart.h"
#include "patients/frmPatientIndex.h"
#include "patients/lookupframe.h"
#include "platform/checklist.h"
#include "requests/frmRemarks.h"

#include <QTest>
#include <memory>

namespace {

const QString kMarquez = QStringLiteral("2611003"); // on cash basis for the laboratory
const QString kMarquezHosp = QStringLiteral("100252");

// A poll run at once after a list, with each statement busy in turn: the tick
// is skipped without a word and its poller goes on.
ErrorRoad pollAfter(const std::shared_ptr<PollerWindow>& p, const char* name, std::function<void(app::mdiOrMenu&)> road,
                    std::function<QTimer*(app::mdiOrMenu&)> poller)
{
    // The four values are the name, the setting up, the act under test and an empty list of
    // expected leads. Both steps share the poller window through copies of p, so it outlives this
    // call; road is read when the act runs, after prepare has put the window there.
    ErrorRoad r{name, [p] { p->prepare(); }, [p, road] { road(*p->w); }, {}};
    // The timer is looked at only when the run showed no message and the caller named a poller:
    // the conditional reads as (poller && shown is empty) ? poller(window) : nullptr. A run that
    // told something, or a road given nullptr, skips the test but still reaches after().
    r.check = [p, poller](const testsupport::FaultRun& run) {
        // A skipped tick: the poller is on again.
        if (QTimer* timer = poller && run.shown.isEmpty() ? poller(*p->w) : nullptr) {
            EXPECT_TRUE(timer->isActive()) << "the poller goes on";
        }
        // Must stay last: after() stops the window's timers, so the isActive() test above would
        // fail if it ran later.
        p->after();
    };
    r.busy = true;
    r.mayBeQuiet = true;
    return r;
}

} // namespace

// Gives the chart of this admission, reusing the open one when its admission matches; hospNum is
// not compared, and a reused chart is neither reloaded nor waited for. Otherwise the reload flags
// are raised before the opening, so that the load meets them raised. The result is null when what
// opened is not a frmFinal.
chart::frmFinal* openChartOn(const QString& idNum, const QString& hospNum)
{
    if (chart::frmFinal* open = chart::frmFinal::openChartWindow(); open && open->admission() == idNum)
        return open;
    core::ChartTabReloadFlags.fill(true);
    auto* c = qobject_cast<chart::frmFinal*>(patients::openChart(hospNum, idNum, 0));
    // The wait keeps events running, which Timer1 needs to fire and stop. After 5000 ms the
    // failure is recorded without ending the caller, and the chart is returned all the same.
    if (c && !QTest::qWaitFor([c] { return !c->Timer1->isActive(); }, 5000))
        ADD_FAILURE() << "the chart's header load never ended";
    return c;
}

// Builds the window once and lets later roads reuse it; after shutDown() has dropped it, the next
// call would build another. The main frame is set after the construction, so the test's own main
// window is the one that stands.
void PollerWindow::make()
{
    if (!w) {
        w = std::make_unique<app::mdiOrMenu>();
        core::setMainFrame(&t.mainWindow());
    }
}

void PollerWindow::prepare()
{
    make();
    lists = app::notificationWindows();
    menus = app::menuWindows();
    app::notificationWindows() = {[](app::mdiOrMenu&) {}, [](app::mdiOrMenu&) {}, [](app::mdiOrMenu&) {},
                                  [](app::mdiOrMenu&) {}};
    app::menuWindows().dischargeNotices = [] { return app::DischargeNoticeChoice{}; };
    // Saved before it is cleared, for after() to put back. A road that needs an admission selected
    // sets its own once prepare() has returned.
    selected = core::SelectedIDNum;
    core::SelectedIDNum.clear(); // nothing for the list's admission to take back
}

// Undoes prepare(). The timers are stopped first, so none of them is left to tick once the real
// windows are back in place. It reads w, so it has to come before shutDown().
void PollerWindow::after()
{
    for (QTimer* timer : w->findChildren<QTimer*>())
        timer->stop();
    app::notificationWindows() = lists;
    app::menuWindows() = menus;
    core::SelectedIDNum = selected;
}

// Ends the use of the poller window and makes the shared components anew, then points the main
// frame at the test's window and sees that the usual baby's chart is open, for the roads that come
// after.
void PollerWindow::shutDown()
{
    w.reset();
    using namespace components;
    PatientSearch = std::make_unique<clsPatientSearch>();
    // A failure here returns from shutDown() at once, leaving the components below, the main frame
    // and the chart as they were.
    ASSERT_TRUE(PatientSearch->InitConnection(&t.connection(), QStringLiteral("APPSRV01")));
    DrugCore = std::make_unique<clsDrug>();
    DrugPicker = std::make_unique<clsListDrugs>(QStringLiteral("DrugPicker"), core::HospitalSettings.Bygeneric);
    DrugPicker2 = std::make_unique<clsListDrugs>(QStringLiteral("DrugPicker2"));
    CodeSearch = std::make_unique<clsCodeSearch>();
    testsupport::startLookupComponents();
    PatientInfo = std::make_unique<Patient>();
    IssuedMeds = std::make_unique<clsIssuedMedicines>();
    core::setMainFrame(&t.mainWindow());
    openChartOn(kAdm, kHosp);
}

// Builds the roads without running them. Their steps run after this function has returned, so
// their state sits behind shared pointers copied into the lambdas, while t is held by reference
// and must outlive the list. The order counts: the first five roads share one poller window and
// the fifth destroys it, so a further road on that window belongs before it.
std::vector<ErrorRoad> chartErrorRoads(ErrorRoads& t)
{
    std::vector<ErrorRoad> roads;

    // ---- The polls run at once after a list or a double-click ----
    auto main = std::make_shared<PollerWindow>(t);
    roads.push_back(pollAfter(
        main, "the verified-results poll after its list", [](app::mdiOrMenu& w) { w.cmdCommunication_Click(); },
        [](app::mdiOrMenu& w) { return w.tmrComm; }));
    // No poller is named, so this road does not test that a timer goes on.
    roads.push_back(pollAfter(
        main, "the discharge-instructions poll after its list",
        [](app::mdiOrMenu& w) { w.cmdDCRInstructionsMedicationSheet_Click(); }, nullptr));
    roads.push_back(pollAfter(
        main, "the notice poll after the notice list", [](app::mdiOrMenu& w) { w.mnuListDischargeNotice_Click(); },
        [](app::mdiOrMenu& w) { return w.tmrNotice; }));
    // The right read first is no poll: a busy one is told.
    roads.push_back(pollAfter(
        main, "the discharge poll after the genie's double-click",
        [](app::mdiOrMenu& w) { w.Agent1_DblClick(QStringLiteral("genie")); },
        [](app::mdiOrMenu& w) { return w.tmrChkDischarge; }));

    // The discharge button: its right, then the list's admission taken back
    // after the list (no poll: told as any read).
    {
        ErrorRoad r{"the discharge button's right and the list's admission taken back",
                    [main] {
                        main->prepare();
                        // Set after prepare(), which has just cleared it. The selection found
                        // before is already saved, so after() restores that one and not 2611005.
                        core::SelectedIDNum = QStringLiteral("2611005");
                    },
                    [main] { main->w->cmdDischarge_Click(); },
                    {}};
        r.check = [main](const testsupport::FaultRun& run) {
            // Before shutDown(), since after() still walks the window's timers.
            main->after();
            // A failedAt of 0 means that nothing failed. The clearing up for good hangs on that
            // run, so the failing runs have to come before it; they still need the window.
            if (run.failedAt == 0)
                main->shutDown(); // the main window's last road
        };
        roads.push_back(std::move(r));
    }

    // ---- The request details' Enter ----
    {
        // The outer pointer is shared by the three steps, the inner one owns the dialog of the
        // current run. Hence w->reset() in the check destroys the dialog but keeps the holder,
        // which the next prepare fills again.
        auto w = std::make_shared<std::unique_ptr<requests::frmRemarks>>();
        auto before = std::make_shared<QString>();
        ErrorRoad r{"the request details' write of transplant and dialysis",
                    [w, before] {
                        *w = std::make_unique<requests::frmRemarks>();
                        (*w)->setChart(openChartOn(kAdm, kHosp));
                        (*w)->DeptID = QStringLiteral("XR");
                        (*w)->Form_Load();
                        (*w)->Form_Activate();
                        // Set after Form_Load and Form_Activate, so that neither can replace the 7
                        // the check looks for.
                        core::TransplantID = QStringLiteral("7"); // as the dialog found it
                        *before = chart::frmFinal::openChartWindow()->windowTitle();
                    },
                    [w] { (*w)->Command1_Click(); },
                    {}};
        // The dialog's result tells which half of the road was reached. With a failure at
        // statement 1 it must not be accepted and the 7 must still be there; with one at a later
        // statement either result passes, but the caption must be the old one; with none the
        // dialog must be accepted.
        r.check = [w, before](const testsupport::FaultRun& run) {
            SCOPED_TRACE("failure at statement " + std::to_string(run.failedAt) + ": " + run.told().toStdString());
            // A write that fails keeps the dialog for Enter again, with the
            // values it found; once written, the dialog closes.
            if ((*w)->result() != QDialog::Accepted) {
                EXPECT_NE(run.failedAt, 0);
                EXPECT_EQ(core::TransplantID, QStringLiteral("7"));
            } else {
                EXPECT_NE(run.failedAt, 1) << "the write is the first statement";
            }
            // A caption read that fails keeps the chart's caption.
            if (run.failedAt != 0) {
                EXPECT_EQ(chart::frmFinal::openChartWindow()->windowTitle(), *before);
            }
            w->reset();
        };
        roads.push_back(std::move(r));
    }

    // ---- The chart's opening ----
    {
        // The initialiser skips a step that fails without a word; the
        // package read for the caption is told.
        auto told = std::make_shared<int>(0);
        // The chart already open is deleted first, so each run opens a new one; deleting a null
        // pointer does nothing when there is none.
        ErrorRoad r{"the chart's opening",
                    [] {
                        delete chart::frmFinal::openChartWindow();
                        core::ChartTabReloadFlags.fill(true);
                    },
                    [] { patients::openChart(kHosp, kAdm, 0); },
                    {QStringLiteral("Error While Loading the Patient  ")}};
        r.mayBeQuiet = true;
        // As a single run may stay quiet, the told failures are counted over the runs: if failures
        // at 1 and 2 pass silently and the one at 3 is told, the count is 1 when the run without a
        // failure tests it. That run must therefore come last.
        r.check = [told](const testsupport::FaultRun& run) {
            if (run.told().startsWith(QStringLiteral("Error While Loading the Patient  ")))
                ++*told;
            if (run.failedAt == 0) {
                EXPECT_GT(*told, 0) << "a failed caption read is told";
            }
            // The chart opens all the same, and loads the baby.
            chart::frmFinal* c = chart::frmFinal::openChartWindow();
            // Leaves the check when there is no chart, since the lines below read through the
            // pointer.
            ASSERT_TRUE(c);
            EXPECT_TRUE(QTest::qWaitFor([c] { return !c->Timer1->isActive(); }, 5000));
            EXPECT_TRUE(c->isVisible());
            EXPECT_EQ(c->admission(), kAdm);
            EXPECT_FALSE(c->txtPatient->text().isEmpty());
        };
        roads.push_back(std::move(r));
    }

    // ---- The assessment remarks dialog of a line with several specimens ----
    {
        auto w = std::make_shared<std::unique_ptr<assessments::frmClinicalAssessmentRemarks>>();
        auto prepare = [w, &t] {
            *w = std::make_unique<assessments::frmClinicalAssessmentRemarks>(&t.mainWindow());
            (*w)->prepareFor(QStringLiteral("TSB"), QStringLiteral("LB"));
        };
        // Serves all three ways. No specimen is picked in any of them, so the result must differ
        // from Accepted even when nothing failed.
        auto check = [w](const testsupport::FaultRun& run) {
            EXPECT_NE((*w)->result(), QDialog::Accepted) << "no specimen chosen";
            if (run.failedAt != 0) {
                // The list that could not be read is empty and out of sight.
                EXPECT_TRUE((*w)->Picture1->isHidden());
                // Row 1 is the first below the heading, so an empty cell there stands for a list
                // without entries.
                EXPECT_TRUE((*w)->mshflexSpecimen->TextMatrix(1, 1).isEmpty());
            }
            w->reset();
        };
        const std::pair<const char*, std::function<void(assessments::frmClinicalAssessmentRemarks&)>> ways[] = {
            {"the assessment remarks' specimen list (...)", [](auto& d) { d.cmdSpecimen->click(); }},
            {"the assessment remarks' OK without a specimen", [](auto& d) { d.cmdOption->click(); }},
            {"the assessment remarks' close box without a specimen", [](auto& d) { d.reject(); }},
        };
        // The press is copied into the road, because the array it comes from is gone when the road
        // runs.
        for (const auto& [name, press] : ways) {
            ErrorRoad r{name, prepare, [w, press] { press(**w); }, {}};
            r.check = check;
            roads.push_back(std::move(r));
        }
    }

    // ---- The patient look-up of the chart cover and the patient index ----
    {
        auto cover = std::make_shared<std::unique_ptr<patients::frmChart>>();
        ErrorRoad r{"the chart cover's look-up",
                    [cover, &t] {
                        *cover = std::make_unique<patients::frmChart>(&t.mainWindow());
                        (*cover)->Frame16->txtHospNum->setText(kHosp);
                    },
                    [cover] { QTest::keyClick((*cover)->Frame16->txtHospNum, Qt::Key_Return); },
                    {}};
        r.check = [cover](const testsupport::FaultRun& run) {
            // A name is demanded only when nothing failed; after a failure this check asks nothing
            // of the fields.
            if (run.failedAt == 0) {
                EXPECT_FALSE((*cover)->Frame16->txtPatientName->text().isEmpty());
            }
            cover->reset();
        };
        roads.push_back(std::move(r));
    }
    {
        // The patient shown first has a procedure listed; the look-up of
        // another never leaves it under the other's name.
        auto index = std::make_shared<std::unique_ptr<patients::frmPatientIndex>>();
        auto earlier = std::make_shared<QString>();
        ErrorRoad r{"the patient index's look-up",
                    [index, earlier, &t] {
                        // Inserted for every run and deleted by the check. A row left behind would
                        // make the count below 3 instead of 2.
                        t.connection().execute(
                            QStringLiteral("Insert Into BILLING..tbBillDailyBill (HospNum, IDNum, RevenueID, ItemID, Description,"
                                           " Quantity, Amount, TransDate, Refnum, TransType, UserID) Values ('100245', '2611002',"
                                           " 'DR', 'X1', 'CIRCUMCISION', 1, 500, GETDATE(), 'C1001', 'D', 'N01')"));
                        *index = std::make_unique<patients::frmPatientIndex>(&t.mainWindow());
                        patients::PatientLookupFrame* f = (*index)->Frame1;
                        f->txtHospNum->setText(QStringLiteral("100245"));
                        ASSERT_TRUE(f->runLookUp());
                        // Two rows are the heading and the one procedure just inserted.
                        ASSERT_EQ((*index)->grdAdmissionList->Rows(), 2);
                        *earlier = f->txtPatientName->text();
                        // Changes the text alone; the look-up of this second patient is the Enter
                        // pressed in the road's act.
                        f->txtHospNum->setText(kHosp);
                    },
                    [index] { QTest::keyClick((*index)->Frame1->txtHospNum, Qt::Key_Return); },
                    {}};
        r.check = [index, earlier, &t](const testsupport::FaultRun&) {
            ui::FlexGrid* g = (*index)->grdAdmissionList;
            // Searches every cell below the heading, so the test does not depend on the column
            // that holds the description.
            bool circumcision = false;
            for (int row = 1; row < g->Rows(); ++row)
                for (int col = 0; col < g->Cols(); ++col)
                    circumcision = circumcision || g->TextMatrix(row, col) == QLatin1String("CIRCUMCISION");
            if (circumcision) {
                // The procedure may stay listed only beside the first patient's name. A grid
                // without it passes under either name.
                EXPECT_EQ((*index)->Frame1->txtPatientName->text(), *earlier);
            }
            index->reset();
            t.connection().execute(QStringLiteral("Delete From BILLING..tbBillDailyBill Where HospNum = '100245' And RevenueID = 'DR'"));
        };
        roads.push_back(std::move(r));
    }

    // ---- The patient index's Refresh and its closing, which takes the
    // patient search back to the baby chosen in the patient list ----
    {
        auto index = std::make_shared<std::unique_ptr<patients::frmPatientIndex>>();
        const auto prepare = [index, &t] {
            // The baby selected here is not the one looked up below (100245 against 100252), so
            // the closing has a different patient to take the search back to.
            core::SelectedIDNum = QStringLiteral("2611002");
            core::SelectedHospNum = QStringLiteral("100245");
            *index = std::make_unique<patients::frmPatientIndex>(&t.mainWindow());
            (*index)->show();
            patients::PatientLookupFrame* f = (*index)->Frame1;
            f->txtHospNum->setText(kMarquezHosp);
            ASSERT_TRUE(f->runLookUp());
        };
        ErrorRoad refresh{"the patient index's Refresh", prepare, [index] { (*index)->cmdRefresh->click(); }, {}};
        refresh.check = [index](const testsupport::FaultRun& run) {
            // The patient shown stays shown.
            EXPECT_FALSE((*index)->Frame1->txtPatientName->text().isEmpty());
            EXPECT_TRUE((*index)->isVisible()) << run.failedAt;
            index->reset();
        };
        roads.push_back(std::move(refresh));
        ErrorRoad close{"the patient index's closing", prepare, [index] { (*index)->close(); }, {}};
        // The window must be gone from view in failing runs too: a failed read may not keep it
        // open. It is hidden but still owned by the pointer, which is why it can be asked here
        // before the reset.
        close.check = [index](const testsupport::FaultRun&) {
            EXPECT_FALSE((*index)->isVisible());
            index->reset();
        };
        roads.push_back(std::move(close));
    }

    // ---- The same gate for a ticked laboratory line: a failure unticks it ----
    {
        // Finds the list and the line afresh at each call, so no pointer is kept from a chart that
        // may have been replaced. The index is -1 when no line ends in CBC, which the preparation
        // refuses before anything is clicked.
        auto cbc = [] {
            ui::CheckList* list = chart::SendRequestsPage::of(*chart::frmFinal::openChartWindow())->lstListLaboratory;
            for (int i = 0; i < list->ListCount(); ++i)
                if (chart::examline::lastFour(list->List(i)) == QLatin1String("CBC"))
                    return std::pair{list, i};
            return std::pair{list, -1};
        };
        ErrorRoad r{"the laboratory list's tick: its gate",
                    [cbc] {
                        // The chart stays on this baby from run to run and into the next road,
                        // which asks for the same one; that road goes back to the usual baby at
                        // its end.
                        openChartOn(kMarquez, kMarquezHosp);
                        ASSERT_GE(cbc().second, 0);
                    },
                    [cbc] {
                        const auto [list, i] = cbc();
                        list->clickLine(i);
                    },
                    {}};
        r.check = [cbc](const testsupport::FaultRun&) {
            const auto [list, i] = cbc();
            // Expected with and without a failure: on this cash-basis baby the tick does not stand
            // even when the gate's reads succeed.
            EXPECT_FALSE(list->Selected(i));
            EXPECT_TRUE(chart::SendRequestsPage::of(*chart::frmFinal::openChartWindow())->orders().isEmpty());
        };
        roads.push_back(std::move(r));
    }

    // ---- The department request buttons: the gate and the by-pass question ----
    {
        // Read once while the list is built, before any road sets the column to 1, so it is the
        // original value that goes back at the end.
        auto setting = std::make_shared<QVariant>(
            t.connection().query(QStringLiteral("SELECT IsAllowByPassClinicalDepartmentCashBasis FROM PATIENT_DATA..tbHospitalInfo")).field(0));
        auto windowsBefore = std::make_shared<qsizetype>(0);
        ErrorRoad r{"the laboratory search button's gate and by-pass question",
                    [&t, windowsBefore] {
                        t.connection().execute(
                            QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsAllowByPassClinicalDepartmentCashBasis = 1"));
                        openChartOn(kMarquez, kMarquezHosp);
                        *windowsBefore = t.driver.shown().size();
                        // The by-pass question is answered No.
                        t.script().onShow([&t](const msg::Shown& s) {
                            // Answered as the question appears and not queued beforehand, because
                            // a run whose failure comes before the question would leave a queued
                            // answer unused.
                            if (s.buttons == msg::Buttons::YesNo)
                                t.script().answer(msg::Answer::No);
                        });
                    },
                    [] { chart::SendRequestsPage::of(*chart::frmFinal::openChartWindow())->cmdLabMore->click(); },
                    {}};
        r.check = [&t, setting, windowsBefore](const testsupport::FaultRun& run) {
            // Taken off first, or it would go on answering No to the questions of later roads.
            t.script().onShow(nullptr);
            EXPECT_FALSE(core::StatRequest);
            EXPECT_EQ(t.driver.shown().size(), *windowsBefore) << "nothing opened";
            if (run.failedAt == 0) {
                // Without this the run could pass with the question never asked, since nothing
                // opens in either case. The texts are joined so that it is found among any other
                // messages.
                EXPECT_TRUE(t.script().texts().join(QLatin1Char('|')).contains(QStringLiteral("Do You want to Proceed?")));
                t.connection().execute(
                    QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsAllowByPassClinicalDepartmentCashBasis = ?"),
                    {*setting});
                // Reopens the usual baby's chart, as this road and the one before left the other
                // baby's open.
                openChartOn(kAdm, kHosp);
            }
        };
        roads.push_back(std::move(r));
    }

    return roads;
}
