#include "components/currentuser.h"
#include "core/encryption.h"
#include "hospitaldb/hospitaldb.h"
#include "support/testhospital.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QInputDialog>
#include <QTimer>
#include <QLabel>
#include <QLayout>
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

// At start-up the database opens on a thread of its own while the window is
// built: the window still names the hospital, the nurse signs in on that
// connection from the interface thread, and what stopped an opening comes out
// where the window is made.
TEST_F(SignIn, WindowBuiltWhileTheDatabaseOpensNamesTheHospitalAndSignsIn)
{
    const QString folder = freshHospitalFolder();
    components::clsCurrentuser::setDatabaseOpener([folder] { return hospitaldb::open(folder); });
    {
        components::clsCurrentuser starting;
        starting.PasswordDeptCodeValue = QStringLiteral("NICU");
        starting.startOpening();
        components::frmLogIn dlg(starting);
        EXPECT_EQ(dlg.lblHospital->text(), QStringLiteral("VELTRO TORVAN GENERAL HOSPITAL"));
        EXPECT_TRUE(dlg.lblMessage->text().isEmpty());
        db::Recordset r = starting.SQLConnection().query(QStringLiteral("Select Company from PATIENT_DATA..tbHospitalInfo"));
        EXPECT_EQ(r.text(QStringLiteral("Company")).trimmed(), QStringLiteral("VELTRO TORVAN GENERAL HOSPITAL"));
        dlg.txtUserID->setText(QStringLiteral("N02"));
        dlg.txtPassword->setText(QStringLiteral("babycare"));
        QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(starting.EmployeeCode(), QStringLiteral("N02"));
    }
    components::clsCurrentuser::setDatabaseOpener([]() -> std::unique_ptr<db::Connection> {
        throw db::Error(QStringLiteral("the disk is gone"));
    });
    {
        components::clsCurrentuser failing;
        failing.startOpening();
        try {
            components::frmLogIn dlg(failing);
            ADD_FAILURE() << "the window was made without its database";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.description(), QStringLiteral("the disk is gone"));
        }
    }
    components::clsCurrentuser::setDatabaseOpener(nullptr);
}

// What the window shows of the hospital is read on the opening thread while
// the window is built: the same heading and message as a window reads itself
// on a connection already open, for a hospital with users, one without any
// and one whose settings row is gone.  Each is read that way once: a window
// made again reads them afresh.
TEST_F(SignIn, HospitalReadWhereTheDatabaseOpensIsAsTheWindowReadsIt)
{
    struct Case {
        const char* name;
        const char* change;
        const char* heading;
        bool noUsers;
    };
    const Case cases[] = {
        {"users", nullptr, "VELTRO TORVAN GENERAL HOSPITAL", false},
        {"nousers", "Delete from STATION..tbNurseUser", "VELTRO TORVAN GENERAL HOSPITAL", true},
        {"nosettings", "Delete from PATIENT_DATA..tbHospitalInfo", "", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const QString folder = QDir(dir->path()).filePath(QLatin1String(k.name));
        testsupport::copyDemoHospital(folder);
        if (k.change)
            hospitaldb::open(folder)->execute(QLatin1String(k.change));
        auto shown = [](components::frmLogIn& dlg) {
            return QStringList{dlg.lblHospital->text(), dlg.lblHospital->isVisibleTo(&dlg) ? "heading shown" : "no heading",
                               dlg.lblMessage->text()};
        };
        components::clsCurrentuser::setDatabaseOpener([folder] { return hospitaldb::open(folder); });
        components::clsCurrentuser opening;
        opening.startOpening();
        components::frmLogIn whileOpening(opening);
        components::clsCurrentuser opened;
        opened.adoptConnection(hospitaldb::open(folder));
        components::frmLogIn onOpen(opened);
        EXPECT_EQ(shown(whileOpening), shown(onOpen));
        EXPECT_EQ(whileOpening.lblHospital->text(), QLatin1String(k.heading));
        EXPECT_EQ(whileOpening.lblMessage->text().startsWith(QStringLiteral("This hospital has no users yet.")), k.noUsers);
        // Read afresh for a window made again, after the hospital changed.
        opening.SQLConnection().execute(QStringLiteral("Delete from STATION..tbNurseUser"));
        components::frmLogIn again(opening);
        EXPECT_TRUE(again.lblMessage->text().startsWith(QStringLiteral("This hospital has no users yet.")));
    }
    components::clsCurrentuser::setDatabaseOpener(nullptr);
}

// The window is laid out before the hospital's name is set: shown, it has the
// sizes and pixels of the same window measured afresh with every text in it.
TEST_F(SignIn, WindowLaidOutBeforeTheNameIsAsOneMeasuredAfresh)
{
    components::frmLogIn dlg(*user);
    dlg.show();
    QCoreApplication::processEvents();
    ASSERT_FALSE(dlg.lblHospital->text().isEmpty());
    auto geometries = [&] {
        QList<QRect> out{dlg.geometry()};
        for (QWidget* w : dlg.findChildren<QWidget*>())
            out << w->geometry();
        return out;
    };
    const QList<QRect> shown = geometries();
    const QSize hint = dlg.sizeHint();
    const QImage painted = dlg.grab().toImage();
    // Every size kept from before is dropped and worked out again.
    for (QWidget* w : dlg.findChildren<QWidget*>()) {
        QEvent changed(QEvent::FontChange);
        QCoreApplication::sendEvent(w, &changed);
    }
    dlg.layout()->invalidate();
    dlg.layout()->activate();
    QCoreApplication::processEvents();
    EXPECT_EQ(dlg.sizeHint(), hint);
    EXPECT_EQ(geometries(), shown);
    EXPECT_EQ(dlg.grab().toImage(), painted);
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

// A password outside the code page was enciphered as "?" for each such
// character, so "\u0416\u0416" signed in as the nurse whose password is "??".
// It is refused plainly, at sign-in and at the user-settings check.
TEST_F(SignIn, APasswordOutsideTheCodePageIsRefusedPlainly)
{
    conn().execute(QStringLiteral("UPDATE STATION..tbNurseUser SET Password = ? WHERE EmployeeID = 'N02'"),
                   {core::encipherPassword(QStringLiteral("??"))});
    const QString cyrillic = QStringLiteral("\u0416\u0416");
    components::frmLogIn dlg(*user);
    dlg.show();
    dlg.txtUserID->setText(QStringLiteral("N02"));
    dlg.txtPassword->setText(cyrillic);
    QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_FALSE(user->Connected());
    EXPECT_TRUE(dlg.lblMessage->text().startsWith(QStringLiteral("The password holds \"\u0416\""))) << dlg.lblMessage->text().toStdString();
    EXPECT_TRUE(dlg.txtPassword->text().isEmpty());
    dlg.txtPassword->setText(QStringLiteral("??"));
    QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(user->EmployeeCode(), QStringLiteral("N02"));

    // The user-settings check of the signed-in nurse.
    messages->clear();
    messages->type(cyrillic);
    EXPECT_FALSE(user->checkusersettings());
    ASSERT_FALSE(messages->shown().empty());
    EXPECT_TRUE(messages->last().text.startsWith(QStringLiteral("The password holds"))) << messages->last().text.toStdString();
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
