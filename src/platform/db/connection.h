#pragma once
// The one way the program talks to the hospital's databases.
//
// SQL text is written once, as the hospital's SQL Server accepts it, with `?`
// for every value; values are bound, never glued into the text.  A stored
// procedure is called by its full name ("STATION..sp_Get_NUR_PatientList")
// with a list of values.  Two dialects stand behind it, chosen at connect:
//  - SqlServer: text passed through, a call becomes "EXEC name ?,?,...";
//  - Embedded: the nine databases live in one SQLite file in WAL mode (a
//    database's table STATION..tbX is the file's table STATION_tbX), the text
//    is adapted to SQLite in one place (dialect.h) and procedure calls are
//    dispatched to C++ bodies registered by name.  One file means one lock:
//    a commit across databases is one atomic commit, readers never wait for
//    a writer, and no two workstations can each hold one database's lock
//    while waiting for the other's.  Every transaction takes the write lock
//    when it begins (BEGIN IMMEDIATE), so it never fails half-way for a lock.
//    WAL shares its lock table through memory, so the embedded hospital
//    serves the workstations of one machine; several machines share the
//    hospital's SQL Server.
//
// When the database is busy
// -------------------------
// A statement, a procedure call or the start of a transaction that cannot get
// the lock it needs within the command time-out throws db::Busy (a db::Error).
// With one lock and short transactions this is rare: it means another
// workstation held the database for the whole time-out.  Callers treat it so:
//  - A poller (a timer that only reads) catches db::Busy and skips the tick;
//    the next tick tries again.  It shows nothing.
//  - A save runs inside one db::Transaction and catches db::Busy around the
//    whole save, before db::Error.  The guard has rolled everything back, so
//    nothing of the save is in the database.  It shows db::Busy::saveText()
//    through the message service (information icon, title "Message"), keeps
//    the window open with everything the nurse entered, and returns; the
//    nurse saves again.  Nothing counts as saved (no "saved" message, no
//    printing, no closing) after a Busy.
//  - Anything else lets it go to its usual error path.
//   try {
//       db::Transaction t(conn);
//       ... the save's statements ...
//       t.commit();
//   } catch (const db::Busy&) {
//       msg::info(db::Busy::saveText(), QStringLiteral("Message"));
//       return;                       // the nurse's input stays
//   }

#include "platform/db/dialect.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <unordered_map>
#include <vector>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

