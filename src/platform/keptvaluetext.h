#pragma once
// A result's values as text for a list filled again: a cell whose value
// reads as the text it shows keeps that text (shared, not made again), so a
// list reloaded with the same rows makes and frees few texts.

#include "platform/valuetext.h"

namespace ui {

// valueText(rs, row, column), which is `shown` itself when the two read the same.
QString valueText(const db::Recordset& rs, int row, int column, const QString& shown);

} // namespace ui
