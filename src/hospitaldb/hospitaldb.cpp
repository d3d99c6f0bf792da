/*
 * Brings a hospital database's schema up to date from the SQL files built into the program. The
 * files are read once per process; applySchema() runs the ones tbSchemaVersion does not list yet
 * and compares the checksums of the others. open() does this for an embedded database it opens
 * itself, while prepare() works on the caller's connection and can load the demo data in the same
 * transaction. Both register the procedures before they touch the schema.
 */
#include "hospitaldb/hospitaldb.h"
#include "hospitaldb/procedures.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

// The schema resources live in this static library; register them.
static void initSchemaResources() { Q_INIT_RESOURCE(schema); }

namespace hospitaldb {

namespace {
void registerAll();

// A missing file throws instead of reading as empty text, which would otherwise be applied and
// recorded as done.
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
    // The lookahead passes over a TEXT that already names its collation: "Name TEXT" becomes "Name
    // TEXT COLLATE HOSP", "Name TEXT COLLATE NOCASE" stays. The word boundaries leave a name such
    // as ResultText alone.
    static const QRegularExpression text(QStringLiteral(R"(\bTEXT\b(?!\s+COLLATE))"), QRegularExpression::CaseInsensitiveOption);
    return sql.replace(text, QStringLiteral("TEXT COLLATE HOSP"));
}

} // namespace

std::unique_ptr<db::Connection> open(const QString& folder, const QString& driver)
{
    registerProcedures();
    auto c = db::Connection::openEmbedded(folder, driver);
    // A schema mismatch throws from here, so the caller never receives a connection with the wrong
    // schema.
    applySchema(*c);
    return c;
}

const QList<SchemaFile>& schemaFiles()
{
    static const QList<SchemaFile> files = [] {
        initSchemaResources();
        // The checksums the build worked out; a file without one gets it here.
        QHash<QString, QString> built;
        // Each line holds a file name, one space and its checksum, so a schema file's name must
        // not contain a space.
        for (const QString& line : readResource(QStringLiteral(":/hospitaldb/schema.sums")).split('\n', Qt::SkipEmptyParts))
            built.insert(line.section(' ', 0, 0), line.section(' ', 1, 1));
        QList<SchemaFile> out;
        const QDir dir(QStringLiteral(":/hospitaldb/schema"));
        // The name order is the order of application, and it compares text: "10.sql" would run
        // before "2.sql", so numbers need leading zeros.
        for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
            QString sql = readResource(dir.filePath(name));
            QString sum = built.value(name);
            if (sum.isEmpty())
                sum = checksum(sql);
            out.push_back({name, std::move(sql), std::move(sum)});
        }
        return out;
    }();
    return files;
}

void applySchema(db::Connection& c) { applySchema(c, schemaFiles()); }

