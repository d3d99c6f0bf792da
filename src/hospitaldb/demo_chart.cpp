// What the demo patients show in the chart: second attending and referring
// doctors, a VIP, a senior-citizen account, transplant and dialysis details,
// departments that have cleared a baby, a remote-control device still
// charged, and the bill lines of the statement of account.

#include "hospitaldb/procedures.h"

#include <QDateTime>
#include <algorithm>
#include <iterator>

namespace hospitaldb {

// Dresses up admissions that already exist: loadChartDemoData updates fixed demo patients by IDNum
// or HospNum, then adds clearances, remote controls, bill lines and stock issues to them. Its
// dates are counted back from one clock reading, so they stay recent and keep their order whenever
// it runs. generateLargeChartRows is the bulk counterpart, working on whatever is in tbPatient
// inside one transaction. It writes catalogues first, then histories, then calls
// generatedPackagesFollowDiagnoses, which reads those histories, and last adds request lines. An
// UPDATE whose patient is absent changes no row, so the patients must be loaded first.
void loadChartDemoData(db::Connection& c)
{
    // Read once and reused, so that the gaps between rows are exact: a bill line of 140 hours ago
    // lies exactly 20 hours before an issue of 120 hours ago.
    const QDateTime now = db::ServerClock::now();
    // The fixed width, year first, makes these stored texts sort in time order when compared as
    // plain strings.
    auto at = [](const QDateTime& d) { return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); };

