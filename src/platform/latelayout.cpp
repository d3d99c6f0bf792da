#include "platform/latelayout.h"

#include "platform/linebreaks.h"

#include <QEvent>
#include <QHash>
#include <QInputMethodQueryEvent>
#include <QLineEdit>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>

namespace ui {

namespace {

// The box the nurse types in: it has the keyboard and takes what she types.
// A read-only box with the keyboard shows no cursor and takes nothing typed:
// it waits for its drawing as any other.
bool typedIn(const QWidget* box, bool readOnly) { return !readOnly && box->hasFocus(); }

// An event that neither draws nor measures a box, nor comes from the nurse.
bool housekeeping(const QEvent* e)
{
    switch (e->type()) {
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
    case QEvent::ChildPolished:
    case QEvent::DeferredDelete:
    case QEvent::Destroy:
    case QEvent::Hide:
    case QEvent::HideToParent:
    case QEvent::DynamicPropertyChange:
    case QEvent::Timer:
    case QEvent::MetaCall:
        return true;
    default:
        return false;
    }
}

// The input method asking the box with the keyboard (whenever its text or
// cursor changes) whether it takes input and with what hints: nothing of
// the box's text or of its layout answers that.
bool askedWhetherItTakesInput(const QEvent* e)
{
    return e->type() == QEvent::InputMethodQuery
           && !(static_cast<const QInputMethodQueryEvent*>(e)->queries()
                & ~Qt::InputMethodQueries(Qt::ImEnabled | Qt::ImHints));
}

// The window about to be drawn, with the box on screen.
bool windowDrawn(const QEvent* e, const QWidget* box)
{
    return (e->type() == QEvent::UpdateRequest || e->type() == QEvent::Paint) && box->isVisible();
}

// Whether the document holds this text (its breaks written LF) already: the
// document keeps a break as a paragraph separator.  Its length is known
// without reading its text.
bool holds(const QTextDocument* doc, const QString& lf)
{
    if (doc->characterCount() != lf.size() + 1)
        return false;
    const QString raw = doc->toRawText();
    if (raw.size() != lf.size())
        return false;
    for (qsizetype i = 0; i < lf.size(); ++i) {
        const QChar c = lf[i];
        if (raw[i] != (c == QLatin1Char('\n') ? QChar(QChar::ParagraphSeparator) : c))
            return false;
    }
    return true;
}

// Puts `lf` in place of the document's whole text, as setPlainText leaves
// the text and nothing to undo, without making the document's frame and
// formats anew: the box's ordinary re-set, when it is laid out, does that.
void replaceText(QTextDocument* doc, const QString& lf)
{
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    QTextCursor all(doc);
    // Within the edit, the cursor is placed without asking the layout.
    all.beginEditBlock();
    all.setPosition(doc->characterCount() - 1, QTextCursor::KeepAnchor);
    all.insertText(lf);
    all.endEditBlock();
    doc->setUndoRedoEnabled(undo);
}

// The layout of a box made ready by layOutWhenDrawn.  While a text is put in
// the box "held", the layout lays out nothing and measures every line as
// empty; the box is then marked as awaiting its layout, and the first event
// that draws, shows, resizes or touches it (or its window about to be drawn
// while the box is on screen) puts the same text in the box again, the
// ordinary way.
class LateLayout final : public QPlainTextDocumentLayout {
public:
    LateLayout(QTextDocument* doc, QPlainTextEdit* box) : QPlainTextDocumentLayout(doc), m_box(box)
    {
        // Any other change of the text is laid out the ordinary way, and the
        // text held before is no longer the box's.
        QObject::connect(doc, &QTextDocument::contentsChange, this, [this] {
            if (!m_held)
                release();
        });
    }

    void setHeld(const QString& text)
    {
        // The document takes the text (unless it holds it already); the
        // box's cursor and scroll bars are set when it is laid out.
        const QString lf = lfText(text);
        QTextDocument* doc = m_box->document();
        if (!holds(doc, lf)) {
            m_held = true;
            // The box hears of its new text when it is laid out (the
            // ordinary re-set then tells it everything), not twice.
            const QSignalBlocker quiet(doc);
            replaceText(doc, lf);
            m_held = false;
        }
        m_text = text;
        if (!m_pending) {
            m_pending = true;
            // A box that is a window of its own hears its drawing itself.
            QWidget* window = m_box->window();
            m_window = window != m_box ? window : nullptr;
            if (m_window)
                m_window->installEventFilter(this);
        }
        // The box shows another text: it is drawn again, whole, and laid out
        // first.
        m_box->viewport()->update();
    }

    bool pending() const { return m_pending; }

    void documentChanged(int from, int charsRemoved, int charsAdded) override
    {
        if (!m_held)
            QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
    }

    QRectF blockBoundingRect(const QTextBlock& block) const override
    {
        return m_held ? QRectF() : QPlainTextDocumentLayout::blockBoundingRect(block);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (!m_pending || m_held)
            return false;
        // A box on screen is laid out before anything of its window is
        // drawn; a box not on screen waits until it is shown.
        if (watched == m_window ? windowDrawn(e, m_box) : !housekeeping(e) && !askedWhetherItTakesInput(e))
            layOut();
        return false;
    }

private:
    void release()
    {
        if (!m_pending)
            return;
        m_pending = false;
        m_text.clear();
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = nullptr;
    }

    void layOut()
    {
        const QString text = m_text;
        release();
        setBoxText(m_box, text);
    }

