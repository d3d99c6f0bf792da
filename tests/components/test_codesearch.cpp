/*
 * Drives the shared code lookup against a test database, checking both when it resolves a typed
 * text by itself and when it opens the pick list. A search takes a text and a kind number, returns
 * whether an entry was taken, and leaves that entry in the record for its kind, which the tests
 * then read. Kind 21 also depends on OtherSectionID, which has to be set before the call. Where a
 * list is expected, a dialog driver is told beforehand how to answer it. The ICD search is tested
 * on the same pattern, and the key filters on bare widgets.
 */
#include "components/frmCodeSearch.h"
#include "components/inhouse.h"
#include "support/lookupdriver.h"
#include "support/testhospital.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using namespace components;
using testsupport::cancelLookup;
using testsupport::pickCode;

namespace {

// Adds two rows that differ in what they prove: 79002 is active but has Null for rates G and H,
// while 79003 has every rate but status I, so only its status can keep it out.
class CodeSearchTest : public TestHospital {
protected:
    void SetUp() override
    {
        // The tests also look up entries this file never inserts, such as doctor D002 and diet
        // D03, so the rows below only add to what is already there.
        TestHospital::SetUp();
        testsupport::startLookupComponents();
        // A service of the centre for women priced for classes A to F only,
        // and one no longer offered.
        conn().execute(QStringLiteral("Insert Into BUILD_FILE..tbCoOtherRevenue (OtherSectionID, otherrevenueid, OtherRevenue,"
                                      " RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, Status)"
                                      " Values ('WC', '79002', 'LACTATION CONSULT', 650, 700, 750, 800, 850, 900, Null, Null, 'A'),"
                                      " ('WC', '79003', 'OLD SERVICE', 1, 1, 1, 1, 1, 1, 1, 1, 'I')"));
    }
    // Returns the shared search object, so the section and the records set by one call are still
    // there at the next one in the same test.
    clsCodeSearch& search() { return *CodeSearch; }
};

// Runs a table of texts that must be settled without a list, then ties between equal codes, then
// the one text that has to open the list.
TEST_F(CodeSearchTest, AFullCodeOrAUniqueFullNameIsTakenWithoutTheList)
{
    // No answer is registered yet, so the driver serves as a witness: shown() must still be empty
    // after the table has run.
    testsupport::DialogDriver driver;
    conn().execute(QStringLiteral("Insert Into BUILD_FILE..tbCoOtherRevenue (OtherSectionID, otherrevenueid, OtherRevenue, RateA, Status)"
                                  " Values ('WC', ' 79004 ', ' CUIDADO DEL NIÑO ', 1, 'A')"));
    // The code and name are bound as parameters so that the tab and line end reach the column as
    // real characters.
    conn().execute(QStringLiteral("Insert Into BUILD_FILE..tbCoOtherRevenue (OtherSectionID, otherrevenueid, OtherRevenue, RateA, Status)"
                                  " Values ('WC', ?, ?, 1, 'A')"),
                   {QStringLiteral("\t79005\r\n"), QStringLiteral("NEWBORN SCREENING\t")});
    // A null code means the search must return false; otherwise it is the trimmed code expected in
    // the record of that kind.
    struct Case { int kind; const char* section; const char* text; const char* code; };
    const Case cases[] = {
        {1, "", " d002 ", "D002"},            // letter case and blanks ignored
        {6, "", "npo", "D03"},                // a diet named in full
        {6, "", "D04", "D04"},
        {21, "WC", "79002", "79002"},
        {21, "HS", "79002", nullptr},         // not a heart-station item
        {21, "WC", "79003", nullptr},         // no longer offered
        {21, "WC", "79004", "79004"},         // kept with blanks around it
        {21, "WC", " cuidado del niño", "79004"}, // a name beyond ASCII, in another case
        {21, "WC", "cuidado del nino", nullptr},
        {21, "WC", "79005", "79005"},         // kept between a tab and a line end
        {21, "WC", "newborn screening", "79005"},
        {21, "WC", "lactation consult", "79002"},
        {21, "WC", "LACTATION CON\u017FULT", "79002"}, // a long s folds to an s
        {1, "", "ZZZZ", nullptr},             // nobody answers: false, no list
    };
    for (const Case& c : cases) {
        // Set for every case, because the value would otherwise carry over: 79002 is found under
        // WC and must be refused under HS.
        search().OtherSectionID = QString::fromUtf8(c.section);
        const bool found = search().SearchListing(QString::fromUtf8(c.text), c.kind);
        EXPECT_EQ(found, c.code != nullptr) << c.kind << " " << c.text;
        // After a miss there is no new entry to compare, and the record may still hold an earlier
        // one.
        if (!c.code)
            continue;
        const QString code = QString::fromUtf8(c.code);
        if (c.kind == 1) {
            EXPECT_EQ(search().DoctorRecord.ResultCode, code);
        }
        if (c.kind == 6) {
            EXPECT_EQ(search().DietRecord.ResultCode, code);
        }
        if (c.kind == 21) {
            EXPECT_EQ(search().OtherRevenueRecord.ResultCode, code);
        }
    }
    // This covers the misses as well as the hits: a full code or name that matches nothing ends in
    // false, without a dialog.
    EXPECT_TRUE(driver.shown().isEmpty());

    // Of entries whose codes differ only in the blanks around them, the first
    // in the list's order (by name) is taken.
    conn().execute(QStringLiteral("Insert Into BUILD_FILE..tbCoOtherRevenue (OtherSectionID, otherrevenueid, OtherRevenue, RateA, Status)"
                                  " Values ('WC', ' 79013', 'ZZ BLANK BEFORE', 1, 'A'), ('WC', '79013', 'AB PLAIN', 2, 'A'),"
                                  " ('WC', ?, 'AC TAB BEFORE', 3, 'A'), ('WC', '79015', 'ZY PLAIN', 4, 'A')"),
                   {QStringLiteral("\t79015")});
    // A code the engine keeps as bytes, not as a text, is compared as the
    // text it reads as: listed first, it is the one taken.
    conn().execute(QStringLiteral("Insert Into BUILD_FILE..tbCoOtherRevenue (OtherSectionID, otherrevenueid, OtherRevenue, RateA, Status)"
                                  " Values ('WC', ?, 'AA BYTES', 5, 'A'), ('WC', '79016', 'AB TEXT', 6, 'A')"),
                   {QByteArray("79016")});
    // The last table case left the section empty, so it has to be set again before searching kind
    // 21.
    search().OtherSectionID = QStringLiteral("WC");
    // An exact match gets no preference over a padded one. Typing 79015 takes the row stored with
    // a tab, since AC TAB BEFORE sorts ahead of ZY PLAIN, although the latter holds the code
    // exactly as typed.
    for (const auto& [typed, name] : {std::pair{"79013", "AB PLAIN"}, std::pair{" 79013 ", "AB PLAIN"},
                                      std::pair{"79015", "AC TAB BEFORE"}, std::pair{"79016", "AA BYTES"}}) {
        ASSERT_TRUE(search().SearchListing(QString::fromLatin1(typed), 21)) << typed;
        EXPECT_EQ(search().OtherRevenueRecord.OtherRevenue, QString::fromLatin1(name)) << typed;
    }
    EXPECT_TRUE(driver.shown().isEmpty());

    // An empty text always opens the list.
    driver.on(QStringLiteral("frmCodeSearch"), cancelLookup());
    // Two blanks count as empty, so the text is trimmed before that decision is made.
    EXPECT_FALSE(search().SearchListing(QStringLiteral("  "), 6));
    EXPECT_EQ(driver.shown(), QStringList{QStringLiteral("frmCodeSearch")});
    EXPECT_TRUE(driver.unexpected().isEmpty());

    // The records carry what their callers read.
    ASSERT_TRUE(search().SearchListing(QStringLiteral("D002"), 1));
    EXPECT_EQ(search().DoctorRecord.Lastname, QStringLiteral("LACSON"));
    EXPECT_EQ(search().DoctorRecord.FirstName, QStringLiteral("ELENA"));
    EXPECT_EQ(search().DoctorRecord.MiddleName, QStringLiteral("PINEDA"));
    ASSERT_TRUE(search().SearchListing(QStringLiteral("D01"), 6));
    EXPECT_EQ(search().DietRecord.Diet, QStringLiteral("BREASTMILK"));
    EXPECT_EQ(search().DietRecord.Remarks, QStringLiteral("Expressed breast milk"));

    // A kind this component does not know finds nothing.
    EXPECT_FALSE(search().SearchListing(QStringLiteral("D002"), 99));
}

// Each answer is registered before its search, because SearchListing returns only once the list
// has been closed.
TEST_F(CodeSearchTest, APartTextListsWhatAnswersItAndThePickFillsTheRecord)
{
    testsupport::DialogDriver driver;
    // Receives the codes the list offered. The second search expects exactly three diets without
    // D001, so it holds the latest list alone.
    QStringList seen;
    // A part of a name lists the entries that hold it.
    driver.on(QStringLiteral("frmCodeSearch"), pickCode(QStringLiteral("D001"), &seen));
    ASSERT_TRUE(search().SearchListing(QStringLiteral("sala"), 1));
    EXPECT_EQ(seen, QStringList{QStringLiteral("D001")});
    EXPECT_EQ(search().DoctorRecord.ResultCode, QStringLiteral("D001"));

    // Picks the last of the three entries, so a search that simply took the first one would fail
    // here.
    driver.on(QStringLiteral("frmCodeSearch"), pickCode(QStringLiteral("D06"), &seen));
    ASSERT_TRUE(search().SearchListing(QStringLiteral("breast"), 6));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("D01"), QStringLiteral("D05"), QStringLiteral("D06")}));
    EXPECT_EQ(search().DietRecord.Diet, QStringLiteral("FORTIFIED BREASTMILK"));

    // Closing the list: false, and the record keeps the last pick.
    driver.on(QStringLiteral("frmCodeSearch"), cancelLookup());
    EXPECT_FALSE(search().SearchListing(QStringLiteral("formula"), 6));
    // D06 comes from the earlier pick, not from this search. Callers must test the returned value
    // before reading a record.
    EXPECT_EQ(search().DietRecord.ResultCode, QStringLiteral("D06"));

    // Kind 21 lists only the department's items, and prices by rate letter.
    search().OtherSectionID = QStringLiteral("WC");
    driver.on(QStringLiteral("frmCodeSearch"), pickCode(QStringLiteral("79002"), &seen));
    ASSERT_TRUE(search().SearchListing(QString(), 21));
    // The expected codes are read from the table in name order, so the comparison checks the order
    // of the list as well as its contents.
    db::Recordset wc = conn().query(QStringLiteral("Select otherrevenueid From BUILD_FILE..tbCoOtherRevenue"
                                                   " Where OtherSectionID = 'WC' And Status = 'A' Order By OtherRevenue"));
    QStringList active;
    for (; !wc.eof(); wc.moveNext())
        active << wc.text(QStringLiteral("otherrevenueid"));
    EXPECT_EQ(seen, active); // the department's active items, and only those
    const clsOtherRevenueRecord& r = search().OtherRevenueRecord;
    EXPECT_EQ(r.OtherRevenue, QStringLiteral("LACTATION CONSULT"));
    EXPECT_EQ(r.RateA, 650);
    // The rate letter is accepted in either case: b reads RateB, which is 700.
    EXPECT_EQ(r.rateFor(QStringLiteral("b")), 700);
    EXPECT_EQ(r.rateFor(QStringLiteral("F")), 900);
    // A Null price comes back as no value rather than 0, so a caller can tell an unpriced class
    // from a free one.
    EXPECT_EQ(r.rateFor(QStringLiteral("G")), std::nullopt); // not recorded
    EXPECT_EQ(r.rateFor(QStringLiteral("I")), std::nullopt); // outside the columns
    EXPECT_EQ(r.rateFor(QString()), std::nullopt);
    EXPECT_TRUE(driver.unexpected().isEmpty());
}

