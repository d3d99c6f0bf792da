/*
 * Covers the nurse rights from the stored text to the windows that use it. A user's rights are one
 * text of codes, each after a "|": RightsTextGrants judges such a text, Check_UserRight applies
 * that rule to a user's row, and frmUserRights shows the codes as ticks and saves them again. The
 * database tests start with N01 signed in, and windows that block are answered by handlers
 * registered with driver beforehand. The last test reads the program's sources instead and looks
 * for rights tested by a bare code.
 */
#include "sourcedir.h"
#include "core/frmAccessCode.h"
#include "core/frmUser.h"
#include "core/frmUserRights.h"
#include "core/globals.h"
#include "core/programsettings.h"
#include "core/rights.h"
#include "stationdialogs.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <string>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace core;

namespace {

// ---- The rule on a stored rights text ----------------------------------------

struct RightsCase {
    // The text as the database holds it; codes are what follows each "|", so "|1|3|4" holds 1, 3
    // and 4.
    const char* stored;
    const char* code;
    bool granted;
};

class RightsText : public ::testing::TestWithParam<RightsCase> {};

TEST_P(RightsText, Grants)
{
    const RightsCase& c = GetParam();
    EXPECT_EQ(RightsTextGrants(QString::fromLatin1(c.stored), QString::fromLatin1(c.code)), c.granted)
        << "stored \"" << c.stored << "\" code \"" << c.code << "\"";
}

// Cutting "|1|3|4" at the bars gives an empty first piece, then 1, 3 and 4; the first piece is
// left out and the others are compared whole after trimming, so 13 is not found. "|1|3|" ends in
// an empty piece, which is why an empty code is granted there but not by "|1|3".
INSTANTIATE_TEST_SUITE_P(Rights, RightsText,
                         ::testing::Values(RightsCase{"|1|3|4", "1", true}, RightsCase{"|1|3|4", "3", true},
                                           RightsCase{"|1|3|4", "4", true}, RightsCase{"|1|3|4", "13", false},
                                           RightsCase{"|13", "1", false}, RightsCase{"|1|3|4", " 4 ", true},
                                           RightsCase{"4", "4", false},          // one character grants nothing
                                           RightsCase{"|", "", false},           // nor does the separator alone
                                           RightsCase{"4|5", "4", false},        // what stands before the first "|" never counts
                                           RightsCase{"4|5", "5", true}, RightsCase{"| 22 |3", "22", true}, // elements trimmed
                                           RightsCase{"|04", "4", false},        // exact texts
                                           RightsCase{"|1|3|", "", true},        // an empty element, last or between two
                                           RightsCase{"|1||3", "", true}, RightsCase{"|1|3", "", false},
                                           RightsCase{"|1|3|", "3", true},
                                           RightsCase{"", "1", false}),
                         [](const auto& info) {
                             // "Stored_Bar1Bar3Bar4_Code_4": the case's own texts, spelled out.
                             auto spell = [](const char* t) {
                                 // Test names may hold only letters, digits and underscores and
                                 // must be unique, so bars and blanks become words: " 4 " turns
                                 // into Blank4Blank and stays apart from 4, and an empty text
                                 // becomes Empty.
                                 std::string out;
                                 for (const char* c = t; *c; ++c)
                                     out += *c == '|' ? "Bar" : *c == ' ' ? "Blank" : std::string(1, *c);
                                 return out.empty() ? std::string("Empty") : out;
                             };
                             return "Stored_" + spell(info.param.stored) + "_Code_" + spell(info.param.code);
                         });

// ---- Against the database ----------------------------------------------------

class Rights : public StationDialogTest {
protected:
    // Reads the text straight from the table, past the code under test. A missing row comes back
    // as "<no row>", so it cannot be taken for a user whose rights are empty.
    QString storedRights(const QString& employee)
    {
        db::Recordset r = conn().query(QStringLiteral("SELECT EmployeeRights, UpdatedBy FROM STATION..tbNurseUserRights WHERE EmployeeID = ?"),
                                       {employee});
        return r.eof() ? QStringLiteral("<no row>") : r.text(QStringLiteral("EmployeeRights"));
    }
};

TEST_F(Rights, EmptyEmployeeMeansTheSignedInNurse)
{
    // N01 holds every right, N02 some, N03 none.
    EXPECT_TRUE(Check_UserRight(QStringLiteral("22")));
    // Blanks count as no employee, so this asks about N01, while " N02 " below is trimmed and
    // found as N02.
    EXPECT_TRUE(Check_UserRight(QStringLiteral("22"), QStringLiteral("  ")));
    EXPECT_FALSE(Check_UserRight(QStringLiteral("22"), QStringLiteral("N02")));
    EXPECT_TRUE(Check_UserRight(QStringLiteral("3"), QStringLiteral(" N02 ")));
    EXPECT_FALSE(Check_UserRight(QStringLiteral("1"), QStringLiteral("N03")));
    EXPECT_FALSE(Check_UserRight(QStringLiteral("1"), QStringLiteral("NOBODY")));
    // A validation left empty by a refusal tests the signed-in nurse.
    ValidatedUserID.clear();
    EXPECT_TRUE(Check_UserRight(QStringLiteral("20"), ValidatedUserID));

    signInAs(QStringLiteral("N03"));
    // The fallback follows the sign-in: the same question without an employee now concerns N03,
    // while a named employee is still judged by that employee's own row.
    EXPECT_FALSE(Check_UserRight(QStringLiteral("1")));
    EXPECT_TRUE(Check_UserRight(QStringLiteral("1"), QStringLiteral("N02")));
}

TEST_F(Rights, NullOrShortStoredTextGrantsNothing)
{
    // NULL and a single character come to the same answer for different reasons: there is no text
    // to search, or there is nothing after a bar, although '3' is the very code asked for.
    conn().execute(QStringLiteral("UPDATE STATION..tbNurseUserRights SET EmployeeRights = NULL WHERE EmployeeID = 'N02'"));
    conn().execute(QStringLiteral("UPDATE STATION..tbNurseUserRights SET EmployeeRights = '3' WHERE EmployeeID = 'N03'"));
    EXPECT_FALSE(Check_UserRight(QStringLiteral("3"), QStringLiteral("N02")));
    EXPECT_FALSE(Check_UserRight(QStringLiteral("3"), QStringLiteral("N03")));
}

// ---- Maintenance window ------------------------------------------------------

TEST_F(Rights, MaintenanceOpensWithTheCatalogueAndNothingToSave)
{
    // Marked 'I' and sorted last; it must not appear, which keeps the count at 17 and code 22 at
    // index 16.
    conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseUserSettings VALUES ('99', 'Retired right', 'I', 99)"));
    frmUserRights w;
    EXPECT_EQ(w.lblHeading->text(), QStringLiteral("Add/ Edit User Rights "));
    ASSERT_EQ(w.lstRights->count(), 17); // the inactive right is not offered
    // The list text is the description, 120 blanks that push the code out of view, and the code
    // itself, which codeOf reads back from the end.
    EXPECT_EQ(w.lstRights->item(0)->text(), QStringLiteral("Request Exams, Medicines and Supplies") + QString(120, ' ') + '1');
    EXPECT_EQ(frmUserRights::codeOf(w.lstRights->item(16)), QStringLiteral("22"));
    EXPECT_FALSE(w.Frame2->isEnabled());
    EXPECT_FALSE(w.cmdSave->isEnabled());
    EXPECT_TRUE(w.fmeUsers->isHidden());
    EXPECT_TRUE(w.txtEmployee->isReadOnly());
}

TEST_F(Rights, PickingAUserShowsOnlyThatUsersRights)
{
    frmUserRights w;
    w.show();
    // The apostrophe must not upset the search: the typed text still finds GARCIA.
    QTest::keyClicks(w.txtEmployeeID, QStringLiteral("gar'c"));
    QTest::keyClick(w.txtEmployeeID, Qt::Key_Return);
    ASSERT_TRUE(w.fmeUsers->isVisible());
    EXPECT_TRUE(w.grdUsers->isEnabled());
    EXPECT_EQ(w.grdUsers->TextMatrix(0, 1), QStringLiteral(" Employee Code "));
    EXPECT_EQ(w.grdUsers->Rows(), 2);
    EXPECT_EQ(w.grdUsers->TextMatrix(1, 1), QStringLiteral("N02"));
    EXPECT_EQ(w.grdUsers->TextMatrix(1, 2), QStringLiteral("GARCIA, ANNA PATRICIA LOPEZ"));
    EXPECT_EQ(w.grdUsers->TextMatrix(1, 3), QStringLiteral("Staff Nurse"));
    QTest::keyClick(w.grdUsers, Qt::Key_Return);
    EXPECT_EQ(w.txtEmployeeID->text(), QStringLiteral("N02"));
    EXPECT_EQ(w.txtEmployee->text(), QStringLiteral("GARCIA, ANNA PATRICIA LOPEZ"));
    EXPECT_FALSE(w.fmeUsers->isVisible());
    EXPECT_TRUE(w.Frame2->isEnabled());
    EXPECT_TRUE(w.cmdSave->isEnabled());
    auto ticked = [&] {
        QStringList codes;
        for (int i = 0; i < w.lstRights->count(); ++i)
            if (w.lstRights->item(i)->checkState() == Qt::Checked)
                codes << frmUserRights::codeOf(w.lstRights->item(i));
        return codes;
    };
    EXPECT_EQ(ticked(), (QStringList{"1", "3", "6", "10", "11"}));

    // Search again and pick the nurse without rights: no tick stays.
    w.txtEmployeeID->setText(QStringLiteral("N03"));
    w.cmdSearch_Click();
    EXPECT_TRUE(w.fmeUsers->isVisible());
    // The first user found is already the current row after a search, so pickUser needs no
    // selection. N03 has no rights, and the ticks of N02 must go.
    w.pickUser();
    EXPECT_EQ(w.txtEmployeeID->text(), QStringLiteral("N03"));
    EXPECT_TRUE(ticked().isEmpty());
}

TEST_F(Rights, SearchFindingNobodyDisablesTheList)
{
    frmUserRights w;
    w.show();
    w.txtEmployeeID->setText(QStringLiteral("nobody here"));
    w.cmdSearch_Click();
    EXPECT_TRUE(w.fmeUsers->isVisible());
    // Unlike after a search with results, the frame is shown but disabled, and row 1 remains as an
    // empty line.
    EXPECT_FALSE(w.fmeUsers->isEnabled());
    EXPECT_FALSE(w.grdUsers->isEnabled());
    EXPECT_TRUE(w.grdUsers->TextMatrix(1, 1).isEmpty());
    // The down arrow has nowhere to go.
    w.txtEmployeeID->setFocus();
    QTest::keyClick(w.txtEmployeeID, Qt::Key_Down);
    EXPECT_FALSE(w.grdUsers->hasFocus());
    EXPECT_FALSE(w.cmdSave->isEnabled());
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(Rights, SaveStoresTheTickedCodesInCatalogueOrder)
{
    frmUserRights w;
    w.show();
    w.txtEmployeeID->setText(QStringLiteral("N03"));
    w.cmdSearch_Click();
    w.pickUser();
    // Ticked in the order 22, 3, 1, while the save goes through the list from the top, which gives
    // "|1|3|22".
    w.lstRights->item(16)->setCheckState(Qt::Checked); // 22
    w.lstRights->item(1)->setCheckState(Qt::Checked);  // 3
    w.lstRights->item(0)->setCheckState(Qt::Checked);  // 1
    w.cmdSave_Click();
    EXPECT_EQ(storedRights(QStringLiteral("N03")), QStringLiteral("|1|3|22"));
    db::Recordset r = conn().query(QStringLiteral("SELECT UpdatedBy FROM STATION..tbNurseUserRights WHERE EmployeeID = 'N03'"));
    EXPECT_EQ(r.text(QStringLiteral("UpdatedBy")), QStringLiteral("N01"));
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("User Rights Updated")});
    EXPECT_EQ(messages->last().icon, msg::Icon::Information);
    EXPECT_EQ(messages->last().title, QStringLiteral("Message"));
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(Check_UserRight(QStringLiteral("22"), QStringLiteral("N03")));
    // The stored "|1|3|22" contains the character 2 but no code 2.
    EXPECT_FALSE(Check_UserRight(QStringLiteral("2"), QStringLiteral("N03")));
}

