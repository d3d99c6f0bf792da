// The flex grid's cells: sizes, fixed cells, colours and the one-pass fill.

#include "platform/db/connection.h"
#include "platform/flexgrid.h"
#include "platform/itemtext.h"
#include "platform/twips.h"
#include "platform/valuetext.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QItemSelectionModel>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QStyledItemDelegate>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <gtest/gtest.h>

#include "samepixels.h"
#include "support/onscreen.h"

namespace {


TEST(FlexGrid, ResizingKeepsTheCellsThatRemain)
{
    ui::FlexGrid g;
    g.setFormatString(QStringLiteral("<A|>B|^C"));
    ASSERT_EQ(g.Cols(), 3);
    g.setRows(3);
    g.setTextMatrix(1, 0, QStringLiteral("a1"));
    g.setTextMatrix(2, 2, QStringLiteral("c2"));
    g.setCellForeColor(2, 2, Qt::red);

    g.setCols(5);
    EXPECT_EQ(g.TextMatrix(0, 1), QStringLiteral("B"));
    EXPECT_EQ(g.TextMatrix(2, 2), QStringLiteral("c2"));
    EXPECT_EQ(g.cellForeColor(2, 2), QColor(Qt::red));
    EXPECT_EQ(g.TextMatrix(2, 4), QString());
    g.setCols(2);
    g.setRows(2);
    EXPECT_EQ(g.TextMatrix(1, 0), QStringLiteral("a1"));
    EXPECT_THROW(g.TextMatrix(2, 0), std::out_of_range);
    EXPECT_THROW(g.setTextMatrix(1, 2, QString()), std::out_of_range);
    // Grown again, the dropped cells come back blank.
    g.setCols(3);
    EXPECT_EQ(g.TextMatrix(0, 2), QString());

    // The header row and the fixed column are grey and cannot be selected.
    g.setFixedCols(1);
    EXPECT_EQ(g.cellBackColor(0, 1), QColor(0xE0, 0xE0, 0xE0));
    EXPECT_EQ(g.cellBackColor(1, 0), QColor(0xE0, 0xE0, 0xE0));
    EXPECT_EQ(g.cellBackColor(1, 1), QColor(Qt::white));
    EXPECT_FALSE(g.model()->flags(g.model()->index(1, 0)) & Qt::ItemIsSelectable);
    EXPECT_TRUE(g.model()->flags(g.model()->index(1, 1)) & Qt::ItemIsSelectable);
}

TEST(FlexGrid, DataRowsReplaceTheRowsBelowTheHeader)
{
    ui::FlexGrid g;
    g.setFormatString(QStringLiteral(" |A|B|C"));
    g.setDataRows(1, {{{"x", "y", "z"}, Qt::blue, Qt::yellow}, {{"p", "q", "r"}, Qt::red, QColor()}, {{"s"}, {}, {}}});
    ASSERT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(0, 2), QStringLiteral("B"));
    EXPECT_EQ(g.TextMatrix(1, 3), QStringLiteral("z"));
    EXPECT_EQ(g.cellForeColor(1, 1), QColor(Qt::blue));
    EXPECT_EQ(g.cellBackColor(1, 1), QColor(Qt::yellow));
    EXPECT_EQ(g.cellBackColor(2, 2), QColor(Qt::white));
    EXPECT_EQ(g.TextMatrix(3, 2), QString());
    EXPECT_EQ(g.TextMatrix(1, 0), QString());

    // A shorter fill leaves nothing of the longer one behind.
    g.setDataRows(1, {{{"only"}, {}, {}}});
    ASSERT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("only"));
    EXPECT_EQ(g.TextMatrix(1, 3), QString());
    EXPECT_EQ(g.cellForeColor(1, 1), QColor(Qt::black));
    EXPECT_EQ(g.TextMatrix(0, 1), QStringLiteral("A"));

    // Moving the current cell reports the new and the old cell.
    QSignalSpy moved(&g, &ui::FlexGrid::currentCellChanged);
    g.setCurrentCell(1, 2);
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved[0][0].toInt(), 1);
    EXPECT_EQ(moved[0][1].toInt(), 2);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 2);

    g.clearContents();
    EXPECT_EQ(g.TextMatrix(0, 1), QString());
    EXPECT_EQ(g.Rows(), 2);
}

// Every cell of two grids: texts, colours and what the model gives a view.
void expectSameCells(const ui::FlexGrid& lazy, const ui::FlexGrid& eager, const char* step)
{
    SCOPED_TRACE(step);
    ASSERT_EQ(lazy.Rows(), eager.Rows());
    ASSERT_EQ(lazy.Cols(), eager.Cols());
    for (int r = 0; r < lazy.Rows(); ++r)
        for (int c = 0; c < lazy.Cols(); ++c) {
            SCOPED_TRACE(QStringLiteral("cell %1, %2").arg(r).arg(c).toStdString());
            for (int role : {Qt::BackgroundRole, Qt::ForegroundRole, Qt::DecorationRole, Qt::DisplayRole})
                EXPECT_EQ(lazy.model()->index(r, c).data(role), eager.model()->index(r, c).data(role)) << "role " << role;
            EXPECT_EQ(lazy.TextMatrix(r, c), eager.TextMatrix(r, c));
            EXPECT_EQ(lazy.cellForeColor(r, c), eager.cellForeColor(r, c));
            EXPECT_EQ(lazy.cellBackColor(r, c), eager.cellBackColor(r, c));
        }
}

