#include "app/mdiOrMenu.h"
#include "components/inhouse.h"
#include "core/globals.h"
#include "hospitaldb/hospitaldb.h"
#include "support/testhospital.h"

#include <QStatusBar>
#include <QTest>

namespace {

class StartUp : public TestHospital {
protected:
    void SetUp() override
    {
        TestHospital::SetUp();
        folder = freshHospitalFolder();
        app::mdiOrMenu::setInstanceLockPath(QDir(dir->path()).filePath(QStringLiteral("instance.lock")));
        app::frmSplash::displayMs = 10;
        components::clsCurrentuser::setSignInHook([this](components::clsCurrentuser& u) {
            u.adoptConnection(hospitaldb::open(folder));
            return u.signIn(signInUser, signInPassword);
        });
    }
    void TearDown() override
    {
        components::clsCurrentuser::setSignInHook(nullptr);
        TestHospital::TearDown();
    }
    QString folder;
    QString signInUser = QStringLiteral("N01");
    QString signInPassword = QStringLiteral("nicu2026");
};

TEST_F(StartUp, SignsInAndFillsTheFrame)
{
    app::mdiOrMenu w;
    ASSERT_TRUE(w.Form_Load());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Veltro Torvan - Nursery Room"));
    EXPECT_EQ(core::StationID, QStringLiteral("NIC"));
    EXPECT_EQ(core::StationName, QStringLiteral("NEONATAL ICU"));
    EXPECT_TRUE(core::EnablePrintButton);
    EXPECT_EQ(w.StbEr_Panel[1]->text(), QStringLiteral("USER'S INITIAL "));
    EXPECT_EQ(w.StbEr_Panel[2]->text(), QStringLiteral("MLR"));
    EXPECT_EQ(w.StbEr_Panel[3]->text(), QStringLiteral("REYES, MARIA LOURDES CASTILLO"));
    EXPECT_EQ(w.StbEr_Panel[8]->text(), QStringLiteral("Server Name : (local)"));
    EXPECT_EQ(core::HospitalSettings.Company, QStringLiteral("VELTRO TORVAN GENERAL HOSPITAL"));
    EXPECT_TRUE(w.Timer1->isActive());
}

TEST_F(StartUp, WrongPasswordEndsWithConnectionFailed)
{
    signInPassword = QStringLiteral("wrong");
    app::mdiOrMenu w;
    EXPECT_FALSE(w.Form_Load());
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Connection Failed")});
    EXPECT_FALSE(components::CurrentUser);
    EXPECT_FALSE(components::initLog().join(',').contains(QStringLiteral("Class_Terminate")));
}

TEST_F(StartUp, SecondCopyIsRefused)
{
    app::mdiOrMenu first;
    ASSERT_TRUE(first.Form_Load());
    messages->clear();
    app::mdiOrMenu second;
    EXPECT_FALSE(second.Form_Load());
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Program is already Loaded!")});
}

} // namespace
