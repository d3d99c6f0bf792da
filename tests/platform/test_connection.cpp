// The database layer: the same statements through the embedded engine
// (QSQLITE), through ODBC (Debian's SQLite ODBC driver) and, when
// NURSESTATION_TEST_ODBC names one, against a real SQL Server.

#include "platform/db/connection.h"
#include "platform/db/numbertext.h"
#include "platform/valuetext.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <thread>

namespace {

const QString kAwkward = QString::fromUtf8("O'Brien, Ñañez\r\nline two ");

struct Engine {
    const char* name;
    const char* driver;
};
void PrintTo(const Engine& e, std::ostream* os) { *os << e.name; }

// A small schema of its own in two of the attached databases.  The ODBC path
// has no custom collation, so text columns carry one only for QSQLITE.
class Connection : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override
    {
        dir = std::make_unique<QTemporaryDir>();
        open();
        const QString text = odbc() ? QStringLiteral("TEXT") : QStringLiteral("TEXT COLLATE HOSP");
        c->nativeExecute(QStringLiteral("CREATE TABLE STATION.tbSlip (Id INTEGER, Name %1, Amount REAL, \"Good Up To\" DATETIME)").arg(text));
        c->nativeExecute(QStringLiteral("CREATE TABLE PATIENT_DATA.tbNote (Id INTEGER, Remarks %1)").arg(text));
    }
    void TearDown() override { db::ServerClock::reset(); }
    bool odbc() const { return QLatin1String(GetParam().driver) == QLatin1String("QODBC"); }
    void open() { c = db::Connection::openEmbedded(dir->path(), QString::fromLatin1(GetParam().driver)); }
    int count(const char* table) { return c->query(QStringLiteral("select count(*) as n from %1").arg(table)).integer(QStringLiteral("n")); }

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<db::Connection> c;
};

TEST_P(Connection, FaultInsideATransactionAcrossTwoDatabasesLeavesNothing)
{
    c->execute(QStringLiteral("insert into STATION..tbSlip (Id, Name) values (?, ?)"), {1, QStringLiteral("kept")});
    c->failStatement(4); // begin, two inserts, then the third insert fails
    EXPECT_THROW(
        {
            db::Transaction t(*c);
            c->execute(QStringLiteral("insert into STATION..tbSlip (Id, Name) values (?, ?)"), {2, QStringLiteral("a")});
            c->execute(QStringLiteral("insert into Patient_Data..tbNote (Id, Remarks) values (?, ?)"), {2, QStringLiteral("b")});
            c->execute(QStringLiteral("insert into PATIENT_DATA..tbNote (Id, Remarks) values (?, ?)"), {3, QStringLiteral("c")});
            t.commit();
        },
        db::Error);
    EXPECT_FALSE(c->inTransaction());
    EXPECT_EQ(count("STATION..tbSlip"), 1);
    EXPECT_EQ(count("PATIENT_DATA..tbNote"), 0);

    // A failing commit rolls back too, and the connection goes on working.
    c->failStatement(3);
    EXPECT_THROW(
        {
            db::Transaction t(*c);
            c->execute(QStringLiteral("insert into PATIENT_DATA..tbNote (Id) values (?)"), {4});
            t.commit();
        },
        db::Error);
    EXPECT_EQ(count("PATIENT_DATA..tbNote"), 0);
    db::Transaction t(*c);
    c->execute(QStringLiteral("insert into PATIENT_DATA..tbNote (Id) values (?)"), {5});
    t.commit();
    EXPECT_EQ(count("PATIENT_DATA..tbNote"), 1);
}

TEST_P(Connection, GuardRollsBackOnAnyException)
{
    try {
        db::Transaction t(*c);
        c->execute(QStringLiteral("insert into STATION..tbSlip (Id) values (?)"), {1});
        c->execute(QStringLiteral("insert into PATIENT_DATA..tbNote (Id) values (?)"), {1});
        throw std::runtime_error("a window's own error");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(count("STATION..tbSlip"), 0);
    EXPECT_EQ(count("PATIENT_DATA..tbNote"), 0);
    // A statement error inside the transaction: the guard rolls back.
    EXPECT_THROW(
        {
            db::Transaction t(*c);
            c->execute(QStringLiteral("insert into STATION..tbSlip (Id) values (?)"), {2});
            c->execute(QStringLiteral("insert into STATION..tbNoSuchTable (Id) values (?)"), {2});
        },
        db::Error);
    EXPECT_EQ(count("STATION..tbSlip"), 0);
    EXPECT_FALSE(c->inTransaction());
    EXPECT_NO_THROW(c->beginTrans());
    c->rollbackTrans();
}

// One file in WAL mode: a reader sees the last commit while a writer works,
// and a second writer is refused as busy (not as an error) at its begin.
TEST_P(Connection, ReadersDoNotWaitAndASecondWriterIsBusy)
{
    c->execute(QStringLiteral("insert into STATION..tbSlip (Id) values (?)"), {1});
    auto other = db::Connection::openEmbedded(dir->path(), QString::fromLatin1(GetParam().driver));
    other->setCommandTimeout(1);
    db::Transaction t(*c);
    c->execute(QStringLiteral("insert into STATION..tbSlip (Id) values (?)"), {2});
    c->execute(QStringLiteral("insert into PATIENT_DATA..tbNote (Id) values (?)"), {2});
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(other->query(QStringLiteral("select count(*) as n from STATION..tbSlip")).integer(QStringLiteral("n")), 1);
    EXPECT_LT(clock.elapsed(), 500) << "the reader waited for the writer";
    EXPECT_THROW(other->beginTrans(), db::Busy);
    EXPECT_FALSE(other->inTransaction());
    EXPECT_THROW(other->execute(QStringLiteral("insert into PATIENT_DATA..tbNote (Id) values (?)"), {3}), db::Busy);
    t.commit();
    // Both databases' rows arrive together, and the other writer goes on.
    EXPECT_EQ(other->query(QStringLiteral("select count(*) as n from PATIENT_DATA..tbNote")).integer(QStringLiteral("n")), 1);
    db::Transaction second(*other);
    other->execute(QStringLiteral("insert into PATIENT_DATA..tbNote (Id) values (?)"), {3});
    second.commit();
    EXPECT_EQ(count("PATIENT_DATA..tbNote"), 2);
}

// A writer waits for the lock as long as its time-out and no longer: it gets
// the lock once the other lets go, and is refused as busy when the time-out
// runs out first.
TEST_P(Connection, AWriterWaitsForTheLockUpToItsTimeOut)
{
    std::optional<db::Transaction> held(std::in_place, *c);
    QElapsedTimer clock;
    clock.start();
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        held->commit();
    });
    bool got = false;
    qint64 waited = 0;
    std::thread waiter([&] {
        auto other = db::Connection::openEmbedded(dir->path(), QString::fromLatin1(GetParam().driver));
        other->setCommandTimeout(20);
        try {
            other->beginTrans();
            waited = clock.elapsed();
            other->rollbackTrans();
            got = true;
        } catch (const db::Busy&) {
        }
    });
    waiter.join();
    release.join();
    EXPECT_TRUE(got);
    EXPECT_GE(waited, 250) << "the second writer did not wait for the first";

    db::Transaction again(*c);
    bool busy = false;
    std::thread refused([&] {
        auto other = db::Connection::openEmbedded(dir->path(), QString::fromLatin1(GetParam().driver));
        other->setCommandTimeout(1);
        clock.restart();
        try {
            other->beginTrans();
        } catch (const db::Busy&) {
            waited = clock.elapsed();
            busy = true;
        }
    });
    refused.join();
    EXPECT_TRUE(busy);
    EXPECT_GE(waited, 900) << "gave up before its time-out";
    EXPECT_LT(waited, 10000);
}

