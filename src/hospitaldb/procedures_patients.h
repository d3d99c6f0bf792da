#pragma once
// The census in the embedded hospital: the station's patient list as SQL (the
// body of sp_Get_NUR_PatientList builds it here, and the census benchmark runs
// the very same text on the engine), and the demo rows of the look-ups.

#include "platform/db/connection.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>

namespace hospitaldb {

struct NativeStatement {
    QString sql;
    QVariantList params;
};

// 'C' lists the admissions of station NIC, 'A' those of the whole hospital:
// not discharged, or discharged on `today`.  The criteria (last-name prefix,
// exact hospital and admission numbers) arrive as typed; empty ones do not
// filter.
NativeStatement patientListStatement(const QString& mode, const QString& lastName, const QString& hospNum,
                                     const QString& idNum, const QDate& today);

// Demo rows of the census and the look-ups (loaded with the demo hospital).
void loadPatientDemoData(db::Connection& c);

} // namespace hospitaldb