    // Second attending and referring doctors.
    const struct { const char* adm; const char* attending2; const char* referring; } doctors[] = {
        {"2611001", "D003", "D006"}, {"2611006", "D005", "D006"}, {"2611009", "D002", ""}, {"2611012", "D001", "D006"},
    };
    // NULLIF stores an empty referring doctor as NULL, which is how 2611009 ends up with a second
    // attending doctor but no referring one. The values are bound in the order of the question
    // marks, so the admission comes last.
    for (const auto& d : doctors)
        c.nativeExecute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET AttendingDr2 = ?, ReferringDr = NULLIF(?, '')"
                                       " WHERE IDNum = ?"),
                        {d.attending2, d.referring, d.adm});

    // QUINTOS is tagged VIP; IBARRA's account carries the senior-citizen
    // card of the grandparent who holds it.
    c.nativeExecute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET VIP = 1 WHERE IDNum = '2611007'"));
    // The flag sits on tbMaster and is found by hospital number, unlike the updates around it,
    // which go by the admission's IDNum.
    c.nativeExecute(QStringLiteral("UPDATE PATIENT_DATA.tbMaster SET IsSeniorCitizen = 1 WHERE HospNum = '100331'"));
    // A baby for a kidney work-up and one on peritoneal dialysis.
    c.nativeExecute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET transplantID = '1' WHERE IDNum = '2611003'"));
    c.nativeExecute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET dialysisID = '2' WHERE IDNum = '2611006'"));
    // NAVARRO came in through the emergency room.
    c.nativeExecute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET AdmissiontypeID = '2' WHERE IDNum = '2611006'"));
    // ÑAÑEZ brings the mother's own medicines.
    c.nativeExecute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET PatientsMed = 1 WHERE IDNum = '2611012'"));

    // ABELLERA, billed today: central supply and the dietary have cleared her;
    // OCAMPO's dietary clearance is asked but not given yet.
    const struct { const char* adm; const char* dept; int hoursAgo; const char* by; } clearances[] = {
        {"2611005", "CS", 5, "CSR02"}, {"2611005", "DT", 4, "DIET01"}, {"2611008", "DT", -1, ""},
    };
    // A negative hoursAgo marks a clearance asked for but not given: the row is still inserted,
    // with ClearDate NULL and, through NULLIF, ClearBy NULL. Otherwise the hours become seconds,
    // so 5 gives a ClearDate 18000 seconds before now.
    for (const auto& k : clearances)
        c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseClearance (IDNum, DeptCode, ClearDate, ClearBy)"
                                       " VALUES (?, ?, ?, NULLIF(?, ''))"),
                        {k.adm, k.dept, k.hoursAgo < 0 ? QVariant() : QVariant(at(now.addSecs(-3600 * k.hoursAgo))), k.by});

    // A remote control lent to NAVARRO's family, not yet credited; the one
    // VILLANUEVA's family had was returned.
    c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseRemoteControl (IDNum, Amount, Status, IssuedDate) VALUES"
                                   " ('2611006', 350, '', ?), ('2611002', 350, 'C', ?)"),
                    {at(now.addDays(-2)), at(now.addDays(-4))});

    // Bill lines of the statement of account: laboratory, x-ray, room and
    // nursery services, doctors' professional fees.
    const struct {
        // The patient's number, which must belong to the admission below it; the two are written
        // side by side and nothing here checks the pair.
        const char* hosp;
        const char* adm;
        // Stored as RevenueID, the department the charge belongs to.
        const char* dept;
        // Stored as ItemID. On the MD lines it is the doctor's id instead of an examination or a
        // service.
        const char* item;
        const char* what;
        double qty;
        // The total of the line, not a unit price: 36 hours of oxygen for 1800 and 12 hours for
        // 600 both work out at 50 an hour.
        double amount;
        int hoursAgo;
        // Goes to the DrCr column: "P" on the professional fees, "D" on the other lines. TransType
        // is a separate column and gets a fixed 'D' in the statement.
        const char* drcr;
    } lines[] = {
        {"100231", "2611001", "LB", "CBC", "COMPLETE BLOOD COUNT", 1, 450, 140, "D"},
        {"100231", "2611001", "LB", "ABG", "ARTERIAL BLOOD GAS", 2, 1900, 138, "D"},
        {"100231", "2611001", "XR", "CXR-AP", "CHEST X-RAY AP (BABYGRAM)", 1, 850, 136, "D"},
        {"100231", "2611001", "NS", "INC01", "INCUBATOR USE PER DAY", 5, 6000, 24, "D"},
        {"100231", "2611001", "OX", "OX01", "OXYGEN PER HOUR", 36, 1800, 30, "D"},
        {"100231", "2611001", "MD", "D001", "PROFESSIONAL FEE - DR. SALAZAR", 1, 12000, 20, "P"},
        {"100231", "2611001", "MD", "D003", "PROFESSIONAL FEE - DR. CHUA", 1, 5000, 20, "P"},
        {"100245", "2611002", "LB", "TSB", "TOTAL SERUM BILIRUBIN", 3, 1650, 100, "D"},
        {"100245", "2611002", "NS", "PHOTO", "PHOTOTHERAPY PER DAY", 3, 2700, 48, "D"},
        {"100245", "2611002", "MD", "D002", "PROFESSIONAL FEE - DR. LACSON", 1, 6000, 12, "P"},
        {"100270", "2611005", "LB", "CBC", "COMPLETE BLOOD COUNT", 1, 450, 60, "D"},
        {"100270", "2611005", "XR", "CXR-AP", "CHEST X-RAY AP (BABYGRAM)", 1, 850, 58, "D"},
        {"100270", "2611005", "OX", "OX01", "OXYGEN PER HOUR", 12, 600, 50, "D"},
        {"100270", "2611005", "MD", "D002", "PROFESSIONAL FEE - DR. LACSON", 1, 7500, 3, "P"},
        {"100288", "2611006", "LB", "BCS", "BLOOD CULTURE AND SENSITIVITY", 1, 1200, 66, "D"},
        {"100288", "2611006", "NS", "VENT", "MECHANICAL VENTILATOR PER DAY", 3, 9000, 40, "D"},
        {"100288", "2611006", "MD", "D004", "PROFESSIONAL FEE - DR. AGUILAR", 1, 15000, 10, "P"},
        {"100288", "2611006", "MD", "D005", "PROFESSIONAL FEE - DR. DOMINGO", 1, 4000, 10, "P"},
    };
    // One counter for the bill lines and the stock issues below, so that no reference number
    // repeats between them. It is raised before use: the 18 bill lines get C981Ñ to C998Ñ and the
    // five issues go on from C999Ñ to C1003Ñ.
    int slip = 0;
    // Ten values are bound for fourteen columns; transaction type, user, station and patient type
    // are literals in the statement. A new column must keep its question mark and its value at the
    // same position.
    for (const auto& l : lines)
        c.nativeExecute(QStringLiteral("INSERT INTO BILLING.tbBillDailyBill (HospNum, IDNum, RevenueID, ItemID, Description, Quantity,"
                                       " Amount, TransDate, Refnum, TransType, DrCr, UserID, StationID, PatientType)"
                                       " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'D', ?, 'N01', 'NIC', 'I')"),
                        {l.hosp, l.adm, l.dept, l.item, l.what, l.qty, l.amount, at(now.addSecs(-3600 * l.hoursAgo)),
                         QStringLiteral("C%1\u00D1").arg(980 + ++slip), l.drcr});

    // Medicines and supplies issued to the same babies, on the stock card.
    const struct {
        const char* hosp;
        const char* adm;
        // Stored as StockType, and it also decides whether a pharmacy request is made for the
        // issue: "PH" gets one, "CS" does not.
        const char* type;
        const char* item;
        double qty;
        // The total for the quantity issued, as on the bill lines.
        double amount;
        int hoursAgo;
        // The default lets the supply rows leave this field out. It is read for "PH" rows alone,
        // so a supply's empty dosage goes nowhere.
        const char* dosage = ""; // of a medicine
    } issues[] = {
        {"100231", "2611001", "PH", "AMPI250", 6, 540, 120, "50 MG/KG IV Q12H"},
        {"100231", "2611001", "CS", "SYR1CC", 10, 150, 118},
        {"100245", "2611002", "CS", "EYEPAD", 4, 220, 90},
        {"100288", "2611006", "PH", "SURF120", 1, 28500, 70, "200 MG/KG INTRATRACHEAL ONCE"},
        {"100288", "2611006", "CS", "ETT25", 1, 380, 71},
    };
    // For a medicine the request is made first, because its number is then stored on the stock
    // card row as Requestnum. Supplies store NULL there.
    for (const auto& i : issues) {
        // The same moment dates the stock card row and is handed to the request, along with a time
        // 40 minutes earlier, so the two records agree.
        const QDateTime issued = now.addSecs(-3600 * i.hoursAgo);
        // Worked out once and kept, since the counter moves on at each use: the request and the
        // stock card row must carry the same reference.
        const QString ref = QStringLiteral("C%1\u00D1").arg(980 + ++slip);
        // A medicine, on the ward's request the pharmacy served.
        const QVariant request = qstrcmp(i.type, "PH") == 0
                                     ? QVariant(servedPharmacyRequest(c, QLatin1String(i.adm), QLatin1String(i.item), i.qty, i.amount,
                                                                      QLatin1String(i.dosage), issued.addSecs(-2400), issued, ref))
                                     : QVariant();
        // Selecting from tbPatient picks up the baby's present RoomID without a separate query. It
        // also means that an admission which doesn't exist gives no stock row at all. The
        // admission is bound twice, once as the stored IDNum and once for the WHERE.
        c.nativeExecute(QStringLiteral("INSERT INTO INVENTORY.tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity,"
                                       " Amount, UserID, RoomID, StockType, PatientType, StationID, Requestnum)"
                                       " SELECT ?, ?, ?, ?, ?, ?, ?, 'N01', RoomID, ?, 'I', 'NIC', ? FROM PATIENT_DATA.tbPatient"
                                       " WHERE IDNum = ?"),
                        {i.hosp, i.adm, i.item, at(issued), ref, i.qty, i.amount, i.type, request, i.adm});
    }
}

