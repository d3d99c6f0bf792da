/*
 * Holds fixed tables of input and expected output against the database layer's text functions:
 * T-SQL rewritten for SQLite, engine SQL with its table names mapped, dates, procedure names and
 * numbers sent as text. The SQL functions return a list of statements, so the tests check the
 * list's size before they read an entry. Rewritten SQL is mostly compared character for character,
 * blanks included. Where a table would be too small, the expected value is worked out at run time
 * by Qt itself, over thousands of generated dates and numbers. No test needs an open database or
 * depends on another test's result.
 */
#include "platform/db/dialect.h"
#include "platform/db/recordset.h"

#include <cmath>
#include <cstring>
#include <random>
#include <vector>
#include <gtest/gtest.h>

namespace {

// One rewriting rule with its input and the exact text expected back. The name also becomes part
// of the test's name, so it must stay unique once its punctuation is replaced.
struct Case {
    const char* name;
    const char* tsql;
    // Compared with blanks and letter case as they stand: taking "top 1" out of "Select top 1 *"
    // leaves two blanks, and the LIMIT added ends in one.
    const char* sqlite;
};

// TOP moves to a LIMIT at the end of its own SELECT, which in a subquery is before the closing
// bracket. A plus becomes || only where text is known to be joined: a + ', ' + b changes, a + 1
// does not. The part name in DATEPART and the type in CONVERT are quoted, since SQLite would read
// a bare dw as a column. Text inside literals is left alone, whatever it looks like.
const Case kCases[] = {
    {"database prefix", "Select * from PATIENT_DATA..tbHospitalInfo", "Select * from PATIENT_DATA_tbHospitalInfo"},
    {"prefix in mixed case", "select a from Patient_data..tbPatient2 where x=1", "select a from PATIENT_DATA_tbPatient2 where x=1"},
    {"prefix with a blank after the dots", "exec STATION.. sp_X", "exec STATION_sp_X"},
    {"dbo prefix", "select * from Inventory.dbo.tbInvStockcard", "select * from INVENTORY_tbInvStockcard"},
    {"prefix inside a literal stays", "select 'STATION..tb' from STATION..tbA", "select 'STATION..tb' from STATION_tbA"},
    {"ISNULL", "Select Isnull(OkeyNICU,0) as OKeyNICU from T", "Select IFNULL(OkeyNICU,0) as OKeyNICU from T"},
    {"isnull lower case", "select isnull(a, '') from t", "select IFNULL(a, '') from t"},
    {"DATEPART part quoted", "select datepart(dw,GETDATE()) as DayofWeek", "select datepart('dw',GETDATE()) as DayofWeek"},
    {"CONVERT of a date", "select convert(varchar(10),getdate(),101) as d", "select TSQL_CONVERT('varchar(10)',getdate(),101) as d"},
    {"TOP n", "Select top 1 * from STATION..tbX order by a", "Select  * from STATION_tbX order by a LIMIT 1 "},
    {"TOP in a subquery", "select (select top 1 b from t) as x from u", "select (select  b from t LIMIT 1 ) as x from u"},
    {"plus next to a literal", "select a + ', ' + b from t", "select a || ', ' || b from t"},
    {"plus after ISNULL with text default", "select Isnull(a,'') + Isnull(b,'') from t", "select IFNULL(a,'') || IFNULL(b,'') from t"},
    {"numeric plus stays", "select a + 1 from t", "select a + 1 from t"},
    {"plus before a bound value with a literal", "where x like ? + '%'", "where x like ? || '%'"},
    {"DELETE without FROM", "Delete  STATION..tbNURChargePrint", "DELETE FROM  STATION_tbNURChargePrint"},
    {"DELETE with FROM", "delete from t where a = 1", "delete from t where a = 1"},
    {"LEFT as a function", "select left(a, 3) from t left join u on 1=1", "select TSQL_LEFT(a, 3) from t left join u on 1=1"},
    {"bracketed name kept", "select a as [Report Name] from t", "select a as [Report Name] from t"},
    {"Unicode literal", "select N'Ñ' as x", "select 'Ñ' as x"},
    {"quote doubling kept", "select 'O''Brien + x' from t", "select 'O''Brien + x' from t"},
    {"text compared with GETDATE read as a date",
     "select case when convert(varchar(10),getdate(),101) +' 17:00:00' >= GEtDATE() then 'F' end",
     "select case when TSQL_CONVERT('varchar(10)',getdate(),101) ||' 17:00:00' >= GEtDATE() COLLATE TSQL_DATETIME then 'F' end"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
// Without it a failure would print the struct's raw bytes in place of the rule's name.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Needs no set-up of its own; it only ties the table's row type to the parameterised test.
class AdaptTsql : public ::testing::TestWithParam<Case> {};

TEST_P(AdaptTsql, Rewrites)
{
    const Case& c = GetParam();
    const auto out = db::adaptTsql(QString::fromUtf8(c.tsql));
    // An assertion that ends the test here, because the next line reads the first entry and the
    // list might be empty.
    ASSERT_EQ(out.size(), 1);
    EXPECT_EQ(out[0].sql.toStdString(), std::string(c.sqlite));
}

// Makes one test for each row of the table, so that a broken rule is reported by itself and can be
// run alone with a filter.
INSTANTIATE_TEST_SUITE_P(Rules, AdaptTsql, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string n = info.param.name;
    // GoogleTest takes only letters, digits and underscores in these names: "TOP n" becomes
    // "TOP_n". The cast is needed because isalnum is undefined for a negative char.
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

// Engine SQL (procedure bodies, schema files) names tables as if the nine
// databases were attached; only those names change.
TEST(MapNative, NamesTheOneFilesTables)
{
    // The index cases give the table after ON the index's own database, as SQLite keeps an index
    // beside its table: STATION.ixA ON tbA becomes STATION_ixA ON STATION_tbA. The ON of ON
    // CONFLICT must not be taken for that one. Also left alone are the main schema, a literal, and
    // p.Station, which is a column although a database has that name. A quoted name gets its
    // prefix inside the quotes.
    const struct {
        const char* native;
        const char* mapped;
    } cases[] = {
        {"SELECT p.IDNum FROM PATIENT_DATA.tbPatient p JOIN BUILD_FILE.tbCoRoom r ON r.RoomID = p.RoomID",
         "SELECT p.IDNum FROM PATIENT_DATA_tbPatient p JOIN BUILD_FILE_tbCoRoom r ON r.RoomID = p.RoomID"},
        {"SELECT PATIENT_DATA.tbPatient.IDNum FROM PATIENT_DATA.tbPatient", "SELECT PATIENT_DATA_tbPatient.IDNum FROM PATIENT_DATA_tbPatient"},
        {"CREATE INDEX IF NOT EXISTS STATION.ixA ON tbA (x)", "CREATE INDEX IF NOT EXISTS STATION_ixA ON STATION_tbA (x)"},
        {"CREATE UNIQUE INDEX Station.uxA ON tbA (x COLLATE HOSP)", "CREATE UNIQUE INDEX STATION_uxA ON STATION_tbA (x COLLATE HOSP)"},
        {"CREATE TABLE IF NOT EXISTS STATION.tbA (x TEXT UNIQUE ON CONFLICT ABORT)",
         "CREATE TABLE IF NOT EXISTS STATION_tbA (x TEXT UNIQUE ON CONFLICT ABORT)"},
        {"INSERT INTO BILLING.\"tb Odd\" SELECT 'STATION.tbA', p.Station FROM main.tbSchemaVersion p",
         "INSERT INTO \"BILLING_tb Odd\" SELECT 'STATION.tbA', p.Station FROM main.tbSchemaVersion p"},
    };
    for (const auto& c : cases) {
        const auto out = db::mapNative(QString::fromUtf8(c.native));
        ASSERT_EQ(out.size(), 1) << c.native;
        EXPECT_EQ(out[0].sql.toStdString(), std::string(c.mapped));
    }
    // Two statements in one text come back as two entries, so that each can be run separately.
    EXPECT_EQ(db::mapNative(QStringLiteral("DELETE FROM STATION.tbA WHERE x = ?; INSERT INTO STATION.tbA VALUES (?)")).size(), 2);
}

// A trigger's body keeps its own semicolons (and a CASE's END inside it);
// the statement after it stands apart.
TEST(MapNative, KeepsATriggersBodyInItsStatement)
{
    // The text has three traps for a splitter: semicolons between the body's statements, one
    // inside a literal, and a CASE whose END comes before the trigger's own. The second trigger is
    // in lower case with TEMP, and its tables name no database, so they stay as written.
    const auto out = db::mapNative(QStringLiteral(
        "CREATE TRIGGER IF NOT EXISTS STATION.trA AFTER INSERT ON STATION.tbA BEGIN"
        " DELETE FROM STATION.tbB WHERE x = NEW.x; INSERT INTO STATION.tbB SELECT CASE WHEN NEW.y = ';' THEN 1 END; END;"
        " create temp trigger t2 after delete on tbC begin delete from tbD; end; DELETE FROM STATION.tbA"));
    // Two triggers and the DELETE after them; a split inside either body would give more.
    ASSERT_EQ(out.size(), 3);
    EXPECT_EQ(out[0].sql.toStdString(),
              "CREATE TRIGGER IF NOT EXISTS STATION_trA AFTER INSERT ON STATION_tbA BEGIN"
              " DELETE FROM STATION_tbB WHERE x = NEW.x; INSERT INTO STATION_tbB SELECT CASE WHEN NEW.y = ';' THEN 1 END; END");
    // Trimmed, so the test does not settle whether the blank after the previous semicolon is kept.
    EXPECT_EQ(out[1].sql.trimmed().toStdString(), "create temp trigger t2 after delete on tbC begin delete from tbD; end");
    EXPECT_EQ(out[2].sql.trimmed().toStdString(), "DELETE FROM STATION_tbA");
}

TEST(AdaptTsqlStatements, SplitsOnSemicolonsOutsideLiteralsAndCountsParameters)
{
    // The semicolon in 'x;y' does not split, and the last one leaves no empty third statement.
    // Placeholders are counted for each statement, giving 1 and 1, not 2 for the whole text.
    const auto out = db::adaptTsql(QStringLiteral(" Update T set a = ? where b = 'x;y'; select ? ;"));
    ASSERT_EQ(out.size(), 2);
    EXPECT_EQ(out[0].parameters, 1);
    EXPECT_EQ(out[1].parameters, 1);
    EXPECT_TRUE(out[0].sql.contains(QStringLiteral("'x;y'")));
}

struct DateCase {
    const char* text;
    const char* iso; // "" = invalid
};

// Month comes first unless the year leads. Twelve AM is hour 0 and twelve PM stays 12; a missing
// time is midnight and missing seconds are 0. Blanks around the separators are accepted. A
// two-digit year, a fourth date part, an unknown AM/PM mark or a month of 13 makes the whole text
// invalid, not partly read.
const DateCase kDates[] = {
    {"03/07/2024 02:05:09 PM", "2024-03-07 14:05:09"},
    {"03/07/2024 12:05:09 AM", "2024-03-07 00:05:09"},
    {"3/7/2024 2:00:00 PM", "2024-03-07 14:00:00"},
    {"03/14/2013 ", "2013-03-14 00:00:00"},
    {"2024/03/07", "2024-03-07 00:00:00"},
    {"03/07/2024 14:05:09", "2024-03-07 14:05:09"},
    {"2024-03-07 14:05:09", "2024-03-07 14:05:09"},
    {"", ""},
    {"Null", ""},
    {" 3 / 7 / 2024  2 : 05 pm ", "2024-03-07 14:05:00"},
    {"03/07/2024 12:00:00 PM", "2024-03-07 12:00:00"},
    {"13/45/2024", ""},
    {"03/07/24", ""},
    {"2024/03/07/01", ""},
    {"03/07/2024 2:05:09 XM", ""},
    {"yesterday", ""},
};

TEST(ParseDateText, ReadsEveryShapeTheProgramSends)
{
    // Each text read twice in a row, and the whole table twice: a text read
    // just before gives the same answer as one read anew.
    for (int pass = 0; pass < 2; ++pass)
        for (const DateCase& d : kDates)
            for (int again = 0; again < 2; ++again) {
                const QDateTime got = db::parseDateText(QString::fromUtf8(d.text));
                if (*d.iso == 0)
                    EXPECT_FALSE(got.isValid()) << d.text;
                else
                    EXPECT_EQ(got.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString(), std::string(d.iso)) << d.text;
            }
}

TEST(StoredText, WritesWhatQtWritesForTheSameFormat)
{
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    // Picked for the edges of a fixed-width writer: years 1000 and 9999 and their neighbours 999
    // and 10000, a year before Christ, milliseconds to be dropped, and dates in UTC or at an
    // offset, which keep their own clock time. Qt makes February 30 an invalid date-time, but
    // takes a bad time on a good date as midnight.
    std::vector<QDateTime> dates = {
        QDateTime(QDate(2024, 2, 29), QTime(0, 0, 0)),
        QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59, 999)),
        QDateTime(QDate(1000, 1, 1), QTime(0, 0)),
        QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)),
        QDateTime(QDate(999, 12, 31), QTime(23, 59, 59)),
        QDateTime(QDate(10000, 1, 1), QTime(0, 0)),
        QDateTime(QDate(-44, 3, 15), QTime(12, 0)),
        QDateTime(QDate(2030, 1, 2), QTime(7, 5, 9), Qt::UTC),
        QDateTime(QDate(2030, 1, 2), QTime(7, 5, 9), Qt::OffsetFromUTC, 8 * 3600),
        QDateTime(QDate(2030, 1, 2), QTime(7, 5, 9), Qt::OffsetFromUTC, -(3 * 3600 + 30 * 60)),
        QDateTime(),
        QDateTime(QDate(2024, 2, 30), QTime(1, 2)),
        QDateTime(QDate(2024, 1, 1), QTime(25, 0)),
    };
    // Every 97 minutes and 13 seconds over three years, across whatever
    // daylight-saving changes the machine's zone has.
    for (qint64 s = QDateTime(QDate(2023, 1, 1), QTime(0, 0)).toSecsSinceEpoch(), n = 0; n < 16000; ++n, s += 97 * 60 + 13)
        dates.push_back(QDateTime::fromSecsSinceEpoch(s));
    // The generated dates are 5833 seconds apart, so the minutes and seconds shift from one to the
    // next; 16000 of them span about 1080 days.
    for (const QDateTime& d : dates)
        EXPECT_EQ(db::storedText(d), d.toString(format)) << d.toString(Qt::ISODateWithMs).toStdString();
}

