// Saving charges: what one Save posts and in which order, the one
// transaction (a failure at any statement leaves the database as it was),
// the Save's questions and refusals, the slip's values and its re-print, and
// the cancellation of stock and service lines.

#include "charges/chargesave.h"
#include "charges/chargestate.h"
#include "core/globals.h"
#include "core/reports.h"
#include "core/shared.h"
#include "platform/report/report.h"
#include "support/dialogdriver.h"
#include "support/sentlog.h"
#include "support/testhospital.h"

#include <QPushButton>

using namespace charges;
using testsupport::DialogDriver;

namespace {

// Built from the code point U+00D1 so the letter does not depend on how this source is encoded. It
// ends the slip number, after the digits.
const QString N = QString(QChar(0x00D1));
// The form in which a save hands out its number: slip(2001) is "C2001" followed by the letter in
// N.
QString slip(int n) { return QStringLiteral("C%1").arg(n) + N; }
// An afternoon time with a one-digit minute and second, so the printed form shows both the 12-hour
// clock and the zero padding: 14:05:09 is expected on the slip as 02:05:09 PM.
const QDateTime kNow(QDate(2026, 11, 20), QTime(14, 5, 9));

// A row of the entry grid, columns 0-15.
QStringList row(std::initializer_list<const char*> cells)
{
    // Cells go in from column 0 without gaps, so a value for a later column needs empty strings
    // before it. Column 15, the package, is reached only by writing out all fifteen cells ahead of
    // it.
    QStringList r;
    for (const char* c : cells)
        r << QString::fromUtf8(c);
    // Short rows are padded to sixteen cells, so {" 7"} becomes the numbered but otherwise empty
    // row that ends the grid. A list longer than sixteen would be kept as it is.
    while (r.size() < 16)
        r << QString();
    return r;
}

// The common ground of the save tests: one patient's header, a slip counter and a clock with known
// values, and helpers that read the tables back. PostCharges is called directly where a test looks
// at the statements and rows of a posting; SaveCharges is called where the questions, the
// validation, the reload and the printing count as well.
class ChargeSave : public TestHospital {
protected:
    void SetUp() override
    {
        TestHospital::SetUp();
        // PostCharges is handed its time, but SaveCharges and CancelCharge take none. Fixing the
        // clock to the same kNow lets a test expect an exact time on a slip printed through them.
        db::ServerClock::setFixed(kNow);
        core::StationID = QStringLiteral("NIC");
        // The counter holds the next number to give out. The first save of a test therefore gets
        // slip(2001) and leaves 2002 behind, and tests that save twice compare with the slip
        // returned instead.
        conn().nativeExecute(QStringLiteral("UPDATE STATION.tbNURChargeSlip SET ChargeSlip = 2001"));
        header.txtPatient = QStringLiteral("MARQUEZ, JOHN PAUL LIM");
        header.txtPno = QStringLiteral("100252");
        header.txtId = QStringLiteral("2611003");
        header.txtRoom = QStringLiteral("NIC-03");
        // The blanks around the age and the sex are deliberate: the slip must show them trimmed
        // and joined, as "3 days / M".
        header.txtAge = QStringLiteral(" 3 days ");
        header.txtSex = QStringLiteral(" M ");
        header.txtDoctor2 = QStringLiteral("DR. ROBERTO SALAZAR");
        header.lblDeptCode = QStringLiteral("NIC");
        header.AdmissionRoom = QStringLiteral("NIC-03");
    }
    // Takes the assignments of an UPDATE as plain SQL, so text values need their own quotes. The
    // table is changed first and then loaded again, which keeps the program's loaded settings in
    // step with it. A test that wants the two to differ writes to the table directly.
    void settings(const char* assignments)
    {
        conn().nativeExecute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET ") + QString::fromLatin1(assignments));
        core::Load_HospitalInfo();
    }
    // Everything a save or a cancellation may touch, as text.
    QString snapshot()
    {
        QString out;
        // The rollback tests prove no more than this list covers. A table that a save or a
        // cancellation starts to write to has to be added here, or a half-done write to it would
        // go unnoticed.
        for (const char* t : {"STATION.tbNURChargeSlip", "BILLING.tbBillDailyBill", "BILLING.tbBillOPDailyOut",
                              "INVENTORY.tbInvStockcard", "INVENTORY.tbInvStock", "STATION.tbNURChargePrint",
                              "INVENTORY.tbCSROxygen", "STATION.tbNurseSupervisorLog", "STATION.tbNursePackageUnused",
                              "STATION.tbOpenClosetank", "BILLING.tbBillAdjustInfo"}) {
            // The fixed order by rowid makes two snapshots comparable as plain text: the same rows
            // give the same string, and an added, removed or changed row gives another.
            const db::Recordset r = conn().native(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(t)));
            out += QLatin1String(t) + QLatin1Char('\n');
            for (const QVariantList& v : r.rows()) {
                for (const QVariant& x : v)
                    out += x.toString() + QLatin1Char('|');
                out += QLatin1Char('\n');
            }
        }
        return out;
    }
    // Reads in the test database's own SQL, with one dot between schema and table and with IFNULL
    // and LIMIT. The statements of the code under test are spelled differently, with two dots and
    // Isnull, as the sent log shows.
    db::Recordset rows(const char* sql, const QVariantList& params = {}) { return conn().native(QString::fromLatin1(sql), params); }
    // The location comes first and the item second. Tests compare with a value read beforehand, so
    // they do not depend on the quantities the test hospital starts with.
    double stock(const char* location, const char* item)
    {
        return rows("SELECT StockOnHand FROM INVENTORY.tbInvStock WHERE LocationID = ? AND DrugCode = ?", {location, item})
            .number(QStringLiteral("StockOnHand"));
    }

    // A save of every kind of row: a medicine of a package, an incomplete
    // row, a service, an oxygen row read from a tank, a unit price approved
    // by a supervisor, a supply of the package; one un-used package item.
    ChargeRows mixedRows()
    {
        ChargeRows r;
        // The columns as the assertions read them: 1 department, 2 item, 3 description, 4
        // quantity, 5 unit price, 6 amount, 7 location, 8 AR code, 9 list price, 11 supervisor, 12
        // and 13 first and last tank reading, 14 tank number, 15 package. On the tank's row column
        // 11 holds "1", which is no supervisor. Its figures agree: 2000 - 1700 = 300 PSI, and 300
        // / 100 x 80 = 240.
        r.entry = {
            row({" 1", "PH", "10008", "PHYTOMENADIONE 1MG/0.5ML AMPULE", "1", "42", "42", "93", "4110-01", "", "42", "", "", "", "", "P01"}),
            row({" 2", "NS", "30101", "PHOTOTHERAPY PER DAY", "", "1500", "", "", "4130-01"}),
            row({" 3", "NS", "30102", "IV INSERTION", "1", "450", "450", "", "4130-01", "450"}),
            row({" 4", "OX", "93590", "OXYGEN TANK (PER 100 PSI)", "300", "80", "240", "", "4140-01", "80", "", "1", "2000", "1700", "101"}),
            row({" 5", "NS", "30106", "CARDIAC MONITOR PER DAY", "1", "900", "900", "", "4130-01", "800", "", "S01"}),
            row({" 6", "CS", "20009", "UMBILICAL CORD CLAMP", "1", "18", "18", "41", "4120-01", "", "18", "", "", "", "", "P01"}),
            row({" 7"}),
        };
        // Runs parallel to the entry rows, one flag for each, and must keep the same length. Index
        // 1 has no quantity or amount and index 6 is the empty last row, so both are false.
        r.complete = {true, false, true, true, true, true, false};
        // This row is laid out differently from the entry grid: the item comes before the
        // department, the quantity is in cell 4, the amount in 5, the location (empty here) in 6
        // and the package in 7.
        r.packageItems = {QStringList{"", "30109", "NS", "EXPANDED NEWBORN SCREENING", "1", "1750", "", "P01"}};
        return r;
    }

