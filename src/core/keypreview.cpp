/*
 * Passes events of a form's widgets, nested ones included, through the form's eventFilter.
 */
#include "core/keypreview.h"

namespace core {

void installKeyPreview(QWidget* form)
{
    const auto children = form->findChildren<QWidget*>();
    for (QWidget* w : children)
        w->installEventFilter(form);
}

} // namespace core
