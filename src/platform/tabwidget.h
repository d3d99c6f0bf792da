#pragma once
// A tab widget that paints itself again only when its drawing changes.
//
// A stock tab widget lays its tab bar and pages out again at every layout
// request it is sent (a page's layout activated, a button polished on it)
// and repaints itself whole each time, with everything on the page shown,
// although the tab bar and the page stand where they stood and the frame
// looks as it looked.  This one skips such a request: when the frame it
// would draw is the one it drew last and its tab bar and pages already stand
// where they would be put, it only passes the change of its size hints on.
// Any other request (a tab added, renamed or chosen, another style, font or
// size) is laid out and painted as a stock tab widget does.

#include <QStyleOptionTabWidgetFrame>
#include <QTabWidget>

namespace ui {

class TabWidget : public QTabWidget {
public:
    explicit TabWidget(QWidget* parent = nullptr);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // Whether a layout request would leave everything as it stands.
    bool laidOutAsBefore() const;
    QStyleOptionTabWidgetFrame frame() const;

    QStyleOptionTabWidgetFrame m_laidOut; // the frame of the last lay-out
    QStyleOptionTabWidgetFrame m_painted; // the frame last painted
    bool m_hasLaidOut = false, m_hasPainted = false;
};

} // namespace ui
