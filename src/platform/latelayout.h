#pragma once
// Boxes whose text is laid out when the box is next drawn.
//
// A box that shows a stored text (a name, a diagnosis, a complaint) is filled
// on every patient loaded, while many of them are not on screen at the time.
// The text goes into the box at once (text(), toPlainText(), document() and
// every reader see it straight away); only the laying out of the text, which
// is most of the work, waits until the box is drawn, shown, resized, touched
// by the nurse, or its window is about to be drawn while the box is on
// screen.  What the box then shows is what a box filled the ordinary way
// shows.

#include <QString>

class QLineEdit;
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

// The same for a one-line box: made ready once, right after it is made; its
// text set through setTextLaidOutLater is its text() at once (with the
// cursor where setText leaves it), and laid out when the box is next drawn.
// A box not made ready, or that hides its text (a password), takes it
// through setText.
void layOutWhenDrawn(QLineEdit* box);
void setTextLaidOutLater(QLineEdit* box, const QString& text);
// The same, shown from its start (a text longer than the box shows its
// beginning): as setTextLaidOutLater then setCursorPosition(0).  A box that
// shows this very text from its start already is left as it is.
void setTextFromStartLaidOutLater(QLineEdit* box, const QString& text);
bool awaitsLayout(const QLineEdit* box);

} // namespace ui
