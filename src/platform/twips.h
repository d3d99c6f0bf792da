#pragma once
#include <QColor>
#include <cmath>

namespace ui {
// Window sizes are given in twips: 1440 to the inch, 15 to a pixel at 96 dpi.
constexpr int kTwipsPerPixel = 15;
inline int px(int twips) { return static_cast<int>(std::lround(twips / static_cast<double>(kTwipsPerPixel))); }
inline int twips(int pixels) { return pixels * kTwipsPerPixel; }

// Colours are written as &H00BBGGRR& (blue, green, red from the high byte down).
inline QColor bgr(unsigned int value)
{
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF), static_cast<int>((value >> 16) & 0xFF));
}
inline unsigned int toBgr(const QColor& c)
{
    return static_cast<unsigned int>(c.red()) | (static_cast<unsigned int>(c.green()) << 8) | (static_cast<unsigned int>(c.blue()) << 16);
}
} // namespace ui
