#include "platform/listreading.h"

#include "platform/flexgrid.h"
#include "platform/itemtext.h"
#include "platform/twips.h"

#include <algorithm>
#include <limits>

namespace ui {

LaidOutOnTheWayOut::~LaidOutOnTheWayOut() { m_list.layOutIfChanged(); }

bool showsOneBlankRow(const FlexGrid& list)
{
    if (list.Rows() != list.FixedRows() + 1)
        return false;
    for (int col = 0; col < list.Cols(); ++col)
        if (!list.TextMatrix(list.FixedRows(), col).isEmpty())
            return false;
    return true;
}

void setWidthsWidened(FlexGrid& list, const std::vector<int>& widths, int longest)
{
    const int line = list.showGrid() ? 1 : 0;
    const int cols = std::min<int>(list.Cols(), static_cast<int>(widths.size()));
    const int upTo = longest > 0 ? longest : std::numeric_limits<int>::max();
    for (int col = 0; col < cols; ++col) {
        const int given = widths[static_cast<size_t>(col)];
        int width = px(given);
        // A hidden column, or one of a pixel, keeps what it is given; the
        // others take their header's width, then their texts' where those
        // need more (each column's texts are gone over once, for its final
        // width, whatever width an earlier read left it).
        if (given > 0 && width > 1) {
            for (int row = 0; row < std::min(list.FixedRows(), list.Rows()); ++row)
                width = std::max(width, itemWidthFor(list.cellText(row, col), list.font(), &list) + line);
            width = list.widenedWidth(col, width, upTo);
            if (width != px(given)) {
                list.setColWidth(col, twips(width));
                continue;
            }
        }
        list.setColWidth(col, given);
    }
    // The columns past those given widths.
    list.widenToTexts(upTo, cols);
}

} // namespace ui