TEST(ProcedureNames, NormalisePrefixSpellings)
{
    struct N { const char *in, *db, *name; };
    // Both parts come back in upper case, without the dots, dbo, outer blanks or a closing
    // semicolon. A name without a prefix gives an empty database.
    const N names[] = {
        {"STATION..sp_Get_NUR_PatientList", "STATION", "SP_GET_NUR_PATIENTLIST"},
        {" STATION.. sp_X ;", "STATION", "SP_X"},
        {"Inventory.dbo.Drug_ListPostedDrugs", "INVENTORY", "DRUG_LISTPOSTEDDRUGS"},
        {"Nurse_GetXray", "", "NURSE_GETXRAY"},
    };
    for (const N& n : names) {
        const auto p = db::parseProcedureName(QString::fromUtf8(n.in));
        EXPECT_EQ(p.database.toStdString(), n.db) << n.in;
        EXPECT_EQ(p.name.toStdString(), n.name) << n.in;
    }
}

} // namespace

namespace {

TEST(LeadingNumber, ReadsNumbersSentAsText)
{
    struct N { const char* text; double value; };
    // Reading stops at the first character that cannot continue the number and keeps what came
    // before: "1/2" gives 1, "1.2.3" gives 1.2. An exponent is not read, so "1e5" is 1. Text with
    // no digits gives 0, not an error.
    const N cases[] = {
        {"150", 150}, {".5", 0.5}, {"-2.5", -2.5}, {"12.50", 12.5}, {"1/2", 1}, {" 250", 250},
        {"", 0}, {"abc", 0}, {"-", 0}, {"1.2.3", 1.2}, {"+7x", 7},
        // The program's one rule (core::fmt::Val is the same function): only
        // blanks are skipped, so a tab or a line break before the number ends it.
        {"\t5", 0}, {"\n5", 0}, {" \t5", 0}, {".", 0}, {"7\t", 7},
        // Whole numbers, the flags and counts most texts hold, and where
        // they stop being whole or short.
        {"0", 0}, {"1", 1}, {"007", 7}, {"-12x", -12}, {"+0", 0}, {"99.", 99}, {"3.", 3}, {"1e5", 1},
        {"123456789012345", 123456789012345.0}, {"1234567890123456", 1234567890123456.0},
        {"-98765432109876543210", -98765432109876543210.0}, {"12345678901234567.5", 12345678901234567.5},
    };
    for (const N& n : cases)
        EXPECT_DOUBLE_EQ(db::leadingNumber(QString::fromUtf8(n.text)), n.value) << n.text;
    // Checked by its sign bit, because -0 and 0 compare equal and the table above could not tell
    // them apart.
    EXPECT_TRUE(std::signbit(db::leadingNumber(QStringLiteral("-0"))));
}

// A number with a point is read to the same double as the full parse of its
// text reads it, at every length and place of the point, with either sign.
TEST(LeadingNumber, DecimalsReadAsTheFullParseReadsThem)
{
    std::vector<QString> texts = {QStringLiteral("25000.00"), QStringLiteral("0.1"), QStringLiteral("0.3"), QStringLiteral("-0.00"),
                                  QStringLiteral("999999999999999."), QStringLiteral(".999999999999999"), QStringLiteral("0.000000000000001"),
                                  QStringLiteral("123456789012345.6"), QStringLiteral("1.7976931348623157"), QStringLiteral("+.5"),
                                  QStringLiteral("000000000000001.5"), QStringLiteral("1234567.891"), QStringLiteral("4.35"),
                                  QStringLiteral("-2.675"), QStringLiteral("9007199254740.993")};
    // The fixed seed gives the same texts on each run, so a failure can be repeated. Plain
    // remainders are used because the standard distributions may differ between libraries.
    std::mt19937_64 random(20261215);
    for (int k = 0; k < 200000; ++k) {
        // From 1 to 17 digits, which goes past the 15 that a double is sure to hold.
        const int length = 1 + static_cast<int>(random() % 17);
        // The point goes before digit number "at": with 3 digits, 0 gives ".ddd" and 1 gives
        // "d.dd".
        const int at = static_cast<int>(random() % (length + 1));
        QString t = (random() % 3 == 0) ? QStringLiteral("-") : QString();
        for (int d = 0; d < length; ++d) {
            if (d == at)
                t += QLatin1Char('.');
            t += QLatin1Char(static_cast<char>('0' + random() % 10));
        }
        // The loop ends before it reaches this place, so a point after the last digit is added
        // here.
        if (at == length)
            t += QLatin1Char('.');
        texts.push_back(t);
    }
    for (const QString& t : texts) {
        const double full = t.toDouble();
        const double read = db::leadingNumber(t);
        // Compares the bits, so a difference in the last place or in the sign of zero fails;
        // EXPECT_DOUBLE_EQ would let both pass.
        EXPECT_EQ(std::memcmp(&full, &read, sizeof full), 0) << t.toStdString() << " " << full << " " << read;
    }
}

} // namespace
