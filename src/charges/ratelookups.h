#pragma once
// The look-ups every charge-entry window makes while it prices, posts or
// cancels a row: a department's AR code, an inventory location's type, the
// patient's rate class, a doctor's rate and fees, and whether an item was
// already posted today.  Each asks the hospital one question on the shared
// connection and keeps nothing.

#include <QString>

namespace charges {

// AR code of a department for an area ("NIC", "ICU", "ERM") and a kind ("1"
// posting, "2" cancellation, "3" receivable posting); empty when none.
QString Get_ARCode(const QString& department, const QString& station, const QString& kind);

// Rate class of a room; empty for a room without one.
QString Get_RoomClassification(const QString& room);

// True when the nurse, told that the item was posted to the admission today,
// answers No to repeating it (the caller then drops the item).
bool Check_ItemPostedToday(const QString& idNum, const QString& itemCode, const QString& department);

// "C" (central supply) or another type of an inventory location; empty when
// the location is unknown.
QString Get_InventoryType(const QString& locationId);

// A doctor's rate in a rate class; 0 when he has none.
double Get_DoctorRate(const QString& doctorCode, const QString& rateClass);

// True when the doctor has a fee in force in the fee table.
bool Check_DoctorBill(const QString& doctorCode);

// Rate class of an out-patient visit; empty when none.
QString Get_OPDClassification(const QString& idNum);

// The rate letter of the services posted to an admission: "A" for an
// unknown admission and for an ordinary out-patient ("O", exactly), "F" for
// a special patient, else the room's class.
QString Get_PatientType(const QString& idNum, const QString& patientType, const QString& room);

// The class a doctor's rate is looked up in: the visit's classification for
// an out-patient visit (a number ending in "B"), else the room's class.
QString DoctorRateClass(const QString& idNum, const QString& room);

} // namespace charges
