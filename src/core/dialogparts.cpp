#include "core/dialogparts.h"
#include "core/keypreview.h"
#include "platform/pictures.h"
#include "platform/twips.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace core {

QLabel* headingBand(QWidget* parent, const QString& text, int widthTwips, int heightTwips)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(0, 0, ui::px(widthTwips), ui::px(heightTwips));
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("background-color: #00007F; color: white; font-weight: bold;"));
    return l;
}

QLabel* caption(QWidget* parent, const QString& text, int leftTwips, int topTwips, const QString& style)
{
    auto* l = new QLabel(text, parent);
    if (!style.isEmpty())
        l->setStyleSheet(style);
    l->move(ui::px(leftTwips), ui::px(topTwips));
    l->adjustSize();
    return l;
}

QToolButton* exitPicture(QWidget* parent, const QString& name, int leftTwips, int topTwips, int sizeTwips)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setToolTip(QStringLiteral("Exit"));
    b->setAutoRaise(true);
    b->setIcon(ui::standardIcon(QStyle::SP_DialogCloseButton));
    b->setGeometry(ui::px(leftTwips), ui::px(topTwips), ui::px(sizeTwips), ui::px(sizeTwips));
    return b;
}

QLineEdit* signInBox(QWidget* parent, bool password)
{
    auto* t = new QLineEdit(parent);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(14.25);
    t->setFont(f);
    if (password) {
        t->setEchoMode(QLineEdit::Password);
        t->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    } else {
        t->setStyleSheet(QStringLiteral("color: #0000FF;"));
    }
    return t;
}

bool SignInKeys::handle(QObject* watched, const QKeyEvent* k) const
{
    if (isApostrophe(k))
        return true;
    if (k->key() == Qt::Key_Escape) {
        cancel();
        return true;
    }
    if (!isEnter(k))
        return false;
    if (watched == userId) {
        next();
        return true;
    }
    if (watched == password || watched == ok) {
        check();
        return true;
    }
    return false;
}

namespace {

// The width a notice needs to show its text whole: a one-line box is as wide
// as its text, its margins and its frame (its own size hint is of a fixed
// number of letters, however long the text).
int noticeWidth(const QWidget* notice)
{
    const auto* box = qobject_cast<const QLineEdit*>(notice);
    if (!box)
        return notice->sizeHint().width();
    QStyleOptionFrame frame;
    frame.initFrom(box);
    frame.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, box) : 0;
    frame.midLineWidth = 0;
    frame.state |= QStyle::State_Sunken;
    frame.rect = QRect(0, 0, 1000, 100);
    // The box's contents lie within its frame's contents rectangle, less
    // the text margins and the box's own margin of 2 on each side; the text
    // takes its advance, the cursor's pixel and what the font's letters may
    // reach out past their advance on either side.
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &frame, box);
    const QMargins tm = box->textMargins();
    const QFontMetrics m = box->fontMetrics();
    const int text = m.horizontalAdvance(box->text()) + 1 + std::max(0, -m.minLeftBearing()) + std::max(0, -m.minRightBearing());
    return text + tm.left() + tm.right() + 2 * 2 + (frame.rect.width() - contents.width());
}

} // namespace

void placeEmptyListNotice(QTableView* list, QWidget* notice)
{
    // The heading is the list's first row, of the list's row height.
    const int heading = list->verticalHeader()->defaultSectionSize();
    auto* over = new QVBoxLayout(list->viewport());
    over->setContentsMargins(0, heading, 0, 0);
    over->addWidget(notice, 0, Qt::AlignCenter);
    // The notice shows its text whole, and the list is wide enough for it.
    const int width = noticeWidth(notice);
    notice->setMinimumWidth(width);
    list->setMinimumWidth(std::max(list->minimumWidth(), width + 2 * list->frameWidth()));
    const int needed = heading + notice->sizeHint().height() + 2 * list->frameWidth();
    list->setMinimumHeight(std::max(list->minimumHeight(), needed));
}

} // namespace core
