#pragma once
#include <QString>

namespace db {

// A number's plain text, the one rule for every number that becomes text
// (a cell, a box, a report field): "5", "-2.5", "0.5", "100000",
// "1000000000000000", "0.0000001"; at most 15 significant digits and never
// the exponent form, so that a text read back by its leading number
// (leadingNumber) is the number itself.
QString numberText(double v);

} // namespace db
