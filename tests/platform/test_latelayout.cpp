// Many-line boxes that lay out their text when drawn: the text is the box's
// at once, and what the box shows (its lines, its scroll bar, where it is
// scrolled) is what a box filled the ordinary way shows.

#include "platform/latelayout.h"
#include "platform/linebreaks.h"
#include "support/ordinarytext.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputMethodQueryEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

int differingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
    int differ = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col)
            differ += x.pixel(col, row) != y.pixel(col, row);
    return differ;
}

// What the window system shows of a window: its backing store as painted by
// the event loop.
QImage onScreen(QWidget& window)
{
    return QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage();
}

// A window with a read-only box, as the chart has them: a short one with its
// scroll bar always on (the header's), or a tall one on a page of a tab that
// may be out of sight (the profile's).
struct BoxWindow {
    explicit BoxWindow(bool late, bool onHiddenTab = false)
    {
        auto* l = new QVBoxLayout(&window);
        box = new QPlainTextEdit;
        if (late)
            ui::layOutWhenDrawn(box);
        box->setReadOnly(true);
        // Not the box the nurse is in (that one takes its text at once).
        box->setFocusPolicy(Qt::NoFocus);
        if (onHiddenTab) {
            tabs = new QTabWidget;
            tabs->addTab(new QWidget, QStringLiteral("First"));
            auto* page = new QWidget;
            (new QVBoxLayout(page))->addWidget(box);
            tabs->addTab(page, QStringLiteral("Profile"));
            l->addWidget(tabs);
        } else {
            box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            QFont small = box->font();
            small.setPointSizeF(small.pointSizeF() * 0.85);
            box->setFont(small);
            box->setFixedHeight(QFontMetrics(small).lineSpacing() * 2 + 10);
            l->addWidget(box);
        }
        window.resize(260, onHiddenTab ? 160 : 60);
        window.show();
        QApplication::processEvents();
    }
    QWidget window;
    QPlainTextEdit* box = nullptr;
    QTabWidget* tabs = nullptr;
};

const QString kTexts[] = {
    QStringLiteral("Prematurity, 32 weeks; respiratory distress syndrome"),
    QStringLiteral("Neonatal sepsis, early onset"),
    QStringLiteral("Hyaline\u00A0membrane disease,\u00A0grade II"),
    QStringLiteral("Referred from the delivery room\r\nApgar 6 and 8\rCord pH 7.21\nOn CPAP"),
    QStringLiteral("Referred from the delivery room\nApgar 6 and 8\nCord pH 7.21\nOn CPAP"), // the same again
    QStringLiteral("Born at 32 weeks to a mother with premature rupture of membranes for 36 hours; "
                   "given surfactant at one hour of life, then nasal CPAP; blood culture taken, "
                   "ampicillin and gentamicin started; jaundice on the third day under phototherapy; "
                   "feeding by orogastric tube, advancing as tolerated."),
    QString(),
    QStringLiteral("Transient tachypnea of the newborn"),
    // As long as the text before, another break or other letters.
    QStringLiteral("Transient tachypnea\r\nof the newborn"),
    QStringLiteral("Transient tachypnea of the NEWBORN"),
};

