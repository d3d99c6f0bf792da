#pragma once
// Results at scale, for the results benchmark.

#include "platform/db/connection.h"

#include <QString>

namespace hospitaldb {

// Gives admission `adm` (already in the hospital) `xray`, `ultrasound` and
// `ct` radiology results, `lab` laboratory results over `labDays` days in the
// eight coloured sections, and `heart` heart-station results, every one on a
// resulted request line, none dated after now.
void generateLargeResultRows(db::Connection& c, const QString& adm, int xray, int ultrasound, int ct, int lab, int labDays,
                             int heart);

} // namespace hospitaldb
