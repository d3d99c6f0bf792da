// Rows the main window's pollers find: a bill claim slip to print, a patient
// whose discharge billing has processed (the blinking discharge button and
// the genie), and a notice not yet cleared.

#include "hospitaldb/procedures.h"

#include <QDateTime>

namespace hospitaldb {

namespace {
QString at(const QDateTime& d) { return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
} // namespace

void loadPollerDemoData(db::Connection& c)
{
    const QDateTime now = db::ServerClock::now();
    // Billing has made a claim slip for the baby billed today.
    c.nativeExecute(QStringLiteral("INSERT INTO BILLING.tbBillClaimSlip (IDNum, NurseID, StationID, ClaimDate, Amount)"
                                   " VALUES ('2611005', NULL, 'NIC', ?, 18450.75)"),
                    {at(now.addSecs(-3600))});
    // The jaundiced baby's discharge notice went to billing this morning and
    // billing printed the processing sheet, good up to an hour ago.
    const char* insertNotice =
        "INSERT INTO STATION.tbNurseDischargeNotice (IDNum, SentBy, Noticedate, OrderedDate, BillUpTo, FinalDiagnosis,"
        " Procedures, MedicalFees, Remarks, RecordStatus, PatientName, PatientType, StationID, GoodUpTo)"
        " VALUES (?, 'N01', ?, ?, ?, ?, '', ?, '', ?, ?, 'I', 'NIC', ?)";
    c.nativeExecute(QLatin1String(insertNotice),
                    {QStringLiteral("2611002"), at(now.addSecs(-3 * 3600)), at(now.addSecs(-3 * 3600 - 600)),
                     at(QDateTime(now.date(), QTime(0, 0))), QStringLiteral("NEONATAL JAUNDICE, RESOLVED"),
                     QStringLiteral("3500"), QStringLiteral("P"), QStringLiteral("VILLANUEVA, BABY GIRL REYES"),
                     at(now.addSecs(-3600))});
    // A notice just sent, still with billing.
    c.nativeExecute(QLatin1String(insertNotice),
                    {QStringLiteral("2611007"), at(now.addSecs(-1800)), at(now.addSecs(-2400)),
                     at(QDateTime(now.date(), QTime(0, 0))), QStringLiteral("HYPOGLYCEMIA OF THE NEWBORN, RESOLVED"),
                     QStringLiteral("2500"), QStringLiteral("F"), QStringLiteral("QUINTOS, ANDREA FLORES"), QVariant()});
}

void generateLargePollerRows(db::Connection& c)
{
    const QDateTime now = db::ServerClock::now();
    // A third of the past stays went through the nursery: their notices were
    // forwarded and cleared, their sheets written, their claim slips printed.
    c.nativeExecute(QStringLiteral(
                        "INSERT INTO STATION.tbNurseDischargeNotice (IDNum, SentBy, Noticedate, BillUpTo, RecordStatus, StationID,"
                        " ClearDate, ClearUserID, GoodUpTo)"
                        " SELECT IDNum, 'N01', datetime(DcrDate, '-6 hours'), DcrDate, 'Y', 'NIC', datetime(DcrDate, '-2 hours'),"
                        " 'N02', datetime(DcrDate, '-1 hours')"
                        " FROM PATIENT_DATA.tbPatient WHERE DcrDate IS NOT NULL AND rowid % 3 = 0"));
    c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseDischargeSheet (TransNum, IDNum, Instructions, Medications, PreparedBy,"
                                   " UpdatedDate) SELECT (SELECT IFNULL(MAX(TransNum), 0) FROM STATION.tbNurseDischargeSheet)"
                                   " + ROW_NUMBER() OVER (ORDER BY n.rowid), n.IDNum, 'Feed on demand.', 'None.', 'N01', n.ClearDate"
                                   " FROM STATION.tbNurseDischargeNotice n WHERE NOT EXISTS"
                                   " (SELECT 1 FROM STATION.tbNurseDischargeSheet x WHERE x.IDNum = n.IDNum)"));
    c.nativeExecute(QStringLiteral(
        "INSERT INTO BILLING.tbBillClaimSlip (IDNum, NurseID, StationID, ClaimDate, Amount)"
        " SELECT p.IDNum, 'N0' || (1 + p.rowid % 3), CASE WHEN n.IDNum IS NULL THEN p.StationID ELSE 'NIC' END, p.DcrDate,"
        " 1000 + p.rowid % 50000 FROM PATIENT_DATA.tbPatient p LEFT JOIN STATION.tbNurseDischargeNotice n ON n.IDNum = p.IDNum"
        " WHERE p.DcrDate IS NOT NULL"));
    // Eight request lines per stay; the results of the past were printed.
    c.nativeExecute(QStringLiteral(
        "WITH RECURSIVE k(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM k WHERE i < 7)"
        " INSERT INTO STATION.tbNurseCommunicationFile (HospNum, IDNum, PatientType, ItemID, Amount, Quantity, RequestDate,"
        " RevenueID, UserID, StationID, RecordStatus, ProcessDate, ResultDate, PrintDate)"
        " SELECT p.HospNum, p.IDNum, 'I', 'EX' || k.i, 350, 1, p.AdmDate,"
        " CASE k.i % 4 WHEN 0 THEN 'LB' WHEN 1 THEN 'XR' WHEN 2 THEN 'PH' ELSE 'CS' END, 'N01',"
        " CASE WHEN n.IDNum IS NOT NULL OR p.DcrDate IS NULL THEN 'NIC' ELSE p.StationID END, 'X', p.AdmDate,"
        " CASE WHEN k.i % 4 < 2 THEN datetime(p.AdmDate, '+4 hours') END,"
        " CASE WHEN k.i % 4 < 2 AND p.DcrDate IS NOT NULL THEN datetime(p.AdmDate, '+5 hours') END"
        " FROM PATIENT_DATA.tbPatient p CROSS JOIN k LEFT JOIN STATION.tbNurseDischargeNotice n ON n.IDNum = p.IDNum"));
    c.nativeExecute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET Requestnum = CAST(RequestSeq AS TEXT)"
                                   " WHERE Requestnum IS NULL"));
    // The station today: two patients ready for discharge, one notice with
    // billing, one claim slip to print.
    db::Recordset current = c.native(QStringLiteral("SELECT IDNum FROM PATIENT_DATA.tbPatient p WHERE StationID = 'NIC'"
                                                    " AND DcrDate IS NULL AND NOT EXISTS (SELECT 1 FROM"
                                                    " STATION.tbNurseDischargeNotice n WHERE n.IDNum = p.IDNum)"
                                                    " ORDER BY IDNum DESC LIMIT 3"));
    const char* status[] = {"P", "P", "F"};
    for (int i = 0; !current.eof(); current.moveNext(), ++i) {
        const QString adm = current.text(QStringLiteral("IDNum"));
        c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseDischargeNotice (IDNum, SentBy, Noticedate, BillUpTo, RecordStatus,"
                                       " StationID, GoodUpTo) VALUES (?, 'N01', ?, ?, ?, 'NIC', ?)"),
                        {adm, at(now.addSecs(-7200)), at(now), QString::fromLatin1(status[i]),
                         i < 2 ? QVariant(at(now.addSecs(-3600 + 600 * i))) : QVariant()});
        if (i == 0)
            c.nativeExecute(QStringLiteral("INSERT INTO BILLING.tbBillClaimSlip (IDNum, StationID, ClaimDate, Amount)"
                                           " VALUES (?, 'NIC', ?, 12000)"),
                            {adm, at(now)});
    }
}

} // namespace hospitaldb
