#pragma once
// Many-line boxes whose text is laid out when the box is next drawn.
//
// A box that shows a stored text (a diagnosis, a complaint) is filled on
// every patient loaded, while most of the time it is not even on screen.  The
// text goes into the box at once (toPlainText(), document() and every reader
// see it straight away); only the laying out of the lines, which is most of
// the work, waits until the box is drawn, shown, resized, touched by the
// nurse, or its window is about to be drawn.  The box then takes its text the
// ordinary way, so that what it shows, its scroll bars and its cursor are
// those of a box filled through setBoxText.

#include <QString>

class QPlainTextEdit;

namespace ui {

// Lets `box` lay out a text shown through setBoxTextLaidOutLater when it is
// next drawn.  Called once, right after the box is made.
void layOutWhenDrawn(QPlainTextEdit* box);

// Shows a text as stored (whatever its breaks) in the box, as setBoxText
// does; a box made ready by layOutWhenDrawn lays it out when next drawn.
void setBoxTextLaidOutLater(QPlainTextEdit* box, const QString& text);

// True while `box` holds a text not yet laid out.
bool awaitsLayout(const QPlainTextEdit* box);

} // namespace ui
