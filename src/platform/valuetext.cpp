#include "platform/valuetext.h"

#include <cmath>

namespace ui {

QString shortDate(const QDate& d)
{
    if (!d.isValid())
        return QString();
    return QString::number(d.month()) + QLatin1Char('/') + QString::number(d.day()) + QLatin1Char('/') +
           QString::number(d.year());
}

QString generalDate(const QDateTime& d)
{
    if (!d.isValid())
        return QString();
    // Built by hand: lists show every date of every row through here, and
    // the locale's format parser is slow.
    QString out = shortDate(d.date());
    const QTime t = d.time();
    if (t == QTime(0, 0))
        return out;
    const int h12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    out += QLatin1Char(' ') + QString::number(h12) + QLatin1Char(':') +
           QString::number(t.minute()).rightJustified(2, QLatin1Char('0')) + QLatin1Char(':') +
           QString::number(t.second()).rightJustified(2, QLatin1Char('0')) +
           (t.hour() < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM"));
    return out;
}

QString numberText(double v)
{
    if (v == 0 || !std::isfinite(v))
        return v == 0 ? QStringLiteral("0") : QString::number(v);
    QString s = QString::number(v, 'g', 15);
    return s.replace(QLatin1Char('e'), QLatin1Char('E'));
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

} // namespace ui
