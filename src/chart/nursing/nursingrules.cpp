/*
 * Holds the nursing tabs' rules as free functions that keep no state and open no window. A vital
 * sign can be tested in three steps: vitalKeyPasses for a single character, readingRefusal for the
 * whole text, and vitalQuestioned for a value that is well formed but unlikely. The remaining
 * functions turn hours, dates and names into the texts used for notes and operating-room requests,
 * or read such a text back into a time.
 */
#include "chart/nursing/nursingrules.h"
#include "core/format.h"
#include "platform/db/dialect.h"
#include "platform/entrygrid.h"

#include <QStringList>

namespace chart::nursing {

// Judges one character without its neighbours, so text made of passing keys may still be no
// reading: "120/80" passes key by key and is refused by readingRefusal.
bool vitalKeyPasses(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') || c == QLatin1Char('/') || c == QLatin1Char('\b');
}

QString readingRefusal(const QString& text, ReadingSize size)
{
    // An empty box gives no refusal, so isReading is true for it as well; a caller that needs a
    // value must test for emptiness itself.
    if (text.isEmpty())
        return QString();
    const QString invalid = QStringLiteral("INVALID ENTRY!");
    // Blanks only (pasted) are no reading: stored, they would stand in the
    // baby's record as his height or pulse, over the one before.
    const QString t = text.trimmed();
    if (t.isEmpty())
        return invalid;
    // Digits and one point only: the number rule's fractions ("1/2") and
    // groups ("1,500") are no readings.
    for (const QChar c : t)
        if (!(c.unicode() >= '0' && c.unicode() <= '9') && c != QLatin1Char('.'))
            return invalid;
    // The loop lets any number of points through, so "37.." is left to the number rule. With the
    // default size, "120.5" fits: three digits before the point and one after.
    const ui::EntryGridDescription::NumberColumn column(size.integerDigits, size.decimals, false, invalid);
    const QString refusal = ui::numberRefusal(t, column);
    if (!refusal.isEmpty())
        return refusal;
    // A reading of nothing at all is no reading.
    return ui::readNumberEntry(t, column).value > 0 ? QString() : invalid;
}

bool vitalQuestioned(VitalBox box, const QString& text)
{
    // An empty box counts as 0 and is therefore questioned, except for the respiratory rate, which
    // has an upper bound only.
    const double v = core::fmt::Val(text);
    switch (box) {
    case VitalBox::Systolic: return v < 70 || v > 200;
    case VitalBox::Diastolic: return v < 50 || v > 150;
    case VitalBox::Temperature: return v < 37 || v > 42;
    case VitalBox::RespiratoryRate: return v > 100;
    case VitalBox::PulseRate: return v < 50 || v > 110;
    }
    return false;
}

QString shiftOf(int hour)
{
    if (hour >= 6 && hour <= 14)
        return QStringLiteral("6AM-2PM");
    if (hour >= 15 && hour <= 22)
        return QStringLiteral("2PM-10PM");
    // Takes the hours on both sides of midnight, 23 and 0 to 5, which no single range test could
    // cover.
    return QStringLiteral("10PM-6AM");
}

QString storedNoteText(const QString& typed)
{
    QString s = typed;
    return s.replace(QLatin1Char('\''), QLatin1Char('`'));
}

QString noteDateTime(const QDate& date, const QTime& time) { return core::fmt::date12(QDateTime(date, time)); }

namespace {
QString hourText(int hour)
{
    // Hours 0 and 12 both leave remainder 0 and are written as 12: 0 gives "12:00:00 AM", 12 gives
    // "12:00:00 PM" and 13 gives "1:00:00 PM".
    const int h = hour % 12 == 0 ? 12 : hour % 12;
    return QStringLiteral("%1:00:00 %2").arg(h).arg(hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}
} // namespace

QString startHourText(const QDateTime& server) { return hourText(server.time().hour()); }

QStringList startHours()
{
    QStringList out;
    for (int h = 1; h <= 23; ++h)
        out << hourText(h);
    return out;
}

std::optional<QDateTime> operationStart(const QDate& day, const QString& hourText)
{
    const QString t = hourText.trimmed();
    // Tested first, since a blank text would leave the parser below with the fixed date alone.
    // That date only completes the text; the result takes its day from `day`.
    if (t.isEmpty() || !day.isValid())
        return std::nullopt;
    // The time alone, read by the rule the database reads dates with.
    const QDateTime d = db::parseDateText(QStringLiteral("01/01/2000 ") + t);
    if (!d.isValid())
        return std::nullopt;
    return QDateTime(day, d.time());
}

MonthOf monthOf(const QDate& clicked, const QDate& server)
{
    // Counts months across years so that neighbouring months differ by 1: December 2023 is 24288
    // and January 2024 is 24289.
    const int a = clicked.year() * 12 + clicked.month();
    const int b = server.year() * 12 + server.month();
    return a < b ? MonthOf::Earlier : (a > b ? MonthOf::Later : MonthOf::Same);
}

QString requestSummary(const QString& patient, const QString& procedure, const QString& surgeon,
                       const QString& anesthesiologist)
{
    return QStringLiteral("Patient Name :") + patient + QStringLiteral(" Procedure :") + procedure + QStringLiteral(" Surgeon:") +
           surgeon + QStringLiteral(" Anesthesiologist :") + anesthesiologist + QStringLiteral(" ");
}

QString lookedUpDoctorName(const QString& lastName, const QString& firstName)
{
    // Each part is trimmed but the separator is always written: "Lee " and " Ann" give "Lee ,Ann",
    // and two blank names give " ,".
    return lastName.trimmed() + QStringLiteral(" ,") + firstName.trimmed();
}

} // namespace chart::nursing