    ChargeWindowHeader header;
};

TEST_F(ChargeSave, OneSavePostsEveryCompleteRowUnderOneSlip)
{
    // Editing of amounts has to be on here, since the supervisor log checked at the end of this
    // test is written only under that setting.
    settings("isAllowEditAmount = 1, ClientName = 'QMV'");
    const double phBefore = stock("93", "10008"), csBefore = stock("41", "20009");
    const Posting p = PostCharges(header, mixedRows(), kNow, QStringLiteral("N02"));
    EXPECT_EQ(p.slip, slip(2001));
    // Zero-based indexes into the entry rows, not the row numbers shown in column 0. Index 1
    // (incomplete) and index 6 (empty) are missing.
    EXPECT_EQ(p.posted, (std::vector<int>{0, 2, 3, 4, 5}));
    // The counter moves by one for the whole save, although five rows were posted.
    EXPECT_EQ(rows("SELECT ChargeSlip FROM STATION.tbNURChargeSlip").number(QStringLiteral("ChargeSlip")), 2002);

    // Stock rows: one stock-card line each, tagged with the package; stock taken off.
    const db::Recordset cards = rows("SELECT HospNum, IDNum, ItemId, TransDate, RefNum, Quantity, Amount, UserID, LocationID,"
                                     " StockType, IFNULL(LineKind, ''), PatientType, PackageID, StationID, RoomID"
                                     " FROM INVENTORY.tbInvStockcard WHERE RefNum = ? ORDER BY SequenceNumber", {p.slip});
    ASSERT_EQ(cards.recordCount(), 2);
    // The patient and the room come from the header, while item, quantity, amount, location,
    // department and package come from the row. The quantity and the amount arrive as numbers
    // although the grid holds text.
    EXPECT_EQ(cards.rows()[0], (QVariantList{"100252", "2611003", "10008", kNow, slip(2001), 1.0, 42.0, "N02",
                                             "93", "PH", "", "I", "P01", "NIC", "NIC-03"}));
    // Column 9 of the query is StockType, which carries the row's department.
    EXPECT_EQ(cards.rows()[1].value(9), QVariant("CS"));
    EXPECT_EQ(stock("93", "10008"), phBefore - 1);
    EXPECT_EQ(stock("41", "20009"), csBefore - 1);

    // Service rows: one bill line each, with the slip, the AR code and the station.
    const db::Recordset bill = rows("SELECT ItemID, Amount, Quantity, TransDate, RevenueID, RecordStatus, UserID, TransType, DrCr,"
                                    " RoomID, StationID, Refnum, ARCode, IFNULL(PackageID, '') FROM BILLING.tbBillDailyBill"
                                    " WHERE Refnum = ? ORDER BY \"LineNo\"", {p.slip});
    // The tank of oxygen counts among the three: it has no location in column 7 and goes to the
    // bill, not to the stock card. Together with the two stock cards this accounts for the five
    // posted rows.
    ASSERT_EQ(bill.recordCount(), 3);
    EXPECT_EQ(bill.rows()[0], (QVariantList{"30102", 450.0, 1.0, kNow, "NS", "X", "N02", "D", "D", "NIC-03",
                                            "NIC", slip(2001), "4130-01", ""}));
    EXPECT_EQ(bill.rows()[1].value(0), QVariant("93590"));

    // The print staging: every posted line, in order.
    const db::Recordset staged = rows("SELECT ItemID FROM STATION.tbNURChargePrint ORDER BY \"LineNo\"");
    // The staging follows the grid and does not group stock before services: the cord clamp, a
    // stock item, comes last, after three bill lines.
    QStringList items;
    for (const QVariantList& v : staged.rows())
        items << v.value(0).toString();
    EXPECT_EQ(items, (QStringList{"10008", "30102", "93590", "30106", "20009"}));

    // The tank readings, the approved unit price (never the PSI flag), the un-used item.
    const db::Recordset oxygen = rows("SELECT ItemID, TankNum, InitialR, LastR, IDNum, RefNum, Quantity, Amount, UserID, StationID"
                                      " FROM INVENTORY.tbCSROxygen WHERE IDNum = '2611003'");
    // One record, for the row that has readings and a tank number.
    ASSERT_EQ(oxygen.recordCount(), 1);
    EXPECT_EQ(oxygen.rows()[0], (QVariantList{"93590", "101", 2000.0, 1700.0, "2611003", slip(2001), "300", "240", "N02", "NIC"}));
    const db::Recordset logs = rows("SELECT IDNum, RevenueID, ItemID, SupervisorID, ChargeSlip, Reason, ListPrice, UnitPrice, UserID"
                                    " FROM STATION.tbNurseSupervisorLog");
    // Two posted rows have something in column 11, the tank's "1" and the monitor's "S01", yet one
    // log is expected. It sets the list price of 800 from column 9 against the 900 charged from
    // column 5.
    ASSERT_EQ(logs.recordCount(), 1);
    EXPECT_EQ(logs.rows()[0], (QVariantList{"2611003", "NS", "30106", "S01", slip(2001), "Editing of Unit Price", 800.0, 900.0, "N02"}));
    const db::Recordset unused = rows("SELECT IDNum, PackageID, ItemID, RevenueID, Quantity, Amount, LocationID, UserID, ChargeSlip"
                                      " FROM STATION.tbNursePackageUnused");
    ASSERT_EQ(unused.recordCount(), 1);
    // The un-used item is recorded under the slip of the same save, with its quantity and amount
    // as the text of its cells. It is not charged: 30109 is not among the staged items above.
    EXPECT_EQ(unused.rows()[0], (QVariantList{"2611003", "P01", "30109", "NS", "1", "1750", "", "N02", slip(2001)}));
    // A global that tells whether the save got its number. It is true after a posting that went
    // through and must be false after one that was rolled back.
    EXPECT_TRUE(SlipNumberTaken);
}

