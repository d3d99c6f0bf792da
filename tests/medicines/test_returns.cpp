// Returns of medicines: the return window's editor (no window), the number
// pictures and the posted list's totals, the posting under one credit memo
// with its failure table, the window's "&Returned" and the slip's re-print.

#include "medicines/creditmemo.h"
#include "medicines/frmListPosted.h"
#include "medicines/frmReturn.h"
#include "medicines/returnentry.h"
#include "medicinesfixture.h"
#include "support/faultroad.h"
#include "core/format.h"
#include "core/reports.h"
#include "platform/report/report.h"
#include "platform/valuetext.h"

#include <algorithm>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using namespace medicines;
using testsupport::signAs;

namespace {

// ---- The editor, without a window ------------------------------------------------------

struct FakeComponents {
    // Starts at 0, so a code put into the editor counts as not issued until a test raises this.
    // That is what leads NOSUCH to the "not posted to the patient" message.
    double issuedToAdmission = 0; // QuantityIssued for any code
    // What the issued-medicine list hands back when it closes. Tests empty listCode to play a list
    // closed without a choice, while listSlip stays as it was.
    QString listCode = QStringLiteral("AMPI250"), listSlip = QStringLiteral("C100\u00D1");
    // The ceiling for a return after a pick: with 6 here, 6 is accepted and 7 is refused.
    double listQuantity = 6;
    // Counts openings of both lists, the full one and the one limited to a slip.
    int lists = 0;
    QString lastSlipAsked;
};

// The hooks hold f by reference. A test can therefore change a field halfway and the next hook
// call sees it, but f has to outlive the ReturnEntry that keeps the hooks.
ReturnEntry::Hooks fakeHooks(FakeComponents& f)
{
    ReturnEntry::Hooks h;
    // An empty code answers 0 even when issuedToAdmission has been raised, so a blank cell can't
    // pass for an issued medicine.
    h.quantityIssued = [&f](const QString& code) { return code.isEmpty() ? 0 : f.issuedToAdmission; };
    h.listIssued = [&f] {
        ++f.lists;
        return f.listCode;
    };
    h.listIssuedOnSlip = [&f](const QString& slip) {
        ++f.lists;
        f.lastSlipAsked = slip;
        return f.listCode;
    };
    h.issuedChargeSlip = [&f] { return f.listSlip; };
    h.issuedQuantity = [&f] { return f.listQuantity; };
    h.searchDrug = [](const QString& code, QString& name, QString& description, double& stock) {
        // An unknown or blank code returns false before the name, description and stock are
        // touched.
        if (code.trimmed() == QLatin1String("NOSUCH") || code.trimmed().isEmpty())
            return false;
        // Name and description end up joined in column 2, as in "AMPI250 NAME VIAL", and the stock
        // of 40 goes to column 5.
        name = code.trimmed() + QStringLiteral(" NAME");
        description = QStringLiteral("VIAL");
        stock = 40;
        return true;
    };
    // One price for all codes, in the form column 10 shows it. Expected amounts below are quantity
    // times 90, for example 2 gives 180.00.
    h.actualAmount = [](const QString&, const QString&) { return QStringLiteral("90."); };
    return h;
}

// Drives a ReturnEntry through fake hooks, with no window or grid behind it. SetUp leaves the
// editor open on the code of row 1. From there Enter on the code picks from the fake list and
// moves to the quantity, and Enter on the quantity prices the row and moves to the next one. Tests
// steer what the list returns through f and read the cells, position and totals back from e.
class Editor : public TestHospital {
protected:
    void SetUp() override
    {
        TestHospital::SetUp();
        e = std::make_unique<ReturnEntry>(fakeHooks(f));
        // The reset comes before the focus because the first focus after a reset is what opens the
        // editor. Tests that loop over cases repeat this pair to start on an empty grid.
        e->reset();
        e->gridFocus(); // the first focus opens the editor on row 1, column 1
    }
    // Goes through typeChar one character at a time, so the current column's own filter applies.
    // setEditorText skips that filter, which is how tests place a code in column 1, where typing
    // is ignored.
    void type(const QString& s)
    {
        for (QChar c : s)
            e->typeChar(c);
    }
    // Picks the list's medicine on the current row and types a quantity.
    void pickAndReturn(const QString& quantity)
    {
        // Needs the editor on column 1 of a row without a code. This Enter takes the list's choice
        // and moves the editor to column 4.
        e->key(ReturnEntry::Key::Enter);
        // Empties the quantity first so that the typed digits are the whole entry.
        e->setEditorText(QString());
        type(quantity);
        // Prices the row and moves on, so a caller starting on row 1 finds the editor on row 2,
        // column 1.
        e->key(ReturnEntry::Key::Enter);
    }
    FakeComponents f;
    // Declared after f and so destroyed before it; the hooks inside refer to f.
    std::unique_ptr<ReturnEntry> e;
};

// Follows one line from the pick to its amount. The pick fills slip, code, description, issued
// quantity, stock and price. The amount waits for the quantity, and the row can't be saved until
// then.
TEST_F(Editor, APickFillsTheRowAndMovesToTheQuantityWhichPricesIt)
{
    EXPECT_TRUE(e->editorVisible());
    EXPECT_EQ(e->editorKindShown(), 1);
    type(QStringLiteral("ABC")); // the code is only picked
    EXPECT_EQ(e->editorText(), QString());
    e->key(ReturnEntry::Key::Enter);
    EXPECT_EQ(f.lists, 1);
    EXPECT_EQ(e->text(1, 0), QStringLiteral("C100\u00D1"));
    EXPECT_EQ(e->text(1, 1), QStringLiteral("AMPI250"));
    EXPECT_EQ(e->text(1, 2), QStringLiteral("AMPI250 NAME VIAL"));
    EXPECT_EQ(e->text(1, 3), QStringLiteral("6"));
    EXPECT_EQ(e->text(1, 5), QStringLiteral("40"));
    EXPECT_EQ(e->text(1, 10), QStringLiteral("90."));
    // A lone point is how the picture ####.## writes 0.
    EXPECT_EQ(e->text(1, 6), QStringLiteral(".")); // no quantity yet
    EXPECT_FALSE(e->CanSaveRow(1));
    EXPECT_EQ(e->col(), 4);
    EXPECT_EQ(e->editorKindShown(), 2);
    type(QStringLiteral("2a.5x")); // digits and the point only
    EXPECT_EQ(e->editorText(), QStringLiteral("2.5"));
    e->key(ReturnEntry::Key::Enter);
    EXPECT_EQ(e->text(1, 4), QStringLiteral("2.5"));
    // 2.5 at 90 each is 225.00. The amount has two fixed decimals, unlike the bare point before a
    // quantity was given.
    EXPECT_EQ(e->text(1, 6), QStringLiteral("225.00"));
    // The total box carries a leading blank, which is part of its text.
    EXPECT_EQ(e->totalBox(), QStringLiteral(" 225.00"));
    EXPECT_EQ(e->row(), 2);
    EXPECT_EQ(e->col(), 1);
    EXPECT_TRUE(e->returnedEnabled());
}

// Each case picks the same line, of which 6 were issued, and then enters one quantity. Being
// accepted and being saveable are separate: 0 passes the entry check and moves on, yet its row
// isn't posted.
TEST_F(Editor, QuantitiesAreHeldToWhatCanStillComeBack)
{
    struct Case {
        const char* typed;
        bool accepted;
        const char* amount;
        bool saveable;
        // The usual refusal is the default; the last case replaces it because 1.5.2 fails as a
        // number before it can be compared with 6.
        const char* refusal = "Quantity returned is greater than quantity issued.";
    } cases[] = {
        {"6", true, "540.00", true},   // equal to what was issued
        {"7", false, "", false},       // above it
        {"0", true, ".00", false},     // accepted, but nothing to post
        {"1.5.2", false, "", false, "INVALID ENTRY!"}, // a second point is no number
    };
    for (const Case& c : cases) {
        // Without a fresh grid the second case would pick the same slip and code again and meet
        // the duplicate message instead of the quantity check.
        e->reset();
        e->gridFocus();
        messages->clear();
        e->key(ReturnEntry::Key::Enter);
        type(QLatin1String(c.typed));
        e->key(ReturnEntry::Key::Enter);
        // An accepted quantity must say nothing at all, and a refused one exactly one message.
        EXPECT_EQ(messages->texts(), c.accepted ? QStringList() : QStringList{QLatin1String(c.refusal)})
            << c.typed;
        // After a refusal the amount is still the point left by the pick, so the rejected quantity
        // hasn't priced the row.
        EXPECT_EQ(e->text(1, 6), QLatin1String(c.accepted ? c.amount : "."));
        EXPECT_EQ(e->CanSaveRow(1), c.saveable) << c.typed;
        // A refusal keeps the nurse on row 1 to correct the entry; an accepted quantity goes to
        // row 2.
        EXPECT_EQ(e->row(), c.accepted ? 2 : 1) << c.typed;
    }
}

// A line is identified by its slip and code together. The fake list returns C100 with AMPI250 both
// times, so the pick on row 2 collides with row 1, and the message gives the row number of the
// earlier line.
TEST_F(Editor, TheSameMedicineOfTheSameSlipIsNamedAndARepickKeepsItsRow)
{
    pickAndReturn(QStringLiteral("2"));
    // Row 2: the list gives the same line.
    e->key(ReturnEntry::Key::Enter);
    EXPECT_EQ(messages->texts(), QStringList{"Drug code is already in line 1."});
    EXPECT_EQ(e->row(), 2);
    // The refused pick leaves the editor open on row 2, ready for another choice.
    EXPECT_EQ(e->focus(), ReturnEntry::Focus::Editor);
    // Back on row 1, Enter on its picked code (now known as issued) leaves
    // the row as it is, whatever the list last chose.
    f.issuedToAdmission = 6;
    // Quantity and slip of the fake list are changed to values row 1 doesn't have. If Enter took
    // them over, column 3 would show 99 and column 0 would show C999.
    f.listQuantity = 99;
    f.listSlip = QStringLiteral("C999\u00D1");
    // Leaves row 1 as the one row holding the code, so the next Enter has no second line to
    // collide with.
    e->setText(2, 1, QString());
    // Clicking the code cell loads its text into the editor, so the Enter below acts on AMPI250
    // and not on an empty code.
    e->click(1, 1);
    EXPECT_EQ(e->editorText(), QStringLiteral("AMPI250"));
    messages->clear();
    e->key(ReturnEntry::Key::Enter);
    EXPECT_TRUE(messages->texts().isEmpty());
    EXPECT_EQ(e->text(1, 3), QStringLiteral("6"));
    EXPECT_EQ(e->text(1, 4), QStringLiteral("2"));
    // Still 2 times 90: neither the quantity nor the amount was reset by going over the code
    // again.
    EXPECT_EQ(e->text(1, 6), QStringLiteral("180.00"));
    EXPECT_EQ(e->text(1, 0), QStringLiteral("C100\u00D1"));
    // Enter still moves on to the quantity, though nothing was picked anew.
    EXPECT_EQ(e->col(), 4);
}

// When the row already has a slip, a code that wasn't issued leads to the list of that slip and
// not to the full list. The code goes in through setEditorText because column 1 ignores typing.
TEST_F(Editor, ACodeNotIssuedOpensTheListOfTheRowsSlip)
{
    e->setText(1, 0, QStringLiteral("C200\u00D1"));
    e->setEditorText(QStringLiteral("NOSUCH"));
    e->key(ReturnEntry::Key::Enter);
    EXPECT_EQ(messages->texts(), QStringList{"That medicine was not posted to the patient."});
    // The fake notes the slip it was asked for, which shows that column 0 of the current row
    // decided what the list offered.
    EXPECT_EQ(f.lastSlipAsked, QStringLiteral("C200\u00D1"));
    // A list closed without a choice leaves the editor on the code.
    f.listCode.clear();
    // Row 2 has neither slip nor code, so this Enter opens the list, which now returns an empty
    // code.
    e->click(2, 1);
    e->key(ReturnEntry::Key::Enter);
    EXPECT_EQ(e->focus(), ReturnEntry::Focus::Editor);
    EXPECT_EQ(e->col(), 1);
    // Closing the list without a choice must not leave half a line behind that could later be
    // counted or saved.
    EXPECT_TRUE(e->BlankRow(2));
}

// A list closed without a choice still looks the empty code up on the slip
// taken: a row of that slip left without a code is named.
TEST_F(Editor, AListClosedWithoutAChoiceIsLookedUpAsAnyPick)
{
    e->setText(1, 0, f.listSlip); // its code emptied, its slip kept
    f.listCode.clear();
    e->click(2, 1);
    e->key(ReturnEntry::Key::Enter);
    // Both sides of the match have an empty code: row 1 has slip C100 with no code, and the closed
    // list still hands over C100 with no code. Row 1 is therefore named although no medicine was
    // chosen.
    EXPECT_EQ(messages->texts(), QStringList{"Drug code is already in line 1."});
    EXPECT_EQ(e->focus(), ReturnEntry::Focus::Editor);
    EXPECT_EQ(e->row(), 2);
    EXPECT_TRUE(e->BlankRow(2));
}

// The table walks the cursor keys over the edges of the grid. Home steps back through columns 7, 4
// and 1 and stops at 1. End goes from 1 to 4 and from 4 to the next row's code. Up and Down keep
// the column and stop at rows 1 and 30.
TEST_F(Editor, TheKeysMoveWhenTheGridNextGetsTheFocus)
{
    pickAndReturn(QStringLiteral("2")); // row 1 complete; now on row 2, column 1
    struct Case {
        int row, col;
        ReturnEntry::Key key;
        int toRow, toCol;
    } cases[] = {
        {1, 4, ReturnEntry::Key::Home, 1, 1}, {1, 1, ReturnEntry::Key::Home, 1, 1}, {1, 7, ReturnEntry::Key::Home, 1, 4},
        {1, 1, ReturnEntry::Key::End, 1, 4},  {1, 4, ReturnEntry::Key::End, 2, 1},  {30, 7, ReturnEntry::Key::End, 30, 1},
        {2, 4, ReturnEntry::Key::Up, 1, 4},   {1, 4, ReturnEntry::Key::Up, 1, 4},   {29, 1, ReturnEntry::Key::Down, 30, 1},
        {30, 1, ReturnEntry::Key::Down, 30, 1},
    };
    // The cases share one grid. The click sets the starting cell each time, so their order doesn't
    // matter.
    for (const Case& c : cases) {
        e->click(c.row, c.col);
        e->key(c.key);
        EXPECT_EQ(e->row(), c.toRow) << c.row << "," << c.col << " key " << int(c.key);
        EXPECT_EQ(e->col(), c.toCol) << c.row << "," << c.col << " key " << int(c.key);
        // Home and End count as a move even when the cell stays the same, as with Home on 1,1, and
        // reopen the editor. Up on row 1 and Down on row 30 do not, so there the editor stays
        // hidden.
        const bool moved = c.row != c.toRow || c.key == ReturnEntry::Key::Home || c.key == ReturnEntry::Key::End;
        // A column for which ExcemptCol is true gets no editor even after a move.
        EXPECT_EQ(e->editorVisible(), moved && !ReturnEntry::ExcemptCol(c.toCol)) << c.row << "," << c.col << " key " << int(c.key);
    }
    // Enter on the reason of row 30 stays on row 30.
    e->click(30, 7);
    type(QStringLiteral("wet"));
    e->key(ReturnEntry::Key::Enter);
    // Reasons are stored in capitals, whatever case they were typed in.
    EXPECT_EQ(e->text(30, 7), QStringLiteral("WET"));
    // Row 30 is the last, so Enter wraps to its own code column instead of going to a row 31.
    EXPECT_EQ(e->row(), 30);
    EXPECT_EQ(e->col(), 1);
    EXPECT_TRUE(e->clearRowEnabled());
}

// Up and down follow different rules. Up fits a value rounded half to even and then raised by 1:
// 2.5 becomes 2 and then 3, while 3.5 becomes 4 and then 5. Down subtracts 1 without rounding, so
// 2.5 gives 1.5. A step that would fall below 0 leaves the text alone, as with 0.4. Values above
// the range come back to 99999, as with 123456.
TEST_F(Editor, TheSpinnerStaysWithinItsRangeAndScrollingAppliesTheEnterRule)
{
    struct Case {
        const char* text;
        bool up;
        const char* after;
    } cases[] = {{"", true, "1"},          {"2.5", true, "3"},    {"3.5", true, "5"},   {"99999", true, "99999"},
                 {"0", false, "0"},        {"2.5", false, "1.5"}, {"0.4", false, "0.4"}, {"123456", false, "99999"}};
    for (const Case& c : cases) {
        // Set directly and not typed, since the editor is still on the code column, which ignores
        // typing.
        e->setEditorText(QLatin1String(c.text));
        e->spin(c.up);
        EXPECT_EQ(e->editorText(), QLatin1String(c.after)) << c.text << (c.up ? " up" : " down");
    }
    e->key(ReturnEntry::Key::Enter); // the pick; the editor is on the quantity
    e->setEditorText(QStringLiteral("3"));
    // Scrolling away from an open editor commits a good quantity as Enter would: 3 times 90 is
    // 270.00.
    e->scrolled();
    EXPECT_EQ(e->text(1, 4), QStringLiteral("3"));
    EXPECT_EQ(e->text(1, 6), QStringLiteral("270.00"));
    e->click(1, 4);
    // 9 is more than the 6 issued, so scrolling discards it and the row keeps its earlier 3.
    e->setEditorText(QStringLiteral("9"));
    e->scrolled();
    EXPECT_EQ(e->text(1, 4), QStringLiteral("3")); // dropped
    EXPECT_EQ(e->text(1, 6), QStringLiteral("270.00"));
    EXPECT_FALSE(e->editorVisible());
}

// Contrasts two ways of emptying. clearRow asks first and takes the whole row including its slip,
// while memoChanged doesn't ask and leaves column 0 standing.
TEST_F(Editor, ClearingARowAsksAndTheMemoChangeEmptiesAllButTheSlips)
{
    pickAndReturn(QStringLiteral("2"));
    e->click(1, 4);
    messages->answer(msg::Answer::No);
    // A No answer returns false and must leave the row in place.
    EXPECT_FALSE(e->clearRow());
    EXPECT_EQ(messages->last().text, QStringLiteral("Are you sure to delete the request?"));
    // Runs on a row that is still full because the question above was answered with No.
    e->memoChanged();
    EXPECT_EQ(e->text(1, 0), QStringLiteral("C100\u00D1"));
    EXPECT_TRUE(e->BlankRow(1)); // column 0 is not looked at
    // The memo change left the row blank apart from its slip, and clearRow does nothing on a blank
    // row. The text in column 7 makes it worth asking about again.
    e->setText(1, 7, QStringLiteral("X"));
    messages->answer(msg::Answer::Yes);
    EXPECT_TRUE(e->clearRow());
    // The slip goes too this time.
    EXPECT_EQ(e->text(1, 0), QString());
    EXPECT_FALSE(e->clearRowEnabled());
    EXPECT_FALSE(e->clearRow()); // a blank row asks nothing
}

// ---- Pictures and totals ---------------------------------------------------------------

TEST(Pictures, NumbersAreWrittenByTheirPattern)
{
    // In a pattern, # writes a digit only where the number has one, and 0 writes it regardless:
    // 0.5 gives .50 under ####.00 but 0.50 under ###0.00. The decimal point stays even with
    // nothing after it, so 5 gives "5." and 0 gives ".". Decimals beyond the pattern are rounded,
    // with the exact half 2.125 going up to 2.13.
    struct Case {
        double v;
        const char* pattern;
        const char* text;
    } cases[] = {
        {0, "####.##", "."},          {5, "####.##", "5."},         {5.5, "####.##", "5.5"},     {0.5, "####.00", ".50"},
        {540, "####.00", "540.00"},   {0.5, "###0.00", "0.50"},     {0, "###0.00", "0.00"},      {1750, "###,###,##0.00", "1,750.00"},
        {-250, "###,###,##0.00", "-250.00"}, {1234567.891, "###,###,##0.00", "1,234,567.89"}, {2.125, "##########.##", "2.13"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(picture(c.v, QLatin1String(c.pattern)), QLatin1String(c.text)) << c.v << " " << c.pattern;
}

// Kinds are compared without regard to case or outer blanks. Posted is 1,500 + 250 = 1,750 and
// adjusted is 100. Returned is 250 + 10 + 5 = 265, since a line with an empty kind counts as
// returned. An amount that is no number adds 0. The net is 1,750 - 100 - 265 = 1,385.
TEST(PostedTotals, KindsAndAmountsAddUpAsTheListShowsThem)
{
    const PostedTotals t = computePostedTotals({{"ISSUED", "1,500.00"}, {" issued ", "250.00"}, {"Returned", "250.00"},
                                               {"ADJUSTED", "100.00"}, {"RETURNED", "10"}, {"", "5"}, {"OTHER", "abc"}});
    EXPECT_DOUBLE_EQ(t.posted, 1750);
    EXPECT_DOUBLE_EQ(t.adjusted, 100);
    EXPECT_DOUBLE_EQ(t.returned, 265);
    EXPECT_DOUBLE_EQ(t.net(), 1385);
    // With returns and no issues the net drops below zero, and the picture puts the sign in front.
    EXPECT_EQ(picture(computePostedTotals({{"Returned", "250"}}).net(), QStringLiteral("###,###,##0.00")),
              QStringLiteral("-250.00"));
}

// The totals read from the list's result where its bytes stand are the ones
// its texts give, line by line and summed, over kinds and amounts of every
// shape the engine can hand.
TEST(PostedTotals, TheResultIsTotalledAsItsTextsAre)
{
    // A value as the engine hands it: a text (nullptr: NULL), else a number.
    struct Value {
        const char* text = nullptr;
        enum { Text, Integer, Real } kind = Text;
        double number = 0;
    };
    // The two lists are crossed below, 14 kinds with 27 amounts, which makes 378 lines.
    std::vector<Value> kinds, amounts;
    for (const char* k : {"ISSUED", " issued ", "Issued", "ADJUSTED", "adjusted  ", "Returned", "", static_cast<const char*>(nullptr),
                          "\xC4\xB1ssued" /* a dotless i */, "ISSUED\t", "I SSUED", "ADJUSTE", "2026-12-14 10:00:00"})
        kinds.push_back({k});
    kinds.push_back({nullptr, Value::Integer, 5});
    // Covers the places where reading a number from bytes and from text could part ways: signs,
    // leading blanks and tabs, misplaced commas, a second point, an exponent, more digits than a
    // double can hold, and digits or spaces outside ASCII.
    for (const char* a : {"1,500.00", "250.00", "abc", "", static_cast<const char*>(nullptr), " 12", "-3.5", "+4", ".5", "1.2.3",
                          "12abc", "1e3", "\t5", "99999999999999999.99", "123456789012345.678", "0.1", "1,2,3.4,5", "-.25", "-",
                          ".", "\xD9\xA1\xD9\xA2" /* Arabic digits */, "1\xC2\xA0" "000", "2026-12-14 10:00:00",
                          "12345678901234567890123456789012345678901234567890123456789012345678901234567890.5"})
        amounts.push_back({a});
    amounts.push_back({nullptr, Value::Integer, -7});
    // This sum isn't exactly 0.3 as a double, so it shows whether a real is totalled by its
    // displayed text or by its raw value.
    amounts.push_back({nullptr, Value::Real, 0.1 + 0.2});
    amounts.push_back({nullptr, Value::Real, 2.5});
    // The kind is looked at before the text pointer, because the numeric values have a null
    // pointer too and would otherwise be stored as NULL.
    auto put = [](db::Recordset::Filler& f, const Value& v) {
        if (v.kind == Value::Integer)
            f.integer(static_cast<qint64>(v.number));
        else if (v.kind == Value::Real)
            f.real(v.number);
        else if (v.text)
            f.text(v.text, static_cast<int>(qstrlen(v.text)));
        else
            f.null();
    };
    const QStringList columns{QStringLiteral("Transaction"), QStringLiteral("Amount")};
    // Totals the same result twice: once from the texts the list would show, which serves as the
    // reference, and once straight from the recordset by column index.
    auto expectSame = [](const db::Recordset& rs) {
        std::vector<std::pair<QString, QString>> shown;
        for (int r = 0; r < rs.recordCount(); ++r)
            shown.emplace_back(ui::valueText(rs, r, 0), ui::valueText(rs, r, 1));
        const PostedTotals want = computePostedTotals(shown);
        const PostedTotals got = computePostedTotals(rs, 0, 1);
        const QString line = shown.size() == 1 ? shown[0].first + QLatin1Char('|') + shown[0].second : QStringLiteral("all");
        // Compared for exact equality, not within a tolerance. The two ways have to read each
        // amount alike and also add in a way that rounds alike.
        EXPECT_EQ(got.posted, want.posted) << line.toStdString();
        EXPECT_EQ(got.returned, want.returned) << line.toStdString();
        EXPECT_EQ(got.adjusted, want.adjusted) << line.toStdString();
        return want;
    };
    // Gathers all pairs into one result, so that differences which appear only while summing are
    // caught as well.
    db::Recordset::Filler all(columns);
    for (const Value& k : kinds)
        for (const Value& a : amounts) {
            // The same pair also goes into a result of its own, so a failure names the kind and
            // amount that caused it.
            db::Recordset::Filler one(columns);
            put(one, k), put(one, a), one.endRow();
            expectSame(one.take());
            put(all, k), put(all, a), all.endRow();
        }
    const PostedTotals t = expectSame(all.take());
    // Guards against two totals that agree merely because nothing was recognised and both stayed
    // at 0.
    EXPECT_NE(t.posted, 0);
    EXPECT_NE(t.adjusted, 0);
    EXPECT_NE(t.returned, 0);
}

// A row's values as text (numbers without a trailing .0).
QStringList texts(const QVariantList& row)
{
    QStringList out;
    for (const QVariant& v : row)
        out << core::fmt::valueText(v);
    return out;
}

// ---- Posting ------------------------------------------------------------------------------

class Returns : public MedicinesTest {
protected:
    // Gives each test the same starting point: stock rows for both medicines at location 20 and
    // three issued lines on two slips. VITK1 is on both slips, 4 and 2, so looking it up by code
    // alone is ambiguous.
    void SetUp() override
    {
        MedicinesTest::SetUp();
        // Adds a stock row only where none exists, so the tests can't assume a stock of 100; they
        // compare before and after instead.
        exec(QStringLiteral("INSERT OR IGNORE INTO INVENTORY..tbInvStock (LocationID, DrugCode, StockOnHand) SELECT '20', DrugCode, 100"
                            " FROM INVENTORY..tbInvDrug WHERE DrugCode IN ('VITK1', 'GENTA10')"));
        // These are shared objects outside the fixture, made anew so that no selection from an
        // earlier test carries over.
        components::PatientInfo = std::make_unique<components::Patient>();
        components::IssuedMeds = std::make_unique<components::clsIssuedMedicines>();
        // Three lines on two slips of the baby.
        issue(QStringLiteral("C7001\u00D1"), QStringLiteral("VITK1"), 4, 120);
        issue(QStringLiteral("C7001\u00D1"), QStringLiteral("GENTA10"), 5, 95);
        issue(QStringLiteral("C7002\u00D1"), QStringLiteral("VITK1"), 2, 120);
    }
    // Writes an issued line as it stands on the stock card: type PH, an empty LineKind and no
    // credit memo. Quantity and QtyIssued are equal and the amount is quantity times price, so 4
    // at 120 is stored as 480.
    void issue(const QString& slip, const QString& item, double qty, double price)
    {
        exec(QStringLiteral("INSERT INTO INVENTORY..tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity, QtyIssued,"
                            " Amount, UserID, LocationID, StockType, LineKind, StationID) VALUES (?, ?, ?, '2026-12-13 08:00:00', ?,"
                            " ?, ?, ?, 'N01', '20', 'PH', '', 'NIC')"),
             {kHosp, kAdm, item, slip, qty, qty, qty * price});
    }
    // A valid return of all three issued lines: 3 of 4 and 1 of 2 VITK1 at 120, and 5 of 5 GENTA10
    // at 95. The amounts are 360, 120 and 475. Tests copy it and change single fields.
    ReturnPosting posting()
    {
        ReturnPosting p;
        p.hospitalNumber = kHosp;
        p.admission = kAdm;
        p.patientID = kAdm;
        p.doctor = QStringLiteral("SANTOS, MARIA");
        p.room = QStringLiteral("N101 - NICU");
        p.patientName = QStringLiteral("OCAMPO, BABY GIRL");
        p.user = QStringLiteral("N02");
        p.userName = QStringLiteral("REYES, ANA ");
        p.remarks = QStringLiteral("DR'S ORDER: STOPPED"); // an apostrophe: every value is bound
        p.rows = {{QStringLiteral("C7001\u00D1"), QStringLiteral("VITK1"), QStringLiteral("VITK1 X"), QStringLiteral("4"),
                   QStringLiteral("3"), QStringLiteral("40"), QStringLiteral("360.00")},
                  {QStringLiteral("C7001\u00D1"), QStringLiteral("GENTA10"), QStringLiteral("GENTA X"), QStringLiteral("5"),
                   QStringLiteral("5"), QStringLiteral("40"), QStringLiteral("475.00")},
                  {QStringLiteral("C7002\u00D1"), QStringLiteral("VITK1"), QStringLiteral("VITK1 X"), QStringLiteral("2"),
                   QStringLiteral("1"), QStringLiteral("40"), QStringLiteral("120.00")}};
        return p;
    }
    // The memo number the counter shows at the moment. The posting may end up with a later one
    // when this one is already used on the stock card.
    QString counter() { return components::DrugCore->Drug.ChargeSlip.CurrentCreditMemo(); }
    // The full contents of the seven tables that a posting is checked against, for comparing
    // before and after a failure. If the posting starts writing to another table, add it here, or
    // a partial write to it goes unnoticed.
    std::vector<QStringList> snapshot()
    {
        return {rows("INVENTORY_tbInvStockcard"), rows("INVENTORY_tbInvStock"),     rows("INVENTORY_tbInvCounter"),
                rows("INVENTORY_tbInvCMPrint"),   rows("STATION_tbNurseLogBook"),    rows("STATION_tbNurseCommunicationFile"),
                rows("BILLING_tbBillAdjustInfo")};
    }
};

TEST_F(Returns, AReturnIsPostedUnderOneMemoWithEveryLineItNeeds)
{
    // The memo the counter shows is already on the stock card, and so is the
    // next: two are skipped.
    const QString first = counter();
    // Drops the two letters CM to get the bare number, from which the expected memos n + 2 and n +
    // 3 are built.
    const int n = first.mid(2).toInt();
    // Uses up n and n + 1 on other admissions, so a memo counts as taken no matter whose it is.
    exec(QStringLiteral("INSERT INTO INVENTORY..tbInvStockcard (IDNum, ItemId, CreditMemoNum, LineKind) VALUES ('2611002', 'X', ?, 'C'),"
                        " ('2611003', 'X', ?, 'C')"),
         {QStringLiteral("CM%1").arg(n), QStringLiteral("CM%1").arg(n + 1)});
    // A line left staged under the memo that will be drawn is not printed
    // with this return: the staging of the memo posted is cleared first.
    exec(QStringLiteral("INSERT INTO INVENTORY..tbInvCMPrint (UserID, RefNum, Description, Quantity, Amount, ChargeSlip, QtyIssued,"
                        " IdNum) VALUES ('N02', ?, 'OLD LINE', 1, 10, 'C1', 0, ?)"),
         {QStringLiteral("CM%1").arg(n + 2), kAdm});
    const double stockBefore = conn().query(QStringLiteral("SELECT StockOnHand FROM INVENTORY..tbInvStock WHERE LocationID = '20'"
                                                           " AND DrugCode = 'VITK1'")).number(QStringLiteral("StockOnHand"));
    const QString memo = postReturn(posting());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvCMPrint WHERE Description = 'OLD LINE'")), 0);
    EXPECT_EQ(memo, QStringLiteral("CM%1").arg(n + 2));
    EXPECT_EQ(counter(), QStringLiteral("CM%1").arg(n + 3)); // k + 1 = 3 moves
    db::Recordset s = conn().native(QStringLiteral("SELECT HospNum, IDNum, ItemId, RefNum, Quantity, QtyIssued, Amount,"
                                                   " UserID, DoctorID, RoomID, LocationID, StockType, LineKind, Source, EncodedBy,"
                                                   " Remarks FROM INVENTORY.tbInvStockcard WHERE CreditMemoNum = ? ORDER BY SequenceNumber"),
                                    {memo});
    ASSERT_EQ(s.recordCount(), 3);
    // The returned line is told from the issued one by type PC and LineKind C. Quantity is what
    // came back, 3, and QtyIssued what had been issued, 4. RefNum keeps the original charge slip
    // while the memo stands in its own column.
    EXPECT_EQ(texts(s.rows()[0]), (QStringList{kHosp, kAdm, "VITK1", "C7001\u00D1", "3", "4", "360", "N02", "SANTOS, MARIA",
                                               "N101 - NICU", "20", "PC", "C", "2", "N02", "DR'S ORDER: STOPPED"}));
    EXPECT_EQ(conn().query(QStringLiteral("SELECT TransDate FROM INVENTORY..tbInvStockcard WHERE CreditMemoNum = ?"), {memo})
                  .dateTime(QStringLiteral("TransDate")),
              QDateTime(QDate(2026, 12, 14), QTime(9, 30, 5)));
    const double stockAfter = conn().query(QStringLiteral("SELECT StockOnHand FROM INVENTORY..tbInvStock WHERE LocationID = '20'"
                                                          " AND DrugCode = 'VITK1'")).number(QStringLiteral("StockOnHand"));
    // VITK1 came back on two lines, 3 and 1, and both go to the same stock row.
    EXPECT_DOUBLE_EQ(stockAfter - stockBefore, 4);
    db::Recordset f = conn().native(QStringLiteral("SELECT HospNum, IDNum, RevenueID, ItemID, QtyIssued, QtyReturned, Amount,"
                                                   " ReferenceNum, CreditMemoNum, UserID, StationID FROM STATION.tbNurseCommunicationFile"
                                                   " WHERE RevenueID = 'PC' AND IDNum = ? ORDER BY RequestSeq"),
                                    {kAdm});
    ASSERT_EQ(f.recordCount(), 3);
    // Each numbered as every request line is.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCommunicationFile WHERE RevenueID = 'PC' AND IDNum = ?"
                                   " AND Requestnum = CAST(RequestSeq AS TEXT)"),
                    {kAdm}),
              3);
    // The request line carries both numbers: the charge slip as reference and the memo beside it.
    // The station is the patient's NIC.
    EXPECT_EQ(texts(f.rows()[1]), (QStringList{kHosp, kAdm, "PC", "GENTA10", "5", "5", "475", "C7001\u00D1", memo, "N02", "NIC"}));
    // One log-book row per line, under its charge slip and tied to its request line.
    db::Recordset l = conn().native(QStringLiteral("SELECT l.HospNum, l.ItemID, l.ReferenceNum, l.StationID, l.UserID"
                                                   " FROM STATION.tbNurseLogBook l JOIN STATION.tbNurseCommunicationFile c"
                                                   " ON c.LogNo = l.LogNo AND c.Requestnum = l.Requestnum"
                                                   " WHERE l.RevenueID = 'PC' AND l.IDNum = ? ORDER BY l.LogNo"),
                                    {kAdm});
    // The join drops a log line whose number or request number has no partner, so a count of 3
    // also proves that each one is tied.
    ASSERT_EQ(l.recordCount(), 3);
    EXPECT_EQ(texts(l.rows()[0]), (QStringList{kHosp, "VITK1", "C7001\u00D1", "NIC", "N02"}));
    EXPECT_EQ(texts(l.rows()[2]), (QStringList{kHosp, "VITK1", "C7002\u00D1", "NIC", "N02"}));
    db::Recordset b = conn().native(QStringLiteral("SELECT IDNum, RevenueID, ItemID, Amount, SupervisorID, Quantity, Refnum, Remarks"
                                                   " FROM BILLING.tbBillAdjustInfo WHERE Refnum = ? ORDER BY AdjustNo"),
                                    {memo});
    ASSERT_EQ(b.recordCount(), 3);
    // The supervisor is empty because posting() names none; the window test below covers the
    // signed case.
    EXPECT_EQ(texts(b.rows()[2]), (QStringList{kAdm, "PC", "VITK1", "120", "", "1", memo, "DR'S ORDER: STOPPED"}));
    // The slip's staging: one line per row, under the nurse, the admission and the memo.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvCMPrint WHERE UserID = 'N02' AND IdNum = ? AND RefNum = ?"),
                    {kAdm, memo}),
              3);
    // The slip's eleven values.
    core::SelectedHospNum = kHosp;
    // The user name loses its trailing blank on the way. Positions 6, 7 and 10 are the user, the
    // memo and the remarks, which later tests read by index.
    EXPECT_EQ(creditMemoSlipValues(posting(), memo),
              (QVariantList{"OCAMPO, BABY GIRL", kAdm, "N101 - NICU", kHosp, "INITIAL", "REYES, ANA", "N02", memo, kHosp,
                            core::HospitalSettings.Address1, "DR'S ORDER: STOPPED"}));
    // What is left to return is issued less returned, per medicine.
    EXPECT_DOUBLE_EQ(components::DrugCore->Drug.QuantityIssued(kAdm, QStringLiteral("VITK1")),
                     conn().query(QStringLiteral("SELECT SUM(Quantity) AS Q FROM INVENTORY..tbInvStockcard WHERE IDNum = ?"
                                                 " AND ItemId = 'VITK1' AND StockType = 'PH'"),
                                  {kAdm}).number(QStringLiteral("Q")) - 4);
}

