// The application's style made faster for some widgets: the same pixels.

#include "platform/checklist.h"
#include "platform/drawingstyle.h"
#include "platform/flexgrid.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QLinearGradient>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QPaintEvent>
#include <QTabBar>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

#include "samepixels.h"

namespace {

// A widget on a gradient ground of its own, `width` by `height` across.
QWidget* shadedGround(int width, int height)
{
    auto* shaded = new QWidget;
    shaded->setAutoFillBackground(true);
    QPalette pal = shaded->palette();
    QLinearGradient ground(0, 0, width, height);
    ground.setColorAt(0, QColor(250, 240, 200));
    ground.setColorAt(1, QColor(40, 90, 160));
    pal.setBrush(QPalette::Window, ground);
    shaded->setPalette(pal);
    return shaded;
}

// A window whose tab frames are drawn in bands and whose group boxes' frames
// are laid over from their kept drawings shows the very pixels the
// application's style draws: tabs at the top or the bottom, over pages with
// group boxes (with a title, without, with a tick box) and lists, on the
// window's ground and on a ground of its own, enabled or not, the boxes
// drawn again at another size.
TEST(DrawingStyle, FramesDrawnFasterLookAsTheStyleDrawsThem)
{
    QWidget window;
    auto* l = new QVBoxLayout(&window);
    auto* tabs = new QTabWidget;
    l->addWidget(tabs);
    for (const char* caption : {"&Send Requests", "Nurses Activity Request", "&View  Results"}) {
        auto* page = new QWidget;
        auto* pl = new QVBoxLayout(page);
        auto* box = new QGroupBox(caption[0] == '&' ? QStringLiteral("Common Diagnostic Exams") : QString());
        auto* bl = new QVBoxLayout(box);
        bl->addWidget(new ui::CheckList);
        pl->addWidget(box);
        tabs->addTab(page, QString::fromLatin1(caption));
    }
    QWidget* shaded = shadedGround(300, 120);
    auto* sl = new QVBoxLayout(shaded);
    auto* checkable = new QGroupBox(QStringLiteral("Diagnosis"));
    checkable->setCheckable(true);
    auto* cl = new QVBoxLayout(checkable);
    cl->addWidget(new ui::CheckList);
    sl->addWidget(checkable);
    l->addWidget(shaded);
    ui::drawFramesFaster(&window);
    for (QGroupBox* box : window.findChildren<QGroupBox*>())
        ASSERT_EQ(box->style(), ui::drawingStyle());
    window.resize(900, 700);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto same = [&](const char* state) { expectPaintedAsAfresh(window, ui::drawStyleAfresh, state); };
    same("tabs at the top");
    tabs->setTabPosition(QTabWidget::South);
    same("tabs at the bottom");
    window.resize(640, 530);
    QCoreApplication::sendPostedEvents();
    same("smaller");
    checkable->setChecked(false);
    same("box unticked");
    window.setEnabled(false);
    same("disabled");
}

// Windows that each give a page a palette of their own (a new one each
// time, as a window opened again does) show the very pixels the style
// draws, whether the colours are those of a window painted before or differ
// from them in one colour the frames are drawn with: a kept drawing serves
// the same colours, never others.
TEST(DrawingStyle, KeptDrawingsServeAPaletteOfTheSameColoursAndNoOther)
{
    auto open = [](QColor ground, QColor dark, QColor base) {
        auto window = std::make_unique<QWidget>();
        auto* l = new QVBoxLayout(window.get());
        auto* page = new QWidget;
        QPalette pal = page->palette();
        pal.setColor(QPalette::Window, ground);
        pal.setColor(QPalette::Dark, dark);
        pal.setColor(QPalette::Base, base);
        page->setPalette(pal);
        auto* pl = new QVBoxLayout(page);
        auto* tabs = new QTabWidget;
        auto* inner = new QWidget;
        auto* il = new QVBoxLayout(inner);
        auto* box = new QGroupBox(QStringLiteral("Home Care Plan"));
        (new QVBoxLayout(box))->addWidget(new QLineEdit(QStringLiteral("Keep the baby warm.")));
        il->addWidget(box);
        tabs->addTab(inner, QStringLiteral("&Medication Sheet"));
        tabs->addTab(new QWidget, QStringLiteral("&Home Care Plan"));
        pl->addWidget(tabs);
        l->addWidget(page);
        ui::drawFramesFaster(window.get());
        ui::drawFrameInBands(tabs);
        window->resize(460, 300);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    };
    struct Look {
        const char* name;
        QColor ground, dark, base;
    };
    const QColor ground(236, 233, 216), dark(160, 160, 150);
    for (const Look& look : {Look{"first", ground, dark, Qt::white}, Look{"same colours again", ground, dark, Qt::white},
                             Look{"another ground", QColor(200, 220, 240), dark, Qt::white},
                             Look{"another dark", ground, QColor(90, 40, 40), Qt::white},
                             Look{"another base", ground, dark, QColor(255, 255, 200)}}) {
        // Painted twice before the comparison, so that every frame is kept.
        auto window = open(look.ground, look.dark, look.base);
        window->grab();
        window->grab();
        expectPaintedAsAfresh(*window, ui::drawStyleAfresh, look.name);
    }
}

// Line edits whose panels are copied from their kept drawings show the very
// pixels the style draws on a plain ground: empty, filled, cut short,
// read-only, focused, disabled, narrow and tall, painted a first time and
// again.  On a shaded ground a smoothed corner's blend may round one level
// the other way, and no more.
TEST(DrawingStyle, LineEditPanelsKeptLookAsTheStyleDrawsThem)
{
    QWidget window;
    auto* l = new QVBoxLayout(&window);
    auto* plain = new QWidget;
    QWidget* shaded = shadedGround(400, 200);
    QList<QLineEdit*> boxes;
    for (QWidget* page : {plain, shaded}) {
        auto* f = new QFormLayout(page);
        const char* texts[] = {"", "DELA CRUZ-SANTIAGO ,MARIA CRISTINA ANGELICA BUENAVENTURA", "NIC-01", "01/05/2026 3:15 PM"};
        for (const char* t : texts) {
            auto* e = new QLineEdit(QString::fromLatin1(t));
            f->addRow(QStringLiteral("Box"), e);
            boxes << e;
        }
        boxes[boxes.size() - 2]->setReadOnly(true);
        auto* narrow = new QLineEdit(QStringLiteral("12"));
        narrow->setFixedWidth(28);
        f->addRow(QStringLiteral("Narrow"), narrow);
        auto* tall = new QLineEdit(QStringLiteral("Tall"));
        tall->setFixedHeight(41);
        f->addRow(QStringLiteral("Tall"), tall);
        // A spin box's own box is drawn by the spin box.
        f->addRow(QStringLiteral("Spin"), new QSpinBox);
        l->addWidget(page);
    }
    ui::drawFramesFaster(&window);
    window.resize(520, 460);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto same = [&](const char* state) {
        expectPaintedAsAfresh(*plain, ui::drawStyleAfresh, state);
        expectPaintedAsAfresh(*shaded, ui::drawStyleAfresh, state, 1);
    };
    same("as made");
    window.activateWindow();
    boxes[1]->setFocus();
    same("one box focused");
    boxes[5]->setEnabled(false);
    same("one box disabled");
    window.setEnabled(false);
    same("all disabled");
}

// Labels and buttons whose texts are laid out once and drawn again show the
// very pixels the application's style draws: every alignment, a text that
// overflows its label, bold and larger fonts, a coloured text, a shortcut's
// ampersand, a tab and a line break (drawn by the style), on the window's
// ground and on a ground of their own, disabled, and after a change of text
// or font; buttons plain, default, disabled and flat.
TEST(DrawingStyle, LabelTextsKeptLookAsTheStyleDrawsThem)
{
    QWidget window;
    auto* l = new QVBoxLayout(&window);
    QWidget* shaded = shadedGround(520, 300);
    QList<QLabel*> labels;
    for (QWidget* page : {new QWidget, shaded}) {
        auto* grid = new QGridLayout(page);
        const Qt::Alignment alignments[] = {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignHCenter | Qt::AlignVCenter,
                                            Qt::AlignRight | Qt::AlignVCenter, Qt::AlignLeft | Qt::AlignTop,
                                            Qt::AlignHCenter | Qt::AlignBottom, Qt::AlignRight | Qt::AlignBottom};
        const char* texts[] = {"List of Processed Requests", "Pending Requests All Station", "1,250.50",
                               "DELA CRUZ-SANTIAGO, MARIA CRISTINA ANGELICA BUENAVENTURA (overflowing)", "&Print",
                               "Tab\there", "Two\nlines", " spaced  out ", "\xc3\x91INO, JOS\xc3\x89"};
        int row = 0;
        for (const char* t : texts)
            for (Qt::Alignment a : alignments) {
                auto* label = new QLabel(QString::fromUtf8(t));
                label->setAlignment(a);
                label->setMinimumHeight(17 + row % 5);
                label->setMaximumWidth(row % 7 == 3 ? 90 : 400);
                grid->addWidget(label, row / 3, row % 3);
                labels << label;
                ++row;
            }
        l->addWidget(page);
    }
    // Word-wrapped hints, as an entry window shows them: three alignments,
    // a word wider than its box, and one with more lines than its box holds.
    auto* hints = new QGridLayout;
    const char* hintTexts[] = {"Item code not found. Type the first letters of the medicine's name, then press Enter.",
                               "DELA CRUZ-SANTIAGO, MARIA CRISTINA ANGELICA BUENAVENTURA",
                               "Quantity must be greater than zero; the stock on hand is 12 boxes of 10 ampules each."};
    const Qt::Alignment hintAlignments[] = {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignHCenter | Qt::AlignTop,
                                            Qt::AlignRight | Qt::AlignBottom};
    QList<QLabel*> wrapped;
    for (int i = 0; i < 9; ++i) {
        auto* label = new QLabel(QString::fromUtf8(hintTexts[i % 3]));
        label->setWordWrap(true);
        label->setAlignment(hintAlignments[i / 3]);
        label->setFixedSize(i == 6 ? QSize(150, 20) : QSize(150 + 40 * (i % 4), 60));
        hints->addWidget(label, i / 3, i % 3);
        wrapped << label;
    }
    wrapped[5]->setText(QStringLiteral("0123456789012345678901234567890123456789012345678901234567890123456789"));
    l->addLayout(hints);
    // Buttons' captions: plain, with a shortcut, default, disabled, flat.
    auto* buttons = new QHBoxLayout;
    QList<QPushButton*> pushButtons;
    for (const char* caption : {"Remove", "&Save", "Cancel", "Print Preview", "OK"}) {
        auto* b = new QPushButton(QString::fromLatin1(caption));
        buttons->addWidget(b);
        pushButtons << b;
    }
    pushButtons[2]->setDefault(true);
    pushButtons[3]->setEnabled(false);
    pushButtons[4]->setFlat(true);
    l->addLayout(buttons);
    QFont bold = labels[2]->font();
    bold.setBold(true);
    labels[2]->setFont(bold);
    QFont large = labels[7]->font();
    large.setPointSize(large.pointSize() + 5);
    labels[7]->setFont(large);
    QPalette red = labels[10]->palette();
    red.setColor(QPalette::WindowText, Qt::darkRed);
    labels[10]->setPalette(red);
    ui::drawFramesFaster(&window);
    for (QLabel* label : labels + wrapped)
        ASSERT_EQ(label->style(), ui::drawingStyle());
    for (QPushButton* button : pushButtons)
        ASSERT_EQ(button->style(), ui::drawingStyle());
    window.resize(760, 1100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto same = [&](const char* state) { expectPaintedAsAfresh(window, ui::drawStyleAfresh, state); };
    same("as made");
    labels[0]->setText(QStringLiteral("List of Exams with Results"));
    labels[1]->setFont(large);
    same("a text and a font changed");
    window.resize(600, 1080);
    QCoreApplication::sendPostedEvents();
    same("narrower");
    labels[4]->setEnabled(false);
    same("one label disabled");
    wrapped[0]->setText(QStringLiteral("Medicine not in stock at this location: choose another location or item."));
    wrapped[3]->setFixedWidth(120);
    same("a hint's text and a hint's width changed");
}

} // namespace

// A tab widget given the drawing style (on a page of another, as in the
// chart) is not laid out and painted whole, tab bars and all, when a label on
// its page takes another text: only the label is painted.  When
// its tab bar or its pages' sizes change it is laid out as a tab widget of
// the application's style is, step by step.
TEST(DrawingStyle, ATabWidgetStaysStillWhenALabelOnItsPageChanges)
{
    struct Window {
        QWidget window;
        QTabWidget* tabs = new QTabWidget;
        QLabel* label = new QLabel(QStringLiteral("Short"));
        QWidget* second = new QWidget;
        explicit Window(bool faster)
        {
            // The tab widget on a page of another, as the chart has them.
            auto* l = new QVBoxLayout(&window);
            auto* outer = new QTabWidget;
            l->addWidget(outer);
            outer->addTab(new QLabel(QStringLiteral("Census")), QStringLiteral("&Census"));
            auto* holder = new QWidget;
            (new QVBoxLayout(holder))->addWidget(tabs);
            outer->addTab(holder, QStringLiteral("&Results"));
            if (faster)
                ui::drawFrameInBands(outer);
            auto* page = new QWidget;
            auto* pl = new QVBoxLayout(page);
            pl->addWidget(label);
            pl->addWidget(new QLineEdit);
            tabs->addTab(page, QStringLiteral("&Send Requests"));
            tabs->addTab(second, QStringLiteral("&View Results"));
            if (faster)
                ui::drawFrameInBands(tabs);
            window.resize(420, 240);
            window.show();
            QCoreApplication::processEvents();
            outer->setCurrentIndex(1);
        }
    };
    Window faster(true), plain(false);
    ASSERT_EQ(faster.tabs->style(), ui::drawingStyle());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&faster.window));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plain.window));
    QCoreApplication::processEvents();

    // The region of the tab widget painted (through a widget over it that
    // does not paint all of its own ground, too), and whether the label was.
    struct Paints : QObject {
        QWidget* tabs = nullptr;
        QWidget* label = nullptr;
        QRegion tabsPainted;
        bool labelPainted = false;
        bool tabBarPainted = false;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Paint && o == tabs)
                tabsPainted += static_cast<QPaintEvent*>(e)->region();
            if (e->type() == QEvent::Paint && o == label)
                labelPainted = true;
            if (e->type() == QEvent::Paint && qobject_cast<QTabBar*>(o) && static_cast<QWidget*>(o)->window() == tabs->window())
                tabBarPainted = true;
            return false;
        }
    } paints;
    paints.tabs = faster.tabs;
    paints.label = faster.label;
    const QRect underLabel(faster.label->mapTo(faster.tabs, QPoint(0, 0)), faster.label->size());
    qApp->installEventFilter(&paints);
    auto step = [&](const char* what, const std::function<void(Window&)>& change) {
        SCOPED_TRACE(what);
        paints.tabsPainted = QRegion();
        paints.labelPainted = false;
        paints.tabBarPainted = false;
        change(faster);
        change(plain);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(faster.tabs->tabBar()->geometry(), plain.tabs->tabBar()->geometry());
        EXPECT_EQ(faster.tabs->currentWidget()->geometry(), plain.tabs->currentWidget()->geometry());
        EXPECT_EQ(faster.second->geometry(), plain.second->geometry());
        EXPECT_EQ(faster.tabs->geometry(), plain.tabs->geometry());
        EXPECT_EQ(faster.window.minimumSizeHint(), plain.window.minimumSizeHint());
    };
    step("a label's text", [](Window& w) { w.label->setText(QStringLiteral("DELA CRUZ, BABY BOY")); });
    EXPECT_TRUE(paints.labelPainted);
    EXPECT_TRUE(QRegion(underLabel).contains(paints.tabsPainted.boundingRect())) << "the tab widget painted whole";
    EXPECT_FALSE(paints.tabBarPainted);
    step("a tab's caption", [](Window& w) { w.tabs->setTabText(1, QStringLiteral("&View Results of Every Department Today")); });
    step("a page grown", [](Window& w) { w.label->setMinimumWidth(520); });
    const QRect underWiderLabel(faster.label->mapTo(faster.tabs, QPoint(0, 0)), faster.label->size());
    step("a label's text again", [](Window& w) { w.label->setText(QStringLiteral("Short")); });
    EXPECT_TRUE(QRegion(underWiderLabel).contains(paints.tabsPainted.boundingRect())) << "the tab widget painted whole";
    EXPECT_FALSE(paints.tabBarPainted);
    step("the tab bar hidden", [](Window& w) { w.tabs->tabBar()->hide(); });
    step("a corner widget", [](Window& w) { w.tabs->setCornerWidget(new QPushButton(QStringLiteral("Refresh"))); });
    qApp->removeEventFilter(&paints);
}

