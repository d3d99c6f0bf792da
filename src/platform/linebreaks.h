#pragma once
// Line breaks of the many-line boxes.  The hospital's records hold a line
// break as CR LF, which every window that reads them expects; a box shows it
// as one break.  Every many-line box that hands its text on (to the database
// or to another window) reads it through boxText, and shows a stored text
// through setBoxText.

#include <QString>

class QPlainTextEdit;

namespace ui {

// `text` with every line break (CR LF, a lone CR or a lone LF) written LF, as
// a box holds it.
QString lfText(const QString& text);
// `text` with every line break (CR LF, a lone CR or a lone LF) written CR LF.
QString crLfText(const QString& text);
// The box's text as the records hold it (CR LF breaks).
QString boxText(const QPlainTextEdit* box);
// Shows a text as stored (whatever its breaks) in the box.
void setBoxText(QPlainTextEdit* box, const QString& text);

} // namespace ui
