#include "platform/boxrule.h"

#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QValidator>

#include <algorithm>
#include <utility>
#include <vector>

namespace ui {

QChar numericKey(QChar c)
{
    const ushort u = c.unicode();
    return u == 8 || u == '.' || u == '/' || (u >= '0' && u <= '9') ? c : QChar();
}

QChar upperKey(QChar c) { return c.toUpper(); }

int characterCount(const QString& s)
{
    int n = 0;
    for (qsizetype i = 0; i < s.size(); ++i, ++n)
        if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate())
            ++i;
    return n;
}

QString leftCharacters(const QString& s, int n)
{
    qsizetype i = 0;
    for (int taken = 0; taken < n && i < s.size(); ++taken)
        i += s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate() ? 2 : 1;
    return s.left(i);
}

namespace {

// Characters as the rule counts them.
int counted(const QString& s, const BoxRule& rule)
{
    return characterCount(s) + (rule.lineBreakIsTwo ? static_cast<int>(s.count(QLatin1Char('\n'))) : 0);
}

// The first characters of `s` that `room` holds, as the rule counts them.
QString leftCounted(const QString& s, int room, const BoxRule& rule)
{
    qsizetype i = 0;
    while (i < s.size()) {
        const bool pair = s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate();
        const int size = rule.lineBreakIsTwo && s[i] == QLatin1Char('\n') ? 2 : 1;
        if (room < size)
            break;
        room -= size;
        i += pair ? 2 : 1;
    }
    return s.left(i);
}

// The characters put in, through the key rule.
QString keyed(const QString& in, const BoxRule& rule)
{
    if (!rule.key)
        return in;
    QString out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        const QChar c = in[i];
        if (c.isHighSurrogate() && i + 1 < in.size() && in[i + 1].isLowSurrogate()) {
            // A character beyond the first plane goes whole or not at all.
            if (!rule.key(c).isNull())
                out += in.mid(i, 2);
            ++i;
            continue;
        }
        const QChar k = rule.key(c);
        if (!k.isNull())
            out += k;
    }
    return out;
}

// The box a paste is being delivered to (PasteScope), on the program's one
// user-interface thread.
QPointer<QObject>& pastingInto()
{
    static QPointer<QObject> box;
    return box;
}

// The whole text that paste puts in, where it is known (the clipboard's,
// the selection's, a drop's); empty for undo and redo.
QString& pastedText()
{
    static QString text;
    return text;
}

PutIn putIn(const QObject* box) { return box && pastingInto() == box ? PutIn::Pasted : PutIn::Typed; }

// ruledEdit, with the whole text pasted where it is known.
QString ruledLineEdit(const QString& before, const QString& after, const BoxRule& rule, PutIn how, const QString& pasted,
                      int* cursor);

// `box` marked as pasted into, with `text`, while it lives.
class Marked {
public:
    Marked(QObject* box, const QString& text) : m_before(pastingInto()), m_text(pastedText())
    {
        pastingInto() = box;
        pastedText() = text;
    }
    ~Marked()
    {
        pastingInto() = m_before;
        pastedText() = m_text;
    }
    Marked(const Marked&) = delete;
    Marked& operator=(const Marked&) = delete;

private:
    QPointer<QObject> m_before;
    QString m_text;
};

// `inserted` between `kept` characters, ruled.
QString ruled(const QString& inserted, int kept, const BoxRule& rule, PutIn how)
{
    if (inserted.isEmpty())
        return inserted;
    const QString line = rule.oneLine ? oneLineText(inserted) : inserted;
    // Known by how it came: a paste one character away from the box's text
    // ("37,5" over "37.5") is as much a paste as a long one, and filtered it
    // would be stored as another number ("375").
    if (rule.pasteWhole && how == PutIn::Pasted)
        return line;
    QString out = keyed(line, rule);
    if (rule.maxLength > 0)
        out = leftCounted(out, std::max(0, rule.maxLength - kept), rule);
    return out;
}

