// The entry grid's mechanics, driven by key names on two windows' columns:
// the charge-posting grid and the request-entry grid.

#include "platform/db/error.h"
#include "platform/entrygrid.h"
#include "samepixels.h"
#include "platform/entrygridview.h"
#include "platform/flexgrid.h"
#include "platform/messages.h"
#include "platform/twips.h"
#include "support/onscreen.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QScreen>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

using ui::EntryGrid;
using ui::EntryGridDescription;
using ui::EntryKey;
using ui::EnterResult;

// ---- Two windows' descriptions ------------------------------------------------------

struct ChargeSettings {
    bool showAmount = true; // IsShowAmount
    bool editAmount = false; // isAllowEditAmount
};

// An Enter handler that writes what was typed into the row's column `col`.
std::function<EnterResult(EntryGrid&, const QString&)> writesItsText(int col)
{
    return [col](EntryGrid& g, const QString& text) {
        g.setTextMatrix(g.Row(), col, text);
        return EnterResult::Continue;
    };
}

EntryGridDescription chargeGrid(ChargeSettings s = {})
{
    EntryGridDescription d;
    d.cols = 16;
    d.formatString = QStringLiteral("<# |<Dept.Code|<Item Code|< Item   Description    |<Quantity |<Unit Price|<Amount ");
    const int w0 = 583;
    const int amount = s.showAmount ? 1000 : 0;
    d.widths = {w0, 2 * w0 - 300, 2 * w0 - 300, 4000, 1000, amount, amount, 1, 1, 1, 1, 0, 0, 0, 0, 0};
    d.maxLength = {0, 3, 8, 35, 0, 0, 0, 0};
    d.numeric = {4};
    d.exempt = {0, 3, 6, 0, 0, 0};
    d.beforeEnterCell = [](EntryGrid& g) {
        g.setExemptSlot(1, 3);
        g.setExemptSlot(2, 6);
    };
    d.beforeKey = [s](EntryGrid& g, EntryKey) {
        if (s.editAmount) {
            g.setExemptSlot(1, 3);
            g.setExemptSlot(2, 6);
        }
    };
    d.rowEnd = [s](const EntryGrid&, int) { return s.showAmount && s.editAmount ? 5 : 4; };
    d.complete.positive = {5, 6};
    d.complete.nonEmpty = {4, 2, 1};
    d.duplicate.codeColumn = 2;
    d.duplicate.sameColumn = 1;
    d.hints = {{1, QStringLiteral("Type the Charging Code..(See Department Codes for the list)")},
               {2, QStringLiteral("Type the Service Code or First letters of Service Name then Press the <Enter> Key")},
               {4, QStringLiteral("Type how many quantity to charge...")},
               {6, QStringLiteral("Type the total amount to charge.....")}};
    d.failureText = QStringLiteral("Error While Posting Charges");
    return d;
}

struct RequestSettings {
    QString department = QStringLiteral("LB");
    bool stat = false; // StatRequest
};

EntryGridDescription requestGrid(RequestSettings s = {})
{
    EntryGridDescription d;
    d.cols = 15;
    d.formatString = QStringLiteral(" |<CODE|<DESCRIPTION                                      |<QTY|<AMOUNT|<SECTION|STAT|<REMARKS");
    d.widths = {1, 869, 4001, 869, 1, 1069, 869, 3519, 0, 0, 0, 0, 0, -1, -1};
    d.maxLength = {0, 4, 45, 2, 6, 3, 1, 100};
    d.numeric = {3};
    // The locked set: {2, 4, 5} for the laboratory, {2, 3, 4, 5} for the
    // others, and 6 under a STAT request.
    ui::ExemptSlots locked{2, 4, 5, 0, 0, 0};
    int next = 3;
    if (s.department != QLatin1String("LB"))
        locked[static_cast<size_t>(next++)] = 3;
    if (s.stat)
        locked[static_cast<size_t>(next++)] = 6;
    d.exempt = locked;
    d.rowEnd = [](const EntryGrid&, int) { return 7; };
    d.addRowOnEnterBelow = 8;
    d.addRowOnLeaveBelow = 7;
    d.complete.nonEmpty = {1, 2, 3, 4};
    d.duplicate.codeColumn = 1;
    d.clearOnF3Last = 12;
    d.clearOnDeleteLast = 14;
    d.refuseLast = 11;
    d.reenterKeys = {EntryKey::Enter, EntryKey::Home, EntryKey::End, EntryKey::Left,
                     EntryKey::Right, EntryKey::Up,    EntryKey::Down};
    d.hintMode = ui::HintMode::OnPlaceEditable;
    d.hints = {{1, QStringLiteral("Type the Examination Code or First Letter(s) of the Examination name then Press the <Enter> Key")},
               {6, QStringLiteral("Type [Y]-YES if the Exam. is STAT and [N]-NO if it is Routine")},
               {7, QStringLiteral("Type additional Remarks.....")}};
    return d;
}

// A charge row complete in the sense of the window, and one that is not.
const QStringList kChargeComplete{"MS", "1001", "GAUZE PAD", "1", "10", "10"};
const QStringList kChargeStarted{"MS"};
const QStringList kRequestComplete{"CBC", "Complete blood count", "1", " 150", "HEM", "N"};
const QStringList kRequestStarted{"FBS", "Fasting blood sugar", "1"};

// Fills data rows 1.. with `rows` (texts from column 1 on), the grid's
// last row being the last of them.
void fill(EntryGrid& g, const std::vector<QStringList>& rows)
{
    while (g.Rows() - 1 < static_cast<int>(rows.size())) g.appendRow();
    for (size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c) g.setTextMatrix(static_cast<int>(r) + 1, c + 1, rows[r][c]);
}

EntryKey keyNamed(const QString& name)
{
    static const std::map<QString, EntryKey> keys{
        {"Enter", EntryKey::Enter}, {"Home", EntryKey::Home}, {"End", EntryKey::End}, {"Left", EntryKey::Left},
        {"Right", EntryKey::Right}, {"Up", EntryKey::Up},     {"Down", EntryKey::Down}};
    return keys.at(name);
}

struct NavCase {
    const char* name;
    std::function<EntryGridDescription()> grid;
    std::vector<QStringList> rows;
    int row, col;
    const char* key;
    int toRow, toCol;
    int dataRows; // data rows after the key
    std::function<void(EntryGrid&)> before = {};
};

void runNavigation(const std::vector<NavCase>& cases)
{
    for (const NavCase& c : cases) {
        SCOPED_TRACE(c.name);
        EntryGrid g(c.grid());
        fill(g, c.rows);
        if (c.before)
            c.before(g);
        g.setCurrentCell(c.row, c.col);
        g.keyDown(keyNamed(QString::fromLatin1(c.key)));
        EXPECT_EQ(g.Row(), c.toRow);
        EXPECT_EQ(g.Col(), c.toCol);
        EXPECT_EQ(g.Rows() - 1, c.dataRows);
        // The editor always ends over the current cell when that cell takes it.
        if (g.editable(g.Col())) {
            EXPECT_TRUE(g.editorVisible());
            EXPECT_EQ(g.editorRow(), g.Row());
            EXPECT_EQ(g.editorCol(), g.Col());
        }
    }
}

// ---- Navigation tables -----------------------------------------------------------

