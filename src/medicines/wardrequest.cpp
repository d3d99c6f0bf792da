/*
 * Drives a ward's request to the pharmacy or to central supply, one class serving both by its
 * kind. The kind and the STAT state shape the grid's description, which sends Enter in each column
 * to a handler here. A code is looked up, passed through the duplicate, earlier-request and stock
 * tests where they apply, and fills the row with defaults that later columns can change. save()
 * then writes each complete row to the nurse's log book, with a by-pass note where consent was
 * given, in one transaction.
 */
#include "medicines/wardrequest.h"
#include "medicines/drugcodes.h"

#include "chart/orders/examchecks.h"
#include "chart/orders/gates.h"
#include "components/codesearch.h"
#include "components/drugs.h"
#include "components/inhouse.h"
#include "components/keyfilter.h"
#include "core/format.h"
#include "core/frmMessage.h"
#include "core/globals.h"
#include "core/shared.h"
#include "platform/twips.h"
#include "platform/messages.h"

#include <QLabel>
#include <QPushButton>

namespace medicines {

namespace {

using core::fmt::trimBlanks;
using core::fmt::Val;
using ui::EnterResult;

// Given to both the supply list and SearchDrug, so that a supply picked from the list is looked up
// under the same value.
const QString kCentralSupply = QStringLiteral("21");

QString priceText(double v) { return core::fmt::numberText(v); }

// A reference to the one record that all lookups share, not a copy: its fields must be used before
// another search fills it again.
components::clsDrugRecord& drug() { return components::DrugCore->Drug; }

} // namespace

WardRequest::WardRequest(WardKind kind, QWidget* dialogParent, QObject* parent)
    : QObject(parent), m_kind(kind), m_dialogParent(dialogParent)
{
    // Taken once, when the window opens, and before description() runs below, which reads it to
    // decide whether the STAT column can be typed in and where a row ends.
    m_stat = core::StatRequest;
    // Only a window opened under the by-pass writes by-pass notes, under the
    // supervisor who allowed it: a supervisor left over from another action
    // would otherwise put a note of a by-pass that never was, under his
    // name, on the patient's bill.
    if (m_stat)
        m_byPass = chart::consentOfByPass();
    // The two kinds use different pickers, and only the supply list is narrowed by kCentralSupply.
    // The handlers reach the list through this member alone, so it can be replaced.
    dialogs.pickDrug = [this](const QString& text) {
        if (pharmacy())
            return components::DrugPicker->ShowList(text, false, QString(), m_dialogParent);
        return components::DrugPicker2->ShowList(text, false, kCentralSupply, m_dialogParent);
    };
    m_grid = std::make_unique<ui::EntryGrid>(description(), this);
}

WardRequest::~WardRequest() = default;

ui::EntryGridDescription WardRequest::description()
{
    ui::EntryGridDescription d;
    const bool ph = pharmacy();
    // The pharmacy has one column more, the generic flag in 7, which moves the unit price to 8 and
    // STAT to 9; central supply has them in 7 and 8. Shared code must therefore go through
    // priceColumn() and statColumn().
    d.cols = ph ? 10 : 9;
    d.formatString = ph ? QStringLiteral("<# |<Code |<Item Description    |<Dosage |<Quantity|<Amount |<Remarks    |||STAT")
                        : QStringLiteral("<# |<Code |<Item Description    |<Dosage |<Quantity|<Amount |<Remarks ||STAT");
    const int amount = core::HospitalSettings.IsShowAmount ? 800 : 0;
    d.widths = ph ? std::vector<int>{0, 800, 4900, 800, 1000, amount, 2200, 1, 1, 600}
                  : std::vector<int>{0, 800, 4900, 800, 1000, amount, 2200, 1, 600};
    // Column 2 can take the editor in the pharmacy window until the first
    // code is entered; its width is the grid's then.
    d.maxLength = ph ? std::vector<int>{0, 5, 35, 8, 3, 3, 30, 0, 0, 1} : std::vector<int>{0, 5, 35, 8, 3, 3, 30, 0, 0, 0};
    d.numeric = {4, 5};
    d.numbers = {{4, {}}};
    // In a STAT window the editor keeps out of the STAT column, so a row retains the flag its code
    // entry gave it. Otherwise the slot only repeats a column that is exempt already, 8 for the
    // pharmacy or 7 for central supply.
    const int statSlot = m_stat ? statColumn() : (ph ? 8 : 7);
    d.exempt = ph ? ui::ExemptSlots{0, 0, 5, 7, 8, statSlot} : ui::ExemptSlots{0, 2, 3, 5, 7, statSlot};
    if (ph)
        d.exemptSuspended = [](const ui::EntryGrid& g) { return g.TextMatrix(g.Row(), 1) == QLatin1String("00"); };
    d.endLimit = 6;
    const int rowEnd = m_stat ? 6 : statColumn();
    d.rowEnd = [rowEnd](const ui::EntryGrid&, int) { return rowEnd; };
    // One past the last column typed in: 7 after the remarks in a STAT window, otherwise 10 or 9,
    // just after the STAT column.
    d.addRowOnEnterBelow = m_stat ? 7 : d.cols;
    d.addRowOnLeaveBelow = 7;
    // Central supply must not ask for a dosage: its column 3 is exempt and no handler fills it, so
    // no row would ever be complete.
    d.complete.nonEmpty = ph ? std::vector<int>{5, 4, 3, 1} : std::vector<int>{5, 4, 1};
    d.numbering.prefix = QString();
    d.numbering.counter = true;
    d.clearOnF3Last = d.cols - 1;
    d.clearOnDeleteLast = d.cols - 1;
    d.refuseLast = 1;
    d.reenterKeys = {ui::EntryKey::Enter, ui::EntryKey::Home, ui::EntryKey::End, ui::EntryKey::Left,
                     ui::EntryKey::Right, ui::EntryKey::Up, ui::EntryKey::Down};
    d.hintMode = ui::HintMode::OnEditorChange;
    d.hints = {{1, QStringLiteral("Type Item Code or first 4 letters of Item Name then Press <Enter>....")},
               {3, QStringLiteral("Type Dosage Code or first letters of Dosage Name then Press <Enter>....")},
               {4, QStringLiteral("Type Quantity to request then Press <Enter>....")},
               {6, QStringLiteral("Type Addition Remarks and then Press <Enter>....")},
               {statColumn(), QStringLiteral("Type [Y]-YES if the medicine is STAT and [N]-NO if it is Routine and then Press <Enter>....")}};
    d.upperKey = &components::KeyPress::AllUppers;
    // After the message the window stays open: closing it would throw away
    // every row the nurse has typed.
    d.failureText = ph ? QStringLiteral("Error While Selecting Medicine  ") : QStringLiteral("Error While Selecting Supply  ");

    d.onEnter[1] = [this](ui::EntryGrid& g, const QString& t) { return pharmacy() ? enterPharmacyCode(g, t) : enterCode(g, t); };
    d.onEnter[4] = [this](ui::EntryGrid& g, const QString& t) { return enterQuantity(g, t); };
    d.onEnter[6] = [](ui::EntryGrid& g, const QString& t) {
        g.setTextMatrix(g.Row(), 6, t);
        return EnterResult::Continue;
    };
    d.onEnter[statColumn()] = [this](ui::EntryGrid& g, const QString& t) { return enterStat(g, t); };
    // Central supply gets no handler for the description and the dosage, because its exempt slots
    // close both columns.
    if (ph) {
        d.onEnter[2] = [](ui::EntryGrid& g, const QString& t) {
            g.setTextMatrix(g.Row(), 2, t);
            return EnterResult::Continue;
        };
        d.onEnter[3] = [this](ui::EntryGrid& g, const QString& t) { return enterDosage(g, t); };
    }
    return d;
}

void WardRequest::load()
{
    // The setting is read again at each load, as it may have changed since the grid was described.
    // A width of 0 only hides the amount; the cell is still filled, and a row without it is not
    // complete.
    m_grid->setColWidth(5, core::HospitalSettings.IsShowAmount ? 800 : 0);
    m_grid->reset();
}

// ---- Enter in the columns ---------------------------------------------------------------

bool WardRequest::requestChecksRefuse(ui::EntryGrid& g, const QString& code)
{
    // The second check runs only when the first finds nothing. A refusal empties the code cell,
    // which by itself makes the row incomplete, so that save() passes it over even if its other
    // cells are still filled from an earlier code.
    const QString dept = pharmacy() ? QStringLiteral("PH") : QStringLiteral("CS");
    if (chart::Check_ExamRequested(header.IDNum, code, dept) || chart::Check_ExamProcessedToday(header.IDNum, code, dept)) {
        g.setEditorText(QString());
        g.setTextMatrix(g.Row(), 1, QString());
        return true;
    }
    return false;
}

bool WardRequest::stockRefused(const QString& name, double onHand)
{
    // The settings are loaded afresh before they are tested. The refusal applies only with
    // AllowZeroOnHand set and a stock of zero or less; with the setting off, the entry goes
    // through whatever the stock.
    core::Load_HospitalInfo();
    if (!core::HospitalSettings.AllowZeroOnHand || onHand > 0)
        return false;
    msg::box(name + QStringLiteral(" has no stocks left. The system can't process the specified item."), msg::Buttons::OK,
             msg::Icon::Critical);
    // The callers have filled the row by now and it counts as complete, so the refusal reaches the
    // window through this flag and signal, not through an incomplete row.
    m_saveAllowed = false;
    emit saveRefused();
    return true;
}

EnterResult WardRequest::enterCode(ui::EntryGrid& g, const QString& typed)
{
    const int row = g.Row();
    // Only an empty code cell takes the typed text at once; a row that already has a code keeps it
    // while the new one is being looked up.
    if (g.TextMatrix(row, 1).isEmpty())
        g.setTextMatrix(row, 1, typed);
    QString text = typed;
    // Anything that is not a number above zero is taken as part of a name and opens the list.
    // Closing the list stops here, before any lookup.
    if (Val(text) <= 0) {
        text = dialogs.pickDrug(text);
        g.setEditorText(text);
        if (text.isEmpty())
            return EnterResult::Stop;
    }
    components::clsDrugRecord& d = drug();
    if (!d.SearchDrug(text, kCentralSupply)) {
        msg::box(QStringLiteral("Code Not Exists!"));
        return EnterResult::Stop;
    }
    if (d.Status) {
        msg::warn(QStringLiteral("Record is inactive...please reenter..."));
        return EnterResult::Stop;
    }
    // The record's own code replaces what was typed before the duplicate test, so that two ways of
    // typing one supply are compared, and later saved, as the same code.
    text = d.DrugCode;
    g.setEditorText(text);
    if (g.Check_Code(text)) {
        msg::box(QStringLiteral("Can't Request the Same Supply!"));
        // A duplicate empties both the editor and the cell, whereas an unknown or inactive code
        // stays in the editor to be corrected.
        g.setEditorText(QString());
        g.setTextMatrix(row, 1, QString());
        return EnterResult::Stop;
    }
    if (requestChecksRefuse(g, text))
        return EnterResult::Stop;
    const QString price = priceText(d.Invent.SellingPriceIn);
    g.setTextMatrix(row, 1, text);
    g.setTextMatrix(row, 2, d.DrugName);
    g.setTextMatrix(row, 5, price);
    g.setTextMatrix(row, 7, price);
    // The quantity goes back to 1 together with the price above: a row that held 5 of another
    // supply would otherwise show one unit's amount against a quantity of 5.
    g.setTextMatrix(row, 4, QStringLiteral("1"));
    g.setTextMatrix(row, 8, statDefault());
    if (stockRefused(d.DrugName, d.Invent.StockOnHand))
        return EnterResult::Stop;
    g.setTextMatrix(row, 5, price);
    return EnterResult::Continue;
}

EnterResult WardRequest::enterPharmacyCode(ui::EntryGrid& g, const QString& typed)
{
    if (trimBlanks(typed) == QLatin1String("00")) {
        g.setEditorText(QString());
        return EnterResult::Continue;
    }
    // Done for any code but "00", even one refused further down: from here on column 2 is filled
    // from the lookup and not typed.
    g.setExemptSlot(1, 2);
    const bool byGeneric = core::HospitalSettings.Bygeneric;
    components::clsDrugRecord& d = drug();
    QString text = typed;
    // Noted before the list's choice replaces the text, because a picked code can be a number too
    // and could no longer be told from a typed one.
    const bool picked = Val(text) <= 0;
    if (picked) {
        text = dialogs.pickDrug(text);
        g.setEditorText(text);
        if (text.isEmpty())
            return EnterResult::Stop;
    }
    const int row = g.Row();
    if (byGeneric && d.Generic.Search(text)) {
        // A generic (ways A and D): no inactive or duplicate test.
        if (requestChecksRefuse(g, text))
            return EnterResult::Stop;
        // Written only after the request checks have passed, so a refused generic does not fill
        // the row.
        putGeneric(g, row, text, d);
        g.setTextMatrix(row, 9, statDefault());
        // A generic row keeps amount and price 0 and gets no stock test: the
        // drug core's current item is another item, whose price would be
        // billed and whose empty stock would refuse a generic the pharmacy
        // can fill.  A generic typed (not picked) still has the settings
        // read and gets the high-alert warning for its code.
        if (!picked) {
            // Must come before the warning, which reads the client's name from these settings. An
            // item needs no such call, since stockRefused has loaded them by then.
            core::Load_HospitalInfo();
            warnIfTagged(g.editorText());
        }
        return EnterResult::Continue;
    }
    // An item (ways B, C, E and F).
    if (!itemCodeTaken(g, d, text))
        return EnterResult::Stop;
    if (requestChecksRefuse(g, text))
        return EnterResult::Stop;
    // Taken from the shared record once itemCodeTaken and the request checks have passed. Column 5
    // follows the quantity later, while column 8 keeps the price of one unit for enterQuantity.
    const QString price = priceText(d.Invent.SellingPriceIn);
    g.setTextMatrix(row, 1, text);
    g.setTextMatrix(row, 2, d.DrugName);
    g.setTextMatrix(row, 5, price);
    g.setTextMatrix(row, 8, price);
    // Marks the row as an item, and must be written even over an old value: a row that held a
    // generic before would otherwise still be saved as one.
    g.setTextMatrix(row, 7, QStringLiteral("0"));
    // Dosage, quantity and remarks get defaults, so the row is complete as soon as its code is
    // accepted; the nurse changes only what differs.
    g.setTextMatrix(row, 3, QStringLiteral("PRN"));
    g.setTextMatrix(row, 4, QStringLiteral("1"));
    g.setTextMatrix(row, 6, QStringLiteral("PRN/REPLACEMENT"));
    g.setTextMatrix(row, 9, statDefault());
    // Every medicine, picked from the list too (way E), gets the stock test
    // and the high-alert warning as one typed: skipped, a medicine without
    // stock or tagged high alert would be requested unseen.
    if (stockRefused(d.DrugName, d.Invent.StockOnHand))
        return EnterResult::Stop;
    g.setTextMatrix(row, 5, price);
    // The warning informs and does not refuse: whatever it shows, the entry goes on.
    warnIfTagged(g.editorText());
    return EnterResult::Continue;
}

void WardRequest::warnIfTagged(const QString& code)
{
    // The name in memory is tested first, so that other clients are spared the query. After that
    // the setting must be on as well; a settings table without a row counts as off.
    if (core::HospitalSettings.ClientName != QLatin1String("TGZLQ"))
        return;
    db::Recordset on = core::db().query(QStringLiteral("select isHighAlertRefrigerated from station..tbsettings"));
    if (!on.eof() && on.flag(QStringLiteral("isHighAlertRefrigerated")))
        ShowHighAlertWarning(code);
}

void WardRequest::ShowHighAlertWarning(const QString& code)
{
    // No row for the code, or a row with neither tag, shows nothing. The case of both tags is
    // tested first, since either single test would also match it and drop half of the message.
    db::Recordset r = core::db().call(QStringLiteral("Inventory..CheckHAlertRefrigerated"), {code});
    if (r.eof())
        return;
    const bool highAlert = r.flag(QStringLiteral("HighAlert"));
    const bool refrigerated = r.flag(QStringLiteral("Refrigerated"));
    QString text;
    if (highAlert && refrigerated)
        text = QStringLiteral("ITEM IS TAGGED AS HIGH ALERT AND REFRIGERATED!");
    else if (highAlert)
        text = QStringLiteral("ITEM IS TAGGED AS HIGH ALERT!");
    else if (refrigerated)
        text = QStringLiteral("ITEM IS TAGGED AS REFRIGERATED!");
    else
        return;
    // The "IMPORTANT MESSAGE" box with one OK button; its answer is not read.
    core::frmMessage box(m_dialogParent);
    // The message form is reused with its second button as the only one, so the first is hidden
    // and the labels and picture are moved to suit. The positions are in twips and go through
    // ui::px.
    box.cmdOption_1->setText(QStringLiteral("OK"));
    box.cmdOption_1->move(ui::px(3420), box.cmdOption_1->y());
    box.cmdOption_0->hide();
    box.lblMessage->setText(text);
    box.lblMessage->setAlignment(Qt::AlignCenter);
    box.lblMessage->move(box.lblMessage->x(), ui::px(540));
    box.Image1->move(box.Image1->x(), ui::px(60));
    // Modal: the code's handler goes on only after the nurse has closed the box.
    box.exec();
}

EnterResult WardRequest::enterDosage(ui::EntryGrid& g, const QString& text)
{
    components::clsCodeSearch& search = *components::CodeSearch;
    if (!search.SearchListing(text, 16)) {
        msg::box(QStringLiteral("Dosage Code Does not Exist !"));
        return EnterResult::Stop;
    }
    // Stores the listing's code in place of the typed text. Unlike the transcription's dosage, it
    // leaves quantity and amount alone, so the quantity stays as the code entry or the nurse set
    // it.
    g.setTextMatrix(g.Row(), 3, search.DosageRecord.ResultCode);
    return EnterResult::Continue;
}

EnterResult WardRequest::enterQuantity(ui::EntryGrid& g, const QString& text)
{
    // Central supply refuses only 0; the pharmacy anything not above 0.
    const double q = Val(text);
    if (pharmacy() ? q <= 0 : q == 0) {
        msg::box(QStringLiteral("Quantity should be greater than zero!"));
        return EnterResult::Stop;
    }
    const int row = g.Row();
    // The quantity is stored first because the amount is worked out from the cells: 4 at a unit
    // price of 8.25 gives 33. The price comes from priceColumn(), never from column 5, which would
    // multiply an amount already multiplied.
    g.setTextMatrix(row, 4, text);
    g.setTextMatrix(row, 5, priceText(Val(g.TextMatrix(row, 4)) * Val(g.TextMatrix(row, priceColumn()))));
    return EnterResult::Continue;
}

EnterResult WardRequest::enterStat(ui::EntryGrid& g, const QString& text)
{
    // Blanks around the letter and its case do not matter for the test; an empty entry is refused
    // like any other letter.
    const QString flag = trimBlanks(text).toUpper();
    if (flag != QLatin1String("Y") && flag != QLatin1String("N")) {
        msg::info(QStringLiteral("Invalid Entry! Please Enter <Y> STAT and <N> Non STAT..."));
        // The default goes back into the cell, so a refused entry leaves a usable flag in the row.
        g.setTextMatrix(g.Row(), statColumn(), statDefault());
        return EnterResult::Stop;
    }
    g.setTextMatrix(g.Row(), statColumn(), text);
    return EnterResult::Continue;
}

// ---- Save --------------------------------------------------------------------------------------

// Value 17 is the row's own STAT column: a fixed "Y" would send every routine
// medicine to the pharmacy as STAT.  Value 18 tells a generic row ("1") from
// a drug ("0"), so that the pharmacy never takes one for the other.
QVariantList WardRequest::logBookValues(int row, const QString& stamp) const
{
    auto cell = [&](int col) { return m_grid->TextMatrix(row, col); };
    const bool ph = pharmacy();
    // The procedure takes these 23 values by position, so one added or moved shifts the meaning of
    // those after it. Amount, quantity and dosage follow the code in that order, not in the
    // grid's. Central supply sends a fixed "0" as value 18 because its column 7 holds the unit
    // price, which would otherwise go out as the generic flag.
    return {header.HospNum, header.IDNum, header.PatientType, cell(1), cell(5), cell(4), cell(3), QStringLiteral(" "),
            stamp, ph ? QStringLiteral("PH") : QStringLiteral("CS"), core::RequestingDoctorCode, QStringLiteral(" "),
            core::ValidatedUserID, cell(6), cell(2), core::StationID, cell(statColumn()),
            ph ? trimBlanks(cell(7)) : QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), 0,
            core::RequestingDoctorName};
}