// A character typed: dropped, or typed as what the key rule makes of it,
// before the box sees it; and none past the maximum length.
class KeyRule : public QObject {
public:
    KeyRule(QWidget* box, std::function<BoxRule()> rule, std::function<QString()> kept)
        : QObject(box), m_rule(std::move(rule)), m_kept(std::move(kept))
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->text();
        // A shortcut (Ctrl+V, but AltGr, which is Ctrl+Alt, types) is no character.
        const Qt::KeyboardModifiers m = k->modifiers();
        if (((m & Qt::ControlModifier) && !(m & Qt::AltModifier)) || (m & Qt::MetaModifier))
            return false;
        // Moving keys, Backspace, Enter, Tab and Delete type no character.
        if (t.size() != 1 || t[0].unicode() < 0x20 || t[0].unicode() == 0x7F || k->key() == Qt::Key_Tab
            || k->key() == Qt::Key_Backtab)
            return false;
        const BoxRule rule = m_rule();
        const QChar c = rule.key ? rule.key(t[0]) : t[0];
        if (c.isNull())
            return true;
        if (rule.maxLength > 0 && counted(m_kept(), rule) >= rule.maxLength)
            return true;
        if (c == t[0])
            return false;
        // The box receives the key as the rule makes it.
        QKeyEvent made(QEvent::KeyPress, k->key(), k->modifiers(), QString(c), k->isAutoRepeat(), k->count());
        QCoreApplication::sendEvent(watched, &made);
        return true;
    }

private:
    std::function<BoxRule()> m_rule;
    std::function<QString()> m_kept; // the text a character typed now would join
};

QString withoutSelection(const QString& text, int start, int length)
{
    return start < 0 ? text : QString(text).remove(start, length);
}

class LineRule : public QValidator {
public:
    LineRule(QLineEdit* box, std::function<BoxRule()> rule)
        : QValidator(box), m_box(box), m_rule(std::move(rule)), m_last(box->text())
    {
        connect(box, &QLineEdit::textChanged, this, [this](const QString& t) { m_last = t; });
    }

    State validate(QString& input, int& pos) const override
    {
        // Setting a text clears the box's modified flag before the box asks:
        // the program's own text stays whole.
        if (!m_box || !m_box->isModified())
            return Acceptable;
        BoxRule rule = m_rule();
        rule.oneLine = true;
        int cursor = pos;
        const PutIn how = putIn(m_box);
        const QString out = ruledLineEdit(m_last, input, rule, how, how == PutIn::Pasted ? pastedText() : QString(), &cursor);
        if (out != input) {
            input = out;
            pos = cursor;
        }
        return Acceptable;
    }

private:
    QPointer<QLineEdit> m_box;
    std::function<BoxRule()> m_rule;
    QString m_last; // the text before the edit being checked
};

class DocumentRule : public QObject {
public:
    DocumentRule(QWidget* box, QTextDocument* document, BoxRule rule) : QObject(box), m_box(box), m_rule(std::move(rule))
    {
        connect(document, &QTextDocument::contentsChange, this,
                [this, document](int at, int, int added) { changed(document, at, added); });
    }

private:
    void changed(QTextDocument* doc, int at, int added)
    {
        // Setting a text (setPlainText, clear) turns the undo steps off
        // while it writes: the program's own text stays whole.
        if (m_busy || added <= 0 || !doc->isUndoRedoEnabled())
            return;
        const int end = std::min(at + added, doc->characterCount() - 1);
        if (end <= at)
            return;
        QTextCursor c(doc);
        c.setPosition(at);
        c.setPosition(end, QTextCursor::KeepAnchor);
        QString inserted = c.selectedText();
        inserted.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        QString whole = doc->toPlainText();
        const int kept = counted(whole.left(at), m_rule) + counted(whole.mid(end), m_rule);
        const QString out = ruled(inserted, kept, m_rule, putIn(m_box));
        if (out == inserted)
            return;
        m_busy = true;
        c.joinPreviousEditBlock();
        c.insertText(out);
        c.endEditBlock();
        m_busy = false;
    }

    QPointer<QWidget> m_box;
    BoxRule m_rule;
    bool m_busy = false;
};

} // namespace

QString ruledEdit(const QString& before, const QString& after, const BoxRule& rule, PutIn how, int* cursor)
{
    return ruledLineEdit(before, after, rule, how, QString(), cursor);
}