// A grid draws the same in an active and an inactive window, its selection
// in the active highlight always (as the grid it stands for shows its
// highlight always): a window deactivated and activated again, as by a
// dialog opened over it and closed, does not repaint its grids, and colours
// set on the grid or on its window later keep both looks the same.
TEST(DrawingStyle, AGridLooksTheSameAndStaysUnpaintedWhenItsWindowIsActivatedAgain)
{
    QWidget window;
    auto* l = new QVBoxLayout(&window);
    auto* grid = new ui::FlexGrid;
    grid->setFormatString(QStringLiteral("<Date|<Dept.|<Item Description|>Amount"));
    const char* lines[][4] = {{"12/15/2026", "PH", "DEXTROSE 5% IN LACTATED RINGER'S SOLUTION 1000 ML", "1,250.50"},
                              {"12/15/2026", "CS", "DELA CRUZ-SANTIAGO, MARIA CRISTINA ANGELICA", "10.00"},
                              {"12/15/2026", "NS", "IV INSERTION", "450.00"}};
    grid->setRows(4);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            grid->setTextMatrix(r + 1, c, QString::fromLatin1(lines[r][c]));
    grid->setColWidth(2, 4800);
    grid->setCurrentCell(2, 1);
    l->addWidget(grid);
    // What lies on the viewport is still told (an editor's look follows it).
    struct Told : QObject {
        int times = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            times += e->type() == QEvent::WindowActivate || e->type() == QEvent::WindowDeactivate;
            return false;
        }
    } told;
    auto* onViewport = new QWidget(grid->viewport());
    onViewport->setGeometry(0, 0, 1, 1);
    onViewport->installEventFilter(&told);
    // The keyboard is elsewhere in the window, as in the entry windows.
    auto* box = new QLineEdit;
    l->addWidget(box);
    window.resize(560, 220);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(grid->selectionModel()->isRowSelected(2, QModelIndex()));

    // A point of the selected row clear of its text.
    const QPoint selected = grid->viewport()->mapTo(grid, QPoint(grid->columnViewportPosition(1) + 2, grid->rowViewportPosition(2) + 2));
    const QColor highlight = grid->palette().color(QPalette::Active, QPalette::Highlight);
    const QImage active = grid->grab().toImage();
    EXPECT_EQ(active.pixelColor(selected), highlight);

    Painted painted;
    QList<QWidget*> gridWidgets = grid->findChildren<QWidget*>();
    gridWidgets << grid;
    auto watch = [&](bool on) {
        for (QWidget* w : gridWidgets)
            on ? w->installEventFilter(&painted) : w->removeEventFilter(&painted);
    };
    watch(true);
    told.times = 0;
    QWidget other;
    other.resize(200, 100);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    QCoreApplication::processEvents();
    ASSERT_FALSE(window.isActiveWindow());
    EXPECT_TRUE(painted.region.isEmpty()) << "deactivated, the grid was painted again";
    watch(false);
    const QImage inactive = grid->grab().toImage();
    watch(true);
    EXPECT_EQ(inactive.pixelColor(selected), highlight);
    EXPECT_TRUE(inactive == active) << "the grid looks otherwise in an inactive window";
    other.hide();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QCoreApplication::processEvents();
    EXPECT_TRUE(painted.region.isEmpty()) << "activated again, the grid was painted again";
    EXPECT_EQ(told.times, 2);
    watch(false);
    delete onViewport;
    gridWidgets.removeOne(onViewport);

    // Colours set later, on the grid and on its window, keep both looks the same.
    grid->setBackColor(QColor(255, 255, 192));
    QPalette ground = window.palette();
    ground.setColor(QPalette::Highlight, Qt::darkGreen);
    ground.setColor(QPalette::Inactive, QPalette::Text, Qt::gray);
    window.setPalette(ground);
    QCoreApplication::processEvents();
    for (QWidget* w : gridWidgets)
        EXPECT_TRUE(w->palette().isEqual(QPalette::Active, QPalette::Inactive)) << w->metaObject()->className();
    EXPECT_EQ(grid->palette().color(QPalette::Inactive, QPalette::Highlight), QColor(Qt::darkGreen));
    EXPECT_EQ(grid->palette().color(QPalette::Inactive, QPalette::Base), QColor(255, 255, 192));
    EXPECT_EQ(grid->palette().color(QPalette::Inactive, QPalette::Text), grid->palette().color(QPalette::Active, QPalette::Text));
}

