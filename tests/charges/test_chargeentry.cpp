// Typing charges into the entry grid of the charge-posting window: the
// department, the item and its price, the quantity with the oxygen and stat
// questions, the unit price with the supervisor's approval.

#include "charges/chargeentry.h"
#include "charges/chargestate.h"
#include "charges/frmDoctorsFee.h"
#include "components/inhouse.h"
#include "core/globals.h"
#include "core/shared.h"
#include "platform/messages.h"
#include "support/sentlog.h"
#include "support/testhospital.h"

using namespace charges;
using ui::EntryKey;

namespace {

// The server clock is held at this moment. The posted-today test inserts a row of the same date,
// so the two must change together.
const QDateTime kNow(QDate(2026, 11, 20), QTime(10, 30, 15));

// Drives a real ChargeEntry over the test database, with its dialogs replaced by lambdas that read
// and record the fields below. Tests type through the grid, and the Enter key carries the cursor
// from department (column 1) to item (2), quantity (4) and, where it can be typed, unit price (5).
// Column 3 is the item's name, 6 the amount, 7 the location, 9 the listed price. Column 11 has two
// uses: the PSI mark on oxygen rows and the supervisor's code on rows with an approved price.
class ChargeEntryTest : public TestHospital {
protected:
    void SetUp() override
    {
        TestHospital::SetUp();
        // The clock, station and charge state are globals, so they are set before the entry is
        // built on top of them.
        db::ServerClock::setFixed(kNow);
        core::StationID = QStringLiteral("NIC");
        resetChargeState();
        // These two are shared objects as well; fresh ones keep a test from seeing what an earlier
        // one left in them.
        components::DrugCore = std::make_unique<components::clsDrug>();
        components::CodeSearch = std::make_unique<components::clsCodeSearch>();
        // Plain settings: amounts shown, not editable, no stat question.
        set("isstat", 0);
        entry = std::make_unique<ChargeEntry>();
        // The department labels have the form code, blank, dash, blank, name. A typed department
        // is tested against this list, so without it the codes would be refused.
        db::Recordset codes = conn().call(QStringLiteral("STATION..sp_NUR_ChargingCodes"));
        for (; !codes.eof(); codes.moveNext())
            entry->departments << codes.text(QStringLiteral("RevenueID")) + QStringLiteral(" - ") + codes.text(QStringLiteral("ItemName"));
        entry->header = {QStringLiteral("2611001"), QStringLiteral("100231"), QStringLiteral("NIC-05")}; // class B room
        // Records text and location joined by @, for example SYR@41, and returns the code the test
        // chose in advance.
        entry->dialogs.pickDrug = [this](const QString& text, const QString& location) {
            drugListAsked << text + QStringLiteral("@") + location;
            return drugPicked;
        };
        // The return value tells whether a fee was picked; the fee itself travels through the
        // dialog's shared instance. A negative fee plays a dialog closed without a pick.
        entry->dialogs.pickDoctorFee = [this] {
            if (fee < 0)
                return false;
            frmDoctorsFee::instance().SelectedDoctorFee = fee;
            return true;
        };
        // Stands in for the reading dialog. Leaving it with Exit marks column 11 with 0 and
        // touches neither the readings nor PSIConsumed. Otherwise the readings go into columns 12
        // to 14 and the consumption into the global PSIConsumed, where the entry finds it.
        entry->dialogs.readPSI = [this](ui::EntryGrid& g, int row, const QString& code, const QString&) {
            psiCode = code;
            if (psiExit) {
                g.setTextMatrix(row, 11, QStringLiteral("0"));
                return;
            }
            g.setTextMatrix(row, 12, QStringLiteral("2000"));
            g.setTextMatrix(row, 13, QStringLiteral("500"));
            g.setTextMatrix(row, 14, QStringLiteral("101"));
            PSIConsumed = consumed;
        };
        entry->dialogs.pipeIn = [this](const QString& code, const QString&) { pipeShown << code; };
        // An empty string means the approval was refused. The counter lets a test tell a refusal
        // from never having been asked.
        entry->dialogs.supervisor = [this] {
            ++supervisorAsked;
            return supervisor;
        };
        // Comes last, when settings, departments, header and dialogs are in place. Tests call it
        // again to start over with an empty grid.
        entry->load();
    }
    // The entry is destroyed before the base fixture is taken down. The fee dialog is a shared
    // instance and is released so that its selected fee does not reach the next test.
    void TearDown() override
    {
        entry.reset();
        frmDoctorsFee::release();
        TestHospital::TearDown();
    }

