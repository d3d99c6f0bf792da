#pragma once
// The walk of a shift over every window a nurse opens, for the tests that
// look at each of them: the patient list; the chart of a baby with each of
// its pages, action buttons and keys; the charts of a baby on cash basis and
// of one held by a department on cash basis for the two assessment windows;
// the windows of the chart's requests and the pharmacy menu; the lists of the
// notification buttons; and the main window's menu windows.  Each window is
// handed to the test as it opens, then closed.

#include "app/mdiOrMenu.h"
#include "app/windows.h"
#include "assessments/frmClinicalAssessmentRemarks.h"
#include "chart/chartfixture.h"
#include "chart/dialogs/frmCheckData.h"
#include "chart/orders/orderwindows.h"
#include "chart/orders/requeststatus.h"
#include "core/validation.h"
#include "medicines/frmPharmacyRequest.h"
#include "medicines/frmTranscription.h"
#include "patients/frmChart.h"
#include "support/lookupdriver.h"
#include "support/untilidle.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

namespace testsupport {

// What a nurse reads or works: what takes the keyboard, buttons, lists and
// captions with a text.
inline bool nurseUses(const QWidget* w)
{
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return !l->text().trimmed().isEmpty();
    if (qobject_cast<const QTabWidget*>(w)) // its tabs count, not the box
        return false;
    return w->focusPolicy() != Qt::NoFocus || qobject_cast<const QAbstractButton*>(w)
           || qobject_cast<const QAbstractItemView*>(w);
}

// Each page of the tabs under `root` but the one showing, shown in turn, and
// the pages of the tabs within each page, however deep: `settle` lets it lay
// out, `at` is told its tabs' captions ("Outer / Inner").  The tabs are put
// back as they were.
inline void eachOtherTabPage(QWidget& root, const std::function<void()>& settle,
                             const std::function<void(const QString& tab)>& at, const QString& within = QString())
{
    for (QTabWidget* tabs : root.findChildren<QTabWidget*>()) {
        // A tab widget within a page of another is reached through that page.
        bool inner = false;
        for (QWidget* p = tabs->parentWidget(); p && p != &root && !inner; p = p->parentWidget())
            inner = qobject_cast<QTabWidget*>(p);
        if (inner || !tabs->isVisible())
            continue;
        const int was = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabEnabled(i) || !tabs->isTabVisible(i))
                continue;
            const QString page = within.isEmpty() ? tabs->tabText(i) : within + QStringLiteral(" / ") + tabs->tabText(i);
            if (i != was) {
                tabs->setCurrentIndex(i);
                settle();
                at(page);
            }
            eachOtherTabPage(*tabs->widget(i), settle, at, page);
        }
        tabs->setCurrentIndex(was);
        settle();
    }
}

} // namespace testsupport

