#include "assessments/assessmententry.h"
#include "assessments/assessmentcolumns.h"
#include "assessments/frmClinicalAssessmentRemarks.h"
#include "charges/chargestate.h"
#include "charges/ratelookups.h"
#include "components/drugs.h"
#include "components/inhouse.h"
#include "components/patientsearch.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/shared.h"
#include "platform/messages.h"
#include "requests/requestlookups.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace assessments {

using charges::ItemLocationID;
using charges::PSIConsumed;
using charges::StatAnswer;
using core::fmt::numberText;
using core::fmt::Val;
using ui::EnterResult;
using namespace AssessmentCol;

namespace {

bool is(const QString& text, const char* code) { return text == QLatin1String(code); }

// A value that goes through its text before it is used, as the rules read
// back each result they write.
double viaText(double v) { return Val(numberText(v)); }

// The exam departments of the clinical window and their look-up kinds.
struct ExamKind {
    const char* dept;
    int kind;
};
const ExamKind kExamKinds[] = {{"LB", 18}, {"XR", 29}, {"US", 27}, {"CT", 14}, {"HS", 17}, {"NU", 20}, {"PT", 23}, {"PA", 25}};

components::clsCodeSearch& codeSearch()
{
    if (!components::CodeSearch)
        components::CodeSearch = std::make_unique<components::clsCodeSearch>();
    return *components::CodeSearch;
}

void refreshAdmission()
{
    if (components::PatientSearch)
        components::PatientSearch->Admission.Refresh();
}

} // namespace

QString Get_PackageRate(const QString& packageCode, const QString& letter)
{
    db::Recordset rs = core::db().query(QStringLiteral("Select * from INVENTORY..tbInvPackage where packageid = ?"),
                                        {packageCode.trimmed()});
    if (rs.eof())
        return QString();
    const QString l = letter.trimmed();
    static const QStringList letters = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                                        QStringLiteral("E")};
    if (!letters.contains(l))
        return QString();
    const QString column = QStringLiteral("Rate") + l;
    if (rs.isNull(column))
        return QString();
    const double rate = rs.number(column);
    return rate >= 0 ? QLatin1Char(' ') + numberText(rate) : numberText(rate);
}

// ---- The window's grid ---------------------------------------------------------------

std::shared_ptr<ui::ExemptSlots> AssessmentEntry::exemptSlots(AssessmentKind kind)
{
    static std::shared_ptr<ui::ExemptSlots> clinicalSlots = std::make_shared<ui::ExemptSlots>();
    static std::shared_ptr<ui::ExemptSlots> cashSlots = std::make_shared<ui::ExemptSlots>();
    return kind == AssessmentKind::Clinical ? clinicalSlots : cashSlots;
}

void AssessmentEntry::resetExemptSlots()
{
    *exemptSlots(AssessmentKind::Clinical) = ui::ExemptSlots{};
    *exemptSlots(AssessmentKind::Cash) = ui::ExemptSlots{};
}

AssessmentEntry::AssessmentEntry(AssessmentKind kind, QWidget* dialogParent, QObject* parent)
    : BillingEntry(parent)
    , m_kind(kind)
    , m_dialogParent(dialogParent)
{
    charges::setStandardDialogs(dialogs, dialogParent);
    dialogs.remarks = [this](const QString& examId, const QString& deptId) { remarksDialog().showFor(examId, deptId); };
    makeGrid(description());
}

AssessmentEntry::~AssessmentEntry() { delete m_remarks.data(); }

frmClinicalAssessmentRemarks& AssessmentEntry::remarksDialog()
{
    if (!m_remarks)
        m_remarks = new frmClinicalAssessmentRemarks(m_dialogParent);
    return *m_remarks;
}

