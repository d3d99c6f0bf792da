#pragma once
// How a value read from the database reads as text: the one rule for the
// grids' cells (FlexGrid's fill from a recordset) and for every window and
// format that turns a database value into text (core::fmt::valueText is this
// function).  The texts are the workstations' regional form (United States
// English), whatever the locale of the machine it runs on.

#include "platform/db/numbertext.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace db {
class Recordset;
}

namespace ui {

// The named format "Short Date": 12/13/2026, 3/7/2024.
QString shortDate(const QDate& d);
// The general date form of a date-time turned into text: short date and
// h:mm:ss AM/PM ("3/7/2024 2:05:09 PM"); the time is left out at midnight.
QString generalDate(const QDateTime& d);
// The same with its time always, midnight too ("12/10/2026 12:00:00 AM"):
// for a column of readings taken at a time of the day.
QString dateAndTime(const QDateTime& d);
// A result's value so where it reads as a date-time (a stored one from its
// day and time), otherwise as valueText gives it.
QString dateAndTime(const db::Recordset& rs, int row, int column);
// A number's plain text (what a number turns into where text is expected):
// "5", "-2.5", "0.5", "1000000000000000", "0.0000001"; at most 15 significant
// digits, never the exponent form (a cell or a statement holds the number
// itself).  The rule lives with the database layer, whose own texts of a
// value follow it too.
using db::numberText;
// The text form of a value: a date-time in the general date form, a date as
// its short date, a number by numberText(), a yes/no as "True"/"False", other
// values as they are; a NULL or an empty value gives the empty text.
QString valueText(const QVariant& v);
// The text form of a result's value, valueText(rs.value(row, column)).
QString valueText(const db::Recordset& rs, int row, int column);
// An invalid date or date-time gives the empty text.

} // namespace ui
