#include "hospitaldb/procedures.h"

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
    if (i < args.size() && (args[i].typeId() == QMetaType::Double || args[i].typeId() == QMetaType::Int ||
                            args[i].typeId() == QMetaType::LongLong))
        return args[i].toDouble();
    return db::leadingNumber(rawArg(args, i));
}

QString stationOf(db::Connection& c, const QString& code)
{
    db::Recordset r = c.native(QStringLiteral("SELECT StationID FROM STATION.tbNurseStationAlias WHERE AliasCode = ?"), {code.trimmed()});
    return r.isEmpty() ? code.trimmed() : r.text(QStringLiteral("StationID"));
}

QString personNameSql(const char* alias)
{
    return QStringLiteral("trim(IFNULL(%1.LastName, '')) || ', ' || trim(IFNULL(%1.FirstName, '')) || ' ' ||"
                          " trim(IFNULL(%1.MiddleName, ''))")
        .arg(QLatin1String(alias));
}

QString doctorNameSql(const char* alias)
{
    return QStringLiteral("CASE WHEN %1.DoctorID IS NULL THEN '' ELSE 'DR. ' || trim(%1.Firstname) || ' ' || trim(%1.Lastname) END")
        .arg(QLatin1String(alias));
}

QString storedDateTime(const QDateTime& d) { return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
QString dayStart(const QDate& day) { return day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"); }

} // namespace hospitaldb
