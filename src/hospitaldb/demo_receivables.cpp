// Demo rows of the receivable update: babies discharged and billed whose
// accounts are open for late charges (one on a company's account with the
// demo's longest names, one on cash basis, an emergency-room visit), one
// account already invoiced, and the charges posted on them before billing
// closed them.

#include "hospitaldb/procedures.h"

#include <QDateTime>

namespace hospitaldb {

namespace {

// Gives the text form in which dates are bound to the queries, down to the second. An invalid date
// would come out as an empty string, so a column that must stay NULL gets an empty QVariant
// instead, as the unbilled stay does.
QString at(const QDateTime& d) { return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// One discharged stay, which the loader spreads over five tables. The hospital number keys the
// person's rows and the admission number the rows of the stay.
struct Stay {
    const char* hosp;
    const char* adm;
    const char* last;
    const char* first;
    const char* middle;
    const char* sex;
    // Must be a room of BUILD_FILE.tbCoRoom, which supplies the rate of the stay.
    const char* room;
    const char* attending;
    const char* second;
    const char* admitting;
    const char* diagnosis;
    int dischargedAgo; // days
    bool billed;       // a billing date
    bool open;         // open for a receivable update
    int okeyNicu;      // 0: on the nursery's cash basis
    const char* account;
    const char* company;
};

// The position in the list counts: hours, length of stay, street number and membership are derived
// from it, so moving a row changes its data. The rows cover a stay billed and open, one billed and
// closed, and one open without a billing date.
const Stay kStays[] = {
    {"100410", "2610021", "VILLAFRANCA", "MARIA KATRINA", "LIM", "F", "NIC-05", "D003", "D002",
     "D001", "Hyaline membrane disease, surfactant given", 5, true, true, 1, "AC-7710",
     "PORT VELTRO HEALTH MUTUAL"},
    {"100423", "2610034", "CASTILLO", "BABY BOY", "REYES", "M", "NIC-07", "D001", "", "D001", "Neonatal jaundice", 9, true, false, 1,
     "100423", ""},
    {"100437", "2610047", "EVANGELISTA", "JOSE ANTONIO", "MARASIGAN", "M", "NIC-06", "D004", "", "D004",
     "Transient tachypnea of the newborn", 3, false, true, 0, "100437", ""},
};

} // namespace

// Writes the stays and the visit before the charges, because each charge is dated from a discharge
// or visit date read back from the tables.
void loadReceivableDemoData(db::Connection& c)
{
    // One object serves all the charges: lines with an equal key are meant to share a slip, and
    // the DELETE after a posting asks for the same number again.
    DemoSlips slip(c);
    const QDateTime now = db::ServerClock::now();
    // Counting from midnight keeps the hours of the stays the same whatever the time of loading.
    const QDateTime today(now.date(), QTime(0, 0));
    int n = 0;
    for (const Stay& s : kStays) {
        ++n;
        // With n = 1 the first row leaves five days ago at 10 + 1 = 11:00; the second leaves at
        // 12:00 and the third at 13:00.
        const QDateTime discharged = today.addDays(-s.dischargedAgo).addSecs(3600 * (10 + n));
        // The stay grows with n. The first lasts 7 days and 3 hours, so a discharge at 11:00 five
        // days ago gives an admission at 08:00 twelve days ago.
        const QDateTime admitted = discharged.addDays(-6 - n).addSecs(-3600 * 3);
        // Birth is put two hours before the admission. The street numbers come out as 51, 62 and
        // 73.
        c.nativeExecute(QStringLiteral("INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName, BirthDate, Sex,"
                                       " CivilStatus, BloodType, Address1, Address2, Address3, AccountNumber, AccountCompany,"
                                       " Religion, Nationality) VALUES (?, ?, ?, ?, ?, ?, 'SINGLE', 'O+', ?, ?, 'PORT VELTRO', ?, ?,"
                                       " 'ROMAN CATHOLIC', 'FILIPINO')"),
                        {s.hosp, QString::fromUtf8(s.last), s.first, s.middle, at(admitted.addSecs(-7200)), s.sex,
                         QStringLiteral("%1 Rizal Avenue").arg(40 + n * 11), QStringLiteral("Barangay %1").arg(20 + n), s.account,
                         s.company});
        // There is no column list, so the three values must follow the table's own column order.
        // Odd n makes a member: the first and third rows.
        c.nativeExecute(QStringLiteral("INSERT INTO PATIENT_DATA.tbMaster2 VALUES (?, ?, ?)"),
                        {s.hosp, n % 2 ? "1" : "0", n % 2 ? "PHIC MEMBER DEPENDENT" : "NON-MEMBER"});
        // Room and rate are selected from the room table, so an unknown room inserts no stay and
        // raises no error. Billing falls three hours after the discharge, 14:00 for the first row.
        c.nativeExecute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID,"
                                       " StationID, RoomRate, AttendingDr1, AttendingDr2, AdmittingDr, HowAdmitted, isSpecial,"
                                       " LateCharges, IsReceivableUpdate)"
                                       " SELECT ?, ?, ?, ?, ?, RoomID, 'NIC', RoomRate, ?, ?, ?, 'TRANSFER FROM DELIVERY ROOM', 0, ?, ?"
                                       " FROM BUILD_FILE.tbCoRoom WHERE RoomID = ?"),
                        {s.adm, s.hosp, at(admitted), at(discharged), s.billed ? QVariant(at(discharged.addSecs(3 * 3600))) : QVariant(),
                         s.attending, s.second, s.admitting, s.open ? 1 : 0, s.open ? 1 : 0, s.room});
        c.nativeExecute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient2 (IDNum, DietID, OkeyNICU, transplantID, dialysisID, VIP,"
                                       " AdmissiontypeID, patientclass) VALUES (?, 'D01', ?, '0', '0', 0, '1', 'P')"),
                        {s.adm, s.okeyNicu});
        c.nativeExecute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatientHistory (IDNum, ADMDiagnosis, ChiefComplaint, AdmittingImpression)"
                                       " VALUES (?, ?, 'Referred from the delivery room', ?)"),
                        {s.adm, s.diagnosis, s.diagnosis});
    }

    // An emergency-room visit of the first baby's brother, billed and open.
    const QDateTime visited = today.addDays(-4).addSecs(3600 * 15);
    // Number 51 is what 40 + n * 11 gives for the first stay, so the two children share an
    // address.
    c.nativeExecute(QStringLiteral("INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName, BirthDate, Sex,"
                                   " CivilStatus, BloodType, Address1, Address3, AccountNumber) VALUES ('100448',"
                                   " 'VILLAFRANCA', 'GABRIEL', 'LIM', ?, 'M', 'SINGLE', 'A+', '51 Rizal Avenue',"
                                   " 'PORT VELTRO', '100448')"),
                    {at(visited.addDays(-20))});
    c.nativeExecute(QStringLiteral("INSERT INTO PATIENT_DATA.tbMaster2 VALUES ('100448', '0', 'NON-MEMBER')"));
    // The visit runs from 15:00 to 19:00 and is billed at 20:00. The B that ends its number is how
    // the charge loop tells a visit from an admission.
    c.nativeExecute(QStringLiteral("INSERT INTO PATIENT_DATA.tbOutPatient (IDnum, HospNum, VisitDate, DcrDate, BillingDate, RateType,"
                                   " AttendingDr1, AttendingDr3, LateCharges, IsReceivableUpdate)"
                                   " VALUES ('2610052B', '100448', ?, ?, ?, 'A', 'D002', 'D005', 1, 1)"),
                    {at(visited), at(visited.addSecs(4 * 3600)), at(visited.addSecs(5 * 3600))});

    // Charges posted before billing closed the accounts, each slip drawn
    // from the counter.
    struct Posted {
        const char* adm;
        const char* hosp;
        const char* room;
        // Lines with the same key go on one slip: keys 1 to 3 have two lines each, key 4 has one.
        int slipKey;
        int daysBefore; // before the discharge
        const char* dept;
        const char* item;
        const char* description;
        // The amount is for the whole line; nothing below multiplies it by the quantity.
        double qty, amount;
    };
    const Posted posted[] = {
        {"2610021", "100410", "NIC-05", 1, 2, "PH", "10003", "", 2, 490},
        {"2610021", "100410", "NIC-05", 1, 2, "CS", "20004", "", 3, 42},
        {"2610021", "100410", "NIC-05", 2, 1, "NS", "30106", "CARDIAC MONITOR PER DAY", 1, 720},
        {"2610021", "100410", "NIC-05", 2, 1, "PA", "40102", "NASAL CPAP PER DAY", 1, 2880},
        {"2610047", "100437", "NIC-06", 3, 1, "NS", "30108", "CAPILLARY BLOOD GLUCOSE", 2, 270},
        {"2610047", "100437", "NIC-06", 3, 1, "PH", "10008", "", 1, 42},
        {"2610052B", "100448", "ER/OPD", 4, 0, "NS", "30102", "IV INSERTION", 1, 450},
    };
    for (const Posted& p : posted) {
        const bool visit = QString::fromLatin1(p.adm).endsWith(QLatin1Char('B'));
        // Both queries name their date Day, so the code after them need not know which table
        // answered.
        const db::Recordset d = c.native(visit ? QStringLiteral("SELECT VisitDate AS Day FROM PATIENT_DATA.tbOutPatient WHERE IDnum = ?")
                                               : QStringLiteral("SELECT DcrDate AS Day FROM PATIENT_DATA.tbPatient WHERE IDNum = ?"),
                                         {p.adm});
        // An admission's charge falls five hours before the discharge hour: 11:00 five days ago,
        // less 2 days and 5 hours, is 06:00 seven days ago. A visit's charge falls half an hour
        // after arrival, at 15:30.
        const QDateTime day = d.dateTime(QStringLiteral("Day")).addDays(-p.daysBefore).addSecs(visit ? 1800 : -5 * 3600);
        const QString when = at(demoPast(day, now, p.slipKey));
        const QString dept = QString::fromLatin1(p.dept);
        // Medicines and supplies are written straight to the stock card, with the department as
        // StockType.
        if (dept == QLatin1String("PH") || dept == QLatin1String("CS")) {
            c.nativeExecute(QStringLiteral("INSERT INTO INVENTORY.tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity,"
                                           " QtyIssued, Amount, UserID, RoomID, LocationID, StockType, LineKind, PatientType, StationID,"
                                           " PackageID) VALUES (?, ?, ?, ?, ?, ?, 0, ?, 'N02', ?, ?, ?, '', ?, 'NIC', '')"),
                            {p.hosp, p.adm, p.item, when, slip(p.slipKey + 2000), p.qty, p.amount, p.room,
                             dept == QLatin1String("CS") ? QStringLiteral("41") : QStringLiteral("93"), dept,
                             visit ? QStringLiteral("O") : QStringLiteral("I")});
            // Skips the charging procedure and the clearing of the print staging, which concern
            // only the other departments.
            continue;
        }
        // Arguments go by position. The account code depends on the department: NS gives 4130-03,
        // PA gives 4160-03.
        c.call(QStringLiteral("STATION..Nurse_AppendCharging"),
               {p.hosp, p.adm, p.item, p.amount, p.qty, when, dept, QStringLiteral("X"), QStringLiteral("N02"), p.description,
                visit ? QStringLiteral("O") : QStringLiteral("I"), QStringLiteral("D"), p.room, QStringLiteral("NIC"),
                QStringLiteral(" "), slip(p.slipKey + 2000),
                QStringLiteral("%1-03").arg(dept == QLatin1String("NS") ? 4130 : 4160), QString(), QString()});
        // The slips were printed long ago: nothing of them waits in the print staging.
        c.nativeExecute(QStringLiteral("DELETE FROM STATION.tbNURChargePrint WHERE ChargeSlip = ?"), {slip(p.slipKey + 2000)});
    }
}

} // namespace hospitaldb
