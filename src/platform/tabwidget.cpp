/*
 * Compares the frame of the last layout and of the last paint with the frame the widget would have
 * now, and so decides whether a layout request needs work. The resize and layout paths in
 * resizeEvent() and event() fill m_laidOut, paintEvent() fills m_painted, and laidOutAsBefore()
 * reads both. A record must be taken before the base class acts, or the next comparison has
 * nothing true to go by.
 */
#include "platform/tabwidget.h"

#include <QEvent>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>

namespace ui {

namespace {

// The same places for the tab bar and the pages.
bool samePlaces(const QStyleOptionTabWidgetFrame& a, const QStyleOptionTabWidgetFrame& b)
{
    // The two corner widget sizes count too, since they take room from the tab bar.
    return a.rect == b.rect && a.direction == b.direction && a.fontMetrics.height() == b.fontMetrics.height()
           && a.lineWidth == b.lineWidth && a.midLineWidth == b.midLineWidth && a.shape == b.shape
           && a.tabBarSize == b.tabBarSize && a.rightCornerWidgetSize == b.rightCornerWidgetSize
           && a.leftCornerWidgetSize == b.leftCornerWidgetSize && a.tabBarRect == b.tabBarRect
           && a.selectedTabRect == b.selectedTabRect;
}

// The same places and the same look.
bool sameFrame(const QStyleOptionTabWidgetFrame& a, const QStyleOptionTabWidgetFrame& b)
{
    return samePlaces(a, b) && a.state == b.state && a.palette == b.palette;
}

} // namespace

TabWidget::TabWidget(QWidget* parent) : QTabWidget(parent) {}

QStyleOptionTabWidgetFrame TabWidget::frame() const
{
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    return option;
}

bool TabWidget::laidOutAsBefore() const
{
    // Without one layout made while visible and one paint, there is nothing to compare with.
    if (!isVisible() || !m_hasLaidOut || !m_hasPainted || cornerWidget(Qt::TopLeftCorner)
        || cornerWidget(Qt::TopRightCorner))
        return false;
    const QStyleOptionTabWidgetFrame option = frame();
    if (!samePlaces(option, m_laidOut) || !sameFrame(option, m_painted))
        return false;
    auto* stack = findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly);
    // Equal frames do not prove that the children stayed put, so their real geometry is checked
    // against the style's.
    return stack && tabBar()->geometry() == style()->subElementRect(QStyle::SE_TabWidgetTabBar, &option, this)
           && stack->geometry() == style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this);
}

bool TabWidget::event(QEvent* e)
{
    if (e->type() == QEvent::LayoutRequest) {
        if (laidOutAsBefore()) {
            // What a lay-out does besides placing and painting: the size
            // hints passed on to the window's layout.
            updateGeometry();
            // Goes past QTabWidget::event(), which would lay out and repaint.
            return QWidget::event(e);
        }
        m_laidOut = frame();
        m_hasLaidOut = isVisible();
    }
    return QTabWidget::event(e);
}

void TabWidget::resizeEvent(QResizeEvent* e)
{
    m_laidOut = frame();
    m_hasLaidOut = isVisible();
    QTabWidget::resizeEvent(e);
}

void TabWidget::paintEvent(QPaintEvent* e)
{
    m_painted = frame();
    m_hasPainted = true;
    QTabWidget::paintEvent(e);
}

} // namespace ui
