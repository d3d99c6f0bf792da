/*
 * Keeps typed and pasted text in a box to upper case, to numeric characters or to a length, by
 * handing ui::keepRule one rule for the box. Numeric boxes also get an event filter that swallows
 * Enter.
 */
#include "components/keyfilter.h"

#include "platform/boxrule.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace components {

namespace {

// Enter in a numeric box types nothing and goes nowhere.
class NoEnter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Returning false hands the event on to the box; true ends it here.
        if (e->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(e)->key();
        return key == Qt::Key_Return || key == Qt::Key_Enter;
    }
};

void keep(QWidget* box, ui::BoxRule rule)
{
    // The three box classes need separate casts, as neither text edit derives from the other.
    // Another kind of widget gets no rule.
    if (auto* line = qobject_cast<QLineEdit*>(box))
        ui::keepRule(line, std::move(rule));
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
        ui::keepRule(plain, std::move(rule));
    else if (auto* rich = qobject_cast<QTextEdit*>(box))
        ui::keepRule(rich, std::move(rule));
}

} // namespace

void typeUpperCase(QWidget* box, int maxLength) { keep(box, {.key = &KeyPress::AllUppers, .maxLength = maxLength}); }

void typeNumericOnly(QLineEdit* box, int maxLength, bool pasteWhole)
{
    // The box is the filter's parent, so Qt deletes the two together.
    box->installEventFilter(new NoEnter(box));
    ui::keepRule(box, {.key = &ui::numericKey, .maxLength = maxLength, .pasteWhole = pasteWhole});
}

void typeAtMost(QWidget* box, int length) { keep(box, {.maxLength = length}); }

} // namespace components
