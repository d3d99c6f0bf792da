#include "app/errors.h"
#include "app/mdiOrMenu.h"

int main(int argc, char** argv)
{
    app::NurseApplication a(argc, argv);
    QApplication::setApplicationName(QStringLiteral("NurseStation"));
    QApplication::setOrganizationName(QStringLiteral("VeltroTorvan"));
    auto* main = new app::mdiOrMenu;
    main->setAttribute(Qt::WA_DeleteOnClose);
    // An error that no procedure handles is shown and ends the program
    // (app::NurseApplication does the same for every event handler).
    bool loaded = false;
    app::runGuarded([&] { loaded = main->Form_Load(); });
    if (!loaded) {
        delete main;
        return 0;
    }
    main->showMaximized();
    return QApplication::exec();
}
