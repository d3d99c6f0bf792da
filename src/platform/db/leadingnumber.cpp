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
    bool point = false, digits = false;
    for (; i < n; ++i) {
        if (text[i].unicode() >= '0' && text[i].unicode() <= '9')
            digits = true;
        else if (text[i] == u'.' && !point)
            point = true;
        else
            break;
    }
    if (!digits)
        return 0;
    return text.mid(start, i - start).toString().toDouble();
}

} // namespace db
