#include "app/errors.h"
#include "app/mdiOrMenu.h"

#include <QPointer>
#include <QScreen>

int main(int argc, char** argv)
{
    // Local times are read from the system's zone file once: without TZ the C
    // library looks the file up again for every date it converts.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
    app::NurseApplication a(argc, argv);
    QApplication::setApplicationName(QStringLiteral("NurseStation"));
    QApplication::setOrganizationName(QStringLiteral("VeltroTorvan"));
    QPointer<app::mdiOrMenu> main = new app::mdiOrMenu;
    main->setAttribute(Qt::WA_DeleteOnClose);
    // An error that no procedure handles is shown and ends the program
    // (app::NurseApplication does the same for every event handler).
    bool loaded = false;
    const bool ran = app::runGuarded([&] { loaded = main->Form_Load(); });
    if (!loaded) {
        delete main.data();
        return ran ? 0 : 1;
    }
    // Maximised; the geometry is set too, for desktops without a window
    // manager that would maximise it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        main->setGeometry(screen->availableGeometry());
    main->showMaximized();
    const int rc = QApplication::exec();
    // The event loop may end without the main window closing (an error that
    // ended the program): the components and the connection are released
    // here all the same, while the database layer is still there.
    delete main.data();
    return rc;
}
