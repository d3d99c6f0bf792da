#pragma once
// A widget painted by its faster drawings against the drawings `afresh`
// switches on: the very same pixels, painted a first time and again (from
// what the first painting kept).

#include <QImage>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

inline void expectPaintedAsAfresh(QWidget& widget, const std::function<void(bool)>& afresh, const char* state)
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
                differ += painted.pixel(x, y) != expected.pixel(x, y);
        EXPECT_EQ(differ, 0) << state << ", painted " << time;
    }
}
