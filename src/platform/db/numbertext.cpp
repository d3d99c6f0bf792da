#include "platform/db/numbertext.h"

#include <cmath>

namespace db {

QString numberText(double v)
{
    if (v == 0 || !std::isfinite(v))
        return v == 0 ? QStringLiteral("0") : QString::number(v);
    // A whole number of up to 15 digits is written as its digits, as the
    // 15-digit form below writes it.
    if (std::abs(v) < 1e15 && v == std::trunc(v))
        return QString::number(static_cast<qint64>(v));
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

} // namespace db