// A tab enabled, disabled, shown or hidden through ui::setTabEnabled and
// ui::setTabVisible stands as QTabWidget's own calls leave it (the tabs,
// their pages, the current one); told what it already is, the tab widget
// is neither laid out nor painted again.
TEST(DrawingStyle, ATabToldWhatItAlreadyIsStaysUnpaintedElseStandsAsQtLeavesIt)
{
    struct Case {
        const char* what;
        std::function<void(QTabWidget&)> before;
        bool enable; // else shown or hidden
        int index;
        bool on;
        bool already;
    };
    const Case cases[] = {
        {"an enabled tab enabled", {}, true, 1, true, true},
        {"an enabled tab disabled", {}, true, 1, false, false},
        {"a disabled tab disabled", [](QTabWidget& t) { t.setTabEnabled(1, false); }, true, 1, false, true},
        {"a disabled tab enabled", [](QTabWidget& t) { t.setTabEnabled(1, false); }, true, 1, true, false},
        {"the current tab, disabled, disabled again",
         [](QTabWidget& t) {
             t.setTabEnabled(0, false);
             t.setCurrentIndex(0);
         },
         true, 0, false, false},
        {"a disabled tab whose page was enabled, disabled",
         [](QTabWidget& t) {
             t.setTabEnabled(2, false);
             t.widget(2)->setEnabled(true);
         },
         true, 2, false, false},
        {"a shown tab shown", {}, false, 2, true, true},
        {"a shown tab hidden", {}, false, 2, false, false},
        {"the current tab hidden", {}, false, 0, false, false},
        {"a hidden tab hidden", [](QTabWidget& t) { t.setTabVisible(2, false); }, false, 2, false, true},
        {"a hidden tab shown", [](QTabWidget& t) { t.setTabVisible(2, false); }, false, 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTabWidget ours, qts;
        for (QTabWidget* t : {&ours, &qts}) {
            for (const char* caption : {"First", "Second", "Third"}) {
                auto* page = new QWidget;
                new QLineEdit(QString::fromLatin1(caption), page);
                t->addTab(page, QString::fromLatin1(caption));
            }
            t->resize(360, 160);
            ui::drawFrameInBands(t);
            if (c.before)
                c.before(*t);
            t->show();
        }
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ours));
        QCoreApplication::processEvents();
        Painted paints;
        QList<QWidget*> parts = ours.findChildren<QWidget*>();
        parts << &ours;
        for (QWidget* w : parts)
            w->installEventFilter(&paints);
        if (c.enable) {
            ui::setTabEnabled(&ours, c.index, c.on);
            qts.setTabEnabled(c.index, c.on);
        } else {
            ui::setTabVisible(&ours, c.index, c.on);
            qts.setTabVisible(c.index, c.on);
        }
        QCoreApplication::processEvents();
        for (QWidget* w : parts)
            w->removeEventFilter(&paints);
        if (c.already) {
            EXPECT_EQ(paints.count, 0);
        }
        EXPECT_EQ(ours.currentIndex(), qts.currentIndex());
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(ours.isTabEnabled(i), qts.isTabEnabled(i)) << i;
            EXPECT_EQ(ours.isTabVisible(i), qts.isTabVisible(i)) << i;
            EXPECT_EQ(ours.widget(i)->isEnabled(), qts.widget(i)->isEnabled()) << i;
            EXPECT_EQ(ours.widget(i)->isVisible(), qts.widget(i)->isVisible()) << i;
        }
    }
}

