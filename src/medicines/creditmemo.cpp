#include "medicines/creditmemo.h"

#include "components/inhouse.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/programsettings.h"
#include "core/reports.h"
#include "core/shared.h"

#include <QDir>
#include <cmath>

namespace medicines {

using core::fmt::trimBlanks;
using core::fmt::Val;

QString picture(double value, const QString& pattern)
{
    const int dot = pattern.indexOf(QLatin1Char('.'));
    const QString whole = dot < 0 ? pattern : pattern.left(dot);
    const QString decimals = dot < 0 ? QString() : pattern.mid(dot + 1);
    const int places = static_cast<int>(decimals.count(QLatin1Char('#')) + decimals.count(QLatin1Char('0')));
    const int requiredPlaces = static_cast<int>(decimals.count(QLatin1Char('0')));
    const int requiredDigits = static_cast<int>(whole.count(QLatin1Char('0')));
    // Money is rounded on its decimal value (1.015 is 1.02), not its binary one.
    const double scaled = std::round(std::abs(core::fmt::roundMoney(value, places)) * std::pow(10.0, places));
    QString digits = QString::number(scaled, 'f', 0);
    while (digits.size() <= places)
        digits.prepend(QLatin1Char('0'));
    QString intPart = digits.left(digits.size() - places);
    QString fraction = digits.right(places);
    while (intPart.size() > requiredDigits && intPart.startsWith(QLatin1Char('0')))
        intPart.remove(0, 1);
    while (intPart.size() < requiredDigits)
        intPart.prepend(QLatin1Char('0'));
    if (whole.contains(QLatin1Char(',')))
        for (int i = static_cast<int>(intPart.size()) - 3; i > 0; i -= 3)
            intPart.insert(i, QLatin1Char(','));
    while (fraction.size() > requiredPlaces && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    QString text = intPart;
    if (dot >= 0)
        text += QLatin1Char('.') + fraction;
    return value < 0 && scaled != 0 ? QLatin1Char('-') + text : text;
}

QString creditMemoUsedSql() { return QStringLiteral("Select IdNum from INVENTORY..tbInvStockCard Where CreditMemoNum = ?"); }

QString logBookStationSql()
{
    return QStringLiteral(" Update STATION..tbNurseLogBook  Set StationID = ?  Where IDNum = ?  and RevenueID = 'PC' and ItemID = ? "
                          " and ReferenceNum = ?;");
}

// The typed reason is a bound value: pasted into the text, an apostrophe in
// it would break the statement, and the return with it.
QString stockCardRemarksSql()
{
    return QStringLiteral("Update Inventory..tbInvStockcard  Set Remarks = ?  Where CreditMemoNum = ?;");
}

bool Check_CreditMemoUsed(const QString& memo)
{
    return core::db().query(creditMemoUsedSql(), {trimBlanks(memo)}).recordCount() > 0;
}

void Erase_CreditMemo(const QString& user, const QString& admission, const QString& memo)
{
    core::db().call(QStringLiteral("Inventory.dbo.Pharma_EraseCM"), {user.left(10), admission.left(10), memo.left(10)});
}

void Append_CreditMemo(const QString& user, const QString& memo, const QString& description, double quantity,
                       double amount, const QString& chargeSlip, qint16 quantityIssued, const QString& admission)
{
    core::db().call(QStringLiteral("Inventory.dbo.Pharma_AppendCM"),
                    {user.left(10), memo.left(10), description.left(90), quantity, amount, chargeSlip.left(10),
                     static_cast<int>(quantityIssued), admission.left(10)});
}

namespace {

// A number cell sent as the posting sends it: its text, or 0 when empty.
QString numberCell(const QString& text) { return trimBlanks(text).isEmpty() ? QStringLiteral("0") : text; }

} // namespace

QString postReturn(const ReturnPosting& p)
{
    db::Connection& c = core::db();
    components::clsDrugRecord& drug = components::DrugCore->Drug;
    // One transaction for the whole return: stopped part-way, stock would be
    // back on the shelf with no bill adjustment, or billed with none.
    db::Transaction t(c);
    // The memo is drawn here, under the write lock: a number already on the
    // stock card is skipped, so no two returns ever share one.
    QString memo = drug.ChargeSlip.CurrentCreditMemo();
    if (memo.isEmpty())
        throw db::Error(QStringLiteral("The credit-memo counter of the inventory is missing."));
    while (Check_CreditMemoUsed(memo)) {
        drug.ChargeSlip.UpdateCreditMemo();
        memo = drug.ChargeSlip.CurrentCreditMemo();
    }
    // The staging is emptied under the memo drawn, the one the slip prints:
    // lines left under it would be printed as returned with this return.
    Erase_CreditMemo(p.user, p.patientID, memo);
    bool first = true;
    for (const ReturnRow& r : p.rows) {
        core::Get_ServerDate();
        const double returned = Val(trimBlanks(r.qtyReturned));
        // Checked again inside the transaction: a return posted meanwhile by
        // another workstation would otherwise let one issue be credited twice.
        if (returned > drug.QuantityIssued(p.admission, r.code) + 1e-9)
            throw QuantityExceeded();
        components::StockCardPosting s;
        s.HospNum = p.hospitalNumber;
        s.IDNum = p.admission;
        s.ItemID = r.code;
        s.TransDate = core::fmt::date24(core::ServerDate);
        s.RefNum = trimBlanks(r.chargeSlip);
        s.Quantity = returned;
        s.QtyIssued = Val(trimBlanks(r.qtyIssued));
        s.Amount = Val(trimBlanks(r.amount));
        s.UserID = p.user;
        s.DoctorID = p.doctor;
        s.LocationID = QStringLiteral("20");
        s.RoomID = p.room;
        s.StockType = QStringLiteral("PC");
        s.LineKind = QStringLiteral("C");
        s.Source = 2;
        s.CreditMemoNum = memo;
        s.EncodedBy = p.user;
        drug.AppendStockCard(s);
        if (!p.stockCardOnly)
            c.execute(logBookStationSql(), {trimBlanks(core::StationID), p.admission, trimBlanks(r.code), trimBlanks(r.chargeSlip)});
        // The memo goes to the request line as the window shows it, with its
        // leading blank.
        c.call(QStringLiteral("STATION..sp_Nurse_Save_CreditMemo_CommunicationFile"),
               {p.hospitalNumber, p.admission, QStringLiteral("PC"), r.code, numberCell(r.qtyIssued), numberCell(r.qtyReturned),
                numberCell(r.amount), r.chargeSlip, QLatin1Char(' ') + memo, QString(), p.user, core::StationName});
        if (!p.stockCardOnly)
            c.call(QStringLiteral("Station..sp_Nurse_Append_tbBillAdjustInfo"),
                   {p.admission, QStringLiteral("PC"), r.code, Val(r.amount), trimBlanks(p.supervisor), returned, memo,
                    trimBlanks(p.remarks)});
        if (!p.stockCardOnly && !trimBlanks(p.remarks).isEmpty())
            c.execute(stockCardRemarksSql(), {trimBlanks(p.remarks), memo});
        if (first) {
            drug.ChargeSlip.UpdateCreditMemo();
            first = false;
        }
    }
    t.commit();
    return memo;
}

// Value 9 is the returning baby's hospital number: the patient list's,
// which moves on while the return window stays open, would print another
// baby's number on this baby's slip.
QVariantList creditMemoSlipValues(const ReturnPosting& p, const QString& memo)
{
    return {trimBlanks(p.patientName),  trimBlanks(p.patientID), trimBlanks(p.room),    trimBlanks(p.hospitalNumber),
            QStringLiteral("INITIAL"),  trimBlanks(p.userName),  trimBlanks(p.user),    trimBlanks(memo),
            p.hospitalNumber,           core::HospitalSettings.Address1, trimBlanks(p.remarks)};
}

bool stageCreditMemoReprint(const QString& admission, const QString& memo, int option)
{
    db::Connection& c = core::db();
    const QString number = trimBlanks(memo);
    const QString id = trimBlanks(admission);
    const db::Recordset remarksRow = c.query(
        QStringLiteral("Select Isnull(Remarks,'') As Remarks From BILLING..tbBillAdjustInfo Where Refnum = ?;"), {number});
    const QString remarks = remarksRow.isEmpty() ? QString() : remarksRow.text(QStringLiteral("Remarks"));
    db::Recordset data = c.call(QStringLiteral("Inventory.dbo.Pharma_GetCMPrint"), {id, number});
    if (data.recordCount() <= 0)
        return false;
    data.moveFirst();
    const QString dispenser = trimBlanks(data.text(QStringLiteral("DispenserName")));
    const QString encoder = trimBlanks(data.text(QStringLiteral("Encoder")));
    const QString employee = core::currentUser()->EmployeeCode();
    components::clsDrugRecord& drug = components::DrugCore->Drug;
    {
        // Rebuilt whole: a failure part-way leaves the slip as it was, never
        // half of it printed as the whole return.
        db::Transaction t(c);
        Erase_CreditMemo(employee, id, number);
        for (; !data.eof(); data.moveNext()) {
            const QString item = data.text(QStringLiteral("ItemID"));
            // An item the drug file no longer has is printed under its code:
            // left off, the slip would not show all that was returned.
            const QString description = drug.SearchDrug(item) ? components::creditMemoDescription(drug) : trimBlanks(item);
            Append_CreditMemo(employee, memo, description, std::abs(data.number(QStringLiteral("Quantity"))),
                              data.number(QStringLiteral("Amount")), data.text(QStringLiteral("REFNUM")), 0, id);
        }
        t.commit();
    }
    components::Patient& info = *components::PatientInfo;
    if (!info.LoadInfo(admission))
        return false;
    // Value 9 is the memo's own patient's hospital number, never the
    // patient list's current one.
    QVariantList values{trimBlanks(info.Patientname), trimBlanks(info.AdmissionNumber), trimBlanks(info.RoomNumber),
                        trimBlanks(info.HospitalNumber), dispenser, encoder, trimBlanks(employee), number,
                        info.HospitalNumber, core::HospitalSettings.Address1};
    if (option == 1) {
        values << remarks;
        core::OpenReport(core::reportPath(QStringLiteral("CMSlip.rpt")), values);
    } else {
        core::OpenReport(QDir(core::programFolder()).filePath(QStringLiteral("AdjustSlip_2.rpt")), values);
    }
    return true;
}

} // namespace medicines
