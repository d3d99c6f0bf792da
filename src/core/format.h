#pragma once
// The number, date and text rules the program relies on, in one place.
//
// Dates the program sends or shows are written in the workstations' regional
// form (United States English: month before day, 12-hour clock with AM/PM),
// whatever the locale of the machine it runs on, because the hospital's
// database reads these texts back.

#include "platform/twips.h"
#include "platform/valuetext.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QVariant>

namespace core::fmt {

// The regional settings every date and name is written in.
const QLocale& regional();

// ---- Dates ------------------------------------------------------------------
// "mm/dd/yyyy hh:mm:ss AM/PM": 03/07/2024 02:05:09 PM (the program's usual
// date-time sent to the database; "MM/DD/YYYY hh:mm:ss AM/PM" is the same).
QString date12(const QDateTime& d);
// "mm/dd/yyyy hh:mm:ss" on a 24-hour clock: 03/07/2024 14:05:09.
QString date24(const QDateTime& d);
// "MM/DD/YYYY": 03/07/2024.
QString mmddyyyy(const QDate& d);
// "yyyy/mm/dd": 2024/03/07.
QString yyyymmdd(const QDate& d);
// The named format "Long Date": Sunday, December 13, 2026.
QString longDate(const QDate& d);
// The named format "Short Date": 12/13/2026, 3/7/2024 (platform/valuetext.h).
using ui::shortDate;
// The workstation's short time: 2:05 PM.
QString shortTime(const QTime& t);
// The general date form of a date-time turned into text: short date and
// h:mm:ss AM/PM ("3/7/2024 2:05:09 PM"); the time is left out at midnight
// (platform/valuetext.h, the grids' cell rule).
using ui::generalDate;
// An invalid date-time gives the empty text in every one of these.

// ---- Numbers ----------------------------------------------------------------
// A number's text as Str() gives it: a leading blank for zero and positive
// numbers, "-" for negative ones, no leading zero before the point
// (" 5", "-2.5", " .5").
QString Str(double v);
// A number's plain text (what a number turns into where text is expected):
// "5", "-2.5", "0.5"; at most 15 significant digits (platform/valuetext.h).
using ui::numberText;
// The leading number of a text, by the program's one rule (db::leadingNumber,
// which the recordset uses for texts read as numbers too): blanks before it
// skipped (a tab is not a blank), an optional sign, digits with at most one
// decimal point.  "12abc" -> 12, " 1/2" -> 1, ".5" -> 0.5, "-2.5" -> -2.5,
// "" and "abc" -> 0.
double Val(const QString& text);
// Round half to even (banker's rounding), as whole-number conversions round:
// 2.5 -> 2, 3.5 -> 4, -2.5 -> -2; `decimals` places.  Not for money.
double roundHalfEven(double v, int decimals = 0);
// A whole number by the same rule.  A value that is no number or does not
// fit in 64 bits throws db::Error("Overflow"), which the callers' error
// roads handle as a failed statement.
qint64 roundToInteger(double v);
// The money rule: `v` rounded to `decimals` places, halves away from zero,
// on the decimal number the value stands for (its 15 significant digits),
// not on its binary form: 1.015 -> 1.02, 2.345 -> 2.35, -0.125 -> -0.13.
// An amount written "#####.##" or "####.00" is rounded so.
double roundMoney(double v, int decimals = 2);

// ---- Any value ---------------------------------------------------------------
// The text form of a value read from the database: a date-time in the general
// date form, a number by numberText(), a yes/no as "True"/"False", other
// values as they are; a NULL or an empty value gives the empty text.  The
// one cell-text rule: the grids fill their cells from a recordset by it.
using ui::valueText;

// ---- Text ------------------------------------------------------------------
// Trims remove blanks only; tabs and line breaks stay.
QString trimBlanks(const QString& s);
QString ltrimBlanks(const QString& s);
QString rtrimBlanks(const QString& s);

// ---- Sizes and colours -------------------------------------------------------
// Window sizes are written in twips, colours as &H00BBGGRR& (platform/twips.h).
using ui::bgr;
using ui::px;
using ui::toBgr;
// A colour as it is written: "&H0080FFFF&".
QString colourText(const QColor& c);

} // namespace core::fmt
