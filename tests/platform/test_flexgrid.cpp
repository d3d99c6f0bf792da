// The flex grid's cells: sizes, fixed cells, colours and the one-pass fill.

#include "platform/flexgrid.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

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

} // namespace
