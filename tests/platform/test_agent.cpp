// The assistant characters as the nurse meets them: dragged by the figure,
// clicks beside it reaching the window below, the balloon giving way to a
// modal dialog, and a figure drawn in full.

#include "platform/agent/agent.h"
#include "support/onscreen.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QFile>
#include <QGroupBox>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

namespace {

class Agent : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (const char* name : {"merlin", "genie"}) {
            QFile f(dir.filePath(QString::fromLatin1(name) + QStringLiteral(".acs")));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(qstrcmp(name, "genie") == 0 ? "[Character]\nName=Genie\nColour=#1f7fbf\n"
                                                 : "[Character]\nName=Merlin\nColour=#5a3d99\n");
        }
        control.Load(QStringLiteral("merlin"), dir.filePath(QStringLiteral("merlin.acs")));
        control.Load(QStringLiteral("genie"), dir.filePath(QStringLiteral("genie.acs")));
    }
    ui::AgentCharacter* character(const char* name) { return control.Characters(QLatin1String(name)); }

    QTemporaryDir dir;
    ui::AgentControl control;
};

TEST_F(Agent, OnlyTheFiguresOwnPixelsTakeClicksAndTheNurseDragsItByThem)
{
    for (const char* name : {"merlin", "genie"}) {
        SCOPED_TRACE(name);
        ui::AgentCharacter* c = character(name);
        c->MoveTo(100, 100);
        c->Show();
        const QRect figure = c->figureRect();
        EXPECT_TRUE(c->takesClick(figure.center()));
        EXPECT_FALSE(c->takesClick(QPoint(2, c->height() - 2))) << "the corner beside the figure";
        EXPECT_FALSE(c->takesClick(QPoint(c->width() / 2, 10))) << "no balloon, no click";
        EXPECT_FALSE(c->mask().contains(QPoint(2, c->height() - 2)));
        EXPECT_TRUE(c->mask().contains(figure.center()));

        // Dragged by the figure; it stays where the nurse left it, however
        // often it is asked to stand elsewhere.
        QTest::mousePress(c, Qt::LeftButton, {}, figure.center());
        QTest::mouseMove(c, figure.center() + QPoint(40, -30));
        QTest::mouseRelease(c, Qt::LeftButton, {}, figure.center() + QPoint(40, -30));
        EXPECT_EQ(c->pos(), QPoint(140, 70));
        c->MoveTo(300, 200);
        EXPECT_EQ(c->pos(), QPoint(140, 70));
        EXPECT_EQ(c->actions().last(), QStringLiteral("move 300,200")) << "asked all the same";
        // A press beside the figure drags nothing.
        QTest::mousePress(c, Qt::LeftButton, {}, QPoint(2, c->height() - 2));
        QTest::mouseMove(c, QPoint(60, c->height() - 40));
        QTest::mouseRelease(c, Qt::LeftButton, {}, QPoint(60, c->height() - 40));
        EXPECT_EQ(c->pos(), QPoint(140, 70));
        c->Hide();
    }
}

// Where a character stands on the screen: the figure and, while it shows,
// the balloon.
QList<QRect> partsOnScreen(const ui::AgentCharacter* c)
{
    QList<QRect> parts{c->figureRect().translated(c->pos())};
    if (c->balloonShown())
        parts << QRect(c->pos(), QSize(c->width(), c->figureRect().top()));
    return parts;
}

QRect workArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

