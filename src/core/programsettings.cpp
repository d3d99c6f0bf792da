#include "core/programsettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <optional>

namespace core {

namespace {
std::optional<ProgramSettings> g_settings;
}

QString programFolder() { return QCoreApplication::applicationDirPath(); }

QString programSettingsFile()
{
    const QString env = qEnvironmentVariable("NURSESTATION_CONFIG");
    return env.isEmpty() ? QDir(programFolder()).filePath(QStringLiteral("NurseStation.ini")) : env;
}

void reloadProgramSettings()
{
    QSettings ini(programSettingsFile(), QSettings::IniFormat);
    ProgramSettings s;
    s.backend = ini.value(QStringLiteral("Database/Backend"), QStringLiteral("embedded")).toString().toLower();
    s.dataFolder = ini.value(QStringLiteral("Database/DataFolder")).toString();
    const QString envData = qEnvironmentVariable("NURSESTATION_DATA");
    if (!envData.isEmpty())
        s.dataFolder = envData;
    if (s.dataFolder.isEmpty())
        s.dataFolder = QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)).filePath(QStringLiteral("hospital"));
    s.odbc = ini.value(QStringLiteral("Database/Odbc")).toString();
    s.cipherKey = ini.value(QStringLiteral("Cipher/Key")).toString();
    bool ok = false;
    const int start = ini.value(QStringLiteral("Cipher/StartByte")).toString().toInt(&ok, 16);
    s.cipherStartByte = ok ? start : -1;
    s.accessCode = ini.value(QStringLiteral("Access/Code")).toString();
    s.pdfFolder = ini.value(QStringLiteral("Printing/PdfFolder")).toString();
    if (s.pdfFolder.isEmpty())
        s.pdfFolder = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(QStringLiteral("NurseStation Prints"));
    g_settings = s;
}

const ProgramSettings& programSettings()
{
    if (!g_settings)
        reloadProgramSettings();
    return *g_settings;
}

} // namespace core
