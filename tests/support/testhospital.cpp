/*
 * Gives each test its own hospital database: a demo database is built once per process, its files
 * are copied into a temporary folder, and a demo user is signed in on that copy. Process-wide
 * program state is reset both before and after a test, so nothing carries over between fixtures.
 * The second fixture adds another copy and a sign-in hook, so that start-up code signs in without
 * asking.
 */
#include "support/testhospital.h"

#include "app/mdiOrMenu.h"
#include "components/inhouse.h"
#include "core/encryption.h"
#include "core/globals.h"
#include "core/reports.h"
#include "core/reportviewers.h"
#include "hospitaldb/hospitaldb.h"
#include "platform/forms.h"

#include <QDir>
#include <QFile>

namespace testsupport {

namespace {
QString templateFolder()
{
    // Static, so the folder lasts until the process ends and the demo data is loaded only on the
    // first call.
    static QTemporaryDir tmpl;
    static bool made = false;
    if (!made) {
        made = true;
        auto c = hospitaldb::open(tmpl.path());
        hospitaldb::loadDemoData(*c, {core::encipherPassword});
    }
    return tmpl.path();
}
} // namespace

void copyDemoHospital(const QString& folder)
{
    const QString from = templateFolder();
    QDir().mkpath(folder);
    for (const QString& f : QDir(from).entryList(QDir::Files)) {
        // QFile::copy refuses to overwrite, so an existing file must go first; this lets a used
        // folder be refilled.
        QFile::remove(QDir(folder).filePath(f));
        QFile::copy(QDir(from).filePath(f), QDir(folder).filePath(f));
    }
}

void resetProgramState()
{
    // A report the test left open is not the next test's.
    for (QWidget* w : ui::loadedForms())
        if (qobject_cast<core::frmReportViewer*>(w))
            ui::unloadForm(w);
    core::CurrentReport.reset();
    using namespace components;
    ActRequest.reset(); ActResults.reset(); ActConfinement.reset(); ActConfinementResults.reset();
    PatientSearch.reset(); DrugCore.reset(); DrugPicker.reset(); DrugPicker2.reset(); KeyFilter.reset();
    KeyFilter2.reset(); CodeSearch.reset(); LabResultViewer.reset(); ICDSearch.reset(); PatientInfo.reset();
    IssuedMeds.reset(); ChargeSlipLister.reset();
    CurrentUser.reset();
    initLog().clear();
    clearInitFailures();
    core::resetSharedState();
    db::ServerClock::reset();
}

QStringList tableRows(db::Connection& c, const char* table)
{
    QStringList out;
    // Ordering by rowid keeps the row order steady, so two snapshots can be compared directly.
    db::Recordset r = c.native(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(table)));
    for (; !r.eof(); r.moveNext()) {
        QStringList cells;
        for (int col = 0; col < r.columnCount(); ++col)
            cells << r.field(col).toString();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace testsupport

void TestHospital::SetUp()
{
    testsupport::resetProgramState();
    dir = std::make_unique<QTemporaryDir>();
    testsupport::copyDemoHospital(dir->path());
    messages = std::make_unique<msg::Script>();
    signInAs(QStringLiteral("N01"));
}

void TestHospital::TearDown()
{
    // The user holds the connection to files in the folder, so it is released before the folder is
    // deleted.
    messages.reset();
    user.reset();
    testsupport::resetProgramState();
    dir.reset();
}

void TestHospital::signInAs(const QString& employee)
{
    user = std::make_unique<components::clsCurrentuser>();
    user->PasswordDeptCodeValue = QStringLiteral("NICU");
    user->adoptConnection(hospitaldb::open(dir->path()));
    for (const auto& u : hospitaldb::demoUsers()) {
        if (employee == QLatin1String(u.id)) {
            // A failed assertion leaves only this function; the calling SetUp carries on.
            ASSERT_TRUE(user->signIn(employee, QString::fromUtf8(u.password)));
            return;
        }
    }
    FAIL() << "no demo user " << employee.toStdString();
}

// The reference is good only until the next signInAs or TearDown, which destroys the user.
db::Connection& TestHospital::conn() { return user->SQLConnection(); }

QString TestHospital::freshHospitalFolder()
{
    // Lies inside the test's folder and goes with it; a second call refills the same path.
    const QString f = QDir(dir->path()).filePath(QStringLiteral("other"));
    testsupport::copyDemoHospital(f);
    return f;
}

void StartingHospital::SetUp()
{
    TestHospital::SetUp();
    folder = freshHospitalFolder();
    app::mdiOrMenu::setInstanceLockPath(QDir(dir->path()).filePath(QStringLiteral("instance.lock")));
    app::frmSplash::displayMs = 10;
    // The user and password are read when the hook runs, so a test may change them after SetUp.
    components::clsCurrentuser::setSignInHook([this](components::clsCurrentuser& u) {
        u.adoptConnection(hospitaldb::open(folder));
        return u.signIn(signInUser, signInPassword);
    });
}

void StartingHospital::TearDown()
{
    // The hook captures this fixture, so it must not outlive it.
    components::clsCurrentuser::setSignInHook(nullptr);
    TestHospital::TearDown();
}
