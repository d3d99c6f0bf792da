// The workstation's set-up: settings file and data folder, broken in every way
// the IT staff meet them, and the first start of a new data folder.

#include "app/database.h"
#include "app/errors.h"
#include "app/mdiOrMenu.h"
#include "components/currentuser.h"
#include "core/encryption.h"
#include "core/programsettings.h"
#include "hospitaldb/hospitaldb.h"
#include "platform/messages.h"
#include "support/testhospital.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <csignal>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The settings of a workstation that starts. %1 takes the data folder, and Demo=true makes a new
// folder fill itself with the demo hospital. Anything appended after it lands in the [Access]
// section unless it opens a section of its own.
const char* kGoodIni = "[Database]\nBackend=embedded\nDataFolder=%1\nDemo=true\n"
                       "[Cipher]\nKey=QMVRTKLANDOPE\nStartByte=5A\n[Access]\nCode=PLOVER\n";

// Points the program at a settings file of its own; puts everything back.
class WorkstationSetUp : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::resetProgramState();
        savedConfig = qgetenv("NURSESTATION_CONFIG");
        savedData = qgetenv("NURSESTATION_DATA");
        // An environment variable inherited from whoever runs the tests must not send them to
        // another data folder than the one in the temporary directory.
        qunsetenv("NURSESTATION_DATA");
        ini = dir.filePath(QStringLiteral("NurseStation.ini"));
        data = dir.filePath(QStringLiteral("hospital"));
        qputenv("NURSESTATION_CONFIG", ini.toUtf8());
        // A lock of its own in the temporary folder keeps a copy of the program running on the
        // same machine from being mistaken for a second start.
        app::mdiOrMenu::setInstanceLockPath(dir.filePath(QStringLiteral("instance.lock")));
        messages = std::make_unique<msg::Script>();
    }
    void TearDown() override
    {
        messages.reset();
        qputenv("NURSESTATION_CONFIG", savedConfig);
        if (!savedData.isEmpty())
            qputenv("NURSESTATION_DATA", savedData);
        // Only now, with the environment back as it was, can the settings be loaded again; earlier
        // it would read the test's file once more.
        core::reloadProgramSettings();
        testsupport::resetProgramState();
        app::setEndProgram(nullptr);
    }
public:
    void writeIni(const QByteArray& text)
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    void writeGoodIni(const QString& extra = QString())
    {
        writeIni(QString::fromLatin1(kGoodIni).arg(data).toUtf8() + extra.toUtf8());
    }
    QString file() const { return QDir(data).filePath(db::Connection::hospitalFile()); }
    // A hospital made as a workstation's first start makes it.
    void hospital()
    {
        writeGoodIni();
        core::reloadProgramSettings();
        // The connection it returns is dropped at once, so the file is closed before a case
        // deletes, overwrites or write-protects it. The settings must be reloaded first, since the
        // data folder comes from the file just written.
        app::openWorkstationDatabase();
    }

    QTemporaryDir dir;
    QString ini, data;
    QByteArray savedConfig, savedData;
    std::unique_ptr<msg::Script> messages;
};

// Makes a file read-only for whoever runs the tests (root ignores the mode
// bits, so the file is also made immutable); false when that is not possible.
bool makeReadOnly(const QString& path)
{
    if (::chmod(QFile::encodeName(path).constData(), 0444) != 0)
        return false;
    if (::geteuid() != 0)
        return true;
    // execute() gives a negative value when chattr cannot be started, so a machine without it
    // counts as unable, the same as a file system that refuses the flag.
    return QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) == 0;
}
void makeWritable(const QString& path)
{
    // The immutable flag has to go first, since the mode of an immutable file cannot be changed.
    // Results are ignored: the caller runs this after each case, also where no file exists.
    if (::geteuid() == 0)
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path});
    ::chmod(QFile::encodeName(path).constData(), 0644);
}