// Two grids of the same columns, `rows` old data rows each, shown away from
// the mouse, then put in a state.
void setUpGrids(ui::FlexGrid& a, ui::FlexGrid& b, const std::vector<ui::FlexGrid::DataRow>& rows,
                const std::function<void(ui::FlexGrid&)>& before)
{
    for (ui::FlexGrid* g : {&a, &b}) {
        g->setFormatString(QStringLiteral(" |<DEPT|<CODE|<DESCRIPTION"));
        for (int col = 1; col < 4; ++col)
            g->setColWidth(col, 2000);
        g->resize(300, 160);
        g->move(400, 300); // away from the mouse

        g->setDataRows(1, rows);
        g->show();
        QApplication::processEvents();
        g->selectionModel()->clear(); // whichever window took the focus
        before(*g);
        QApplication::processEvents();
    }
}

std::vector<ui::FlexGrid::DataRow> dataRows(const char* tag, int count)
{
    std::vector<ui::FlexGrid::DataRow> rows;
    for (int r = 0; r < count; ++r)
        rows.push_back({{QStringLiteral("%1%2").arg(QLatin1String(tag)).arg(r), QStringLiteral("b"), QString()},
                        r % 2 ? QColor(Qt::blue) : QColor(), r == 1 ? QColor(Qt::yellow) : QColor()});
    return rows;
}

