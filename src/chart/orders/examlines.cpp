#include "chart/orders/examlines.h"
#include "core/format.h"

namespace chart::examline {

using core::fmt::trimBlanks;

QString description(const QString& stored)
{
    if (stored.isEmpty())
        return QString();
    return trimBlanks(stored.left(1).toUpper() + stored.mid(1, 44).toLower());
}

namespace {

QString padded(const QString& d)
{
    return d + QString(45 - std::min<qsizetype>(d.size(), 45) + 5, QLatin1Char(' '));
}

QString rightAligned(const QString& code)
{
    return QString(std::max<qsizetype>(4 - code.size(), 0), QLatin1Char(' ')) + code;
}

QString piece(const QString& line, int from, int length) { return trimBlanks(line.mid(from - 1, length)); }

} // namespace

QString standard(const QString& stored, const QString& dept, const QString& code)
{
    return padded(description(stored)) + dept + QLatin1Char(' ') + rightAligned(code);
}

QString laboratory(const QString& stored, const QString& section, const QString& code)
{
    // The section trimmed and padded to its three characters.
    return padded(description(stored)) + QStringLiteral("LB") + trimBlanks(section).leftJustified(3, QLatin1Char(' '))
           + rightAligned(code);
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
