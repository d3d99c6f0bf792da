// The central-supply and pharmacy request windows: moving through the grid,
// the item look-ups and their refusals, the six ways a pharmacy code is
// entered, and the save with its log-book lines and by-pass notes, all or
// nothing.

#include "medicinesfixture.h"

#include "core/frmMessage.h"
#include "medicines/frmWardRequest.h"

#include <QPushButton>

namespace {

using medicines::frmCSREntry;
using medicines::frmPHEntry;
using medicines::WardKind;
using medicines::WardRequest;
using testsupport::signAs;
using ui::EntryKey;

// The end of the no-stock message. The item's description comes before it, so the tests check the
// start and the end of the text apart.
const QString kNoStock = QStringLiteral(" has no stocks left. The system can't process the specified item.");

// Fixture for the request grid on its own, without a window. The drug list is replaced by a stub
// that answers with pick and notes in picked the text it was opened with, so a test can tell both
// what was chosen and whether the list opened at all.
class WardRequests : public MedicinesTest {
protected:
    std::unique_ptr<WardRequest> entry(WardKind kind)
    {
        auto e = std::make_unique<WardRequest>(kind);
        // The patient's two numbers come from the fixture's chart window, and load() runs last,
        // once the header and the dialogs are in place.
        e->header = {c->txtId->text(), c->txtPno->text()};
        // The stub reads pick when it is called, not when it is set, so a test may still change
        // the answer after the entry is made.
        e->dialogs.pickDrug = [this](const QString& text) {
            picked << text;
            return pick;
        };
        e->load();
        return e;
    }
    // Types into the editor and presses Enter.
    static void enter(ui::EntryGrid& g, const QString& text)
    {
        g.editorTyped(text);
        g.keyDown(EntryKey::Enter);
    }
    // Starts at column 1, so the n-th piece of the text is column n; section(), which counts from
    // 0, needs one less.
    static QString rowText(const ui::EntryGrid& g, int row)
    {
        QStringList cells;
        for (int col = 1; col < g.Cols(); ++col) cells << g.TextMatrix(row, col);
        return cells.join(QLatin1Char('|'));
    }
    // Leaves an open request for the item, with an empty record status. The department has to be
    // the one the window looks under, CS for supplies and PH for medicines.
    void pending(const char* dept, const char* item)
    {
        exec(QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (Requestnum, IDNum, ItemID, RevenueID, RequestDate,"
                            " RecordStatus) VALUES (?, ?, ?, ?, '2026-12-14 08:00:00', '')"),
             {QLatin1String(item), kAdm, QLatin1String(item), QLatin1String(dept)});
    }

