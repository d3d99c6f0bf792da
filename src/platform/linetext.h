#pragma once
// A one-line box showing a text from its start: a text longer than the box
// shows its beginning (the name, the description), not its end as a text
// put in with setText would.

#include <QLineEdit>
#include <QString>

namespace ui {

inline void showFromStart(QLineEdit* box, const QString& text)
{
    box->setText(text);
    box->setCursorPosition(0);
}

} // namespace ui
