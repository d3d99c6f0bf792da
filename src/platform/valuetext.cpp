#include "platform/valuetext.h"
#include "platform/db/recordset.h"

#include <QLocale>

namespace ui {

namespace {
const QLocale& regional()
{
    static const QLocale l(QLocale::English, QLocale::UnitedStates);
    return l;
}

// The general date form of a day and its time: the time left out at
// midnight unless `midnightTime`.
QString generalDate(const QDate& day, const QTime& t, bool midnightTime = false)
{
    if (t == QTime(0, 0) && !midnightTime)
        return shortDate(day);
    return shortDate(day) + QLatin1Char(' ') + regional().toString(t, QStringLiteral("h:mm:ss AP"));
}
} // namespace

QString shortDate(const QDate& d)
{
    if (!d.isValid())
        return QString();
    // The year as its digits, without the leading zeros "yyyy" would give it.
    return QStringLiteral("%1/%2/%3").arg(d.month()).arg(d.day()).arg(d.year());
}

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
    return generalDate(d.date(), d.time(), true);
}

QString dateAndTime(const db::Recordset& rs, int row, int column)
{
    const db::Recordset::Raw r = rs.raw(row, column);
    if (r.kind == db::Recordset::Raw::Kind::DateTime)
        return generalDate(r.date, r.time, true);
    const QVariant v = rs.value(row, column);
    const QDateTime d = db::toDateTime(v);
    return d.isValid() ? dateAndTime(d) : valueText(v);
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

QString valueText(const db::Recordset& rs, int row, int column)
{
    // Made from what the engine gave: a stored date-time from its day and
    // time, without the date-time (and its time zone) made.
    using Kind = db::Recordset::Raw::Kind;
    const db::Recordset::Raw r = rs.raw(row, column);
    switch (r.kind) {
    case Kind::Null:
        return QString();
    case Kind::Text:
        return QString::fromUtf8(r.bytes);
    case Kind::DateTime:
        return generalDate(r.date, r.time);
    case Kind::Integer:
        return QString::number(r.i);
    case Kind::Real:
        return numberText(r.d);
    case Kind::Blob:
    case Kind::Value:
        break;
    }
    return valueText(rs.value(row, column));
}

} // namespace ui
