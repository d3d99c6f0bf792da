/*
 * Reads the workstation's INI file into one cached ProgramSettings and, on request, refuses a
 * start the settings cannot support. programSettings() fills the cache on first use;
 * reloadProgramSettings() builds a complete new set before assigning it, so a reference taken
 * earlier stays valid and shows the new values. checkProgramSettings() tests the file first, then
 * reloads, then tests the values, and the first failure ends it with a StartupError.
 */
#include "core/programsettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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
    // An empty variable counts as unset; otherwise its text is the whole path, not a folder to
    // look in.
    const QString env = qEnvironmentVariable("NURSESTATION_CONFIG");
    return env.isEmpty() ? QDir(programFolder()).filePath(QStringLiteral("NurseStation.ini")) : env;
}

void reloadProgramSettings()
{
    QSettings ini(programSettingsFile(), QSettings::IniFormat);
    ProgramSettings s;
    // Lower case here lets later code compare exactly: "SQLServer" becomes "sqlserver". The
    // default applies only when the key is absent; a blank value stays blank and fails the start
    // check.
    s.backend = ini.value(QStringLiteral("Database/Backend"), QStringLiteral("embedded")).toString().trimmed().toLower();
    s.dataFolder = ini.value(QStringLiteral("Database/DataFolder")).toString();
    s.demo = ini.value(QStringLiteral("Database/Demo"), false).toBool();
    s.demoClient = ini.value(QStringLiteral("Database/DemoClient")).toString().trimmed().toUpper();
    if (s.demoClient.isEmpty())
        s.demoClient = QStringLiteral("QMV");
    // The environment wins over the file, so it must be read before the fallback below, which
    // applies only when both are empty.
    const QString envData = qEnvironmentVariable("NURSESTATION_DATA");
    if (!envData.isEmpty())
        s.dataFolder = envData;
    if (s.dataFolder.isEmpty())
        s.dataFolder = QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)).filePath(QStringLiteral("hospital"));
    s.odbc = ini.value(QStringLiteral("Database/Odbc")).toString();
    s.cipherKey = ini.value(QStringLiteral("Cipher/Key")).toString();
    bool ok = false;
    // The text is hexadecimal: "3A" gives 58. Missing or non-hexadecimal text becomes -1, which
    // the start check refuses.
    const int start = ini.value(QStringLiteral("Cipher/StartByte")).toString().toInt(&ok, 16);
    s.cipherStartByte = ok ? start : -1;
    s.accessCode = ini.value(QStringLiteral("Access/Code")).toString();
    s.pdfFolder = ini.value(QStringLiteral("Printing/PdfFolder")).toString();
    if (s.pdfFolder.isEmpty())
        s.pdfFolder = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(QStringLiteral("NurseStation Prints"));
    g_settings = s;
}

void checkProgramSettings()
{
    const QString file = QDir::toNativeSeparators(programSettingsFile());
    const QString askIt = QStringLiteral("Please call the hospital's IT staff.");
    // Throws, so it never returns to the check that called it; each later check may rely on the
    // earlier ones having passed.
    auto bad = [&](const QString& what) {
        throw StartupError(what + QStringLiteral("\n\n") + askIt, ExitStatus::BadSettings);
    };
    // QSettings reports no error for a missing file and simply finds no values, hence this
    // separate test.
    const QFileInfo info(programSettingsFile());
    if (!info.exists())
        bad(QStringLiteral("The program cannot start: its settings file is missing.\n%1").arg(file));
    QFile f(programSettingsFile());
    if (!info.isFile() || !f.open(QIODevice::ReadOnly))
        bad(QStringLiteral("The program cannot start: its settings file cannot be read.\n%1").arg(file));
    f.close();
    QSettings ini(programSettingsFile(), QSettings::IniFormat);
    // An empty file also parses without error, so a file with no groups is refused here as well.
    if (ini.status() != QSettings::NoError || ini.childGroups().isEmpty())
        bad(QStringLiteral("The program cannot start: its settings file is damaged.\n%1").arg(file));
    // Replaces values cached earlier, so the checks below judge the file as it is now.
    reloadProgramSettings();
    const ProgramSettings& s = programSettings();
    auto setting = [&](const char* section, const char* name) {
        return QStringLiteral("the setting %1 in section [%2] of the settings file\n%3")
            .arg(QLatin1String(name), QLatin1String(section), file);
    };
    // Read again rather than taken from s.backend, so that the message shows the value in the
    // letter case it was typed in.
    const QString backend = ini.value(QStringLiteral("Database/Backend"), QStringLiteral("embedded")).toString().trimmed();
    if (backend.compare(QLatin1String("embedded"), Qt::CaseInsensitive) != 0 &&
        backend.compare(QLatin1String("sqlserver"), Qt::CaseInsensitive) != 0)
        bad(QStringLiteral("The program cannot start: %1 says Backend=%2, which is not a kind of database the program "
                           "knows (embedded or sqlserver).")
                .arg(setting("Database", "Backend"), backend));
    if (s.backend == QLatin1String("sqlserver") && s.odbc.trimmed().isEmpty())
        bad(QStringLiteral("The program cannot start: %1 is empty, so the program does not know which hospital server to use.")
                .arg(setting("Database", "Odbc")));
    if (s.cipherKey.trimmed().isEmpty())
        bad(QStringLiteral("The program cannot start: %1 is missing, so no password can be checked.").arg(setting("Cipher", "Key")));
    // Accepts 16 to 255: "0F" (15) is refused, and so is the -1 of an unreadable value.
    if (s.cipherStartByte < 0x10 || s.cipherStartByte > 0xFF)
        bad(QStringLiteral("The program cannot start: %1 is missing or wrong, so no password can be checked.")
                .arg(setting("Cipher", "StartByte")));
}

const ProgramSettings& programSettings()
{
    if (!g_settings)
        reloadProgramSettings();
    return *g_settings;
}

} // namespace core
