#include "components/patientsearch.h"
#include "components/inhouse.h"

namespace components {

bool clsPatientSearch::InitConnection(db::Connection* connection, const QString& mtsServer)
{
    initLog() << QStringLiteral("PatientSearch.InitConnection");
    if (!initSucceeds(QStringLiteral("PatientSearch")))
        return false;
    m_connection = connection;
    m_mtsServer = mtsServer;
    return true;
}

} // namespace components
