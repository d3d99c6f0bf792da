// The assistant characters over every window a nurse opens while they show:
// neither the figure nor the balloon covers a control of the window she
// works in, and both stand whole on the screen.  With NURSE_GRAB_DIR set
// the screen is also saved there as a picture for each window.

#include "app/mdiOrMenu.h"
#include "app/windows.h"
#include "chart/chartfixture.h"
#include "chart/orders/orderwindows.h"
#include "chart/orders/requeststatus.h"
#include "core/validation.h"
#include "medicines/frmPharmacyRequest.h"
#include "core/programsettings.h"
#include "support/lookupdriver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QDialog>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QRegularExpression>
#include <QPainter>
#include <QScreen>
#include <QTabWidget>

namespace {

QRect onScreen(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

// What a nurse reads or works: what takes the keyboard, buttons, lists and
// captions with a text.
bool nurseUses(const QWidget* w)
{
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return !l->text().trimmed().isEmpty();
    if (qobject_cast<const QTabWidget*>(w)) // its tabs count, not the box
        return false;
    return w->focusPolicy() != Qt::NoFocus || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QAbstractItemView*>(w);
}

// The controls shown in a window; of a work area, those of its front window.
void controlsOf(const QWidget* w, QList<const QWidget*>& out)
{
    if (const auto* area = qobject_cast<const QMdiArea*>(w)) {
        if (const QMdiSubWindow* front = area->currentSubWindow())
            controlsOf(front, out);
        return;
    }
    for (const QObject* o : w->children()) {
        const auto* c = qobject_cast<const QWidget*>(o);
        if (!c || c->isWindow() || !c->isVisible())
            continue;
        if (nurseUses(c))
            out << c;
        controlsOf(c, out);
    }
}

class CharacterPlaces : public ChartTest {
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        testsupport::startLookupComponents();
        main = std::make_unique<app::mdiOrMenu>();
        main->setGeometry(work());
        main->showMaximized();
        for (const char* name : {"merlin", "genie"})
            main->Agent1->Load(QLatin1String(name), QDir(core::programFolder()).filePath(QLatin1String(name) + QStringLiteral(".acs")));
        merlin()->Show();
        merlin()->MoveTo(650, 450);
        merlin()->Speak(QStringLiteral("You have discharge notice."));
        genie()->Show();
        genie()->MoveTo(900, 600);
        genie()->Speak(QStringLiteral("There are available patients ready to be discharge!"));
        qApp->installEventFilter(&watcher);
        watcher.test = this;
    }
    void TearDown() override
    {
        qApp->removeEventFilter(&watcher);
        main.reset();
        ChartTest::TearDown();
    }
    static QRect work() { return QGuiApplication::primaryScreen()->availableGeometry(); }
    ui::AgentCharacter* merlin() { return main->Agent1->Characters(QStringLiteral("merlin")); }
    ui::AgentCharacter* genie() { return main->Agent1->Characters(QStringLiteral("genie")); }

    // Neither character covers a control of `window`; each page of the tabs
    // of `pages` (the window itself, or the front child window of the main
    // window) is looked at in turn.
    void look(QWidget& window, const QString& what, QWidget* pages = nullptr)
    {
        QTest::qWait(30);
        checkNow(window, what);
        for (QTabWidget* tabs : (pages ? pages : &window)->findChildren<QTabWidget*>()) {
            if (!tabs->isVisible())
                continue;
            const int was = tabs->currentIndex();
            for (int i = 0; i < tabs->count(); ++i) {
                if (!tabs->isTabEnabled(i) || !tabs->isTabVisible(i) || i == was)
                    continue;
                tabs->setCurrentIndex(i);
                QTest::qWait(30);
                checkNow(window, what + QStringLiteral(" / ") + tabs->tabText(i));
            }
            tabs->setCurrentIndex(was);
        }
    }
    void checkNow(QWidget& window, const QString& what)
    {
        looked << what;
        QList<const QWidget*> controls;
        controlsOf(&window, controls);
        for (ui::AgentCharacter* c : {merlin(), genie()}) {
            if (!c->isVisible())
                continue;
            EXPECT_TRUE(work().contains(c->geometry())) << what.toStdString() << ": " << c->name().toStdString();
            QList<QRect> parts{c->figureRect().translated(c->pos())};
            if (c->balloonShown())
                parts << QRect(c->pos(), QSize(c->width(), c->figureRect().top()));
            for (const QRect& part : parts)
                for (const QWidget* control : controls)
                    if (part.intersects(onScreen(control) & onScreen(&window)))
                        ADD_FAILURE() << what.toStdString() << ": " << c->name().toStdString() << " covers "
                                      << control->objectName().toStdString() << " ("
                                      << control->metaObject()->className() << ")";
        }
        const QString dir = qEnvironmentVariable("NURSE_GRAB_DIR");
        if (!dir.isEmpty()) {
            // The screen as the nurse sees it: the main window, the window
            // looked at where it stands, the characters over them.
            QPixmap shot(work().size());
            shot.fill(Qt::darkGray);
            QPainter p(&shot);
            p.drawPixmap(main->mapToGlobal(QPoint(0, 0)) - work().topLeft(), main->grab());
            if (&window != main.get())
                p.drawPixmap(window.mapToGlobal(QPoint(0, 0)) - work().topLeft(), window.grab());
            for (ui::AgentCharacter* c : {merlin(), genie()})
                if (c->isVisible()) {
                    p.save();
                    p.setClipRegion(c->mask().translated(c->pos() - work().topLeft()));
                    p.drawPixmap(c->pos() - work().topLeft(), c->grab());
                    p.restore();
                }
            p.end();
            QString file = what;
            file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
            shot.save(QDir(dir).filePath(file + QStringLiteral(".png")));
        }
    }

    // Looks at every modal window as it opens, then closes it.
    struct Watcher : QObject {
        CharacterPlaces* test = nullptr;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() != QEvent::Show || !o->isWidgetType())
                return false;
            auto* w = static_cast<QWidget*>(o);
            if (!w->isWindow() || !w->isModal() || qobject_cast<ui::AgentCharacter*>(w))
                return false;
            QPointer<QWidget> guard(w);
            QTimer::singleShot(0, w, [this, guard] {
                if (!guard)
                    return;
                test->look(*guard, guard->objectName());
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

    std::unique_ptr<app::mdiOrMenu> main;
    QStringList looked;
};

// The walk of a shift: the patient list; the chart of a baby with each of
// its pages, action buttons and keys; the chart of a baby on cash basis and
// of one held by a department on cash basis for the two assessment windows;
// the windows of the chart's requests and the pharmacy menu; the lists of
// the notification buttons; and the main window's menu windows.
TEST_F(CharacterPlaces, NoCharacterCoversAControlOfAnyWindowTheNurseOpens)
{
    using namespace components;
    DrugCore = std::make_unique<clsDrug>();
    DrugPicker = std::make_unique<clsListDrugs>(QStringLiteral("DrugPicker"), core::HospitalSettings.Bygeneric);
    DrugPicker2 = std::make_unique<clsListDrugs>(QStringLiteral("DrugPicker2"));
    LabResultViewer = std::make_unique<Labresultviewer>();
    ChargeSlipLister = std::make_unique<clsChargeSlip>();
    IssuedMeds = std::make_unique<clsIssuedMedicines>();
    PatientInfo = std::make_unique<Patient>();

    // A child window the main window shows in its work area is looked at,
    // then closed.
    // A window of its own that is not modal likewise.
    auto lookAtNewChild = [this](QWidget* before) {
        QTest::qWait(30);
        QMdiSubWindow* sub = main->mdiArea()->currentSubWindow();
        if (sub && sub->widget() != before) {
            look(*main, sub->widget()->objectName(), sub->widget());
            sub->close();
            QTest::qWait(10);
        }
        // Held by guarded pointers: a window closed here may take another
        // of the list with it before the loop comes to it.
        QList<QPointer<QWidget>> tops;
        for (QWidget* w : QApplication::topLevelWidgets())
            tops << w;
        for (const QPointer<QWidget>& w : tops)
            if (w && w->isVisible() && w != main.get() && !qobject_cast<ui::AgentCharacter*>(w.data())) {
                look(*w, w->objectName());
                w->close();
                QTest::qWait(10);
            }
    };

    app::showPatientList(*main);
    lookAtNewChild(nullptr);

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
            look(*main, QStringLiteral("frmFinal"), c);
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
            lookAtNewChild(c);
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
    lookAtNewChild(nullptr);
    core::ShowTransactionValidation();
    core::ShowSupervisorValidation();
    chart::statusWindows().reportDates(QString());

    // Every window was reached (no gate turned the walk away).
    const QStringList windows{
        "frmSearch", "frmFinal", "frmFinal / Patient Pro&File", "frmFinal / Vita&L Signs", "frmPHEntry", "frmCSREntry",
        "frmDischargeMenu", "frmHBPS", "frmCodeSearch", "frmRemarks", "frmRequest", "frmPTFile", "frmRequestingDoctor",
        "frmReturn", "frmHtWt", "frmReportViewer", "frmPharmacyRequest", "frmPostDiet", "frmCharge",
        "frmNotificationforHemodialysis", "frmAdministeredMeds", "frmDoctors", "frmDCRInstructionMedicationSheet",
        "frmDCRInstructionMedicationSheet / Home Care Plan", "frmCashAssessment", "frmAssessmentClinical",
        "frmClaimBillSLip", "frmAutoPrint", "frmDischargeComm", "frmChargeSlipVerification", "frmUserRights",
        "frmListPackage", "frmInfo", "frmMaintainedRoom", "frmCancelMaintainedRoom", "frmDischargeNotice",
        "frmClearPatient", "frmPatientIndex", "frmXray", "frmRecievable", "frmTransaction_UserValidation",
        "frmSupervisorAccessCode", "frmReport"};
    for (const QString& w : windows)
        EXPECT_TRUE(looked.contains(w)) << w.toStdString();
}

} // namespace
