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

} // namespace hospitaldb
