// Roads found by walking every other window.

#include "errorroads.h"
#include "support/untilidle.h"

#include "app/mdiOrMenu.h"
#include "charges/frmChargeSlipVerification.h"
#include "chart/dialogs/chartdialogs.h"
#include "core/rights.h"
#include "chart/frmFinal.h"
#include "chart/orders/orderwindows.h"
#include "chart/orders/sendrequests.h"
#include "chart/nursing/ScheduleOperationPage.h"
#include "patients/chart.h"
#include "platform/checklist.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

const QString kOpening = QStringLiteral("Error While Opening the Window  ");

// The chart on the first demo baby, its header loaded, on the page it was.
chart::frmFinal* chartOnBaby()
{
    core::ChartTabReloadFlags.fill(true);
    auto* c = qobject_cast<chart::frmFinal*>(patients::openChart(QStringLiteral("100245"), QStringLiteral("2611002"), 0));
    if (!c)
        return nullptr;
    const QPointer<chart::frmFinal> alive(c);
    if (!QTest::qWaitFor([&] { return !alive || !alive->Timer1->isActive(); }, 5000))
        ADD_FAILURE() << "the chart's header load never ended";
    // What waits to be laid out (the request lists) is read now.
    untilIdle();
    return alive;
}

chart::SendRequestsPage& requestPage(chart::frmFinal& c) { return *chart::SendRequestsPage::of(c); }

// The first line of a list that no order of the baby stands on yet.
int firstLine(ui::CheckList* list) { return list && list->ListCount() > 0 ? 0 : -1; }

template <class W>
W* childOf(QWidget* w, const char* name)
{
    return w ? w->findChild<W*>(QString::fromLatin1(name)) : nullptr;
}

// The request-details dialog answered at once, as its own rows test it;
// put back after each run.
struct DetailsAnswered {
    std::function<bool(const chart::RemarksOpening&)> was;
    void on()
    {
        was = chart::orderWindows().requestDetails;
        chart::orderWindows().requestDetails = [](const chart::RemarksOpening&) { return true; };
    }
    void off() { chart::orderWindows().requestDetails = was; }
};

// An exam list of the chart: a tick whose checks fail leaves the line
// unticked, with no order line of its own.
ErrorRoad examListTick(ErrorRoads& t, const char* listName)
{
    struct State {
        QPointer<chart::frmFinal> c;
        QPointer<ui::CheckList> list;
        QString line;
        DetailsAnswered details;
    };
    auto s = std::make_shared<State>();
    return {std::string("the chart's ") + listName + " ticked",
            [s, listName] {
                s->c = chartOnBaby();
                ASSERT_TRUE(s->c);
                s->c->tabSSTab1->setCurrentIndex(int(chart::Tab::SendRequests));
                s->list = childOf<ui::CheckList>(s->c, listName);
                ASSERT_GE(firstLine(s->list), 0);
                s->line = s->list->List(0);
                s->details.on();
                untilIdle();
            },
            [s] { s->list->clickLine(0); },
            {},
            [s, listName](const testsupport::FaultRun& run) {
                s->details.off();
                if (run.failedAt == 0 || !s->list)
                    return;
                for (int i = 0; i < s->list->ListCount(); ++i) {
                    if (s->list->List(i) == s->line) {
                        EXPECT_FALSE(s->list->Selected(i)) << "the line stays ticked";
                    }
                }
                EXPECT_EQ(requestPage(*s->c).orders().findFromList(QLatin1String(listName), s->line), 0)
                    << "an order line stands for it";
            }};
}

} // namespace

