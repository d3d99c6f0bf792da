// The two procedures that prepare the station's census and discharge list.

#include "support/testhospital.h"

#include <QDateTime>

namespace {

// Each test inserts admissions, runs a procedure through the connection's call, and reads the
// table it filled with plain SQL. The fixture fixes one day and supplies the insert and the census
// lookup, so expected rows depend only on times and rooms given in the test. Station NIC is
// written into the inserts and read-back queries, so whatever station text a call passes, its rows
// must land under that code. The last test also makes the connection fail at chosen statements, to
// see what a broken run leaves behind.
class ReportProcedures : public TestHospital {
protected:
    // Census rows of one day: admission number -> kind.
    QMap<QString, QString> census(const QDate& day)
    {
        QMap<QString, QString> out;
        // The day is bound as text with a midnight time, so 7 March is looked up as 2026-03-07
        // 00:00:00.
        db::Recordset r = conn().native(QStringLiteral("SELECT IDNum, Kind FROM PATIENT_DATA.tbCensusByStation"
                                                       " WHERE StationID = 'NIC' AND CensusDate = ?"),
                                        {day.toString(QStringLiteral("yyyy-MM-dd 00:00:00"))});
        // The map keeps one kind per admission, so a duplicate row would vanish here; a test that
        // cares about duplicates has to count rows in the table itself.
        for (; !r.eof(); r.moveNext()) out.insert(r.text(QStringLiteral("IDNum")), r.text(QStringLiteral("Kind")));
        return out;
    }
    // An admission at the station, admitted and discharged at the given times.
    void admit(const QString& adm, const QDateTime& in, const QDateTime& out, const QString& room = QStringLiteral("NIC-02"))
    {
        // The patient row says station NIC whatever room is passed, so only the room can place an
        // admission elsewhere. An invalid discharge time is stored as NULL, meaning still
        // admitted.
        conn().native(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID, StationID,"
                                     " AttendingDr1, DcrResult, DcrDisposition) VALUES (?, '100245', ?, ?, ?, 'NIC', 'D002', '4', '4')"),
                      {adm, in.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                       out.isValid() ? QVariant(out.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) : QVariant(), room});
    }
    // The calls spell this date out as text in their own formats, so changing it means changing
    // those literals too.
    const QDate day{2026, 3, 7};
};

TEST_F(ReportProcedures, CensusCountsTheAdmissionsInTheStationsRoomsThatDay)
{
    // The times sit on the day's edges: midnight at its start counts as admitted that day,
    // 23:59:59 as discharged that day, and the next midnight falls outside it.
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
    // This run passes NICU and the first passed NIC with a trailing blank, yet both must write to
    // the same NIC rows. Otherwise the old REMAINING row would still be found below.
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
    // The arguments are swapped: the census takes the date first and the station second, so NIC
    // arrives where a date is expected.
    EXPECT_THROW(conn().call(QStringLiteral("PATIENT_DATA..sp_Adm_CensusByStation"), {QStringLiteral("NIC"), QStringLiteral("2026/03/07")}),
                 db::Error);
}

TEST_F(ReportProcedures, DischargeListHoldsTheStationsDischargesOfThatDayOnly)
{
    admit(QStringLiteral("T-OUT"), QDateTime(day.addDays(-2), QTime(8, 0)), QDateTime(day, QTime(14, 30)));
    admit(QStringLiteral("T-EARLIER"), QDateTime(day.addDays(-5), QTime(8, 0)), QDateTime(day.addDays(-1), QTime(14, 30)));
    // This procedure takes the station first, then the date as month/day/year. The run for 6 March
    // lists T-EARLIER, which the run for 7 March must remove; the census, by contrast, keeps its
    // other days.
    conn().call(QStringLiteral("STATION..Nurse_dischargeList"), {QStringLiteral("NIC"), QStringLiteral("03/06/2026")});
    conn().call(QStringLiteral("STATION..Nurse_dischargeList"), {QStringLiteral("NIC"), QStringLiteral("03/07/2026")});

    db::Recordset r = conn().native(QStringLiteral("SELECT * FROM STATION.tbNurseDischargeList WHERE StationID = 'NIC'"));
    ASSERT_EQ(r.recordCount(), 1) << "the earlier run's rows are replaced";
    EXPECT_EQ(r.text(QStringLiteral("IDNum")), QStringLiteral("T-OUT"));
    // The name, doctor, result and disposition are resolved from the codes that admit stores:
    // 100245, D002, 4 and 4.
    EXPECT_EQ(r.text(QStringLiteral("PatientName")), QStringLiteral("VILLANUEVA, BABY GIRL REYES"));
    EXPECT_EQ(r.text(QStringLiteral("Doctor")), QStringLiteral("DR. ELENA LACSON"));
    EXPECT_EQ(r.text(QStringLiteral("Result")), QStringLiteral("Died"));
    EXPECT_EQ(r.text(QStringLiteral("Disposition")), QStringLiteral("Autopsied"));
    EXPECT_EQ(r.dateTime(QStringLiteral("DcrDate")), QDateTime(day, QTime(14, 30)));
}