// The limit is what is still out, not what was first issued. One posting of 2 GENTA10 lowers it, a
// second asking for one too many is refused whole, and a third asking for exactly the rest goes
// through.
TEST_F(Returns, MoreThanIsLeftToReturnStopsThePostingWhole)
{
    ReturnPosting p = posting();
    p.rows[1].qtyReturned = QStringLiteral("2");
    postReturn(p);
    // Read after the first posting, so the 2 already returned are taken off.
    const double left = components::DrugCore->Drug.QuantityIssued(kAdm, QStringLiteral("GENTA10"));
    const std::vector<QStringList> before = snapshot();
    // The excess sits in the second row, behind a valid first one. A posting that gave up halfway
    // would leave traces of row one in the snapshot.
    p.rows[1].qtyReturned = QString::number(left + 1);
    // Keeps VITK1 within its limit. Of the 6 issued here 4 are back, and this posting asks for 1 +
    // 1, so the exception can come only from GENTA10.
    p.rows[0].qtyReturned = QStringLiteral("1");
    EXPECT_THROW(postReturn(p), QuantityExceeded);
    // The exception must not leave the transaction open, or later statements would run inside it.
    EXPECT_FALSE(conn().inTransaction());
    EXPECT_TRUE(snapshot() == before);
    // Without a reason nothing is written into the remarks.
    p.rows = {p.rows[1]};
    // Exactly the remaining quantity is the highest that must still be accepted.
    p.rows[0].qtyReturned = QString::number(left);
    p.remarks.clear();
    const QString memo = postReturn(p);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockcard WHERE CreditMemoNum = ? AND Remarks IS NULL"),
                    {memo}),
              1);
}