ui::EntryGridDescription AssessmentEntry::description()
{
    // The quantity and the amount are saved as floats; the unit price is money.
    ui::EntryGridDescription d = lineDescription(clinical() ? Count : Specimen, true,
                                                 QStringLiteral("Error While Entering Assessment"));
    d.exemptStore = exemptSlots(m_kind);
    if (clinical()) {
        d.rowEnd = [](const ui::EntryGrid& g, int row) {
            if (is(g.TextMatrix(row, Department).trimmed(), "MD"))
                return UnitPrice;
            return core::HospitalSettings.isAllowEditAmount ? UnitPrice : Quantity;
        };
        // A line is complete only with an amount above 0: an item shows
        // amount 0 until its quantity is entered, and saved so it would be
        // assessed at nothing, its price never collected by the cashier.
        d.complete.nonEmpty = {Department, Item, Quantity, UnitPrice};
        d.complete.positive = {Amount};
    } else {
        d.rowEnd = [](const ui::EntryGrid&, int) {
            const core::HospitalSettingsRow& s = core::HospitalSettings;
            return s.IsShowAmount && s.isAllowEditAmount ? Amount : Quantity;
        };
    }
    // The rows are numbered bare: 1, 2, 3.
    d.numbering.prefix = QString();
    d.numbering.counter = true;
    d.duplicate.lastRow = false;
    // Every arrow puts the cell's own text back into the editor; Home and
    // End only move.
    d.reenterKeys = {ui::EntryKey::Enter, ui::EntryKey::Left, ui::EntryKey::Right, ui::EntryKey::Up, ui::EntryKey::Down};
    return d;
}

// ---- The department ----------------------------------------------------------------

EnterResult AssessmentEntry::enterDepartment(ui::EntryGrid& g, const QString& text)
{
    // The cash window keeps even a refused code in the cell.
    if (!clinical())
        setCell(Department, text);
    if (!knownDepartment(text.trimmed()))
        return EnterResult::Stop;
    setCell(Department, text);
    const bool editAmount = core::HospitalSettings.isAllowEditAmount;
    exemptLineColumns(g, clinical() || !editAmount ? Amount : UnitPrice, is(text.trimmed(), "MD"));
    return EnterResult::Continue;
}

// ---- The item ------------------------------------------------------------------------

EnterResult AssessmentEntry::enterItem(ui::EntryGrid& g, const QString& text)
{
    // The department as it stands in the cell: one typed with a blank finds
    // no label here and looks nothing up.
    return routeItem(g, text, cell(Department));
}

EnterResult AssessmentEntry::enterInventory(ui::EntryGrid& g, const QString& text, const QString& dept)
{
    components::clsDrugRecord& drug = drugRecord();
    if (!lookUpDrug(g, text, dialogs))
        return EnterResult::Stop;
    if (!clinical() && inactiveDrug(drug))
        return EnterResult::Stop;
    if (!takeDrug(g, drug, dept))
        return EnterResult::Stop;
    const bool package = cell(Item).trimmed().endsWith(QLatin1Char('P'));
    // The window's own admission's room class and patient type, not the
    // shared ones, which the chart, the patient list and the receivable
    // window rewrite for other babies while this window stays open.
    if (package)
        setCell(UnitPrice, Get_PackageRate(cell(Item), header.RoomClassID));
    else if (clinical() || is(header.PatientType, "I"))
        setCell(UnitPrice, numberText(drug.Invent.SellingPriceIn));
    else
        setCell(UnitPrice, numberText(drug.Invent.SellingPriceOut));
    setCell(Location, ItemLocationID);
    if (!clinical())
        return finishCashItem(g);
    // The quantity the row held before: a new row shows amount 0 until its
    // quantity is entered.
    setCell(Amount, numberText(Val(cell(Quantity)) * Val(cell(UnitPrice))));
    setCell(ARCode, QString());
    setCell(Quantity, QStringLiteral("1"));
    return zeroPriceRule(g);
}

EnterResult AssessmentEntry::enterDoctor(ui::EntryGrid& g, const QString& text)
{
    if (!charges::takeDoctor(g, text))
        return EnterResult::Stop;
    if (clinical()) {
        // The nurse types the fee: the unit price is left empty for her, as
        // the look-up's price would bill a doctor's row at a wrong fee.
        setCell(UnitPrice, QString());
        setCell(Amount, QString());
        return EnterResult::Continue;
    }
    const core::HospitalSettingsRow& s = settings();
    std::optional<double> rate;
    if (!charges::Check_DoctorBill(cell(Item).trimmed()) && s.IsShowAmount) {
        const QString opd = charges::Get_OPDClassification(header.IDNum);
        const QString room = charges::Get_RoomClassification(header.Room);
        const QString rateClass = header.IDNum.trimmed().endsWith(QLatin1Char('B')) ? opd : room;
        rate = charges::Get_DoctorRate(cell(Item), rateClass);
    }
    if (charges::doctorFee(g, dialogs, rate, false) == EnterResult::Stop)
        return EnterResult::Stop;
    return zeroPriceRule(g);
}

