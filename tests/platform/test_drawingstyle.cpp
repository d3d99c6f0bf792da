// The application's style made faster for some widgets: the same pixels.

#include "platform/checklist.h"
#include "platform/drawingstyle.h"

#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A tab widget whose frame is drawn in bands shows the very pixels the
// application's style draws in one go.
TEST(DrawingStyle, ATabFrameDrawnInBandsLooksAsDrawnWhole)
{
    QTabWidget tabs;
    ui::drawTabFrameInBands(&tabs);
    for (const char* caption : {"&Send Requests", "Nurses Activity Request", "&View  Results"}) {
        auto* page = new QWidget;
        auto* l = new QVBoxLayout(page);
        l->addWidget(new ui::CheckList);
        tabs.addTab(page, QString::fromLatin1(caption));
    }
    tabs.resize(900, 610);
    tabs.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tabs));
    for (QTabWidget::TabPosition at : {QTabWidget::North, QTabWidget::South}) {
        tabs.setTabPosition(at);
        ui::drawStyleAfresh(true);
        const QImage expected = tabs.grab().toImage();
        ui::drawStyleAfresh(false);
        EXPECT_TRUE(tabs.grab().toImage() == expected) << "tabs at " << int(at);
    }
}

} // namespace