// Repeats the posting with statement 1 failing, then statement 2, and so on, until a run gets
// through untouched. After each failed run the tables must equal the first snapshot, so each try
// starts from the same state.
TEST_F(Returns, AFailureAtAnyStatementLeavesTheDatabaseAsItWas)
{
    const std::vector<QStringList> before = snapshot();
    // Declared outside the loop because its final value tells how many statements the posting ran
    // before it got through.
    int failAt = 1;
    QString memo;
    // The bound only stops the loop if the posting never succeeds; the memo check at the end would
    // then fail.
    for (; failAt < 200; ++failAt) {
        conn().failStatement(failAt);
        try {
            memo = postReturn(posting());
            // Reached when the posting finished before the armed statement came up. It is disarmed
            // here so that the failure doesn't hit a later query.
            conn().failStatement(0);
            break;
        } catch (const db::Error& e) {
            // Disarmed before the checks, since the snapshot runs statements on the same
            // connection.
            conn().failStatement(0);
            // Makes sure the error is the injected one and not a real fault in the posting.
            EXPECT_TRUE(e.description().contains(QStringLiteral("Injected"))) << failAt;
        }
        ASSERT_FALSE(conn().inTransaction()) << failAt;
        EXPECT_TRUE(snapshot() == before) << "statement " << failAt;
    }
    // Memo draw, stock card, log book, request line, bill adjustment, remarks,
    // staging and counter, for three rows.
    EXPECT_GT(failAt, 25);
    EXPECT_FALSE(memo.isEmpty());
}