// A new hospital file's first workstations race to switch it to its journal.
// The engine answers one that has begun reading busy at once, without waiting,
// while another holds the write lock: the opening waits its turn instead.
TEST_P(Connection, OpeningANewFileWaitsForAnotherWorkstationsWriteLock)
{
    QTemporaryDir fresh;
    const QByteArray file = QDir(fresh.path()).filePath(db::Connection::hospitalFile()).toUtf8();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.constData(), &other), SQLITE_OK);
    // The other workstation waits for a lock as every workstation does: its
    // commit may find the opening one reading for a moment.
    sqlite3_busy_timeout(other, 10000);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; CREATE TABLE t (x)", nullptr, nullptr, nullptr), SQLITE_OK);
    int committed = SQLITE_ERROR;
    std::thread release([other, &committed] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        committed = sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    std::unique_ptr<db::Connection> opened;
    EXPECT_NO_THROW(opened = db::Connection::openEmbedded(fresh.path(), QString::fromLatin1(GetParam().driver)));
    release.join();
    EXPECT_EQ(committed, SQLITE_OK);
    sqlite3_close(other);
    // The file is in WAL for a workstation that opens it now.
    sqlite3* later = nullptr;
    ASSERT_EQ(sqlite3_open(file.constData(), &later), SQLITE_OK);
    std::string mode;
    sqlite3_exec(
        later, "PRAGMA journal_mode",
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) = values[0] ? values[0] : "";
            return 0;
        },
        &mode, nullptr);
    EXPECT_EQ(mode, "wal");
    sqlite3_close(later);
}

TEST_P(Connection, NestedBeginIsRefused)
{
    db::Transaction t(*c);
    EXPECT_THROW(c->beginTrans(), db::Error);
}

TEST_P(Connection, CommitPersistsAcrossAReopen)
{
    {
        db::Transaction t(*c);
        c->execute(QStringLiteral("insert into STATION..tbSlip (Id, Name) values (?, ?)"), {7, kAwkward});
        c->execute(QStringLiteral("insert into PATIENT_DATA..tbNote (Id, Remarks) values (?, ?)"), {7, QStringLiteral("note")});
        t.commit();
    }
    c.reset();
    open();
    db::Recordset r = c->query(QStringLiteral("select s.Name, n.Remarks from STATION..tbSlip s, PATIENT_DATA..tbNote n where s.Id = n.Id"));
    ASSERT_EQ(r.recordCount(), 1);
    EXPECT_EQ(r.text(QStringLiteral("Name")), kAwkward);
    EXPECT_EQ(r.text(QStringLiteral("Remarks")), QStringLiteral("note"));
}

TEST_P(Connection, ValuesArriveUnchanged)
{
    const QStringList values = {kAwkward, QStringLiteral("C1042Ñ"), QStringLiteral("  leading and trailing  "), QString(""),
                                QStringLiteral("a,b,'c'"), QStringLiteral("--not a comment"), QStringLiteral("?")};
    for (int i = 0; i < values.size(); ++i)
        c->execute(QStringLiteral("insert into STATION..tbSlip (Id, Name) values (?, ?)"), {i, values[i]});
    db::Recordset r = c->query(QStringLiteral("select Id, Name from STATION..tbSlip order by Id"));
    ASSERT_EQ(r.recordCount(), values.size());
    for (; !r.eof(); r.moveNext()) {
        const QString want = values[r.integer(QStringLiteral("Id"))];
        EXPECT_EQ(r.text(QStringLiteral("Name")).toStdString(), want.toStdString());
        EXPECT_FALSE(r.isNull(QStringLiteral("Name")));
    }
    // The same text found again through a bound comparison.
    EXPECT_EQ(c->query(QStringLiteral("select Id from STATION..tbSlip where Name = ?"), {kAwkward}).recordCount(), 1);
}

// A number read as text shows all its digits and never the exponent form,
// however it is read: its text, a row's text, the grids' cell text.
TEST_P(Connection, ANumberReadAsTextShowsAllItsDigits)
{
    const struct {
        double amount;
        const char* text;
    } amounts[] = {{100000, "100000"}, {1000000, "1000000"}, {1234567.5, "1234567.5"},
                   {1e15, "1000000000000000"}, {0.00001, "0.00001"}, {-2.5e-7, "-0.00000025"}};
    for (int i = 0; i < int(std::size(amounts)); ++i)
        c->execute(QStringLiteral("insert into STATION..tbSlip (Id, Amount) values (?, ?)"), {i, amounts[i].amount});
    const QString sql = QStringLiteral("select Amount from STATION..tbSlip order by Id");
    db::Recordset rs = c->query(sql);
    int i = 0;
    c->queryRows(sql, {}, [&](const db::ResultRow& row) {
        ASSERT_LT(i, int(std::size(amounts)));
        const QString want = QString::fromLatin1(amounts[i].text);
        EXPECT_EQ(rs.text(0).toStdString(), want.toStdString());
        EXPECT_EQ(row.text(0).toStdString(), want.toStdString());
        EXPECT_EQ(ui::valueText(rs, i, 0).toStdString(), want.toStdString());
        EXPECT_EQ(ui::valueText(rs.value(i, 0)).toStdString(), want.toStdString());
        rs.moveNext();
        ++i;
    });
    EXPECT_EQ(i, int(std::size(amounts)));
}

