// Demo rows behind the station reports: a few babies discharged in the last
// weeks, the requests sent and the charges posted for the babies in the
// nursery, and the mothers lodged with them.

#include "hospitaldb/hospitaldb.h"
#include "hospitaldb/procedures.h"

#include <QDateTime>
#include <algorithm>

namespace hospitaldb {

namespace {

// Largest unit first and a 24-hour clock, so the stored texts sort and compare in time order as
// plain strings.
QString at(const QDateTime& d) { return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// One finished stay. `admittedAgo` has to be larger than `dischargedAgo`, and `dischargedAgo` at
// least 1: the loader adds clock hours to midnight of that day, so a 0 could put the discharge
// later than now.
struct Discharged {
    const char *hosp, *adm, *last, *first, *middle, *sex, *room, *doctor, *result, *disposition;
    int admittedAgo, dischargedAgo; // days before today
};
// A row's position matters as well as its values: the loader derives the admission hour, the
// discharge hour and the house number from it, so a row inserted in the middle shifts those of the
// rows after it.
const Discharged kDischarged[] = {
    {"100198", "2610981", "SORIANO", "BABY BOY", "LUNA", "M", "NIC-05", "D001", "1", "1", 14, 4},
    {"100204", "2610987", "MAGLAYA", "CLARISSA", "DE GUZMAN", "F", "NIC-06", "D002", "2", "1", 9, 1},
    {"100213", "2610990", "TIONGSON", "BABY GIRL", "ESTRADA", "F", "NIC-07", "D003", "2", "2", 20, 12},
};

// `status` is X for processed, R for revoked and empty for pending. `resulted` is read
// independently of it, so set it only on X rows, and only with an `hoursAgo` of at least 6,
// because the result is dated six hours after the request.
struct Request {
    const char *hosp, *adm, *dept, *item, *description, *doctor, *user, *stat, *status;
    double amount;
    int hoursAgo;  // requested
    bool resulted; // processed and resulted (already printed)
};
// Request numbers follow the row order, from 104561 for the first row to 104569 for the ninth.
// Charges and pharmacy issues find their request by admission and item, so changing either here
// also means changing the matching rows of kCharges and kIssues.
const Request kRequests[] = {
    {"100231", "2611001", "LB", "CBC", "COMPLETE BLOOD COUNT", "D001", "N01", "N", "X", 350, 5 * 24, true},
    {"100231", "2611001", "LB", "BLDCS", "BLOOD CULTURE AND SENSITIVITY", "D001", "N01", "Y", "X", 1200, 5 * 24, false},
    {"100231", "2611001", "XR", "CXRAP", "CHEST X-RAY AP (BABYGRAM)", "D001", "N02", "Y", "X", 550, 4 * 24, true},
    {"100231", "2611001", "PH", "AMPI250", "AMPICILLIN 250MG VIAL", "D001", "N01", "N", "X", 185, 4 * 24, false},
    {"100252", "2611003", "LB", "CBC", "COMPLETE BLOOD COUNT", "D001", "N02", "Y", "X", 350, 3 * 24, true},
    {"100252", "2611003", "LB", "CRP", "C-REACTIVE PROTEIN", "D001", "N02", "N", "", 650, 3, false},
    {"100270", "2611005", "US", "CRANUS", "CRANIAL ULTRASOUND", "D002", "N01", "N", "", 2200, 20, false},
    {"100312", "2611009", "XR", "CXRAP", "CHEST X-RAY AP (BABYGRAM)", "D004", "N02", "N", "R", 550, 30, false},
    {"100331", "2611011", "LB", "TSB", "TOTAL SERUM BILIRUBIN", "D001", "N01", "Y", "", 480, 2, false},
};

// `amount` is the total of the line and not a unit price: 24 hours of oxygen at 1200 and 36 hours
// at 1800 both come to 50 an hour. `drcr` is this table's shorthand (D charge, P professional fee,
// C reversal), which the loader splits over two columns.
struct Charge {
    const char *hosp, *adm, *room, *dept, *item, *description, *drcr, *user;
    int slipNo; // 0: the request's number
    double quantity, amount;
    // For a row that takes its request's number this stays below the request's own age, so that
    // the charge follows the request: 5 * 24 - 2 is 118 hours ago, against 120 for the blood count
    // it bills.
    int hoursAgo;
};
// A reversal repeats the slip number of the charge it cancels and negates both quantity and
// amount: slip 1036 posts 2000 twenty hours ago and -2000 eighteen hours ago, which leaves 0.
const Charge kCharges[] = {
    {"100231", "2611001", "NIC-01", "LB", "CBC", "COMPLETE BLOOD COUNT", "D", "N01", 0, 1, 350, 5 * 24 - 2},
    {"100231", "2611001", "NIC-01", "XR", "CXRAP", "CHEST X-RAY AP (BABYGRAM)", "D", "N02", 0, 1, 550, 4 * 24 - 3},
    {"100231", "2611001", "NIC-01", "MD", "D001", "PROFESSIONAL FEE - DR. ROBERTO SALAZAR", "P", "N01", 1031, 1, 1500, 5 * 24},
    {"100231", "2611001", "NIC-01", "OX", "OXY01", "OXYGEN PER HOUR", "D", "N01", 1032, 24, 1200, 4 * 24},
    {"100252", "2611003", "NIC-03", "LB", "CBC", "COMPLETE BLOOD COUNT", "D", "N02", 0, 1, 350, 3 * 24 - 1},
    {"100252", "2611003", "NIC-03", "MD", "D001", "PROFESSIONAL FEE - DR. ROBERTO SALAZAR", "P", "N02", 1033, 1, 1500, 3 * 24},
    {"100288", "2611006", "NIC-06", "OX", "OXY01", "OXYGEN PER HOUR", "D", "N01", 1034, 36, 1800, 2 * 24},
    {"100288", "2611006", "NIC-06", "MD", "D004", "PROFESSIONAL FEE - DR. TERESA AGUILAR", "P", "N01", 1035, 1, 2000, 2 * 24},
    {"100312", "2611009", "NIC-01", "MD", "D004", "PROFESSIONAL FEE - DR. TERESA AGUILAR", "P", "N02", 1036, 1, 2000, 20},
    {"100312", "2611009", "NIC-01", "MD", "D004", "PROFESSIONAL FEE - DR. TERESA AGUILAR", "C", "N01", 1036, -1, -2000, 18},
    {"100326", "2611010", "NIC-02", "OX", "OXY01", "OXYGEN PER HOUR", "D", "N02", 1037, 12, 600, 10},
};

struct Drug {
    const char *code, *name, *kind; // kind: PH or CS
    double price;
};
// The only source of prices for kIssues. An issued item without a row here would be posted with an
// amount of 0.
const Drug kDrugs[] = {
    {"AMPI250", "AMPICILLIN 250MG VIAL", "PH", 185}, {"GENTA10", "GENTAMICIN 10MG/ML AMPULE", "PH", 95},
    {"SURF120", "PORACTANT ALFA 120MG/1.5ML VIAL", "PH", 18500}, {"SYR1CC", "SYRINGE 1CC", "CS", 12},
    {"IVCAN24", "IV CANNULA G24", "CS", 85},
};

// An issue to a baby; a medicine on the ward's request the pharmacy served
// (the request above, or one sent forty minutes before with `dosage`).
struct Issue {
    // A return is an issue row with `lineKind` D and a negative quantity. `dosage` is used only
    // when a pharmacy request has to be made for the issue, so the other rows leave it at its
    // default.
    const char *hosp, *adm, *room, *item, *kind, *lineKind, *user;
    int slipNo;
    double quantity;
    int hoursAgo;
    const char* dosage = "";
};
// Rows with one slip number form one slip, for example the ampicillin and the syringes on 1038. On
// 1041 two cannulas go out 30 hours ago and one comes back 26 hours ago, so 170 less 85 remains.
const Issue kIssues[] = {
    {"100231", "2611001", "NIC-01", "AMPI250", "PH", "", "N01", 1038, 4, 4 * 24},
    {"100231", "2611001", "NIC-01", "SYR1CC", "CS", "", "N01", 1038, 10, 4 * 24},
    {"100245", "2611002", "NIC-02", "GENTA10", "PH", "", "N02", 1039, 2, 3 * 24, "4 MG/KG IV Q24H"},
    {"100245", "2611002", "NIC-02", "IVCAN24", "CS", "", "N02", 1039, 2, 3 * 24},
    {"100288", "2611006", "NIC-06", "SURF120", "PH", "", "N01", 1040, 1, 2 * 24 + 5, "200 MG/KG INTRATRACHEAL ONCE"},
    {"100267", "2611004", "NIC-04", "IVCAN24", "CS", "", "N02", 1041, 2, 30},
    {"100267", "2611004", "NIC-04", "IVCAN24", "CS", "D", "N01", 1041, -1, 26},
};

double priceOf(const char* code)
{
    // Compares the characters and not the pointers, since the same code stands as separate
    // literals in kDrugs and kIssues.
    for (const Drug& d : kDrugs)
        if (qstrcmp(d.code, code) == 0) return d.price;
    return 0;
}

} // namespace

// The order of the blocks matters: requests go in before charges and issues, because both look up
// request numbers in tbNurseCommunicationFile.
void loadReportDemoData(db::Connection& c)
{
    DemoSlips slip(c);
    // Read once, so that every offset below counts from the same moment and the gaps between
    // related rows come out exact.
    const QDateTime now = db::ServerClock::now();
    const QDateTime today(now.date(), QTime(0, 0));

    int n = 0;
    for (const Discharged& b : kDischarged) {
        ++n;
        // The running number spreads the hours: admissions fall at 9:00, 11:00 and 13:00,
        // discharges at 11:00, 12:00 and 13:00 of their days.
        const QDateTime admitted = today.addDays(-b.admittedAgo).addSecs(3600 * (7 + 2 * n));
        const QDateTime discharged = today.addDays(-b.dischargedAgo).addSecs(3600 * (10 + n));
        // The hospital number doubles as the account number, and birth is set three hours before
        // admission. The mother's name is built from the baby's middle and last names.
        c.nativeExecute(QStringLiteral("INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName, BirthDate, Sex,"
                                       " Address1, Address3, AccountNumber, MotherName) VALUES (?, ?, ?, ?, ?, ?, ?, 'PORT VELTRO', ?, ?)"),
                        {b.hosp, b.last, b.first, b.middle, at(admitted.addSecs(-3 * 3600)), b.sex,
                         QStringLiteral("%1 Rizal Street").arg(20 + 9 * n), b.hosp,
                         QStringLiteral("ANA ") + QLatin1String(b.middle) + ' ' + QLatin1String(b.last)});
        // The room is bound twice, once for the stay and once to copy the room's current rate; a
        // room absent from tbCoRoom would leave the rate NULL. Billing is dated two hours before
        // discharge.
        c.nativeExecute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, StationID,"
                                       " RoomRate, AttendingDr1, AdmittingDr, HowAdmitted, DcrResult, DcrDisposition, DischargedBy)"
                                       " VALUES (?, ?, ?, ?, ?, ?, 'NIC', (SELECT RoomRate FROM BUILD_FILE.tbCoRoom WHERE RoomID = ?),"
                                       " ?, ?, 'TRANSFER FROM DELIVERY ROOM', ?, ?, 'N01')"),
                        {b.adm, b.hosp, at(admitted), at(discharged), at(discharged.addSecs(-2 * 3600)), b.room, b.room,
                         b.doctor, b.doctor, b.result, b.disposition});
        c.nativeExecute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient2 (IDNum, DietID, AdmissiontypeID, patientclass)"
                                       " VALUES (?, 'D01', '1', 'P')"),
                        {b.adm});
    }

    // Incremented before use, so the first request gets 104561. The number is written both as
    // RequestSeq and, as text, as Requestnum.
    int seq = 104560;
    for (const Request& r : kRequests) {
        ++seq;
        const QDateTime requested = now.addSecs(-3600 * r.hoursAgo);
        const bool processed = qstrcmp(r.status, "X") == 0;
        const bool revoked = qstrcmp(r.status, "R") == 0;
        // An invalid variant marks a step that has not happened. A pending request passes it for
        // the processing, revoking, result and print columns alike.
        const QVariant none;
        // Each later step is dated from the request: revoked after 30 minutes, processed after 90,
        // resulted after 6 hours, printed after 7. A request 120 hours old is thus processed 118.5
        // hours ago and resulted 114 hours ago. Only the print date is capped at now.
        c.nativeExecute(
            QStringLiteral("INSERT INTO STATION.tbNurseCommunicationFile (RequestSeq, Requestnum, HospNum, IDNum, PatientType,"
                           " ItemID, Amount, Quantity, QuantityText, Dosage, SectionID, RequestDate, RevenueID, DoctorID, DoctorName,"
                           " UserID, Remarks, Description, StationID, Stat, GenericFlag, SpecimenID, TransplantID, DialysisID,"
                           " AMPickup, Portable, RecordStatus, ProcessBy, ProcessDate, RevokeBy, RevokeDate, ResultDate, ResultBy,"
                           " PrintDate) VALUES (?, ?, ?, ?, 'I', ?, ?, 1, '1', '', '', ?, ?, ?, '', ?, '', ?, 'NIC', ?, '', '0',"
                           " '0', '0', 0, 0, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {seq, QString::number(seq), r.hosp, r.adm, r.item, r.amount, at(requested), r.dept, r.doctor, r.user,
             r.description, r.stat, r.status, processed ? QVariant(QStringLiteral("DEPT")) : none,
             processed ? QVariant(at(requested.addSecs(5400))) : none, revoked ? QVariant(QStringLiteral("N01")) : none,
             revoked ? QVariant(at(requested.addSecs(1800))) : none,
             r.resulted ? QVariant(at(requested.addSecs(6 * 3600))) : none, r.resulted ? QVariant(QStringLiteral("DEPT")) : none,
             r.resulted ? QVariant(at(std::min(requested.addSecs(7 * 3600), now))) : none});
    }

    for (const Charge& ch : kCharges) {
        QString ref = ch.slipNo ? slip(ch.slipNo) : QString();
        if (ch.slipNo == 0) { // direct charging of a request: the request's number
            // Should the admission have several requests for the item, the one with the lowest
            // RequestSeq gives the number.
            db::Recordset r = c.native(QStringLiteral("SELECT Requestnum FROM STATION.tbNurseCommunicationFile"
                                                      " WHERE IDNum = ? AND ItemID = ? ORDER BY RequestSeq"),
                                       {ch.adm, ch.item});
            ref = r.text(QStringLiteral("Requestnum"));
        }
        // TransType takes C for a reversal and D otherwise; DrCr takes P for a reversal and the
        // row's own letter otherwise. Oxygen is stored as D and D, a fee as D and P, its reversal
        // as C and P. Every reversal is therefore filed as a professional fee.
        const bool reversal = qstrcmp(ch.drcr, "C") == 0;
        c.nativeExecute(QStringLiteral("INSERT INTO BILLING.tbBillDailyBill (HospNum, IDNum, RevenueID, ItemID, Description, Quantity,"
                                       " Amount, TransDate, Refnum, TransType, DrCr, LGRP, LocationID, UserID, StationID, RoomID,"
                                       " PatientType) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'D', '', ?, 'NIC', ?, 'I')"),
                        {ch.hosp, ch.adm, ch.dept, ch.item, ch.description, ch.quantity, ch.amount,
                         at(now.addSecs(-3600 * ch.hoursAgo)), ref, reversal ? "C" : "D", reversal ? "P" : ch.drcr, ch.user,
                         ch.room});
    }

    // A drug code already on file keeps its existing row. The price is not stored here; it only
    // enters the amounts of the issues.
    for (const Drug& d : kDrugs)
        c.nativeExecute(QStringLiteral("INSERT OR IGNORE INTO INVENTORY.tbInvDrug (DrugCode, DrugName, Description, Status)"
                                       " VALUES (?, ?, ?, 0)"),
                        {d.code, d.name, d.name});
    for (const Issue& i : kIssues) {
        const bool ph = qstrcmp(i.kind, "PH") == 0;
        const QDateTime issued = now.addSecs(-3600 * i.hoursAgo);
        // Stays empty for supplies (CS), which are issued without a request.
        QVariant request;
        if (ph) {
            // Only a processed pharmacy request counts as the one served. The ampicillin finds the
            // X row of kRequests and reuses its number, so no second request appears for it.
            const db::Recordset asked = c.native(QStringLiteral("SELECT Requestnum FROM STATION.tbNurseCommunicationFile"
                                                                " WHERE IDNum = ? AND ItemID = ? AND RevenueID = 'PH'"
                                                                " AND RecordStatus = 'X' ORDER BY RequestSeq"),
                                                 {i.adm, i.item});
            // Gentamicin and surfactant have no row in kRequests, so one is made here unless an
            // earlier one is on file. For gentamicin its amount is 2 * 95 = 190, and it is dated
            // 2400 seconds before the issue.
            if (!asked.isEmpty())
                request = asked.field(0);
            else
                request = servedPharmacyRequest(c, QLatin1String(i.adm), QLatin1String(i.item), i.quantity,
                                                i.quantity * priceOf(i.item), QLatin1String(i.dosage), issued.addSecs(-2400),
                                                issued, slip(i.slipNo));
        }
        // The sign of the quantity carries into QtyIssued and Amount, so the returned cannula is
        // posted as -1 and -85 under the same slip as its issue.
        c.nativeExecute(QStringLiteral("INSERT INTO INVENTORY.tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity,"
                                       " QtyIssued, Amount, UserID, RoomID, LocationID, StockType, LineKind, PatientType, StationID,"
                                       " Requestnum) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'I', 'NIC', ?)"),
                        {i.hosp, i.adm, i.item, at(issued), slip(i.slipNo), i.quantity, i.quantity,
                         i.quantity * priceOf(i.item), i.user, i.room, ph ? "109" : "22", i.kind, i.lineKind, request});
    }

    // A NULL DateOut leaves the mother still lodged; the third row has moved out. Nine o'clock
    // today can still lie ahead when the load runs early, hence demoPast for that date; the other
    // dates are at least three days old.
    c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseBoarder (IDNum, BoarderName, Relation, RoomID, StationID, DateIn, DateOut)"
                                   " VALUES ('2611011', 'MARIA MENDOZA IBARRA', 'MOTHER', 'NIC-03', 'NIC', ?, NULL),"
                                   " ('2611002', 'MARIA REYES VILLANUEVA', 'MOTHER', 'NIC-02', 'NIC', ?, NULL),"
                                   " ('2611001', 'MARIA SANTOS DELA ROSA', 'MOTHER', 'NIC-01', 'NIC', ?, ?)"),
                    {at(demoPast(today.addSecs(9 * 3600), now, 6)), at(today.addDays(-4).addSecs(15 * 3600)),
                     at(today.addDays(-6).addSecs(11 * 3600)), at(today.addDays(-3).addSecs(10 * 3600))});
}

} // namespace hospitaldb
