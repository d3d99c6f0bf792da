#include "core/shared.h"
#include "core/format.h"
#include "core/globals.h"

namespace core {

void Load_HospitalInfo()
{
    HospitalSettingsRow& s = HospitalSettings;
    // Reset every yes/no setting except Bygeneric, and the oxygen type.
    const bool bygeneric = s.Bygeneric;
    const HospitalSettingsRow fresh;
    const QString company = s.Company, address = s.Address1, phone = s.PhoneNum, client = s.ClientName,
                  mts = s.MTSServerName;
    const QDateTime cutoff = s.CutoffClearanceTime;
    const double cashStat = s.CashStatRate, chargeStat = s.chargeStatRate;
    s = fresh;
    s.Bygeneric = bygeneric;
    s.Company = company; s.Address1 = address; s.PhoneNum = phone; s.ClientName = client; s.MTSServerName = mts;
    s.CutoffClearanceTime = cutoff;
    s.CashStatRate = cashStat; s.chargeStatRate = chargeStat;

    db::Recordset r = db().query(QStringLiteral("Select * from PATIENT_DATA..tbHospitalInfo"));
    if (r.eof())
        return;
    // The row is read by position: where each setting stands is found once
    // for the table's columns, and again only when they change; a column the
    // table lacks fails as a read by name does.
    static thread_local db::ColumnPlaces places(
        {"Company", "Address1", "Bygeneric", "MTSServerName", "IsNursePrint", "PhoneNum", "ClientName",
         "IsLBDirectCharging", "IsXRDirectCharging", "IsUSDirectCharging", "IsCTDirectCharging", "IsHSDirectCharging",
         "IsShowAmount", "IsPrintChargeSlip", "IsCutoffClearance", "CutoffClearanceTime", "IsValidateRoomTransfer",
         "IsAllowRoomTransferWithPendingRequest", "ISAllowNICUPostChargesIfCashBasis",
         "IsAllowSupervisorCodeForCancellationOfCharges", "IsAllowPostReturnMedicinesInNursery",
         "IsAllowClinicalAssessmentWithoutValidation", "IsAllowEntryOfReasonForCancellation",
         "IsAllowByPassClinicalDepartmentCashBasis", "PSIOxygenComputationType", "isallowopenclosetank", "isstat",
         "CashStatRate", "chargeStatRate", "AllowZeroOnHand", "islistcost", "isAllowEditAmount"});
    places.lookUp(r);
    // The settings are read in the order of the names above.
    int next = 0;
    auto column = [&] { return places[next++]; };
    auto text = [&] { return r.text(column()); };
    auto yes = [&] { return r.flag(column()); };
    s.Company = text();
    s.Address1 = text();
    s.Bygeneric = yes();
    s.MTSServerName = text();
    s.IsNursePrint = yes();
    s.PhoneNum = text();
    s.ClientName = text();
    s.IsLBDirectCharging = yes();
    s.IsXRDirectCharging = yes();
    s.IsUSDirectCharging = yes();
    s.IsCTDirectCharging = yes();
    s.IsHSDirectCharging = yes();
    s.IsShowAmount = yes();
    s.IsPrintChargeSlip = yes();
    s.IsCutoffClearance = yes();
    // A stored day and time is made a date-time again only when it changes
    // (making one works out the local time zone's offset).
    {
        const int at = column();
        const db::Recordset::Raw stored = r.raw(r.position(), at);
        static thread_local QDate madeDate;
        static thread_local QTime madeTime;
        static thread_local QDateTime made;
        if (stored.kind != db::Recordset::Raw::Kind::DateTime) {
            s.CutoffClearanceTime = r.dateTime(at);
        } else {
            if (!made.isValid() || stored.date != madeDate || stored.time != madeTime) {
                made = r.dateTime(at);
                madeDate = stored.date;
                madeTime = stored.time;
            }
            s.CutoffClearanceTime = made;
        }
    }
    s.IsValidateRoomTransfer = yes();
    s.IsAllowRoomTransferWithPendingRequest = yes();
    s.ISAllowNICUPostChargesIfCashBasis = yes();
    s.IsAllowSupervisorCodeForCancellationOfCharges = yes();
    s.IsAllowPostReturnMedicinesInNursery = yes();
    s.IsAllowClinicalAssessmentWithoutValidation = yes();
    s.IsAllowEntryOfReasonForCancellation = yes();
    s.IsAllowByPassClinicalDepartmentCashBasis = yes();
    s.PSIOxygenComputationType = static_cast<qint16>(static_cast<int>(r.number(column())));
    s.isallowopenclosetank = yes();
    s.isstat = yes();
    s.CashStatRate = r.number(column());
    s.chargeStatRate = r.number(column());
    s.AllowZeroOnHand = yes();
    s.islistcost = yes();
    s.isAllowEditAmount = yes();
}

void Get_ServerDate()
{
    db::Recordset r = db().query(QStringLiteral("select GETDATE() AS Tdate"));
    ServerDate = r.dateTime(QStringLiteral("Tdate"));
}

QDateTime serverDate()
{
    if (!ServerDate.isValid())
        Get_ServerDate();
    return ServerDate;
}

QString NullToText(const QVariant& value)
{
    if (!value.isValid())
        return QString(); // an empty value
    if (value.isNull())
        return QStringLiteral(" "); // a database NULL
    return fmt::valueText(value);
}

} // namespace core
