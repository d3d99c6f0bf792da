// What the main window's pollers ask the hospital: which rows each question
// returns.

#include "hospitaldb/hospitaldb.h"
#include "hospitaldb/procedures.h"
#include "support/testhospital.h"

#include <QDateTime>
#include <QTemporaryDir>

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

// The sheets due are read through the engine's list of notices waiting for
// their sheet; whatever is written to the notices and the sheets, the rows
// are the ones the notices and the sheets themselves give (read here without
// the list), column for column, and the list holds exactly those notices.
TEST_F(PollerProcedures, DischargeSheetsDueFollowEveryChangeOfNoticesAndSheets)
{
    auto dump = [](const db::Recordset& r) {
        QStringList out{r.columns().join('|')};
        for (int i = 0; i < r.recordCount(); ++i) {
            QStringList row;
            for (int k = 0; k < r.columnCount(); ++k) {
                const QVariant v = r.value(i, k);
                row << (v.isNull() ? QStringLiteral("<null>") : QString::fromLatin1(v.typeName()) + ':' + v.toString());
            }
            out << row.join('|');
        }
        return out.join('\n').toStdString();
    };
    auto byTheTables = [&](const QString& ward) {
        const QString station = hospitaldb::stationOf(conn(), ward);
        const QDate today = db::ServerClock::now().date();
        return conn().native(
            QStringLiteral(
                "SELECT p.StationID, p.IDNum, p.HospNum, %1 AS \"Patient Name\", p.DcrDate AS \"Discharge Date\","
                " n.Noticedate, p.AdmDate AS \"Admission Date\", p.RoomID, p.AttendingDr1 AS DoctorID"
                " FROM (SELECT a.IDNum FROM STATION.tbNurseDischargeNotice a"
                "       WHERE a.StationID = ? AND a.RecordStatus IN ('P', 'Y')"
                "       AND NOT EXISTS (SELECT 1 FROM STATION.tbNurseDischargeSheet x WHERE x.IDNum = a.IDNum)"
                "       UNION SELECT b.IDNum FROM PATIENT_DATA.tbPatient b"
                "       WHERE b.StationID = ? AND b.DcrDate >= ? AND b.DcrDate < ?"
                "       AND NOT EXISTS (SELECT 1 FROM STATION.tbNurseDischargeSheet x WHERE x.IDNum = b.IDNum)) d"
                " JOIN PATIENT_DATA.tbPatient p ON p.IDNum = d.IDNum"
                " LEFT JOIN STATION.tbNurseDischargeNotice n ON n.IDNum = d.IDNum"
                " LEFT JOIN PATIENT_DATA.tbMaster m ON m.HospNum = p.HospNum"
                " ORDER BY p.IDNum")
                .arg(hospitaldb::personNameSql("m")),
            {station, station, hospitaldb::dayStart(today), hospitaldb::dayStart(today.addDays(1))});
    };
    auto listed = [&](const char* sql) {
        QStringList out;
        for (db::Recordset r = conn().native(QLatin1String(sql)); !r.eof(); r.moveNext())
            out << r.text(0) + '|' + r.text(1);
        return out.join(' ').toStdString();
    };
    const QString sheet = QStringLiteral("INSERT INTO STATION.tbNurseDischargeSheet (TransNum, IDNum) VALUES (9, ?)");
    const struct {
        const char* what;
        QString sql;
        QVariantList values;
    } changes[] = {
        {"notice at P", "INSERT INTO STATION.tbNurseDischargeNotice (IDNum, RecordStatus, StationID, Noticedate)"
                        " VALUES ('2611001', 'P', 'NIC', '2026-11-20 08:00:00')", {}},
        {"notice at Y", "INSERT INTO STATION.tbNurseDischargeNotice (IDNum, RecordStatus, StationID) VALUES ('2611002', 'Y', 'NIC')", {}},
        {"notice at R", "INSERT INTO STATION.tbNurseDischargeNotice (IDNum, RecordStatus, StationID) VALUES ('2611003', 'R', 'NIC')", {}},
        {"notice with billing", "INSERT INTO STATION.tbNurseDischargeNotice (IDNum, RecordStatus, StationID) VALUES ('2611004', 'F', 'NIC')", {}},
        {"notice of another station", "INSERT INTO STATION.tbNurseDischargeNotice (IDNum, RecordStatus, StationID)"
                                      " VALUES ('2611005', 'P', 'PED')", {}},
        {"R back to P", "UPDATE STATION.tbNurseDischargeNotice SET RecordStatus = 'P' WHERE IDNum = '2611003'", {}},
        {"P to R", "UPDATE STATION.tbNurseDischargeNotice SET RecordStatus = 'R' WHERE IDNum = '2611001'", {}},
        {"F to y with a blank", "UPDATE STATION.tbNurseDischargeNotice SET RecordStatus = 'y ' WHERE IDNum = '2611004'", {}},
        {"notice cleared", "UPDATE STATION.tbNurseDischargeNotice SET ClearDate = '2026-11-20 09:00:00'", {}},
        {"sheet written", sheet, {QStringLiteral("2611002")}},
        {"sheet written again over itself", "INSERT OR REPLACE INTO STATION.tbNurseDischargeSheet (TransNum, IDNum) VALUES (10, '2611002')", {}},
        {"sheet deleted", "DELETE FROM STATION.tbNurseDischargeSheet WHERE IDNum = '2611002'", {}},
        {"sheet of a number with a blank", sheet, {QStringLiteral("2611004 ")}},
        {"sheet moved to another admission", "UPDATE STATION.tbNurseDischargeSheet SET IDNum = '2611003' WHERE IDNum = '2611004'", {}},
        {"notice moved to the station", "UPDATE STATION.tbNurseDischargeNotice SET StationID = 'NIC' WHERE IDNum = '2611005'", {}},
        {"notice moved away", "UPDATE STATION.tbNurseDischargeNotice SET StationID = 'PED' WHERE IDNum = '2611002'", {}},
        {"notice of another admission", "UPDATE STATION.tbNurseDischargeNotice SET IDNum = '2611006' WHERE IDNum = '2611003'", {}},
        {"notice replaced", "INSERT OR REPLACE INTO STATION.tbNurseDischargeNotice (IDNum, RecordStatus, StationID)"
                            " VALUES ('2611001', 'Y', 'NIC')", {}},
        {"notice replaced by a move", "UPDATE OR REPLACE STATION.tbNurseDischargeNotice SET IDNum = '2611001' WHERE IDNum = '2611005'", {}},
        {"discharged today", "UPDATE PATIENT_DATA.tbPatient SET DcrDate = '2026-11-20 00:00:00' WHERE IDNum = '2611007'", {}},
        {"discharged yesterday", "UPDATE PATIENT_DATA.tbPatient SET DcrDate = '2026-11-19 23:59:59' WHERE IDNum = '2611002'", {}},
        {"sheet of today's discharge", sheet, {QStringLiteral("2611007")}},
        {"notice deleted", "DELETE FROM STATION.tbNurseDischargeNotice WHERE IDNum = '2611004'", {}},
        {"notice of a discharged admission", "INSERT INTO STATION.tbNurseDischargeNotice (IDNum, RecordStatus, StationID)"
                                             " VALUES ('2611007', 'P', 'NIC')", {}},
        {"every sheet deleted", "DELETE FROM STATION.tbNurseDischargeSheet", {}},
        {"every notice at P", "UPDATE STATION.tbNurseDischargeNotice SET RecordStatus = 'P'", {}},
        {"every notice deleted", "DELETE FROM STATION.tbNurseDischargeNotice", {}},
    };
    int rowsSeen = 0;
    for (const auto& change : changes) {
        conn().nativeExecute(change.sql, change.values);
        for (const char* ward : {"NICU", "ICU", "NIC", "PED"}) {
            const db::Recordset byNotices = byTheTables(QString::fromLatin1(ward));
            EXPECT_EQ(dump(conn().call(QStringLiteral("Station..sp_Nurse_Get_Patient_ForDischargeInstructions_MedicationSheet"),
                                       {QString::fromLatin1(ward)})),
                      dump(byNotices))
                << change.what << ", " << ward;
            rowsSeen += byNotices.recordCount();
        }
        EXPECT_EQ(listed("SELECT IDNum, StationID FROM STATION.tbNurseDischargeSheetDue ORDER BY IDNum"),
                  listed("SELECT a.IDNum, a.StationID FROM STATION.tbNurseDischargeNotice a WHERE a.RecordStatus IN ('P', 'Y')"
                         " AND NOT EXISTS (SELECT 1 FROM STATION.tbNurseDischargeSheet x WHERE x.IDNum = a.IDNum) ORDER BY a.IDNum"))
            << change.what;
    }
    EXPECT_GT(rowsSeen, 20); // the changes did bring rows
}