TEST_F(Rights, CodeStoredWithBlanksIsTickedAndKeptAtSave)
{
    // The check grants " 3 "; the window shows it ticked, so a save that
    // adds another right does not drop it.
    conn().execute(QStringLiteral("UPDATE STATION..tbNurseUserRights SET EmployeeRights = '|1| 3 ' WHERE EmployeeID = 'N03'"));
    ASSERT_TRUE(Check_UserRight(QStringLiteral("3"), QStringLiteral("N03")));
    frmUserRights w;
    w.show();
    w.txtEmployeeID->setText(QStringLiteral("N03"));
    w.cmdSearch_Click();
    w.pickUser();
    EXPECT_EQ(w.lstRights->item(1)->checkState(), Qt::Checked); // 3
    w.lstRights->item(16)->setCheckState(Qt::Checked);           // 22
    w.cmdSave_Click();
    // Saving writes the codes from the list and not the old text, so the blanks around 3 are gone
    // and 22 is added.
    EXPECT_EQ(storedRights(QStringLiteral("N03")), QStringLiteral("|1|3|22"));
}

TEST_F(Rights, SelectAllThenNoneStoresTheEmptyText)
{
    frmUserRights w;
    w.show();
    w.txtEmployeeID->setText(QStringLiteral("N02"));
    w.cmdSearch_Click();
    w.pickUser();
    QTest::mouseClick(w.chkSelectAll, Qt::LeftButton);
    for (int i = 0; i < w.lstRights->count(); ++i)
        EXPECT_EQ(w.lstRights->item(i)->checkState(), Qt::Checked);
    QTest::mouseClick(w.chkSelectAll, Qt::LeftButton);
    for (int i = 0; i < w.lstRights->count(); ++i)
        EXPECT_EQ(w.lstRights->item(i)->checkState(), Qt::Unchecked);
    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    // An empty text and not "<no row>": taking every right away keeps the row.
    EXPECT_EQ(storedRights(QStringLiteral("N02")), QString());
    EXPECT_FALSE(Check_UserRight(QStringLiteral("1"), QStringLiteral("N02")));
}

