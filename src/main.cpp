#include "app/errors.h"
#include "app/mdiOrMenu.h"
#include "platform/fonts.h"
#include "platform/process.h"

int main(int argc, char** argv)
{
    ui::prepareProcess();
    ui::readFontConfigurationAhead();
    app::NurseApplication a(argc, argv);
    QApplication::setApplicationName(QStringLiteral("NurseStation"));
    QApplication::setOrganizationName(QStringLiteral("VeltroTorvan"));
    ui::installFonts();
    return app::runProgram([] { return QApplication::exec(); });
}
