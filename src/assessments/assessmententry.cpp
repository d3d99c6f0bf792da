#include "assessments/assessmententry.h"
#include "assessments/frmClinicalAssessmentRemarks.h"
#include "charges/chargeentry.h"
#include "charges/chargestate.h"
#include "charges/frmDoctorsFee.h"
#include "charges/frmPSIReading.h"
#include "charges/ratelookups.h"
#include "components/drugs.h"
#include "components/inhouse.h"
#include "components/keyfilter.h"
#include "components/patientsearch.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/shared.h"
#include "platform/messages.h"
#include "requests/requestlookups.h"

#include <QRegularExpression>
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

namespace {

const int kDefaultNumberWidth = 583;
const QString kEdp = QStringLiteral("\r\nPlease contact EDP for further assistance.");
const QString kZero = QStringLiteral("Record(s) indicate that the amount of the item is zero! ") + kEdp;

core::HospitalSettingsRow& settings()
{
    core::Load_HospitalInfo();
    return core::HospitalSettings;
}

bool is(const QString& text, const char* code) { return text == QLatin1String(code); }

// A value that goes through its text before it is used, as the rules read
// back each result they write.
double viaText(double v) { return Val(numberText(v)); }

// A cell's whole text read as a plain number (blanks around it allowed);
// none when it holds anything else, or nothing.
std::optional<double> strictNumber(const QString& text)
{
    static const QRegularExpression plain(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    const QString t = text.trimmed();
    if (!plain.match(t).hasMatch())
        return std::nullopt;
    return t.toDouble();
}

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

components::clsDrugRecord& drugCore()
{
    if (!components::DrugCore)
        components::DrugCore = std::make_unique<components::clsDrug>();
    return components::DrugCore->Drug;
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

// ---- The window's grid ---------------------------------------------------------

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
    : QObject(parent)
    , m_kind(kind)
    , m_dialogParent(dialogParent)
{
    dialogs.pickDrug = [this](const QString& text, const QString& location) {
        if (!components::DrugPicker2)
            components::DrugPicker2 = std::make_unique<components::clsListDrugs>(QStringLiteral("DrugPicker2"));
        return components::DrugPicker2->ShowList(text, false, location, m_dialogParent);
    };
    dialogs.pickDoctorFee = [] { return charges::frmDoctorsFee::instance().pick(); };
    dialogs.readPSI = [this](ui::EntryGrid& grid, int row, const QString& code, const QString& description) {
        charges::frmPSIReading f(m_dialogParent);
        f.Grid = &grid;
        f.SelectedRow = row;
        f.Code = code;
        f.Description = description;
        f.exec();
    };
    dialogs.remarks = [this](const QString& examId, const QString& deptId) { remarksDialog().showFor(examId, deptId); };
    m_grid = std::make_unique<ui::EntryGrid>(description());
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
    ui::EntryGridDescription d;
    d.cols = clinical() ? 17 : 15;
    d.formatString = QStringLiteral("<# |<Dept.Code|<Item Code|< Item   Description    |<Quantity |<Unit Price|<Amount ");
    const int w0 = kDefaultNumberWidth;
    d.widths = {w0, 2 * w0 - 300, 2 * w0 - 300, 4000, 1000, 1000, 1000, 1, 1, 1, 1};
    d.widths.resize(static_cast<size_t>(d.cols), 0);
    d.maxLength = {0, 3, 8, 35, 0, 0, 0, 0};
    d.numeric = {4};
    // The quantity and the amount are saved as floats; the unit price is money.
    d.numbers = {{4, {}}, {5, {15, 4, true}}, {6, {15, -1, true}}};
    d.exemptStore = exemptSlots(m_kind);
    if (clinical()) {
        d.rowEnd = [this](const ui::EntryGrid& g, int row) {
            if (is(g.TextMatrix(row, 1).trimmed(), "MD"))
                return 5;
            return core::HospitalSettings.isAllowEditAmount ? 5 : 4;
        };
        // A line without an amount is not one the cashier can collect.
        d.complete.nonEmpty = {1, 2, 4, 5};
        d.complete.positive = {6};
    } else {
        d.rowEnd = [](const ui::EntryGrid&, int) {
            const core::HospitalSettingsRow& s = core::HospitalSettings;
            return s.IsShowAmount && s.isAllowEditAmount ? 6 : 4;
        };
        d.complete.positive = {5, 6};
        d.complete.nonEmpty = {4, 2, 1};
    }
    // The rows are numbered bare: 1, 2, 3.
    d.numbering.prefix = QString();
    d.numbering.counter = true;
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
    // Every arrow puts the cell's own text back into the editor; Home and
    // End only move.
    d.reenterKeys = {ui::EntryKey::Enter, ui::EntryKey::Left, ui::EntryKey::Right, ui::EntryKey::Up, ui::EntryKey::Down};
    d.upperKey = &components::KeyPress::AllUppers;
    d.failureText = QStringLiteral("Error While Entering Assessment");
    d.onEnter[1] = [this](ui::EntryGrid& g, const QString& t) { return enterDepartment(g, t); };
    d.onEnter[2] = [this](ui::EntryGrid& g, const QString& t) { return enterItem(g, t); };
    d.onEnter[4] = [this](ui::EntryGrid& g, const QString& t) {
        return clinical() ? enterClinicalQuantity(g, t) : enterCashQuantity(g, t);
    };
    d.onEnter[5] = [this](ui::EntryGrid& g, const QString& t) { return enterUnitPrice(g, t); };
    d.onEnter[6] = [this](ui::EntryGrid& g, const QString& t) { return enterAmount(g, t); };
    return d;
}

void AssessmentEntry::load()
{
    m_grid->setEditorText(QString());
    m_grid->reset();
    const int amount = settings().IsShowAmount ? 1000 : 0;
    m_grid->setColWidth(5, amount);
    m_grid->setColWidth(6, amount);
    m_grid->setCurrentCell(1, 1);
    m_grid->EnterCell();
}

void AssessmentEntry::setNumberColumnWidth(int twips)
{
    m_grid->setColWidth(0, twips);
    m_grid->setColWidth(1, 2 * twips - 300);
    m_grid->setColWidth(2, 2 * twips - 300);
}

QString AssessmentEntry::cell(int col) const { return m_grid->TextMatrix(m_grid->Row(), col); }
void AssessmentEntry::setCell(int col, const QString& text) { m_grid->setTextMatrix(m_grid->Row(), col, text); }

void AssessmentEntry::restartRow(ui::EntryGrid& g)
{
    const int row = g.Row();
    g.clearRow(row, 1, g.Cols() - 1);
    g.setEditorText(QString());
    if (g.Col() != 1)
        g.setCurrentCell(row, 1);
    else
        g.EnterCell();
}

// ---- Column 1: the department ----------------------------------------------

EnterResult AssessmentEntry::enterDepartment(ui::EntryGrid& g, const QString& text)
{
    // The cash window keeps even a refused code in the cell.
    if (!clinical())
        setCell(1, text);
    if (!ui::CheckDepartment(text.trimmed(), departments)) {
        msg::plain(QStringLiteral("Department Code Not Exist!!!"));
        return EnterResult::Stop;
    }
    setCell(1, text);
    const bool doctor = is(text.trimmed(), "MD");
    const bool editAmount = core::HospitalSettings.isAllowEditAmount;
    g.setExemptSlot(1, 3);
    if (clinical()) {
        g.setExemptSlot(2, 6);
        g.setExemptSlot(3, !doctor && !editAmount ? 5 : 0);
    } else {
        g.setExemptSlot(2, editAmount ? 5 : 6);
        g.setExemptSlot(3, !doctor && !editAmount ? 5 : 0);
    }
    return EnterResult::Continue;
}

// ---- Column 2: the item ------------------------------------------------------

EnterResult AssessmentEntry::enterItem(ui::EntryGrid& g, const QString& text)
{
    // The department as it stands in the cell: one typed with a blank finds
    // no label here and looks nothing up.
    const QString stored = cell(1);
    if (!ui::CheckDepartment(stored, departments))
        return EnterResult::Continue;
    const QString dept = stored.trimmed();
    if (charges::ChargeEntry::Check_LocationID(dept))
        return enterInventory(g, text);
    if (is(stored, "MD"))
        return enterDoctor(g, text);
    return clinical() ? enterClinicalService(g, text, dept) : enterCashService(g, text, dept);
}

EnterResult AssessmentEntry::enterInventory(ui::EntryGrid& g, const QString& text)
{
    components::clsDrugRecord& drug = drugCore();
    if (Val(text) <= 0)
        g.setEditorText(dialogs.pickDrug(text, ItemLocationID));
    if (!drug.SearchDrug(g.editorText(), ItemLocationID)) {
        msg::plain(QStringLiteral("Code Not Exists!"));
        return EnterResult::Stop;
    }
    if (!clinical() && drug.Status) {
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
    const bool package = cell(2).trimmed().endsWith(QLatin1Char('P'));
    if (package)
        setCell(5, Get_PackageRate(cell(2), core::SelectedRoomClassID));
    else if (clinical() || is(core::PatientTypeCode, "I"))
        setCell(5, numberText(drug.Invent.SellingPriceIn));
    else
        setCell(5, numberText(drug.Invent.SellingPriceOut));
    setCell(7, ItemLocationID);
    if (!clinical())
        return finishCashItem(g);
    // The quantity the row held before: a new row shows amount 0 until its
    // quantity is entered.
    setCell(6, numberText(Val(cell(4)) * Val(cell(5))));
    setCell(8, QString());
    setCell(4, QStringLiteral("1"));
    return zeroPriceRule(g);
}

EnterResult AssessmentEntry::enterDoctor(ui::EntryGrid& g, const QString& text)
{
    components::clsCodeSearch& search = codeSearch();
    if (!search.SearchListing(text, 1))
        return EnterResult::Stop;
    const components::clsDoctorRecord& doctor = search.DoctorRecord;
    g.setEditorText(doctor.ResultCode);
    setCell(2, doctor.ResultCode);
    setCell(3, doctor.Lastname.trimmed() + QStringLiteral(" ,") + doctor.FirstName.trimmed());
    charges::notAStockLine(g, g.Row());
    // One fee per line.
    setCell(4, QStringLiteral("1"));
    if (clinical()) {
        // The nurse types the fee: the unit price is left empty for her.
        setCell(5, QString());
        setCell(6, QString());
        return EnterResult::Continue;
    }
    const core::HospitalSettingsRow& s = settings();
    if (!charges::Check_DoctorBill(cell(2).trimmed()) && s.IsShowAmount) {
        const QString opd = charges::Get_OPDClassification(header.IDNum);
        const QString room = charges::Get_RoomClassification(header.Room);
        const QString rateClass = header.IDNum.trimmed().endsWith(QLatin1Char('B')) ? opd : room;
        setCell(5, numberText(charges::Get_DoctorRate(cell(2), rateClass)));
    } else {
        charges::frmDoctorsFee& fees = charges::frmDoctorsFee::instance();
        fees.DoctorCode = g.editorText();
        fees.DoctorName = cell(3);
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
            for (int c : {5, 6, 9})
                setCell(c, QString());
            return EnterResult::Stop;
        }
        setCell(5, numberText(fees.SelectedDoctorFee));
    }
    setCell(6, cell(5));
    return zeroPriceRule(g);
}

EnterResult AssessmentEntry::enterClinicalService(ui::EntryGrid& g, const QString& text, const QString& dept)
{
    components::clsCodeSearch& search = codeSearch();
    const QString typed = text.trimmed();
    const QString letter = header.IDNum.trimmed().endsWith(QLatin1Char('B')) ? QStringLiteral("A")
                                                                             : charges::Get_RoomClassification(header.Room);
    auto price = [&](const components::clsRates& rates) {
        if (const std::optional<double> rate = rates.classRate(letter))
            setCell(5, numberText(*rate));
    };
    bool found = false;
    search.OtherSectionID = dept;
    if (search.SearchListing(typed, 21)) {
        const components::clsOtherRevenueRecord service = search.OtherRevenueRecord;
        g.setEditorText(service.ResultCode);
        if (g.Check_Code(service.ResultCode)) {
            msg::plain(QStringLiteral("Can't charge the same Service !"));
            return EnterResult::Stop;
        }
        setCell(2, service.ResultCode);
        setCell(3, service.OtherRevenue);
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
        setCell(3, f.name);
        setCell(2, f.code);
        price(*f.rates);
        if (is(dept, "XR")
            && msg::box(QStringLiteral("Use Portable Machine?"), msg::Buttons::YesNo, msg::Icon::Information,
                        QStringLiteral("Message")) == msg::Answer::Yes)
            setCell(5, numberText(Val(cell(5)) + 100));
        found = true;
    } else if (is(dept, "PH") || is(dept, "CS")) {
        components::clsDrugRecord& drug = drugCore();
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
        if (drug.Status) {
            msg::box(QStringLiteral("Record is inactive...please reenter..."), msg::Buttons::OK, msg::Icon::Exclamation,
                     QStringLiteral("Message"));
            return EnterResult::Stop;
        }
        g.setEditorText(drug.DrugCode);
        setCell(3, drug.DrugName);
        setCell(2, drug.DrugCode);
        setCell(5, numberText(drug.Invent.SellingPriceIn));
        found = true;
    }
    if (found) {
        charges::notAStockLine(g, g.Row());
        setCell(4, QStringLiteral("1"));
    }
    setCell(6, numberText(Val(cell(4)) * Val(cell(5))));
    AssessmentRemarks.clear();
    AssessmentSpecimen.clear();
    dialogs.remarks(cell(2).trimmed(), cell(1).trimmed());
    setCell(15, AssessmentSpecimen);
    setCell(16, AssessmentRemarks);
    return zeroPriceRule(g);
}

EnterResult AssessmentEntry::enterCashService(ui::EntryGrid& g, const QString& text, const QString& dept)
{
    components::clsCodeSearch& search = codeSearch();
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
    refreshAdmission();
    const QString roomClass = charges::Get_RoomClassification(header.Room);
    const QString letter = header.Room == QLatin1String("ER/OPD") ? QStringLiteral("A") : roomClass;
    if (const std::optional<double> rate = service.classRate(letter))
        setCell(5, numberText(*rate));
    return finishCashItem(g);
}

EnterResult AssessmentEntry::finishCashItem(ui::EntryGrid& g)
{
    setCell(8, charges::Get_ARCode(cell(1).trimmed(), QStringLiteral("ERM"), QStringLiteral("1")));
    setCell(4, QStringLiteral("1"));
    setCell(6, numberText(Val(cell(4)) * Val(cell(5))));
    return zeroPriceRule(g);
}

EnterResult AssessmentEntry::zeroPriceRule(ui::EntryGrid& g)
{
    if (Val(cell(5)) > 0)
        return EnterResult::Continue;
    // The clinical window lets the nurse type a doctor's fee; the cash
    // window lets a price of 0 through while amounts are shown.
    if (clinical() ? is(cell(1).trimmed(), "MD") : core::HospitalSettings.IsShowAmount)
        return EnterResult::Continue;
    msg::box(kZero, msg::Buttons::OK, msg::Icon::Critical, QStringLiteral("Message"));
    restartRow(g);
    return EnterResult::Stop;
}

// ---- Column 4: the quantity ------------------------------------------------

void AssessmentEntry::clearReadings(const QString& flag)
{
    setCell(11, flag);
    for (int c : {12, 13, 14})
        setCell(c, QString());
}

bool AssessmentEntry::readOxygen(ui::EntryGrid& g)
{
    if (msg::box(QStringLiteral("Is this a PSI Oxygen?"), msg::Buttons::YesNo, msg::Icon::Question, QStringLiteral("Message"),
                 msg::Answer::No) != msg::Answer::Yes)
        return false;
    PSIConsumed = 0;
    clearReadings(QStringLiteral("1"));
    dialogs.readPSI(g, g.Row(), cell(2), cell(3));
    return true;
}

bool AssessmentEntry::askStat()
{
    if (!settings().isstat)
        return false;
    const bool yes = msg::box(QStringLiteral("Is it Stat/Holiday?"), msg::Buttons::YesNo, msg::Icon::Question, QString(),
                              msg::Answer::No) == msg::Answer::Yes;
    StatAnswer = yes ? QStringLiteral("Y") : QStringLiteral("N");
    return yes;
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
    const QString dept = cell(1).trimmed();
    const double q = Val(text);
    if (is(dept, "OX") && readOxygen(g)) {
        const qint64 consumed = PSIConsumed;
        setCell(4, consumed > 0 ? QStringLiteral(" ") + QString::number(consumed) : QString());
        setCell(6, consumed < 100 ? cell(5) : numberText(Val(cell(5)) * static_cast<double>(consumed) / 100));
        // A surcharge of one unit price on the reading's amount.
        if (askStat())
            setCell(6, numberText(Val(cell(6)) + Val(cell(5)) * core::HospitalSettings.CashStatRate / 100));
        return EnterResult::Continue;
    }
    if (is(dept, "OX")) {
        clearReadings(QStringLiteral("0"));
    } else if (is(dept, "LB")) {
        const double most = requests::Get_LabMaxQty(cell(2));
        if (q <= 0 || q > most) {
            msg::plain(QStringLiteral("Quantity should be > 0 and <= ") + core::fmt::Str(most) + QStringLiteral("!"));
            g.EnterCell();
            return EnterResult::Stop;
        }
    } else if (q <= 0) {
        msg::plain(QStringLiteral("Quantity should be greater than Zero!"));
        return EnterResult::Stop;
    }
    setCell(6, numberText(q * Val(cell(5))));
    setCell(4, text);
    if (settings().isstat) {
        const double p = Val(cell(5));
        setCell(6, numberText(askStat() ? clinicalStatAmount(Val(cell(4)), p, core::HospitalSettings.CashStatRate)
                                        : Val(cell(4)) * p));
    }
    return EnterResult::Continue;
}

namespace {
// A cell the cash rules multiply by holds no number: the key is refused.
std::optional<double> cashNumber(const QString& text, const char* name)
{
    const std::optional<double> n = strictNumber(text);
    if (!n)
        msg::plain(QStringLiteral("The %1 is not a number: please enter it again.").arg(QLatin1String(name)));
    return n;
}
} // namespace

EnterResult AssessmentEntry::enterCashQuantity(ui::EntryGrid& g, const QString& text)
{
    const QString dept = cell(1).trimmed();
    const double q = Val(text);
    bool tankRead = false;
    if (is(dept, "OX") && readOxygen(g)) {
        const qint64 consumed = PSIConsumed;
        setCell(4, consumed > 0 ? QStringLiteral(" ") + QString::number(consumed) : QStringLiteral("1"));
        bool noReadings = false;
        const double amount =
            charges::psiAmount(settings().PSIOxygenComputationType, consumed, Val(cell(4)), Val(cell(5)), &noReadings);
        if (noReadings) {
            // Nothing consumed: priced as a row without readings.
            if (!cashNumber(cell(5), "Unit Price"))
                return EnterResult::Stop;
            clearReadings(QStringLiteral("0"));
        }
        setCell(6, numberText(amount));
        tankRead = cell(11) == QLatin1String("1");
    } else {
        if (is(dept, "OX"))
            clearReadings(QStringLiteral("0"));
        else if (q <= 0) {
            msg::plain(QStringLiteral("Quantity should be greater than Zero!"));
            return EnterResult::Stop;
        }
        const std::optional<double> p = cashNumber(cell(5), "Unit Price");
        if (!p)
            return EnterResult::Stop;
        setCell(6, numberText(q * *p));
        setCell(4, text);
    }

    // Stat or holiday.  A row read from a tank keeps its reading's amount and
    // takes one unit price's surcharge on Yes.
    if (!settings().isstat)
        return EnterResult::Continue;
    const double rate = core::HospitalSettings.CashStatRate;
    if (tankRead) {
        if (askStat())
            setCell(6, numberText(Val(cell(6)) + Val(cell(5)) * rate / 100));
        return EnterResult::Continue;
    }
    const std::optional<double> quantity = cashNumber(cell(4), "Quantity");
    const std::optional<double> price = quantity ? cashNumber(cell(5), "Unit Price") : std::nullopt;
    if (!price)
        return EnterResult::Stop;
    if (askStat()) {
        const double s = viaText(*price * rate / 100);
        setCell(6, numberText(viaText(*quantity * *price + s)));
    } else {
        setCell(6, numberText(*quantity * *price));
    }
    return EnterResult::Continue;
}

// ---- Column 5: the unit price ----------------------------------------------

EnterResult AssessmentEntry::enterUnitPrice(ui::EntryGrid& g, const QString& text)
{
    Q_UNUSED(g);
    if (is(cell(1).trimmed(), "OX"))
        return EnterResult::Continue;
    const double p = Val(text);
    if (p <= 0) {
        msg::plain(QStringLiteral("Unit Price should be greater than Zero!"));
        return EnterResult::Stop;
    }
    if (clinical()) {
        setCell(5, text);
        // A Yes given on an earlier row adds the surcharge only while the
        // stat question is asked at all.
        const core::HospitalSettingsRow& s = settings();
        const double q = Val(cell(4));
        setCell(6, numberText(is(StatAnswer, "Y") && s.isstat ? clinicalStatAmount(q, p, s.CashStatRate) : p * q));
        return EnterResult::Continue;
    }
    const std::optional<double> q = cashNumber(cell(4), "Quantity");
    if (!q)
        return EnterResult::Stop;
    setCell(6, numberText(p * *q));
    setCell(5, text);
    return EnterResult::Continue;
}

// ---- Column 6: the amount ----------------------------------------------------

EnterResult AssessmentEntry::enterAmount(ui::EntryGrid& g, const QString& text)
{
    if (is(cell(1).trimmed(), "OX"))
        return EnterResult::Continue;
    const double typed = Val(text);
    if (typed <= 0) {
        msg::plain(QStringLiteral("Amoount should be greater than Zero!"));
        return EnterResult::Stop;
    }
    const double t = core::fmt::roundMoney(typed);
    const double p = Val(cell(5));
    const double q = Val(cell(4));
    const double floor = p == 0 ? t : core::fmt::roundMoney(q * p);
    if (t > 0 && t >= floor) {
        // A price of 0 (or none yet) is derived from the amount.
        const bool derive = clinical() ? p == 0 : strictNumber(cell(5)).value_or(0) == 0;
        if (derive && q == 0 && !clinical()) {
            msg::plain(QStringLiteral("Quantity should be greater than Zero!"));
            return EnterResult::Stop;
        }
        setCell(6, numberText(typed));
        if (derive)
            setCell(5, numberText(q == 0 ? 0 : typed / q));
        return EnterResult::Continue;
    }
    msg::plain(QStringLiteral("Total Amount should be greater than or equal to QTY * Unit Price!"));
    const QString least = numberText(q * p);
    g.setEditorText(least);
    setCell(6, least);
    return EnterResult::Stop;
}

} // namespace assessments
