#pragma once
// An item view's plain lines (a text of one line, with or without a
// picture, without tick box or ground of its own) drawn as the item delegate
// and the style draw them, the text from its kept layout (keptItemLine): a
// list painted again, or another window's list of the same texts, shapes no
// text.  Any other item is drawn by the item delegate itself.

#include <QStyledItemDelegate>

namespace ui {

class KeptLinesDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace ui
