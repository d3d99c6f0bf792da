#include "charges/cdf.h"
#include "core/format.h"
#include "core/globals.h"
#include "platform/db/connection.h"

#include <QAbstractButton>

#include <cmath>

namespace charges {

QString UpperTrim(const QString& text)
{
    // Most texts from the bill are already upper case without blanks around
    // them: they are handed back as they are, without a copy.
    bool plain = text.isEmpty() || (!text.front().isSpace() && !text.back().isSpace());
    for (qsizetype i = 0; plain && i < text.size(); ++i)
        plain = !text[i].isLower();
    return plain ? text : text.toUpper().trimmed();
}

namespace {

// Texts here are UTF-8 views of values already upper-cased and trimmed.
using Text = QByteArrayView;

// The codes compared here have at most three characters: such a text is
// packed into one number with its length, so that the table is a switch.
// Longer texts pack to a number no code has.
constexpr quint32 code(const char* s, size_t n)
{
    if (n > 3)
        return 0xFFFFFFFFu;
    quint32 k = static_cast<quint32>(n) << 24;
    for (size_t i = 0; i < n; ++i)
        k |= static_cast<quint32>(static_cast<unsigned char>(s[i])) << (8 * i);
    return k;
}
constexpr quint32 operator""_c(const char* s, size_t n) { return code(s, n); }
quint32 code(Text t) { return code(t.data(), static_cast<size_t>(t.size())); }

int byItem(Text item)
{
    switch (code(item)) {
    case "SS1"_c: return Z1;
    case "SS2"_c: return Z2;
    case "SS3"_c: return Z3;
    case "SS4"_c: return Z4;
    default: return NotCounted;
    }
}

// The category table, on texts that went through UpperTrim.  No revenue code
// stands on two lines of it, so the order of the lines does not matter.
int category(Text rev, Text loc, double hemoRequest, Text item, Text drCr, Text lgrp)
{
    switch (code(rev)) {
    case "CP"_c: return CP;
    case "X1"_c: case "RA"_c: return X1;
    case "X2"_c: case "PH"_c: case "PC"_c:
        switch (code(loc)) {
        case "114"_c: return OtherCharges;
        case "93"_c: case "109"_c: case "110"_c: return X8;
        case "113"_c: return Y5;
        case "103"_c: return X4;
        default: return X2;
        }
    case "X3"_c: case "CS"_c: case "CC"_c: case "NS"_c:
        if (hemoRequest == 1) return X7;
        switch (code(loc)) {
        case "22"_c: return OtherCharges;
        case "100"_c: return X4;
        case "30"_c: case "26"_c: case "43"_c: return X8;
        case "41"_c: return X7;
        case "31"_c: return Y5;
        case "36"_c: return X4;
        default: return X3;
        }
    case "X4"_c: case "OR"_c: case "OS"_c: case "RM"_c: return X4;
    case "X5"_c: return X5;
    case "X6"_c: return X6;
    case "X7"_c: case "DI"_c: case "KS"_c: return X7;
    case "X8"_c: case "XR"_c: case "US"_c: case "CT"_c: return X8;
    case "X9"_c: case "NU"_c: return X9;
    case "Y1"_c: case "LB"_c: return Y1;
    case "Y2"_c: case "PT"_c: return Y2;
    case "Y3"_c: case "NE"_c: return Y3;
    case "Y4"_c: case "EL"_c: case "HS"_c: return Y4;
    case "Y5"_c: case "PA"_c: return Y5;
    case "Y6"_c: case "PN"_c: return Y6;
    case "SS"_c: return byItem(item);
    case "Z1"_c: return Z1;
    case "Z2"_c: return Z2;
    case "Z3"_c: return Z3;
    case "Z4"_c: return Z4;
    case "Z5"_c: case "PY"_c: return Z5;
    case "Z6"_c: case "CD"_c: return Z6;
    case "Z7"_c: case "PP"_c: return Z7;
    case "Z8"_c: case "QF"_c: return Z8;
    case "MD"_c: return ProfessionalFees;
    default: break;
    }
    if (const int bySs = byItem(item); bySs != NotCounted) return bySs;
    if (drCr == "P") return ProfessionalFees;
    if (lgrp == "D") return Z6;
    return OtherCharges;
}

// UpperTrim on a UTF-8 text.  Plain ASCII, the bill's usual text, is trimmed
// in place and upper-cased only when it has a small letter; anything else
// goes through UpperTrim itself (upper-casing outside ASCII can change the
// length).  The view points into `text` or into `scratch`.
Text upperTrimmed(Text text, QByteArray& scratch)
{
    bool ascii = true, lower = false;
    for (char ch : text) {
        const auto u = static_cast<uchar>(ch);
        ascii = ascii && u < 0x80;
        lower = lower || (u >= 'a' && u <= 'z');
    }
    if (!ascii) {
        scratch = UpperTrim(QString::fromUtf8(text)).toUtf8();
        return scratch;
    }
    const Text t = text.trimmed();
    if (!lower)
        return t;
    scratch.resize(t.size());
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char ch = t[i];
        scratch[i] = ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
    }
    return scratch;
}

bool numericAdmission(const QString& idNum)
{
    const QString t = idNum.trimmed();
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (!c.isDigit())
            return false;
    return true;
}

} // namespace