// What the save sends toward the hospital's tables: the staging buffer
// emptied whole, five values for each staging line, and the stock-card line
// written without a package, then found by its sequence number and tagged
// with its own row's package (the same item twice on one slip included).
TEST_F(ChargeSave, TheSaveSendsTheHospitalsStagingAndPackageStatements)
{
    // Editing of amounts is off so that no supervisor log statements mix with the ones looked for
    // below.
    settings("isAllowEditAmount = 0, ClientName = 'QMV'");
    ChargeRows r;
    // The first two rows share patient, item and slip and differ in quantity, amount and package.
    // If the package were written to the wrong stock-card line, the quantities 1 and 2 would give
    // it away.
    r.entry = {
        row({" 1", "PH", "10008", "PHYTOMENADIONE 1MG/0.5ML AMPULE", "1", "42", "42", "93", "4110-01", "", "42"}),
        row({" 2", "PH", "10008", "PHYTOMENADIONE 1MG/0.5ML AMPULE", "2", "42", "84", "93", "4110-01", "", "42", "", "", "", "", "P01"}),
        row({" 3", "NS", "30102", "IV INSERTION", "1", "450", "450", "", "4130-01", "450"}),
        row({" 4"}),
    };
    r.complete = {true, true, true, false};
    // Started after the settings are written, so that it records the statements of the save and
    // not those of the preparation.
    testsupport::SentLog sent(conn());
    const Posting p = PostCharges(header, r, kNow, QStringLiteral("N02"));
    ASSERT_EQ(p.slip, slip(2001));

    const auto emptied = sent.containing(QStringLiteral("Delete"));
    // One delete without a condition and without values: the staging table is shared, and whatever
    // an earlier save left in it has to go before this slip's lines come in.
    ASSERT_EQ(emptied.size(), 1u);
    EXPECT_EQ(emptied[0].text, QStringLiteral("Delete  STATION..tbNURChargePrint"));
    EXPECT_TRUE(emptied[0].values.isEmpty());

    const auto staged = sent.containing(QStringLiteral("sp_NUR_SaveChargePrint"));
    ASSERT_EQ(staged.size(), 2u);
    // The amount comes before the quantity in the call, the reverse of the grid. For the second
    // row that is 84 and then 2, from 2 x 42.
    EXPECT_EQ(staged[1].values, (QVariantList{"10008", "84", "2", "PH", "PHYTOMENADIONE 1MG/0.5ML AMPULE"}));

    for (const auto& insert : sent.containing(QStringLiteral("Into INVENTORY..tbInvStockcard")))
        EXPECT_FALSE(insert.text.contains(QStringLiteral("PackageID"), Qt::CaseInsensitive)) << insert.text.toStdString();
    // The lookup has to cope with the first line still matching it. That line was tagged with an
    // empty package, which Isnull(PackageID,'') = '' accepts too, so patient, item, slip and empty
    // package alone do not tell the two lines apart. The check of the quantities further down
    // shows that the right one was tagged.
    const auto found = sent.containing(QStringLiteral("Select SequenceNumber From INVENTORY..tbInvStockcard"));
    ASSERT_EQ(found.size(), 2u);
    EXPECT_TRUE(found[0].text.startsWith(QStringLiteral("Select SequenceNumber From INVENTORY..tbInvStockcard  Where IDNum = ?"
                                                        " and ItemId = ? and RefNum = ? and Isnull(PackageID,'') = ''")));
    EXPECT_EQ(found[1].values, (QVariantList{"2611003", "10008", slip(2001)}));
    const auto tagged = sent.containing(QStringLiteral("Set PackageID"));
    // Two updates for two stock rows: the row without a package is tagged as well, with an empty
    // string.
    ASSERT_EQ(tagged.size(), 2u);
    EXPECT_EQ(tagged[0].text, QStringLiteral("Update INVENTORY..tbInvStockcard Set PackageID = ? Where SequenceNumber = ?"));

    // The word 'null' stands in for a missing value, so that an untagged line could not pass for
    // one tagged with an empty package.
    const db::Recordset cards = rows("SELECT Quantity, IFNULL(PackageID, 'null') FROM INVENTORY.tbInvStockcard WHERE RefNum = ?"
                                     " ORDER BY SequenceNumber", {p.slip});
    ASSERT_EQ(cards.recordCount(), 2);
    EXPECT_EQ(cards.rows()[0], (QVariantList{1.0, ""}));
    EXPECT_EQ(cards.rows()[1], (QVariantList{2.0, "P01"}));

    // The location's type, looked up for each of the two stock-card values
    // that carry it, and once more for a cancellation's bill adjustment.
    EXPECT_EQ(sent.containing(QStringLiteral("INVENTORY..tbInvLocation")).size(), 4u);
    // Emptied so that the next count covers the cancellation alone: two lookups for its stock card
    // and one for the adjustment make three.
    sent.clear();
    // The line is given in the order department, item, quantity, amount, slip, date, location. The
    // date is left empty, and the amount and quantity are those of the first row, 42 and 1.
    PostCancellation(header, {"PH", "10008", "1", "42", p.slip, "", "93"}, kNow, QStringLiteral("N02"), QString(), QString());
    EXPECT_EQ(sent.containing(QStringLiteral("INVENTORY..tbInvLocation")).size(), 3u);
}

// One set of rows holds a trigger for each of these records, and the settings or the missing
// package must keep them from being written.
TEST_F(ChargeSave, PipeLinesLogsAndPackageItemsFollowTheirSettings)
{
    // The pipe-in item stamps the open line only for client DWNF; without
    // package rows no un-used item is recorded; without isAllowEditAmount no log.
    conn().call(QStringLiteral("Station..sp_OpenCloseTank"), {"NIC", "100252", "2611003", "93595", "", "N01", "0"});
    ChargeRows r;
    // Column 11 names a supervisor, which would be logged if editing of amounts were on. Column 15
    // is empty, so the package item below belongs to no posted row.
    r.entry = {row({" 1", "OX", "93595", "PIPE-IN OXYGEN PER HOUR", "3", "50", "150", "", "4140-01", "50", "", "S01"}), row({" 2"})};
    r.complete = {true, false};
    r.packageItems = {QStringList{"", "30109", "NS", "EXPANDED NEWBORN SCREENING", "1", "1750", "", "P01"}};
    // The order matters, as both passes use the same open line. QMV goes first and must leave its
    // Refnum empty; after DWNF has stamped it, that could no longer be seen.
    for (const char* client : {"QMV", "DWNF"}) {
        SCOPED_TRACE(client);
        settings((QStringLiteral("isAllowEditAmount = 0, ClientName = '") + QLatin1String(client) + QLatin1Char('\'')).toLatin1());
        const Posting p = PostCharges(header, r, kNow, QStringLiteral("N02"));
        EXPECT_EQ(rows("SELECT IFNULL(Refnum, '') AS Refnum FROM STATION.tbOpenClosetank WHERE IDNum = '2611003' AND Status = 1")
                      .text(QStringLiteral("Refnum")),
                  QLatin1String(client) == QLatin1String("DWNF") ? p.slip : QString());
    }
    // These checks follow both passes, so they hold for either client. The last one shows that an
    // oxygen row without tank readings leaves no record of a reading.
    EXPECT_TRUE(rows("SELECT * FROM STATION.tbNurseSupervisorLog").isEmpty());
    EXPECT_TRUE(rows("SELECT * FROM STATION.tbNursePackageUnused").isEmpty());
    EXPECT_TRUE(rows("SELECT * FROM INVENTORY.tbCSROxygen WHERE IDNum = '2611003'").isEmpty());
}

