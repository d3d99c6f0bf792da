#pragma once
// The saves of discharge and transfer, each all or nothing in one
// transaction on the shared connection: the discharge order sent to billing,
// the discharge from the list with its final diagnosis, the discharge from
// the chart and the room transfer with their maintained room.  A database
// error (db::Busy among them) is thrown after the rollback; the windows tell
// the nurse.

#include <QString>
#include <QVariantList>

namespace discharge {

// STATION..Nurse_SendDcrNotice with the order's 14 values.
void sendDischargeOrder(const QVariantList& values);

// What Admission.DischargePatient takes.
struct DischargeValues {
    QString idNum;
    QString dischargeDate; // "mm/dd/yyyy hh:mm:ss AM/PM"
    QString result, disposition, user, room, doctorCode;
};

// The discharge of the list of patients ready for discharge: the admission,
// then its final diagnosis.  False (nothing written) when the patient search
// finds the admission gone or already discharged.
bool dischargeWithDiagnosis(const DischargeValues& v, const QString& finalDiagnosis);

// The discharge from the chart: the admission, then its maintained room
// closed with "D".  False as above.
bool dischargeFromChart(const DischargeValues& v);

// The room transfer, then the maintained room closed with "R".
void transferRoom(const QString& idNum, const QString& room, const QString& when, const QString& user, double rate,
                  const QString& station);

} // namespace discharge
