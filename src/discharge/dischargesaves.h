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

// Why the chart may not discharge the admission now, in the words the nurse
// is shown; empty when it may.  The notice must be there with status "P"
// (the processing sheet printed), and no request may be pending.
QString noticeRefusal(const QString& idNum);
QString pendingRefusal(const QString& idNum);

// The refusal shown when the admission was discharged meanwhile (by another
// workstation), so this discharge found nothing to do.
QString alreadyDischargedText();

// What became of a discharge from the chart: done, refused (the refusal to
// show), or found already discharged (alreadyDischargedText()).
struct ChartDischarge {
    QString refusal;
    bool alreadyDischarged = false;
    bool discharged() const { return refusal.isEmpty(); }
};

// The discharge from the chart: the notice and the pending requests checked
// again inside the transaction (billing may have revoked the order, or a
// request been sent, while the nurse was asked), then the admission, then
// its maintained room closed with "D".  Nothing is written unless it is
// discharged.
ChartDischarge dischargeFromChart(const DischargeValues& v);

// The room transfer, then the maintained room closed with "R".
void transferRoom(const QString& idNum, const QString& room, const QString& when, const QString& user, double rate,
                  const QString& station);

} // namespace discharge