class WindowWalkTest : public ChartTest {
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        testsupport::startLookupComponents();
        using namespace components;
        DrugCore = std::make_unique<clsDrug>();
        DrugPicker = std::make_unique<clsListDrugs>(QStringLiteral("DrugPicker"), core::HospitalSettings.Bygeneric);
        DrugPicker2 = std::make_unique<clsListDrugs>(QStringLiteral("DrugPicker2"));
        LabResultViewer = std::make_unique<Labresultviewer>();
        ChargeSlipLister = std::make_unique<clsChargeSlip>();
        IssuedMeds = std::make_unique<clsIssuedMedicines>();
        PatientInfo = std::make_unique<Patient>();
        main = std::make_unique<app::mdiOrMenu>();
        watcher.test = this;
        qApp->installEventFilter(&watcher);
    }
    void TearDown() override
    {
        qApp->removeEventFilter(&watcher);
        main.reset();
        ChartTest::TearDown();
    }

    // What the test does with a window of the main window's work area, and
    // with a window of its own (a dialog as it opens, or a window that is not
    // modal).  The walk closes it after.
    virtual void workAreaWindow(QMdiSubWindow& sub) = 0;
    virtual void ownWindow(QWidget& window) = 0;
    // Lets what was opened, closed or changed settle on the screen.
    virtual void settle() { untilIdle(); }

    void walk()
    {
        app::showPatientList(*main);
        lookAtNewWindows(nullptr);

        struct Baby {
            const char *idNum, *hospNum;
            std::vector<int> buttons;
        };
        const Baby babies[] = {{"2611002", "100245", {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 12}},
                               {"2611004", "100267", {7}},
                               {"2611003", "100252", {11}}};
        for (const Baby& baby : babies) {
            chart::frmFinal* c = open(QLatin1String(baby.idNum), QLatin1String(baby.hospNum));
            ASSERT_TRUE(c);
            if (baby.buttons.size() > 1) {
                auto* sub = qobject_cast<QMdiSubWindow*>(c->parentWidget());
                ASSERT_TRUE(sub);
                settle();
                workAreaWindow(*sub);
                for (int key = 117; key <= 122; ++key) // F6 to F11
                    c->Form_KeyDown(key);
                chart::OrderWindows& o = chart::orderWindows();
                o.requestDetails(chart::RemarksOpening{});
                o.requestEntry(*c, QStringLiteral("Laboratory Request"), QStringLiteral("LB"));
                o.showPickList(*c, QStringLiteral("PT"), QString());
                o.requestingDoctor(*c);
                medicines::pharmacyMenuWindows().returnedMedicines(*c, QLatin1String(baby.idNum), 0);
            }
            for (int b : baby.buttons) {
                c->cmdNextPatient_Click(b);
                lookAtNewWindows(c);
            }
        }

        app::showClaimBillSlips(*main);
        app::showVerifiedResults(*main);
        app::showDischargeInstructions(*main);
        app::showDischargeList(*main);
        app::MenuWindows& m = app::menuWindows();
        m.chargeSlipSetting();
        m.userRights();
        m.viewPackages();
        m.personalInfo();
        m.changeMaintainedRoom();
        m.cancelMaintainedRoom();
        m.dischargeNotices();
        m.clearPatient(QStringLiteral("2611004"));
        m.patientIndex();
        m.examinationInquiry(QStringLiteral("LABORATORY"));
        m.receivableUpdate(*main);
        lookAtNewWindows(nullptr);
        core::ShowTransactionValidation();
        core::ShowSupervisorValidation();
        chart::statusWindows().reportDates(QString());
    }

    // The walk, then the windows with many-line boxes that it does not open,
    // or opens without them (the cancellation's validation asks for its
    // reason): each shown as its opener shows it and handed to ownWindow.
    void walkEveryWindow()
    {
        walk();
        core::ShowTransactionValidation(1);
        chart::frmFinal* c = open(QStringLiteral("2611002"), QStringLiteral("100245"));
        ASSERT_TRUE(c);
        const auto shown = [this](QWidget& window) {
            window.show();
            settle();
            ownWindow(window);
            window.hide();
        };
        {
            patients::frmChart w(main.get());
            shown(w);
        }
        {
            chart::frmCheckData w(c);
            shown(w);
        }
        {
            medicines::frmTranscription w(*c, c);
            shown(w);
        }
        {
            assessments::frmClinicalAssessmentRemarks w;
            shown(w);
        }
    }

    // What every window of the walk is called.
    static QStringList everyWindow()
    {
        return {"frmSearch", "frmFinal", "frmPHEntry", "frmCSREntry", "frmDischargeMenu", "frmHBPS", "frmCodeSearch",
                "frmRemarks", "frmRequest", "frmPTFile", "frmRequestingDoctor", "frmReturn", "frmHtWt", "frmReportViewer",
                "frmPharmacyRequest", "frmPostDiet", "frmCharge", "frmNotificationforHemodialysis", "frmAdministeredMeds",
                "frmDoctors", "frmDCRInstructionMedicationSheet", "frmCashAssessment", "frmAssessmentClinical",
                "frmClaimBillSLip", "frmAutoPrint", "frmDischargeComm", "frmChargeSlipVerification", "frmUserRights",
                "frmListPackage", "frmInfo", "frmMaintainedRoom", "frmCancelMaintainedRoom", "frmDischargeNotice",
                "frmClearPatient", "frmPatientIndex", "frmXray", "frmRecievable", "frmTransaction_UserValidation",
                "frmSupervisorAccessCode", "frmReport"};
    }

    std::unique_ptr<app::mdiOrMenu> main;
    QStringList looked;
private:
    // The windows the last action opened: a new window of the work area and
    // the shown windows of their own, each handed to the test and closed.
    void lookAtNewWindows(QWidget* before)
    {
        settle();
        QMdiSubWindow* sub = main->mdiArea()->currentSubWindow();
        if (sub && sub->widget() != before) {
            workAreaWindow(*sub);
            sub->close();
            settle();
        }
        // Held by guarded pointers: a window closed here may take another of
        // the list with it before the loop comes to it.
        QList<QPointer<QWidget>> tops;
        for (QWidget* w : QApplication::topLevelWidgets())
            tops << w;
        for (const QPointer<QWidget>& w : tops)
            if (w && w->isVisible() && w != main.get() && !qobject_cast<ui::AgentCharacter*>(w.data())) {
                ownWindow(*w);
                w->close();
                settle();
            }
    }

protected:
    // Hands every modal window to the test as it opens, then closes it.
    struct Watcher : QObject {
        WindowWalkTest* test = nullptr;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() != QEvent::Show || !o->isWidgetType())
                return false;
            auto* w = static_cast<QWidget*>(o);
            if (!w->isWindow() || !w->isModal() || qobject_cast<ui::AgentCharacter*>(w)
                || w->objectName() == QLatin1String("message")) // a test's own
                return false;
            QPointer<QWidget> guard(w);
            QTimer::singleShot(0, w, [this, guard] {
                if (!guard)
                    return;
                test->ownWindow(*guard);
                if (!guard)
                    return;
                // Closed as it is, whether or not it may be cancelled.
                if (auto* d = qobject_cast<QDialog*>(guard.data()))
                    d->QDialog::done(QDialog::Rejected);
                else
                    guard->close();
            });
            return false;
        }
    } watcher;
};