TEST(EntryGridNavigation, ChargePostingColumns)
{
    const auto plain = [] { return chargeGrid(); };
    const auto editAmount = [] { return chargeGrid({true, true}); };
    const auto hiddenAmount = [] { return chargeGrid({false, true}); };
    const auto nonMdAccepted = [](EntryGrid& g) { g.setExemptSlot(3, 5); };
    runNavigation({
        {"Enter on Dept.Code goes to Item Code", plain, {{}}, 1, 1, "Enter", 1, 2, 1},
        {"Enter on Item Code passes over the description", plain, {kChargeStarted}, 1, 2, "Enter", 1, 4, 1},
        {"Enter on Quantity, the row end, of an incomplete last row: column 1 of the same row", plain,
         {kChargeStarted}, 1, 4, "Enter", 1, 1, 1},
        {"Enter on Quantity of a complete last row appends a row and goes there", plain, {kChargeComplete},
         1, 4, "Enter", 2, 1, 2},
        {"Completing an earlier row while the last is incomplete appends nothing", plain,
         {kChargeComplete, kChargeStarted}, 1, 4, "Enter", 2, 1, 2},
        {"Home from Quantity passes over the description", plain, {{}}, 1, 4, "Home", 1, 2, 1},
        {"Home on Dept.Code stays", plain, {{}}, 1, 1, "Home", 1, 1, 1},
        {"End from Item Code", plain, {{}}, 1, 2, "End", 1, 4, 1},
        {"End from Quantity reaches the unit price while slot 3 is free", plain, {{}}, 1, 4, "End", 1, 5, 1},
        {"End on the unit price: nothing to the right can take the editor", plain, {{}}, 1, 5, "End", 1, 5, 1},
        {"End from Quantity after a non-MD department, amount editing off", plain, {{}}, 1, 4, "End", 1, 4, 1,
         nonMdAccepted},
        {"Up on row 1 stays", plain, {kChargeComplete, {}}, 1, 2, "Up", 1, 2, 2},
        {"Up from row 2", plain, {kChargeComplete, {}}, 2, 2, "Up", 1, 2, 2},
        {"Down on the last row stays", plain, {kChargeComplete, {}}, 2, 4, "Down", 2, 4, 2},
        {"Down from row 1", plain, {kChargeComplete, {}}, 1, 4, "Down", 2, 4, 2},
        {"Left and Right do not move", plain, {{}}, 1, 2, "Right", 1, 2, 1},
        {"Amounts shown and editable: Enter on Quantity goes to the unit price", editAmount, {kChargeStarted},
         1, 4, "Enter", 1, 5, 1},
        {"Amounts shown and editable: Enter on the unit price ends the row", editAmount, {kChargeComplete}, 1,
         5, "Enter", 2, 1, 2},
        {"Amounts hidden: Enter on Quantity ends the row", hiddenAmount, {kChargeComplete}, 1, 4, "Enter", 2, 1,
         2},
        {"Amounts hidden: End from Quantity finds no column", hiddenAmount, {{}}, 1, 4, "End", 1, 4, 1},
    });
}

TEST(EntryGridNavigation, RequestEntryColumns)
{
    const auto lab = [] { return requestGrid(); };
    const auto xray = [] { return requestGrid({QStringLiteral("XR"), false}); };
    const auto xrayStat = [] { return requestGrid({QStringLiteral("XR"), true}); };
    const auto maxAboveOne = [](EntryGrid& g) { g.setExemptSlots({2, 4, 5, 0, 0, 0}); };
    runNavigation({
        {"Laboratory: Enter on CODE goes to QTY", lab, {kRequestStarted}, 1, 1, "Enter", 1, 3, 1},
        {"Enter on QTY goes to STAT", lab, {kRequestStarted}, 1, 3, "Enter", 1, 6, 1},
        {"Enter on STAT goes to REMARKS", lab, {kRequestStarted}, 1, 6, "Enter", 1, 7, 1},
        {"Enter on REMARKS of an incomplete last row: CODE of the same row", lab, {kRequestStarted}, 1, 7,
         "Enter", 1, 1, 1},
        {"Enter on REMARKS of a complete last row: CODE of the new row", lab, {kRequestComplete}, 1, 7, "Enter",
         2, 1, 2},
        {"Enter on CODE of a complete row appends the next row at once", lab, {kRequestComplete}, 1, 1, "Enter",
         1, 3, 2},
        {"Other departments: Enter on CODE goes to STAT", xray, {kRequestStarted}, 1, 1, "Enter", 1, 6, 1},
        {"Quantity unlocked for an exam with a maximum above 1", xray, {kRequestStarted}, 1, 1, "Enter", 1, 3,
         1, maxAboveOne},
        {"Under STAT: Enter on CODE goes to REMARKS", xrayStat, {kRequestStarted}, 1, 1, "Enter", 1, 7, 1},
        {"End on REMARKS stays: the columns beyond have no editor", lab, {{}}, 1, 7, "End", 1, 7, 1},
        {"End from CODE", xray, {{}}, 1, 1, "End", 1, 6, 1},
        {"Home from REMARKS", lab, {{}}, 1, 7, "Home", 1, 6, 1},
        {"Home from QTY passes over nothing locked", lab, {{}}, 1, 3, "Home", 1, 1, 1},
        {"Home on CODE stays", lab, {{}}, 1, 1, "Home", 1, 1, 1},
        {"Up from row 2", lab, {kRequestComplete, {}}, 2, 7, "Up", 1, 7, 2},
        {"Down on the last row stays", lab, {kRequestComplete, {}}, 2, 1, "Down", 2, 1, 2},
    });
}

// ---- Cell events -----------------------------------------------------------------

TEST(EntryGrid, KeysThatStayReloadTheCellOnlyWhereTheWindowSaysSo)
{
    // The request window re-enters the cell on Left, Right and Up in row 1,
    // dropping what was typed; the charge window keeps the typed text.
    for (const bool request : {true, false}) {
        SCOPED_TRACE(request ? "request" : "charge");
        EntryGrid g(request ? requestGrid() : chargeGrid());
        g.setTextMatrix(1, 1, QStringLiteral("CBC"));
        g.EnterCell();
        g.type(QStringLiteral("x"));
        EXPECT_EQ(g.editorText(), QStringLiteral("X"));
        for (const char* key : {"Left", "Right", "Up"}) {
            g.type(QStringLiteral("y"));
            g.keyDown(keyNamed(QString::fromLatin1(key)));
            if (request) {
                EXPECT_EQ(g.editorText(), QStringLiteral("CBC")) << key;
                EXPECT_TRUE(g.editorAllSelected());
            } else {
                EXPECT_TRUE(g.editorText().endsWith(QLatin1Char('Y'))) << key;
            }
        }
        EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("CBC"));
    }
}