// The staging is rebuilt from what was posted, so a re-print doesn't depend on the rows left by
// the first print.
TEST_F(Returns, TheReprintRebuildsTheStagingAndNamesAGoneItemByItsCode)
{
    const QString memo = postReturn(posting());
    exec(QStringLiteral("DELETE FROM INVENTORY..tbInvDrug WHERE DrugCode = 'GENTA10'"));
    // Clears what the posting staged, so the three rows found below come from the re-print alone.
    exec(QStringLiteral("DELETE FROM INVENTORY..tbInvCMPrint"));
    ASSERT_TRUE(stageCreditMemoReprint(kAdm, memo, 1));
    db::Recordset staged = conn().native(QStringLiteral("SELECT UserID, RefNum, Description, Quantity, Amount, ChargeSlip, QtyIssued,"
                                                        " IdNum FROM INVENTORY.tbInvCMPrint ORDER BY rowid"));
    ASSERT_EQ(staged.recordCount(), 3);
    // The re-print is staged under N01, who asks for it, and not under N02, who posted. The
    // deleted medicine's description falls back to its code.
    EXPECT_EQ(texts(staged.rows()[1]), (QStringList{"N01", memo, "GENTA10", "5", "475", "C7001\u00D1", "0", kAdm}));
    ASSERT_TRUE(core::CurrentReport);
    const QVariantList v = core::CurrentReport->parameterValues();
    ASSERT_EQ(v.size(), 11);
    EXPECT_EQ(v[6], QStringLiteral("N01"));
    EXPECT_EQ(v[7], memo);
    EXPECT_EQ(v[10], QStringLiteral("DR'S ORDER: STOPPED"));
    EXPECT_TRUE(core::CurrentReport->text().contains(QStringLiteral("GENTA10")));
    // A memo without print data stages nothing and opens nothing.
    core::CurrentReport.reset();
    // The report was reset just before, so a report present afterwards could only have been opened
    // by this call.
    EXPECT_FALSE(stageCreditMemoReprint(kAdm, QStringLiteral("CM1"), 1));
    EXPECT_FALSE(core::CurrentReport);
}