TEST_F(Rights, CodesAreReadBackByTheirLastTwoCharacters)
{
    // Sorted last, so it lands at index 17. Its list text ends in 123, of which codeOf takes the
    // last two characters, and the save therefore stores 23.
    conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseUserSettings VALUES ('123', 'Three-character code', 'A', 50)"));
    conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseUser (EmployeeID, Lastname, FirstName, StationID) VALUES ('N09', 'CRUZ', 'ELLA', 'NIC')"));
    frmUserRights w;
    w.show();
    ASSERT_EQ(w.lstRights->count(), 18);
    EXPECT_EQ(frmUserRights::codeOf(w.lstRights->item(17)), QStringLiteral("23"));
    // A user with no rights row: nothing ticked, saving creates the row.
    w.txtEmployeeID->setText(QStringLiteral("N09"));
    w.cmdSearch_Click();
    w.pickUser();
    // The middle name is missing, and the blank that would stand before it remains.
    EXPECT_EQ(w.txtEmployee->text(), QStringLiteral("CRUZ, ELLA "));
    w.lstRights->item(17)->setCheckState(Qt::Checked);
    w.cmdSave_Click();
    EXPECT_EQ(storedRights(QStringLiteral("N09")), QStringLiteral("|23"));
}

TEST_F(Rights, CloseSavesNothing)
{
    // showUserRights blocks until the window closes, so the steps are registered first and run
    // once it is up; the click on Close is what lets the call return.
    driver.on(QStringLiteral("frmUserRights"), [](QWidget& w) {
        auto& r = static_cast<frmUserRights&>(w);
        r.txtEmployeeID->setText(QStringLiteral("N02"));
        r.cmdSearch_Click();
        r.pickUser();
        r.lstRights->item(16)->setCheckState(Qt::Checked);
        QTest::keyClick(r.lstRights, Qt::Key_Escape); // no control box: Esc does not close
        EXPECT_TRUE(r.isVisible());
        QTest::mouseClick(r.cmdClose, Qt::LeftButton);
    });
    showUserRights();
    EXPECT_EQ(storedRights(QStringLiteral("N02")), QStringLiteral("|1|3|6|10|11"));
    EXPECT_TRUE(messages->shown().empty());
}