namespace {

QString ruledLineEdit(const QString& before, const QString& after, const BoxRule& rule, PutIn how, const QString& pasted,
                      int* cursor)
{
    // A paste whose whole text is known is found whole in the new text,
    // between what was there before: only then do its line breaks count
    // where they stand in it ("37\n5" over "37.5" is a line break within
    // a paste, not one at its end).
    if (!pasted.isEmpty()) {
        for (qsizetype at = after.indexOf(pasted); at >= 0; at = after.indexOf(pasted, at + 1)) {
            const QString start = after.left(at);
            const QString end = after.mid(at + pasted.size());
            if (start.size() + end.size() > before.size() || !before.startsWith(start) || !before.endsWith(end))
                continue;
            const QString out = ruled(pasted, counted(start, rule) + counted(end, rule), rule, how);
            if (cursor && out != pasted)
                *cursor = static_cast<int>(start.size() + out.size());
            return out == pasted ? after : start + out + end;
        }
    }
    // What is the same at the start and at the end was there before; what
    // lies between was put in.
    const qsizetype most = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head < most && before[head] == after[head])
        ++head;
    qsizetype tail = 0;
    while (tail < most - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    // Never half a character on either side.
    if (head > 0 && after[head - 1].isHighSurrogate())
        --head;
    if (tail > 0 && after[after.size() - tail].isLowSurrogate())
        --tail;
    const QString start = after.left(head);
    const QString end = after.right(tail);
    const QString inserted = after.mid(head, after.size() - head - tail);
    const QString out = ruled(inserted, counted(start, rule) + counted(end, rule), rule, how);
    if (cursor && out != inserted)
        *cursor = static_cast<int>(start.size() + out.size());
    return out == inserted ? after : start + out + end;
}

} // namespace

QString oneLineText(const QString& text)
{
    const auto lineBreak = [](QChar c) {
        return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    };
    qsizetype from = 0, to = text.size();
    while (from < to && lineBreak(text[from]))
        ++from;
    while (to > from && lineBreak(text[to - 1]))
        --to;
    QString out;
    out.reserve(to - from);
    for (qsizetype i = from; i < to; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') && i + 1 < to && text[i + 1] == QLatin1Char('\n'))
            continue; // CR LF is one line break
        out += lineBreak(c) || c == QLatin1Char('\t') ? QChar(QLatin1Char(' ')) : c;
    }
    return out;
}

void keepRule(QLineEdit* box, std::function<BoxRule()> rule)
{
    // The box's own limit counts halves of characters: the rule keeps the length.
    box->setMaxLength(32767);
    new KeyRule(box, rule, [box] {
        return withoutSelection(box->text(), box->selectionStart(), static_cast<int>(box->selectedText().size()));
    });
    box->setValidator(new LineRule(box, std::move(rule)));
}

void keepRule(QLineEdit* box, BoxRule rule)
{
    keepRule(box, std::function<BoxRule()>([rule = std::move(rule)] { return rule; }));
}

namespace {
template <typename Box> void keepDocumentRule(Box* box, BoxRule rule)
{
    new KeyRule(box, [rule] { return rule; }, [box] {
        const QTextCursor c = box->textCursor();
        const QString text = box->toPlainText();
        return c.hasSelection() ? QString(text).remove(c.selectionStart(), c.selectionEnd() - c.selectionStart()) : text;
    });
    new DocumentRule(box, box->document(), std::move(rule));
}
} // namespace

void keepRule(QPlainTextEdit* box, BoxRule rule) { keepDocumentRule(box, std::move(rule)); }

void keepRule(QTextEdit* box, BoxRule rule) { keepDocumentRule(box, std::move(rule)); }

namespace {

// The many-line box an event to `o` is for: the box itself, or its text
// area (which takes the mouse); none for any other control.
QAbstractScrollArea* manyLineBox(QObject* o)
{
    if (!o || !o->isWidgetType())
        return nullptr;
    auto* w = static_cast<QWidget*>(o);
    const auto manyLine = [](QWidget* b) { return qobject_cast<QPlainTextEdit*>(b) || qobject_cast<QTextEdit*>(b); };
    if (manyLine(w))
        return static_cast<QAbstractScrollArea*>(w);
    auto* area = qobject_cast<QAbstractScrollArea*>(w->parentWidget());
    return area && area->viewport() == w && manyLine(area) ? area : nullptr;
}

bool editable(const QAbstractScrollArea* box) { return !box->property("readOnly").toBool(); }

// Whether the clipboard (or the selection) offers a text to paste.
bool offersText(QClipboard::Mode mode)
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
    return data && data->hasText() && !data->text().isEmpty();
}

} // namespace