EnterResult AssessmentEntry::enterService(ui::EntryGrid& g, const QString& text, const QString& dept)
{
    if (clinical())
        return enterClinicalService(g, text, dept);
    const std::optional<components::clsOtherRevenueRecord> service = takeService(g, text, dept);
    if (!service)
        return EnterResult::Stop;
    refreshAdmission();
    const QString roomClass = charges::Get_RoomClassification(header.Room);
    const QString letter = header.Room == QLatin1String("ER/OPD") ? QStringLiteral("A") : roomClass;
    if (const std::optional<double> rate = service->classRate(letter))
        setCell(UnitPrice, numberText(*rate));
    return finishCashItem(g);
}

EnterResult AssessmentEntry::enterClinicalService(ui::EntryGrid& g, const QString& text, const QString& dept)
{
    components::clsCodeSearch& search = codeSearch();
    const QString typed = text.trimmed();
    const QString letter = header.IDNum.trimmed().endsWith(QLatin1Char('B')) ? QStringLiteral("A")
                                                                             : charges::Get_RoomClassification(header.Room);
    auto price = [&](const components::clsRates& rates) {
        if (const std::optional<double> rate = rates.classRate(letter))
            setCell(UnitPrice, numberText(*rate));
    };
    bool found = false;
    search.OtherSectionID = dept;
    if (search.SearchListing(typed, 21)) {
        const components::clsOtherRevenueRecord service = search.OtherRevenueRecord;
        g.setEditorText(service.ResultCode);
        if (sameService(g, service.ResultCode))
            return EnterResult::Stop;
        setCell(Item, service.ResultCode);
        setCell(Description, service.OtherRevenue);
        refreshAdmission();
        price(service);
        found = true;
    } else if (const auto exam = std::find_if(std::begin(kExamKinds), std::end(kExamKinds),
                                              [&](const ExamKind& k) { return is(dept, k.dept); });
               exam != std::end(kExamKinds)) {
        if (!search.SearchListing(typed, exam->kind))
            return EnterResult::Stop;
        struct Found {
            QString code, name;
            const components::clsRates* rates;
        } f;
        switch (exam->kind) {
        case 18: f = {search.LabExamRecord.ResultCode, search.LabExamRecord.LabExam, &search.LabExamRecord}; break;
        case 29: f = {search.XrayExamRecord.ResultCode, search.XrayExamRecord.XrayExam, &search.XrayExamRecord}; break;
        case 27: f = {search.UltrasoundRecord.ResultCode, search.UltrasoundRecord.UltraExam, &search.UltrasoundRecord}; break;
        case 14: f = {search.CTExamRecord.ResultCode, search.CTExamRecord.CTExam, &search.CTExamRecord}; break;
        case 17: f = {search.HSExamRecord.ResultCode, search.HSExamRecord.HSExam, &search.HSExamRecord}; break;
        case 20: f = {search.NuclearExamRecord.ResultCode, search.NuclearExamRecord.NuclearExam, &search.NuclearExamRecord}; break;
        case 23: f = {search.PTExamRecord.ResultCode, search.PTExamRecord.PTExam, &search.PTExamRecord}; break;
        default: f = {search.RTSExamRecord.ResultCode, search.RTSExamRecord.RTSExam, &search.RTSExamRecord}; break;
        }
        g.setEditorText(f.code);
        setCell(Description, f.name);
        setCell(Item, f.code);
        price(*f.rates);
        if (is(dept, "XR")
            && msg::box(QStringLiteral("Use Portable Machine?"), msg::Buttons::YesNo, msg::Icon::Information,
                        QStringLiteral("Message")) == msg::Answer::Yes)
            setCell(UnitPrice, numberText(Val(cell(UnitPrice)) + 100));
        found = true;
    } else if (is(dept, "PH") || is(dept, "CS")) {
        components::clsDrugRecord& drug = drugRecord();
        bool inStock = false;
        if (is(dept, "PH")) {
            inStock = drug.SearchDrug(g.editorText());
        } else {
            g.setEditorText(dialogs.pickDrug(g.editorText(), QStringLiteral("21")));
            inStock = drug.SearchDrug(g.editorText(), QStringLiteral("21"));
        }
        if (!inStock) {
            msg::plain(QStringLiteral("Code Not Exists!"));
            return EnterResult::Stop;
        }
        if (inactiveDrug(drug))
            return EnterResult::Stop;
        g.setEditorText(drug.DrugCode);
        setCell(Description, drug.DrugName);
        setCell(Item, drug.DrugCode);
        setCell(UnitPrice, numberText(drug.Invent.SellingPriceIn));
        found = true;
    }
    if (found) {
        charges::notAStockLine(g, g.Row());
        setCell(Quantity, QStringLiteral("1"));
    }
    setCell(Amount, numberText(Val(cell(Quantity)) * Val(cell(UnitPrice))));
    AssessmentRemarks.clear();
    AssessmentSpecimen.clear();
    dialogs.remarks(cell(Item).trimmed(), cell(Department).trimmed());
    setCell(Specimen, AssessmentSpecimen);
    setCell(Remarks, AssessmentRemarks);
    return zeroPriceRule(g);
}