// Makes statement 1 fail, then 2, then 3, and so on, comparing the tables with the first snapshot
// after each failure. The loop ends at the first n that lies beyond the last statement, when the
// posting goes through. A failed attempt has to restore everything, because the next one starts
// from what it left.
TEST_F(ChargeSave, AFailureAtAnyStatementLeavesTheDatabaseAsItWas)
{
    settings("isAllowEditAmount = 1, ClientName = 'DWNF'");
    // With an open pipe, the client DWNF and the pipe-in row added below, the stamping of the pipe
    // is among the statements made to fail.
    conn().call(QStringLiteral("Station..sp_OpenCloseTank"), {"NIC", "100252", "2611003", "93595", "", "N01", "0"});
    ChargeRows r = mixedRows();
    // Put in at index 6, ahead of the empty row, so that the empty row stays last. The flag goes
    // in at the same index to keep the two lists parallel.
    r.entry.insert(r.entry.begin() + 6, row({" 7", "OX", "93595", "PIPE-IN OXYGEN PER HOUR", "2", "50", "100", "", "4140-01"}));
    r.complete.insert(r.complete.begin() + 6, true);
    const QString before = snapshot();
    int n = 1;
    for (;; ++n) {
        // Arms the connection to fail at the nth statement from here; 0 disarms it.
        conn().failStatement(n);
        try {
            PostCharges(header, r, kNow, QStringLiteral("N02"));
        } catch (const db::Error&) {
            conn().failStatement(0);
            // An ASSERT, because after one incomplete rollback the later comparisons would all
            // start from a changed database and say nothing.
            ASSERT_EQ(snapshot(), before) << "failure at statement " << n;
            EXPECT_FALSE(conn().inTransaction());
            EXPECT_FALSE(SlipNumberTaken);
            continue;
        }
        // The posting went through, so the armed failure was not reached. It is taken back before
        // anything else runs on the connection.
        conn().failStatement(0);
        break;
    }
    // Guards the loop itself: if it stopped after a few statements, the test would pass without
    // having tried much.
    EXPECT_GT(n, 25) << "every statement of the save was tried";
    EXPECT_NE(snapshot(), before);
}

TEST_F(ChargeSave, TheSaveAsksValidatesAndRefuses)
{
    ChargeRows r = mixedRows();
    // A single data row is a blank charge, whatever it holds.
    ChargeRows one;
    one.entry = {r.entry[0]};
    one.complete = {true};
    // The refusals in this test leave before the window would be read again, so no reload function
    // is passed.
    EXPECT_EQ(SaveCharges(header, one, nullptr).result, SaveResult::Blank);
    EXPECT_EQ(messages->last().text, QStringLiteral("Can't Save a Blank Charge!! Enter a Charge first....."));
    EXPECT_EQ(messages->last().icon, msg::Icon::Exclamation);

    messages->clear();
    messages->answer(msg::Answer::No);
    EXPECT_EQ(SaveCharges(header, r, nullptr).result, SaveResult::NotConfirmed);
    EXPECT_EQ(messages->last().title, QStringLiteral("Important Message"));
    EXPECT_TRUE(messages->last().text.endsWith(QStringLiteral("Procedure/Item.\n\rDo you want to proceed in saving this charge(s)?")));

    // Validation given up, then a nurse without the right to post charges.
    DialogDriver driver;
    driver.on(QStringLiteral("frmTransaction_UserValidation"), testsupport::pressEscape());
    messages->clear();
    // Answers are used in the order the questions come: Yes to saving, then No to the question
    // that follows the escaped validation.
    messages->answer(msg::Answer::Yes).answer(msg::Answer::No);
    EXPECT_EQ(SaveCharges(header, r, nullptr).result, SaveResult::NotValidated);
    EXPECT_EQ(messages->last().text,
              QStringLiteral("Selected charge(s) will not be saved! \r\nAre you sure you want to save this Charge(s)?"));
    // N03 signs in with a valid password, so the validation itself succeeds and the refusal comes
    // from the rights check after it.
    driver.on(QStringLiteral("frmTransaction_UserValidation"), testsupport::signAs(QStringLiteral("N03"), QStringLiteral("nightshift")));
    messages->clear();
    messages->answer(msg::Answer::Yes);
    EXPECT_EQ(SaveCharges(header, r, nullptr).result, SaveResult::NoRight);

    // Only incomplete rows: nothing posted, no number drawn, nothing printed,
    // and nothing said beyond the question (incomplete rows are skipped
    // without a word).
    ChargeRows incomplete = r;
    // The cells keep their data and only the flags are cleared, which shows that the flags decide
    // what is posted.
    incomplete.complete.assign(incomplete.entry.size(), false);
    driver.on(QStringLiteral("frmTransaction_UserValidation"), testsupport::signAs(QStringLiteral("N02"), QStringLiteral("babycare")));
    messages->clear();
    messages->answer(msg::Answer::Yes);
    const QString before = snapshot();
    // The reload function fails the test if it is called, since there is nothing new to show when
    // no row was posted.
    EXPECT_EQ(SaveCharges(header, incomplete, [](const Posting&) { ADD_FAILURE() << "no reload"; }).result,
              SaveResult::NothingComplete);
    EXPECT_EQ(snapshot(), before);
    ASSERT_EQ(messages->texts().size(), 1) << messages->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(messages->texts()[0].startsWith(QStringLiteral("Please verify")));
    // No dialog other than the validation may have opened on any of these roads.
    EXPECT_TRUE(driver.unexpected().isEmpty());
}

// A Save with no complete row prints nothing, though the hospital prints
// slips: the slip would show an empty number over the shared print staging
// table, which here holds another save's line.
TEST_F(ChargeSave, ASaveWithNoCompleteRowPrintsNoSlip)
{
    settings("IsPrintChargeSlip = 1");
    // Puts one line into the staging table, as another save would. It is part of the snapshot, so
    // the comparison at the end also shows that this save did not empty the table.
    conn().call(QStringLiteral("STATION..sp_NUR_SaveChargePrint"),
                {QStringLiteral("10008"), QStringLiteral("42"), QStringLiteral("1"), QStringLiteral("PH"),
                 QStringLiteral("PHYTOMENADIONE 1MG/0.5ML AMPULE")});
    ChargeRows incomplete = mixedRows();
    incomplete.complete.assign(incomplete.entry.size(), false);
    DialogDriver driver;
    driver.on(QStringLiteral("frmTransaction_UserValidation"), testsupport::signAs(QStringLiteral("N02"), QStringLiteral("babycare")));
    messages->answer(msg::Answer::Yes);
    // The last opened report is kept in a global. It is cleared so that a report found afterwards
    // can come from this save alone.
    core::CurrentReport.reset();
    const QString before = snapshot();
    EXPECT_EQ(SaveCharges(header, incomplete, [](const Posting&) {}).result, SaveResult::NothingComplete);
    EXPECT_FALSE(core::CurrentReport) << "no slip opened";
    // The question about the paper must not be asked either, since it belongs to the printing.
    EXPECT_FALSE(messages->contains(QStringLiteral("Print Charge Slip! [YES] Pre-printed Form [NO] Blank Paper")));
    EXPECT_EQ(snapshot(), before);
}

