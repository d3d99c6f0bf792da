#include "app/errors.h"
#include "platform/db/error.h"
#include "platform/messages.h"

namespace app {

namespace {
int g_ignoring = 0;
std::function<void()>& endProgram()
{
    static std::function<void()> f;
    return f;
}
} // namespace

IgnoreErrors::IgnoreErrors() { ++g_ignoring; }
IgnoreErrors::~IgnoreErrors() { --g_ignoring; }
bool IgnoreErrors::active() { return g_ignoring > 0; }

void setEndProgram(std::function<void()> end) { endProgram() = std::move(end); }

QString describe(std::exception_ptr e)
{
    try {
        std::rethrow_exception(e);
    } catch (const db::Error& err) {
        return err.description();
    } catch (const std::exception& err) {
        return QString::fromUtf8(err.what());
    } catch (...) {
        return QStringLiteral("Unexpected error");
    }
}

void unhandledError(const QString& description)
{
    msg::box(description, msg::Buttons::OK, msg::Icon::Critical);
    if (endProgram())
        endProgram()();
    else
        QCoreApplication::exit(1);
}

bool runGuarded(const std::function<void()>& f)
{
    try {
        f();
        return true;
    } catch (...) {
        if (!IgnoreErrors::active())
            unhandledError(describe(std::current_exception()));
        return false;
    }
}

bool NurseApplication::notify(QObject* receiver, QEvent* e)
{
    bool result = false;
    runGuarded([&] { result = QApplication::notify(receiver, e); });
    return result;
}

} // namespace app