    QString pick;       // what the drug list returns
    QStringList picked; // the texts it was opened with
};

// ---- Moving through the grid ------------------------------------------------------------

struct Move {
    const char* name;
    int row, col;
    EntryKey key;
    const char* text; // typed before the key (nullptr: the cell's own text)
    int toRow, toCol;
};

// Each move places its own starting cell, so one wrong move does not upset the next. The texts
// typed do stay in the grid, though, and the callers check the finished row afterwards.
void runMoves(ui::EntryGrid& g, std::initializer_list<Move> moves)
{
    for (const Move& m : moves) {
        // Placing the cell has to come before typing, since the text belongs to the editor at the
        // current cell.
        g.setCurrentCell(m.row, m.col);
        if (m.text)
            g.editorTyped(QString::fromLatin1(m.text));
        g.keyDown(m.key);
        EXPECT_EQ(g.Row(), m.toRow) << m.name;
        EXPECT_EQ(g.Col(), m.toCol) << m.name;
    }
}

TEST_F(WardRequests, CentralSupplyNavigation)
{
    auto e = entry(WardKind::CentralSupply);
    ui::EntryGrid& g = e->grid();
    enter(g, QStringLiteral("21001"));
    ASSERT_EQ(g.Rows(), 3); // the first Enter of the row appended the next
    // For supplies the code leads straight to the quantity in column 4, past the description and
    // the unused column 3.
    EXPECT_EQ(g.Col(), 4);
    runMoves(g, {{"Home in the code column stays", 1, 1, EntryKey::Home, nullptr, 1, 1},
                 {"Home from the quantity", 1, 4, EntryKey::Home, nullptr, 1, 1},
                 {"End from the code", 1, 1, EntryKey::End, nullptr, 1, 4},
                 {"End in the remarks stays", 1, 6, EntryKey::End, nullptr, 1, 6},
                 {"End in STAT stays", 1, 8, EntryKey::End, nullptr, 1, 8},
                 {"Enter on the quantity", 1, 4, EntryKey::Enter, nullptr, 1, 6},
                 {"Enter on the remarks", 1, 6, EntryKey::Enter, "FOR THE COT", 1, 8},
                 {"Enter on STAT ends the row", 1, 8, EntryKey::Enter, "Y", 2, 1},
                 {"Up on the first row", 1, 1, EntryKey::Up, nullptr, 1, 1},
                 {"Down on the last row", 2, 1, EntryKey::Down, nullptr, 2, 1},
                 {"Down", 1, 4, EntryKey::Down, nullptr, 2, 4},
                 {"Left stays", 1, 4, EntryKey::Left, nullptr, 1, 4}});
    // The result of the moves above: the quantity of 1 was confirmed unchanged, so the amount
    // equals the price of 45, and the remarks and STAT hold what was typed.
    EXPECT_EQ(rowText(g, 1), QStringLiteral("21001|COTTON BALLS STERILE (PACK OF 50)||1|45|FOR THE COT|45|Y"));

    // Under the by-pass the STAT column is out of reach and the remarks end the row.
    core::StatRequest = true;
    core::SupervisorID = QStringLiteral("S01");
    // A second entry is needed, made after the two globals are set, because the by-pass belongs to
    // an entry from its opening.
    auto s = entry(WardKind::CentralSupply);
    enter(s->grid(), QStringLiteral("21001"));
    // Section 7 is column 8, the STAT cell: the by-pass fills it with Y without anyone typing it.
    EXPECT_EQ(rowText(s->grid(), 1).section(QLatin1Char('|'), 7), QStringLiteral("Y"));
    runMoves(s->grid(), {{"by-pass: End in the remarks", 1, 6, EntryKey::End, nullptr, 1, 6},
                         {"by-pass: Enter on the remarks", 1, 6, EntryKey::Enter, "", 2, 1}});
}

TEST_F(WardRequests, PharmacyNavigation)
{
    auto e = entry(WardKind::Pharmacy);
    ui::EntryGrid& g = e->grid();
    // Before a code is given the description can be reached; the same key from the same cell goes
    // to column 3 once the code is in.
    runMoves(g, {{"fresh: End reaches the description", 1, 1, EntryKey::End, nullptr, 1, 2}});
    g.setCurrentCell(1, 1);
    enter(g, QStringLiteral("10002"));
    ASSERT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.Col(), 3);
    // The order matters for the row checked below: TID and then 2 are entered here, while the
    // remarks are confirmed as they stand, which keeps the text the row was given with its code.
    runMoves(g, {{"after a code: End reaches the dosage", 1, 1, EntryKey::End, nullptr, 1, 3},
                 {"Enter on the dosage", 1, 3, EntryKey::Enter, "TID", 1, 4},
                 {"Enter on the quantity", 1, 4, EntryKey::Enter, "2", 1, 6},
                 {"Enter on the remarks", 1, 6, EntryKey::Enter, nullptr, 1, 9},
                 {"End on STAT stays", 1, 9, EntryKey::End, nullptr, 1, 9},
                 {"Enter on STAT ends the row", 1, 9, EntryKey::Enter, "N", 2, 1},
                 {"Home from the dosage skips the description", 1, 3, EntryKey::Home, nullptr, 1, 1}});
    // Amount 2 x 38 = 76. The 0 after the remarks marks a medicine and not a generic, and 38 is
    // the unit price.
    EXPECT_EQ(rowText(g, 1), QStringLiteral("10002|GENTAMICIN 10MG/ML 2ML AMPULE|TID|2|76|PRN/REPLACEMENT|0|38|N"));
    // "00" only empties the editor and moves on.
    g.setCurrentCell(2, 1);
    enter(g, QStringLiteral("00"));
    EXPECT_EQ(g.Col(), 3);
    EXPECT_EQ(g.TextMatrix(2, 1), QString());
}

// ---- Look-ups and refusals -------------------------------------------------------------------

struct Refusal {
    const char* name;
    WardKind kind;
    // Runs before the entry is made, so that the entry meets the changed data and settings from
    // the start.
    std::function<void()> setUp;
    const char* text;
    const char* message; // a message that begins so, or nullptr for none
    // What the code cell holds after the refusal, apart from what the editor shows: the two can
    // differ, as for an unknown medicine, where the cell is empty and the editor keeps the code.
    const char* cell1;
    const char* editor;
    // False for the cases without stock; the other refusals leave the user free to correct the row
    // and save.
    bool saveAllowed;
};

