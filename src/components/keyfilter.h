#pragma once
// The key filter (kbFilter.KeyPress): what a typed character becomes in a
// code box or a numeric box, and the two ways windows apply it to a box.

#include <QChar>

class QLineEdit;
class QWidget;

namespace components {

class KeyPress {
public:
    // The typed character upper-cased (other characters unchanged).
    static QChar AllUppers(QChar c) { return c.toUpper(); }
    // True for a digit.
    static bool IsNumber(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
    // The keys a numeric box or column accepts: digits, ".", "/" and
    // backspace (character codes 46 to 57 and 8).
    static bool IsNumericEntry(QChar c) { return (c.unicode() >= 46 && c.unicode() <= 57) || c.unicode() == 8; }
};

// Every character typed into `box` (a line, plain-text or rich-text box) is
// upper-cased as it is typed.
void typeUpperCase(QWidget* box);
// Only the keys of KeyPress::IsNumericEntry reach `box`; every other
// character key, Enter included, is dropped.  Moving keys (arrows, Tab,
// Delete, Home, End) pass, and so does Esc, which closes the box's window.
void typeNumericOnly(QWidget* box);
// A character typed into `box` past `length` characters (its selection
// replaced counts as gone) is dropped.  Unlike a box's own maximum length, a
// text pasted whole is left whole, so that the box's rule refuses it rather
// than a cut number being taken for the one meant.
void typeAtMost(QLineEdit* box, int length);

} // namespace components
