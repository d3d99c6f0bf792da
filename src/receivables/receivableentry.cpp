#include "receivables/receivableentry.h"
#include "charges/chargestate.h"
#include "charges/ratelookups.h"
#include "components/drugs.h"
#include "components/inhouse.h"
#include "components/keyfilter.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/shared.h"
#include "platform/db/error.h"
#include "platform/messages.h"

#include <QRegularExpression>
#include <cmath>

namespace receivables {

using charges::ItemLocationID;
using charges::PSIConsumed;
using core::fmt::numberText;
using core::fmt::Val;
using ui::EnterResult;

namespace {

const int kDefaultNumberWidth = 583;
const QString kEdp = QStringLiteral("\r\nPlease contact EDP for further assistance.");
// The AR codes of a late charge.
const QString kArea = QStringLiteral("NIC");
const QString kKind = QStringLiteral("3");

core::HospitalSettingsRow& settings()
{
    core::Load_HospitalInfo();
    return core::HospitalSettings;
}

bool is(const QString& text, const char* code) { return text == QLatin1String(code); }



} // namespace

double strictNumber(const QString& text, const char* what)
{
    static const QRegularExpression plain(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    const QString t = text.trimmed();
    if (!plain.match(t).hasMatch())
        throw db::Error(QStringLiteral("Type mismatch: the %1 \"%2\" is not a number.").arg(QLatin1String(what), t));
    return t.toDouble();
}

std::shared_ptr<ui::ExemptSlots> ReceivableEntry::exemptSlots()
{
    static std::shared_ptr<ui::ExemptSlots> kept = std::make_shared<ui::ExemptSlots>();
    return kept;
}

ReceivableEntry::ReceivableEntry(QWidget* dialogParent, QObject* parent)
    : QObject(parent)
{
    charges::setStandardDialogs(dialogs, dialogParent);
    m_grid = std::make_unique<ui::EntryGrid>(description());
}

ReceivableEntry::~ReceivableEntry() = default;

ui::EntryGridDescription ReceivableEntry::description()
{
    ui::EntryGridDescription d;
    d.cols = 16;
    d.formatString = QStringLiteral("<# |<Dept.Code|<Item Code|< Item   Description    |<Quantity |<Unit Price|<Amount ");
    const int w0 = kDefaultNumberWidth;
    d.widths = {w0, 2 * w0 - 300, 2 * w0 - 300, 4000, 1000, 1000, 1000, 1, 1, 1, 1, 0, 0, 0, 0, 0};
    d.maxLength = {0, 3, 8, 35, 0, 0, 0, 0};
    d.numeric = {4};
    // The unit price and the amount may be typed with grouped digits.
    d.numbers = {{4, {}}, {5, {15, 4, true}}, {6, {15, -1, true}}};
    d.exemptStore = exemptSlots();
    d.rowEnd = [](const ui::EntryGrid&, int) {
        const core::HospitalSettingsRow& s = core::HospitalSettings;
        return s.IsShowAmount && s.isAllowEditAmount ? 6 : 4;
    };
    d.complete.positive = {5, 6};
    d.complete.nonEmpty = {4, 2, 1};
    d.duplicate.codeColumn = 2;
    d.duplicate.sameColumn = 1;
    d.duplicate.trim = true;
    d.duplicate.caseSensitive = true;
    d.duplicate.lastRow = false;
    d.hints = {{1, QStringLiteral("Type the Charging Code..(See Department Codes for the list)")},
               {2, QStringLiteral("Type the Service Code or First letters of Service Name then Press the <Enter> Key")},
               {4, QStringLiteral("Type how many quantity to charge...")},
               {6, QStringLiteral("Type the total amount to charge.....")}};
    d.hintMode = ui::HintMode::OnPlace;
    // Up and Down put the cell's own text back even where they cannot move.
    d.reenterKeys = {ui::EntryKey::Enter, ui::EntryKey::Home, ui::EntryKey::End, ui::EntryKey::Up, ui::EntryKey::Down};
    d.upperKey = &components::KeyPress::AllUppers;
    d.failureText = QStringLiteral("Error While Posting Charges");
    d.onEnter[1] = [this](ui::EntryGrid& g, const QString& t) { return enterDepartment(g, t); };
    d.onEnter[2] = [this](ui::EntryGrid& g, const QString& t) { return Accept_ItemCode(g, t); };
    d.onEnter[4] = [this](ui::EntryGrid& g, const QString& t) { return enterQuantity(g, t); };
    d.onEnter[5] = [this](ui::EntryGrid& g, const QString& t) { return enterUnitPrice(g, t); };
    d.onEnter[6] = [this](ui::EntryGrid& g, const QString& t) { return enterAmount(g, t); };
    return d;
}

void ReceivableEntry::load()
{
    m_grid->setEditorText(QString());
    m_grid->reset();
    const int amount = settings().IsShowAmount ? 1000 : 0;
    m_grid->setColWidth(5, amount);
    m_grid->setColWidth(6, amount);
    m_grid->setCurrentCell(1, 1);
    m_grid->EnterCell();
}

void ReceivableEntry::setNumberColumnWidth(int twips)
{
    m_grid->setColWidth(0, twips);
    m_grid->setColWidth(1, 2 * twips - 300);
    m_grid->setColWidth(2, 2 * twips - 300);
}

QString ReceivableEntry::cell(int col) const { return m_grid->TextMatrix(m_grid->Row(), col); }
void ReceivableEntry::setCell(int col, const QString& text) { m_grid->setTextMatrix(m_grid->Row(), col, text); }

// ---- Column 1: the department ----------------------------------------------

EnterResult ReceivableEntry::enterDepartment(ui::EntryGrid& g, const QString& text)
{
    setCell(1, text);
    const QString dept = text.trimmed();
    if (!ui::CheckDepartment(dept, departments)) {
        msg::plain(QStringLiteral("Department Code Not Exist!!!"));
        return EnterResult::Stop;
    }
    const bool editAmount = core::HospitalSettings.isAllowEditAmount;
    g.setExemptSlot(1, 3);
    g.setExemptSlot(2, editAmount ? 5 : 6);
    g.setExemptSlot(3, !is(dept, "MD") && !editAmount ? 5 : 0);
    return EnterResult::Continue;
}

// ---- Column 2: the item ------------------------------------------------------

EnterResult ReceivableEntry::Accept_ItemCode(ui::EntryGrid& g, const QString& text)
{
    // The department as it stands in the cell: one stored with a blank finds
    // no label and looks nothing up.
    const QString stored = cell(1);
    if (!ui::CheckDepartment(stored, departments))
        return EnterResult::Continue;
    const QString dept = stored.trimmed();
    if (charges::ChargeEntry::Check_LocationID(dept))
        return enterInventory(g, text, dept);
    if (is(stored, "MD"))
        return enterDoctor(g, text);
    return enterService(g, text, dept);
}

EnterResult ReceivableEntry::enterInventory(ui::EntryGrid& g, const QString& text, const QString& dept)
{
    if (!components::DrugCore)
        components::DrugCore = std::make_unique<components::clsDrug>();
    components::clsDrugRecord& drug = components::DrugCore->Drug;
    if (Val(text) <= 0)
        g.setEditorText(dialogs.pickDrug(text, ItemLocationID));
    if (!drug.SearchDrug(g.editorText(), ItemLocationID)) {
        msg::plain(QStringLiteral("Code Not Exists!"));
        return EnterResult::Stop;
    }
    if (drug.Status) {
        msg::box(QStringLiteral("Record is inactive...please reenter..."), msg::Buttons::OK, msg::Icon::Exclamation,
                 QStringLiteral("Message"));
        return EnterResult::Stop;
    }
    g.setEditorText(drug.DrugCode);
    if (g.Check_Code(drug.DrugCode)) {
        msg::plain(QStringLiteral("Can't charge the same Medicine/Supply !"));
        setCell(3, QString());
        return EnterResult::Stop;
    }
    setCell(2, drug.DrugCode);
    setCell(3, drug.DrugName);
    setCell(4, QStringLiteral("1"));
    setCell(5, numberText(inPatientPrices ? drug.Invent.SellingPriceIn : drug.Invent.SellingPriceOut));
    setCell(6, numberText(Val(cell(4)) * Val(cell(5))));
    setCell(7, ItemLocationID);
    setCell(8, charges::Get_ARCode(dept, kArea, kKind));
    setCell(9, cell(5));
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
    if (!components::CodeSearch)
        components::CodeSearch = std::make_unique<components::clsCodeSearch>();
    components::clsCodeSearch& search = *components::CodeSearch;
    search.OtherSectionID = dept;
    if (!search.SearchListing(text.trimmed(), 21))
        return EnterResult::Stop;
    const components::clsOtherRevenueRecord service = search.OtherRevenueRecord;
    g.setEditorText(service.ResultCode);
    if (g.Check_Code(service.ResultCode)) {
        msg::plain(QStringLiteral("Can't charge the same Service !"));
        return EnterResult::Stop;
    }
    setCell(2, service.ResultCode);
    setCell(3, service.OtherRevenue);
    charges::notAStockLine(g, g.Row());
    // Priced by the class of the patient in the header.
    if (const std::optional<double> rate = service.classRate(header.RoomClass.trimmed()))
        setCell(5, numberText(*rate));
    setCell(8, charges::Get_ARCode(dept, kArea, kKind));
    setCell(4, QStringLiteral("1"));
    setCell(9, cell(5));
    setCell(6, numberText(Val(cell(4)) * Val(cell(5))));
    return zeroPriceRule(g);
}

EnterResult ReceivableEntry::zeroPriceRule(ui::EntryGrid& g)
{
    if (Val(cell(5)) > 0 || core::HospitalSettings.IsShowAmount)
        return EnterResult::Continue;
    msg::box(QStringLiteral("Record(s) indicate that the amount of the item is zero! ") + kEdp, msg::Buttons::OK,
             msg::Icon::Critical, QStringLiteral("Message"));
    charges::restartRow(g);
    return EnterResult::Stop;
}

// ---- Column 4: the quantity ------------------------------------------------

void ReceivableEntry::clearReadings(const QString& flag)
{
    setCell(11, flag);
    for (int c : {12, 13, 14})
        setCell(c, QString());
}

EnterResult ReceivableEntry::enterQuantity(ui::EntryGrid& g, const QString& text)
{
    if (!is(cell(1).trimmed(), "OX")) {
        if (Val(text) <= 0) {
            msg::plain(QStringLiteral("Quantity should be greater than Zero!"));
            return EnterResult::Stop;
        }
        setCell(6, numberText(Val(text) * strictNumber(cell(5), "unit price")));
        setCell(4, text);
        return EnterResult::Continue;
    }
    if (msg::box(QStringLiteral("Is this a PSI Oxygen?"), msg::Buttons::YesNo, msg::Icon::Question, QStringLiteral("Message"),
                 msg::Answer::No)
        != msg::Answer::Yes) {
        clearReadings(QStringLiteral("0"));
        setCell(6, numberText(Val(text) * strictNumber(cell(5), "unit price")));
        setCell(4, text);
        return EnterResult::Continue;
    }
    PSIConsumed = 0;
    clearReadings(QStringLiteral("1"));
    dialogs.readPSI(g, g.Row(), cell(2), cell(3));
    const qint64 consumed = PSIConsumed;
    setCell(4, consumed > 0 ? QStringLiteral(" ") + QString::number(consumed) : QStringLiteral("1"));
    bool noReadings = false;
    const double amount =
        charges::psiAmount(settings().PSIOxygenComputationType, consumed, Val(cell(4)), Val(cell(5)), &noReadings);
    if (noReadings) {
        clearReadings(QStringLiteral("0"));
        setCell(6, numberText(Val(cell(4)) * strictNumber(cell(5), "unit price")));
    } else if (core::HospitalSettings.PSIOxygenComputationType != 1 && consumed < 100) {
        setCell(6, cell(5)); // one unit price
    } else {
        setCell(6, numberText(amount));
    }
    return EnterResult::Continue;
}

// ---- Column 5: the unit price ----------------------------------------------

EnterResult ReceivableEntry::enterUnitPrice(ui::EntryGrid& g, const QString& text)
{
    if (is(cell(1).trimmed(), "OX"))
        return EnterResult::Continue;
    // The grid hands over the number as it counts ("1,500" is 1500).
    const QString& typed = text;
    const QString listed = cell(9);
    if (strictNumber(listed, "listed price") > Val(typed)) {
        msg::plain(QStringLiteral("Unit Price should be greater >= ") + listed);
        setCell(5, listed);
        g.setEditorText(listed);
        return EnterResult::Stop;
    }
    setCell(5, typed);
    setCell(6, numberText(Val(cell(4)) * Val(cell(5))));
    return EnterResult::Continue;
}

// ---- Column 6: the amount ----------------------------------------------------

EnterResult ReceivableEntry::enterAmount(ui::EntryGrid& g, const QString& text)
{
    if (is(cell(1).trimmed(), "OX"))
        return EnterResult::Continue;
    // The grid hands over the number as it counts ("1,500" is 1500).
    const QString& typed = text;
    if (Val(typed) <= 0) {
        msg::plain(QStringLiteral("Amoount should be greater than Zero!"));
        return EnterResult::Stop;
    }
    // Compared at two decimals, stored as typed.
    const double amount = core::fmt::roundMoney(Val(typed));
    const double price = Val(cell(5)), quantity = Val(cell(4));
    double floor = amount;
    if (price != 0) {
        floor = core::fmt::roundMoney(price * quantity);
        if (floor == 0)
            throw db::Error(QStringLiteral("Type mismatch: the row's quantity times its unit price is no amount."));
    }
    if (amount > 0 && amount >= floor) {
        setCell(6, numberText(Val(typed)));
        if (strictNumber(cell(5), "unit price") == 0) {
            if (quantity == 0)
                throw db::Error(QStringLiteral("Division by zero: the row has no quantity."));
            setCell(5, numberText(Val(cell(6)) / quantity));
        }
        return EnterResult::Continue;
    }
    msg::plain(QStringLiteral("Total Amount should be greater than or equal to QTY * Unit Price!"));
    const QString least = numberText(quantity * price);
    g.setEditorText(least);
    setCell(6, least);
    return EnterResult::Stop;
}

} // namespace receivables