class QThread;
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
    // The embedded engine: the file hospitalFile() in `folder` (created when
    // missing), in WAL mode.  `driver` is "QSQLITE" (default) or "QODBC", the
    // latter going through the SQLite ODBC driver so that the ODBC path is
    // exercised.
    static std::unique_ptr<Connection> openEmbedded(const QString& folder,
                                                    const QString& driver = QStringLiteral("QSQLITE"));
    // The embedded hospital's one file, in its data folder.
    static QString hospitalFile() { return QStringLiteral("hospital.db"); }
    // The hospital's SQL Server through ODBC (unixODBC + FreeTDS).  The
    // connection string must not carry a password the program would show;
    // use a DSN with integrated or stored credentials.
    static std::unique_ptr<Connection> openSqlServer(const QString& odbcConnectionString);

    ~Connection();
    Connection(const Connection&) = delete;
    // Hands a connection opened on a thread of its own to `thread`, which
    // uses it from then on (the engine's driver belongs to one thread).
    void moveToThread(QThread* thread);
    Connection& operator=(const Connection&) = delete;

    Dialect dialect() const { return m_dialect; }
    // What components are handed; it never holds a password.
    QString connectionString() const { return m_connectionString; }
    QString serverName() const { return m_serverName; }
    QString folder() const { return m_folder; }

    // How long a statement waits for a lock before it fails with db::Busy
    // (the embedded engine's busy time-out).
    int commandTimeout() const { return m_commandTimeout; }
    void setCommandTimeout(int seconds);
    int cursorLocation() const { return m_cursorLocation; }
    void setCursorLocation(int location) { m_cursorLocation = location; }

    // Program SQL (T-SQL), adapted for the embedded engine.  Several
    // statements separated by ';' run in turn; the result is the last one
    // that returned columns.
    Recordset query(const QString& sql, const QVariantList& params = {});
    // As query(), for a long result read once, row after row, and not kept:
    // `row` is handed each row as the engine gives it (valid during that
    // call only).  It must run no statement on this connection.
    void queryRows(const QString& sql, const QVariantList& params, const std::function<void(const ResultRow&)>& row);
    // As query(), for a result wanted only up to the first row `last` says is
    // the last one needed: the rows are read up to and including it, and
    // those after it are not read.  `last` sees each row as the engine gives
    // it (valid during that call only) and must run no statement on this
    // connection.  Where the result is not read row by row (the server, or
    // several statements) every row is read.
    Recordset queryUntil(const QString& sql, const QVariantList& params, const std::function<bool(const ResultRow&)>& last);
    // As query(), for statements whose result is not read; returns the number
    // of rows the last statement changed.
    int execute(const QString& sql, const QVariantList& params = {});
    // A stored procedure by its full name, as the program writes it
    // ("STATION..name", "Inventory.dbo.name", or a bare name).
    Recordset call(const QString& procedure, const QVariantList& args = {});

    // Engine SQL without adaptation: what embedded procedure bodies and the
    // schema loader use ("STATION.tbX", SQLite functions); only the database
    // names are mapped to the one file's (dialect.h, mapNative).
    Recordset native(const QString& sql, const QVariantList& params = {});
    int nativeExecute(const QString& sql, const QVariantList& params = {});
    // Rows changed by the last statement.
    int changes() const { return m_lastChanges; }

    // The database's own change stamp: two stamps of one connection are
    // equal only when nothing was committed in the database in between, by
    // this connection or any other (the embedded engine's data version of
    // the file, and this connection's count of changes).  None inside a
    // transaction and where the engine gives none (the server): what was
    // read then is read again next time.  A reader that keeps what it read
    // beside the stamp taken before reading reads again once the stamp is
    // another.
    struct ChangeStamp {
        quint64 connection = 0; // which connection: stamps of two never match
        quint64 version = 0;
        qint64 changes = 0;
        bool operator==(const ChangeStamp&) const = default;
    };
    std::optional<ChangeStamp> changeStamp();

    // Transactions on the shared connection.  One level only.  The embedded
    // engine begins IMMEDIATE: the write lock is taken at the start.
    void beginTrans();
    void commitTrans();
    void rollbackTrans();
    bool inTransaction() const { return m_inTransaction; }

    // Fault hook for tests: the n-th statement from now (1 = the next one)
    // fails with an error (with db::Busy when `busy`), wherever it runs.  0
    // switches it off.
    void failStatement(int n, bool busy = false)
    {
        m_failCountdown = n;
        m_failBusy = busy;
    }
    int statementsRun() const { return m_statements; }
    // How many statements the connection kept prepared at once, the least
    // recently run making way for a new one; and how many it has prepared
    // (for tests: a statement kept is not prepared again).
    static constexpr int keptStatements = 256;
    int statementsPrepared() const { return m_prepares; }

    // Embedded procedures, registered by full name ("STATION..spName").  A
    // name registered twice (in any letter case) is a db::Error.
    static void registerProcedure(const QString& fullName, Procedure body);
    static bool hasProcedure(const QString& name);

    QSqlDatabase& database() { return m_db; }