int cdfCategory(const QString& revenueId, const QString& locationId, double hemoRequest, const QString& itemId,
                const QString& drCr, const QString& lgrp)
{
    const QByteArray rev = UpperTrim(revenueId).toUtf8(), loc = UpperTrim(locationId).toUtf8(),
                     item = UpperTrim(itemId).toUtf8(), dc = UpperTrim(drCr).toUtf8(), lg = UpperTrim(lgrp).toUtf8();
    return category(rev, loc, hemoRequest, item, dc, lg);
}

bool Compute_CDF(const QString& IDNum, const QString& HospNum)
{
    CdfViewing = {};
    db::Connection& c = core::db();
    double totals[CdfCategoryCount] = {};
    const db::Recordset rows =
        numericAdmission(IDNum)
            ? c.call(QStringLiteral("billing..sp_billing_search_for_patient_transactions_Kidney"), {IDNum, QString()})
            : c.call(QStringLiteral("billing..sp_billing_search_for_patient_transactions_Kidney_Consolidated"),
                     {QString(), IDNum});
    const int revenue = rows.columnIndex(QStringLiteral("RevenueID")), amount = rows.columnIndex(QStringLiteral("Amount")),
              location = rows.columnIndex(QStringLiteral("LocationID")),
              hemo = rows.columnIndex(QStringLiteral("hemorequest")), item = rows.columnIndex(QStringLiteral("ItemID")),
              drcr = rows.columnIndex(QStringLiteral("DrCr")), lgrp = rows.columnIndex(QStringLiteral("LGRP"));
    // Five thousand lines and more: every value is read in place, no
    // value of the result is made.
    QByteArray raw[5], upper[5];
    const int text[5] = {revenue, location, item, drcr, lgrp};
    for (int r = 0, n = rows.recordCount(); r < n; ++r) {
        Text t[5];
        for (int k = 0; k < 5; ++k)
            t[k] = upperTrimmed(rows.utf8(r, text[k], raw[k]), upper[k]);
        const int cat = category(t[0], t[1], rows.toDouble(r, hemo), t[2], t[3], t[4]);
        if (cat != NotCounted)
            totals[cat] += rows.toDouble(r, amount);
    }
    double charges = 0, deductions = 0;
    for (int k = 0; k < CdfCategoryCount; ++k)
        (k < Z1 ? charges : deductions) += totals[k];
    const double hospitalBill = charges - std::abs(deductions);

    bool hasCdf = false;
    double totalCdf = 0;
    const db::Recordset cdf =
        c.query(QStringLiteral("Select * from Billing..tbParsCDFTransaction where hospnum = ?"), {HospNum});
    if (cdf.recordCount() == 1) {
        hasCdf = true;
        totalCdf = cdf.number(QStringLiteral("Amount"));
    } else if (cdf.recordCount() > 1) {
        hasCdf = true;
        totalCdf = c.query(QStringLiteral("Select sum(amount) as amount from Billing..tbParsCDFTransaction where hospnum = ?"),
                           {HospNum})
                       .number(QStringLiteral("Amount"));
    }

    double utilized = totals[CP];
    const db::Recordset used = c.call(QStringLiteral("Billing..sp_Pars_Get_UtilizedCDF"), {HospNum});
    const double more = used.eof() ? 0 : used.number(QStringLiteral("Amount"));
    if (more > 0)
        utilized += totals[CP] >= 0 ? more : -more;

    CdfViewing.HospBill = hospitalBill;
    CdfViewing.TotalCDF = totalCdf;
    CdfViewing.PaidCDF = utilized;
    CdfViewing.CDFBalance = totalCdf - utilized;
    CdfViewing.NetHospBill = hospitalBill - totalCdf - utilized;
    return hasCdf && CdfViewing.CDFBalance != 0;
}

CdfAmounts offerCdf(QAbstractButton* cmdCDF, const QString& IDNum, const QString& HospNum)
{
    cmdCDF->setEnabled(false);
    // The window's own admission, not the patient list's choice: the list
    // may be on another baby, whose CDF would be offered on this one's bill.
    if (IDNum.trimmed().isEmpty())
        return {};
    cmdCDF->setEnabled(Compute_CDF(IDNum, HospNum));
    return CdfViewing;
}

QString cdfAmountText(double v)
{
    const QString t = core::fmt::regional().toString(std::abs(v), 'f', 2);
    return v < 0 ? QLatin1Char('(') + t + QLatin1Char(')') : t;
}

} // namespace charges
