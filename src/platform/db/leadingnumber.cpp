#include "platform/db/leadingnumber.h"

#include <QString>

namespace db {

double leadingNumber(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == u' ')
        ++i;
    const qsizetype start = i;
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    const bool negative = i > start && text[start] == u'-';
    // A whole number of up to 15 digits (a flag, a count, a code) is read
    // here: it is exact as a double, so the parse would give the same.
    const qsizetype firstDigit = i;
    qint64 whole = 0;
    while (i < n && i - firstDigit < 15 && text[i].unicode() >= '0' && text[i].unicode() <= '9')
        whole = whole * 10 + (text[i++].unicode() - '0');
    if (i > firstDigit && (i == n || (text[i] != u'.' && (text[i].unicode() < '0' || text[i].unicode() > '9'))))
        return negative ? -static_cast<double>(whole) : static_cast<double>(whole);
    i = firstDigit;
    bool point = false;
    int digits = 0, decimals = 0;
    qint64 mantissa = 0;
    for (; i < n; ++i) {
        if (text[i].unicode() >= '0' && text[i].unicode() <= '9') {
            if (++digits <= 15)
                mantissa = mantissa * 10 + (text[i].unicode() - '0');
            decimals += point;
        } else if (text[i] == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digits)
        return 0;
    // Up to 15 digits with a point (an amount, a dose): the digits are exact
    // as a whole, and so is the power of ten the point divides them by, so
    // the one division rounds the quotient as the full parse rounds the text.
    if (digits <= 15) {
        static constexpr double kTens[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        const double v = static_cast<double>(mantissa) / kTens[decimals];
        return negative ? -v : v;
    }
    return text.mid(start, i - start).toString().toDouble();
}

} // namespace db