    // Changes the table and then reloads the settings, because the copy held in core would
    // otherwise stay as it was. The setting is a column name and so cannot be bound; pass literals
    // of existing columns.
    void set(const char* setting, const QVariant& value)
    {
        conn().nativeExecute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET %1 = ?").arg(QLatin1String(setting)), {value});
        core::Load_HospitalInfo();
    }
    ui::EntryGrid& g() { return entry->grid(); }
    // Types `text` into the editor where it lies and presses Enter.
    void enter(const QString& text)
    {
        // The text goes to whatever cell the cursor is on. After a refused entry the cursor has
        // not moved, so the next call retypes the same cell.
        g().setEditorText(text);
        g().keyDown(EntryKey::Enter);
    }
    // A department and an item on the current row.
    void item(const QString& dept, const QString& code)
    {
        // Needs the cursor in column 1 and a department that is accepted. If it is refused, the
        // code would be typed into the department cell.
        enter(dept);
        enter(code);
    }
    // Follows the cursor. Once a row is complete the cursor is on the next one, and tests read the
    // finished row with its number instead.
    QString cell(int col) const { return entry->grid().TextMatrix(entry->grid().Row(), col); }
    QString at(int row, int col) const { return entry->grid().TextMatrix(row, col); }

    std::unique_ptr<ChargeEntry> entry;
    QStringList drugListAsked;
    // Empty plays a cancelled drug list.
    QString drugPicked;
    double fee = -1;
    bool psiExit = false;
    // Copied to PSIConsumed when the readings are confirmed, so it must be set before the quantity
    // is entered.
    qint64 consumed = 0;
    QString psiCode;
    QStringList pipeShown;
    QString supervisor;
    int supervisorAsked = 0;
};

TEST_F(ChargeEntryTest, DepartmentCodeIsTestedAgainstTheLabelsAndTrimmed)
{
    enter(QStringLiteral("ZZ"));
    EXPECT_EQ(messages->last().text, QStringLiteral("Department Code Not Exist!!!"));
    EXPECT_EQ(messages->last().icon, msg::Icon::None);
    EXPECT_EQ(g().Col(), 1);
    // The refused text stays in the cell, ready to be corrected.
    EXPECT_EQ(cell(1), QStringLiteral("ZZ"));

    // Blanks around a code are dropped, so the item entry finds the service.
    enter(QStringLiteral(" NS"));
    EXPECT_EQ(cell(1), QStringLiteral("NS"));
    EXPECT_EQ(g().Col(), 2);
    enter(QStringLiteral("30102"));
    EXPECT_EQ(cell(3), QStringLiteral("IV INSERTION"));
    EXPECT_EQ(cell(5), QStringLiteral("405")); // class B
}

TEST_F(ChargeEntryTest, DepartmentDecidesWhetherTheUnitPriceCanBeTyped)
{
    // isAllowEditAmount off: any department but MD passes over the unit price.
    enter(QStringLiteral("NS"));
    // Slot 3 naming column 5 makes the cursor pass over the unit price; 0 frees it for doctors'
    // fees.
    EXPECT_EQ(g().exemptSlot(3), 5);
    EXPECT_FALSE(g().editable(5));
    // The accepted department has moved the cursor on, so it is put back to type another one.
    g().setCurrentCell(1, 1);
    enter(QStringLiteral("MD"));
    EXPECT_EQ(g().exemptSlot(3), 0);
    EXPECT_TRUE(g().editable(5));
}

TEST_F(ChargeEntryTest, TypedInventoryItemIsPricedAtItsSellingPrice)
{
    item(QStringLiteral("PH"), QStringLiteral("10001"));
    // One Enter fills the whole row: quantity 1, price and amount 85, and location 93. The cursor
    // then waits at the quantity.
    EXPECT_EQ((QStringList{cell(2), cell(3), cell(4), cell(5), cell(6), cell(7), cell(8), cell(9)}),
              (QStringList{"10001", "AMPICILLIN 250MG VIAL", "1", "85", "85", "93", "4110-01", "85"}));
    EXPECT_EQ(g().Col(), 4);
    EXPECT_TRUE(drugListAsked.isEmpty());
    EXPECT_TRUE(messages->shown().empty());
}

// An item picked from the drug list reads the hospital's settings for the
// stock test and again for its price; a typed code only for the stock test.
TEST_F(ChargeEntryTest, AnInventoryItemReadsTheSettingsForEachStepThatAsks)
{
    enter(QStringLiteral("PH"));
    {
        // The log sits in its own block so that its count ends before the second one starts.
        testsupport::SentLog sent(conn());
        enter(QStringLiteral("10001"));
        EXPECT_EQ(sent.texts(QStringLiteral("tbHospitalInfo")).size(), 1);
    }
    entry->load();
    enter(QStringLiteral("PH"));
    drugPicked = QStringLiteral("10003");
    testsupport::SentLog sent(conn());
    // CEF is no code, so it opens the list and 10003 comes back from it. That path reads the
    // settings once for stock and once for price.
    enter(QStringLiteral("CEF"));
    EXPECT_EQ(cell(2), QStringLiteral("10003"));
    EXPECT_EQ(sent.texts(QStringLiteral("tbHospitalInfo")).size(), 2);
}

TEST_F(ChargeEntryTest, InventoryRefusals)
{
    // With AllowZeroOnHand at 1 an item without stock is refused, and at 0 it is taken. Do not go
    // by the setting's name. The inactive and no-stock checks run for typed and for picked items
    // alike.
    struct Case {
        const char* name;
        const char* code;      // typed
        const char* picked;    // from the drug list, when the text is no code
        int allowZeroOnHand;
        const char* message;
    } cases[] = {
        {"unknown code", "99999", "", 0, "Code Not Exists!"},
        {"inactive, typed", "10014", "", 0, "Record is inactive...please reenter..."},
        {"inactive, picked from the list", "HEP", "10014", 0, "Record is inactive...please reenter..."},
        {"no stock when the setting refuses it", "10015", "", 1,
         "SODIUM CHLORIDE 0.9% 100ML has no stocks left. The system can't process the specified item."},
        {"no stock, picked", "SOD", "10015", 1,
         "SODIUM CHLORIDE 0.9% 100ML has no stocks left. The system can't process the specified item."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set("AllowZeroOnHand", c.allowZeroOnHand);
        // Loading again gives an empty row, so a refusal in one case leaves nothing for the next.
        entry->load();
        messages->clear();
        drugPicked = QString::fromLatin1(c.picked);
        item(QStringLiteral("PH"), QString::fromLatin1(c.code));
        ASSERT_FALSE(messages->shown().empty());
        EXPECT_EQ(messages->last().text, QString::fromLatin1(c.message));
        // A refusal leaves the cursor on the item and the name empty, so the row cannot go on to a
        // quantity.
        EXPECT_EQ(g().Col(), 2);
        EXPECT_TRUE(cell(3).isEmpty());
    }
    // Without the setting an item without stock is taken.
    set("AllowZeroOnHand", 0);
    entry->load();
    messages->clear();
    item(QStringLiteral("PH"), QStringLiteral("10015"));
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_EQ(cell(5), QStringLiteral("85"));
}

TEST_F(ChargeEntryTest, DrugListOpensForANameAndCancellingChangesNothing)
{
    drugPicked.clear();
    item(QStringLiteral("CS"), QStringLiteral("SYR"));
    // The list is asked with the location that goes with the department, 41 for CS.
    EXPECT_EQ(drugListAsked, QStringList{QStringLiteral("SYR@41")});
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_EQ(g().Col(), 2);
    EXPECT_TRUE(cell(3).isEmpty());

    drugPicked = QStringLiteral("20004");
    enter(QStringLiteral("0")); // a code of value 0 opens the list too
    EXPECT_EQ(cell(3), QStringLiteral("SYRINGE 3CC"));
    EXPECT_EQ(cell(7), QStringLiteral("41"));
}

TEST_F(ChargeEntryTest, MarkupAdmissionPricesPickedItemsAtCostPlusMarkup)
{
    // This admission is a markup one. The header is replaced without a new load, and the entry
    // picks up the change at the next item.
    entry->header = {QStringLiteral("2611006"), QStringLiteral("100288"), QStringLiteral("NIC-05")};
    drugPicked = QStringLiteral("10003");
    item(QStringLiteral("PH"), QStringLiteral("CEF"));
    EXPECT_TRUE(entry->IsMarkUpAdmission);
    EXPECT_EQ(cell(5), QStringLiteral("160")); // average cost
    // 160 x 1.15 = 184. The unit price stays at cost and the markup appears in the amount alone.
    EXPECT_EQ(cell(6), QStringLiteral("184")); // plus 15 %
    EXPECT_EQ(cell(9), QStringLiteral("160"));
    // The quantity keeps the markup: 2 x 160 + 15 %.
    enter(QStringLiteral("2"));
    EXPECT_EQ(at(1, 6), QStringLiteral("368"));

    // Typed by code: the selling price.
    item(QStringLiteral("PH"), QStringLiteral("10004"));
    EXPECT_EQ(cell(5), QStringLiteral("160"));
    EXPECT_EQ(cell(6), QStringLiteral("160"));
}

// No markup row: still priced at cost, with nothing added.
TEST_F(ChargeEntryTest, MarkupAdmissionWithoutAMarkupRowIsPricedAtCostWithNoMarkup)
{
    // The rate is gone but the admission still counts as a markup one, so the cost is used and 2 x
    // 160 stays 320.
    conn().nativeExecute(QStringLiteral("DELETE FROM STATION.tbCoMarkUp"));
    entry->header = {QStringLiteral("2611006"), QStringLiteral("100288"), QStringLiteral("NIC-05")};
    drugPicked = QStringLiteral("10003");
    item(QStringLiteral("PH"), QStringLiteral("CEF"));
    EXPECT_TRUE(entry->IsMarkUpAdmission);
    EXPECT_EQ(cell(5), QStringLiteral("160")); // average cost
    EXPECT_EQ(cell(6), QStringLiteral("160"));
    enter(QStringLiteral("2"));
    EXPECT_EQ(at(1, 6), QStringLiteral("320"));
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(ChargeEntryTest, SameItemTwiceIsRefusedButTheSameDoctorIsNot)
{
    item(QStringLiteral("PH"), QStringLiteral("10001"));
    // The quantity completes row 1. The duplicate must be typed on a row of its own, which the
    // assertion on row 2 secures.
    enter(QStringLiteral("1"));
    ASSERT_EQ(g().Row(), 2);
    item(QStringLiteral("PH"), QStringLiteral("10001"));
    EXPECT_EQ(messages->last().text, QStringLiteral("Can't charge the same Medicine/Supply !"));
    EXPECT_TRUE(cell(3).isEmpty());

    // The refused item left its department in row 2, so typing starts again from column 1 of that
    // row.
    g().setCurrentCell(2, 1);
    item(QStringLiteral("NS"), QStringLiteral("30102"));
    enter(QStringLiteral("1"));
    ASSERT_EQ(g().Row(), 3);
    item(QStringLiteral("NS"), QStringLiteral("30102"));
    EXPECT_EQ(messages->last().text, QStringLiteral("Can't charge the same Service !"));

    g().setCurrentCell(3, 1);
    messages->clear();
    // The same doctor may be charged twice, so the second entry gets its fee of 1260 with no
    // message.
    item(QStringLiteral("MD"), QStringLiteral("D002"));
    enter(QStringLiteral("1"));
    item(QStringLiteral("MD"), QStringLiteral("D002"));
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_EQ(cell(5), QStringLiteral("1260"));
}

TEST_F(ChargeEntryTest, ItemPostedTodayIsChargedAgainOnlyOnYes)
{
    // The earlier charge is from 08:25 on the day of the fixed clock, which makes it a posting of
    // today.
    conn().nativeExecute(QStringLiteral("INSERT INTO BILLING.tbBillDailyBill (IDNum, RevenueID, ItemID, Quantity, Amount, TransDate,"
                                        " Refnum, TransType, StationID) VALUES ('2611001', 'NS', '30106', 1, 720, ?, 'C77', 'D', 'NIC')"),
                         {QStringLiteral("2026-11-20 08:25:00")});
    // Answers are queued and must be given before the key that brings up the question.
    messages->answer(msg::Answer::No);
    item(QStringLiteral("NS"), QStringLiteral("30106"));
    EXPECT_TRUE(messages->last().text.startsWith(QStringLiteral("This Item has been POSTED TODAY AT ")));
    EXPECT_TRUE(cell(3).isEmpty());
    EXPECT_EQ(g().Col(), 2);

    messages->answer(msg::Answer::Yes);
    // After No the cursor is still on the item, so the code alone is typed again.
    enter(QStringLiteral("30106"));
    EXPECT_EQ(cell(3), QStringLiteral("CARDIAC MONITOR PER DAY"));
}

TEST_F(ChargeEntryTest, ServicesArePricedByTheRateLetter)
{
    // The same service in three classes: 405 in B, 225 in F and 450 in A. Being a special patient
    // overrides the room's class, and a visit is priced in A although the header still carries a
    // room.
    struct Case {
        const char* name;
        const char* adm;
        QVariant isSpecial;
        const char* price;
        const char* patientType;
    } cases[] = {
        {"in-patient: the room's class", "2611001", 0, "405", "I"},
        {"special patient: class F", "2611001", 1, "225", "I"},
        {"out-patient visit: class A", "2611020B", 0, "450", "O"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The special mark sits in a different table for visits, told by the B at the end of the
        // number.
        const QString table = QString::fromLatin1(c.adm).endsWith('B') ? QStringLiteral("tbOutPatient") : QStringLiteral("tbPatient");
        conn().nativeExecute(QStringLiteral("UPDATE PATIENT_DATA.%1 SET isSpecial = ? WHERE IDNum = ?").arg(table),
                             {c.isSpecial, QString::fromLatin1(c.adm)});
        entry->header.IDNum = QString::fromLatin1(c.adm);
        entry->load();
        item(QStringLiteral("NS"), QStringLiteral("30102"));
        EXPECT_EQ(cell(5), QString::fromLatin1(c.price));
        EXPECT_EQ(cell(6), QString::fromLatin1(c.price));
        EXPECT_EQ(cell(9), QString::fromLatin1(c.price));
        EXPECT_EQ(cell(8), QStringLiteral("4130-01"));
        EXPECT_EQ(core::PatientTypeCode, QString::fromLatin1(c.patientType));
    }
}

TEST_F(ChargeEntryTest, DoctorsFees)
{
    // A doctor with rates only: his rate in the room's class.
    item(QStringLiteral("MD"), QStringLiteral("D002"));
    EXPECT_EQ(cell(5), QStringLiteral("1260"));
    EXPECT_EQ(cell(6), QStringLiteral("1260"));
    EXPECT_TRUE(cell(8).isEmpty());
    EXPECT_TRUE(cell(3).contains(QStringLiteral(" ,")));
    EXPECT_EQ(g().Col(), 4);

    // A doctor with a fee table goes through the picker.
    g().setCurrentCell(1, 1);
    // Moving the cursor back does not empty the row. Clearing it removes the old price, so that
    // the values checked next are new ones.
    g().clearRow(1);
    fee = 2500;
    item(QStringLiteral("MD"), QStringLiteral("D001"));
    EXPECT_EQ((QStringList{cell(5), cell(6), cell(9)}), (QStringList{"2500", "2500", "2500"}));

    // The picker closed without a pick: no price, the Enter ends there.
    g().setCurrentCell(1, 1);
    g().clearRow(1);
    // With the picker cancelled the doctor is not accepted, and the cursor stays on the item
    // instead of moving to the quantity.
    fee = -1;
    item(QStringLiteral("MD"), QStringLiteral("D001"));
    EXPECT_TRUE(cell(5).isEmpty());
    EXPECT_EQ(g().Col(), 2);
}

TEST_F(ChargeEntryTest, DoctorWithoutFeesWhileAmountsAreHiddenEmptiesTheRow)
{
    set("IsShowAmount", 0);
    entry->load();
    item(QStringLiteral("MD"), QStringLiteral("D006"));
    EXPECT_EQ(messages->last().text,
              QStringLiteral("No Record(s) found in the Doctor's Fee table! \r\nPlease contact EDP for further assistance."));
    EXPECT_EQ(messages->last().icon, msg::Icon::Critical);
    EXPECT_EQ(messages->last().title, QStringLiteral("Message"));
    EXPECT_TRUE(cell(1).isEmpty());
    EXPECT_EQ(g().Col(), 1);
    EXPECT_TRUE(g().editorText().isEmpty());
}

TEST_F(ChargeEntryTest, ZeroPriceIsRefusedOnlyWhileAmountsAreHidden)
{
    // With amounts shown the zero is visible and the item is accepted. The same item is refused
    // below once IsShowAmount is 0.
    conn().nativeExecute(QStringLiteral("UPDATE INVENTORY.tbInvStock SET SellingPriceIn = 0 WHERE DrugCode = '10002'"));
    item(QStringLiteral("PH"), QStringLiteral("10002"));
    EXPECT_EQ(cell(5), QStringLiteral("0"));
    EXPECT_TRUE(messages->shown().empty());

    set("IsShowAmount", 0);
    entry->load();
    item(QStringLiteral("PH"), QStringLiteral("10002"));
    EXPECT_EQ(messages->last().text,
              QStringLiteral("Record(s) indicate that the amount of the item is zero! \r\nPlease contact EDP for further assistance."));
    EXPECT_TRUE(cell(1).isEmpty());
    EXPECT_EQ(g().Col(), 1);
}

TEST_F(ChargeEntryTest, QuantityIsRefusedAtZeroOrLessForEveryRowOxygenIncluded)
{
    // Oxygen is tried as well because its quantity step asks the PSI question. Exactly one message
    // shows that the quantity is tested first.
    for (const char* dept : {"NS", "OX"}) {
        SCOPED_TRACE(dept);
        entry->load();
        item(QString::fromLatin1(dept), QString::fromLatin1(qstrcmp(dept, "OX") == 0 ? "93590" : "30102"));
        for (const char* qty : {"0", "", "-1"}) {
            messages->clear();
            enter(QString::fromLatin1(qty));
            ASSERT_EQ(messages->shown().size(), 1u); // no PSI question before it
            // A minus sign cannot be typed there: pasted, it is no number.
            EXPECT_EQ(messages->last().text, qstrcmp(qty, "-1") == 0 ? QStringLiteral("INVALID ENTRY!")
                                                                      : QStringLiteral("Quantity should be greater than Zero!"));
            EXPECT_EQ(g().Col(), 4);
        }
    }
    messages->clear();
    g().setCurrentCell(1, 1);
    item(QStringLiteral("NS"), QStringLiteral("30102"));
    // Fractions above zero are accepted: 0.5 x 405 = 202.5.
    enter(QStringLiteral("0.5"));
    EXPECT_EQ(at(1, 6), QStringLiteral("202.5"));
}

TEST_F(ChargeEntryTest, PSIAmountTable)
{
    // Type 1 bills each unit consumed, 150 x 80 = 12000. Types 2 and 0 bill per hundred, 150 / 100
    // x 80 = 120; in type 2 a consumption of 50 or 1 still costs one full price of 80. Zero
    // consumption also costs 80, and in type 2 it reports that there are no readings. The last
    // row, 3000000000 / 100 x 80, needs a consumption wider than 32 bits.
    struct Case {
        int type;
        qint64 consumed;
        double quantity, price, amount;
        bool noReadings;
    } cases[] = {
        {1, 150, 150, 80, 12000, false}, {1, 0, 1, 80, 80, false},     {2, 150, 150, 80, 120, false},
        {2, 100, 100, 80, 80, false},    {2, 50, 50, 80, 80, false},    {2, 1, 1, 80, 80, false},
        {2, 0, 1, 80, 80, true},         {0, 3000000000LL, 3000000000.0, 80, 2400000000.0, false},
    };
    for (const Case& c : cases) {
        bool noReadings = false;
        EXPECT_DOUBLE_EQ(psiAmount(c.type, c.consumed, c.quantity, c.price, &noReadings), c.amount) << c.type << " " << c.consumed;
        EXPECT_EQ(noReadings, c.noReadings) << c.type << " " << c.consumed;
    }
}

TEST_F(ChargeEntryTest, PSIRowTakesTheConsumptionAsItsQuantity)
{
    set("PSIOxygenComputationType", 2);
    entry->header.IDNum = QStringLiteral("2611020B"); // an out-patient visit: class A, 80 a unit
    item(QStringLiteral("OX"), QStringLiteral("93590"));
    // The consumption of 150 replaces the typed 7 as the quantity.
    consumed = 150;
    messages->answer(msg::Answer::Yes);
    enter(QStringLiteral("7"));
    EXPECT_EQ(messages->shown().front().text, QStringLiteral("Is this a PSI Oxygen?"));
    EXPECT_EQ(messages->shown().front().defaultButton, msg::Answer::No);
    EXPECT_EQ(psiCode, QStringLiteral("93590"));
    // The quantity cell holds the consumption with a blank in front, so comparing it with a plain
    // number text would fail. The amount is 150 / 100 x 80 = 120.
    EXPECT_EQ((QStringList{at(1, 4), at(1, 6), at(1, 11), at(1, 12), at(1, 13), at(1, 14)}),
              (QStringList{" 150", "120", "1", "2000", "500", "101"}));

    // Left with Exit: one unit, no readings.
    g().setCurrentCell(1, 4);
    psiExit = true;
    PSIConsumed = 0;
    messages->answer(msg::Answer::Yes);
    enter(QStringLiteral("7"));
    // The dialog does not clear the old readings in this branch; the entry does, and column 12
    // goes from 2000 to empty.
    EXPECT_EQ((QStringList{at(1, 4), at(1, 6), at(1, 11), at(1, 12)}), (QStringList{"1", "80", "0", ""}));

    // Not a PSI row: the typed quantity.
    g().setCurrentCell(1, 4);
    messages->answer(msg::Answer::No);
    enter(QStringLiteral("3"));
    // 3 x 80 = 240, with column 11 at 0 to mark an ordinary row.
    EXPECT_EQ((QStringList{at(1, 4), at(1, 6), at(1, 11)}), (QStringList{"3", "240", "0"}));
}

TEST_F(ChargeEntryTest, StatAddsItsSurchargeToTheAmountPricedBeforeIt)
{
    set("isstat", 1);
    set("CashStatRate", 10);
    set("PSIOxygenComputationType", 1);
    // A PSI row: 150 x 80 plus one surcharge of 10 % of the unit price.
    entry->header.IDNum = QStringLiteral("2611020B");
    item(QStringLiteral("OX"), QStringLiteral("93590"));
    consumed = 150;
    // Two answers in the order of the questions: PSI first, then stat.
    messages->answer(msg::Answer::Yes).answer(msg::Answer::Yes);
    enter(QStringLiteral("1"));
    EXPECT_EQ(messages->last().text, QStringLiteral("Is it Stat/Holiday?"));
    EXPECT_EQ(messages->last().defaultButton, msg::Answer::No);
    // 150 x 80 = 12000, plus 10 % of the unit price of 80, which is 8.
    EXPECT_EQ(at(1, 6), QStringLiteral("12008"));

    // A markup row answered No keeps its markup.
    entry->header = {QStringLiteral("2611006"), QStringLiteral("100288"), QStringLiteral("NIC-05")};
    drugPicked = QStringLiteral("10003");
    item(QStringLiteral("PH"), QStringLiteral("CEF"));
    messages->answer(msg::Answer::No);
    enter(QStringLiteral("2"));
    // 2 x 160 plus 15 % is 368. Pricing the row afresh from its unit price after the No would lose
    // the markup and give 320.
    EXPECT_EQ(at(2, 6), QStringLiteral("368"));

    // Three units at 405 with Yes: one surcharge, not three.
    item(QStringLiteral("NS"), QStringLiteral("30102"));
    messages->answer(msg::Answer::Yes);
    enter(QStringLiteral("3"));
    // 3 x 405 = 1215, plus one 40.5. A surcharge per unit would give 1336.5.
    EXPECT_EQ(at(3, 6), QStringLiteral("1255.5"));
}

TEST_F(ChargeEntryTest, PipeInOpensOnlyForTheOpenCloseItemOfTheRightClient)
{
    set("isallowopenclosetank", 1);
    // Client and item must both match; the second and third case each break one of the two
    // conditions.
    struct Case {
        const char* client;
        const char* item;
        bool shown;
    } cases[] = {{"DWNF", "93595", true}, {"QMV", "93595", false}, {"DWNF", "93591", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.client) + " " + c.item);
        set("ClientName", QString::fromLatin1(c.client));
        entry->load();
        pipeShown.clear();
        item(QStringLiteral("OX"), QString::fromLatin1(c.item));
        // Oxygen rows ask the PSI question, which needs an answer here before the row can be
        // completed.
        messages->answer(msg::Answer::No);
        enter(QStringLiteral("2"));
        EXPECT_EQ(pipeShown.size(), c.shown ? 1 : 0);
        EXPECT_EQ(cell(1).isEmpty(), true); // the row is done: the cursor is on the next row
    }
    set("isallowopenclosetank", 0);
    entry->load();
    pipeShown.clear();
    item(QStringLiteral("OX"), QStringLiteral("93595"));
    messages->answer(msg::Answer::No);
    enter(QStringLiteral("2"));
    EXPECT_TRUE(pipeShown.isEmpty());
}

TEST_F(ChargeEntryTest, UnitPriceHasTheListedPriceAsFloorAndAHigherOneNeedsASupervisor)
{
    set("isAllowEditAmount", 1);
    entry->load();
    item(QStringLiteral("NS"), QStringLiteral("30102"));
    enter(QStringLiteral("2"));
    ASSERT_EQ(g().Col(), 5); // amounts shown and editable: the unit price is next

    // Below the listed 405 the price is refused outright, with no supervisor asked. Cell and
    // editor both go back to 405.
    enter(QStringLiteral("400"));
    EXPECT_EQ(messages->last().text, QStringLiteral("Unit Price should be greater >= 405"));
    EXPECT_EQ(cell(5), QStringLiteral("405"));
    EXPECT_EQ(g().editorText(), QStringLiteral("405"));
    EXPECT_EQ(g().Col(), 5);

    // Refused by the supervisor: back to the listed price.
    enter(QStringLiteral("1,250"));
    EXPECT_EQ(supervisorAsked, 1);
    EXPECT_EQ((QStringList{cell(5), cell(6), cell(11)}), (QStringList{"405", "810", ""}));
    EXPECT_EQ(g().Col(), 5);

    supervisor = QStringLiteral("S01");
    enter(QStringLiteral("1,250"));
    EXPECT_EQ(supervisorAsked, 2);
    // The amount follows the approved price, 2 x 1250, and the supervisor's code is kept in column
    // 11 of the row.
    EXPECT_EQ((QStringList{at(1, 5), at(1, 6), at(1, 11)}), (QStringList{"1250", "2500", "S01"}));
    EXPECT_EQ(g().Row(), 2);

    // Once approved, later changes pass without asking, but not below the floor.
    g().setCurrentCell(1, 5);
    // The code in column 11 stands for the approval, so 1300 does not ask again and the count
    // stays at 2.
    enter(QStringLiteral("1300"));
    EXPECT_EQ(supervisorAsked, 2);
    EXPECT_EQ(at(1, 5), QStringLiteral("1300"));
    g().setCurrentCell(1, 5);
    // The floor is the listed price and not the last approved one: 100 brings the cell back to
    // 405.
    enter(QStringLiteral("100"));
    EXPECT_EQ(at(1, 5), QStringLiteral("405"));
}

TEST_F(ChargeEntryTest, NumberCellsHoldTheNumberBilledAndRefuseTooManyDigits)
{
    set("isAllowEditAmount", 1);
    // Prices above 405 need an approval, and without this the accepted cases of column 5 would be
    // turned down for another reason.
    supervisor = QStringLiteral("S01");
    const QString tooLong = QStringLiteral("The number is too long to be saved!");
    // Typed into the quantity (column 4) or the unit price (column 5) of an
    // IV insertion listed at 405; what the cell, the amount and the message
    // then hold (an empty cell: not reached).
    const struct {
        // Typing stops counting at the first character that cannot belong to the number, so 1/2 is
        // 1. In the fourth case 123456789012345 x 405 is 49999999549999725, held to 15 digits as
        // 49999999549999700. A price may have four decimals, so 500.1234 passes and 500.12345 does
        // not.
        int col;
        const char* typed;
        const char* cell;
        const char* amount;
        bool refused;
    } cases[] = {
        {4, "1/2", "1", "405", false},
        {4, ".5", "0.5", "202.5", false},
        {4, "2.", "2", "810", false},
        {4, "123456789012345", "123456789012345", "49999999549999700", false},
        {4, "12345678901234567890", "", "", true}, // once posted as 4.5
        {4, "1234567890.1234567", "", "", true},   // more than 15 digits in all
        {5, "1,250.50", "1250.5", "1250.5", false},
        {5, "12345678901234567890", "", "", true}, // once posted as 1
        {5, "500.12345", "", "", true},            // money keeps four decimals
        {5, "500.1234", "500.1234", "500.1234", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        entry->load();
        messages->clear();
        item(QStringLiteral("NS"), QStringLiteral("30102"));
        // The price is reached by way of the quantity, and a quantity of 1 makes the amount equal
        // the price.
        if (c.col == 5)
            enter(QStringLiteral("1"));
        ASSERT_EQ(g().Col(), c.col);
        const QString before = cell(c.col);
        enter(QString::fromLatin1(c.typed));
        if (c.refused) {
            ASSERT_EQ(messages->shown().size(), 1u);
            EXPECT_TRUE(messages->last().text.startsWith(tooLong)) << messages->last().text.toStdString();
            EXPECT_EQ(at(1, c.col), before) << "nothing written";
            EXPECT_EQ(g().Col(), c.col);
            // The typed text stays in the editor for correction while the cell keeps its former
            // value.
            EXPECT_EQ(g().editorText(), QString::fromLatin1(c.typed));
            continue;
        }
        EXPECT_EQ(at(1, c.col), QString::fromLatin1(c.cell));
        EXPECT_EQ(at(1, 6), QString::fromLatin1(c.amount));
        // Large amounts must be written out in full, as an exponent would end up in the cell text.
        EXPECT_FALSE(at(1, 6).contains(QLatin1Char('E')));
    }
}

TEST_F(ChargeEntryTest, DoctorsFeeAndOxygenPricesNeedNoApproval)
{
    set("isAllowEditAmount", 1);
    entry->load();
    item(QStringLiteral("MD"), QStringLiteral("D002"));
    enter(QStringLiteral("1"));
    // Above the listed 1260, yet accepted without a supervisor, unlike a service.
    enter(QStringLiteral("2000"));
    EXPECT_EQ(supervisorAsked, 0);
    EXPECT_EQ(at(1, 5), QStringLiteral("2000"));

    // Typing on a PSI row does not change its price.
    item(QStringLiteral("OX"), QStringLiteral("93590"));
    consumed = 150;
    messages->answer(msg::Answer::Yes);
    enter(QStringLiteral("1"));
    // The cursor does stop at the price of a PSI row, but the typed 95 is dropped and the listed
    // price of 72 stays.
    enter(QStringLiteral("95"));
    EXPECT_EQ(supervisorAsked, 0);
    EXPECT_EQ(at(2, 5), QStringLiteral("72")); // class B
}

TEST_F(ChargeEntryTest, KeyFailureIsShownWithTheWindowsText)
{
    QString failure;
    QObject::connect(&g(), &ui::EntryGrid::failed, [&](const QString& m) { failure = m; });
    // Dropped after the entry has loaded, so that a key and not the setup meets the missing table.
    // The error must come out through the failed signal with the window's own text in front, and
    // not leave keyDown as an exception.
    conn().nativeExecute(QStringLiteral("DROP TABLE BUILD_FILE.tbCoRevenueCode"));
    enter(QStringLiteral("PH"));
    enter(QStringLiteral("10001"));
    EXPECT_TRUE(failure.startsWith(QStringLiteral("Error While Posting Charges"))) << failure.toStdString();
}

} // namespace
