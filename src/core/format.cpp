#include "core/format.h"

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
QString shortDate(const QDate& d) { return dated(d, "M/d/yyyy"); }
QString shortTime(const QTime& t) { return t.isValid() ? regional().toString(t, QStringLiteral("h:mm AP")) : QString(); }

QString generalDate(const QDateTime& d)
{
    if (!d.isValid())
        return QString();
    // Built by hand into one buffer: lists show every date of every row
    // through here, and the locale's format parser is slow.
    QChar buf[24];
    int n = 0;
    auto put = [&](int v, int minDigits) {
        char digits[8];
        int k = 0;
        do {
            digits[k++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v > 0 || k < minDigits);
        while (k > 0)
            buf[n++] = QLatin1Char(digits[--k]);
    };
    const QDate day = d.date();
    put(day.month(), 1);
    buf[n++] = QLatin1Char('/');
    put(day.day(), 1);
    buf[n++] = QLatin1Char('/');
    put(day.year(), 1);
    const QTime t = d.time();
    if (t == QTime(0, 0))
        return QString(buf, n);
    buf[n++] = QLatin1Char(' ');
    put(t.hour() % 12 == 0 ? 12 : t.hour() % 12, 1);
    buf[n++] = QLatin1Char(':');
    put(t.minute(), 2);
    buf[n++] = QLatin1Char(':');
    put(t.second(), 2);
    buf[n++] = QLatin1Char(' ');
    buf[n++] = QLatin1Char(t.hour() < 12 ? 'A' : 'P');
    buf[n++] = QLatin1Char('M');
    return QString(buf, n);
}

QString numberText(double v)
{
    if (v == 0 || !std::isfinite(v))
        return v == 0 ? QStringLiteral("0") : QString::number(v);
    QString s = QString::number(v, 'g', 15);
    return s.replace(QLatin1Char('e'), QLatin1Char('E'));
}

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

double Val(const QString& text)
{
    int i = 0;
    const int n = text.size();
    while (i < n && text[i] == ' ')
        ++i;
    const int start = i;
    if (i < n && (text[i] == '-' || text[i] == '+'))
        ++i;
    bool point = false, digits = false;
    for (; i < n; ++i) {
        if (text[i].isDigit() && text[i].unicode() < 128)
            digits = true;
        else if (text[i] == '.' && !point)
            point = true;
        else
            break;
    }
    if (!digits)
        return 0;
    return text.mid(start, i - start).toDouble();
}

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

qint64 roundToInteger(double v) { return static_cast<qint64>(roundHalfEven(v, 0)); }

QString valueText(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return generalDate(v.toDateTime());
    case QMetaType::QDate:
        return shortDate(v.toDate());
    case QMetaType::Double:
    case QMetaType::Float:
        return numberText(v.toDouble());
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return v.toString();
    }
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
