#include "app/errors.h"
#include "app/mdiOrMenu.h"
#include "platform/fonts.h"
#include "platform/process.h"

namespace {
// The sign-in window waits for the system's font configuration, which takes a
// few milliseconds to read.  The process is set up and that reading started as
// soon as the program is loaded, before the program's own static data is made
// and main() runs.
[[gnu::constructor(101)]] void startProcess()
{
    ui::prepareProcess();
    ui::readFontConfigurationAhead();
}
} // namespace

int main(int argc, char** argv)
{
    app::NurseApplication a(argc, argv);
    QApplication::setApplicationName(QStringLiteral("NurseStation"));
    QApplication::setOrganizationName(QStringLiteral("VeltroTorvan"));
    ui::installFonts();
    return app::runProgram([] { return QApplication::exec(); });
}