private:
    enum class Rewrite { Split, Native, Tsql };
    // A statement prepared on the embedded engine's own handle, with the
    // names of its columns as of its last preparing.  It stands in one of
    // the connection's keptStatements places, which live as long as the
    // connection: a place taken over by another statement gets another
    // serial, so that what still points at it finds it is no longer its own.
    struct SqliteStatement {
        sqlite3_stmt* st = nullptr;
        QStringList columns;
        int prepares = -1; // the engine's count of its re-preparings when the names were read
        // The texts bound last, kept until they are bound again: the engine
        // reads them where they stand instead of copying them.
        std::vector<QByteArray> texts;
        QString sql;          // the text it is kept under
        quint64 serial = 0;   // which statement the place holds
        quint64 lastRun = 0;  // when it was last asked for (the connection's count)
    };
    // A statement of the ODBC road, kept prepared.
    struct KeptQuery {
        std::unique_ptr<QSqlQuery> query;
        quint64 lastRun = 0;
    };
    // The statements a text the program wrote runs as; one statement of the
    // embedded engine also keeps where it is prepared, for as long as that
    // place holds it (the serial).
    struct Plan {
        QList<AdaptedStatement> statements;
        SqliteStatement* prepared = nullptr;
        quint64 serial = 0;
    };
    Connection();
    Recordset run(const QString& sql, const QVariantList& params, Rewrite how);
    Plan& plan(const QString& sql, Rewrite how);
    Recordset runOne(const QString& sql, const QVariantList& params);
    QSqlQuery& prepared(const QString& sql);
    // `last`, when given, ends the reading after the row it accepts.
    Recordset runSqlite(SqliteStatement& s, const QString& sql, const QVariantList& params,
                        const std::function<bool(const ResultRow&)>* last = nullptr);
    void bindSqlite(SqliteStatement& s, const QString& sql, const QVariantList& params);
    // The statement's columns once its first step has run.
    const QStringList& stepColumns(SqliteStatement& s);
    SqliteStatement& sqliteStatement(const QString& sql);
    // Where a one-statement plan of the embedded engine is prepared.
    SqliteStatement& preparedOf(Plan& p);
    void finalizeSqliteStatements();
    void countStatement();
    void setupEmbedded();
    static int busyWait(void* self, int tries);
    // BEGIN IMMEDIATE, COMMIT, ROLLBACK and set-up statements of the
    // embedded engine; a busy engine throws db::Busy.
    void control(const QString& sql);
    QString pragma(const QString& sql);
    [[noreturn]] void fail(int rc, const QString& sql);
    [[noreturn]] void fail(const class QSqlError& e, const QString& sql);

    QSqlDatabase m_db;
    std::unordered_map<QString, KeptQuery> m_prepared;
    // Statements as run, by the text the program wrote (split, adapted).
    std::unordered_map<QString, Plan> m_plans[3];
    // A text met before, found again by where its characters stand (held
    // here, they can be neither freed nor changed), without reading it.
    struct KnownText {
        QString text;
        Plan* plan = nullptr;
    };
    std::unordered_map<const QChar*, KnownText> m_knownTexts[3];
    // The embedded engine's own handle (QSQLITE only) and its statements,
    // in their places, found by their texts.
    sqlite3* m_sqlite = nullptr;
    std::unique_ptr<SqliteStatement[]> m_sqlitePlaces;
    int m_sqlitePlacesTaken = 0;
    std::unordered_map<QString, SqliteStatement*> m_sqliteStatements;
    quint64 m_sqliteSerial = 0;
    quint64 m_runs = 0; // statements asked for, the clock of lastRun
    int m_prepares = 0;
    QString m_name;
    Dialect m_dialect = Dialect::Embedded;
    QString m_connectionString;
    QString m_serverName;
    QString m_folder;
    int m_commandTimeout = 30;
    QElapsedTimer m_busySince;
    int m_cursorLocation = 2;
    bool m_inTransaction = false;
    bool m_odbcSqlite = false;
    int m_failCountdown = 0;
    bool m_failBusy = false;
    int m_statements = 0;
    int m_lastChanges = 0;
    quint64 m_serial = 0; // this connection among all made in the process
};

// Transaction guard: begins on construction, rolls back on destruction
// unless commit() was called.
//
// JoinCaller is for work that must be all-or-nothing but may run inside the
// caller's transaction, such as a procedure body that replaces a prepared
// report (deletes, then inserts): with a transaction open on the connection
// it adds nothing (the caller's commit or rollback decides), otherwise it is
// a transaction of its own.
class Transaction {
public:
    enum Mode { Own, JoinCaller };
    explicit Transaction(Connection& c, Mode mode = Own) : m_c(c)
    {
        if (mode == JoinCaller && m_c.inTransaction())
            m_joined = true;
        else
            m_c.beginTrans();
    }
    ~Transaction()
    {
        if (!m_done && !m_joined) {
            try { m_c.rollbackTrans(); } catch (...) {}
        }
    }
    void commit()
    {
        if (!m_joined)
            m_c.commitTrans();
        m_done = true;
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Connection& m_c;
    bool m_done = false;
    bool m_joined = false;
};

// The database server's clock.  The embedded engine's GETDATE() reads it;
// tests set it so that shifts, cut-off times and midnight can be tested.
namespace ServerClock {
QDateTime now();
QString nowText();                    // now() as the engine stores a date-time
void setFixed(const QDateTime& at);   // clock stands still at `at`
void setOffset(qint64 seconds);       // clock runs, shifted from the machine's
void reset();                         // back to the machine's clock
}

} // namespace db
