#pragma once
// Shared procedures every window leans on.

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace core {

// Loads the hospital settings row.  Every yes/no setting but Bygeneric is
// reset to false and PSIOxygenComputationType to 0 first; texts and reals
// keep their values when no row comes back.
void Load_HospitalInfo();

// Refreshes ServerDate from the database server's clock.
void Get_ServerDate();

// What an age or "today" is counted to: ServerDate as last read, read from
// the server first when it has not been read yet; never the workstation's
// clock.
QDateTime serverDate();

// A database NULL becomes one blank; anything else its text.
QString NullToText(const QVariant& value);

} // namespace core
