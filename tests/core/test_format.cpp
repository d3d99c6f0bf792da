/*
 * Checks the text, number, rounding and colour helpers of core::fmt, mostly through tables of an
 * input and the result expected. Two tests compare dates with what regional() writes for the same
 * pattern, and another changes the default locale to show that the texts do not follow it. The
 * last two go beyond the single helpers: a grid bound to a recordset, and texts read straight from
 * a recordset's cells, must agree with valueText on the value itself. A change to one text form
 * therefore has to be made on each of these paths.
 */
#include "core/format.h"
#include "platform/db/error.h"
#include "platform/flexgrid.h"
#include "platform/valuetext.h"

#include <QLocale>
#include <functional>
#include <iterator>
#include <limits>
#include <cmath>
#include <string_view>
#include <utility>
#include <gtest/gtest.h>

using namespace core::fmt;

namespace {

// Lets a QString be compared with the plain literals in the tables and gives a readable text when
// a check fails.
std::string s(const QString& q) { return q.toStdString(); }

TEST(Format, DatePatterns)
{
    // Month, day, minute and second have one digit, so padding shows: date12 writes 03/07/2024
    // 02:05:09 PM where generalDate writes 3/7/2024 2:05:09 PM.
    const QDateTime afternoon(QDate(2024, 3, 7), QTime(14, 5, 9));
    const QDateTime pastMidnight(QDate(2024, 12, 13), QTime(0, 30, 0));
    const QDateTime noon(QDate(2024, 12, 13), QTime(12, 0, 0));
    // In twelve-hour form both hour 0 and hour 12 are written 12, told apart by AM and PM.
    // generalDate leaves the time out at exactly midnight, and an invalid date or date-time gives
    // an empty text.
    struct Row {
        QString got;
        const char* want;
    } rows[] = {
        {date12(afternoon), "03/07/2024 02:05:09 PM"},
        {date12(pastMidnight), "12/13/2024 12:30:00 AM"},
        {date12(noon), "12/13/2024 12:00:00 PM"},
        {date24(afternoon), "03/07/2024 14:05:09"},
        {mmddyyyy(afternoon.date()), "03/07/2024"},
        {yyyymmdd(afternoon.date()), "2024/03/07"},
        {shortDate(afternoon.date()), "3/7/2024"},
        {shortDate(QDate(2026, 12, 13)), "12/13/2026"},
        {longDate(QDate(2026, 12, 13)), "Sunday, December 13, 2026"},
        {longDate(QDate(2024, 3, 7)), "Thursday, March 7, 2024"},
        {shortTime(QTime(14, 5, 9)), "2:05 PM"},
        {shortTime(QTime(0, 5)), "12:05 AM"},
        {generalDate(afternoon), "3/7/2024 2:05:09 PM"},
        {generalDate(QDateTime(QDate(2024, 3, 7), QTime(0, 0))), "3/7/2024"},
        {date12(QDateTime()), ""},
        {longDate(QDate()), ""},
    };
    for (const Row& r : rows)
        EXPECT_EQ(s(r.got), r.want);
}

// The month/day/year text is the regional form's, digit for digit, for
// every year (the plain digits written by hand for the four-digit years).
TEST(Format, MonthDayYearIsTheRegionalForm)
{
    // 1000 and 9999 are the ends of the four-digit years; 999, 1, 10000 and -44 lie outside them.
    // The invalid QDate() is not put to regional(): an empty text is expected for it.
    for (const QDate& d : {QDate(2024, 3, 7), QDate(1000, 1, 1), QDate(999, 12, 31), QDate(1, 1, 1), QDate(9999, 12, 31),
                           QDate(10000, 1, 1), QDate(-44, 3, 15), QDate(2024, 2, 29), QDate(2026, 10, 10), QDate()})
        EXPECT_EQ(s(mmddyyyy(d)), s(d.isValid() ? regional().toString(d, QStringLiteral("MM/dd/yyyy")) : QString()))
            << s(d.toString(Qt::ISODate));
}

// The date and twelve-hour time is the regional form's, digit for digit,
// for every hour of the day and every year.
TEST(Format, DateAndTwelveHourTimeIsTheRegionalForm)
{
    const QString pattern = QStringLiteral("MM/dd/yyyy hh:mm:ss AP");
    for (const QDate& d : {QDate(2024, 3, 7), QDate(1000, 1, 1), QDate(999, 12, 31), QDate(9999, 12, 31), QDate(10000, 1, 1),
                           QDate(2024, 2, 29)})
        for (int hour = 0; hour < 24; ++hour)
            for (const QTime& t : {QTime(hour, 0, 0), QTime(hour, 7, 5), QTime(hour, 59, 59, 999)}) {
                // The last of the three times carries 999 milliseconds, which the pattern does not
                // show: 59 seconds must stay 59 and not round up into the next minute.
                const QDateTime at(d, t);
                EXPECT_EQ(s(date12(at)), s(regional().toString(at, pattern))) << s(at.toString(Qt::ISODate));
            }
    EXPECT_EQ(s(date12(QDateTime())), "");
}

TEST(Format, DatesIgnoreTheMachineLocale)
{
    // A default-built QLocale takes the current default, which is kept here to be put back at the
    // end.
    const QLocale before;
    // Under this default, a text made with the default locale would carry German day and month
    // names.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(s(longDate(QDate(2026, 12, 13))), "Sunday, December 13, 2026");
    EXPECT_EQ(s(date12(QDateTime(QDate(2024, 3, 7), QTime(14, 5, 9)))), "03/07/2024 02:05:09 PM");
    // The default locale holds for the whole process, so tests run later would otherwise inherit
    // the German one. The EXPECT checks do not leave the test when they fail, so this line is
    // still reached.
    QLocale::setDefault(before);
}

TEST(Format, NumberTexts)
{
    // Str keeps a blank where a minus sign would stand and drops the zero before the point;
    // numberText does neither: 0.5 gives " .5" and "0.5". Neither uses an exponent, even for
    // 4.5e22. The sum 0.1 + 0.2 is not exactly 0.3 in binary, yet must read as .3.
    struct Row {
        double v;
        const char* str;
        const char* text;
    } rows[] = {
        {5, " 5", "5"},
        {0, " 0", "0"},
        {-2.5, "-2.5", "-2.5"},
        {0.5, " .5", "0.5"},
        {-0.5, "-.5", "-0.5"},
        {1042, " 1042", "1042"},
        {12.75, " 12.75", "12.75"},
        {0.1 + 0.2, " .3", "0.3"},
        {1e15, " 1000000000000000", "1000000000000000"},
        {4.5e22, " 45000000000000000000000", "45000000000000000000000"},
        {-1.25e-7, "-.000000125", "-0.000000125"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(s(Str(r.v)), r.str) << r.v;
        EXPECT_EQ(s(numberText(r.v)), r.text) << r.v;
    }
    // A whole number of up to 15 digits is written as the 15-digit form
    // writes it.
    for (const double v : {1.0, -1.0, 25.0, -700.0, 100000.0, 123456789012345.0, 999999999999999.0, -999999999999999.0})
        EXPECT_EQ(numberText(v), QString::number(v, 'g', 15)) << v;
    // Sixteen digits, one more than the loop above covers: QString::number with 'g' and 15 would
    // turn to an exponent here, so the digits are spelled out.
    EXPECT_EQ(numberText(-1e15), QStringLiteral("-1000000000000000"));
}

TEST(Format, ValTakesTheLeadingNumber)
{
    // Reading stops at the first character that cannot continue the number: "1.2.3" gives 1.2 and
    // " 1/2" gives 1. Leading blanks are skipped but a tab is not, so "\t5" gives 0, as does a
    // text with no digits such as "-" or ".".
    struct Row {
        const char* text;
        double want;
    } rows[] = {
        {"12abc", 12}, {" 1/2", 1},   {"", 0},         {".5", 0.5},    {"-2.5", -2.5}, {"abc", 0},
        {"  250", 250}, {"12.50", 12.5}, {"1.2.3", 1.2}, {"+7", 7},      {"-", 0},       {".", 0},
        {"00500", 500}, {"12/3", 12}, {"3 kg", 3},     {"\t5", 0},
    };
    for (const Row& r : rows)
        EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(r.text)), r.want) << r.text;
}