bool applyBoxRules(QObject* receiver, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::DragEnter: {
        // A one-line box without a rule of its own holds one line, from the
        // moment a paste or a drop can reach it (an editable list box's
        // line takes the focus through its list box).
        auto* line = qobject_cast<QLineEdit*>(receiver);
        if (auto* list = qobject_cast<QComboBox*>(receiver))
            line = list->lineEdit();
        if (line && !line->validator() && line->inputMask().isEmpty())
            line->setValidator(new LineRule(line, [] { return BoxRule{}; }));
        return false;
    }
    case QEvent::KeyPress: {
        QAbstractScrollArea* box = manyLineBox(receiver);
        return box && editable(box) && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)
               && !offersText(QClipboard::Clipboard);
    }
    case QEvent::MouseButtonRelease: {
        // The middle button pastes the selection, where the platform has one.
        QAbstractScrollArea* box = manyLineBox(receiver);
        return box && editable(box) && static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton
               && QGuiApplication::clipboard()->supportsSelection() && !offersText(QClipboard::Selection);
    }
    case QEvent::Show: {
        // A box's menu: its Paste, Undo and Redo put in as a paste does.  A
        // many-line box's Paste looks at the clipboard when it is chosen (the
        // menu turned it on or off as it opened, and the clipboard may have
        // been emptied since).
        auto* menu = qobject_cast<QMenu*>(receiver);
        QWidget* owner = menu ? menu->parentWidget() : nullptr;
        QWidget* box = owner ? manyLineBox(owner) : nullptr;
        const bool manyLine = box != nullptr;
        if (!box)
            box = qobject_cast<QLineEdit*>(owner);
        if (!box)
            return false;
        for (QAction* action : menu->actions()) {
            if (!manyLine && action->objectName().isEmpty()) {
                // A one-line box's menu names its actions by their texts
                // only: named as a many-line box's are.
                const QString text = action->text().section(QLatin1Char('\t'), 0, 0);
                if (text == QLineEdit::tr("&Paste"))
                    action->setObjectName(QStringLiteral("edit-paste"));
                else if (text == QLineEdit::tr("&Undo"))
                    action->setObjectName(QStringLiteral("edit-undo"));
                else if (text == QLineEdit::tr("&Redo"))
                    action->setObjectName(QStringLiteral("edit-redo"));
            }
            const QString name = action->objectName();
            const char* slot = name == QLatin1String("edit-paste")  ? "paste"
                               : name == QLatin1String("edit-undo") ? "undo"
                               : name == QLatin1String("edit-redo") ? "redo"
                                                                    : nullptr;
            if (!slot)
                continue;
            const bool paste = name == QLatin1String("edit-paste");
            QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
            QObject::connect(action, &QAction::triggered, box, [box, slot, manyLine, paste] {
                if (paste && manyLine && !offersText(QClipboard::Clipboard))
                    return;
                const Marked pasting(box, paste ? QGuiApplication::clipboard()->text() : QString());
                QMetaObject::invokeMethod(box, slot);
            });
        }
        return false;
    }
    default:
        return false;
    }
}

namespace {

// The box an event pastes into, or puts back into: none for any other event.
QObject* pastedBox(QObject* receiver, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (!k->matches(QKeySequence::Paste) && !k->matches(QKeySequence::Undo) && !k->matches(QKeySequence::Redo))
            return nullptr;
    } else if (type == QEvent::MouseButtonRelease) {
        if (static_cast<QMouseEvent*>(event)->button() != Qt::MiddleButton)
            return nullptr;
    } else if (type != QEvent::Drop) {
        return nullptr;
    }
    if (auto* list = qobject_cast<QComboBox*>(receiver))
        return list->lineEdit();
    if (auto* line = qobject_cast<QLineEdit*>(receiver))
        return line;
    return manyLineBox(receiver);
}

// The pasted texts of the scopes open around the one open now.
std::vector<QString>& textsBefore()
{
    static std::vector<QString> texts;
    return texts;
}

// The text `event` pastes, where it is known: the clipboard's for a paste
// key, the selection's for the middle button, a drop's own.
QString pasteOf(QEvent* event)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    switch (event->type()) {
    case QEvent::KeyPress:
        return static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste) ? clipboard->text() : QString();
    case QEvent::MouseButtonRelease:
        return clipboard->supportsSelection() ? clipboard->text(QClipboard::Selection) : QString();
    case QEvent::Drop: {
        const QMimeData* data = static_cast<QDropEvent*>(event)->mimeData();
        return data ? data->text() : QString();
    }
    default:
        return QString();
    }
}

} // namespace

PasteScope::PasteScope(QObject* receiver, QEvent* event)
{
    QObject* box = pastedBox(receiver, event);
    if (!box)
        return;
    m_before = pastingInto();
    textsBefore().push_back(pastedText());
    pastingInto() = box;
    pastedText() = pasteOf(event);
    m_open = true;
}

PasteScope::~PasteScope()
{
    if (!m_open)
        return;
    pastingInto() = m_before;
    pastedText() = textsBefore().back();
    textsBefore().pop_back();
}

} // namespace ui
