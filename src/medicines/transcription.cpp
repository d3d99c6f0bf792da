/*
 * Drives the entry of a pharmacy transcription and its save. The grid is built from description(),
 * whose column handlers call back into this object: an accepted code fills the row, and a dosage
 * or quantity then brings its amount up to date. A handler returns Stop on a refusal and Continue
 * otherwise. The grid's cells are the only store of the rows, so save() reads them back as text,
 * writes the complete ones and draws their shared number at the first of them.
 */
#include "medicines/transcription.h"
#include "medicines/drugcodes.h"

#include "components/codesearch.h"
#include "components/currentuser.h"
#include "components/drugs.h"
#include "components/inhouse.h"
#include "components/keyfilter.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/shared.h"
#include "platform/messages.h"

namespace medicines {

namespace {

using core::fmt::trimBlanks;
using core::fmt::Val;
using ui::EnterResult;

// Multiplies the quantity cell by the unit price in column 8, never by the old amount, so it can
// run again and again on one row. Quantity 3 at a unit price of 12.5 gives 37.5; changing the
// quantity to 2 gives 25.
void recompute(ui::EntryGrid& g, int row)
{
    g.setTextMatrix(row, 5, core::fmt::numberText(Val(g.TextMatrix(row, 4)) * Val(g.TextMatrix(row, 8))));
}

} // namespace

Transcription::Transcription(QWidget* dialogParent, QObject* parent) : QObject(parent), m_dialogParent(dialogParent)
{
    // The dialog parent is read when the list opens, and the member can be replaced by another
    // function, since enterCode calls it only through pickDrug.
    pickDrug = [this](const QString& text) { return components::DrugPicker->ShowList(text, false, QString(), m_dialogParent); };
    m_grid = std::make_unique<ui::EntryGrid>(description(), this);
}

Transcription::~Transcription() = default;

ui::EntryGridDescription Transcription::description()
{
    ui::EntryGridDescription d;
    d.cols = 9;
    d.formatString = QStringLiteral("<# |<Code |<Item Description    |<Dosage |<Quantity|<Amount |<Remarks    |");
    d.widths = {-1, -1, -1, -1, -1, 1, -1, 1, 1};
    d.maxLength = {0, 5, 35, 8, 3, 3, 30, 0};
    d.numeric = {4, 5};
    d.numbers = {{4, {}}};
    // Slot 1 starts as 0, which leaves the description column open to the editor; enterCode later
    // sets that slot to 2.
    d.exempt = {0, 0, 5, 0, 0, 0};
    d.exemptSuspended = [](const ui::EntryGrid& g) { return g.TextMatrix(g.Row(), 1) == QLatin1String("00"); };
    d.endLimit = 6;
    d.rowEnd = [](const ui::EntryGrid&, int) { return 6; };
    d.addRowOnEnterBelow = 7;
    d.addRowOnLeaveBelow = 7;
    // Both hasCompleteRow() and save() rest on this list: a row without amount, quantity, dosage
    // or code is passed over, while an empty description or remark does not hold it back.
    d.complete.nonEmpty = {5, 4, 3, 1};
    d.numbering.prefix = QString();
    d.numbering.counter = true;
    d.clearOnF3Last = 6;
    d.clearOnDeleteLast = 8;
    d.refuseLast = 1;
    // The editor keeps its old text over a column it cannot serve.
    d.loadTextOverExempt = false;
    d.reenterKeys = {ui::EntryKey::Enter, ui::EntryKey::Home, ui::EntryKey::End, ui::EntryKey::Left,
                     ui::EntryKey::Right, ui::EntryKey::Up, ui::EntryKey::Down};
    d.hintMode = ui::HintMode::OnEditorChange;
    d.hints = {{1, QStringLiteral("Type Item Code or first 4 letters of Item Name then Press <Enter>....")},
               {3, QStringLiteral("Type Dosage Code or first letters of Dosage Name then Press <Enter>....")},
               {4, QStringLiteral("Type Quantity to request then Press <Enter>....")},
               {6, QStringLiteral("Type Addition Remarks and then Press <Enter>....")}};
    d.upperKey = &components::KeyPress::AllUppers;
    d.failureText = QStringLiteral("Error While Selecting Medicine  ");
    d.onEnter[1] = [this](ui::EntryGrid& g, const QString& t) { return enterCode(g, t); };
    d.onEnter[2] = [](ui::EntryGrid& g, const QString& t) {
        g.setTextMatrix(g.Row(), 2, t);
        return EnterResult::Continue;
    };
    d.onEnter[3] = [this](ui::EntryGrid& g, const QString& t) { return enterDosage(g, t); };
    d.onEnter[4] = [this](ui::EntryGrid& g, const QString& t) { return enterQuantity(g, t); };
    d.onEnter[6] = [](ui::EntryGrid& g, const QString& t) {
        g.setTextMatrix(g.Row(), 6, t);
        return EnterResult::Continue;
    };
    return d;
}

void Transcription::setWidths(int gridWidth, int dosageHeadingWidth)
{
    // With a grid of 11000 and a dosage heading of 900, w4 is 1000, w0 is 350 and w1 is 850, so
    // the description gets 3400 and the remarks 2500. The divisions drop their remainders. Columns
    // 5, 7 and 8 get a width of 1: they hold values the save or the amount needs, not something to
    // type in.
    const int w4 = gridWidth / 11;
    const int w0 = dosageHeadingWidth / 3 + 50;
    const int w1 = w0 + 500;
    const int widths[] = {w0, w1, w1 * 4, w0 + 500, w4, 1, w4 * 2 + 500, 1, 1};
    for (int col = 0; col < 9; ++col)
        m_grid->setColWidth(col, widths[col]);
}

EnterResult Transcription::enterCode(ui::EntryGrid& g, const QString& typed)
{
    // "00" empties the editor and goes on without a lookup and without writing to the row.
    if (trimBlanks(typed) == QLatin1String("00")) {
        g.setEditorText(QString());
        return EnterResult::Continue;
    }
    // Set before the code is looked up, so a closed list or a refused code leaves column 2 exempt
    // as well.
    g.setExemptSlot(1, 2);
    QString text = typed;
    // Text that is not a number above zero, such as the first letters of a name or nothing at all,
    // opens the drug list; the code chosen there takes its place.
    if (Val(text) <= 0) {
        text = pickDrug(text);
        g.setEditorText(text);
        if (text.isEmpty())
            return EnterResult::Stop;
    }
    const int row = g.Row();
    const bool byGeneric = core::HospitalSettings.Bygeneric;
    components::clsDrugRecord& d = components::DrugCore->Drug;
    // Generics are tried before items, so a code known as both is entered as a generic.
    if (byGeneric && d.Generic.Search(text)) {
        putGeneric(g, row, text, d);
        return EnterResult::Continue;
    }
    if (!itemCodeTaken(g, d, text))
        return EnterResult::Stop;
    // Read only after itemCodeTaken has agreed, from the drug record that all lookups share;
    // another search in between could change the price and name. The same text goes into the
    // amount and the unit price, and only the first changes with the quantity.
    const QString price = core::fmt::numberText(d.Invent.SellingPriceIn);
    g.setTextMatrix(row, 1, text);
    g.setTextMatrix(row, 2, d.DrugName);
    g.setTextMatrix(row, 5, price);
    g.setTextMatrix(row, 8, price);
    if (byGeneric) {
        // With these two defaults, the code and the price, the row already counts as complete; in
        // the other case the dosage and quantity are left for the nurse to enter.
        g.setTextMatrix(row, 3, QStringLiteral("PRN"));
        g.setTextMatrix(row, 4, QStringLiteral("1"));
    } else {
        g.setTextMatrix(row, 7, QStringLiteral("0"));
    }
    return EnterResult::Continue;
}

EnterResult Transcription::enterDosage(ui::EntryGrid& g, const QString& text)
{
    components::clsCodeSearch& search = *components::CodeSearch;
    if (!search.SearchListing(text, 16)) {
        msg::box(QStringLiteral("Dosage Code Does not Exist !"));
        return EnterResult::Stop;
    }
    const int row = g.Row();
    // The listing's own code is stored, not the text typed, and nothing is written before the
    // search has succeeded.
    g.setTextMatrix(row, 3, search.DosageRecord.ResultCode);
    g.setTextMatrix(row, 4, search.DosageRecord.Frequency);
    // The frequency is the quantity now, and the amount follows it: left at
    // one unit's price, the note would be saved with the amount of one unit
    // for several.
    recompute(g, row);
    return EnterResult::Continue;
}

EnterResult Transcription::enterQuantity(ui::EntryGrid& g, const QString& text)
{
    if (Val(text) <= 0) {
        msg::box(QStringLiteral("Quantity should be greater than zero!"));
        return EnterResult::Stop;
    }
    const int row = g.Row();
    // The quantity must be in its cell first, because recompute reads it from there. A refused
    // quantity returns earlier and leaves the old quantity and amount in step.
    g.setTextMatrix(row, 4, text);
    recompute(g, row);
    return EnterResult::Continue;
}

bool Transcription::hasCompleteRow() const
{
    // Row 0 is the heading. This is the same test save() makes, so false here means that save()
    // would write nothing.
    for (int r = 1; r < m_grid->Rows(); ++r)
        if (m_grid->CompleteRow(r))
            return true;
    return false;
}

// Drawn inside the save's transaction with the counter moved first: two
// workstations never share a number, and a failed save gives it back.
QString drawTranscriptionNumber()
{
    db::Connection& c = core::db();
    // Without the counter row the save stops: lines written without a
    // transcription number could never be listed or told apart by it.
    if (c.execute(QStringLiteral("Update BILLING..tbAssessmentNum Set AssessmentNum = AssessmentNum + 1")) == 0)
        throw db::Error(QStringLiteral("The transcription counter (BILLING..tbAssessmentNum) has no row."));
    // Read after the update and in the same transaction, so it is this draw's own value. A counter
    // at 41 becomes 42, and the number handed out is 42 - 1, "AS41".
    const qint64 next = static_cast<qint64>(
        c.query(QStringLiteral("Select AssessmentNum From BILLING..tbAssessmentNum")).number(QStringLiteral("AssessmentNum")));
    return QStringLiteral("AS") + QString::number(next - 1);
}

QString Transcription::save()
{
    db::Connection& c = core::db();
    db::Transaction txn(c);
    core::Get_ServerDate();
    const QString stamp = core::fmt::date12(core::ServerDate);
    QString number;
    for (int r = 1; r < m_grid->Rows(); ++r) {
        if (!m_grid->CompleteRow(r))
            continue;
        // Drawn at the first complete row only: without one the counter does not move and the
        // returned number is empty. Later rows reuse the number.
        if (number.isEmpty())
            number = drawTranscriptionNumber();
        auto cell = [&](int col) { return m_grid->TextMatrix(r, col); };
        // The values go by position and not in column order: after the code come amount, quantity
        // and dosage. With nobody logged in the employee code is sent empty.
        c.call(QStringLiteral("STATION..sp_Nurse_SaveTranscriptionNote"),
               {header.HospNum, header.IDNum, QStringLiteral("I"), cell(1), cell(5), cell(4), cell(3), QStringLiteral(" "), stamp,
                QStringLiteral("PH"), header.Doctor, QStringLiteral(" "), core::currentUser() ? core::currentUser()->EmployeeCode() : QString(), cell(6),
                cell(2), core::StationID, QStringLiteral("Y"), trimBlanks(cell(7)), number, header.Room});
    }
    txn.commit();
    return number;
}

} // namespace medicines
