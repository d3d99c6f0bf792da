// The demo hospital as a newcomer meets it, whatever the hour it is made.

#include "hospitaldb/hospitaldb.h"
#include "platform/db/connection.h"

#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Columns that hold what is still to come (an operation booked for next week,
// the time of day a setting takes effect), not a record of what happened.
const QSet<QString> kAheadOnPurpose = {
    QStringLiteral("PATIENT_DATA_tbHospitalInfo.CutoffClearanceTime"), // the hour of the day it takes effect
    QStringLiteral("SCHEDULE_tbORApplication.StartTime"),              // the scheduler's day start
    QStringLiteral("SCHEDULE_tbORSchedule.StartTime"),                 // operations booked
    QStringLiteral("SCHEDULE_tbORSchedule.EndTime"),
    QStringLiteral("SCHEDULE_tbORRequest.StartTime"),                  // operations asked for
    QStringLiteral("SCHEDULE_tbORRequest.StartTime2"),
    QStringLiteral("HEMODIALYSIS_tbHemo_Communication.HemoDate"),      // treatments asked for
    QStringLiteral("tbSchemaVersion.AppliedAt"),                       // the machine's clock, not the demo's
};

class DemoMadeAt : public ::testing::TestWithParam<QTime> {
protected:
    void SetUp() override
    {
        now = QDateTime(QDate::currentDate(), GetParam());
        db::ServerClock::setFixed(now);
        c = hospitaldb::open(dir.path());
        hospitaldb::loadDemoData(*c, {});
    }
    void TearDown() override { db::ServerClock::reset(); }

    QTemporaryDir dir;
    QDateTime now;
    std::unique_ptr<db::Connection> c;
};

