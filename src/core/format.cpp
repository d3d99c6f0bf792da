/*
 * Turns dates, numbers and colours into fixed texts, and rounds numbers by two different rules.
 * Date texts come from the dated() overloads or shortTime(), which share the one locale held by
 * regional() and give an empty text for an invalid value. roundToInteger() builds on
 * roundHalfEven(), which works on the binary value, while roundMoney() works on decimal digits, so
 * the two can differ on the same input.
 */
#include "core/format.h"
#include "platform/db/leadingnumber.h"
#include "platform/db/error.h"

#include <cmath>

namespace core::fmt {

const QLocale& regional()
{
    static const QLocale l(QLocale::English, QLocale::UnitedStates);
    return l;
}

namespace {
QString dated(const QDateTime& d, const char* pattern)
{
    return d.isValid() ? regional().toString(d, QLatin1String(pattern)) : QString();
}
QString dated(const QDate& d, const char* pattern)
{
    return d.isValid() ? regional().toString(d, QLatin1String(pattern)) : QString();
}
} // namespace

QString date12(const QDateTime& d) { return dated(d, "MM/dd/yyyy hh:mm:ss AP"); }
QString date24(const QDateTime& d) { return dated(d, "MM/dd/yyyy HH:mm:ss"); }
QString mmddyyyy(const QDate& d) { return dated(d, "MM/dd/yyyy"); }
QString yyyymmdd(const QDate& d) { return dated(d, "yyyy/MM/dd"); }
QString longDate(const QDate& d) { return dated(d, "dddd, MMMM d, yyyy"); }
QString shortTime(const QTime& t) { return t.isValid() ? regional().toString(t, QStringLiteral("h:mm AP")) : QString(); }

QString Str(double v)
{
    QString s = numberText(v);
    // The sign comes off first so that the "0." test also works for negatives: "-0.5" becomes
    // "0.5", then ".5", then "-.5". A plain "0" has no point and stays " 0".
    const bool negative = s.startsWith('-');
    if (negative)
        s.remove(0, 1);
    if (s.startsWith(QLatin1String("0.")))
        s.remove(0, 1);
    return (negative ? QLatin1Char('-') : QLatin1Char(' ')) + s;
}

double Val(const QString& text) { return db::leadingNumber(text); }

double roundHalfEven(double v, int decimals)
{
    if (!std::isfinite(v))
        return v;
    const double scale = std::pow(10.0, decimals);
    const double x = v * scale;
    const double below = std::floor(x);
    // floor() goes downwards for negatives too, so diff lies from 0 up to 1. For -2.5, below is -3
    // and diff 0.5; -3 is odd, so the result is -2.
    const double diff = x - below;
    double r;
    if (diff > 0.5)
        r = below + 1;
    else if (diff < 0.5)
        r = below;
    else
        r = std::fmod(below, 2.0) == 0 ? below : below + 1;
    r /= scale;
    return r == 0 ? 0.0 : r; // no negative zero
}

qint64 roundToInteger(double v)
{
    const double r = roundHalfEven(v, 0);
    // 2^63 is the first value above the range; every double below it fits.
    if (!std::isfinite(r) || r >= 9223372036854775808.0 || r < -9223372036854775808.0)
        throw db::Error(QStringLiteral("Overflow"));
    return static_cast<qint64>(r);
}

double roundMoney(double v, int decimals)
{
    if (!std::isfinite(v) || v == 0)
        return v == 0 ? 0.0 : v;
    // The 15 significant digits the value is written with: d.dddddddddddddde+x.
    const QString e = QString::number(std::abs(v), 'e', 14);
    const qsizetype mark = e.indexOf(QLatin1Char('e'));
    // For 1.015 the digits are "101500000000000", exponent 0 and keep 3: kept is 101, the next
    // digit 5 raises it to 102, and "102e-2" is read back as 1.02.
    const QString digits = e.left(1) + e.mid(2, mark - 2);
    const int exponent = e.mid(mark + 1).toInt();
    // The digits kept: those before the point and `decimals` after it.
    const int keep = exponent + 1 + decimals;
    if (keep >= digits.size())
        return v;
    // With keep at 0 the first digit alone decides: 0.006 has exponent -3 and becomes 0.01. A
    // negative keep, as for 0.0004, gives 0.
    qint64 kept = keep > 0 ? digits.left(keep).toLongLong() : 0;
    if (keep >= 0 && digits[keep] >= QLatin1Char('5'))
        ++kept;
    if (kept == 0)
        return 0.0;
    const double r = QStringLiteral("%1e%2").arg(kept).arg(-decimals).toDouble();
    return v < 0 ? -r : r;
}

QString ltrimBlanks(const QString& s)
{
    int i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    return s.mid(i);
}

QString rtrimBlanks(const QString& s)
{
    int n = static_cast<int>(s.size());
    while (n > 0 && s[n - 1] == ' ')
        --n;
    return s.left(n);
}

QString trimBlanks(const QString& s) { return ltrimBlanks(rtrimBlanks(s)); }

QString colourText(const QColor& c)
{
    return QStringLiteral("&H%1&").arg(toBgr(c), 8, 16, QLatin1Char('0')).toUpper();
}

} // namespace core::fmt
