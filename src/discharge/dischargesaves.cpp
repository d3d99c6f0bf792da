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
    db::Transaction t(c);
    const bool discharged = discharge(v);
    if (discharged)
        c.execute(QStringLiteral("Update PATIENT_DATA..tbPatientHistory Set FinalDiagnosis = ? Where IDNum = ?;"),
                  {finalDiagnosis, v.idNum});
    t.commit();
    return discharged;
}

bool dischargeFromChart(const DischargeValues& v)
{
    db::Transaction t(core::db());
    const bool discharged = discharge(v);
    if (discharged)
        closeMaintainedRoom(v.idNum, QStringLiteral("D"));
    t.commit();
    return discharged;
}

void transferRoom(const QString& idNum, const QString& room, const QString& when, const QString& user, double rate,
                  const QString& station)
{
    db::Connection& c = core::db();
    db::Transaction t(c);
    c.call(QStringLiteral("PATIENT_DATA..sp_Adm_RoomTransfer"), {idNum, room, when, user, rate, QStringLiteral("1"), station});
    closeMaintainedRoom(idNum, QStringLiteral("R"));
    t.commit();
}

} // namespace discharge
