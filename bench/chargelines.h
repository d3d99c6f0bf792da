#pragma once
// Charge lines as the charge entry grid hands them to the save.

#include "charges/chargesave.h"

#include <QString>
#include <QStringList>

namespace benchkit {

// A row of the entry grid: `cells`, then empty cells to its 16 columns.
inline QStringList chargeRow(const QStringList& cells)
{
    QStringList r = cells;
    while (r.size() < 16)
        r << QString();
    return r;
}

// Thirty complete lines of one save: twenty stock items of the pharmacy and
// the central supply, and ten nursing services on `serviceAccount`.
inline charges::ChargeRows thirtyChargeLines(const QString& serviceAccount)
{
    charges::ChargeRows rows;
    const char* stock[][3] = {{"PH", "10001", "93"}, {"PH", "10002", "93"}, {"PH", "10003", "93"}, {"PH", "10004", "93"},
                              {"PH", "10005", "93"}, {"PH", "10006", "93"}, {"PH", "10007", "93"}, {"PH", "10008", "93"},
                              {"PH", "10009", "93"}, {"PH", "10010", "93"}, {"CS", "20001", "41"}, {"CS", "20002", "41"},
                              {"CS", "20003", "41"}, {"CS", "20004", "41"}, {"CS", "20005", "41"}, {"CS", "20006", "41"},
                              {"CS", "20007", "41"}, {"CS", "20008", "41"}, {"CS", "20009", "41"}, {"CS", "20011", "41"}};
    for (const auto& s : stock)
        rows.entry.push_back(chargeRow({QStringLiteral(" 1"), QString::fromLatin1(s[0]), QString::fromLatin1(s[1]),
                                        QStringLiteral("ITEM"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("10"),
                                        QString::fromLatin1(s[2]), QStringLiteral("AR")}));
    for (int i = 1; i <= 10; ++i)
        rows.entry.push_back(chargeRow({QStringLiteral(" 1"), QStringLiteral("NS"), QStringLiteral("301%1").arg(i, 2, 10, QLatin1Char('0')),
                                        QStringLiteral("SERVICE"), QStringLiteral("1"), QStringLiteral("450"), QStringLiteral("450"),
                                        QString(), serviceAccount}));
    rows.complete.assign(rows.entry.size(), true);
    return rows;
}

} // namespace benchkit