TEST(EntryGrid, ProgrammaticMovesFireLeaveAndEnterAtOnce)
{
    EntryGridDescription d = chargeGrid();
    std::vector<std::pair<int, int>> entered;
    d.beforeEnterCell = [&entered](EntryGrid& g) {
        entered.emplace_back(g.Row(), g.Col());
        g.setExemptSlot(1, 3);
        g.setExemptSlot(2, 6);
    };
    EntryGrid g(d);
    fill(g, {kChargeComplete});
    g.setCurrentCell(1, 2);
    g.type(QStringLiteral("99"));
    g.setExemptSlot(2, 0); // the window's own change, undone by the next entry

    // Leaving the complete row from column 2 adds a row; entering the new
    // cell loads its text, selected, and sets its length.
    g.setCol(4);
    ASSERT_EQ(entered.size(), 2u);
    EXPECT_EQ(entered.back(), std::make_pair(1, 4));
    EXPECT_EQ(g.TextMatrix(1, 2), QStringLiteral("1001")); // typed, never entered
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(2, 0), QStringLiteral(" 2"));
    EXPECT_EQ(g.editorText(), QStringLiteral("1"));
    EXPECT_TRUE(g.editorAllSelected());
    EXPECT_EQ(g.editorMaxLength(), 0);
    EXPECT_EQ(g.exemptSlot(2), 6);

    // A cell that cannot take the editor: the editor stays hidden.
    g.setCol(3);
    EXPECT_FALSE(g.editorVisible());
    EXPECT_EQ(g.editorCol(), 4);
    g.setRow(2);
    EXPECT_EQ(entered.size(), 4u);
    g.setCurrentCell(2, 3); // no change, no events
    EXPECT_EQ(entered.size(), 4u);

    // The request window adds no row when REMARKS (column 7) is left.
    EntryGrid r(requestGrid());
    r.setCurrentCell(1, 7);
    fill(r, {kRequestComplete});
    r.setCol(6);
    EXPECT_EQ(r.Rows(), 2);
    r.setCol(1);
    EXPECT_EQ(r.Rows(), 3);
    EXPECT_EQ(r.TextMatrix(2, 0), QStringLiteral(" 2"));
}

// ---- Rows ------------------------------------------------------------------------

TEST(EntryGrid, RowNumbersByPositionOrByCounter)
{
    // Charge window: the new row's position with a blank before it.
    EntryGrid charge(chargeGrid());
    EXPECT_EQ(charge.TextMatrix(1, 0), QStringLiteral(" 1"));
    fill(charge, {kChargeComplete});
    charge.AddRow(1);
    charge.AddRow(1); // the last row is not complete: nothing
    ASSERT_EQ(charge.Rows(), 3);
    EXPECT_EQ(charge.TextMatrix(2, 0), QStringLiteral(" 2"));

    // A window with a row counter and no blank: F3 lowers the counter and
    // renumbers nothing, so the next row repeats a number.
    EntryGridDescription d = requestGrid();
    d.numbering = {QString(), true};
    EntryGrid g(d);
    EXPECT_EQ(g.TextMatrix(1, 0), QStringLiteral("1"));
    fill(g, {kRequestComplete});
    g.AddRow(1);
    fill(g, {kRequestComplete, kRequestComplete});
    g.AddRow(2);
    ASSERT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(3, 0), QStringLiteral("3"));
    g.setCurrentCell(2, 1);
    g.DeleteRow(2);
    EXPECT_EQ(g.rowCounter(), 2);
    fill(g, {kRequestComplete, kRequestComplete});
    g.AddRow(1);
    EXPECT_EQ(g.TextMatrix(2, 0), QStringLiteral("3"));
    EXPECT_EQ(g.TextMatrix(3, 0), QStringLiteral("3"));
}

TEST(EntryGrid, F3EmptiesRowOneAndRemovesAnyOther)
{
    EntryGrid g(requestGrid());
    fill(g, {kRequestComplete, kRequestStarted, {}});
    g.setTextMatrix(1, 12, QStringLiteral("1"));
    g.setTextMatrix(1, 13, QStringLiteral("reason"));
    g.setTextMatrix(1, 14, QStringLiteral("R1"));
    g.setCurrentCell(1, 7);

    // Row 1 of several is emptied up to column 12 and kept; the editor and
    // the current cell go together to column 1 of the last row.
    g.DeleteRow(g.Row());
    EXPECT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(1, 1), QString());
    EXPECT_EQ(g.TextMatrix(1, 12), QString());
    EXPECT_EQ(g.TextMatrix(1, 13), QStringLiteral("reason"));
    EXPECT_EQ(g.TextMatrix(1, 14), QStringLiteral("R1"));
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Col(), 1);
    EXPECT_EQ(g.editorRow(), 3);
    EXPECT_TRUE(g.editorVisible());

    // Any other row is removed, the current one included.
    g.setCurrentCell(2, 3);
    g.DeleteRow(g.Row());
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(2, 1), QString());
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.Col(), 1);
    EXPECT_EQ(g.editorRow(), 2);
}

TEST(EntryGrid, DeleteButton)
{
    msg::Script script;
    EntryGrid g(requestGrid());

    // Nothing on the row: refused.
    EXPECT_FALSE(g.DeleteButton());
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.last().text, QStringLiteral("Row cannot be deleted because there are no entries yet."));
    EXPECT_EQ(script.last().title, QStringLiteral("MESSAGE"));
    EXPECT_EQ(script.last().icon, msg::Icon::Information);

    // No: nothing deleted, but the rows are numbered again without a blank.
    fill(g, {kRequestComplete, kRequestStarted});
    g.setCurrentCell(1, 1);
    script.answer(msg::Answer::No);
    EXPECT_FALSE(g.DeleteButton());
    EXPECT_EQ(script.last().text, QStringLiteral("Are you sure to delete the request?"));
    EXPECT_EQ(script.last().buttons, msg::Buttons::YesNo);
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(1, 0), QStringLiteral("1"));
    EXPECT_EQ(g.TextMatrix(2, 0), QStringLiteral("2"));

    // Yes with several rows: the window's clean-up first, then the row goes.
    int cleaned = 0;
    script.answer(msg::Answer::Yes);
    EXPECT_TRUE(g.DeleteButton([&](int row) { cleaned = row; }));
    EXPECT_EQ(cleaned, 1);
    ASSERT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("FBS"));
    EXPECT_EQ(g.editorText(), QStringLiteral("FBS"));

    // Yes on the only row: emptied up to column 14, kept.
    g.setTextMatrix(1, 14, QStringLiteral("R1"));
    script.answer(msg::Answer::Yes);
    EXPECT_TRUE(g.DeleteButton());
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_FALSE(g.QualifiedRow(1));
    EXPECT_EQ(g.editorText(), QString());
}

