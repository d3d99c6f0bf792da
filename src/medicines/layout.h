#pragma once
// Placing a control by its design values, in twips.

#include "platform/twips.h"

#include <QWidget>

namespace medicines {

inline void place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(ui::px(left), ui::px(top), ui::px(width), ui::px(height));
}

} // namespace medicines