// ---- The window --------------------------------------------------------------------------

TEST_F(Returns, TheNurseReturnsThroughTheWindowAndTheSlipShowsWhatCameBack)
{
    // With both settings on, the nurse has to give a reason and a supervisor has to sign before
    // anything is posted.
    setting("IsAllowEntryOfReasonForCancellation", 1);
    setting("IsAllowSupervisorCodeForCancellationOfCharges", 1);
    frmReturn w(c);
    // The leading blank is deliberate input: the label below shows one blank, not two, so the id
    // is trimmed on loading.
    w.PatientID = QLatin1Char(' ') + kAdm;
    w.ReturnOrAdjustment = 1;
    // Called by hand, and after the two fields above, because loading uses the patient they name.
    w.Form_Load();
    w.setModal(false); // shown here, not run modally
    w.show();
    // Kept from the label before posting, to check that the slip and the bill adjustment carry the
    // number the nurse was shown.
    const QString memo = w.lblPatInfo[5]->text().trimmed();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Post Returned Medicines"));
    EXPECT_EQ(w.lblPatInfo[9]->text(), QLatin1Char(' ') + kAdm);
    EXPECT_TRUE(w.flexMSEntry->isEnabled());
    // The issued-medicine list: the first line (VITK1 on C7001).
    driver.on(QStringLiteral("frmIssuedMeds"), [](QWidget& list) {
        // The row is looked up by slip and code together, since VITK1 is on both slips. Enter then
        // takes the grid's current row.
        auto* g = list.findChild<ui::FlexGrid*>(QStringLiteral("mshflexList"));
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, 0) == QStringLiteral("C7001\u00D1") && g->TextMatrix(r, 1) == QLatin1String("VITK1")) {
                // The drug's name, not said twice.
                EXPECT_EQ(g->TextMatrix(r, 2).trimmed(), QStringLiteral("PHYTOMENADIONE 1MG/0.1ML AMPULE"));
                g->setCurrentCell(r, 0);
                break;
            }
        emit g->enterPressed();
    });
    // Puts the editor on row 1, column 1, so the button acts on the code cell.
    w.entry().gridFocus();
    w.cmdEntry->click();
    EXPECT_EQ(driver.shown(), QStringList{"frmIssuedMeds"}) << messages->texts().join('|').toStdString();
    EXPECT_EQ(w.entry().text(1, 1), QStringLiteral("VITK1"));
    // The editor's own state and the grid must show the same text, so the value is read from both.
    EXPECT_EQ(w.flexMSEntry->TextMatrix(1, 1), QStringLiteral("VITK1"));
    EXPECT_EQ(w.flexMSEntry->TextMatrix(1, 3), QStringLiteral("4"));
    EXPECT_EQ(w.flexMSEntry->TextMatrix(1, 10), QStringLiteral("120."));
    EXPECT_TRUE(w.UpDown->isVisible());
    QTest::keyClicks(w.txtEntry, QStringLiteral("2"));
    QTest::keyClick(w.txtEntry, Qt::Key_Return);
    // 2 at 120 each.
    EXPECT_EQ(w.flexMSEntry->TextMatrix(1, 6), QStringLiteral("240.00"));
    EXPECT_EQ(w.lblPatInfo[6]->text(), QStringLiteral(" 240.00"));
    EXPECT_TRUE(w.cmdPrintSave->isEnabled());
    // The nurse gives her reason; then the supervisor.
    driver.on(kValidation, signAs(QStringLiteral("N02"), QStringLiteral("babycare"), QStringLiteral("PATIENT TRANSFERRED")));
    driver.on(QStringLiteral("frmSupervisorAccessCode"), signAs(QStringLiteral("S01"), QStringLiteral("supervise")));
    QVariantList slip;
    QString slipText;
    driver.on(QStringLiteral("frmReportMedicationsheet"), [&](QWidget& v) {
        // Read while the report window is open, because the current report is shared and may be
        // replaced once the save goes on.
        slip = core::CurrentReport ? core::CurrentReport->parameterValues() : QVariantList();
        slipText = core::CurrentReport ? core::CurrentReport->text() : QString();
        static_cast<QDialog&>(v).reject();
    });
    w.cmdPrintSave->click();
    EXPECT_TRUE(driver.unexpected().isEmpty()) << driver.unexpected().join(',').toStdString();
    // Stops here if the slip was never shown, before the positions below are read from an empty
    // list.
    ASSERT_EQ(slip.size(), 11) << messages->texts().join('\n').toStdString();
    EXPECT_EQ(slip[6], QStringLiteral("N02"));
    EXPECT_EQ(slip[7], memo);
    EXPECT_EQ(slip[10], QStringLiteral("PATIENT TRANSFERRED"));
    EXPECT_FALSE(slip[5].toString().isEmpty());
    EXPECT_TRUE(slipText.contains(QStringLiteral("PHYTOMENADIONE"))) << slipText.toStdString();
    db::Recordset b = conn().native(QStringLiteral("SELECT SupervisorID, Remarks FROM BILLING.tbBillAdjustInfo WHERE Refnum = ?"),
                                    {memo});
    ASSERT_EQ(b.recordCount(), 1);
    // The adjustment names the supervisor S01 and keeps the nurse's reason as its remarks.
    EXPECT_EQ(texts(b.rows()[0]), (QStringList{"S01", "PATIENT TRANSFERRED"}));
    // Loaded again for the next return.
    EXPECT_NE(w.lblPatInfo[5]->text().trimmed(), memo);
    // The posted row has to be gone, or a second click on the button could return the same
    // medicine again.
    EXPECT_TRUE(w.flexMSEntry->TextMatrix(1, 1).isEmpty());
    EXPECT_FALSE(w.cmdPrintSave->isEnabled());
}

