#pragma once
// The rule of a box: what each character the nurse puts into it becomes (the
// key rule: upper case, digits only, ...) and the most characters it holds.
//
// One place applies it to everything the nurse puts in: a key typed, a text
// pasted (Ctrl+V, Shift+Insert, the box's menu, the middle button), dropped,
// or put back by undo.  A paste therefore never carries what the keys cannot,
// and a box never holds more than its maximum.  A paste is known by the way
// it came (PasteScope), never by how much it changed the box's text: "37,5"
// pasted over "37.5" is a paste, not a "," typed.  Lengths count characters as
// the nurse sees them: an emoji, two halves in a QString, is one character
// and is never cut in two (half of one is stored as "?").
//
// What the program writes into a box (setText, setPlainText, clear) is the
// program's own text and stays whole; so does the text around what the nurse
// put in.
//
// A one-line box (every QLineEdit, the entry grids' editors among them)
// holds one line: a line break or a tab put in becomes a blank, and a line
// break at either end of a paste is left out ("AB\tCD\nEF\n" is put in as
// "AB CD EF").  It holds so for every one-line box of the program, with or
// without a rule of its own (applyBoxRules).
//
//   ui::keepRule(txtTank, {.key = ui::numericKey});
//   ui::keepRule(txtRemarks, {.key = ui::upperKey, .maxLength = 100});

#include <QChar>
#include <QPointer>
#include <QString>
#include <functional>

class QEvent;
class QLineEdit;
class QObject;
class QPlainTextEdit;
class QTextEdit;

namespace ui {

struct BoxRule {
    // What a character becomes; a null QChar drops it.  Unset: every
    // character as it comes.
    std::function<QChar(QChar)> key = {};
    // The most characters the box holds; 0: no limit.
    int maxLength = 0;
    // A paste (of one character or many) is left as it is, neither filtered
    // nor cut: in a number box whose Enter refuses a text that is not a
    // number of the box's size, so that a cut or filtered paste ("1,5"
    // become "15") is never taken for the number meant.
    bool pasteWhole = false;
    // A line break counts as two characters, as it is stored (CR LF).
    bool lineBreakIsTwo = false;
    // One line: a line break or a tab put in becomes a blank (see above).
    // Every QLineEdit keeps it, whatever its rule says.
    bool oneLine = false;
};

// The key rules of the program's boxes.
// Digits, ".", "/" and backspace (the numeric boxes and columns).
QChar numericKey(QChar c);
// The character in upper case.
QChar upperKey(QChar c);

// Characters, a pair of UTF-16 halves counting as one.
int characterCount(const QString& s);
// The first `n` characters of `s`, never half of one.
QString leftCharacters(const QString& s, int n);

// How an edit came: typed (a key, an input method), or pasted (a paste key,
// the box's menu, the middle button, a drop; and undo or redo, which put
// back what the box held before).
enum class PutIn { Typed, Pasted };

// The text a box holds after an edit of the nurse's turned `before` into
// `after`: the characters put in go through the rule's key one by one, and
// as many of them as the maximum length leaves room for are kept; the text
// around them stays as it was.  A paste into a box whose rule leaves pastes
// whole is kept as it came.  With `cursor`, the caret after them.
QString ruledEdit(const QString& before, const QString& after, const BoxRule& rule, PutIn how, int* cursor = nullptr);

// `text`, put into a one-line box: each line break (CR LF, CR or LF) and
// each tab a blank, the line breaks at either end left out.
QString oneLineText(const QString& text);

// Keeps a box to its rule from now on.  `rule` is asked at each edit, for a
// box whose rule changes (the entry grid's editor, column by column).
void keepRule(QLineEdit* box, BoxRule rule);
void keepRule(QLineEdit* box, std::function<BoxRule()> rule);
void keepRule(QPlainTextEdit* box, BoxRule rule);
void keepRule(QTextEdit* box, BoxRule rule);

// The rules every box of the program keeps, whatever window it is in.  The
// program's application object hands each event to it before the event is
// delivered (app/errors.h); true when the event goes no further.
// - A paste with nothing to paste leaves a many-line box as it was, whichever
//   way it comes: Ctrl+V, Shift+Insert, the box's menu or the middle button.
//   Qt's own paste fails on a clipboard that offers nothing at all (a
//   workstation where nothing was copied since it started) and ends the
//   program; a paste goes on only when the clipboard offers a text.
// - A one-line box that has no rule of its own is given one as it first
//   takes the focus or a drag: it holds one line.
bool applyBoxRules(QObject* receiver, QEvent* event);

// Open while an event that pastes into a box is delivered (a paste key,
// Shift+Insert, the middle button, a drop; undo and redo put back): what
// the box takes meanwhile is a paste.  The program's application object
// opens one around every event it delivers; the box's menu marks its own
// Paste, Undo and Redo.
class PasteScope {
public:
    PasteScope(QObject* receiver, QEvent* event);
    ~PasteScope();
    PasteScope(const PasteScope&) = delete;
    PasteScope& operator=(const PasteScope&) = delete;

private:
    QPointer<QObject> m_before;
    bool m_open = false;
};

} // namespace ui
