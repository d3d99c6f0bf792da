// The sorted check list: sorted insert, the click handling and the silent untick.

#include "platform/checklist.h"

#include <QApplication>
#include <QFontInfo>
#include <QPaintEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <map>
#include <gtest/gtest.h>

#include "samepixels.h"

namespace {

// Exam lines: description padded to 50, department, section, code.
QString line(const QString& description, const QString& code)
{
    return description.leftJustified(50, QLatin1Char(' ')) + QStringLiteral("LB") + QStringLiteral("HEM") +
           code.rightJustified(4, QLatin1Char(' '));
}

TEST(CheckList, LinesAreSortedInWithoutRegardToCase)
{
    ui::CheckList lst;
    EXPECT_EQ(lst.AddItem(line("Urinalysis", "31")), 0);
    EXPECT_EQ(lst.AddItem(line("Complete blood count", "7")), 0);
    EXPECT_EQ(lst.AddItem(line("blood typing", "12")), 0);
    EXPECT_EQ(lst.AddItem(line("Fasting blood sugar", "1024")), 2);
    ASSERT_EQ(lst.ListCount(), 4);
    EXPECT_TRUE(lst.List(0).startsWith(QStringLiteral("blood typing")));
    EXPECT_TRUE(lst.List(3).startsWith(QStringLiteral("Urinalysis")));
    EXPECT_TRUE(lst.List(1).endsWith(QStringLiteral("LBHEM   7")));
    for (int i = 0; i < lst.ListCount(); ++i) EXPECT_FALSE(lst.Selected(i));
    EXPECT_THROW(lst.List(4), std::out_of_range);

    // Lines are shown in a fixed-pitch font, so their columns line up.
    EXPECT_TRUE(QFontInfo(lst.font()).fixedPitch());
}

// Many lines added at once stand as one AddItem after another puts them,
// equal lines in the order given: ASCII lines (letters, digits, the signs
// between the capitals and the small letters), lines beyond it, lines that
// differ from the others only past their ASCII start, and lines given
// already in order.  A list filled whole (setLines) stands as one emptied,
// then filled line by line.
TEST(CheckList, LinesAddedTogetherStandAsAddedOneByOne)
{
    const QStringList asciiLines = {"blood typing", "Blood Typing", "BLOOD_GAS", "blood[2]", "Blood gas", "ZINC",
                                    "zinc level", "Z", "a", "_under", "[bracket", "Abc", "abc", "ab", "AB ", "10 x", "9 x",
                                    // long lines, alike in their first 16 characters or differing there by
                                    // a sign either side of the letters, a blank, a tab
                                    "Blood typing and crossmatch", "BLOOD TYPING AND CROSSMATCH", "blood typing and_cross",
                                    "Blood typing an[d", "blood typing an", "BLOOD TYPING AN", "Blood typing and crossmatch ",
                                    "Blood\ttyping and crossmatch", "Blood typing @nd more", "Blood typing `nd more",
                                    "Blood typing {nd more", "Blood typing And crossmatcH", "10 x long description",
                                    "9 x long description", "ZINC LEVEL IN SERUM", "zinc_level_in_serum"};
    const QStringList wider = asciiLines + QStringList{"Élan test", "élan TEST", "Ölçüm", "über", "Über", "ßeta",
                                                       "Abc é", "ABC É", "abc f", "Abc", "abé x",
                                                       "Blood typing ánd crossmatch", "Blood typing and crossmatch é",
                                                       "ÉLAN TEST WITH A LONG NAME"};
    QStringList inOrder = wider;
    std::stable_sort(inOrder.begin(), inOrder.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    for (const QStringList& lines : {asciiLines, wider, inOrder}) {
        ui::CheckList one, all, whole, fresh;
        one.AddItem(QStringLiteral("Abc"));
        all.AddItem(QStringLiteral("Abc"));
        whole.AddItem(QStringLiteral("Abc"));
        whole.setSelected(0, true);
        all.setSelected(0, true);
        for (const QString& l : lines) {
            one.AddItem(l);
            fresh.AddItem(l);
        }
        all.AddItems(lines);
        ui::CheckLines given;
        for (const QString& l : lines)
            given.add(l);
        whole.setLines(std::move(given));
        ASSERT_EQ(all.ListCount(), one.ListCount());
        ASSERT_EQ(whole.ListCount(), lines.size());
        for (int i = 0; i < one.ListCount(); ++i)
            EXPECT_EQ(all.List(i), one.List(i)) << i;
        // The tick stays with the line that was there, ahead of its equals.
        int ticked = -1, firstAbc = -1;
        for (int i = 0; i < all.ListCount(); ++i) {
            if (all.Selected(i))
                ticked = ticked < 0 ? i : -2;
            if (firstAbc < 0 && all.List(i).compare(QStringLiteral("abc"), Qt::CaseInsensitive) == 0)
                firstAbc = i;
        }
        EXPECT_EQ(ticked, firstAbc);
        for (int i = 0; i < whole.ListCount(); ++i) {
            EXPECT_EQ(whole.List(i), fresh.List(i)) << i;
            EXPECT_FALSE(whole.Selected(i)) << i;
        }
        EXPECT_EQ(whole.ListIndex(), -1);
    }
}

// Lines taken off and put back many times (ticks undone on a long list)
// leave every other line as it was.
TEST(CheckList, LinesTakenOffAndPutBackLeaveTheOthersAsTheyWere)
{
    ui::CheckList lst;
    QStringList lines;
    for (int i = 0; i < 300; ++i)
        lines << line(QStringLiteral("Exam %1").arg(i, 3, 10, QLatin1Char('0')), QString::number(i));
    lst.AddItems(lines);
    for (int round = 0; round < 5; ++round)
        for (int i = 0; i < 250; i += 2) {
            lst.setSelected(i, true);
            lst.untick(i);
        }
    for (int i = 299; i >= 100; --i)
        lst.RemoveItem(i);
    ASSERT_EQ(lst.ListCount(), 100);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(lst.List(i), lines[i]) << i;
    EXPECT_EQ(lst.AddItem(lines[150]), 100);
    EXPECT_EQ(lst.List(100), lines[150]);
}

// A list filled again with what it was filled with before (a catalogue read
// once more) stands as one filled afresh: every line at its sorted place,
// none ticked, none current, whatever was done to the list or to another
// list filled alike in between.  The same text cut into other lines is
// sorted as those lines.
TEST(CheckList, ListsFilledAgainStandAsFilledAfresh)
{
    QStringList lines;
    for (int i = 0; i < 90; ++i)
        lines << line(QStringLiteral("%1 Exam %2").arg(i % 3 ? "zinc" : "Albumin").arg((i * 37) % 90), QString::number(i));
    auto given = [](const QStringList& ls) {
        ui::CheckLines c;
        for (const QString& l : ls)
            c.add(l);
        return c;
    };
    auto expectFresh = [](const ui::CheckList& lst, const QStringList& ls, const char* what) {
        ui::CheckList fresh;
        for (const QString& l : ls)
            fresh.AddItem(l);
        ASSERT_EQ(lst.ListCount(), fresh.ListCount()) << what;
        for (int i = 0; i < fresh.ListCount(); ++i) {
            EXPECT_EQ(lst.List(i), fresh.List(i)) << what << " " << i;
            EXPECT_FALSE(lst.Selected(i)) << what << " " << i;
        }
        EXPECT_EQ(lst.ListIndex(), -1) << what;
    };

    ui::CheckList lst, other;
    lst.setLines(given(lines));
    other.setLines(given(lines));
    expectFresh(lst, lines, "filled");
    const std::vector<std::pair<const char*, std::function<void()>>> between = {
        {"nothing done", [] {}},
        {"lines ticked, one current", [&] { lst.setSelected(3, true); lst.clickLine(40); }},
        {"a line added", [&] { lst.AddItem(line("Aardvark", "1")); }},
        {"a line taken off", [&] { lst.RemoveItem(0); }},
        {"a line unticked back in", [&] { lst.setSelected(7, true); lst.untick(7); }},
        {"the list emptied", [&] { lst.Clear(); }},
        {"the other list changed", [&] { other.RemoveItem(5); other.setSelected(2, true); other.AddItem(line("Zz", "2")); }},
    };
    for (const auto& [what, change] : between) {
        change();
        lst.setLines(given(lines));
        expectFresh(lst, lines, what);
    }
    // The other list still holds its own changes.
    ASSERT_EQ(other.ListCount(), lines.size());
    EXPECT_TRUE(other.Selected(2));

    // The same characters cut at other places: other lines, their own order.
    const QString all = lines.join(QString());
    QStringList cut;
    for (qsizetype at = 0; at < all.size(); at += 45)
        cut << all.mid(at, 45);
    lst.setLines(given(cut));
    expectFresh(lst, cut, "the same text cut otherwise");
    lst.setLines(given(lines));
    expectFresh(lst, lines, "cut as first again");
}

TEST(CheckList, ClickHandlingSeesTheNewTickAndTheCurrentLine)
{
    ui::CheckList lst;
    for (const char* d : {"Calcium", "Creatinine", "Potassium", "Sodium"}) lst.AddItem(line(d, "1"));
    lst.resize(400, 200);
    lst.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lst));

