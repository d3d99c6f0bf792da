#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/sqlitefunctions.h"

#include <QDir>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <sqlite3.h>

namespace db {

const QStringList& databaseNames()
{
    static const QStringList names = {"STATION",   "PATIENT_DATA", "BUILD_FILE",   "BILLING", "INVENTORY",
                                      "RADIOLOGY", "LABORATORY",   "HEMODIALYSIS", "SCHEDULE"};
    return names;
}

namespace {

struct Registry {
    QMutex lock;
    QHash<QString, Procedure> byFullName; // "STATION.NAME"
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
Procedure findProcedure(const QString& written)
{
    ProcedureName p = parseProcedureName(written);
    Registry& r = registry();
    QMutexLocker guard(&r.lock);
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

// A text that looks like a stored date-time comes back as a date-time.
QVariant fromEngine(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return Null();
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString();
        if (s.size() == 19 && s[4] == '-' && s[7] == '-' && s[10] == ' ' && s[13] == ':' && s[16] == ':') {
            // Read by hand: the format parser is slow, and every date of
            // every row comes through here.
            auto num = [&s](int at, int len) {
                int n = 0;
                for (int i = at; i < at + len; ++i) {
                    const char16_t ch = s[i].unicode();
                    if (ch < u'0' || ch > u'9') return -1;
                    n = n * 10 + (ch - u'0');
                }
                return n;
            };
            const QDate date(num(0, 4), num(5, 2), num(8, 2));
            const QTime time(num(11, 2), num(14, 2), num(17, 2));
            if (date.isValid() && time.isValid())
                return QDateTime(date, time);
        }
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
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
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
    // The main file holds nothing of its own; it must be a file (not memory)
    // so that a commit across the attached files is atomic.
    const QString mainFile = QDir(c->m_folder).filePath(QStringLiteral("hospital.db"));
    if (c->m_odbcSqlite) {
        c->m_db.setDatabaseName(QStringLiteral("DRIVER=SQLite3;Database=%1;Timeout=10000;SyncPragma=NORMAL").arg(mainFile));
    } else {
        c->m_db.setDatabaseName(mainFile);
        c->m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    }
    if (!c->m_db.open())
        throw Error(QStringLiteral("Cannot open the hospital database in %1: %2").arg(c->m_folder, c->m_db.lastError().text()));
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

Connection::~Connection()
{
    m_prepared.clear();
    finalizeSqliteStatements();
    if (m_inTransaction) {
        m_db.rollback();
    }
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

void Connection::setupEmbedded()
{
    if (!m_odbcSqlite) {
        QVariant h = m_db.driver()->handle();
        if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0) {
            sqlite3* handle = *static_cast<sqlite3* const*>(h.data());
            registerSqliteFunctions(handle);
            m_sqlite = handle;
        }
    }
    QSqlQuery q(m_db);
    q.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    for (const QString& name : databaseNames()) {
        QString file = QDir(m_folder).filePath(name + QStringLiteral(".db"));
        QSqlQuery a(m_db);
        if (!a.exec(QStringLiteral("ATTACH DATABASE '%1' AS %2").arg(QString(file).replace('\'', QLatin1String("''")), name)))
            throw Error(QStringLiteral("Cannot attach %1: %2").arg(name, a.lastError().text()));
        QSqlQuery j(m_db);
        j.exec(QStringLiteral("PRAGMA %1.journal_mode=DELETE").arg(name));
    }
}

void Connection::setCommandTimeout(int seconds)
{
    m_commandTimeout = seconds;
    if (m_dialect == Dialect::Embedded && !m_odbcSqlite) {
        QSqlQuery q(m_db);
        q.exec(QStringLiteral("PRAGMA busy_timeout=%1").arg(seconds * 1000));
    }
}

void Connection::countStatement()
{
    ++m_statements;
    if (m_failCountdown > 0 && --m_failCountdown == 0)
        throw Error(QStringLiteral("Injected fault: statement %1 failed").arg(m_statements));
}

QSqlQuery& Connection::prepared(const QString& sql)
{
    // Statements are prepared once per connection and reused: the windows run
    // the same few statements over and over.
    auto it = m_prepared.find(sql);
    if (it != m_prepared.end())
        return *it->second;
    if (m_prepared.size() >= 256)
        m_prepared.clear();
    auto q = std::make_unique<QSqlQuery>(m_db);
    q->setForwardOnly(true);
    if (!q->prepare(sql))
        throw Error(q->lastError().text() + QStringLiteral(" [") + sql.trimmed() + ']');
    return *m_prepared.emplace(sql, std::move(q)).first->second;
}

sqlite3_stmt* Connection::sqliteStatement(const QString& sql)
{
    auto it = m_sqliteStatements.find(sql);
    if (it != m_sqliteStatements.end())
        return it->second;
    if (m_sqliteStatements.size() >= 256)
        finalizeSqliteStatements();
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(m_sqlite, text.constData(), static_cast<int>(text.size()), &st, nullptr) != SQLITE_OK) {
        const QString why = QString::fromUtf8(sqlite3_errmsg(m_sqlite));
        sqlite3_finalize(st);
        throw Error(why + QStringLiteral(" [") + sql.trimmed() + ']');
    }
    m_sqliteStatements.emplace(sql, st);
    return st;
}

void Connection::finalizeSqliteStatements()
{
    for (auto& [sql, st] : m_sqliteStatements)
        sqlite3_finalize(st);
    m_sqliteStatements.clear();
}

// The embedded engine read directly through SQLite's own interface: the same
// rules as the driver path (NULL as db::Null(), stored date-times as
// date-times), without the driver's per-value overhead.
Recordset Connection::runSqlite(const QString& sql, const QVariantList& params)
{
    sqlite3_stmt* st = sqliteStatement(sql);
    struct Reset {
        sqlite3_stmt* st;
        ~Reset()
        {
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
        }
    } reset{st};
    const int expected = sqlite3_bind_parameter_count(st);
    if (params.size() != expected)
        throw Error(QStringLiteral("Parameter count mismatch: %1 given, %2 expected [%3]")
                        .arg(params.size()).arg(expected).arg(sql.trimmed()));
    for (int i = 0; i < params.size(); ++i) {
        const QVariant v = toEngine(params[i], true);
        int rc = SQLITE_OK;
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
            throw Error(QString::fromUtf8(sqlite3_errmsg(m_sqlite)) + QStringLiteral(" [") + sql.trimmed() + ']');
    }
    const int cols = sqlite3_column_count(st);
    QStringList columns;
    for (int c = 0; c < cols; ++c)
        columns << QString::fromUtf8(sqlite3_column_name(st, c));
    std::vector<QVariantList> rows;
    for (;;) {
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW) {
            const QString why = QString::fromUtf8(sqlite3_errmsg(m_sqlite));
            throw Error(why + QStringLiteral(" [") + sql.trimmed() + ']');
        }
        QVariantList row;
        row.reserve(cols);
        for (int c = 0; c < cols; ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_NULL:
                row << Null();
                break;
            case SQLITE_INTEGER:
                row << QVariant(static_cast<qlonglong>(sqlite3_column_int64(st, c)));
                break;
            case SQLITE_FLOAT:
                row << QVariant(sqlite3_column_double(st, c));
                break;
            case SQLITE_BLOB:
                row << QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(st, c)), sqlite3_column_bytes(st, c)));
                break;
            default: {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                row << fromEngine(QVariant(QString::fromUtf8(t, sqlite3_column_bytes(st, c))));
                break;
            }
            }
        }
        rows.push_back(std::move(row));
    }
    m_lastChanges = cols > 0 ? 0 : sqlite3_changes(m_sqlite);
    return Recordset(columns, std::move(rows));
}

