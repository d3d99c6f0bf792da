#pragma once
// The receivable selection: the admission picked in the receivable search
// and what the receivable window's patient load and charge slip read of it.

#include "core/globals.h"

#include <QString>

namespace receivables {

struct ReceivableSelection {
    QString ReceivableHospNum, ReceivableIDNum; // the pick; both empty when nothing was picked or it was refused
    QString ReceivableAccountCompany;           // "PERSONAL" or the account's company
    QString ReceivableADMType, ReceivableMembership;
};
inline core::SharedGroup<ReceivableSelection> Receivable;
inline QString& ReceivableHospNum = Receivable.ReceivableHospNum;
inline QString& ReceivableIDNum = Receivable.ReceivableIDNum;
inline QString& ReceivableAccountCompany = Receivable.ReceivableAccountCompany;
inline QString& ReceivableADMType = Receivable.ReceivableADMType;
inline QString& ReceivableMembership = Receivable.ReceivableMembership;

} // namespace receivables