// One way to break the set-up, with the message and exit status it must lead to. breakIt runs
// after SetUp, when neither settings file nor data folder exists yet, so a case makes what it
// needs before breaking it.
struct Broken {
    const char* name;
    // Breaks the set-up; false when this machine cannot (the row is skipped).
    std::function<bool(WorkstationSetUp&)> breakIt;
    // The message, with %1 the settings file, %2 the data folder, %3 the
    // hospital's file.
    const char* message;
    core::ExitStatus status;
};

// Put in for %4 in the messages. It begins with an empty line, so a message ends directly with %4;
// cases with advice of their own leave it out.
const char* kCallIt = "\n\nPlease call the hospital's IT staff.";

class BrokenSetUp : public WorkstationSetUp, public ::testing::WithParamInterface<Broken> {};

void PrintTo(const Broken& b, std::ostream* os) { *os << b.name; }

// Runs an SQL statement on the hospital's file, outside the program.
void onTheFile(const QString& folder, const QString& sql)
{
    auto c = db::Connection::openEmbedded(folder);
    c->nativeExecute(sql);
}

// The first case does nothing, because SetUp leaves the settings file unwritten. The second makes
// a folder where the file should be, which exists but cannot be read as a file.
const Broken kBroken[] = {
    {"settings file missing", [](WorkstationSetUp&) { return true; },
     "The program cannot start: its settings file is missing.\n%1%4", core::ExitStatus::BadSettings},
    {"settings file unreadable", [](WorkstationSetUp& t) { return QDir().mkpath(t.ini); },
     "The program cannot start: its settings file cannot be read.\n%1%4", core::ExitStatus::BadSettings},
    {"settings file malformed",
     [](WorkstationSetUp& t) {
         t.writeIni(QByteArray("\x01\x02\x03 not settings at all \xff\xfe", 30));
         return true;
     },
     "The program cannot start: its settings file is damaged.\n%1%4", core::ExitStatus::BadSettings},
    {"no cipher key",
     [](WorkstationSetUp& t) {
         t.writeIni("[Database]\nBackend=embedded\n[Access]\nCode=PLOVER\n");
         return true;
     },
     "The program cannot start: the setting Key in section [Cipher] of the settings file\n%1 is missing, so no password "
     "can be checked.%4",
     core::ExitStatus::BadSettings},
    {"unknown back end",
     [](WorkstationSetUp& t) {
         t.writeIni("[Database]\nBackend=sqlsever\n[Cipher]\nKey=QMVRTKLANDOPE\nStartByte=5A\n");
         return true;
     },
     "The program cannot start: the setting Backend in section [Database] of the settings file\n%1 says "
     "Backend=sqlsever, which is not a kind of database the program knows (embedded or sqlserver).%4",
     core::ExitStatus::BadSettings},
    {"server without a connection",
     [](WorkstationSetUp& t) {
         t.writeIni("[Database]\nBackend=sqlserver\nOdbc=\n[Cipher]\nKey=QMVRTKLANDOPE\nStartByte=5A\n");
         return true;
     },
     "The program cannot start: the setting Odbc in section [Database] of the settings file\n%1 is empty, so the program "
     "does not know which hospital server to use.%4",
     core::ExitStatus::BadSettings},
    {"hospital file deleted",
     [](WorkstationSetUp& t) {
         // The hospital has to be made first. In a folder that never held one, a missing file is
         // an ordinary first start and the program would make the hospital; here it must refuse,
         // or an empty one would hide the loss.
         t.hospital();
         return QFile::remove(t.file());
     },
     "The program cannot start: the hospital database file is missing.\n%3\n\nThe program will not make a new, empty one "
     "in its place. Please call the hospital's IT staff to restore it from the hospital's backup.",
     core::ExitStatus::DatabaseUnusable},
    {"hospital file damaged",
     [](WorkstationSetUp& t) {
         t.hospital();
         QFile f(t.file());
         if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
             return false;
         // Filler that lacks the header every SQLite database file begins with, so the engine does
         // not take it for a database.
         f.write(QByteArray(8192, 'x'));
         return true;
     },
     "The program cannot start: the hospital database file is damaged.\n%3\n\nPlease call the hospital's IT staff to "
     "restore it from the hospital's backup.",
     core::ExitStatus::DatabaseUnusable},
    {"hospital file read-only",
     [](WorkstationSetUp& t) {
         t.hospital();
         return makeReadOnly(t.file());
     },
     "The program cannot start: the hospital database file cannot be written to.\n%3\n\nPlease call the hospital's IT "
     "staff: the file or its folder is read-only.",
     core::ExitStatus::DatabaseUnusable},
    {"not a hospital database",
     [](WorkstationSetUp& t) {
         t.writeGoodIni();
         onTheFile(t.data, QStringLiteral("CREATE TABLE main.tbSomethingElse (x)"));
         return true;
     },
     "The program cannot start: the file in its data folder is not a hospital database.\n%3%4",
     core::ExitStatus::DatabaseUnusable},
    {"made by a newer version",
     [](WorkstationSetUp& t) {
         t.hospital();
         onTheFile(t.data, QStringLiteral("INSERT INTO main.tbSchemaVersion VALUES ('990_future.sql', '2030-01-01', 'x')"));
         return true;
     },
     "The program cannot start: the hospital database was made by a newer version of the program.\n%3\n\nPlease call the "
     "hospital's IT staff to install that version on this workstation.",
     core::ExitStatus::DatabaseVersion},
    {"schema file changed since",
     [](WorkstationSetUp& t) {
         t.hospital();
         // The record no longer matches the checksum of the program's own 010_patients.sql, just
         // as if that file had another text. The message must name the file.
         onTheFile(t.data, QStringLiteral("UPDATE main.tbSchemaVersion SET Checksum = 'old' WHERE FileName = '010_patients.sql'"));
         return true;
     },
     "The program cannot start: the hospital database was set up by another version of the program (its part "
     "010_patients.sql differs).\n%3%4",
     core::ExitStatus::DatabaseVersion},
    {"folder of the one-file-per-database version",
     [](WorkstationSetUp& t) {
         t.writeGoodIni();
         QDir().mkpath(t.data);
         QFile f(QDir(t.data).filePath(QStringLiteral("STATION.db")));
         return f.open(QIODevice::WriteOnly);
     },
     "The program cannot start: its data folder holds the hospital of an earlier version of the program, which kept one "
     "file per database; this version keeps the hospital in one file.\n%2%4",
     core::ExitStatus::DatabaseVersion},
};

