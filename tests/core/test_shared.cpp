/*
 * Checks how core loads the hospital settings and the server date, and how it turns database
 * values into text. The settings tests change, rebuild or delete the table behind the settings
 * with SQL and then call Load_HospitalInfo, which fills the global HospitalSettings that the
 * expectations read, so the SQL has to come before the load it is meant to affect. One table of
 * column names and member pointers serves both the SQL that sets the flags and the loops that
 * check them. The last tests fix the server clock and pass single values to NullToText.
 */
#include "core/globals.h"
#include "core/shared.h"
#include "support/testhospital.h"

#include <algorithm>

namespace {

using core::HospitalSettings;
using core::HospitalSettingsRow;

// Every yes/no setting that a load resets (all of them but Bygeneric).
const std::pair<const char*, bool HospitalSettingsRow::*> kResetFlags[] = {
    {"IsNursePrint", &HospitalSettingsRow::IsNursePrint},
    {"IsLBDirectCharging", &HospitalSettingsRow::IsLBDirectCharging},
    {"IsXRDirectCharging", &HospitalSettingsRow::IsXRDirectCharging},
    {"IsUSDirectCharging", &HospitalSettingsRow::IsUSDirectCharging},
    {"IsCTDirectCharging", &HospitalSettingsRow::IsCTDirectCharging},
    {"IsHSDirectCharging", &HospitalSettingsRow::IsHSDirectCharging},
    {"IsShowAmount", &HospitalSettingsRow::IsShowAmount},
    {"IsPrintChargeSlip", &HospitalSettingsRow::IsPrintChargeSlip},
    {"IsCutoffClearance", &HospitalSettingsRow::IsCutoffClearance},
    {"IsValidateRoomTransfer", &HospitalSettingsRow::IsValidateRoomTransfer},
    {"IsAllowRoomTransferWithPendingRequest", &HospitalSettingsRow::IsAllowRoomTransferWithPendingRequest},
    {"ISAllowNICUPostChargesIfCashBasis", &HospitalSettingsRow::ISAllowNICUPostChargesIfCashBasis},
    {"IsAllowSupervisorCodeForCancellationOfCharges", &HospitalSettingsRow::IsAllowSupervisorCodeForCancellationOfCharges},
    {"IsAllowPostReturnMedicinesInNursery", &HospitalSettingsRow::IsAllowPostReturnMedicinesInNursery},
    {"IsAllowClinicalAssessmentWithoutValidation", &HospitalSettingsRow::IsAllowClinicalAssessmentWithoutValidation},
    {"IsAllowEntryOfReasonForCancellation", &HospitalSettingsRow::IsAllowEntryOfReasonForCancellation},
    {"IsAllowByPassClinicalDepartmentCashBasis", &HospitalSettingsRow::IsAllowByPassClinicalDepartmentCashBasis},
    {"isallowopenclosetank", &HospitalSettingsRow::isallowopenclosetank},
    {"isstat", &HospitalSettingsRow::isstat},
    {"AllowZeroOnHand", &HospitalSettingsRow::AllowZeroOnHand},
    {"islistcost", &HospitalSettingsRow::islistcost},
    {"isAllowEditAmount", &HospitalSettingsRow::isAllowEditAmount},
};

// Adds a helper for the flag columns to the hospital fixture; the connection and the settings row
// come from the base class.
class SharedProcedures : public TestHospital {
protected:
    // Writes the same value to every column in kResetFlags with a single Update. Bygeneric is not
    // in that table, so a test that needs it must set it separately.
    void setEveryFlag(int value)
    {
        QString sets;
        // The separator goes before each name but the first, giving "IsNursePrint = ?,
        // IsLBDirectCharging = ?" and so on.
        for (const auto& f : kResetFlags)
            sets += QStringLiteral("%1%2 = ?").arg(sets.isEmpty() ? "" : ", ", f.first);
        QVariantList values;
        // One value for each placeholder: both loops run over the same table, so the numbers still
        // match when a flag is added.
        for (size_t i = 0; i < std::size(kResetFlags); ++i) values << value;
        conn().execute(QStringLiteral("Update PATIENT_DATA..tbHospitalInfo set ") + sets, values);
    }
};

TEST_F(SharedProcedures, LoadCopiesEveryColumnOfTheRow)
{
    // The numbers all differ, so a setting filled from a neighbouring column would be noticed.
    conn().execute(QStringLiteral("Update PATIENT_DATA..tbHospitalInfo set Bygeneric = 1, PSIOxygenComputationType = 2,"
                                  " CashStatRate = 12.5, chargeStatRate = 7.25, ClientName = 'RKT', CutoffClearanceTime = ?"),
                   {QDateTime(QDate(2026, 12, 13), QTime(17, 30))});
    setEveryFlag(1);
    core::Load_HospitalInfo();
    // A reference to the global, not a copy: it would also show the values of a later load.
    const HospitalSettingsRow& s = HospitalSettings;
    // Company, the address, the phone number and the server name are not written above; these are
    // the values of the fixture's own row.
    EXPECT_EQ(s.Company, QStringLiteral("VELTRO TORVAN GENERAL HOSPITAL"));
    EXPECT_EQ(s.Address1, QStringLiteral("1200 Calder Avenue, Port Veltro"));
    EXPECT_EQ(s.PhoneNum, QStringLiteral("(045) 555-0142"));
    EXPECT_EQ(s.ClientName, QStringLiteral("RKT"));
    EXPECT_EQ(s.MTSServerName, QStringLiteral("APPSRV01"));
    EXPECT_TRUE(s.Bygeneric);
    for (const auto& f : kResetFlags)
        EXPECT_TRUE(s.*f.second) << f.first;
    EXPECT_EQ(s.PSIOxygenComputationType, 2);
    EXPECT_DOUBLE_EQ(s.CashStatRate, 12.5);
    EXPECT_DOUBLE_EQ(s.chargeStatRate, 7.25);
    EXPECT_EQ(s.CutoffClearanceTime, QDateTime(QDate(2026, 12, 13), QTime(17, 30)));

    // A later load reads the row afresh.
    setEveryFlag(0);
    // Every flag was true after the first load, so one that a second load failed to refresh would
    // still be true here.
    core::Load_HospitalInfo();
    for (const auto& f : kResetFlags)
        EXPECT_FALSE(HospitalSettings.*f.second) << f.first;

    // The cut-off time as it stands at each load: changed, the same again, gone.
    for (const QDateTime& cutoff : {QDateTime(QDate(2026, 12, 14), QTime(8, 0)), QDateTime(QDate(2026, 12, 14), QTime(8, 0, 1)),
                                    QDateTime(QDate(2026, 12, 14), QTime(8, 0, 1)), QDateTime()}) {
        // The four rounds store 8:00:00, then 8:00:01, the same again, and finally NULL. The step
        // of one second shows that seconds count, and the NULL must replace the time loaded before
        // with an invalid one.
        conn().execute(QStringLiteral("Update PATIENT_DATA..tbHospitalInfo set CutoffClearanceTime = ?"),
                       {cutoff.isValid() ? QVariant(cutoff) : QVariant()});
        core::Load_HospitalInfo();
        EXPECT_EQ(HospitalSettings.CutoffClearanceTime, cutoff) << cutoff.toString().toStdString();
        EXPECT_EQ(HospitalSettings.CutoffClearanceTime.isValid(), cutoff.isValid());
    }
}

// The row is read by where each setting stands; a table whose columns
// stand elsewhere (rebuilt, a column added before the others) is read by
// its names again.
TEST_F(SharedProcedures, LoadFollowsTheColumnsWhereverTheyStand)
{
    // These values are the opposite of, or differ from, those written after the rebuild, so a
    // setting left over from this first load cannot pass the later checks.
    conn().execute(QStringLiteral("Update PATIENT_DATA..tbHospitalInfo set IsShowAmount = 1, isstat = 0, CashStatRate = 3.5,"
                                  " ClientName = 'RKT'"));
    core::Load_HospitalInfo();
    ASSERT_TRUE(HospitalSettings.IsShowAmount);
    ASSERT_FALSE(HospitalSettings.isstat);

    // Takes the names from the table itself, so the rebuilt copy has every column the schema has.
    QStringList columns = conn().query(QStringLiteral("Select * from PATIENT_DATA..tbHospitalInfo")).columns();
    // Together with the extra column put in front, this moves the column at index i of n to index
    // n - i: the first becomes the last, and the last moves to index 1.
    std::reverse(columns.begin(), columns.end());
    QStringList quoted;
    for (const QString& c : columns)
        quoted << QLatin1Char('"') + c + QLatin1Char('"');
    // Copies the row along with the columns, so settings not updated afterwards, such as Company,
    // keep their values.
    conn().nativeExecute(QStringLiteral("CREATE TABLE PATIENT_DATA.tbHospitalInfoRebuilt AS SELECT 7 AS Added, ")
                         + quoted.join(QStringLiteral(", ")) + QStringLiteral(" FROM PATIENT_DATA.tbHospitalInfo"));
    // Has to go before the rename, which takes over its name.
    conn().nativeExecute(QStringLiteral("DROP TABLE PATIENT_DATA.tbHospitalInfo"));
    conn().nativeExecute(QStringLiteral("ALTER TABLE PATIENT_DATA.tbHospitalInfoRebuilt RENAME TO PATIENT_DATA_tbHospitalInfo"));
    conn().execute(QStringLiteral("Update PATIENT_DATA..tbHospitalInfo set IsShowAmount = 0, isstat = 1, CashStatRate = 4.25,"
                                  " ClientName = 'DWNF'"));

    // The first load since the columns moved. Positions remembered from the load above no longer
    // fit here.
    core::Load_HospitalInfo();
    const HospitalSettingsRow& s = HospitalSettings;
    EXPECT_FALSE(s.IsShowAmount);
    EXPECT_TRUE(s.isstat);
    EXPECT_DOUBLE_EQ(s.CashStatRate, 4.25);
    EXPECT_EQ(s.ClientName, QStringLiteral("DWNF"));
    // Not updated since the rebuild, so it also shows that a plain text column is found at its new
    // place.
    EXPECT_EQ(s.Company, QStringLiteral("VELTRO TORVAN GENERAL HOSPITAL"));

    // A setting whose column is gone fails as a read by its name does.
    conn().nativeExecute(QStringLiteral("ALTER TABLE PATIENT_DATA.tbHospitalInfo DROP COLUMN isstat"));
    // A missing column must raise an error, not quietly leave isstat at false or at its last
    // value.
    EXPECT_THROW(core::Load_HospitalInfo(), db::Error);
}

TEST_F(SharedProcedures, LoadWithoutARowResetsTheFlagsButKeepsBygenericTextsAndRates)
{
    // Neither value is the default, so the checks below can tell a kept value from a reset one.
    conn().execute(QStringLiteral("Update PATIENT_DATA..tbHospitalInfo set Bygeneric = 1, PSIOxygenComputationType = 3"));
    setEveryFlag(1);
    core::Load_HospitalInfo();
    // A copy, because the next load changes the global and the comparison needs the values from
    // before it.
    const HospitalSettingsRow loaded = HospitalSettings;
    ASSERT_TRUE(loaded.Bygeneric);
    ASSERT_TRUE(loaded.isstat);

    conn().execute(QStringLiteral("Delete PATIENT_DATA..tbHospitalInfo"));
    core::Load_HospitalInfo();
    const HospitalSettingsRow& s = HospitalSettings;
    EXPECT_TRUE(s.Bygeneric);
    for (const auto& f : kResetFlags)
        EXPECT_FALSE(s.*f.second) << f.first;
    // This number is reset along with the flags, from 3 to 0, while the rates further down stay as
    // loaded.
    EXPECT_EQ(s.PSIOxygenComputationType, 0);
    EXPECT_EQ(s.Company, loaded.Company);
    EXPECT_EQ(s.Address1, loaded.Address1);
    EXPECT_EQ(s.PhoneNum, loaded.PhoneNum);
    EXPECT_EQ(s.ClientName, loaded.ClientName);
    EXPECT_EQ(s.MTSServerName, loaded.MTSServerName);
    EXPECT_EQ(s.CutoffClearanceTime, loaded.CutoffClearanceTime);
    EXPECT_DOUBLE_EQ(s.CashStatRate, loaded.CashStatRate);
    EXPECT_DOUBLE_EQ(s.chargeStatRate, loaded.chargeStatRate);
}

TEST_F(SharedProcedures, FirstLoadWithoutARowLeavesEverythingEmpty)
{
    conn().execute(QStringLiteral("Delete PATIENT_DATA..tbHospitalInfo"));
    // Without a row a load leaves texts, rates and Bygeneric as they were, so this test holds only
    // if HospitalSettings is still empty when it starts.
    core::Load_HospitalInfo();
    EXPECT_TRUE(HospitalSettings.Company.isEmpty());
    EXPECT_FALSE(HospitalSettings.Bygeneric);
    EXPECT_FALSE(HospitalSettings.CutoffClearanceTime.isValid());
    EXPECT_EQ(HospitalSettings.CashStatRate, 0);
}

TEST_F(SharedProcedures, ServerDateIsTheServersClock)
{
    const QDateTime server(QDate(2031, 2, 3), QTime(4, 5, 6));
    db::ServerClock::setFixed(server);
    core::Get_ServerDate();
    EXPECT_EQ(core::ServerDate, server);
    // 90 seconds on is 04:06:36. The second call must read the clock again and not keep the first
    // result.
    db::ServerClock::setFixed(server.addSecs(90));
    core::Get_ServerDate();
    EXPECT_EQ(core::ServerDate, server.addSecs(90));
}

TEST_F(SharedProcedures, NullToText)
{
    db::Recordset r = conn().query(QStringLiteral("select NULL as a, '' as b, 42 as c, 2.5 as d, 'x' as e"));
    // A database NULL becomes one blank, while an empty string stays empty, so the two can still
    // be told apart in the text.
    EXPECT_EQ(core::NullToText(r.field(QStringLiteral("a"))), QStringLiteral(" "));
    EXPECT_EQ(core::NullToText(r.field(QStringLiteral("b"))), QString());
    EXPECT_EQ(core::NullToText(r.field(QStringLiteral("c"))), QStringLiteral("42"));
    EXPECT_EQ(core::NullToText(r.field(QStringLiteral("d"))), QStringLiteral("2.5"));
    EXPECT_EQ(core::NullToText(r.field(QStringLiteral("e"))), QStringLiteral("x"));
    // An invalid QVariant does not count as a database NULL: it gives an empty text, whereas
    // db::Null() gives the blank.
    EXPECT_EQ(core::NullToText(QVariant()), QString());
    EXPECT_EQ(core::NullToText(db::Null()), QStringLiteral(" "));
    // Month, day and hour have no leading zero and the clock runs to twelve: 14:05:09 becomes
    // 2:05:09 PM.
    EXPECT_EQ(core::NullToText(QDateTime(QDate(2024, 3, 7), QTime(14, 5, 9))), QStringLiteral("3/7/2024 2:05:09 PM"));
}

} // namespace
