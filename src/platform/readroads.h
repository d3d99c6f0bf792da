#pragma once
// The two roads of a window's reads, for the steps that are no save of their
// own.  `read` runs; a database error (a report's too) is caught and told
// through the message service, and the window goes on; false when it failed.
//  - readShown: a read on activation, a list read again, a look-up before a
//    save: the error after the window's own `lead` ("Error While Loading
//    Assessments  ").
//  - afterSave: what follows a committed save (the window read again, the
//    slip printed): told through msg::showSavedButNotRefreshed with `saved`,
//    never as a failed save.
//  - printAfterSave: the print that follows a committed save: a failure is
//    told as "<saved>, but <printed> could not be printed." and its reason,
//    never as a failed save nor as a screen not brought up to date.
//  - readShownOrClose: the read of a modal window as it shows: a failure is
//    told, and the window closes as soon as its modal loop runs, taking no
//    input before: nothing half-read is left to act on.
#include <QString>
#include <functional>

class QDialog;

namespace msg {

bool readShown(const QString& lead, const std::function<void()>& read);
// For a window with no words of its own: the error's own description.
bool readShown(const std::function<void()>& read);
// `lead` empty: the error's own description.
bool readShownOrClose(QDialog& window, const QString& lead, const std::function<void()>& read);
bool afterSave(const QString& saved, const std::function<void()>& read);
// A look-up list a window opens (a doctor, a diet): `pick` answers whether
// an entry was picked; a database error on the way is told by its
// description and answers false, as a list closed without a pick, so that
// the window keeps what it had.
bool pickShown(const std::function<bool()>& pick);
// `saved` without its full stop ("The home-care plan was saved"), `printed`
// what the print was to give ("the home-care plan").
bool printAfterSave(const QString& saved, const QString& printed, const std::function<void()>& print);

} // namespace msg