// A result reads the same whichever way it is read (by field, by row and
// column, as whole rows, or from a copy), before and after any other read.
TEST_P(Connection, EveryWayOfReadingAResultAgrees)
{
    c->execute(QStringLiteral("insert into STATION..tbSlip (Id, Name, Amount, [Good Up To]) values (?, ?, ?, ?)"),
               {1, kAwkward, 2.5, QDateTime(QDate(2026, 12, 13), QTime(14, 5, 9))});
    c->execute(QStringLiteral("insert into STATION..tbSlip (Id, Name, Amount, [Good Up To]) values (?, ?, ?, ?)"),
               {2, QStringLiteral("2026-13-45 99:00:00"), db::Null(), db::Null()});
    c->execute(QStringLiteral("insert into STATION..tbSlip (Id, Name, Amount, [Good Up To]) values (?, ?, ?, ?)"),
               {3, QString(""), 0, QStringLiteral("2026-02-30 10:00:00")});
    const QString sql = QStringLiteral("select Id, Name, Amount, [Good Up To] from STATION..tbSlip order by Id");
    db::Recordset byField = c->query(sql);
    const db::Recordset byCell = c->query(sql);
    const db::Recordset byRow = c->query(sql);
    ASSERT_EQ(byRow.rows().size(), 3u);
    for (int r = 0; r < 3; ++r, byField.moveNext()) {
        const db::Recordset copy = byField;
        for (int col = 0; col < 4; ++col) {
            const QVariant f = byField.field(col);
            SCOPED_TRACE(QStringLiteral("row %1 column %2").arg(r).arg(col).toStdString());
            EXPECT_EQ(f.typeId(), byCell.value(r, col).typeId());
            EXPECT_EQ(f, byCell.value(r, col));
            EXPECT_EQ(f, byRow.rows()[static_cast<size_t>(r)][col]);
            EXPECT_EQ(f, copy.field(col));
            EXPECT_EQ(db::isNull(f), byField.isNull(byField.columns()[col]));
            // Read in place, as long results are: what the value would give.
            QByteArray scratch;
            EXPECT_EQ(byCell.utf8(r, col, scratch), f.toString().toUtf8());
            EXPECT_EQ(byCell.toDouble(r, col), f.toDouble());
            // A field's text, as its value gives it.
            const QString text = db::isNull(f)                          ? QString()
                                 : f.typeId() == QMetaType::QDateTime ? f.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                 : f.typeId() == QMetaType::Double    ? db::numberText(f.toDouble())
                                                                      : f.toString();
            EXPECT_EQ(byField.text(col), text);
        }
    }
    // Read row by row as the engine gives the rows: the same values, texts
    // and raw forms.
    byField.moveFirst();
    int rows = 0;
    c->queryRows(sql, {}, [&](const db::ResultRow& row) {
        SCOPED_TRACE(QStringLiteral("row %1 by row").arg(rows).toStdString());
        ASSERT_LT(rows, 3);
        EXPECT_EQ(row.columns(), byField.columns());
        EXPECT_EQ(row.columnIndex(QStringLiteral("good up to")), 3);
        for (int col = 0; col < 4; ++col) {
            const QVariant f = byField.field(col);
            EXPECT_EQ(row.field(col).typeId(), f.typeId()) << col;
            EXPECT_EQ(row.field(col), f) << col;
            EXPECT_EQ(row.text(col), byField.text(col)) << col;
            const db::Recordset::Raw a = row.raw(col), b = byField.raw(rows, col);
            EXPECT_EQ(int(a.kind), int(b.kind)) << col;
            EXPECT_EQ(a.i, b.i) << col;
            EXPECT_EQ(a.d, b.d) << col;
            EXPECT_EQ(a.bytes, b.bytes) << col;
            EXPECT_EQ(QDateTime(a.date, a.time), QDateTime(b.date, b.time)) << col;
            QByteArrayView bytes;
            EXPECT_EQ(row.textBytes(col, bytes), b.kind == db::Recordset::Raw::Kind::Text) << col;
            if (b.kind == db::Recordset::Raw::Kind::Text) {
                EXPECT_EQ(bytes, b.bytes) << col;
            }
        }
        EXPECT_EQ(int(row.raw(4).kind), int(db::Recordset::Raw::Kind::Null)) << "past the last column";
        EXPECT_THROW(row.field(4), db::Error);
        ++rows;
        byField.moveNext();
    });
    EXPECT_EQ(rows, 3);
    byField.moveFirst();
    EXPECT_EQ(byField.dateTime(QStringLiteral("Good Up To")), QDateTime(QDate(2026, 12, 13), QTime(14, 5, 9)));
    EXPECT_EQ(byField.field(QStringLiteral("Good Up To")).typeId(), QMetaType::QDateTime) << "a stored date-time is a date-time";
    byField.moveNext();
    EXPECT_EQ(byField.field(QStringLiteral("Name")).typeId(), QMetaType::QString) << "not a day: stays a text";
    EXPECT_EQ(byField.text(QStringLiteral("Name")), QStringLiteral("2026-13-45 99:00:00"));
    byField.moveNext();
    if (!odbc()) { // the ODBC driver makes its own date of a date-typed column
        EXPECT_EQ(byField.text(QStringLiteral("Good Up To")), QStringLiteral("2026-02-30 10:00:00"));
    }
    EXPECT_EQ(byCell.value(3, 0), QVariant()) << "past the last row: no value";
    EXPECT_EQ(byCell.value(0, 4), QVariant()) << "past the last column: no value";
    QByteArray scratch;
    EXPECT_TRUE(byCell.utf8(3, 0, scratch).isEmpty());
    EXPECT_EQ(byCell.toDouble(0, 4), 0);
}

// A column is found by its name whatever the letter case, beyond ASCII as
// QString compares them, and only by a name of its own length.
TEST(RecordsetColumns, FoundByNameWithoutRegardToCase)
{
    const QStringList columns = {"Name", "[Good Up To]", QString::fromUtf8("État"), QString::fromUtf8("\u212A"),
                                 "RevenueID", "revenueid2", "Code_1", "code@1"};
    const db::Recordset r(columns, {});
    for (const QString& name : {QStringLiteral("name"), QStringLiteral("NAME"), QStringLiteral("Nam"), QStringLiteral("Nome"),
                                QStringLiteral("[good up to]"), QString::fromUtf8("état"), QString::fromUtf8("ÉTAT"),
                                QStringLiteral("k"), QStringLiteral("K"), QStringLiteral("REVENUEID"), QStringLiteral("RevenueId2"),
                                QStringLiteral("CODE_1"), QStringLiteral("code`1"), QStringLiteral("CODE@1"), QStringLiteral("code 1")}) {
        int expected = -1;
        for (int i = 0; i < columns.size() && expected < 0; ++i)
            if (columns[i].size() == name.size() && columns[i].compare(name, Qt::CaseInsensitive) == 0)
                expected = i;
        EXPECT_EQ(r.columnIndex(name), expected) << name.toStdString();
    }
    EXPECT_EQ(r.columnIndex(QStringLiteral("code@1")), 7);
    EXPECT_EQ(r.columnIndex(QStringLiteral("code`1")), -1);
}

TEST_P(Connection, NullIsNotTheEmptyText)
{
    c->execute(QStringLiteral("insert into STATION..tbSlip (Id, Name, Amount) values (?, ?, ?)"), {1, db::Null(), db::Null()});
    c->execute(QStringLiteral("insert into STATION..tbSlip (Id, Name, Amount) values (?, ?, ?)"), {2, QString(""), 0});
    c->execute(QStringLiteral("insert into STATION..tbSlip (Id, Name, Amount) values (?, ?, ?)"), {3, QVariant(), QVariant()});
    db::Recordset r = c->query(QStringLiteral("select Id, Name, Amount from STATION..tbSlip order by Id"));
    ASSERT_EQ(r.recordCount(), 3);
    EXPECT_TRUE(r.isNull(QStringLiteral("Name")));
    EXPECT_TRUE(db::isNull(r.field(QStringLiteral("Amount"))));
    EXPECT_EQ(r.text(QStringLiteral("Name")), QString());
    r.moveNext();
    EXPECT_FALSE(r.isNull(QStringLiteral("Name")));
    EXPECT_FALSE(r.isNull(QStringLiteral("Amount")));
    EXPECT_EQ(r.number(QStringLiteral("Amount")), 0);
    r.moveNext();
    EXPECT_TRUE(r.isNull(QStringLiteral("Name"))) << "a missing value is bound as NULL";
    EXPECT_EQ(c->query(QStringLiteral("select Id from STATION..tbSlip where Name is null")).recordCount(), 2);
    EXPECT_EQ(c->query(QStringLiteral("select Id from STATION..tbSlip where Name = ?"), {QString("")}).recordCount(), 1);
}