TEST_P(BrokenSetUp, SaysWhatIsWrongInPlainWordsAndEndsWithItsStatus)
{
    const Broken& b = GetParam();
    if (!b.breakIt(*this))
        GTEST_SKIP() << "this machine cannot set up the case";
    // Taken after the set-up is broken and before the start, so the comparison at the end covers
    // only what the program itself did. A missing file reads as empty here and below, so a newly
    // made one shows up in the folder list or as content.
    QStringList before = QDir(data).entryList(QDir::Files);
    const QByteArray fileBefore = [&] {
        QFile f(file());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    messages->clear();
    // The case may have loaded sound settings to make its hospital; without this reload the start
    // would run on those and not on the file as it is now.
    core::reloadProgramSettings();

    const int status = app::runProgram([] { return 0; });

    // Done before the first check that can end the test: a file left immutable could not be
    // deleted with the temporary folder.
    makeWritable(file());
    EXPECT_EQ(status, static_cast<int>(b.status));
    // Plain replacement, because a message uses only some of the marks. Chained arg() calls fill
    // the lowest mark present, so in a message with only %3 the settings path would land where the
    // hospital's file belongs.
    const QString want = QString::fromUtf8(b.message)
                             .replace(QLatin1String("%1"), QDir::toNativeSeparators(ini))
                             .replace(QLatin1String("%2"), QDir::toNativeSeparators(QDir(data).absolutePath()))
                             .replace(QLatin1String("%3"), QDir::toNativeSeparators(file()))
                             .replace(QLatin1String("%4"), QString::fromLatin1(kCallIt));
    ASSERT_EQ(messages->shown().size(), 1u) << messages->texts().join('|').toStdString();
    EXPECT_EQ(messages->last().text.toStdString(), want.toStdString());
    EXPECT_EQ(messages->last().icon, msg::Icon::Critical);
    for (const char* sql : {"SELECT", "CREATE", "INSERT", "sqlite", "tbSchemaVersion"})
        EXPECT_FALSE(messages->last().text.contains(QLatin1String(sql), Qt::CaseInsensitive)) << sql;
    EXPECT_FALSE(messages->last().text.trimmed().endsWith(QLatin1Char(']'))) << "a statement's text";
    // Nothing in the data folder was made or changed.
    QStringList after = QDir(data).entryList(QDir::Files);
    // In write-ahead mode SQLite makes and removes these two beside the file merely by opening it,
    // so they are no sign of a change and are left out of both lists.
    after.removeAll(QStringLiteral("hospital.db-wal"));
    after.removeAll(QStringLiteral("hospital.db-shm"));
    before.removeAll(QStringLiteral("hospital.db-wal"));
    before.removeAll(QStringLiteral("hospital.db-shm"));
    EXPECT_EQ(after, before);
    QFile f(file());
    EXPECT_EQ(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(), fileBefore);
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenSetUp, ::testing::ValuesIn(kBroken), [](const auto& info) {
    // googletest allows only letters, digits and underscores in a case name and needs each to be
    // unique: "no cipher key" becomes no_cipher_key. The cast below is needed because isalnum is
    // undefined for negative char values.
    std::string n = info.param.name;
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

// Only a file the engine finds damaged sends the IT staff to the backup: a
// full or failing disk is said as such, since a backup restored over a sound
// file would lose its work.
TEST(OpeningTheHospital, AFullOrFailingDiskIsNotADamagedFile)
{
    // The error text is the same in each row, so the result can depend only on the code. A code
    // without a message of its own, here SQLITE_ERROR, has the engine's text quoted in brackets.
    const struct {
        int code;
        const char* says;
        bool backup;
    } cases[] = {
        {SQLITE_FULL, "the disk that holds the hospital database is full.", false},
        {SQLITE_IOERR, "the disk or network that holds the hospital database could not read or write it", false},
        {SQLITE_CORRUPT, "the hospital database file is damaged.", true},
        {SQLITE_NOTADB, "the hospital database file is damaged.", true},
        {SQLITE_READONLY, "the hospital database file cannot be written to.", false},
        {SQLITE_ERROR, "the hospital database could not be opened (disk I/O error).", false},
    };
    for (const auto& c : cases) {
        try {
            app::refuseOpening(db::Error(QStringLiteral("disk I/O error"), c.code), QStringLiteral("/data/hospital.db"));
            ADD_FAILURE() << c.code;
        } catch (const core::StartupError& e) {
            EXPECT_TRUE(e.message().contains(QLatin1String(c.says))) << c.code << ": " << e.message().toStdString();
            EXPECT_EQ(e.message().contains(QStringLiteral("backup")), c.backup) << c.code;
            EXPECT_EQ(e.message().contains(QStringLiteral("file is damaged")), c.backup) << c.code;
            EXPECT_EQ(e.status(), core::ExitStatus::DatabaseUnusable);
        }
    }
}

// A disk that stops taking writes while the hospital is made (here: the
// process's file-size limit) is told as a disk fault, with its status.
TEST_F(WorkstationSetUp, ADiskThatStopsWritingIsToldAsSuch)
{
    writeGoodIni();
    core::reloadProgramSettings();
    // By default this signal ends the process when a write passes the limit. Ignored, the write
    // fails with an error instead, which is what the program has to report.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    // Only the soft limit is lowered, to 49152 bytes, because a process without privileges cannot
    // raise the hard limit again.
    small.rlim_cur = 48 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int status = app::runProgram([] { return 0; });
    // Lifted before the first check, since the limit holds for the whole process and would hit a
    // test report written to a file as well.
    setrlimit(RLIMIT_FSIZE, &before);
    EXPECT_EQ(status, static_cast<int>(core::ExitStatus::DatabaseUnusable));
    ASSERT_EQ(messages->shown().size(), 1u);
    const QString said = messages->last().text;
    // Which of the two texts appears depends on how the failed write is reported, so both are
    // accepted; neither may speak of damage or send anyone to the backup.
    EXPECT_TRUE(said.contains(QStringLiteral("the disk or network that holds the hospital database could not read or write "
                                             "it")) ||
                said.contains(QStringLiteral("the disk that holds the hospital database is full.")))
        << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("file is damaged"))) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("backup"))) << said.toStdString();
}

