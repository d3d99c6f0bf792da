#pragma once
// The one way the program talks to the hospital's databases.
//
// SQL text is written once, as the hospital's SQL Server accepts it, with `?`
// for every value; values are bound, never glued into the text.  A stored
// procedure is called by its full name ("STATION..sp_Get_NUR_PatientList")
// with a list of values.  Two dialects stand behind it, chosen at connect:
//  - SqlServer: text passed through, a call becomes "EXEC name ?,?,...";
//  - Embedded: the nine databases are SQLite files attached by name, the text
//    is adapted to SQLite in one place (dialect.h) and procedure calls are
//    dispatched to C++ bodies registered by name.

#include "platform/db/error.h"
#include "platform/db/recordset.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <unordered_map>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

enum class Dialect { SqlServer, Embedded };

class Connection;
// Body of an embedded stored procedure.  It runs on the caller's connection
// (and so inside the caller's transaction) and returns its result set; an
// empty Recordset stands for "no result".
using Procedure = std::function<Recordset(Connection&, const QVariantList& args)>;

// The names of the nine databases, as the program spells them.
const QStringList& databaseNames();

class Connection {
public:
    // The embedded engine: one SQLite file per database in `folder` (created
    // when missing).  `driver` is "QSQLITE" (default) or "QODBC", the latter
    // going through the SQLite ODBC driver so that the ODBC path is exercised.
    static std::unique_ptr<Connection> openEmbedded(const QString& folder,
                                                    const QString& driver = QStringLiteral("QSQLITE"));
    // The hospital's SQL Server through ODBC (unixODBC + FreeTDS).  The
    // connection string must not carry a password the program would show;
    // use a DSN with integrated or stored credentials.
    static std::unique_ptr<Connection> openSqlServer(const QString& odbcConnectionString);

    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Dialect dialect() const { return m_dialect; }
    // What components are handed; it never holds a password.
    QString connectionString() const { return m_connectionString; }
    QString serverName() const { return m_serverName; }
    QString folder() const { return m_folder; }

    int commandTimeout() const { return m_commandTimeout; }
    void setCommandTimeout(int seconds);
    int cursorLocation() const { return m_cursorLocation; }
    void setCursorLocation(int location) { m_cursorLocation = location; }

    // Program SQL (T-SQL), adapted for the embedded engine.  Several
    // statements separated by ';' run in turn; the result is the last one
    // that returned columns.
    Recordset query(const QString& sql, const QVariantList& params = {});
    // As query(), for statements whose result is not read; returns the number
    // of rows the last statement changed.
    int execute(const QString& sql, const QVariantList& params = {});
    // A stored procedure by its full name, as the program writes it
    // ("STATION..name", "Inventory.dbo.name", or a bare name).
    Recordset call(const QString& procedure, const QVariantList& args = {});

    // Engine SQL without adaptation: what embedded procedure bodies and the
    // schema loader use ("STATION.tbX", SQLite functions).
    Recordset native(const QString& sql, const QVariantList& params = {});
    int nativeExecute(const QString& sql, const QVariantList& params = {});
    // Rows changed by the last statement.
    int changes() const { return m_lastChanges; }

    // Transactions on the shared connection.  One level only.
    void beginTrans();
    void commitTrans();
    void rollbackTrans();
    bool inTransaction() const { return m_inTransaction; }

    // Fault hook for tests: the n-th statement from now (1 = the next one)
    // fails with an error, wherever it runs.  0 switches it off.
    void failStatement(int n) { m_failCountdown = n; }
    int statementsRun() const { return m_statements; }

    // Embedded procedures, registered by full name ("STATION..spName").  A
    // name registered twice (in any letter case) is a db::Error.
    static void registerProcedure(const QString& fullName, Procedure body);
    static bool hasProcedure(const QString& name);

    QSqlDatabase& database() { return m_db; }

private:
    Connection() = default;
    Recordset run(const QString& sql, const QVariantList& params, bool adapt);
    Recordset runOne(const QString& sql, const QVariantList& params);
    QSqlQuery& prepared(const QString& sql);
    Recordset runSqlite(const QString& sql, const QVariantList& params);
    sqlite3_stmt* sqliteStatement(const QString& sql);
    void finalizeSqliteStatements();
    void countStatement();
    void setupEmbedded();

    QSqlDatabase m_db;
    std::unordered_map<QString, std::unique_ptr<QSqlQuery>> m_prepared;
    // The embedded engine's own handle (QSQLITE only) and its statements.
    sqlite3* m_sqlite = nullptr;
    std::unordered_map<QString, sqlite3_stmt*> m_sqliteStatements;
    QString m_name;
    Dialect m_dialect = Dialect::Embedded;
    QString m_connectionString;
    QString m_serverName;
    QString m_folder;
    int m_commandTimeout = 30;
    int m_cursorLocation = 2;
    bool m_inTransaction = false;
    bool m_odbcSqlite = false;
    int m_failCountdown = 0;
    int m_statements = 0;
    int m_lastChanges = 0;
};

// Transaction guard: begins on construction, rolls back on destruction
// unless commit() was called.
class Transaction {
public:
    explicit Transaction(Connection& c) : m_c(c) { m_c.beginTrans(); }
    ~Transaction()
    {
        if (!m_done) {
            try { m_c.rollbackTrans(); } catch (...) {}
        }
    }
    void commit() { m_c.commitTrans(); m_done = true; }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Connection& m_c;
    bool m_done = false;
};

// The database server's clock.  The embedded engine's GETDATE() reads it;
// tests set it so that shifts, cut-off times and midnight can be tested.
namespace ServerClock {
QDateTime now();
void setFixed(const QDateTime& at);   // clock stands still at `at`
void setOffset(qint64 seconds);       // clock runs, shifted from the machine's
void reset();                         // back to the machine's clock
}

} // namespace db
