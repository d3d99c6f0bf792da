#include "components/currentuser.h"
#include "support/testhospital.h"

#include <QApplication>
#include <QGuiApplication>
#include <QInputDialog>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

class SignIn : public TestHospital {};

TEST_F(SignIn, WindowNamesTheStationAndHospitalAndSitsCentred)
{
    components::frmLogIn dlg(*user);
    EXPECT_EQ(dlg.lblStation->text(), QStringLiteral("Nursery Room"));
    EXPECT_EQ(dlg.lblHospital->text(), QStringLiteral("VELTRO TORVAN GENERAL HOSPITAL"));
    dlg.show();
    QCoreApplication::processEvents();
    const QRect work = dlg.screen()->availableGeometry();
    EXPECT_LE((dlg.frameGeometry().center() - work.center()).manhattanLength(), 2);
    dlg.hide();
}

TEST_F(SignIn, WrongPasswordAsksAgainThenGivesUpAfterThreeTries)
{
    components::frmLogIn dlg(*user);
    dlg.show();
    for (int i = 1; i <= 3; ++i) {
        dlg.txtUserID->setText(QStringLiteral("N01"));
        dlg.txtPassword->setText(QStringLiteral("wrong"));
        QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);
        if (i < 3) {
            EXPECT_TRUE(dlg.isVisible());
            EXPECT_EQ(dlg.lblMessage->text(), QStringLiteral("Invalid user ID or password."));
            EXPECT_TRUE(dlg.txtPassword->text().isEmpty());
        }
    }
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_FALSE(user->Connected());
}

TEST_F(SignIn, RightPasswordSignsTheNurseIn)
{
    components::frmLogIn dlg(*user);
    dlg.show();
    dlg.txtUserID->setText(QStringLiteral(" N02 "));
    dlg.txtPassword->setText(QStringLiteral("babycare"));
    QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(user->Connected());
    EXPECT_EQ(user->EmployeeCode(), QStringLiteral("N02"));
}

TEST_F(SignIn, PasswordCheckHidesWhatIsTypedAndChecksIt)
{
    messages.reset(); // the real prompt
    struct Try { const char* password; bool passes; };
    for (const Try t : {Try{"nicu2026", true}, Try{"wrong", false}}) {
        QLineEdit::EchoMode echo = QLineEdit::Normal;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            echo = d->textEchoMode();
            d->setTextValue(QString::fromUtf8(t.password));
            d->accept();
        });
        EXPECT_EQ(user->checkusersettings(), t.passes) << t.password;
        EXPECT_EQ(echo, QLineEdit::Password);
    }
}

} // namespace
