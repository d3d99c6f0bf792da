#pragma once
// The department request gate and what every request path shares with it:
// its messages, the STAT by-pass of a cash-basis hold, and the exam price.
//
// The gate, in its fixed order: the nurse's right "1"; the admission read
// again; the department's clearance of the patient; a closed account; the
// department's cash-basis flag.  A cash-basis hold can be passed for a STAT
// request with a supervisor's log-in when the hospital allows it.

#include <QString>
#include <QVariant>

namespace db {
class Connection;
}

namespace components {
class clsAdmission;
}

namespace chart {

class frmFinal;

// ---- Messages ----------------------------------------------------------------------
// "Patient is already cleared by (<name> Department). If you have requests ...".
QString clearedMessage(const QString& departmentName);
// "The patient's account has already been closed . If you have charges ...".
QString closedAccountMessage();
// The cash-basis message for the department's middle part, in its three forms.
enum class CashBasisForm { Billing, CreditOneLine, CreditThreeLines };
QString cashBasisMessage(const QString& middle, CashBasisForm form);

// ---- The admission ----------------------------------------------------------------
// Whether the department may be requested without payment by the
// admission's flag ("OkeyLab" ...): false when the flag is off or NULL.
bool departmentOkey(const components::clsAdmission& admission, const char* flag);

// The STAT by-pass dialogue, asked right after a cash-basis message.  True:
// a supervisor was accepted, ValidatedUserID holds him and StatRequest is
// true; the caller opens its window at once and sets StatRequest false when
// it has closed.  False: nothing is to be opened (StatRequest false).
bool Ask_StatByPass();

// ---- The by-pass note -------------------------------------------------------------
// The consent a supervisor gave to one STAT by-pass: who gave it and the
// reason that goes with it, taken from SupervisorID and ValidationRemarks the
// moment Ask_StatByPass accepted him.  Only the save of the requests that
// by-pass let through (and its retries) carries it; SupervisorID itself may
// stay set long after (until the supervisor dialog, a cancellation or a
// return empties it), and a later save, of this baby or another, a window
// opened without the by-pass, or a supervisor who approved a unit price,
// must never put a by-pass note on a bill.
struct ByPassConsent {
    QString supervisor; // trimmed; empty: no by-pass, no note
    QString remarks;    // trimmed
    bool given() const { return !supervisor.isEmpty(); }
};
// The consent of the by-pass Ask_StatByPass has just accepted.
ByPassConsent consentOfByPass();
// The bill-adjustment note of one saved request line, under the consent's
// supervisor and with its reason.
void appendByPassNote(db::Connection& c, const ByPassConsent& consent, const QString& id, const QString& dept,
                      const QString& code, const QVariant& amount, const QVariant& quantity, const QString& requestNum);

// The room class of the chart's own admission (empty when it has none):
// exams are priced by it, never by the shared selection's class, which the
// patient list and the receivable window rewrite for other babies.
QString chartRoomClass(frmFinal& chart);

// The price of an exam for a room class (the chart's own, chartRoomClass)
// into ExamAmount (" 150", " .5"; empty when the catalogue gives none).
void Get_ExamAmount(const QString& department, const QString& roomClass, const QString& code);

// The request number of the line a request save has just written for an
// item (the exam, supply or medicine `code` of department `dept`): the
// newest pending line of the item on the admission; empty when none.
QString newestPendingRequestNum(db::Connection& c, const QString& id, const QString& dept, const QString& code);

} // namespace chart