    // What the handler sees when it runs.
    std::vector<std::pair<int, bool>> seen;
    QObject::connect(&lst, &ui::CheckList::Click, [&] { seen.emplace_back(lst.ListIndex(), lst.Selected(lst.ListIndex())); });

    // A mouse click on a line ticks it once, then a second click unticks it.
    const QRect second = lst.visualRect(lst.model()->index(1, 0));
    QTest::mouseClick(lst.viewport(), Qt::LeftButton, {}, second.center());
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], std::make_pair(1, true));
    QTest::mouseClick(lst.viewport(), Qt::LeftButton, {}, second.center());
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1], std::make_pair(1, false));

    // Moving the current line runs it with no tick changed; Space ticks.
    QTest::keyClick(&lst, Qt::Key_Down);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2], std::make_pair(2, false));
    QTest::keyClick(&lst, Qt::Key_Space);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[3], std::make_pair(2, true));

    // The program's own changes run no click handling: the untick puts the
    // line back at its place without its tick.
    const QString potassium = lst.List(2);
    lst.untick(2);
    EXPECT_EQ(lst.List(2), potassium);
    EXPECT_FALSE(lst.Selected(2));
    EXPECT_EQ(lst.ListIndex(), 2);
    lst.untick(2); // an unticked line is left alone
    lst.setSelected(0, true);
    lst.RemoveItem(0);
    EXPECT_EQ(lst.AddItem(line("Calcium", "1")), 0);
    EXPECT_FALSE(lst.Selected(0));
    lst.Clear();
    EXPECT_EQ(seen.size(), 4u);
}

} // namespace

