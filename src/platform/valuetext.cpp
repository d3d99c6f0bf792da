#include "platform/valuetext.h"
#include "platform/keptvaluetext.h"
#include "platform/db/recordset.h"

#include <QAnyStringView>
#include <charconv>
#include <cmath>
#include <cstring>

namespace ui {

QString shortDate(const QDate& d)
{
    if (!d.isValid())
        return QString();
    return QString::number(d.month()) + QLatin1Char('/') + QString::number(d.day()) + QLatin1Char('/') +
           QString::number(d.year());
}

namespace {
// A date-time's general date form, written into `buf`; its length.
int writeGeneralDate(const QDate& day, const QTime& t, char (&buf)[24], bool midnightTime = false)
{
    // Built by hand into one buffer: lists show every date of every row
    // through here, and the locale's format parser is slow.
    int n = 0;
    auto put = [&](int v, int minDigits) {
        char digits[8];
        int k = 0;
        do {
            digits[k++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v > 0 || k < minDigits);
        while (k > 0)
            buf[n++] = digits[--k];
    };
    int year = 0, month = 0, dayOfMonth = 0;
    day.getDate(&year, &month, &dayOfMonth);
    put(month, 1);
    buf[n++] = '/';
    put(dayOfMonth, 1);
    buf[n++] = '/';
    put(year, 1);
    if (t == QTime(0, 0) && !midnightTime)
        return n;
    buf[n++] = ' ';
    put(t.hour() % 12 == 0 ? 12 : t.hour() % 12, 1);
    buf[n++] = ':';
    put(t.minute(), 2);
    buf[n++] = ':';
    put(t.second(), 2);
    buf[n++] = ' ';
    buf[n++] = t.hour() < 12 ? 'A' : 'P';
    buf[n++] = 'M';
    return n;
}

QString generalDate(const QDate& day, const QTime& t)
{
    char buf[24];
    return QLatin1StringView(buf, writeGeneralDate(day, t, buf));
}

// A stored date-time ("YYYY-MM-DD HH:MM:SS", one the engine gave and the
// result read as a date-time, so a valid one) written in the general date
// form into `buf`, straight from its digits; its length.
int writeGeneralDate(const char* s, char (&buf)[24], bool midnightTime = false)
{
    int n = 0;
    // A number of the stored form without its leading zeros (one digit at least).
    auto put = [&](const char* digits, int size) {
        int from = 0;
        while (from < size - 1 && digits[from] == '0')
            ++from;
        for (int i = from; i < size; ++i)
            buf[n++] = digits[i];
    };
    put(s + 5, 2);
    buf[n++] = '/';
    put(s + 8, 2);
    buf[n++] = '/';
    put(s, 4);
    if (!midnightTime && std::memcmp(s + 11, "00:00:00", 8) == 0)
        return n;
    buf[n++] = ' ';
    const int hour = (s[11] - '0') * 10 + (s[12] - '0');
    const int twelve = hour % 12 == 0 ? 12 : hour % 12;
    if (twelve >= 10)
        buf[n++] = '1';
    buf[n++] = static_cast<char>('0' + twelve % 10);
    std::memcpy(buf + n, s + 13, 6); // ":mm:ss"
    n += 6;
    buf[n++] = ' ';
    buf[n++] = hour < 12 ? 'A' : 'P';
    buf[n++] = 'M';
    return n;
}

// A cell of a result as raw() gives it, its stored date-time told from its
// text here: `date` and `time` are not made (the date-time's text is written
// from its digits).
db::Recordset::Raw rawCell(const db::Recordset& rs, int row, int column)
{
    db::Recordset::Raw r = rs.rawUnparsed(row, column);
    if (r.kind == db::Recordset::Raw::Kind::Text && db::Recordset::storedDateTimeText(r.bytes.data(), int(r.bytes.size())))
        r.kind = db::Recordset::Raw::Kind::DateTime;
    return r;
}

// A text of single-byte characters (ASCII digits, letters and signs) as a
// QString, made in one go.
QString asciiText(const char* s, qsizetype size)
{
    QString out(size, Qt::Uninitialized);
    char16_t* d = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = 0; i < size; ++i)
        d[i] = static_cast<unsigned char>(s[i]);
    return out;
}

// The engine's UTF-8 text as a QString: ASCII (most texts of the hospital)
// widened as it stands, anything else decoded.
QString utf8Text(QByteArrayView bytes)
{
    const qsizetype size = bytes.size();
    if (size == 0)
        return QString::fromUtf8(bytes);
    QString out(size, Qt::Uninitialized);
    char16_t* d = reinterpret_cast<char16_t*>(out.data());
    const char* s = bytes.data();
    unsigned char high = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        high |= c;
        d[i] = c;
    }
    return high < 0x80 ? out : QString::fromUtf8(bytes);
}

// Whether `shown` is the text `text` of single-byte characters.
bool sameAscii(const QString& shown, const char* text, qsizetype size)
{
    if (shown.size() != size)
        return false;
    const QChar* c = shown.constData();
    for (qsizetype i = 0; i < size; ++i)
        if (c[i].unicode() != static_cast<unsigned char>(text[i]))
            return false;
    return true;
}
} // namespace

