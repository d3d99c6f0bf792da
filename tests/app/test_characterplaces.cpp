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
#include "core/frmCMRemarks.h"
#include "requests/frmRemarks.h"
#include "medicines/frmPharmacyRequest.h"
#include "core/programsettings.h"
#include "platform/keyrules.h"
#include "support/lookupdriver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QDialog>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolButton>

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
        // A message over the window, as its saves and refusals show one.
        QMessageBox box(QMessageBox::Information, QStringLiteral("Message"),
                        QStringLiteral("Are you sure you want to cancel this charge?"), QMessageBox::Yes | QMessageBox::No,
                        &window);
        box.setObjectName(QStringLiteral("message"));
        box.setWindowModality(Qt::ApplicationModal);
        box.show();
        QTest::qWait(30);
        checkNow(box, what + QStringLiteral(" / message"));
        box.hide();
        QTest::qWait(10);
    }
    void checkNow(QWidget& window, const QString& what)
    {
        looked << what;
        QList<const QWidget*> controls;
        controlsOf(&window, controls);
        // A modal dialog or message box: the windows under it as well, to
        // which the nurse goes back as it closes.
        if (window.isModal())
            for (const QWidget* w : QApplication::topLevelWidgets())
                if (w != &window && w->isVisible() && !qobject_cast<const ui::AgentCharacter*>(w)
                    && w->windowType() != Qt::ToolTip && w->windowType() != Qt::Popup)
                    controlsOf(w, controls);
        QRegion dialogs;
        for (const QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->isModal())
                dialogs += w->frameGeometry();
        for (ui::AgentCharacter* c : {merlin(), genie()}) {
            if (!c->isVisible())
                continue;
            EXPECT_TRUE(work().contains(c->geometry())) << what.toStdString() << ": " << c->name().toStdString();
            QList<QRect> parts{c->figureRect().translated(c->pos())};
            if (c->balloonShown())
                parts << QRect(c->pos(), QSize(c->width(), c->figureRect().top()));
            for (const QRect& part : parts)
                for (const QWidget* control : controls)
                    // Of a window under the modal dialogs, what they leave
                    // showing.
                    if (QRegion(onScreen(control) & onScreen(control->window()))
                            .subtracted(control->window()->isModal() ? QRegion() : dialogs)
                            .intersects(part))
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
            if (!w->isWindow() || !w->isModal() || qobject_cast<ui::AgentCharacter*>(w)
                || w->objectName() == QLatin1String("message")) // the test's own
                return false;
            QPointer<QWidget> guard(w);
            QTimer::singleShot(0, w, [this, guard] {
                if (!guard)
                    return;
                test->onWindow(*guard, guard->objectName(), nullptr);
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

    // What the walk does with each window it opens: the window (the main
    // window for a child window of its work area), what it is called, and
    // the child window itself.
    std::function<void(QWidget& window, const QString& what, QWidget* child)> onWindow =
        [this](QWidget& window, const QString& what, QWidget* child) { look(window, what, child); };

    // The walk of a shift: the patient list; the chart of a baby with each of
    // its pages, action buttons and keys; the chart of a baby on cash basis
    // and of one held by a department on cash basis for the two assessment
    // windows; the windows of the chart's requests and the pharmacy menu; the
    // lists of the notification buttons; and the main window's menu windows.
    void walk();
    // What every window of the walk is called.
    static QStringList everyWindow();

    std::unique_ptr<app::mdiOrMenu> main;
    QStringList looked;
};

void CharacterPlaces::walk()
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
            onWindow(*main, sub->widget()->objectName(), sub->widget());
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
                onWindow(*w, w->objectName(), nullptr);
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
            onWindow(*main, QStringLiteral("frmFinal"), c);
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
}

QStringList CharacterPlaces::everyWindow()
{
    return {
        "frmSearch", "frmFinal", "frmFinal / Patient Pro&File", "frmFinal / Vita&L Signs", "frmPHEntry", "frmCSREntry",
        "frmDischargeMenu", "frmHBPS", "frmCodeSearch", "frmRemarks", "frmRequest", "frmPTFile", "frmRequestingDoctor",
        "frmReturn", "frmHtWt", "frmReportViewer", "frmPharmacyRequest", "frmPostDiet", "frmCharge",
        "frmNotificationforHemodialysis", "frmAdministeredMeds", "frmDoctors", "frmDCRInstructionMedicationSheet",
        "frmDCRInstructionMedicationSheet / Home Care Plan", "frmCashAssessment", "frmAssessmentClinical",
        "frmClaimBillSLip", "frmAutoPrint", "frmDischargeComm", "frmChargeSlipVerification", "frmUserRights",
        "frmListPackage", "frmInfo", "frmMaintainedRoom", "frmCancelMaintainedRoom", "frmDischargeNotice",
        "frmClearPatient", "frmPatientIndex", "frmXray", "frmRecievable", "frmTransaction_UserValidation",
        "frmSupervisorAccessCode", "frmReport"};
}

TEST_F(CharacterPlaces, NoCharacterCoversAControlOfAnyWindowTheNurseOpens)
{
    walk();
    // Every window was reached (no gate turned the walk away).
    for (const QString& w : everyWindow())
        EXPECT_TRUE(looked.contains(w)) << w.toStdString();
}

} // namespace

namespace {

QString nameOf(const QWidget* w)
{
    if (!w)
        return QStringLiteral("nothing");
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// As each window of the walk opens, the nurse types into the first box of
// its tab order without a click (into its first control where it has no
// box).
TEST_F(CharacterPlaces, EveryWindowOpensWithTheKeysInTheFirstBoxOfItsTabOrder)
{
    // Windows whose own opening puts the keys where the nurse types first:
    // the entry windows in the editor over the first cell of their grid, the
    // room and diet changes in the new value, the report viewer on Print.
    const QHash<QString, QString> own{{"frmCharge", "txtEntry"},       {"frmCashAssessment", "txtEntry"},
                                      {"frmAssessmentClinical", "txtEntry"}, {"frmRecievable", "txtEntry"},
                                      {"frmDischargeMenu", "txtNewRoom"}, {"frmPostDiet", "txtNewDiet"},
                                      {"frmReportViewer", "PrintButton"}};
    const auto through = [](QWidget* w) {
        while (w && w->focusProxy())
            w = w->focusProxy();
        return w;
    };
    QStringList wrong;
    onWindow = [&](QWidget& window, const QString& what, QWidget* child) {
        QTest::qWait(30);
        looked << what;
        QWidget* w = child ? child : &window;
        // What the window gives the keys to when it has the keyboard.
        QWidget* focus = through(w->window()->focusWidget());
        QWidget* first = own.contains(what) ? through(w->findChild<QWidget*>(own.value(what))) : through(ui::firstBox(w));
        if (focus != first)
            wrong << what + QStringLiteral(": ") + nameOf(focus) + QStringLiteral(" has the keys, not ") + nameOf(first);
    };
    walk();
    for (const QString& w : everyWindow()) {
        if (!w.contains(QLatin1Char('/')))
            EXPECT_TRUE(looked.contains(w)) << w.toStdString();
    }
    EXPECT_EQ(wrong, QStringList());
}

// In every many-line box of every window Tab moves on, as in the other
// boxes, and Ctrl+Tab types a tab.  Ctrl+Tab in a dialog is the dialog's:
// the work area behind it keeps its front window.
TEST_F(CharacterPlaces, InEveryManyLineBoxTabMovesOnAndCtrlTabTypesATab)
{
    QStringList boxes, wrong;
    onWindow = [&](QWidget& window, const QString& what, QWidget* child) {
        QTest::qWait(30);
        looked << what;
        QWidget* w = child ? child : &window;
        QMdiSubWindow* front = main->mdiArea()->currentSubWindow();
        const auto tryBox = [&](auto* box) {
            if (!box->isVisible() || !box->isEnabled() || box->isReadOnly())
                return;
            const QString name = what + QStringLiteral(" / ") + nameOf(box);
            boxes << name;
            const QString before = box->toPlainText();
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Tab);
            if (box->hasFocus() || box->toPlainText() != before)
                wrong << name + QStringLiteral(": Tab stayed in the box");
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Tab, Qt::ControlModifier);
            if (box->toPlainText().count(QLatin1Char('\t')) != before.count(QLatin1Char('\t')) + 1)
                wrong << name + QStringLiteral(": Ctrl+Tab typed no tab");
            else
                box->undo();
            if (main->mdiArea()->currentSubWindow() != front)
                wrong << name + QStringLiteral(": Ctrl+Tab changed the work area's front window");
        };
        const auto tryShown = [&] {
            for (QPlainTextEdit* box : w->findChildren<QPlainTextEdit*>())
                tryBox(box);
            for (QTextEdit* box : w->findChildren<QTextEdit*>())
                tryBox(box);
        };
        tryShown();
        // The boxes of the other pages, each page shown in turn.
        for (QTabWidget* tabs : w->findChildren<QTabWidget*>()) {
            if (!tabs->isVisible())
                continue;
            const int was = tabs->currentIndex();
            for (int i = 0; i < tabs->count(); ++i) {
                if (!tabs->isTabEnabled(i) || !tabs->isTabVisible(i) || i == was)
                    continue;
                tabs->setCurrentIndex(i);
                QTest::qWait(10);
                tryShown();
            }
            tabs->setCurrentIndex(was);
        }
        if (window.isModal() && QApplication::focusWidget()) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
            if (main->mdiArea()->currentSubWindow() != front)
                wrong << what + QStringLiteral(": Ctrl+Tab in the dialog changed the work area's front window");
        }
    };
    walk();
    EXPECT_TRUE(boxes.contains(QStringLiteral("frmRemarks / txtRemarks"))) << boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(wrong, QStringList());
}

