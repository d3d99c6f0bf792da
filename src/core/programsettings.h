#pragma once
// The workstation's own settings, read from NurseStation.ini in the program
// folder (or the file named by NURSESTATION_CONFIG): where the database is,
// and the site's secrets that must not live in the code.

#include "platform/db/error.h"

#include <QString>
#include <stdexcept>

namespace core {

struct ProgramSettings {
    // [Database]
    QString backend;        // "embedded" (default) or "sqlserver"
    QString dataFolder;     // embedded: folder of the hospital's file
    bool demo = false;      // embedded: a new data folder gets the demo hospital
    QString demoClient;     // the client code the demo hospital's settings name (QMV)
    QString odbc;           // sqlserver: ODBC connection string (DSN, no password)
    // [Cipher]: how the hospital's user records encipher passwords.
    QString cipherKey;      // 13 upper-case letters
    int cipherStartByte = -1;
    // [Access]: the access code of the access-code box.
    QString accessCode;
    // [Printing]: where a direct print goes when there is no printer.
    QString pdfFolder;
};

// How a start that could not go on ends (the program's exit status).
enum class ExitStatus : int {
    Normal = 0,
    UnhandledError = 1,     // an error no procedure handles ended the program
    SignInNotCompleted = 2, // "Connection Failed"
    AlreadyRunning = 3,     // "Program is already Loaded!"
    BadSettings = 4,        // the settings file is missing, unreadable or wrong
    DatabaseUnusable = 5,   // the hospital database is missing, damaged or read-only
    DatabaseVersion = 6,    // the hospital database belongs to another version
    ServerUnreachable = 7,  // the hospital's SQL Server cannot be reached
};

// A workstation set-up that the program cannot start with.  The message is
// for the nurse (and the IT staff she calls): it names the file or the
// setting, in plain words, and never shows SQL.
class StartupError : public err::Error {
public:
    StartupError(const QString& message, ExitStatus status) : err::Error(message), m_status(status) {}
    const QString& message() const { return description(); }
    ExitStatus status() const { return m_status; }

private:
    ExitStatus m_status;
};

// Throws StartupError when the settings file is missing, unreadable or
// malformed, or one of the settings the start needs is missing or unknown.
void checkProgramSettings();

// The settings in force (read once; reload() reads the file again).
const ProgramSettings& programSettings();
void reloadProgramSettings();
// Path of the settings file read.
QString programSettingsFile();
// The program folder (where the executable, Reports\ and the pictures are).
QString programFolder();

} // namespace core
