#include "platform/valuetext.h"
#include "platform/db/recordset.h"

#include <cmath>

namespace ui {

QString shortDate(const QDate& d)
{
    if (!d.isValid())
        return QString();
    return QString::number(d.month()) + QLatin1Char('/') + QString::number(d.day()) + QLatin1Char('/') +
           QString::number(d.year());
}

namespace {
QString generalDate(const QDate& day, const QTime& t)
{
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
    put(day.month(), 1);
    buf[n++] = QLatin1Char('/');
    put(day.day(), 1);
    buf[n++] = QLatin1Char('/');
    put(day.year(), 1);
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
} // namespace

QString generalDate(const QDateTime& d)
{
    if (!d.isValid())
        return QString();
    return generalDate(d.date(), d.time());
}

QString numberText(double v)
{
    if (v == 0 || !std::isfinite(v))
        return v == 0 ? QStringLiteral("0") : QString::number(v);
    QString s = QString::number(v, 'g', 15);
    const qsizetype e = s.indexOf(QLatin1Char('e'));
    if (e < 0)
        return s;
    // Never the exponent form: the digits are written out, the point moved.
    const int exponent = s.mid(e + 1).toInt();
    QString mantissa = s.left(e);
    const bool negative = mantissa.startsWith(QLatin1Char('-'));
    if (negative)
        mantissa.remove(0, 1);
    QString digits = mantissa;
    digits.remove(QLatin1Char('.'));
    // The mantissa is d[.ddd]: the point stands after its first digit.
    const int point = 1 + exponent;
    QString out;
    if (point <= 0)
        out = QStringLiteral("0.") + QString(-point, QLatin1Char('0')) + digits;
    else if (point >= digits.size())
        out = digits + QString(point - digits.size(), QLatin1Char('0'));
    else
        out = digits.left(point) + QLatin1Char('.') + digits.mid(point);
    return negative ? QLatin1Char('-') + out : out;
}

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

QString valueText(const db::Recordset& rs, int row, int column)
{
    using Kind = db::Recordset::Raw::Kind;
    const db::Recordset::Raw r = rs.raw(row, column);
    switch (r.kind) {
    case Kind::Null:
        return QString();
    case Kind::Integer:
        return QString::number(r.i);
    case Kind::Real:
        return numberText(r.d);
    case Kind::Text:
        return QString::fromUtf8(r.bytes);
    case Kind::DateTime:
        return generalDate(r.date, r.time);
    case Kind::Blob:
    case Kind::Value:
        break;
    }
    return valueText(rs.value(row, column));
}

} // namespace ui