TEST_P(Connection, FieldsByNameRecordCountAndCursor)
{
    const QDateTime upTo(QDate(2026, 12, 13), QTime(14, 5, 9));
    for (int i = 1; i <= 3; ++i)
        c->execute(QStringLiteral("insert into STATION..tbSlip (Id, Name, Amount, [Good Up To]) values (?, ?, ?, ?)"),
                   {i, QStringLiteral("N%1").arg(i), i * 1.5, upTo.addSecs(i * 60)});
    db::Recordset r = c->query(QStringLiteral("select Id, Name as [Report Name], Amount, [Good Up To] from STATION..tbSlip order by Id"));
    EXPECT_EQ(r.recordCount(), 3);
    EXPECT_EQ(r.columns(), (QStringList{QStringLiteral("Id"), QStringLiteral("Report Name"), QStringLiteral("Amount"), QStringLiteral("Good Up To")}));
    EXPECT_EQ(r.text(QStringLiteral("report name")), QStringLiteral("N1"));
    EXPECT_EQ(r.dateTime(QStringLiteral("Good Up To")), upTo.addSecs(60));
    EXPECT_EQ(r.field(QStringLiteral("GOOD UP TO")).typeId(), QMetaType::QDateTime);
    EXPECT_DOUBLE_EQ(r.number(QStringLiteral("Amount")), 1.5);
    r.moveNext();
    r.moveNext();
    EXPECT_EQ(r.integer(QStringLiteral("ID")), 3);
    r.moveNext();
    EXPECT_TRUE(r.eof());
    EXPECT_THROW(r.field(QStringLiteral("Id")), db::Error);
    r.moveFirst();
    try {
        r.field(QStringLiteral("NoSuchColumn"));
        FAIL();
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("NoSuchColumn")));
    }
    db::Recordset none = c->query(QStringLiteral("select Id from STATION..tbSlip where Id = ?"), {99});
    EXPECT_TRUE(none.eof());
    EXPECT_EQ(none.recordCount(), 0);
    EXPECT_EQ(none.columns(), QStringList{QStringLiteral("Id")});
}

// A name finds its column the same way in a narrow result and in a wide one:
// whatever the letter case, the first of two equal names, and no column for
// an unknown name.
TEST(Recordset, NamesFindTheirColumnsInNarrowAndWideResults)
{
    for (int width : {3, 15, 16, 40}) {
        QStringList columns;
        QVariantList row;
        for (int i = 0; i < width - 1; ++i) {
            columns << QStringLiteral("Column%1").arg(i);
            row << i;
        }
        columns << QStringLiteral("COLUMN1"); // equal to Column1 but for case
        row << -1;
        db::Recordset r(columns, {row});
        SCOPED_TRACE(width);
        EXPECT_EQ(r.integer(QStringLiteral("column0")), 0);
        EXPECT_EQ(r.integer(QStringLiteral("Column1")), 1);
        EXPECT_EQ(r.integer(QStringLiteral("column1")), 1);
        EXPECT_EQ(r.integer(QStringLiteral("COLUMN%1").arg(width - 2)), width - 2);
        EXPECT_EQ(r.columnIndex(QStringLiteral("Column")), -1);
        EXPECT_EQ(r.columnIndex(QStringLiteral("Column1 ")), -1);
        EXPECT_THROW(r.field(QStringLiteral("NoSuchColumn")), db::Error);
        const db::Recordset copy = r;
        EXPECT_EQ(copy.integer(QStringLiteral("COLUMN0")), 0);
    }
}

TEST_P(Connection, DatesAreBoundAsDateTimes)
{
    const QDateTime at(QDate(2024, 3, 7), QTime(14, 5, 9));
    c->execute(QStringLiteral("insert into STATION..tbSlip (Id, [Good Up To]) values (?, ?)"), {1, at});
    c->execute(QStringLiteral("insert into STATION..tbSlip (Id, [Good Up To]) values (?, ?)"), {2, QDate(2024, 3, 8)});
    db::Recordset r = c->query(QStringLiteral("select Id, [Good Up To] from STATION..tbSlip order by Id"));
    EXPECT_EQ(r.dateTime(QStringLiteral("Good Up To")), at);
    r.moveNext();
    EXPECT_EQ(r.dateTime(QStringLiteral("Good Up To")), QDateTime(QDate(2024, 3, 8), QTime(0, 0)));
    // Bound dates compare in time order (the midnight of the 8th is after the 7th's afternoon).
    db::Recordset later = c->query(QStringLiteral("select Id from STATION..tbSlip where [Good Up To] > ?"), {at});
    ASSERT_EQ(later.recordCount(), 1);
    EXPECT_EQ(later.integer(QStringLiteral("Id")), 2);
}

// A statement run again takes the values it is given now, whatever was
// bound before; a text met before runs as it reads now, even one changed in
// place or made anew where an earlier one stood.
TEST_P(Connection, AStatementRunAgainTakesItsNewTextAndValues)
{
    const QString insert = QStringLiteral("insert into STATION..tbSlip (Id, Name) values (?, ?)");
    const QVariantList names = {QStringLiteral("a fairly long name to begin with"), QStringLiteral("b"), 42, QVariant(), kAwkward,
                                QString(""), QStringLiteral("plain"), QString::fromUtf8("\u00D1"),
                                QStringLiteral("plain again, longer than the last"), QStringLiteral("last")};
    for (int i = 0; i < names.size(); ++i)
        c->execute(insert, {i, names[i]});
    db::Recordset r = c->query(QStringLiteral("select Id, Name from STATION..tbSlip order by Id"));
    ASSERT_EQ(r.recordCount(), names.size());
    for (; !r.eof(); r.moveNext()) {
        const QVariant want = names[r.integer(QStringLiteral("Id"))];
        EXPECT_EQ(r.isNull(QStringLiteral("Name")), want.isNull()) << r.integer(QStringLiteral("Id"));
        if (!want.isNull()) {
            EXPECT_EQ(r.text(QStringLiteral("Name")).toStdString(), want.toString().toStdString());
        }
    }

    QString changing = QString::fromLatin1("select 1 as n");
    EXPECT_EQ(c->query(changing).integer(QStringLiteral("n")), 1);
    changing[7] = QLatin1Char('2');
    EXPECT_EQ(c->query(changing).integer(QStringLiteral("n")), 2);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(c->query(QStringLiteral("select %1 as n").arg(i)).integer(QStringLiteral("n")), i);
}

