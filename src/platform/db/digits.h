#pragma once
// Fixed-width decimal numbers written straight into a text being built (a
// date, a time), for the texts made for every row of a list, where the
// locale's formatter is slow.

namespace db {

// Writes `value` (0 or more) as exactly `digits` decimal digits, zeros in
// front, from `out` on.
inline void putDigits(char16_t* out, int value, int digits)
{
    for (int i = digits - 1; i >= 0; --i, value /= 10)
        out[i] = char16_t(u'0' + value % 10);
}

} // namespace db
