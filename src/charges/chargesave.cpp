#include "charges/chargesave.h"
#include "charges/chargecolumns.h"
#include "charges/chargestate.h"
#include "charges/ratelookups.h"
#include "charges/saveroad.h"
#include "charges/slipnumbers.h"
#include "components/inhouse.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/reports.h"
#include "core/rights.h"
#include "core/shared.h"
#include "core/validation.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/entrygrid.h"
#include "platform/flexgrid.h"
#include "platform/messages.h"

#include <optional>

namespace charges {

namespace {

using core::fmt::Val;

QString cell(const QStringList& row, int col) { return col < row.size() ? row[col] : QString(); }
QString trimmed(const QStringList& row, int col) { return cell(row, col).trimmed(); }

components::clsDrugRecord& drugCore()
{
    if (!components::DrugCore)
        components::DrugCore = std::make_unique<components::clsDrug>();
    return components::DrugCore->Drug;
}

QString stockType(const QString& location)
{
    return Get_InventoryType(location) == QLatin1String("C") ? QStringLiteral("CS") : QStringLiteral("PH");
}

// An oxygen row whose column 11 holds the PSI flag rather than a supervisor.
bool isPsiFlag(const QStringList& row)
{
    const QString flag = trimmed(row, ChargeCol::PsiFlag);
    return trimmed(row, ChargeCol::Department) == QLatin1String("OX")
        && (flag == QLatin1String("1") || flag == QLatin1String("0"));
}

} // namespace

ChargeRows chargeRows(const ui::EntryGrid& entry, const ui::FlexGrid& packageItems)
{
    ChargeRows rows;
    EntryRows typed = entryRows(entry);
    rows.entry = std::move(typed.entry);
    rows.complete = std::move(typed.complete);
    for (int r = 1; r < packageItems.Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < packageItems.Cols(); ++c)
            cells << packageItems.TextMatrix(r, c);
        rows.packageItems.push_back(cells);
    }
    return rows;
}