// When no memo can be drawn the posting fails after the nurse has signed. Nothing may be written,
// one message tells why, and the typed rows stay so that she can try again.
TEST_F(Returns, AFailedPostingKeepsTheRowsAndSaysWhy)
{
    // Leaves the nurse's own validation as the one dialog to answer.
    setting("IsAllowSupervisorCodeForCancellationOfCharges", 0);
    frmReturn w(c);
    w.PatientID = kAdm;
    w.ReturnOrAdjustment = 1;
    w.Form_Load();
    ReturnEntry& e = w.entry();
    // Fills the row directly instead of through the list: 0 slip, 1 code, 2 description, 3 issued,
    // 4 returned, 6 amount.
    e.setText(1, 0, QStringLiteral("C7001\u00D1"));
    e.setText(1, 1, QStringLiteral("VITK1"));
    e.setText(1, 2, QStringLiteral("VITK1 X"));
    e.setText(1, 3, QStringLiteral("4"));
    e.setText(1, 4, QStringLiteral("1"));
    e.setText(1, 6, QStringLiteral("120.00"));
    driver.on(kValidation, signAs(QStringLiteral("N02"), QStringLiteral("babycare"), QStringLiteral("WRONG MEDICINE")));
    // The inventory's counter row is gone: no memo can be drawn.
    exec(QStringLiteral("DELETE FROM INVENTORY..tbInvCounter"));
    // Taken after the counter row is deleted, so that the deletion itself doesn't show up as a
    // difference.
    const std::vector<QStringList> before = snapshot();
    w.cmdPrintSave_Click();
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_TRUE(messages->texts()[0].startsWith(QStringLiteral("Error While Saving Returned Medicines  ")));
    EXPECT_TRUE(snapshot() == before);
    EXPECT_EQ(e.text(1, 1), QStringLiteral("VITK1"));
    EXPECT_TRUE(w.cmdPrintSave->isEnabled());
}