// A cancelled sign-in and a second copy end with their own statuses too.
TEST_F(WorkstationSetUp, FailedStartsAreNotStatusZero)
{
    writeGoodIni();
    core::reloadProgramSettings();
    components::clsCurrentuser::setSignInHook([](components::clsCurrentuser&) { return false; });
    EXPECT_EQ(app::runProgram([] { return 0; }), static_cast<int>(core::ExitStatus::SignInNotCompleted));
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Connection Failed")});
    // The hook is shared by the process, so a later test would otherwise have its sign-in refused
    // too.
    components::clsCurrentuser::setSignInHook(nullptr);
}

// Demo only on purpose: a new folder the profile does not mark as the demo
// gets the tables and no users, and the sign-in window says so.
TEST_F(WorkstationSetUp, ANewFolderGetsTheDemoOnlyWhenMarkedSo)
{
    writeIni(QStringLiteral("[Database]\nDataFolder=%1\n[Cipher]\nKey=QMVRTKLANDOPE\nStartByte=5A\n").arg(data).toUtf8());
    core::reloadProgramSettings();
    {
        // The block ends the life of the user object, which has taken over the connection, so the
        // file is closed before the folder is removed and made anew below.
        auto c = app::openWorkstationDatabase();
        EXPECT_TRUE(c->query(QStringLiteral("Select * from STATION..tbNurseUser")).eof());
        EXPECT_TRUE(c->query(QStringLiteral("Select * from PATIENT_DATA..tbPatient")).eof());
        components::clsCurrentuser user;
        user.adoptConnection(std::move(c));
        components::frmLogIn login(user);
        EXPECT_TRUE(login.lblMessage->text().startsWith(QStringLiteral("This hospital has no users yet.")));
    }
    QDir(data).removeRecursively();
    writeGoodIni();
    core::reloadProgramSettings();
    auto demo = app::openWorkstationDatabase();
    EXPECT_FALSE(demo->query(QStringLiteral("Select * from STATION..tbNurseUser where EmployeeID = ?"), {QStringLiteral("N01")}).eof());
    EXPECT_TRUE(QFile::exists(QDir(data).filePath(app::folderMarkerFile())));
}

