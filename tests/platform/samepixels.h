#pragma once
// A widget painted by its faster drawings against the drawings `afresh`
// switches on: the very same pixels, painted a first time and again (from
// what the first painting kept).  With a `tolerance`, each colour of a pixel
// may be that many levels off, no more.

#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>

inline void expectPaintedAsAfresh(QWidget& widget, const std::function<void(bool)>& afresh, const char* state,
                                  int tolerance = 0)
{
    afresh(true);
    const QImage expected = widget.grab().toImage();
    afresh(false);
    for (const char* time : {"first", "again"}) {
        const QImage painted = widget.grab().toImage();
        ASSERT_EQ(painted.size(), expected.size()) << state;
        int differ = 0;
        for (int y = 0; y < painted.height(); ++y)
            for (int x = 0; x < painted.width(); ++x)
            {
                const QRgb a = painted.pixel(x, y), b = expected.pixel(x, y);
                differ += std::abs(qRed(a) - qRed(b)) > tolerance || std::abs(qGreen(a) - qGreen(b)) > tolerance
                          || std::abs(qBlue(a) - qBlue(b)) > tolerance || std::abs(qAlpha(a) - qAlpha(b)) > tolerance;
            }
        EXPECT_EQ(differ, 0) << state << ", painted " << time;
    }
}

// The paints of the widgets it is the event filter of: how many, and the
// region they cover, summed.
struct Painted : QObject {
    int count = 0;
    QRegion region;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            ++count;
            region += static_cast<QPaintEvent*>(e)->region();
        }
        return false;
    }
};
