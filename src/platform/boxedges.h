#pragma once
// The edges of the many-line text boxes, the lists, the grids and the
// panels, whole at every scale of the screen.

#include <QProxyStyle>

namespace ui {

// The program's style: the application's own (Fusion), except that the edge
// of a many-line box (QPlainTextEdit, QTextEdit), a list, a grid or a panel
// (any styled frame) is filled inside it, one point wide, as four strips.  Fusion strokes it as a rectangle whose line is
// centred on the box's outer row and column of points: on a screen scaled by
// a fraction (150 %) a point spans one and a half pixels, and each side of
// that line falls, by where the box stands, outside the box (cut off) or under
// its text area and scroll bars (painted over), so that a side goes missing.
// A strip filled inside the box always keeps a pixel of its own; at a whole
// scale it covers the very pixels the stroke did.
class BoxEdgeStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

// Makes BoxEdgeStyle the application's style.  Run once at start-up, after the
// application object is made and before any window.
void useBoxEdgeStyle();

} // namespace ui
