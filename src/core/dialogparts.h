#pragma once
// Pieces the small windows of the shared services have in common.

#include <QString>

#include <functional>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QObject;
class QTableView;
class QToolButton;
class QWidget;

namespace core {

// The title band across the top of a window: white bold text on dark blue.
QLabel* headingBand(QWidget* parent, const QString& text, int widthTwips, int heightTwips);

// A caption placed at (`leftTwips`, `topTwips`) and as large as its text,
// in its own style: it reads whole and never reaches over the box it names
// beside or under it.
QLabel* caption(QWidget* parent, const QString& text, int leftTwips, int topTwips, const QString& style = {});

// The Exit picture of a window without a title bar: a flat close button
// named `name`, `sizeTwips` square, at (`leftTwips`, `topTwips`).  The window
// connects its click.
QToolButton* exitPicture(QWidget* parent, const QString& name, int leftTwips, int topTwips, int sizeTwips);

// A sign-in box (Arial 14.25): the user ID in blue, or a password shown as
// one "*" per character.
QLineEdit* signInBox(QWidget* parent, bool password);

// The keys of a sign-in dialog, seen by the dialog before its controls: the
// apostrophe is discarded, Esc cancels, Enter in the user ID box moves on
// (`next`, as Tab does), Enter in the password box or on the OK button runs
// the check.  True when the key was one of these (it is then consumed).
struct SignInKeys {
    QLineEdit* userId = nullptr;
    QLineEdit* password = nullptr;
    QWidget* ok = nullptr;
    std::function<void()> next, check, cancel;

    bool handle(QObject* watched, const QKeyEvent* k) const;
};

// The notice of an empty list ("No Charges Entered........") laid over the
// list's rows, centred under its heading row and never over it; the list
// keeps room for the heading and the notice whole.
void placeEmptyListNotice(QTableView* list, QWidget* notice);

} // namespace core