TEST_F(Agent, ACharacterIsWholeOnTheScreenAndStaysWhereTheNursePutsIt)
{
    for (const char* name : {"merlin", "genie"}) {
        SCOPED_TRACE(name);
        ui::AgentCharacter* c = character(name);
        c->Show();
        // Asked to stand partly off the screen, it stands whole on it.
        for (const QPoint at : {QPoint(900, 600), QPoint(-40, -40), QPoint(workArea().right() - 100, 10)}) {
            c->MoveTo(at.x(), at.y());
            EXPECT_TRUE(workArea().contains(c->geometry())) << at.x() << "," << at.y();
        }
        // Dragged towards the screen's corner, it stays whole on the screen
        // while it goes and where she leaves it.
        c->MoveTo(100, 100);
        const QPoint grip = c->figureRect().center();
        QTest::mousePress(c, Qt::LeftButton, {}, grip);
        QTest::mouseMove(c, grip + QPoint(2000, 2000));
        EXPECT_TRUE(workArea().contains(c->geometry()));
        QTest::mouseRelease(c, Qt::LeftButton, {}, grip + QPoint(2000, 2000));
        EXPECT_TRUE(workArea().contains(c->geometry()));
        EXPECT_EQ(c->geometry().bottomRight(), workArea().bottomRight());
        // Then to a place of her choosing, where it stays: the polls that ask
        // it back every few seconds, and hiding and showing it again, leave
        // it there.
        const QPoint there = c->pos() - QPoint(300, 200);
        QTest::mousePress(c, Qt::LeftButton, {}, grip);
        QTest::mouseMove(c, grip - QPoint(300, 200));
        QTest::mouseRelease(c, Qt::LeftButton, {}, grip - QPoint(300, 200));
        EXPECT_EQ(c->pos(), there);
        for (int poll = 0; poll < 3; ++poll) {
            c->MoveTo(650, 450);
            c->Hide();
            c->Show();
            untilIdle();
            EXPECT_EQ(c->pos(), there);
        }
        c->Hide();
    }
}

// A dialog whose Save button and caption lie where the character is asked to
// stand: the figure and the balloon stand aside and cover neither, and the
// nurse can still drag the character while the dialog is open.
TEST_F(Agent, ACharacterCoversNoControlOfADialogAndIsDraggedWhileItIsOpen)
{
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("frmHomeCare"));
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setGeometry(150, 120, 420, 320);
    auto* caption = new QLabel(QStringLiteral("Home-care plan"), &dialog);
    caption->setGeometry(20, 10, 380, 24);
    auto* save = new QPushButton(QStringLiteral("Save"), &dialog);
    save->setGeometry(300, 260, 100, 40);
    const QList<QWidget*> controls{caption, save};

    for (const char* name : {"merlin", "genie"}) {
        SCOPED_TRACE(name);
        ui::AgentCharacter* c = character(name);
        c->Show();
        c->Speak(QStringLiteral("You have discharge notice."));
        // The figure would stand on Save, the balloon on the caption.
        const QPoint onSave = save->mapTo(&dialog, save->rect().center()) + dialog.pos() - c->figureRect().center();
        c->MoveTo(onSave.x(), onSave.y());
        dialog.show();
        untilIdle();
        for (const QRect& part : partsOnScreen(c))
            for (QWidget* control : controls)
                EXPECT_FALSE(part.intersects(QRect(control->mapToGlobal(QPoint(0, 0)), control->size())))
                    << control->objectName().toStdString() << " " << control->metaObject()->className();
        EXPECT_TRUE(workArea().contains(c->geometry()));

        // Dragged while the dialog is open; a double-click waits until the
        // dialog is done.
        QSignalSpy doubleClicks(c, &ui::AgentCharacter::dblClick);
        const QPoint from = c->pos(), grip = c->figureRect().center();
        QTest::mousePress(c, Qt::LeftButton, {}, grip);
        QTest::mouseMove(c, grip + QPoint(-150, 0));
        QTest::mouseRelease(c, Qt::LeftButton, {}, grip + QPoint(-150, 0));
        EXPECT_NE(c->pos(), from);
        QTest::mouseDClick(c, Qt::LeftButton, {}, c->figureRect().center());
        EXPECT_EQ(doubleClicks.count(), 0);
        dialog.hide();
        QTest::mouseDClick(c, Qt::LeftButton, {}, c->figureRect().center());
        EXPECT_EQ(doubleClicks.count(), 1);
        c->Stop();
        c->Hide();
    }
}

