#pragma once
#include <QString>
#include <stdexcept>

namespace db {

// A database error.  Its description is what the windows show the nurse
// (after their own fixed text, where a save names one).
class Error : public std::runtime_error {
public:
    explicit Error(const QString& description)
        : std::runtime_error(description.toStdString()), m_description(description) {}
    const QString& description() const { return m_description; }

private:
    QString m_description;
};

} // namespace db
