// The rule of a box, applied to an edit: what was put in meets the key rule
// and the length, counted in characters; the text around it, and a text the
// program wrote, stay as they were.

#include "platform/boxrule.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Tests the rule at two levels: first the plain function that makes a ruled text out of the text
// before and after an edit, then line edits and plain text edits that have the rule attached and
// are driven by keys, the clipboard and the context menu. Both kinds of box go through the same
// steps, with small lambdas hiding their different calls. The clipboard outlives a step, so the
// tests fill it right before pasting.
const QString kSmile = QString::fromUtf8("\xF0\x9F\x98\x80");

TEST(BoxRule, AnEditMeetsTheKeyRuleAndTheLengthInCharacters)
{
    const ui::BoxRule upper10{.key = &ui::upperKey, .maxLength = 10};
    const ui::BoxRule numeric3{.key = &ui::numericKey, .maxLength = 3};
    // A paste here skips both the key rule and the length, while a typed key still meets both.
    const ui::BoxRule numberBox{.key = &ui::numericKey, .maxLength = 3, .pasteWhole = true};
    // With no key rule only the length counts, and a line break uses up two of the five.
    const ui::BoxRule stored5{.maxLength = 5, .lineBreakIsTwo = true};
    const ui::BoxRule oneLine{.key = &ui::upperKey, .maxLength = 10, .oneLine = true};
    // The one-line clean-up holds even for a paste taken whole: the line break after 12 goes.
    const ui::BoxRule oneLineNumber{.key = &ui::numericKey, .maxLength = 3, .pasteWhole = true, .oneLine = true};
    using ui::PutIn;
    // The function is given only the whole text before and after, so it has to work out the put-in
    // part itself. A row that names no way of entry counts as a paste.
    struct Case {
        const char* what;
        const ui::BoxRule& rule;
        QString before, after, expected;
        PutIn how = PutIn::Pasted;
    };
    // The length limits what is added and never cuts what was there: with 8 of 10 characters held,
    // i and j of ijk fit and k is dropped, while 12345 under a limit of 3 keeps all five and
    // refuses the 6. With line breaks stored as two, abc and a break make 3 + 2 = 5, so d is left
    // out; ab, a break and d make 2 + 2 + 1 = 5, so only e is.
    const Case cases[] = {
        {"typed, upper-cased", upper10, "AB", "ABc", "ABC", PutIn::Typed},
        {"pasted in the middle", upper10, "AZ", "Abcz", "ABCZ"},
        {"pasted past the length", upper10, "ABCDEFGH", "ABCDEFGHijk", "ABCDEFGHIJ"},
        {"an emoji that fits is kept", upper10, "ABCDEFGH", "ABCDEFGHi" + kSmile, "ABCDEFGHI" + kSmile},
        {"an emoji that does not fit is left out", upper10, "ABCDEFGHI", "ABCDEFGHIx" + kSmile, "ABCDEFGHIX"},
        {"numeric: other characters dropped", numeric3, "", "1a2,3x4", "123"},
        {"numeric: an emoji dropped whole", numeric3, "1", "1" + kSmile + "2", "12"},
        {"a deletion is left as it is", numeric3, "123", "13", "13"},
        {"a text longer than the length stays, nothing added", numeric3, "12345", "123456", "12345"},
        {"a number box takes a paste whole", numberBox, "", "123456789012345", "123456789012345"},
        {"a number box takes a pasted no-number whole", numberBox, "", "1,5", "1,5"},
        {"a number box still stops a key at its length", numberBox, "123", "1234", "123", PutIn::Typed},
        {"a number box takes a paste one character away whole", numberBox, "1.5", "1,5", "1,5"},
        {"a number box takes one character pasted past its length", numberBox, "123", "1234", "1234"},
        {"a number box keys a typed character", numberBox, "1.5", "1,5", "15", PutIn::Typed},
        {"a line break stored as two", stored5, "abc", "abc\nd", "abc\n"},
        {"a line break that fits", stored5, "ab", "ab\nde", "ab\nd"},
        {"one line: a tab and a line break are blanks", oneLine, "", "ab\tcd\r\nef", "AB CD EF"},
        {"one line: line breaks at the ends left out", oneLine, "X", "X\r\nab\n\n", "XAB"},
        {"one line: a number pasted with its line break", oneLineNumber, "", "12\r\n", "12"},
        {"one line: only a line break pasted", oneLine, "AB", "A\nB", "AB"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(ui::ruledEdit(k.before, k.after, k.rule, k.how), k.expected);
    }
    // The emoji takes two QChars but counts as one character, so this is 3 where size() would say
    // 4.
    EXPECT_EQ(ui::characterCount(QStringLiteral("ab") + kSmile), 3);
    // Cutting after three QChars would split the emoji in half; counted in characters it stays
    // whole and only c goes.
    EXPECT_EQ(ui::leftCharacters(QStringLiteral("ab") + kSmile + "c", 3), QStringLiteral("ab") + kSmile);
}

// In the boxes themselves: a paste through Ctrl+V and a typed key meet the
// rule; the program's own text stays whole.
TEST(BoxRule, BoxesKeepTheRuleForKeysAndPastesNotForTheProgram)
{
    QWidget window;
    auto* line = new QLineEdit(&window);
    auto* plain = new QPlainTextEdit(&window);
    ui::keepRule(line, {.key = &ui::upperKey, .maxLength = 4});
    ui::keepRule(plain, {.key = &ui::upperKey, .maxLength = 4});
    window.show();
    for (QWidget* box : {static_cast<QWidget*>(line), static_cast<QWidget*>(plain)}) {
        SCOPED_TRACE(box->metaObject()->className());
        auto text = [&] { return line == box ? line->text() : plain->toPlainText(); };
        auto set = [&](const QString& t) {
            if (line == box) {
                line->setText(t);
            } else {
                plain->setPlainText(t);
                // setPlainText leaves the cursor at the start and setText leaves it at the end;
                // moving it makes both boxes alike for the keys that follow.
                plain->moveCursor(QTextCursor::End);
            }
        };
        set(QStringLiteral("abcdef"));
        // Six lower-case letters against a limit of 4 and an upper-case rule: neither is applied
        // to text set by the program.
        EXPECT_EQ(text(), QStringLiteral("abcdef")) << "the program's text";
        set(QString());
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("ab"));
        EXPECT_EQ(text(), QStringLiteral("AB"));
        QApplication::clipboard()->setText(QStringLiteral("c") + kSmile + QStringLiteral("de"));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        // AB leaves room for two characters: c is upper-cased, the emoji is the fourth, and d and
        // e are dropped.
        EXPECT_EQ(text(), QStringLiteral("ABC") + kSmile);
        QTest::keyClicks(box, QStringLiteral("z"));
        // The box is full at four characters, so the typed z adds nothing.
        EXPECT_EQ(text(), QStringLiteral("ABC") + kSmile);
    }
}

