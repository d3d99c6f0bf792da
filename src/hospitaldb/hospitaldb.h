#pragma once
// The embedded hospital database: schema, stored procedures and demo data.
// Reached by the program only through db::Connection.

#include "platform/db/connection.h"

#include <functional>
#include <memory>

namespace hospitaldb {

// Opens (creating when missing) the embedded hospital in `folder`: its one
// file, every procedure registered, the schema brought up to date.
std::unique_ptr<db::Connection> open(const QString& folder, const QString& driver = QStringLiteral("QSQLITE"));

// The numbered schema files, in the order they apply.
struct SchemaFile {
    QString name; // "010_patients.sql"
    QString sql;  // as written: tables as DB.tbX, every TEXT column collated HOSP by the loader
    QString sum = {}; // checksum(sql), worked out by the build; empty: worked out when applied
};
// Read once per program, on whichever thread asks first (the others wait).
const QList<SchemaFile>& schemaFiles();

// The hospital's file does not fit this program: a schema file it applied
// has changed since (Changed), it holds a schema file this program does not
// have (Unknown: a newer program made it), or it is not a hospital database.
class SchemaMismatch : public db::Error {
public:
    enum Kind { Changed, Unknown, NotAHospital };
    SchemaMismatch(Kind kind, const QString& file)
        : db::Error(kind == Changed   ? QStringLiteral("The schema file %1 changed after it was applied.").arg(file)
                    : kind == Unknown ? QStringLiteral("The database holds the schema file %1, unknown to this program.").arg(file)
                                      : QStringLiteral("The file is not a hospital database.")),
          m_kind(kind), m_file(file) {}
    Kind kind() const { return m_kind; }
    const QString& file() const { return m_file; }

private:
    Kind m_kind;
    QString m_file;
};

// Applies the schema files not yet applied, in one step, after checking
// those applied before against the checksum kept with each (SchemaMismatch).
void applySchema(db::Connection& c);
void applySchema(db::Connection& c, const QList<SchemaFile>& files);
QString checksum(const QString& sql);

struct DemoOptions;
// The start of a workstation on the hospital's file, as one exclusive step
// (every other workstation waits for it): the schema brought up to date and,
// when `demo` is given and the hospital has no settings row yet, the demo
// hospital loaded.  A file that holds tables but no schema record is refused
// (SchemaMismatch::NotAHospital).  True when the demo was loaded.
bool prepare(db::Connection& c, const DemoOptions* demo);

// Registers every embedded stored procedure (idempotent; a thread that asks
// while another registers them waits for it).
void registerProcedures();

// True when the hospital has no settings row yet (a new database).
bool isEmpty(db::Connection& c);

struct DemoOptions {
    // How the hospital's user records store a password (the program's text
    // cipher in mode "E" with the site's key).
    std::function<QString(const QString&)> encipher;
    // The client code of the hospital's settings row, which switches the
    // program's client-specific windows and pollers.
    QString client = QStringLiteral("QMV");
};

// Demo users, printed in the README: user ID and password.
struct DemoUser {
    const char* id;
    const char* password;
};
const std::vector<DemoUser>& demoUsers();

// A small, fictional NICU: settings, rooms, doctors, nurses with rights and a
// dozen admitted neonates.
void loadDemoData(db::Connection& c, const DemoOptions& options);

// A large hospital for benchmarks: `admissions` admissions of which
// `atStation` are current at the station, `masterPatients` patients.
// `variant` draws other names, other babies at the station and other
// dates from the same shape, so that runs do not meet the same content.
void generateLargeHospital(db::Connection& c, int admissions, int atStation, int masterPatients, unsigned variant = 0);

} // namespace hospitaldb
