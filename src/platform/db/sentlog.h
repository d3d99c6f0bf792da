#pragma once
// What the program sends, for tests: while a log is set, every statement and
// procedure call the program makes on a connection (query, execute, call and
// their row-by-row forms) is appended as the program wrote it, with its
// values.  The engine's own SQL (native) and what a procedure's body runs are
// not the program's and are left out.

#include <QString>
#include <QVariantList>
#include <vector>

namespace db {

class Connection;

struct SentStatement {
    const Connection* connection = nullptr;
    QString text; // the SQL, or the procedure's full name
    QVariantList values;
    bool procedure = false;
};

// Sets the log (nullptr: none).
void setSentLog(std::vector<SentStatement>* log);

} // namespace db