// Gives each admission whose IDNum begins with 9 a diet and package to match its diagnosis,
// overwriting what was there, so a second run gives the same result. The text test relies on LIKE
// ignoring case, as SQLite does for ASCII: the diagnosis "Low birth weight, 1.8 kg" matches '%low
// birth weight%'. An admission with no history counts as not preterm and gets D01 and P01.
void generatedPackagesFollowDiagnoses(db::Connection& c)
{
    // The two passes split the admissions between them: IN takes the preterm ones with D02 and
    // P02, NOT IN takes the rest. NOT IN would match nothing if the subquery returned a NULL
    // IDNum, so those history rows need one.
    for (const bool preterm : {true, false})
        c.nativeExecute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET AdmissiontypeID = '1', DietID = ?, PackageID = ?"
                                       " WHERE IDNum LIKE '9%' AND IDNum %1 (SELECT IDNum FROM PATIENT_DATA.tbPatientHistory"
                                       "  WHERE ADMDiagnosis LIKE '%Prematurity%' OR ADMDiagnosis LIKE '%low birth weight%')")
                            .arg(preterm ? QStringLiteral("IN") : QStringLiteral("NOT IN")),
                        {preterm ? "D02" : "D01", preterm ? "P02" : "P01"});
}

// Fills the chart's tables for every admission in tbPatient, the fixed demo ones included.
// Catalogue rows and histories are added where they are lacking, but request lines are added on
// each call. With requestsPerAdmission at zero or below no request lines are written, while the
// catalogues, histories and packages still are.
void generateLargeChartRows(db::Connection& c, int requestsPerAdmission)
{
    // Dates the generated clearances alone; the request lines count from each admission's own
    // AdmDate.
    const QDateTime now = db::ServerClock::now();
    auto at = [](const QDateTime& d) { return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); };
    // One transaction holds all the writes below. SQLite would otherwise commit statement by
    // statement, which is far slower with several inserts per admission.
    db::Transaction t(c);
    // The catalogues and settings the chart joins, when the hospital has none.
    if (c.native(QStringLiteral("SELECT 1 FROM PATIENT_DATA.tbHospitalInfo LIMIT 1")).isEmpty())
        c.nativeExecute(QStringLiteral("INSERT INTO PATIENT_DATA.tbHospitalInfo (Company, Address1, ClientName, IsNursePrint)"
                                       " VALUES ('VELTRO TORVAN GENERAL HOSPITAL', '1200 Calder Avenue, Port Veltro', 'QMV', 1)"));
    // Pads the number to two digits, giving NIC-01 to NIC-08. A room that already exists is left
    // as it is. With no column list, the values must follow the table's own column order, here and
    // in the catalogue inserts below.
    for (int i = 1; i <= 8; ++i)
        c.nativeExecute(QStringLiteral("INSERT OR IGNORE INTO BUILD_FILE.tbCoRoom VALUES (?, 'NIC', 'A', 3500, 'NICU LEVEL III ISOLETTE', 'A')"),
                        {QStringLiteral("NIC-%1").arg(i, 2, 10, QLatin1Char('0'))});
    c.nativeExecute(QStringLiteral("INSERT OR IGNORE INTO BUILD_FILE.tbCoDoctor VALUES ('D001', 'SALAZAR', 'ROBERTO', 'DIMAANO',"
                                   " 'NEONATOLOGY', 'A')"));
    // D01 and D02 are the diets generatedPackagesFollowDiagnoses hands out, so both must be in the
    // catalogue for its rows to join.
    c.nativeExecute(QStringLiteral("INSERT OR IGNORE INTO BUILD_FILE.tbCoDiet VALUES ('D01', 'BREASTMILK', 'Expressed breast milk', 'A'),"
                                   " ('D02', 'PRETERM FORMULA', '24 kcal/oz', 'A')"));
    // The same holds for packages P01 and P02, and for admission type '1' in the next statement.
    c.nativeExecute(QStringLiteral("INSERT OR IGNORE INTO BUILD_FILE.tbCoADmPackage VALUES ('P01', 'NICU NORMAL NEWBORN PACKAGE', 5, 'A'),"
                                   " ('P02', 'NICU PREMATURE CARE PACKAGE', 5, 'A')"));
    c.nativeExecute(QStringLiteral("INSERT OR IGNORE INTO BUILD_FILE.tbCoAdmissionType VALUES ('1', 'REGULAR')"));
    // Adds a membership row for the patients in tbMaster; those that already have one keep theirs,
    // as long as the table's key rejects the duplicate.
    c.nativeExecute(QStringLiteral("INSERT OR IGNORE INTO PATIENT_DATA.tbMaster2 (Hospnum, Philhealth, Membership)"
                                   " SELECT HospNum, '1', 'PHIC MEMBER' FROM PATIENT_DATA.tbMaster"));
    // The admissions without a history take the unit's diagnoses in turn.
    static const struct {
        // Height and weight are text here and are bound as text. The word "Prematurity" or "low
        // birth weight" in a diagnosis decides the diet and package later, so a rewording can move
        // admissions to the other package.
        const char *diagnosis, *height, *weight;
    } kinds[] = {
        {"Prematurity, 32 weeks; respiratory distress syndrome", "41", "1.65"},
        {"Neonatal jaundice", "49", "3.10"},
        {"Neonatal sepsis, early onset", "50", "3.25"},
        {"Low birth weight, 1.8 kg", "43", "1.80"},
        {"Transient tachypnea of the newborn", "48", "2.95"},
        {"Prematurity, 34 weeks", "45", "2.10"},
        {"Meconium aspiration syndrome", "51", "3.40"},
        {"Hypoglycemia of the newborn", "50", "3.60"},
    };
    // Both the divisor and the number of passes below. Adding a kind therefore changes which
    // diagnosis an admission number gets.
    const int nKinds = static_cast<int>(std::size(kinds));
    // The remainder of the admission number picks the diagnosis, so the result doesn't depend on
    // row order. With eight kinds, 9000003 leaves 3 and gets "Low birth weight, 1.8 kg", which
    // then leads to D02 and P02. An admission matches one remainder, and NOT EXISTS spares the
    // histories already written.
    for (int k = 0; k < nKinds; ++k)
        c.nativeExecute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatientHistory (IDNum, ADMDiagnosis, ChiefComplaint, Height, Weight)"
                                       " SELECT p.IDNum, ?, 'Referred from the delivery room', ?, ? FROM PATIENT_DATA.tbPatient p"
                                       " WHERE CAST(p.IDNum AS INTEGER) % ? = ?"
                                       " AND NOT EXISTS (SELECT 1 FROM PATIENT_DATA.tbPatientHistory h WHERE h.IDNum = p.IDNum)"),
                        {kinds[k].diagnosis, kinds[k].height, kinds[k].weight, nKinds, k});
    // Has to follow the history inserts: run before them, an admission about to be given a
    // prematurity would be treated as one without a diagnosis and get the term package.
    generatedPackagesFollowDiagnoses(c);

    // Request lines: mostly processed, some with results, the last of each
    // current admission still pending; clearances and remote controls here
    // and there.
    static const char* depts[] = {"LB", "XR", "US", "PH", "CS"};
    // The loop below writes to other tables, not to tbPatient, so the list being walked doesn't
    // change under it.
    db::Recordset adms = c.native(QStringLiteral("SELECT IDNum, HospNum, AdmDate, DcrDate FROM PATIENT_DATA.tbPatient"));
    // Numbered after every request line already there (the poller rows take
    // eight per admission, past 500000 from 62500 admissions on).
    int seq = std::max(500000, c.native(QStringLiteral("SELECT coalesce(max(CAST(Requestnum AS INTEGER)), 0)"
                                                       " FROM STATION.tbNurseCommunicationFile"))
                                   .field(0)
                                   .toInt());
    for (; !adms.eof(); adms.moveNext()) {
        const QString adm = adms.text(QStringLiteral("IDNum"));
        const QString hosp = adms.text(QStringLiteral("HospNum"));
        const QDateTime admitted = adms.dateTime(QStringLiteral("AdmDate"));
        // No discharge date means the baby is still admitted, and just these admissions get a
        // pending request.
        const bool current = adms.isNull(QStringLiteral("DcrDate"));
        for (int k = 0; k < requestsPerAdmission; ++k) {
            // With five requests for a current admission, k = 4 is the pending one; a discharged
            // admission has none.
            const bool pending = current && k == requestsPerAdmission - 1;
            // Requests are half an hour apart, the first 30 minutes after admission and the fifth
            // after two and a half hours. Processing and result follow one and two hours after the
            // request.
            const QDateTime asked = admitted.addSecs(1800 * (k + 1));
            // A pending line leaves status, processing and result NULL together. Of the others,
            // every third from the first (k = 0, 3, 6) has a result. Items repeat after 40 and
            // departments after 5; as 40 is a multiple of 5, an item keeps its department: k = 7
            // and k = 47 are both EX007 in "US".
            c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseCommunicationFile (Requestnum, HospNum, IDNum, PatientType,"
                                           " ItemID, Quantity, RequestDate, RevenueID, UserID, Description, StationID,"
                                           " RecordStatus, ProcessBy, ProcessDate, ResultDate, ResultBy)"
                                           " VALUES (?, ?, ?, 'I', ?, 1, ?, ?, 'N01', ?, 'NIC', ?, ?, ?, ?, ?)"),
                            {QString::number(++seq), hosp, adm, QStringLiteral("EX%1").arg(k % 40, 3, 10, QLatin1Char('0')),
                             at(asked), depts[k % 5], QStringLiteral("EXAMINATION %1").arg(k % 40),
                             pending ? QVariant() : QVariant(QStringLiteral("X")), pending ? QVariant() : QVariant(QStringLiteral("N02")),
                             pending ? QVariant() : QVariant(at(asked.addSecs(3600))),
                             pending || k % 3 ? QVariant() : QVariant(at(asked.addSecs(7200))),
                             pending || k % 3 ? QVariant() : QVariant(QStringLiteral("N01"))});
        }
        // Here seq is the number of this admission's last request. With five requests each,
        // starting from 500000, the second admission ends at 500010, a multiple of 7, and is
        // cleared, then every seventh after it. A request count that is itself a multiple of 7
        // keeps the remainder fixed, so either all admissions are cleared or none.
        if (seq % 7 == 0)
            c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseClearance (IDNum, DeptCode, ClearDate, ClearBy)"
                                           " VALUES (?, 'CS', ?, 'CSR02')"),
                            {adm, at(now)});
        // The same test with 13, independent of the one above: an admission whose last number
        // divides by 91 gets both rows. The empty status is that of a remote control not yet
        // credited.
        if (seq % 13 == 0)
            c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseRemoteControl (IDNum, Amount, Status) VALUES (?, 350, '')"),
                            {adm});
    }
    // Must stay after the loop, so that catalogues, histories, packages and requests are made
    // permanent together.
    t.commit();
}

} // namespace hospitaldb
