#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/sqlitefunctions.h"
#include "platform/db/sentlog.h"

#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QLoggingCategory>
#include <QMutex>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QUuid>
#include <atomic>
#include <sqlite3.h>

namespace db {

namespace {
std::vector<SentStatement>* g_sentLog = nullptr;
thread_local int g_inBody = 0; // procedure bodies running

void logSent(const Connection* c, const QString& text, const QVariantList& values, bool procedure = false)
{
    if (g_sentLog && g_inBody == 0)
        g_sentLog->push_back({c, text, values, procedure});
}
} // namespace

void setSentLog(std::vector<SentStatement>* log) { g_sentLog = log; }

} // namespace db

namespace db {

const QStringList& databaseNames()
{
    static const QStringList names = {"STATION",   "PATIENT_DATA", "BUILD_FILE",   "BILLING", "INVENTORY",
                                      "RADIOLOGY", "LABORATORY",   "HEMODIALYSIS", "SCHEDULE"};
    return names;
}

namespace {

Q_LOGGING_CATEGORY(lcStatements, "hospital.database")

// The engine's words go to the nurse; the statement they came from goes to
// the program's log, for the hospital's IT staff: no SQL on the nurse's
// screen, where it tells her nothing and shows the hospital's tables.
[[noreturn]] void engineError(const QString& why, const QString& sql, int engineCode = 0)
{
    qCWarning(lcStatements).noquote() << why << "in the statement:" << sql.trimmed();
    throw Error(why, engineCode);
}

struct Registry {
    QMutex lock;
    QHash<QString, Procedure> byFullName; // "STATION.NAME"
    // What each name, as the program writes it, found; forgotten whenever a
    // procedure is registered.
    QHash<QString, Procedure> byWritten;
};
Registry& registry()
{
    static Registry r;
    return r;
}

QString key(const QString& database, const QString& name) { return database + '.' + name; }

// Finds the body for a name as the program writes it.  A bare name resolves in
// STATION first (the connection's default database), then by a name that is
// unique across the databases.
Procedure resolveProcedure(Registry& r, const QString& written)
{
    ProcedureName p = parseProcedureName(written);
    if (!p.database.isEmpty()) {
        auto it = r.byFullName.find(key(p.database, p.name));
        return it == r.byFullName.end() ? Procedure() : it.value();
    }
    auto it = r.byFullName.find(key(QStringLiteral("STATION"), p.name));
    if (it != r.byFullName.end())
        return it.value();
    Procedure found;
    int hits = 0;
    for (auto i = r.byFullName.begin(); i != r.byFullName.end(); ++i) {
        if (i.key().section('.', 1) == p.name) {
            found = i.value();
            ++hits;
        }
    }
    return hits == 1 ? found : Procedure();
}

// The body for a name as the program writes it, resolved once.
Procedure findProcedure(const QString& written)
{
    Registry& r = registry();
    QMutexLocker guard(&r.lock);
    if (auto it = r.byWritten.constFind(written); it != r.byWritten.cend())
        return it.value();
    if (r.byWritten.size() >= 4096)
        r.byWritten.clear();
    Procedure found = resolveProcedure(r, written);
    r.byWritten.insert(written, found);
    return found;
}

// A text that looks like a stored date-time comes back as a date-time.
QVariant fromEngine(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return Null();
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString();
        if (const QDateTime d = storedDateTime(reinterpret_cast<const char16_t*>(s.utf16()), s.size()); d.isValid())
            return d;
    }
    return v;
}

QVariant toEngine(const QVariant& v, bool embedded)
{
    if (!v.isValid() || v.isNull())
        return QVariant(QMetaType::fromType<QString>());
    if (!embedded)
        return v;
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return storedText(v.toDateTime());
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    default:
        return v;
    }
}

} // namespace

std::unique_ptr<Connection> Connection::openEmbedded(const QString& folder, const QString& driver)
{
    std::unique_ptr<Connection> c(new Connection);
    c->m_dialect = Dialect::Embedded;
    c->m_folder = QDir(folder).absolutePath();
    QDir().mkpath(c->m_folder);
    c->m_name = QStringLiteral("nurse-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    c->m_odbcSqlite = driver == QLatin1String("QODBC");
    c->m_db = QSqlDatabase::addDatabase(driver, c->m_name);
    const QString file = QDir(c->m_folder).filePath(hospitalFile());
    const int waitMs = c->m_commandTimeout * 1000;
    if (c->m_odbcSqlite) {
        c->m_db.setDatabaseName(QStringLiteral("DRIVER=SQLite3;Database=%1;Timeout=%2;SyncPragma=FULL").arg(file).arg(waitMs));
    } else {
        c->m_db.setDatabaseName(file);
        c->m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(waitMs));
    }
    if (!c->m_db.open())
        throw Error(QStringLiteral("Cannot open the hospital database %1: %2").arg(file, c->m_db.lastError().text()));
    c->m_connectionString = QStringLiteral("Provider=Embedded;Data Source=%1").arg(c->m_folder);
    c->m_serverName = QStringLiteral("(local)");
    c->setupEmbedded();
    return c;
}

