#include "platform/drawingstyle.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCommonStyle>
#include <QGroupBox>
#include <QHash>
#include <QTabBar>
#include <QCache>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QRegion>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QStyleOptionSlider>
#include <QTabWidget>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace ui {

namespace {
bool drawnAfresh = false;
bool captionsBySheet = false;
// A captioned group box's caption colour, and its font's family and
// weight, taken over the box's own font when it is drawn (setCaption).
constexpr char kCaptionColour[] = "nurseCaptionColour";
constexpr char kCaptionFamily[] = "nurseCaptionFamily";
constexpr char kCaptionBold[] = "nurseCaptionBold";

QFont captionFont(const QWidget* box)
{
    QFont font = box->font();
    const QString family = box->property(kCaptionFamily).toString();
    if (!family.isEmpty())
        font.setFamily(family);
    if (box->property(kCaptionBold).toBool())
        font.setBold(true);
    return font;
}

// The application's style, with some of its drawings made faster.
//
// Scroll bars, each look kept: a bar painted again as it was (the window
// shown again, its tab chosen again, the list reloaded to the same length)
// is copied from its last drawing instead of drawn afresh, as the styles keep
// their own pictures.  Only an opaque drawing is kept, so the copy gives the
// very same pixels.
//
// Line edits' panels, each look kept: the style draws a box's frame as a
// rounded outline, smoothed, which costs it more than all the box's text.  A
// panel is drawn once into a picture of its own and copied from there; the
// smoothed corners blend with what lies beneath exactly as they would have
// when drawn there.
//
// A tab widget's frame, drawn in bands a few lines high: the painter hands
// any fill taller than about a hundred lines to its pool of threads, which
// for the frame's one-pixel sides costs ten times the drawing itself.  Each
// band is the same drawing clipped, so the pixels are the same.  Each look is
// kept: its opaque lines are copied from there, a few at a time.
//
// A group box's or a list's frame, each look kept (keptFrame): the style
// draws the group box's from pieces of a small picture, its tall sides going
// to the painter's threads, and strokes the list's outline as a path.  The
// drawing on a clear ground laid over what lies beneath gives the same
// pixels; only its strips that are not clear are laid.
//
// An item's text on a single line, its layout kept for its font (keptText):
// the painter lays out and shapes a text each time it draws one in a
// rectangle; the kept layout is placed in the rectangle as the painter
// places it and drawn line by line as it draws it.
//
// A tab widget lays itself out again and repaints the whole of itself, its
// current page with all that is on it, at every layout request that reaches
// it, and one does whenever a label on a page takes another text (the label
// asks its page to lay out again, and the page its parents).  Where it puts
// its tab bar, its pages and its corner widgets follows from their size
// hints alone (and from its own size, whose change it handles as it comes):
// a request that changes none of them is taken before it reaches the tab
// widget, which only tells its parent that its size hints may have changed,
// as it would have; the page has laid itself out already and shows the new
// text by repainting the label alone.
class TabsKeptStill : public QObject {
public:
    using QObject::QObject;
    void watch(QTabWidget* tabs)
    {
        tabs->installEventFilter(this);
        connect(tabs, &QObject::destroyed, this, &TabsKeptStill::forget, Qt::UniqueConnection);
    }
    void forget(QObject* tabs) { m_hints.remove(tabs); }
    void unwatch(QTabWidget* tabs)
    {
        tabs->removeEventFilter(this);
        disconnect(tabs, &QObject::destroyed, this, &TabsKeptStill::forget);
        m_hints.remove(tabs);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::LayoutRequest && e->type() != QEvent::Show)
            return false;
        auto* tabs = qobject_cast<QTabWidget*>(watched);
        if (!tabs)
            return false;
        if (e->type() == QEvent::Show) {
            // Shown, it lays itself out for the hints it has now.
            m_hints.remove(tabs);
            return false;
        }
        auto hint = [tabs](const QWidget* w) { return w && w->isVisibleTo(tabs) ? w->sizeHint() : QSize(-2, -2); };
        const std::array<QSize, 3> now{hint(tabs->tabBar()), hint(tabs->cornerWidget(Qt::TopLeftCorner)),
                                       hint(tabs->cornerWidget(Qt::TopRightCorner))};
        auto it = m_hints.find(tabs);
        const bool same = tabs->isVisible() && it != m_hints.end() && *it == now;
        m_hints.insert(tabs, now);
        if (same)
            tabs->updateGeometry();
        return same;
    }

private:
    QHash<QObject*, std::array<QSize, 3>> m_hints;
};

