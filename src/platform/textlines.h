#pragma once
// A many-line box is laid out to show a number of whole lines at the least:
// a layout short of room never squeezes it below them, and a box of a
// window that must fit the screen asks no more than them.

#include <QPlainTextEdit>
#include <QTextDocument>

namespace ui {

inline void showAtLeastLines(QPlainTextEdit* box, int lines)
{
    box->setMinimumHeight(lines * box->fontMetrics().lineSpacing() + 2 * box->frameWidth()
                          + 2 * static_cast<int>(box->document()->documentMargin()));
}

} // namespace ui
