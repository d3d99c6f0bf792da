#pragma once
// The workstation's own settings, read from NurseStation.ini in the program
// folder (or the file named by NURSESTATION_CONFIG): where the database is,
// and the site's secrets that must not live in the code.

#include <QString>

namespace core {

struct ProgramSettings {
    // [Database]
    QString backend;        // "embedded" (default) or "sqlserver"
    QString dataFolder;     // embedded: folder of the nine files
    QString odbc;           // sqlserver: ODBC connection string (DSN, no password)
    // [Cipher]: how the hospital's user records encipher passwords.
    QString cipherKey;      // 13 upper-case letters
    int cipherStartByte = -1;
    // [Access]: the access code of the access-code box.
    QString accessCode;
    // [Printing]: where a direct print goes when there is no printer.
    QString pdfFolder;
};

// The settings in force (read once; reload() reads the file again).
const ProgramSettings& programSettings();
void reloadProgramSettings();
// Path of the settings file read.
QString programSettingsFile();
// The program folder (where the executable, Reports\ and the pictures are).
QString programFolder();

} // namespace core