// A failure at any statement of the window's roads (its opening, a pick,
// "&Returned" with its settings read, posting, slip and reload) is told and
// the window goes on: before the posting with the save's own words and
// nothing posted, after it as posted.
TEST_F(Returns, AFailureAtAnyStatementOfTheWindowsRoadsIsToldAndTheWindowGoesOn)
{
    setting("IsAllowSupervisorCodeForCancellationOfCharges", 0);
    // Counts lines that carry a credit memo; NULL and empty text both mean that a line has none.
    auto memos = [&] { return count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockcard WHERE IFNULL(CreditMemoNum, '') <> ''")); };
    // Builds the check for one road. The posted argument is a function because the answer is known
    // only after each run, and nullptr stands for a road that posts nothing. Both are captured by
    // value since the returned check outlives this call.
    auto check = [](const QString& lead, const std::function<bool()>& posted) {
        return [lead, posted](const testsupport::FaultRun& run) {
            testsupport::expectToldRight(run, {lead}, QStringLiteral("The returned medicines were posted under credit memo"),
                                         posted && posted());
        };
    };
    // Each road is run twice, once for each kind of failure.
    for (const bool busy : {false, true}) {
        SCOPED_TRACE(busy ? "busy" : "failing");
        // The window's opening.
        testsupport::failEachStatement(
            conn(), *messages, nullptr,
            [&] {
                // Made anew in each try, so answers left over from a failed run don't carry into
                // the next one.
                testsupport::DialogDriver d;
                d.on(QStringLiteral("frmReturn"), [](QWidget& w) { static_cast<QDialog&>(w).done(QDialog::Rejected); });
                showReturnedMedicines(c, kAdm, 1);
            },
            check(QStringLiteral("Error While Loading Returned Medicines  "), nullptr), busy);

        // A pick from the issued-medicine list.
        std::unique_ptr<frmReturn> w;
        testsupport::failEachStatement(
            conn(), *messages,
            [&] {
                // A new window per try, opened before the road starts, so a failure in the pick
                // can't be affected by what an earlier one left in the editor.
                w = std::make_unique<frmReturn>(c);
                w->PatientID = kAdm;
                w->ReturnOrAdjustment = 1;
                w->Form_Load();
                w->entry().gridFocus();
            },
            [&] {
                testsupport::DialogDriver d;
                d.on(QStringLiteral("frmIssuedMeds"), [](QWidget& list) {
                    emit list.findChild<ui::FlexGrid*>(QStringLiteral("mshflexList"))->enterPressed();
                });
                w->cmdEntry->click();
            },
            check(QStringLiteral("Error While Selecting Medicine  "), nullptr), busy);

        // "&Returned".
        int before = 0;
        testsupport::failEachStatement(
            conn(), *messages,
            [&] {
                // Earlier tries' returns taken back: the medicine can come back again.
                exec(QStringLiteral("DELETE FROM INVENTORY..tbInvStockcard WHERE IFNULL(CreditMemoNum, '') <> ''"));
                w = std::make_unique<frmReturn>(c);
                w->PatientID = kAdm;
                w->ReturnOrAdjustment = 1;
                w->Form_Load();
                ReturnEntry& e = w->entry();
                e.setText(1, 0, QStringLiteral("C7001\u00D1"));
                e.setText(1, 1, QStringLiteral("VITK1"));
                e.setText(1, 2, QStringLiteral("VITK1 X"));
                e.setText(1, 3, QStringLiteral("4"));
                e.setText(1, 4, QStringLiteral("1"));
                e.setText(1, 6, QStringLiteral("120.00"));
                // Taken after the clean-up and the loading, so that a different count at the check
                // means this very try has posted.
                before = memos();
            },
            [&] {
                testsupport::DialogDriver d;
                d.on(kValidation, signAs(QStringLiteral("N02"), QStringLiteral("babycare"), QStringLiteral("WRONG MEDICINE")))
                    .on(kValidation, signAs(QStringLiteral("N02"), QStringLiteral("babycare"), QStringLiteral("WRONG MEDICINE")))
                    .on(QStringLiteral("frmReportMedicationsheet"), [](QWidget& v) { static_cast<QDialog&>(v).reject(); });
                w->cmdPrintSave_Click();
            },
            check(QStringLiteral("Error While Saving Returned Medicines  "), [&] { return memos() != before; }), busy);
        // What is posted stays posted once: a posted return left no row to post again.
        EXPECT_TRUE(w->entry().text(1, 1).isEmpty());

        // The list of posted medicines, and a memo re-printed from it.
        testsupport::failEachStatement(
            conn(), *messages, nullptr,
            [&] {
                frmListPosted list(c);
                list.setIDNum(kAdm);
            },
            check(QStringLiteral("Error While Loading Posted Medicines  "), nullptr), busy);
        // Takes the window's return back so that posting() again has the full quantities to
        // return.
        exec(QStringLiteral("DELETE FROM INVENTORY..tbInvStockcard WHERE IFNULL(CreditMemoNum, '') <> ''"));
        const QString memo = postReturn(posting());
        testsupport::failEachStatement(
            conn(), *messages, nullptr,
            [&] {
                testsupport::DialogDriver d;
                d.on(QStringLiteral("frmReportMedicationsheet"), [](QWidget& v) { static_cast<QDialog&>(v).reject(); });
                frmListPosted list(c);
                list.GetCreditMemo(kAdm, memo, 1);
            },
            check(QStringLiteral("Error While Re-printing Credit Memo  "), nullptr), busy);
    }
}

TEST_F(Returns, ThePostedListTotalsTheAdmissionAndReprintsAReturnedLine)
{
    const QString memo = postReturn(posting());
    frmListPosted w(c);
    // Setting the admission number is what loads the list and its totals.
    w.setIDNum(kAdm);
    ui::FlexGrid& g = *w.flexMSHList;
    EXPECT_EQ(g.Cols(), 14);
    // w + 200 (twips kept as whole pixels), or wider where a date would be cut.
    EXPECT_NEAR(g.ColWidth(0), std::max(956 + 200, g.textsWidth(0)), 15);
    // A width of 0 keeps the column in the grid but out of sight.
    EXPECT_EQ(g.ColWidth(12), 0);
    EXPECT_EQ(w.lblPatInfo[7]->text(), QLatin1Char(' ') + kAdm);
    int returned = -1;
    double posted = 0, back = 0;
    for (int r = 1; r < g.Rows(); ++r) {
        // The grouping commas are taken out before the text is read as a number.
        const double amount = core::fmt::Val(g.TextMatrix(r, 7).remove(QLatin1Char(',')));
        if (g.TextMatrix(r, 5) == QLatin1String("Returned")) {
            back += amount;
            // Ends up as the last returned row; -1 means that none was found and stops the test at
            // the assertion below.
            returned = r;
        } else if (g.TextMatrix(r, 5) == QLatin1String("ISSUED")) {
            posted += amount;
        }
    }
    ASSERT_GT(returned, 0);
    // The expected totals are added up from the visible cells, independently of the code that
    // fills the labels.
    EXPECT_EQ(w.lblTotalReturn->text(), picture(back, QStringLiteral("###,###,##0.00")));
    EXPECT_EQ(w.lblTotalPosted->text(), picture(posted, QStringLiteral("###,###,##0.00")));
    // Printing is offered only after a returned line has been clicked, since that line supplies
    // the memo.
    EXPECT_FALSE(w.cmdPrint->isEnabled());
    g.setCurrentCell(returned, 1);
    emit g.clicked_();
    EXPECT_TRUE(w.cmdPrint->isEnabled());
    QString caption;
    driver.on(QStringLiteral("frmReportMedicationsheet"), [&](QWidget& v) {
        caption = v.windowTitle();
        static_cast<QDialog&>(v).reject();
    });
    w.cmdPrint->click();
    EXPECT_EQ(caption, QStringLiteral("Re-Print Credit Memo Slip"));
    EXPECT_TRUE(w.cmdPrint->isEnabled());
    // One line was chosen, yet all three lines of its memo are staged, under N01, who re-prints.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvCMPrint WHERE UserID = 'N01' AND RefNum = ?"), {memo}), 3);
}

} // namespace