// The Save button is held from the end of the validation until the window
// has been read again, and given back on every road the save leaves by;
// the questions before it leave the button alone.
TEST_F(ChargeSave, TheSaveButtonIsHeldFromTheValidationToTheReload)
{
    // The roads by which a save can leave, in the order in which it reaches them.
    enum class Road { NotConfirmed, NotValidated, NoRight, Failed, Saved };
    struct Case {
        Road road;
        SaveResult result;
        QStringList seen; // the button as each step found it
    };
    // Each list is the full sequence of steps. "asked" is a Yes/No question, "told" is a message
    // of another kind, and "on" or "off" is the button at that moment. An escaped validation
    // brings a second question with the button still on, because the button is held only once a
    // nurse has been validated.
    const std::vector<Case> cases = {
        {Road::NotConfirmed, SaveResult::NotConfirmed, {"asked: on"}},
        {Road::NotValidated, SaveResult::NotValidated, {"asked: on", "validation: on", "asked: on"}},
        {Road::NoRight, SaveResult::NoRight, {"asked: on", "validation: on", "told: off"}},
        {Road::Failed, SaveResult::Failed, {"asked: on", "validation: on", "told: off"}},
        // The slip's paper is asked with the button given back.
        {Road::Saved, SaveResult::Saved, {"asked: on", "validation: on", "reload: off", "asked: on"}},
    };
    QPushButton save;
    // The save reaches the button through this pointer. All cases share the one button, so a road
    // that failed to give it back would also spoil the sequence of the next case.
    header.SaveButton = &save;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.road));
        QStringList seen;
        // Reads the button at the moment of the call, so it can be used from inside the message,
        // the dialog and the reload.
        auto state = [&save] { return QLatin1String(save.isEnabled() ? "on" : "off"); };
        messages->clear();
        messages->onShow([&](const msg::Shown& m) {
            seen << (m.buttons == msg::Buttons::YesNo ? QStringLiteral("asked: ") : QStringLiteral("told: ")) + state();
        });
        // One answer is enough for most roads. On the saved road the question about the paper
        // comes without a prepared answer and takes its default.
        messages->answer(c.road == Road::NotConfirmed ? msg::Answer::No : msg::Answer::Yes);
        DialogDriver driver;
        const DialogDriver::Action sign =
            c.road == Road::NotValidated ? testsupport::pressEscape()
            : c.road == Road::NoRight    ? testsupport::signAs(QStringLiteral("N03"), QStringLiteral("nightshift"))
                                         : testsupport::signAs(QStringLiteral("N02"), QStringLiteral("babycare"));
        // The state is noted before signing, while the dialog is still open. The failure is armed
        // after signing, so that the statements of the validation itself are not the ones that
        // fail.
        driver.on(QStringLiteral("frmTransaction_UserValidation"), [&](QWidget& d) {
            seen << QStringLiteral("validation: ") + state();
            sign(d);
            // The first statement after the nurse is known fails.
            if (c.road == Road::Failed)
                conn().failStatement(1);
        });
        if (c.road == Road::NotValidated)
            messages->answer(msg::Answer::No);
        const SaveOutcome out = SaveCharges(header, mixedRows(), [&](const Posting&) { seen << QStringLiteral("reload: ") + state(); });
        conn().failStatement(0);
        // The function set above refers to this pass's own list of steps, so it is removed before
        // that list goes out of scope.
        messages->onShow(nullptr);
        EXPECT_EQ(out.result, c.result);
        // Joined and turned into standard strings so that a mismatch prints as readable text.
        EXPECT_EQ(seen.join(QStringLiteral(" | ")).toStdString(), c.seen.join(QStringLiteral(" | ")).toStdString());
        EXPECT_TRUE(save.isEnabled()) << "given back";
    }
}

// The save reads a setting where it tests it, so a change made on another
// workstation since the validation counts: the editing of unit prices for
// each row's supervisor log, the printing of slips after the commit.
TEST_F(ChargeSave, TheSettingsCountAsTheyStandWhenTheSaveTestsThem)
{
    settings("isAllowEditAmount = 0, IsPrintChargeSlip = 0");
    // Written straight to the table without loading the settings again, so the program still holds
    // the old value 0. The log entry expected below can appear only if the posting reads the
    // table.
    conn().nativeExecute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET isAllowEditAmount = 1"));
    PostCharges(header, mixedRows(), kNow, QStringLiteral("N02"));
    EXPECT_EQ(rows("SELECT * FROM STATION.tbNurseSupervisorLog").recordCount(), 1) << "the approved unit price is logged";

    // Loads the settings again with printing off, so that the program's own copy says not to
    // print.
    settings("IsPrintChargeSlip = 0");
    DialogDriver driver;
    driver.on(QStringLiteral("frmTransaction_UserValidation"), testsupport::signAs(QStringLiteral("N02"), QStringLiteral("babycare")));
    messages->answer(msg::Answer::Yes);
    core::CurrentReport.reset();
    // The reload runs after the commit and before the slip, which makes it the place to switch the
    // printing on. A save that had settled the question earlier would print nothing.
    const SaveOutcome out = SaveCharges(header, mixedRows(), [&](const Posting&) {
        conn().nativeExecute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET IsPrintChargeSlip = 1"));
    });
    EXPECT_EQ(out.result, SaveResult::Saved);
    ASSERT_TRUE(core::CurrentReport) << "the slip is printed";
    // The first parameter of the slip is its number. It is compared with the number returned, as
    // this is the second save of the test.
    EXPECT_EQ(core::CurrentReport->parameterValues().value(0).toString(), out.posting.slip);
}