// The save is for the user picked from the list, whatever the box holds: the
// box is read-only while a user is picked, and a new search lets go of him.
TEST_F(Rights, SaveIsForThePickedUserOnly)
{
    frmUserRights w;
    w.show();
    EXPECT_FALSE(w.txtEmployeeID->isReadOnly());
    w.txtEmployeeID->setText(QStringLiteral("N02"));
    w.cmdSearch_Click();
    w.pickUser();
    EXPECT_TRUE(w.txtEmployeeID->isReadOnly());
    QTest::keyClicks(w.txtEmployeeID, QStringLiteral("N01"));
    EXPECT_EQ(w.txtEmployeeID->text(), QStringLiteral("N02"));
    // setText works in spite of the read-only state, unlike typed keys, so the box and the picked
    // user now differ. Without 1, the "|1|3|6|10|11" of N02 becomes "|3|6|10|11", and N01 keeps
    // every right.
    w.txtEmployeeID->setText(QStringLiteral("N01")); // whatever else changes it
    w.lstRights->item(0)->setCheckState(Qt::Unchecked);
    w.cmdSave_Click();
    EXPECT_EQ(storedRights(QStringLiteral("N02")), QStringLiteral("|3|6|10|11"));
    EXPECT_TRUE(Check_UserRight(QStringLiteral("22"), QStringLiteral("N01"))) << "the charge nurse's rights are untouched";

    frmUserRights again;
    again.show();
    again.txtEmployeeID->setText(QStringLiteral("N02"));
    again.cmdSearch_Click();
    again.pickUser();
    again.cmdSearch_Click(); // a new search: nothing picked, nothing to save
    EXPECT_FALSE(again.txtEmployeeID->isReadOnly());
    EXPECT_FALSE(again.cmdSave->isEnabled());
}

