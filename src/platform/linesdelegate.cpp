/*
 * Paints one-line items of a view without asking the style again where their picture and text go.
 * paint hands hovered, edited and style-sheet items to the base delegate, and items that are not
 * plain to the style. For the rest it takes the places from boxesOf, which keeps them in one table
 * shared by the whole program, and draws ground, picture, text and focus frame itself.
 */
#include "platform/linesdelegate.h"
#include "platform/itemtext.h"

#include <QApplication>
#include <QHash>
#include <QPainter>

namespace ui {

namespace {
// Where the style puts an item's picture and text: the same for every item
// of the same size and look (the text's own length does not move them), so
// found once for the program.
struct BoxKey {
    QSize size, decoration;
    int features = 0;
    int decorationPosition = 0;
    int direction = 0;
    const QStyle* style = nullptr;
    bool operator==(const BoxKey& o) const
    {
        return size == o.size && decoration == o.decoration && features == o.features
               && decorationPosition == o.decorationPosition && direction == o.direction && style == o.style;
    }
};
// Has to cover no field that operator== leaves out, or equal keys could hash apart and miss each
// other. A field added to BoxKey belongs in both, and in the key built in boxesOf.
size_t qHash(const BoxKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.size.width(), k.size.height(), k.decoration.width(), k.decoration.height(), k.features,
                      k.decorationPosition, k.direction, quintptr(k.style));
}
struct Boxes {
    QRect picture, text; // from the item's top left
};
// The reference points into the table, so it holds only until a later call adds an entry or clears
// it; paint is done with it before the next item.
const Boxes& boxesOf(const QStyleOptionViewItem& o, const QStyle* style, const QWidget* w)
{
    static auto* kept = new QHash<BoxKey, Boxes>;
    const BoxKey key{o.rect.size(), o.decorationSize, int(o.features), int(o.decorationPosition), int(o.direction), style};
    if (const auto it = kept->constFind(key); it != kept->constEnd())
        return *it;
    // Keeps the table bounded: with 1025 entries held, the next unknown key empties it and starts
    // again at one. Clearing before the insert leaves the returned entry intact.
    if (kept->size() > 1024)
        kept->clear();
    const QPoint origin = o.rect.topLeft();
    Boxes b;
    // Kept relative to the item's corner, so rows of one size share an entry: a text box at (20,
    // 40) in an item at (0, 40) is kept as (20, 0), and serves the item at (0, 60) as (20, 60).
    b.picture = style->subElementRect(QStyle::SE_ItemViewItemDecoration, &o, w).translated(-origin);
    b.text = style->subElementRect(QStyle::SE_ItemViewItemText, &o, w).translated(-origin);
    return *kept->insert(key, b);
}
} // namespace

void KeptLinesDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QWidget* w = option.widget;
    QStyle* style = w ? w->style() : QApplication::style();
    if (itemsPaintedThroughDelegate() || (option.state & (QStyle::State_MouseOver | QStyle::State_Editing))
        || style->inherits("QStyleSheetStyle")) {
        QStyledItemDelegate::paint(p, option, index);
        return;
    }
    QStyleOptionViewItem o = option;
    // Fills in the text, icon and features from the model, which the tests below read.
    initStyleOption(&o, index);
    const auto plain = QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
    // An item with a tick box, for example, carries HasCheckIndicator, which lies outside `plain`,
    // so the style draws it whole.
    if (!(o.features & QStyleOptionViewItem::HasDisplay) || (o.features & ~plain) || o.backgroundBrush.style() != Qt::NoBrush
        || o.textElideMode != Qt::ElideRight || o.text.contains(QLatin1Char('\n'))) {
        style->drawControl(QStyle::CE_ItemViewItem, &o, p, w);
        return;
    }
    const Boxes& boxes = boxesOf(o, style, w);
    // As the style draws an item: its ground, its picture, its text, then
    // its focus frame, inside the item.
    p->save();
    p->setClipRect(o.rect);
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &o, p, w);
    if (o.features & QStyleOptionViewItem::HasDecoration) {
        // Disabled is tested first, so a selected item in a disabled list still gets the disabled
        // picture.
        const QIcon::Mode mode = !(o.state & QStyle::State_Enabled)     ? QIcon::Disabled
                                 : (o.state & QStyle::State_Selected) ? QIcon::Selected
                                                                      : QIcon::Normal;
        o.icon.paint(p, boxes.picture.translated(o.rect.topLeft()), o.decorationAlignment, mode,
                     o.state & QStyle::State_Open ? QIcon::On : QIcon::Off);
    }
    drawItemText(p, o, boxes.text.translated(o.rect.topLeft()), w);
    drawItemFocusFrame(p, o, style, w);
    p->restore();
}

} // namespace ui
