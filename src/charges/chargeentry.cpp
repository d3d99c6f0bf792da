#include "charges/chargeentry.h"
#include "charges/chargestate.h"
#include "charges/frmDoctorsFee.h"
#include "charges/frmPSIReading.h"
#include "charges/frmPipe.h"
#include "charges/ratelookups.h"
#include "components/drugs.h"
#include "components/inhouse.h"
#include "components/keyfilter.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/shared.h"
#include "core/validation.h"
#include "platform/messages.h"

#include <QPointer>

namespace charges {

using core::fmt::numberText;
using core::fmt::Val;
using ui::EnterResult;

namespace {

const int kDefaultNumberWidth = 583;

const QString kEdp = QStringLiteral("\r\nPlease contact EDP for further assistance.");

core::HospitalSettingsRow& settings()
{
    core::Load_HospitalInfo();
    return core::HospitalSettings;
}

bool isNumeric(const QString& text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

} // namespace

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

void setStandardDialogs(ChargeDialogs& dialogs, QWidget* parent)
{
    QPointer<QWidget> owner(parent);
    dialogs.pickDrug = [owner](const QString& text, const QString& location) {
        if (!components::DrugPicker2)
            components::DrugPicker2 = std::make_unique<components::clsListDrugs>(QStringLiteral("DrugPicker2"));
        return components::DrugPicker2->ShowList(text, false, location, owner.data());
    };
    dialogs.pickDoctorFee = [] { return frmDoctorsFee::instance().pick(); };
    dialogs.readPSI = [owner](ui::EntryGrid& grid, int row, const QString& code, const QString& description) {
        frmPSIReading f(owner.data());
        f.Grid = &grid;
        f.SelectedRow = row;
        f.Code = code;
        f.Description = description;
        f.exec();
    };
}

ChargeEntry::ChargeEntry(QWidget* dialogParent, QObject* parent)
    : QObject(parent)
    , m_dialogParent(dialogParent)
{
    setStandardDialogs(dialogs, dialogParent);
    dialogs.pipeIn = [this](const QString& code, const QString& description) {
        frmPipe f(m_dialogParent);
        f.Grid = m_grid.get();
        f.SelectedRow = m_grid->Row();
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
    m_grid = std::make_unique<ui::EntryGrid>(description());
}

ChargeEntry::~ChargeEntry() = default;

ui::EntryGridDescription ChargeEntry::description()
{
    ui::EntryGridDescription d;
    d.cols = 16;
    d.formatString = QStringLiteral("<# |<Dept.Code|<Item Code|< Item   Description    |<Quantity |<Unit Price|<Amount ");
    const int w0 = kDefaultNumberWidth;
    d.widths = {w0, 2 * w0 - 300, 2 * w0 - 300, 4000, 1000, 1000, 1000, 1, 1, 1, 1, 0, 0, 0, 0, 0};
    d.maxLength = {0, 3, 8, 35, 0, 0, 0, 0};
    d.numeric = {4};
    // The quantity is stored as a float, the unit price as money.
    d.numbers = {{4, {}}, {5, {15, 4, true}}};
    d.exempt = {0, 3, 6, 0, 0, 0};
    d.beforeEnterCell = [](ui::EntryGrid& g) {
        g.setExemptSlot(1, 3);
        g.setExemptSlot(2, 6);
    };
    d.beforeKey = [](ui::EntryGrid& g, ui::EntryKey) {
        if (core::HospitalSettings.isAllowEditAmount) {
            g.setExemptSlot(1, 3);
            g.setExemptSlot(2, 6);
        }
    };
    d.rowEnd = [](const ui::EntryGrid&, int) {
        const core::HospitalSettingsRow& s = core::HospitalSettings;
        return s.IsShowAmount && s.isAllowEditAmount ? 5 : 4;
    };
    d.complete.positive = {5, 6};
    d.complete.nonEmpty = {4, 2, 1};
    d.duplicate.codeColumn = 2;
    d.duplicate.sameColumn = 1;
    d.duplicate.trim = true;
    d.duplicate.caseSensitive = true;
    d.hints = {{1, QStringLiteral("Type the Charging Code..(See Department Codes for the list)")},
               {2, QStringLiteral("Type the Service Code or First letters of Service Name then Press the <Enter> Key")},
               {4, QStringLiteral("Type how many quantity to charge...")},
               {6, QStringLiteral("Type the total amount to charge.....")}};
    d.hintMode = ui::HintMode::OnPlace;
    d.upperKey = &components::KeyPress::AllUppers;
    d.failureText = QStringLiteral("Error While Posting Charges");
    d.onEnter[1] = [this](ui::EntryGrid& g, const QString& t) { return enterDepartment(g, t); };
    d.onEnter[2] = [this](ui::EntryGrid& g, const QString& t) { return enterItem(g, t); };
    d.onEnter[4] = [this](ui::EntryGrid& g, const QString& t) { return enterQuantity(g, t); };
    d.onEnter[5] = [this](ui::EntryGrid& g, const QString& t) { return enterUnitPrice(g, t); };
    return d;
}

void ChargeEntry::load()
{
    IsMarkUpAdmission = false;
    MarkUpPercent.clear();
    m_grid->setEditorText(QString());
    m_grid->reset();
    const int amount = settings().IsShowAmount ? 1000 : 0;
    m_grid->setColWidth(5, amount);
    m_grid->setColWidth(6, amount);
    m_grid->setCurrentCell(1, 1);
    m_grid->EnterCell();
}

void ChargeEntry::setNumberColumnWidth(int twips)
{
    m_grid->setColWidth(0, twips);
    m_grid->setColWidth(1, 2 * twips - 300);
    m_grid->setColWidth(2, 2 * twips - 300);
}

bool ChargeEntry::Check_LocationID(const QString& revenueCode)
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

QString ChargeEntry::cell(int col) const { return m_grid->TextMatrix(m_grid->Row(), col); }
void ChargeEntry::setCell(int col, const QString& text) { m_grid->setTextMatrix(m_grid->Row(), col, text); }

void restartRow(ui::EntryGrid& g)
{
    const int row = g.Row();
    g.clearRow(row, 1, 15);
    g.setEditorText(QString());
    if (g.Col() != 1)
        g.setCurrentCell(row, 1);
    else
        g.EnterCell();
}

// ---- Column 1: the department ----------------------------------------------

EnterResult ChargeEntry::enterDepartment(ui::EntryGrid& g, const QString& text)
{
    // A code typed with blanks is taken without them, so that the item
    // entry finds the same department the test below accepted.
    const QString dept = text.trimmed();
    setCell(1, dept);
    g.setEditorText(dept);
    if (!ui::CheckDepartment(dept, departments)) {
        msg::plain(QStringLiteral("Department Code Not Exist!!!"));
        return EnterResult::Stop;
    }
    if (!core::HospitalSettings.isAllowEditAmount) {
        g.setExemptSlot(1, 3);
        g.setExemptSlot(2, 6);
        g.setExemptSlot(3, dept == QLatin1String("MD") ? 0 : 5);
    } else {
        g.setExemptSlot(1, 3);
        g.setExemptSlot(2, 5);
    }
    return EnterResult::Continue;
}

// ---- Column 2: the item ------------------------------------------------------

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
    // A markup admission is priced at cost; with no markup recorded, at cost
    // with nothing added.
    IsMarkUpAdmission = true;
    MarkUpPercent = markUp.eof() || markUp.isNull(QStringLiteral("Markup")) ? QStringLiteral("0")
                                                                             : markUp.text(QStringLiteral("Markup"));
}

EnterResult ChargeEntry::enterItem(ui::EntryGrid& g, const QString& text)
{
    readMarkUp();
    const QString dept = cell(1).trimmed();
    if (!ui::CheckDepartment(dept, departments))
        return EnterResult::Continue;
    if (Check_LocationID(dept))
        return enterInventory(g, text, dept);
    if (dept == QLatin1String("MD"))
        return enterDoctor(g, text);
    return enterService(g, text, dept);
}

EnterResult ChargeEntry::enterInventory(ui::EntryGrid& g, const QString& text, const QString& dept)
{
    if (!components::DrugCore)
        components::DrugCore = std::make_unique<components::clsDrug>();
    components::clsDrugRecord& drug = components::DrugCore->Drug;
    const bool typed = Val(text) > 0;
    QString code = text;
    if (!typed) {
        code = dialogs.pickDrug(text, ItemLocationID);
        if (code.isEmpty())
            return EnterResult::Stop;
        g.setEditorText(code);
    }
    if (!drug.SearchDrug(code, ItemLocationID)) {
        msg::plain(QStringLiteral("Code Not Exists!"));
        return EnterResult::Stop;
    }
    // The hospital's settings as they are now, read once for this item.
    const core::HospitalSettingsRow& s = settings();
    if (s.AllowZeroOnHand && drug.Invent.StockOnHand <= 0) {
        msg::box(drug.DrugName + QStringLiteral(" has no stocks left. The system can't process the specified item."),
                 msg::Buttons::OK, msg::Icon::Critical);
        return EnterResult::Stop;
    }
    // Inactive items are refused however they were chosen.
    if (drug.Status) {
        msg::box(QStringLiteral("Record is inactive...please reenter..."), msg::Buttons::OK, msg::Icon::Exclamation,
                 QStringLiteral("Message"));
        return EnterResult::Stop;
    }
    g.setEditorText(drug.DrugCode);
    if (Check_ItemPostedToday(header.IDNum, drug.DrugCode, dept))
        return EnterResult::Stop;
    if (g.Check_Code(drug.DrugCode)) {
        msg::plain(QStringLiteral("Can't charge the same Medicine/Supply !"));
        setCell(3, QString());
        return EnterResult::Stop;
    }
    const bool costPlus = !typed && s.islistcost && IsMarkUpAdmission;
    const double price = costPlus ? drug.Invent.averagecost : drug.Invent.SellingPriceIn;
    setCell(2, drug.DrugCode);
    setCell(3, drug.DrugName);
    setCell(4, QStringLiteral("1"));
    setCell(5, numberText(price));
    const double qty = Val(cell(4));
    const double unit = Val(cell(5));
    setCell(6, numberText(costPlus ? qty * unit + unit * Val(MarkUpPercent) / 100 : qty * unit));
    setCell(7, ItemLocationID);
    setCell(8, Get_ARCode(dept, QStringLiteral("NIC"), QStringLiteral("1")));
    setCell(9, cell(5));
    return zeroPriceRule(g);
}

void notAStockLine(ui::EntryGrid& g, int row)
{
    g.setTextMatrix(row, 7, QString());
    g.setTextMatrix(row, 8, QString());
}

EnterResult priceDoctorFee(ui::EntryGrid& g, const QString& text, const ChargeDialogs& dialogs, const QString& idNum,
                           const QString& room)
{
    if (!components::CodeSearch)
        components::CodeSearch = std::make_unique<components::clsCodeSearch>();
    if (!components::CodeSearch->SearchListing(text, 1))
        return EnterResult::Stop;
    const components::clsDoctorRecord& doctor = components::CodeSearch->DoctorRecord;
    const int row = g.Row();
    auto cell = [&](int col) { return g.TextMatrix(row, col); };
    auto setCell = [&](int col, const QString& t) { g.setTextMatrix(row, col, t); };
    g.setEditorText(doctor.ResultCode);
    setCell(2, doctor.ResultCode);
    setCell(3, doctor.Lastname.trimmed() + QStringLiteral(" ,") + doctor.FirstName.trimmed());
    notAStockLine(g, row);
    setCell(4, QStringLiteral("1"));
    if (!Check_DoctorBill(cell(2).trimmed()) && settings().IsShowAmount) {
        setCell(5, numberText(Get_DoctorRate(cell(2), DoctorRateClass(idNum, room))));
    } else {
        frmDoctorsFee& fees = frmDoctorsFee::instance();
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
    setCell(9, cell(5));
    return EnterResult::Continue;
}

EnterResult ChargeEntry::enterDoctor(ui::EntryGrid& g, const QString& text)
{
    if (priceDoctorFee(g, text, dialogs, header.IDNum, header.Room) == EnterResult::Stop)
        return EnterResult::Stop;
    return zeroPriceRule(g);
}

EnterResult ChargeEntry::enterService(ui::EntryGrid& g, const QString& text, const QString& dept)
{
    if (!components::CodeSearch)
        components::CodeSearch = std::make_unique<components::clsCodeSearch>();
    components::clsCodeSearch& search = *components::CodeSearch;
    search.OtherSectionID = dept;
    if (!search.SearchListing(text.trimmed(), 21))
        return EnterResult::Stop;
    const components::clsOtherRevenueRecord service = search.OtherRevenueRecord;
    g.setEditorText(service.ResultCode);
    if (Check_ItemPostedToday(header.IDNum, service.ResultCode, dept))
        return EnterResult::Stop;
    if (g.Check_Code(service.ResultCode)) {
        msg::plain(QStringLiteral("Can't charge the same Service !"));
        return EnterResult::Stop;
    }
    setCell(2, service.ResultCode);
    setCell(3, service.OtherRevenue);
    notAStockLine(g, g.Row());
    core::PatientTypeCode = isNumeric(header.IDNum) ? QStringLiteral("I") : QStringLiteral("O");
    const QString letter = Get_PatientType(header.IDNum, core::PatientTypeCode, header.Room);
    if (letter.size() == 1 && letter >= QLatin1String("A") && letter <= QLatin1String("H")) {
        if (const std::optional<double> rate = service.rateFor(letter))
            setCell(5, numberText(*rate));
        else
            setCell(5, QStringLiteral("0"));
    }
    setCell(8, Get_ARCode(dept, QStringLiteral("NIC"), QStringLiteral("1")));
    setCell(4, QStringLiteral("1"));
    setCell(9, cell(5));
    setCell(6, numberText(Val(cell(4)) * Val(cell(5))));
    return zeroPriceRule(g);
}

EnterResult ChargeEntry::zeroPriceRule(ui::EntryGrid& g)
{
    if (Val(cell(5)) > 0 || core::HospitalSettings.IsShowAmount)
        return EnterResult::Continue;
    msg::box(QStringLiteral("Record(s) indicate that the amount of the item is zero! ") + kEdp, msg::Buttons::OK,
             msg::Icon::Critical, QStringLiteral("Message"));
    restartRow(g);
    return EnterResult::Stop;
}

// ---- Column 4: the quantity ------------------------------------------------

EnterResult ChargeEntry::enterQuantity(ui::EntryGrid& g, const QString& text)
{
    const QString dept = cell(1).trimmed();
    const double qty = Val(text);
    // Refused for every row, oxygen included, before any question.
    if (qty <= 0) {
        msg::plain(QStringLiteral("Quantity should be greater than Zero!"));
        return EnterResult::Stop;
    }
    const int row = g.Row();
    if (dept != QLatin1String("OX")) {
        const core::HospitalSettingsRow& s = settings();
        const double price = Val(cell(5));
        double amount = qty * price;
        if (s.islistcost && IsMarkUpAdmission && Check_LocationID(dept))
            amount = qty * price + price * qty * Val(MarkUpPercent) / 100;
        setCell(6, numberText(amount));
        setCell(4, text);
    } else if (msg::box(QStringLiteral("Is this a PSI Oxygen?"), msg::Buttons::YesNo, msg::Icon::Question,
                        QStringLiteral("Message"), msg::Answer::No) == msg::Answer::Yes) {
        PSIConsumed = 0;
        setCell(11, QStringLiteral("1"));
        for (int c : {12, 13, 14})
            setCell(c, QString());
        dialogs.readPSI(g, row, cell(2), cell(3));
        const qint64 consumed = PSIConsumed;
        setCell(4, consumed > 0 ? QStringLiteral(" ") + QString::number(consumed) : QStringLiteral("1"));
        bool noReadings = false;
        const double amount =
            psiAmount(settings().PSIOxygenComputationType, consumed, Val(cell(4)), Val(cell(5)), &noReadings);
        setCell(6, numberText(amount));
        if (noReadings) {
            setCell(11, QStringLiteral("0"));
            for (int c : {12, 13, 14})
                setCell(c, QString());
        }
    } else {
        setCell(11, QStringLiteral("0"));
        for (int c : {12, 13, 14})
            setCell(c, QString());
        setCell(6, numberText(qty * Val(cell(5))));
        setCell(4, text);
    }

    // The pipe-in line of an open/close oxygen item.
    const core::HospitalSettingsRow& s = settings();
    core::Get_ServerDate();
    if (s.isallowopenclosetank) {
        db::Recordset rs = core::db().query(QStringLiteral("Select rateA,isopenclose,otherrevenueid from Build_file..tbCoOtherRevenue"
                                                           " where OtherSectionID = 'OX' and otherrevenueid = ? and IsOpenCLose = '1'"),
                                            {cell(2)});
        if (!rs.eof() && dept == QLatin1String("OX") && Val(cell(2).trimmed()) != 0
            && core::HospitalSettings.ClientName == QLatin1String("DWNF"))
            dialogs.pipeIn(cell(2), cell(3));
    }

    // Stat or holiday: the surcharge on top of the amount priced above.
    if (settings().isstat) {
        const bool stat = msg::box(QStringLiteral("Is it Stat/Holiday?"), msg::Buttons::YesNo, msg::Icon::Question, QString(),
                                   msg::Answer::No) == msg::Answer::Yes;
        StatAnswer = stat ? QStringLiteral("Y") : QStringLiteral("N");
        if (stat) {
            const double price = Val(cell(5));
            setCell(6, numberText(Val(cell(6)) + price * core::HospitalSettings.CashStatRate / 100));
        }
    }
    return EnterResult::Continue;
}

// ---- Column 5: the unit price ----------------------------------------------

EnterResult ChargeEntry::enterUnitPrice(ui::EntryGrid& g, const QString& text)
{
    const QString dept = cell(1).trimmed();
    const QString listedText = cell(9);
    const double listed = Val(listedText);
    const double typed = Val(text); // the grid hands over "1,250" as 1250
    if (dept != QLatin1String("OX")) {
        if (listed > typed) {
            msg::plain(QStringLiteral("Unit Price should be greater >= ") + listedText);
            setCell(5, listedText);
            g.setEditorText(listedText);
            return EnterResult::Stop;
        }
        setCell(5, numberText(typed));
        setCell(6, numberText(Val(cell(4)) * Val(cell(5))));
    }
    const core::HospitalSettingsRow& s = settings();
    if (s.isAllowEditAmount && dept != QLatin1String("MD") && cell(11).trimmed().isEmpty() && typed != listed) {
        const QString supervisor = dialogs.supervisor();
        if (supervisor.isEmpty()) {
            setCell(5, listedText);
            g.setEditorText(listedText);
            setCell(6, numberText(listed * Val(cell(4))));
            return EnterResult::Stop;
        }
        setCell(11, supervisor);
        setCell(5, numberText(typed));
        setCell(6, numberText(typed * Val(cell(4))));
    }
    return EnterResult::Continue;
}

} // namespace charges
