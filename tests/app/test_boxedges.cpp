// Every many-line box, list and grid of every window a nurse opens keeps the
// four sides of its edge on the screen while she works in it: clicked into, typed into,
// filled and scrolled.  On a screen scaled by a fraction a point spans one and
// a half pixels, and an edge stroked across the box's border falls, side by
// side, outside the box or under its text area and scroll bars.

#include "support/onscreen.h"
#include "support/windowwalk.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QDir>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>
#include <algorithm>

namespace {

// The sides of a box's edge, as a nurse names them.
enum class Side { Top, Bottom, Left, Right };
const char* sideName(Side s)
{
    switch (s) {
    case Side::Top: return "top";
    case Side::Bottom: return "bottom";
    case Side::Left: return "left";
    case Side::Right: return "right";
    }
    return "";
}

// The point of `outer`'s outer row (or column) on `side`, `third` thirds
// along it.
QPoint onSide(const QRect& outer, Side side, int third)
{
    const int x = outer.left() + outer.width() * third / 3, y = outer.top() + outer.height() * third / 3;
    switch (side) {
    case Side::Top: return QPoint(x, outer.top());
    case Side::Bottom: return QPoint(x, outer.bottom());
    case Side::Left: return QPoint(outer.left(), y);
    case Side::Right: return QPoint(outer.right(), y);
    }
    return {};
}

class BoxEdges : public WindowWalkTest {
protected:
    void SetUp() override
    {
        WindowWalkTest::SetUp();
        main->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        main->show();
    }

    void workAreaWindow(QMdiSubWindow& sub) override { lookAt(*main, *sub.widget(), sub.widget()->objectName()); }
    void ownWindow(QWidget& window) override { lookAt(window, window, window.objectName()); }

    // Each page of the window, and on each the many-line boxes shown.
    void lookAt(QWidget& top, QWidget& pages, const QString& what)
    {
        workIn(top, what);
        testsupport::eachOtherTabPage(pages, [] { untilIdle(); }, [&](const QString& tab) {
            workIn(top, what + QStringLiteral(" / ") + tab);
        });
    }

    void workIn(QWidget& top, const QString& where)
    {
        // The lists, grids and panels, as they stand.
        for (QFrame* list : top.findChildren<QFrame*>()) {
            if (!list->isVisible() || list->frameShape() != QFrame::StyledPanel || list->frameWidth() == 0
                || qobject_cast<QPlainTextEdit*>(list) || qobject_cast<QTextEdit*>(list)
                || list->objectName().isEmpty() || list->objectName().startsWith(QLatin1String("qt_")))
                continue;
            const QString name = where + QLatin1Char(' ') + list->objectName();
            if (looked.contains(name))
                continue;
            looked << name;
            lists << list->objectName();
            checkListEdges(top, *list, name);
        }
        for (QAbstractScrollArea* box : top.findChildren<QAbstractScrollArea*>()) {
            if (!qobject_cast<QPlainTextEdit*>(box) && !qobject_cast<QTextEdit*>(box))
                continue;
            if (!box->isVisible() || box->frameWidth() == 0)
                continue;
            const QString name = where + QLatin1Char(' ') + box->objectName();
            if (looked.contains(name))
                continue;
            looked << name;
            boxes << box->objectName();
            // Clicked into and typed into, as a nurse does.
            QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, QPoint(8, 8));
            if (!box->property("readOnly").toBool())
                QTest::keyClicks(box->viewport(), QStringLiteral("Stable"));
            untilIdle();
            checkEdges(top, *box, name + QStringLiteral(", typed into"));
            // Filled past its height and scrolled, by its bar and by the keys.
            QStringList lines;
            for (int i = 1; i <= 40; ++i)
                lines << QStringLiteral("Line %1 of what the box holds").arg(i);
            if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
                plain->setPlainText(lines.join(QLatin1Char('\n')));
            else
                static_cast<QTextEdit*>(box)->setPlainText(lines.join(QLatin1Char('\n')));
            untilIdle();
            for (int step = 0; step < 3; ++step) {
                box->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
                untilIdle();
            }
            QTest::keyClick(box->viewport(), Qt::Key_PageDown);
            QTest::keyClick(box->viewport(), Qt::Key_Up);
            untilIdle();
            checkEdges(top, *box, name + QStringLiteral(", scrolled"));
        }
    }