TEST_F(CodeSearchTest, TheListNarrowsAsTheNurseTypesAndEnterPicksTheFirst)
{
    testsupport::DialogDriver driver;
    QStringList narrowed;
    // The lambda runs while the search at the end is waiting on its list, and it hands the
    // narrowed codes out through the captured variable.
    driver.on(QStringLiteral("frmCodeSearch"), [&](QWidget& w) {
        // A doctor whose status is Null counts as active here, and the list is expected to agree.
        const int active = conn().query(QStringLiteral("Select Count(*) As n From BUILD_FILE..tbCoDoctor"
                                                       " Where Isnull(Status,'A') = 'A'")).integer(QStringLiteral("n"));
        EXPECT_EQ(testsupport::listedCodes(w).size(), active); // every active doctor
        auto* box = w.findChild<QLineEdit*>(QStringLiteral("txtSearch"));
        QTest::keyClicks(box, QStringLiteral("neonat"));  // not a name: nobody
        EXPECT_TRUE(testsupport::listedCodes(w).isEmpty());
        // Without clearing, the next keys would be appended and the filter would become
        // neonatchua.
        box->clear();
        QTest::keyClicks(box, QStringLiteral("chua"));
        narrowed = testsupport::listedCodes(w);
        // Enter comes after the codes are read, since it picks the entry and closes the list. Only
        // D003 is left by then, so it is the first.
        QTest::keyClick(box, Qt::Key_Return);
    });
    ASSERT_TRUE(search().SearchListing(QString(), 1));
    EXPECT_EQ(narrowed, QStringList{QStringLiteral("D003")});
    EXPECT_EQ(search().DoctorRecord.ResultCode, QStringLiteral("D003"));

    // An inactive doctor is not offered.
    conn().execute(QStringLiteral("Update BUILD_FILE..tbCoDoctor Set Status = 'I' Where DoctorID = 'D003'"));
    // D003 was offered and picked just above, so the changed status alone accounts for the
    // refusal.
    EXPECT_FALSE(search().SearchListing(QStringLiteral("D003"), 1));
}

