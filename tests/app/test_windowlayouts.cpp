// Every window a nurse opens, laid out on the screens the ward has: nothing
// squeezed below what it needs, cut by what holds it, lying over another
// control or out of reach.  The windows of the main window's work area, the
// chart included, fit a work area of 1024 x 768 and of 1280 x 720 (a
// 1920 x 1080 screen at 150 %) whole, and on a smaller one (1366 x 768 at
// 150 %) they scroll rather than squeeze; every other window fits 1024 x 768
// and the screen it is on.  The same table runs at any scale
// (QT_SCALE_FACTOR); CTest also runs it at 125 %, 150 % and 200 % on screens
// of those scales (tests/CMakeLists.txt).  With NURSE_GRAB_DIR set, each
// window is saved there as a picture.

#include "support/windowwalk.h"

#include "platform/entrygridview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

namespace {

using testsupport::nurseUses;

QString nameOf(const QWidget* w)
{
    return (w->objectName().isEmpty() ? QStringLiteral("?") : w->objectName()) + QLatin1Char('(')
           + QLatin1String(w->metaObject()->className()) + QLatin1Char(')');
}

// Runs the event loop until the layouts asked for have been done: a page
// shown or a window resized posts its layout requests.
void layoutsDone() { untilIdle(); }

// Laid over a list's or a scrolled area's contents (a cell's editor, the
// notice over an empty list) within `window`: it scrolls with them.  (The
// work area holding a window is no contents of the window's.)
bool inScrolledContents(const QWidget* w, const QWidget* window)
{
    for (const QWidget* p = w->parentWidget(); p && p != window && !p->isWindow(); p = p->parentWidget())
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget()))
            if (area->viewport() == p)
                return true;
    return false;
}

QString withoutMnemonics(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// The controls that have had the keyboard in the walk.
QSet<const QObject*>& hadFocus()
{
    static QSet<const QObject*> controls;
    return controls;
}
struct FocusSeen : QObject {
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn)
            hadFocus().insert(o);
        return false;
    }
};