int WardRequest::save()
{
    db::Connection& c = core::db();
    const QString dept = pharmacy() ? QStringLiteral("PH") : QStringLiteral("CS");
    const QString id = trimBlanks(header.IDNum);
    int written = 0;
    db::Transaction txn(c);
    // The server's date is fetched once before the loop, so that all rows of one request carry the
    // same stamp.
    core::Get_ServerDate();
    const QString stamp = core::fmt::date12(core::ServerDate);
    for (int r = 1; r < m_grid->Rows(); ++r) {
        if (!m_grid->CompleteRow(r))
            continue;
        c.call(QStringLiteral("STATION..Nurse_AppendNurseLogBook"), logBookValues(r, stamp));
        ++written;
        // Without consent the row needs nothing more; with it, each written row gets its own note.
        if (!m_byPass.given())
            continue;
        const QString code = trimBlanks(m_grid->TextMatrix(r, 1));
        // Looked up after the row has been appended and inside the same transaction, so that the
        // request just written is there to be found. Before the append it could only give an older
        // request's number.
        const QString requestNum = chart::newestPendingRequestNum(c, id, dept, code);
        // The note gets the row's whole amount and its quantity as numbers, not the price of one
        // unit.
        chart::appendByPassNote(c, m_byPass, id, dept, code, Val(trimBlanks(m_grid->TextMatrix(r, 5))),
                                Val(trimBlanks(m_grid->TextMatrix(r, 4))), requestNum);
    }
    // Rows and by-pass notes are committed together: an error thrown in the loop leaves before
    // this line, so no request stays behind without its note. With no complete row the result is
    // 0.
    txn.commit();
    return written;
}

} // namespace medicines
