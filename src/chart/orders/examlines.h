#pragma once
// The exam list line: one catalogue item as a line of text in the exam check
// lists, its data at fixed character positions (counted from 1).
//
//   standard (x-ray, ultrasound, the seven department catalogues)
//     1-50  description D, padded      51-52 department code
//     53    blank                      54-57 code, right-aligned
//   laboratory
//     1-50  D                          51-52 "LB"
//     53-55 section code, left         56-59 code, right-aligned
//   other departments
//     the item name, 30 blanks, the two-letter department code
//
// D is the stored description with its first character upper-cased and its
// characters 2 to 45 lower-cased, trimmed (at most 45 characters), so the
// department code always stands in characters 51-52.

#include <QString>

namespace chart::examline {

// The description part D (not padded).
QString description(const QString& stored);
// A line of the standard layout for department `dept`.
QString standard(const QString& description, const QString& dept, const QString& code);
// A line of the laboratory layout.
QString laboratory(const QString& description, const QString& section, const QString& code);
// A line of the other-departments layout.
QString otherDepartment(const QString& itemName, const QString& revenueID);

// Whether the layouts can hold a catalogue row: a code of one to four
// characters, a laboratory section of at most three (a blank one included).
// A longer one would be read back, from its last characters, as another
// exam or section: the row is not listed, so that no request is ever sent
// for an exam the nurse did not tick.
bool holdsCode(const QString& code);
bool holdsSection(const QString& section);
// Whether an other department's code, trimmed, is of at most two
// characters: the dispatcher reads the department from the line's last two,
// so a longer code would send the request to another department.
bool holdsDepartment(const QString& revenueID);

// ---- Readers ----
// Characters 1-45, trimmed.
QString descriptionOf(const QString& line);
// Characters 51-52, trimmed.
QString departmentOf(const QString& line);
// Laboratory characters 53-55, trimmed.
QString sectionOf(const QString& line);
// Laboratory characters 56-59, trimmed.
QString laboratoryCodeOf(const QString& line);
// Standard characters 54-57, trimmed.
QString codeOf(const QString& line);
// The last four characters, trimmed: what the status checks take.
QString lastFour(const QString& line);
// The department of an other-departments line: its last two characters.
QString otherDepartmentOf(const QString& line);

} // namespace chart::examline
