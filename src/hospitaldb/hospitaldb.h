#pragma once
// The embedded hospital database: schema, stored procedures and demo data.
// Reached by the program only through db::Connection.

#include "platform/db/connection.h"

#include <functional>
#include <memory>

namespace hospitaldb {

// Opens (creating when missing) the embedded hospital in `folder`: the nine
// files attached, every procedure registered, the schema brought up to date.
std::unique_ptr<db::Connection> open(const QString& folder, const QString& driver = QStringLiteral("QSQLITE"));

// Applies the numbered schema files not yet applied.
void applySchema(db::Connection& c);

// Registers every embedded stored procedure (idempotent).
void registerProcedures();

// True when the hospital has no settings row yet (a new database).
bool isEmpty(db::Connection& c);

struct DemoOptions {
    // How the hospital's user records store a password (the program's text
    // cipher in mode "E" with the site's key).
    std::function<QString(const QString&)> encipher;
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
void generateLargeHospital(db::Connection& c, int admissions, int atStation, int masterPatients);

} // namespace hospitaldb
