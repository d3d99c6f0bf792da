#include "hospitaldb/hospitaldb.h"
#include "hospitaldb/procedures.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

// The schema resources live in this static library; register them.
static void initSchemaResources() { Q_INIT_RESOURCE(schema); }

namespace hospitaldb {

namespace {

QString readResource(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw db::Error(QStringLiteral("Missing schema resource %1").arg(path));
    return QString::fromUtf8(f.readAll());
}

// Text columns compare as the hospital's server does.
QString withCollation(QString sql)
{
    static const QRegularExpression text(QStringLiteral(R"(\bTEXT\b(?!\s+COLLATE))"), QRegularExpression::CaseInsensitiveOption);
    return sql.replace(text, QStringLiteral("TEXT COLLATE HOSP"));
}

} // namespace

std::unique_ptr<db::Connection> open(const QString& folder, const QString& driver)
{
    registerProcedures();
    auto c = db::Connection::openEmbedded(folder, driver);
    applySchema(*c);
    return c;
}

void applySchema(db::Connection& c)
{
    initSchemaResources();
    QStringList files = QDir(QStringLiteral(":/hospitaldb/schema")).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    if (files.isEmpty())
        throw db::Error(QStringLiteral("The hospital database schema is missing from the program."));
    // One step: a workstation that starts at the same moment waits for the
    // write lock and then finds every file applied.
    db::Transaction t(c, db::Transaction::JoinCaller);
    c.nativeExecute(QStringLiteral("CREATE TABLE IF NOT EXISTS main.tbSchemaVersion (FileName TEXT PRIMARY KEY, AppliedAt TEXT)"));
    for (const QString& file : files) {
        db::Recordset done = c.native(QStringLiteral("SELECT 1 FROM main.tbSchemaVersion WHERE FileName = ?"), {file});
        if (!done.isEmpty())
            continue;
        const QString sql = withCollation(readResource(QStringLiteral(":/hospitaldb/schema/") + file));
        c.nativeExecute(sql);
        c.nativeExecute(QStringLiteral("INSERT INTO main.tbSchemaVersion VALUES (?, datetime('now'))"), {file});
    }
    t.commit();
}

bool isEmpty(db::Connection& c)
{
    return c.native(QStringLiteral("SELECT 1 FROM PATIENT_DATA.tbHospitalInfo LIMIT 1")).isEmpty();
}

void registerProcedures()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    registerStationProcedures();
    registerPatientDataProcedures();
    registerPatientProcedures();
    registerRightsProcedures();
    registerReportProcedures();
    registerPollerProcedures();
    registerChartProcedures();
    registerNursingProcedures();
    registerScheduleProcedures();
    registerRecordsProcedures();
    registerChargesProcedures();
    registerOrdersProcedures();
}

} // namespace hospitaldb
