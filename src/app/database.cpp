/*
 * Opens the database a workstation works on and turns what goes wrong on the way into a
 * StartupError with plain words and an exit status. The settings are checked first and then choose
 * between a SQL Server connection and the embedded SQLite file. For the embedded file, the folder
 * is examined before SQLite touches it, so that a lost or emptied hospital is not taken for a new
 * folder. Only then is the file opened and prepared, and the marker that later starts rely on is
 * written last.
 */
#include "app/database.h"
#include "core/encryption.h"
#include "core/programsettings.h"
#include "hospitaldb/hospitaldb.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <future>
#include <sqlite3.h>

namespace app {

namespace {

using core::ExitStatus;
using core::StartupError;

// Has no full stop, so that callers can end the sentence their own way: with ": the file...", " to
// restore it..." or just '.'.
const QString kCallIt = QStringLiteral("Please call the hospital's IT staff");

// Being noreturn, it lets the switch cases below end in a call to it without a break.
[[noreturn]] void refuse(const QString& what, const QString& path, const QString& advice, ExitStatus status)
{
    // The three texts go into one arg() call, which fills all places in a single pass; with
    // chained calls a "%2" inside a folder name would be replaced too.
    throw StartupError(QStringLiteral("The program cannot start: %1\n%2\n\n%3").arg(what, QDir::toNativeSeparators(path), advice),
                       status);
}

// Failing to write the marker does not stop the start: the hospital is already open, and the next
// start tries again.
void writeMarker(const QDir& dir)
{
    const QString path = dir.filePath(folderMarkerFile());
    if (QFileInfo::exists(path))
        return;
    // QSaveFile writes to a temporary file and renames it on commit, so a half-written marker
    // never stands under the real name.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.write("This folder holds the Nursery Room program's hospital database, hospital.db.\n"
            "Keep the files of this folder together, and back them up together.\n"
            "The program refuses to start when hospital.db is missing from this folder;\n"
            "it never makes a new, empty hospital in its place.\n");
    f.commit();
}

} // namespace

void refuseOpening(const db::Error& e, const QString& file)
{
    // Only the engine's own verdict on the file's contents calls it damaged:
    // restoring a backup over a sound file would lose its work.
    switch (e.engineCode()) {
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
        refuse(QStringLiteral("the hospital database file cannot be written to."), file,
               kCallIt + QStringLiteral(": the file or its folder is read-only."), ExitStatus::DatabaseUnusable);
    case SQLITE_FULL:
        refuse(QStringLiteral("the disk that holds the hospital database is full."), file,
               QStringLiteral("The file itself is not damaged. ") + kCallIt + QStringLiteral(" to make room on that disk."),
               ExitStatus::DatabaseUnusable);
    case SQLITE_IOERR:
        refuse(QStringLiteral("the disk or network that holds the hospital database could not read or write it (%1).")
                   .arg(e.description()),
               file,
               QStringLiteral("The file itself may well be sound. ") + kCallIt +
                   QStringLiteral(" to check that disk or network; do not replace the file."),
               ExitStatus::DatabaseUnusable);
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        refuse(QStringLiteral("the hospital database file is damaged."), file,
               kCallIt + QStringLiteral(" to restore it from the hospital's backup."), ExitStatus::DatabaseUnusable);
    default:
        refuse(QStringLiteral("the hospital database could not be opened (%1).").arg(e.description()), file, kCallIt + '.',
               ExitStatus::DatabaseUnusable);
    }
}

// Folders already in use are recognised by this exact name; after a change of it they would count
// as unmarked.
QString folderMarkerFile() { return QStringLiteral("NurseStation-hospital.txt"); }