// A cell's place read while the grid is still to be laid out (rows added or
// removed, a column resized, the grid scrolled or not) is the place it has
// once the grid is laid out; a cell outside the grid or hidden has none.
TEST(FlexGrid, ACellLiesWhereTheGridOnceLaidOutPutsIt)
{
    const std::pair<const char*, std::function<void(ui::FlexGrid&)>> changes[] = {
        {"nothing", [](ui::FlexGrid&) {}},
        {"rows removed", [](ui::FlexGrid& g) { g.setRows(2); }},
        {"rows added", [](ui::FlexGrid& g) { g.setRows(60); }},
        {"scrolled down, rows removed", [](ui::FlexGrid& g) {
             g.verticalScrollBar()->setValue(g.verticalScrollBar()->maximum());
             g.setRows(3);
         }},
        {"scrolled across, a column narrowed", [](ui::FlexGrid& g) {
             g.horizontalScrollBar()->setValue(g.horizontalScrollBar()->maximum());
             g.setColWidth(3, 300);
         }},
        {"a column widened", [](ui::FlexGrid& g) { g.setColWidth(1, 5000); }},
        {"a column hidden", [](ui::FlexGrid& g) { g.setColWidth(2, 0); }},
        {"a row made taller", [](ui::FlexGrid& g) { g.setRowHeightTwips(1, 900); }},
        {"no grid lines", [](ui::FlexGrid& g) { g.setShowGrid(false); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        ui::FlexGrid g, unused;
        setUpGrids(g, unused, dataRows("row", 39), [](ui::FlexGrid&) {});
        change(g);
        std::vector<QRect> before;
        for (int row : {-1, 0, 1, 2, 5, 38, 59, 60})
            for (int col : {-1, 0, 1, 2, 3, 4})
                before.push_back(g.cellRect(row, col));
        g.doItemsLayout();
        size_t k = 0;
        for (int row : {-1, 0, 1, 2, 5, 38, 59, 60})
            for (int col : {-1, 0, 1, 2, 3, 4})
                EXPECT_EQ(before[k++], g.visualRect(g.model()->index(row, col))) << "cell " << row << ", " << col;
    }
}

// A grid filled from a result makes a cell's text when it is first read; it
// must read, and take later changes, exactly as the same rows filled as texts.
TEST(FlexGrid, RowsFromAResultReadAsTheSameRowsFilledAsTexts)
{
    QTemporaryDir dir;
    auto conn = db::Connection::openEmbedded(dir.path(), QStringLiteral("QSQLITE"));
    conn->nativeExecute(QStringLiteral("CREATE TABLE STATION.tbList (Id INTEGER, Name TEXT, Amount REAL, Taken DATETIME)"));
    const QVariantList values[] = {
        {1, QStringLiteral("Dela Cruz, Baby Boy"), 2.5, QDateTime(QDate(2026, 12, 13), QTime(14, 5, 9))},
        {2, QStringLiteral("2026-13-45 99:00:00"), db::Null(), db::Null()},
        {3, QString(""), 1e15, QDateTime(QDate(2026, 3, 7), QTime(0, 0))},
        {4, db::Null(), -0.5, QStringLiteral("2026-02-30 10:00:00")},
    };
    for (const QVariantList& v : values)
        conn->execute(QStringLiteral("insert into STATION..tbList (Id, Name, Amount, Taken) values (?, ?, ?, ?)"), v);
    const QString sql = QStringLiteral("select Id, Name, Amount, Taken from STATION..tbList where Id <= ? order by Id");

    // Result columns 3, none, 0 and 2 in grid columns 1 to 4; the fifth
    // mapped column falls outside the grid.
    const std::vector<int> columns = {3, -1, 0, 2, 1};
    auto texts = [&](const db::Recordset& rs) {
        std::vector<ui::FlexGrid::DataRow> rows;
        for (int r = 0; r < rs.recordCount(); ++r) {
            ui::FlexGrid::DataRow row;
            for (int c : columns)
                row.texts << (c < 0 ? QString() : ui::valueText(rs.value(r, c)));
            rows.push_back(row);
        }
        return rows;
    };
    ui::FlexGrid lazy, eager;
    auto both = [&](const std::function<void(ui::FlexGrid&)>& f) {
        f(lazy);
        f(eager);
    };
    both([](ui::FlexGrid& g) { g.setFormatString(QStringLiteral(" |A|B|C|D")); });
    lazy.setRecordRows(1, conn->query(sql, {4}), columns);
    eager.setDataRows(1, texts(conn->query(sql, {4})));
    ASSERT_EQ(lazy.Rows(), 5);
    EXPECT_EQ(lazy.TextMatrix(1, 1), QStringLiteral("12/13/2026 2:05:09 PM"));
    EXPECT_EQ(lazy.TextMatrix(2, 3), QStringLiteral("2"));
    expectSameCells(lazy, eager, "filled");

    // Writing into rows not read yet keeps the rest of their texts; a
    // column dropped and added again comes back blank.
    lazy.setRecordRows(1, conn->query(sql, {4}), columns);
    both([](ui::FlexGrid& g) {
        g.setTextMatrix(2, 2, QStringLiteral("written"));
        g.setRowBackColor(3, Qt::yellow);
        g.setCellForeColor(4, 1, Qt::red);
        g.setCols(3);
        g.setCols(6);
        g.setRows(7);
    });
    expectSameCells(lazy, eager, "changed before read");

    // Rows coloured by their record: each row's colour in the columns it
    // fills, asked for before its texts are read.
    auto colour = [](const db::Recordset&, int record) { return record % 2 ? QColor(Qt::cyan) : QColor(); };
    lazy.setRecordRows(1, conn->query(sql, {4}), columns, colour);
    std::vector<ui::FlexGrid::DataRow> coloured = texts(conn->query(sql, {4}));
    for (size_t r = 0; r < coloured.size(); ++r)
        coloured[r].back = colour(db::Recordset(), static_cast<int>(r));
    eager.setDataRows(1, coloured);
    expectSameCells(lazy, eager, "coloured by record");

    // A column's texts made otherwise, by record, and the colour beside it;
    // the other columns keep valueText()'s.
    std::vector<ui::FlexGridModel::RecordText> made(4);
    made[3] = [](const db::Recordset& rs, int record, int column) {
        return QStringLiteral("%1:%2:%3").arg(record).arg(column).arg(ui::valueText(rs, record, column));
    };
    lazy.setRecordRows(1, conn->query(sql, {4}), columns, colour, made);
    for (size_t r = 0; r < coloured.size(); ++r)
        coloured[r].texts[3] = QStringLiteral("%1:2:%2").arg(r).arg(coloured[r].texts[3]);
    eager.setDataRows(1, coloured);
    EXPECT_EQ(lazy.TextMatrix(1, 4), QStringLiteral("0:2:2.5"));
    expectSameCells(lazy, eager, "texts made by record");

    // A shorter refill leaves nothing of the longer one: no text, no colour.
    lazy.setRecordRows(1, conn->query(sql, {2}), columns);
    eager.setDataRows(1, texts(conn->query(sql, {2})));
    expectSameCells(lazy, eager, "refilled");
    both([](ui::FlexGrid& g) { g.clearRows(); });
    expectSameCells(lazy, eager, "rows cleared");

    // Rows given a text colour before they are read take it when they are
    // made: a block of rows, one of them coloured again, a column dropped
    // and added back, another block of columns past a wider fixed column;
    // a refill leaves none of it.
    for (const bool refill : {false, true}) {
        lazy.setRecordRows(1, conn->query(sql, {4}), columns);
        eager.setDataRows(1, texts(conn->query(sql, {4})));
        if (refill) {
            both([](ui::FlexGrid& g) { g.setRowsForeColor(1, 4, Qt::darkGreen); });
            lazy.setRecordRows(1, conn->query(sql, {4}), columns);
            eager.setDataRows(1, texts(conn->query(sql, {4})));
            expectSameCells(lazy, eager, "refilled after colouring");
            continue;
        }
        both([](ui::FlexGrid& g) {
            g.setFixedCols(1);
            g.setRowsForeColor(1, 4, Qt::darkGreen);
            g.setRowForeColor(2, Qt::red);
            g.setCols(4);
            g.setCols(6);
            g.setRowsForeColor(3, 4, Qt::blue);
            g.setFixedCols(2);
            g.setRowsForeColor(4, 4, Qt::magenta);
        });
        expectSameCells(lazy, eager, "coloured before read");
        both([](ui::FlexGrid& g) { g.setFixedCols(0); });
    }

    // A whole result bound: the column names above the texts, one blank row
    // for an empty result; emptied, the grid keeps its rows.
    lazy.setFixedRows(1);
    lazy.bind(conn->query(sql, {4}));
    EXPECT_EQ(lazy.TextMatrix(0, 3), QStringLiteral("Taken"));
    EXPECT_EQ(lazy.TextMatrix(4, 1), QString());
    EXPECT_EQ(lazy.TextMatrix(3, 2), QStringLiteral("1000000000000000"));
    EXPECT_EQ(lazy.TextMatrix(4, 2), QStringLiteral("-0.5"));
    EXPECT_EQ(lazy.TextMatrix(4, 3), QStringLiteral("2026-02-30 10:00:00"));
    lazy.bind(conn->query(sql, {0}));
    EXPECT_EQ(lazy.Rows(), 2);
    EXPECT_EQ(lazy.TextMatrix(1, 0), QString());
    lazy.bind(conn->query(sql, {4}));
    lazy.clearContents();
    EXPECT_EQ(lazy.Rows(), 5);
    EXPECT_EQ(lazy.TextMatrix(2, 1), QString());
}

// A list filled from a result and widened to its texts reads its rows where
// the result holds them; each column comes out as wide as for the same texts
// written into the grid, whatever their characters (one, two, three or four
// bytes in UTF-8), values or blanks, and holds each of them whole.
TEST(FlexGrid, ColumnsWidenedToAResultAsToTheSameTexts)
{
    QTemporaryDir dir;
    auto conn = db::Connection::openEmbedded(dir.path(), QStringLiteral("QSQLITE"));
    conn->nativeExecute(QStringLiteral("CREATE TABLE STATION.tbWide (Id INTEGER, Name TEXT, Amount REAL, Taken DATETIME, Ward TEXT)"));
    const QVariantList values[] = {
        {7, QStringLiteral("Dela Cruz, Baby Boy"), 2.5, QDateTime(QDate(2026, 12, 13), QTime(14, 5, 9)), QStringLiteral("NICU")},
        {123456789, QStringLiteral("Niño, Bébé José"), 1e15, QDateTime(QDate(2026, 3, 7), QTime(0, 0)), db::Null()},
        {-4, QStringLiteral("Иванова, Мария"), -0.125, QDateTime(QDate(2026, 11, 28), QTime(23, 59, 59)), QStringLiteral("王小明王小明王小明王小明")},
        {0, QStringLiteral("👶👶👶👶👶👶"), 250.0, db::Null(), QStringLiteral("W")},
        {1, QStringLiteral("PADDED    "), db::Null(), QStringLiteral("2026-02-30 10:00:00"), QString()},
    };
    for (const QVariantList& v : values)
        conn->execute(QStringLiteral("insert into STATION..tbWide (Id, Name, Amount, Taken, Ward) values (?, ?, ?, ?, ?)"), v);
    const QString sql = QStringLiteral("select Id, Name, Amount, Taken, Ward from STATION..tbWide order by rowid");
    // Grid column 5 is made by its own rule; column 6 has no result column.
    const std::vector<int> columns = {0, 1, 2, 3, 4, 1, -1};
    std::vector<ui::FlexGridModel::RecordText> made(6);
    made[5] = [](const db::Recordset& rs, int record, int column) { return QStringLiteral("№ ") + ui::valueText(rs, record, column); };

    ui::FlexGrid lazy, eager;
    for (ui::FlexGrid* g : {&lazy, &eager}) {
        g->setFormatString(QStringLiteral(" |Id|Name|Amount|Taken|Ward|Made|None"));
        for (int c = 1; c < g->Cols(); ++c)
            g->setColWidth(c, 150);
    }
    lazy.setRecordRows(1, conn->query(sql), columns, {}, made);
    std::vector<ui::FlexGrid::DataRow> rows;
    {
        const db::Recordset rs = conn->query(sql);
        for (int r = 0; r < rs.recordCount(); ++r) {
            ui::FlexGrid::DataRow row;
            for (size_t i = 0; i < columns.size(); ++i)
                row.texts << (columns[i] < 0 ? QString() : i < made.size() && made[i] ? made[i](rs, r, columns[i]) : ui::valueText(rs, r, columns[i]));
            rows.push_back(row);
        }
    }
    eager.setDataRows(1, rows);
    lazy.widenToTexts();
    eager.widenToTexts();
    const int line = lazy.showGrid() ? 1 : 0;
    for (int c = 1; c < lazy.Cols(); ++c) {
        SCOPED_TRACE(lazy.TextMatrix(0, c).toStdString());
        EXPECT_EQ(lazy.columnWidth(c), eager.columnWidth(c));
        for (int r = 0; r < lazy.Rows(); ++r)
            EXPECT_GE(lazy.columnWidth(c), ui::itemWidthFor(lazy.TextMatrix(r, c), lazy.font(), &lazy) + line)
                << '"' << lazy.TextMatrix(r, c).toStdString() << '"';
    }
    EXPECT_GT(lazy.columnWidth(5), ui::px(150)) << "the widest ward is the one in three-byte characters";
    // Widening up to a limit: a column whose texts fit it widens as without
    // one, a column with a text past it keeps its width.
    ui::FlexGrid capped;
    capped.setFormatString(QStringLiteral(" |Id|Name|Amount|Taken|Ward|Made|None"));
    for (int c = 1; c < capped.Cols(); ++c)
        capped.setColWidth(c, 150);
    capped.setRecordRows(1, conn->query(sql), columns, {}, made);
    const int limit = lazy.ColWidth(2) - 30; // the names' column needs more
    const int narrow = capped.columnWidth(2);
    capped.widenToTexts(limit);
    for (int c = 1; c < capped.Cols(); ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(capped.columnWidth(c), lazy.ColWidth(c) <= limit ? lazy.columnWidth(c) : narrow);
    }
    EXPECT_EQ(capped.columnWidth(2), narrow);
    expectSameCells(lazy, eager, "widened");
}

// A grid filled out of sight is widened to its texts when it is shown, to
// the texts it holds then; one on screen at once.
TEST(FlexGrid, WidenedWhenShownWhenFilledOutOfSight)
{
    QWidget holder;
    auto* g = new ui::FlexGrid(&holder);
    g->setFormatString(QStringLiteral(" |Name"));
    g->setColWidth(1, 150);
    g->setTextMatrix(1, 1, QStringLiteral("A NAME FAR WIDER THAN TEN PIXELS"));
    const int narrow = g->columnWidth(1);
    g->widenToTextsWhenShown();
    EXPECT_EQ(g->columnWidth(1), narrow);
    g->setTextMatrix(1, 1, QStringLiteral("AN EVEN LONGER NAME, READ WHEN THE GRID IS SHOWN"));
    holder.show();
    EXPECT_GE(g->columnWidth(1), ui::itemWidthFor(g->TextMatrix(1, 1), g->font(), g));
    const int shown = g->columnWidth(1);
    g->setColWidth(1, 150);
    g->widenToTextsWhenShown();
    EXPECT_EQ(g->columnWidth(1), shown);
}

// A column's texts width is its widest text as measured, whichever text
// the sum of its characters' widths puts first, where each text is read
// (written into the grid, or where a result holds it), and whatever blanks
// pad it: a narrow text that counts wide, kerned pairs, texts of the same
// characters in another order, padded ones, and texts past ASCII.
TEST(FlexGrid, TextsWidthIsTheWidestTextMeasured)
{
    const QStringList columns[] = {
        {QStringLiteral("AVAVAVAVAVAV"), QStringLiteral("WWWWWWWWWW"), QStringLiteral("iiiiiiiiiiiiiiiiii"), QStringLiteral("To Yo Ty")},
        {QStringLiteral("12/15/2026 10:32 AM"), QStringLiteral("12/14/2026 09:15 PM"), QStringLiteral("01/01/2027 11:11 AM")},
        {QStringLiteral("LAV"), QStringLiteral("VAL"), QStringLiteral("ALV"), QStringLiteral("AVL")},
        {QStringLiteral("Niño, Bébé"), QStringLiteral("NINO, BEBE          "), QStringLiteral("Ñ")},
        {QStringLiteral("1"), QStringLiteral("22"), QStringLiteral("333"), QStringLiteral("4444"), QStringLiteral("55555")},
    };
    QTemporaryDir dir;
    auto conn = db::Connection::openEmbedded(dir.path(), QStringLiteral("QSQLITE"));
    conn->nativeExecute(QStringLiteral("CREATE TABLE STATION.tbTexts (C0 TEXT, C1 TEXT, C2 TEXT, C3 TEXT, C4 TEXT)"));
    std::vector<ui::FlexGrid::DataRow> rows;
    for (int r = 0; r < 6; ++r) {
        QVariantList values;
        ui::FlexGrid::DataRow row;
        for (const QStringList& texts : columns) {
            const QString text = r < texts.size() ? texts[r] : QString();
            values << text;
            row.texts << text;
        }
        conn->execute(QStringLiteral("insert into STATION..tbTexts (C0, C1, C2, C3, C4) values (?, ?, ?, ?, ?)"), values);
        rows.push_back(row);
    }
    ui::FlexGrid written, read;
    for (ui::FlexGrid* g : {&written, &read})
        g->setFormatString(QStringLiteral("Kerned|Dates|Same letters|Accents|Numbers"));
    written.setDataRows(1, rows);
    read.setRecordRows(1, conn->query(QStringLiteral("select C0, C1, C2, C3, C4 from STATION..tbTexts order by rowid")), {0, 1, 2, 3, 4});
    for (ui::FlexGrid* g : {&written, &read}) {
        const int line = g->showGrid() ? 1 : 0;
        for (int c = 0; c < g->Cols(); ++c) {
            SCOPED_TRACE(g->TextMatrix(0, c).toStdString());
            int widest = 0;
            for (int r = 0; r < g->Rows(); ++r)
                widest = std::max(widest, ui::itemWidthFor(g->TextMatrix(r, c), g->font(), g) + line);
            EXPECT_EQ(g->textsWidth(c), ui::twips(widest));
        }
    }
}

// A text with a tab is widened to as its cell lays it out, the tab stopping
// where the style stops it: the column then shows it whole, as the item
// delegate sizes it, and not past its border.
TEST(FlexGrid, TextsWithATabWidenTheirColumnAsTheCellLaysThemOut)
{
    const QStringList texts = {QStringLiteral("NAME\tVALUE"), QStringLiteral("HGB\t14.2 g/dL"), QStringLiteral("WBC\t\t9.1")};
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        ui::FlexGrid g;
        g.setFormatString(QStringLiteral("Result"));
        g.setDataRows(0, {{{text}, QColor(), QColor()}});
        // A little wider than the text with a blank for its tab.
        QString blank = text;
        blank.replace(QLatin1Char('\t'), QLatin1Char(' '));
        const int line = g.showGrid() ? 1 : 0;
        g.setColumnWidth(0, ui::itemWidthFor(blank, g.font(), &g) + line + 6);
        g.widenToTexts();
        QStyleOptionViewItem option;
        option.initFrom(&g);
        option.font = g.font();
        option.widget = &g;
        const QSize hint = g.itemDelegate()->sizeHint(option, g.model()->index(1, 0));
        EXPECT_GE(g.columnWidth(0), hint.width() + line);
        EXPECT_EQ(g.textsWidth(0), ui::twips(ui::itemWidthFor(text, g.font(), &g) + line));
    }
}

// The leftmost logical column of pixels, in the logical `area`, that is not
// the background.
static int firstInk(const QImage& image, const QRect& area)
{
    const QRect device = devicePixels(area, image.devicePixelRatio());
    const QRgb background = image.pixel(device.right(), device.bottom());
    for (int x = device.left(); x <= device.right(); ++x)
        for (int y = device.top(); y <= device.bottom(); ++y)
            if (image.pixel(x, y) != background)
                return int(x / image.devicePixelRatio());
    return -1;
}

TEST(FlexGrid, HeadersAlignAsTheFormatStringSaysAndNoTextSpillsOutOfItsCell)
{
    ui::FlexGrid g;
    g.resize(400, 120);
    g.setFormatString(QStringLiteral("<Code|^Name|<Flag|<Stat"));
    g.setColWidth(0, 1500);
    g.setColWidth(1, 2000);
    g.setColWidth(2, 1); // a hidden value of the row
    g.setColWidth(3, 900);
    g.setRows(2);
    g.setTextMatrix(1, 2, QStringLiteral("0"));
    g.show();
    const QImage image = g.viewport()->grab().toImage();
    const QRect code = g.cellRect(0, 0).adjusted(1, 2, -2, -2);
    const QRect name = g.cellRect(0, 1).adjusted(1, 2, -2, -2);
    const int codeInk = firstInk(image, code);
    ASSERT_GE(codeInk, 0);
    EXPECT_LT(codeInk - code.left(), 6) << "left-aligned header";
    EXPECT_GT(firstInk(image, name) - name.left(), 20) << "centred header";
    // The flag's text draws nothing over the empty cell beside it.
    EXPECT_EQ(firstInk(image, g.cellRect(1, 3).adjusted(1, 1, -2, -2)), -1);
}

// A repaint whose region comes in pieces (the cells a key changed, less the
// editor lying over one of them) draws each cell it crosses once, and gives
// the pixels a repaint of the whole row gives.  The texts are in translucent
// colours: a cell drawn twice would lay their ink on twice, and show darker.
TEST(FlexGrid, ACellCrossedByPiecesOfARepaintIsDrawnOnceAsAWholeRepaintDrawsIt)
{
    ui::FlexGrid g;
    g.resize(420, 160);
    g.setFormatString(QStringLiteral("<# |<Code|<Item Description|>Quantity|>Amount"));
    g.setColWidth(1, 1000);
    g.setColWidth(2, 2600);
    g.setColWidth(3, 900);
    g.setColWidth(4, 900);
    g.setRows(3);
    const QStringList row = {QStringLiteral(" 1"), QStringLiteral("705075"), QStringLiteral("AMOXICILLIN DOPAMINE 160MG"),
                             QStringLiteral("12"), QStringLiteral("1,250.50")};
    for (int c = 0; c < row.size(); ++c) {
        g.setTextMatrix(1, c, row[c]);
        g.setCellForeColor(1, c, QColor(0, 0, 160, 110));
    }
    g.setCellBackColor(1, 4, QColor(255, 255, 0, 120));
    // As in the entry grids, one cell selected: the current one.
    g.setSelectionBehavior(QAbstractItemView::SelectItems);
    g.setCurrentCell(1, 3);
    g.show();
    (void)g.grab();

    // The row from the code on, less an editor over the description and the
    // quantity: a region of several pieces, each cell crossed by more than
    // one of them.
    const QRect code = g.cellRect(1, 1), description = g.cellRect(1, 2), amount = g.cellRect(1, 4);
    const QRect rowRect = code.united(amount).adjusted(0, -2, 0, 2) & g.viewport()->rect();
    const QRect editor(description.center().x(), code.top() + 2, g.cellRect(1, 3).center().x() - description.center().x(),
                       code.height() - 4);
    const QRegion pieces = QRegion(rowRect) - QRegion(editor);
    ASSERT_GT(pieces.rectCount(), 2);

    // Each rendered where it lies in the viewport.
    QImage whole(g.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    whole.fill(Qt::magenta);
    g.viewport()->render(&whole, rowRect.topLeft(), QRegion(rowRect));
    QImage inPieces = whole.copy();
    inPieces.fill(Qt::magenta);
    g.viewport()->render(&inPieces, pieces.boundingRect().topLeft(), pieces);
    int differ = 0, inked = 0;
    for (const QRect& r : pieces)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                differ += inPieces.pixel(x, y) != whole.pixel(x, y);
                inked += whole.pixel(x, y) != whole.pixel(r.left(), r.top());
            }
    EXPECT_GT(inked, 0);
    EXPECT_EQ(differ, 0) << "pixels of the row painted in pieces that differ from the row painted whole";
}

// A text written into a column the grid gives no width, and into one it
// shows, appears on the screen as a fresh painting of the grid shows it,
// once the column is given a width again.
TEST(FlexGrid, TextOfAColumnWithoutWidthShownWhenItIsWidened)
{
    QWidget window;
    window.resize(480, 160);
    auto* g = new ui::FlexGrid(&window);
    g->setGeometry(0, 0, 480, 160);
    g->setFormatString(QStringLiteral("<# |<Code|<Kept|<Description"));
    g->setRows(3);
    g->setColWidth(2, 1);
    g->setColWidth(3, 2400);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // What the screen shows once the grid has done its delayed layout and painting.
    const auto onScreen = [&] {
        untilIdle();
        return shownOnScreen(window);
    };
    (void)onScreen();
    g->setTextMatrix(1, 2, QStringLiteral("AMOXICILLIN"));
    g->setTextMatrix(2, 2, QStringLiteral("KEPT"));
    g->setTextMatrix(1, 3, QStringLiteral("SYRUP 60 ML"));
    const QImage before = onScreen();
    ASSERT_FALSE(before.isNull());
    EXPECT_EQ(before, paintedAfresh(window));
    g->setColWidth(2, 1500);
    const QImage widened = onScreen();
    ASSERT_FALSE(widened.isNull());
    EXPECT_NE(widened, before);
    EXPECT_EQ(widened, paintedAfresh(window));
}

// Rows from a result read again, the same, with a text or a colour changed on
// screen or out of sight, scrolled, fewer: the screen shows what the grid,
// painted afresh, shows.
TEST(FlexGrid, RecordRowsReadAgainShowOnScreenAsTheGridPaintedAfresh)
{
    auto result = [](int count, std::set<int> otherSlips, QColor back = QColor()) {
        std::vector<QVariantList> records;
        for (int r = 0; r < count; ++r)
            records.push_back({QStringLiteral("NS"), QStringLiteral("301%1").arg(r),
                               otherSlips.count(r) ? QStringLiteral("C1067") : QStringLiteral("C1066")});
        db::Recordset rs({QStringLiteral("Dept"), QStringLiteral("Item"), QStringLiteral("Slip")}, std::move(records));
        return std::make_pair(std::move(rs), back);
    };
    QWidget window;
    window.resize(420, 200);
    window.move(400, 300); // away from the mouse
    auto* g = new ui::FlexGrid(&window);
    g->setGeometry(0, 0, 420, 200);
    g->setFixedCols(1);
    g->setFormatString(QStringLiteral(" |<Dept|<Item|<Slip"));
    for (int col = 1; col < 4; ++col)
        g->setColWidth(col, 1500);
    auto fill = [&](std::pair<db::Recordset, QColor> r) {
        const QColor back = r.second;
        g->setRecordRows(1, std::move(r.first), {}, [back](const db::Recordset&, int record) { return record == 14 ? back : QColor(); });
    };
    fill(result(40, {}));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    g->verticalScrollBar()->setValue(10);
    const auto onScreen = [&] {
        untilIdle();
        return shownOnScreen(window);
    };
    (void)onScreen();
    struct Case {
        const char* what;
        std::pair<db::Recordset, QColor> rows;
        std::function<void()> expect;
    };
    Case cases[] = {
        {"the same rows", result(40, {}), [] {}},
        {"a slip on screen", result(40, {12}), [&] { EXPECT_EQ(g->TextMatrix(13, 3), QStringLiteral("C1067")); }},
        {"a row's colour on screen", result(40, {12}, Qt::yellow), [] {}},
        {"a slip out of sight", result(40, {12, 35}, Qt::yellow),
         [&] { g->verticalScrollBar()->setValue(g->verticalScrollBar()->maximum()); }},
        {"a slip on screen, the list scrolled a row at once", result(40, {12, 30, 35}, Qt::yellow), [] {}},
        {"fewer rows", result(30, {12}), [] {}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        fill(std::move(c.rows));
        if (std::strstr(c.what, "scrolled a row at once"))
            g->verticalScrollBar()->setValue(g->verticalScrollBar()->value() - 1);
        (void)onScreen();
        c.expect();
        const QImage shown = onScreen();
        ASSERT_FALSE(shown.isNull());
        EXPECT_EQ(shown, paintedAfresh(window));
    }
}

} // namespace

// Rows given a colour or an underline at once look, and are repainted on
// screen, as the same rows given it cell by cell: every cell painted after a
// change by cells is painted after the change by rows too.
TEST(FlexGrid, RowsGivenALookAtOnceRepaintAsTheirCellsOneByOne)
{
    ui::FlexGrid byCells, byRows;
    Painted cellsPainted, rowsPainted;
    for (ui::FlexGrid* g : {&byCells, &byRows}) {
        g->resize(360, 160);
        g->setFixedCols(1);
        g->setFormatString(QStringLiteral(" |<Medicine|>Qty|<Dosage"));
        std::vector<ui::FlexGrid::DataRow> rows;
        for (int r = 0; r < 30; ++r)
            rows.push_back({{QStringLiteral("VANCOMYCIN %1").arg(r), QString::number(r), QStringLiteral("500 MG")}, {}, {}});
        g->setDataRows(1, rows);
        g->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(g));
        QApplication::processEvents();
    }
    byCells.viewport()->installEventFilter(&cellsPainted);
    byRows.viewport()->installEventFilter(&rowsPainted);
    auto eachCell = [&](int first, int last, const std::function<void(int, int)>& set) {
        for (int r = first; r <= last; ++r)
            for (int c = byCells.FixedCols(); c < byCells.Cols(); ++c)
                set(r, c);
    };
    const QColor red(Qt::red), text(Qt::black);
    struct Change {
        const char* what;
        std::function<void()> cells, rows;
    };
    const Change changes[] = {
        {"one row red", [&] { eachCell(2, 2, [&](int r, int c) { byCells.setCellForeColor(r, c, red); }); },
         [&] { byRows.setRowForeColor(2, red); }},
        {"every row one colour", [&] { eachCell(1, 30, [&](int r, int c) { byCells.setCellForeColor(r, c, text); }); },
         [&] { byRows.setRowsForeColor(1, 30, text); }},
        {"a row's back", [&] { eachCell(4, 4, [&](int r, int c) { byCells.setCellBackColor(r, c, Qt::yellow); }); },
         [&] { byRows.setRowBackColor(4, Qt::yellow); }},
        {"a row underlined", [&] { eachCell(3, 3, [&](int r, int c) { byCells.setCellFontUnderline(r, c, true); }); },
         [&] { byRows.setRowFontUnderline(3, true); }},
        {"a row out of sight", [&] { eachCell(28, 28, [&](int r, int c) { byCells.setCellForeColor(r, c, red); }); },
         [&] { byRows.setRowForeColor(28, red); }},
    };
    for (const Change& change : changes) {
        cellsPainted.region = rowsPainted.region = QRegion();
        change.cells();
        change.rows();
        QApplication::processEvents();
        if (std::strcmp(change.what, "a row out of sight") != 0) {
            EXPECT_FALSE(cellsPainted.region.isEmpty()) << change.what;
        }
        EXPECT_TRUE((cellsPainted.region - rowsPainted.region).isEmpty()) << change.what;
        const QImage a = byCells.grab().toImage(), b = byRows.grab().toImage();
        EXPECT_TRUE(a == b) << change.what;
        for (int r = 1; r <= 30; ++r)
            for (int c = 1; c < 4; ++c) {
                EXPECT_EQ(byCells.cellForeColor(r, c), byRows.cellForeColor(r, c)) << change.what;
                EXPECT_EQ(byCells.cellBackColor(r, c), byRows.cellBackColor(r, c)) << change.what;
            }
    }
    EXPECT_THROW(byRows.setRowForeColor(31, red), std::out_of_range);
    EXPECT_THROW(byRows.setRowsForeColor(1, 31, red), std::out_of_range);
    byRows.setRowsForeColor(5, 4, red); // no rows: nothing to do
}

