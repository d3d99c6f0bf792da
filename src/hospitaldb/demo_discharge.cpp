// Discharge orders in every state a nurse meets them, rooms kept for babies
// away from their bed, and oxygen lines open and closed.  Every date lies
// between the baby's admission and the moment the demo is made.

#include "hospitaldb/procedures.h"

#include <QDateTime>

namespace hospitaldb {

void loadDischargeDemoData(db::Connection& c)
{
    const QDateTime now = db::ServerClock::now();
    auto at = [](const QDateTime& d) { return storedDateTime(d); };
    const QString today = dayStart(now.date());

    // Orders beside the two of the pollers (2611002 "P", 2611007 "F"):
    // BAUTISTA's went out with a padded "F " and the nursery has cleared him;
    // SANTIAGO's was revoked; ABELLERA's sheet is forwarded and cleared;
    // NAVARRO's came from an older program that left the status empty.
    struct Order {
        const char* adm;
        const char* status; // nullptr: NULL
        int hoursAgo;
        const char* diagnosis;
        const char* name;
        bool cleared;
    };
    const Order orders[] = {
        {"2611009", "F ", 5, "CONGENITAL PNEUMONIA, TREATED", "BAUTISTA, CARLO MIGUEL UY", true},
        {"2611004", "R", 20, "LOW BIRTH WEIGHT, 1.8 KG", "SANTIAGO, BABY GIRL CRUZ", false},
        {"2611005", "Y", 4, "TRANSIENT TACHYPNEA OF THE NEWBORN, RESOLVED", "ABELLERA, MARIA ISABEL TAN", true},
        {"2611006", nullptr, 6, "MECONIUM ASPIRATION SYNDROME", "NAVARRO, BABY BOY GO", false},
    };
    for (const Order& o : orders) {
        const QDateTime sent = now.addSecs(-3600 * o.hoursAgo);
        c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseDischargeNotice (IDNum, SentBy, Noticedate, OrderedDate, BillUpTo,"
                                       " FinalDiagnosis, Procedures, MedicalFees, Remarks, RecordStatus, PatientName, PatientType,"
                                       " StationID, ClearDate, ClearUserID, ClearRemarks)"
                                       " VALUES (?, 'N01', ?, ?, ?, ?, '', ?, ?, ?, ?, 'I', 'NIC', ?, ?, ?)"),
                        {o.adm, at(sent), at(sent.addSecs(-900)), today, o.diagnosis,
                         QStringLiteral("DR. ROBERTO SALAZAR  3000"), QStringLiteral("FOR HOME WITH MOTHER"),
                         o.status ? QVariant(QString::fromLatin1(o.status)) : QVariant(), o.name,
                         o.cleared ? QVariant(at(sent.addSecs(1800))) : QVariant(), o.cleared ? QVariant("N02") : QVariant(),
                         o.cleared ? QVariant("BILL SETTLED, FOR HOME") : QVariant()});
        if (o.cleared)
            c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseClearance (IDNum, DeptCode, ClearDate, ClearBy)"
                                           " VALUES (?, 'NC', ?, 'N02')"),
                            {o.adm, at(sent.addSecs(1800))});
    }
    // ABELLERA went through an operation before her order.
    c.nativeExecute(QStringLiteral("UPDATE STATION.tbNurseDischargeNotice SET OperationDate = ?, Procedures = 'UMBILICAL LINE INSERTION'"
                                   " WHERE IDNum = '2611005'"),
                    {at(now.addDays(-2))});

    // Rooms kept: OCAMPO's bed in the medical ward; MARQUEZ's isolette was
    // kept once and given up when he settled.
    c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseMaintainedRoom (IDNum, RoomID, StationID, RoomRate, Status, UpdatedBy,"
                                   " UpdatedDate) VALUES ('2611008', 'MED-301', 'MED', 1500, 'A', 'N01', ?),"
                                   " ('2611003', 'PED-201', 'PED', 1800, 'C', 'N01', ?)"),
                    {at(now.addSecs(-3600 * 20)), at(now.addSecs(-3600 * 30))});

    // NAVARRO's oxygen line is open (his transfer waits for it); OCAMPO's
    // ran yesterday and is closed.
    c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbOpenClosetank (StationID, HospNum, IDNum, ItemID, Status, openingtime,"
                                   " closingtime, openedby, closeby) VALUES ('NIC', '100288', '2611006', '93595', 1, ?, NULL, 'N01', NULL),"
                                   " ('NIC', '100305', '2611008', '93595', 0, ?, ?, 'N01', 'N02')"),
                    {at(now.addSecs(-3600 * 30)), at(now.addSecs(-3600 * 40)), at(now.addSecs(-3600 * 28))});

    // The room each baby was admitted to starts its room history.
    c.nativeExecute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatientRoomHistory (IDNum, RoomID, StationID, TransferDate, RoomRate,"
                                   " Flag, UserID, RequestStation) SELECT IDNum, RoomID, StationID, AdmDate, RoomRate, '0', 'N01', 'NIC'"
                                   " FROM PATIENT_DATA.tbPatient WHERE StationID = 'NIC' AND DcrDate IS NULL AND AdmDate <= ?"),
                    {at(now)});
}

} // namespace hospitaldb
