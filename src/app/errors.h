#pragma once
// Errors that no procedure handles: the description is shown and the program
// ends.  The program's application object routes every error that escapes an
// event handler here.

#include <QApplication>
#include <exception>
#include <functional>

namespace app {

// Shows the description (no title of its own) and ends the program.
void unhandledError(const QString& description);
// The description of the exception being handled (db::Error, any standard
// exception, or a generic text).
QString describe(std::exception_ptr e);

// Runs `f`; an error escaping it is reported by unhandledError, unless an
// IgnoreErrors scope is open, in which case it is dropped.  Returns false when
// `f` failed.
bool runGuarded(const std::function<void()>& f);

// While one is alive, errors reaching runGuarded are ignored (the unload of
// every window at shut-down goes on whatever a window's unload does).
class IgnoreErrors {
public:
    IgnoreErrors();
    ~IgnoreErrors();
    IgnoreErrors(const IgnoreErrors&) = delete;
    IgnoreErrors& operator=(const IgnoreErrors&) = delete;
    static bool active();
};

// What ending the program does: by default every event loop is left with
// exit code 1.  Tests replace it.
void setEndProgram(std::function<void()> end);

class NurseApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* e) override;
};

} // namespace app