// A grid, or a check list, looks the same in an active and an inactive
// window, its selection in the active highlight always, as the grid and the
// list box they stand for show their highlight always: its palette's
// inactive colours are its active ones, copied again whenever its palette
// changes (a colour set on it, or on a window or frame it lies in), and its
// viewport and scroll bars inherit them.  Each time a window is activated or
// deactivated, as it is when any dialog opens over it and closes, Qt
// repaints every widget of it whose two palettes differ, and an item view
// its whole viewport besides: a list, which would look the same, is spared
// being painted whole twice (the news still goes on to what lies on its
// viewport).
class SameWhenInactive : public QObject {
public:
    using QObject::QObject;
    void watch(QAbstractScrollArea* grid)
    {
        copyActive(grid);
        grid->installEventFilter(this);
        grid->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::PaletteChange:
            if (qobject_cast<QAbstractScrollArea*>(watched))
                copyActive(static_cast<QWidget*>(watched));
            return false;
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate: {
            auto* viewport = qobject_cast<QWidget*>(watched);
            if (!viewport || qobject_cast<QAbstractScrollArea*>(watched))
                return false;
            for (QObject* child : viewport->children())
                if (auto* w = qobject_cast<QWidget*>(child); w && w->isVisible() && !w->isWindow())
                    QCoreApplication::sendEvent(w, e);
            return true;
        }
        default:
            return false;
        }
    }

private:
    static void copyActive(QWidget* w)
    {
        QPalette p = w->palette();
        if (p.isEqual(QPalette::Active, QPalette::Inactive))
            return;
        for (int r = 0; r < QPalette::NColorRoles; ++r) {
            const auto role = static_cast<QPalette::ColorRole>(r);
            p.setBrush(QPalette::Inactive, role, p.brush(QPalette::Active, role));
        }
        w->setPalette(p);
    }
};

class DrawingStyle : public QProxyStyle {
public:
    explicit DrawingStyle(QStyle* base) : QProxyStyle(base), m_tabs(new TabsKeptStill(this)), m_grids(new SameWhenInactive(this)) {}

    void polish(QWidget* widget) override
    {
        QProxyStyle::polish(widget);
        if (auto* tabs = qobject_cast<QTabWidget*>(widget))
            m_tabs->watch(tabs);
    }
    // A grid or a check list looks the same in an inactive window.
    void keepLookWhenInactive(QAbstractScrollArea* list) { m_grids->watch(list); }

    void unpolish(QWidget* widget) override
    {
        if (auto* tabs = qobject_cast<QTabWidget*>(widget))
            m_tabs->unwatch(tabs);
        QProxyStyle::unpolish(widget);
    }
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