// Each preparation replaces its rows in one step: a failure at any of its
// statements leaves the rows prepared before, all of them; inside a caller's
// transaction it commits nothing of its own.
TEST_F(ReportProcedures, AFailedPreparationLeavesTheOldRows)
{
    admit(QStringLiteral("T-STAYS"), QDateTime(day.addDays(-3), QTime(8, 0)), QDateTime());
    admit(QStringLiteral("T-OUT"), QDateTime(day.addDays(-2), QTime(8, 0)), QDateTime(day, QTime(14, 30)));
    struct Preparation {
        const char* procedure;
        QVariantList values;
        const char* rows;
    } preparations[] = {
        {"PATIENT_DATA..sp_Adm_CensusByStation", {QStringLiteral("2026/03/07"), QStringLiteral("NIC")},
         "SELECT IDNum FROM PATIENT_DATA.tbCensusByStation WHERE StationID = 'NIC' ORDER BY IDNum"},
        {"STATION..Nurse_dischargeList", {QStringLiteral("NIC"), QStringLiteral("03/07/2026")},
         "SELECT IDNum FROM STATION.tbNurseDischargeList WHERE StationID = 'NIC' ORDER BY IDNum"},
    };
    // Both queries order by admission number, so two lists can be compared directly.
    auto rows = [&](const char* sql) {
        QStringList out;
        for (db::Recordset r = conn().native(QLatin1String(sql)); !r.eof(); r.moveNext()) out << r.text(QStringLiteral("IDNum"));
        return out;
    };
    for (const Preparation& p : preparations)
        conn().call(QLatin1String(p.procedure), p.values);
    // What a new preparation would add.
    admit(QStringLiteral("T-IN"), QDateTime(day, QTime(9, 0)), QDateTime(day, QTime(20, 0)));

    for (const Preparation& p : preparations) {
        const QStringList before = rows(p.rows);
        ASSERT_FALSE(before.isEmpty());
        int n = 1;
        // Each pass fails one statement later than the last, until a run completes. With five
        // statements, passes 1 to 5 throw and pass 6 succeeds.
        for (;; ++n) {
            const int start = conn().statementsRun();
            conn().failStatement(n);
            bool threw = false;
            try {
                conn().call(QLatin1String(p.procedure), p.values);
            } catch (const db::Error&) {
                threw = true;
            }
            // The fault is disarmed before the rows are read, since those reads run statements on
            // the same connection.
            conn().failStatement(0);
            if (!threw) {
                // Fewer statements than n shows that the run ended before reaching the fault, not
                // that an error was swallowed.
                EXPECT_LT(conn().statementsRun() - start, n);
                break;
            }
            EXPECT_EQ(rows(p.rows), before) << p.procedure << ", failure at statement " << n;
            EXPECT_FALSE(conn().inTransaction());
            // This bounds the otherwise endless loop; a procedure that still fails at its
            // twentieth statement ends the test.
            ASSERT_LT(n, 20);
        }
        EXPECT_GT(n, 3) << p.procedure << " failed at too few statements to have been tested";
        EXPECT_TRUE(rows(p.rows).contains(QStringLiteral("T-IN"))) << p.procedure;

        // Inside the caller's transaction: the caller's rollback takes it back.
        const QStringList after = rows(p.rows);
        // Removing the admission makes a new run's list differ from the stored one, so the
        // rollback has something visible to undo.
        conn().nativeExecute(QStringLiteral("DELETE FROM PATIENT_DATA.tbPatient WHERE IDNum = 'T-IN'"));
        {
            // No commit follows, so leaving the block rolls back the procedure's replacement and
            // T-IN is listed again.
            db::Transaction caller(conn());
            conn().call(QLatin1String(p.procedure), p.values);
            EXPECT_FALSE(rows(p.rows).contains(QStringLiteral("T-IN")));
        }
        EXPECT_EQ(rows(p.rows), after) << p.procedure;
        // The deletion was made outside that transaction and stands, so the admission is put back
        // for the next procedure's pass.
        admit(QStringLiteral("T-IN"), QDateTime(day, QTime(9, 0)), QDateTime(day, QTime(20, 0)));
    }
}

} // namespace
