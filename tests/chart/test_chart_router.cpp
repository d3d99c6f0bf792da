// The tab router: rights per tab, the lists that load once per admission or on
// every visit, and what pages are told when the chart's admission changes.

#include "chart/nursing/ScheduleOperationPage.h"
#include "chart/nursing/VitalSignsPage.h"
#include "chart/records/clinicalsummary.h"
#include "chartfixture.h"
#include "components/inhouse.h"
#include "platform/flexgrid.h"
#include "platform/scheduler.h"

#include <functional>

namespace {

using chart::ResultsTab;
using chart::Tab;

// A page that counts what the frame asks of it.
class CountingPage : public chart::ChartPage {
public:
    using ChartPage::ChartPage;
    void load() override { loads << chart().txtId->text(); }
    void admissionChanged() override { ++changes; }
    QStringList loads;
    int changes = 0;
};

class ChartRouter : public ChartTest {
protected:
    CountingPage* place(chart::frmFinal* c, Tab t)
    {
        auto* p = new CountingPage(*c);
        c->placePage(t, p);
        return p;
    }
    CountingPage* place(chart::frmFinal* c, ResultsTab t)
    {
        auto* p = new CountingPage(*c);
        c->placePage(t, p);
        return p;
    }
};

TEST_F(ChartRouter, ATabWithoutItsRightIsRefusedAndReturnsToTheFirstTab)
{
    asNurse(QStringLiteral("N03"));
    chart::frmFinal* c = open(QStringLiteral("2611001"), QStringLiteral("100231"));
    CountingPage* xray = place(c, ResultsTab::Xray);
    CountingPage* profile = place(c, Tab::PatientProfile);
    CountingPage* schedule = place(c, Tab::ScheduleOperation);
    struct Case {
        Tab tab;
        const char* message;
    };
    const Case cases[] = {
        {Tab::ViewResults, "Sorry you don't have access right to View Results!"},
        {Tab::PatientProfile, "Sorry you don't have access right to Update Patient Profile!"},
        {Tab::ScheduleOperation, "Sorry you don't have access right to Schedule Operation!"},
    };
    core::EnablePrintButton = true;
    for (const Case& k : cases) {
        messages->clear();
        c->tabSSTab1->setCurrentIndex(int(k.tab));
        EXPECT_EQ(messages->texts(), QStringList{QString::fromUtf8(k.message)});
        EXPECT_EQ(messages->last().title, QStringLiteral("Message"));
        EXPECT_EQ(messages->last().icon, msg::Icon::Information);
        EXPECT_EQ(c->tabSSTab1->currentIndex(), 0);
    }
    EXPECT_TRUE(core::EnablePrintButton);
    EXPECT_TRUE(core::ChartTabReloadFlags[chart::ReloadXrayResults]);
    EXPECT_TRUE(core::ChartTabReloadFlags[chart::ReloadORSchedule]);
    EXPECT_TRUE(xray->loads.isEmpty() && profile->loads.isEmpty() && schedule->loads.isEmpty());
    // Tabs without a right open for everyone.
    messages->clear();
    c->tabSSTab1->setCurrentIndex(int(Tab::NursesNotes));
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(ChartRouter, ListsLoadOncePerOpeningOrOnEveryVisit)
{
    asNurse(QStringLiteral("N02")); // views results, does not print them
    chart::frmFinal* c = open(QStringLiteral("2611001"), QStringLiteral("100231"));
    CountingPage* xray = place(c, ResultsTab::Xray);
    CountingPage* lab = place(c, ResultsTab::Laboratory);
    CountingPage* summary = place(c, Tab::ClinicalSummary);
    CountingPage* notes = place(c, Tab::NursesNotes);
    CountingPage* vital = place(c, Tab::VitalSigns);

    for (int visit = 0; visit < 2; ++visit) {
        for (Tab t : {Tab::ViewResults, Tab::ClinicalSummary, Tab::NursesNotes, Tab::VitalSigns, Tab::SendRequests})
            c->tabSSTab1->setCurrentIndex(int(t));
    }
    EXPECT_EQ(xray->loads.size(), 1);
    EXPECT_FALSE(core::EnablePrintButton); // right 16 missing
    EXPECT_EQ(summary->loads.size(), 1);
    EXPECT_EQ(vital->loads.size(), 1);
    EXPECT_EQ(notes->loads.size(), 2);
    for (int f : {chart::ReloadXrayResults, chart::ReloadClinicalSummary, chart::ReloadVitalSigns})
        EXPECT_FALSE(core::ChartTabReloadFlags[f]);

    // A results sub-tab loads on its first visit only.
    c->tabSSTab1->setCurrentIndex(int(Tab::ViewResults));
    c->tabSSTab2->setCurrentIndex(int(ResultsTab::Laboratory));
    c->tabSSTab2->setCurrentIndex(int(ResultsTab::Xray));
    c->tabSSTab2->setCurrentIndex(int(ResultsTab::Laboratory));
    EXPECT_EQ(lab->loads.size(), 1);
    EXPECT_FALSE(core::ChartTabReloadFlags[chart::ReloadLabResults]);
    EXPECT_TRUE(core::ChartTabReloadFlags[chart::ReloadCTResults]);

    // The patient list sets the flags again: the next visit loads again.
    core::ChartTabReloadFlags.fill(true);
    c->tabSSTab1->setCurrentIndex(int(Tab::ClinicalSummary));
    EXPECT_EQ(summary->loads.size(), 2);
}

// A list read once per opening that could not be read is read again at its
// tab's next showing: kept as read, its empty list would pass for a baby
// with no readings.
TEST_F(ChartRouter, ALoadOnceListThatFailedIsReadAgainAtItsNextShowing)
{
    components::ActConfinement =
        std::make_unique<components::clsConfinement>(QStringLiteral("ActConfinement"), QStringLiteral("APPSRV01"));
    chart::frmFinal* c = open(QStringLiteral("2611001"), QStringLiteral("100231"));
    struct Case {
        Tab tab;
        const char* lead; // the words of the list's failed read
        std::function<bool()> listed;
    };
    const Case cases[] = {
        {Tab::VitalSigns, "Error While Loading Vital Signs  ",
         [c] { return !qobject_cast<chart::VitalSignsPage*>(c->pageOn(Tab::VitalSigns))->list()->TextMatrix(1, 1).isEmpty(); }},
        {Tab::ClinicalSummary, "Error While Loading Clinical Summary  ",
         [c] {
             return !qobject_cast<chart::records::ClinicalSummaryPage*>(c->pageOn(Tab::ClinicalSummary))
                         ->mshflexClin->TextMatrix(1, 1)
                         .isEmpty();
         }},
        {Tab::ScheduleOperation, "Error While Loading Operating Rooms  ",
         [c] { return !qobject_cast<chart::ScheduleOperationPage*>(c->pageOn(Tab::ScheduleOperation))->Schedule1->model().rooms().isEmpty(); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.lead);
        // The list's own read made to fail, whichever statement it is.
        bool failed = false;
        for (int n = 1; n <= 20 && !failed; ++n) {
            core::ChartTabReloadFlags.fill(true);
            c->tabSSTab1->setCurrentIndex(int(Tab::SendRequests));
            messages->clear();
            conn().failStatement(n);
            c->tabSSTab1->setCurrentIndex(int(k.tab));
            conn().failStatement(0);
            for (const QString& t : messages->texts())
                failed = failed || t.startsWith(QLatin1String(k.lead));
        }
        ASSERT_TRUE(failed);
        EXPECT_FALSE(k.listed());
        // Shown again, with nothing failing: read.
        c->tabSSTab1->setCurrentIndex(int(Tab::SendRequests));
        messages->clear();
        c->tabSSTab1->setCurrentIndex(int(k.tab));
        EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join('|').toStdString();
        EXPECT_TRUE(k.listed());
    }
    components::ActConfinement.reset();
}

TEST_F(ChartRouter, PagesFollowTheChartsAdmission)
{
    chart::frmFinal* c = open(QStringLiteral("2611001"), QStringLiteral("100231"));
    CountingPage* summary = place(c, Tab::ClinicalSummary);
    CountingPage* vital = place(c, Tab::VitalSigns);
    c->tabSSTab1->setCurrentIndex(int(Tab::ClinicalSummary));
    c->tabSSTab1->setCurrentIndex(int(Tab::VitalSigns));
    ASSERT_EQ(summary->loads, QStringList{QStringLiteral("2611001")});

    // The list writes another patient without setting the flags: the page on
    // screen shows him at once, the other one on its next visit.
    core::ChartTabReloadFlags.fill(false);
    patients::openChart(QStringLiteral("100326"), QStringLiteral("2611010"), int(Tab::VitalSigns));
    EXPECT_EQ(summary->changes, 1);
    EXPECT_EQ(vital->changes, 1);
    EXPECT_EQ(vital->loads, (QStringList{QStringLiteral("2611001"), QStringLiteral("2611010")}));
    EXPECT_EQ(summary->loads.size(), 1);
    c->tabSSTab1->setCurrentIndex(int(Tab::ClinicalSummary));
    EXPECT_EQ(summary->loads.last(), QStringLiteral("2611010"));

    // The patient list opening the chart on a tab loads that tab once.
    core::ChartTabReloadFlags.fill(true);
    patients::openChart(QStringLiteral("100231"), QStringLiteral("2611001"), int(Tab::ClinicalSummary));
    EXPECT_EQ(summary->loads, (QStringList{QStringLiteral("2611001"), QStringLiteral("2611010"), QStringLiteral("2611001")}));

    // F5 for the same admission tells nobody.
    c->Form_KeyDown(116);
    settle(c);
    EXPECT_EQ(summary->changes, 2);
}

} // namespace
