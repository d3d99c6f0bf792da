/*
 * Drives the yes/no message box through real clicks, keys and closes, and checks the answer it
 * leaves in core::SendRequestsAnswer. The test that answers the box goes through showAndThen,
 * which queues the action before the blocking exec() starts, so the checks that follow it run with
 * the box already gone. The other tests build the box without showing it and read its widgets
 * directly.
 */
#include "core/format.h"
#include "core/frmMessage.h"
#include "core/globals.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Shows the box modally and acts on it once it is up.
void showAndThen(core::frmMessage& box, std::function<void(core::frmMessage&)> act)
{
    // The timer is queued before exec() blocks and fires from the event loop that exec() runs,
    // when the box is up and modal. The check keeps the action from running against some other
    // window.
    QTimer::singleShot(0, [&box, act] {
        ASSERT_EQ(QApplication::activeModalWidget(), &box);
        act(box);
    });
    box.exec();
}

TEST(frmMessage, LooksAsDesigned)
{
    core::frmMessage box;
    EXPECT_EQ(box.windowTitle(), QStringLiteral("IMPORTANT MESSAGE"));
    const QString text = box.findChild<QLabel*>(QStringLiteral("lblMessage"))->text();
    EXPECT_EQ(text.toStdString(), "  The request entered were not yet sent to the departments!"
                                  "                      "
                                  "Press Yes Button to send the request now"
                                  "                                  "
                                  "Press No Button to cancel the request.");
    auto* yes = box.findChild<QPushButton*>(QStringLiteral("cmdOption_0"));
    auto* no = box.findChild<QPushButton*>(QStringLiteral("cmdOption_1"));
    ASSERT_TRUE(yes && no);
    EXPECT_EQ(yes->text(), QStringLiteral("YES"));
    EXPECT_EQ(no->text(), QStringLiteral("NO"));
    EXPECT_LT(yes->x(), no->x());
    EXPECT_TRUE(yes->font().bold());
    EXPECT_TRUE(box.lblMessage->font().bold());
    EXPECT_FALSE(box.findChild<QLabel*>(QStringLiteral("Image1"))->pixmap().isNull());
    EXPECT_EQ(box.palette().color(QPalette::Window), core::fmt::bgr(0x0080FFFF));
    EXPECT_EQ(box.size(), QSize(core::fmt::px(7575), core::fmt::px(1620)));
    EXPECT_TRUE(box.isModal());
}

TEST(frmMessage, AnswersOfTheButtonsAndTheCloseButton)
{
    // In each row before is the opposite of answer, so a box that left the shared flag alone would
    // fail: YES starts from false and must end true, the other rows start from true and must end
    // false.
    struct Row {
        const char* what;
        bool before;
        std::function<void(core::frmMessage&)> act;
        bool answer;
    } rows[] = {
        {"YES", false, [](core::frmMessage& b) { QTest::mouseClick(b.cmdOption_0, Qt::LeftButton); }, true},
        {"NO", true, [](core::frmMessage& b) { QTest::mouseClick(b.cmdOption_1, Qt::LeftButton); }, false},
        {"OK (relabelled)", true,
         [](core::frmMessage& b) {
             // The answer belongs to the button and not to its caption.
             b.cmdOption_1->setText(QStringLiteral("OK"));
             QTest::mouseClick(b.cmdOption_1, Qt::LeftButton);
         },
         false},
        {"close button after an earlier YES", true, [](core::frmMessage& b) { b.close(); }, false},
        {"Esc (no way out), then the close button after an earlier YES", true,
         [](core::frmMessage& b) {
             // Esc must leave the box open; close() then ends exec(), without which the row would
             // hang.
             QTest::keyClick(b.cmdOption_0, Qt::Key_Escape);
             EXPECT_TRUE(b.isVisible());
             b.close();
         },
         false},
    };
    for (const Row& r : rows) {
        core::SendRequestsAnswer = r.before;
        core::frmMessage box;
        showAndThen(box, r.act);
        EXPECT_FALSE(box.isVisible()) << r.what;
        EXPECT_EQ(core::SendRequestsAnswer, r.answer) << r.what;
    }
}

TEST(frmMessage, EveryShowingStartsFromTheDesignTexts)
{
    {
        // The inner scope destroys the relabelled box before the next is built, so a text that
        // survived could only come from state shared between boxes.
        core::frmMessage relabelled;
        relabelled.cmdOption_1->setText(QStringLiteral("OK"));
        relabelled.lblMessage->setText(QStringLiteral("Medicines not yet sent"));
    }
    core::frmMessage box;
    EXPECT_EQ(box.cmdOption_1->text(), QStringLiteral("NO"));
    EXPECT_EQ(box.lblMessage->text(), core::frmMessage::designMessage());
}

} // namespace
