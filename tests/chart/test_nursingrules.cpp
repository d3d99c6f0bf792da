// The nursing tabs' rules that need no window.

#include "chart/nursing/nursingrules.h"

#include <gtest/gtest.h>

namespace {

using namespace chart::nursing;

// Each box is tried on both edges of its range and just outside them: systolic 70 and 200 pass, 69
// and 201 are questioned. Respiratory rate is the odd one, with only an upper limit tried here; 0
// and an empty box pass, while the other boxes question an empty one. Text that is no plain
// number, such as "120/80" or "37.2.1", is let through.
TEST(NursingRules, VitalSignValuesQuestionedOutsideInclusiveRanges)
{
    struct Case {
        VitalBox box;
        const char* text;
        bool questioned;
    };
    const Case cases[] = {
        {VitalBox::Systolic, "70", false},      {VitalBox::Systolic, "200", false},     {VitalBox::Systolic, "69", true},
        {VitalBox::Systolic, "201", true},      {VitalBox::Systolic, "", true},         {VitalBox::Systolic, "120/80", false},
        {VitalBox::Diastolic, "50", false},     {VitalBox::Diastolic, "150", false},    {VitalBox::Diastolic, "49", true},
        {VitalBox::Diastolic, "151", true},     {VitalBox::Diastolic, "", true},
        // Below 37 degrees is questioned, as the hospital has it.
        {VitalBox::Temperature, "37", false},   {VitalBox::Temperature, "42", false},   {VitalBox::Temperature, "36.9", true},
        {VitalBox::Temperature, "42.1", true},  {VitalBox::Temperature, "", true},      {VitalBox::Temperature, "37.2.1", false},
        {VitalBox::PulseRate, "50", false},     {VitalBox::PulseRate, "110", false},    {VitalBox::PulseRate, "49", true},
        {VitalBox::PulseRate, "111", true},     {VitalBox::PulseRate, "", true},
        {VitalBox::RespiratoryRate, "100", false}, {VitalBox::RespiratoryRate, "101", true},
        {VitalBox::RespiratoryRate, "", false}, {VitalBox::RespiratoryRate, "0", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vitalQuestioned(c.box, QString::fromLatin1(c.text)), c.questioned)
            << static_cast<int>(c.box) << " '" << c.text << "'";
}

// The refused set holds U+0663, which QChar::isDigit would accept, so the filter has to compare
// with the characters 0 to 9 themselves. Failures print the character's number because backspace
// would not be readable.
TEST(NursingRules, VitalSignBoxesTakeDigitsPointSlashAndBackspace)
{
    for (QChar c : QStringLiteral("0123456789./\b"))
        EXPECT_TRUE(vitalKeyPasses(c)) << int(c.unicode());
    // Digits of other scripts are no digits 0 to 9.
    for (QChar c : QStringLiteral("a-+ ',C\u0663\u00B2"))
        EXPECT_FALSE(vitalKeyPasses(c)) << int(c.unicode());
}

// Only the whole hour counts, so 14:59 still gives "6AM-2PM" although that label ends at two. The
// night shift wraps round midnight: 23, 0 and 5 belong together, which a single from-to comparison
// would miss.
TEST(NursingRules, ShiftOfTheServerHour)
{
    // 14:xx is still the morning shift and 22:xx the afternoon one.
    const std::pair<int, const char*> cases[] = {{22, "2PM-10PM"}, {23, "10PM-6AM"}, {0, "10PM-6AM"}, {5, "10PM-6AM"},
                                                 {6, "6AM-2PM"},   {14, "6AM-2PM"},  {15, "2PM-10PM"}};
    for (const auto& [hour, shift] : cases)
        EXPECT_EQ(shiftOf(hour), QLatin1String(shift)) << hour;
}

TEST(NursingRules, NoteTextAndTimeAsStored)
{
    // Apostrophes are stored as backticks; the comma and the digits stay as typed.
    EXPECT_EQ(storedNoteText(QStringLiteral("Mother's milk, baby's 2nd feed")), QStringLiteral("Mother`s milk, baby`s 2nd feed"));
    // Month comes first and the clock has twelve hours with two digits, so 21:05 becomes 09:05:00
    // PM.
    EXPECT_EQ(noteDateTime(QDate(2013, 3, 14), QTime(21, 5)), QStringLiteral("03/14/2013 09:05:00 PM"));
}

TEST(NursingRules, OperationHoursAndStart)
{
    // Minutes are cut off, not rounded: 14:35 gives two o'clock and 23:40 stays on eleven instead
    // of moving to the next day.
    const std::pair<QTime, const char*> presets[] = {{QTime(14, 35), "2:00:00 PM"}, {QTime(23, 40), "11:00:00 PM"},
                                                     {QTime(0, 15), "12:00:00 AM"}, {QTime(12, 5), "12:00:00 PM"}};
    for (const auto& [t, text] : presets)
        EXPECT_EQ(startHourText(QDateTime(QDate(2026, 11, 20), t)), QLatin1String(text));
    // Entry i stands for hour i + 1, so index 11 is noon. Midnight is not among the 23 entries,
    // though startHourText can return it and operationStart reads it.
    const QStringList hours = startHours();
    ASSERT_EQ(hours.size(), 23);
    EXPECT_EQ(hours.first(), QStringLiteral("1:00:00 AM"));
    EXPECT_EQ(hours[11], QStringLiteral("12:00:00 PM"));
    EXPECT_EQ(hours.last(), QStringLiteral("11:00:00 PM"));

    const QDate day(2026, 11, 21);
    EXPECT_EQ(operationStart(day, QStringLiteral("2:00:00 PM")), QDateTime(day, QTime(14, 0)));
    EXPECT_EQ(operationStart(day, QStringLiteral("12:00:00 AM")), QDateTime(day, QTime(0, 0)));
    // A 24-hour time with blanks around it is read too; text that is no time gives an empty
    // optional, not midnight.
    EXPECT_EQ(operationStart(day, QStringLiteral(" 14:30 ")), QDateTime(day, QTime(14, 30)));
    EXPECT_FALSE(operationStart(day, QStringLiteral("after lunch")).has_value());
    EXPECT_FALSE(operationStart(day, QString()).has_value());
}

// Comparing month numbers alone would call December 2026 later than January 2027, since 12 is
// above 1. The day within the month plays no part.
TEST(NursingRules, MonthOfAClickedDayCountsTheYear)
{
    const QDate server(2027, 1, 15);
    EXPECT_EQ(monthOf(QDate(2026, 12, 30), server), MonthOf::Earlier); // December before January
    EXPECT_EQ(monthOf(QDate(2026, 1, 20), server), MonthOf::Earlier);  // same month, a year before
    EXPECT_EQ(monthOf(QDate(2028, 1, 3), server), MonthOf::Later);
    EXPECT_EQ(monthOf(QDate(2027, 2, 1), server), MonthOf::Later);
    EXPECT_EQ(monthOf(QDate(2027, 1, 31), server), MonthOf::Same);
}

TEST(NursingRules, RequestSummaryAndDoctorNames)
{
    // An empty name still leaves its label and the blank after it at the end of the text.
    EXPECT_EQ(requestSummary(QStringLiteral("DELA ROSA ,BABY BOY"), QStringLiteral("PDA LIGATION"), QStringLiteral("PANGILINAN ,ARTURO"),
                             QString()),
              QStringLiteral("Patient Name :DELA ROSA ,BABY BOY Procedure :PDA LIGATION Surgeon:PANGILINAN ,ARTURO Anesthesiologist : "));
    EXPECT_EQ(lookedUpDoctorName(QStringLiteral(" PANGILINAN  "), QStringLiteral(" ARTURO ")), QStringLiteral("PANGILINAN ,ARTURO"));
}

} // namespace
