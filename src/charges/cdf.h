#pragma once
// CDF: the hospital bill summed by revenue category from billing's list of the
// admission's transactions, the patient's CDF, what of it is already used,
// the balance and the bill after CDF.  Nothing is written.

#include <QString>

class QAbstractButton;
class QWidget;

namespace charges {

// Upper case, blanks around removed.
QString UpperTrim(const QString& text);

// The running totals: seventeen charge categories, then nine deductions.
enum CdfCategory {
    X1, X2, X3, X4, X5, X6, X7, X8, X9, Y1, Y2, Y3, Y4, Y5, Y6, OtherCharges, ProfessionalFees,
    Z1, Z2, Z3, Z4, Z5, Z6, Z7, Z8, CP,
    CdfCategoryCount,
    NotCounted = -1
};

// The category one transaction row counts in (NotCounted for an "SS" row of
// another item).  Texts are compared after UpperTrim.
int cdfCategory(const QString& revenueId, const QString& locationId, double hemoRequest, const QString& itemId,
                const QString& drCr, const QString& lgrp);

// The five amounts the CDF dialog shows, kept from the last computation (all
// 0 before the first).
struct CdfAmounts {
    double HospBill = 0, TotalCDF = 0, PaidCDF = 0, CDFBalance = 0, NetHospBill = 0;
};
inline CdfAmounts CdfViewing;

// Computes the admission's CDF amounts into CdfViewing and returns true when
// the patient has CDF and a balance other than 0 (the "CDF" button is then
// enabled).  A database failure leaves amounts of 0 and throws db::Error.
bool Compute_CDF(const QString& IDNum, const QString& HospNum);

// The "CDF" button of a billing window: disabled, then enabled when
// Compute_CDF for the window's own admission says so; the amounts computed
// come back for the window to keep (none is read while the window has no
// admission yet).  Throws db::Error, the button left disabled: the window
// tells the failure on its own road (after a save, as a screen not brought
// up to date).
CdfAmounts offerCdf(QAbstractButton* cmdCDF, const QString& IDNum, const QString& HospNum);

// An amount as the dialog shows it: two decimals, grouped, negatives in
// parentheses ("1,234.50", "(80.00)").
QString cdfAmountText(double v);

// Shows the CDF dialog (frmCdfViewing) modally with the last amounts.
void showCdfDetails(QWidget* parent = nullptr);
// The same with the amounts a window computed for its own admission: the
// last computation may be another window's, for another baby.
void showCdfDetails(QWidget* parent, const CdfAmounts& amounts);

} // namespace charges