    QPlainTextEdit* m_box;
    QPointer<QWidget> m_window;
    QString m_text;
    bool m_held = false;
    bool m_pending = false;
};

LateLayout* lateLayoutOf(const QPlainTextEdit* box)
{
    return dynamic_cast<LateLayout*>(box->document()->documentLayout());
}

// The helper of a one-line box made ready by layOutWhenDrawn.  While its
// text awaits its layout the box shows nothing of it (it echoes nothing, so
// that setting its text lays out an empty line); the first event that draws,
// shows or touches the box, or its window about to be drawn while the box is
// on screen, has it echo its text again, laid out then.
class LateLine final : public QObject {
public:
    explicit LateLine(QLineEdit* box) : QObject(box), m_box(box)
    {
        box->installEventFilter(this);
        lines().insert(box, this);
    }
    ~LateLine() override { lines().remove(m_box); }

    // The helper of each box made ready, found without looking through the
    // box's children.
    static QHash<const QLineEdit*, LateLine*>& lines()
    {
        static QHash<const QLineEdit*, LateLine*> all;
        return all;
    }

    void set(const QString& text)
    {
        if (!m_pending) {
            // The box the nurse types in, one that hides its text, and one
            // that shows this text already (nothing to lay out) take it at
            // once.
            if (typedIn(m_box, m_box->isReadOnly()) || m_box->echoMode() != QLineEdit::Normal || m_box->text() == text) {
                m_box->setText(text);
                return;
            }
            m_hints = m_box->inputMethodHints();
            m_box->setEchoMode(QLineEdit::NoEcho);
            m_pending = true;
            QWidget* window = m_box->window();
            m_window = window != m_box ? window : nullptr;
            if (m_window)
                m_window->installEventFilter(this);
        }
        m_box->setText(text);
    }

    bool pending() const { return m_pending; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (!m_pending)
            return false;
        if (watched != m_window && askedWhetherItTakesInput(e)) {
            answerAsLaidOut(static_cast<QInputMethodQueryEvent*>(e));
            return true;
        }
        if (watched == m_window ? windowDrawn(e, m_box) : !housekeeping(e))
            layOut();
        return false;
    }

private:
    // Answered as the box answers once laid out: with its own hints, not
    // those of a box that echoes nothing.  Whether it takes input is what
    // the box said last while it stands as it stood then (enabled,
    // read-only, taking the input method): the input method asks on every
    // change of the text or cursor of the box with the keyboard.
    void answerAsLaidOut(QInputMethodQueryEvent* query)
    {
        if (query->queries() & Qt::ImEnabled) {
            const int stands = (m_box->isEnabled() ? 1 : 0) | (m_box->isReadOnly() ? 2 : 0)
                               | (m_box->testAttribute(Qt::WA_InputMethodEnabled) ? 4 : 0);
            if (stands != m_takesInputWhen) {
                QInputMethodQueryEvent ask(Qt::ImEnabled);
                static_cast<QObject*>(m_box)->event(&ask);
                m_takesInput = ask.value(Qt::ImEnabled);
                m_takesInputWhen = stands;
            }
            query->setValue(Qt::ImEnabled, m_takesInput);
        }
        if (query->queries() & Qt::ImHints)
            query->setValue(Qt::ImHints, static_cast<int>(m_hints));
        query->accept();
    }

    void layOut()
    {
        m_pending = false;
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = nullptr;
        m_box->setEchoMode(QLineEdit::Normal);
        m_box->setInputMethodHints(m_hints);
    }

    QLineEdit* m_box;
    QPointer<QWidget> m_window;
    Qt::InputMethodHints m_hints;
    QVariant m_takesInput;
    int m_takesInputWhen = -1;
    bool m_pending = false;
};

LateLine* lateLineOf(const QLineEdit* box) { return LateLine::lines().value(box); }

} // namespace

void layOutWhenDrawn(QPlainTextEdit* box)
{
    auto* doc = new QTextDocument(box);
    auto* layout = new LateLayout(doc, box);
    doc->setDocumentLayout(layout);
    box->setDocument(doc);
    // As the box makes its own document.
    doc->setTextWidth(-1);
    layout->setPaintDevice(box->viewport());
    doc->setDefaultFont(box->font());
    box->installEventFilter(layout);
    box->viewport()->installEventFilter(layout);
}

void setBoxTextLaidOutLater(QPlainTextEdit* box, const QString& text)
{
    // The box the nurse types in takes it at once.
    LateLayout* layout = typedIn(box, box->isReadOnly()) ? nullptr : lateLayoutOf(box);
    if (layout)
        layout->setHeld(text);
    else
        setBoxText(box, text);
}

bool awaitsLayout(const QPlainTextEdit* box)
{
    const LateLayout* layout = lateLayoutOf(box);
    return layout && layout->pending();
}

void layOutWhenDrawn(QLineEdit* box) { new LateLine(box); }

void setTextLaidOutLater(QLineEdit* box, const QString& text)
{
    if (LateLine* line = lateLineOf(box))
        line->set(text);
    else
        box->setText(text);
}

void setTextFromStartLaidOutLater(QLineEdit* box, const QString& text)
{
    // Shown so already: setText and setCursorPosition(0) would leave the box
    // as it is (nothing selected, nothing to undo or redo, not marked
    // modified); the box the nurse types in takes them all the same.
    if (box->text() == text && box->cursorPosition() == 0 && !box->hasSelectedText() && !box->isModified()
        && !box->isUndoAvailable() && !box->isRedoAvailable() && !typedIn(box, box->isReadOnly()))
        return;
    setTextLaidOutLater(box, text);
    box->setCursorPosition(0);
}

bool awaitsLayout(const QLineEdit* box)
{
    const LateLine* line = lateLineOf(box);
    return line && line->pending();
}

} // namespace ui
