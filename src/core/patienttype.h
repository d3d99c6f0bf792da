#pragma once
// The patient-type letter of an admission number itself.

#include <QString>

namespace core {

// "O" for an out-patient visit (its number ends in "B"), "I" for an
// in-patient admission.  A window that sends the type of its own admission
// takes this, never the shared PatientTypeCode, which whoever wrote it last
// left for another baby.
inline QString patientTypeOf(const QString& idNum)
{
    return idNum.trimmed().endsWith(QLatin1Char('B'), Qt::CaseInsensitive) ? QStringLiteral("O") : QStringLiteral("I");
}

} // namespace core