TEST(EntryGrid, DuplicateCodes)
{
    struct Case {
        const char* name;
        bool trim, caseSensitive;
        QString code;
        bool expected;
    };
    // Rows: 1 MS/AB7, 2 RX/2002, 3 MS/1001, 4 (current) MS, 5 (last) MS/3003.
    const std::vector<Case> cases{
        {"same department and code on another row", true, true, "1001", true},
        {"same code under another department", true, true, "2002", false},
        // Changed behaviour: the last row used to be left out, so a code on an
        // unfinished last row could be entered again on an earlier row.
        {"the last row counts when it is not the current row", true, true, "3003", true},
        {"blanks around the code are trimmed", true, true, " 1001 ", true},
        {"untrimmed where the window compares as typed", false, true, " 1001 ", false},
        {"case counts", true, true, "ab7", false},
        {"case ignored where the window says so", true, false, "ab7", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EntryGridDescription d = chargeGrid();
        d.duplicate.trim = c.trim;
        d.duplicate.caseSensitive = c.caseSensitive;
        EntryGrid g(d);
        fill(g, {{"MS", "AB7"}, {"RX", "2002"}, {"MS", "1001"}, {"MS"}, {"MS", "3003"}});
        g.setCurrentCell(4, 2);
        EXPECT_EQ(g.Check_Code(c.code), c.expected);
    }
    // The current row is never compared with itself, also when it is the last.
    EntryGrid g(chargeGrid());
    fill(g, {{"MS", "1001"}, {}});
    g.setCurrentCell(1, 2);
    EXPECT_FALSE(g.Check_Code(QStringLiteral("1001")));
    fill(g, {{"MS", "1001"}, {"MS", "2002"}});
    g.setCurrentCell(2, 2);
    EXPECT_FALSE(g.Check_Code(QStringLiteral("2002")));
    EXPECT_TRUE(g.Check_Code(QStringLiteral("1001")));
    // A row without a code (here the open last row) matches nothing, not even an empty code.
    fill(g, {{"MS", "1001"}, {"MS", ""}});
    g.setCurrentCell(1, 2);
    EXPECT_FALSE(g.Check_Code(QString()));
}

// ---- Enter handlers and failures ---------------------------------------------------

TEST(EntryGrid, EnterHandlersStopRefuseOrGoOn)
{
    EntryGridDescription d = requestGrid();
    d.onEnter[1] = [](EntryGrid& g, const QString& text) {
        if (text == QLatin1String("BAD")) {
            g.refuseRow();
            g.setEditorText(QString());
            return EnterResult::Stop;
        }
        if (text == QLatin1String("WAIT"))
            return EnterResult::Stop;
        g.setTextMatrix(g.Row(), 1, text);
        g.setTextMatrix(g.Row(), 2, QStringLiteral("Complete blood count"));
        g.setTextMatrix(g.Row(), 3, QStringLiteral("1"));
        g.setTextMatrix(g.Row(), 4, QStringLiteral(" 150"));
        return EnterResult::Continue;
    };
    EntryGrid g(d);
    g.type(QStringLiteral("wait"));
    g.keyDown(EntryKey::Enter);
    EXPECT_EQ(g.Col(), 1);
    EXPECT_EQ(g.editorText(), QStringLiteral("WAIT"));

    // Going on: the row is complete, so the new row comes at once.
    g.EnterCell();
    g.type(QStringLiteral("cbc"));
    g.keyDown(EntryKey::Enter);
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("CBC"));
    EXPECT_EQ(g.Col(), 3);
    EXPECT_EQ(g.Rows(), 3);

    // A refusal empties columns 1 to 11 and keeps 12 to 14; the editor stays.
    g.setTextMatrix(1, 11, QStringLiteral("1"));
    g.setTextMatrix(1, 12, QStringLiteral("0"));
    g.setCurrentCell(1, 1);
    g.type(QStringLiteral("bad"));
    g.keyDown(EntryKey::Enter);
    EXPECT_EQ(g.Col(), 1);
    EXPECT_EQ(g.TextMatrix(1, 1), QString());
    EXPECT_EQ(g.TextMatrix(1, 4), QString());
    EXPECT_EQ(g.TextMatrix(1, 11), QString());
    EXPECT_EQ(g.TextMatrix(1, 12), QStringLiteral("0"));
    EXPECT_EQ(g.editorText(), QString());
}

TEST(EntryGrid, AFailureInAKeyIsReportedUnderTheWindowsText)
{
    EntryGridDescription d = chargeGrid();
    d.onEnter[2] = [](EntryGrid& g, const QString&) -> EnterResult {
        g.setTextMatrix(g.Row(), 3, QStringLiteral("half written"));
        throw db::Error(QStringLiteral("Invalid object name 'INVENTORY..tbInvMaster'."));
    };
    EntryGrid g(d);
    QSignalSpy failed(&g, &EntryGrid::failed);
    g.setCurrentCell(1, 2);
    g.type(QStringLiteral("1001"));
    g.keyDown(EntryKey::Enter);
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed[0][0].toString(),
              QStringLiteral("Error While Posting Charges\nInvalid object name 'INVENTORY..tbInvMaster'."));
    EXPECT_EQ(g.Col(), 2); // the key ended where it failed
    EXPECT_EQ(g.TextMatrix(1, 3), QStringLiteral("half written"));

    // A window that closes after its message takes the failure itself.
    QString seen;
    d.failureText = QStringLiteral("Error While Selecting Supply  ");
    d.onFailure = [&seen](const QString& text, const QString& description) { seen = text + description; };
    EntryGrid supply(d);
    supply.setCurrentCell(1, 2);
    supply.keyDown(EntryKey::Enter);
    EXPECT_EQ(seen, QStringLiteral("Error While Selecting Supply  Invalid object name 'INVENTORY..tbInvMaster'."));
}

// ---- Characters, exempt slots, hints ---------------------------------------------------

