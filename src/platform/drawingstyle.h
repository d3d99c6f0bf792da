#pragma once
// The application's style, with some of its drawings made faster for the
// widgets given it, pixel for pixel the same:
// - scroll bars of long lists keep their drawings: a bar painted again as it
//   was (the window shown again, its tab chosen again, the list reloaded to
//   the same length) is copied from its last drawing instead of drawn afresh
//   (only an opaque drawing is kept, so the copy gives the very same pixels);
// - a line edit's panel (its ground and rounded frame) is drawn once for each
//   size and look, and copied from there (on a shaded ground, a smoothed
//   corner pixel may blend one colour level off);
// - a tab widget's frame is drawn in bands a few lines high, which keeps the
//   painter from handing each of its tall fills to a pool of threads;
// - a group box's or a list's frame is drawn once for each size and look, and
//   laid over from there: only the strips of it that are not clear, a few
//   lines high, those of one opaque colour filled with it;
// - an item's text (a label's, a button's, a group box's title) on a single
//   line is laid out once for its font and drawn from that layout, as the
//   painter would draw it in its rectangle;
// - a tab widget given that style is laid out and repainted whole only when
//   its tab bar, its corner widgets or its size hints change, not whenever a
//   label on one of its pages takes another text.

#include <QString>

class QAbstractScrollArea;
class QColor;
class QGroupBox;
class QStyle;
class QTabWidget;
class QWidget;

namespace ui {

// That style (one per application style); none under an application style
// sheet.
QStyle* drawingStyle();

// Gives both scroll bars of `area` that style, where there is one and the
// list is not drawn under a style sheet.
void keepScrollBarDrawings(QAbstractScrollArea* area);

// Gives the list itself (its frame; not its viewport) that style, where there
// is one and the list is not drawn under a style sheet.
void keepFrameDrawing(QAbstractScrollArea* area);

// Gives the tab widget itself (not its pages) that style, where there is one.
void drawFrameInBands(QTabWidget* tabs);

// Gives `list` the look a grid of that style keeps in an inactive window:
// its selection in the active highlight, and no whole repaint each time its
// window is activated or deactivated.
void keepLookWhenInactive(QAbstractScrollArea* list);

// A tab of `tabs` enabled or disabled, shown or hidden, as QTabWidget's own
// calls do it, but only when it stands otherwise: Qt lays the tabs out again
// and repaints them, with every page's frame, at each call, whatever the tab
// was (a window that hides a tab each time it reads a stay repainted whole).
void setTabEnabled(QTabWidget* tabs, int index, bool enabled);
void setTabVisible(QTabWidget* tabs, int index, bool visible);

// Gives the tab widgets (themselves, not their pages), the group boxes, the
// line edits, the labels and the push buttons of `window` made so far that
// style, where there is one; any of them with a style of its own, or drawn
// under a style sheet, keeps it.  A window made anew at each opening calls
// it at the end of its constructor, so that each opening copies those
// drawings from what earlier openings drew.
void drawFramesFaster(QWidget* window);

// A group box's caption in `colour`, and bold and in `family` when asked,
// as a style sheet on the box would draw it, the box keeping its own font
// for what it holds: drawn by that style (the box is given it), so that what
// the box holds is not drawn under a style sheet; by that style sheet where
// there is no such style.
void setCaption(QGroupBox* box, const QColor& colour, bool bold = false, const QString& family = QString());

// Every caption set by its style sheet, to compare against.
void captionsThroughStyleSheets(bool on);

// Every such drawing made by the application's style itself, to compare
// against.
void drawStyleAfresh(bool on);

} // namespace ui
