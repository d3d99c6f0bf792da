#include "charges/slipnumbers.h"
#include "core/format.h"
#include "core/globals.h"
#include "platform/db/connection.h"

namespace charges {

namespace {
const QChar kSlipEnd(0x00D1);
}

QString chargeSlipNumber(qint64 counter) { return QStringLiteral("C") + QString::number(counter) + kSlipEnd; }

bool Check_RefNumUsed(const QString& number)
{
    const QString n = number.trimmed();
    return !core::db()
                .query(QStringLiteral("Select Refnum From BILLING..tbBillDailyBill Where Refnum = ?"
                                      " Union All  Select Refnum From BILLING..tbBillOPDailyOut Where Refnum = ?"
                                      " Union All  Select Refnum From INVENTORY..tbInvStockcard Where Refnum = ?"),
                       {n, n, n})
                .eof();
}

NoChargeSlipCounter::NoChargeSlipCounter()
    : db::Error(QStringLiteral("The charge slip counter of the station is missing, so no charge slip number can be "
                               "given. Please call the IT staff."))
{
}

QString DrawChargeSlip()
{
    db::Connection& c = core::db();
    db::Transaction t(c, db::Transaction::JoinCaller);
    QString slip;
    for (;;) {
        // Moving the counter first takes the row's lock, so no other
        // workstation can read the same value before this one commits.
        // Without the counter row no number can ever come: stop, never loop.
        if (c.execute(QStringLiteral("Update STATION..tbNURChargeSlip Set ChargeSlip = ChargeSlip + 1")) == 0)
            throw NoChargeSlipCounter();
        const db::Recordset r = c.query(QStringLiteral("Select ChargeSlip From STATION..tbNURChargeSlip"));
        slip = chargeSlipNumber(r.int64(QStringLiteral("ChargeSlip")) - 1);
        if (!Check_RefNumUsed(slip))
            break;
    }
    // The print staging is the hospital's one buffer, with no slip or
    // workstation key: it is emptied whole.  Staging each slip's lines under
    // its number, as this program once did, needed a column and a value that
    // the hospital's table and procedure do not have; two workstations that
    // save at the same moment share the buffer, as the hospital's other
    // workstations do.
    c.execute(QStringLiteral("Delete  STATION..tbNURChargePrint"));
    t.commit();
    return slip;
}

QString assessmentNumber(qint64 counter) { return QStringLiteral("NU") + QString::number(counter); }

NoAssessmentCounter::NoAssessmentCounter()
    : db::Error(QStringLiteral("The assessment counter of the station is missing, so no assessment number can be "
                               "given. Please call the IT staff."))
{
}

QString DrawAssessNum()
{
    db::Connection& c = core::db();
    db::Transaction t(c, db::Transaction::JoinCaller);
    // Moving the counter first takes the row's lock, as for a charge slip;
    // without the counter row the save stops before anything is written.
    if (c.execute(QStringLiteral("Update STATION..tbNURChargeSlip Set AssessNum = AssessNum + 1")) == 0)
        throw NoAssessmentCounter();
    const db::Recordset r = c.query(QStringLiteral("Select AssessNum From STATION..tbNURChargeSlip"));
    const QString number = assessmentNumber(r.int64(QStringLiteral("AssessNum")) - 1);
    // The hospital's one buffer of assessment slips, emptied whole; the slip
    // reads only its own number's lines, staged again just before it opens.
    c.execute(QStringLiteral("Delete STATION..tbNURAssessPrint"));
    t.commit();
    return number;
}

void Load_NextChargeSlip()
{
    const db::Recordset r = core::db().query(QStringLiteral("Select * from STATION..tbNURChargeSlip"));
    if (r.eof() || !nextChargeSlipLabel)
        return;
    nextChargeSlipLabel(QString());
    nextChargeSlipLabel(r.text(QStringLiteral("ChargeSlip")).trimmed());
}

Reservation ReserveChargeSlipNumber(const QString& typed)
{
    db::Connection& c = core::db();
    db::Transaction t(c);
    Reservation r;
    r.boxText = typed;
    // The number tested for use is the one stored ("00500" is 500 for both):
    // testing the text as typed would pass a slip number already used.
    r.stored = static_cast<qint64>(core::fmt::Val(typed.trimmed()));
    // Without the counter row the reservation is refused and nothing is
    // announced: the number would be announced as available though no row
    // holds it, and a used number would be tested again without end.
    while (Check_RefNumUsed(chargeSlipNumber(r.stored))) {
        if (c.query(QStringLiteral("Select * from STATION..tbNURChargeSlip ")).eof()) {
            r.counterMissing = true;
            return r;
        }
        ++r.stored;
        r.boxText = QString::number(r.stored);
    }
    if (c.execute(QStringLiteral("Update Station..tbNURChargeSlip Set ChargeSlip = ?"), {r.stored}) == 0) {
        r.counterMissing = true;
        return r;
    }
    t.commit();
    return r;
}

} // namespace charges
