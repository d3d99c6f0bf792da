#include "app/errors.h"
#include "app/mdiOrMenu.h"
#include "platform/fonts.h"

int main(int argc, char** argv)
{
    // Local times are read from the system's zone file once: without TZ the C
    // library looks the file up again for every date it converts.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
    app::NurseApplication a(argc, argv);
    QApplication::setApplicationName(QStringLiteral("NurseStation"));
    QApplication::setOrganizationName(QStringLiteral("VeltroTorvan"));
    ui::installFonts();
    return app::runProgram([] { return QApplication::exec(); });
}
