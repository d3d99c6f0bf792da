#pragma once
// The workstation's database, opened as its profile (NurseStation.ini) says:
// the embedded hospital in the data folder, or the hospital's SQL Server.

#include "platform/db/connection.h"

#include <memory>

namespace app {

// Checks the settings, then opens the database they name.  On a new, empty
// data folder the embedded hospital is made in one exclusive step (the schema,
// and the demo hospital when the profile marks the folder as the demo); every
// workstation starting at the same moment waits for that step and then opens
// the same hospital.  A broken set-up throws core::StartupError with a message
// in plain words naming the file or the setting; an existing data folder is
// never made anew.
std::unique_ptr<db::Connection> openWorkstationDatabase();

// The same for the embedded hospital in `folder` (the settings already read).
std::unique_ptr<db::Connection> openEmbeddedHospital(const QString& folder, bool demo,
                                                     const QString& demoClient = QStringLiteral("QMV"));

// Throws the core::StartupError that says in plain words why the embedded
// hospital `file` could not be opened or made: a full disk or a failing disk
// is said as such; only a file the engine finds damaged is sent to the backup.
[[noreturn]] void refuseOpening(const db::Error& e, const QString& file);

// The file that marks a folder as holding a hospital (written once the
// hospital is made; a folder with it but without the hospital's file is a
// hospital whose file went missing, not a new folder).
QString folderMarkerFile();

} // namespace app
