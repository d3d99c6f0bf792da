#pragma once
// Credit memos: the test whether a number is used, the slip's staging, the
// posting of a return under one memo, and the re-print of a memo's slip.

#include "platform/db/error.h"

#include <QString>
#include <QVariantList>
#include <vector>

namespace medicines {

// A number written by a picture of '#' (optional digit), '0' (required
// digit), ',' (thousands) and one '.', rounded to the places shown:
// "####.##" gives "." for 0 and "5." for 5, "####.00" gives ".50",
// "###0.00" "0.50", "###,###,##0.00" "1,750.00" and "-250.00".
QString picture(double value, const QString& pattern);

// True when a stock-card line of any admission carries the memo (trimmed).
bool Check_CreditMemoUsed(const QString& memo);
// Clears the slip lines staged for the user, admission and memo.
void Erase_CreditMemo(const QString& user, const QString& admission, const QString& memo);
// Stages one slip line; the description is cut to 90 characters.
void Append_CreditMemo(const QString& user, const QString& memo, const QString& description, double quantity,
                       double amount, const QString& chargeSlip, qint16 quantityIssued, const QString& admission);

// One row to post, as the return window's save list holds it (texts of the
// entry grid's columns 0-6).
struct ReturnRow {
    QString chargeSlip, code, description, qtyIssued, qtyReturned, stock, amount;
};

// What the posting takes from the window and the validation.
struct ReturnPosting {
    QString hospitalNumber, admission, patientID, doctor, room, patientName;
    QString user;        // the validated nurse
    QString userName;    // her name, as the validation left it
    QString remarks;     // the reason she typed (empty when none is asked)
    QString supervisor;  // the supervisor's ID, or empty
    // The window's hidden Save: the stock card and the request line only.
    bool stockCardOnly = false;
    std::vector<ReturnRow> rows;
};

// A row returns more than is still returnable: nothing is posted.
class QuantityExceeded : public db::Error {
public:
    QuantityExceeded() : db::Error(QStringLiteral("Quantity returned is greater than quantity issued.")) {}
};

// Posts the rows under one credit memo, in one transaction: the memo drawn
// from the counter as it stands (used numbers skipped), the slip's staging
// of that memo cleared, then per row the limit checked (issued less returned, per
// admission and medicine), the stock card (its slip line staged), the log
// book's station, the request line, the bill adjustment and the remarks; the
// counter moved past the memo after the first row.  Returns the memo used.
// Any error rolls everything back and reaches the caller.
QString postReturn(const ReturnPosting& p);

// The eleven values of the credit-memo slip after a posting.
QVariantList creditMemoSlipValues(const ReturnPosting& p, const QString& memo);

// The statements of one posting, in the order postReturn runs them (for the
// benchmark's floor): the SQL and a note of what it is.
QString logBookStationSql();
QString stockCardRemarksSql();
QString creditMemoUsedSql();

// Re-print of a memo's slip: the staging of (employee, admission, memo)
// rebuilt in one transaction from the memo's print data (an item the drug
// file no longer has staged under its code), then the slip (option 1) or the
// adjustment slip opened as the current report.  False, with nothing staged
// or opened, when the memo has no print data for the admission; false after
// the staging when the patient is not found.
bool stageCreditMemoReprint(const QString& admission, const QString& memo, int option);

} // namespace medicines