TEST_F(ChargeSave, AFailedSaveShowsTheErrorAndASavedOnePrintsItsSlip)
{
    settings("IsPrintChargeSlip = 1");
    ChargeRows r = mixedRows();
    DialogDriver driver;
    // The counter row is deleted after the signing, so the validation succeeds and the save fails
    // afterwards, when it needs a number.
    driver.on(QStringLiteral("frmTransaction_UserValidation"), [&](QWidget& w) {
        testsupport::signAs(QStringLiteral("N02"), QStringLiteral("babycare"))(w);
        conn().nativeExecute(QStringLiteral("DELETE FROM STATION.tbNURChargeSlip"));
    });
    messages->answer(msg::Answer::Yes);
    const QString before = snapshot();
    bool reloaded = false;
    EXPECT_EQ(SaveCharges(header, r, [&](const Posting&) { reloaded = true; }).result, SaveResult::Failed);
    EXPECT_FALSE(reloaded) << "the nurse's rows stay";
    EXPECT_EQ(messages->last().icon, msg::Icon::Critical);
    EXPECT_TRUE(messages->last().text.contains(QStringLiteral("counter")));
    // Puts the counter back to 2001, so that the next save can draw slip(2001).
    conn().nativeExecute(QStringLiteral("INSERT INTO STATION.tbNURChargeSlip VALUES (2001, 318)"));
    (void)before;

    // Saved: reloaded, then the slip on blank paper (the default answer) naming the validated nurse.
    signInAs(QStringLiteral("N01"));
    settings("IsPrintChargeSlip = 1");
    header.Membership = QStringLiteral("PHILHEALTH");
    header.AccountCompany = QStringLiteral("PERSONAL");
    header.AdmissionType = QStringLiteral("REGULAR");
    driver.on(QStringLiteral("frmTransaction_UserValidation"), testsupport::signAs(QStringLiteral("N02"), QStringLiteral("babycare")));
    messages->clear();
    // Answers the question about saving only. The one about the paper falls to its default, No,
    // which leads to the blank form.
    messages->answer(msg::Answer::Yes);
    const SaveOutcome out = SaveCharges(header, r, [&](const Posting& p) {
        reloaded = true;
        EXPECT_EQ(p.slip, slip(2001));
    });
    EXPECT_EQ(out.result, SaveResult::Saved);
    EXPECT_TRUE(reloaded);
    EXPECT_EQ(messages->last().text, QStringLiteral("Print Charge Slip! [YES] Pre-printed Form [NO] Blank Paper"));
    EXPECT_EQ(messages->last().defaultButton, msg::Answer::No);
    ASSERT_TRUE(core::CurrentReport);
    EXPECT_TRUE(core::CurrentReport->path().endsWith(QStringLiteral("Charge_Slip_BlankForm.RPT"), Qt::CaseInsensitive));
    const QVariantList v = core::CurrentReport->parameterValues();
    // The parameters are read by position below, so their number is checked first.
    ASSERT_EQ(v.size(), 16);
    EXPECT_EQ(v[0].toString(), slip(2001));
    EXPECT_EQ(v[3].toString(), QStringLiteral("3 days / M"));
    EXPECT_EQ(v[4].toString(), QStringLiteral("PHILHEALTH"));
    EXPECT_EQ(v[8].toString(), QStringLiteral("11/20/2026 02:05:09 PM"));
    // On the original copy both times are the time of the save.
    EXPECT_EQ(v[9], v[8]);
    EXPECT_EQ(v[12].toString(), core::ValidatedUserName);
    EXPECT_EQ(v[13].toString(), QStringLiteral("(N02) ") + core::ValidatedUserName);
    EXPECT_EQ(v[15].toString(), QStringLiteral("ORIGINAL COPY"));
    // One slip shows both kinds of line, although stock goes to the stock card and services to the
    // bill.
    const QString text = core::CurrentReport->text();
    EXPECT_TRUE(text.contains(QStringLiteral("PHYTOMENADIONE"))) << "stock lines";
    EXPECT_TRUE(text.contains(QStringLiteral("IV INSERTION"))) << "service lines";
}

// The whole Save road, from the rights check after the validation to the
// list and the slip after the commit, with a failure or a busy database at
// each statement in turn: nothing ends the program; before the commit nothing
// is written and the rows stay; after it the nurse is told the charges were
// saved, under their slip.
TEST_F(ChargeSave, AFailureAnywhereOnTheSaveRoadIsToldAndNothingIsHalfDone)
{
    settings("IsPrintChargeSlip = 1");
    const ChargeRows r = mixedRows();
    // Both kinds of failure go through the whole series: a plain error first, then a busy
    // database, which has its own text for the nurse.
    for (const bool busy : {false, true}) {
        SCOPED_TRACE(busy ? "busy" : "error");
        int refused = 0, savedThenFailed = 0;
        // The limit of 300 only keeps the loop from running on; it normally ends at the first n
        // that the save does not reach.
        for (int n = 1; n < 300; ++n) {
            // Taken anew in each pass, because a failure after the commit leaves its charges
            // posted and the next pass starts from there.
            const QString before = snapshot();
            int armedAt = 0;
            DialogDriver driver;
            driver.on(QStringLiteral("frmTransaction_UserValidation"), [&, n](QWidget& w) {
                testsupport::signAs(QStringLiteral("N02"), QStringLiteral("babycare"))(w);
                // Remembers how many statements had run when the nurse had signed, so that n = 1
                // is the first statement after the validation.
                armedAt = conn().statementsRun();
                conn().failStatement(n, busy);
            });
            messages->clear();
            messages->answer(msg::Answer::Yes);
            const SaveOutcome out = SaveCharges(header, r, [&](const Posting&) {
                // The reload runs a query of its own, as the window's list does, which gives a
                // failure after the commit a statement to land on.
                conn().query(QStringLiteral("Select * From BILLING..tbBillDailyBill Where IDNum = ?"), {header.txtId});
            });
            // Tells whether the nth statement was reached. With 40 statements run at the arming
            // and 75 at the end, n = 35 fired and n = 36 did not.
            const bool fired = conn().statementsRun() - armedAt >= n;
            conn().failStatement(0);
            ASSERT_FALSE(conn().inTransaction()) << n;
            if (!fired) {
                EXPECT_EQ(out.result, SaveResult::Saved);
                break;
            }
            const QString said = messages->texts().join(QLatin1Char('|'));
            // Saved in spite of a failure means that it struck after the commit. The charges
            // stand, and the message has to name their slip so that the nurse does not enter them
            // again.
            if (out.result == SaveResult::Saved) {
                ++savedThenFailed;
                EXPECT_TRUE(said.contains(QStringLiteral("The charges were saved under ") + out.posting.slip)) << n << ": " << said.toStdString();
            } else {
                ++refused;
                EXPECT_EQ(out.result, SaveResult::Failed) << n;
                EXPECT_EQ(snapshot(), before) << "failure at statement " << n;
                if (busy) {
                    EXPECT_TRUE(messages->texts().contains(db::Busy::saveText())) << n;
                }
            }
        }
        // Both counts guard against a series that ended early or missed one side of the commit.
        EXPECT_GT(refused, 25);
        EXPECT_GE(savedThenFailed, 2) << "the list and the slip after the commit";
    }
}

