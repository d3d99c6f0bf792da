// Every list a nurse meets, in every window and on every page, keeps its
// headings (the grid's fixed rows) in place while its rows scroll: scrolled,
// it shows the same headings at its top as unscrolled, and a row brought
// into sight, or asked for at the top, stands below them, never under them.

#include "platform/flexgrid.h"
#include "support/windowwalk.h"

#include <QImage>
#include <QScrollBar>
#include <set>

namespace {

class ListHeadings : public WindowWalkTest {
protected:
    // The lists seen scrolled, as "window/list".
    std::set<QString> lists;

    void lookAt(QWidget& window)
    {
        const QString what = window.objectName();
        lookAtLists(window, what);
        testsupport::eachOtherTabPage(window, [this] { settle(); },
                                      [&](const QString& tab) { lookAtLists(window, what + QStringLiteral(" / ") + tab); });
    }

    void lookAtLists(QWidget& window, const QString& what)
    {
        for (ui::FlexGrid* g : window.findChildren<ui::FlexGrid*>()) {
            if (!g->isVisible() || g->FixedRows() < 1 || g->Rows() <= g->FixedRows())
                continue;
            const int height = g->fixedRowsHeight();
            if (height <= 0 || height >= g->viewport()->height())
                continue;
            lists.insert(window.objectName() + QLatin1Char('/') + g->objectName());
            SCOPED_TRACE((what + QStringLiteral(": ") + g->objectName()).toStdString());
            // Rows enough to scroll the list by many rows.
            const int rows = g->Rows();
            g->setRows(rows + 60);
            QScrollBar* bar = g->verticalScrollBar();
            bar->setValue(bar->minimum());
            untilIdle();
            const QRect area = g->viewport()->geometry();
            const QRect band(area.topLeft(), QSize(area.width(), height));
            const QImage unscrolled = g->grab(band).toImage();
            for (const bool toEnd : {false, true}) {
                bar->setValue(toEnd ? bar->maximum() : bar->minimum() + 3);
                untilIdle();
                ASSERT_GT(bar->value(), bar->minimum());
                EXPECT_TRUE(g->grab(band).toImage() == unscrolled)
                    << "the headings scrolled away " << (toEnd ? "at the end" : "a few rows down");
            }
            // A row brought into sight from below them, or asked for at the top.
            const int row = g->FixedRows() + 3;
            const int col = std::max(0, g->currentColumn());
            // (Rows taller than the headings leave a sliver of the row above.)
            const auto justBelow = [&](int r) {
                const int at = g->rowViewportPosition(r);
                return at >= height && at < height + g->rowHeight(r);
            };
            g->scrollTo(g->model()->index(row, col));
            untilIdle();
            EXPECT_TRUE(justBelow(row)) << "a row brought into sight stands at " << g->rowViewportPosition(row);
            g->scrollTo(g->model()->index(row + 20, col), QAbstractItemView::PositionAtTop);
            untilIdle();
            EXPECT_TRUE(justBelow(row + 20)) << "a row asked for at the top stands at " << g->rowViewportPosition(row + 20);
            bar->setValue(bar->minimum());
            g->setRows(rows);
            untilIdle();
        }
    }

    void workAreaWindow(QMdiSubWindow& sub) override { lookAt(*sub.widget()); }
    void ownWindow(QWidget& window) override { lookAt(window); }
};

TEST_F(ListHeadings, EveryListKeepsItsHeadingsInPlaceWhileItsRowsScroll)
{
    main->show();
    walk();
    // Among them the lists a shift found their headings scrolled away in.
    for (const char* list : {"frmCharge/mshflexList", "frmRecievable/mshflexList", "frmFinal/mshflexProcessed_3"})
        EXPECT_TRUE(lists.count(QLatin1String(list))) << list;
}

} // namespace