// A row added under the last one, or the last one taken away, with the rows
// above written over or not: the screen then shows what a fresh painting of
// the grid shows, as it does when the rows added bring a scroll bar.
TEST(FlexGrid, RowsAddedOrTakenAtTheEndShowOnScreenAsTheGridPaintedAfresh)
{
    QWidget window;
    window.resize(480, 200);
    auto* g = new ui::FlexGrid(&window);
    g->setGeometry(0, 0, 480, 200);
    g->setFormatString(QStringLiteral("<# |<Code|<Item Description|>Quantity"));
    g->setColWidth(2, 3000);
    g->setRows(3);
    for (int r = 1; r < 3; ++r) {
        g->setTextMatrix(r, 0, QStringLiteral(" %1").arg(r));
        g->setTextMatrix(r, 2, QStringLiteral("AMOXICILLIN %1 MG").arg(r * 250));
    }
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto onScreen = [&] {
        untilIdle();
        return shownOnScreen(window);
    };
    (void)onScreen();
    const auto addRow = [&] {
        g->setRows(g->Rows() + 1);
        g->setTextMatrix(g->Rows() - 1, 0, QStringLiteral(" %1").arg(g->Rows() - 1));
        g->setTextMatrix(g->Rows() - 1, 2, QStringLiteral("PARACETAMOL DROPS"));
    };
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a row added", addRow},
        {"two rows added", [&] {
             addRow();
             addRow();
         }},
        {"the last row taken", [&] { g->setRows(g->Rows() - 1); }},
        // A line deleted from an entry grid: the lines below it move up a
        // row, and the last row goes.
        {"the first row's texts moved up, the last row taken", [&] {
             for (int r = 1; r + 1 < g->Rows(); ++r)
                 for (int c = 0; c < g->Cols(); ++c)
                     g->setTextMatrix(r, c, g->TextMatrix(r + 1, c));
             g->setRows(g->Rows() - 1);
         }},
        {"rows added past the bottom", [&] {
             for (int i = 0; i < 12; ++i)
                 addRow();
         }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        change();
        const QImage shown = onScreen();
        ASSERT_FALSE(shown.isNull());
        EXPECT_EQ(shown, paintedAfresh(window));
    }
    EXPECT_TRUE(g->verticalScrollBar()->isVisible());
}