std::unique_ptr<Connection> Connection::openSqlServer(const QString& odbcConnectionString)
{
    std::unique_ptr<Connection> c(new Connection);
    c->m_dialect = Dialect::SqlServer;
    c->m_name = QStringLiteral("nurse-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    c->m_db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), c->m_name);
    c->m_db.setDatabaseName(odbcConnectionString);
    if (!c->m_db.open())
        throw Error(c->m_db.lastError().text());
    // Hand components the string without any password it may carry.
    QStringList kept;
    for (const QString& part : odbcConnectionString.split(';', Qt::SkipEmptyParts)) {
        QString k = part.section('=', 0, 0).trimmed();
        if (k.compare(QLatin1String("PWD"), Qt::CaseInsensitive) == 0 || k.compare(QLatin1String("Password"), Qt::CaseInsensitive) == 0)
            continue;
        kept << part;
        if (k.compare(QLatin1String("SERVER"), Qt::CaseInsensitive) == 0 || k.compare(QLatin1String("DSN"), Qt::CaseInsensitive) == 0)
            c->m_serverName = part.section('=', 1).trimmed();
    }
    c->m_connectionString = kept.join(';');
    return c;
}

Connection::Connection()
{
    static std::atomic<quint64> made{0};
    m_serial = ++made;
}

std::optional<Connection::ChangeStamp> Connection::changeStamp()
{
    if (!m_sqlite || m_inTransaction)
        return std::nullopt;
    // The statement brings the connection's view of the file up to date (a
    // commit of another connection is seen); the file's data version then
    // counts every commit, this connection's (schema changes too) and the
    // others'.
    sqlite3_stmt* st = nullptr;
    try {
        st = sqliteStatement(QStringLiteral("PRAGMA data_version")).st;
    } catch (const Error&) {
        return std::nullopt;
    }
    const bool read = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_reset(st);
    unsigned int version = 0;
    if (!read || sqlite3_file_control(m_sqlite, "main", SQLITE_FCNTL_DATA_VERSION, &version) != SQLITE_OK)
        return std::nullopt;
    return ChangeStamp{m_serial, version, sqlite3_total_changes64(m_sqlite)};
}

Connection::~Connection()
{
    m_prepared.clear();
    finalizeSqliteStatements();
    rollbackTrans();
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

void Connection::moveToThread(QThread* thread)
{
    if (QSqlDriver* d = m_db.driver())
        d->moveToThread(thread);
}

void Connection::setupEmbedded()
{
    if (!m_odbcSqlite) {
        QVariant h = m_db.driver()->handle();
        if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
            throw Error(QStringLiteral("The embedded engine's handle is not reachable."));
        m_sqlite = *static_cast<sqlite3* const*>(h.data());
        registerSqliteFunctions(m_sqlite);
        // SQLite opens a file it may not write read-only, without a word.
        if (sqlite3_db_readonly(m_sqlite, "main") == 1)
            throw Error(QStringLiteral("The hospital database %1 is read-only.").arg(QDir(m_folder).filePath(hospitalFile())),
                        SQLITE_READONLY);
    }
    if (m_sqlite)
        setCommandTimeout(m_commandTimeout);
    // WAL: readers never wait for the writer.  Every commit reaches the disk
    // before the save is reported done.
    //
    // The workstations that open a new hospital file together all switch it
    // to WAL.  One that has begun reading while another holds the write lock
    // is answered busy at once, without its busy handler (each would wait for
    // the other), so the switch is tried again, at the busy handler's pace,
    // until the command time-out.
    QString mode;
    QElapsedTimer waiting;
    waiting.start();
    for (;;) {
        try {
            mode = pragma(QStringLiteral("PRAGMA journal_mode=WAL"));
            break;
        } catch (const Busy&) {
            if (waiting.elapsed() >= qint64(m_commandTimeout) * 1000)
                throw;
            QThread::msleep(1);
        }
    }
    if (mode.compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        throw Error(QStringLiteral("The hospital database %1 cannot keep its journal (journal mode %2).")
                        .arg(QDir(m_folder).filePath(hospitalFile()), mode));
    pragma(QStringLiteral("PRAGMA synchronous=FULL"));
    if (pragma(QStringLiteral("PRAGMA synchronous")) != QLatin1String("2"))
        throw Error(QStringLiteral("The hospital database %1 refused full synchronous writes.")
                        .arg(QDir(m_folder).filePath(hospitalFile())));
    // A page cache that holds a large hospital's indexes (32 MB at most; the
    // engine's own default is 2 MB), so that a list read on 100 000
    // admissions takes as long as on 10 000.
    pragma(QStringLiteral("PRAGMA cache_size=-32768"));
}

void Connection::setCommandTimeout(int seconds)
{
    m_commandTimeout = seconds;
    if (m_dialect != Dialect::Embedded)
        return;
    if (m_sqlite) {
        const int rc = sqlite3_busy_handler(m_sqlite, &Connection::busyWait, this);
        if (rc != SQLITE_OK)
            fail(rc, QStringLiteral("busy time-out"));
        return;
    }
    // The SQLite ODBC driver keeps its own busy handler with the time-out of
    // its connection string: the connection is opened again with the new one.
    const QString wanted = QStringLiteral("Timeout=%1;").arg(seconds * 1000);
    QString name = m_db.databaseName();
    static const QRegularExpression timeout(QStringLiteral("Timeout=\\d+;"));
    if (name.contains(wanted))
        return;
    if (m_inTransaction)
        throw Error(QStringLiteral("The command time-out cannot change inside a transaction."));
    name.replace(timeout, wanted);
    m_prepared.clear();
    m_db.close();
    m_db.setDatabaseName(name);
    if (!m_db.open())
        fail(m_db.lastError(), QStringLiteral("reconnect"));
}

// The engine's busy handler: asked again every millisecond until the time-out.
// SQLite's own time-out backs off to 100 ms between tries, so a workstation
// that has waited a while loses the lock, again and again, to every newcomer
// still trying every few milliseconds; under fifteen workstations that made
// single saves wait for seconds.  Trying at one pace, every waiter has the
// same chance each time the lock comes free.
int Connection::busyWait(void* self, int tries)
{
    auto* c = static_cast<Connection*>(self);
    if (tries == 0)
        c->m_busySince.start();
    if (c->m_busySince.elapsed() >= qint64(c->m_commandTimeout) * 1000)
        return 0;
    sqlite3_sleep(1);
    return 1;
}

namespace {
bool busyCode(int rc)
{
    rc &= 0xff;
    return rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
}
// A lock the engine or the server gave up waiting for: the SQLite ODBC
// driver's words, the server's lock time-out (1222), deadlock victim (1205)
// and query time-out (HYT00).
bool busyError(const QSqlError& e)
{
    const QString text = e.text();
    const QString code = e.nativeErrorCode();
    return text.contains(QLatin1String("database is locked"), Qt::CaseInsensitive) ||
           text.contains(QLatin1String("database table is locked"), Qt::CaseInsensitive) ||
           text.contains(QLatin1String("database is busy"), Qt::CaseInsensitive) || code.contains(QLatin1String("1222")) ||
           code.contains(QLatin1String("1205")) || code.contains(QLatin1String("HYT00")) ||
           text.contains(QLatin1String("HYT00"));
}
} // namespace

void Connection::fail(int rc, const QString& sql)
{
    if (busyCode(rc))
        throw Busy();
    const QString why = m_sqlite ? QString::fromUtf8(sqlite3_errmsg(m_sqlite)) : QString::fromUtf8(sqlite3_errstr(rc));
    engineError(why, sql, rc & 0xff);
}

void Connection::fail(const QSqlError& e, const QString& sql)
{
    if (busyError(e))
        throw Busy();
    engineError(e.text(), sql);
}

void Connection::control(const QString& sql)
{
    if (m_sqlite) {
        const QByteArray text = sql.toUtf8();
        const int rc = sqlite3_exec(m_sqlite, text.constData(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            fail(rc, sql);
        return;
    }
    QSqlQuery q(m_db);
    if (!q.exec(sql))
        fail(q.lastError(), sql);
}

QString Connection::pragma(const QString& sql)
{
    if (m_sqlite) {
        sqlite3_stmt* st = nullptr;
        const QByteArray text = sql.toUtf8();
        int rc = sqlite3_prepare_v2(m_sqlite, text.constData(), static_cast<int>(text.size()), &st, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(st);
            fail(rc, sql);
        }
        QString result;
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW)
            result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            fail(rc, sql);
        return result;
    }
    QSqlQuery q(m_db);
    if (!q.exec(sql))
        fail(q.lastError(), sql);
    return q.next() ? q.value(0).toString() : QString();
}

void Connection::countStatement()
{
    ++m_statements;
    if (m_failCountdown > 0 && --m_failCountdown == 0) {
        if (m_failBusy)
            throw Busy();
        throw Error(QStringLiteral("Injected fault: statement %1 failed").arg(m_statements));
    }
}

namespace {

// Whether a statement selects `*` or `alias.*`: a star followed by FROM,
// INTO, a comma or the end (blanks between ignored), which neither count(*)
// nor a product is.
bool expandsColumns(const QString& sql)
{
    for (qsizetype i = sql.indexOf(QLatin1Char('*')); i >= 0; i = sql.indexOf(QLatin1Char('*'), i + 1)) {
        qsizetype j = i + 1;
        while (j < sql.size() && sql[j].isSpace())
            ++j;
        if (j == sql.size() || sql[j] == QLatin1Char(',') || sql[j] == QLatin1Char(';'))
            return true;
        for (QLatin1String word : {QLatin1String("from"), QLatin1String("into")})
            if (QStringView(sql).sliced(j).startsWith(word, Qt::CaseInsensitive)
                && (j + word.size() == sql.size() || !sql[j + word.size()].isLetterOrNumber()))
                return true;
    }
    return false;
}

} // namespace

QSqlQuery& Connection::prepared(const QString& sql)
{
    // Statements are prepared once per connection and reused: the windows run
    // the same few statements over and over.  When the connection keeps as
    // many as it may, the one run least recently makes way.
    auto it = m_prepared.find(sql);
    if (it != m_prepared.end()) {
        it->second.lastRun = ++m_runs;
        return *it->second.query;
    }
    if (m_prepared.size() >= static_cast<size_t>(keptStatements)) {
        auto oldest = m_prepared.begin();
        for (auto i = m_prepared.begin(); i != m_prepared.end(); ++i)
            if (i->second.lastRun < oldest->second.lastRun)
                oldest = i;
        m_prepared.erase(oldest);
    }
    auto q = std::make_unique<QSqlQuery>(m_db);
    q->setForwardOnly(true);
    ++m_prepares;
    if (!q->prepare(sql))
        fail(q->lastError(), sql);
    KeptQuery& kept = m_prepared[sql];
    kept.query = std::move(q);
    kept.lastRun = ++m_runs;
    return *kept.query;
}

Connection::SqliteStatement& Connection::sqliteStatement(const QString& sql)
{
    if (auto it = m_sqliteStatements.find(sql); it != m_sqliteStatements.end()) {
        it->second->lastRun = ++m_runs;
        return *it->second;
    }
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    // Kept while it is run, prepared as the engine prepares a statement it
    // will run many times.
    ++m_prepares;
    if (const int rc = sqlite3_prepare_v3(m_sqlite, text.constData(), static_cast<int>(text.size()),
                                          SQLITE_PREPARE_PERSISTENT, &st, nullptr);
        rc != SQLITE_OK) {
        sqlite3_finalize(st);
        fail(rc, sql);
    }
    // A free place, or the one of the statement run least recently, which is
    // finalized.
    if (!m_sqlitePlaces)
        m_sqlitePlaces = std::make_unique<SqliteStatement[]>(keptStatements);
    SqliteStatement* place = nullptr;
    if (m_sqlitePlacesTaken < keptStatements) {
        place = &m_sqlitePlaces[m_sqlitePlacesTaken++];
    } else {
        place = &m_sqlitePlaces[0];
        for (int i = 1; i < keptStatements; ++i)
            if (m_sqlitePlaces[i].lastRun < place->lastRun)
                place = &m_sqlitePlaces[i];
        m_sqliteStatements.erase(place->sql);
        sqlite3_finalize(place->st);
        *place = SqliteStatement();
    }
    place->st = st;
    place->sql = sql;
    place->serial = ++m_sqliteSerial;
    place->lastRun = ++m_runs;
    m_sqliteStatements.emplace(sql, place);
    return *place;
}

void Connection::finalizeSqliteStatements()
{
    for (int i = 0; i < m_sqlitePlacesTaken; ++i) {
        sqlite3_finalize(m_sqlitePlaces[i].st);
        m_sqlitePlaces[i] = SqliteStatement();
    }
    m_sqlitePlacesTaken = 0;
    m_sqliteStatements.clear();
}

void Connection::bindSqlite(SqliteStatement& s, const QString& sql, const QVariantList& params)
{
    sqlite3_stmt* st = s.st;
    const int expected = sqlite3_bind_parameter_count(st);
    if (params.size() != expected)
        throw Error(QStringLiteral("Parameter count mismatch: %1 given, %2 expected [%3]")
                        .arg(params.size()).arg(expected).arg(sql.trimmed()));
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& given = params[i];
        int rc = SQLITE_OK;
        // Texts and numbers are bound as they come; dates and truth values
        // are first written as the engine keeps them.
        if (given.typeId() == QMetaType::QString && !given.isNull()) {
            // Kept until this value is bound again.
            if (s.texts.size() < static_cast<size_t>(expected))
                s.texts.resize(static_cast<size_t>(expected));
            QByteArray& t = s.texts[static_cast<size_t>(i)];
            t = static_cast<const QString*>(given.constData())->toUtf8();
            rc = sqlite3_bind_text(st, i + 1, t.constData(), static_cast<int>(t.size()), SQLITE_STATIC);
            if (rc != SQLITE_OK)
                engineError(QString::fromUtf8(sqlite3_errmsg(m_sqlite)), sql, rc & 0xff);
            continue;
        }
        const QVariant v = toEngine(given, true);
        if (!v.isValid() || v.isNull()) {
            rc = sqlite3_bind_null(st, i + 1);
        } else {
            switch (v.typeId()) {
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Short:
            case QMetaType::UShort:
                rc = sqlite3_bind_int64(st, i + 1, v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(st, i + 1, v.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray b = v.toByteArray();
                rc = sqlite3_bind_blob(st, i + 1, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QByteArray t = v.toString().toUtf8();
                rc = sqlite3_bind_text(st, i + 1, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
                break;
            }
            }
        }
        if (rc != SQLITE_OK)
            engineError(QString::fromUtf8(sqlite3_errmsg(m_sqlite)), sql, rc & 0xff);
    }
}

const QStringList& Connection::stepColumns(SqliteStatement& s)
{
    // The first step prepares the statement again when its tables changed
    // since: only then are its columns known, and their names are read again
    // only after such a preparing.
    if (const int prepares = sqlite3_stmt_status(s.st, SQLITE_STMTSTATUS_REPREPARE, 0); prepares != s.prepares) {
        QStringList columns;
        const int cols = sqlite3_column_count(s.st);
        for (int c = 0; c < cols; ++c)
            columns << QString::fromUtf8(sqlite3_column_name(s.st, c));
        s.columns = std::move(columns);
        s.prepares = prepares;
    }
    return s.columns;
}

namespace {
// The cell of the row a statement stands on.  On a connection without a
// mutex of its own (the driver opens its connections so) the engine makes no
// difference between the values it guards and those it hands out as they
// stand: the cell is then taken once and its type, value and size read from
// it, rather than each through a call that looks the cell up again.
class EngineCell {
public:
    EngineCell(sqlite3_stmt* st, int column, bool asItStands)
        : m_st(st), m_column(column), m_value(asItStands ? sqlite3_column_value(st, column) : nullptr)
    {
    }
    int type() const { return m_value ? sqlite3_value_type(m_value) : sqlite3_column_type(m_st, m_column); }
    qint64 integer() const { return m_value ? sqlite3_value_int64(m_value) : sqlite3_column_int64(m_st, m_column); }
    double real() const { return m_value ? sqlite3_value_double(m_value) : sqlite3_column_double(m_st, m_column); }
    const char* text() const
    {
        return reinterpret_cast<const char*>(m_value ? sqlite3_value_text(m_value) : sqlite3_column_text(m_st, m_column));
    }
    const void* blob() const { return m_value ? sqlite3_value_blob(m_value) : sqlite3_column_blob(m_st, m_column); }
    // After text() or blob(), as the engine asks.
    int bytes() const { return m_value ? sqlite3_value_bytes(m_value) : sqlite3_column_bytes(m_st, m_column); }

private:
    sqlite3_stmt* m_st;
    int m_column;
    sqlite3_value* m_value;
};

// Whether the cells of a statement's rows are read as they stand (EngineCell).
bool cellsAsTheyStand(sqlite3_stmt* st) { return sqlite3_db_mutex(sqlite3_db_handle(st)) == nullptr; }

// A kept statement made ready for its next run when the run ends, however
// it ends.  Every value is bound again before each run (the count is
// checked first), so the last run's values need not be cleared.
struct ResetAfter {
    sqlite3_stmt* st;
    ~ResetAfter() { sqlite3_reset(st); }
};
} // namespace

// The embedded engine read directly through SQLite's own interface: the same
// rules as the driver path (NULL as db::Null(), stored date-times as
// date-times), without the driver's per-value overhead.
Recordset Connection::runSqlite(SqliteStatement& s, const QString& sql, const QVariantList& params,
                                const std::function<bool(const ResultRow&)>* last)
{
    sqlite3_stmt* st = s.st;
    const ResetAfter reset{st};
    bindSqlite(s, sql, params);
    int rc = sqlite3_step(st);
    const int cols = sqlite3_column_count(st);
    const bool asTheyStand = cellsAsTheyStand(st);
    // Values stay in the engine's types; the recordset makes them into
    // QVariants when they are read.
    const QStringList& columns = stepColumns(s);
    Recordset::Filler rows(columns);
    for (;; rc = sqlite3_step(st)) {
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW)
            fail(rc, sql);
        for (int c = 0; c < cols; ++c) {
            const EngineCell cell(st, c, asTheyStand);
            switch (cell.type()) {
            case SQLITE_NULL:
                rows.null();
                break;
            case SQLITE_INTEGER:
                rows.integer(cell.integer());
                break;
            case SQLITE_FLOAT:
                rows.real(cell.real());
                break;
            case SQLITE_BLOB: {
                const void* b = cell.blob();
                rows.blob(b, cell.bytes());
                break;
            }
            default: {
                const char* t = cell.text();
                rows.text(t, cell.bytes());
                break;
            }
            }
        }
        rows.endRow();
        if (last && (*last)(ResultRow(columns, st)))
            break;
    }
    m_lastChanges = cols > 0 ? 0 : sqlite3_changes(m_sqlite);
    return rows.take();
}

Connection::SqliteStatement& Connection::preparedOf(Plan& p)
{
    // Found again by its text only when its place has been given to another
    // statement since (or all were finalized).
    if (!p.prepared || p.prepared->serial != p.serial) {
        p.prepared = &sqliteStatement(p.statements.front().sql);
        p.serial = p.prepared->serial;
    } else {
        p.prepared->lastRun = ++m_runs;
    }
    return *p.prepared;
}

Recordset Connection::queryUntil(const QString& sql, const QVariantList& params,
                                 const std::function<bool(const ResultRow&)>& last)
{
    logSent(this, sql, params);
    const Rewrite how = m_dialect == Dialect::SqlServer ? Rewrite::Split : Rewrite::Tsql;
    Plan* p = m_sqlite ? &plan(sql, how) : nullptr;
    if (!p || p->statements.size() != 1)
        return run(sql, params, how);
    countStatement();
    return runSqlite(preparedOf(*p), p->statements.front().sql, params, &last);
}

void Connection::queryRows(const QString& sql, const QVariantList& params, const std::function<void(const ResultRow&)>& row)
{
    logSent(this, sql, params);
    const Rewrite how = m_dialect == Dialect::SqlServer ? Rewrite::Split : Rewrite::Tsql;
    Plan* p = m_sqlite ? &plan(sql, how) : nullptr;
    if (!p || p->statements.size() != 1) {
        // Any other way: the result read whole, then handed on row by row.
        Recordset rs = run(sql, params, how);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            row(ResultRow(rs));
        return;
    }
    // The embedded engine: each row handed on as the statement stands on it.
    countStatement();
    SqliteStatement& s = preparedOf(*p);
    const QString& text = p->statements.front().sql;
    const ResetAfter reset{s.st};
    bindSqlite(s, text, params);
    int rc = sqlite3_step(s.st);
    const ResultRow current(stepColumns(s), s.st);
    for (; rc == SQLITE_ROW; rc = sqlite3_step(s.st))
        row(current);
    if (rc != SQLITE_DONE)
        fail(rc, text);
    m_lastChanges = 0;
}

bool ResultRow::textBytes(int column, QByteArrayView& bytes) const
{
    if (m_rows) {
        const Recordset::Raw r = raw(column);
        bytes = r.bytes;
        return r.kind == Recordset::Raw::Kind::Text;
    }
    if (column < 0 || column >= m_columns->size())
        return false;
    const EngineCell cell(m_statement, column, cellsAsTheyStand(m_statement));
    if (cell.type() != SQLITE_TEXT)
        return false;
    const char* t = cell.text();
    const int size = cell.bytes();
    // Only a text of 19 bytes can be a stored date-time.
    if (!t || (size == 19 && Recordset::storedDateTimeText(t, size)))
        return false;
    bytes = QByteArrayView(t, size);
    return true;
}

Recordset::Raw ResultRow::raw(int column) const
{
    if (m_rows)
        return m_rows->raw(m_rows->position(), column);
    Recordset::Raw r;
    if (column < 0 || column >= m_columns->size())
        return r;
    const EngineCell cell(m_statement, column, cellsAsTheyStand(m_statement));
    switch (cell.type()) {
    case SQLITE_NULL:
        break;
    case SQLITE_INTEGER:
        r.kind = Recordset::Raw::Kind::Integer;
        r.i = cell.integer();
        break;
    case SQLITE_FLOAT:
        r.kind = Recordset::Raw::Kind::Real;
        r.d = cell.real();
        break;
    case SQLITE_BLOB: {
        const auto* b = static_cast<const char*>(cell.blob());
        r = Recordset::rawBytes(false, b, cell.bytes());
        break;
    }
    default: {
        const char* t = cell.text();
        r = Recordset::rawBytes(true, t, cell.bytes());
        break;
    }
    }
    return r;
}

Recordset Connection::runOne(const QString& sql, const QVariantList& params)
{
    countStatement();
    if (m_sqlite)
        return runSqlite(sqliteStatement(sql), sql, params);
    const bool embedded = m_dialect == Dialect::Embedded;
    QSqlQuery& q = prepared(sql);
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, toEngine(params[i], embedded));
    if (!q.exec()) {
        const QSqlError why = q.lastError();
        q.finish();
        m_prepared.erase(sql);
        fail(why, sql);
    }
    m_lastChanges = q.isSelect() ? 0 : q.numRowsAffected();
    QStringList columns;
    std::vector<QVariantList> rows;
    if (q.isSelect()) {
        QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i)
            columns << rec.fieldName(i);
        while (q.next()) {
            QVariantList row;
            row.reserve(columns.size());
            for (int i = 0; i < columns.size(); ++i)
                row << (embedded ? fromEngine(q.value(i)) : (q.isNull(i) ? Null() : q.value(i)));
            rows.push_back(std::move(row));
        }
    }
    q.finish();
    // A list of columns the engine expands (`*`, `t.*`) names what the table
    // holds now: a kept statement of the ODBC path would keep naming the
    // columns it was prepared with, so such a statement is prepared anew.
    if (expandsColumns(sql))
        m_prepared.erase(sql);
    return Recordset(columns, std::move(rows));
}

Connection::Plan& Connection::plan(const QString& sql, Rewrite how)
{
    auto& known = m_knownTexts[static_cast<int>(how)];
    if (auto hit = known.find(sql.constData()); hit != known.end() && hit->second.text.size() == sql.size())
        return *hit->second.plan;
    if (known.size() >= 1024)
        known.clear();
    auto& plans = m_plans[static_cast<int>(how)];
    auto it = plans.find(sql);
    if (it != plans.end()) {
        known[sql.constData()] = {sql, &it->second};
        return it->second;
    }
    if (plans.size() >= 1024) {
        plans.clear();
        known.clear();
    }
    QList<AdaptedStatement> statements;
    switch (how) {
    case Rewrite::Split: statements = splitStatements(sql); break;
    case Rewrite::Native: statements = mapNative(sql); break;
    case Rewrite::Tsql: statements = adaptTsql(sql); break;
    }
    Plan& made = plans[sql];
    made.statements = std::move(statements);
    known[sql.constData()] = {sql, &made};
    return made;
}

Recordset Connection::run(const QString& sql, const QVariantList& params, Rewrite how)
{
    // Server SQL of one statement goes as written.
    if (how == Rewrite::Split && !sql.contains(QLatin1Char(';')))
        return runOne(sql, params);
    Plan& p = plan(sql, how);
    if (p.statements.size() == 1) {
        if (!m_sqlite)
            return runOne(p.statements.front().sql, params);
        // The embedded engine: straight to where the statement is prepared.
        countStatement();
        return runSqlite(preparedOf(p), p.statements.front().sql, params);
    }
    // Copied: a statement may run a procedure that fills the plan cache.
    const QList<AdaptedStatement> steps = p.statements;
    Recordset last;
    int used = 0;
    int changes = 0;
    for (const AdaptedStatement& st : steps) {
        QVariantList mine = params.mid(used, st.parameters);
        used += st.parameters;
        Recordset r = runOne(st.sql, mine);
        changes = m_lastChanges;
        if (r.columnCount() > 0)
            last = std::move(r);
    }
    m_lastChanges = changes;
    return last;
}

Recordset Connection::query(const QString& sql, const QVariantList& params)
{
    logSent(this, sql, params);
    return run(sql, params, m_dialect == Dialect::SqlServer ? Rewrite::Split : Rewrite::Tsql);
}

int Connection::execute(const QString& sql, const QVariantList& params)
{
    query(sql, params);
    return m_lastChanges;
}

Recordset Connection::native(const QString& sql, const QVariantList& params)
{
    return run(sql, params, m_dialect == Dialect::SqlServer ? Rewrite::Split : Rewrite::Native);
}

int Connection::nativeExecute(const QString& sql, const QVariantList& params)
{
    native(sql, params);
    return m_lastChanges;
}

Recordset Connection::call(const QString& procedure, const QVariantList& args)
{
    logSent(this, procedure, args, true);
    if (m_dialect == Dialect::SqlServer) {
        ProcedureName p = parseProcedureName(procedure);
        QString name = procedure.trimmed();
        name.remove(QRegularExpression(QStringLiteral(R"(\s*;\s*$)")));
        name.replace(QRegularExpression(QStringLiteral(R"(\.\.\s+)")), QStringLiteral(".."));
        QStringList marks;
        for (int i = 0; i < args.size(); ++i) marks << QStringLiteral("?");
        Q_UNUSED(p);
        return runOne(QStringLiteral("EXEC ") + name + (marks.isEmpty() ? QString() : ' ' + marks.join(QStringLiteral(", "))), args);
    }
    Procedure body = findProcedure(procedure);
    if (!body)
        throw Error(QStringLiteral("Could not find stored procedure '%1'.").arg(procedure.trimmed()));
    countStatement();
    ++g_inBody;
    const std::unique_ptr<int, void (*)(int*)> leaving(&g_inBody, [](int* n) { --*n; });
    return body(*this, args);
}

void Connection::beginTrans()
{
    if (m_inTransaction)
        throw Error(QStringLiteral("A transaction is already open on this connection."));
    countStatement();
    if (m_dialect == Dialect::Embedded)
        control(QStringLiteral("BEGIN IMMEDIATE"));
    else if (!m_db.transaction())
        fail(m_db.lastError(), QStringLiteral("BEGIN TRANSACTION"));
    m_inTransaction = true;
}

void Connection::commitTrans()
{
    if (!m_inTransaction)
        throw Error(QStringLiteral("No transaction is open on this connection."));
    try {
        countStatement();
        if (m_dialect == Dialect::Embedded)
            control(QStringLiteral("COMMIT"));
        else if (!m_db.commit())
            fail(m_db.lastError(), QStringLiteral("COMMIT"));
    } catch (const Error&) {
        rollbackTrans();
        throw;
    }
    m_inTransaction = false;
}

void Connection::rollbackTrans()
{
    if (!m_inTransaction)
        return;
    m_inTransaction = false;
    if (m_dialect != Dialect::Embedded) {
        m_db.rollback();
        return;
    }
    // SQLite may already have rolled back after a failed statement.
    if (m_sqlite && sqlite3_get_autocommit(m_sqlite))
        return;
    try {
        control(QStringLiteral("ROLLBACK"));
    } catch (const Error&) {
    }
}

void Connection::registerProcedure(const QString& fullName, Procedure body)
{
    ProcedureName p = parseProcedureName(fullName);
    if (p.database.isEmpty())
        p.database = QStringLiteral("STATION");
    Registry& r = registry();
    QMutexLocker guard(&r.lock);
    const QString k = key(p.database, p.name);
    if (r.byFullName.contains(k))
        throw Error(QStringLiteral("The stored procedure %1..%2 is registered twice.").arg(p.database, p.name));
    r.byFullName.insert(k, std::move(body));
    r.byWritten.clear();
}

bool Connection::hasProcedure(const QString& name) { return static_cast<bool>(findProcedure(name)); }

} // namespace db