TEST_F(WardRequests, EveryRefusalSaysSoAndKeepsWhatItShould)
{
    auto noop = [] {};
    // The two kinds differ on purpose. A supply that is unknown or inactive stays in its cell, a
    // medicine is kept in the editor alone, and a pending item is cleared from both. The changes
    // to items and requests last through the loop, so each case that makes one uses a code of its
    // own.
    const Refusal cases[] = {
        {"unknown supply", WardKind::CentralSupply, noop, "99999", "Code Not Exists!", "99999", "99999", true},
        {"inactive supply", WardKind::CentralSupply,
         [this] { exec(QStringLiteral("UPDATE INVENTORY..tbInvDrug SET Status = 1 WHERE DrugCode = '21007'")); },
         "21007", "Record is inactive...please reenter...", "21007", "21007", true},
        {"supply still pending", WardKind::CentralSupply, [this] { pending("CS", "21002"); }, "21002",
         "The same exam had been requested at...", "", "", true},
        {"supply without stock", WardKind::CentralSupply, [this] { setting("AllowZeroOnHand", 1); }, "21005",
         "BABY WIPES UNSCENTED (80'S)", "21005", "21005", false},
        {"no stock test while the setting is off", WardKind::CentralSupply, noop, "21005", nullptr, "21005", "1", true},
        {"a medicine is no supply", WardKind::CentralSupply, noop, "10001", "Code Not Exists!", "10001", "10001", true},
        {"unknown medicine", WardKind::Pharmacy, noop, "99999", "Code Not Exists!", "", "99999", true},
        {"inactive medicine", WardKind::Pharmacy, noop, "10014", "Record is inactive...please reenter...", "", "10014", true},
        {"medicine still pending", WardKind::Pharmacy, [this] { pending("PH", "10003"); }, "10003",
         "The same exam had been requested at...", "", "", true},
        {"medicine without stock", WardKind::Pharmacy, [this] { setting("AllowZeroOnHand", 1); }, "10015",
         "SODIUM CHLORIDE 0.9% 100ML", "10015", "10015", false},
    };
    for (const Refusal& r : cases) {
        messages->clear();
        r.setUp();
        auto e = entry(r.kind);
        enter(e->grid(), QString::fromLatin1(r.text));
        if (r.message) {
            // Has to stop the test when it fails, because the next line takes the first message.
            ASSERT_EQ(messages->texts().size(), 1) << r.name;
            EXPECT_TRUE(messages->texts()[0].startsWith(QString::fromUtf8(r.message))) << r.name << messages->texts()[0].toStdString();
        } else {
            EXPECT_TRUE(messages->texts().isEmpty()) << r.name;
        }
        EXPECT_EQ(e->grid().TextMatrix(1, 1), QString::fromLatin1(r.cell1)) << r.name;
        // Just one case is accepted, a supply, whose next column is 4; a refusal keeps the cell on
        // the code in column 1.
        EXPECT_EQ(e->grid().Col(), r.saveAllowed && !r.message ? 4 : 1) << r.name;
        EXPECT_EQ(e->grid().editorText(), QString::fromLatin1(r.editor)) << r.name;
        EXPECT_EQ(e->saveAllowed(), r.saveAllowed) << r.name;
        if (!r.saveAllowed) {
            EXPECT_TRUE(messages->texts()[0].endsWith(kNoStock)) << r.name;
        }
        // Switched off after each case, or the supply that must pass while the setting is off
        // would be refused like the one before it.
        setting("AllowZeroOnHand", 0);
    }
}

// A look-up that fails is told with the window's own text, and the window
// stays open with the rows already typed.
TEST_F(WardRequests, ALookUpThatFailsIsToldAndKeepsTheWindowAndItsRows)
{
    struct Case {
        const char* name;
        // Both windows are handled through their common base, so the steps below are the same for
        // supplies and medicines.
        std::function<std::unique_ptr<medicines::frmWardRequest>()> open;
        const char* first;
        const char* text;
    } cases[] = {
        {"central supply", [this] { return std::make_unique<frmCSREntry>(*c); }, "21001", "Error While Selecting Supply  "},
        {"pharmacy", [this] { return std::make_unique<frmPHEntry>(*c); }, "10002", "Error While Selecting Medicine  "},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto w = k.open();
        // Shown without exec(), so that the visibility checked below says whether the failure
        // closed the window.
        w->show();
        ui::EntryGrid& g = w->grid();
        enter(g, QString::fromLatin1(k.first));
        ASSERT_EQ(g.TextMatrix(1, 1), QString::fromLatin1(k.first));
        g.setCurrentCell(2, 1);
        messages->clear();
        // Armed only after the first row is in, so the fault meets the look-up of 21003 and
        // nothing before it.
        conn().failStatement(1);
        enter(g, QStringLiteral("21003"));
        conn().failStatement(0);
        ASSERT_EQ(messages->texts().size(), 1);
        EXPECT_TRUE(messages->texts()[0].startsWith(QString::fromLatin1(k.text))) << messages->texts()[0].toStdString();
        EXPECT_TRUE(w->isVisible());
        // Zero is also the value of a rejected dialog, so this rules out an accepted window and it
        // is the visibility above that shows it is still open.
        EXPECT_EQ(w->result(), 0);
        EXPECT_EQ(g.TextMatrix(1, 1), QString::fromLatin1(k.first));
    }
}