Recordset Connection::runOne(const QString& sql, const QVariantList& params)
{
    countStatement();
    if (m_sqlite)
        return runSqlite(sql, params);
    const bool embedded = m_dialect == Dialect::Embedded;
    QSqlQuery& q = prepared(sql);
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, toEngine(params[i], embedded));
    if (!q.exec()) {
        const QString why = q.lastError().text();
        q.finish();
        m_prepared.erase(sql);
        throw Error(why + QStringLiteral(" [") + sql.trimmed() + ']');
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
    return Recordset(columns, std::move(rows));
}

Recordset Connection::run(const QString& sql, const QVariantList& params, bool adapt)
{
    // Engine SQL of one statement needs no splitting.
    if (!adapt && !sql.contains(QLatin1Char(';')))
        return runOne(sql, params);
    const QList<AdaptedStatement> statements = adapt ? adaptTsql(sql) : splitStatements(sql);
    if (statements.size() == 1)
        return runOne(statements.front().sql, params);
    Recordset last;
    int used = 0;
    int changes = 0;
    for (const AdaptedStatement& st : statements) {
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
    if (m_dialect == Dialect::SqlServer) {
        return run(sql, params, false);
    }
    return run(sql, params, true);
}

int Connection::execute(const QString& sql, const QVariantList& params)
{
    query(sql, params);
    return m_lastChanges;
}

Recordset Connection::native(const QString& sql, const QVariantList& params) { return run(sql, params, false); }

int Connection::nativeExecute(const QString& sql, const QVariantList& params)
{
    run(sql, params, false);
    return m_lastChanges;
}

Recordset Connection::call(const QString& procedure, const QVariantList& args)
{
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
    return body(*this, args);
}

void Connection::beginTrans()
{
    if (m_inTransaction)
        throw Error(QStringLiteral("A transaction is already open on this connection."));
    countStatement();
    if (!m_db.transaction())
        throw Error(QStringLiteral("Cannot begin a transaction: ") + m_db.lastError().text());
    m_inTransaction = true;
}

void Connection::commitTrans()
{
    if (!m_inTransaction)
        throw Error(QStringLiteral("No transaction is open on this connection."));
    countStatement();
    if (!m_db.commit()) {
        QString why = m_db.lastError().text();
        m_db.rollback();
        m_inTransaction = false;
        throw Error(QStringLiteral("Cannot commit the transaction: ") + why);
    }
    m_inTransaction = false;
}

void Connection::rollbackTrans()
{
    if (!m_inTransaction)
        return;
    m_inTransaction = false;
    if (!m_db.rollback()) {
        // SQLite may already have rolled back after a failed statement.
        QSqlQuery q(m_db);
        q.exec(QStringLiteral("ROLLBACK"));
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
}

bool Connection::hasProcedure(const QString& name) { return static_cast<bool>(findProcedure(name)); }

} // namespace db
