#pragma once
// Charge-slip numbers: "C" + the counter + "Ñ", drawn from the one counter
// row STATION..tbNURChargeSlip that every workstation shares, past numbers
// already used as reference numbers on the bill or the stock card; and the
// assessment numbers drawn from the same row.

#include "platform/db/error.h"

#include <QString>
#include <functional>

namespace charges {

// "C" + n + "Ñ": 10452 gives C10452Ñ.
QString chargeSlipNumber(qint64 counter);

// True when the trimmed number is a reference number of a bill line
// (in-patient or out-patient) or of a stock-card line.
bool Check_RefNumUsed(const QString& number);

// The counter row is missing: nothing can be posted until the IT staff
// restore it.
class NoChargeSlipCounter : public db::Error {
public:
    NoChargeSlipCounter();
};

// Draws the next unused number: the counter is read and moved on in one
// atomic step (inside the caller's transaction, or a short one of its own),
// every used number skipped still advances it, and the print staging of the
// drawn slip is emptied.  Throws NoChargeSlipCounter without the row.
QString DrawChargeSlip();

// Assessment numbers: "NU" + the counter's AssessNum (1234 gives NU1234),
// from the same counter row.
QString assessmentNumber(qint64 counter);

// The counter row is missing: no assessment can be numbered.
class NoAssessmentCounter : public db::Error {
public:
    NoAssessmentCounter();
};

// Draws the next assessment number: read and moved on in one atomic step
// (inside the caller's transaction, or a short one of its own); the print
// staging of that number starts empty.  Throws NoAssessmentCounter without
// the row.
QString DrawAssessNum();

// Shows the counter in the main window's next-slip label (through
// nextChargeSlipLabel); a missing row leaves the label as it is.
void Load_NextChargeSlip();
// Set by the main window: writes its next-slip label.
inline std::function<void(const QString&)> nextChargeSlipLabel;

// The setting window's reservation of the typed number: the leading number
// of the text is tested and stored; while its slip is used it moves on by
// one.  Returns what the box shows afterwards: the text as typed when the
// number was free, else the number stored.  `counterMissing` tells that the
// counter row is not there (nothing was stored).
struct Reservation {
    QString boxText;
    qint64 stored = 0;
    bool counterMissing = false;
};
Reservation ReserveChargeSlipNumber(const QString& typed);

} // namespace charges