void applySchema(db::Connection& c, const QList<SchemaFile>& files)
{
    if (files.isEmpty())
        throw db::Error(QStringLiteral("The hospital database schema is missing from the program."));
    // One step: a workstation that starts at the same moment waits for the
    // write lock and then finds every file applied.
    db::Transaction t(c, db::Transaction::JoinCaller);
    c.nativeExecute(QStringLiteral("CREATE TABLE IF NOT EXISTS main.tbSchemaVersion (FileName TEXT PRIMARY KEY, AppliedAt TEXT,"
                                   " Checksum TEXT)"));
    // A file applied before checksums were kept is taken as it stands now.
    bool checksums = false;
    // The CREATE above leaves an existing table as it is, so an older one may still lack the
    // column.
    for (db::Recordset cols = c.native(QStringLiteral("PRAGMA main.table_info(tbSchemaVersion)")); !cols.eof(); cols.moveNext())
        checksums = checksums || cols.text(QStringLiteral("name")).compare(QLatin1String("Checksum"), Qt::CaseInsensitive) == 0;
    if (!checksums)
        c.nativeExecute(QStringLiteral("ALTER TABLE main.tbSchemaVersion ADD COLUMN Checksum TEXT"));

    QHash<QString, QString> applied; // file -> checksum (empty: not yet kept)
    for (db::Recordset r = c.native(QStringLiteral("SELECT FileName, Checksum FROM main.tbSchemaVersion")); !r.eof(); r.moveNext())
        applied.insert(r.text(QStringLiteral("FileName")), r.text(QStringLiteral("Checksum")));
    QSet<QString> known;
    for (const SchemaFile& f : files)
        known.insert(f.name);
    // This runs before any file is applied: if the table lists a, b and c but the program has only
    // a and b, c is refused and nothing is changed.
    for (auto it = applied.cbegin(); it != applied.cend(); ++it)
        if (!known.contains(it.key()))
            throw SchemaMismatch(SchemaMismatch::Unknown, it.key());

    for (const SchemaFile& f : files) {
        const QString sum = f.sum.isEmpty() ? checksum(f.sql) : f.sum;
        auto it = applied.constFind(f.name);
        if (it != applied.cend()) {
            if (it.value().isEmpty())
                c.nativeExecute(QStringLiteral("UPDATE main.tbSchemaVersion SET Checksum = ? WHERE FileName = ?"), {sum, f.name});
            else if (it.value() != sum)
                throw SchemaMismatch(SchemaMismatch::Changed, f.name);
            continue;
        }
        // The checksum covers the text before the collation is added, so changing withCollation()
        // does not make applied files mismatch.
        c.nativeExecute(withCollation(f.sql));
        // Recorded in the same transaction as the file's own statements, so both are committed
        // together.
        c.nativeExecute(QStringLiteral("INSERT INTO main.tbSchemaVersion (FileName, AppliedAt, Checksum) VALUES (?, datetime('now'), ?)"),
                        {f.name, sum});
    }
    t.commit();
}

QString checksum(const QString& sql)
{
    // The hex digits are lower case and applySchema() compares them exactly, so the sums in
    // schema.sums must be written the same way.
    return QString::fromLatin1(QCryptographicHash::hash(sql.toUtf8(), QCryptographicHash::Sha256).toHex());
}

bool hasSchema(db::Connection& c)
{
    return !c.native(QStringLiteral("SELECT 1 FROM main.sqlite_master WHERE type = 'table' AND name = 'tbSchemaVersion'")).isEmpty();
}

bool isBlank(db::Connection& c)
{
    return c.native(QStringLiteral("SELECT 1 FROM main.sqlite_master LIMIT 1")).isEmpty();
}

bool prepare(db::Connection& c, const DemoOptions* demo)
{
    registerProcedures();
    db::Transaction t(c);
    // Must come before applySchema(), which creates tbSchemaVersion and would make a foreign
    // database look like a hospital's.
    if (!isBlank(c) && !hasSchema(c))
        throw SchemaMismatch(SchemaMismatch::NotAHospital, QString());
    applySchema(c);
    // Asked only once the schema is applied, because isEmpty() queries a hospital table. A null
    // demo means no demo data.
    const bool loadDemo = demo && isEmpty(c);
    if (loadDemo)
        loadDemoData(c, *demo);
    t.commit();
    return loadDemo;
}

bool isEmpty(db::Connection& c)
{
    // Only the hospital's own row counts; rows in other tables are not looked at.
    return c.native(QStringLiteral("SELECT 1 FROM PATIENT_DATA.tbHospitalInfo LIMIT 1")).isEmpty();
}

// If a registration throws, the static stays unset and the next call starts again from the first
// one. Nothing inside registerAll() may call back here, since the static is still being
// initialised.
void registerProcedures()
{
    // Once per program, on whichever thread asks first (the others wait).
    static const bool registered = [] {
        registerAll();
        return true;
    }();
    (void)registered;
}

namespace {
void registerAll()
{
    registerStationProcedures();
    registerPatientProcedures();
    registerRightsProcedures();
    registerReportProcedures();
    registerPollerProcedures();
    registerChartProcedures();
    registerNursingProcedures();
    registerScheduleProcedures();
    registerRecordsProcedures();
    registerChargesProcedures();
    registerChargeSaveProcedures();
    registerOrdersProcedures();
    registerChartDialogProcedures();
    registerMedicineProcedures();
    registerReturnProcedures();
    registerResultsProcedures();
    registerDischargeProcedures();
    registerAssessmentProcedures();
    registerHomeCareProcedures();
    registerReceivableProcedures();
    registerRequestSaveProcedures(); // keep last
}
} // namespace

} // namespace hospitaldb
