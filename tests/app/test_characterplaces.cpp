// The assistant characters over every window a nurse opens while they show:
// neither the figure nor the balloon covers a control of the window she
// works in, and both stand whole on the screen.  With NURSE_GRAB_DIR set
// the screen is also saved there as a picture for each window.

#include "core/frmCMRemarks.h"
#include "core/programsettings.h"
#include "platform/keyrules.h"
#include "requests/frmRemarks.h"
#include "support/windowwalk.h"

#include <QAbstractButton>
#include <QDir>
#include <QGroupBox>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QToolButton>

namespace {

QRect onScreen(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

// What the nurse reads or works in a window, where it stands on the screen:
// a control, a group box's caption, a title bar with its buttons.
struct Control {
    const QWidget* widget; // the control, or what holds the caption or title bar
    QRect place;
    QString name;
};

// Where a group box draws its caption, in its own coordinates.
QRect captionOf(const QGroupBox* box)
{
    QStyleOptionGroupBox opt;
    opt.initFrom(box);
    opt.text = box->title();
    opt.lineWidth = 1;
    opt.textAlignment = box->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    return box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box);
}

// The controls shown in a window; of a work area, those of its front window,
// its title bar included.
void controlsOf(const QWidget* w, QList<Control>& out)
{
    if (const auto* area = qobject_cast<const QMdiArea*>(w)) {
        if (const QMdiSubWindow* front = area->currentSubWindow()) {
            if (!front->isMaximized() && front->widget() && front->widget()->y() > 0)
                out << Control{front, QRect(front->mapToGlobal(QPoint(0, 0)), QSize(front->width(), front->widget()->y())),
                               QStringLiteral("the title bar of ") + front->widget()->objectName()};
            controlsOf(front, out);
        }
        return;
    }
    for (const QObject* o : w->children()) {
        const auto* c = qobject_cast<const QWidget*>(o);
        if (!c || c->isWindow() || !c->isVisible())
            continue;
        if (testsupport::nurseUses(c))
            out << Control{c, onScreen(c), c->objectName() + QLatin1Char(' ') + QLatin1String(c->metaObject()->className())};
        if (const auto* box = qobject_cast<const QGroupBox*>(c); box && !box->title().isEmpty()) {
            const QRect caption = captionOf(box);
            out << Control{box, QRect(box->mapToGlobal(caption.topLeft()), caption.size()),
                           QStringLiteral("the caption \"%1\"").arg(box->title())};
        }
        controlsOf(c, out);
    }
}

// A window with its controls and the title bar of its frame.
void windowControls(const QWidget* window, QList<Control>& out)
{
    const QRect frame = window->frameGeometry();
    if (window->geometry().top() > frame.top())
        out << Control{window, QRect(frame.topLeft(), QSize(frame.width(), window->geometry().top() - frame.top())),
                       QStringLiteral("the title bar of ") + window->objectName()};
    controlsOf(window, out);
}

class CharacterPlaces : public WindowWalkTest {
protected:
    void SetUp() override
    {
        WindowWalkTest::SetUp();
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
    }
    static QRect work() { return QGuiApplication::primaryScreen()->availableGeometry(); }
    ui::AgentCharacter* merlin() { return main->Agent1->Characters(QStringLiteral("merlin")); }
    ui::AgentCharacter* genie() { return main->Agent1->Characters(QStringLiteral("genie")); }