Posting PostCharges(const ChargeWindowHeader& h, const ChargeRows& rows, const QDateTime& serverDate, const QString& user)
{
    db::Connection& c = core::db();
    const core::HospitalSettingsRow& s = core::HospitalSettings;
    QString when = core::fmt::date12(serverDate);
    Posting p;
    p.date = serverDate;
    // Each row at the server's time read for it.
    const auto readDate = [&] {
        core::Get_ServerDate();
        p.date = core::ServerDate;
        when = core::fmt::date12(p.date);
    };
    // Read once per save: the room's station.
    std::optional<QString> roomStation;
    const auto writeRow = [&](const QStringList& r) {
        if (!trimmed(r, ChargeCol::Location).isEmpty()) {
            if (!roomStation)
                roomStation = components::clsDrugRecord::RoomStation(h.txtRoom);
            components::StockCardPosting card;
            card.HospNum = h.txtPno;
            card.IDNum = h.txtId;
            card.ItemID = cell(r, ChargeCol::Item);
            card.TransDate = when;
            card.RefNum = p.slip;
            card.Quantity = Val(cell(r, ChargeCol::Quantity));
            card.Amount = Val(cell(r, ChargeCol::Amount));
            card.UserID = user;
            card.LocationID = cell(r, ChargeCol::Location);
            card.RoomID = h.txtRoom;
            card.StockType = stockType(cell(r, ChargeCol::Location));
            card.StockTypeAgain = stockType(cell(r, ChargeCol::Location));
            card.PatientType = h.PatientType;
            card.RoomStationID = roomStation;
            drugCore().AppendStockCard(card);
            // The line just written takes the row's package ("" for none).
            // Newest first: with the same item twice on one slip, an older
            // line still without a package would otherwise take this row's.
            const db::Recordset line = c.query(QStringLiteral("Select SequenceNumber From INVENTORY..tbInvStockcard  Where IDNum = ?"
                                                              " and ItemId = ? and RefNum = ? and Isnull(PackageID,'') = ''"
                                                              " Order By SequenceNumber Desc"),
                                               {h.txtId.trimmed(), trimmed(r, ChargeCol::Item), p.slip.trimmed()});
            if (!line.eof() && line.int64(QStringLiteral("SequenceNumber")) != 0)
                c.execute(QStringLiteral("Update INVENTORY..tbInvStockcard Set PackageID = ? Where SequenceNumber = ?"),
                          {trimmed(r, ChargeCol::Package), line.int64(QStringLiteral("SequenceNumber"))});
            c.call(QStringLiteral("STATION..sp_NUR_SaveChargePrint"),
                   {cell(r, ChargeCol::Item), cell(r, ChargeCol::Amount), cell(r, ChargeCol::Quantity),
                    cell(r, ChargeCol::Department), cell(r, ChargeCol::Description)});
        } else {
            c.call(QStringLiteral("STATION..Nurse_AppendCharging"),
                   {h.txtPno, h.txtId, cell(r, ChargeCol::Item), cell(r, ChargeCol::Amount), cell(r, ChargeCol::Quantity),
                    when, cell(r, ChargeCol::Department), QStringLiteral("X"), user, cell(r, ChargeCol::Description),
                    h.PatientType, QStringLiteral("D"), h.txtRoom, h.lblDeptCode, QStringLiteral(" "), p.slip.trimmed(),
                    trimmed(r, ChargeCol::ARCode), QString(), trimmed(r, ChargeCol::Package)});
        }
        if (h.ClearLateCharges)
            c.execute(h.PatientType == QLatin1String("O")
                          ? QStringLiteral("Update Patient_Data..tbOutPatient Set LateCharges = 0 Where IDNum = ?")
                          : QStringLiteral("Update Patient_Data..tbPatient Set LateCharges = 0 Where IDNum = ?"),
                      {h.txtId.trimmed()});
        if (h.ChargeWindowLogs && trimmed(r, ChargeCol::Item) == QLatin1String("93595")
            && trimmed(r, ChargeCol::Department) == QLatin1String("OX") && s.ClientName == QLatin1String("DWNF"))
            c.execute(QStringLiteral("Update Station..tbOpenClosetank Set Refnum = ? Where IDNum = ? And Status = 1"),
                      {p.slip.trimmed(), h.txtId});
        if (trimmed(r, ChargeCol::Department) == QLatin1String("OX") && trimmed(r, ChargeCol::PsiFlag) == QLatin1String("1"))
            c.call(QStringLiteral("STATION..sp_Save_Oxygen_Monitoring"),
                   {h.txtId.trimmed(), p.slip, trimmed(r, ChargeCol::Item), Val(trimmed(r, ChargeCol::PsiInitial)),
                    Val(trimmed(r, ChargeCol::PsiLast)), trimmed(r, ChargeCol::Quantity), trimmed(r, ChargeCol::Amount),
                    trimmed(r, ChargeCol::Tank), user, core::StationID});
        // Whether unit prices may be edited, as the setting stands for this row.
        if (h.ChargeWindowLogs)
            core::Load_HospitalInfo();
        // Only a price a supervisor approved is logged, under that supervisor:
        // an oxygen row's PSI flag is no approval, and the supervisor last
        // accepted anywhere is not the one who approved this row's price.
        // Logged under the window's own admission, not the chart's: the chart
        // may show another baby by now, and the log would name that baby's
        // admission for this one's charge.
        if (h.ChargeWindowLogs && s.isAllowEditAmount && !trimmed(r, ChargeCol::Supervisor).isEmpty() && !isPsiFlag(r))
            c.call(QStringLiteral("STATION..sp_Save_Supervisor_Transaction"),
                   {h.txtId, cell(r, ChargeCol::Department), cell(r, ChargeCol::Item), trimmed(r, ChargeCol::Supervisor),
                    p.slip, QStringLiteral("Editing of Unit Price"), Val(cell(r, ChargeCol::ListedPrice)),
                    Val(cell(r, ChargeCol::UnitPrice)), user});
    };
    // The un-used items of the packages posted.
    const auto writePackageItems = [&] {
        bool packageRows = false;
        for (const QStringList& r : rows.entry)
            packageRows = packageRows || !trimmed(r, ChargeCol::Package).isEmpty();
        if (!p.slip.isEmpty() && packageRows && !rows.packageItems.empty()
            && !trimmed(rows.packageItems.front(), PackageItemCol::Item).isEmpty())
            for (const QStringList& r : rows.packageItems)
                // A blank row is no item: sent, it would record an unused
                // package item of nothing.
                if (!trimmed(r, PackageItemCol::Item).isEmpty())
                    c.call(QStringLiteral("STATION..sp_Save_PackageItems_Unused"),
                           {h.txtId.trimmed(), trimmed(r, PackageItemCol::Package), trimmed(r, PackageItemCol::Item),
                            trimmed(r, PackageItemCol::Department), trimmed(r, PackageItemCol::Quantity),
                            trimmed(r, PackageItemCol::UnitAmount), trimmed(r, PackageItemCol::Location), user.trimmed(),
                            p.slip});
    };
    p.posted = writeCompleteRows(rows.entry, rows.complete, p.slip, DrawChargeSlip, writeRow, writePackageItems,
                                 h.ServerDatePerRow ? std::function<void()>(readDate) : std::function<void()>());
    return p;
}