// What is wrong with the layout of `window` as it stands.
QStringList layoutFaults(const QWidget& window)
{
    QStringList faults;
    QList<const QWidget*> shown;
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        // (Qt's own parts of a control, a scroll area's bars, are the control's.)
        if (w->isWindow() || !w->isVisibleTo(&window) || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        // The work area's windows are looked at on their own.
        bool inWorkArea = false;
        for (const QWidget* p = w->parentWidget(); p && p != &window && !inWorkArea; p = p->parentWidget())
            inWorkArea = qobject_cast<const QMdiArea*>(p);
        if (!inWorkArea)
            shown << w;
    }
    auto fault = [&](const QWidget* w, const QString& what) { faults << nameOf(w) + QLatin1Char(' ') + what; };
    for (const QWidget* w : shown) {
        const QSize size = w->size();
        if (w->layout() && !qobject_cast<const QMdiArea*>(w)) {
            const QSize needs = w->layout()->totalMinimumSize();
            if (size.width() < needs.width() || size.height() < needs.height())
                fault(w, QStringLiteral("squeezed to %1x%2 below %3x%4")
                             .arg(size.width()).arg(size.height()).arg(needs.width()).arg(needs.height()));
        }
        if (!nurseUses(w))
            continue;
        const QFontMetrics m = w->fontMetrics();
        if (const auto* l = qobject_cast<const QLabel*>(w)) {
            if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text())))
                continue;
            const QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
            const QRect text = m.boundingRect(room, int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0),
                                              withoutMnemonics(l->text()));
            if (text.width() > room.width() || text.height() > room.height())
                fault(w, QStringLiteral("cuts \"%1\" (%2x%3 in %4x%5)")
                             .arg(l->text()).arg(text.width()).arg(text.height()).arg(room.width()).arg(room.height()));
        } else if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
            const QSize whole = w->sizeHint();
            if (size.width() < whole.width() || size.height() < std::min(whole.height(), m.height()))
                fault(w, QStringLiteral("not whole: %1x%2 below %3x%4")
                             .arg(size.width()).arg(size.height()).arg(whole.width()).arg(whole.height()));
        } else if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
            const QString text = withoutMnemonics(b->text());
            if (!text.isEmpty() && b->icon().isNull()) {
                const int margin = w->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w);
                if (size.width() < m.horizontalAdvance(text) + margin || size.height() < m.height())
                    fault(w, QStringLiteral("cuts \"%1\" (%2x%3)").arg(text).arg(size.width()).arg(size.height()));
            }
        } else if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w)
                   || qobject_cast<const QAbstractSpinBox*>(w)) {
            if (size.height() < m.height())
                fault(w, QStringLiteral("a sliver %1 high").arg(size.height()));
            // A box the nurse only reads shows its text from its start, as
            // the window filled it (a box the nurse has been in shows where
            // she left it; a notice over a list and the box of a combo box or
            // a spin box are not filled so).
            if (const auto* box = qobject_cast<const QLineEdit*>(w);
                box && box->isReadOnly() && box->cursorPosition() != 0 && !hadFocus().contains(box)
                && !inScrolledContents(box, &window) && !qobject_cast<const QComboBox*>(w->parentWidget())
                && !qobject_cast<const QAbstractSpinBox*>(w->parentWidget()))
                fault(w, QStringLiteral("shows the end of \"%1\"").arg(box->text()));
            // A notice laid over a list ("No Charges Entered........") shows
            // its text whole, inside the list: with the cursor at its first
            // letter and at its last, the box painted, both stand in the box
            // (a box too narrow scrolls the one or the other out of it).
            if (const auto* box = qobject_cast<const QLineEdit*>(w);
                box && box->isReadOnly() && inScrolledContents(box, &window) && !box->text().isEmpty()) {
                auto* notice = const_cast<QLineEdit*>(box);
                const int was = notice->cursorPosition();
                const auto cursorAt = [notice](bool start) {
                    start ? notice->home(false) : notice->end(false);
                    notice->repaint();
                    return notice->inputMethodQuery(Qt::ImCursorRectangle).toRect();
                };
                const QRect first = cursorAt(true), last = cursorAt(false);
                notice->setCursorPosition(was);
                notice->repaint();
                const int from = first.center().x(), to = last.center().x();
                if (from < 0 || to >= box->width() || to - from < m.horizontalAdvance(box->text()) - 1)
                    fault(w, QStringLiteral("cuts the notice \"%1\" (%2 wide)").arg(box->text()).arg(box->width()));
                if (!QRect(QPoint(0, 0), box->parentWidget()->size()).contains(box->geometry()))
                    fault(w, QStringLiteral("cut by %1").arg(nameOf(box->parentWidget())));
            }
        } else if (const auto* grid = qobject_cast<const QAbstractItemView*>(w);
                   grid && w->objectName() == QLatin1String("mshflexEntry")) {
            // An entry grid shows every column the nurse types into; the
            // columns past them may lie past its edge, reached by scrolling.
            const auto* view = grid->findChild<const ui::EntryGridView*>();
            const auto* table = qobject_cast<const QTableView*>(grid);
            const QHeaderView* header = table ? table->horizontalHeader() : nullptr;
            const int columns = header ? header->count() : 0;
            const int last = view && view->model() ? std::min(view->model()->lastEditorColumn(), columns - 1) : columns - 1;
            const int right = last >= 0 ? header->sectionPosition(last) + header->sectionSize(last) : 0;
            if (right > grid->viewport()->width())
                fault(w, QStringLiteral("hides %1 of its typed columns past its edge").arg(right - grid->viewport()->width()));
        } else if (const auto* t = qobject_cast<const QAbstractScrollArea*>(w)) {
            if (qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w))
                if (size.height() < m.lineSpacing() + 2 * t->frameWidth())
                    fault(w, QStringLiteral("a sliver %1 high").arg(size.height()));
        }
        // Whole inside what holds it.
        if (!inScrolledContents(w, &window) && w->parentWidget() != &window) {
            const QWidget* p = w->parentWidget();
            if (!QRect(QPoint(0, 0), p->size()).contains(w->geometry()))
                fault(w, QStringLiteral("cut by %1").arg(nameOf(p)));
        }
        // Whole inside the window, however deep it is held: a control the
        // window shows lies in its sight, none pushed past its edge.
        const QRect inWindow(QPoint(0, 0), window.size());
        const QRect placed(w->mapTo(&window, QPoint(0, 0)), w->size());
        if (!inScrolledContents(w, &window) && !inWindow.contains(placed))
            fault(w, inWindow.intersects(placed) ? QStringLiteral("cut by the window")
                                                 : QStringLiteral("out of the window's sight"));
    }
    // No two controls lie over one another.
    QList<std::pair<const QWidget*, QRect>> places;
    for (const QWidget* w : shown)
        if (nurseUses(w) && !inScrolledContents(w, &window))
            places.append({w, QRect(w->mapTo(&window, QPoint(0, 0)), w->size())});
    for (qsizetype i = 0; i < places.size(); ++i)
        for (qsizetype j = i + 1; j < places.size(); ++j) {
            const QWidget* a = places[i].first;
            const QWidget* b = places[j].first;
            if (a->isAncestorOf(b) || b->isAncestorOf(a))
                continue;
            // A list's floating editor lies over its cell.
            const bool aList = qobject_cast<const QAbstractItemView*>(a), bList = qobject_cast<const QAbstractItemView*>(b);
            if ((aList && places[i].second.contains(places[j].second)) || (bList && places[j].second.contains(places[i].second)))
                continue;
            if (places[i].second.intersects(places[j].second))
                faults << nameOf(a) + QStringLiteral(" lies over ") + nameOf(b);
        }
    return faults;
}

