// The order list and profile list as models, the profile rules between them,
// and the exam list line.

#include "chart/orders/examchecks.h"
#include "chart/orders/examlines.h"
#include "chart/orders/orderlist.h"
#include "core/globals.h"
#include "support/testhospital.h"

#include <QStringList>

namespace {

using chart::OrderCol;
using chart::OrderLine;
using chart::OrderList;
using chart::ProfileList;

// Builds a line whose cells name their own column, so a test can tell which cells survived: column
// 5 of LB and CBC reads "LB-CBC-5". Five columns are then overwritten with real values. Without a
// list name the list line stays empty, and a negative index gives an empty INDEX, as for an order
// that came from no list.
OrderLine lineOf(const QString& dept, const QString& code, const QString& list = QString(), int index = -1)
{
    OrderLine l;
    for (int c = 1; c < OrderCol::Count; ++c)
        l[c] = QStringLiteral("%1-%2-%3").arg(dept, code).arg(c);
    l[OrderCol::DEPT] = dept;
    l[OrderCol::CODE] = code;
    l[OrderCol::LIST] = list;
    // The code goes in untrimmed, so " 12 " gives "line of  12 " with two blanks before the
    // number.
    l[OrderCol::STRING] = list.isEmpty() ? QString() : QStringLiteral("line of ") + code;
    l[OrderCol::INDEX] = index < 0 ? QString() : QString::number(index);
    return l;
}

// Starts at column 1, so entry i of the result is column i + 1.
QStringList cells(const OrderList& o, int row)
{
    QStringList s;
    for (int c = 1; c < OrderCol::Count; ++c)
        s << o.TextMatrix(row, c);
    return s;
}

TEST(OrderList, FirstLineGoesIntoRowOneThenRowsAreAppended)
{
    OrderList o;
    EXPECT_TRUE(o.isEmpty());
    // An empty list still has two rows, the headings in row 0 and a blank row 1. Use isEmpty or
    // holdsOrders to learn whether there are orders, not the row count.
    EXPECT_EQ(o.Rows(), 2);
    EXPECT_EQ(o.add(lineOf("LB", "CBC")), 1);
    EXPECT_TRUE(o.holdsOrders());
    EXPECT_EQ(o.add(lineOf("XR", "CXR")), 2);
    EXPECT_EQ(o.Rows(), 3);
    EXPECT_EQ(o.TextMatrix(2, OrderCol::CODE), QStringLiteral("CXR"));
    EXPECT_EQ(o.TextMatrix(0, OrderCol::DEPT), QStringLiteral("DEPT"));
    EXPECT_EQ(o.TextMatrix(0, OrderCol::DESCRIPTION), QStringLiteral("DESCRIPTION") + QString(38, QLatin1Char(' ')));
    EXPECT_TRUE(o.TextMatrix(0, 15).isEmpty());
    // With three rows the last valid index is 2; reading past it throws instead of returning an
    // empty text.
    EXPECT_THROW(o.TextMatrix(3, 1), std::out_of_range);
}

TEST(OrderList, TakingOffTheOnlyLineBlanksTheRemoversColumnsAndANewLineReplacesEveryColumn)
{
    OrderList o;
    o.add(lineOf("LB", "CBC"));
    // The only line keeps its row, and just the columns named here are cleared. Column 5 is
    // missing from the list, which is why AMOUNT is still there afterwards.
    o.takeOff(1, {1, 2, 3, 4, 6, 7, 8, 9, 10, 11});
    EXPECT_TRUE(o.isEmpty());
    EXPECT_EQ(o.Rows(), 2);
    // AMOUNT and columns 12 to 18 stay in the blanked row ...
    EXPECT_EQ(o.TextMatrix(1, OrderCol::AMOUNT), QStringLiteral("LB-CBC-5"));
    EXPECT_EQ(o.TextMatrix(1, OrderCol::PORTABLE), QStringLiteral("LB-CBC-16"));
    EXPECT_TRUE(o.TextMatrix(1, OrderCol::STRING).isEmpty());
    // ... but a line written into it takes none of them.
    OrderLine audio;
    audio[OrderCol::DEPT] = QStringLiteral("AU");
    audio[OrderCol::CODE] = QStringLiteral("OAE");
    o.add(audio);
    EXPECT_EQ(cells(o, 1), QStringList({"AU", "OAE", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""}));
}

// With more than one line the row itself goes and the rows below move up: CRAN falls from row 3 to
// row 2. The column list then has no effect on the lines that stay, so row numbers held from
// before a removal are no longer valid.
TEST(OrderList, TakingOffOneOfSeveralLinesRemovesItsRowOnly)
{
    OrderList o;
    o.add(lineOf("LB", "CBC"));
    o.add(lineOf("XR", "CXR"));
    o.add(lineOf("US", "CRAN"));
    o.takeOff(2, {1, 2});
    EXPECT_EQ(o.Rows(), 3);
    EXPECT_EQ(o.TextMatrix(1, OrderCol::CODE), QStringLiteral("CBC"));
    EXPECT_EQ(o.TextMatrix(2, OrderCol::CODE), QStringLiteral("CRAN"));
}

// The searches return a row number, or 0 for no match, which cannot be mistaken for an order
// because row 0 holds the headings. Codes are compared trimmed on both sides: "12 " finds "12",
// and "12" finds the stored " 12 ". List lines are compared as they stand.
TEST(OrderList, LinesAreFoundByCodeByDepartmentAndCodeOrByTheirListLine)
{
    OrderList o;
    EXPECT_EQ(o.findCode(QString()), 0); // the blank row is no line
    o.add(lineOf("XR", "12"));
    o.add(lineOf("LB", " 12 ", QStringLiteral("lstListLaboratory"), 4));
    EXPECT_EQ(o.findCode(QStringLiteral("12 ")), 1);
    EXPECT_EQ(o.findExam(QStringLiteral("LB"), QStringLiteral("12")), 2);
    EXPECT_EQ(o.findExam(QStringLiteral("US"), QStringLiteral("12")), 0);
    EXPECT_EQ(o.findListLine(QStringLiteral("line of  12 ")), 2);
    EXPECT_EQ(o.findListLine(QStringLiteral("line of 12")), 0); // exactly, blanks included
    // The text matches row 2, but that row came from lstListLaboratory, so the list name has to
    // match as well.
    EXPECT_EQ(o.findFromList(QStringLiteral("lstListXray"), QStringLiteral("line of  12 ")), 0);
}

// ---- Profiles ------------------------------------------------------------------------

class Profiles : public TestHospital {
protected:
    void SetUp() override
    {
        TestHospital::SetUp();
        // Stands in for the page: each request to untick a list line is noted as list|line|index.
        // The tests can then check which lines were unticked without a window.
        o.untickListLine = [this](const QString& list, const QString& line, int index) {
            unticked << QStringLiteral("%1|%2|%3").arg(list, line).arg(index);
        };
    }
    OrderList o;
    ProfileList p;
    QStringList unticked;
};

TEST_F(Profiles, AProfileLoadsItsMembersAndAnExamThatIsNoneLoadsNothing)
{
    // The code is trimmed before the lookup. ELEC brings four members and BTYP two, which with the
    // heading row makes the seven rows expected below; DAT, the last of BTYP, is therefore in row
    // 6.
    EXPECT_TRUE(chart::Load_ProfileList(QStringLiteral(" ELEC "), p));
    EXPECT_TRUE(chart::Load_ProfileList(QStringLiteral("BTYP"), p)); // below the first
    ASSERT_EQ(p.Rows(), 7);
    EXPECT_EQ(p.TextMatrix(1, ProfileList::Col::ExamID), QStringLiteral("NA"));
    EXPECT_EQ(p.TextMatrix(1, ProfileList::Col::ExamName), QStringLiteral("SODIUM"));
    EXPECT_EQ(p.TextMatrix(1, ProfileList::Col::ProfileID), QStringLiteral("ELEC"));
    EXPECT_EQ(p.TextMatrix(1, ProfileList::Col::ProfileName), QStringLiteral("ELECTROLYTES (NA, K, CL, IONIZED CA)"));
    EXPECT_EQ(p.TextMatrix(6, ProfileList::Col::ExamID), QStringLiteral("DAT"));
    // An exam that is no profile returns false and leaves the rows already loaded alone.
    EXPECT_FALSE(chart::Load_ProfileList(QStringLiteral("CBC"), p));
    EXPECT_EQ(p.Rows(), 7);
}

// K, CXR and NA fill rows 1 to 3. The check stops at one message even though two members are on
// the list. Removal has to find both while the rows shift: once K is gone, NA stands in row 2. CXR
// belongs to no loaded profile and stays, and NA causes no untick call because it has no list
// line.
TEST_F(Profiles, MembersOnTheOrderListAreNamedOnceAndAllTakenOffWithTheirListLines)
{
    o.add(lineOf("LB", "K", QStringLiteral("lstListLaboratory"), 7));
    o.add(lineOf("XR", "CXR", QStringLiteral("lstListXray"), 1));
    o.add(lineOf("LB", "NA")); // from the request entry window: no list line
    chart::Load_ProfileList(QStringLiteral("ELEC"), p);

    EXPECT_TRUE(chart::Check_OrderInProfile(p, o, OrderCol::CODE));
    // An ASSERT, because last() is read next and needs a message to be there.
    ASSERT_EQ(messages->shown().size(), 1u);
    // Order-list rows first: K stands above NA.
    EXPECT_EQ(messages->last().text, QStringLiteral("The Exam POTASSIUM in the ORDER LIST is included in this Profile(ELECTROLYTES (NA, K, CL, IONIZED CA))"));
    EXPECT_EQ(messages->last().title, QStringLiteral("Message"));
    EXPECT_EQ(messages->last().icon, msg::Icon::Exclamation);

    chart::Remove_ProfileExamsFromOrder(p, o, OrderCol::CODE);
    ASSERT_EQ(o.Rows(), 2);
    EXPECT_EQ(o.TextMatrix(1, OrderCol::CODE), QStringLiteral("CXR"));
    EXPECT_EQ(unticked, QStringList{QStringLiteral("lstListLaboratory|line of K|7")});
}

TEST_F(Profiles, TheOnlyMemberLineIsBlankedUpToColumnFifteen)
{
    o.add(lineOf("LB", "CL", QStringLiteral("lstListLaboratory"), 3));
    chart::Load_ProfileList(QStringLiteral("ELEC"), p);
    chart::Remove_ProfileExamsFromOrder(p, o, OrderCol::CODE);
    EXPECT_TRUE(o.isEmpty());
    const QStringList c = cells(o, 1);
    // Entries 0 to 14 are columns 1 to 15. Columns 16 to 18 keep their old text in the blanked
    // row, which still counts as empty.
    EXPECT_EQ(c.mid(0, 15), QStringList(15, QString()));
    EXPECT_EQ(c.mid(15), QStringList({"LB-CL-16", "LB-CL-17", "LB-CL-18"}));
    EXPECT_EQ(unticked.size(), 1);
}

TEST_F(Profiles, AMemberOfAnOrderedProfileIsRefusedComparedAsGiven)
{
    chart::Load_ProfileList(QStringLiteral("TORC"), p);
    // Load_ProfileList trims its code but this check does not, so a trailing blank makes the exam
    // miss its profile without a message. Callers have to pass the code in the form in which it is
    // stored.
    EXPECT_FALSE(chart::Check_ExamInProfile(QStringLiteral("CMVM "), p)); // the code is not trimmed
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_TRUE(chart::Check_ExamInProfile(QStringLiteral("CMVM"), p));
    EXPECT_EQ(messages->last().text, QStringLiteral("This Exam CYTOMEGALOVIRUS IGM is included in this Profile(TORCH PANEL IGM)"));
    EXPECT_EQ(messages->last().icon, msg::Icon::Exclamation);
}

TEST_F(Profiles, RemovingAProfilesRowsKeepsTheOthersAndBlanksTheLastRow)
{
    chart::Load_ProfileList(QStringLiteral("ELEC"), p);
    chart::Load_ProfileList(QStringLiteral("BTYP"), p);
    chart::Remove_ProfileRows(QStringLiteral("CBC"), p); // not an ordered profile
    EXPECT_EQ(p.Rows(), 7);
    // The code is trimmed here. Four of the seven rows go, and the two BTYP rows move up to rows 1
    // and 2 under the headings.
    chart::Remove_ProfileRows(QStringLiteral(" ELEC "), p);
    ASSERT_EQ(p.Rows(), 3);
    EXPECT_EQ(p.TextMatrix(1, ProfileList::Col::ProfileID), QStringLiteral("BTYP"));
    // Taking off the last profile leaves the headings and one blank row, the same shape as a new
    // list.
    chart::Remove_ProfileRows(QStringLiteral("BTYP"), p);
    EXPECT_TRUE(p.isEmpty());
    EXPECT_EQ(p.Rows(), 2);
    // The next profile fills the blank row first.
    chart::Load_ProfileList(QStringLiteral("BTYP"), p);
    EXPECT_EQ(p.Rows(), 3);
    EXPECT_EQ(p.TextMatrix(1, ProfileList::Col::ExamID), QStringLiteral("ABO"));
}

// ---- The exam list line ------------------------------------------------------------------

TEST(ExamLine, LayoutsPutEveryPieceAtItsCharacters)
{
    namespace el = chart::examline;
    // The description fills characters 0 to 49, then come the department in two, the section in
    // three and the code right-aligned in four: 50 + 2 + 3 + 4 = 59. The readers depend on these
    // positions, so a change of any width has to be made on both sides.
    const QString lab = el::laboratory(QStringLiteral("CBC"), QStringLiteral("HEM"), QStringLiteral("12"));
    EXPECT_EQ(lab, QStringLiteral("Cbc") + QString(47, ' ') + QStringLiteral("LBHEM  12"));
    EXPECT_EQ(lab.size(), 59);
    // The standard line has one blank where the laboratory line has its section, so it is 50 + 2 +
    // 1 + 4 = 57 characters long.
    const QString xr = el::standard(QStringLiteral("CHEST PA"), QStringLiteral("XR"), QStringLiteral("1234"));
    EXPECT_EQ(xr, QStringLiteral("Chest pa") + QString(42, ' ') + QStringLiteral("XR 1234"));
    EXPECT_EQ(el::codeOf(xr), QStringLiteral("1234"));
    EXPECT_EQ(el::departmentOf(xr), QStringLiteral("XR"));

    struct Case {
        QString stored, description;
        int length; // of the standard line with a four-character code
    };
    const Case cases[] = {
        {QString(60, 'A'), QStringLiteral("A") + QString(44, 'a'), 57}, // cut to 45
        {QString(45, 'B'), QStringLiteral("B") + QString(44, 'b'), 57}, // 45: five blanks follow
        {QString(), QString(), 57},                                      // empty: fifty blanks
        {QStringLiteral(" CBC"), QStringLiteral("cbc"), 57},             // leading blank: all lower case
    };
    for (const Case& k : cases) {
        const QString l = el::standard(k.stored, QStringLiteral("US"), QStringLiteral("ABCD"));
        EXPECT_EQ(el::description(k.stored), k.description) << k.stored.toStdString();
        EXPECT_EQ(l.size(), k.length);
        // The department has to start at character 50 whatever the description's length, or
        // cutting the line by position would return the wrong piece.
        EXPECT_EQ(l.mid(50, 2), QStringLiteral("US"));
        EXPECT_EQ(el::descriptionOf(l), k.description);
    }

    // Codes of one to three characters are right-aligned; short sections padded.
    const QString seven = el::laboratory(QStringLiteral("K"), QStringLiteral("CM"), QStringLiteral("7"));
    // "CM" is padded to three characters and "7" to four, which together leave four blanks between
    // them. The readers strip that padding again.
    EXPECT_EQ(seven.mid(50), QStringLiteral("LBCM    7"));
    EXPECT_EQ(el::sectionOf(seven), QStringLiteral("CM"));
    EXPECT_EQ(el::laboratoryCodeOf(seven), QStringLiteral("7"));
    EXPECT_EQ(el::lastFour(seven), QStringLiteral("7"));

    // Here the name is trimmed but keeps its capitals, and thirty blanks follow it whatever its
    // length. The code therefore has no fixed position: it starts at character 46 here, but at 43
    // after a name of 13 letters, and must be read from the end.
    const QString other = el::otherDepartment(QStringLiteral(" Physical Therapy "), QStringLiteral("PT"));
    EXPECT_EQ(other, QStringLiteral("Physical Therapy") + QString(30, ' ') + QStringLiteral("PT"));
    EXPECT_EQ(el::otherDepartmentOf(other), QStringLiteral("PT"));

    // The code field has four characters and the section field three. A code of five, a blank code
    // or a section of four is therefore reported as one that the line cannot hold.
    EXPECT_FALSE(el::holdsCode(QStringLiteral("BLDCS")));
    EXPECT_FALSE(el::holdsCode(QStringLiteral("  ")));
    EXPECT_TRUE(el::holdsCode(QStringLiteral("CBC")));
    EXPECT_FALSE(el::holdsSection(QStringLiteral("HEMA")));
}

} // namespace