TEST_F(WardRequests, TheSameItemTwiceIsRefusedButAGenericMayRepeat)
{
    auto cs = entry(WardKind::CentralSupply);
    enter(cs->grid(), QStringLiteral("21001"));
    cs->grid().setCurrentCell(2, 1);
    enter(cs->grid(), QStringLiteral("21001"));
    ASSERT_EQ(messages->texts(), QStringList{QStringLiteral("Can't Request the Same Supply!")});
    // Unlike an unknown supply, a repeated one is not kept anywhere: both the cell and the editor
    // are empty for the next code.
    EXPECT_EQ(cs->grid().TextMatrix(2, 1), QString());
    EXPECT_EQ(cs->grid().editorText(), QString());

    messages->clear();
    // Set before the pharmacy entry is made, so that 30006 counts as a generic there.
    setting("Bygeneric", 1);
    auto ph = entry(WardKind::Pharmacy);
    enter(ph->grid(), QStringLiteral("10002"));
    ph->grid().setCurrentCell(2, 1);
    // Looking up by generic name does not lift the rule for medicines: 10002 twice is still
    // refused, and row 2 stays free for the generic.
    enter(ph->grid(), QStringLiteral("10002"));
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Can't Request the Same Medicine!")});
    messages->clear();
    for (int row : {2, 3}) {
        ph->grid().setCurrentCell(row, 1);
        enter(ph->grid(), QStringLiteral("30006"));
        // After this dosage Enter leads to the quantity, so the 3 needs no placing.
        ph->grid().setCurrentCell(row, 3);
        enter(ph->grid(), QStringLiteral("OD"));
        enter(ph->grid(), QStringLiteral("3"));
    }
    EXPECT_TRUE(messages->texts().isEmpty());
    // A generic is never priced: its amount stays 0 whatever the quantity.
    EXPECT_EQ(rowText(ph->grid(), 3), QStringLiteral("30006|CAFFEINE CITRATE(RESPIRATORY)|OD|3|0||1|0|N"));
    // The heading, the medicine, the generic twice and the blank row for the next code.
    EXPECT_EQ(ph->grid().Rows(), 5);
}

// ---- The six ways a pharmacy code is entered ----------------------------------------------------

struct Way {
    const char* name;
    // The setting under which the code is entered: by generic name or by drug name.
    bool byGeneric;
    const char* typed;
    const char* pick; // what the drug list gives, or nullptr when it must not open
    const char* row;  // columns 1 to 9 after the Enter
    bool warned;      // the high-alert box was shown
};

// Every way that warns reads the settings afresh first: the client is set
// after the window's settings were read.  A generic is tagged high alert by
// its medicines (gentamicin's, typed as 30002).
TEST_F(WardRequests, TheSixWaysOfAPharmacyCode)
{
    // A medicine arrives ready to save, with PRN, a quantity of 1 and its price of 38 as the
    // amount.
    const char* drugRow = "10002|GENTAMICIN 10MG/ML 2ML AMPULE|PRN|1|38|PRN/REPLACEMENT|0|38|N";
    // A generic arrives with neither dosage nor quantity and with amount and price 0; the 1 before
    // the price is its generic flag.
    const char* highAlertGeneric = "30002|GENTAMICIN(ANTI-INFECTIVES)|||0||1|0|N";
    // The same generic 30002 warns when typed but not when chosen from the list, while a medicine
    // warns either way. The last case opens the list and gets nothing back, which must leave the
    // row blank.
    const Way ways[] = {
        {"A: a generic typed", true, "30006", nullptr, "30006|CAFFEINE CITRATE(RESPIRATORY)|||0||1|0|N", false},
        {"A: a high-alert generic typed", true, "30002", nullptr, highAlertGeneric, true},
        {"B: a medicine typed", true, "10002", nullptr, drugRow, true},
        {"C: a medicine typed, by drug name", false, "10002", nullptr, drugRow, true},
        {"D: a generic from the list", true, "CAF", "G006", "G006|CAFFEINE CITRATE(RESPIRATORY)|||0||1|0|N", false},
        {"D: a high-alert generic from the list", true, "GEN", "30002", highAlertGeneric, false},
        {"E: a medicine from the list", true, "GEN", "10002", drugRow, true},
        {"F: a medicine from the list, by drug name", false, "GEN", "10002", drugRow, true},
        {"nothing chosen in the list", false, "GEN", "", "||||||||", false},
    };
    // Ties the high-alert medicine 10002 to generic 30002; without this link the typed generic
    // would have nothing to be tagged by.
    exec(QStringLiteral("UPDATE INVENTORY..tbInvDrug SET GenericCode = '30002' WHERE DrugCode = '10002'"));
    for (const Way& w : ways) {
        // The order of these three lines is part of the test: the client that gets warnings is
        // written last, directly into the table, so that a value kept from earlier would still say
        // OTHER and no box would come.
        exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET ClientName = 'OTHER'"));
        setting("Bygeneric", w.byGeneric ? 1 : 0);
        exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET ClientName = 'TGZLQ'"));
        picked.clear();
        // A null pick means the list must not open and an empty one that it opens and is left
        // without a choice. Both give an empty string here, so it is the size of picked that tells
        // them apart.
        pick = w.pick ? QString::fromLatin1(w.pick) : QString();
        QStringList warnings;
        if (w.warned)
            driver.on(QStringLiteral("frmMessage"), [&warnings](QWidget& box) {
                auto& m = static_cast<core::frmMessage&>(box);
                warnings << m.lblMessage->text();
                // The box only informs: its other button is hidden, so there is nothing to decide,
                // and the click below closes it.
                EXPECT_FALSE(m.cmdOption_0->isVisibleTo(&m));
                m.cmdOption_1->click();
            });
        auto e = entry(WardKind::Pharmacy);
        enter(e->grid(), QString::fromLatin1(w.typed));
        EXPECT_EQ(rowText(e->grid(), 1), QString::fromLatin1(w.row)) << w.name;
        EXPECT_EQ(picked.size(), w.pick ? 1 : 0) << w.name;
        EXPECT_EQ(warnings, w.warned ? QStringList{QStringLiteral("ITEM IS TAGGED AS HIGH ALERT!")} : QStringList()) << w.name;
        // A handler left over would mean that a box was expected and did not come.
        EXPECT_EQ(driver.pending(), 0) << w.name;
    }
    // Another client is never warned.
    const qsizetype shown = driver.shown().count(QStringLiteral("frmMessage"));
    // One box for each of the five ways marked as warned.
    EXPECT_EQ(shown, 5);
    exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET ClientName = 'OTHER'"));
    setting("Bygeneric", 0);
    auto e = entry(WardKind::Pharmacy);
    enter(e->grid(), QStringLiteral("10002"));
    // No handler is set this time and the count must not move, although 10002 is the very code
    // that warned above.
    EXPECT_EQ(driver.shown().count(QStringLiteral("frmMessage")), shown);
    EXPECT_TRUE(driver.unexpected().isEmpty());
}