// More statements than the connection keeps prepared: run in turn and again,
// each gives its own result and is prepared again only after it made way; a
// statement run between each of many others is never pushed out by them.
TEST_P(Connection, StatementsMakeWayForNewOnesLeastRecentlyRunFirst)
{
    const int many = db::Connection::keptStatements + 40;
    auto run = [&](int i) { return c->query(QStringLiteral("select ? + %1 as n").arg(i), {1000}).integer(QStringLiteral("n")); };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const int before = c->statementsPrepared();
        for (int i = 0; i < many; ++i)
            ASSERT_EQ(run(i), 1000 + i);
        EXPECT_EQ(c->statementsPrepared() - before, many) << "each prepared once per turn, being pushed out in between";
    }
    // The most recent ones are still kept: run again newest first, none is
    // prepared again.
    int before = c->statementsPrepared();
    for (int i = many - 1; i >= many - 100; --i)
        ASSERT_EQ(run(i), 1000 + i);
    EXPECT_EQ(c->statementsPrepared(), before);

    const QString often = QStringLiteral("select Name from STATION..tbSlip where Id = ?");
    c->execute(QStringLiteral("insert into STATION..tbSlip (Id, Name) values (?, ?)"), {7, kAwkward});
    before = c->statementsPrepared();
    for (int i = 0; i < 3 * db::Connection::keptStatements; ++i) {
        ASSERT_EQ(run(many + i), 1000 + many + i);
        ASSERT_EQ(c->query(often, {7}).text(QStringLiteral("Name")), kAwkward);
    }
    EXPECT_EQ(c->statementsPrepared() - before, 3 * db::Connection::keptStatements + 1)
        << "the statement run between the others is prepared once";
}

TEST_P(Connection, ExecuteCountsChangedRows)
{
    for (int i = 1; i <= 4; ++i)
        c->execute(QStringLiteral("insert into STATION..tbSlip (Id, Amount) values (?, ?)"), {i, i});
    EXPECT_EQ(c->execute(QStringLiteral("Update STATION..tbSlip set Amount = Amount + ? where Id > ?"), {1, 2}), 2);
    EXPECT_EQ(c->execute(QStringLiteral("Delete STATION..tbSlip where Id = ?"), {1}), 1);
    EXPECT_EQ(count("STATION..tbSlip"), 3);
}

// A kept query run again after its table gained a column names and reads
// the new column, on either engine.
TEST_P(Connection, AKeptQueryFollowsItsTableOnEitherEngine)
{
    const QString all = QStringLiteral("select * from STATION..tbSlip where Id = ?");
    c->execute(QStringLiteral("insert into STATION..tbSlip (Id, Name) values (?, ?)"), {1, QStringLiteral("kept")});
    EXPECT_EQ(c->query(all, {1}).columns().size(), 4);
    c->nativeExecute(QStringLiteral("ALTER TABLE STATION.tbSlip ADD COLUMN Nurse TEXT"));
    c->execute(QStringLiteral("update STATION..tbSlip set Nurse = ? where Id = ?"), {QStringLiteral("N02"), 1});
    db::Recordset after = c->query(all, {1});
    EXPECT_EQ(after.columns().size(), 5);
    EXPECT_EQ(after.text(QStringLiteral("Nurse")), QStringLiteral("N02"));
    EXPECT_EQ(after.text(QStringLiteral("Name")), QStringLiteral("kept"));
}

// A result read up to the row a test accepts: that row is the last one kept;
// a test that accepts none keeps every row; where the result is read whole
// (the ODBC path) every row is kept.
TEST_P(Connection, AResultReadUpToTheRowWanted)
{
    for (int id = 1; id <= 5; ++id)
        c->execute(QStringLiteral("insert into STATION..tbSlip (Id, Name) values (?, ?)"), {id, QStringLiteral("N%1").arg(id)});
    const QString sql = QStringLiteral("select Name, Id from STATION..tbSlip where Id >= ? order by Id");
    for (const auto& [wanted, kept] : {std::pair{"N3", 3}, std::pair{"N1", 1}, std::pair{"N5", 5}, std::pair{"N9", 5}}) {
        int seen = 0;
        db::Recordset r = c->queryUntil(sql, {1}, [&, wanted = wanted](const db::ResultRow& row) {
            ++seen;
            return row.text(0) == QLatin1String(wanted);
        });
        EXPECT_EQ(r.recordCount(), odbc() ? 5 : kept) << wanted;
        EXPECT_EQ(seen, odbc() ? 0 : kept) << wanted;
        r.moveFirst();
        EXPECT_EQ(r.text(QStringLiteral("Name")), QStringLiteral("N1"));
        // The statement is ready for its next run.
        EXPECT_EQ(c->query(sql, {2}).recordCount(), 4);
    }
}

// A field read as a number: an engine's integer or real as that number, a
// text by its leading number, NULL as 0.
TEST_P(Connection, FieldsReadAsNumbers)
{
    const db::Recordset r = c->query(QStringLiteral("select 42 as a, -7 as b, 2.5 as c, 123456789 as d, null as e,"
                                                    " '12.5 kg' as f, ' 3' as g, 'none' as h, 0.1 as i"));
    const double expected[] = {42, -7, 2.5, 123456789, 0, 12.5, 3, 0, 0.1};
    ASSERT_EQ(r.columnCount(), 9);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(r.number(i), expected[i]) << i;
        EXPECT_EQ(r.number(r.columns()[i]), expected[i]) << i;
    }
}

// A field read as a whole number is read exactly, through 64 bits, and a
// value that does not fit is refused with an error, never wrapped around.
TEST_P(Connection, FieldsReadAsWholeNumbersExactlyOrRefused)
{
    const db::Recordset r = c->query(QStringLiteral("select 9007199254740993 as a, '9223372036854775807' as b,"
                                                    " '12345678901234567890' as c, 1e20 as d, 3000000000 as e, ' 12.7' as f,"
                                                    " null as g, -5 as h, -2.9 as i, 'abc' as j"));
    const struct {
        const char* name;
        qint64 whole; // 0 with `refused`
        bool refused;
        bool fitsAnInt;
    } cases[] = {
        {"a", 9007199254740993LL, false, false}, {"b", std::numeric_limits<qint64>::max(), false, false},
        {"c", 0, true, false},                   {"d", 0, true, false},
        {"e", 3000000000LL, false, false},       {"f", 12, false, true},
        {"g", 0, false, true},                   {"h", -5, false, true},
        {"i", -2, false, true},                  {"j", 0, false, true},
    };
    for (const auto& w : cases) {
        SCOPED_TRACE(w.name);
        const QString name = QLatin1String(w.name);
        // The ODBC driver types a bare literal's column as a 32-bit integer
        // and wraps a larger one before the recordset sees it.
        if (odbc() && (w.whole > std::numeric_limits<int>::max()))
            continue;
        if (w.refused) {
            EXPECT_THROW((void)r.int64(name), db::Error);
            EXPECT_THROW((void)r.integer(name), db::Error);
            continue;
        }
        EXPECT_EQ(r.int64(name), w.whole);
        if (w.fitsAnInt) {
            EXPECT_EQ(r.integer(name), w.whole);
        } else {
            EXPECT_THROW((void)r.integer(name), db::Error);
        }
    }
}