// A check list, as a grid, looks the same in an inactive window, its current
// line in the active highlight, and its window deactivated and activated
// again (a dialog opened over it and closed) paints none of it.
TEST(DrawingStyle, ACheckListLooksTheSameAndStaysUnpaintedWhenItsWindowIsActivatedAgain)
{
    QWidget window;
    auto* l = new QVBoxLayout(&window);
    auto* list = new ui::CheckList;
    list->AddItems({QStringLiteral("CBC WITH PLATELET COUNT"), QStringLiteral("BLOOD UREA NITROGEN"),
                    QStringLiteral("SERUM CREATININE"), QStringLiteral("TOTAL SERUM BILIRUBIN")});
    list->clickLine(2);
    l->addWidget(list);
    auto* box = new QLineEdit;
    l->addWidget(box);
    window.resize(360, 200);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(list->Selected(2));
    const QImage active = list->grab().toImage();

    Painted paints;
    const QRegion& painted = paints.region;
    QList<QWidget*> parts = list->findChildren<QWidget*>();
    parts << list;
    for (QWidget* w : parts)
        w->installEventFilter(&paints);
    QWidget dialog;
    dialog.resize(200, 100);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QCoreApplication::processEvents();
    EXPECT_TRUE(painted.isEmpty()) << "deactivated, the list was painted again";
    dialog.hide();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QCoreApplication::processEvents();
    EXPECT_TRUE(painted.isEmpty()) << "activated again, the list was painted again";
    for (QWidget* w : parts)
        w->removeEventFilter(&paints);
    EXPECT_TRUE(list->palette().isEqual(QPalette::Active, QPalette::Inactive));
    EXPECT_TRUE(list->grab().toImage() == active);
}