// With the medicines looked up by generic name, a generic (ways A and D) is
// never priced or stock-tested from an item of its own, even one without
// stock; a medicine picked from the list (way E) is refused without stock as
// one typed (way B).
TEST_F(WardRequests, AGenericIsNeverJudgedByAnItemAndAPickedMedicineIsTestedAsTyped)
{
    // The generic's only item has no stock and a price of 85.
    exec(QStringLiteral("INSERT INTO INVENTORY..tbInvGeneric (GenericCode, GenericName, ClassificationName)"
                        " VALUES ('30015', 'SODIUM CHLORIDE', 'FLUIDS AND ELECTROLYTES')"));
    // Makes 10015, which has no stock, the item behind the new generic, so a generic judged by its
    // item would be refused and priced at 85.
    exec(QStringLiteral("UPDATE INVENTORY..tbInvDrug SET GenericCode = '30015' WHERE DrugCode = '10015'"));
    setting("Bygeneric", 1);
    setting("AllowZeroOnHand", 1);
    struct Case {
        const char* name;
        const char* typed;
        const char* pick;
        bool refused;
        // Zero for a generic. The refused medicine still shows its price, with an amount of 1 x
        // 85.
        const char* amountAndPrice; // columns 5 and 8
    } cases[] = {
        {"A: the generic typed", "30015", nullptr, false, "0|0"},
        {"B: the medicine typed", "10015", nullptr, true, "85|85"},
        {"D: the generic from the list", "SOD", "30015", false, "0|0"},
        {"E: the medicine from the list", "SOD", "10015", true, "85|85"},
    };
    for (const Case& k : cases) {
        messages->clear();
        pick = k.pick ? QString::fromLatin1(k.pick) : QString();
        auto e = entry(WardKind::Pharmacy);
        enter(e->grid(), QString::fromLatin1(k.typed));
        EXPECT_EQ(e->saveAllowed(), !k.refused) << k.name;
        // The first half guards last(), which must not be called on an empty list; cases A and D
        // give no message at all.
        EXPECT_EQ(!messages->texts().isEmpty() && messages->texts().last().endsWith(kNoStock), k.refused) << k.name;
        // When the list was used the chosen code replaces the letters typed to open it.
        EXPECT_EQ(e->grid().TextMatrix(1, 1), QString::fromLatin1(k.pick ? k.pick : k.typed)) << k.name;
        EXPECT_EQ(e->grid().TextMatrix(1, 5) + QLatin1Char('|') + e->grid().TextMatrix(1, 8),
                  QString::fromLatin1(k.amountAndPrice))
            << k.name;
    }
}

// ---- Saving --------------------------------------------------------------------------------------

