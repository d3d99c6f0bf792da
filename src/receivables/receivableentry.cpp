/*
 * Checks and prices the lines of a late charge, column by column, and writes the results into the
 * entry grid's current row. The department is taken first because the item is routed by it; the
 * item step then fills the row's price cells, and the quantity, unit price and amount steps read
 * those cells back and recompute from them. Each step answers Continue or Stop, and a cell that
 * must hold a number but does not throws a database error instead. Prices come from the patient in
 * `header`, which therefore has to be filled before an item is entered.
 */
#include "receivables/receivableentry.h"
#include "receivables/receivablecolumns.h"
#include "charges/chargestate.h"
#include "charges/ratelookups.h"
#include "components/drugs.h"
#include "components/inhouse.h"
#include "components/patientsearch.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/shared.h"
#include "platform/db/error.h"
#include "platform/messages.h"


namespace receivables {

using charges::ItemLocationID;
using charges::PSIConsumed;
using core::fmt::numberText;
using core::fmt::Val;
using ui::EnterResult;
using namespace charges::ChargeCol;

namespace {

// The AR codes of a late charge.
const QString kArea = QStringLiteral("NIC");
const QString kKind = QStringLiteral("3");

bool is(const QString& text, const char* code) { return text == QLatin1String(code); }

} // namespace

double strictNumber(const QString& text, const char* what)
{
    const std::optional<double> n = charges::plainNumber(text);
    if (!n)
        throw db::Error(QStringLiteral("Type mismatch: the %1 \"%2\" is not a number.").arg(QLatin1String(what), text.trimmed()));
    return *n;
}

// The function's static pointer makes every ReceivableEntry share one set of slots, so they
// outlive the window that filled them.
std::shared_ptr<ui::ExemptSlots> ReceivableEntry::exemptSlots()
{
    static std::shared_ptr<ui::ExemptSlots> kept = std::make_shared<ui::ExemptSlots>();
    return kept;
}

ReceivableEntry::ReceivableEntry(QWidget* dialogParent, QObject* parent)
    : BillingEntry(parent)
{
    charges::setStandardDialogs(dialogs, dialogParent);
    makeGrid(description());
}

ReceivableEntry::~ReceivableEntry() = default;

ui::EntryGridDescription ReceivableEntry::description()
{
    // The unit price and the amount may be typed with grouped digits.
    ui::EntryGridDescription d = lineDescription(Count, true, QStringLiteral("Error While Posting Charges"));
    d.exemptStore = exemptSlots();
    // The settings are read when the grid asks, not when it is built. A row ends at Amount only if
    // the amount is both shown and editable; with either setting off it ends at Quantity.
    d.rowEnd = [](const ui::EntryGrid&, int) {
        const core::HospitalSettingsRow& s = core::HospitalSettings;
        return s.IsShowAmount && s.isAllowEditAmount ? Amount : Quantity;
    };
    d.duplicate.lastRow = false;
    // Up and Down put the cell's own text back even where they cannot move.
    d.reenterKeys = {ui::EntryKey::Enter, ui::EntryKey::Home, ui::EntryKey::End, ui::EntryKey::Up, ui::EntryKey::Down};
    return d;
}

// ---- The department ----------------------------------------------------------------

EnterResult ReceivableEntry::enterDepartment(ui::EntryGrid& g, const QString& text)
{
    // Stored as typed, blanks included, and even if the check below stops. Only the check and the
    // "MD" test use the trimmed copy.
    setCell(Department, text);
    const QString dept = text.trimmed();
    if (!knownDepartment(dept))
        return EnterResult::Stop;
    exemptLineColumns(g, core::HospitalSettings.isAllowEditAmount ? UnitPrice : Amount, is(dept, "MD"));
    return EnterResult::Continue;
}

// ---- The item ------------------------------------------------------------------------

EnterResult ReceivableEntry::enterItem(ui::EntryGrid& g, const QString& text) { return Accept_ItemCode(g, text); }

EnterResult ReceivableEntry::Accept_ItemCode(ui::EntryGrid& g, const QString& text)
{
    // The department as it stands in the cell: one stored with a blank finds
    // no label and looks nothing up.
    return routeItem(g, text, cell(Department));
}

EnterResult ReceivableEntry::enterInventory(ui::EntryGrid& g, const QString& text, const QString& dept)
{
    components::clsDrugRecord& drug = drugRecord();
    // The order matters: the drug is tested for being inactive only after the look-up has
    // succeeded.
    if (!lookUpDrug(g, text, dialogs) || inactiveDrug(drug))
        return EnterResult::Stop;
    if (!takeDrug(g, drug, dept))
        return EnterResult::Stop;
    // The quantity and unit price go in before the amount, which is computed from the two cells.
    // With a quantity of 1 the amount starts equal to the unit price.
    setCell(Quantity, QStringLiteral("1"));
    setCell(UnitPrice, numberText(inPatientPrices ? drug.Invent.SellingPriceIn : drug.Invent.SellingPriceOut));
    setCell(Amount, numberText(Val(cell(Quantity)) * Val(cell(UnitPrice))));
    setCell(Location, ItemLocationID);
    setCell(ARCode, charges::Get_ARCode(dept, kArea, kKind));
    // Keeps the price as looked up. enterUnitPrice compares a typed price with this cell, so it
    // must not follow later changes of UnitPrice.
    setCell(ListedPrice, cell(UnitPrice));
    return zeroPriceRule(g);
}

EnterResult ReceivableEntry::enterDoctor(ui::EntryGrid& g, const QString& text)
{
    if (charges::priceDoctorFee(g, text, dialogs, header.IDNum, header.Room) == EnterResult::Stop)
        return EnterResult::Stop;
    return zeroPriceRule(g);
}

EnterResult ReceivableEntry::enterService(ui::EntryGrid& g, const QString& text, const QString& dept)
{
    const std::optional<components::clsOtherRevenueRecord> service = takeService(g, text, dept);
    if (!service)
        return EnterResult::Stop;
    if (components::PatientSearch)
        components::PatientSearch->Admission.Refresh();
    // Priced by the class of the patient in the header, never by the class
    // of a patient the patient list selected since.
    if (const std::optional<double> rate = service->classRate(header.RoomClass.trimmed()))
        setCell(UnitPrice, numberText(*rate));
    // When the service has no rate for the patient's class, the unit price cell reaches this point
    // as takeService left it.
    return finishItem(g, charges::Get_ARCode(dept, kArea, kKind), true);
}

// ---- The quantity --------------------------------------------------------------------

EnterResult ReceivableEntry::enterQuantity(ui::EntryGrid& g, const QString& text)
{
    if (!is(cell(Department).trimmed(), "OX")) {
        if (!positiveQuantity(Val(text)))
            return EnterResult::Stop;
        // strictNumber runs before either cell is written, so a unit price that is not a number
        // leaves the old amount and quantity in place. A quantity of 3 at 150 gives 450.
        setCell(Amount, numberText(Val(text) * strictNumber(cell(UnitPrice), "unit price")));
        setCell(Quantity, text);
        return EnterResult::Continue;
    }
    // Without oxygen readings the line is charged like an ordinary item, by the typed quantity
    // times the unit price, and the readings are cleared.
    if (!readOxygen(g, dialogs)) {
        clearReadings(QStringLiteral("0"));
        setCell(Amount, numberText(Val(text) * strictNumber(cell(UnitPrice), "unit price")));
        setCell(Quantity, text);
        return EnterResult::Continue;
    }
    // Copied once, so that the cells written and the amount computed rest on the same figure.
    const qint64 consumed = PSIConsumed;
    writeConsumed(consumed, QStringLiteral("1"));
    bool noReadings = false;
    const double amount = charges::psiAmount(settings().PSIOxygenComputationType, consumed, Val(cell(Quantity)),
                                             Val(cell(UnitPrice)), &noReadings);
    if (noReadings) {
        clearReadings(QStringLiteral("0"));
        setCell(Amount, numberText(Val(cell(Quantity)) * strictNumber(cell(UnitPrice), "unit price")));
    } else if (core::HospitalSettings.PSIOxygenComputationType != 1 && consumed < 100) {
        // For computation types other than 1, a consumption below 100 costs one whole unit price:
        // 60 consumed at a price of 500 is charged 500. From 100 on, the amount psiAmount worked
        // out is used.
        setCell(Amount, cell(UnitPrice)); // one unit price
    } else {
        setCell(Amount, numberText(amount));
    }
    return EnterResult::Continue;
}

// ---- The unit price ------------------------------------------------------------------

EnterResult ReceivableEntry::enterUnitPrice(ui::EntryGrid& g, const QString& text)
{
    // An oxygen line's price is not typed over: the key moves on and the text is not stored.
    // enterAmount does the same.
    if (is(cell(Department).trimmed(), "OX"))
        return EnterResult::Continue;
    // The grid hands over the number as it counts ("1,500" is 1500): read
    // by its leading digits, a grouped price would be taken as 1.
    const QString& typed = text;
    // An empty listed price raises an error here and is not compared as zero. Nothing has been
    // stored yet when the step stops.
    if (belowListed(g, strictNumber(cell(ListedPrice), "listed price"), Val(typed)))
        return EnterResult::Stop;
    setCell(UnitPrice, typed);
    setCell(Amount, numberText(Val(cell(Quantity)) * Val(cell(UnitPrice))));
    return EnterResult::Continue;
}

// ---- The amount ----------------------------------------------------------------------

EnterResult ReceivableEntry::enterAmount(ui::EntryGrid& g, const QString& text)
{
    if (is(cell(Department).trimmed(), "OX"))
        return EnterResult::Continue;
    // The grid hands over the number as it counts ("1,500" is 1500).
    const QString& typed = text;
    if (!positiveAmount(Val(typed)))
        return EnterResult::Stop;
    // Compared at two decimals, stored as typed.
    const double amount = core::fmt::roundMoney(Val(typed));
    const double price = Val(cell(UnitPrice)), quantity = Val(cell(Quantity));
    // With no unit price there is nothing to compare with, so the floor is the amount itself and a
    // positive amount passes.
    double floor = amount;
    if (price != 0) {
        // The floor is rounded as the amount is, so the two meet at the same cent: 2 at 10.333
        // gives 20.67, which accepts 20.67 and sends 20.66 to amountBelowFloor.
        floor = core::fmt::roundMoney(price * quantity);
        if (floor == 0)
            throw db::Error(QStringLiteral("Type mismatch: the row's quantity times its unit price is no amount."));
    }
    // The amount is tested again because rounding can empty it: 0.004 is positive as typed but is
    // 0 here, and is not accepted.
    if (amount > 0 && amount >= floor) {
        setCell(Amount, numberText(Val(typed)));
        // A zero unit price is worked back from the amount, so 900 for a quantity of 3 stores a
        // price of 300. A price already above zero stays, even when the amount exceeds its floor.
        if (strictNumber(cell(UnitPrice), "unit price") == 0) {
            if (quantity == 0)
                throw db::Error(QStringLiteral("Division by zero: the row has no quantity."));
            setCell(UnitPrice, numberText(Val(cell(Amount)) / quantity));
        }
        return EnterResult::Continue;
    }
    return amountBelowFloor(g, quantity, price);
}

} // namespace receivables