// Incomplete rows are the nurse's unfinished work: emptied with the grid at
// the reload they would be lost, so they come back from row 1 on.
void keepUnpostedRows(ui::EntryGrid& g, const ChargeRows& rows, const Posting& p)
{
    ui::keepRowsNotWritten(g, rows.entry, p.posted);
}

SaveOutcome SaveCharges(const ChargeWindowHeader& h, const ChargeRows& rows, const std::function<void(const Posting&)>& restart,
                        const std::function<void(const Posting&)>& keep, const std::function<void(const Posting&)>& refresh)
{
    SaveOutcome out;
    SaveRoad road;
    road.blank = rows.entry.size() <= 1;
    // The validated nurse must hold the right to post, not only the
    // signed-in one the window's opener tested: a nurse without it would
    // otherwise post charges under a colleague's sign-in (a right left
    // unchecked).
    road.right = h.PostRight;
    road.noRight = QStringLiteral("Sorry you don't have access right to Post Charges!");
    road.anyComplete = anyComplete(rows.complete);
    road.notSaved = QStringLiteral("Error While Posting Charges: nothing of this save was posted.");
    road.button = h.SaveButton;
    road.datePerRow = h.ServerDatePerRow;
    road.post = [&] {
        out.posting = PostCharges(h, rows, h.ServerDatePerRow ? QDateTime() : core::ServerDate, core::ValidatedUserID);
        return out.posting.slip;
    };
    road.savedUnder = QStringLiteral("The charges were saved under ");
    if (restart)
        road.restart = [&] { restart(out.posting); };
    if (keep)
        road.keep = [&] { keep(out.posting); };
    road.print = [&] {
        if (core::HospitalSettings.IsPrintChargeSlip)
            PrintChargeSlip(h, out.posting.slip, out.posting.date);
    };
    road.slip = QStringLiteral("the charge slip");
    road.refresh = [&] {
        if (refresh)
            refresh(out.posting);
        Load_NextChargeSlip();
    };
    out.result = runSave(road);
    return out;
}

// ---- The charge slip -----------------------------------------------------------

QVariantList chargeSlipValues(const ChargeWindowHeader& h, const QString& slip, const QDateTime& date,
                              const QString& userName, const QString& userLine, bool reprint)
{
    const QString when = core::fmt::date12(date);
    return {slip, h.txtPatient, h.txtPno, h.txtAge.trimmed() + QStringLiteral(" / ") + h.txtSex.trimmed(),
            h.Membership, h.AccountCompany, h.txtRoom,
            h.txtId, when, when, h.txtDoctor2, h.AdmissionType, userName, userLine, userName,
            reprint ? QStringLiteral("REPRINTED COPY") : QStringLiteral("ORIGINAL COPY")};
}

namespace {
void openSlip(const QString& question, const QVariantList& values, const QString& caption)
{
    const bool preprinted = question.isEmpty()
                            || msg::box(question, msg::Buttons::YesNo, msg::Icon::Information, QStringLiteral("Message"),
                                        msg::Answer::No)
                                   == msg::Answer::Yes;
    core::OpenReport(core::reportPath(preprinted ? QStringLiteral("Charge_Slip_New.RPT") : QStringLiteral("Charge_Slip_BlankForm.RPT")),
                     values);
    core::ShowReport(false, caption, false);
}
} // namespace

