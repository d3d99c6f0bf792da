/*
 * Keeps the log and the set of forced failures that the string-initialised components share, both
 * as function-local statics created on first use.
 */
#include "components/inhouse.h"

#include <QSet>

namespace components {

namespace {
QSet<QString>& failures()
{
    static QSet<QString> f;
    return f;
}
} // namespace

QStringList& initLog()
{
    static QStringList log;
    return log;
}

void failInitOf(const QString& componentName) { failures().insert(componentName); }
void clearInitFailures() { failures().clear(); }
bool initSucceeds(const QString& componentName) { return !failures().contains(componentName); }

bool StringInitialised::init(const QString& call, const QString& connectionString)
{
    // Logged before the failure test, so a refused call is in the log too, for example as
    // PatientInfo.InitConnect.
    initLog() << m_name + '.' + call;
    if (!initSucceeds(m_name))
        return false;
    m_connectionString = connectionString;
    m_initialised = true;
    return true;
}

} // namespace components
