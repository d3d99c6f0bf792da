// The two procedures that prepare the station's census and discharge list.

#include "support/testhospital.h"

#include <QDateTime>

namespace {

class ReportProcedures : public TestHospital {
protected:
    // Census rows of one day: admission number -> kind.
    QMap<QString, QString> census(const QDate& day)
    {
        QMap<QString, QString> out;
        db::Recordset r = conn().native(QStringLiteral("SELECT IDNum, Kind FROM PATIENT_DATA.tbCensusByStation"
                                                       " WHERE StationID = 'NIC' AND CensusDate = ?"),
                                        {day.toString(QStringLiteral("yyyy-MM-dd 00:00:00"))});
        for (; !r.eof(); r.moveNext()) out.insert(r.text(QStringLiteral("IDNum")), r.text(QStringLiteral("Kind")));
        return out;
    }
    // An admission at the station, admitted and discharged at the given times.
    void admit(const QString& adm, const QDateTime& in, const QDateTime& out, const QString& room = QStringLiteral("NIC-02"))
    {
        conn().native(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID, StationID,"
                                     " AttendingDr1, DcrResult, DcrDisposition) VALUES (?, '100245', ?, ?, ?, 'NIC', 'D002', '4', '4')"),
                      {adm, in.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                       out.isValid() ? QVariant(out.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) : QVariant(), room});
    }
    const QDate day{2026, 3, 7};
};

TEST_F(ReportProcedures, CensusCountsTheAdmissionsInTheStationsRoomsThatDay)
{
    admit(QStringLiteral("T-BEFORE"), QDateTime(day.addDays(-3), QTime(8, 0)), QDateTime(day.addDays(-1), QTime(9, 0)));
    admit(QStringLiteral("T-STAYS"), QDateTime(day.addDays(-3), QTime(8, 0)), QDateTime());
    admit(QStringLiteral("T-IN"), QDateTime(day, QTime(0, 0)), QDateTime());
    admit(QStringLiteral("T-OUT"), QDateTime(day.addDays(-2), QTime(8, 0)), QDateTime(day, QTime(23, 59, 59)));
    admit(QStringLiteral("T-LATER"), QDateTime(day.addDays(1), QTime(0, 0)), QDateTime());
    admit(QStringLiteral("T-WARD"), QDateTime(day.addDays(-1), QTime(8, 0)), QDateTime(), QStringLiteral("PED-201"));

    conn().call(QStringLiteral("PATIENT_DATA..sp_Adm_CensusByStation"), {QStringLiteral("2026/03/07"), QStringLiteral("NIC ")});
    QMap<QString, QString> rows = census(day);
    EXPECT_FALSE(rows.contains(QStringLiteral("T-BEFORE")));
    EXPECT_FALSE(rows.contains(QStringLiteral("T-LATER")));
    EXPECT_FALSE(rows.contains(QStringLiteral("T-WARD"))) << "a room of another station";
    EXPECT_EQ(rows.value(QStringLiteral("T-STAYS")), QStringLiteral("REMAINING"));
    EXPECT_EQ(rows.value(QStringLiteral("T-IN")), QStringLiteral("ADMITTED"));
    EXPECT_EQ(rows.value(QStringLiteral("T-OUT")), QStringLiteral("DISCHARGED"));

    // Run again after a discharge: the day's rows are replaced, not added to.
    conn().native(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET DcrDate = '2026-03-07 10:00:00' WHERE IDNum = 'T-STAYS'"));
    conn().call(QStringLiteral("PATIENT_DATA..sp_Adm_CensusByStation"), {QStringLiteral("2026/03/07"), QStringLiteral("NICU")});
    rows = census(day);
    EXPECT_EQ(rows.value(QStringLiteral("T-STAYS")), QStringLiteral("DISCHARGED"));
    EXPECT_EQ(conn().native(QStringLiteral("SELECT COUNT(*) AS n FROM PATIENT_DATA.tbCensusByStation WHERE IDNum = 'T-STAYS'"))
                  .integer(QStringLiteral("n")),
              1);
}

TEST_F(ReportProcedures, CensusKeepsOtherDaysAndRefusesANonDate)
{
    admit(QStringLiteral("T-STAYS"), QDateTime(day.addDays(-3), QTime(8, 0)), QDateTime());
    conn().call(QStringLiteral("PATIENT_DATA..sp_Adm_CensusByStation"), {QStringLiteral("2026/03/06"), QStringLiteral("NIC")});
    conn().call(QStringLiteral("PATIENT_DATA..sp_Adm_CensusByStation"), {QStringLiteral("2026/03/07"), QStringLiteral("NIC")});
    EXPECT_TRUE(census(day.addDays(-1)).contains(QStringLiteral("T-STAYS")));
    EXPECT_TRUE(census(day).contains(QStringLiteral("T-STAYS")));
    EXPECT_THROW(conn().call(QStringLiteral("PATIENT_DATA..sp_Adm_CensusByStation"), {QStringLiteral("NIC"), QStringLiteral("2026/03/07")}),
                 db::Error);
}

TEST_F(ReportProcedures, DischargeListHoldsTheStationsDischargesOfThatDayOnly)
{
    admit(QStringLiteral("T-OUT"), QDateTime(day.addDays(-2), QTime(8, 0)), QDateTime(day, QTime(14, 30)));
    admit(QStringLiteral("T-EARLIER"), QDateTime(day.addDays(-5), QTime(8, 0)), QDateTime(day.addDays(-1), QTime(14, 30)));
    conn().call(QStringLiteral("STATION..Nurse_dischargeList"), {QStringLiteral("NIC"), QStringLiteral("03/06/2026")});
    conn().call(QStringLiteral("STATION..Nurse_dischargeList"), {QStringLiteral("NIC"), QStringLiteral("03/07/2026")});

    db::Recordset r = conn().native(QStringLiteral("SELECT * FROM STATION.tbNurseDischargeList WHERE StationID = 'NIC'"));
    ASSERT_EQ(r.recordCount(), 1) << "the earlier run's rows are replaced";
    EXPECT_EQ(r.text(QStringLiteral("IDNum")), QStringLiteral("T-OUT"));
    EXPECT_EQ(r.text(QStringLiteral("PatientName")), QStringLiteral("VILLANUEVA, BABY GIRL REYES"));
    EXPECT_EQ(r.text(QStringLiteral("Doctor")), QStringLiteral("DR. ELENA LACSON"));
    EXPECT_EQ(r.text(QStringLiteral("Result")), QStringLiteral("Died"));
    EXPECT_EQ(r.text(QStringLiteral("Disposition")), QStringLiteral("Autopsied"));
    EXPECT_EQ(r.dateTime(QStringLiteral("DcrDate")), QDateTime(day, QTime(14, 30)));
}

} // namespace