    void drawPrimitive(PrimitiveElement pe, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override
    {
        if (pe == PE_PanelLineEdit) {
            if (drawnAfresh)
                QApplication::style()->drawPrimitive(pe, option, painter, widget);
            else if (!keptPanel(option, painter, widget))
                QProxyStyle::drawPrimitive(pe, option, painter, widget);
            return;
        }
        if (pe == PE_FrameGroupBox || (pe == PE_Frame && qobject_cast<const QAbstractScrollArea*>(widget))) {
            if (drawnAfresh)
                QApplication::style()->drawPrimitive(pe, option, painter, widget);
            else if (!keptFrame(pe, option, painter, widget))
                QProxyStyle::drawPrimitive(pe, option, painter, widget);
            return;
        }
        if (pe != PE_FrameTabWidget) {
            QProxyStyle::drawPrimitive(pe, option, painter, widget);
            return;
        }
        if (drawnAfresh) {
            QApplication::style()->drawPrimitive(pe, option, painter, widget);
            return;
        }
        // A margin around the frame for any shadow the style draws outside it.
        const QRect whole = option->rect.adjusted(-2, -2, 2, 2);
        if (!keptTabFrame(whole, option, painter, widget))
            drawInBands(whole, pe, option, painter, widget);
    }

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal, bool enabled,
                      const QString& text, QPalette::ColorRole textRole) const override
    {
        if (drawnAfresh) {
            QApplication::style()->drawItemText(painter, rect, flags, pal, enabled, text, textRole);
            return;
        }
        const KeptText* kept = enabled && !text.isEmpty() ? keptText(painter, flags, text, rect.size()) : nullptr;
        if (!kept) {
            QProxyStyle::drawItemText(painter, rect, flags, pal, enabled, text, textRole);
            return;
        }
        // The pen the styles give an enabled item's text, then the text as
        // the painter lays out a text in a rectangle: its lines from the top
        // (each on a whole pixel), the block aligned in the rectangle, each
        // line across it, clipped to it when it does not fit.
        const QPen saved = painter->pen();
        if (textRole != QPalette::NoRole)
            painter->setPen(QPen(pal.brush(textRole), saved.widthF()));
        if (painter->pen().style() != Qt::NoPen) {
            const QRectF r(rect);
            const int a = int(QStyle::visualAlignment(Qt::LeftToRight, Qt::Alignment(flags)));
            qreal yoff = 0, xoff = 0;
            if (a & Qt::AlignBottom)
                yoff = r.height() - kept->height;
            else if (a & Qt::AlignVCenter)
                yoff = (r.height() - kept->height) / 2;
            if (a & Qt::AlignRight)
                xoff = r.width() - kept->width;
            else if (a & Qt::AlignHCenter)
                xoff = (r.width() - kept->width) / 2;
            const bool clip = !(flags & Qt::TextDontClip) && !r.contains(QRectF(r.x() + xoff, r.y() + yoff, kept->width, kept->height));
            if (clip) {
                painter->save();
                painter->setClipRect(r, Qt::IntersectClip);
            }
            for (int i = 0; i < kept->layout.lineCount(); ++i) {
                const QTextLine line = kept->layout.lineAt(i);
                const qreal advance = line.horizontalAdvance();
                qreal x = 0;
                if (a & Qt::AlignRight)
                    x = r.width() - advance;
                else if (a & Qt::AlignHCenter)
                    x = (r.width() - advance) / 2;
                line.draw(painter, QPointF(r.x() + x, r.y() + yoff));
            }
            if (clip)
                painter->restore();
        }
        painter->setPen(saved);
    }

    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex* option, SubControl sc,
                         const QWidget* widget) const override
    {
        if (const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
            cc == CC_GroupBox && box && widget && widget->property(kCaptionColour).isValid()) {
            QStyleOptionGroupBox captioned(*box);
            captioned.fontMetrics = QFontMetrics(captionFont(widget), const_cast<QWidget*>(widget));
            return QProxyStyle::subControlRect(cc, &captioned, sc, widget);
        }
        return QProxyStyle::subControlRect(cc, option, sc, widget);
    }

    // A captioned group box as a style sheet giving its caption a colour
    // and a font draws it: its frame, with the caption's place left out of
    // it, then the caption centred in its place, both placed by the
    // caption's font.
    void drawCaptioned(const QStyleOptionGroupBox& box, QPainter* painter, const QWidget* widget) const
    {
        const QFont font = captionFont(widget);
        QStyleOptionGroupBox o(box);
        o.fontMetrics = QFontMetrics(font, const_cast<QWidget*>(widget));
        QRect caption;
        const bool titled = (o.subControls & SC_GroupBoxCheckBox) || !o.text.isEmpty();
        if (titled) {
            caption = subControlRect(CC_GroupBox, &o, SC_GroupBoxLabel, widget);
            // A style sheet widens the caption's place to what the common
            // style gives it (the text and a blank) where that is more.
            static QPointer<QCommonStyle> common;
            if (!common) {
                common = new QCommonStyle;
                common->setParent(qApp);
            }
            caption.setSize(caption.size().expandedTo(common->subControlRect(CC_GroupBox, &o, SC_GroupBoxLabel, widget).size()));
            painter->save();
            painter->setClipRegion(QRegion(o.rect) - caption);
        }
        QStyleOptionFrame frame;
        frame.QStyleOption::operator=(o);
        frame.features = o.features;
        frame.lineWidth = o.lineWidth;
        frame.midLineWidth = o.midLineWidth;
        frame.rect = subControlRect(CC_GroupBox, &o, SC_GroupBoxFrame, widget);
        drawPrimitive(PE_FrameGroupBox, &frame, painter, widget);
        if (titled)
            painter->restore();
        if (o.text.isEmpty())
            return;
        int alignment = int(Qt::AlignCenter | Qt::TextShowMnemonic);
        if (!styleHint(SH_UnderlineShortcut, &o, widget))
            alignment |= Qt::TextHideMnemonic;
        QPalette palette = o.palette;
        palette.setColor(QPalette::WindowText, widget->property(kCaptionColour).value<QColor>());
        const QFont saved = painter->font();
        painter->setFont(font);
        drawItemText(painter, caption, alignment, palette, o.state & State_Enabled, o.text, QPalette::WindowText);
        painter->setFont(saved);
    }

    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        if (const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
            cc == CC_GroupBox && box && widget && widget->property(kCaptionColour).isValid()) {
            drawCaptioned(*box, painter, widget);
            return;
        }
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (cc == CC_ScrollBar && drawnAfresh) {
            // The application's style itself, to compare against.
            QApplication::style()->drawComplexControl(cc, option, painter, widget);
            return;
        }
        if (cc != CC_ScrollBar || !bar || !keepable(*bar, painter, widget)) {
            QProxyStyle::drawComplexControl(cc, option, painter, widget);
            return;
        }
        const qreal ratio = painter->device()->devicePixelRatio();
        const QByteArray key = keyOf(*bar, ratio, painter->renderHints());
        if (const QImage* kept = m_kept.object(key)) {
            painter->drawImage(bar->rect.topLeft(), *kept);
            return;
        }
        QImage drawn = drawnApart(bar->rect, painter, [&](QPainter* p) { QProxyStyle::drawComplexControl(cc, option, p, widget); });
        if (!opaque(drawn)) {
            QProxyStyle::drawComplexControl(cc, option, painter, widget);
            return;
        }
        // Opaque: the same bytes without alpha, which the painter copies
        // line by line instead of blending.
        drawn.convertTo(QImage::Format_RGB32);
        painter->drawImage(bar->rect.topLeft(), drawn);
        keep(key, std::move(drawn));
    }