// First start: eight workstations opening a new demo folder at the same
// moment all end on one demo hospital (one settings row, one set of users).
TEST_F(WorkstationSetUp, EightFirstStartsMakeOneDemoHospital)
{
    writeGoodIni();
    core::reloadProgramSettings();
    // Both are called here once, on one thread, so that whatever they prepare on first use is done
    // before eight threads need it.
    hospitaldb::registerProcedures();
    (void)core::encipherPassword(QStringLiteral("x"));
    // Sized once and never grown, with a slot for each thread, so the threads write without a
    // lock. They note failures here and the checks run after all have ended.
    std::vector<QString> failures(8);
    std::vector<QThread*> threads;
    for (int i = 0; i < 8; ++i) {
        // i is copied, since the loop has moved on by the time the thread runs. An exception
        // leaving the thread would end the process, so it is caught and kept as text.
        threads.push_back(QThread::create([this, i, &failures] {
            try {
                auto c = app::openEmbeddedHospital(data, true);
                if (c->call(QStringLiteral("Station..sp_Check_User_Department_Access"),
                            {QStringLiteral("N01"), core::encipherPassword(QStringLiteral("nicu2026")), QStringLiteral("NICU")})
                        .eof())
                    failures[i] = QStringLiteral("N01 cannot sign in");
            } catch (const core::StartupError& e) {
                failures[i] = e.message();
            } catch (const std::exception& e) {
                failures[i] = QString::fromUtf8(e.what());
            }
        }));
    }
    for (QThread* t : threads) t->start();
    for (QThread* t : threads) {
        t->wait();
        delete t;
    }
    for (const QString& f : failures)
        EXPECT_TRUE(f.isEmpty()) << f.toStdString();
    // A ninth opening, of a folder now complete, must find one settings row and one N01: neither
    // the race nor a later start adds the demo a second time.
    auto c = app::openEmbeddedHospital(data, true);
    EXPECT_EQ(c->query(QStringLiteral("select count(*) as n from PATIENT_DATA..tbHospitalInfo")).integer(QStringLiteral("n")), 1);
    EXPECT_EQ(c->query(QStringLiteral("select count(*) as n from STATION..tbNurseUser where EmployeeID = 'N01'")).integer(QStringLiteral("n")), 1);
}