// Each text shown after the one before, as one patient after another: the
// late box has the text at once and, once drawn, shows what the ordinary
// box shows, on screen and when grabbed.
TEST(LateLayout, ABoxHasItsTextAtOnceAndLooksAsFilledTheOrdinaryWay)
{
    for (const bool scrolled : {false, true}) {
        SCOPED_TRACE(scrolled ? "scrolled to the end before each text" : "as left");
        BoxWindow ordinary(false), late(true);
        for (const QString& text : kTexts) {
            SCOPED_TRACE(text.toStdString());
            if (scrolled)
                for (BoxWindow* w : {&ordinary, &late})
                    w->box->verticalScrollBar()->setValue(w->box->verticalScrollBar()->maximum());
            // The box tells of its new text as often as the ordinary one.
            QSignalSpy told(late.box, &QPlainTextEdit::textChanged), toldOrdinary(ordinary.box, &QPlainTextEdit::textChanged);
            ui::setBoxText(ordinary.box, text);
            ui::setBoxTextLaidOutLater(late.box, text);
            EXPECT_TRUE(ui::awaitsLayout(late.box));
            EXPECT_EQ(late.box->toPlainText(), ordinary.box->toPlainText());
            EXPECT_EQ(ui::boxText(late.box), ui::boxText(ordinary.box));
            EXPECT_EQ(late.box->document()->blockCount(), ordinary.box->document()->blockCount());
            // Nothing to undo, and undoing still kept as the box keeps it.
            EXPECT_EQ(late.box->document()->isUndoAvailable(), ordinary.box->document()->isUndoAvailable());
            EXPECT_EQ(late.box->document()->isUndoRedoEnabled(), ordinary.box->document()->isUndoRedoEnabled());

            QApplication::processEvents();
            EXPECT_FALSE(ui::awaitsLayout(late.box));
            EXPECT_EQ(told.count(), toldOrdinary.count());
            EXPECT_EQ(late.box->verticalScrollBar()->maximum(), ordinary.box->verticalScrollBar()->maximum());
            EXPECT_EQ(late.box->verticalScrollBar()->value(), ordinary.box->verticalScrollBar()->value());
            EXPECT_EQ(late.box->textCursor().position(), ordinary.box->textCursor().position());
            EXPECT_EQ(differingPixels(onScreen(late.window), onScreen(ordinary.window)), 0);
            EXPECT_EQ(differingPixels(late.window.grab().toImage(), ordinary.window.grab().toImage()), 0);
        }
    }
}

// Grabbed before the event loop runs, the box lays its text out first.
TEST(LateLayout, ABoxGrabbedAtOnceShowsItsNewText)
{
    BoxWindow ordinary(false), late(true);
    ui::setBoxText(ordinary.box, kTexts[0]);
    ui::setBoxTextLaidOutLater(late.box, kTexts[0]);
    QApplication::processEvents();
    ui::setBoxText(ordinary.box, kTexts[4]);
    ui::setBoxTextLaidOutLater(late.box, kTexts[4]);
    const QImage grabbed = late.box->grab().toImage();
    EXPECT_FALSE(ui::awaitsLayout(late.box));
    EXPECT_EQ(differingPixels(grabbed, ordinary.box->grab().toImage()), 0);
}

// A box out of sight waits, however often its window is drawn, and is laid
// out when its page comes on screen; a text set the ordinary way meanwhile
// is the box's.
TEST(LateLayout, ABoxOutOfSightIsLaidOutWhenItsPageIsShown)
{
    BoxWindow ordinary(false, true), late(true, true);
    ui::setBoxText(ordinary.box, kTexts[3]);
    ui::setBoxTextLaidOutLater(late.box, kTexts[3]);
    late.window.update();
    QApplication::processEvents();
    EXPECT_TRUE(ui::awaitsLayout(late.box));
    EXPECT_EQ(late.box->toPlainText(), ordinary.box->toPlainText());

    for (BoxWindow* w : {&ordinary, &late})
        w->tabs->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_FALSE(ui::awaitsLayout(late.box));
    EXPECT_EQ(differingPixels(onScreen(late.window), onScreen(ordinary.window)), 0);

    // Held, then replaced the ordinary way before anything is drawn.
    for (BoxWindow* w : {&ordinary, &late})
        w->tabs->setCurrentIndex(0);
    QApplication::processEvents();
    ui::setBoxTextLaidOutLater(late.box, kTexts[4]);
    late.box->setPlainText(kTexts[1]);
    ordinary.box->setPlainText(kTexts[1]);
    EXPECT_FALSE(ui::awaitsLayout(late.box));
    for (BoxWindow* w : {&ordinary, &late})
        w->tabs->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_EQ(late.box->toPlainText(), kTexts[1]);
    EXPECT_EQ(differingPixels(onScreen(late.window), onScreen(ordinary.window)), 0);
}

