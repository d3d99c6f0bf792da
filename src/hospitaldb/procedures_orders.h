#pragma once
// Exam requests in the embedded hospital: the catalogues the chart's exam
// lists show (laboratory, x-ray, ultrasound and the other departments' exams,
// priced by rate class), laboratory profiles and specimens, the station's
// report list, and the large catalogues of the benchmark.

#include "platform/db/connection.h"

namespace hospitaldb {

// The demo hospital's catalogues and a few requests the checks find.
void loadOrdersDemoData(db::Connection& c);

// Large catalogues: `lab` laboratory exams (a fifth of them common, with
// profiles), `xray` and `ultra` exams (half common), and `other` exams spread
// over the seven pick-list departments.
void generateLargeOrders(db::Connection& c, int lab, int xray, int ultra, int other);

} // namespace hospitaldb
