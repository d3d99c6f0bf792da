#include "platform/escapekey.h"

#include <QDialog>
#include <QKeyEvent>

namespace ui {

namespace {

class EscapeFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // Only the key that reached the dialog itself: a control that acts
        // on Esc (an open list, an editor) has had it first.
        if (watched != parent() || e->type() != QEvent::KeyPress)
            return false;
        return static_cast<QKeyEvent*>(e)->matches(QKeySequence::Cancel);
    }
};

} // namespace

void escapeDoesNothing(QDialog* dialog)
{
    if (dialog->findChild<EscapeFilter*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    dialog->installEventFilter(new EscapeFilter(dialog));
}

} // namespace ui
