#include "platform/boxedges.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOption>

namespace ui {

void BoxEdgeStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    // Many-line boxes, lists, grids and panels alike (a combo box's drop-down
    // has a frame of its own).
    if (element != PE_Frame || !widget || widget->inherits("QComboBoxPrivateContainer")
        || !qstyleoption_cast<const QStyleOptionFrame*>(option)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // The shade Fusion gives a box's edge: its outline (the window's colour
    // darkened by 40 %) lightened by 8 %.
    const QColor edge = option->palette.window().color().darker(140).lighter(108);
    const QRect r = option->rect;
    painter->fillRect(QRect(r.left(), r.top(), r.width(), 1), edge);
    painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), edge);
    painter->fillRect(QRect(r.left(), r.top() + 1, 1, r.height() - 2), edge);
    painter->fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 2), edge);
}

void useBoxEdgeStyle()
{
    QApplication::setStyle(new BoxEdgeStyle());
}

} // namespace ui
