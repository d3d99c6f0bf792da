#include "platform/db/recordset.h"
#include "platform/db/error.h"

namespace db {

Recordset::Recordset(QStringList columns, std::vector<QVariantList> rows)
    : m_columns(std::move(columns)), m_rows(std::move(rows)) {}

int Recordset::columnIndex(const QString& name) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const QVariantList& Recordset::current() const
{
    if (m_pos < 0 || eof())
        throw Error(QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    return m_rows[static_cast<size_t>(m_pos)];
}

QVariant Recordset::field(int column) const
{
    const QVariantList& row = current();
    if (column < 0 || column >= row.size())
        throw Error(QStringLiteral("Item cannot be found in the collection (column %1).").arg(column));
    return row[column];
}

QVariant Recordset::field(const QString& name) const
{
    int c = columnIndex(name);
    if (c < 0)
        throw Error(QStringLiteral("Item cannot be found in the collection corresponding to the requested name: %1").arg(name));
    return field(c);
}

QVariant Recordset::value(int row, int column) const
{
    if (row < 0 || row >= recordCount() || column < 0 || column >= m_columns.size())
        return {};
    return m_rows[static_cast<size_t>(row)][column];
}

QString Recordset::text(const QString& name) const
{
    QVariant v = field(name);
    if (!v.isValid() || v.isNull())
        return QString();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (v.typeId() == QMetaType::Double) {
        double d = v.toDouble();
        return QString::number(d, 'g', 15);
    }
    return v.toString();
}

double Recordset::number(const QString& name) const
{
    QVariant v = field(name);
    if (!v.isValid() || v.isNull())
        return 0;
    if (v.typeId() == QMetaType::QString)
        return leadingNumber(v.toString());
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? 1 : 0;
    return v.toDouble();
}

bool Recordset::flag(const QString& name) const
{
    QVariant v = field(name);
    if (!v.isValid() || v.isNull())
        return false;
    if (v.typeId() == QMetaType::QString) {
        QString s = v.toString().trimmed();
        return s.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0 || (s.toDouble() != 0);
    }
    return v.toDouble() != 0;
}

QDateTime Recordset::dateTime(const QString& name) const { return toDateTime(field(name)); }

QDateTime toDateTime(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    QString s = v.toString().trimmed();
    QDateTime d = QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!d.isValid())
        d = QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    if (!d.isValid()) {
        QDate day = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
        if (day.isValid())
            d = QDateTime(day, QTime(0, 0));
    }
    return d;
}

} // namespace db