TEST_P(DemoMadeAt, NothingIsDatedAfterTheMomentItIsMade)
{
    static const QRegularExpression stamp(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d([ T]\\d\\d:\\d\\d(:\\d\\d)?)?"));
    const QString limit = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QStringList ahead;
    db::Recordset bases = c->native(QStringLiteral("PRAGMA database_list"));
    for (; !bases.eof(); bases.moveNext()) {
        const QString base = bases.text(QStringLiteral("name"));
        db::Recordset tables = c->native(QStringLiteral("SELECT name FROM \"%1\".sqlite_master WHERE type = 'table'"
                                                        " AND name NOT LIKE 'sqlite%'").arg(base));
        for (; !tables.eof(); tables.moveNext()) {
            const QString table = tables.text(QStringLiteral("name"));
            db::Recordset rows = c->native(QStringLiteral("SELECT * FROM \"%1\".\"%2\"").arg(base, table));
            for (; !rows.eof(); rows.moveNext()) {
                for (int i = 0; i < rows.columns().size(); ++i) {
                    const QString name = table + '.' + rows.columns()[i];
                    const QVariant v = rows.field(i);
                    if (kAheadOnPurpose.contains(name) || db::isNull(v))
                        continue;
                    const QString t = v.typeId() == QMetaType::QDateTime
                                          ? v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                          : v.toString();
                    if (stamp.match(t).hasMatch() && t.left(19) > limit)
                        ahead << name + QStringLiteral(" = ") + t;
                }
            }
        }
    }
    EXPECT_TRUE(ahead.isEmpty()) << "made at " << limit.toStdString() << ":\n" << ahead.join('\n').toStdString();
}

// A slip number is one posting of one admission, drawn from the station's
// counter: it names one admission, and the counter is past every number used.
TEST_P(DemoMadeAt, EverySlipBelongsToOneAdmissionAndComesFromTheCounter)
{
    db::Recordset r = c->native(QStringLiteral(
        "SELECT Refnum, COUNT(DISTINCT IDNum) FROM (SELECT Refnum, IDNum FROM BILLING.tbBillDailyBill"
        " UNION ALL SELECT RefNum, IDNum FROM INVENTORY.tbInvStockcard UNION ALL SELECT RefNum, IDNum FROM INVENTORY.tbCSROxygen)"
        " WHERE Refnum LIKE 'C%' GROUP BY Refnum"));
    ASSERT_FALSE(r.eof());
    const qint64 counter = c->native(QStringLiteral("SELECT ChargeSlip FROM STATION.tbNURChargeSlip")).field(0).toLongLong();
    for (; !r.eof(); r.moveNext()) {
        const QString slip = r.field(0).toString();
        EXPECT_EQ(r.field(1).toInt(), 1) << slip.toStdString() << " is on more than one admission";
        EXPECT_LT(slip.mid(1).chopped(1).toLongLong(), counter) << slip.toStdString() << " is ahead of the counter";
    }
    // Request numbers are the log book's own, one line each.
    EXPECT_EQ(c->native(QStringLiteral("SELECT COUNT(*) FROM (SELECT Requestnum FROM STATION.tbNurseCommunicationFile"
                                       " GROUP BY Requestnum HAVING COUNT(*) > 1)")).field(0).toInt(),
              0);
}

TEST_P(DemoMadeAt, LooksLikeARealUnit)
{
    // The executive package is for the few.
    const int executive = c->native(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA.tbPatient2 p JOIN BUILD_FILE.tbExecPackageCode e"
                                                   " ON e.PackageID = p.PackageID")).field(0).toInt();
    EXPECT_GE(executive, 2);
    EXPECT_LE(executive, 3);
    // The caption names a baby's package as an executive one, so no more
    // babies carry a package than carry an executive one, and every package
    // a baby carries is named in the executive code table.
    EXPECT_EQ(c->native(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA.tbPatient2 WHERE PackageID IS NOT NULL")).field(0).toInt(),
              executive);
    // Nobody is seen or admitted before being born.
    db::Recordset early = c->native(QStringLiteral(
        "SELECT v.IDnum FROM PATIENT_DATA.tbOutPatient v JOIN PATIENT_DATA.tbMaster m ON m.HospNum = v.HospNum"
        " WHERE v.VisitDate < m.BirthDate UNION ALL SELECT a.IDNum FROM PATIENT_DATA.tbPatient a"
        " JOIN PATIENT_DATA.tbMaster m ON m.HospNum = a.HospNum WHERE a.AdmDate < m.BirthDate"));
    EXPECT_TRUE(early.eof()) << early.field(0).toString().toStdString();
    // Every active exam of the chart's lists fits their lines (a code of four
    // characters at most, a laboratory section of three).
    for (const char* view : {"LaboratoryExams", "XrayExams", "UltraExams", "CTExams", "AudioExams", "NuclearExams", "NeuroExams",
                             "PTExams", "RTSExams", "HSExams"}) {
        db::Recordset e = c->query(QStringLiteral("Select * From STATION..%1").arg(QLatin1String(view)));
        for (; !e.eof(); e.moveNext()) {
            if (e.text(QStringLiteral("Status")) != QLatin1String("A"))
                continue;
            const QString code = e.text(QStringLiteral("Code"));
            EXPECT_TRUE(!code.trimmed().isEmpty() && code.size() <= 4) << view << ": " << code.toStdString();
            if (qstrcmp(view, "LaboratoryExams") == 0) {
                EXPECT_LE(e.text(QStringLiteral("sectioncode")).trimmed().size(), 3) << code.toStdString();
            }
        }
    }
}

// The operating room's board as a surgeon would keep it: no room holds two
// cases at once, nobody is in two rooms at once, and only boys are booked for
// a circumcision.
TEST_P(DemoMadeAt, TheOperatingRoomBoardHoldsNoImpossibleBooking)
{
    struct Booking {
        QString room, patient, procedure;
        QDateTime start, end;
    };
    static const QRegularExpression described(QStringLiteral("^Patient Name :(.*) Procedure :(.*) Surgeon:"));
    std::vector<Booking> board;
    db::Recordset r = c->native(QStringLiteral("SELECT RoomID, StartTime, Length, Description FROM SCHEDULE.tbORSchedule"));
    for (; !r.eof(); r.moveNext()) {
        const QRegularExpressionMatch m = described.match(r.text(QStringLiteral("Description")));
        ASSERT_TRUE(m.hasMatch()) << r.text(QStringLiteral("Description")).toStdString();
        const QDateTime start = r.dateTime(QStringLiteral("StartTime"));
        board.push_back({r.text(QStringLiteral("RoomID")), m.captured(1).simplified().remove(QLatin1Char(' ')), m.captured(2),
                         start, start.addSecs(60LL * r.field(QStringLiteral("Length")).toInt())});
    }
    ASSERT_GT(board.size(), 20u);
    for (size_t i = 0; i < board.size(); ++i) {
        const Booking& a = board[i];
        if (a.procedure == QLatin1String("CIRCUMCISION")) {
            EXPECT_TRUE(a.patient.contains(QLatin1String("BABYBOY"))) << a.patient.toStdString();
        }
        for (size_t j = i + 1; j < board.size(); ++j) {
            const Booking& b = board[j];
            const bool overlap = a.start < b.end && b.start < a.end;
            EXPECT_FALSE(overlap && a.room == b.room) << a.room.toStdString() << " at " << a.start.toString().toStdString();
            EXPECT_FALSE(overlap && a.patient == b.patient)
                << a.patient.toStdString() << " in " << a.room.toStdString() << " and " << b.room.toStdString();
        }
    }
}

// What a nurse reads in the demo is believable for a unit of today: each
// item a table row, a statement that finds what would give the demo away.
TEST_P(DemoMadeAt, EachThingANurseReadsIsBelievable)
{
    const struct {
        const char* what;
        const char* offending;
    } items[] = {
        {"a culture read before its hours have passed since the admission",
         "SELECT r.IDNum || ' ' || r.ResultText || ' at ' || r.ResultDate FROM LABORATORY.tbLabResult r"
         " JOIN PATIENT_DATA.tbPatient p ON p.IDNum = r.IDNum WHERE r.ResultText LIKE 'NO GROWTH AFTER % HOURS'"
         " AND (julianday(r.ResultDate) - julianday(p.AdmDate)) * 24 < CAST(substr(r.ResultText, 17) AS INTEGER)"},
        {"a measured exam with no value",
         "SELECT IDNum || ' ' || LabExamID || ' ' || IFNULL(ResultText, '') FROM LABORATORY.tbLabResult"
         " WHERE NormalValue LIKE '% - %' AND (Result IS NULL OR ResultText NOT GLOB '[0-9]*')"},
        {"a preterm baby carrying the normal newborn package, or a term one the premature care package",
         "SELECT p.IDNum || ' ' || h.ADMDiagnosis || ': ' || k.Package FROM PATIENT_DATA.tbPatient2 p"
         " JOIN BUILD_FILE.tbCoADmPackage k ON k.PackageID = p.PackageID JOIN PATIENT_DATA.tbPatientHistory h ON h.IDNum = p.IDNum"
         " WHERE (k.Package LIKE '%NORMAL NEWBORN%') = (h.ADMDiagnosis LIKE '%Prematurity%' OR h.ADMDiagnosis LIKE '%low birth weight%')"},
        {"a medicine issued to a baby of the unit from outside the unit's own stock, on no request the pharmacy served",
         "SELECT s.IDNum || ' ' || s.ItemId || ' at ' || s.TransDate FROM INVENTORY.tbInvStockcard s"
         " JOIN PATIENT_DATA.tbPatient p ON p.IDNum = s.IDNum AND p.StationID = 'NIC' AND p.DcrDate IS NULL"
         " WHERE s.StockType = 'PH' AND IFNULL(s.LineKind, '') = '' AND s.Quantity > 0 AND IFNULL(s.LocationID, '') <> '93'"
         " AND NOT EXISTS (SELECT 1 FROM STATION.tbNurseCommunicationFile f WHERE f.Requestnum = s.Requestnum"
         "  AND f.IDNum = s.IDNum AND f.ItemID = s.ItemId AND f.RevenueID = 'PH' AND f.RecordStatus = 'X')"},
        {"a medicine issued by the pharmacy that is not on the baby's administration record",
         "SELECT f.IDNum || ' ' || f.ItemID FROM STATION.tbNurseCommunicationFile f"
         " JOIN PATIENT_DATA.tbPatient p ON p.IDNum = f.IDNum AND p.StationID = 'NIC' AND p.DcrDate IS NULL"
         " WHERE f.RevenueID = 'PH' AND f.RecordStatus = 'X' AND NOT EXISTS (SELECT 1 FROM STATION.tbNursePatientMedicines m"
         "  WHERE m.Requestnum = CAST(f.Requestnum AS INTEGER))"},
        {"more of a medicine given and returned than was issued",
         "SELECT i.IDNum || ' ' || i.ItemId FROM (SELECT IDNum, ItemId, SUM(Quantity) AS q FROM INVENTORY.tbInvStockcard"
         "  WHERE StockType = 'PH' AND IFNULL(LineKind, '') = '' GROUP BY IDNum, ItemId) i"
         " WHERE IFNULL((SELECT SUM(g.Quantity) FROM STATION.tbNurseAdministeredMeds g WHERE g.IDNum = i.IDNum"
         "  AND g.DrugCode = i.ItemId), 0) + IFNULL((SELECT SUM(r.Quantity) FROM INVENTORY.tbInvStockcard r WHERE r.IDNum = i.IDNum"
         "  AND r.ItemId = i.ItemId AND r.LineKind = 'C'), 0) > i.q"},
        {"a dose given before its medicine was issued",
         "SELECT g.IDNum || ' ' || g.DrugCode || ' at ' || g.AdministeredDate FROM STATION.tbNurseAdministeredMeds g"
         " JOIN STATION.tbNursePatientMedicines m ON m.Requestnum = g.Requestnum WHERE g.AdministeredDate < m.TransDate"},
    };
    for (const auto& item : items) {
        db::Recordset found = c->native(QString::fromUtf8(item.offending));
        QStringList shown;
        for (; !found.eof(); found.moveNext())
            shown << found.field(0).toString();
        EXPECT_TRUE(shown.isEmpty()) << item.what << ":\n" << shown.join('\n').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Hours, DemoMadeAt,
                         ::testing::Values(QTime(1, 30), QTime(6, 5), QTime(12, 0), QTime(23, 55)),
                         [](const auto& info) { return info.param.toString(QStringLiteral("'At'HHmm")).toStdString(); });

} // namespace
