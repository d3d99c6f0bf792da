#pragma once
struct sqlite3;

namespace db {
// Registers on an embedded connection what the hospital's server provides:
// the collation HOSP (letter case and trailing blanks ignored) and the
// functions GETDATE, DATEPART, DATEADD, DATEDIFF, TSQL_CONVERT, TSQL_LEFT,
// TSQL_RIGHT and LEN.
void registerSqliteFunctions(sqlite3* handle);
}