// The checksums the build works out for the program's schema files are those
// the program would work out from the files' texts.
TEST(SchemaChecksum, TheBuildsChecksumsAreThoseOfTheTexts)
{
    // An empty list would let the loop below pass without comparing anything.
    ASSERT_FALSE(hospitaldb::schemaFiles().isEmpty());
    for (const hospitaldb::SchemaFile& f : hospitaldb::schemaFiles())
        EXPECT_EQ(f.sum, hospitaldb::checksum(f.sql)) << f.name.toStdString();
}

// The schema files are checked against what was applied: a changed file or
// one this program does not know is refused, not skipped.
TEST(SchemaChecksum, AChangedOrUnknownFileIsRefused)
{
    QTemporaryDir dir;
    auto c = db::Connection::openEmbedded(dir.path());
    const hospitaldb::SchemaFile v1{QStringLiteral("001_a.sql"), QStringLiteral("CREATE TABLE STATION.tbA (x TEXT);")};
    const hospitaldb::SchemaFile v2{QStringLiteral("001_a.sql"), QStringLiteral("CREATE TABLE STATION.tbA (x TEXT, y TEXT);")};
    const hospitaldb::SchemaFile b{QStringLiteral("002_b.sql"), QStringLiteral("CREATE TABLE STATION.tbB (x TEXT);")};
    hospitaldb::applySchema(*c, {v1, b});
    hospitaldb::applySchema(*c, {v1, b}); // unchanged: nothing to do
    try {
        hospitaldb::applySchema(*c, {v2, b});
        ADD_FAILURE() << "a changed file was skipped";
    } catch (const hospitaldb::SchemaMismatch& e) {
        EXPECT_EQ(e.kind(), hospitaldb::SchemaMismatch::Changed);
        EXPECT_EQ(e.file(), QStringLiteral("001_a.sql"));
    }
    try {
        // Now 001_a.sql is unchanged and 002_b.sql is missing from the list, so the refusal must
        // come from the applied side: a file recorded in the database that the caller does not
        // have.
        hospitaldb::applySchema(*c, {v1});
        ADD_FAILURE() << "an unknown applied file went unnoticed";
    } catch (const hospitaldb::SchemaMismatch& e) {
        EXPECT_EQ(e.kind(), hospitaldb::SchemaMismatch::Unknown);
        EXPECT_EQ(e.file(), QStringLiteral("002_b.sql"));
    }
}

} // namespace