// A hospital that had its notices and sheets before the list came finds the
// list filled with its notices waiting for their sheet.
// A day's start as the engine stores it, for every year.
TEST(DayStart, IsTheStoredFormOfMidnight)
{
    for (const QDate& d : {QDate(2026, 12, 13), QDate(1000, 1, 1), QDate(999, 12, 31), QDate(9999, 12, 31), QDate(10000, 1, 1),
                           QDate(2024, 2, 29), QDate(1, 1, 1)})
        EXPECT_EQ(hospitaldb::dayStart(d).toStdString(), (d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00")).toStdString());
}

TEST(DischargeSheetsDueList, IsFilledFromTheHospitalsNoticesWhenItComes)
{
    QTemporaryDir dir;
    auto c = db::Connection::openEmbedded(dir.path());
    QList<hospitaldb::SchemaFile> before;
    for (const hospitaldb::SchemaFile& f : hospitaldb::schemaFiles())
        if (f.name < QLatin1String("101_discharge_sheets_due.sql"))
            before << f;
    ASSERT_LT(before.size(), hospitaldb::schemaFiles().size());
    hospitaldb::applySchema(*c, before);
    c->nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseDischargeNotice (IDNum, RecordStatus, StationID) VALUES"
                                    " ('1', 'P', 'NIC'), ('2', 'Y', 'PED'), ('3', 'R', 'NIC'), ('4', 'Y', 'NIC'), ('5', 'F', 'NIC')"));
    c->nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseDischargeSheet (TransNum, IDNum) VALUES (1, '4'), (2, '5')"));
    hospitaldb::applySchema(*c);
    QStringList listed;
    for (db::Recordset r = c->native(QStringLiteral("SELECT IDNum, StationID FROM STATION.tbNurseDischargeSheetDue ORDER BY IDNum"));
         !r.eof(); r.moveNext())
        listed << r.text(0) + '|' + r.text(1);
    EXPECT_EQ(listed, (QStringList{"1|NIC", "2|PED"}));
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

// The sheets due are asked for every few seconds: the notices are read from
// the list of those waiting for their sheet, by station, and each is looked
// up by its admission, never among the station's notices (the notices' part
// of the statement as the procedure sends it).
TEST_F(PollerProcedures, SheetsDueReadTheWaitingListNotTheStationsNotices)
{
    db::Recordset r = conn().native(QStringLiteral(
        "EXPLAIN QUERY PLAN SELECT a.IDNum FROM STATION.tbNurseDischargeSheetDue s"
        " CROSS JOIN STATION.tbNurseDischargeNotice a ON a.IDNum = s.IDNum"
        " WHERE s.StationID = ? AND a.StationID = ? AND a.RecordStatus IN ('P', 'Y')"
        " AND NOT EXISTS (SELECT 1 FROM STATION.tbNurseDischargeSheet x WHERE x.IDNum = a.IDNum)"),
        {QStringLiteral("NIC"), QStringLiteral("NIC")});
    QStringList plan;
    for (; !r.eof(); r.moveNext())
        plan << r.text(QStringLiteral("detail"));
    const std::string text = plan.join('\n').toStdString();
    EXPECT_TRUE(plan.value(0).contains(QStringLiteral("ixDischargeSheetDueStation"))) << text;
    EXPECT_TRUE(plan.value(1).contains(QStringLiteral("(IDNum=?)"))) << text;
}
