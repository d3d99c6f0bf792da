#pragma once
// The patient-search component: holds one current patient and admission.

#include "platform/db/connection.h"

#include <QString>

namespace components {

class clsPatientSearch {
public:
    bool InitConnection(db::Connection* connection, const QString& mtsServer);
    bool initialised() const { return m_connection != nullptr; }
    db::Connection* connection() const { return m_connection; }
    QString mtsServer() const { return m_mtsServer; }

private:
    db::Connection* m_connection = nullptr;
    QString m_mtsServer;
};

} // namespace components
