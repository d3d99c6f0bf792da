/*
 * Reads procedure arguments by position and builds the SQL name expressions, station codes and
 * date texts that the procedure bodies share. A missing or NULL argument reads as empty text, so
 * callers test for emptiness. The name builders only return SQL to splice into a query, while the
 * station lookup and the slip numbering run statements on the connection.
 */
#include "hospitaldb/procedures.h"
#include "platform/db/dialect.h"
#include "platform/db/digits.h"

#include <QDateTime>
#include <cstdlib>

namespace hospitaldb {

QString rawArg(const QVariantList& args, int i)
{
    if (i < 0 || i >= args.size() || !args[i].isValid() || args[i].isNull())
        return QString();
    return args[i].toString();
}

QString arg(const QVariantList& args, int i) { return rawArg(args, i).trimmed(); }

double numberArg(const QVariantList& args, int i)
{
    // Values already numeric skip the detour through text.
    if (i < args.size() && (args[i].typeId() == QMetaType::Double || args[i].typeId() == QMetaType::Int ||
                            args[i].typeId() == QMetaType::LongLong))
        return args[i].toDouble();
    return db::leadingNumber(rawArg(args, i));
}

QDateTime demoPast(const QDateTime& at, const QDateTime& now, int spread)
{
    if (at <= now)
        return at;
    const QDateTime midnight(now.date(), QTime(0, 0));
    // Lands between 1/8 and 7/8 of the day so far, never after now: at 16:00 with spread 9, 9 % 7
    // = 2 gives 3/8 of 57600 s, so 06:00.
    return midnight.addSecs(midnight.secsTo(now) * (1 + std::abs(spread) % 7) / 8);
}

QString DemoSlips::operator()(int key)
{
    auto it = m_drawn.find(key);
    if (it != m_drawn.end())
        return it->second;
    // The counter holds the next free number: from 500 it moves to 501 and this slip takes 500. A
    // repeated key reuses its slip and leaves the counter alone.
    m_c.nativeExecute(QStringLiteral("UPDATE STATION.tbNURChargeSlip SET ChargeSlip = ChargeSlip + 1"));
    const qint64 n = m_c.native(QStringLiteral("SELECT ChargeSlip FROM STATION.tbNURChargeSlip")).field(0).toLongLong() - 1;
    return m_drawn[key] = QStringLiteral("C%1").arg(n) + QChar(0x00D1);
}

QString stationOf(db::Connection& c, const QString& code)
{
    db::Recordset r = c.native(QStringLiteral("SELECT StationID FROM STATION.tbNurseStationAlias WHERE AliasCode = ?"), {code.trimmed()});
    // A code without an alias row is taken as the station itself.
    return r.isEmpty() ? code.trimmed() : r.text(QStringLiteral("StationID"));
}

QString personNameSql(const char* alias)
{
    // In SQL, joining NULL with || makes the whole name NULL, hence IFNULL on each part.
    return QStringLiteral("trim(IFNULL(%1.LastName, '')) || ', ' || trim(IFNULL(%1.FirstName, '')) || ' ' ||"
                          " trim(IFNULL(%1.MiddleName, ''))")
        .arg(QLatin1String(alias));
}

QString doctorNameSql(const char* alias)
{
    return QStringLiteral("CASE WHEN %1.DoctorID IS NULL THEN '' ELSE 'DR. ' || trim(%1.Firstname) || ' ' || trim(%1.Lastname) END")
        .arg(QLatin1String(alias));
}

QString storedDateTime(const QDateTime& d) { return db::storedText(d); }
QString dayStart(const QDate& day)
{
    int year = 0, month = 0, date = 0;
    day.getDate(&year, &month, &date);
    // The fixed 19-character layout below only fits four-digit years.
    if (!day.isValid() || year < 1000 || year > 9999)
        return day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
    // Written digit by digit, as toString writes these years.
    char16_t text[19] = {u'0', u'0', u'0', u'0', u'-', u'0', u'0', u'-', u'0', u'0', u' ', u'0', u'0', u':', u'0', u'0', u':', u'0', u'0'};
    db::putDigits(text, year, 4);
    db::putDigits(text + 5, month, 2);
    db::putDigits(text + 8, date, 2);
    return QString(reinterpret_cast<const QChar*>(text), 19);
}

} // namespace hospitaldb
