#pragma once
#include <QString>
#include <stdexcept>

namespace db {

// A database error.  Its description is what the windows show the nurse
// (after their own fixed text, where a save names one).
class Error : public std::runtime_error {
public:
    explicit Error(const QString& description, int engineCode = 0)
        : std::runtime_error(description.toStdString()), m_description(description), m_engineCode(engineCode) {}
    const QString& description() const { return m_description; }
    // The embedded engine's primary result code (SQLITE_CORRUPT, SQLITE_NOTADB,
    // SQLITE_READONLY ...), 0 when the error did not come from it.
    int engineCode() const { return m_engineCode; }

private:
    QString m_description;
    int m_engineCode = 0;
};

// The database stayed busy for the whole command time-out: another
// workstation held the lock the statement needed.  Nothing was changed by the
// statement (and the transaction guard rolls back the rest of a save); trying
// again later is safe.  How windows treat it is told in connection.h.
class Busy : public Error {
public:
    Busy()
        : Error(QStringLiteral("The hospital database is busy with another workstation's work. Please try again in a "
                               "moment.")) {}
    // What a save tells the nurse when it met a Busy (plain words, no
    // database text); the window keeps what was entered.
    static QString saveText()
    {
        return QStringLiteral("The hospital database is busy with another workstation's work, so this was not saved.\n"
                              "What you entered is still here: please try again in a moment.");
    }
};

} // namespace db