// The figures are drawn in full (a face, clothes, colours), not as a blot.
TEST_F(Agent, TheFiguresAreDrawnInFull)
{
    for (const char* name : {"merlin", "genie"}) {
        SCOPED_TRACE(name);
        ui::AgentCharacter* c = character(name);
        const QImage shot = c->grab().toImage();
        QSet<QRgb> colours;
        const QRect f = c->figureRect();
        for (int y = f.top(); y <= f.bottom(); y += 2)
            for (int x = f.left(); x <= f.right(); x += 2)
                if (c->takesClick(QPoint(x, y)))
                    colours.insert(shot.pixel(devicePixel(QPoint(x, y), shot.devicePixelRatio())) & 0xF0F0F0);
        EXPECT_GE(colours.size(), 12);
        if (qEnvironmentVariableIsSet("NURSE_GRAB_DIR"))
            shot.save(QDir(qEnvironmentVariable("NURSE_GRAB_DIR")).filePath(QLatin1String(name) + QStringLiteral(".png")));
    }
}

// What a character was asked reads as one line per request, in order,
// however often it is read in between; clearing starts it afresh.
TEST_F(Agent, WhatACharacterWasAskedReadsLineByLineInOrder)
{
    ui::AgentCharacter* c = character("genie");
    c->clearActions();
    c->Show();
    c->setBalloonStyle(1);
    c->MoveTo(-5, 600);
    EXPECT_EQ(c->actions(), (QStringList{"show", "balloon style 1", "move -5,600"}));
    c->setLanguageID(1033);
    c->Play(QStringLiteral("announce"));
    c->Speak(QStringLiteral(" Double click me!"));
    c->setBalloonVisible(false);
    c->setBalloonVisible(true);
    c->Stop();
    c->Hide();
    const QStringList all{"show", "balloon style 1", "move -5,600", "language 1033", "play announce",
                          "speak  Double click me!", "balloon hide", "balloon show", "stop", "hide"};
    EXPECT_EQ(c->actions(), all);
    EXPECT_EQ(c->actions(), all);
    c->clearActions();
    EXPECT_TRUE(c->actions().isEmpty());
    c->Show();
    EXPECT_EQ(c->actions(), QStringList{"show"});
}

// Dropped over a window's buttons, a character stays where the nurse left
// it: it does not snap back to a free place.  A window opening afterwards
// moves it aside again.
TEST_F(Agent, ACharacterDroppedOverAWindowsButtonsStaysWhereTheNurseLeftIt)
{
    const QRect work = workArea();
    QWidget window;
    window.setObjectName(QStringLiteral("frmFinal"));
    window.setGeometry(work.left(), work.top(), work.width() / 2, work.height());
    const int side = 40;
    for (int y = 0; y + side <= window.height(); y += side)
        for (int x = 0; x + side <= window.width(); x += side)
            (new QPushButton(QStringLiteral("Save"), &window))->setGeometry(x, y, side, side);
    window.show();
    untilIdle();

    for (const char* name : {"merlin", "genie"}) {
        SCOPED_TRACE(name);
        ui::AgentCharacter* c = character(name);
        c->MoveTo(work.right() - 300, work.top() + 300);
        c->Show();
        untilIdle();
        const QPoint grip = c->figureRect().center();
        const QPoint by(-(c->pos().x() - work.left() - 100), 0); // over the buttons
        QTest::mousePress(c, Qt::LeftButton, {}, grip);
        QTest::mouseMove(c, grip + by);
        QTest::mouseRelease(c, Qt::LeftButton, {}, grip + by);
        const QPoint dropped = c->pos();
        EXPECT_LT(dropped.x(), window.geometry().right()) << "dragged over the buttons";
        untilIdle();
        EXPECT_EQ(c->pos(), dropped);
        c->MoveTo(900, 600);
        EXPECT_EQ(c->pos(), dropped);
        EXPECT_TRUE(work.contains(c->geometry()));
        c->Hide();
    }
}

