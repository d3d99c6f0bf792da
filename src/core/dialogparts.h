#pragma once
// Pieces the small windows of the shared services have in common.

#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

namespace core {

// The title band across the top of a window: white bold text on dark blue.
QLabel* headingBand(QWidget* parent, const QString& text, int widthTwips, int heightTwips);

// A sign-in box (Arial 14.25): the user ID in blue, or a password shown as
// one "*" per character.
QLineEdit* signInBox(QWidget* parent, bool password);

} // namespace core
