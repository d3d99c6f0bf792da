#include "app/errors.h"
#include "platform/fonts.h"
#include "platform/messages.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    // The test screen is a ward's, 1366 x 768 points at any scale, not the
    // test platform's 800 x 600 pixels.
    QTemporaryDir screenDir;
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && screenDir.isValid()) {
        bool scaled = false;
        const double scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&scaled);
        const double factor = scaled && scale > 0 ? scale : 1.0;
        QFile config(screenDir.filePath(QStringLiteral("screen.json")));
        if (config.open(QIODevice::WriteOnly)) {
            config.write(QStringLiteral("{\"screens\": [{\"name\": \"ward\", \"x\": 0, \"y\": 0, \"width\": %1,"
                                        " \"height\": %2, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                             .arg(qRound(1366 * factor))
                             .arg(qRound(768 * factor))
                             .toUtf8());
            config.close();
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
        }
    }
    // The program's own application object: an error escaping an event
    // handler takes the program's one error path here too.
    app::NurseApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("NurseStationTests"));
    // The program's fonts, so that a test measures what a nurse sees.
    ui::installFonts();
    // A test that scripts its messages sees the error's box; otherwise the
    // description goes to the output, and the test fails unless it set what
    // ending the program does (a test of the path itself).
    app::setShowUnhandledError([](const QString& description) {
        if (msg::scripted())
            msg::box(description, msg::Buttons::OK, msg::Icon::Critical);
    });
    app::setDefaultEndProgram([](const QString& description) {
        ADD_FAILURE() << "An error no procedure handled ended the program: " << description.toStdString();
        QCoreApplication::exit(1);
    });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
