// The tab widget that repaints itself only when its drawing changes: a
// relayout that moves nothing paints nothing, and whatever does change is
// on screen as a fresh painting shows it.

#include "platform/tabwidget.h"

#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Runs the event loop until a pass delivers nothing.
void idle()
{
    for (int pass = 0; pass < 50; ++pass) {
        struct Count : QObject {
            int n = 0;
            bool eventFilter(QObject*, QEvent*) override
            {
                ++n;
                return false;
            }
        } count;
        qApp->installEventFilter(&count);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qApp->removeEventFilter(&count);
        if (count.n == 0)
            return;
    }
}

struct Paints : QObject {
    int n = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        n += e->type() == QEvent::Paint;
        return false;
    }
};

// A window with tabs of type Tabs: a button on the first page, a label on
// the second.
template <class Tabs>
struct Window {
    QWidget window;
    Tabs* tabs = new Tabs(&window);
    QWidget* first = new QWidget;
    QPushButton* button = new QPushButton(QStringLiteral("Save"), first);
    QLabel* label = new QLabel(QStringLiteral("Nothing yet"));

    Window()
    {
        auto* l = new QVBoxLayout(first);
        l->addWidget(button);
        l->addStretch();
        tabs->addTab(first, QStringLiteral("&Requests"));
        tabs->addTab(label, QStringLiteral("&Results"));
        (new QVBoxLayout(&window))->addWidget(tabs);
        window.resize(360, 240);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        idle();
    }

    // The button's paints when the page's layout is asked again (as a
    // button's delayed polish asks it) and nothing moves.
    int paintsOfARelayout()
    {
        Paints paints;
        button->installEventFilter(&paints);
        button->updateGeometry();
        idle();
        return paints.n;
    }

    // What the window shows on screen against a fresh painting of it.
    void expectShownAsPainted(const char* after)
    {
        auto* screen = static_cast<QImage*>(window.backingStore()->paintDevice());
        const QImage shown = screen->copy(QRect(QPoint(0, 0), window.size() * screen->devicePixelRatio()))
                                 .convertToFormat(QImage::Format_RGB32);
        const QImage painted = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), painted.size()) << after;
        EXPECT_TRUE(shown == painted) << after;
    }
};

TEST(TabWidget, ARelayoutThatMovesNothingPaintsNothing)
{
    Window<QTabWidget> stock;
    EXPECT_GT(stock.paintsOfARelayout(), 0); // the stock tab widget repaints its page
    Window<ui::TabWidget> tabs;
    EXPECT_EQ(tabs.paintsOfARelayout(), 0);
    EXPECT_EQ(tabs.paintsOfARelayout(), 0);
    tabs.expectShownAsPainted("relayout");
}

TEST(TabWidget, WhatChangesIsShownAsAFreshPaintingShowsIt)
{
    Window<ui::TabWidget> w;
    w.paintsOfARelayout();
    w.tabs->setTabText(0, QStringLiteral("&Requests and their lists"));
    idle();
    w.expectShownAsPainted("a tab's caption made longer");
    w.tabs->setCurrentIndex(1);
    idle();
    w.expectShownAsPainted("the second tab chosen");
    w.label->setText(QStringLiteral("A longer text that asks\nfor more room than before"));
    idle();
    w.expectShownAsPainted("the page asks for more room");
    w.tabs->setCurrentIndex(0);
    w.button->setMinimumHeight(120);
    idle();
    w.expectShownAsPainted("back on the first tab, its button taller");
    w.window.resize(420, 300);
    idle();
    w.expectShownAsPainted("the window larger");
    w.tabs->setEnabled(false);
    idle();
    w.expectShownAsPainted("disabled");
    EXPECT_EQ(w.paintsOfARelayout(), 0);
}

} // namespace
