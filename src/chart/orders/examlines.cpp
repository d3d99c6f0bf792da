#include "chart/orders/examlines.h"
#include "core/format.h"

namespace chart::examline {

using core::fmt::trimBlanks;

namespace {

// Appends description(stored): a stored text of the ASCII range is written
// straight into the line, any other goes through Unicode's case rules.
void appendDescription(QString& line, const QString& stored)
{
    const qsizetype n = std::min<qsizetype>(stored.size(), 45);
    const QChar* p = stored.constData();
    for (qsizetype i = 0; i < n; ++i)
        if (p[i].unicode() >= 0x80) {
            line += trimBlanks(stored.left(1).toUpper() + stored.mid(1, 44).toLower());
            return;
        }
    qsizetype from = 0, to = n;
    while (from < to && p[from] == QLatin1Char(' '))
        ++from;
    while (to > from && p[to - 1] == QLatin1Char(' '))
        --to;
    const qsizetype at = line.size();
    line.resize(at + (to - from));
    QChar* out = line.data() + at;
    for (qsizetype i = from; i < to; ++i) {
        const char16_t u = p[i].unicode();
        if (i == 0 && u >= u'a' && u <= u'z')
            *out++ = QChar(char16_t(u - 32));
        else if (i > 0 && u >= u'A' && u <= u'Z')
            *out++ = QChar(char16_t(u + 32));
        else
            *out++ = p[i];
    }
}

// The description padded to its 45 characters, then 5 spaces more.
void appendPadded(QString& line, const QString& stored)
{
    const qsizetype start = line.size();
    appendDescription(line, stored);
    const qsizetype d = line.size() - start;
    line.resize(line.size() + 45 - std::min<qsizetype>(d, 45) + 5, QLatin1Char(' '));
}

// The code right-aligned in four characters.
void appendRightAligned(QString& line, const QString& code)
{
    line.resize(line.size() + std::max<qsizetype>(4 - code.size(), 0), QLatin1Char(' '));
    line += code;
}

qsizetype lineLength(qsizetype middle, const QString& code)
{
    return 45 + 5 + middle + std::max<qsizetype>(code.size(), 4);
}

QString piece(const QString& line, int from, int length) { return trimBlanks(line.mid(from - 1, length)); }

} // namespace

// The first letter capital, the rest small, trimmed.
QString description(const QString& stored)
{
    QString d;
    appendDescription(d, stored);
    return d;
}

QString standard(const QString& stored, const QString& dept, const QString& code)
{
    QString line;
    line.reserve(lineLength(dept.size() + 1, code));
    appendPadded(line, stored);
    line += dept;
    line += QLatin1Char(' ');
    appendRightAligned(line, code);
    return line;
}

QString laboratory(const QString& stored, const QString& section, const QString& code)
{
    // The section trimmed and padded to its three characters.
    const QString s = trimBlanks(section);
    QString line;
    line.reserve(lineLength(2 + std::max<qsizetype>(s.size(), 3), code));
    appendPadded(line, stored);
    line += QLatin1String("LB");
    line += s;
    line.resize(line.size() + std::max<qsizetype>(3 - s.size(), 0), QLatin1Char(' '));
    appendRightAligned(line, code);
    return line;
}

QString otherDepartment(const QString& itemName, const QString& revenueID)
{
    return trimBlanks(itemName) + QString(30, QLatin1Char(' ')) + trimBlanks(revenueID);
}

bool holdsCode(const QString& code) { return !code.isEmpty() && code.size() <= 4 && !trimBlanks(code).isEmpty(); }

bool holdsSection(const QString& section)
{
    const QString s = trimBlanks(section);
    return !s.isEmpty() && s.size() <= 3;
}

QString descriptionOf(const QString& line) { return piece(line, 1, 45); }
QString departmentOf(const QString& line) { return piece(line, 51, 2); }
QString sectionOf(const QString& line) { return piece(line, 53, 3); }
QString laboratoryCodeOf(const QString& line) { return piece(line, 56, 4); }
QString codeOf(const QString& line) { return piece(line, 54, 4); }
QString lastFour(const QString& line) { return trimBlanks(line.right(4)); }
QString otherDepartmentOf(const QString& line) { return line.right(2); }

} // namespace chart::examline
