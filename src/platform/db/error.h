#pragma once
#include <QString>
#include <stdexcept>

namespace err {

// The common base of every error the program raises on purpose: a database
// or report error, a set-up the program cannot start with, a component used
// before it was made.  Its description is written for the nurse.  A command
// that handles errors catches the kinds it can carry on after (a save or a
// report catches db::Error, which report errors are too); whatever no
// procedure handles reaches the program's one error path (app/errors.h),
// which shows it and ends the program.  Any other exception is a fault in the
// program: nothing catches it to show it and carry on.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& description)
        : std::runtime_error(description.toStdString()), m_description(description) {}
    const QString& description() const { return m_description; }

private:
    QString m_description;
};

} // namespace err

namespace db {

// A database error.  Its description is what the windows show the nurse
// (after their own fixed text, where a save names one).
class Error : public err::Error {
public:
    explicit Error(const QString& description, int engineCode = 0) : err::Error(description), m_engineCode(engineCode) {}
    // The embedded engine's primary result code (SQLITE_CORRUPT, SQLITE_NOTADB,
    // SQLITE_READONLY ...), 0 when the error did not come from it.
    int engineCode() const { return m_engineCode; }

private:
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