// Fields read at the places a statement's names were found at read as by
// name, run after run, whichever of several statements with the columns in
// other orders ran last, and after the table gained a column: a name the
// result lacks is the error reading it by name gives.
TEST_P(Connection, FieldsReadAtTheirPlacesReadAsByName)
{
    const QDateTime upTo(QDate(2026, 12, 13), QTime(14, 5, 9));
    c->execute(QStringLiteral("insert into STATION..tbSlip (Id, Name, Amount, [Good Up To]) values (?, ?, ?, ?)"),
               {1, QStringLiteral("true"), 2.5, upTo});
    c->execute(QStringLiteral("insert into STATION..tbSlip (Id, Name, Amount, [Good Up To]) values (?, ?, ?, ?)"),
               {2, QVariant(), 0, QVariant()});
    const QString orders[] = {QStringLiteral("select Id, Name, Amount, [Good Up To] from STATION..tbSlip where Id = ?"),
                              QStringLiteral("select [Good Up To], Amount, Name, Id from STATION..tbSlip where Id = ?"),
                              QStringLiteral("select Amount, Id, [Good Up To], Name, Name as Nurse from STATION..tbSlip where Id = ?")};
    const char* names[] = {"Id", "Name", "Amount", "Good Up To"};
    db::ColumnPlaces places({"Id", "Name", "Amount", "Good Up To"});
    for (int round = 0; round < 3; ++round)
        for (const QString& sql : {orders[0], orders[0], orders[1], orders[2], orders[0]})
            for (int id : {1, 2}) {
                const db::Recordset r = c->query(sql, {id});
                ASSERT_FALSE(r.eof());
                places.lookUp(r);
                SCOPED_TRACE(sql.toStdString() + " id " + std::to_string(id));
                for (int i = 0; i < 4; ++i) {
                    const QString name = QLatin1String(names[i]);
                    EXPECT_EQ(r.text(places[i]), r.text(name)) << names[i];
                    EXPECT_EQ(r.isNull(places[i]), r.isNull(name)) << names[i];
                    EXPECT_EQ(r.flag(places[i]), r.flag(name)) << names[i];
                    EXPECT_EQ(r.number(places[i]), r.number(name)) << names[i];
                    EXPECT_EQ(r.dateTime(places[i]), r.dateTime(name)) << names[i];
                }
            }

    const QString all = QStringLiteral("select * from STATION..tbSlip where Id = ?");
    db::ColumnPlaces withNurse({"Name", "Nurse"});
    db::Recordset before = c->query(all, {1});
    withNurse.lookUp(before);
    EXPECT_EQ(before.text(withNurse[0]), QStringLiteral("true"));
    try {
        (void)withNurse[1];
        FAIL() << "no Nurse column yet";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("requested name: Nurse"))) << e.description().toStdString();
    }
    c->nativeExecute(QStringLiteral("ALTER TABLE STATION.tbSlip ADD COLUMN Nurse TEXT"));
    c->execute(QStringLiteral("update STATION..tbSlip set Nurse = ? where Id = ?"), {QStringLiteral("N02"), 1});
    db::Recordset after = c->query(all, {1});
    withNurse.lookUp(after);
    EXPECT_EQ(after.text(withNurse[1]), QStringLiteral("N02"));
    EXPECT_EQ(after.text(withNurse[0]), QStringLiteral("true"));
}

INSTANTIATE_TEST_SUITE_P(Engines, Connection,
                         ::testing::Values(Engine{"sqlite", "QSQLITE"}, Engine{"odbc", "QODBC"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- What only the embedded engine provides: the server's collation,
// clock and stored procedures.

class EmbeddedServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        c = db::Connection::openEmbedded(dir.path());
        c->nativeExecute(QStringLiteral("CREATE TABLE STATION.tbWard (Code TEXT COLLATE HOSP, Name TEXT COLLATE HOSP)"));
        static bool registered = false;
        if (!registered) {
            registered = true;
            auto answering = [](const char* who) {
                return [who](db::Connection&, const QVariantList& args) {
                    return db::Recordset({QStringLiteral("Who"), QStringLiteral("Args")},
                                         {{QString::fromLatin1(who), args.size()}});
                };
            };
            db::Connection::registerProcedure(QStringLiteral("STATION..zzTestEcho"), answering("STATION"));
            db::Connection::registerProcedure(QStringLiteral("PATIENT_DATA..zzTestEcho"), answering("PATIENT_DATA"));
            db::Connection::registerProcedure(QStringLiteral("BILLING..zzTestOnlyBilling"), answering("BILLING"));
            db::Connection::registerProcedure(QStringLiteral("BILLING..zzTestTwice"), answering("BILLING"));
            db::Connection::registerProcedure(QStringLiteral("INVENTORY..zzTestTwice"), answering("INVENTORY"));
        }
    }
    void TearDown() override { db::ServerClock::reset(); }
    QString who(const QString& written, const QVariantList& args = {})
    {
        return c->call(written, args).text(QStringLiteral("Who"));
    }
    QTemporaryDir dir;
    std::unique_ptr<db::Connection> c;
};

TEST_F(EmbeddedServer, TextComparesWithoutCaseAndTrailingBlanks)
{
    c->execute(QStringLiteral("insert into STATION..tbWard values (?, ?)"), {QStringLiteral("NIC "), QString::fromUtf8("ÑAÑEZ")});
    c->execute(QStringLiteral("insert into STATION..tbWard values (?, ?)"), {QStringLiteral(" NIC"), QStringLiteral("leading")});
    auto find = [&](const QString& code) {
        return c->query(QStringLiteral("select Name from STATION..tbWard where Code = ?"), {code}).recordCount();
    };
    EXPECT_EQ(find(QStringLiteral("nic")), 1);
    EXPECT_EQ(find(QStringLiteral("Nic    ")), 1);
    EXPECT_EQ(find(QStringLiteral(" nic")), 1) << "a leading blank still counts";
    EXPECT_EQ(c->query(QStringLiteral("select Code from STATION..tbWard where Name = ?"), {QString::fromUtf8("ñañez ")}).recordCount(), 1);
    EXPECT_EQ(c->query(QStringLiteral("select count(*) as n from STATION..tbWard where Code = 'NIC '")).integer(QStringLiteral("n")), 1);
    c->execute(QStringLiteral("insert into STATION..tbWard values (?, ?)"), {QStringLiteral("nic"), QStringLiteral("x")});
    EXPECT_EQ(c->query(QStringLiteral("select Code from STATION..tbWard group by Code")).recordCount(), 2);
}

// A result of many thousand values, read every way, from a copy and after
// an earlier long result is gone (its memory serves the next one).
TEST_F(EmbeddedServer, ALongResultReadsTheSameEveryWay)
{
    const QString sql = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)"
                                       " SELECT i AS Id, 'line ' || i AS Name, i * 0.5 AS Amount, NULL AS Gone FROM n");
    for (const int rows : {3000, 2500}) {
        SCOPED_TRACE(rows);
        db::Recordset r = c->native(sql, {rows});
        ASSERT_EQ(r.recordCount(), rows);
        const db::Recordset copy = r;
        db::Recordset moved = db::Recordset(copy);
        for (int i = 0; i < rows; i += 7) {
            QByteArray scratch;
            ASSERT_EQ(r.utf8(i, 1, scratch), QStringLiteral("line %1").arg(i + 1).toUtf8()) << i;
            ASSERT_EQ(r.toDouble(i, 2), (i + 1) * 0.5) << i;
            ASSERT_TRUE(r.utf8(i, 3, scratch).isEmpty());
            ASSERT_EQ(r.value(i, 0).toInt(), i + 1);
            ASSERT_EQ(copy.value(i, 1).toString(), QStringLiteral("line %1").arg(i + 1));
            ASSERT_EQ(moved.rows()[static_cast<size_t>(i)][2].toDouble(), (i + 1) * 0.5);
        }
        r.setPosition(rows - 1);
        EXPECT_EQ(r.text(QStringLiteral("Name")), QStringLiteral("line %1").arg(rows));
        EXPECT_TRUE(r.isNull(QStringLiteral("Gone")));
        const db::Recordset from = std::move(r);
        EXPECT_EQ(from.recordCount(), rows);
        EXPECT_EQ(from.value(rows - 1, 0).toInt(), rows);
    }
}