TEST(Format, RoundsHalfToEven)
{
    // A tie goes to the even neighbour: 2.5 to 2, 3.5 to 4, and 1.0625 at three decimals to 1.062.
    // The ties at two and three decimals are sums of powers of two, held exactly in a double, so
    // they are true halves.
    struct Row {
        double v;
        int decimals;
        double want;
    } rows[] = {
        {2.5, 0, 2},     {3.5, 0, 4},       {-2.5, 0, -2},    {-3.5, 0, -4},   {2.4999, 0, 2},  {2.5001, 0, 3},
        {0.125, 2, 0.12}, {0.375, 2, 0.38}, {12.345, 0, 12},  {1.5, 0, 2},     {0.5, 0, 0},     {-0.5, 0, 0},
        {1234.5678, 2, 1234.57}, {1.0625, 3, 1.062}, {1.1875, 3, 1.188},
    };
    for (const Row& r : rows)
        EXPECT_DOUBLE_EQ(roundHalfEven(r.v, r.decimals), r.want) << r.v << " to " << r.decimals;
    EXPECT_EQ(roundToInteger(4.5), 4);
    EXPECT_EQ(roundToInteger(5.5), 6);
    // Zero and minus zero compare equal, so the table's -0.5 row cannot tell them apart; only the
    // sign bit shows that no minus is left.
    EXPECT_FALSE(std::signbit(roundHalfEven(-0.4)));
}

