#include "components/keyfilter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace components {

namespace {

// The character a key event types, or a null character for a key that types
// nothing (arrows, function keys, Tab).
QChar typed(const QKeyEvent* k)
{
    if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)
        return QChar();
    const QString t = k->text();
    return t.size() == 1 ? t[0] : QChar();
}

class UpperCaseFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        const QChar c = typed(k);
        if (c.isNull() || !c.isLetter())
            return false;
        const QChar up = KeyPress::AllUppers(c);
        if (up == c)
            return false;
        // The box receives the upper-case key in place of the typed one.
        QKeyEvent upper(QEvent::KeyPress, k->key(), k->modifiers(), QString(up), k->isAutoRepeat(), k->count());
        QCoreApplication::sendEvent(watched, &upper);
        return true;
    }
};

class NumericFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            return true;
        // Esc types nothing: it goes on to the window, which closes on it
        // where Esc is one of its ways out.
        if (k->key() == Qt::Key_Escape)
            return false;
        if (k->key() == Qt::Key_Backspace)
            return false;
        const QChar c = typed(k);
        if (c.isNull() || c == QChar(0x7F)) // moving keys, Delete
            return false;
        return !KeyPress::IsNumericEntry(c);
    }
};

class LengthFilter : public QObject {
public:
    LengthFilter(QLineEdit* box, int length) : QObject(box), m_box(box), m_length(length) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const QChar c = typed(static_cast<QKeyEvent*>(e));
        if (c.isNull() || c.unicode() < 0x20 || c == QChar(0x7F)) // moving keys, Backspace, Delete, shortcuts
            return false;
        return m_box->text().size() - m_box->selectedText().size() >= m_length;
    }

private:
    QLineEdit* m_box;
    int m_length;
};

} // namespace

void typeAtMost(QLineEdit* box, int length) { box->installEventFilter(new LengthFilter(box, length)); }

void typeUpperCase(QWidget* box) { box->installEventFilter(new UpperCaseFilter(box)); }

void typeNumericOnly(QWidget* box) { box->installEventFilter(new NumericFilter(box)); }

} // namespace components
