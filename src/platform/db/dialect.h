#pragma once
// Adapting the program's T-SQL to the embedded engine (SQLite), in one place.
//
// The tokenizer keeps string literals, bracketed and quoted names and
// comments intact; only the rules below touch the text around them:
//  - "DB..table", "DB.. table", "DB.dbo.table" (any letter case) -> "DB_table"
//  - ISNULL(a,b) -> IFNULL(a,b)       (ISNULL is an operator in SQLite)
//  - DATEPART(dw, x) / DATEADD / DATEDIFF / DATENAME: the part name quoted
//  - CONVERT(type, x[, style]) -> TSQL_CONVERT('type', x[, style])
//  - LEFT(x,n) / RIGHT(x,n) -> TSQL_LEFT / TSQL_RIGHT (LEFT is a join word)
//  - SELECT TOP n ... -> SELECT ... LIMIT n
//  - '+' next to a text operand -> '||'
//  - DELETE table WHERE ... -> DELETE FROM table WHERE ...
//  - N'text' -> 'text'
//  - GETDATE() next to a comparison -> GETDATE() COLLATE TSQL_DATETIME (a
//    text compared with it is read as a date-time, as the server converts it)
// GETDATE(), DATEPART and the others are SQLite functions registered on every
// embedded connection (connection.cpp).

#include <QString>
#include <QStringList>
#include <QDateTime>

namespace db {

// One statement of adapted SQL and how many `?` it carries.
struct AdaptedStatement {
    QString sql;
    int parameters = 0;
};

// Adapts T-SQL text and splits it into its statements (on ';' outside
// literals).  Empty statements are dropped.
QList<AdaptedStatement> adaptTsql(const QString& tsql);

// Splits SQL into statements without adapting it (the server's SQL).
QList<AdaptedStatement> splitStatements(const QString& sql);

// The embedded engine keeps the nine databases in one SQLite file: an object
// of a database is named "DB_name" there (STATION..tbNurseUser is the table
// STATION_tbNurseUser).  Engine SQL (procedure bodies, schema files) writes
// "DB.name" as if the databases were attached; mapNative() splits it into its
// statements and maps those names, and nothing else.  In
// "CREATE INDEX DB.ixName ON tbName (...)" the unqualified table is taken to
// belong to the index's database.  Everywhere else a table is named with its
// database: a view's or trigger's body too.
QList<AdaptedStatement> mapNative(const QString& sql);
// The one-file name of a database's table ("STATION", "tbX" -> "STATION_tbX").
QString oneFileTable(const QString& database, const QString& table);

// The date texts the program sends (month/day/year or year/month/day, with an
// optional time "h:mm[:ss]" and AM/PM; ISO texts too).  Empty text or "Null"
// gives an invalid date-time; so does anything unreadable (check isValid()).
QDateTime parseDateText(const QString& text);

// A date-time as the engine stores it: exactly what
// QDateTime::toString("yyyy-MM-dd HH:mm:ss") gives, written digit by digit
// for the years 1000 to 9999 (by Qt otherwise).
QString storedText(const QDateTime& d);

// Normalised procedure name: database and name, both upper case
// ("STATION", "SP_GET_NUR_PATIENTLIST").  The database is empty when the
// caller gave none.
struct ProcedureName {
    QString database;
    QString name;
};
ProcedureName parseProcedureName(const QString& written);

} // namespace db
