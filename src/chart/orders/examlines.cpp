#include "chart/orders/examlines.h"
#include "core/format.h"

#include <QLatin1StringView>
#include <QStringView>
#include <QtEndian>
#include <cstring>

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

// ---- Lines written from bytes ----
// The same lines as the writers above give (a byte is the character of its
// Latin-1 value, as QLatin1StringView has it), each written with one growth
// of the line and the characters put in place one by one.

// Where description(stored) stands in `stored`: its first 45 characters
// less the blanks at either end.
struct Span {
    qsizetype from, to;
};
Span trimmedSpan(QLatin1StringView v)
{
    const QLatin1StringView t = trimmed(v);
    const qsizetype from = t.data() - v.data();
    return {from, from + t.size()};
}

Span descriptionSpan(QLatin1StringView stored) { return trimmedSpan(stored.first(std::min<qsizetype>(stored.size(), 45))); }

// Whether the description part of `stored` is of the ASCII range: the case
// rules of any other text are Unicode's, written by the writers above.
bool asciiDescription(QLatin1StringView stored) { return isAscii(stored.first(std::min<qsizetype>(stored.size(), 45))); }

// Grows `line` by `n` characters; gives where they start.
char16_t* grow(QString& line, qsizetype n)
{
    const qsizetype at = line.size();
    line.resize(at + n);
    return reinterpret_cast<char16_t*>(line.data()) + at;
}

char16_t* put(char16_t* out, const char* s, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i)
        *out++ = static_cast<unsigned char>(s[i]);
    return out;
}

char16_t* blanks(char16_t* out, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i)
        *out++ = u' ';
    return out;
}

// The description, its first letter capital and the rest small, padded to
// the 50 characters before the department.
char16_t* putDescription(char16_t* out, const char* s, Span d)
{
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    // Eight characters at once: eight of the description's bytes read as one
    // number (blanks after its end), capitals made small (a letter from A to
    // Z gets its bit 0x20), each byte widened to its 16 bits.  The last
    // bytes are read with the eight before them, those already written
    // shifted out.
    const char* from = s + d.from;
    const qsizetype n = d.to - d.from; // at most 45
    constexpr quint64 kBlanks = 0x2020202020202020ULL;
    for (qsizetype at = 0; at < 48; at += 8) {
        quint64 w = kBlanks;
        const qsizetype left = n - at;
        if (left >= 8) {
            std::memcpy(&w, from + at, 8);
        } else if (left > 0) {
            if (n >= 8) {
                std::memcpy(&w, from + n - 8, 8);
                w >>= 8 * (8 - left);
            } else {
                w = 0;
                for (qsizetype i = 0; i < left; ++i)
                    w |= quint64(static_cast<unsigned char>(from[i])) << (8 * i);
            }
            w |= kBlanks << (8 * left);
        }
        const quint64 atLeastA = (w + 0x3f3f3f3f3f3f3f3fULL) & 0x8080808080808080ULL;
        const quint64 pastZ = (w + 0x2525252525252525ULL) & 0x8080808080808080ULL;
        w |= (atLeastA & ~pastZ) >> 2;
        for (int half = 0; half < 2; ++half) {
            quint64 x = half ? w >> 32 : w & 0xffffffffULL;
            x = (x | (x << 16)) & 0x0000ffff0000ffffULL;
            x = (x | (x << 8)) & 0x00ff00ff00ff00ffULL;
            std::memcpy(out + at + 4 * half, &x, sizeof x);
        }
    }
    if (d.from == 0 && n > 0 && out[0] >= u'a' && out[0] <= u'z')
        out[0] = char16_t(out[0] - 32);
    out[48] = out[49] = u' ';
    return out + 50;
#else
    for (qsizetype i = d.from; i < d.to; ++i) {
        char16_t u = static_cast<unsigned char>(s[i]);
        if (i == 0 && u >= u'a' && u <= u'z')
            u = char16_t(u - 32);
        else if (i > 0 && u >= u'A' && u <= u'Z')
            u = char16_t(u + 32);
        *out++ = u;
    }
    return blanks(out, 50 - (d.to - d.from));
#endif
}

// The code right-aligned in four characters.
char16_t* putCode(char16_t* out, QLatin1StringView code)
{
    out = blanks(out, std::max<qsizetype>(4 - code.size(), 0));
    return put(out, code.data(), code.size());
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

bool appendStandard(QString& line, QLatin1StringView stored, QLatin1StringView dept, QLatin1StringView code)
{
    if (!asciiDescription(stored))
        return false;
    char16_t* out = grow(line, 50 + dept.size() + 1 + std::max<qsizetype>(code.size(), 4));
    out = putDescription(out, stored.data(), descriptionSpan(stored));
    out = put(out, dept.data(), dept.size());
    *out++ = u' ';
    putCode(out, code);
    return true;
}

bool appendLaboratory(QString& line, QLatin1StringView stored, QLatin1StringView section, QLatin1StringView code)
{
    if (!asciiDescription(stored))
        return false;
    // The section trimmed and padded to its three characters.
    const Span s = trimmedSpan(section);
    const qsizetype sectionSize = s.to - s.from;
    char16_t* out = grow(line, 50 + 2 + std::max<qsizetype>(sectionSize, 3) + std::max<qsizetype>(code.size(), 4));
    out = putDescription(out, stored.data(), descriptionSpan(stored));
    *out++ = u'L';
    *out++ = u'B';
    out = put(out, section.data() + s.from, sectionSize);
    out = blanks(out, std::max<qsizetype>(3 - sectionSize, 0));
    putCode(out, code);
    return true;
}

void appendOtherDepartment(QString& line, QLatin1StringView itemName, QLatin1StringView revenueID)
{
    const Span n = trimmedSpan(itemName), r = trimmedSpan(revenueID);
    char16_t* out = grow(line, (n.to - n.from) + 30 + (r.to - r.from));
    out = put(out, itemName.data() + n.from, n.to - n.from);
    out = blanks(out, 30);
    put(out, revenueID.data() + r.from, r.to - r.from);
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

bool holdsDepartment(QStringView revenueID) { return trimmed(revenueID).size() == 2; }
bool holdsDepartment(QLatin1StringView revenueID) { return trimmed(revenueID).size() == 2; }

bool isAscii(QLatin1StringView text)
{
    // Eight bytes at a time: any of them past the range has its top bit.
    const char* p = text.data();
    qsizetype n = text.size();
    quint64 any = 0;
    for (; n >= 8; p += 8, n -= 8) {
        quint64 w;
        std::memcpy(&w, p, 8);
        any |= w;
    }
    for (; n > 0; ++p, --n)
        any |= static_cast<unsigned char>(*p);
    return (any & 0x8080808080808080ULL) == 0;
}

QString descriptionOf(const QString& line) { return piece(line, 1, 45); }
QString departmentOf(const QString& line) { return piece(line, 51, 2); }
QString sectionOf(const QString& line) { return piece(line, 53, 3); }
QString laboratoryCodeOf(const QString& line) { return piece(line, 56, 4); }
QString codeOf(const QString& line) { return piece(line, 54, 4); }
QString lastFour(const QString& line) { return trimBlanks(line.right(4)); }
QString otherDepartmentOf(const QString& line) { return line.right(2); }

} // namespace chart::examline