// A box that was never made ready is filled the ordinary way.
TEST(LateLayout, AnOrdinaryBoxIsFilledAtOnce)
{
    QPlainTextEdit box;
    ui::setBoxTextLaidOutLater(&box, QStringLiteral("a\r\nb"));
    EXPECT_FALSE(ui::awaitsLayout(&box));
    EXPECT_EQ(box.toPlainText(), QStringLiteral("a\nb"));
    QLineEdit line;
    ui::setTextLaidOutLater(&line, QStringLiteral("a"));
    EXPECT_FALSE(ui::awaitsLayout(&line));
    EXPECT_EQ(line.text(), QStringLiteral("a"));
}

// A window with one-line boxes as the chart's header has them: read-only ones
// narrower than their texts, one the nurse types in, one in a font of its
// own, and one hidden (filled and read, never seen).
struct LineWindow {
    explicit LineWindow(bool late)
    {
        auto* l = new QHBoxLayout(&window);
        for (int i = 0; i < 5; ++i) {
            auto* e = new QLineEdit;
            if (late)
                ui::layOutWhenDrawn(e);
            e->setReadOnly(i != 2);
            // Not the box the nurse is in (that one takes its text at once).
            e->setFocusPolicy(Qt::NoFocus);
            if (i == 3)
                e->setFont(QFont(QStringLiteral("Liberation Mono"), 7));
            e->setFixedWidth(i == 0 ? 40 : 90);
            l->addWidget(e);
            boxes.push_back(e);
        }
        boxes[4]->hide();
        window.show();
        QApplication::processEvents();
    }
    void set(const QString& text)
    {
        for (QLineEdit* e : boxes) {
            ui::setTextLaidOutLater(e, text);
            e->setCursorPosition(0);
        }
    }
    QWidget window;
    std::vector<QLineEdit*> boxes;
};

// One patient after another in one-line boxes: the text is the box's at once,
// the box looks as one filled by setText, typed in it goes where it goes in
// that box, and a hidden box waits until shown.
TEST(LateLayout, ALineHasItsTextAtOnceAndLooksAsFilledTheOrdinaryWay)
{
    LineWindow ordinary(false), late(true);
    const QString texts[] = {QStringLiteral("DELA ROSA ,BABY BOY SANTOS"), QStringLiteral("NIC-02"), QStringLiteral("NIC-02"), QString(),
                             QStringLiteral("12/28/2026 12:00:00 PM"), QStringLiteral("SALAZAR, ROBERTO\u00A0DIMAANO"),
                             QStringLiteral("FERRER ,BABY BOY PASCUAL")};
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        const bool same = late.boxes[0]->text() == text;
        ordinary.set(text);
        late.set(text);
        for (size_t i = 0; i < late.boxes.size(); ++i) {
            EXPECT_EQ(late.boxes[i]->text(), text);
            EXPECT_EQ(late.boxes[i]->cursorPosition(), ordinary.boxes[i]->cursorPosition());
            // The same text again has nothing to lay out.
            EXPECT_EQ(ui::awaitsLayout(late.boxes[i]), !same || i == 4) << i;
        }
        QApplication::processEvents();
        for (size_t i = 0; i < late.boxes.size(); ++i) {
            EXPECT_EQ(ui::awaitsLayout(late.boxes[i]), i == 4) << i;
            EXPECT_EQ(late.boxes[i]->text(), text);
            if (i != 4) {
                EXPECT_EQ(late.boxes[i]->displayText(), ordinary.boxes[i]->displayText());
                EXPECT_EQ(late.boxes[i]->echoMode(), QLineEdit::Normal);
                EXPECT_EQ(late.boxes[i]->inputMethodHints(), ordinary.boxes[i]->inputMethodHints());
            }
        }
        EXPECT_EQ(differingPixels(onScreen(late.window), onScreen(ordinary.window)), 0);
        EXPECT_EQ(differingPixels(late.window.grab().toImage(), ordinary.window.grab().toImage()), 0);
    }

    // Typed at once after a text is put in, and the hidden box shown.
    ordinary.set(texts[1]);
    late.set(texts[1]);
    QTest::keyClicks(ordinary.boxes[2], QStringLiteral("4.5"));
    QTest::keyClicks(late.boxes[2], QStringLiteral("4.5"));
    EXPECT_EQ(late.boxes[2]->text(), ordinary.boxes[2]->text());
    EXPECT_EQ(late.boxes[2]->text(), QStringLiteral("4.5NIC-02"));
    for (LineWindow* w : {&ordinary, &late})
        w->boxes[4]->show();
    QApplication::processEvents();
    EXPECT_FALSE(ui::awaitsLayout(late.boxes[4]));
    EXPECT_EQ(differingPixels(onScreen(late.window), onScreen(ordinary.window)), 0);
}