TEST(EntryGrid, TypedCharacters)
{
    struct Case {
        const char* name;
        int col;
        QString typed;
        QString expected;
    };
    const std::vector<Case> cases{
        {"codes are upper-cased and kept to the column's length", 1, "mdxy", "MDX"},
        {"the apostrophe is dropped", 2, "o'neil", "ONEI"},
        {"numeric columns take digits, point and slash", 4, "1a2.5/'-", "12.5/"},
        {"backspace passes everywhere", 4, "12\b3", "13"},
        {"columns beyond the tables are not limited", 5, "12.50", "12.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EntryGridDescription d = chargeGrid();
        d.maxLength[2] = 4;
        EntryGrid g(d);
        g.setCurrentCell(1, c.col);
        g.type(c.typed);
        EXPECT_EQ(g.editorText(), c.expected);
    }
    // The key filter of the window replaces the plain upper-casing.
    EntryGridDescription d = chargeGrid();
    d.upperKey = [](QChar ch) { return ch == QLatin1Char('x') ? QLatin1Char('*') : ch.toUpper(); };
    EntryGrid g(d);
    EXPECT_EQ(g.keyPress(QLatin1Char('x')), QLatin1Char('*'));
    EXPECT_TRUE(g.keyPress(QLatin1Char('\'')).isNull());
}

TEST(EntryGrid, ExemptSlotsAreWindowWideAndCanOutliveTheWindow)
{
    // Slots held outside the window survive it.
    auto store = std::make_shared<ui::ExemptSlots>(ui::ExemptSlots{});
    EntryGridDescription d = chargeGrid();
    d.beforeEnterCell = nullptr;
    d.exemptStore = store;
    {
        EntryGrid first(d);
        EXPECT_FALSE(first.ExcemptCol(3)); // before any department, only column 0
        first.setExemptSlots({0, 3, 6, 5, 0, 0});
    }
    EntryGrid second(d);
    EXPECT_TRUE(second.ExcemptCol(5));
    fill(second, {kChargeComplete, {}});
    second.setCurrentCell(2, 4);
    second.keyDown(EntryKey::End);
    EXPECT_EQ(second.Col(), 4); // 5 and 6 exempt in every row

    // A window may suspend its slots (a pharmacy row whose code is "00").
    d.exemptStore = nullptr;
    d.exempt = {0, 2, 5, 7, 8, 8};
    d.exemptSuspended = [](const EntryGrid& g) { return g.TextMatrix(g.Row(), 1) == QLatin1String("00"); };
    EntryGrid ph(d);
    EXPECT_TRUE(ph.ExcemptCol(2));
    ph.setTextMatrix(1, 1, QStringLiteral("00"));
    EXPECT_FALSE(ph.ExcemptCol(2));
}

TEST(EntryGrid, HintsFollowTheWindowsMode)
{
    // Charge: set on placing, even over an exempt column; others keep it.
    EntryGrid charge(chargeGrid());
    EXPECT_EQ(charge.hint(), QStringLiteral("Type the Charging Code..(See Department Codes for the list)"));
    charge.setCol(4);
    EXPECT_EQ(charge.hint(), QStringLiteral("Type how many quantity to charge..."));
    charge.setCol(5);
    EXPECT_EQ(charge.hint(), QStringLiteral("Type how many quantity to charge..."));
    charge.setCol(6);
    EXPECT_EQ(charge.hint(), QStringLiteral("Type the total amount to charge....."));

    // Request: emptied over an editable column without a hint, untouched
    // over a locked one.
    EntryGrid request(requestGrid());
    request.setCol(3);
    EXPECT_EQ(request.hint(), QString());
    request.setCol(7);
    request.setCol(2);
    EXPECT_EQ(request.hint(), QStringLiteral("Type additional Remarks....."));

    // On editor change (the central-supply and pharmacy entries): the load
    // shows column 1's hint; the editor placed over a column shows that
    // column's hint at once, empty cell or not, and typing there keeps it.
    EntryGridDescription d = requestGrid();
    d.hintMode = ui::HintMode::OnEditorChange;
    d.hints = {{1, QStringLiteral("Type Item Code or first 4 letters of Item Name then Press <Enter>....")},
               {7, QStringLiteral("Type Addition Remarks and then Press <Enter>....")}};
    EntryGrid supply(d);
    EXPECT_EQ(supply.hint(), d.hints[1]);
    supply.setCol(7);
    EXPECT_EQ(supply.hint(), d.hints[7]);
    supply.type(QStringLiteral("a"));
    EXPECT_EQ(supply.hint(), d.hints[7]);
    supply.setCol(1);
    EXPECT_EQ(supply.hint(), d.hints[1]);
}

TEST(EntryGrid, CheckDepartment)
{
    const QStringList labels{"MS - MEDICAL SUPPLIES", "LB - LABORATORY", "", "MD - DOCTORS FEE"};
    EXPECT_TRUE(ui::CheckDepartment(QStringLiteral("lb"), labels));
    EXPECT_TRUE(ui::CheckDepartment(QStringLiteral("MD"), labels));
    EXPECT_FALSE(ui::CheckDepartment(QStringLiteral("LBX"), labels));
    EXPECT_FALSE(ui::CheckDepartment(QStringLiteral("  "), labels));
    EXPECT_FALSE(ui::CheckDepartment(QStringLiteral("XR"), labels));
}

// ---- The view ------------------------------------------------------------------------

// The window an entry grid's view works in: the grid, the editor laid over
// its cells and the label of its hints, as the entry windows place them.
struct EntryWindow {
    QWidget window;
    ui::FlexGrid* grid = nullptr;
    QLineEdit* txtEntry = nullptr;
    QLabel* lblMessage = nullptr;
    EntryWindow()
    {
        window.resize(800, 400);
        grid = new ui::FlexGrid(&window);
        grid->setGeometry(4, 40, 640, 168);
        txtEntry = new QLineEdit(&window);
        lblMessage = new QLabel(&window);
    }
};

TEST(EntryGridView, EditorOverTheCellTakesTheNursesKeys)
{
    msg::Script script;
    QWidget window;
    window.resize(800, 400);
    auto* grid = new ui::FlexGrid(&window);
    grid->setObjectName(QStringLiteral("mshflexEntry"));
    grid->setGeometry(4, 40, 640, 168);
    auto* txtEntry = new QLineEdit(&window);
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    auto* lblMessage = new QLabel(&window);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    auto* other = new QLineEdit(&window);
    other->setGeometry(4, 4, 200, 24);
    auto* button = new QPushButton(QStringLiteral("&Delete"), &window);
    button->setGeometry(220, 4, 80, 24);

    EntryGridDescription d = chargeGrid();
    d.onEnter[1] = [](EntryGrid& g, const QString& text) {
        if (text == QLatin1String("ZZ"))
            throw db::Error(QStringLiteral("timeout"));
        g.setTextMatrix(g.Row(), 1, text);
        return EnterResult::Continue;
    };
    EntryGrid model(d);
    new ui::EntryGridView(model, grid, txtEntry, lblMessage, &window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();

    EXPECT_EQ(grid->Cols(), 16);
    EXPECT_EQ(grid->TextMatrix(0, 1), QStringLiteral("Dept.Code"));
    EXPECT_TRUE(grid->isColumnHidden(11));
    EXPECT_EQ(lblMessage->text(), QStringLiteral("Type the Charging Code..(See Department Codes for the list)"));
    EXPECT_TRUE(txtEntry->isVisible());
    const auto expectOver = [&](int row, int col) {
        const QRect cell = grid->cellRect(row, col);
        const QPoint at = grid->viewport()->mapTo(&window, cell.topLeft());
        EXPECT_EQ(txtEntry->geometry(),
                  QRect(at.x() + ui::px(25), at.y() + ui::px(25), cell.width() - ui::px(20), cell.height()));
    };
    expectOver(1, 1);

    // Typed keys are filtered, Enter confirms and moves the editor on.
    txtEntry->setFocus();
    QTest::keyClicks(txtEntry, QStringLiteral("m's"));
    EXPECT_EQ(txtEntry->text(), QStringLiteral("MS"));
    QTest::keyClick(txtEntry, Qt::Key_Return);
    EXPECT_EQ(grid->TextMatrix(1, 1), QStringLiteral("MS"));
    EXPECT_EQ(model.Col(), 2);
    EXPECT_EQ(grid->Col(), 2);
    expectOver(1, 2);
    EXPECT_EQ(model.editorMaxLength(), 8);
    QTest::keyClicks(txtEntry, QStringLiteral("12345678901"));
    EXPECT_EQ(txtEntry->text(), QStringLiteral("12345678"));

    // A click on a cell makes it current; the editor follows.
    grid->setCurrentCell(1, 4);
    EXPECT_EQ(model.Col(), 4);
    expectOver(1, 4);
    EXPECT_EQ(txtEntry->text(), QString());

    // The window's keys: F3 from another control deletes, the apostrophe is
    // dropped everywhere.
    other->setFocus();
    QTest::keyClicks(other, QStringLiteral("o'neil"));
    EXPECT_EQ(other->text(), QStringLiteral("oneil"));
    button->setFocus();
    QTest::keyClick(button, Qt::Key_F3);
    EXPECT_EQ(grid->TextMatrix(1, 1), QString());
    EXPECT_EQ(model.Col(), 1);

    // A key's failure is shown with the window's text.
    txtEntry->setFocus();
    QTest::keyClicks(txtEntry, QStringLiteral("zz"));
    QTest::keyClick(txtEntry, Qt::Key_Return);
    ASSERT_FALSE(script.shown().empty());
    EXPECT_EQ(script.last().text, QStringLiteral("Error While Posting Charges\ntimeout"));
}

// A move hides the editor on leaving and shows it on entering; the view
// sees only where it ends, so the editor neither flickers nor loses the
// nurse's focus.  A cell that cannot be edited still hides it.
TEST(EntryGridView, EditorStaysShownAndFocusedWhileTheCellMoves)
{
    msg::Script script;
    EntryWindow entryWindow;
    auto& [window, grid, txtEntry, lblMessage] = entryWindow;
    EntryGridDescription d = chargeGrid();
    d.onEnter[1] = writesItsText(1);
    EntryGrid model(d);
    model.setTextMatrix(1, 4, QStringLiteral("2"));
    new ui::EntryGridView(model, grid, txtEntry, lblMessage, &window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    txtEntry->setFocus();
    ASSERT_TRUE(txtEntry->hasFocus());

    struct Watch : QObject {
        int hides = 0, focusOuts = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            hides += e->type() == QEvent::Hide;
            focusOuts += e->type() == QEvent::FocusOut;
            return false;
        }
    } watch;
    txtEntry->installEventFilter(&watch);

    QTest::keyClicks(txtEntry, QStringLiteral("ms"));
    QTest::keyClick(txtEntry, Qt::Key_Return);
    EXPECT_EQ(model.Col(), 2);
    EXPECT_TRUE(txtEntry->isVisible());
    EXPECT_TRUE(txtEntry->hasFocus());
    EXPECT_EQ(txtEntry->text(), QString());
    EXPECT_EQ(watch.hides, 0);
    EXPECT_EQ(watch.focusOuts, 0);

    model.setCurrentCell(1, 3); // the description: not typed into
    EXPECT_FALSE(txtEntry->isVisible());
    EXPECT_EQ(watch.hides, 1);
    model.setCurrentCell(1, 4);
    EXPECT_TRUE(txtEntry->isVisible());
    EXPECT_TRUE(txtEntry->hasFocus());
    EXPECT_EQ(txtEntry->text(), QStringLiteral("2"));
    EXPECT_TRUE(txtEntry->selectedText() == QStringLiteral("2"));
    const QRect cell = grid->cellRect(1, 4);
    EXPECT_EQ(txtEntry->pos(), grid->viewport()->mapTo(&window, cell.topLeft()) + QPoint(ui::px(25), ui::px(25)));

    // The entry begun again goes back to row 1 column 1 as a move does: the
    // editor keeps the keyboard, and what the nurse types lands in it.
    const int hides = watch.hides, focusOuts = watch.focusOuts;
    model.reset();
    EXPECT_TRUE(txtEntry->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), txtEntry);
    EXPECT_EQ(watch.hides, hides);
    EXPECT_EQ(watch.focusOuts, focusOuts);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("lb"));
    EXPECT_EQ(model.editorText(), QStringLiteral("LB"));
    EXPECT_EQ(txtEntry->pos(), grid->viewport()->mapTo(&window, grid->cellRect(1, 1).topLeft()) + QPoint(ui::px(25), ui::px(25)));
}


