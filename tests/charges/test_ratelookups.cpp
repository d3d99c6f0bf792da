// The look-ups of the charge-entry windows: rate letters of services and
// doctors, AR codes, and the posted-today question.

#include "charges/ratelookups.h"
#include "support/testhospital.h"

using namespace charges;

namespace {

// Calls the look-up functions directly against the demo tables, changing single rows to reach the
// special cases. The rate letter comes from the patient's isSpecial value, the type passed in and
// the class of the room, and the doctors' rate look-up then takes such a letter. Missing rows
// mostly give an empty text, 0 or false, so callers can't tell them from blank data. The
// posted-today check is the one that talks to the user, and it depends on the fixed clock for what
// counts as today.
const QDateTime kNow(QDate(2026, 11, 20), QTime(10, 30, 15));

class RateLookups : public TestHospital {
protected:
    void SetUp() override
    {
        TestHospital::SetUp();
        db::ServerClock::setFixed(kNow);
    }
    void special(const char* adm, const QVariant& value)
    {
        // Admission numbers ending in B are out-patients and live in a table of their own. A table
        // name can't be a bound value, so it is put into the text.
        const QString table = QString::fromLatin1(adm).endsWith('B') ? QStringLiteral("tbOutPatient") : QStringLiteral("tbPatient");
        conn().nativeExecute(QStringLiteral("UPDATE PATIENT_DATA.%1 SET isSpecial = ? WHERE IDNum = ?").arg(table), {value, adm});
    }
};

TEST_F(RateLookups, PatientTypeGivesTheRateLetterOfServices)
{
    // NIC-05 is a class B room.
    const struct {
        const char* adm;
        QVariant isSpecial;
        const char* type;
        const char* letter;
    } rows[] = {
        {"2611001", 0, "I", "B"},          {"2611001", 0, "O", "A"},
        {"2611001", 0, "O ", "B"},         // the type is compared as passed
        {"2611001", 1, "I", "F"},          {"2611001", 9, "O", "F"},
        {"2611001", 4, "I", "B"},          {"2611001", QVariant(), "O", "B"},
        {"2611020B", 0, "O", "A"},         {"2611020B", 1, "O", "F"},
        {"9999999", 0, "I", "A"},          // no row
    };
    for (const auto& r : rows) {
        // There is no row to update for 9999999. An invalid variant in the table stands for NULL.
        if (QString::fromLatin1(r.adm) != QLatin1String("9999999"))
            special(r.adm, r.isSpecial.isValid() ? r.isSpecial : db::Null());
        EXPECT_EQ(Get_PatientType(QString::fromLatin1(r.adm), QString::fromLatin1(r.type), QStringLiteral("NIC-05")),
                  QString::fromLatin1(r.letter))
            << r.adm << " isSpecial " << r.isSpecial.toString().toStdString() << " type '" << r.type << "'";
    }
    // A room without a class gives no letter.
    special("2611001", 0);
    EXPECT_EQ(Get_PatientType(QStringLiteral("2611001"), QStringLiteral("I"), QStringLiteral("ER/OPD")), QString());
}

TEST_F(RateLookups, DoctorsRateClassAndRate)
{
    // An out-patient gets A even though the room is class B, and the trailing space doesn't
    // matter.
    EXPECT_EQ(DoctorRateClass(QStringLiteral("2611020B "), QStringLiteral("NIC-05")), QStringLiteral("A"));
    EXPECT_EQ(DoctorRateClass(QStringLiteral("2611001"), QStringLiteral("NIC-05")), QStringLiteral("B"));
    // Here a missing visit gives no letter, unlike Get_PatientType, which answers A for a missing
    // row.
    EXPECT_EQ(DoctorRateClass(QStringLiteral("2611021B"), QStringLiteral("NIC-05")), QString()); // unknown visit
    EXPECT_EQ(Get_DoctorRate(QStringLiteral("D002"), QStringLiteral("B")), 1260);
    // Without a rate class there is no rate to find, and the result is 0 rather than an error.
    EXPECT_EQ(Get_DoctorRate(QStringLiteral("D002"), QString()), 0);
    EXPECT_TRUE(Check_DoctorBill(QStringLiteral(" D001 ")));
    EXPECT_FALSE(Check_DoctorBill(QStringLiteral("D002")));
    // Fees of amount 0 or not in force do not count.
    conn().nativeExecute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoDoctorBill VALUES ('D006', 'VISIT', 0, 1), ('D006', 'OLD', 900, 0)"));
    EXPECT_FALSE(Check_DoctorBill(QStringLiteral("D006")));
}

TEST_F(RateLookups, ArCodeAndInventoryType)
{
    EXPECT_EQ(Get_ARCode(QStringLiteral("NS "), QStringLiteral("NIC"), QStringLiteral("1")), QStringLiteral("4130-01"));
    EXPECT_EQ(Get_ARCode(QStringLiteral("ZZ"), QStringLiteral("NIC"), QStringLiteral("1")), QString());
    // A row whose code is NULL must read the same as no row at all.
    conn().nativeExecute(QStringLiteral("UPDATE STATION.tbNurseARCode SET ARCode = NULL WHERE RevenueID = 'NS'"));
    EXPECT_EQ(Get_ARCode(QStringLiteral("NS"), QStringLiteral("NIC"), QStringLiteral("1")), QString());
    EXPECT_EQ(Get_InventoryType(QStringLiteral("41")), QStringLiteral("C"));
    EXPECT_EQ(Get_InventoryType(QStringLiteral("93")), QStringLiteral("P"));
    EXPECT_EQ(Get_InventoryType(QStringLiteral("999")), QString());
}

TEST_F(RateLookups, PostedTodayAsksWhetherToRepeat)
{
    conn().nativeExecute(QStringLiteral("INSERT INTO BILLING.tbBillDailyBill (IDNum, RevenueID, ItemID, Quantity, Amount, TransDate,"
                                        " Refnum, TransType, StationID) VALUES ('2611003', 'NS', '30102', 1, 450, ?, 'C77', 'D', 'NIC')"),
                         {QStringLiteral("2026-11-20 09:05:03")});
    const QString question = QStringLiteral("This Item has been POSTED TODAY AT 11/20/2026 9:05:03 AM! Do you wish to REPEAT it ?");
    // The answers are used in order: Yes for the first call, No for the second.
    messages->answer(msg::Answer::Yes).answer(msg::Answer::No);
    // True means that the charge should not go on: Yes to repeating gives false, No gives true.
    EXPECT_FALSE(Check_ItemPostedToday(QStringLiteral("2611003"), QStringLiteral("30102"), QStringLiteral("NS")));
    EXPECT_TRUE(Check_ItemPostedToday(QStringLiteral("2611003"), QStringLiteral("30102"), QStringLiteral("NS")));
    ASSERT_EQ(messages->shown().size(), 2u);
    EXPECT_EQ(messages->last().text, question);
    EXPECT_EQ(messages->last().title, QStringLiteral("Message "));
    EXPECT_EQ(messages->last().icon, msg::Icon::Critical);
    EXPECT_EQ(messages->last().buttons, msg::Buttons::YesNo);
    messages->clear();
    // An item not posted today gives false as well, but without a question.
    EXPECT_FALSE(Check_ItemPostedToday(QStringLiteral("2611003"), QStringLiteral("30101"), QStringLiteral("NS")));
    EXPECT_TRUE(messages->shown().empty());
}

} // namespace