// Ultrasound and x-ray codes are taken from whichever active row the query returns first, so these
// checks are not tied to particular exams.
TEST_F(CodeSearchTest, TheExamKindsFillTheirRecordsWithFiveRates)
{
    // Laboratory (with its section), ultrasound and x-ray, by full code; an
    // exam that has left the catalogue is not found.
    testsupport::DialogDriver driver; // closes a list that would open
    ASSERT_TRUE(search().SearchListing(QStringLiteral("tsb"), 18));
    const clsLabExamRecord& lab = search().LabExamRecord;
    EXPECT_EQ(lab.ResultCode, QStringLiteral("TSB"));
    EXPECT_EQ(lab.LabExam, QStringLiteral("TOTAL SERUM BILIRUBIN"));
    EXPECT_EQ(lab.LabSectionID, QStringLiteral("CHE"));
    // Asks only whether a rate is present, not what it is, so a change of price does not break the
    // test.
    ASSERT_TRUE(lab.rateFor(QStringLiteral("A")));
    EXPECT_FALSE(lab.rateFor(QStringLiteral("F"))); // exams are priced A to E only
    EXPECT_FALSE(search().SearchListing(QStringLiteral("BT"), 18));
    EXPECT_FALSE(driver.shown().contains(QStringLiteral("frmCodeSearch")) && search().LabExamRecord.ResultCode == QLatin1String("BT"));

    const QString us = conn().query(QStringLiteral("Select UltraexamID From BUILD_FILE..tbCoultraExam Where Status = 'A'")).text(QStringLiteral("UltraexamID"));
    ASSERT_TRUE(search().SearchListing(us, 27));
    // The stored code is searched as read, blanks included, but the record is expected to hold it
    // trimmed.
    EXPECT_EQ(search().UltrasoundRecord.ResultCode, us.trimmed());
    EXPECT_FALSE(search().UltrasoundRecord.UltraExam.isEmpty());
    const QString xr = conn().query(QStringLiteral("Select XrayexamID From BUILD_FILE..tbCoXrayExam Where Status = 'A'")).text(QStringLiteral("XrayexamID"));
    ASSERT_TRUE(search().SearchListing(xr, 29));
    EXPECT_EQ(search().XrayExamRecord.ResultCode, xr.trimmed());
    EXPECT_TRUE(search().XrayExamRecord.rateFor(QStringLiteral("C")));
}

