#pragma once
// The rules of the chart's nursing tabs that do not need a window: which keys
// the vital-sign boxes take and which values they question, the shift of an
// hour, how a note's text and time are written, and the operating-room
// request's start, hour and month tests.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace chart::nursing {

// ---- Vital signs ---------------------------------------------------------------
enum class VitalBox { Systolic, Diastolic, Temperature, RespiratoryRate, PulseRate };

// The characters the vital-sign boxes take: digits, ".", "/" and backspace.
bool vitalKeyPasses(QChar c);
// The size of a reading: the digits its number may have before and after
// the decimal point.
struct ReadingSize {
    int integerDigits = 3;
    int decimals = 1;
};
// Why a reading box's text is no reading, read by the program's one number
// rule; empty when it is one (or when the box holds nothing).  A reading is
// digits with at most one decimal point, blanks around them, of its size and
// above zero: "37..", "abc", "-5" and "1/2" are no numbers ("INVALID
// ENTRY!"), "0", "0.0" and blanks only no reading ("INVALID ENTRY!"),
// "0.0001" or twenty digits too long (the number rule's own words).  None of
// them is stored:
// stored as typed, a reading cut short ("37.." of "37..5") or pasted ("abc")
// would stand in the baby's record as a vital sign.
QString readingRefusal(const QString& text, ReadingSize size = {});
inline bool isReading(const QString& text, ReadingSize size = {}) { return readingRefusal(text, size).isEmpty(); }
// True when the box's value (the leading number of its text, 0 when empty)
// lies outside the plausible range and is to be questioned.  The bounds are
// inclusive: a value equal to a bound passes.  A baby's temperature below
// 37 is questioned too, as the stations have always asked: kept so on purpose.
bool vitalQuestioned(VitalBox box, const QString& text);

// ---- Nurses' notes -------------------------------------------------------------
// The shift offered for a note written at `hour` (0-23): 6 to 14 "6AM-2PM",
// 15 to 22 "2PM-10PM", 23 and 0 to 5 "10PM-6AM".  The hours 14 and 22 count
// to the shift just ended, as the stations have always filed their notes:
// kept so on purpose.
QString shiftOf(int hour);
// A note's text as it is stored: apostrophes become back-quotes, which the
// hospital's other programs read.
QString storedNoteText(const QString& typed);
// A note's date and time as one text: "mm/dd/yyyy hh:mm:ss AM/PM".
QString noteDateTime(const QDate& date, const QTime& time);

// ---- Operating-room requests -----------------------------------------------------
// The hour a new request starts at: the server's hour as "h:00:00 AM/PM".
QString startHourText(const QDateTime& server);
// The whole hours the starting-time list offers, "1:00:00 AM" to "11:00:00 PM"
// (midnight is not among them).
QStringList startHours();
// The start of an operation: `day` at the time `hourText` names (read as
// the database reads it); none when the text is not a time of day.
std::optional<QDateTime> operationStart(const QDate& day, const QString& hourText);
// Where a clicked day lies against the server's month (year and month both
// count: by the month alone last December would be told "next month" in
// January, and a day a year ahead taken for this month).
enum class MonthOf { Earlier, Same, Later };
MonthOf monthOf(const QDate& clicked, const QDate& server);
// The request's summary text, from the name boxes as they stand.
QString requestSummary(const QString& patient, const QString& procedure, const QString& surgeon,
                       const QString& anesthesiologist);
// A doctor's name as the look-ups write it: "LAST ,FIRST".
QString lookedUpDoctorName(const QString& lastName, const QString& firstName);

} // namespace chart::nursing
