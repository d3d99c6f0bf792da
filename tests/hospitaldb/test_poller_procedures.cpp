// What the main window's pollers ask the hospital: which rows each question
// returns.

#include "support/testhospital.h"

#include <QDateTime>

namespace {

const QDateTime kNow(QDate(2026, 11, 20), QTime(10, 30, 15));

QString at(const QDateTime& d) { return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

class PollerProcedures : public TestHospital {
protected:
    void SetUp() override
    {
        TestHospital::SetUp();
        db::ServerClock::setFixed(kNow);
        for (const char* t : {"BILLING.tbBillClaimSlip", "STATION.tbNurseDischargeNotice", "STATION.tbNurseDischargeSheet",
                              "STATION.tbNurseCommunicationFile"})
            conn().nativeExecute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    }
    void slip(const char* adm, const QVariant& nurse, const char* station = "NIC")
    {
        conn().nativeExecute(QStringLiteral("INSERT INTO BILLING.tbBillClaimSlip (IDNum, NurseID, StationID) VALUES (?, ?, ?)"),
                             {adm, nurse, station});
    }
    void notice(const char* adm, const char* status, const QVariant& goodUpTo = QVariant(), const char* station = "NIC")
    {
        conn().nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseDischargeNotice (IDNum, RecordStatus, StationID, Noticedate,"
                                            " GoodUpTo) VALUES (?, ?, ?, ?, ?)"),
                             {adm, status, station, at(kNow.addSecs(-7200)), goodUpTo});
    }
    void discharge(const char* adm, const QDateTime& when)
    {
        conn().nativeExecute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET DcrDate = ? WHERE IDNum = ?"), {at(when), adm});
    }
    QStringList column(db::Recordset r, const QString& name)
    {
        QStringList out;
        for (r.moveFirst(); !r.eof(); r.moveNext()) out << r.text(name);
        return out;
    }
};

TEST_F(PollerProcedures, ClaimSlipsNotYetPrintedOnePerAdmission)
{
    slip("2611003", QString());
    slip("2611003", QVariant());      // the same admission twice
    slip("2611005", QStringLiteral("  "));
    slip("2611004", QStringLiteral("N01")); // printed
    slip("2611006", QVariant(), "PED");      // another station
    db::Recordset r = conn().call(QStringLiteral("Station..sp_Nurse_Get_Patient_ClaimSlip"), {QStringLiteral("NIC ")});
    EXPECT_EQ(r.columns().first(), QStringLiteral("IDNum"));
    EXPECT_EQ(column(r, QStringLiteral("IDNum")), (QStringList{"2611003", "2611005"}));
    EXPECT_EQ(r.text(QStringLiteral("Patient Name")), QStringLiteral("MARQUEZ, JOHN PAUL LIM"));
    EXPECT_EQ(r.text(QStringLiteral("RoomID")), QStringLiteral("NIC-03"));

    conn().nativeExecute(QStringLiteral("UPDATE BILLING.tbBillClaimSlip SET NurseID = 'N02'"));
    EXPECT_TRUE(conn().call(QStringLiteral("Station..sp_Nurse_Get_Patient_ClaimSlip"), {QStringLiteral("NIC")}).eof());
}

TEST_F(PollerProcedures, ReadyForDischargeEarliestGoodUpToFirst)
{
    notice("2611001", "P", at(kNow.addSecs(-600)));
    notice("2611002", "P", at(kNow.addSecs(-3600)));
    notice("2611003", "F", at(kNow.addSecs(-7200)));   // billing has not processed it
    notice("2611004", "P ", at(kNow.addSecs(-7200)));  // stored with a blank: still 'P'
    notice("2611005", "P", at(kNow.addSecs(-9000)));
    discharge("2611005", kNow.addSecs(-60));            // already discharged
    notice("2611006", "P", at(kNow.addSecs(-9000)), "PED");
    db::Recordset r = conn().call(QStringLiteral("Station..sp_Nurse_Get_Patient_ForDischarge"), {QStringLiteral("NIC")});
    EXPECT_EQ(r.columns(), (QStringList{"StationID", "IDNum", "HospNum", "Patient Name", "Noticedate", "Good Up To",
                                        "Admission Date", "RoomID", "DoctorID"}));
    EXPECT_EQ(column(r, QStringLiteral("IDNum")), (QStringList{"2611004", "2611002", "2611001"}));
    EXPECT_EQ(r.field(QStringLiteral("Good Up To")).typeId(), QMetaType::QDateTime);
    EXPECT_EQ(r.dateTime(QStringLiteral("Good Up To")), kNow.addSecs(-7200));
    EXPECT_EQ(r.text(QStringLiteral("DoctorID")), QStringLiteral("D003"));
}

TEST_F(PollerProcedures, DischargeSheetsDueForNoticesAndTodaysDischarges)
{
    notice("2611001", "P");
    notice("2611002", "Y");
    notice("2611003", "F");                        // not yet with billing's answer
    notice("2611004", "Y");
    conn().nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseDischargeSheet (TransNum, IDNum) VALUES (1, '2611004')"));
    discharge("2611006", QDateTime(kNow.date(), QTime(0, 0)));     // today, first second
    discharge("2611007", QDateTime(kNow.date(), QTime(0, 0)).addSecs(-1)); // yesterday
    for (const char* ward : {"NICU", "ICU", "NIC"}) {
        db::Recordset r = conn().call(QStringLiteral("Station..sp_Nurse_Get_Patient_ForDischargeInstructions_MedicationSheet"),
                                      {QString::fromLatin1(ward)});
        EXPECT_EQ(column(r, QStringLiteral("IDNum")), (QStringList{"2611001", "2611002", "2611006"})) << ward;
        EXPECT_EQ(r.columns().at(4), QStringLiteral("Discharge Date"));
    }
}

TEST_F(PollerProcedures, NoticeCountIsAlwaysOneRow)
{
    auto count = [&] {
        db::Recordset r = conn().call(QStringLiteral("STATION..spNICU_LoadDischargeNoticeCount"));
        EXPECT_EQ(r.recordCount(), 1);
        return r.integer(QStringLiteral("RecCount"));
    };
    EXPECT_EQ(count(), 0);
    notice("2611001", "F");
    notice("2611002", "P");
    notice("2611003", "Y", QVariant(), "PED");
    EXPECT_EQ(count(), 2);
    conn().nativeExecute(QStringLiteral("UPDATE STATION.tbNurseDischargeNotice SET ClearDate = ? WHERE IDNum = '2611001'"), {at(kNow)});
    EXPECT_EQ(count(), 1);
    conn().nativeExecute(QStringLiteral("UPDATE STATION.tbNurseDischargeNotice SET RecordStatus = 'R' WHERE IDNum = '2611002'"));
    EXPECT_EQ(count(), 0);
}

TEST_F(PollerProcedures, ResultsToPrintAreVerifiedAndUnprinted)
{
    auto line = [&](const char* dept, const QVariant& resulted, const QVariant& printed, const char* station = "NIC") {
        conn().nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseCommunicationFile (IDNum, RevenueID, StationID, RecordStatus,"
                                            " ResultDate, PrintDate) VALUES ('2611001', ?, ?, 'X', ?, ?)"),
                             {dept, station, resulted, printed});
    };
    auto rows = [&] {
        return conn().call(QStringLiteral("Station..sp_Nurse_Get_ResultsAutoPrint"), {QStringLiteral("NIC")}).recordCount();
    };
    line("LB", QVariant(), QVariant());              // not verified yet
    line("XR", at(kNow), at(kNow));                  // printed
    line("PH", at(kNow), QVariant());                // no result to print
    line("CT", at(kNow), QVariant(), "PED");         // another station
    EXPECT_EQ(rows(), 0);
    line("US", at(kNow), QVariant());
    EXPECT_EQ(rows(), 1);
}

} // namespace

// The count runs every few seconds at the station: it reads the notices not
// yet cleared through their own index, not the station's years of cleared
// ones (the statement as the count sends it).
TEST_F(PollerProcedures, NoticeCountReadsOnlyTheUnclearedNotices)
{
    db::Recordset r = conn().native(QStringLiteral(
        "EXPLAIN QUERY PLAN SELECT COUNT(*) AS RecCount FROM STATION.tbNurseDischargeNotice n"
        " JOIN PATIENT_DATA.tbPatient p ON p.IDNum = n.IDNum"
        " WHERE n.StationID = ? AND n.ClearDate IS NULL AND IFNULL(n.RecordStatus, '') <> 'R'"
        " AND p.DcrDate IS NULL"),
        {QStringLiteral("NIC")});
    QStringList plan;
    for (; !r.eof(); r.moveNext())
        plan << r.text(QStringLiteral("detail"));
    EXPECT_TRUE(plan.join('\n').contains(QStringLiteral("ixDischargeNoticeUncleared"))) << plan.join('\n').toStdString();
}