// A paste is known by how it came: a paste key or the box's menu puts in a
// paste (the middle button and a drop too, which the test platform cannot
// make), however little it changes the box's text, and a number
// box keeps it whole for its check to refuse; a key typed meets the key rule.
TEST(BoxRule, APasteIsKnownByHowItCameNotByHowMuchItChanged)
{
    enum class Way { CtrlV, ShiftInsert, Menu, Typed };
    QWidget window;
    auto* line = new QLineEdit(&window);
    auto* plain = new QPlainTextEdit(&window);
    const ui::BoxRule number{.key = &ui::numericKey, .maxLength = 4, .pasteWhole = true};
    ui::keepRule(line, number);
    ui::keepRule(plain, number);
    window.show();
    for (QWidget* box : {static_cast<QWidget*>(line), static_cast<QWidget*>(plain)}) {
        auto text = [&] { return line == box ? line->text() : plain->toPlainText(); };
        for (Way way : {Way::CtrlV, Way::ShiftInsert, Way::Menu, Way::Typed}) {
            SCOPED_TRACE(std::string(box->metaObject()->className()) + " way " + std::to_string(int(way)));
            // The box holds "37.5", all of it chosen: "37,5" put over it
            // changes one character.
            if (line == box) {
                line->setText(QStringLiteral("37.5"));
                line->selectAll();
            } else {
                plain->setPlainText(QStringLiteral("37.5"));
                plain->selectAll();
            }
            box->setFocus();
            // At four characters this fits the length, so only the comma tells the two outcomes
            // apart: a paste keeps it, the key rule drops it.
            QApplication::clipboard()->setText(QStringLiteral("37,5"));
            QString expected = QStringLiteral("37,5");
            if (way == Way::CtrlV) {
                QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            } else if (way == Way::ShiftInsert) {
                QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
            } else if (way == Way::Menu) {
                // Sent straight to the box, the event makes it open its own context menu, as the
                // menu key would.
                QContextMenuEvent open(QContextMenuEvent::Keyboard, QPoint(4, 4), box->mapToGlobal(QPoint(4, 4)));
                QApplication::sendEvent(box, &open);
                QAction* paste = nullptr;
                // The menu is reached as a child of the box; the paste action counts only if its
                // menu is showing.
                for (QMenu* menu : box->findChildren<QMenu*>())
                    for (QAction* a : menu->actions())
                        if (menu->isVisible() && a->objectName() == QLatin1String("edit-paste"))
                            paste = a;
                ASSERT_TRUE(paste);
                paste->trigger();
                // Triggering the action from code does not close its menu, so it is closed here
                // before the next way starts.
                for (QMenu* menu : box->findChildren<QMenu*>())
                    menu->close();
            } else {
                // The 3 replaces the chosen text, 7 follows, the comma is refused and 5 is added,
                // giving 375.
                QTest::keyClicks(box, QStringLiteral("37,5"));
                expected = QStringLiteral("375");
            }
            EXPECT_EQ(text(), expected);
        }
    }
}

} // namespace