// Money is rounded on the decimal number it stands for, halves away from
// zero, whatever its binary form: 1.015 is stored as 1.01499999999999990...
TEST(Format, MoneyRoundsHalfAwayFromZeroOnItsDecimalValue)
{
    // The same 0.125 that roundHalfEven takes to 0.12 becomes 0.13 here. 1.0049 goes to 1, because
    // it is rounded once and not first to 1.005; 99.995 carries over to 100, and 1e20 must come
    // back unchanged.
    struct Row {
        double v;
        int decimals;
        double want;
    } rows[] = {
        {1.015, 2, 1.02},   {2.345, 2, 2.35},     {0.125, 2, 0.13},   {-0.125, 2, -0.13}, {1.005, 2, 1.01},
        {0.285, 2, 0.29},   {8.325, 2, 8.33},     {1.0049, 2, 1},     {0.004, 2, 0},      {0.005, 2, 0.01},
        {-1.015, 2, -1.02}, {1234.5678, 2, 1234.57}, {2.5, 0, 3},     {-2.5, 0, -3},      {0.1 + 0.2, 2, 0.3},
        {1e20, 2, 1e20},    {123456789012.345, 2, 123456789012.35}, {0, 2, 0},    {99.995, 2, 100},
    };
    // Compared exactly and not within a tolerance: the result must be the same double as the
    // literal written in the table.
    for (const Row& r : rows)
        EXPECT_EQ(roundMoney(r.v, r.decimals), r.want) << r.v << " to " << r.decimals;
    // As above, a small negative amount must end as plain zero, without a sign.
    EXPECT_FALSE(std::signbit(roundMoney(-0.001)));
}

// A whole number that does not fit in 64 bits is refused, never wrapped.
TEST(Format, RoundToIntegerRefusesWhatDoesNotFit)
{
    // A double of this size still holds the half, so this is a real tie and goes to the even
    // number below.
    EXPECT_EQ(roundToInteger(1e15 + 0.5), 1000000000000000LL);
    EXPECT_EQ(roundToInteger(-9.2e18), -9200000000000000000LL);
    // 9.3e18 lies just past the largest 64-bit value, about 9.22e18, while -9.2e18 above still
    // fits. Infinity and NaN have no whole number at all and throw as well.
    for (double v : {1e20, -1e20, 9.3e18, std::numeric_limits<double>::infinity(), std::nan("")})
        EXPECT_THROW(roundToInteger(v), db::Error) << v;
}

TEST(Format, TrimsRemoveBlanksOnly)
{
    EXPECT_EQ(s(trimBlanks(QStringLiteral("  NIC  "))), "NIC");
    // Tabs and line ends are not blanks here, so this text comes back whole.
    EXPECT_EQ(s(trimBlanks(QStringLiteral("\tNIC\r\n"))), "\tNIC\r\n");
    EXPECT_EQ(s(ltrimBlanks(QStringLiteral("  a b  "))), "a b  ");
    EXPECT_EQ(s(rtrimBlanks(QStringLiteral("  a b  "))), "  a b");
    EXPECT_EQ(s(trimBlanks(QStringLiteral("   "))), "");
}

TEST(Format, ColoursAndTwips)
{
    // Red is in the lowest byte and blue in the third: 0x0080FFFF is red FF, green FF, blue 80.
    const QColor yellow = bgr(0x0080FFFF);
    EXPECT_EQ(yellow, QColor(0xFF, 0xFF, 0x80));
    // colourText goes the opposite way and keeps eight hex digits, leading zeros included.
    EXPECT_EQ(s(colourText(yellow)), "&H0080FFFF&");
    EXPECT_EQ(s(colourText(bgr(0x00835936))), "&H00835936&");
    // Fifteen twips make one pixel: 7575 / 15 = 505 and 1620 / 15 = 108.
    EXPECT_EQ(px(7575), 505);
    EXPECT_EQ(px(1620), 108);
}

