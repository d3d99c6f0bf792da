/*
 * Turns what is typed into the cells of a charge grid into priced lines for drugs and supplies,
 * services and doctors' fees. lineDescription ties the Enter key of each entry column to a
 * handler, makeGrid builds the grid from that description and load then empties it and starts the
 * first line, so they run in that order. routeItem picks the path of an item from its department,
 * and the lookup helpers write code, description and price into the current row, which carries the
 * line's state from one step to the next. The hospital settings, the code search and the drug
 * record are shared objects, so a later load or search changes what earlier callers see through
 * them.
 */
#include "charges/billingentry.h"
#include "charges/chargestate.h"
#include "charges/frmDoctorsFee.h"
#include "charges/frmPSIReading.h"
#include "charges/ratelookups.h"
#include "components/drugs.h"
#include "components/inhouse.h"
#include "components/keyfilter.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/shared.h"
#include "platform/messages.h"

#include <QPointer>
#include <QRegularExpression>

namespace charges {

using core::fmt::numberText;
using core::fmt::Val;
using ui::EnterResult;
using namespace LineCol;

namespace {

// In twips. The department and item columns are derived from it as twice the width less 300, here
// 866.
const int kDefaultNumberWidth = 583;

// Begins with a line break, so it stands on its own line under the message it is added to.
const QString kEdp = QStringLiteral("\r\nPlease contact EDP for further assistance.");

// Loads the settings again on each call. Code that reads core::HospitalSettings directly sees the
// values of the latest load instead.
core::HospitalSettingsRow& readSettings()
{
    core::Load_HospitalInfo();
    return core::HospitalSettings;
}

// Made at first use and kept for later callers. Its result records belong to the shared object, so
// read or copy them before another search runs.
components::clsCodeSearch& codeSearch()
{
    if (!components::CodeSearch)
        components::CodeSearch = std::make_unique<components::clsCodeSearch>();
    return *components::CodeSearch;
}

} // namespace

// ---- The dialogs and the row helpers -------------------------------------------

void setStandardDialogs(LineDialogs& dialogs, QWidget* parent)
{
    // The dialogs may be called after the parent is gone. The QPointer is null by then, and the
    // dialog opens without an owner instead of using a dead pointer.
    QPointer<QWidget> owner(parent);
    dialogs.pickDrug = [owner](const QString& text, const QString& location) {
        if (!components::DrugPicker2)
            components::DrugPicker2 = std::make_unique<components::clsListDrugs>(QStringLiteral("DrugPicker2"));
        return components::DrugPicker2->ShowList(text, false, location, owner.data());
    };
    dialogs.pickDoctorFee = [] { return frmDoctorsFee::instance().pick(); };
    dialogs.readPSI = [owner](ui::EntryGrid& grid, int row, const QString& code, const QString& description) {
        // Built anew for each reading, so nothing of the former line is left in it. It works on
        // the grid by address, which holds because exec returns before the dialog goes out of
        // scope.
        frmPSIReading f(owner.data());
        f.Grid = &grid;
        f.SelectedRow = row;
        f.Code = code;
        f.Description = description;
        f.exec();
    };
}

// Empties the current row from the department to the last column and puts the entry back on the
// department.
void restartRow(ui::EntryGrid& g)
{
    const int row = g.Row();
    g.clearRow(row, Department, g.Cols() - 1);
    g.setEditorText(QString());
    // When the cell is already the department there is no move to make, so the cell is entered by
    // hand to start the editing again.
    if (g.Col() != Department)
        g.setCurrentCell(row, Department);
    else
        g.EnterCell();
}

// A row changed from a drug to a service or a fee loses the drug's stock
// location and AR code: kept, it would be posted as a stock-card line.
void notAStockLine(ui::EntryGrid& g, int row)
{
    g.setTextMatrix(row, Location, QString());
    g.setTextMatrix(row, ARCode, QString());
}

// Searches the doctors and writes the one found into the current row. False means no doctor was
// taken and the row is untouched. The name is joined as last name, blank, comma, first name:
// "Cruz" and "Ana" give "Cruz ,Ana".
bool takeDoctor(ui::EntryGrid& g, const QString& text)
{
    if (!codeSearch().SearchListing(text, 1))
        return false;
    const components::clsDoctorRecord& doctor = components::CodeSearch->DoctorRecord;
    const int row = g.Row();
    g.setEditorText(doctor.ResultCode);
    g.setTextMatrix(row, Item, doctor.ResultCode);
    g.setTextMatrix(row, Description, doctor.Lastname.trimmed() + QStringLiteral(" ,") + doctor.FirstName.trimmed());
    notAStockLine(g, row);
    // One fee per line.
    g.setTextMatrix(row, Quantity, QStringLiteral("1"));
    return true;
}

// Prices the row takeDoctor has filled. A given rate is used as it is; without one the doctor's
// fees are searched and the user picks. Stop means the row has no price: it was restarted when no
// fee exists, or kept with its doctor when the pick was cancelled.
EnterResult doctorFee(ui::EntryGrid& g, const LineDialogs& dialogs, std::optional<double> rate, bool listed)
{
    const int row = g.Row();
    auto cell = [&](int col) { return g.TextMatrix(row, col); };
    auto setCell = [&](int col, const QString& t) { g.setTextMatrix(row, col, t); };
    if (rate) {
        setCell(UnitPrice, numberText(*rate));
    } else {
        frmDoctorsFee& fees = frmDoctorsFee::instance();
        // The fee dialog is one shared instance, so the code and name of this doctor must be set
        // before SearchRecord and the pick.
        fees.DoctorCode = g.editorText();
        fees.DoctorName = cell(Description);
        if (!fees.SearchRecord()) {
            msg::box(QStringLiteral("No Record(s) found in the Doctor's Fee table! ") + kEdp, msg::Buttons::OK,
                     msg::Icon::Critical, QStringLiteral("Message"));
            restartRow(g);
            return EnterResult::Stop;
        }
        // Closed without a pick: the row stays without a price (none kept
        // from what it held before) and the nurse picks again with Enter on
        // the item code.
        if (!dialogs.pickDoctorFee()) {
            for (int c : {UnitPrice, Amount, ListedPrice})
                setCell(c, QString());
            return EnterResult::Stop;
        }
        setCell(UnitPrice, numberText(fees.SelectedDoctorFee));
    }
    // takeDoctor set the quantity to 1, so the amount is the unit price itself.
    setCell(Amount, cell(UnitPrice));
    if (listed)
        setCell(ListedPrice, cell(UnitPrice));
    return EnterResult::Continue;
}

EnterResult priceDoctorFee(ui::EntryGrid& g, const QString& text, const LineDialogs& dialogs, const QString& idNum,
                           const QString& room)
{
    if (!takeDoctor(g, text))
        return EnterResult::Stop;
    const QString code = g.TextMatrix(g.Row(), Item);
    // The settings are read afresh for every doctor, before his fees are
    // asked: the zero-price rule that follows tests them as they stand now.
    const core::HospitalSettingsRow& s = readSettings();
    // Left empty when Check_DoctorBill holds for the doctor or amounts are not shown; doctorFee
    // then asks for a fee from the list.
    std::optional<double> rate;
    if (!Check_DoctorBill(code.trimmed()) && s.IsShowAmount)
        rate = Get_DoctorRate(code, DoctorRateClass(idNum, room));
    return doctorFee(g, dialogs, rate, true);
}

// Computation type 1 is plain quantity times price. For other types the price is per hundred
// consumed, with one full price as the least: at a price of 50, 250 consumed gives 125 and 40
// consumed gives 50. With nothing consumed it falls back to quantity times price and sets
// noReadings, so the caller can tell that case apart.
double psiAmount(int computationType, qint64 consumed, double quantity, double price, bool* noReadings)
{
    *noReadings = false;
    if (computationType == 1)
        return quantity * price;
    if (consumed >= 100)
        return price * static_cast<double>(consumed) / 100;
    if (consumed >= 1)
        return price;
    *noReadings = true;
    return price * quantity;
}

// Stricter than Val: the whole text must be a number. "12", "12." and "-.5" pass; an empty text,
// "1,000" and "1e3" give no value.
std::optional<double> plainNumber(const QString& text)
{
    static const QRegularExpression plain(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    const QString t = text.trimmed();
    if (!plain.match(t).hasMatch())
        return std::nullopt;
    return t.toDouble();
}

// ---- The entry -------------------------------------------------------------------

BillingEntry::BillingEntry(QObject* parent)
    : QObject(parent)
{
}

BillingEntry::~BillingEntry() = default;

core::HospitalSettingsRow& BillingEntry::settings() { return readSettings(); }

// The handlers capture this, so a grid built from the description must not outlive the entry. With
// typedAmount the amount column gets both its number format and its Enter handler; without it,
// neither.
ui::EntryGridDescription BillingEntry::lineDescription(int cols, bool typedAmount, const QString& failureText)
{
    ui::EntryGridDescription d;
    d.cols = cols;
    d.formatString = QStringLiteral("<# |<Dept.Code|<Item Code|< Item   Description    |<Quantity |<Unit Price|<Amount ");
    const int w0 = kDefaultNumberWidth;
    d.widths = {w0, 2 * w0 - 300, 2 * w0 - 300, 4000, 1000, 1000, 1000, 1, 1, 1, 1};
    // Cuts the eleven widths above when the grid has fewer columns, and gives width 0 to columns
    // beyond them.
    d.widths.resize(static_cast<size_t>(cols), 0);
    d.maxLength = {0, 3, 8, 35, 0, 0, 0, 0};
    d.numeric = {Quantity};
    // The quantity is stored as a float, the unit price as money; an amount
    // typed is stored as a float.
    d.numbers = {{Quantity, {}}, {UnitPrice, {15, 4, true}}};
    if (typedAmount)
        d.numbers.emplace(Amount, ui::EntryGridDescription::NumberColumn(15, -1, true));
    d.complete.positive = {UnitPrice, Amount};
    d.complete.nonEmpty = {Quantity, Item, Department};
    d.duplicate.codeColumn = Item;
    d.duplicate.sameColumn = Department;
    d.duplicate.trim = true;
    d.duplicate.caseSensitive = true;
    d.hints = {{Department, QStringLiteral("Type the Charging Code..(See Department Codes for the list)")},
               {Item, QStringLiteral("Type the Service Code or First letters of Service Name then Press the <Enter> Key")},
               {Quantity, QStringLiteral("Type how many quantity to charge...")},
               {Amount, QStringLiteral("Type the total amount to charge.....")}};
    d.hintMode = ui::HintMode::OnPlace;
    d.upperKey = &components::KeyPress::AllUppers;
    d.failureText = failureText;
    d.onEnter[Department] = [this](ui::EntryGrid& g, const QString& t) { return enterDepartment(g, t); };
    d.onEnter[Item] = [this](ui::EntryGrid& g, const QString& t) { return enterItem(g, t); };
    d.onEnter[Quantity] = [this](ui::EntryGrid& g, const QString& t) { return enterQuantity(g, t); };
    d.onEnter[UnitPrice] = [this](ui::EntryGrid& g, const QString& t) { return enterUnitPrice(g, t); };
    if (typedAmount)
        d.onEnter[Amount] = [this](ui::EntryGrid& g, const QString& t) { return enterAmount(g, t); };
    return d;
}

// Replaces and destroys a grid made before, so references to the old one must not be kept. The
// other methods use m_grid without a test and need this call first.
void BillingEntry::makeGrid(ui::EntryGridDescription description)
{
    m_grid = std::make_unique<ui::EntryGrid>(std::move(description));
}

void BillingEntry::load()
{
    m_grid->setEditorText(QString());
    m_grid->reset();
    // The settings are read afresh here. With amounts not shown, the price and amount columns get
    // width 0 but still hold their values.
    const int amount = settings().IsShowAmount ? 1000 : 0;
    m_grid->setColWidth(UnitPrice, amount);
    m_grid->setColWidth(Amount, amount);
    m_grid->setCurrentCell(1, Department);
    m_grid->EnterCell();
}

// Keeps the proportions lineDescription uses: 600 gives 900 for the department and the item. A
// width under 150 would make those two negative.
void BillingEntry::setNumberColumnWidth(int twips)
{
    m_grid->setColWidth(Number, twips);
    m_grid->setColWidth(Department, 2 * twips - 300);
    m_grid->setColWidth(Item, 2 * twips - 300);
}

// True when the revenue code has a stock location, which is then left in ItemLocationID for the
// drug lookup. On false ItemLocationID keeps its former value, so use it only after a true result.
bool BillingEntry::Check_LocationID(const QString& revenueCode)
{
    db::Recordset rs = core::db().query(
        QStringLiteral("Select isnull(locationid,'') AS LocationID from BUILD_FILE..tbCoRevenueCode where revenueid = ?"),
        {revenueCode.trimmed()});
    if (rs.eof())
        return false;
    const QString location = rs.text(0); // the one column selected
    if (location.isEmpty())
        return false;
    ItemLocationID = location;
    return true;
}

// cell and setCell follow the grid's current row, so a step that moves the row makes later calls
// read and write another line.
QString BillingEntry::cell(int col) const { return m_grid->TextMatrix(m_grid->Row(), col); }
void BillingEntry::setCell(int col, const QString& text) { m_grid->setTextMatrix(m_grid->Row(), col, text); }

EnterResult BillingEntry::enterAmount(ui::EntryGrid&, const QString&) { return EnterResult::Continue; }

// Tests the settings as last loaded, without loading them. A caller that needs current values
// calls settings() first.
bool BillingEntry::zeroPriceAllowed() const { return core::HospitalSettings.IsShowAmount; }

// ---- The department --------------------------------------------------------------

bool BillingEntry::knownDepartment(const QString& code) const
{
    if (ui::CheckDepartment(code, departments))
        return true;
    msg::plain(QStringLiteral("Department Code Not Exist!!!"));
    return false;
}

void BillingEntry::exemptLineColumns(ui::EntryGrid& g, int amountSlot, bool doctor)
{
    // The third slot holds the unit price only for a line that is not a doctor's while
    // isAllowEditAmount is off; otherwise it is 0.
    g.setExemptSlot(1, Description);
    g.setExemptSlot(2, amountSlot);
    g.setExemptSlot(3, !doctor && !core::HospitalSettings.isAllowEditAmount ? UnitPrice : 0);
}

// ---- The item --------------------------------------------------------------------

EnterResult BillingEntry::routeItem(ui::EntryGrid& g, const QString& text, const QString& stored)
{
    // An unknown department is passed over without a message or a lookup; knownDepartment is the
    // check that tells the user.
    if (!ui::CheckDepartment(stored, departments))
        return EnterResult::Continue;
    const QString dept = stored.trimmed();
    // Tested first, so a department with a stock location takes the inventory path whatever its
    // code. The call also sets the location lookUpDrug searches in.
    if (Check_LocationID(dept))
        return enterInventory(g, text, dept);
    if (stored == QLatin1String("MD"))
        return enterDoctor(g, text);
    return enterService(g, text, dept);
}

components::clsDrugRecord& BillingEntry::drugRecord()
{
    if (!components::DrugCore)
        components::DrugCore = std::make_unique<components::clsDrug>();
    return components::DrugCore->Drug;
}

// Needs ItemLocationID set by Check_LocationID. Text with a value above zero is searched as a
// code; anything else, such as the first letters of a name, opens the pick list and the picked
// code goes into the editor. The search reads the editor, so both ways meet there.
bool BillingEntry::lookUpDrug(ui::EntryGrid& g, const QString& text, const LineDialogs& dialogs)
{
    components::clsDrugRecord& drug = drugRecord();
    if (Val(text) <= 0)
        g.setEditorText(dialogs.pickDrug(text, ItemLocationID));
    if (!drug.SearchDrug(g.editorText(), ItemLocationID)) {
        msg::plain(QStringLiteral("Code Not Exists!"));
        return false;
    }
    return true;
}

bool BillingEntry::inactiveDrug(const components::clsDrugRecord& drug)
{
    // A set Status marks the drug as inactive, not active.
    if (!drug.Status)
        return false;
    msg::box(QStringLiteral("Record is inactive...please reenter..."), msg::Buttons::OK, msg::Icon::Exclamation,
             QStringLiteral("Message"));
    return true;
}

// Writes the item and its name only after both refusals are passed. The editor already holds the
// drug's code when it returns false, and a duplicate also loses its description.
bool BillingEntry::takeDrug(ui::EntryGrid& g, const components::clsDrugRecord& drug, const QString& dept)
{
    g.setEditorText(drug.DrugCode);
    if (postedToday(drug.DrugCode, dept))
        return false;
    if (g.Check_Code(drug.DrugCode)) {
        msg::plain(QStringLiteral("Can't charge the same Medicine/Supply !"));
        setCell(Description, QString());
        return false;
    }
    setCell(Item, drug.DrugCode);
    setCell(Description, drug.DrugName);
    return true;
}

bool BillingEntry::sameService(ui::EntryGrid& g, const QString& code)
{
    if (!g.Check_Code(code))
        return false;
    msg::plain(QStringLiteral("Can't charge the same Service !"));
    return true;
}

// Finds nothing posted for any code, so with this version takeDrug and takeService go straight on
// to the duplicate check.
bool BillingEntry::postedToday(const QString&, const QString&) { return false; }

// No value means the service was not found, was already posted or is already in the grid; the item
// cell is then not written. The price is left to the caller, who gets the record back.
std::optional<components::clsOtherRevenueRecord> BillingEntry::takeService(ui::EntryGrid& g, const QString& text,
                                                                           const QString& dept)
{
    components::clsCodeSearch& search = codeSearch();
    // The section narrows the search to this department, so it must be set before SearchListing.
    search.OtherSectionID = dept;
    if (!search.SearchListing(text.trimmed(), 21))
        return std::nullopt;
    // A copy, since the shared record can change with the next search.
    const components::clsOtherRevenueRecord service = search.OtherRevenueRecord;
    g.setEditorText(service.ResultCode);
    if (postedToday(service.ResultCode, dept) || sameService(g, service.ResultCode))
        return std::nullopt;
    setCell(Item, service.ResultCode);
    setCell(Description, service.OtherRevenue);
    notAStockLine(g, g.Row());
    return service;
}

// Last step for an item: the caller must have written the unit price already. The quantity is set
// to 1 before the amount is worked out from it, so a price of 250 gives an amount of 250. With
// listed, the price is also kept as the one belowListed goes back to.
EnterResult BillingEntry::finishItem(ui::EntryGrid& g, const QString& arCode, bool listed)
{
    setCell(ARCode, arCode);
    setCell(Quantity, QStringLiteral("1"));
    if (listed)
        setCell(ListedPrice, cell(UnitPrice));
    setCell(Amount, numberText(Val(cell(Quantity)) * Val(cell(UnitPrice))));
    return zeroPriceRule(g);
}

// A price of zero or less is let through only while zeroPriceAllowed holds; otherwise the whole
// line is restarted and must be typed again.
EnterResult BillingEntry::zeroPriceRule(ui::EntryGrid& g)
{
    if (Val(cell(UnitPrice)) > 0 || zeroPriceAllowed())
        return EnterResult::Continue;
    msg::box(QStringLiteral("Record(s) indicate that the amount of the item is zero! ") + kEdp, msg::Buttons::OK,
             msg::Icon::Critical, QStringLiteral("Message"));
    restartRow(g);
    return EnterResult::Stop;
}

// ---- The quantity ----------------------------------------------------------------

bool BillingEntry::positiveQuantity(double quantity)
{
    if (quantity > 0)
        return true;
    msg::plain(QStringLiteral("Quantity should be greater than Zero!"));
    return false;
}

void BillingEntry::clearReadings(const QString& flag)
{
    setCell(PsiFlag, flag);
    for (int c : {PsiInitial, PsiLast, Tank})
        setCell(c, QString());
}

// True means the user said it is PSI oxygen, not that readings were entered. The former
// consumption and readings are cleared before the dialog opens, so a cancelled one does not leave
// old figures behind.
bool BillingEntry::readOxygen(ui::EntryGrid& g, const LineDialogs& dialogs)
{
    if (msg::box(QStringLiteral("Is this a PSI Oxygen?"), msg::Buttons::YesNo, msg::Icon::Question, QStringLiteral("Message"),
                 msg::Answer::No) != msg::Answer::Yes)
        return false;
    PSIConsumed = 0;
    clearReadings(QStringLiteral("1"));
    dialogs.readPSI(g, g.Row(), cell(Item), cell(Description));
    return true;
}

// Writes 250 as " 250", with a leading blank; zero or less writes the text given in none.
void BillingEntry::writeConsumed(qint64 consumed, const QString& none)
{
    setCell(Quantity, consumed > 0 ? QStringLiteral(" ") + QString::number(consumed) : none);
}

bool BillingEntry::askStat()
{
    // With the setting off nothing is asked and StatAnswer keeps its former value.
    if (!settings().isstat)
        return false;
    const bool yes = msg::box(QStringLiteral("Is it Stat/Holiday?"), msg::Buttons::YesNo, msg::Icon::Question, QString(),
                              msg::Answer::No) == msg::Answer::Yes;
    StatAnswer = yes ? QStringLiteral("Y") : QStringLiteral("N");
    return yes;
}

// ---- The unit price and the amount -----------------------------------------------

bool BillingEntry::belowListed(ui::EntryGrid& g, double listed, double typed)
{
    // True means the price was refused and the listed one put back in the cell and the editor.
    // With 150 listed, 120 is refused and 150 itself passes.
    if (listed <= typed)
        return false;
    const QString listedText = cell(ListedPrice);
    msg::plain(QStringLiteral("Unit Price should be greater >= ") + listedText);
    setCell(UnitPrice, listedText);
    g.setEditorText(listedText);
    return true;
}

bool BillingEntry::positiveAmount(double amount)
{
    if (amount > 0)
        return true;
    msg::plain(QStringLiteral("Amoount should be greater than Zero!"));
    return false;
}

// Called once the amount is known to be too low: it makes no test itself. It puts the least amount
// in the cell and the editor, 150 for a quantity of 3 at 50, and returns Stop.
EnterResult BillingEntry::amountBelowFloor(ui::EntryGrid& g, double quantity, double price)
{
    msg::plain(QStringLiteral("Total Amount should be greater than or equal to QTY * Unit Price!"));
    const QString least = numberText(quantity * price);
    g.setEditorText(least);
    setCell(Amount, least);
    return EnterResult::Stop;
}

} // namespace charges
