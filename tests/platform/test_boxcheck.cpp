// The check of a box as the focus leaves it.

#include "platform/boxcheck.h"
#include "support/untilidle.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Drives focus changes and clicks through a small window with one checked box, counting how often
// the check ran and how often Save acted. A test sets the check's answer, moves the focus or
// clicks, then reads the counters and sees who holds the focus. The window has to be active before
// the box is focused, because only then does the box really hold the focus that a test takes away.
struct Form {
    QWidget window;
    QLineEdit* box = new QLineEdit(&window);
    QPushButton* save = new QPushButton(QStringLiteral("Save"), &window);
    QPushButton* cancel = new QPushButton(QStringLiteral("Cancel"), &window);
    int checks = 0, saves = 0;
    bool passes = false;
    ui::BoxCheck* check = nullptr;

    Form()
    {
        auto* l = new QVBoxLayout(&window);
        l->addWidget(box);
        l->addWidget(save);
        l->addWidget(cancel);
        ui::setCausesValidation(cancel, false);
        // The answer is read at every run, so a test can change it after the form is built.
        check = new ui::BoxCheck(box, [this] {
            ++checks;
            return passes;
        });
        QObject::connect(save, &QPushButton::clicked, [this] { ++saves; });
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        box->setFocus();
    }
};

TEST(BoxCheck, LeavingForAControlThatValidatesRunsTheCheck)
{
    Form f;
    f.cancel->setFocus(); // does not cause validation
    EXPECT_EQ(f.checks, 0);
    f.box->setFocus();
    f.save->setFocus();
    EXPECT_EQ(f.checks, 1);
    EXPECT_TRUE(f.box->hasFocus()); // refused: the focus stays
    f.passes = true;
    f.save->setFocus();
    EXPECT_EQ(f.checks, 2);
    EXPECT_TRUE(f.save->hasFocus());
}

TEST(BoxCheck, AClickOnARefusedLeaveDoesNotAct)
{
    Form f;
    QTest::mouseClick(f.save, Qt::LeftButton);
    EXPECT_EQ(f.checks, 1);
    EXPECT_EQ(f.saves, 0);
    EXPECT_TRUE(f.box->hasFocus());
    untilIdle();
    f.passes = true;
    // One save in total: the refused click did not act late either.
    QTest::mouseClick(f.save, Qt::LeftButton);
    EXPECT_EQ(f.saves, 1);
    // Run on demand (Enter, Save), the refusal puts the focus back.
    f.passes = false;
    EXPECT_FALSE(f.check->run());
    EXPECT_TRUE(f.box->hasFocus());
}

} // namespace