// A read row by row that stops half-way (its handler throws, an injected
// fault, an engine error) leaves its statement ready: read again, it gives
// every row from the first.
TEST_F(EmbeddedServer, AReadRowByRowStoppedHalfWayCanBeReadAgain)
{
    const QString sql = QStringLiteral("select Code from STATION..tbWard order by Code");
    for (const char* code : {"A1", "B2", "C3"})
        c->execute(QStringLiteral("insert into STATION..tbWard (Code, Name) values (?, ?)"), {QString::fromLatin1(code), kAwkward});
    auto codes = [&] {
        QStringList seen;
        c->queryRows(sql, {}, [&](const db::ResultRow& row) { seen << row.text(0); });
        return seen;
    };
    const QStringList all = {QStringLiteral("A1"), QStringLiteral("B2"), QStringLiteral("C3")};
    EXPECT_EQ(codes(), all);
    int seen = 0;
    EXPECT_THROW(c->queryRows(sql, {}, [&](const db::ResultRow&) {
        if (++seen == 2)
            throw std::runtime_error("stop");
    }),
                 std::runtime_error);
    EXPECT_EQ(codes(), all);
    const int before = c->statementsRun();
    c->failStatement(1);
    EXPECT_THROW(codes(), db::Error);
    EXPECT_EQ(c->statementsRun(), before + 1) << "a read row by row counts as one statement";
    EXPECT_EQ(codes(), all);
    EXPECT_THROW(c->queryRows(QStringLiteral("select Code from STATION..tbNoSuchTable"), {}, [](const db::ResultRow&) {}),
                 db::Error);
    EXPECT_THROW(c->queryRows(sql, {QStringLiteral("one too many")}, [](const db::ResultRow&) {}), db::Error);
    EXPECT_EQ(codes(), all);
}