std::unique_ptr<db::Connection> openEmbeddedHospital(const QString& folder, bool demo, const QString& demoClient)
{
    // The schema files are read and the procedures registered on a thread of
    // their own while the file is found and opened (the check against the
    // files, which waits for both, comes after).
    const auto schemaRead = std::async(std::launch::async, [] {
        // The future is kept in a variable because its destructor waits for the task: dropped at
        // once, it would hold up the checks below. A refusal also leaves this function only after
        // the task has ended.
        hospitaldb::schemaFiles();
        hospitaldb::registerProcedures();
    });
    const QDir dir(folder);
    const QString file = dir.filePath(db::Connection::hospitalFile());
    const QString restore = kCallIt + QStringLiteral(" to restore it from the hospital's backup.");

    for (const QString& name : db::databaseNames()) {
        if (QFileInfo::exists(dir.filePath(name + QStringLiteral(".db"))))
            refuse(QStringLiteral("its data folder holds the hospital of an earlier version of the program, which kept "
                                  "one file per database; this version keeps the hospital in one file."),
                   dir.absolutePath(), kCallIt + '.', ExitStatus::DatabaseVersion);
    }
    const QFileInfo info(file);
    const bool marked = QFileInfo::exists(dir.filePath(folderMarkerFile()));
    // SQLite keeps its write-ahead log beside the database as "-wal", so a log without its
    // database also tells of a lost file. With neither marker nor log, a missing file means a new
    // folder, and the start goes on.
    if (!info.exists() && (marked || QFileInfo::exists(file + QStringLiteral("-wal"))))
        refuse(QStringLiteral("the hospital database file is missing."), file,
               QStringLiteral("The program will not make a new, empty one in its place. ") + restore,
               ExitStatus::DatabaseUnusable);
    if (info.exists()) {
        // SQLite opens a file of 0 bytes as a new database, so in a marked folder it must be
        // refused here. Without the marker it goes on to be prepared.
        if (marked && info.size() == 0)
            refuse(QStringLiteral("the hospital database file is empty."), file,
                   QStringLiteral("The program will not make a new hospital in its place. ") + restore,
                   ExitStatus::DatabaseUnusable);
        // The folder must be writable as well as the file, since SQLite creates its journal or log
        // files next to the database.
        if (!info.isReadable() || !info.isWritable() || !QFileInfo(dir.absolutePath()).isWritable())
            refuse(QStringLiteral("the hospital database file cannot be written to."), file,
                   kCallIt + QStringLiteral(": the file or its folder is read-only."), ExitStatus::DatabaseUnusable);
    } else if (!QDir().mkpath(dir.absolutePath()) || !QFileInfo(dir.absolutePath()).isWritable()) {
        refuse(QStringLiteral("its data folder cannot be made or written to."), dir.absolutePath(), kCallIt + '.',
               ExitStatus::DatabaseUnusable);
    }

    std::unique_ptr<db::Connection> c;
    try {
        c = db::Connection::openEmbedded(dir.absolutePath());
        // Built in either case but handed over only for a demo; it must outlive the prepare call,
        // which gets a pointer to it.
        const hospitaldb::DemoOptions options{core::encipherPassword, demoClient};
        hospitaldb::prepare(*c, demo ? &options : nullptr);
    } catch (const hospitaldb::SchemaMismatch& e) {
        switch (e.kind()) {
        case hospitaldb::SchemaMismatch::Unknown:
            refuse(QStringLiteral("the hospital database was made by a newer version of the program."), file,
                   kCallIt + QStringLiteral(" to install that version on this workstation."), ExitStatus::DatabaseVersion);
        case hospitaldb::SchemaMismatch::Changed:
            refuse(QStringLiteral("the hospital database was set up by another version of the program (its part %1 "
                                  "differs).")
                       .arg(e.file()),
                   file, kCallIt + '.', ExitStatus::DatabaseVersion);
        case hospitaldb::SchemaMismatch::NotAHospital:
            refuse(QStringLiteral("the file in its data folder is not a hospital database."), file, kCallIt + '.',
                   ExitStatus::DatabaseUnusable);
        }
    } catch (const db::Busy&) {
        refuse(QStringLiteral("the hospital database is kept busy by another workstation."), file,
               QStringLiteral("Please try again in a moment. If it stays busy, please call the hospital's IT staff."),
               ExitStatus::DatabaseUnusable);
    } catch (const db::Error& e) {
        refuseOpening(e, file);
    }
    // Comes after prepare has succeeded: written earlier, a first start that failed before making
    // the file would be refused next time as a missing hospital. An older folder without a marker
    // gets one here.
    writeMarker(dir);
    return c;
}

std::unique_ptr<db::Connection> openWorkstationDatabase()
{
    core::checkProgramSettings();
    const core::ProgramSettings& s = core::programSettings();
    // Any other backend value that passed the check leads to the embedded hospital.
    if (s.backend == QLatin1String("sqlserver")) {
        try {
            return db::Connection::openSqlServer(s.odbc);
        } catch (const db::Error& e) {
            throw StartupError(QStringLiteral("The program cannot start: the hospital's database server cannot be reached "
                                              "with the setting Odbc in section [Database] of the settings file\n%1\n\n"
                                              "(%2)\n\n%3.")
                                   .arg(QDir::toNativeSeparators(core::programSettingsFile()), e.description(), kCallIt),
                               ExitStatus::ServerUnreachable);
        }
    }
    return openEmbeddedHospital(s.dataFolder, s.demo, s.demoClient);
}

} // namespace app
