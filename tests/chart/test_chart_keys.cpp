// The chart's keys and exit: the statement of account, the key preview (no
// apostrophes, F5 to F11 taken by the chart), and leaving the chart with
// unsent orders.

#include "chartfixture.h"
#include "core/format.h"
#include "core/frmMessage.h"
#include "core/reports.h"
#include "core/reportviewers.h"
#include "platform/forms.h"
#include "support/dialogdriver.h"

#include <QToolButton>

namespace {

// Drives an open chart window by key presses and direct handler calls, then checks what appears:
// the report viewer, the message boxes, and whether the window is still there. The tests rely on
// state shared with the program, namely the rights row in the database, the current report, the
// patient search and the recorded messages. Hooks and dialog handlers therefore have to be in
// place before the key or click that uses them. Replacing the search and save actions with
// counters lets a test see that the chart called them.
class ChartKeys : public ChartTest {
protected:
    // Takes the first report viewer among the loaded forms, or null if there is none. With two
    // viewers loaded it could return the older one, so a test unloads one before opening the next.
    static core::frmReportViewer* viewer()
    {
        for (QWidget* w : ui::loadedForms())
            if (auto* v = qobject_cast<core::frmReportViewer*>(w))
                return v;
        return nullptr;
    }
};

TEST_F(ChartKeys, StatementOfAccount)
{
    // Right 19 without right 17: shown, not printable.
    exec(QStringLiteral("UPDATE STATION..tbNurseUserRights SET EmployeeRights = '|19' WHERE EmployeeID = 'N01'"));
    chart::frmFinal* c = open(QStringLiteral("2611001"), QStringLiteral("100231"));
    QTest::keyClick(c->txtPatient, Qt::Key_F11);
    EXPECT_TRUE(messages->shown().empty());
    core::frmReportViewer* v = viewer();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Statement Of Accounts"));
    EXPECT_FALSE(v->CRViewer1->enablePrintButton());
    EXPECT_FALSE(v->CRViewer1->displayGroupTree());
    // The missing right 17 is applied to this viewer's own button; the program-wide print flag
    // stays as it was.
    EXPECT_TRUE(core::EnablePrintButton);

    ASSERT_TRUE(core::CurrentReport);
    const QVariantList values = core::CurrentReport->parameterValues();
    // The checks below read up to index 16, so a shorter list has to stop the test here.
    ASSERT_EQ(values.size(), 17);
    const components::clsAdmission& a = components::PatientSearch->Admission;
    EXPECT_EQ(values[0].toString(), QStringLiteral("2611001"));
    EXPECT_EQ(values[2].toString(), QStringLiteral("DELA ROSA ,BABY BOY SANTOS"));
    EXPECT_EQ(values[4].toString(), QStringLiteral("100231"));
    EXPECT_EQ(values[5].toString(), QStringLiteral("PERSONAL"));
    EXPECT_EQ(values[6].toString(), QStringLiteral("100231"));
    EXPECT_EQ(values[7].toString(), a.AdmissionDate.toString(QStringLiteral("MM/dd/yyyy")));
    EXPECT_TRUE(values[8].toString().isEmpty());
    EXPECT_EQ(values[9].toString(), QStringLiteral("NIC-01"));
    EXPECT_EQ(values[10].toDouble(), 3500);
    EXPECT_EQ(values[11].toString(), core::fmt::regional().toString(a.AdmissionDate.time(), QStringLiteral("hh:mm:ss AP")));
    EXPECT_EQ(values[15].toString(), core::currentUser()->EmployeeName());
    EXPECT_EQ(values[16].toString(), QStringLiteral("SALAZAR, ROBERTO DIMAANO"));
    // The bill by department, the hospital bill and the doctors' fees.
    const QString text = v->CRViewer1->reportSource()->text();
    for (const char* shown : {"STATEMENT OF ACCOUNT", "COMPLETE BLOOD COUNT", "INCUBATOR USE PER DAY", "DR. SALAZAR, ROBERTO",
                              "DR. CHUA, VINCENT", "Professional fees", "TOTAL AMOUNT DUE"})
        EXPECT_TRUE(text.contains(QLatin1String(shown))) << shown;

    // With right 17 the viewer may print; an account of a company names it.
    exec(QStringLiteral("UPDATE STATION..tbNurseUserRights SET EmployeeRights = '|17|19' WHERE EmployeeID = 'N01'"));
    // Unloaded so that the next viewer() call can only find the new one; v must not be used after
    // this.
    ui::unloadForm(v);
    patients::openChart(QStringLiteral("100267"), QStringLiteral("2611004"), 0);
    // 122 is the key code of F11, handed straight to the handler without a key event.
    c->Form_KeyDown(122);
    ASSERT_TRUE(viewer());
    EXPECT_TRUE(viewer()->CRViewer1->enablePrintButton());
    EXPECT_EQ(core::CurrentReport->parameterValues()[5].toString(), QStringLiteral("PORT VELTRO HEALTH MUTUAL"));
}

TEST_F(ChartKeys, TheChartTakesItsKeysAndNoApostrophe)
{
    chart::frmFinal* c = open(QStringLiteral("2611002"), QStringLiteral("100245"));
    int icd = 0;
    // The counter is a local captured by reference, so this hook is valid only while the test body
    // runs.
    chart::chartWindows().icdSearch = [&](chart::frmFinal&) { ++icd; };
    c->txtStatus->setFocus();
    c->txtStatus->clear();
    QTest::keyClicks(c->txtStatus, QStringLiteral("O'NEIL"));
    // Six characters were typed and five arrive: only the apostrophe is dropped.
    EXPECT_EQ(c->txtStatus->text(), QStringLiteral("ONEIL"));
    QTest::keyClick(c->txtStatus, Qt::Key_F10);
    QTest::keyClick(c->txtStatus, Qt::Key_F10, Qt::ShiftModifier); // the shift state does not matter
    EXPECT_EQ(icd, 2);
    // F5 reloads the header through the timer.
    QTest::keyClick(c->txtStatus, Qt::Key_F5);
    // The key leaves the reload to Timer1, so the chart has to settle before the text is compared;
    // the reloaded civil status then replaces the typed ONEIL.
    EXPECT_TRUE(c->Timer1->isActive());
    settle(c);
    EXPECT_EQ(c->txtStatus->text(), components::PatientSearch->Admission.Patient.CivilStatus.Description);
}

// Exit: unsent orders are offered for sending first, then "Do you want to Exit?".
TEST_F(ChartKeys, Exit)
{
    testsupport::DialogDriver dialogs;
    // One way of leaving the chart. sendAnswer counts only when orderLine is set, and shown lists
    // the message boxes only, because the unsent-orders box is a form answered through the dialog
    // driver.
    struct Case {
        const char* what;
        bool orderLine;
        bool sendAnswer; // YES in the unsent-orders box
        bool exitAnswer;
        QStringList shown;
        int saves;
        bool closed;
    };
    const QString question = QStringLiteral("Do you want to Exit?");
    const Case cases[] = {
        {"no orders, stays", false, false, false, {question}, 0, false},
        {"no orders, leaves", false, false, true, {question}, 0, true},
        {"orders dropped", true, false, true, {question}, 0, true},
        {"orders sent, then stays", true, true, false, {question}, 1, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        chart::frmFinal* c = open(QStringLiteral("2611002"), QStringLiteral("100245"));
        // Becomes null by itself when the window is destroyed, which is how the closed cases are
        // told apart.
        QPointer<chart::frmFinal> alive(c);
        int saves = 0;
        c->cmdSave_Click = [&] { ++saves; };
        if (k.orderLine)
            c->mshflexOrders->setTextMatrix(1, 1, QStringLiteral("LB"));
        // Starts away from the first tab, so that finding index 0 after a save proves the exit
        // moved there.
        c->tabSSTab1->setCurrentIndex(int(chart::Tab::NursesNotes));
        // Registered before the exit click, since the box has to be answered while that click is
        // still running.
        if (k.orderLine)
            dialogs.on(QStringLiteral("frmMessage"), [&k](QWidget& w) {
                // Option 0 is YES and option 1 declines sending.
                static_cast<core::frmMessage&>(w).cmdOption_Click(k.sendAnswer ? 0 : 1);
            });
        messages->clear();
        messages->answer(k.exitAnswer ? msg::Answer::Yes : msg::Answer::No);
        c->cmdExit_Click();
        // Nothing pending means the unsent-orders box really came up and used its handler.
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(messages->texts(), k.shown);
        EXPECT_EQ(messages->last().icon, msg::Icon::Question);
        EXPECT_EQ(saves, k.saves);
        if (k.saves) {
            EXPECT_EQ(c->tabSSTab1->currentIndex(), 0);
        }
        // Deferred deletions wait for the event loop, which does not run here, so they are
        // delivered by hand before the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(alive.isNull(), k.closed);
        EXPECT_EQ(chart::frmFinal::openChartWindow() == nullptr, k.closed);
    }
    EXPECT_TRUE(dialogs.unexpected().isEmpty());
}

} // namespace