class WindowLayouts : public WindowWalkTest {
protected:
    void SetUp() override
    {
        WindowWalkTest::SetUp();
        hadFocus().clear();
        qApp->installEventFilter(&focusSeen);
        main->setGeometry(QRect(QPoint(0, 0), kFits.front()));
        main->show();
    }
    void TearDown() override
    {
        qApp->removeEventFilter(&focusSeen);
        WindowWalkTest::TearDown();
    }
    FocusSeen focusSeen;

    // The work areas the windows fit whole, and the small one they scroll in.
    inline static const QList<QSize> kFits{QSize(1024, 768), QSize(1280, 720)};
    static constexpr QSize kSmall{910, 512};

    // `window` and each page of its tabs, the pages of tabs within a page
    // included.
    void lookAtPages(QWidget& window, const QString& what)
    {
        lookNow(window, what);
        testsupport::eachOtherTabPage(window, [] { layoutsDone(); },
                                      [&](const QString& tab) { lookNow(window, what + QStringLiteral(" / ") + tab); });
    }
    void lookNow(QWidget& window, const QString& what)
    {
        looked << what;
        for (const QString& f : layoutFaults(window))
            ADD_FAILURE() << what.toStdString() << ": " << f.toStdString();
        const QString dir = qEnvironmentVariable("NURSE_GRAB_DIR");
        if (!dir.isEmpty()) {
            QString file = what + QLatin1Char('_') + QString::number(window.window()->width());
            file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
            window.window()->grab().save(QDir(dir).filePath(file + QStringLiteral(".png")));
        }
    }

    // A window of its own: it fits the smallest screen whole, and the screen
    // it is on.
    void lookAtWindow(QWidget& window)
    {
        const QString what = window.objectName();
        const QSize frame = window.frameGeometry().size();
        const QSize room = QSize(1024, 768).boundedTo(window.screen()->availableGeometry().size());
        EXPECT_TRUE(frame.width() <= room.width() && frame.height() <= room.height())
            << what.toStdString() << " is " << frame.width() << "x" << frame.height() << " on a screen of " << room.width()
            << "x" << room.height();
        lookAtPages(window, what);
    }

    // A window of the work area, on each work area: whole where it fits,
    // scrolled where the work area is smaller, never squeezed.
    void lookInWorkArea(QMdiSubWindow& sub)
    {
        QWidget& window = *sub.widget();
        const QString what = window.objectName();
        QMdiArea* area = main->mdiArea();
        for (const QSize& screen : kFits + QList<QSize>{kSmall}) {
            main->resize(screen);
            layoutsDone();
            const QString where = QStringLiteral("%1 on %2x%3").arg(what).arg(screen.width()).arg(screen.height());
            const QSize view = area->viewport()->size();
            const QSize needs = sub.minimumSizeHint();
            EXPECT_TRUE(sub.width() >= needs.width() && sub.height() >= needs.height())
                << where.toStdString() << ": squeezed to " << sub.width() << "x" << sub.height() << " below " << needs.width()
                << "x" << needs.height();
            if (screen != kSmall) {
                EXPECT_TRUE(needs.width() <= view.width() && needs.height() <= view.height())
                    << where.toStdString() << ": needs " << needs.width() << "x" << needs.height() << " of a work area of "
                    << view.width() << "x" << view.height();
            }
            // What lies past the work area's edge is reached by its bars.
            EXPECT_GE(area->horizontalScrollBar()->maximum(), sub.width() - view.width()) << where.toStdString();
            EXPECT_GE(area->verticalScrollBar()->maximum(), sub.height() - view.height()) << where.toStdString();
            lookAtPages(window, where);
        }
        main->resize(kFits.front());
        layoutsDone();
    }

    void workAreaWindow(QMdiSubWindow& sub) override { lookInWorkArea(sub); }
    void ownWindow(QWidget& window) override { lookAtWindow(window); }
    void settle() override { layoutsDone(); }
};

// The main window, and every window of the walk of a shift.
TEST_F(WindowLayouts, EveryWindowIsWholeOnEveryScreen)
{
    for (const QString& f : layoutFaults(*main))
        ADD_FAILURE() << "mdiOrMenu: " << f.toStdString();
    walk();
    // Every window was reached (no gate turned the walk away).
    for (const QString& w : everyWindow())
        EXPECT_TRUE(std::any_of(looked.begin(), looked.end(), [&](const QString& l) { return l.startsWith(w); }))
            << w.toStdString();
}

} // namespace