void PrintChargeSlip(const ChargeWindowHeader& h, const QString& slip, const QDateTime& serverDate)
{
    openSlip(h.AskSlipPaper ? QStringLiteral("Print Charge Slip! [YES] Pre-printed Form [NO] Blank Paper") : QString(),
             chargeSlipValues(h, slip, serverDate, core::ValidatedUserName,
                              QLatin1Char('(') + core::ValidatedUserID.trimmed() + QStringLiteral(") ") + core::ValidatedUserName,
                              false),
             QStringLiteral("Print ChargeSlip"));
}

void ReprintChargeSlip(const ChargeWindowHeader& h, const QString& slip, const QString& chargeDate)
{
    try {
        core::Load_HospitalInfo();
        if (!core::HospitalSettings.IsPrintChargeSlip)
            return;
        core::db().call(QStringLiteral("STATION..sp_NUR_ReprintChargeSlip"), {slip.trimmed()});
        core::CurrentUserInfo* u = core::currentUser();
        const QString name = u ? u->EmployeeName() : QString();
        const QString code = u ? u->EmployeeCode().trimmed() : QString();
        openSlip(QStringLiteral("Re-print Charge Slip! [YES] Pre-printed Form [NO] Blank Paper"),
                 chargeSlipValues(h, slip.trimmed(), db::parseDateText(chargeDate.trimmed()), name,
                                  QLatin1Char('(') + code + QStringLiteral(") ") + name, true),
                 QStringLiteral("RE-Print ChargeSlip"));
    } catch (const db::Error& e) {
        showFailure(QStringLiteral("The charge slip ") + slip.trimmed() + QStringLiteral(" could not be re-printed."), e);
    }
}

// ---- Cancellation ----------------------------------------------------------------

ChargeListLine chargeListLine(const ui::FlexGrid& list, int row)
{
    auto at = [&](int c) { return c < list.Cols() ? list.TextMatrix(row, c) : QString(); };
    return {at(ChargeListCol::Department), at(ChargeListCol::Item), at(ChargeListCol::Quantity), at(ChargeListCol::Amount),
            at(ChargeListCol::Slip),       at(ChargeListCol::Date), at(ChargeListCol::Location)};
}

ChargeAlreadyCancelled::ChargeAlreadyCancelled()
    : db::Error(QStringLiteral("Can't Cancel this Charges. The Total Amount is already Zero!"))
{
}

namespace {
// True when the charge still stands (or the check knows nothing of it).
bool stillStands(const ChargeWindowHeader& h, const ChargeListLine& line)
{
    const db::Recordset r =
        core::db().call(QStringLiteral("STATION..sp_VerifyNUR_Charges"), {h.txtId, line.item, line.slip, line.dept});
    return r.eof() || r.number(QStringLiteral("Amount")) > 0;
}
} // namespace

void PostCancellation(const ChargeWindowHeader& h, const ChargeListLine& line, const QDateTime& serverDate,
                      const QString& user, const QString& supervisor, const QString& reason)
{
    db::Connection& c = core::db();
    const QString when = core::fmt::date12(serverDate);
    db::Transaction t(c);
    // Verified again inside the transaction: another workstation may have
    // cancelled the charge since the first check, and a second reversal
    // would take it off the bill twice.
    if (!stillStands(h, line))
        throw ChargeAlreadyCancelled();
    const QString arCode = Get_ARCode(line.dept, h.CancelArea, QStringLiteral("2"));
    if (!line.location.trimmed().isEmpty()) {
        components::StockCardPosting card;
        card.HospNum = h.txtPno;
        card.IDNum = h.txtId;
        card.ItemID = line.item;
        card.TransDate = when;
        card.RefNum = line.slip;
        card.Quantity = -Val(line.qty);
        card.Amount = -Val(line.amount);
        card.UserID = user;
        card.LocationID = line.location;
        card.RoomID = h.txtRoom;
        card.StockType = stockType(line.location);
        card.StockTypeAgain = stockType(line.location);
        card.LineKind = QStringLiteral("D");
        card.PatientType = QStringLiteral("I");
        drugCore().AppendStockCard(card);
        c.call(QStringLiteral("Station..sp_Nurse_Append_tbBillAdjustInfo"),
               {h.txtId.trimmed(), stockType(line.location), line.item.trimmed(), -Val(line.amount), supervisor.trimmed(), -Val(line.qty),
                line.slip, reason.trimmed()});
    } else {
        // The receivable update sends the charge's own date.  A listed date
        // that does not read as one (an empty cell) would go as an empty date
        // and the reversal would stand undated on the bill: it takes the
        // server's time instead.
        const QDateTime charged = db::parseDateText(line.date);
        const QString dated = h.CancelAtChargeDate && charged.isValid() ? core::fmt::date12(charged) : when;
        c.call(QStringLiteral("STATION..Nurse_UpdateCharging"),
               {h.txtPno, h.txtId, line.item, line.amount, line.qty, dated, line.dept, user, QStringLiteral("I"),
                QStringLiteral("C"), h.AdmissionRoom, line.slip, arCode, supervisor.trimmed(), reason.trimmed()});
        if (h.ChargeWindowLogs && line.dept.trimmed() == QLatin1String("OX") && line.item.trimmed() == QLatin1String("93595")
            && core::HospitalSettings.ClientName == QLatin1String("DWNF"))
            c.execute(QStringLiteral("Update Station..tbOpenClosetank Set Status = '0', closeby = ? Where IDNum = ?"
                                     " And  Refnum = ? and Status = 1"),
                      {user, h.txtId, line.slip});
    }
    t.commit();
}

