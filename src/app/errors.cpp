/*
 * Turns an exception that escapes a guarded call into a text, shows it and ends the program.
 * NurseApplication::notify delivers events inside runGuarded, which passes a caught exception
 * through describe to unhandledError. The replaceable handlers and the count of open IgnoreErrors
 * scopes are shared by the whole process, and an empty handler selects the next choice in line.
 */
#include "app/errors.h"
#include "platform/boxedges.h"
#include "platform/boxrule.h"
#include "platform/db/error.h"
#include "platform/keyrules.h"
#include "platform/messages.h"

#include <QPointer>
#include <QtGlobal>

namespace app {

namespace {
// A count, not a flag, so that scopes can nest: with two open, closing the inner one leaves 1 and
// errors are still dropped.
int g_ignoring = 0;
std::function<void()>& endProgram()
{
    static std::function<void()> f;
    return f;
}
std::function<void(const QString&)>& defaultEnd()
{
    static std::function<void(const QString&)> f;
    return f;
}
std::function<void(const QString&)>& show()
{
    static std::function<void(const QString&)> f;
    return f;
}
} // namespace

IgnoreErrors::IgnoreErrors() { ++g_ignoring; }
IgnoreErrors::~IgnoreErrors() { --g_ignoring; }
bool IgnoreErrors::active() { return g_ignoring > 0; }

void setEndProgram(std::function<void()> end) { endProgram() = std::move(end); }
void setDefaultEndProgram(std::function<void(const QString&)> end) { defaultEnd() = std::move(end); }
void setShowUnhandledError(std::function<void(const QString&)> f) { show() = std::move(f); }

QString describe(std::exception_ptr e)
{
    QString fault;
    try {
        // Rethrowing lets the catch clauses sort the exception by type; `e` must not be null.
        std::rethrow_exception(e);
    } catch (const err::Error& err) {
        return err.description();
    } catch (const std::exception& err) {
        fault = QString::fromUtf8(err.what());
    } catch (...) {
        fault = QStringLiteral("an exception of unknown kind");
    }
    return QStringLiteral("The program met an error of its own and must close (%1).\n\n"
                          "Please tell the hospital's IT staff what you were doing.")
        .arg(fault);
}

void unhandledError(const QString& description)
{
    qCritical("Error no procedure handled: %s", qUtf8Printable(description));
    if (show())
        show()(description);
    else
        msg::box(description, msg::Buttons::OK, msg::Icon::Critical);
    // The first handler set wins. QCoreApplication::exit only tells the event loops to leave, so
    // control still returns to the caller.
    if (endProgram())
        endProgram()();
    else if (defaultEnd())
        defaultEnd()(description);
    else
        QCoreApplication::exit(1);
}

bool runGuarded(const std::function<void()>& f)
{
    try {
        f();
        return true;
    } catch (...) {
        // Tested after `f` has unwound: a scope opened inside `f` is already closed here and does
        // not count.
        if (!IgnoreErrors::active())
            unhandledError(describe(std::current_exception()));
        return false;
    }
}

NurseApplication::NurseApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    ui::useBoxEdgeStyle();
}

bool NurseApplication::notify(QObject* receiver, QEvent* e)
{
    // Stays false when the delivery throws, so the event is then reported as not handled.
    bool result = false;
    runGuarded([&] {
        // What a paste key, the middle button or a drop puts into a box is a
        // paste while the event is delivered.
        const ui::PasteScope pasting(receiver, e);
        // The rules every box keeps (platform/boxrule.h), and the keys every
        // window treats alike (platform/keyrules.h), come first.
        if (ui::applyBoxRules(receiver, e)) {
            result = true;
            return;
        }
        if (e->type() == QEvent::KeyPress && ui::applyKeyRules(receiver, e)) {
            result = true;
            return;
        }
        if (e->type() != QEvent::Show) {
            result = QApplication::notify(receiver, e);
            return;
        }
        // A window shown: the keys go to its first box, unless its own
        // opening put them elsewhere.
        const QPointer<QObject> alive(receiver);
        // The receiver may be deleted while it handles its own showing; `alive` is then null and
        // windowShown is skipped.
        result = QApplication::notify(receiver, e);
        if (alive)
            ui::windowShown(receiver, e);
    });
    return result;
}

} // namespace app