// Enter on a focused button presses it, as Space does, in a dialog whose
// buttons are no default buttons, on a picture button, from the keypad; a
// held Enter presses it once.
TEST_F(CharacterPlaces, EnterOnAFocusedButtonPressesIt)
{
    qApp->removeEventFilter(&watcher);
    chart::frmFinal* c = open(QStringLiteral("2611002"), QStringLiteral("100245"));
    ASSERT_TRUE(c);
    struct Row {
        const char* name;
        std::function<QAbstractButton*()> button;
        Qt::Key key = Qt::Key_Return;
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
        bool held = false;
    };
    const auto pharmacyExit = [c]() -> QAbstractButton* {
        auto* menu = new medicines::frmPharmacyRequest(*c, c);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->show();
        return menu->cmdRequest[2];
    };
    const Row rows[] = {
        {"pharmacy menu, Exit", pharmacyExit},
        {"pharmacy menu, Exit, the keypad's Enter", pharmacyExit, Qt::Key_Enter, Qt::KeypadModifier},
        {"pharmacy menu, Exit, Enter held", pharmacyExit, Qt::Key_Return, Qt::NoModifier, true},
        {"remarks entry, Enter",
         [c]() -> QAbstractButton* {
             auto* remarks = new requests::frmRemarks(c);
             remarks->setAttribute(Qt::WA_DeleteOnClose);
             remarks->setWindowModality(Qt::NonModal);
             remarks->show();
             return remarks->Command1;
         }},
        {"list of CM remarks, the exit picture",
         []() -> QAbstractButton* {
             core::frmCMRemarks& list = core::frmCMRemarks::instance();
             list.setWindowModality(Qt::NonModal);
             list.show();
             return list.imgLegend_1;
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QPointer<QAbstractButton> button = row.button();
        ASSERT_TRUE(button);
        QTest::qWait(10);
        button->setFocus();
        QSignalSpy clicks(button.data(), &QAbstractButton::clicked);
        QTest::keyPress(button.data(), row.key, row.modifiers);
        if (row.held && button) {
            QKeyEvent again(QEvent::KeyPress, row.key, row.modifiers, QString(), true);
            QApplication::sendEvent(button.data(), &again);
        }
        if (button)
            QTest::keyRelease(button.data(), row.key, row.modifiers);
        EXPECT_EQ(clicks.count(), 1);
        if (button && button->window()->isVisible())
            button->window()->close();
        QTest::qWait(10);
    }
}

} // namespace
