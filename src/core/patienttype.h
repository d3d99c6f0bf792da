#pragma once
// The patient-type letter of an admission number itself.

#include <QString>

namespace core {

// "I" for an in-patient admission (its number is numeric), "O" for an
// out-patient visit.  The charge entry types a service by this rule, and a
// window that sends the type of its own admission takes it too, never the
// shared PatientTypeCode, which whoever wrote it last left for another baby.
inline QString patientTypeOf(const QString& idNum)
{
    bool numeric = false;
    idNum.trimmed().toDouble(&numeric);
    return numeric ? QStringLiteral("I") : QStringLiteral("O");
}

} // namespace core