// Covers a full code in another letter case, a word from the descriptions, and a call without a
// text that is then cancelled.
TEST_F(CodeSearchTest, TheIcdSearchLooksCodesUpTheSameWay)
{
    testsupport::DialogDriver driver;
    ICDCodeSearch& icd = *ICDSearch;
    ASSERT_TRUE(icd.ValidateICDCode(QStringLiteral("p59.9")));
    EXPECT_EQ(icd.ICDCode, QStringLiteral("P59.9"));
    EXPECT_EQ(icd.Description, QStringLiteral("Neonatal jaundice, unspecified"));

    QStringList seen;
    driver.on(QStringLiteral("frmCodeSearch"), pickCode(QStringLiteral("P22.1"), &seen));
    ASSERT_TRUE(icd.ValidateICDCode(QStringLiteral("newborn")));
    // Membership is tested instead of the whole list, so further entries that match newborn do no
    // harm.
    EXPECT_TRUE(seen.contains(QStringLiteral("P22.0")));
    EXPECT_FALSE(seen.contains(QStringLiteral("P07.3")));
    EXPECT_EQ(icd.ICDCode, QStringLiteral("P22.1"));

    driver.on(QStringLiteral("frmCodeSearch"), cancelLookup());
    EXPECT_FALSE(icd.ValidateICDCode());
    // As with the other records, cancelling leaves the previous pick in place.
    EXPECT_EQ(icd.ICDCode, QStringLiteral("P22.1"));
}