QString generalDate(const QDateTime& d)
{
    if (!d.isValid())
        return QString();
    return generalDate(d.date(), d.time());
}

QString dateAndTime(const QDateTime& d)
{
    if (!d.isValid())
        return QString();
    char buf[24];
    return QLatin1StringView(buf, writeGeneralDate(d.date(), d.time(), buf, true));
}

QString dateAndTime(const db::Recordset& rs, int row, int column)
{
    const db::Recordset::Raw r = rawCell(rs, row, column);
    if (r.kind == db::Recordset::Raw::Kind::DateTime) {
        char buf[24];
        return QLatin1StringView(buf, writeGeneralDate(r.bytes.data(), buf, true));
    }
    const QVariant v = rs.value(row, column);
    const QDateTime d = db::toDateTime(v);
    return d.isValid() ? dateAndTime(d) : valueText(v);
}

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

QString valueText(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return generalDate(v.toDateTime());
    case QMetaType::QDate:
        return shortDate(v.toDate());
    case QMetaType::Double:
    case QMetaType::Float:
        return numberText(v.toDouble());
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return v.toString();
    }
}

QString valueText(const db::Recordset& rs, int row, int column) { return valueText(rs, row, column, QString()); }

QString valueText(const db::Recordset& rs, int row, int column, const QString& shown)
{
    using Kind = db::Recordset::Raw::Kind;
    const db::Recordset::Raw r = rawCell(rs, row, column);
    switch (r.kind) {
    case Kind::Null:
        return QString();
    case Kind::Text:
        if (shown.isEmpty() ? r.bytes.isEmpty() : QAnyStringView::equal(shown, QUtf8StringView(r.bytes.data(), r.bytes.size())))
            return shown;
        return utf8Text(r.bytes);
    case Kind::DateTime: {
        char buf[24];
        const int n = writeGeneralDate(r.bytes.data(), buf);
        return sameAscii(shown, buf, n) ? shown : asciiText(buf, n);
    }
    case Kind::Integer: {
        char digits[24];
        const int n = static_cast<int>(std::to_chars(digits, digits + sizeof digits, r.i).ptr - digits);
        return sameAscii(shown, digits, n) ? shown : asciiText(digits, n);
    }
    case Kind::Real:
        return numberText(r.d);
    case Kind::Blob:
    case Kind::Value:
        break;
    }
    return valueText(rs.value(row, column));
}

bool valueTextView(const db::Recordset& rs, int row, int column, char (&scratch)[32], QUtf8StringView& text)
{
    using Kind = db::Recordset::Raw::Kind;
    const db::Recordset::Raw r = rawCell(rs, row, column);
    switch (r.kind) {
    case Kind::Null:
        text = QUtf8StringView();
        return true;
    case Kind::Text:
        text = QUtf8StringView(r.bytes.data(), r.bytes.size());
        return true;
    case Kind::DateTime: {
        char buf[24];
        const int n = writeGeneralDate(r.bytes.data(), buf);
        text = QUtf8StringView(std::copy(buf, buf + n, scratch) - n, n);
        return true;
    }
    case Kind::Integer:
        text = QUtf8StringView(scratch, std::to_chars(scratch, scratch + sizeof scratch, r.i).ptr - scratch);
        return true;
    case Kind::Real:
        // A whole number, as numberText() writes it.
        if (r.d == 0 || (std::abs(r.d) < 1e15 && r.d == std::trunc(r.d))) {
            const qint64 whole = r.d == 0 ? 0 : static_cast<qint64>(r.d);
            text = QUtf8StringView(scratch, std::to_chars(scratch, scratch + sizeof scratch, whole).ptr - scratch);
            return true;
        }
        break;
    case Kind::Blob:
    case Kind::Value:
        break;
    }
    return false;
}

} // namespace ui
