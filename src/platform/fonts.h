#pragma once
// The fonts the windows name, and the program's default font.
//
// Window sizes and column widths are written in twips for the fonts the
// windows were laid out with (Arial, MS Sans Serif, Courier New, Times New
// Roman).  Those fonts are not installed on this platform; each is mapped,
// here and only here, to the metric-compatible family the set-up script
// installs (fonts-liberation2), so that a text fits where it was meant to.

#include <QFont>

namespace ui {

// The family each named font is drawn with.
struct FontMapping {
    const char* named;
    const char* drawnWith;
};
inline constexpr FontMapping kFontMappings[] = {
    {"Arial", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
    {"Times New Roman", "Liberation Serif"},
};

// The font of a window that names none: MS Sans Serif 8.25 points.
QFont defaultFont();

// Maps the named fonts and makes defaultFont() the application's font.  Run
// once at start-up, after the application object is made.
void installFonts();

// Starts reading the system's font configuration on a thread of its own;
// called before the application object is made (the reading needs nothing of
// it).
void readFontConfigurationAhead();
// Waits until that reading is done (at once when there is none).  A thread
// about to measure or draw its first text calls it while the reading may go
// on: the font library would read the whole configuration again for it.
void waitForFontConfiguration();

} // namespace ui
