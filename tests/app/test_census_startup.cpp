#include "app/mdiOrMenu.h"
#include "app/windows.h"
#include "chart/frmFinal.h"
#include "core/globals.h"
#include "hospitaldb/hospitaldb.h"
#include "patients/chart.h"
#include "patients/frmSearch.h"
#include "patients/patients.h"
#include "support/testhospital.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLineEdit>
#include <QTest>

namespace {

// Sees the first chart made ready behind the census: a chart laid out and
// painted without being put on the screen, then let go.
struct ChartMadeReady : QObject {
    ChartMadeReady() { qApp->installEventFilter(this); }
    ~ChartMadeReady() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show)
            if (auto* chart = qobject_cast<chart::frmFinal*>(o); chart && chart->testAttribute(Qt::WA_DontShowOnScreen))
                connect(chart, &QObject::destroyed, this, [this] { done = true; });
        return false;
    }
    bool done = false;
};

class CensusAtStartUp : public StartingHospital {
protected:
    ChartMadeReady warmedUp;
};

TEST_F(CensusAtStartUp, ThePatientListOpensMaximisedInTheMainWindow)
{
    app::mdiOrMenu w;
    ASSERT_TRUE(w.Form_Load());
    w.Timer1_Timer();
    warmedUp.done = false; // the one done while the splash showed is past
    patients::frmSearch* list = patients::patientList();
    ASSERT_TRUE(list);
    QMdiSubWindow* sub = w.mdiArea()->activeSubWindow();
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->widget(), list);
    EXPECT_TRUE(sub->isMaximized());
    EXPECT_EQ(list->mshflexList->Rows(), 13);
    // The first letters the nurse types go to the first box, also once the
    // first chart has been made ready behind the census: the chart it makes
    // and lays out unseen has been let go.
    EXPECT_EQ(w.focusWidget() ? w.focusWidget()->objectName() : QString(), list->txtSearch[0]->objectName());
    ASSERT_TRUE(QTest::qWaitFor([&] { return warmedUp.done; }, 30000)) << "the first chart was never made ready";
    EXPECT_EQ(w.focusWidget() ? w.focusWidget()->objectName() : QString(), list->txtSearch[0]->objectName());
    // Opening it again brings the same list forward.
    app::showPatientList(w);
    EXPECT_EQ(patients::patientList(), list);
    EXPECT_EQ(w.mdiArea()->subWindowList().size(), 1);
}

// The nurse goes to a chart and comes back: the keys are again in the box
// she was typing in, with what she had typed.
TEST_F(CensusAtStartUp, ComingBackToThePatientListTheKeysAreWhereSheLeftThem)
{
    app::mdiOrMenu w;
    ASSERT_TRUE(w.Form_Load());
    w.Timer1_Timer();
    w.showMaximized();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    patients::frmSearch* list = patients::patientList();
    ASSERT_TRUE(list);
    QMdiSubWindow* census = w.mdiArea()->activeSubWindow();
    ASSERT_TRUE(census);
    ASSERT_TRUE(patients::openChart(QStringLiteral("100245"), QStringLiteral("2611002"), 0));
    QMdiSubWindow* chart = w.mdiArea()->activeSubWindow();
    ASSERT_NE(chart, census);
    struct Way {
        const char* name;
        std::function<void(QMdiSubWindow*)> to;
    };
    const Way ways[] = {
        {"the Window menu", [&](QMdiSubWindow* s) { w.mdiArea()->setActiveSubWindow(s); }},
        {"Ctrl+Tab",
         [&](QMdiSubWindow*) {
             QWidget* keys = QApplication::focusWidget() ? QApplication::focusWidget() : &w;
             QTest::keyPress(keys, Qt::Key_Control, Qt::ControlModifier);
             QTest::keyClick(keys, Qt::Key_Tab, Qt::ControlModifier);
             QTest::keyRelease(keys, Qt::Key_Control);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        w.mdiArea()->setActiveSubWindow(census);
        list->txtSearch[0]->setFocus(Qt::MouseFocusReason);
        list->txtSearch[0]->setText(QStringLiteral("VIL"));
        way.to(chart);
        ASSERT_EQ(w.mdiArea()->activeSubWindow(), chart);
        EXPECT_TRUE(chart->isAncestorOf(QApplication::focusWidget())); // the chart has the keys, not the area
        way.to(census);
        ASSERT_EQ(w.mdiArea()->activeSubWindow(), census);
        EXPECT_EQ(QApplication::focusWidget(), list->txtSearch[0])
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
        EXPECT_EQ(list->txtSearch[0]->text().toStdString(), "VIL");
    }
}

} // namespace