// All or nothing: a failure at any statement of the save leaves the stored
// rights as they were and the window as the nurse left it, without "User
// Rights Updated"; the next save goes through.
TEST_F(Rights, SaveThatFailsChangesNothingAndKeepsTheTicks)
{
    frmUserRights w;
    w.show();
    w.txtEmployeeID->setText(QStringLiteral("N03"));
    w.cmdSearch_Click();
    w.pickUser();
    w.lstRights->item(1)->setCheckState(Qt::Checked); // 3
    // Each pass makes statement n of the save fail, with n = 1, 2, 3 and so on, until the save has
    // fewer than n statements. The upper limit at the end of the loop stops a save that never gets
    // through.
    for (int n = 1;; ++n) {
        messages->clear();
        const int before = conn().statementsRun();
        conn().failStatement(n);
        w.cmdSave_Click();
        // The failure was reached if at least n statements ran since before. For a save of three
        // statements, n = 3 gives 3 >= 3 and counts as failed; n = 4 gives 3 >= 4, which is false,
        // so that save went through.
        const bool failed = conn().statementsRun() - before >= n;
        // Disarmed before the table is read, or the pending failure could hit the check's own
        // query.
        conn().failStatement(0);
        if (!failed)
            break; // the save has fewer statements than n: it went through
        EXPECT_EQ(storedRights(QStringLiteral("N03")), QString()) << "failure at statement " << n;
        EXPECT_EQ(messages->texts().size(), 1);
        EXPECT_FALSE(messages->contains(QStringLiteral("User Rights Updated"))) << n;
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.lstRights->item(1)->checkState(), Qt::Checked);
        ASSERT_LT(n, 10);
    }
    EXPECT_EQ(storedRights(QStringLiteral("N03")), QStringLiteral("|3"));
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("User Rights Updated")});
}

// Another workstation holding the database for the whole time-out: the nurse
// is told in plain words, and her ticks stay to save again.
TEST_F(Rights, BusyDatabaseKeepsTheTicksToSaveAgain)
{
    frmUserRights w;
    w.show();
    w.txtEmployeeID->setText(QStringLiteral("N03"));
    w.cmdSearch_Click();
    w.pickUser();
    w.lstRights->item(0)->setCheckState(Qt::Checked); // 1
    conn().setCommandTimeout(1);
    {
        // A second connection to the same database plays the other workstation. Its uncommitted
        // update blocks the save although it touches N02 and the save is for N03. The transaction
        // is declared after the connection, so it ends first when the scope closes, and the lock
        // is gone for the second save.
        auto other = db::Connection::openEmbedded(conn().folder());
        db::Transaction holding(*other);
        other->execute(QStringLiteral("UPDATE STATION..tbNurseUserRights SET UpdatedBy = 'X' WHERE EmployeeID = 'N02'"));
        w.cmdSave_Click();
        EXPECT_EQ(messages->texts(), QStringList{db::Busy::saveText()});
        EXPECT_EQ(messages->last().title, QStringLiteral("Message"));
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.lstRights->item(0)->checkState(), Qt::Checked);
    }
    EXPECT_EQ(storedRights(QStringLiteral("N03")), QString());
    messages->clear();
    w.cmdSave_Click();
    EXPECT_EQ(storedRights(QStringLiteral("N03")), QStringLiteral("|1"));
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("User Rights Updated")});
}

