// The assistant characters as the nurse meets them: dragged by the figure,
// clicks beside it reaching the window below, the balloon giving way to a
// modal dialog, and a figure drawn in full.

#include "platform/agent/agent.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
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

        // Dragged by the figure; it stays there until it is moved again.
        QTest::mousePress(c, Qt::LeftButton, {}, figure.center());
        QTest::mouseMove(c, figure.center() + QPoint(40, -30));
        QTest::mouseRelease(c, Qt::LeftButton, {}, figure.center() + QPoint(40, -30));
        EXPECT_EQ(c->pos(), QPoint(140, 70));
        c->MoveTo(300, 200);
        EXPECT_EQ(c->pos(), QPoint(300, 200));
        // A press beside the figure drags nothing.
        QTest::mousePress(c, Qt::LeftButton, {}, QPoint(2, c->height() - 2));
        QTest::mouseMove(c, QPoint(60, c->height() - 40));
        QTest::mouseRelease(c, Qt::LeftButton, {}, QPoint(60, c->height() - 40));
        EXPECT_EQ(c->pos(), QPoint(300, 200));
    }
}

TEST_F(Agent, TheBalloonGivesWayToAModalDialogUnderIt)
{
    ui::AgentCharacter* genie = character("genie");
    genie->MoveTo(200, 200);
    genie->Show();
    genie->Speak(QStringLiteral(" Double click me to view the list!"));
    ASSERT_TRUE(genie->balloonShown());
    const QPoint inBalloon(genie->width() / 2, 30);
    EXPECT_TRUE(genie->takesClick(inBalloon));

    QDialog dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->move(10, 10);
    dialog.setGeometry(QRect(genie->mapToGlobal(QPoint(0, 0)), QSize(genie->width(), 80)));
    dialog.show();
    QTest::qWait(20);
    EXPECT_FALSE(genie->balloonShown());
    EXPECT_FALSE(genie->takesClick(inBalloon)) << "the dialog's buttons take the clicks";
    EXPECT_TRUE(genie->takesClick(genie->figureRect().center()));
    EXPECT_EQ(genie->balloonText(), QStringLiteral(" Double click me to view the list!"));

    dialog.hide();
    QTest::qWait(20);
    EXPECT_TRUE(genie->balloonShown());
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
                    colours.insert(shot.pixel(x, y) & 0xF0F0F0);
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

} // namespace
