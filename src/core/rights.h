#pragma once
#include <QString>
#include <optional>

namespace core {

// The right codes stored in an employee's rights text, one name for each
// guarded action that tests one.
namespace rights {
inline constexpr char RequestItems[] = "1";           // exams, medicines, central supplies
inline constexpr char PostCharges[] = "3";
inline constexpr char DischargePatients[] = "4";
inline constexpr char TransferRoom[] = "5";
inline constexpr char PostDietAndOrders[] = "6";      // new diet, clearance/discharge order
inline constexpr char AssessmentEntry[] = "9";
inline constexpr char ViewResults[] = "10";
inline constexpr char UpdatePatientProfile[] = "11";
inline constexpr char ScheduleOperation[] = "12";
inline constexpr char ReceivableEntry[] = "13";
inline constexpr char PrintResults[] = "16";
inline constexpr char PrintStatementOfAccount[] = "17";
inline constexpr char DetailedIncomeReport[] = "18";
inline constexpr char ViewStatementOfAccount[] = "19";
inline constexpr char ChargeSlipSetting[] = "20";
inline constexpr char SummaryIncomeReport[] = "21";
inline constexpr char CancelCharges[] = "22";
} // namespace rights

// True when the employee (the signed-in nurse when empty) holds the right.
bool Check_UserRight(const QString& code, const QString& employee = QString());
inline bool Check_UserRight(const char* code, const QString& employee = QString())
{
    return Check_UserRight(QString::fromLatin1(code), employee);
}

// Check_UserRight asked before an action that is no save: a database error
// on the way is told by its description and the answer is empty, so that
// the caller takes no action and shows no refusal of its own.
std::optional<bool> userRightShown(const QString& code, const QString& employee = QString());
inline std::optional<bool> userRightShown(const char* code, const QString& employee = QString())
{
    return userRightShown(QString::fromLatin1(code), employee);
}
// The rule behind Check_UserRight, on a stored rights text ("|1|3|4"): the
// text before the first "|" never counts, elements are compared trimmed, and
// a text of one character or less grants nothing.
bool RightsTextGrants(const QString& storedRights, const QString& code);

// The stored rights text of an employee (first row; empty without one).
QString StoredUserRights(const QString& employee);

// Opens user-rights maintenance (frmUserRights) modally.
void showUserRights();

} // namespace core
