#include "charges/cdf.h"
#include "core/format.h"
#include "core/globals.h"
#include "platform/db/connection.h"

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

bool in(const QString& v, std::initializer_list<const char*> list)
{
    for (const char* s : list)
        if (v == QLatin1String(s))
            return true;
    return false;
}

int byItem(const QString& item)
{
    if (item == QLatin1String("SS1")) return Z1;
    if (item == QLatin1String("SS2")) return Z2;
    if (item == QLatin1String("SS3")) return Z3;
    if (item == QLatin1String("SS4")) return Z4;
    return NotCounted;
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
    const QString rev = UpperTrim(revenueId), loc = UpperTrim(locationId), item = UpperTrim(itemId);
    if (rev == QLatin1String("CP")) return CP;
    if (in(rev, {"X1", "RA"})) return X1;
    if (in(rev, {"X2", "PH", "PC"})) {
        if (loc == QLatin1String("114")) return OtherCharges;
        if (in(loc, {"93", "109", "110"})) return X8;
        if (loc == QLatin1String("113")) return Y5;
        if (loc == QLatin1String("103")) return X4;
        return X2;
    }
    if (in(rev, {"X3", "CS", "CC", "NS"})) {
        if (hemoRequest == 1) return X7;
        if (loc == QLatin1String("22")) return OtherCharges;
        if (loc == QLatin1String("100")) return X4;
        if (in(loc, {"30", "26", "43"})) return X8;
        if (loc == QLatin1String("41")) return X7;
        if (loc == QLatin1String("31")) return Y5;
        if (loc == QLatin1String("36")) return X4;
        return X3;
    }
    if (in(rev, {"X4", "OR", "OS", "RM"})) return X4;
    if (rev == QLatin1String("X5")) return X5;
    if (rev == QLatin1String("X6")) return X6;
    if (in(rev, {"X7", "DI", "KS"})) return X7;
    if (in(rev, {"X8", "XR", "US", "CT"})) return X8;
    if (in(rev, {"X9", "NU"})) return X9;
    if (in(rev, {"Y1", "LB"})) return Y1;
    if (in(rev, {"Y2", "PT"})) return Y2;
    if (in(rev, {"Y3", "NE"})) return Y3;
    if (in(rev, {"Y4", "EL", "HS"})) return Y4;
    if (in(rev, {"Y5", "PA"})) return Y5;
    if (in(rev, {"Y6", "PN"})) return Y6;
    if (rev == QLatin1String("SS")) return byItem(item);
    if (rev == QLatin1String("Z1")) return Z1;
    if (rev == QLatin1String("Z2")) return Z2;
    if (rev == QLatin1String("Z3")) return Z3;
    if (rev == QLatin1String("Z4")) return Z4;
    if (in(rev, {"Z5", "PY"})) return Z5;
    if (in(rev, {"Z6", "CD"})) return Z6;
    if (in(rev, {"Z7", "PP"})) return Z7;
    if (in(rev, {"Z8", "QF"})) return Z8;
    if (rev == QLatin1String("MD")) return ProfessionalFees;
    const int bySs = byItem(item);
    if (bySs != NotCounted) return bySs;
    if (UpperTrim(drCr) == QLatin1String("P")) return ProfessionalFees;
    if (UpperTrim(lgrp) == QLatin1String("D")) return Z6;
    return OtherCharges;
}

bool Compute_CDF(const QString& IDNum, const QString& HospNum)
{
    CdfViewing = {};
    try {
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
        for (const QVariantList& r : rows.rows()) {
            const int cat = cdfCategory(r.value(revenue).toString(), r.value(location).toString(), r.value(hemo).toDouble(),
                                        r.value(item).toString(), r.value(drcr).toString(), r.value(lgrp).toString());
            if (cat != NotCounted)
                totals[cat] += r.value(amount).toDouble();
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
    } catch (const db::Error&) {
        CdfViewing = {};
        return false;
    }
}

QString cdfAmountText(double v)
{
    const QString t = core::fmt::regional().toString(std::abs(v), 'f', 2);
    return v < 0 ? QLatin1Char('(') + t + QLatin1Char(')') : t;
}

} // namespace charges
