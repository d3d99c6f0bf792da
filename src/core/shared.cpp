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
    auto text = [&](const char* c) { return r.text(QLatin1String(c)); };
    auto yes = [&](const char* c) { return r.flag(QLatin1String(c)); };
    s.Company = text("Company");
    s.Address1 = text("Address1");
    s.Bygeneric = yes("Bygeneric");
    s.MTSServerName = text("MTSServerName");
    s.IsNursePrint = yes("IsNursePrint");
    s.PhoneNum = text("PhoneNum");
    s.ClientName = text("ClientName");
    s.IsLBDirectCharging = yes("IsLBDirectCharging");
    s.IsXRDirectCharging = yes("IsXRDirectCharging");
    s.IsUSDirectCharging = yes("IsUSDirectCharging");
    s.IsCTDirectCharging = yes("IsCTDirectCharging");
    s.IsHSDirectCharging = yes("IsHSDirectCharging");
    s.IsShowAmount = yes("IsShowAmount");
    s.IsPrintChargeSlip = yes("IsPrintChargeSlip");
    s.IsCutoffClearance = yes("IsCutoffClearance");
    s.CutoffClearanceTime = r.dateTime(QStringLiteral("CutoffClearanceTime"));
    s.IsValidateRoomTransfer = yes("IsValidateRoomTransfer");
    s.IsAllowRoomTransferWithPendingRequest = yes("IsAllowRoomTransferWithPendingRequest");
    s.ISAllowNICUPostChargesIfCashBasis = yes("ISAllowNICUPostChargesIfCashBasis");
    s.IsAllowSupervisorCodeForCancellationOfCharges = yes("IsAllowSupervisorCodeForCancellationOfCharges");
    s.IsAllowPostReturnMedicinesInNursery = yes("IsAllowPostReturnMedicinesInNursery");
    s.IsAllowClinicalAssessmentWithoutValidation = yes("IsAllowClinicalAssessmentWithoutValidation");
    s.IsAllowEntryOfReasonForCancellation = yes("IsAllowEntryOfReasonForCancellation");
    s.IsAllowByPassClinicalDepartmentCashBasis = yes("IsAllowByPassClinicalDepartmentCashBasis");
    s.PSIOxygenComputationType = static_cast<qint16>(r.integer(QStringLiteral("PSIOxygenComputationType")));
    s.isallowopenclosetank = yes("isallowopenclosetank");
    s.isstat = yes("isstat");
    s.CashStatRate = r.number(QStringLiteral("CashStatRate"));
    s.chargeStatRate = r.number(QStringLiteral("chargeStatRate"));
    s.AllowZeroOnHand = yes("AllowZeroOnHand");
    s.islistcost = yes("islistcost");
    s.isAllowEditAmount = yes("isAllowEditAmount");
}

void Get_ServerDate()
{
    db::Recordset r = db().query(QStringLiteral("select GETDATE() AS Tdate"));
    ServerDate = r.dateTime(QStringLiteral("Tdate"));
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