    // Neither character covers a control of `window`; each page of the tabs
    // of `pages` (the window itself, or the front child window of the main
    // window) is looked at in turn.
    void look(QWidget& window, const QString& what, QWidget* pages = nullptr)
    {
        settle();
        checkNow(window, what);
        testsupport::eachOtherTabPage(*(pages ? pages : &window), [this] { settle(); },
                                      [&](const QString& tab) { checkNow(window, what + QStringLiteral(" / ") + tab); });
        // A message over the window, as its saves and refusals show one.
        QMessageBox box(QMessageBox::Information, QStringLiteral("Message"),
                        QStringLiteral("Are you sure you want to cancel this charge?"), QMessageBox::Yes | QMessageBox::No,
                        &window);
        box.setObjectName(QStringLiteral("message"));
        box.setWindowModality(Qt::ApplicationModal);
        box.show();
        settle();
        checkNow(box, what + QStringLiteral(" / message"));
        box.hide();
        settle();
    }
    // The characters stand aside from what a window's opening, closing or
    // laying out changed on the turn of the event loop after it (a timer of
    // no interval): the loop runs until it is idle, and the test fails if it
    // never goes idle.
    void settle() override { untilIdle(); }
    void checkNow(QWidget& window, const QString& what)
    {
        looked << what;
        QList<Control> controls;
        windowControls(&window, controls);
        // A modal dialog or message box: the windows under it as well, to
        // which the nurse goes back as it closes.
        if (window.isModal())
            for (const QWidget* w : QApplication::topLevelWidgets())
                if (w != &window && w->isVisible() && !qobject_cast<const ui::AgentCharacter*>(w)
                    && w->windowType() != Qt::ToolTip && w->windowType() != Qt::Popup)
                    windowControls(w, controls);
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
                for (const Control& control : controls) {
                    // Of a window under the modal dialogs, what they leave
                    // showing; a window's title bar lies over the window.
                    const QWidget* window = control.widget->window();
                    const QRect shown = control.widget == window ? control.place : control.place & onScreen(window);
                    if (QRegion(shown).subtracted(window->isModal() ? QRegion() : dialogs).intersects(part))
                        ADD_FAILURE() << what.toStdString() << ": " << c->name().toStdString() << " covers "
                                      << control.name.toStdString();
                }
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

    // What the walk does with each window it opens: the window (the main
    // window for a child window of its work area), what it is called, and
    // the child window itself.
    std::function<void(QWidget& window, const QString& what, QWidget* child)> onWindow =
        [this](QWidget& window, const QString& what, QWidget* child) { look(window, what, child); };
    void workAreaWindow(QMdiSubWindow& sub) override { onWindow(*main, sub.widget()->objectName(), sub.widget()); }
    void ownWindow(QWidget& window) override { onWindow(window, window.objectName(), nullptr); }
};

TEST_F(CharacterPlaces, NoCharacterCoversAControlOfAnyWindowTheNurseOpens)
{
    walk();
    // Every window was reached (no gate turned the walk away), and the pages
    // of the tabs of the chart and of the instruction sheet.
    for (const QString& w : everyWindow() + QStringList{"frmFinal / Patient Pro&File", "frmFinal / Vita&L Signs",
                                                        "frmDCRInstructionMedicationSheet / Home Care Plan"})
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
        untilIdle();
        looked << what;
        QWidget* w = child ? child : &window;
        // What the window gives the keys to when it has the keyboard.
        QWidget* focus = through(w->window()->focusWidget());
        QWidget* first = own.contains(what) ? through(w->findChild<QWidget*>(own.value(what))) : through(ui::firstBox(w));
        if (focus != first)
            wrong << what + QStringLiteral(": ") + nameOf(focus) + QStringLiteral(" has the keys, not ") + nameOf(first);
    };
    walk();
    for (const QString& w : everyWindow())
        EXPECT_TRUE(looked.contains(w)) << w.toStdString();
    EXPECT_EQ(wrong, QStringList());
}

// In every many-line box of every window Tab moves on, as in the other
// boxes, and Ctrl+Tab types a tab.  Ctrl+Tab in a dialog is the dialog's:
// the work area behind it keeps its front window.
TEST_F(CharacterPlaces, InEveryManyLineBoxTabMovesOnAndCtrlTabTypesATab)
{
    QStringList boxes, wrong;
    onWindow = [&](QWidget& window, const QString& what, QWidget* child) {
        untilIdle();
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
        testsupport::eachOtherTabPage(*w, [] { untilIdle(); }, [&](const QString&) { tryShown(); });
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
        untilIdle();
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
        untilIdle();
    }
}

} // namespace