    // Each side of `box`'s edge, a third and two thirds along it, as the
    // screen holds it: the pixel that shows the box's outer row (or column)
    // of points must be darker than the box's inside.  A side covered
    // by another widget is not looked at.
    void checkEdges(QWidget& top, QAbstractScrollArea& box, const QString& what)
    {
        const QImage screen = shownOnScreen(top);
        const qreal dpr = top.devicePixelRatioF();
        if (qEnvironmentVariableIsSet("NURSE_GRAB_DIR")) {
            QString file = what;
            file.replace(QLatin1Char('/'), QLatin1Char('-'));
            const QRect area(box.mapTo(&top, QPoint(-4, -4)), box.size() + QSize(8, 8));
            screen.copy(devicePixels(area, dpr)).save(QDir(qEnvironmentVariable("NURSE_GRAB_DIR")).filePath(file + QStringLiteral(".png")));
        }
        const QRect outer(box.mapTo(&top, QPoint()), box.size());
        // The inside: the text area just within its own edges, where the
        // box's margin leaves it blank; its lightest point is the box's ground.
        const QRect inside(box.viewport()->mapTo(&top, QPoint()), box.viewport()->size());
        int ground = 0;
        for (const QPoint at : {QPoint(inside.center().x(), inside.top() + 1), QPoint(inside.left() + 1, inside.center().y()),
                                QPoint(inside.right() - 1, inside.center().y()), QPoint(inside.left() + 1, inside.top() + 1)}) {
            const QPoint px = devicePixel(at, dpr);
            if (screen.rect().contains(px))
                ground = std::max(ground, qGray(screen.pixel(px)));
        }
        for (Side side : {Side::Top, Side::Bottom, Side::Left, Side::Right}) {
            for (int third = 1; third <= 2; ++third) {
                const QPoint point = onSide(outer, side, third);
                if (top.childAt(point) != &box)
                    continue;
                ++sidesSeen;
                const QPoint px = devicePixel(point, dpr);
                EXPECT_LE(qGray(screen.pixel(px)), ground - 16)
                    << what.toStdString() << ": its " << sideName(side) << " edge is not on the screen at point ("
                    << point.x() << "," << point.y() << "), device pixel (" << px.x() << "," << px.y() << ")";
            }
        }
    }

    // Each side of a list's or a panel's edge, a third and two thirds along
    // it, as the screen holds it: the pixel that shows its outer row (or
    // column) of points is of the edge's shade (a list's rows reach its edge,
    // so its inside is no measure).  A side covered by another widget is not looked at.
    void checkListEdges(QWidget& top, QFrame& list, const QString& what)
    {
        const QImage screen = shownOnScreen(top);
        const qreal dpr = top.devicePixelRatioF();
        const int edge = qGray(list.palette().window().color().darker(140).lighter(108).rgb());
        const QRect outer(list.mapTo(&top, QPoint()), list.size());
        for (Side side : {Side::Top, Side::Bottom, Side::Left, Side::Right}) {
            for (int third = 1; third <= 2; ++third) {
                const QPoint point = onSide(outer, side, third);
                const QPoint px = devicePixel(point, dpr);
                // (A window of its own is read from the screen only where
                // the platform keeps its image.)
                if (top.childAt(point) != &list || !screen.rect().contains(px))
                    continue;
                ++listSidesSeen;
                EXPECT_NEAR(qGray(screen.pixel(px)), edge, 12)
                    << what.toStdString() << ": its " << sideName(side) << " edge is not on the screen at point ("
                    << point.x() << "," << point.y() << "), device pixel (" << px.x() << "," << px.y() << ")";
            }
        }
    }

    QStringList boxes, lists;
    int sidesSeen = 0, listSidesSeen = 0;
    // The text cursor stands still: a blink is no change of the screen.
    SteadyCursor steadyCursor;
};

TEST_F(BoxEdges, EveryManyLineBoxAndListKeepsItsEdgeOnTheScreenWhileANurseWorksInIt)
{
    ASSERT_NO_FATAL_FAILURE(walkEveryWindow());
    // The boxes the ward found broken are among those looked at.
    for (const char* name : {"txtXrayInterp", "txtADMDiagnosis", "txtNotesEntry", "txtSkin", "txtOtherPE",
                             "txtScheduleRemarks", "rtbClinical", "txtUTI", "txtEntry_0", "txtOrders"})
        EXPECT_TRUE(boxes.contains(QLatin1String(name))) << name;
    EXPECT_GT(sidesSeen, 0);
    // And the lists a shift reads most, and the patient search's panels.
    for (const char* name : {"mshflexProcessed_3", "mshflexList", "mshflexEntry", "mshflexOrders", "Frame1", "Frame2"})
        EXPECT_TRUE(lists.contains(QLatin1String(name))) << name;
    EXPECT_GT(listSidesSeen, 0);
}

} // namespace
