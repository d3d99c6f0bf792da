#pragma once
// What the in-house components share: the log of their initialisation calls
// (so that the order of start-up can be checked) and the base of the
// components that start-up hands the shared connection's string.

#include <QString>
#include <QStringList>

namespace components {

// Every component records its initialisation calls here.
QStringList& initLog();
// Tests: make a component's InitConnection / InitConnect answer false.
void failInitOf(const QString& componentName);
void clearInitFailures();
bool initSucceeds(const QString& componentName);

// A component initialised with the shared connection's string.
class StringInitialised {
public:
    explicit StringInitialised(QString name) : m_name(std::move(name)) {}
    virtual ~StringInitialised() = default;
    const QString& componentName() const { return m_name; }
    bool initialised() const { return m_initialised; }
    QString connectionString() const { return m_connectionString; }

protected:
    bool init(const QString& call, const QString& connectionString);

private:
    QString m_name;
    bool m_initialised = false;
    QString m_connectionString;
};

} // namespace components
