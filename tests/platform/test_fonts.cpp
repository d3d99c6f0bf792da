// The fonts the windows name are drawn with their metric-compatible families.

#include "platform/fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <gtest/gtest.h>

namespace {

TEST(Fonts, EachNamedFontIsDrawnWithItsMetricCompatibleFamily)
{
    if (!QFontDatabase::hasFamily(QStringLiteral("Liberation Sans")))
        GTEST_SKIP() << "the fonts-liberation2 package is not installed";
    // The test runner maps the fonts as the program does at start-up.
    for (const ui::FontMapping& m : ui::kFontMappings) {
        QFont f(QLatin1String(m.named));
        f.setPointSizeF(9.75);
        const QFontInfo drawn(f);
        EXPECT_EQ(drawn.family(), QLatin1String(m.drawnWith)) << m.named;
        EXPECT_DOUBLE_EQ(drawn.pointSizeF(), 9.75) << m.named;
    }
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), QStringLiteral("Liberation Sans"));
    EXPECT_DOUBLE_EQ(QApplication::font().pointSizeF(), 8.25);
    EXPECT_TRUE(QFontInfo(QFont(QStringLiteral("Courier New"))).fixedPitch());
}

} // namespace
