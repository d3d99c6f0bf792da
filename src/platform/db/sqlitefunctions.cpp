/*
 * Gives an SQLite connection the date, text and conversion functions its statements call by name,
 * plus two collations, and holds the clock behind GETDATE. registerSqliteFunctions hands the
 * callbacks to one connection; SQLite then calls them with raw values, which argText and argDate
 * turn into Qt types and resultText turns back into UTF-8. Dates travel as text, so a date
 * function parses its argument, works on a QDateTime and formats the result again. The clock is
 * shared by the whole process and guarded by one mutex, so fixing or shifting it affects every
 * connection at once.
 */
#include "platform/db/sqlitefunctions.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"

#include <QDateTime>
#include <QMutex>
#include <cstring>
#include <limits>
#include <sqlite3.h>

namespace db {

namespace ServerClock {
namespace {
// Guards all the clock state below. It is not recursive, so a function that holds it must not call
// now(), nowText(), setFixed() or setOffset().
QMutex clockLock;
// While valid, this time is given as it stands and the offset is not applied; invalid means the
// clock runs.
QDateTime fixedAt;
qint64 offsetSeconds = 0;
// The last second the running clock gave, read as local time once, and its
// stored text once asked for: every reading within the same second gives
// them again.
qint64 keptSecond = std::numeric_limits<qint64>::min();
QDateTime keptAt;
QString keptText;

// The running clock's second; the caller holds the lock.
const QDateTime& runningSecond()
{
    // The machine's time shifted, to the whole second before it.
    const qint64 ms = QDateTime::currentMSecsSinceEpoch() + offsetSeconds * 1000;
    // Rounds down to the whole second before the epoch too, where % gives a negative remainder:
    // 1500 gives 1000, and -1500 gives -500, then 500, hence -2000.
    const qint64 second = ms - (ms % 1000 + 1000) % 1000;
    // The text is cleared together with the time it was made from, so nowText() can't pair a new
    // second with an old text.
    if (second != keptSecond) {
        keptSecond = second;
        keptAt = QDateTime::fromMSecsSinceEpoch(second);
        keptText.clear();
    }
    // The reference points at shared state, so it may be used only while the lock is held; now()
    // copies it before its locker goes.
    return keptAt;
}

// Puts back a second no real reading gives, so the next reading builds the time and its text
// afresh. The caller holds the lock.
void forgetKeptSecond()
{
    keptSecond = std::numeric_limits<qint64>::min();
    keptAt = QDateTime();
    keptText.clear();
}
} // namespace
QDateTime now()
{
    QMutexLocker g(&clockLock);
    if (fixedAt.isValid())
        return fixedAt;
    return runningSecond();
}
QString nowText()
{
    QMutexLocker g(&clockLock);
    if (fixedAt.isValid())
        return storedText(fixedAt);
    const QDateTime& at = runningSecond();
    // A null text means it has not been made for this second yet; clear() leaves it null.
    if (keptText.isNull())
        keptText = storedText(at);
    return keptText;
}
// An invalid time sets the clock running again, with the offset last set still in force.
void setFixed(const QDateTime& at)
{
    QMutexLocker g(&clockLock);
    fixedAt = at;
    forgetKeptSecond();
}
// Drops a fixed time as well, since the offset would have no effect while one is set.
void setOffset(qint64 seconds)
{
    QMutexLocker g(&clockLock);
    fixedAt = QDateTime();
    offsetSeconds = seconds;
    forgetKeptSecond();
}
void reset() { setOffset(0); }
} // namespace ServerClock

namespace {

// Fixed widths with the largest unit first, so for four-digit years the order of the texts is the
// order of the times.
const char* kIso = "yyyy-MM-dd HH:mm:ss";

// Letter case and trailing blanks are ignored; leading blanks count.  Plain
// ASCII is compared byte by byte; text with other letters (Ñ, é) is folded as
// Unicode, which orders ASCII the same way, so the order stays consistent.
int hospCompare(void*, int n1, const void* p1, int n2, const void* p2)
{
    const unsigned char* a = static_cast<const unsigned char*>(p1);
    const unsigned char* b = static_cast<const unsigned char*>(p2);
    while (n1 > 0 && a[n1 - 1] == ' ') --n1;
    while (n2 > 0 && b[n2 - 1] == ' ') --n2;
    const int n = n1 < n2 ? n1 : n2;
    for (int i = 0; i < n; ++i) {
        unsigned char x = a[i], y = b[i];
        // Everything before this byte was ASCII on both sides, so in valid UTF-8 it begins a
        // character and the rest can be decoded from here. The rest then decides the whole
        // comparison.
        if (x >= 0x80 || y >= 0x80) {
            const QString sa = QString::fromUtf8(reinterpret_cast<const char*>(a + i), n1 - i);
            const QString sb = QString::fromUtf8(reinterpret_cast<const char*>(b + i), n2 - i);
            const int c = sa.compare(sb, Qt::CaseInsensitive);
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        }
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
        if (x != y)
            return x < y ? -1 : 1;
    }
    // One text is the beginning of the other, and the shorter comes first. Lengths are those
    // without trailing blanks, so "AB  " and "ab" are equal.
    return n1 == n2 ? 0 : (n1 < n2 ? -1 : 1);
}

QString argText(sqlite3_value* v)
{
    const unsigned char* t = sqlite3_value_text(v);
    // The text is fetched before its size: sqlite3_value_text may convert the value, and the byte
    // count has to be that of the converted text. NULL gives a null QString.
    return t ? QString::fromUtf8(reinterpret_cast<const char*>(t), sqlite3_value_bytes(v)) : QString();
}

void resultText(sqlite3_context* ctx, const QString& s)
{
    QByteArray b = s.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, as the array is gone when this
    // function returns.
    sqlite3_result_text(ctx, b.constData(), b.size(), SQLITE_TRANSIENT);
}

// SQL NULL comes back as an invalid date, so callers need only the one isValid() test to answer
// NULL.
QDateTime argDate(sqlite3_value* v)
{
    if (sqlite3_value_type(v) == SQLITE_NULL)
        return {};
    return parseDateText(argText(v));
}

void fnGetDate(sqlite3_context* ctx, int, sqlite3_value**)
{
    resultText(ctx, ServerClock::nowText());
}

int datePart(const QString& part, const QDateTime& d)
{
    const QString p = part.toLower();
    // Qt counts Monday as 1 and Sunday as 7, so Sunday gives 7 % 7 + 1 = 1 and Saturday 6 + 1 = 7.
    if (p == "dw" || p == "weekday" || p == "w") return d.date().dayOfWeek() % 7 + 1; // Sunday 1
    if (p == "yy" || p == "yyyy" || p == "year") return d.date().year();
    if (p == "mm" || p == "m" || p == "month") return d.date().month();
    if (p == "dd" || p == "d" || p == "day") return d.date().day();
    if (p == "dy" || p == "y" || p == "dayofyear") return d.date().dayOfYear();
    if (p == "hh" || p == "hour") return d.time().hour();
    if (p == "mi" || p == "n" || p == "minute") return d.time().minute();
    if (p == "ss" || p == "s" || p == "second") return d.time().second();
    // Weeks begin on Sunday and week 1 is the one holding 1 January, however short. In 2024 that
    // day is a Monday (1): 6 January gives (6 + 1 - 1) / 7 + 1 = 1, and Sunday the 7th gives 7 / 7
    // + 1 = 2.
    if (p == "wk" || p == "ww" || p == "week") return (d.date().dayOfYear() + QDate(d.date().year(), 1, 1).dayOfWeek() % 7 - 1) / 7 + 1;
    if (p == "qq" || p == "q" || p == "quarter") return (d.date().month() - 1) / 3 + 1;
    return 0;
}

void fnDatePart(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    QDateTime d = argDate(argv[1]);
    if (!d.isValid()) { sqlite3_result_null(ctx); return; }
    sqlite3_result_int(ctx, datePart(argText(argv[0]), d));
}

void fnDateAdd(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    QDateTime d = argDate(argv[2]);
    if (!d.isValid()) { sqlite3_result_null(ctx); return; }
    const QString p = argText(argv[0]).toLower();
    const qint64 n = sqlite3_value_int64(argv[1]);
    // For months and years Qt falls back to the last valid day when the target month is shorter:
    // 31 January plus one month is the last day of February.
    if (p == "dd" || p == "d" || p == "day") d = d.addDays(n);
    else if (p == "mm" || p == "m" || p == "month") d = d.addMonths(static_cast<int>(n));
    else if (p == "yy" || p == "yyyy" || p == "year") d = d.addYears(static_cast<int>(n));
    else if (p == "hh" || p == "hour") d = d.addSecs(n * 3600);
    else if (p == "mi" || p == "n" || p == "minute") d = d.addSecs(n * 60);
    else if (p == "ss" || p == "s" || p == "second") d = d.addSecs(n);
    else if (p == "wk" || p == "ww" || p == "week") d = d.addDays(n * 7);
    resultText(ctx, d.toString(QLatin1String(kIso)));
}

void fnDateDiff(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    QDateTime a = argDate(argv[1]), b = argDate(argv[2]);
    if (!a.isValid() || !b.isValid()) { sqlite3_result_null(ctx); return; }
    const QString p = argText(argv[0]).toLower();
    qint64 r = 0;
    // Counts the boundaries crossed, not the full units elapsed: from 10:59 to 11:01 is one hour,
    // and from 31 December to 1 January is one year. Hours and minutes get this by cutting both
    // times down to the unit before subtracting.
    if (p == "dd" || p == "d" || p == "day") r = a.date().daysTo(b.date());
    else if (p == "mm" || p == "m" || p == "month") r = (b.date().year() - a.date().year()) * 12 + b.date().month() - a.date().month();
    else if (p == "yy" || p == "yyyy" || p == "year") r = b.date().year() - a.date().year();
    else if (p == "hh" || p == "hour") r = (QDateTime(b.date(), QTime(b.time().hour(), 0)).toSecsSinceEpoch() - QDateTime(a.date(), QTime(a.time().hour(), 0)).toSecsSinceEpoch()) / 3600;
    else if (p == "mi" || p == "n" || p == "minute") r = (QDateTime(b.date(), QTime(b.time().hour(), b.time().minute())).toSecsSinceEpoch() - QDateTime(a.date(), QTime(a.time().hour(), a.time().minute())).toSecsSinceEpoch()) / 60;
    else if (p == "ss" || p == "s" || p == "second") r = a.secsTo(b);
    sqlite3_result_int64(ctx, r);
}

// CONVERT(type, value[, style]) as the program uses it: dates to text in the
// styles 101 (mm/dd/yyyy), 103, 108, 111, 112; text to date-time; numbers.
void fnConvert(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // Case and blanks are removed so that "VARCHAR (10)" matches the prefixes below and its length
    // can be read from between the brackets.
    const QString type = argText(argv[0]).toLower().remove(' ');
    sqlite3_value* v = argv[1];
    if (sqlite3_value_type(v) == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
    const int style = argc > 2 ? sqlite3_value_int(argv[2]) : 0;
    if (type.startsWith("varchar") || type.startsWith("char") || type.startsWith("nvarchar") || type.startsWith("nchar")) {
        QString out;
        // Only a style other than 0 makes the value be read as a date; without one, a date text
        // passes through unchanged.
        QDateTime d = (style != 0) ? argDate(v) : QDateTime();
        if (d.isValid()) {
            switch (style) {
            case 101: out = d.toString("MM/dd/yyyy"); break;
            case 103: out = d.toString("dd/MM/yyyy"); break;
            case 108: out = d.toString("HH:mm:ss"); break;
            case 111: out = d.toString("yyyy/MM/dd"); break;
            case 112: out = d.toString("yyyyMMdd"); break;
            default: out = d.toString(QLatin1String(kIso)); break;
            }
        } else if (sqlite3_value_type(v) == SQLITE_FLOAT) {
            // A real number becomes text with two decimals, so 12.5 gives "12.50".
            out = QString::number(sqlite3_value_double(v), 'f', 2);
        } else {
            out = argText(v);
        }
        int open = type.indexOf('('), close = type.indexOf(')');
        if (open > 0 && close > open) {
            // The declared length cuts the text: "varchar(5)" with style 101 keeps "03/15" of
            // "03/15/2024". A length that is not a number, as in "varchar(max)", reads as 0 and
            // cuts nothing.
            int len = type.mid(open + 1, close - open - 1).toInt();
            if (len > 0) out = out.left(len);
        }
        resultText(ctx, out);
    } else if (type.startsWith("datetime") || type.startsWith("smalldatetime") || type == "date") {
        QDateTime d = argDate(v);
        if (!d.isValid()) { sqlite3_result_null(ctx); return; }
        // The result keeps the full date-time form, with 00:00:00 as its time.
        if (type == "date") d.setTime(QTime(0, 0));
        resultText(ctx, d.toString(QLatin1String(kIso)));
    } else if (type.startsWith("int") || type.startsWith("bigint") || type.startsWith("smallint") || type.startsWith("bit")) {
        // A fraction is cut toward zero, and a text counts by its leading number: "12.7" gives 12.
        sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(sqlite3_value_double(v)));
    } else {
        sqlite3_result_double(ctx, sqlite3_value_double(v));
    }
}

void fnLeft(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
    // Counts QString characters, not UTF-8 bytes, so an accented letter is not split; a count
    // beyond the length gives the whole text.
    resultText(ctx, argText(argv[0]).left(sqlite3_value_int(argv[1])));
}
void fnRight(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
    resultText(ctx, argText(argv[0]).right(sqlite3_value_int(argv[1])));
}
// LEN ignores trailing blanks, as the server's does.
void fnLen(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
    QString s = argText(argv[0]);
    int n = static_cast<int>(s.size());
    while (n > 0 && s[n - 1] == ' ') --n;
    sqlite3_result_int(ctx, n);
}

// A text compared with GETDATE() is read as a date-time, as the server
// converts it: two date texts compare as date-times, anything else as HOSP.
int dateCompare(void* p, int n1, const void* p1, int n2, const void* p2)
{
    const QDateTime a = parseDateText(QString::fromUtf8(static_cast<const char*>(p1), n1));
    const QDateTime b = parseDateText(QString::fromUtf8(static_cast<const char*>(p2), n2));
    // Both sides must parse; one date against an ordinary text is compared as text.
    if (a.isValid() && b.isValid())
        return a < b ? -1 : (b < a ? 1 : 0);
    return hospCompare(p, n1, p1, n2, p2);
}

} // namespace

// SQLite keeps functions and collations per connection, so this has to run on each one before a
// statement using them is prepared.
void registerSqliteFunctions(sqlite3* h)
{
    sqlite3_create_collation(h, "HOSP", SQLITE_UTF8, nullptr, hospCompare);
    sqlite3_create_collation(h, "TSQL_DATETIME", SQLITE_UTF8, nullptr, dateCompare);
    const int flags = SQLITE_UTF8;
    // Not marked deterministic, unlike the others, because its answer changes with the clock and
    // SQLite must not reuse an earlier one.
    sqlite3_create_function(h, "GETDATE", 0, flags, nullptr, fnGetDate, nullptr, nullptr);
    sqlite3_create_function(h, "DATEPART", 2, flags | SQLITE_DETERMINISTIC, nullptr, fnDatePart, nullptr, nullptr);
    sqlite3_create_function(h, "DATEADD", 3, flags | SQLITE_DETERMINISTIC, nullptr, fnDateAdd, nullptr, nullptr);
    sqlite3_create_function(h, "DATEDIFF", 3, flags | SQLITE_DETERMINISTIC, nullptr, fnDateDiff, nullptr, nullptr);
    // Registered for two and for three arguments with the same callback, which tells from argc
    // whether a style was given.
    sqlite3_create_function(h, "TSQL_CONVERT", 2, flags | SQLITE_DETERMINISTIC, nullptr, fnConvert, nullptr, nullptr);
    sqlite3_create_function(h, "TSQL_CONVERT", 3, flags | SQLITE_DETERMINISTIC, nullptr, fnConvert, nullptr, nullptr);
    sqlite3_create_function(h, "TSQL_LEFT", 2, flags | SQLITE_DETERMINISTIC, nullptr, fnLeft, nullptr, nullptr);
    sqlite3_create_function(h, "TSQL_RIGHT", 2, flags | SQLITE_DETERMINISTIC, nullptr, fnRight, nullptr, nullptr);
    sqlite3_create_function(h, "LEN", 1, flags | SQLITE_DETERMINISTIC, nullptr, fnLen, nullptr, nullptr);
}

} // namespace db