// The box with the keyboard: one the nurse can only read lays out its new
// text when drawn, as the others, and the input method asking whether it
// takes input hears what it hears of the box laid out; the one she types in
// takes its text at once.  What is drawn is what the same boxes filled the
// ordinary way show.
TEST(LateLayout, ABoxWithTheKeyboardWaitsUnlessTheNurseTypesInIt)
{
    const QString texts[] = {QStringLiteral("DELA ROSA ,BABY BOY SANTOS"), QStringLiteral("Sepsis, rule out\nApnea"),
                             QStringLiteral("FERRER ,BABY BOY PASCUAL")};
    auto asked = [](QWidget* box) {
        QInputMethodQueryEvent q(Qt::ImEnabled | Qt::ImHints);
        QCoreApplication::sendEvent(box, &q);
        return std::make_pair(q.value(Qt::ImEnabled), q.value(Qt::ImHints));
    };
    for (const int focused : {0, 2, 5}) {
        SCOPED_TRACE(focused);
        LineWindow w(true);
        auto* history = new QPlainTextEdit;
        ui::layOutWhenDrawn(history);
        history->setReadOnly(true);
        w.window.layout()->addWidget(history);
        QApplication::processEvents();
        QWidget* box = focused == 5 ? static_cast<QWidget*>(history) : w.boxes[static_cast<size_t>(focused)];
        box->setFocusPolicy(Qt::StrongFocus);
        box->setInputMethodHints(Qt::ImhUppercaseOnly);
        w.window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
        box->setFocus();
        ASSERT_TRUE(box->hasFocus());
        const auto answers = asked(box);
        const bool typedIn = focused == 2;
        for (const QString& text : texts) {
            SCOPED_TRACE(text.toStdString());
            w.set(text);
            ui::setBoxTextLaidOutLater(history, text);
            for (QLineEdit* e : w.boxes)
                EXPECT_EQ(e->text(), text);
            EXPECT_EQ(history->toPlainText(), text);
            const bool waits = focused == 5 ? ui::awaitsLayout(history)
                                            : ui::awaitsLayout(w.boxes[static_cast<size_t>(focused)]);
            EXPECT_EQ(waits, !typedIn);
            EXPECT_EQ(asked(box), answers);
            EXPECT_EQ(waits, focused == 5 ? ui::awaitsLayout(history)
                                          : ui::awaitsLayout(w.boxes[static_cast<size_t>(focused)]));

            QApplication::processEvents();
            const QImage late = onScreen(w.window);
            EXPECT_TRUE(box->hasFocus());
            EXPECT_EQ(asked(box), answers);
            for (QLineEdit* e : w.boxes) {
                if (!e->isVisible())
                    continue;
                EXPECT_FALSE(ui::awaitsLayout(e));
                setAgainTheOrdinaryWay(e);
            }
            EXPECT_FALSE(ui::awaitsLayout(history));
            history->clear();
            ui::setBoxText(history, text);
            QApplication::processEvents();
            EXPECT_EQ(differingPixels(late, onScreen(w.window)), 0);
        }
    }
}