// Needs no database, so it is a plain test outside the fixture. The character functions are
// checked first, then the filters on real widgets.
TEST(KeyFilterTest, CodeBoxesTypeUpperCaseAndNumericBoxesOnlyNumbers)
{
    EXPECT_EQ(KeyPress::AllUppers(QLatin1Char('a')), QLatin1Char('A'));
    EXPECT_EQ(KeyPress::AllUppers(QChar(0xF1)), QChar(0xD1)); // ñ
    EXPECT_TRUE(KeyPress::IsNumber(QLatin1Char('7')));
    // IsNumber accepts digits only, yet the numeric box below lets a point and a slash through, so
    // the two rules are not interchangeable.
    EXPECT_FALSE(KeyPress::IsNumber(QLatin1Char('.')));

    QLineEdit code;
    typeUpperCase(&code);
    QTest::keyClicks(&code, QStringLiteral("npo 2x"));
    EXPECT_EQ(code.text(), QStringLiteral("NPO 2X"));
    QPlainTextEdit remarks;
    typeUpperCase(&remarks);
    QTest::keyClicks(&remarks, QStringLiteral("ab"));
    EXPECT_EQ(remarks.toPlainText(), QStringLiteral("AB"));

    QLineEdit number;
    typeNumericOnly(&number);
    // The letters, the minus and the blank are dropped one by one while the rest is kept:
    // 4a5.1/2-x 3 becomes 45.1/23. Return must add nothing to the text.
    QTest::keyClicks(&number, QStringLiteral("4a5.1/2-x 3"));
    QTest::keyClick(&number, Qt::Key_Return);
    EXPECT_EQ(number.text(), QStringLiteral("45.1/23"));
    // Editing keys have to pass the filter. Backspace removes the final 3, then Home and Delete
    // remove the leading 4, which leaves 5.1/2.
    QTest::keyClick(&number, Qt::Key_Backspace);
    QTest::keyClick(&number, Qt::Key_Home);
    QTest::keyClick(&number, Qt::Key_Delete);
    EXPECT_EQ(number.text(), QStringLiteral("5.1/2"));
}

} // namespace