TEST_F(ChargeSave, AReprintShowsTheLinesOfItsSlipAndTheSignedInNurse)
{
    settings("IsPrintChargeSlip = 1");
    const Posting p = PostCharges(header, mixedRows(), kNow, QStringLiteral("N02"));
    // Another workstation's save in between.
    PostCharges(header, {{row({" 1", "NS", "30108", "CAPILLARY BLOOD GLUCOSE", "1", "150", "150"}), row({" 2"})}, {true, false}, {}},
                kNow, QStringLiteral("N01"));
    signInAs(QStringLiteral("N01"));
    settings("IsPrintChargeSlip = 1");
    // Yes chooses the pre-printed form, a different report file from the blank form that the
    // default answer opens.
    messages->answer(msg::Answer::Yes);
    // The slip number has a blank in front and the hour has one digit. The parameters must show
    // the number trimmed and the time as 08:25:00 AM, the line's own time and not that of the
    // re-print.
    ReprintChargeSlip(header, QStringLiteral(" ") + p.slip, QStringLiteral("11/18/2026 8:25:00 AM"));
    ASSERT_TRUE(core::CurrentReport);
    EXPECT_TRUE(core::CurrentReport->path().endsWith(QStringLiteral("Charge_Slip_New.RPT"), Qt::CaseInsensitive));
    const QVariantList v = core::CurrentReport->parameterValues();
    EXPECT_EQ(v[0].toString(), p.slip);
    EXPECT_EQ(v[8].toString(), QStringLiteral("11/18/2026 08:25:00 AM"));
    // Six characters cover the code, its brackets and the blank. N01 is signed in, while N02
    // posted the charges.
    EXPECT_EQ(v[13].toString().left(6), QStringLiteral("(N01) "));
    EXPECT_EQ(v[15].toString(), QStringLiteral("REPRINTED COPY"));
    const QString text = core::CurrentReport->text();
    EXPECT_TRUE(text.contains(QStringLiteral("UMBILICAL CORD CLAMP")));
    EXPECT_FALSE(text.contains(QStringLiteral("CAPILLARY BLOOD GLUCOSE"))) << "another slip's line";

    // Cleared, or the report of the first re-print would still be there and hide that the second
    // one opened none.
    core::CurrentReport.reset();
    settings("IsPrintChargeSlip = 0");
    ReprintChargeSlip(header, p.slip, QString());
    EXPECT_FALSE(core::CurrentReport);
}

// ---- Cancellation ----------------------------------------------------------------

class ChargeCancel : public ChargeSave {
protected:
    void SetUp() override
    {
        ChargeSave::SetUp();
        // The base fixture is set up first, as the header and the counter are used below. The
        // client has to be DWNF before the posting, so that the pipe-in charge stamps the open
        // pipe with its slip.
        settings("isAllowEditAmount = 0, ClientName = 'DWNF', IsAllowSupervisorCodeForCancellationOfCharges = 0,"
                 " IsAllowEntryOfReasonForCancellation = 1");
        conn().call(QStringLiteral("Station..sp_OpenCloseTank"), {"NIC", "100252", "2611003", "93595", "", "N01", "0"});
        ChargeRows r;
        // The amounts the tests cancel come from here: 4 x 85 = 340 for the drug, 450 for the
        // service and 2 x 50 = 100 for the pipe.
        r.entry = {row({" 1", "PH", "10001", "AMPICILLIN 250MG VIAL", "4", "85", "340", "93", "4110-01"}),
                   row({" 2", "NS", "30102", "IV INSERTION", "1", "450", "450", "", "4130-01"}),
                   row({" 3", "OX", "93595", "PIPE-IN OXYGEN PER HOUR", "2", "50", "100", "", "4140-01"}), row({" 4"})};
        r.complete = {true, true, true, false};
        posted = PostCharges(header, r, kNow, QStringLiteral("N02")).slip;
    }
    // Builds a line as the list of charges holds it, all in text, with the slip posted in SetUp.
    // Quantity and amount are given as charged, positive; the cancellation turns the sign.
    ChargeListLine line(const char* dept, const char* item, const char* qty, const char* amount, const char* location)
    {
        return {QString::fromLatin1(dept), QString::fromLatin1(item), QString::fromLatin1(qty), QString::fromLatin1(amount),
                posted, QStringLiteral("11/20/2026 2:05:09 PM"), QString::fromLatin1(location)};
    }
    // Asks for the amount that still stands for the line's patient, item, slip and department.
    // Zero or less means that it has been cancelled.
    double standing(const ChargeListLine& l)
    {
        return conn().call(QStringLiteral("STATION..sp_VerifyNUR_Charges"), {header.txtId, l.item, l.slip, l.dept})
            .number(QStringLiteral("Amount"));
    }
    QString posted;
};

TEST_F(ChargeCancel, AStockLineGetsANegativeCardAndANoteAServiceLineAReversal)
{
    const double before = stock("93", "10001");
    const ChargeListLine drug = line("PH", "10001", "4", "340", "93");
    PostCancellation(header, drug, kNow, QStringLiteral("S01"), QString(), QStringLiteral("wrong baby"));
    // The newest card is taken by its sequence number, because the original charge of the same
    // drug is still there: a cancellation adds a line and does not change the first one.
    const db::Recordset card = rows("SELECT Quantity, Amount, LineKind, StockType, RefNum, UserID FROM INVENTORY.tbInvStockcard"
                                    " WHERE IDNum = '2611003' ORDER BY SequenceNumber DESC LIMIT 1");
    EXPECT_EQ(card.rows()[0], (QVariantList{-4.0, -340.0, "D", "PH", posted, "S01"}));
    // The 4 vials go back to the location they came from.
    EXPECT_EQ(stock("93", "10001"), before + 4);
    const db::Recordset note = rows("SELECT IDNum, RevenueID, ItemID, Amount, SupervisorID, Quantity, Refnum, Remarks"
                                    " FROM BILLING.tbBillAdjustInfo");
    // The note on the bill repeats the negative figures and carries the reason. No supervisor was
    // passed, so that column is empty.
    EXPECT_EQ(note.rows()[0], (QVariantList{"2611003", "PH", "10001", -340.0, "", -4.0, posted, "wrong baby"}));
    EXPECT_LE(standing(drug), 0);
    EXPECT_EQ(rows("SELECT COUNT(*) AS n FROM BILLING.tbBillDailyBill WHERE IDNum = '2611003' AND TransType = 'C'")
                  .number(QStringLiteral("n")), 0) << "no charging call for a stock line";

    const ChargeListLine service = line("NS", "30102", "1", "450", "");
    PostCancellation(header, service, kNow, QStringLiteral("S01"), QStringLiteral("S01"), QStringLiteral("double entry"));
    const db::Recordset rev = rows("SELECT Amount, Quantity, TransType, ARCode, SupervisorID, Remarks, UserID, Refnum"
                                   " FROM BILLING.tbBillDailyBill WHERE IDNum = '2611003' AND TransType = 'C'");
    ASSERT_EQ(rev.recordCount(), 1);
    // The reversal is a bill line of type C with both figures negative. Its AR code is 4130-02,
    // where the charge was posted with 4130-01.
    EXPECT_EQ(rev.rows()[0], (QVariantList{-450.0, -1.0, "C", "4130-02", "S01", "double entry", "S01", posted}));
    EXPECT_LE(standing(service), 0);
    EXPECT_EQ(rows("SELECT Status FROM STATION.tbOpenClosetank WHERE IDNum = '2611003'").number(QStringLiteral("Status")), 1)
        << "only the pipe-in line closes the pipe";

    // The same call as for the service, but for the pipe-in item: the open line goes to status 0
    // and records who closed it.
    PostCancellation(header, line("OX", "93595", "2", "100", ""), kNow, QStringLiteral("S01"), QString(), QString());
    const db::Recordset pipe = rows("SELECT Status, closeby FROM STATION.tbOpenClosetank WHERE IDNum = '2611003'");
    EXPECT_EQ(pipe.rows()[0], (QVariantList{0, "S01"}));

    // A second cancellation of the same line is refused inside the transaction.
    const QString done = snapshot();
    // The check belongs to the posting itself, so it also holds when the line was cancelled after
    // the caller had last looked. The exception must leave the tables exactly as they were.
    EXPECT_THROW(PostCancellation(header, service, kNow, QStringLiteral("S01"), QString(), QString()), ChargeAlreadyCancelled);
    EXPECT_EQ(snapshot(), done);
}