class WardSave : public WardRequests {
protected:
    // Queues the answer to the prompt for the requesting doctor. One call serves one prompt, so it
    // is needed before each pharmacy save.
    void doctor()
    {
        driver.on(QStringLiteral("frmRequestingDoctor"), [this](QWidget& w) {
            // Asked before the save's transaction: a prompt inside it would
            // hold every workstation's writes while it waits.
            EXPECT_FALSE(conn().inTransaction());
            w.findChild<QPushButton*>(QStringLiteral("cmdOption"))->click();
            // Armed after the click, so the count starts with the statements that follow the
            // prompt. With failAt at 0, as in the tests that want no failure, nothing fails.
            conn().failStatement(failAt);
        });
    }
    // The date is the time at which the tests' saves run, so requests the patient already had at
    // other times are left out. RequestSeq gives the lines in the order they were written.
    db::Recordset lines()
    {
        return conn().native(QStringLiteral("SELECT * FROM STATION.tbNurseCommunicationFile WHERE IDNum = ?"
                                            " AND RequestDate = '2026-12-14 09:30:05' ORDER BY RequestSeq"),
                             {kAdm});
    }
    int notes() { return count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillAdjustInfo WHERE IDNum = ?"), {kAdm}); }
    // The three tables a save writes to, whole and not just this patient's rows, so that any trace
    // of a failed save shows when two snapshots are compared.
    std::vector<QStringList> snapshot()
    {
        return {rows("STATION_tbNurseCommunicationFile"), rows("STATION_tbNurseLogBook"), rows("BILLING_tbBillAdjustInfo")};
    }
    // Two lines: the first with a quantity of 3, remarks and STAT, the second with its code alone,
    // which a supply needs no more than because the quantity starts at 1.
    void fillSupplies(medicines::frmWardRequest& w)
    {
        ui::EntryGrid& g = w.grid();
        enter(g, QStringLiteral("21001"));
        enter(g, QStringLiteral("3"));
        enter(g, QStringLiteral("FOR THE COT"));
        // Under the by-pass the remarks end the row and the cell is already on the next code; a Y
        // typed there would be taken as a code.
        if (!w.entry().statRequest())
            enter(g, QStringLiteral("Y"));
        enter(g, QStringLiteral("21003"));
    }
    // A member and not a local, because the handler set by doctor() reads it when the prompt
    // appears.
    int failAt = 0;
};

TEST_F(WardSave, CentralSupplyLinesCarryTheirTwentyThreeValues)
{
    core::SupervisorID = QStringLiteral("S01"); // an earlier approval: no note without the by-pass
    frmCSREntry w(*c);
    fillSupplies(w);
    // The signature decides who the lines belong to: UserID below is N02, the nurse who signed.
    driver.on(kValidation, signAs(QStringLiteral("N02"), QStringLiteral("babycare")));
    w.cmdMedOption[0]->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    db::Recordset r = lines();
    ASSERT_EQ(r.recordCount(), 2);
    // Reads the row the recordset stands on, so the same helper checks the second line after
    // moveNext().
    auto is = [&](const char* col, const char* want) { EXPECT_EQ(r.text(QLatin1String(col)), QString::fromUtf8(want)) << col; };
    is("HospNum", "100231");
    is("PatientType", "I");
    is("ItemID", "21001");
    is("QuantityText", "3");
    is("Dosage", "");
    is("RevenueID", "CS");
    // Supplies are requested without a doctor, so no prompt is queued and both doctor columns stay
    // empty.
    is("DoctorID", "");
    is("DoctorName", "");
    is("UserID", "N02");
    is("Remarks", "FOR THE COT");
    is("Description", "COTTON BALLS STERILE (PACK OF 50)");
    is("StationID", "NIC");
    is("Stat", "Y");
    is("GenericFlag", "0");
    is("SpecimenID", "0");
    // 3 x 45 = 135: the amount stored is that of the line, not the unit price.
    EXPECT_EQ(r.number(QStringLiteral("Amount")), 135);
    r.moveNext();
    is("ItemID", "21003");
    is("Stat", "N");
    EXPECT_EQ(notes(), 0);
}

TEST_F(WardSave, PharmacyLinesCarryTheDoctorTheirStatAndGenericFlag)
{
    setting("Bygeneric", 1);
    frmPHEntry w(*c);
    ui::EntryGrid& g = w.grid();
    enter(g, QStringLiteral("30006")); // generic row: dosage and quantity still wanted
    enter(g, QStringLiteral("OD"));
    enter(g, QStringLiteral("2"));
    // An empty entry just passes the remarks, so that the next one falls into the STAT column.
    enter(g, QStringLiteral(""));
    enter(g, QStringLiteral("Y"));
    // STAT ended the first row, so this code goes into row 2, which is complete at once through
    // its defaults.
    enter(g, QStringLiteral("10002"));
    driver.on(kValidation, signAs(QStringLiteral("N02"), QStringLiteral("babycare")));
    doctor();
    w.cmdMedOption[0]->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    db::Recordset r = lines();
    ASSERT_EQ(r.recordCount(), 2);
    // Each line becomes one string. The doctor's name is reduced to whether there is one, so the
    // check does not hang on how it is written.
    QStringList got;
    for (; !r.eof(); r.moveNext())
        got << QStringList{r.text(QStringLiteral("ItemID")), r.text(QStringLiteral("RevenueID")), r.text(QStringLiteral("Dosage")),
                           r.text(QStringLiteral("QuantityText")), r.text(QStringLiteral("Stat")),
                           r.text(QStringLiteral("GenericFlag")), r.text(QStringLiteral("DoctorID")),
                           r.text(QStringLiteral("DoctorName")).isEmpty() ? QStringLiteral("-") : QStringLiteral("named")}
                   .join(QLatin1Char('|'));
    // STAT belongs to the line: Y was typed for the generic, while the medicine keeps its N. Both
    // lines share the one doctor who was asked for.
    EXPECT_EQ(got, (QStringList{"30006|PH|OD|2|Y|1|D001|named", "10002|PH|PRN|1|N|0|D001|named"}));
}

TEST_F(WardSave, ASaveWithoutACompleteRowWritesNothingAndCloses)
{
    frmPHEntry w(*c);
    // Both prompts are queued although the grid is empty: the save asks before it finds that there
    // is nothing to write.
    driver.on(kValidation, signAs(QStringLiteral("N02"), QStringLiteral("babycare")));
    doctor();
    w.cmdMedOption[0]->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(lines().recordCount(), 0);

    // Giving up the validation closes unsaved as well.
    frmCSREntry cs(*c);
    // Complete rows this time, so it is the abandoned validation and not an empty grid that keeps
    // the table unchanged.
    fillSupplies(cs);
    driver.on(kValidation, testsupport::pressEscape());
    messages->answer(msg::Answer::No);
    cs.cmdMedOption[0]->click();
    // Rejected, where the empty save above ended as accepted: the caller can tell the two apart.
    EXPECT_EQ(cs.result(), QDialog::Rejected);
    EXPECT_EQ(lines().recordCount(), 0);
}

TEST_F(WardSave, AStockRefusalLeavesSaveDisabled)
{
    setting("AllowZeroOnHand", 1);
    frmCSREntry w(*c);
    enter(w.grid(), QStringLiteral("21005"));
    EXPECT_FALSE(w.cmdMedOption[0]->isEnabled());
    // The refusal is remembered for the window and not for the row, so deleting the refused line
    // does not bring Save back.
    w.grid().DeleteRow(1);
    EXPECT_FALSE(w.cmdMedOption[0]->isEnabled());
}

// Under the by-pass each line gets its note with its own request number,
// and a failure at any statement of the save leaves nothing written and the
// rows in the window for another try.
TEST_F(WardSave, UnderTheByPassEachLineGetsItsNoteAllOrNothing)
{
    for (WardKind kind : {WardKind::CentralSupply, WardKind::Pharmacy}) {
        core::StatRequest = true;
        core::SupervisorID = QStringLiteral("S01");
        // The blank at the end matters: the note's own text is added directly behind it, giving
        // \"Allowed Note: By pass ...\".
        core::ValidationRemarks = QStringLiteral("Allowed ");
        core::ValidatedUserID = QStringLiteral("S01");
        std::unique_ptr<medicines::frmWardRequest> w;
        if (kind == WardKind::Pharmacy)
            w = std::make_unique<frmPHEntry>(*c);
        else
            w = std::make_unique<frmCSREntry>(*c);
        // Cleared once the window is open. The saves below must still write STAT lines and notes,
        // so the window has to rely on what it took at its opening.
        core::StatRequest = false;
        if (kind == WardKind::Pharmacy) {
            enter(w->grid(), QStringLiteral("10002"));
            // Enter after a code goes on to the dosage, so the next row is chosen by hand; the
            // first is already complete.
            w->grid().setCurrentCell(2, 1);
            enter(w->grid(), QStringLiteral("10003"));
        } else {
            fillSupplies(*w);
        }
        // Taken for each kind anew, because the log-book lines of the first kind's save are not
        // deleted at the end of its round.
        const std::vector<QStringList> before = snapshot();
        int failed = 0;
        // The same window is saved again and again with the fault one statement later each time,
        // until a save has fewer statements than failAt and goes through.
        for (failAt = 1; failAt < 60; ++failAt) {
            messages->clear();
            // The failure is armed once the last prompt is answered.
            driver.on(kValidation, [this, kind](QWidget& v) {
                signAs(QStringLiteral("N02"), QStringLiteral("babycare"))(v);
                // Supplies ask for nothing after the signature, so the fault is armed here. For
                // the pharmacy the doctor prompt comes later and doctor() arms it, which keeps
                // statements before that prompt out of the count.
                if (kind == WardKind::CentralSupply)
                    conn().failStatement(failAt);
            });
            if (kind == WardKind::Pharmacy)
                doctor();
            w->cmdMedOption[0]->click();
            // Off again before snapshot() and the other checks run their own statements.
            conn().failStatement(0);
            ASSERT_FALSE(conn().inTransaction()) << failAt;
            if (w->result() == QDialog::Accepted)
                break;
            ++failed;
            ASSERT_EQ(messages->texts().size(), 1) << failAt;
            EXPECT_TRUE(messages->texts()[0].startsWith(QStringLiteral("Error While Saving Pharmacy Requests  Injected fault")))
                << failAt;
            EXPECT_TRUE(snapshot() == before) << "statement " << failAt;
            EXPECT_TRUE(w->grid().CompleteRow(1) && w->grid().CompleteRow(2)) << failAt;
        }
        EXPECT_GE(failed, 7); // date, two lines of log book, read-back and note
        db::Recordset r = lines();
        // Two lines after many tries: none of the failed ones left a line behind.
        ASSERT_EQ(r.recordCount(), 2);
        QStringList numbers;
        for (; !r.eof(); r.moveNext()) {
            // Nobody typed STAT in this window; the by-pass set it for both kinds.
            EXPECT_EQ(r.text(QStringLiteral("Stat")), QStringLiteral("Y"));
            numbers << r.text(QStringLiteral("Requestnum"));
        }
        db::Recordset n = conn().native(QStringLiteral("SELECT Refnum, SupervisorID, Remarks FROM BILLING.tbBillAdjustInfo"
                                                       " WHERE IDNum = ? ORDER BY AdjustNo"),
                                        {kAdm});
        QStringList refs;
        for (; !n.eof(); n.moveNext()) {
            refs << n.text(QStringLiteral("Refnum"));
            EXPECT_EQ(n.text(QStringLiteral("SupervisorID")), QStringLiteral("S01"));
            EXPECT_EQ(n.text(QStringLiteral("Remarks")), QStringLiteral("Allowed Note: By pass Cash Basis Condition For STAT Request."));
        }
        // Compared in order: the first note carries the first line's request number and the second
        // note the second's, so a number shared by both or swapped would fail.
        EXPECT_EQ(refs, numbers);
        // Removes this kind's lines and notes, which the queries for the next kind would otherwise
        // count as well.
        exec(QStringLiteral("DELETE FROM STATION..tbNurseCommunicationFile WHERE IDNum = ? AND RequestDate = '2026-12-14 09:30:05'"),
             {kAdm});
        exec(QStringLiteral("DELETE FROM BILLING..tbBillAdjustInfo WHERE IDNum = ?"), {kAdm});
    }
}

// A note comes only with the save of a window opened under the by-pass, in
// both windows, under the supervisor who allowed it: a supervisor left set
// (by an earlier by-pass or a unit price) gives a routine window none, and
// a by-pass window keeps its supervisor whatever SupervisorID holds later.
TEST_F(WardSave, OnlyAWindowOpenedUnderTheByPassWritesNotesUnderItsSupervisor)
{
    struct Case {
        const char* name;
        WardKind kind;
        bool byPass;             // opened under the by-pass (supervisor S01)
        // Set after the window is open, so that it can differ from the supervisor who allowed the
        // by-pass.
        const char* atSave;      // SupervisorID when the save runs
        // Two for a by-pass window, one for each line of the request, and none for a routine one.
        int notes;
    };
    const Case cases[] = {
        {"central supply, routine window, supervisor left set", WardKind::CentralSupply, false, "S02", 0},
        {"central supply, by-pass window, supervisor emptied", WardKind::CentralSupply, true, "", 2},
        {"central supply, by-pass window, another supervisor since", WardKind::CentralSupply, true, "S02", 2},
        {"central supply, routine window, no supervisor", WardKind::CentralSupply, false, "", 0},
        {"pharmacy, routine window, supervisor left set", WardKind::Pharmacy, false, "S02", 0},
        {"pharmacy, by-pass window, supervisor emptied", WardKind::Pharmacy, true, "", 2},
        {"pharmacy, by-pass window, another supervisor since", WardKind::Pharmacy, true, "S02", 2},
        {"pharmacy, routine window, no supervisor", WardKind::Pharmacy, false, "", 0},
    };
    for (const Case& k : cases) {
        core::StatRequest = k.byPass;
        // A routine window opens with the supervisor of some earlier action
        // still set.
        core::SupervisorID = k.byPass ? QStringLiteral("S01") : QLatin1String(k.atSave);
        core::ValidationRemarks = QStringLiteral("Allowed ");
        std::unique_ptr<medicines::frmWardRequest> w;
        if (k.kind == WardKind::Pharmacy)
            w = std::make_unique<frmPHEntry>(*c);
        else
            w = std::make_unique<frmCSREntry>(*c);
        // Off before the rows are typed, so the by-pass can reach the save only through the window
        // itself.
        core::StatRequest = false;
        if (k.kind == WardKind::Pharmacy) {
            enter(w->grid(), QStringLiteral("10002"));
            w->grid().setCurrentCell(2, 1);
            enter(w->grid(), QStringLiteral("10003"));
        } else {
            fillSupplies(*w);
        }
        // The change the case is about: the supervisor is emptied or replaced between the opening
        // and the save.
        core::SupervisorID = QLatin1String(k.atSave);
        driver.on(kValidation, signAs(QStringLiteral("N02"), QStringLiteral("babycare")));
        if (k.kind == WardKind::Pharmacy)
            doctor();
        w->cmdMedOption[0]->click();
        ASSERT_EQ(w->result(), QDialog::Accepted) << k.name;
        EXPECT_EQ(lines().recordCount(), 2) << k.name;
        EXPECT_EQ(notes(), k.notes) << k.name;
        if (k.notes) {
            db::Recordset n = conn().native(QStringLiteral("SELECT SupervisorID, Remarks FROM BILLING.tbBillAdjustInfo WHERE IDNum = ?"),
                                            {kAdm});
            // S01 and not the value held at the save: in the by-pass cases SupervisorID is by now
            // empty or S02.
            EXPECT_EQ(n.text(QStringLiteral("SupervisorID")), QStringLiteral("S01")) << k.name;
            EXPECT_EQ(n.text(QStringLiteral("Remarks")), QStringLiteral("Allowed Note: By pass Cash Basis Condition For STAT Request."))
                << k.name;
        }
        // The next case counts lines and notes for the same patient at the same time, so it has to
        // start from none.
        exec(QStringLiteral("DELETE FROM STATION..tbNurseCommunicationFile WHERE IDNum = ? AND RequestDate = '2026-12-14 09:30:05'"),
             {kAdm});
        exec(QStringLiteral("DELETE FROM BILLING..tbBillAdjustInfo WHERE IDNum = ?"), {kAdm});
    }
}

} // namespace