// Asked whether it takes input while its text waits, a box answers as the
// same box laid out answers as it stands now, however it stood when asked
// before.
TEST(LateLayout, ABoxWaitingForItsLayoutSaysWhetherItTakesInputAsItStandsNow)
{
    LineWindow ordinary(false), late(true);
    auto asked = [](QWidget* box) {
        QInputMethodQueryEvent q(Qt::ImEnabled | Qt::ImHints);
        QCoreApplication::sendEvent(box, &q);
        return std::make_pair(q.value(Qt::ImEnabled), q.value(Qt::ImHints));
    };
    int i = 0;
    for (const auto& [enabled, readOnly] : {std::pair(true, false), std::pair(false, false), std::pair(true, true),
                                            std::pair(false, true), std::pair(true, false)}) {
        SCOPED_TRACE(std::string(enabled ? "enabled, " : "disabled, ") + (readOnly ? "read-only" : "editable"));
        for (LineWindow* w : {&ordinary, &late}) {
            w->boxes[2]->setEnabled(enabled);
            w->boxes[2]->setReadOnly(readOnly);
        }
        QApplication::processEvents();
        const QString text = QStringLiteral("NIC-0%1").arg(++i);
        ordinary.set(text);
        late.set(text);
        ASSERT_TRUE(ui::awaitsLayout(late.boxes[2]));
        for (int again = 0; again < 2; ++again)
            EXPECT_EQ(asked(late.boxes[2]), asked(ordinary.boxes[2]));
    }
}

// Shown from its start: a box that shows the text from its start already is
// left as it is (nothing is signalled); a box whose cursor is elsewhere, with
// a selection, a change to undo or the modified mark, ends as setText and
// setCursorPosition(0) leave a box filled the ordinary way.
TEST(LateLayout, ALineShownFromItsStartIsLeftAloneOnlyWhenSoAlready)
{
    LineWindow ordinary(false), late(true);
    struct Step {
        const char* what;
        std::function<void(QLineEdit*)> before;
        QString text;
        bool leftAlone;
    };
    const QString room = QStringLiteral("NIC-02 BED 4");
    const Step steps[] = {
        {"a first text", [](QLineEdit*) {}, room, false},
        {"the same again", [](QLineEdit*) {}, room, true},
        {"the cursor moved", [](QLineEdit* e) { e->setCursorPosition(3); }, room, false},
        {"part selected", [](QLineEdit* e) { e->setSelection(1, 4); }, room, false},
        {"marked modified", [](QLineEdit* e) { e->setModified(true); }, room, false},
        {"typed and taken back", [](QLineEdit* e) {
             e->end(false);
             e->insert(QStringLiteral("x"));
             e->backspace();
             e->home(false);
         }, room, false},
        {"another text", [](QLineEdit*) {}, QStringLiteral("PED-201"), false},
        {"empty", [](QLineEdit*) {}, QString(), false},
        {"empty again", [](QLineEdit*) {}, QString(), true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        for (LineWindow* w : {&ordinary, &late})
            for (QLineEdit* e : w->boxes)
                step.before(e);
        std::vector<std::unique_ptr<QSignalSpy>> moved;
        for (QLineEdit* e : late.boxes)
            moved.push_back(std::make_unique<QSignalSpy>(e, &QLineEdit::cursorPositionChanged));
        for (QLineEdit* e : ordinary.boxes) {
            e->setText(step.text);
            e->setCursorPosition(0);
        }
        for (QLineEdit* e : late.boxes)
            ui::setTextFromStartLaidOutLater(e, step.text);
        for (size_t i = 0; i < late.boxes.size(); ++i) {
            SCOPED_TRACE(i);
            const QLineEdit* a = late.boxes[i];
            const QLineEdit* b = ordinary.boxes[i];
            EXPECT_EQ(a->text(), b->text());
            EXPECT_EQ(a->cursorPosition(), b->cursorPosition());
            EXPECT_EQ(a->hasSelectedText(), b->hasSelectedText());
            EXPECT_EQ(a->isModified(), b->isModified());
            EXPECT_EQ(a->isUndoAvailable(), b->isUndoAvailable());
            EXPECT_EQ(a->isRedoAvailable(), b->isRedoAvailable());
            // An editable box with something to undo is no box left alone.
            const bool alone = step.leftAlone && !(i == 2 && b->isUndoAvailable());
            EXPECT_EQ(moved[i]->isEmpty(), alone || step.text.isEmpty());
        }
        QApplication::processEvents();
        EXPECT_EQ(differingPixels(onScreen(late.window), onScreen(ordinary.window)), 0);
    }
}

} // namespace
