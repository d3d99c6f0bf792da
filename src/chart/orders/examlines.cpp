#include "chart/orders/examlines.h"
#include "core/format.h"

#include <QLatin1StringView>
#include <QStringView>

namespace chart::examline {

using core::fmt::trimBlanks;

namespace {

// The writers below take the stored texts as views of either kind: texts
// read as strings, or bytes of the ASCII range read straight from a result.

template <typename View>
View trimmed(View v)
{
    qsizetype from = 0, to = v.size();
    while (from < to && v[from] == QLatin1Char(' '))
        ++from;
    while (to > from && v[to - 1] == QLatin1Char(' '))
        --to;
    return v.sliced(from, to - from);
}

// Appends description(stored): a stored text of the ASCII range is written
// straight into the line, any other goes through Unicode's case rules.
template <typename View>
void appendDescription(QString& line, View stored)
{
    const qsizetype n = std::min<qsizetype>(stored.size(), 45);
    for (qsizetype i = 0; i < n; ++i)
        if (stored[i].unicode() >= 0x80) {
            const QString s = stored.toString();
            line += trimBlanks(s.left(1).toUpper() + s.mid(1, 44).toLower());
            return;
        }
    qsizetype from = 0, to = n;
    while (from < to && stored[from] == QLatin1Char(' '))
        ++from;
    while (to > from && stored[to - 1] == QLatin1Char(' '))
        --to;
    const qsizetype at = line.size();
    line.resize(at + (to - from));
    QChar* out = line.data() + at;
    for (qsizetype i = from; i < to; ++i) {
        const char16_t u = stored[i].unicode();
        if (i == 0 && u >= u'a' && u <= u'z')
            *out++ = QChar(char16_t(u - 32));
        else if (i > 0 && u >= u'A' && u <= u'Z')
            *out++ = QChar(char16_t(u + 32));
        else
            *out++ = QChar(u);
    }
}

// The description padded to its 45 characters, then 5 spaces more.
template <typename View>
void appendPadded(QString& line, View stored)
{
    const qsizetype start = line.size();
    appendDescription(line, stored);
    const qsizetype d = line.size() - start;
    line.resize(line.size() + 45 - std::min<qsizetype>(d, 45) + 5, QLatin1Char(' '));
}

// The code right-aligned in four characters.
template <typename View>
void appendRightAligned(QString& line, View code)
{
    line.resize(line.size() + std::max<qsizetype>(4 - code.size(), 0), QLatin1Char(' '));
    line += code;
}

template <typename View>
void appendStandardLine(QString& line, View stored, View dept, View code)
{
    appendPadded(line, stored);
    line += dept;
    line += QLatin1Char(' ');
    appendRightAligned(line, code);
}

template <typename View>
void appendLaboratoryLine(QString& line, View stored, View section, View code)
{
    // The section trimmed and padded to its three characters.
    const View s = trimmed(section);
    appendPadded(line, stored);
    line += QLatin1String("LB");
    line += s;
    line.resize(line.size() + std::max<qsizetype>(3 - s.size(), 0), QLatin1Char(' '));
    appendRightAligned(line, code);
}

template <typename View>
void appendOtherDepartmentLine(QString& line, View itemName, View revenueID)
{
    line += trimmed(itemName);
    line.resize(line.size() + 30, QLatin1Char(' '));
    line += trimmed(revenueID);
}

qsizetype lineLength(qsizetype middle, qsizetype code)
{
    return 45 + 5 + middle + std::max<qsizetype>(code, 4);
}

QString piece(const QString& line, int from, int length) { return trimBlanks(line.mid(from - 1, length)); }

} // namespace

// The first letter capital, the rest small, trimmed.
QString description(const QString& stored)
{
    QString d;
    appendDescription(d, QStringView(stored));
    return d;
}

QString standard(const QString& stored, const QString& dept, const QString& code)
{
    QString line;
    line.reserve(lineLength(dept.size() + 1, code.size()));
    appendStandardLine<QStringView>(line, stored, dept, code);
    return line;
}

QString laboratory(const QString& stored, const QString& section, const QString& code)
{
    QString line;
    line.reserve(lineLength(2 + std::max<qsizetype>(section.size(), 3), code.size()));
    appendLaboratoryLine<QStringView>(line, stored, section, code);
    return line;
}

QString otherDepartment(const QString& itemName, const QString& revenueID)
{
    QString line;
    appendOtherDepartmentLine<QStringView>(line, itemName, revenueID);
    return line;
}

void appendStandard(QString& line, QLatin1StringView stored, QLatin1StringView dept, QLatin1StringView code)
{
    appendStandardLine(line, stored, dept, code);
}

void appendLaboratory(QString& line, QLatin1StringView stored, QLatin1StringView section, QLatin1StringView code)
{
    appendLaboratoryLine(line, stored, section, code);
}

void appendOtherDepartment(QString& line, QLatin1StringView itemName, QLatin1StringView revenueID)
{
    appendOtherDepartmentLine(line, itemName, revenueID);
}

bool holdsCode(QStringView code) { return !code.isEmpty() && code.size() <= 4 && !trimmed(code).isEmpty(); }
bool holdsCode(QLatin1StringView code) { return !code.isEmpty() && code.size() <= 4 && !trimmed(code).isEmpty(); }

bool holdsSection(QStringView section)
{
    const qsizetype n = trimmed(section).size();
    return n > 0 && n <= 3;
}
bool holdsSection(QLatin1StringView section)
{
    const qsizetype n = trimmed(section).size();
    return n > 0 && n <= 3;
}

QString descriptionOf(const QString& line) { return piece(line, 1, 45); }
QString departmentOf(const QString& line) { return piece(line, 51, 2); }
QString sectionOf(const QString& line) { return piece(line, 53, 3); }
QString laboratoryCodeOf(const QString& line) { return piece(line, 56, 4); }
QString codeOf(const QString& line) { return piece(line, 54, 4); }
QString lastFour(const QString& line) { return trimBlanks(line.right(4)); }
QString otherDepartmentOf(const QString& line) { return line.right(2); }

} // namespace chart::examline
