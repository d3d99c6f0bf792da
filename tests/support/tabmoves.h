#pragma once
// The tabs a nurse reaches with the tab bar's own moves: from every tab she
// can select, Ctrl+Tab, Ctrl+Shift+Tab, the arrow keys on the tab bar and
// the wheel over it, each way.

#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>
#include <set>

namespace testsupport {

// The tabs shown: the ones a nurse may click.
inline std::set<int> shownTabs(const QTabWidget* tabs)
{
    std::set<int> shown;
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->isTabVisible(i) && tabs->isTabEnabled(i))
            shown.insert(i);
    return shown;
}

// Every tab one move takes `tabs` to from a tab shown; the current tab is
// put back at the end.
inline std::set<int> tabsReachedByMoves(QTabWidget* tabs)
{
    const int start = tabs->currentIndex();
    QTabBar* bar = tabs->tabBar();
    const auto wheel = [bar](int delta) {
        const QPointF at = QRectF(bar->rect()).center();
        QWheelEvent e(at, bar->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
        QApplication::sendEvent(bar, &e);
    };
    std::set<int> reached;
    for (int from : shownTabs(tabs)) {
        for (int move = 0; move < 6; ++move) {
            tabs->setCurrentIndex(from);
            switch (move) {
            case 0: QTest::keyClick(tabs, Qt::Key_Tab, Qt::ControlModifier); break;
            case 1: QTest::keyClick(tabs, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier); break;
            case 2: QTest::keyClick(bar, Qt::Key_Right); break;
            case 3: QTest::keyClick(bar, Qt::Key_Left); break;
            case 4: wheel(-120); break;
            default: wheel(120); break;
            }
            reached.insert(tabs->currentIndex());
        }
    }
    tabs->setCurrentIndex(start);
    return reached;
}

} // namespace testsupport
