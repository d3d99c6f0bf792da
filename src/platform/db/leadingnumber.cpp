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