private:
    TabsKeptStill* m_tabs;
    SameWhenInactive* m_grids;
    // An item's text laid out once for its font: drawn left to right, with
    // nothing the painter would rewrite first (line breaks, tabs, a
    // shortcut's ampersand) and no lines across it (an underlined font);
    // none otherwise, and the style draws it.  A text that is not wrapped is
    // one line, kept whatever its rectangle; a wrapped one (a hint in a box)
    // is broken into lines as wide as its rectangle, and as the painter does
    // it stops at the line that reaches the rectangle's foot unless it may
    // overflow, so it is kept for that size.
    struct KeptText {
        QTextLayout layout;
        qreal width = 0, height = 0;
    };
    const KeptText* keptText(const QPainter* painter, int flags, const QString& text, QSize size) const
    {
        const QFont& font = painter->font();
        if (painter->layoutDirection() != Qt::LeftToRight
            || (flags & (Qt::TextForceRightToLeft | Qt::TextJustificationForced | Qt::AlignJustify | Qt::TextDontPrint))
            || font.underline() || font.overline() || font.strikeOut() || text.size() > 256)
            return nullptr;
        const bool mnemonic = flags & (Qt::TextShowMnemonic | Qt::TextHideMnemonic);
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (u < 0x20 || u == 0x9c || u == QChar::LineSeparator || u == QChar::ParagraphSeparator
                || (mnemonic && u == u'&'))
                return nullptr;
        }
        const bool wrapped = flags & (Qt::TextWordWrap | Qt::TextWrapAnywhere);
        const bool anywhere = flags & Qt::TextWrapAnywhere;
        const bool stopsAtFoot = wrapped && !(flags & Qt::TextDontClip);
        QString key = font.key();
        key += QChar(0);
        if (wrapped) {
            key += QString::number(std::max(0, size.width()));
            key += anywhere ? QLatin1Char('a') : QLatin1Char('w');
            if (stopsAtFoot)
                key += QString::number(size.height());
        }
        key += QChar(0);
        key += text;
        if (const KeptText* kept = m_texts.object(key))
            return kept;
        auto* kept = new KeptText;
        kept->layout.setText(text);
        kept->layout.setFont(font);
        QTextOption option;
        option.setTextDirection(Qt::LeftToRight);
        option.setAlignment(Qt::AlignLeft);
        if (anywhere)
            option.setWrapMode(QTextOption::WrapAnywhere);
        kept->layout.setTextOption(option);
        kept->layout.setCacheEnabled(true);
        const QFontMetricsF fm(font);
        const qreal leading = fm.leading();
        const qreal lineWidth = wrapped ? qreal(std::max(0, size.width())) : qreal(0x01000000);
        qreal height = -leading;
        kept->layout.beginLayout();
        for (QTextLine line = kept->layout.createLine(); line.isValid(); line = kept->layout.createLine()) {
            line.setLineWidth(lineWidth);
            height = std::ceil(height + leading);
            line.setPosition(QPointF(0, height));
            height += line.ascent() + line.descent();
            kept->width = std::max(kept->width, line.naturalTextWidth());
            if (stopsAtFoot && height >= size.height())
                break;
        }
        kept->layout.endLayout();
        kept->height = height;
        m_texts.insert(key, kept);
        return kept;
    }

    // A line edit's panel from its kept picture; false when it cannot be kept
    // (a box inside a combo or spin box, whose panel the other control
    // draws, a patterned ground, a painter that would not copy one to one).
    bool keptPanel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
    {
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        if (!frame || frame->rect.isEmpty() || frame->rect.width() * frame->rect.height() > 64 * 4096
            || !copiesOneToOne(painter) || frame->palette.base().style() != Qt::SolidPattern)
            return false;
        if (widget && (qobject_cast<const QComboBox*>(widget->parentWidget())
                       || qobject_cast<const QAbstractSpinBox*>(widget->parentWidget())))
            return false;
        const qreal ratio = painter->device()->devicePixelRatio();
        const qint64 fields[] = {'L', frame->rect.width(), frame->rect.height(), static_cast<qint64>(frame->state),
                                 frame->lineWidth, frame->midLineWidth, static_cast<qint64>(frame->features),
                                 frame->frameShape, frame->direction, paletteLook(frame->palette),
                                 qRound64(ratio * 1000), static_cast<qint64>(painter->renderHints())};
        const QByteArray key(reinterpret_cast<const char*>(fields), sizeof fields);
        if (const QImage* kept = m_kept.object(key)) {
            painter->drawImage(frame->rect.topLeft(), *kept);
            return true;
        }
        QImage drawn = drawnApart(frame->rect, painter,
                                  [&](QPainter* p) { QProxyStyle::drawPrimitive(PE_PanelLineEdit, option, p, widget); });
        painter->drawImage(frame->rect.topLeft(), drawn);
        keep(key, std::move(drawn));
        return true;
    }

    // A frame laid over what lies beneath it from its kept drawing; false
    // when it is not kept (yet: painted once only; or at all: a painter that
    // would not copy one to one, a frame too large).  Only the strips of the
    // drawing that are not clear are laid, each a few lines high, so that the
    // painter neither blends the frame's clear inside nor hands a tall side
    // to its threads.
    bool keptFrame(PrimitiveElement pe, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
    {
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        if (!frame || frame->rect.isEmpty() || frame->rect.width() * frame->rect.height() > 2048 * 2048
            || !copiesOneToOne(painter))
            return false;
        const qreal ratio = painter->device()->devicePixelRatio();
        if (ratio != std::floor(ratio))
            return false;
        // A group box's frame starts below its title, or its tick box.
        const auto* box = qobject_cast<const QGroupBox*>(widget);
        const qint64 fields[] = {'F', pe, frame->rect.width(), frame->rect.height(), static_cast<qint64>(frame->state),
                                 frame->lineWidth, frame->midLineWidth, static_cast<qint64>(frame->features),
                                 frame->frameShape, frame->direction, paletteLook(frame->palette),
                                 frame->fontMetrics.height(), box && box->isCheckable(), box && box->title().isEmpty(),
                                 qRound64(ratio * 1000), static_cast<qint64>(painter->renderHints())};
        const QByteArray key(reinterpret_cast<const char*>(fields), sizeof fields);
        const Strips* kept = m_frames.object(key);
        if (!kept) {
            // A frame is kept from its second painting at a size and look on:
            // a window resized by hand paints each size once.
            if (!m_framesSeen.object(key)) {
                m_framesSeen.insert(key, new bool(true));
                return false;
            }
            auto* drawn = new Strips;
            drawn->image = drawnApart(frame->rect, painter, [&](QPainter* p) { QProxyStyle::drawPrimitive(pe, option, p, widget); });
            drawn->strips = stripsOf(drawn->image);
            const qsizetype kib = std::max<qsizetype>(1, drawn->image.sizeInBytes() / 1024);
            kept = drawn;
            if (!m_frames.insert(key, drawn, kib))
                return false; // too large to keep (and gone): drawn as the style draws it
        }
        for (const Strip& strip : kept->strips) {
            const QRectF target(QPointF(frame->rect.topLeft()) + QPointF(strip.rect.topLeft()) / ratio,
                                QSizeF(strip.rect.size()) / ratio);
            // One opaque colour throughout: filled with it, which writes the
            // very same pixels.
            if (strip.solid && ratio == 1)
                painter->fillRect(target.toRect(), QColor::fromRgba(strip.solid));
            else
                painter->drawImage(target, kept->image, strip.rect);
        }
        return true;
    }

    static constexpr int kBand = 32;

    // How many lines of a drawing are laid over at once, for runs of pixels
    // [first, last] on each line: a few, and no more than some thousand
    // pixels in all, which the painter copies itself (a larger picture it
    // hands in parts to its pool of threads).
    static int copiedLines(const std::vector<std::pair<int, int>>& runs)
    {
        int widest = 1;
        for (const auto& [first, last] : runs)
            widest = std::max(widest, last - first + 1);
        return std::clamp(8192 / widest, 1, kBand);
    }

    // The style's drawing, clipped to bands of `area` a few lines high.
    void drawInBands(const QRect& area, PrimitiveElement pe, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const
    {
        for (int y = area.top(); y <= area.bottom(); y += kBand) {
            const QRect band(area.left(), y, area.width(), std::min(kBand, area.bottom() - y + 1));
            painter->save();
            painter->setClipRect(band, painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
            QProxyStyle::drawPrimitive(pe, option, painter, widget);
            painter->restore();
        }
    }

    // A tab widget's frame from its kept drawing over `whole` (the frame and
    // its margin), each look kept: a line of it whose pixels are all opaque
    // or clear is copied, its opaque runs as they are, a few lines at a time,
    // which gives the very pixels the style draws there (an opaque pixel
    // hides what lay beneath, a clear one leaves it); any other line (a
    // shadow blended over what lies beneath) is drawn by the style, in bands.
    // False when the painter would not copy one to one.
    bool keptTabFrame(const QRect& whole, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
    {
        if (option->rect.isEmpty() || whole.width() * whole.height() > 2048 * 2048 || !copiesOneToOne(painter)
            || painter->device()->devicePixelRatio() != 1.0)
            return false;
        const auto* tabs = qstyleoption_cast<const QStyleOptionTabWidgetFrame*>(option);
        const qint64 fields[] = {'T', whole.width(), whole.height(), static_cast<qint64>(option->state), option->direction,
                                 paletteLook(option->palette), static_cast<qint64>(painter->renderHints()),
                                 tabs != nullptr, tabs ? tabs->lineWidth : 0, tabs ? tabs->midLineWidth : 0,
                                 tabs ? tabs->shape : 0, tabs ? tabs->tabBarSize.width() : 0, tabs ? tabs->tabBarSize.height() : 0,
                                 tabs ? tabs->leftCornerWidgetSize.width() : 0, tabs ? tabs->leftCornerWidgetSize.height() : 0,
                                 tabs ? tabs->rightCornerWidgetSize.width() : 0, tabs ? tabs->rightCornerWidgetSize.height() : 0,
                                 tabs ? tabs->tabBarRect.x() - whole.x() : 0, tabs ? tabs->tabBarRect.y() - whole.y() : 0,
                                 tabs ? tabs->tabBarRect.width() : 0, tabs ? tabs->tabBarRect.height() : 0,
                                 tabs ? tabs->selectedTabRect.x() - whole.x() : 0, tabs ? tabs->selectedTabRect.y() - whole.y() : 0,
                                 tabs ? tabs->selectedTabRect.width() : 0, tabs ? tabs->selectedTabRect.height() : 0};
        const QByteArray key(reinterpret_cast<const char*>(fields), sizeof fields);
        const CopiedLines* kept = m_tabFrames.object(key);
        if (!kept) {
            auto* drawn = new CopiedLines;
            const QImage image = drawnApart(whole, painter, [&](QPainter* p) {
                drawInBands(whole, PE_FrameTabWidget, option, p, widget);
            });
            linesOf(image, *drawn);
            kept = drawn;
            const qsizetype kib = std::max<qsizetype>(1, drawn->image.sizeInBytes() / 1024);
            if (!m_tabFrames.insert(key, drawn, kib))
                return false; // too large to keep (and gone): drawn as the style draws it
        }
        const QPoint at = whole.topLeft();
        for (const QRect& copied : kept->copied)
            painter->drawImage(at + copied.topLeft(), kept->image, copied);
        for (const QRect& band : kept->drawn)
            drawInBands(band.translated(at), PE_FrameTabWidget, option, painter, widget);
        return true;
    }

    // A drawing's lines sorted out: rectangles (a few lines high) of the
    // opaque runs of the lines that are opaque or clear throughout, copied
    // from the drawing without its alpha, and the rows of the other lines,
    // drawn.
    struct CopiedLines {
        QImage image; // without alpha: copied line by line
        std::vector<QRect> copied, drawn;
    };

    static void linesOf(const QImage& image, CopiedLines& lines)
    {
        std::vector<std::pair<int, int>> runs, open; // [first, last] opaque pixels of a line, of the lines taken so far
        int openTop = 0, drawnTop = -1;
        auto closeCopied = [&](int bottom) {
            for (const auto& [first, last] : open)
                lines.copied.emplace_back(QPoint(first, openTop), QPoint(last, bottom));
            open.clear();
        };
        auto closeDrawn = [&](int bottom) {
            if (drawnTop >= 0)
                lines.drawn.emplace_back(0, drawnTop, image.width(), bottom - drawnTop + 1);
            drawnTop = -1;
        };
        const int width = image.width();
        for (int y = 0; y < image.height(); ++y) {
            runs.clear();
            bool clean = true;
            const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < width && clean; ++x) {
                const int alpha = qAlpha(line[x]);
                if (alpha == 0)
                    continue;
                if (alpha != 255)
                    clean = false;
                else if (!runs.empty() && runs.back().second == x - 1)
                    runs.back().second = x;
                else
                    runs.emplace_back(x, x);
            }
            if (!clean) {
                closeCopied(y - 1);
                if (drawnTop < 0)
                    drawnTop = y;
                continue;
            }
            closeDrawn(y - 1);
            if (runs != open || y - openTop >= copiedLines(open)) {
                closeCopied(y - 1);
                open = runs;
                openTop = y;
            }
        }
        closeCopied(image.height() - 1);
        closeDrawn(image.height() - 1);
        lines.image = image.convertToFormat(QImage::Format_RGB32);
    }


    // A part of a drawing to lay over; `solid`, where every pixel of it is
    // that one opaque colour (else 0).
    struct Strip {
        QRect rect;
        QRgb solid = 0;
    };
    // A drawing on a clear ground and the strips of it that are not clear.
    struct Strips {
        QImage image;
        std::vector<Strip> strips;
    };

    // Rectangles a few lines high covering every pixel of `image` that is not
    // clear; a clear pixel laid over another leaves it as it is, so short
    // clear gaps are taken in.
    static std::vector<Strip> stripsOf(const QImage& image)
    {
        constexpr int kGap = 32;
        std::vector<Strip> strips;
        std::vector<std::pair<int, int>> spans, open; // [first, last] pixels of a line, of the lines taken so far
        int openTop = 0;
        auto close = [&](int bottom) {
            for (const auto& [first, last] : open)
                strips.push_back({QRect(QPoint(first, openTop), QPoint(last, bottom)), 0});
            open.clear();
        };
        const int width = image.width();
        for (int y = 0; y < image.height(); ++y) {
            spans.clear();
            const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                if (line[x] == 0)
                    continue;
                if (!spans.empty() && x - spans.back().second <= kGap)
                    spans.back().second = x;
                else
                    spans.emplace_back(x, x);
            }
            if (spans != open || y - openTop >= copiedLines(open)) {
                close(y - 1);
                open = spans;
                openTop = y;
            }
        }
        close(image.height() - 1);
        for (Strip& strip : strips) {
            const QRgb first = image.pixel(strip.rect.topLeft());
            bool solid = qAlpha(first) == 255;
            for (int y = strip.rect.top(); solid && y <= strip.rect.bottom(); ++y) {
                const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
                for (int x = strip.rect.left(); solid && x <= strip.rect.right(); ++x)
                    solid = line[x] == first;
            }
            strip.solid = solid ? first : 0;
        }
        return strips;
    }

    // What `draw` paints over `rect`, on a transparent picture of the
    // painter's pixel ratio, drawn with its render hints.
    template <typename Draw>
    static QImage drawnApart(const QRect& rect, const QPainter* painter, Draw draw)
    {
        const qreal ratio = painter->device()->devicePixelRatio();
        QImage drawn(rect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        drawn.setDevicePixelRatio(ratio);
        drawn.fill(Qt::transparent);
        QPainter p(&drawn);
        p.setRenderHints(painter->renderHints());
        p.translate(-rect.topLeft());
        draw(&p);
        p.end();
        return drawn;
    }

    // Keeps a picture under its key, weighed by its size.
    void keep(const QByteArray& key, QImage picture) const
    {
        const qsizetype kib = std::max<qsizetype>(1, picture.sizeInBytes() / 1024);
        m_kept.insert(key, new QImage(std::move(picture)), kib);
    }

    // Copied one to one: no scaling, rotation, opacity or blending of the
    // painter's own.
    static bool copiesOneToOne(QPainter* painter)
    {
        if (!painter->device())
            return false;
        const QTransform t = painter->deviceTransform();
        if (t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy()))
            return false;
        return painter->opacity() == 1.0 && painter->compositionMode() == QPainter::CompositionMode_SourceOver;
    }

    bool keepable(const QStyleOptionSlider& bar, QPainter* painter, const QWidget* widget) const
    {
        if (bar.rect.isEmpty() || bar.rect.width() * bar.rect.height() > 64 * 4096 || !copiesOneToOne(painter))
            return false;
        // No fading bars.
        return !styleHint(SH_ScrollBar_Transient, &bar, widget);
    }

    QByteArray keyOf(const QStyleOptionSlider& bar, qreal ratio, QPainter::RenderHints hints) const
    {
        const qint64 fields[] = {bar.rect.width(), bar.rect.height(), bar.orientation, bar.minimum, bar.maximum,
                                 bar.sliderPosition, bar.sliderValue, bar.pageStep, bar.singleStep, bar.upsideDown,
                                 static_cast<qint64>(bar.state), static_cast<qint64>(bar.subControls),
                                 static_cast<qint64>(bar.activeSubControls), bar.direction,
                                 paletteLook(bar.palette), qRound64(ratio * 1000),
                                 static_cast<qint64>(hints)};
        return QByteArray(reinterpret_cast<const char*>(fields), sizeof fields);
    }

    static bool opaque(const QImage& image)
    {
        const int width = image.width();
        for (int y = 0; y < image.height(); ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < width; ++x)
                if (qAlpha(line[x]) != 255)
                    return false;
        }
        return true;
    }

    // What a palette draws with, as a number the kept drawings are keyed by:
    // the same for every palette of the same colours, wherever it was made
    // (a window that sets its own palette makes new ones each time it opens,
    // all alike).  A patterned brush (a picture, a gradient) is told apart
    // by its palette alone.
    qint64 paletteLook(const QPalette& palette) const
    {
        const qint64 made = palette.cacheKey();
        if (const qint64* look = m_paletteLooks.object(made))
            return *look;
        QByteArray colours;
        colours.reserve(int(QPalette::NColorGroups) * int(QPalette::NColorRoles) * 9 + 8);
        bool patterned = false;
        for (int g = 0; g < QPalette::NColorGroups; ++g)
            for (int r = 0; r < QPalette::NColorRoles; ++r) {
                const QBrush& b = palette.brush(QPalette::ColorGroup(g), QPalette::ColorRole(r));
                patterned = patterned || (b.style() != Qt::SolidPattern && b.style() != Qt::NoBrush);
                const quint64 rgba = b.color().rgba64();
                colours.append(static_cast<char>(b.style()));
                colours.append(reinterpret_cast<const char*>(&rgba), sizeof rgba);
            }
        if (patterned)
            colours.append(reinterpret_cast<const char*>(&made), sizeof made);
        qint64 look = m_looks.value(colours, 0);
        if (look == 0) {
            look = m_looks.size() + 1;
            m_looks.insert(colours, look);
        }
        m_paletteLooks.insert(made, new qint64(look));
        return look;
    }

    // Cost in KiB: a few hundred bars' looks.
    mutable QCache<QByteArray, QImage> m_kept{8 * 1024};
    // A few hundred texts.
    mutable QCache<QString, KeptText> m_texts{512};
    // The frames painted once, not kept yet.
    mutable QCache<QByteArray, bool> m_framesSeen{256};
    // A few dozen frames.
    mutable QCache<QByteArray, Strips> m_frames{16 * 1024};
    // A few tab frames.
    mutable QCache<QByteArray, CopiedLines> m_tabFrames{16 * 1024};
    // The look of each palette met lately, by the palette; and the number of
    // each look (its colours), which stays for the program's life: a program
    // draws with a few dozen looks.
    mutable QCache<qint64, qint64> m_paletteLooks{4096};
    mutable QHash<QByteArray, qint64> m_looks;
};

} // namespace

