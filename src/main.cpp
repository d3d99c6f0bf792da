#include "app/mdiOrMenu.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication a(argc, argv);
    QApplication::setApplicationName(QStringLiteral("NurseStation"));
    QApplication::setOrganizationName(QStringLiteral("VeltroTorvan"));
    auto* main = new app::mdiOrMenu;
    main->setAttribute(Qt::WA_DeleteOnClose);
    if (!main->Form_Load()) {
        delete main;
        return 0;
    }
    main->showMaximized();
    return QApplication::exec();
}
