#pragma once
// The key filter (kbFilter.KeyPress): what a typed character becomes in a
// code box or a numeric box, and the ways windows apply it to a box.  Each
// way keeps the box to one rule (platform/boxrule.h), so that a text pasted
// into the box meets the key rule and the length as typed text does.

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

// Every character put into `box` (a line, plain-text or rich-text box) is
// upper-cased; with `maxLength`, the box holds at most that many characters.
void typeUpperCase(QWidget* box, int maxLength = 0);
// Only the characters of KeyPress::IsNumericEntry reach `box`, and Enter is
// dropped.  Moving keys (arrows, Tab, Delete, Home, End) pass, and so does
// Esc, which closes the box's window.  With `maxLength`, the box holds at
// most that many characters, typed or pasted.  With `pasteWhole`, a paste is
// left as it is for the box's own number check to refuse whole.
void typeNumericOnly(QLineEdit* box, int maxLength = 0, bool pasteWhole = false);
// `box` (a line, plain-text or rich-text box) holds at most `length`
// characters, typed or pasted.
void typeAtMost(QWidget* box, int length);

} // namespace components
