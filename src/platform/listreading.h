#pragma once
// A list read again where it stands.  A list the nurse reads again mostly
// shows what it showed: its header is left as it stands when it reads the
// same, its rows are replaced where they stand (FlexGrid::setRecordRows and
// setDataRows tell the view only of the cells drawn otherwise), each column
// is given its final width once, and updates are never switched off (that
// repaints the whole list with its frame and scroll bars).  Rows added or
// taken lay the list out on the way out of the read, so that it is painted
// with the rest of the window, not a pass of the event loop later.

#include "platform/flexgrid.h"

#include <optional>
#include <vector>

namespace ui {

// Lays the list out (FlexGrid::layOutIfChanged) when it goes out of scope,
// however the read ends.
class LaidOutOnTheWayOut {
public:
    explicit LaidOutOnTheWayOut(FlexGrid& list) : m_list(list) {}
    ~LaidOutOnTheWayOut();
    LaidOutOnTheWayOut(const LaidOutOnTheWayOut&) = delete;
    LaidOutOnTheWayOut& operator=(const LaidOutOnTheWayOut&) = delete;

private:
    FlexGrid& m_list;
};

// A list's header as laying it out afresh leaves it, kept to tell whether a
// list still stands so: one that does is read again where it stands.
class LaidOutHeader {
public:
    void remember(const FlexGrid& list) { m_header = list.header(); }
    bool standsIn(const FlexGrid& list) const { return m_header && list.header() == *m_header; }

private:
    std::optional<FlexGrid::Header> m_header;
};

// Whether `list` shows one blank row under its header, as laying it out
// leaves it.
bool showsOneBlankRow(const FlexGrid& list);

// Gives column c of `list` the width widths[c] (twips; 0 or less hides it),
// widened where it is shown to its header (the fixed rows' texts), then to
// the texts of every row where they need more and, with `longest`, no more
// than `longest` twips: the widths a list laid out afresh and then widened
// to its header and its texts has.  Each column is set once, to its final
// width: a column that comes out as wide as it stands is left alone.
void setWidthsWidened(FlexGrid& list, const std::vector<int>& widths, int longest = 0);

} // namespace ui