// A caption and a title bar are the window's as much as its controls: asked
// to stand on a group box's caption, on the title bar of a dialog's frame
// or on that of a window of a work area, a character stands aside from each.
TEST_F(Agent, ACharacterCoversNoCaptionAndNoTitleBar)
{
    struct Case {
        const char* name;
        // Shows the window; the part of the screen the character must leave
        // free.
        std::function<QRect()> open;
    };
    std::unique_ptr<QWidget> window;
    const Case cases[] = {
        {"a group box's caption",
         [&] {
             window = std::make_unique<QDialog>();
             window->setGeometry(150, 380, 420, 320);
             auto* box = new QGroupBox(QStringLiteral("Family History:"), window.get());
             const QFontMetrics m = box->fontMetrics();
             box->setGeometry(20, 40, m.horizontalAdvance(box->title()) + 20, 200);
             window->show();
             untilIdle();
             return QRect(box->mapToGlobal(QPoint(0, 0)), QSize(box->width(), m.height()));
         }},
        {"a dialog's title bar",
         [&] {
             window = std::make_unique<QDialog>();
             window->setWindowTitle(QStringLiteral("List of Issued Medicines"));
             window->setGeometry(150, 380, 420, 320);
             window->show();
             untilIdle();
             const QRect frame = window->frameGeometry();
             return QRect(frame.topLeft(), QSize(frame.width(), window->geometry().top() - frame.top()));
         }},
        {"a work area's window's title bar",
         [&] {
             auto* main = new QMainWindow;
             window.reset(main);
             auto* area = new QMdiArea(main);
             main->setCentralWidget(area);
             main->setGeometry(workArea());
             QMdiSubWindow* sub = area->addSubWindow(new QWidget);
             sub->setGeometry(100, 350, 420, 320);
             main->show();
             sub->show();
             untilIdle();
             return QRect(sub->mapToGlobal(QPoint(0, 0)), QSize(sub->width(), sub->widget()->geometry().top()));
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const QRect free = k.open();
        ASSERT_GT(free.height(), 0);
        for (const char* name : {"merlin", "genie"}) {
            SCOPED_TRACE(name);
            ui::AgentCharacter* c = character(name);
            const QPoint on = free.center() - c->figureRect().center();
            c->MoveTo(on.x(), on.y());
            c->Show();
            untilIdle();
            for (const QRect& part : partsOnScreen(c))
                EXPECT_FALSE(part.intersects(free)) << "stands at " << c->pos().x() << "," << c->pos().y();
            c->Hide();
        }
        window.reset();
    }
}

} // namespace

// The character stands aside from the controls of every window shown, not
// only of the one the nurse works in now: the window behind it, and the one
// she is given back as another closes.
TEST(AgentPlaces, ACharacterCoversNoControlOfAWindowBehindTheActiveOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile f(dir.filePath(QStringLiteral("merlin.acs")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Character]\nName=Merlin\nColour=#5a3d99\n");
    f.close();
    ui::AgentControl control;
    control.Load(QStringLiteral("merlin"), f.fileName());
    ui::AgentCharacter* c = control.Characters(QStringLiteral("merlin"));

    QWidget chart;
    chart.setGeometry(60, 60, 900, 600);
    auto* exit = new QPushButton(QStringLiteral("E&xit"), &chart);
    exit->setGeometry(760, 520, 110, 50);
    QWidget over(&chart, Qt::Dialog);
    over.setGeometry(120, 100, 420, 320);
    auto* diet = new QPushButton(QStringLiteral("Diet"), &over);
    diet->setGeometry(20, 20, 120, 30);
    struct Case {
        const char* what;
        QWidget* active;
        QWidget* control;
    };
    const Case cases[] = {{"the chart's Exit behind the window over it", &over, exit},
                          {"the window over the chart, the chart active again", &chart, diet}};
    chart.show();
    over.show();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        k.active->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(k.active));
        const QRect place(k.control->mapToGlobal(QPoint(0, 0)), k.control->size());
        const QPoint on = place.center() - c->figureRect().center();
        c->MoveTo(on.x(), on.y());
        c->Show();
        untilIdle();
        for (const QRect& part : partsOnScreen(c))
            EXPECT_FALSE(part.intersects(place)) << "stands at " << c->pos().x() << "," << c->pos().y();
        c->Hide();
        untilIdle();
    }
}