EnterResult AssessmentEntry::finishCashItem(ui::EntryGrid& g)
{
    return finishItem(g, charges::Get_ARCode(cell(Department).trimmed(), QStringLiteral("ERM"), QStringLiteral("1")), false);
}

bool AssessmentEntry::zeroPriceAllowed() const
{
    return clinical() ? is(cell(Department).trimmed(), "MD") : core::HospitalSettings.IsShowAmount;
}

// ---- The quantity --------------------------------------------------------------------

EnterResult AssessmentEntry::enterQuantity(ui::EntryGrid& g, const QString& text)
{
    return clinical() ? enterClinicalQuantity(g, text) : enterCashQuantity(g, text);
}

namespace {
// The clinical stat amount of a row: each unit with its surcharge.
double clinicalStatAmount(double q, double p, double rate)
{
    const double s = viaText(p * rate / 100);
    return viaText(q * p) + viaText(q * s);
}
} // namespace

EnterResult AssessmentEntry::enterClinicalQuantity(ui::EntryGrid& g, const QString& text)
{
    const QString dept = cell(Department).trimmed();
    const double q = Val(text);
    if (is(dept, "OX") && readOxygen(g, dialogs)) {
        const qint64 consumed = PSIConsumed;
        writeConsumed(consumed, QString());
        setCell(Amount, consumed < 100 ? cell(UnitPrice) : numberText(Val(cell(UnitPrice)) * static_cast<double>(consumed) / 100));
        // A surcharge of one unit price on the reading's amount.
        if (askStat())
            setCell(Amount, numberText(Val(cell(Amount)) + Val(cell(UnitPrice)) * core::HospitalSettings.CashStatRate / 100));
        return EnterResult::Continue;
    }
    if (is(dept, "OX")) {
        clearReadings(QStringLiteral("0"));
    } else if (is(dept, "LB")) {
        const double most = requests::Get_LabMaxQty(cell(Item));
        if (q <= 0 || q > most) {
            msg::plain(QStringLiteral("Quantity should be > 0 and <= ") + core::fmt::Str(most) + QStringLiteral("!"));
            g.EnterCell();
            return EnterResult::Stop;
        }
    } else if (!positiveQuantity(q)) {
        return EnterResult::Stop;
    }
    setCell(Amount, numberText(q * Val(cell(UnitPrice))));
    setCell(Quantity, text);
    if (settings().isstat) {
        const double p = Val(cell(UnitPrice));
        setCell(Amount, numberText(askStat() ? clinicalStatAmount(Val(cell(Quantity)), p, core::HospitalSettings.CashStatRate)
                                        : Val(cell(Quantity)) * p));
    }
    return EnterResult::Continue;
}

namespace {
// A cell the cash rules multiply by holds no number: the key is refused,
// with the cell named, rather than a division by nothing or an amount made
// of a text.
std::optional<double> cashNumber(const QString& text, const char* name)
{
    const std::optional<double> n = charges::plainNumber(text);
    if (!n)
        msg::plain(QStringLiteral("The %1 is not a number: please enter it again.").arg(QLatin1String(name)));
    return n;
}
} // namespace