// One per application style (none under an application style sheet).
QStyle* drawingStyle()
{
    static QPointer<QStyle> forStyle;
    static QPointer<DrawingStyle> style;
    QStyle* app = QApplication::style();
    if (!app || !qApp->styleSheet().isEmpty())
        return nullptr;
    if (forStyle != app || !style) {
        QStyle* base = QStyleFactory::create(app->name());
        if (!base)
            return nullptr;
        forStyle = app;
        style = new DrawingStyle(base);
        style->setParent(qApp);
    }
    return style;
}

namespace {
// A control drawn under a style sheet (its own, one of its parents', or the
// application's) is left to it: given another style, Qt would make the sheet
// over it anew and polish the control and all it holds again.
bool underStyleSheet(const QWidget* w)
{
    if (!qApp->styleSheet().isEmpty())
        return true;
    for (; w; w = w->parentWidget())
        if (!w->styleSheet().isEmpty())
            return true;
    return false;
}
} // namespace

void keepScrollBarDrawings(QAbstractScrollArea* area)
{
    if (QStyle* style = drawingStyle(); style && !underStyleSheet(area)) {
        area->verticalScrollBar()->setStyle(style);
        area->horizontalScrollBar()->setStyle(style);
    }
}

void keepFrameDrawing(QAbstractScrollArea* area)
{
    if (QStyle* style = drawingStyle(); style && !underStyleSheet(area))
        area->setStyle(style);
}

