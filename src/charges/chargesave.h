#pragma once
// Saving, printing and cancelling charges: what the charge-posting window's
// Save, "Re-print ChargeSlip" and "Cancel Charges" do, apart from its widgets.
//
// A Save posts every complete row under one charge-slip number in ONE
// transaction: the slip number, every stock card and bill line, the print
// staging, the pipe-line stamp, the oxygen records, the supervisor logs and
// the un-used package items.  A failure anywhere rolls all of it back, the
// counter included.  A cancellation reverses one listed charge in one
// transaction that checks, inside it, that the charge still stands.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "core/rights.h"
#include "charges/saveroad.h"
#include "platform/db/error.h"

namespace ui {
class EntryGrid;
class FlexGrid;
} // namespace ui

namespace charges {

// The charge window's header boxes as they stand.
struct ChargeWindowHeader {
    QString txtPatient, txtPno, txtAge, txtSex, txtRoom, txtId, txtDoctor2;
    QString lblDeptCode;   // the station code
    QString AdmissionRoom; // the admission's room as the patient search gives it (cancellations)

    // What the receivable update posts differently; the charge window keeps
    // the defaults.
    QString PatientType = QStringLiteral("I");  // of the stock cards and bill lines posted ("O": a visit)
    QString CancelArea = QStringLiteral("NIC"); // the AR area of a cancelled service
    bool CancelAtChargeDate = false;            // a cancelled service is sent with the charge's listed date
    bool ClearLateCharges = false;              // each posted row clears the admission's late-charges flag
    bool ChargeWindowLogs = true;               // the pipe-line stamp and the supervisors' unit-price logs
    QString PostRight = QString::fromLatin1(core::rights::PostCharges);    // the right the validated nurse needs to post (empty: none)
    bool AskSlipPaper = true;                   // the slip after a save asks the paper (else the pre-printed form)
    bool ServerDatePerRow = false;              // each posted row carries the server's time read for it (else one per save)
    bool SupervisorAgainReadsSettings = false;  // a cancellation's supervisor asked again reads the settings again first
    // The charge window's Save button, disabled from the end of the
    // validation until the window has been read again; the receivable
    // update leaves its button as it stands.
    QAbstractButton* SaveButton = nullptr;
    // Slip values 4, 5 and 11: the window's own patient's (the chart's
    // and the patient list's follow other babies while the window is open).
    QString Membership, AccountCompany, AdmissionType;
};

// The rows one Save works on: the entry grid's data rows (columns 0-15),
// whether each is complete, and the hidden package-items grid's rows
// (columns 0-7).
struct ChargeRows {
    std::vector<QStringList> entry;
    std::vector<bool> complete;
    std::vector<QStringList> packageItems;
};
ChargeRows chargeRows(const ui::EntryGrid& entry, const ui::FlexGrid& packageItems);

struct Posting {
    QString slip;            // empty when no row was complete
    std::vector<int> posted; // indexes into ChargeRows::entry
    QDateTime date;          // the server's time the last posted row carries (the slip's date)
};

// Posts the complete rows in one transaction for `user` at `serverDate`
// (with the header's ServerDatePerRow, at the server's time read for each
// row); throws db::Error (NoChargeSlipCounter among them) with nothing posted.
Posting PostCharges(const ChargeWindowHeader& h, const ChargeRows& rows, const QDateTime& serverDate, const QString& user);

// After a save's reload: the rows the save did not post (those with anything
// typed in them) put back into the emptied grid, from row 1 on.
void keepUnpostedRows(ui::EntryGrid& g, const ChargeRows& rows, const Posting& p);

struct SaveOutcome {
    SaveResult result = SaveResult::Failed;
    Posting posting;
};

// The Save button, on the billing windows' save road (charges/saveroad.h):
// the blank-grid refusal, the confirmation, the validated user (who must
// hold the header's PostRight), the posting, then `restart` (the window's
// load again: it empties its grids), `keep` (the rows that were not posted
// put back, even when the load failed), the slip print when the settings
// ask for it, and last `refresh` (the list of charges) and the next-slip
// display.  A failure is shown and changes nothing.
SaveOutcome SaveCharges(const ChargeWindowHeader& h, const ChargeRows& rows,
                        const std::function<void(const Posting&)>& restart,
                        const std::function<void(const Posting&)>& keep = {},
                        const std::function<void(const Posting&)>& refresh = {});

// ---- The charge slip -----------------------------------------------------------
// The slip's 16 report values.
QVariantList chargeSlipValues(const ChargeWindowHeader& h, const QString& slip, const QDateTime& date,
                              const QString& userName, const QString& userLine, bool reprint);
// After a Save: asks the paper (when the header says so; else the
// pre-printed form), opens "Charge_Slip_New" (Yes) or
// "Charge_Slip_BlankForm" (No) and shows it as "Print ChargeSlip".
void PrintChargeSlip(const ChargeWindowHeader& h, const QString& slip, const QDateTime& serverDate);
// "Re-print ChargeSlip" for a listed charge (its slip and date as listed);
// nothing when the settings do not print slips.
// A failure is shown and nothing else happens.
void ReprintChargeSlip(const ChargeWindowHeader& h, const QString& slip, const QString& chargeDate);

// ---- Cancellation ----------------------------------------------------------------
// A listed charge: list columns 1, 2, 4, 5, 6, 7 and 9.
struct ChargeListLine {
    QString dept, item, qty, amount, slip, date, location;
};
ChargeListLine chargeListLine(const ui::FlexGrid& list, int row);

// The charge no longer stands (its remaining amount is 0 or less).
class ChargeAlreadyCancelled : public db::Error {
public:
    ChargeAlreadyCancelled();
};

// Reverses one listed charge in one transaction; throws db::Error (among
// them ChargeAlreadyCancelled) with nothing changed.
void PostCancellation(const ChargeWindowHeader& h, const ChargeListLine& line, const QDateTime& serverDate,
                      const QString& user, const QString& supervisor, const QString& reason);

enum class CancelResult { AlreadyZero, NotConfirmed, NotValidated, NoRight, NoSupervisor, Failed, Cancelled };
// "Cancel Charges" (and a double-click on the list): the check, the
// question, the validated user with right "22" and the reason, the
// supervisor when the setting asks for one, then the reversal.
CancelResult CancelCharge(const ChargeWindowHeader& h, const ChargeListLine& line);

} // namespace charges
