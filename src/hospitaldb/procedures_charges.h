#pragma once
// Charge posting in the embedded hospital: the list of an admission's posted
// charges as SQL (the body of List_All_NURCharges builds it here, and the
// charges benchmark runs the very same text on the engine), the demo rows and
// the large catalogue of the benchmark.

#include "hospitaldb/procedures_patients.h"

namespace hospitaldb {

// Every posted line of admission `idNum` at `station`: service lines of the
// bill (in-patient or out-patient bill by the number) and stock-card issues.
NativeStatement chargeListStatement(const QString& idNum, const QString& station);

// Charging departments, AR codes, locations, station stock, services by rate
// class, doctors' fees and rates, markup, oxygen tanks and a few posted
// charges (loaded with the demo hospital).
void loadChargesDemoData(db::Connection& c);

// A large catalogue: `stockItems` stock rows spread over five locations,
// `services` services, and `postedCharges` charges posted to admission
// `idNum` at the station (half services, half stock issues).
void generateLargeCharges(db::Connection& c, int stockItems, int services, int postedCharges, const QString& idNum);

} // namespace hospitaldb
