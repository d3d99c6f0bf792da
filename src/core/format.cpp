#include "core/format.h"
#include "platform/db/leadingnumber.h"
#include "platform/db/digits.h"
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

// "MM/dd/yyyy" written digit by digit for the years 1000 to 9999 (the
// regional form's digits are the plain ones); by the locale otherwise.
QString monthDayYear(const QDate& d)
{
    int year = 0, month = 0, day = 0;
    d.getDate(&year, &month, &day);
    if (!d.isValid() || year < 1000 || year > 9999)
        return dated(d, "MM/dd/yyyy");
    char16_t text[10];
    db::putDigits(text, month, 2);
    text[2] = u'/';
    db::putDigits(text + 3, day, 2);
    text[5] = u'/';
    db::putDigits(text + 6, year, 4);
    return QString(reinterpret_cast<const QChar*>(text), 10);
}

// "MM/dd/yyyy hh:mm:ss AP" written digit by digit for the years 1000 to 9999
// (the regional form's digits and its "AM"/"PM"); by the locale otherwise.
QString monthDayYear12(const QDateTime& d)
{
    if (!d.isValid())
        return QString();
    const QDate day = d.date();
    const QTime t = d.time();
    if (day.year() < 1000 || day.year() > 9999)
        return dated(d, "MM/dd/yyyy hh:mm:ss AP");
    const QString date = monthDayYear(day);
    char16_t text[22];
    for (int i = 0; i < 10; ++i)
        text[i] = date.at(i).unicode();
    const int hour = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    text[10] = u' ';
    db::putDigits(text + 11, hour, 2);
    text[13] = u':';
    db::putDigits(text + 14, t.minute(), 2);
    text[16] = u':';
    db::putDigits(text + 17, t.second(), 2);
    text[19] = u' ';
    text[20] = t.hour() < 12 ? u'A' : u'P';
    text[21] = u'M';
    return QString(reinterpret_cast<const QChar*>(text), 22);
}
} // namespace

QString date12(const QDateTime& d) { return monthDayYear12(d); }
QString date24(const QDateTime& d) { return dated(d, "MM/dd/yyyy HH:mm:ss"); }
QString mmddyyyy(const QDate& d) { return monthDayYear(d); }
QString yyyymmdd(const QDate& d) { return dated(d, "yyyy/MM/dd"); }
QString longDate(const QDate& d) { return dated(d, "dddd, MMMM d, yyyy"); }
QString shortTime(const QTime& t) { return t.isValid() ? regional().toString(t, QStringLiteral("h:mm AP")) : QString(); }

QString Str(double v)
{
    QString s = numberText(v);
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
    const QString digits = e.left(1) + e.mid(2, mark - 2);
    const int exponent = e.mid(mark + 1).toInt();
    // The digits kept: those before the point and `decimals` after it.
    const int keep = exponent + 1 + decimals;
    if (keep >= digits.size())
        return v;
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
