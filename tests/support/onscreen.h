#pragma once
// What a window holds on the screen, against the same widget painted afresh.
// A stale screen shows only in the first: QWidget::grab paints anew.

#include "support/untilidle.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <cmath>

// Where `w` stands in its top-level window, in device pixels.
inline QRect deviceRectInWindow(const QWidget& w)
{
    const QWidget* top = w.window();
    const QRect logical(w.mapTo(top, QPoint()), w.size());
    const qreal dpr = top->devicePixelRatioF();
    return QRect(qRound(logical.x() * dpr), qRound(logical.y() * dpr), qRound(logical.width() * dpr),
                 qRound(logical.height() * dpr));
}

// The pixels `w`'s part of its top-level window holds on the screen, in
// device pixels, as 32-bit RGB. The test platform's grab is cut at the
// window's logical size under a scale factor, so its backing store's own
// image is read then; on a display of the window system the screen itself
// is read.
inline QImage shownOnScreen(const QWidget& w)
{
    const QWidget* top = w.window();
    const QPaintDevice* store = top->backingStore() ? top->backingStore()->paintDevice() : nullptr;
    QImage shown;
    if (QGuiApplication::platformName() == QLatin1String("offscreen") && top->devicePixelRatioF() != 1.0 && store
        && store->devType() == QInternal::Image) {
        shown = static_cast<const QImage*>(store)->copy(deviceRectInWindow(w));
    } else {
        const QRect logical(w.mapTo(top, QPoint()), w.size());
        shown = QGuiApplication::primaryScreen()
                    ->grabWindow(top->winId(), logical.x(), logical.y(), logical.width(), logical.height())
                    .toImage();
    }
    return shown.convertToFormat(QImage::Format_RGB32);
}

// The text cursor stands still while it lives (a blink is no change of the
// screen), and blinks again as before after.
struct SteadyCursor {
    SteadyCursor() { QApplication::setCursorFlashTime(0); }
    ~SteadyCursor() { QApplication::setCursorFlashTime(was); }
    SteadyCursor(const SteadyCursor&) = delete;
    SteadyCursor& operator=(const SteadyCursor&) = delete;
    const int was = QApplication::cursorFlashTime();
};

// `w`'s part of its top-level window painted afresh, in device pixels, as
// 32-bit RGB. The whole window is painted, so that a widget standing at a
// fraction of a device pixel is painted from where it stands, as on the
// screen.
inline QImage paintedAfresh(const QWidget& w)
{
    QWidget* top = w.window();
    if (&w == top)
        return top->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage whole = top->grab().toImage();
    return whole.copy(deviceRectInWindow(w)).convertToFormat(QImage::Format_RGB32);
}

// The device pixel of an image painted at `dpr` that shows the logical pixel
// `at`: the one nearest its centre.
inline QPoint devicePixel(QPoint at, qreal dpr)
{
    return QPoint(int(std::floor((at.x() + 0.5) * dpr)), int(std::floor((at.y() + 0.5) * dpr)));
}

// The device pixels of an image painted at `dpr` that lie wholly inside the
// logical rectangle `area`.
inline QRect devicePixels(const QRect& area, qreal dpr)
{
    const QPoint from(int(std::ceil(area.left() * dpr)), int(std::ceil(area.top() * dpr)));
    const QPoint to(int(std::floor((area.right() + 1) * dpr)) - 1, int(std::floor((area.bottom() + 1) * dpr)) - 1);
    return QRect(from, to);
}
