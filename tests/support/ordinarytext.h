#pragma once
// What a box that lays out its text late must look like once drawn: the same
// box given its own text again the ordinary way.

#include <QLineEdit>
#include <QString>

// Empties the box and sets its text again, its cursor back where it stood.
inline void setAgainTheOrdinaryWay(QLineEdit* box)
{
    const QString text = box->text();
    const int at = box->cursorPosition();
    box->setText(QString());
    box->setText(text);
    box->setCursorPosition(at);
}