void setTabEnabled(QTabWidget* tabs, int index, bool enabled)
{
    // Already so: the tab, its page, and a disabled tab not the current one
    // (disabling the current tab moves the current one on).
    const QWidget* page = tabs->widget(index);
    if (tabs->isTabEnabled(index) == enabled && (!page || page->testAttribute(Qt::WA_Disabled) != enabled)
        && (enabled || tabs->currentIndex() != index))
        return;
    tabs->setTabEnabled(index, enabled);
}

void setTabVisible(QTabWidget* tabs, int index, bool visible)
{
    // Already so: the tab, and a hidden tab's page hidden with it.
    const QWidget* page = tabs->widget(index);
    if (tabs->isTabVisible(index) == visible && (visible || !page || page->isHidden()))
        return;
    tabs->setTabVisible(index, visible);
}

void keepLookWhenInactive(QAbstractScrollArea* list)
{
    if (QStyle* style = drawingStyle())
        static_cast<DrawingStyle*>(style)->keepLookWhenInactive(list);
}

void drawFrameInBands(QTabWidget* tabs)
{
    if (QStyle* style = drawingStyle())
        tabs->setStyle(style);
}

namespace {
// Gives each control of the kind `W` in `window` that has no style of its own
// `style`.
template <typename W> void giveStyle(QWidget* window, QStyle* style)
{
    for (W* w : window->findChildren<W*>())
        if (!w->testAttribute(Qt::WA_SetStyle) && !underStyleSheet(w))
            w->setStyle(style);
}
} // namespace

