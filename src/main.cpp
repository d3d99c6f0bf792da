#include "app/errors.h"
#include "app/mdiOrMenu.h"

int main(int argc, char** argv)
{
    app::NurseApplication a(argc, argv);
    QApplication::setApplicationName(QStringLiteral("NurseStation"));
    QApplication::setOrganizationName(QStringLiteral("VeltroTorvan"));
    return app::runProgram([] { return QApplication::exec(); });
}
