#pragma once
// The screen of a ward's computer, 1366 x 768 points at any scale, in place of
// the offscreen platform's 800 x 600 pixels: the windows are laid out, painted
// and timed at the size a nurse has them.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>

namespace wardscreen {

// Points QT_QPA_PLATFORM, when it is the offscreen platform (or unset), at a
// screen of 1366 x 768 points scaled by QT_SCALE_FACTOR, or at the screen
// NURSE_TEST_SCREEN names in its own pixels ("1920x1080"); `dir` keeps the
// screen's description and must outlive the application (and any child
// process that inherits the environment).  Call before the application is
// made.
inline void use(const QTemporaryDir& dir)
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && platform != "offscreen")
        return;
    if (!dir.isValid()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return;
    }
    bool scaled = false;
    const double scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&scaled);
    const double factor = scaled && scale > 0 ? scale : 1.0;
    int width = qRound(1366 * factor), height = qRound(768 * factor);
    const QStringList named = qEnvironmentVariable("NURSE_TEST_SCREEN").split(QLatin1Char('x'));
    if (named.size() == 2 && named[0].toInt() > 0 && named[1].toInt() > 0) {
        width = named[0].toInt();
        height = named[1].toInt();
    }
    QFile config(dir.filePath(QStringLiteral("screen.json")));
    if (!config.open(QIODevice::WriteOnly)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return;
    }
    config.write(QStringLiteral("{\"screens\": [{\"name\": \"ward\", \"x\": 0, \"y\": 0, \"width\": %1,"
                                " \"height\": %2, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                     .arg(width)
                     .arg(height)
                     .toUtf8());
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
}

} // namespace wardscreen