// ---- The search and save procedures --------------------------------------------

TEST_F(Rights, SaveProcedureRefusesANobodyAndKeepsOneRowPerEmployee)
{
    // The procedure is called directly, so its own refusals are tested without the window in
    // front: an empty code, blanks, and a code that belongs to no user.
    const QString save = QStringLiteral("STATION..spNurse_SaveUserRights");
    for (const QString& nobody : {QString(), QStringLiteral("   "), QStringLiteral("N99")})
        EXPECT_THROW(conn().call(save, {nobody, QStringLiteral("|1"), QStringLiteral("N01")}), db::Error) << nobody.toStdString();
    EXPECT_EQ(storedRights(QStringLiteral("N99")), QStringLiteral("<no row>"));
    // "n02 " and "N02" are the same employee to the procedure, so the second call replaces the
    // text and the updater of the first and the count stays at 1.
    conn().call(save, {QStringLiteral("n02 "), QStringLiteral("|1"), QStringLiteral("N01")});
    conn().call(save, {QStringLiteral("N02"), QStringLiteral("|3"), QStringLiteral("S01")});
    db::Recordset r = conn().query(QStringLiteral("SELECT EmployeeRights, UpdatedBy FROM STATION..tbNurseUserRights WHERE EmployeeID = ?"),
                                   {QStringLiteral("N02")});
    ASSERT_EQ(r.recordCount(), 1);
    EXPECT_EQ(r.text(QStringLiteral("EmployeeRights")), QStringLiteral("|3"));
    EXPECT_EQ(r.text(QStringLiteral("UpdatedBy")), QStringLiteral("S01"));
    // The key refuses a second row, whatever its letter case or trailing blanks.
    EXPECT_THROW(conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES (?, ?)"),
                                {QStringLiteral("n02  "), QStringLiteral("|1")}),
                 db::Error);
}


TEST_F(Rights, SearchMatchesCodePrefixOrNameOfTheStationsUsers)
{
    conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseUser (EmployeeID, Lastname, FirstName, MiddleName, StationID)"
                                  " VALUES ('P01', 'GARCIA', 'PEDRO', 'X', 'PED')"));
    auto ids = [&](const QString& text) {
        QStringList out;
        db::Recordset r = conn().call(QStringLiteral("STATION..spNurse_SearchNurseUsers"), {QStringLiteral("NIC"), text});
        EXPECT_EQ(r.columns(), (QStringList{"EmployeeID", "Name", "Position"}));
        for (; !r.eof(); r.moveNext())
            out << r.text(QStringLiteral("EmployeeID"));
        return out;
    };
    // Every user of the station, by name.
    EXPECT_EQ(ids(QString()), (QStringList{"N02", "S01", "N01", "N03"}));
    // Letter case does not matter. The result is in order of name and not of code, which is why
    // N02 precedes N01.
    EXPECT_EQ(ids(QStringLiteral("n0")), (QStringList{"N02", "N01", "N03"}));
    EXPECT_EQ(ids(QStringLiteral("garcia ")), QStringList{"N02"}); // the other ward's GARCIA is not listed
    EXPECT_EQ(ids(QStringLiteral("100%")), QStringList{});
}

// ---- The user picker -----------------------------------------------------------