namespace {

// Every caption of the window fits its control (nothing cut); the window is
// written to NURSE_GRAB_DIR when set.
void expectNothingCut(QWidget& w, const char* name)
{
    // Shown without modality, so the function can go on and measure the window while it is open.
    w.setWindowModality(Qt::NonModal);
    w.show();
    // Lets the pending layout and resize events run, so the widths measured below are the ones on
    // screen.
    QApplication::processEvents();
    for (QWidget* c : w.findChildren<QWidget*>()) {
        if (!c->isVisibleTo(&w))
            continue;
        QString text;
        if (auto* b = qobject_cast<QPushButton*>(c))
            text = b->text();
        else if (auto* l = qobject_cast<QLabel*>(c))
            text = l->text();
        // Skips captions with no text and Qt's own inner widgets, whose names begin with qt_.
        if (text.isEmpty() || c->objectName().startsWith(QLatin1String("qt_")))
            continue;
        // The ampersand marks the shortcut key and isn't drawn as a character, so "&Returned" is
        // measured as "Returned". The text is measured as a single line.
        const int need = c->fontMetrics().horizontalAdvance(QString(text).remove(QLatin1Char('&')));
        EXPECT_LE(need, c->width()) << name << ": " << c->objectName().toStdString() << " '" << text.toStdString() << "'";
    }
    if (qEnvironmentVariableIsSet("NURSE_GRAB_DIR"))
        w.grab().save(QDir(qEnvironmentVariable("NURSE_GRAB_DIR")).filePath(QLatin1String(name) + QStringLiteral(".png")));
}

// Measures the windows filled, not empty. The posting gives the posted list returned lines, and
// the return window gets a row with a long description and a long reason.
TEST_F(Returns, TheWindowsShowEveryCaptionWhole)
{
    postReturn(posting());
    frmReturn r(c);
    r.PatientID = kAdm;
    r.ReturnOrAdjustment = 1;
    r.Form_Load();
    ReturnEntry& e = r.entry();
    const QString row[] = {QStringLiteral("C7001\u00D1"), QStringLiteral("VITK1"), QStringLiteral("PHYTOMENADIONE 1MG/0.1ML AMPULE AMPULE"),
                           QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("40"), QStringLiteral("120.00"),
                           QStringLiteral("DOSE CHANGED BY THE ATTENDING")};
    // The bound has to match the eight entries of row, which stand in column order from the slip
    // to the reason.
    for (int col = 0; col < 8; ++col)
        e.setText(1, col, row[col]);
    // Opens the editor on the quantity, so the window is measured in the state the nurse works in.
    e.click(1, 4);
    expectNothingCut(r, "frmReturn");
    frmListPosted l(c);
    l.setIDNum(kAdm);
    expectNothingCut(l, "frmListPosted");
}

} // namespace