CancelResult CancelCharge(const ChargeWindowHeader& h, const ChargeListLine& line)
{
    const QString question = QStringLiteral("Selected charge(s) will not be cancelled! \r\nAre you sure you want to Cancel this Charge(s)?");
    try {
        if (!stillStands(h, line)) {
            msg::box(ChargeAlreadyCancelled().description(), msg::Buttons::OK, msg::Icon::Critical, QStringLiteral("Message"));
            return CancelResult::AlreadyZero;
        }
        if (msg::box(QStringLiteral("Are you sure you want to Cancel this Charge?"), msg::Buttons::YesNo, msg::Icon::Question)
            != msg::Answer::Yes)
            return CancelResult::NotConfirmed;
        // The reason stored is the one typed now, never one left by an earlier dialog.
        core::ValidationRemarks.clear();
        if (!core::ValidateUserFor(question, 1))
            return CancelResult::NotValidated;
        // Taken now: the supervisor dialog below puts "Allowed " in its place,
        // and the reason the nurse typed for the cancellation would be lost.
        QString reason = core::ValidationRemarks;
        const QString user = core::ValidatedUserID;
        if (!core::Check_UserRight(core::rights::CancelCharges, user)) {
            msg::info(QStringLiteral("Sorry you don't have access right to Cancel Charge(s)!"));
            return CancelResult::NoRight;
        }
        // The supervisor while the settings ask for one: asked again as
        // often as the nurse wants, the settings read again first where the
        // header says so.
        core::Load_HospitalInfo();
        bool supervised = false;
        while (core::HospitalSettings.IsAllowSupervisorCodeForCancellationOfCharges) {
            if (core::ShowSupervisorValidation()) {
                supervised = true;
                break;
            }
            if (!msg::yesNo(question, QStringLiteral("Message"), msg::Icon::Information))
                return CancelResult::NoSupervisor;
            if (h.SupervisorAgainReadsSettings)
                core::Load_HospitalInfo();
        }
        if (!supervised)
            core::SupervisorID.clear();
        // A supervisor allowed it: that is the reason, unless the nurse typed
        // one, which is never lost for it.
        else if (reason.trimmed().isEmpty())
            reason = core::ValidationRemarks;
        core::Get_ServerDate();
        PostCancellation(h, line, core::ServerDate, user, core::SupervisorID, reason);
        return CancelResult::Cancelled;
    } catch (const ChargeAlreadyCancelled& e) {
        msg::box(e.description(), msg::Buttons::OK, msg::Icon::Critical, QStringLiteral("Message"));
        return CancelResult::AlreadyZero;
    } catch (const db::Busy&) {
        msg::info(db::Busy::saveText());
        return CancelResult::Failed;
    } catch (const db::Error& e) {
        showFailure(QStringLiteral("The charge was not cancelled."), e);
        return CancelResult::Failed;
    }
}

} // namespace charges