TEST_F(ChargeCancel, AFailureAtAnyStatementLeavesTheDatabaseAsItWas)
{
    // One line of each sort, as they run different statements: the stock card and the note for the
    // drug, the reversal and the closing of the pipe for the oxygen.
    for (const ChargeListLine& l : {line("PH", "10001", "4", "340", "93"), line("OX", "93595", "2", "100", "")}) {
        SCOPED_TRACE(l.item.toStdString());
        // Taken for each line, since the successful cancellation that ends the first series stays
        // in the database.
        const QString before = snapshot();
        int n = 1;
        for (;; ++n) {
            conn().failStatement(n);
            try {
                PostCancellation(header, l, kNow, QStringLiteral("S01"), QStringLiteral("S01"), QStringLiteral("reason"));
            } catch (const db::Error&) {
                conn().failStatement(0);
                ASSERT_EQ(snapshot(), before) << "failure at statement " << n;
                continue;
            }
            conn().failStatement(0);
            break;
        }
        // At least three failures must have been tried before the cancellation went through.
        EXPECT_GT(n, 3);
        EXPECT_NE(snapshot(), before);
    }
}

TEST_F(ChargeCancel, TheCancelButtonChecksAsksAndRecordsTheReasonTyped)
{
    const ChargeListLine service = line("NS", "30102", "1", "450", "");
    // Two settings with two values make four cases. A null in the typed column means that the
    // validation is signed without a reason; the last two columns are what the reversal must
    // record.
    struct Case {
        const char* supervisorSetting;
        const char* reasonSetting;
        const char* typed;
        const char* supervisor;
        const char* remarks;
    } cases[] = {
        {"0", "1", "wrong item", "", "wrong item"},
        {"0", "0", nullptr, "", ""},          // nothing carried over from an earlier dialog
        {"1", "1", "duplicate", "S01", "duplicate"},
        {"1", "0", nullptr, "S01", "Allowed"}, // the supervisor's leave, no reason typed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.supervisorSetting) + c.reasonSetting);
        // Removes the reversal of the case before. The amount would otherwise stand at zero and
        // the same line would be refused. The last case's reversal stays, and the check after the
        // loop relies on it.
        conn().nativeExecute(QStringLiteral("DELETE FROM BILLING.tbBillDailyBill WHERE IDNum = '2611003' AND TransType = 'C'"));
        settings((QStringLiteral("IsAllowSupervisorCodeForCancellationOfCharges = %1, IsAllowEntryOfReasonForCancellation = %2")
                      .arg(QLatin1String(c.supervisorSetting), QLatin1String(c.reasonSetting)))
                     .toLatin1());
        // A leftover is planted in the global that holds the remarks. In the cases without a typed
        // reason it must not turn up in the reversal.
        core::ValidationRemarks = QStringLiteral("left by an earlier dialog");
        DialogDriver driver;
        driver.on(QStringLiteral("frmTransaction_UserValidation"),
                  testsupport::signAs(QStringLiteral("S01"), QStringLiteral("supervise"),
                                      c.typed ? QString::fromLatin1(c.typed) : QString()));
        // The supervisor's dialog is prepared only where it is expected. If it opened in another
        // case, it would be listed among the unexpected ones.
        if (*c.supervisor)
            driver.on(QStringLiteral("frmSupervisorAccessCode"), testsupport::signAs(QStringLiteral("S01"), QStringLiteral("supervise")));
        messages->clear();
        messages->answer(msg::Answer::Yes);
        EXPECT_EQ(CancelCharge(header, service), CancelResult::Cancelled);
        // The first message, because the question must come before anything else is said.
        EXPECT_EQ(messages->shown().front().text, QStringLiteral("Are you sure you want to Cancel this Charge?"));
        EXPECT_EQ(messages->shown().front().icon, msg::Icon::Question);
        const db::Recordset rev = rows("SELECT IFNULL(SupervisorID, ''), IFNULL(Remarks, '') FROM BILLING.tbBillDailyBill"
                                       " WHERE IDNum = '2611003' AND TransType = 'C'");
        ASSERT_EQ(rev.recordCount(), 1);
        EXPECT_EQ(rev.rows()[0], (QVariantList{c.supervisor, c.remarks}));
        EXPECT_TRUE(driver.unexpected().isEmpty()) << driver.unexpected().join(',').toStdString();
    }

    // Already cancelled: refused before anything is asked.
    messages->clear();
    EXPECT_EQ(CancelCharge(header, service), CancelResult::AlreadyZero);
    // The whole list of messages is compared: the refusal is the only one, and the question about
    // cancelling was not asked.
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Can't Cancel this Charges. The Total Amount is already Zero!")});
    EXPECT_EQ(messages->last().icon, msg::Icon::Critical);

    // Without right 22: refused after the validation, nothing changed, no supervisor asked.
    settings("IsAllowSupervisorCodeForCancellationOfCharges = 1");
    const QString before = snapshot();
    DialogDriver driver;
    driver.on(QStringLiteral("frmTransaction_UserValidation"),
              testsupport::signAs(QStringLiteral("N02"), QStringLiteral("babycare"), QStringLiteral("x")));
    messages->clear();
    messages->answer(msg::Answer::Yes);
    // A line that is still uncancelled, so that the check for a zero amount lets it through to the
    // validation.
    EXPECT_EQ(CancelCharge(header, line("PH", "10001", "4", "340", "93")), CancelResult::NoRight);
    EXPECT_EQ(messages->last().text, QStringLiteral("Sorry you don't have access right to Cancel Charge(s)!"));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(driver.shown(), QStringList{QStringLiteral("frmTransaction_UserValidation")});
}

} // namespace