TEST(Format, GridsShowValuesInTheSameTextForms)
{
    // One value for each form of text: a date with a time, a date at midnight, a fraction, a whole
    // number and a plain text.
    const QVariantList values = {QDateTime(QDate(2024, 3, 7), QTime(14, 5, 9)), QDateTime(QDate(2024, 3, 7), QTime(0, 0)), 2.5, 42,
                                 QStringLiteral("x")};
    QStringList columns;
    for (int i = 0; i < values.size(); ++i) columns << QStringLiteral("c%1").arg(i);
    ui::FlexGrid grid;
    grid.bind(db::Recordset(columns, {values}));
    // The single record is read at grid row 1. What is expected comes from valueText, so this
    // proves that the two agree, not what the text is.
    for (int c = 0; c < values.size(); ++c)
        EXPECT_EQ(grid.TextMatrix(1, c), valueText(values[c])) << c;
}

// A result's texts made from what the engine gave, without making its
// values: each must read as the value would.
TEST(Format, ResultTextsReadAsTheirValues)
{
    // The name in "what" serves twice, as the column's name and as the message when a check fails.
    struct Cell {
        const char* what;
        // Puts exactly one cell into the row being filled; the number passed with a text is its
        // length in bytes, so "Niño" counts 5.
        std::function<void(db::Recordset::Filler&)> fill;
        const char* want;
    };
    // A text reads as a date only if it has the exact form "2026-12-13 14:05:09" and names a real
    // day and time. Anything else stays as stored: 1900 was no leap year, so its 29 February is
    // left alone, while that of 2000 becomes 2/29/2000. The large integer is 2^53 + 1, which a
    // double cannot hold, so it would come out changed if it passed through one.
    const Cell cells[] = {
        {"null", [](auto& f) { f.null(); }, ""},
        {"integer", [](auto& f) { f.integer(-42); }, "-42"},
        {"large integer", [](auto& f) { f.integer(9007199254740993LL); }, "9007199254740993"},
        {"real", [](auto& f) { f.real(2.5); }, "2.5"},
        {"small real", [](auto& f) { f.real(1e-7); }, "0.0000001"},
        {"large real", [](auto& f) { f.real(1e20); }, "100000000000000000000"},
        {"text", [](auto& f) { f.text("Dela Cruz", 9); }, "Dela Cruz"},
        {"empty text", [](auto& f) { f.text("", 0); }, ""},
        {"accented text", [](auto& f) { f.text("Ni\xc3\xb1o", 5); }, "Ni\xc3\xb1o"},
        {"text of wider characters", [](auto& f) { f.text("\xe2\x82\xac 5 \xf0\x9f\x98\x80", 10); }, "\xe2\x82\xac 5 \xf0\x9f\x98\x80"},
        {"control characters", [](auto& f) { f.text("\tA\x7f", 3); }, "\tA\x7f"},
        {"digits", [](auto& f) { f.text("2610021", 7); }, "2610021"},
        {"whole real", [](auto& f) { f.real(-150); }, "-150"},
        {"date-time", [](auto& f) { f.text("2026-12-13 14:05:09", 19); }, "12/13/2026 2:05:09 PM"},
        {"midnight", [](auto& f) { f.text("2026-03-07 00:00:00", 19); }, "3/7/2026"},
        {"past midnight", [](auto& f) { f.text("2026-03-07 00:30:00", 19); }, "3/7/2026 12:30:00 AM"},
        {"noon", [](auto& f) { f.text("2026-03-07 12:00:00", 19); }, "3/7/2026 12:00:00 PM"},
        {"evening", [](auto& f) { f.text("2026-11-23 23:59:59", 19); }, "11/23/2026 11:59:59 PM"},
        {"ten in the morning", [](auto& f) { f.text("2026-10-01 10:09:08", 19); }, "10/1/2026 10:09:08 AM"},
        {"one in the afternoon", [](auto& f) { f.text("2026-01-10 13:00:00", 19); }, "1/10/2026 1:00:00 PM"},
        {"early year", [](auto& f) { f.text("0999-01-05 09:07:03", 19); }, "1/5/999 9:07:03 AM"},
        {"leap day", [](auto& f) { f.text("2000-02-29 00:00:00", 19); }, "2/29/2000"},
        {"no leap day", [](auto& f) { f.text("1900-02-29 00:00:00", 19); }, "1900-02-29 00:00:00"},
        {"year nought", [](auto& f) { f.text("0000-01-01 00:00:00", 19); }, "0000-01-01 00:00:00"},
        {"year of letters", [](auto& f) { f.text("2O26-01-01 10:00:00", 19); }, "2O26-01-01 10:00:00"},
        {"leap day of a leap year", [](auto& f) { f.text("2024-02-29 08:00:00", 19); }, "2/29/2024 8:00:00 AM"},
        {"no leap day this year", [](auto& f) { f.text("2026-02-29 08:00:00", 19); }, "2026-02-29 08:00:00"},
        {"no 31st in April", [](auto& f) { f.text("2026-04-31 08:00:00", 19); }, "2026-04-31 08:00:00"},
        {"last of December", [](auto& f) { f.text("9999-12-31 23:59:59", 19); }, "12/31/9999 11:59:59 PM"},
        {"month 13", [](auto& f) { f.text("2026-13-01 08:00:00", 19); }, "2026-13-01 08:00:00"},
        {"month nought", [](auto& f) { f.text("2026-00-01 08:00:00", 19); }, "2026-00-01 08:00:00"},
        {"day nought", [](auto& f) { f.text("2026-01-00 08:00:00", 19); }, "2026-01-00 08:00:00"},
        {"no such second", [](auto& f) { f.text("2026-01-01 08:00:60", 19); }, "2026-01-01 08:00:60"},
        {"signed day", [](auto& f) { f.text("2026-01-+1 08:00:00", 19); }, "2026-01-+1 08:00:00"},
        {"no such minute", [](auto& f) { f.text("2026-02-03 10:60:00", 19); }, "2026-02-03 10:60:00"},
        {"no such day", [](auto& f) { f.text("2026-02-30 10:00:00", 19); }, "2026-02-30 10:00:00"},
        {"no such hour", [](auto& f) { f.text("2026-02-03 24:00:00", 19); }, "2026-02-03 24:00:00"},
        {"ISO form", [](auto& f) { f.text("2026-02-03T10:00:00", 19); }, "2026-02-03T10:00:00"},
        {"day only", [](auto& f) { f.text("2026-02-03", 10); }, "2026-02-03"},
        {"blob", [](auto& f) { f.blob("ab", 2); }, "ab"},
    };
    // Each case is a column of its own, so a case added to the table is checked without further
    // change.
    const int n = static_cast<int>(std::size(cells));
    QStringList columns;
    for (int c = 0; c < n; ++c) columns << QString::fromLatin1(cells[c].what);
    // Two rows, so that a cell is found by its row as well as its column.
    db::Recordset::Filler f(columns);
    // Row 0 holds each column's own index, which makes a cell taken from the wrong row or column
    // show up.
    for (int c = 0; c < n; ++c) f.integer(c);
    f.endRow();
    // Row 1 holds the cases, in the order of the columns named above; a case that filled no cell
    // or two would shift those after it.
    for (const Cell& c : cells) c.fill(f);
    f.endRow();
    const db::Recordset rs = f.take();
    for (int c = 0; c < n; ++c) {
        EXPECT_EQ(s(valueText(rs, 1, c)), cells[c].want) << cells[c].what;
        // The same cell by the other route, through the value made from it: both must give one
        // text.
        EXPECT_EQ(valueText(rs, 1, c), valueText(rs.value(1, c))) << cells[c].what;
        // With its time always, as a reading's date-time: as the value reads.
        const QDateTime when = db::toDateTime(rs.value(1, c));
        // Differs from valueText at midnight, where the time is kept. A cell that is no date-time
        // falls back to its ordinary text.
        EXPECT_EQ(ui::dateAndTime(rs, 1, c), when.isValid() ? ui::dateAndTime(when) : valueText(rs.value(1, c))) << cells[c].what;
        // Column 1, for instance, must read "1" here and "-42" in the row below.
        EXPECT_EQ(valueText(rs, 0, c), QString::number(c)) << cells[c].what;
    }
    // Out of range, like a NULL.
    for (auto [row, col] : {std::pair{-1, 0}, {2, 0}, {0, -1}, {0, n}})
        EXPECT_EQ(valueText(rs, row, col), QString()) << row << "," << col;
    // A result handed in as values reads its values.
    const db::Recordset given({QStringLiteral("a"), QStringLiteral("b")},
                              {{QDateTime(QDate(2026, 3, 7), QTime(14, 5, 9)), db::Null()}});
    // This recordset was built from ready values and not by a Filler, yet follows the same forms;
    // its null cell reads as an empty text.
    EXPECT_EQ(valueText(given, 0, 0), QStringLiteral("3/7/2026 2:05:09 PM"));
    EXPECT_EQ(valueText(given, 0, 1), QString());
}

} // namespace
