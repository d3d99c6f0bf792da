#include "charges/chargeentry.h"
#include "charges/chargestate.h"
#include "charges/frmDoctorsFee.h"
#include "charges/frmPSIReading.h"
#include "charges/frmPipe.h"
#include "charges/patientheader.h"
#include "charges/ratelookups.h"
#include "components/drugs.h"
#include "components/inhouse.h"
#include "components/keyfilter.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/patienttype.h"
#include "core/shared.h"
#include "core/validation.h"
#include "platform/messages.h"

#include <QPointer>

namespace charges {

using core::fmt::numberText;
using core::fmt::Val;
using ui::EnterResult;
using namespace ChargeCol;

ChargeEntry::ChargeEntry(QWidget* dialogParent, QObject* parent)
    : BillingEntry(parent)
    , m_dialogParent(dialogParent)
{
    setStandardDialogs(dialogs, dialogParent);
    dialogs.pipeIn = [this](const QString& code, const QString& description) {
        frmPipe f(m_dialogParent);
        f.Grid = &grid();
        f.SelectedRow = grid().Row();
        f.Code = code;
        f.Description = description;
        f.IDNum = header.IDNum;
        f.HospNum = header.HospNum;
        f.exec();
    };
    dialogs.supervisor = [] {
        core::ShowSupervisorValidation();
        return core::SupervisorID;
    };
    makeGrid(description());
}

ChargeEntry::~ChargeEntry() = default;

ui::EntryGridDescription ChargeEntry::description()
{
    ui::EntryGridDescription d = lineDescription(Count, false, QStringLiteral("Error While Posting Charges"));
    d.exempt = {0, Description, Amount, 0, 0, 0};
    d.beforeEnterCell = [](ui::EntryGrid& g) {
        g.setExemptSlot(1, Description);
        g.setExemptSlot(2, Amount);
    };
    d.beforeKey = [](ui::EntryGrid& g, ui::EntryKey) {
        if (core::HospitalSettings.isAllowEditAmount) {
            g.setExemptSlot(1, Description);
            g.setExemptSlot(2, Amount);
        }
    };
    d.rowEnd = [](const ui::EntryGrid&, int) {
        const core::HospitalSettingsRow& s = core::HospitalSettings;
        return s.IsShowAmount && s.isAllowEditAmount ? UnitPrice : Quantity;
    };
    return d;
}

void ChargeEntry::load()
{
    IsMarkUpAdmission = false;
    MarkUpPercent.clear();
    BillingEntry::load();
}

// ---- The department ----------------------------------------------------------------

EnterResult ChargeEntry::enterDepartment(ui::EntryGrid& g, const QString& text)
{
    // A department code typed with blanks is trimmed before it is looked
    // up and kept so: stored with them, it passes this test but the item
    // entry finds no department under it and the row takes no item.
    const QString dept = text.trimmed();
    setCell(Department, dept);
    g.setEditorText(dept);
    if (!knownDepartment(dept))
        return EnterResult::Stop;
    if (!core::HospitalSettings.isAllowEditAmount) {
        exemptLineColumns(g, Amount, dept == QLatin1String("MD"));
    } else {
        g.setExemptSlot(1, Description);
        g.setExemptSlot(2, UnitPrice);
    }
    return EnterResult::Continue;
}

// ---- The item ------------------------------------------------------------------------

void ChargeEntry::readMarkUp()
{
    db::Recordset adm = core::db().query(QStringLiteral("Select AdmissiontypeID from Patient_data..tbPatient2 where idnum = ?"),
                                         {header.IDNum.trimmed()});
    if (adm.eof())
        return;
    if (adm.text(0).trimmed() != QLatin1String("9")) { // the one column selected
        IsMarkUpAdmission = false;
        return;
    }
    db::Recordset markUp = core::db().query(QStringLiteral("Select Markup from Station..tbCoMarkUp"));
    // A markup admission is priced at cost; with no markup row recorded,
    // nothing is added: the missing row must not end the pricing in an error.
    IsMarkUpAdmission = true;
    MarkUpPercent = markUp.eof() || markUp.isNull(QStringLiteral("Markup")) ? QStringLiteral("0")
                                                                             : markUp.text(QStringLiteral("Markup"));
}

EnterResult ChargeEntry::enterItem(ui::EntryGrid& g, const QString& text)
{
    readMarkUp();
    return routeItem(g, text, cell(Department).trimmed());
}

bool ChargeEntry::postedToday(const QString& code, const QString& dept)
{
    return Check_ItemPostedToday(header.IDNum, code, dept);
}

EnterResult ChargeEntry::enterInventory(ui::EntryGrid& g, const QString& text, const QString& dept)
{
    components::clsDrugRecord& drug = drugRecord();
    const bool typed = Val(text) > 0;
    QString code = text;
    if (!typed) {
        code = dialogs.pickDrug(text, ItemLocationID);
        g.setEditorText(code);
        if (code.isEmpty())
            return EnterResult::Stop;
    }
    if (!drug.SearchDrug(code, ItemLocationID)) {
        msg::plain(QStringLiteral("Code Not Exists!"));
        return EnterResult::Stop;
    }
    // AllowZeroOnHand set refuses an item without stock: the setting's
    // inverted meaning is the one the hospital's stations read (kept on purpose).
    if (settings().AllowZeroOnHand && drug.Invent.StockOnHand <= 0) {
        msg::box(drug.DrugName + QStringLiteral(" has no stocks left. The system can't process the specified item."),
                 msg::Buttons::OK, msg::Icon::Critical);
        return EnterResult::Stop;
    }
    // Inactive items are refused however they were chosen: picked from the
    // drug list, one would be charged to the baby as if still in use.
    if (inactiveDrug(drug))
        return EnterResult::Stop;
    if (!takeDrug(g, drug, dept))
        return EnterResult::Stop;
    const bool costPlus = !typed && settings().islistcost && IsMarkUpAdmission;
    const double price = costPlus ? drug.Invent.averagecost : drug.Invent.SellingPriceIn;
    setCell(Quantity, QStringLiteral("1"));
    setCell(UnitPrice, numberText(price));
    const double qty = Val(cell(Quantity));
    const double unit = Val(cell(UnitPrice));
    setCell(Amount, numberText(costPlus ? qty * unit + unit * Val(MarkUpPercent) / 100 : qty * unit));
    setCell(Location, ItemLocationID);
    setCell(ARCode, Get_ARCode(dept, QStringLiteral("NIC"), QStringLiteral("1")));
    setCell(ListedPrice, cell(UnitPrice));
    return zeroPriceRule(g);
}

EnterResult ChargeEntry::enterDoctor(ui::EntryGrid& g, const QString& text)
{
    if (priceDoctorFee(g, text, dialogs, header.IDNum, header.Room) == EnterResult::Stop)
        return EnterResult::Stop;
    return zeroPriceRule(g);
}

EnterResult ChargeEntry::enterService(ui::EntryGrid& g, const QString& text, const QString& dept)
{
    const std::optional<components::clsOtherRevenueRecord> service = takeService(g, text, dept);
    if (!service)
        return EnterResult::Stop;
    core::PatientTypeCode = core::patientTypeOf(header.IDNum);
    const QString letter = Get_PatientType(header.IDNum, core::PatientTypeCode, header.Room);
    if (letter.size() == 1 && letter >= QLatin1String("A") && letter <= QLatin1String("H")) {
        if (const std::optional<double> rate = service->rateFor(letter))
            setCell(UnitPrice, numberText(*rate));
        else
            setCell(UnitPrice, QStringLiteral("0"));
    }
    return finishItem(g, Get_ARCode(dept, QStringLiteral("NIC"), QStringLiteral("1")), true);
}

// ---- The quantity --------------------------------------------------------------------

EnterResult ChargeEntry::enterQuantity(ui::EntryGrid& g, const QString& text)
{
    const QString dept = cell(Department).trimmed();
    const double qty = Val(text);
    // A quantity of zero or less is refused for every row, oxygen included,
    // before the PSI question: an oxygen row would otherwise be posted at
    // no quantity or as a credit.
    if (!positiveQuantity(qty))
        return EnterResult::Stop;
    if (dept != QLatin1String("OX")) {
        const core::HospitalSettingsRow& s = settings();
        const double price = Val(cell(UnitPrice));
        double amount = qty * price;
        if (s.islistcost && IsMarkUpAdmission && Check_LocationID(dept))
            amount = qty * price + price * qty * Val(MarkUpPercent) / 100;
        setCell(Amount, numberText(amount));
        setCell(Quantity, text);
    } else if (readOxygen(g, dialogs)) {
        const qint64 consumed = PSIConsumed;
        writeConsumed(consumed, QStringLiteral("1"));
        bool noReadings = false;
        const double amount = psiAmount(settings().PSIOxygenComputationType, consumed, Val(cell(Quantity)),
                                        Val(cell(UnitPrice)), &noReadings);
        setCell(Amount, numberText(amount));
        if (noReadings)
            clearReadings(QStringLiteral("0"));
    } else {
        clearReadings(QStringLiteral("0"));
        setCell(Amount, numberText(qty * Val(cell(UnitPrice))));
        setCell(Quantity, text);
    }

    // The pipe-in line of an open/close oxygen item.
    const core::HospitalSettingsRow& s = settings();
    core::Get_ServerDate();
    if (s.isallowopenclosetank) {
        db::Recordset rs = core::db().query(QStringLiteral("Select rateA,isopenclose,otherrevenueid from Build_file..tbCoOtherRevenue"
                                                           " where OtherSectionID = 'OX' and otherrevenueid = ? and IsOpenCLose = '1'"),
                                            {cell(Item)});
        if (!rs.eof() && dept == QLatin1String("OX") && Val(cell(Item).trimmed()) != 0
            && core::HospitalSettings.ClientName == QLatin1String("DWNF"))
            dialogs.pipeIn(cell(Item), cell(Description));
    }

    // Stat or holiday: the surcharge goes on top of the amount priced above.
    // Pricing the row again as quantity times unit price would undo the
    // tank-reading rule (150 PSI at 80 billed 12000 instead of 120) and drop
    // the markup, so the answer never changes the amount already priced.
    if (askStat()) {
        const double price = Val(cell(UnitPrice));
        setCell(Amount, numberText(Val(cell(Amount)) + price * core::HospitalSettings.CashStatRate / 100));
    }
    return EnterResult::Continue;
}

// ---- The unit price ------------------------------------------------------------------

EnterResult ChargeEntry::enterUnitPrice(ui::EntryGrid& g, const QString& text)
{
    const QString dept = cell(Department).trimmed();
    const QString listedText = cell(ListedPrice);
    const double listed = Val(listedText);
    const double typed = Val(text); // the grid hands over "1,250" as 1250
    if (dept != QLatin1String("OX")) {
        if (belowListed(g, listed, typed))
            return EnterResult::Stop;
        setCell(UnitPrice, numberText(typed));
        setCell(Amount, numberText(Val(cell(Quantity)) * Val(cell(UnitPrice))));
    }
    const core::HospitalSettingsRow& s = settings();
    // A doctor's fee is only floored by its listed fee: a higher one passes
    // without approval, as the stations have always had it (kept on purpose).
    if (s.isAllowEditAmount && dept != QLatin1String("MD") && cell(Supervisor).trimmed().isEmpty() && typed != listed) {
        const QString supervisor = dialogs.supervisor();
        if (supervisor.isEmpty()) {
            setCell(UnitPrice, listedText);
            g.setEditorText(listedText);
            setCell(Amount, numberText(listed * Val(cell(Quantity))));
            return EnterResult::Stop;
        }
        setCell(Supervisor, supervisor);
        setCell(UnitPrice, numberText(typed));
        setCell(Amount, numberText(typed * Val(cell(Quantity))));
    }
    return EnterResult::Continue;
}

} // namespace charges
