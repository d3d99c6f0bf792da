#include "app/errors.h"
#include "platform/fonts.h"
#include "platform/messages.h"
#include "wardscreen.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // The test screen is a ward's, not the test platform's 800 x 600 pixels.
    QTemporaryDir screenDir;
    wardscreen::use(screenDir);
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
