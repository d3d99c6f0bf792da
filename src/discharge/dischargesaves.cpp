#include "discharge/dischargesaves.h"

#include "components/inhouse.h"
#include "components/patientsearch.h"
#include "core/globals.h"
#include "discharge/maintainedroom.h"
#include "platform/db/connection.h"

namespace discharge {

namespace {
void closeMaintainedRoom(const QString& idNum, const QString& mode)
{
    if (checkMaintainedRoom(idNum).exists)
        updateMaintainedRoom(idNum, mode);
}

bool discharge(const DischargeValues& v)
{
    return components::PatientSearch->Admission.DischargePatient(v.idNum, v.dischargeDate, v.result, v.disposition, v.user, v.room,
                                                                 v.doctorCode);
}
} // namespace

void sendDischargeOrder(const QVariantList& values)
{
    db::Connection& c = core::db();
    db::Transaction t(c);
    c.call(QStringLiteral("STATION..Nurse_SendDcrNotice"), values);
    t.commit();
}

bool dischargeWithDiagnosis(const DischargeValues& v, const QString& finalDiagnosis)
{
    db::Connection& c = core::db();
    // One save: a baby discharged without the final diagnosis the nurse
    // typed is a record half written.
    db::Transaction t(c);
    const bool discharged = discharge(v);
    // Bound: a pasted apostrophe in the diagnosis cannot break the statement.
    if (discharged)
        c.execute(QStringLiteral("Update PATIENT_DATA..tbPatientHistory Set FinalDiagnosis = ? Where IDNum = ?;"),
                  {finalDiagnosis, v.idNum});
    t.commit();
    return discharged;
}

QString noticeRefusal(const QString& idNum)
{
    db::Recordset notice = core::db().call(QStringLiteral("STATION..Nurse_CheckDischargeNotice"), {idNum});
    if (notice.eof())
        return QStringLiteral("You are not allowed to discharge this patient. Please process/send first the Discharge Order to "
                              "Billing Dept.");
    if (notice.text(QStringLiteral("RecordStatus")) != QLatin1String("P"))
        return QStringLiteral("You are not allowed to discharge this patient. Wait for the Billing to print the Processing Sheet.");
    return QString();
}

QString pendingRefusal(const QString& idNum)
{
    if (!core::db().call(QStringLiteral("STATION..List_PendingRequest"), {idNum}).eof())
        return QStringLiteral("Patient Has Pending Request(s)! Can't Discharge this Patient...");
    return QString();
}

QString alreadyDischargedText() { return QStringLiteral("This patient has already been discharged. Nothing was changed."); }

ChartDischarge dischargeFromChart(const DischargeValues& v)
{
    // One save, the checks inside it: a request sent or an order revoked
    // while the nurse was asked is found, and a baby is never discharged
    // with her maintained room still held.
    db::Transaction t(core::db());
    ChartDischarge done;
    done.refusal = noticeRefusal(v.idNum);
    if (done.refusal.isEmpty())
        done.refusal = pendingRefusal(v.idNum);
    if (!done.refusal.isEmpty())
        return done;
    if (!discharge(v)) {
        done.refusal = alreadyDischargedText();
        done.alreadyDischarged = true;
        return done;
    }
    closeMaintainedRoom(v.idNum, QStringLiteral("D"));
    t.commit();
    return done;
}

void transferRoom(const QString& idNum, const QString& room, const QString& when, const QString& user, double rate,
                  const QString& station)
{
    db::Connection& c = core::db();
    // One save: a baby moved with her maintained room still held, or the
    // room closed with no transfer, would be billed for the wrong room.
    db::Transaction t(c);
    c.call(QStringLiteral("PATIENT_DATA..sp_Adm_RoomTransfer"), {idNum, room, when, user, rate, QStringLiteral("1"), station});
    closeMaintainedRoom(idNum, QStringLiteral("R"));
    t.commit();
}

} // namespace discharge
