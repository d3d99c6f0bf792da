// A list's plain lines painted from their kept layouts look as the item
// delegate and the style draw them.

#include "platform/linesdelegate.h"
#include "platform/itemtext.h"

#include <QHeaderView>
#include <QPixmap>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include "samepixels.h"

namespace {

// A list of notices as a window shows one: a picture in the first column,
// names long enough to be cut short, a right-aligned column, an empty cell;
// painted filled, with a row selected, a current row focused, narrower,
// scrolled, unfocused and disabled, and in a second list of the same lines.
TEST(KeptLinesDelegate, LinesLookAsTheDelegateDrawsThem)
{
    QPixmap dot(16, 16);
    dot.fill(QColor(255, 176, 0));
    auto fill = [&](QStandardItemModel& model) {
        model.setColumnCount(4);
        model.setHorizontalHeaderLabels({QStringLiteral("Patient"), QStringLiteral("Room"), QStringLiteral("Adm. #"),
                                         QStringLiteral("Notice Time")});
        for (int r = 0; r < 40; ++r) {
            QList<QStandardItem*> row;
            row << new QStandardItem(QIcon(dot), QStringLiteral("DELA CRUZ-SANTIAGO ,MARIA CRISTINA ANGELICA %1").arg(r));
            row << new QStandardItem(r % 5 == 2 ? QString() : QStringLiteral("NIC-%1").arg(r % 9, 2, 10, QLatin1Char('0')));
            auto* number = new QStandardItem(QStringLiteral("26110%1").arg(r, 2, 10, QLatin1Char('0')));
            number->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            row << number;
            row << new QStandardItem(QStringLiteral("12/%1/2026 %2:15 PM").arg(1 + r % 28).arg(1 + r % 12));
            model.appendRow(row);
        }
    };
    auto view = [&](QTreeView& v, QStandardItemModel& model) {
        v.setModel(&model);
        v.setRootIsDecorated(false);
        v.setAllColumnsShowFocus(true);
        v.setUniformRowHeights(true);
        v.setItemDelegate(new ui::KeptLinesDelegate(&v));
        v.header()->resizeSection(0, 220);
        v.resize(560, 260);
        v.show();
        return QTest::qWaitForWindowExposed(&v);
    };
    QStandardItemModel model;
    fill(model);
    QTreeView list;
    ASSERT_TRUE(view(list, model));
    auto same = [&](QWidget& w, const char* state) { expectPaintedAsAfresh(w, ui::paintItemsThroughDelegate, state); };
    same(list, "filled");
    list.selectionModel()->select(model.index(3, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    same(list, "a row selected");
    list.setFocus();
    list.setCurrentIndex(model.index(5, 2));
    same(list, "a current row, focused");
    list.header()->resizeSection(0, 90);
    list.header()->resizeSection(3, 60);
    same(list, "columns narrowed: texts cut short");
    list.verticalScrollBar()->setValue(12);
    same(list, "scrolled");
    list.clearFocus();
    same(list, "unfocused");
    list.setEnabled(false);
    same(list, "disabled");

    QStandardItemModel again;
    fill(again);
    QTreeView other;
    ASSERT_TRUE(view(other, again));
    same(other, "another list of the same lines");
}

} // namespace