TEST_F(Rights, PickerHandsBackThePickedUser)
{
    // pick() blocks while the window is up, so the handler must be in place first; what was picked
    // comes back through PickedUserCode and PickedUserName.
    driver.on(QStringLiteral("frmUser"), [](QWidget& w) {
        auto& p = static_cast<frmUser&>(w);
        EXPECT_EQ(p.lblHeading->text(), QStringLiteral("List Of Users"));
        EXPECT_TRUE(p.fmeUsers->isVisible());
        QTest::keyClicks(p.txtEmployeeID, QStringLiteral("mendoza"));
        QTest::keyClick(p.txtEmployeeID, Qt::Key_Return);
        QTest::keyClick(p.grdUsers, Qt::Key_Return); // no pick by Enter here
        EXPECT_TRUE(p.isVisible());
        p.grdUsers->setCurrentCell(1, 2);
        p.grdUsers_DblClick();
    });
    EXPECT_TRUE(frmUser::pick());
    EXPECT_EQ(PickedUserCode, QStringLiteral("S01"));
    EXPECT_EQ(PickedUserName, QStringLiteral("MENDOZA, CORAZON VILLAR"));

    // Closed without a pick: both empty again.
    driver.on(QStringLiteral("frmUser"), [](QWidget& w) {
        auto& p = static_cast<frmUser&>(w);
        p.txtEmployeeID->setText(QStringLiteral("zzz"));
        p.cmdSearch_Click();
        // Here an empty result disables only the grid, while in the maintenance window the whole
        // frame is disabled.
        EXPECT_FALSE(p.grdUsers->isEnabled());
        EXPECT_TRUE(p.fmeUsers->isEnabled());
        QTest::mouseClick(p.cmdClose, Qt::LeftButton);
    });
    EXPECT_FALSE(frmUser::pick());
    EXPECT_TRUE(PickedUserCode.isEmpty());
    EXPECT_TRUE(PickedUserName.isEmpty());

    // Esc does nothing; closing from the title bar is Close.
    PickedUserCode = QStringLiteral("S01");
    driver.on(QStringLiteral("frmUser"), [](QWidget& w) {
        auto& p = static_cast<frmUser&>(w);
        EXPECT_TRUE(p.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QTest::keyClick(p.txtEmployeeID, Qt::Key_Escape);
        EXPECT_TRUE(p.isVisible());
        p.close();
    });
    EXPECT_FALSE(frmUser::pick());
    // The code S01 set before the call is gone: pick() does not hand back an old choice when
    // nothing is picked.
    EXPECT_TRUE(PickedUserCode.isEmpty());
}

// ---- The access-code box ---------------------------------------------------------

TEST_F(Rights, AccessCodeOpensMaintenanceOnlyForDepartment00)
{
    const QString code = programSettings().accessCode;
    // With an empty code configured, the case that types nothing could not stand for a wrong code,
    // so the test needs a real one.
    ASSERT_FALSE(code.isEmpty());
    // Only the first case has both the right code and department 00; it also shows that outer
    // blanks and letter case are ignored. The others each spoil one thing: the department, an
    // extra character, no text at all.
    const struct {
        QString typed;
        const char* department;
        bool opens;
    } cases[] = {
        {QStringLiteral("  ") + code.toLower() + QStringLiteral(" "), "00", true},
        {code, "NICU", false},
        {code + QStringLiteral("X"), "00", false},
        {QString(), "00", false},
    };
    for (const auto& c : cases) {
        user->PasswordDeptCodeValue = QString::fromLatin1(c.department);
        // Maintenance opens from within the key press and has to be closed for that key press to
        // return. The handler is registered only where the window is expected.
        if (c.opens)
            driver.on(QStringLiteral("frmUserRights"), [](QWidget& w) { static_cast<frmUserRights&>(w).cmdClose->click(); });
        frmAccessCode box;
        box.show();
        EXPECT_EQ(box.txtAccessCode->echoMode(), QLineEdit::Password);
        box.txtAccessCode->setText(c.typed);
        QTest::keyClick(box.txtAccessCode, Qt::Key_Return);
        EXPECT_EQ(box.isVisible(), !c.opens) << c.typed.toStdString() << " " << c.department;
        EXPECT_EQ(box.txtAccessCode->text(), c.typed); // a wrong code leaves the box as it was
        EXPECT_TRUE(messages->shown().empty());
    }
    frmAccessCode box;
    box.show();
    QTest::keyClick(box.txtAccessCode, Qt::Key_Escape);
    EXPECT_FALSE(box.isVisible());
}

namespace logged {
// Qt takes a plain function as message handler, which cannot capture anything, so the lines are
// kept at namespace level and cleared by the test that uses them.
QStringList lines;
void keep(QtMsgType, const QMessageLogContext& context, const QString& text)
{
    lines << QString::fromLatin1(context.category) + QStringLiteral(": ") + text;
}
} // namespace logged

// Three wrong codes close the box as Escape does; the attempt is logged for
// the IT staff with the user and the workstation, never with what was typed.
TEST_F(Rights, ThreeWrongAccessCodesCloseTheBoxAndAreLoggedWithoutTheCode)
{
    user->PasswordDeptCodeValue = QStringLiteral("00");
    logged::lines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(logged::keep);
    frmAccessCode box;
    box.show();
    const QStringList typed = {QStringLiteral("GUESS1"), QStringLiteral("GUESS2"), QStringLiteral("GUESS3")};
    // Checked before each try: the box is still open for the second and third, and gone after the
    // third.
    for (int i = 0; i < typed.size(); ++i) {
        EXPECT_TRUE(box.isVisible()) << i;
        box.txtAccessCode->setText(typed[i]);
        QTest::keyClick(box.txtAccessCode, Qt::Key_Return);
    }
    // Put back before the assertions, since one that fails would leave the test with the handler
    // still installed.
    qInstallMessageHandler(previous);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.result(), QDialog::Rejected);
    EXPECT_TRUE(messages->shown().empty());
    ASSERT_EQ(logged::lines.size(), 1) << logged::lines.join(QLatin1Char('\n')).toStdString();
    const QString line = logged::lines.front();
    EXPECT_TRUE(line.startsWith(QStringLiteral("hospital.access: Access-code box closed after 3 wrong codes"))) << line.toStdString();
    EXPECT_TRUE(line.contains(currentUser()->EmployeeCode().trimmed())) << line.toStdString();
    // Compared without regard to case, so an upper- or lower-cased copy of a typed code would be
    // caught too.
    for (const QString& t : typed)
        EXPECT_FALSE(line.contains(t, Qt::CaseInsensitive)) << line.toStdString();

    // A new box counts afresh, and the right code still opens maintenance.
    frmAccessCode again;
    again.show();
    // One wrong code in the new box and then the right one: if the three earlier tries still
    // counted, this would already close it.
    again.txtAccessCode->setText(QStringLiteral("GUESS4"));
    QTest::keyClick(again.txtAccessCode, Qt::Key_Return);
    driver.on(QStringLiteral("frmUserRights"), [](QWidget& w) { static_cast<frmUserRights&>(w).cmdClose->click(); });
    again.txtAccessCode->setText(programSettings().accessCode);
    QTest::keyClick(again.txtAccessCode, Qt::Key_Return);
    EXPECT_EQ(again.result(), QDialog::Accepted);
}

} // namespace

