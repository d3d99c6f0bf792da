#pragma once
// The nurse's record in the embedded hospital: vital signs, nurses' notes
// and the operating room's schedule.  The list statements are built here so
// that the bodies and the records benchmark run the very same text.

#include "hospitaldb/procedures_patients.h"

#include <QDate>

namespace hospitaldb {

// Nurse_GetNotes: the admission's notes, newest first (date and time, shift,
// author's name, author's user ID, note number).
NativeStatement notesListStatement(const QString& idNum);

// sp_Get_ORSCHEDULE: the appointments of one day, room by room.
NativeStatement orScheduleStatement(const QDate& day);

// Demo rows: vital signs and notes of the demo admissions, operating rooms,
// the scheduler's day and a week of bookings with a few requests.
void loadNursingDemoData(db::Connection& c);

// For benchmarks: `notes` notes and `readings` vital signs on one admission,
// and `bookings` appointments spread over the week from `firstDay`.
void generateLargeNursingRows(db::Connection& c, const QString& idNum, int notes, int readings, int bookings,
                              const QDate& firstDay);

} // namespace hospitaldb