void drawFramesFaster(QWidget* window)
{
    QStyle* style = drawingStyle();
    if (!style)
        return;
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>())
        if (!underStyleSheet(tabs))
            tabs->setStyle(style);
    giveStyle<QGroupBox>(window, style);
    giveStyle<QLineEdit>(window, style);
    giveStyle<QLabel>(window, style);
    giveStyle<QPushButton>(window, style);
}

void drawStyleAfresh(bool on) { drawnAfresh = on; }

void setCaption(QGroupBox* box, const QColor& colour, bool bold, const QString& family)
{
    QStyle* style = captionsBySheet ? nullptr : drawingStyle();
    if (!style || box->testAttribute(Qt::WA_SetStyle) || underStyleSheet(box)) {
        QString sheet = QStringLiteral("QGroupBox { color: %1;").arg(colour.name());
        if (!family.isEmpty())
            sheet += QStringLiteral(" font-family: %1;").arg(family);
        if (bold)
            sheet += QStringLiteral(" font-weight: bold;");
        box->setStyleSheet(sheet + QStringLiteral(" }"));
        return;
    }
    box->setProperty(kCaptionColour, colour);
    box->setProperty(kCaptionFamily, family);
    box->setProperty(kCaptionBold, bold);
    box->setStyle(style);
}

void captionsThroughStyleSheets(bool on) { captionsBySheet = on; }

} // namespace ui
