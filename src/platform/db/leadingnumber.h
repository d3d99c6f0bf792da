#pragma once
#include <QStringView>

namespace db {

// The leading number of a text: the one rule for every text read as a number,
// whether the database hands it over (a column or an argument sent as text)
// or a window reads it from a box.  Blanks before it are skipped (only
// blanks: a tab or a line break ends the number before it starts), then an
// optional sign, then digits with at most one decimal point; whatever follows
// is ignored.  "12abc" -> 12, " 1/2" -> 1, ".5" -> 0.5, "-2.5" -> -2.5,
// "1.2.3" -> 1.2; "", "abc", "-", "." and "\t5" -> 0.
double leadingNumber(QStringView text);

} // namespace db
