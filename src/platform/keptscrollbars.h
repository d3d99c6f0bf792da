#pragma once
// Scroll bars of long lists, drawn by the application's style, whose drawings
// are kept: a bar painted again as it was (the window shown again, its tab
// chosen again, the list reloaded to the same length) is copied from its last
// drawing instead of drawn afresh.  Only an opaque drawing is kept, so the
// copy gives the very same pixels.

class QAbstractScrollArea;
class QStyle;

namespace ui {

// The style those bars take (one per application style); none under an
// application style sheet.
QStyle* keptScrollBarStyle();

// Gives both scroll bars of `area` that style, where there is one.
void keepScrollBarDrawings(QAbstractScrollArea* area);

// Every bar drawn afresh by the application's style, to compare against.
void drawScrollBarsAfresh(bool on);

} // namespace ui
