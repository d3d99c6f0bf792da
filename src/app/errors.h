#pragma once
// The one path for errors that no procedure handles: the description is
// shown and the program ends.  The program's application object routes every
// error that escapes an event handler here, and so does the test runner's
// (tests/support/testmain.cpp), so a test meets exactly what a nurse would.
//
// What a procedure may handle is told in platform/db/error.h: the program's
// own errors share the base err::Error; any other exception is a fault of the
// program, which reaches this path and is described as one.

#include <QApplication>
#include <exception>
#include <functional>

namespace app {

// The one path: shows the description (no title of its own) and ends the
// program.
void unhandledError(const QString& description);
// The description of the exception being handled: an err::Error's own
// description; for anything else (a fault of the program) a plain-words text
// asking the nurse to call the IT staff, with the fault's own text in it.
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
// exit code 1.  setEndProgram replaces it until it is called with nullptr;
// setDefaultEndProgram replaces the default itself (the test runner fails the
// running test with the description).
void setEndProgram(std::function<void()> end);
void setDefaultEndProgram(std::function<void(const QString& description)> end);

// How the path shows the description: by default a critical box through the
// message service.  The test runner shows it so only to a test that scripts
// its messages and writes it to the test's output otherwise, so that an
// error nobody expected never waits for a click.
void setShowUnhandledError(std::function<void(const QString& description)> show);

// The program's application object, with the program's style
// (platform/boxedges.h).
class NurseApplication : public QApplication {
public:
    NurseApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* e) override;
};

} // namespace app