// Statements are kept prepared: one run again after its table gained a
// column reads and names the new column, and one run again after hundreds of others
// pushed every kept statement out gives its rows as before.
TEST_F(EmbeddedServer, KeptStatementsFollowTheirTablesAndOutliveTheirTurnOver)
{
    const QString all = QStringLiteral("select * from STATION..tbWard where Code = ?");
    c->execute(QStringLiteral("insert into STATION..tbWard (Code, Name) values (?, ?)"), {QStringLiteral("NIC"), kAwkward});
    EXPECT_EQ(c->query(all, {QStringLiteral("NIC")}).columns(), (QStringList{QStringLiteral("Code"), QStringLiteral("Name")}));
    c->nativeExecute(QStringLiteral("ALTER TABLE STATION.tbWard ADD COLUMN Nurse TEXT"));
    c->execute(QStringLiteral("update STATION..tbWard set Nurse = ? where Code = ?"), {QStringLiteral("N02"), QStringLiteral("NIC")});
    db::Recordset after = c->query(all, {QStringLiteral("NIC")});
    EXPECT_EQ(after.columns(), (QStringList{QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Nurse")}));
    EXPECT_EQ(after.text(QStringLiteral("Nurse")), QStringLiteral("N02"));
    for (int i = 0; i < 600; ++i)
        c->query(QStringLiteral("select Code || %1 as n from STATION..tbWard where Code = ?").arg(i), {QStringLiteral("NIC")});
    db::Recordset again = c->query(all, {QStringLiteral("NIC")});
    ASSERT_EQ(again.recordCount(), 1);
    EXPECT_EQ(again.text(QStringLiteral("Name")), kAwkward);
    EXPECT_EQ(again.text(QStringLiteral("Nurse")), QStringLiteral("N02"));
}

TEST_F(EmbeddedServer, GetDateFollowsTheServerClock)
{
    const QDateTime server(QDate(2030, 1, 2), QTime(23, 59, 58));
    db::ServerClock::setFixed(server);
    EXPECT_EQ(c->query(QStringLiteral("select GETDATE() AS Tdate")).dateTime(QStringLiteral("Tdate")), server);
    EXPECT_EQ(c->query(QStringLiteral("select getdate() as Tdate")).dateTime(QStringLiteral("TDATE")), server);
    db::ServerClock::setOffset(-86400);
    const QDateTime shifted = c->query(QStringLiteral("select GETDATE() AS Tdate")).dateTime(QStringLiteral("Tdate"));
    EXPECT_LE(std::abs(shifted.secsTo(QDateTime::currentDateTime().addDays(-1))), 5);
    // The running clock gives the machine's time shifted, to the whole second
    // below it: the same as shifting the machine's local time and dropping
    // its milliseconds.
    for (qint64 offset : {0LL, 3600LL, -86400LL + 17, 180LL * 86400}) {
        db::ServerClock::setOffset(offset);
        auto shiftedNow = [offset] {
            const QDateTime t = QDateTime::currentDateTime().addSecs(offset);
            return t.addMSecs(-t.time().msec());
        };
        const QDateTime before = shiftedNow();
        const QDateTime now = db::ServerClock::now();
        const QDateTime after = shiftedNow();
        EXPECT_TRUE(now == before || now == after) << offset;
        EXPECT_EQ(now.time().msec(), 0);
        EXPECT_EQ(now.timeSpec(), Qt::LocalTime);
        // Read again within the same second, the clock and its stored text
        // give that second; across a second they follow the clock.
        for (int i = 0; i < 3; ++i) {
            const QDateTime at = db::ServerClock::now();
            const QString text = db::ServerClock::nowText();
            const QDateTime then = db::ServerClock::now();
            EXPECT_TRUE(text == db::storedText(at) || text == db::storedText(then)) << offset;
            EXPECT_TRUE(db::ServerClock::now() >= then) << offset;
        }
    }
    db::ServerClock::setFixed(server);
    EXPECT_EQ(db::ServerClock::nowText(), QStringLiteral("2030-01-02 23:59:58"));
    db::ServerClock::setOffset(0);
    EXPECT_NE(db::ServerClock::nowText(), QStringLiteral("2030-01-02 23:59:58"));
}

TEST_F(EmbeddedServer, ProceduresResolveByTheNamesTheProgramWrites)
{
    struct Row {
        const char* written;
        const char* who;
    } rows[] = {
        {"STATION..zzTestEcho", "STATION"},
        {"Station..zzTestEcho", "STATION"},
        {"station..ZZTESTECHO", "STATION"},
        {"STATION.. zzTestEcho", "STATION"},
        {" STATION..zzTestEcho ;", "STATION"},
        {"Station.dbo.zzTestEcho", "STATION"},
        {"zzTestEcho", "STATION"},
        {"Patient_Data..zzTestEcho", "PATIENT_DATA"},
        {"zzTestOnlyBilling", "BILLING"},
        {"Billing.dbo.zzTestOnlyBilling", "BILLING"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(who(QString::fromLatin1(r.written)).toStdString(), r.who) << r.written;
    EXPECT_EQ(c->call(QStringLiteral("STATION..zzTestEcho"), {1, QString(), db::Null()}).integer(QStringLiteral("Args")), 3);
    // A name looked up before its procedure is registered finds it after
    // (once per process: a procedure is registered once).
    static bool lateRegistered = false;
    if (!lateRegistered) {
        lateRegistered = true;
        EXPECT_FALSE(db::Connection::hasProcedure(QStringLiteral("zzTestLate")));
        db::Connection::registerProcedure(QStringLiteral("PATIENT_DATA..zzTestLate"), [](db::Connection&, const QVariantList&) {
            return db::Recordset({QStringLiteral("Who")}, {{QStringLiteral("PATIENT_DATA")}});
        });
    }
    EXPECT_EQ(who(QStringLiteral("zzTestLate")).toStdString(), "PATIENT_DATA");
    EXPECT_EQ(who(QStringLiteral("zzTestLate")).toStdString(), "PATIENT_DATA") << "found again";
}

// An engine error tells the nurse what went wrong, never the statement: that
// goes to the program's log for the IT staff.
namespace logged {
QStringList lines;
void keep(QtMsgType, const QMessageLogContext&, const QString& text) { lines << text; }
} // namespace logged

TEST_F(EmbeddedServer, AnEngineErrorShowsItsWordsAndLogsItsStatement)
{
    c->nativeExecute(QStringLiteral("CREATE UNIQUE INDEX STATION.uqWardCode ON tbWard (Code)"));
    c->execute(QStringLiteral("INSERT INTO STATION..tbWard (Code, Name) VALUES (?, ?)"), {QStringLiteral("NICU"), QStringLiteral("A")});
    logged::lines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(logged::keep);
    const QString statements[] = {QStringLiteral("INSERT INTO STATION..tbWard (Code, Name) VALUES (?, ?)"),
                                  QStringLiteral("SELECT NoSuchColumn FROM STATION..tbWard WHERE Code = ?")};
    for (const QString& sql : statements) {
        try {
            const QVariantList values{QStringLiteral("NICU"), QStringLiteral("B")};
            c->execute(sql, values.mid(0, sql.count('?')));
            ADD_FAILURE() << sql.toStdString();
        } catch (const db::Error& e) {
            EXPECT_FALSE(e.description().isEmpty());
            for (const char* word : {"INSERT", "SELECT", "VALUES", "WHERE", "["})
                EXPECT_FALSE(e.description().contains(QLatin1String(word))) << e.description().toStdString();
        }
    }
    qInstallMessageHandler(previous);
    ASSERT_EQ(logged::lines.size(), 2) << logged::lines.join('|').toStdString();
    EXPECT_TRUE(logged::lines[0].contains(QStringLiteral("INSERT INTO"))) << logged::lines[0].toStdString();
    EXPECT_TRUE(logged::lines[0].contains(QStringLiteral("UNIQUE"))) << logged::lines[0].toStdString();
    EXPECT_TRUE(logged::lines[1].contains(QStringLiteral("NoSuchColumn"))) << logged::lines[1].toStdString();
}

TEST_F(EmbeddedServer, AnUnknownProcedureIsAnErrorNamingIt)
{
    for (const char* written : {"STATION..sp_NoSuchThing", "zzTestTwice", "PATIENT_DATA..zzTestOnlyBilling"}) {
        try {
            c->call(QString::fromLatin1(written));
            ADD_FAILURE() << written << " was found";
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.description().contains(QString::fromLatin1(written).trimmed())) << e.description().toStdString();
        }
    }
}

TEST_F(EmbeddedServer, ProcedureCallsCountForTheFaultHook)
{
    c->failStatement(1);
    EXPECT_THROW(c->call(QStringLiteral("STATION..zzTestEcho")), db::Error);
    EXPECT_EQ(who(QStringLiteral("STATION..zzTestEcho")), QStringLiteral("STATION"));
}

// ---- A real SQL Server, when the environment names one.

class SqlServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString odbc = qEnvironmentVariable("NURSESTATION_TEST_ODBC");
        if (odbc.isEmpty())
            GTEST_SKIP() << "NURSESTATION_TEST_ODBC is not set";
        c = db::Connection::openSqlServer(odbc);
        table = QStringLiteral("tbNurseStationTest%1").arg(QCoreApplication::applicationPid());
        c->execute(QStringLiteral("IF OBJECT_ID('%1') IS NOT NULL DROP TABLE %1").arg(table));
        c->execute(QStringLiteral("CREATE TABLE %1 (Id INT, Name NVARCHAR(100) NULL, [Good Up To] DATETIME NULL)").arg(table));
    }
    void TearDown() override
    {
        if (c)
            c->execute(QStringLiteral("IF OBJECT_ID('%1') IS NOT NULL DROP TABLE %1").arg(table));
    }
    std::unique_ptr<db::Connection> c;
    QString table;
};

TEST_F(SqlServer, BindsTextDatesAndNulls)
{
    const QDateTime at(QDate(2024, 3, 7), QTime(14, 5, 9));
    c->execute(QStringLiteral("insert into %1 (Id, Name, [Good Up To]) values (?, ?, ?)").arg(table), {1, kAwkward, at});
    c->execute(QStringLiteral("insert into %1 (Id, Name, [Good Up To]) values (?, ?, ?)").arg(table), {2, QString(""), db::Null()});
    db::Recordset r = c->query(QStringLiteral("select Id, Name, [Good Up To] from %1 order by Id").arg(table));
    ASSERT_EQ(r.recordCount(), 2);
    EXPECT_EQ(r.text(QStringLiteral("Name")), kAwkward);
    EXPECT_EQ(r.dateTime(QStringLiteral("Good Up To")), at);
    r.moveNext();
    EXPECT_FALSE(r.isNull(QStringLiteral("Name")));
    EXPECT_TRUE(r.isNull(QStringLiteral("Good Up To")));
    EXPECT_TRUE(c->query(QStringLiteral("select GETDATE() AS Tdate")).dateTime(QStringLiteral("Tdate")).isValid());
}

TEST_F(SqlServer, RollsBack)
{
    c->failStatement(3);
    EXPECT_THROW(
        {
            db::Transaction t(*c);
            c->execute(QStringLiteral("insert into %1 (Id) values (?)").arg(table), {1});
            c->execute(QStringLiteral("insert into %1 (Id) values (?)").arg(table), {2});
            t.commit();
        },
        db::Error);
    EXPECT_EQ(c->query(QStringLiteral("select count(*) as n from %1").arg(table)).integer(QStringLiteral("n")), 0);
}

} // namespace