std::vector<ErrorRoad> sweptErrorRoads(ErrorRoads& t)
{
    std::vector<ErrorRoad> roads;

    // The chart's order page: its three exam lists and the other departments.
    for (const char* list : {"lstListLaboratory", "lstListXray", "lstListUltra"})
        roads.push_back(examListTick(t, list));
    {
        auto c = std::make_shared<QPointer<chart::frmFinal>>();
        roads.push_back({"the chart's other departments ticked (physical therapy)",
                         [c] {
                             *c = chartOnBaby();
                             ASSERT_TRUE(*c);
                         },
                         [c] {
                             auto* list = childOf<ui::CheckList>(*c, "lstListOthers");
                             for (int i = 0; i < list->ListCount(); ++i)
                                 if (list->List(i).trimmed().endsWith(QLatin1String("PT"))) {
                                     list->clickLine(i);
                                     return;
                                 }
                             ADD_FAILURE() << "no physical therapy line";
                         },
                         {},
                         [c](const testsupport::FaultRun& run) {
                             auto* list = childOf<ui::CheckList>(*c, "lstListOthers");
                             if (run.failedAt == 0 || !list)
                                 return;
                             for (int i = 0; i < list->ListCount(); ++i) {
                                 EXPECT_FALSE(list->Selected(i)) << list->List(i).toStdString();
                             }
                         }});
    }

    // A department pick list: a tick whose checks or price read fail leaves
    // the line unticked, and no order stands for it.
    {
        auto c = std::make_shared<QPointer<chart::frmFinal>>();
        auto details = std::make_shared<DetailsAnswered>();
        auto line = std::make_shared<QString>();
        auto ticked = std::make_shared<bool>(false);
        roads.push_back({"the physical therapy pick list ticked",
                         [c, details] {
                             *c = chartOnBaby();
                             ASSERT_TRUE(*c);
                             details->on();
                         },
                         [&t, c, line, ticked] {
                             t.driver.on(QStringLiteral("frmPTFile"), [line, ticked](QWidget& w) {
                                 auto* list = childOf<ui::CheckList>(&w, "lstListPT");
                                 ASSERT_TRUE(list && list->ListCount() > 0);
                                 *line = list->List(0);
                                 list->clickLine(0);
                                 *ticked = list->Selected(0);
                                 childOf<QPushButton>(&w, "cmdPTExit")->click();
                             });
                             chart::orderWindows().showPickList(**c, QStringLiteral("PT"), QString());
                         },
                         {},
                         [c, details, line, ticked](const testsupport::FaultRun& run) {
                             details->off();
                             if (run.failedAt == 0)
                                 return;
                             EXPECT_FALSE(*ticked) << "the line stays ticked";
                             EXPECT_EQ(requestPage(**c).orders().findListLine(*line), 0) << "an order line stands for it";
                         }});
    }

    // The chart's tabs guarded by a right: a right that cannot be read
    // leaves the nurse on the order page, as a refusal does.
    for (const auto& [tab, name] : {std::pair{chart::Tab::ViewResults, "the results tab"},
                                    std::pair{chart::Tab::PatientProfile, "the patient profile tab"},
                                    std::pair{chart::Tab::ScheduleOperation, "the operation schedule tab"}}) {
        auto c = std::make_shared<QPointer<chart::frmFinal>>();
        const int index = int(tab);
        roads.push_back({std::string("the chart's ") + name + " chosen",
                         [c] {
                             *c = chartOnBaby();
                             ASSERT_TRUE(*c);
                             (*c)->tabSSTab1->setCurrentIndex(int(chart::Tab::SendRequests));
                         },
                         [c, index] { (*c)->tabSSTab1->setCurrentIndex(index); },
                         {QStringLiteral("Error While Loading")},
                         [c](const testsupport::FaultRun& run) {
                             // The rights are the tab's first reads; what its
                             // page loads after them has its own road.
                             if (run.failedAt >= 1 && run.failedAt <= 2 && *c
                                 && run.told().startsWith(QLatin1String("Injected fault"))) {
                                 EXPECT_EQ((*c)->tabSSTab1->currentIndex(), int(chart::Tab::SendRequests));
                             }
                         }});
    }
    // The x-ray results page's Refresh asks the print right first.
    {
        auto c = std::make_shared<QPointer<chart::frmFinal>>();
        roads.push_back({"the x-ray results' Refresh",
                         [c] {
                             *c = chartOnBaby();
                             ASSERT_TRUE(*c);
                             (*c)->tabSSTab1->setCurrentIndex(int(chart::Tab::ViewResults));
                         },
                         [c] { childOf<QPushButton>(*c, "cmdResultX_0")->click(); },
                         {QStringLiteral("Error While Loading Results  ")}});
    }

    // The look-ups of the code search (doctors, diets, procedures) that a
    // window opens: a list that cannot be read is told, and nothing is picked.
    {
        auto c = std::make_shared<QPointer<chart::frmFinal>>();
        roads.push_back({"the operation schedule's procedure look-up",
                         [c] {
                             *c = chartOnBaby();
                             ASSERT_TRUE(*c);
                             (*c)->tabSSTab1->setCurrentIndex(int(chart::Tab::ScheduleOperation));
                         },
                         [c] { childOf<QPushButton>(*c, "cmdProcedure")->click(); },
                         {}});
        roads.push_back({"the operation schedule's surgeon look-up",
                         [c] {
                             *c = chartOnBaby();
                             ASSERT_TRUE(*c);
                             (*c)->tabSSTab1->setCurrentIndex(int(chart::Tab::ScheduleOperation));
                         },
                         [c] { childOf<QPushButton>(*c, "Command1")->click(); },
                         {}});
    }
    // The chart's diet and doctors dialogs: their loading as they show, and
    // their look-ups.  A dialog that cannot load closes; the chart goes on.
    for (const auto& [button, dialog, lookUp] :
         {std::tuple{3, "frmPostDiet", "cmdSearchDiet"}, std::tuple{10, "frmDoctors", "cmdDoc_1"}}) {
        auto c = std::make_shared<QPointer<chart::frmFinal>>();
        const QString name = QString::fromLatin1(dialog);
        const char* pick = lookUp;
        const int b = button;
        roads.push_back({std::string("the chart's ") + dialog + " with its look-up",
                         [c] {
                             chart::chartWindows().postDiet = chart::openPostDiet;
                             chart::chartWindows().doctors = chart::openDoctors;
                             *c = chartOnBaby();
                             ASSERT_TRUE(*c);
                         },
                         [&t, c, name, pick, b] {
                             t.driver.on(name, [pick](QWidget& w) {
                                 if (auto* button = childOf<QAbstractButton>(&w, pick); button && w.isVisible())
                                     button->click();
                                 if (auto* d = qobject_cast<QDialog*>(&w))
                                     d->QDialog::done(QDialog::Rejected);
                             });
                             (*c)->cmdNextPatient_Click(b);
                         },
                         {kOpening}});
    }
    // The user list of the user-rights window: a search that cannot be read
    // leaves the list as it was.
    roads.push_back({"the user-rights window's user search",
                     {},
                     [&t] {
                         t.driver.on(QStringLiteral("frmUserRights"), [](QWidget& w) {
                             testsupport::typeInto(w, "txtEmployeeID", QStringLiteral("N0"));
                             childOf<QPushButton>(&w, "cmdSearch")->click();
                             childOf<QPushButton>(&w, "cmdClose")->click();
                         });
                         core::showUserRights();
                     },
                     {}});

    // The charge-slip number setting: a reservation that fails is rolled
    // back and told; the counter keeps its number.
    {
        auto before = std::make_shared<QStringList>();
        roads.push_back({"the charge-slip number reserved",
                         [&t, before] { *before = testsupport::tableRows(t.connection(), "STATION.tbNURChargeSlip"); },
                         [&t] {
                             t.driver.on(QStringLiteral("frmChargeSlipVerification"), [](QWidget& w) {
                                 auto* box = childOf<QLineEdit>(&w, "txtChargeSlip");
                                 box->setText(QStringLiteral("990001"));
                                 box->setFocus();
                                 QTest::keyClick(box, Qt::Key_Return);
                                 qobject_cast<QDialog*>(&w)->QDialog::done(QDialog::Rejected);
                             });
                             charges::showChargeSlipSetting(&t.mainWindow());
                         },
                         {},
                         [&t, before](const testsupport::FaultRun& run) {
                             if (run.failedAt > 0) {
                                 EXPECT_EQ(testsupport::tableRows(t.connection(), "STATION.tbNURChargeSlip"), *before);
                             }
                         }});
    }

    // The main window's activation reads the next charge-slip number: told
    // once, and the program goes on.
    {
        auto m = std::make_shared<PollerWindow>(t);
        roads.push_back({"the main window activated",
                         [m] { m->make(); },
                         [m] {
                             QEvent activate(QEvent::WindowActivate);
                             QCoreApplication::sendEvent(m->w.get(), &activate);
                         },
                         {},
                         [m](const testsupport::FaultRun& run) {
                             // One main window at a time, as in the program:
                             // the next roads make their own.
                             if (run.failedAt == 0)
                                 m->shutDown();
                         }});
    }
    return roads;
}
