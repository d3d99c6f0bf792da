// The embedded bodies behind exam requests.

#include "support/testhospital.h"

namespace {

// Shortens the procedure calls; the names passed in are plain Latin-1 text.
class OrdersProcedures : public TestHospital {
protected:
    db::Recordset call(const char* name, const QVariantList& args) { return conn().call(QLatin1String(name), args); }
};

// Looks up one exam's amount by department, rate class and code. The answer is either one amount
// or no row.
TEST_F(OrdersProcedures, ExamAmountByDepartmentAndRateClass)
{
    // Class B of this exam now has no rate, which must give no row and not an amount of 0.
    conn().execute(QStringLiteral("UPDATE BUILD_FILE..tbCoXrayExam SET RateB = NULL WHERE XrayexamID = 'CXR'"));
    struct Case {
        const char* dept;
        const char* letter;
        const char* code;
        double amount; // below 0: no row
    };
    // The same letter can be valid in one department and not in another: F is beyond the
    // laboratory's classes, while H still has a rate for CT. ' CRP ' and 'c ' show that blanks and
    // case do not matter.
    const Case cases[] = {
        {"LB", "A", " CRP ", 650}, {"LB", "c ", "CRP", 520}, {"LB", "F", "CRP", -1}, // laboratory: classes A to E
        {"XR", "A", "CXR", 550},   {"XR", "B", "CXR", -1},                             // no rate recorded
        {"US", "E", "CRAN", 1260}, {"LB", "A", "NOPE", -1},
        {"CT", "H", "CTCP", 7800}, {"NE", "A", "EEG", 3200}, {"PA", "I", "NEBS", -1}, // other departments: A to H
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.dept) + k.letter + k.code);
        db::Recordset r = call("STATION..Nurse_GetExamAmount", {QLatin1String(k.dept), QLatin1String(k.letter), QLatin1String(k.code)});
        if (k.amount < 0) {
            // An empty result is how the caller learns that there is no rate, so a zero amount
            // would be wrong here.
            EXPECT_TRUE(r.eof());
        } else {
            ASSERT_FALSE(r.eof());
            EXPECT_DOUBLE_EQ(r.number(QStringLiteral("Amount")), k.amount);
        }
    }
}

// Builds the table in two steps, first with rows that must not answer and then with two that may.
TEST_F(OrdersProcedures, OnlyAPendingRequestAnswersTheStatusCheck)
{
    // R and X are not pending, and the row without a status belongs to another department. None of
    // the three may answer for LB.
    conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (IDNum, ItemID, RevenueID, RequestDate, RecordStatus)"
                                  " VALUES ('2611004', 'CRP', 'LB', '2026-12-01 08:00:00', 'R'),"
                                  " ('2611004', 'CRP', 'LB', '2026-12-02 08:00:00', 'X'),"
                                  " ('2611004', 'CRP', 'XR', '2026-12-03 08:00:00', NULL)"));
    EXPECT_TRUE(call("STATION..Nurse_CheckExamStatus", {QStringLiteral("2611004"), QStringLiteral("CRP"), QStringLiteral("LB")}).eof());
    // An empty status and a null one both count as pending. The later of the two, 12/05 at 09:30,
    // must be the one returned.
    conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (IDNum, ItemID, RevenueID, RequestDate, RecordStatus)"
                                  " VALUES ('2611004', 'CRP', 'LB', '2026-12-04 08:00:00', ''), ('2611004', 'CRP', 'LB', '2026-12-05 09:30:00', NULL)"));
    db::Recordset r = call("STATION..Nurse_CheckExamStatus", {QStringLiteral(" 2611004 "), QStringLiteral("crp "), QStringLiteral("LB")});
    ASSERT_FALSE(r.eof());
    EXPECT_EQ(r.dateTime(QStringLiteral("Requestdate")), QDateTime(QDate(2026, 12, 5), QTime(9, 30)));
}

TEST_F(OrdersProcedures, OtherDepartmentCashBasisAndSpecimensWithoutEmptyCodes)
{
    db::Recordset ge = call("STATION..sp_Nurse_Check_OtherDept_If_CashBasis", {QStringLiteral("2611012"), QStringLiteral("GE")});
    ASSERT_FALSE(ge.eof());
    EXPECT_EQ(ge.integer(QStringLiteral("CashBasis")), 1);
    EXPECT_EQ(ge.text(QStringLiteral("Department")), QStringLiteral("GENETICS"));
    // The department exists but is not on cash basis here, which gives a row with 0. An unknown
    // department gives no row at all.
    EXPECT_EQ(call("STATION..sp_Nurse_Check_OtherDept_If_CashBasis", {QStringLiteral("2611001"), QStringLiteral("GE")})
                  .integer(QStringLiteral("CashBasis")),
              0);
    EXPECT_TRUE(call("STATION..sp_Nurse_Check_OtherDept_If_CashBasis", {QStringLiteral("2611001"), QStringLiteral("ZZ")}).eof());

    // A blank specimen code linked to CBC would add a second row to its list; the count of 1 below
    // shows that it is left out.
    conn().execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoSpecimen VALUES (' ', 'NOTHING')"));
    conn().execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoLabExamSpecimen VALUES ('CBC', ' ', 0)"));
    db::Recordset s = call("STATION..sp_Nurse_GetLabExam_Specimen", {QStringLiteral("GS")});
    QStringList codes;
    for (; !s.eof(); s.moveNext())
        codes << s.text(QStringLiteral("Code"));
    // The order of the codes is part of the check.
    EXPECT_EQ(codes, QStringList({"TRA", "CSF", "SWB"}));
    EXPECT_EQ(call("STATION..sp_Nurse_GetLabExam_Specimen", {QStringLiteral("CBC")}).recordCount(), 1);
}

} // namespace