// An Enter that writes cells and moves the editor to a cell of another
// column, whatever the widths of the two columns: the screen then shows what
// the window, painted afresh, shows.
TEST(EntryGridView, AnEnterLeavesNoTraceOfTheEditor)
{
    msg::Script script;
    EntryWindow entryWindow;
    auto& [window, grid, txtEntry, lblMessage] = entryWindow;
    EntryGridDescription d = chargeGrid();
    d.onEnter[1] = writesItsText(1);
    d.onEnter[2] = [](EntryGrid& g, const QString& text) {
        g.setTextMatrix(g.Row(), 2, text);
        g.setTextMatrix(g.Row(), 3, QStringLiteral("AMOXICILLIN 250MG CAPSULE"));
        return EnterResult::Continue;
    };
    EntryGrid model(d);
    new ui::EntryGridView(model, grid, txtEntry, lblMessage, &window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    txtEntry->setFocus();
    const auto onScreen = [&] {
        untilIdle();
        return shownOnScreen(window);
    };
    (void)onScreen();
    for (const char* typed : {"ph", "1001"}) {
        SCOPED_TRACE(typed);
        QTest::keyClicks(txtEntry, QLatin1String(typed));
        (void)onScreen();
        QTest::keyClick(txtEntry, Qt::Key_Return);
        const QImage shown = onScreen();
        EXPECT_EQ(shown, paintedAfresh(window));
    }
    EXPECT_EQ(model.Col(), 4);
}

// The editor is placed once a move has ended, over the cell it ends on:
// after a move that scrolls the grid, after a key, after an Enter that adds a
// row and goes on to it, and after a reset.
TEST(EntryGridView, EditorLiesOverTheCellEveryMoveEndsOn)
{
    msg::Script script;
    EntryWindow entryWindow;
    auto& [window, grid, txtEntry, lblMessage] = entryWindow;
    EntryGrid model(chargeGrid());
    for (int r = 1; r < 30; ++r) {
        if (r > 1)
            model.appendRow();
        for (int c : {1, 2, 4, 5, 6})
            model.setTextMatrix(r, c, QStringLiteral("%1").arg(r));
    }
    new ui::EntryGridView(model, grid, txtEntry, lblMessage, &window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Over the model's cell, in sight, as a fresh placing would put it.
    const auto expectOver = [&](const char* after) {
        const QRect cell = grid->cellRect(model.Row(), model.Col());
        const QPoint at = grid->viewport()->mapTo(&window, cell.topLeft());
        EXPECT_TRUE(grid->viewport()->rect().contains(cell.center())) << after;
        EXPECT_EQ(txtEntry->geometry(),
                  QRect(at.x() + ui::px(25), at.y() + ui::px(25), cell.width() - ui::px(20), cell.height()))
            << after;
        EXPECT_TRUE(txtEntry->isVisible()) << after;
    };

    model.setCurrentCell(28, 2);
    EXPECT_EQ(model.Row(), 28);
    expectOver("a move far down");
    model.keyDown(EntryKey::Up);
    EXPECT_EQ(model.Row(), 27);
    expectOver("Up");
    const int rows = model.Rows();
    model.setCurrentCell(rows - 1, 1);
    for (int c : {1, 2, 4, 5, 6})
        model.setTextMatrix(rows - 1, c, QStringLiteral("7"));
    model.keyDown(EntryKey::Enter);
    expectOver("Enter");
    model.setCurrentCell(rows - 1, 4);
    model.keyDown(EntryKey::Enter); // the last row is complete: a row is added and the editor goes on
    EXPECT_EQ(model.Rows(), rows + 1);
    EXPECT_EQ(model.Row(), rows);
    expectOver("Enter adding a row");
    model.setCurrentCell(1, 1);
    expectOver("a move back up");
    model.setCurrentCell(rows - 2, 2);
    model.reset(); // from far down: back to one row, the grid's cell and the editor on row 1 column 1
    EXPECT_EQ(grid->Rows(), 2);
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->Col(), 1);
    expectOver("a reset");
}

// The hint label takes the description's hints as plain texts when none of
// them reads as markup, and shows each as it would have found it out itself;
// a description with a marked-up hint leaves the label to decide.
TEST(EntryGridView, HintsShownAsTheLabelWouldShowThem)
{
    msg::Script script;
    EntryWindow entryWindow;
    auto& [window, grid, txtEntry, lblMessage] = entryWindow;
    lblMessage->setGeometry(4, 220, 640, 24);
    EntryGridDescription d = chargeGrid();
    d.hints[5] = QStringLiteral("Type the <Unit> Price & press <Enter>, then <b>");
    EntryGrid model(d);
    new ui::EntryGridView(model, grid, txtEntry, lblMessage, &window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(lblMessage->textFormat(), Qt::PlainText);
    for (const auto& [col, text] : d.hints) {
        model.setCurrentCell(1, col);
        ASSERT_EQ(lblMessage->text(), text);
        expectPaintedAsAfresh(
            *lblMessage, [&, text = text](bool afresh) {
                lblMessage->setTextFormat(afresh ? Qt::AutoText : Qt::PlainText);
                lblMessage->setText(text);
            },
            qPrintable(text));
    }

    EntryGridDescription marked = chargeGrid();
    marked.hints[5] = QStringLiteral("<b>Type the unit price</b>");
    QLabel other(&window);
    EntryGrid markedModel(marked);
    new ui::EntryGridView(markedModel, new ui::FlexGrid(&window), new QLineEdit(&window), &other, &window);
    EXPECT_EQ(other.textFormat(), Qt::AutoText);
}

// The editor as the nurse finds it after each change the model makes: its
// text, the limit of what can be typed, what is selected, where the caret
// stands and whether an undo is offered.  The view sets the limit only when
// it changes; the editor must end the same as when everything was set anew.
TEST(EntryGridView, EditorEndsTheSameAfterEveryChange)
{
    msg::Script script;
    EntryWindow entryWindow;
    auto& [window, grid, txtEntry, lblMessage] = entryWindow;
    EntryGrid model(chargeGrid());
    model.setTextMatrix(1, 2, QStringLiteral("ABC"));
    model.setTextMatrix(1, 4, QStringLiteral("2"));
    new ui::EntryGridView(model, grid, txtEntry, lblMessage, &window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    txtEntry->setFocus();

    struct Step {
        const char* what;
        std::function<void()> change;
        const char* text;
        int maxLength;
        const char* selected;
        int cursor;
    };
    const Step steps[] = {
        {"a cell with text entered: all of it selected", [&] { model.setCurrentCell(1, 2); }, "ABC", 8, "ABC", 3},
        {"the program's text, same limit", [&] { model.setEditorText(QStringLiteral("707995")); }, "707995", 8, "", 6},
        {"the same text again", [&] { model.setEditorText(QStringLiteral("707995")); }, "707995", 8, "", 6},
        {"a longer text than the limit stays whole", [&] { model.setEditorText(QStringLiteral("1234567890")); },
         "1234567890", 8, "", 10},
        {"an empty cell of a column without a limit", [&] { model.setCurrentCell(1, 5); }, "", 0, "", 0},
        {"the cell re-entered by a key", [&] { model.keyDown(EntryKey::Left); }, "", 0, "", 0},
        {"back to a cell with text", [&] { model.setCurrentCell(1, 4); }, "2", 0, "2", 1},
        {"the cell entered again", [&] { model.EnterCell(); }, "2", 0, "2", 1},
        {"an empty cell of a limited column", [&] { model.setCurrentCell(1, 1); }, "", 3, "", 0},
        {"typed text", [&] { model.type(QStringLiteral("ms")); }, "MS", 3, "", 2},
    };
    for (const Step& s : steps) {
        s.change();
        EXPECT_EQ(txtEntry->text(), QString::fromLatin1(s.text)) << s.what;
        // The column's limit, which the editor's rule keeps (in characters).
        EXPECT_EQ(model.editorMaxLength(), s.maxLength) << s.what;
        EXPECT_EQ(txtEntry->selectedText(), QString::fromLatin1(s.selected)) << s.what;
        EXPECT_EQ(txtEntry->cursorPosition(), s.cursor) << s.what;
        EXPECT_FALSE(txtEntry->isUndoAvailable()) << s.what;
    }

    // Typing in the middle of the text: the caret goes to the end, as the
    // text is set again, and nothing is left to undo.
    model.setCurrentCell(1, 4);
    model.setEditorText(QStringLiteral("1234"));
    txtEntry->setCursorPosition(2);
    QTest::keyClicks(txtEntry, QStringLiteral("5"));
    EXPECT_EQ(txtEntry->text(), QStringLiteral("12534"));
    EXPECT_EQ(model.editorText(), QStringLiteral("12534"));
    EXPECT_EQ(txtEntry->cursorPosition(), 5);
    EXPECT_FALSE(txtEntry->isUndoAvailable());
}

// The whole text of a cell entered is selected as selectAll() after setting
// the text would select it: the same text, limit, selection, caret, undo and
// modified state, the same signals in the same order, the same pixels; from
// an empty cell and from one with text, with the limit changed or not, the
// same text set again, and after the nurse typed with the caret moved.
TEST(EntryGridView, EditorSelectedAsSelectAllWouldSelectIt)
{
    msg::Script script;
    // A caret that does not blink: its pixels do not depend on the time.
    const int flashTime = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
    EntryWindow entryWindow;
    auto& [window, grid, txtEntry, lblMessage] = entryWindow;
    EntryGrid model(chargeGrid());
    model.setTextMatrix(1, 1, QStringLiteral("MS"));
    model.setTextMatrix(1, 2, QStringLiteral("ABC"));
    model.setTextMatrix(1, 4, QStringLiteral("2"));
    model.setTextMatrix(1, 5, QStringLiteral("15"));
    new ui::EntryGridView(model, grid, txtEntry, lblMessage, &window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    txtEntry->setFocus();

    QStringList heard;
    QObject::connect(txtEntry, &QLineEdit::textChanged, [&](const QString& t) { heard << "textChanged " + t; });
    QObject::connect(txtEntry, &QLineEdit::textEdited, [&](const QString& t) { heard << "textEdited " + t; });
    QObject::connect(txtEntry, &QLineEdit::cursorPositionChanged,
                     [&](int from, int to) { heard << QStringLiteral("cursor %1 %2").arg(from).arg(to); });
    QObject::connect(txtEntry, &QLineEdit::selectionChanged, [&] { heard << QStringLiteral("selection"); });
    const auto seen = [&] {
        return QStringList{txtEntry->text(), QString::number(txtEntry->maxLength()), txtEntry->selectedText(),
                           QString::number(txtEntry->selectionStart()), QString::number(txtEntry->cursorPosition()),
                           QString::number(txtEntry->isUndoAvailable()), QString::number(txtEntry->isRedoAvailable()),
                           QString::number(txtEntry->isModified()), QString::number(txtEntry->hasFocus())}
               + heard;
    };
    const auto said = [](const QStringList& l) { return l.join(QStringLiteral(" | ")).toStdString(); };
    // Onto column `col` by a move that always moves.
    const auto onto = [&](int col) {
        model.setCurrentCell(1, model.Col() == 1 ? 5 : 1);
        model.setCurrentCell(1, col);
    };
    struct Case {
        const char* what;
        std::function<void()> before, change;
        const char* selected;
    };
    const Case cases[] = {
        {"from an empty cell of another limit", [&] { onto(6); }, [&] { model.setCurrentCell(1, 2); }, "ABC"},
        {"from a cell with text, the limit the same", [&] { onto(4); }, [&] { model.setCurrentCell(1, 5); }, "15"},
        {"from a cell with text, another limit", [&] { onto(4); }, [&] { model.setCurrentCell(1, 1); }, "MS"},
        {"the same text entered again", [&] { onto(4); }, [&] { model.EnterCell(); }, "2"},
        {"a key after typing, the caret moved", [&] {
             onto(4);
             QTest::keyClicks(txtEntry, QStringLiteral("73"));
             txtEntry->setCursorPosition(1);
         }, [&] { model.keyDown(EntryKey::Home); }, "ABC"},
        {"the typed text is the cell's, entered again", [&] {
             onto(4);
             QTest::keyClicks(txtEntry, QStringLiteral("2"));
         }, [&] { model.EnterCell(); }, "2"},
    };
    for (const Case& c : cases) {
        std::string ways[2];
        expectPaintedAsAfresh(
            *txtEntry, [&](bool selectAll) {
                ui::EntryGridView::selectThroughSelectAll(selectAll);
                c.before();
                heard.clear();
                c.change();
                ways[selectAll] = said(seen());
            },
            c.what);
        EXPECT_EQ(txtEntry->selectedText(), QString::fromLatin1(c.selected)) << c.what;
        EXPECT_EQ(ways[false], ways[true]) << c.what;
    }
    ui::EntryGridView::selectThroughSelectAll(false);
    QApplication::setCursorFlashTime(flashTime);
}

} // namespace

// ---- The number rule ------------------------------------------------------------------

namespace {

TEST(EntryGridNumbers, ATextIsANumberOfTheColumnOrRefused)
{
    using Column = EntryGridDescription::NumberColumn;
    const Column quantity{};
    const Column price{15, 4, true};
    const Column threeDigits{3};
    const QString invalid = QStringLiteral("INVALID ENTRY!");
    const QString tooLong = QStringLiteral("The number is too long to be saved!");
    // The text, the column, what the cell then holds ("" refused) and the
    // refusal's start.
    const struct {
        const char* text;
        const Column* column;
        const char* cell;
        const QString* refusal;
    } cases[] = {
        {"2", &quantity, "2", nullptr},
        {"1/2", &quantity, "1", nullptr},
        {"3/7", &quantity, "3", nullptr},
        {"2/", &quantity, "2", nullptr},
        {" .5", &quantity, " 0.5", nullptr},
        {"2.", &quantity, "2", nullptr},
        {"007", &quantity, "7", nullptr},
        {"  2  ", &quantity, "  2", nullptr},
        {"", &quantity, "", nullptr},
        {"   ", &quantity, "   ", nullptr},
        {"1,5", &quantity, "", &invalid},
        {"1,500", &quantity, "", &invalid},
        {"1e3", &quantity, "", &invalid},
        {"1e308", &quantity, "", &invalid},
        {"1.2.3", &quantity, "", &invalid},
        {"-1", &quantity, "", &invalid},
        {"12abc", &quantity, "", &invalid},
        {".", &quantity, "", &invalid},
        {"/2", &quantity, "", &invalid},
        {"1/2/3", &quantity, "", &invalid},
        {"1.5/2", &quantity, "", &invalid},
        {"1\t", &quantity, "", &invalid},
        {"12345678901234567890", &quantity, "", &tooLong},
        {"123456789012345", &quantity, "123456789012345", nullptr},
        {"1234567890.123456", &quantity, "", &tooLong},
        {"1,250.50", &price, "1250.5", nullptr},
        {"12,345,678", &price, "12345678", nullptr},
        {"1,5", &price, "", &invalid},
        {"1,25.0", &price, "", &invalid},
        {",250", &price, "", &invalid},
        {"1250,", &price, "", &invalid},
        {"1,2500", &price, "", &invalid},
        {"500.12345", &price, "", &tooLong},
        {"123", &threeDigits, "123", nullptr},
        {"1234", &threeDigits, "", &tooLong},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        const QString refusal = ui::numberRefusal(text, *c.column);
        if (c.refusal) {
            EXPECT_TRUE(refusal.startsWith(*c.refusal)) << refusal.toStdString();
            EXPECT_EQ(ui::numberCellText(text, *c.column), text) << "what is no number stays as it is";
            continue;
        }
        EXPECT_EQ(refusal, QString());
        EXPECT_EQ(ui::numberCellText(text, *c.column), QString::fromLatin1(c.cell));
    }
    EXPECT_EQ(ui::readNumberEntry(QStringLiteral("1,250.50"), price).value, 1250.5);
    EXPECT_EQ(ui::numberRefusal(QStringLiteral("x"), {15, -1, false, QStringLiteral("Invalid Quantity!")}),
              QStringLiteral("Invalid Quantity!"));
}

// A number column's handler gets the number as it counts, the cell keeps
// it, and a refusal leaves the cell, the editor's text and the handler alone.
TEST(EntryGridNumbers, EnterHandsTheNumberOnOrRefusesIt)
{
    msg::Script script;
    EntryGridDescription d = chargeGrid();
    d.numbers = {{4, {}}, {5, {15, 4, true}}};
    QStringList handed;
    for (int col : {4, 5})
        d.onEnter[col] = [col, &handed](EntryGrid& g, const QString& text) {
            handed << text;
            g.setTextMatrix(g.Row(), col, g.editorText());
            return EnterResult::Continue;
        };
    EntryGrid g(d);
    g.setCurrentCell(1, 4);
    g.setEditorText(QStringLiteral("3/7"));
    g.keyDown(EntryKey::Enter);
    EXPECT_EQ(handed, QStringList{QStringLiteral("3")});
    EXPECT_EQ(g.TextMatrix(1, 4), QStringLiteral("3"));
    g.setCurrentCell(1, 5);
    g.setEditorText(QStringLiteral("1,250"));
    g.keyDown(EntryKey::Enter);
    EXPECT_EQ(handed.last(), QStringLiteral("1250"));
    EXPECT_EQ(g.TextMatrix(1, 5), QStringLiteral("1250"));

    g.setCurrentCell(1, 4);
    g.setEditorText(QStringLiteral("1,500"));
    g.keyDown(EntryKey::Enter);
    EXPECT_EQ(handed.size(), 2);
    EXPECT_EQ(script.last().text, QStringLiteral("INVALID ENTRY!"));
    EXPECT_EQ(g.TextMatrix(1, 4), QStringLiteral("3"));
    EXPECT_EQ(g.editorText(), QStringLiteral("1,500"));
    EXPECT_EQ(g.Col(), 4);
}

// The editor of a number column limits the keys to its length but takes a
// pasted number whole, so that a number too long is refused, not cut.
TEST(EntryGridNumbers, APastedNumberIsNotCutToTheEditorsLength)
{
    msg::Script script;
    QWidget window;
    window.resize(800, 400);
    auto* grid = new ui::FlexGrid(&window);
    grid->setGeometry(4, 40, 640, 168);
    auto* txtEntry = new QLineEdit(&window);
    auto* lblMessage = new QLabel(&window);
    EntryGridDescription d = chargeGrid();
    d.maxLength[4] = 3;
    d.numbers = {{4, {}}};
    EntryGrid model(d);
    new ui::EntryGridView(model, grid, txtEntry, lblMessage, &window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    model.setCurrentCell(1, 4);
    txtEntry->setFocus();
    QTest::keyClicks(txtEntry, QStringLiteral("12345"));
    EXPECT_EQ(txtEntry->text(), QStringLiteral("123"));
    txtEntry->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("12345678901234567890"));
    QTest::keyClick(txtEntry, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(model.editorText(), QStringLiteral("12345678901234567890"));
    QTest::keyClick(txtEntry, Qt::Key_Return);
    ASSERT_FALSE(script.shown().empty());
    EXPECT_TRUE(script.last().text.startsWith(QStringLiteral("The number is too long to be saved!")));
    EXPECT_EQ(model.TextMatrix(1, 4), QString());
}

} // namespace