EnterResult AssessmentEntry::enterCashQuantity(ui::EntryGrid& g, const QString& text)
{
    const QString dept = cell(Department).trimmed();
    const double q = Val(text);
    bool tankRead = false;
    if (is(dept, "OX") && readOxygen(g, dialogs)) {
        const qint64 consumed = PSIConsumed;
        writeConsumed(consumed, QStringLiteral("1"));
        bool noReadings = false;
        const double amount =
            charges::psiAmount(settings().PSIOxygenComputationType, consumed, Val(cell(Quantity)), Val(cell(UnitPrice)), &noReadings);
        if (noReadings) {
            // Nothing consumed: priced as a row without readings.
            if (!cashNumber(cell(UnitPrice), "Unit Price"))
                return EnterResult::Stop;
            clearReadings(QStringLiteral("0"));
        }
        setCell(Amount, numberText(amount));
        tankRead = cell(PsiFlag) == QLatin1String("1");
    } else {
        if (is(dept, "OX"))
            clearReadings(QStringLiteral("0"));
        else if (!positiveQuantity(q))
            return EnterResult::Stop;
        const std::optional<double> p = cashNumber(cell(UnitPrice), "Unit Price");
        if (!p)
            return EnterResult::Stop;
        setCell(Amount, numberText(q * *p));
        setCell(Quantity, text);
    }

    // Stat or holiday.  A row read from a tank keeps its reading's amount and
    // takes one unit price's surcharge on Yes: priced again as its quantity
    // times its unit price, 250 PSI would cost 250 unit prices, not 2.5.
    if (!settings().isstat)
        return EnterResult::Continue;
    const double rate = core::HospitalSettings.CashStatRate;
    if (tankRead) {
        if (askStat())
            setCell(Amount, numberText(Val(cell(Amount)) + Val(cell(UnitPrice)) * rate / 100));
        return EnterResult::Continue;
    }
    const std::optional<double> quantity = cashNumber(cell(Quantity), "Quantity");
    const std::optional<double> price = quantity ? cashNumber(cell(UnitPrice), "Unit Price") : std::nullopt;
    if (!price)
        return EnterResult::Stop;
    if (askStat()) {
        const double s = viaText(*price * rate / 100);
        setCell(Amount, numberText(viaText(*quantity * *price + s)));
    } else {
        setCell(Amount, numberText(*quantity * *price));
    }
    return EnterResult::Continue;
}

// ---- The unit price ------------------------------------------------------------------

EnterResult AssessmentEntry::enterUnitPrice(ui::EntryGrid& g, const QString& text)
{
    Q_UNUSED(g);
    if (is(cell(Department).trimmed(), "OX"))
        return EnterResult::Continue;
    const double p = Val(text);
    if (p <= 0) {
        msg::plain(QStringLiteral("Unit Price should be greater than Zero!"));
        return EnterResult::Stop;
    }
    if (clinical()) {
        setCell(UnitPrice, text);
        // A Yes given on an earlier row adds the surcharge only while the
        // stat question is asked at all: once the hospital has switched stat
        // pricing off, a Yes left from before would still surcharge every
        // price typed.
        const core::HospitalSettingsRow& s = settings();
        const double q = Val(cell(Quantity));
        setCell(Amount, numberText(is(StatAnswer, "Y") && s.isstat ? clinicalStatAmount(q, p, s.CashStatRate) : p * q));
        return EnterResult::Continue;
    }
    const std::optional<double> q = cashNumber(cell(Quantity), "Quantity");
    if (!q)
        return EnterResult::Stop;
    setCell(Amount, numberText(p * *q));
    setCell(UnitPrice, text);
    return EnterResult::Continue;
}

// ---- The amount ----------------------------------------------------------------------

EnterResult AssessmentEntry::enterAmount(ui::EntryGrid& g, const QString& text)
{
    if (is(cell(Department).trimmed(), "OX"))
        return EnterResult::Continue;
    const double typed = Val(text);
    if (!positiveAmount(typed))
        return EnterResult::Stop;
    const double t = core::fmt::roundMoney(typed);
    const double p = Val(cell(UnitPrice));
    const double q = Val(cell(Quantity));
    const double floor = p == 0 ? t : core::fmt::roundMoney(q * p);
    if (t > 0 && t >= floor) {
        // A price of 0 (or none yet) is derived from the amount.
        const bool derive = clinical() ? p == 0 : charges::plainNumber(cell(UnitPrice)).value_or(0) == 0;
        if (derive && q == 0 && !clinical() && !positiveQuantity(q))
            return EnterResult::Stop;
        setCell(Amount, numberText(typed));
        if (derive)
            // Over a quantity of 0 the price is 0, never a division error.
            setCell(UnitPrice, numberText(q == 0 ? 0 : typed / q));
        return EnterResult::Continue;
    }
    return amountBelowFloor(g, q, p);
}

} // namespace assessments
