#include "platform/listreading.h"

#include "platform/flexgrid.h"
#include "platform/itemtext.h"
#include "platform/twips.h"

#include <algorithm>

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
    for (int col = 0; col < cols; ++col) {
        const int given = widths[static_cast<size_t>(col)];
        int width = px(given);
        // A hidden column, or one of a pixel, keeps what it is given.
        if (given > 0 && width > 1) {
            for (int row = 0; row < std::min(list.FixedRows(), list.Rows()); ++row)
                width = std::max(width, itemWidthFor(list.cellText(row, col), list.font(), &list) + line);
            // A column an earlier read widened past that is as wide as its
            // texts are now; the others are widened below, where only the
            // texts wider than the column are measured.
            if (!list.isColumnHidden(col) && list.columnWidth(col) > width) {
                const int texts = list.textsWidth(col);
                if ((longest <= 0 || texts <= longest) && px(texts) > width)
                    width = px(texts);
            }
            if (width != px(given)) {
                list.setColWidth(col, twips(width));
                continue;
            }
        }
        list.setColWidth(col, given);
    }
    if (longest > 0)
        list.widenToTexts(longest);
    else
        list.widenToTexts();
}

} // namespace ui
