/*
 * Turns a catalogue item into one line of text and cuts its parts back out by position, so the
 * line itself is the only store of the exam's department, section and code. Writers and readers
 * must therefore agree on every width. Nothing here shortens an overlong code, so the holds checks
 * have to pass before a line is built.
 */
#include "chart/orders/examlines.h"
#include "core/format.h"

namespace chart::examline {

using core::fmt::trimBlanks;

namespace {

// The code right-aligned in four characters.
QString rightAligned(const QString& code) { return code.rightJustified(4, QLatin1Char(' ')); }

// The description padded to its 45 characters, then 5 spaces more.
QString padded(const QString& stored) { return description(stored).leftJustified(45, QLatin1Char(' ')) + QString(5, QLatin1Char(' ')); }

// Positions count from 1 while mid counts from 0, hence the minus one; a line that ends before the
// position gives an empty text.
QString piece(const QString& line, int from, int length) { return trimBlanks(line.mid(from - 1, length)); }

} // namespace

// The first letter capital, the rest small, trimmed.
QString description(const QString& stored) { return trimBlanks(stored.left(1).toUpper() + stored.mid(1, 44).toLower()); }

QString standard(const QString& stored, const QString& dept, const QString& code)
{
    // With a two-letter department, code "12" becomes "  12" in characters 54-57.
    return padded(stored) + dept + QLatin1Char(' ') + rightAligned(code);
}

QString laboratory(const QString& stored, const QString& section, const QString& code)
{
    // The section trimmed and padded to its three characters.
    return padded(stored) + QLatin1String("LB") + trimBlanks(section).leftJustified(3, QLatin1Char(' ')) + rightAligned(code);
}

QString otherDepartment(const QString& itemName, const QString& revenueID)
{
    // The name is not padded, so the department is found only from the line's end.
    return trimBlanks(itemName) + QString(30, QLatin1Char(' ')) + trimBlanks(revenueID);
}

// The length is taken untrimmed because the code is also written untrimmed.
bool holdsCode(const QString& code) { return !code.isEmpty() && code.size() <= 4 && !trimBlanks(code).isEmpty(); }

bool holdsSection(const QString& section) { return trimBlanks(section).size() <= 3; }

bool holdsDepartment(const QString& revenueID) { return trimBlanks(revenueID).size() <= 2; }

QString descriptionOf(const QString& line) { return piece(line, 1, 45); }
QString departmentOf(const QString& line) { return piece(line, 51, 2); }
QString sectionOf(const QString& line) { return piece(line, 53, 3); }
QString laboratoryCodeOf(const QString& line) { return piece(line, 56, 4); }
QString codeOf(const QString& line) { return piece(line, 54, 4); }
QString lastFour(const QString& line) { return trimBlanks(line.right(4)); }
QString otherDepartmentOf(const QString& line) { return line.right(2); }

} // namespace chart::examline