// ---- Every right tested by its name ---------------------------------------------

// A right is tested by its name in core::rights wherever the program tests
// one: a bare code ("4") at a right test is one more place to mistype it.
TEST(RightNames, EveryRightTestUsesANamedCode)
{
    // Matches a call whose first argument is a quoted number, with or without a string wrapper,
    // such as Check_UserRight(QStringLiteral("4")), and a table entry that starts with a "mnu"
    // name followed by such a number. A named constant has no quotes and is not matched.
    const QRegularExpression bare(QStringLiteral(
        R"((Check_UserRight|hasRight|incomeRight)\(\s*(QStringLiteral|QLatin1String)?\(?\s*"\d+"|\{"mnu\w+",\s*"\d+")"));
    // Only the src tree is searched, so the bare codes in these tests do not count.
    QDirIterator it(QStringLiteral(NURSE_SOURCE_DIR "/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    int files = 0;
    QStringList found;
    while (it.hasNext()) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << it.filePath().toStdString();
        ++files;
        // The whole file is searched as one text, so a call broken after the bracket is found too.
        const QString text = QString::fromUtf8(f.readAll());
        for (auto m = bare.globalMatch(text); m.hasNext();)
            found << it.filePath() + QStringLiteral(": ") + m.next().captured(0);
    }
    // Guards against passing for the wrong reason: with a wrong path nothing is read and nothing
    // is found.
    EXPECT_GT(files, 100) << "the sources were not found";
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}
