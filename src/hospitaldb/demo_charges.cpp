// Demo rows of charge posting: the station's charging departments, its stock
// of medicines and supplies, services by rate class, doctors' fees and rates,
// the markup, oxygen tanks and a few charges already posted.  Catalogue rows
// other areas may also hold are inserted only when missing.

#include "hospitaldb/procedures.h"
#include "hospitaldb/procedures_charges.h"

#include <QDateTime>
#include <cmath>

namespace hospitaldb {

namespace {

QString at(const QDateTime& d) { return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
// The closing letter is given by its code point, so the result does not depend on the encoding of
// the source. Number 50000 becomes C50000 followed by that letter.
QString generatedSlip(int n) { return QStringLiteral("C%1").arg(n) + QChar(0x00D1); }

// One charging department, feeding the station's list, the revenue catalogue and the AR codes. Its
// location also decides where a posted charge goes: with one it is a stock card line, without one
// a line of the daily bill.
struct Department {
    const char* code;
    const char* name;      // as the charge window lists it
    const char* revenue;   // the revenue catalogue's description
    const char* location;  // stock location, or ""
    int clinical;
    // Name of the department's flag column, such as the OkeyRTS and OkeyHS found in
    // PATIENT_DATA.tbPatient2; empty for departments that have none.
    const char* okey;
    // First part of the AR code, to which the loader adds a two-digit suffix for area and kind:
    // 4110 becomes 4110-01.
    int arBase;
};

// The order of the rows matters, as the loader numbers SortOrder from it. Only PH and CS carry a
// location.
const Department kDepartments[] = {
    {"PH", "MEDICINES", "PHARMACY", "93", 0, "OkeyPH", 4110},
    {"CS", "MEDICAL SUPPLIES", "CENTRAL SUPPLY", "41", 0, "OkeyCS", 4120},
    {"NS", "NURSING SERVICES", "NURSING SERVICES", "", 0, "", 4130},
    {"OX", "OXYGEN", "OXYGEN", "", 0, "", 4140},
    {"MD", "DOCTOR'S FEE", "PROFESSIONAL FEES", "", 0, "", 2150},
    {"PA", "RESPIRATORY THERAPY", "PULMONARY", "", 1, "OkeyRTS", 4160},
    {"HS", "HEART STATION", "HEART STATION", "", 1, "OkeyHS", 4170},
    {"PT", "PHYSICAL THERAPY", "PHYSICAL THERAPY", "", 1, "OkeyPT", 4180},
};

// A stock item, split by the loader into a catalogue row and a stock row. An empty generic code is
// what makes it a supply instead of a drug.
struct Item {
    const char* code;
    const char* name;
    const char* description;
    const char* generic;
    const char* location;
    double onHand, price, cost;
    int inactive;
};

// Generic codes must appear in kGenerics. The list holds edge cases on purpose of testing the
// stock: 10015 and 20010 have none on hand, and 10014 is inactive although 20 remain.
const Item kItems[] = {
    {"10001", "AMPICILLIN 250MG VIAL", "250 mg powder for injection", "G001", "93", 120, 85, 52.5, 0},
    {"10002", "GENTAMICIN 10MG/ML 2ML AMPULE", "10 mg/mL, 2 mL", "G002", "93", 200, 38, 21.75, 0},
    {"10003", "CEFOTAXIME 500MG VIAL", "500 mg powder for injection", "G003", "93", 80, 245, 160, 0},
    {"10004", "AMIKACIN 100MG/2ML VIAL", "100 mg/2 mL", "G004", "93", 60, 160, 98, 0},
    {"10005", "AMINOPHYLLINE 25MG/ML 10ML AMPULE", "25 mg/mL, 10 mL", "G005", "93", 45, 52, 30, 0},
    {"10006", "CAFFEINE CITRATE 20MG/ML 3ML VIAL", "20 mg/mL, 3 mL", "G006", "93", 30, 680, 450, 0},
    {"10007", "PHENOBARBITAL 130MG/ML AMPULE", "130 mg/mL, 1 mL", "G007", "93", 40, 95, 61, 0},
    {"10008", "PHYTOMENADIONE 1MG/0.5ML AMPULE", "Vitamin K1 for the newborn", "G008", "93", 150, 42, 24, 0},
    {"10009", "DEXTROSE 10% 500ML", "intravenous infusion", "G009", "93", 90, 110, 70, 0},
    {"10010", "CALCIUM GLUCONATE 10% 10ML AMPULE", "10%, 10 mL", "G010", "93", 70, 75, 44, 0},
    {"10011", "PARACETAMOL DROPS 100MG/ML 15ML", "oral drops", "G011", "93", 25, 135, 82, 0},
    {"10012", "PORACTANT ALFA 120MG/1.5ML VIAL", "pulmonary surfactant", "G012", "93", 6, 18500, 14200, 0},
    {"10013", "ERYTHROMYCIN EYE OINTMENT 5G", "ophthalmic ointment", "G013", "93", 35, 120, 72, 0},
    {"10014", "HEPATITIS B VACCINE PEDIA 0.5ML", "recombinant, paediatric", "G014", "93", 20, 450, 310, 1},
    {"10015", "SODIUM CHLORIDE 0.9% 100ML", "intravenous infusion", "G015", "93", 0, 85, 50, 0},
    {"20001", "IV CANNULA GAUGE 24", "neonatal intravenous cannula", "", "41", 300, 95, 48, 0},
    {"20002", "FEEDING TUBE FR 5", "orogastric / nasogastric", "", "41", 150, 45, 22, 0},
    {"20003", "SYRINGE 1CC TUBERCULIN", "disposable", "", "41", 800, 12, 5.5, 0},
    {"20004", "SYRINGE 3CC", "disposable", "", "41", 600, 14, 6.25, 0},
    {"20005", "UMBILICAL CATHETER FR 3.5", "single lumen", "", "41", 25, 650, 410, 0},
    {"20006", "NASAL CANNULA NEONATAL", "oxygen nasal prongs", "", "41", 60, 180, 95, 0},
    {"20007", "MICROPORE TAPE 1/2 INCH", "surgical tape", "", "41", 100, 65, 33, 0},
    {"20008", "STERILE GLOVES SIZE 6.5", "per pair", "", "41", 400, 35, 17, 0},
    {"20009", "UMBILICAL CORD CLAMP", "disposable", "", "41", 200, 18, 7, 0},
    {"20010", "NEONATAL ELECTRODES (3'S)", "ECG electrodes", "", "41", 0, 150, 84, 0},
    {"20011", "SOLUSET 150ML", "burette IV set", "", "41", 120, 210, 130, 0},
    {"20012", "EXTENSION TUBING 30CM", "with three-way stopcock", "", "41", 90, 120, 68, 0},
};

const char* kGenerics[][3] = {
    {"G001", "AMPICILLIN", "ANTI-INFECTIVES"}, {"G002", "GENTAMICIN", "ANTI-INFECTIVES"},
    {"G003", "CEFOTAXIME", "ANTI-INFECTIVES"}, {"G004", "AMIKACIN", "ANTI-INFECTIVES"},
    {"G005", "AMINOPHYLLINE", "RESPIRATORY"}, {"G006", "CAFFEINE CITRATE", "RESPIRATORY"},
    {"G007", "PHENOBARBITAL", "ANTICONVULSANTS"}, {"G008", "PHYTOMENADIONE", "VITAMINS"},
    {"G009", "DEXTROSE", "FLUIDS AND ELECTROLYTES"}, {"G010", "CALCIUM GLUCONATE", "FLUIDS AND ELECTROLYTES"},
    {"G011", "PARACETAMOL", "ANALGESICS"}, {"G012", "PORACTANT ALFA", "RESPIRATORY"},
    {"G013", "ERYTHROMYCIN", "ANTI-INFECTIVES"}, {"G014", "HEPATITIS B VACCINE", "VACCINES"},
    {"G015", "SODIUM CHLORIDE", "FLUIDS AND ELECTROLYTES"},
};

// A service priced by its class A rate alone; classRate works out the other seven. Section and
// code together identify it when a posted charge looks up its name.
struct Service {
    const char* section;
    const char* code;
    const char* name;
    double rateA;
    int openClose;
};

const Service kServices[] = {
    {"NS", "30101", "PHOTOTHERAPY PER DAY", 1500, 0},
    {"NS", "30102", "IV INSERTION", 450, 0},
    {"NS", "30103", "OROGASTRIC TUBE INSERTION", 350, 0},
    {"NS", "30104", "UMBILICAL CATHETER INSERTION", 2200, 0},
    {"NS", "30105", "INCUBATOR USE PER DAY", 1200, 0},
    {"NS", "30106", "CARDIAC MONITOR PER DAY", 800, 0},
    {"NS", "30107", "PULSE OXIMETER PER DAY", 500, 0},
    {"NS", "30108", "CAPILLARY BLOOD GLUCOSE", 150, 0},
    {"NS", "30109", "EXPANDED NEWBORN SCREENING", 1750, 0},
    {"NS", "30110", "BLOOD TRANSFUSION SERVICE", 900, 0},
    {"OX", "93590", "OXYGEN TANK (PER 100 PSI)", 80, 0},
    {"OX", "93591", "OXYGEN BY HOOD PER HOUR", 60, 0},
    {"OX", "93595", "PIPE-IN OXYGEN PER HOUR", 50, 1},
    {"PA", "4101", "NEBULIZATION", 380, 0},
    {"PA", "4102", "NASAL CPAP PER DAY", 3200, 0},
    {"PA", "4103", "MECHANICAL VENTILATOR PER DAY", 6500, 0},
    {"PA", "4104", "CHEST PHYSIOTHERAPY", 420, 0},
    {"PA", "4105", "OROPHARYNGEAL SUCTIONING", 200, 0},
    {"HS", "5101", "ECG 12 LEADS", 650, 0},
    {"HS", "5102", "2D ECHO WITH DOPPLER (PEDIA)", 4800, 0},
    {"PT", "6101", "INFANT STIMULATION", 550, 0},
    {"PT", "6102", "PASSIVE RANGE OF MOTION EXERCISE", 480, 0},
};

// Class A is the base rate; the others follow the room classes, F being the
// special patients' rate.
const double kClassFactor[8] = {1.0, 0.9, 0.8, 0.75, 0.7, 0.5, 1.1, 1.2};

// Rounds to whole amounts, halves away from zero: 350 at class D is 262.5 and becomes 263. The
// class must be 0 to 7, for A to H, because it indexes the factor table unchecked.
double classRate(double base, int cls) { return std::round(base * kClassFactor[cls]); }

} // namespace

// Catalogue rows use INSERT OR IGNORE and leave existing ones alone, while doctors' fees, the
// markup, tank readings and posted charges are plain inserts that add rows on each call. Services
// and AR codes must be in before the posted charges, which read them back.
void loadChargesDemoData(db::Connection& c)
{
    // Tank readings and posted charges both take their references from here by number. Slip 1038
    // appears in both: the reading of tank 101 from 2000 down to 500 and the oxygen charge of 1500
    // for 1200.
    DemoSlips slip(c);
    const QDateTime now = db::ServerClock::now();
    // Midnight as the base lets the rows below be placed at fixed clock hours of a past day,
    // whatever the time of loading.
    const QDateTime today(now.date(), QTime(0, 0));

    int order = 0;
    for (const Department& d : kDepartments) {
        // The order number is used up even when the row already exists and is skipped, so a
        // department's place depends only on its position in kDepartments.
        c.nativeExecute(QStringLiteral("INSERT OR IGNORE INTO STATION.tbNurseChargingCode (StationID, RevenueID, ItemName, SortOrder,"
                                       " IsClinical, OkeyColumn) VALUES ('NIC', ?, ?, ?, ?, ?)"),
                        {d.code, QString::fromUtf8(d.name), ++order, d.clinical, d.okey});
        // The clinical flag is stored here as IsRequestDept, so one field of kDepartments sets
        // both tables.
        c.nativeExecute(QStringLiteral("INSERT OR IGNORE INTO BUILD_FILE.tbCoRevenueCode (RevenueID, Description, LocationID,"
                                       " IsRequestDept) VALUES (?, ?, ?, ?)"),
                        {d.code, d.revenue, d.location, d.clinical});
        // Each department gets one AR code per pair of area and kind. For PH these are 4110-01,
        // 4110-02 and 4110-03 in NIC, 4110-12 in ICU and 4110-21 in ERM. The posted charges below
        // use the NIC code of kind 1.
        const struct { const char* area; const char* kind; int suffix; } codes[] = {
            {"NIC", "1", 1}, {"NIC", "2", 2}, {"NIC", "3", 3}, {"ICU", "2", 12}, {"ERM", "1", 21}};
        for (const auto& k : codes)
            c.nativeExecute(QStringLiteral("INSERT OR IGNORE INTO STATION.tbNurseARCode VALUES (?, ?, ?, ?)"),
                            {d.code, k.area, k.kind, QStringLiteral("%1-%2").arg(d.arBase).arg(k.suffix, 2, 10, QLatin1Char('0'))});
    }
    // Returned medicines go back to the main pharmacy.
    c.nativeExecute(QStringLiteral("INSERT OR IGNORE INTO BUILD_FILE.tbCoRevenueCode (RevenueID, Description, LocationID)"
                                   " VALUES ('PC', 'RETURNED MEDICINES', '20')"));

    // Location 20 is the one the PC revenue row above points to, and 93 and 41 are those of the PH
    // and CS departments.
    c.nativeExecute(QStringLiteral("INSERT OR IGNORE INTO INVENTORY.tbInvLocation VALUES ('93', 'NICU MEDICINE STOCK', 'P'),"
                                   " ('41', 'NICU SUPPLY STOCK', 'C'), ('20', 'MAIN PHARMACY', 'P'), ('21', 'CENTRAL SUPPLY', 'C')"));
    for (const auto& g : kGenerics)
        c.nativeExecute(QStringLiteral("INSERT OR IGNORE INTO INVENTORY.tbInvGeneric VALUES (?, ?, ?)"), {g[0], g[1], g[2]});
    for (const Item& i : kItems) {
        // The first character of the generic code decides the class: any code gives D and DRUG, an
        // empty one S and SUPPLY.
        c.nativeExecute(QStringLiteral("INSERT OR IGNORE INTO INVENTORY.tbInvDrug (DrugCode, DrugName, Description, GenericCode,"
                                       " ClassificationCode, Classification, Status) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                        {i.code, QString::fromUtf8(i.name), i.description, i.generic,
                         *i.generic ? QStringLiteral("D") : QStringLiteral("S"),
                         *i.generic ? QStringLiteral("DRUG") : QStringLiteral("SUPPLY"), i.inactive});
        // Stock columns are filled by position. The second price is the first plus 15 percent,
        // rounded to a whole amount: 85 gives 97.75 and is stored as 98. The cost is stored as
        // listed.
        c.nativeExecute(QStringLiteral("INSERT OR IGNORE INTO INVENTORY.tbInvStock VALUES (?, ?, ?, ?, ?, ?)"),
                        {i.location, i.code, i.onHand, i.price, std::round(i.price * 1.15), i.cost});
    }

    for (const Service& s : kServices) {
        // The list must follow the order of the twelve placeholders: section, code and name, then
        // the eight rates from RateA to RateH, then the open/close flag.
        QVariantList v{s.section, s.code, s.name};
        for (int k = 0; k < 8; ++k)
            v << classRate(s.rateA, k);
        v << s.openClose;
        c.nativeExecute(QStringLiteral("INSERT OR IGNORE INTO BUILD_FILE.tbCoOtherRevenue (OtherSectionID, otherrevenueid,"
                                       " OtherRevenue, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, IsOpenCLose,"
                                       " Status, Common) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'A', 'Y')"),
                        v);
    }

    // Doctors with a fee table go through the fee picker; the others are
    // priced from their rate per class.  D006 has neither.
    c.nativeExecute(QStringLiteral(
        "INSERT INTO BUILD_FILE.tbCoDoctorBill (DoctorID, Description, Amount, Status) VALUES"
        " ('D001', 'ADMISSION AND FIRST VISIT', 2500, 1), ('D001', 'NICU DAILY VISIT', 1500, 1),"
        " ('D001', 'NEONATAL RESUSCITATION', 5000, 1), ('D001', 'EXCHANGE TRANSFUSION', 8000, 1),"
        " ('D001', 'OLD DAILY VISIT RATE', 1200, 0), ('D001', 'COURTESY VISIT', 0, 1),"
        " ('D003', 'NICU DAILY VISIT', 1600, 1), ('D003', 'UMBILICAL CATHETERIZATION', 3500, 1),"
        " ('D003', 'LUMBAR TAP', 3000, 1)"));
    // These doctors have no rows in the fee table above, so they get a rate for each class
    // instead. A doctor added here should stay out of that table, to keep the two ways of pricing
    // apart.
    for (const char* doctor : {"D002", "D004", "D005"}) {
        // D005 starts from 2000 and the other two from 1400, which for class F, at half the base,
        // gives 1000 and 700. qstrcmp compares the text, where == would compare pointers.
        const double base = qstrcmp(doctor, "D005") == 0 ? 2000 : 1400;
        for (int k = 0; k < 8; ++k)
            c.nativeExecute(QStringLiteral("INSERT OR IGNORE INTO BUILD_FILE.tbCoDoctorRate VALUES (?, ?, ?)"),
                            {doctor, QString(QChar('A' + k)), classRate(base, k)});
    }

    // The markup for the admission set to type 9 below, whose drug list items are priced from
    // cost.
    c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbCoMarkUp (Markup) VALUES (15)"));
    // A markup admission, and items picked from the drug list priced at cost
    // plus the markup for it.
    c.nativeExecute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET AdmissiontypeID = '9' WHERE IDNum = '2611006'"));
    // Without a WHERE clause this sets the flag on every row of the table, so list pricing at cost
    // is switched on for the hospital and not for one patient.
    c.nativeExecute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET islistcost = 1"));

    // Tank readings: tank 101 partly used, 102 read full, 103 emptied.
    c.nativeExecute(QStringLiteral(
                        "INSERT INTO INVENTORY.tbCSROxygen (ItemID, TankNum, TransDate, InitialR, LastR, IDNum, RefNum,"
                        " Quantity, Amount, UserID, StationID) VALUES"
                        " ('93590', '101', ?, 2200, 2000, '2611001', ?, '200', '160', 'N02', 'NIC'),"
                        " ('93590', '101', ?, 2000, 500, '2611001', ?, '1500', '1200', 'N02', 'NIC'),"
                        " ('93590', '102', ?, 1800, 1800, '2611006', ?, '1800', '1440', 'N01', 'NIC'),"
                        " ('93590', '103', ?, 1900, 0, '2611009', ?, '1900', '1520', 'N01', 'NIC')"),
                    {at(today.addDays(-3).addSecs(9 * 3600)), slip(1031), at(today.addDays(-1).addSecs(14 * 3600)), slip(1038),
                     at(today.addDays(-2).addSecs(10 * 3600)), slip(1034), at(today.addDays(-2).addSecs(16 * 3600)), slip(1035)});

    // Charges already posted to the first two babies.
    struct Posted {
        const char* adm;
        const char* hosp;
        const char* room;
        // Lines with the same number belong to one slip: 1039 covers phototherapy, ampicillin and
        // syringes. They also repeat the same day and hour.
        int slipNo;
        int daysAgo;
        int hour;
        const char* dept;
        const char* item;
        double qty;
        // Total for the quantity. Oxygen is priced per 100 psi, so 1500 at 80 comes to 1200.
        double amount;
    };
    const Posted posted[] = {
        {"2611001", "100231", "NIC-01", 1038, 1, 14, "OX", "93590", 1500, 1200},
        {"2611001", "100231", "NIC-01", 1039, 1, 20, "NS", "30101", 1, 1500},
        {"2611001", "100231", "NIC-01", 1039, 1, 20, "PH", "10001", 4, 340},
        {"2611001", "100231", "NIC-01", 1039, 1, 20, "CS", "20003", 4, 48},
        {"2611001", "100231", "NIC-01", 1040, 0, 8, "NS", "30106", 1, 800},
        {"2611001", "100231", "NIC-01", 1040, 0, 8, "MD", "D001", 1, 1500},
        {"2611002", "100245", "NIC-02", 1041, 0, 9, "NS", "30101", 1, 1500},
        {"2611002", "100245", "NIC-02", 1041, 0, 9, "CS", "20001", 1, 95},
    };
    for (const Posted& p : posted) {
        // Charges fall 25 minutes past their hour. A row of today, such as 08:25, may still lie
        // ahead when the data is loaded early in the day, so the time goes through demoPast
        // together with now. Lines of one slip pass the same arguments.
        const QString when = at(demoPast(today.addDays(-p.daysAgo).addSecs(p.hour * 3600 + 25 * 60), now, p.hour % 7));
        const QString dept = QString::fromLatin1(p.dept);
        // Stays empty for a department without stock, and the test below relies on that to choose
        // the table.
        QString location;
        for (const Department& d : kDepartments)
            if (dept == QLatin1String(d.code))
                location = QString::fromLatin1(d.location);
        if (!location.isEmpty()) {
            // Only the card line is written, with QtyIssued 0; the quantity on hand in tbInvStock
            // is not reduced by these charges.
            c.nativeExecute(QStringLiteral("INSERT INTO INVENTORY.tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity,"
                                           " QtyIssued, Amount, UserID, RoomID, LocationID, StockType, LineKind, PatientType, StationID)"
                                           " VALUES (?, ?, ?, ?, ?, ?, 0, ?, 'N02', ?, ?, ?, '', 'I', 'NIC')"),
                            {p.hosp, p.adm, p.item, when, slip(p.slipNo), p.qty, p.amount, p.room, location,
                             dept == QLatin1String("CS") ? QStringLiteral("CS") : QStringLiteral("PH")});
            // A stocked item is finished here. Going on would also put it on the daily bill and
            // look for its name among the services, where drug codes are not kept.
            continue;
        }
        QString description;
        // Doctors' fees are not in the service catalogue, so the name cannot be looked up there.
        // The text is fixed, which suffices while the list holds a single MD charge.
        if (dept == QLatin1String("MD")) {
            description = QStringLiteral("SALAZAR ,ROBERTO");
        } else {
            // Both keys are needed, as a code is listed under its section. NS with 30101 returns
            // PHOTOTHERAPY PER DAY, provided the services above were inserted first.
            db::Recordset s = c.native(QStringLiteral("SELECT OtherRevenue FROM BUILD_FILE.tbCoOtherRevenue WHERE OtherSectionID = ?"
                                                      " AND otherrevenueid = ?"),
                                       {dept, p.item});
            description = s.text(QStringLiteral("OtherRevenue"));
        }
        // Doctors' fees are marked P in DrCr and other charges D. MAX makes the AR code query
        // return one row even when nothing matches, and IFNULL turns that into an empty text. The
        // MD condition forces this for doctors' fees, while NS gets 4130-01.
        c.nativeExecute(QStringLiteral("INSERT INTO BILLING.tbBillDailyBill (HospNum, IDNum, RevenueID, ItemID, Description, Quantity,"
                                       " Amount, TransDate, Refnum, TransType, DrCr, LocationID, UserID, StationID, RoomID, ARCode,"
                                       " PackageID, RecordStatus, PatientType) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'D', ?, '', 'N02',"
                                       " 'NIC', ?, ?, '', 'X', 'I')"),
                        {p.hosp, p.adm, dept, p.item, description, p.qty, p.amount, when, slip(p.slipNo),
                         dept == QLatin1String("MD") ? QStringLiteral("P") : QStringLiteral("D"), p.room,
                         c.native(QStringLiteral("SELECT IFNULL(MAX(ARCode), '') AS ARCode FROM STATION.tbNurseARCode"
                                                 " WHERE RevenueID = ? AND Area = 'NIC' AND Kind = '1' AND RevenueID <> 'MD'"),
                                  {dept})
                             .text(QStringLiteral("ARCode"))});
    }
}

// Fills the catalogue and then posts charges from it to a single admission. Item codes start with
// 7 and service codes with 8, each with a five-digit index. They are plain inserts, so the codes
// should not be in the tables yet.
void generateLargeCharges(db::Connection& c, int stockItems, int services, int postedCharges, const QString& idNum)
{
    static const char* words[] = {"AMOXICILLIN", "BENZYL", "CEFUROXIME", "DOPAMINE", "EPINEPHRINE", "FUROSEMIDE",
                                  "GLUCOSE", "HEPARIN", "IBUPROFEN", "KETAMINE", "LIDOCAINE", "MIDAZOLAM",
                                  "NEOSTIGMINE", "OMEPRAZOLE", "POTASSIUM", "RANITIDINE", "SALBUTAMOL", "TOBRAMYCIN",
                                  "URSODIOL", "VANCOMYCIN", "ZINC", "GAUZE", "CATHETER", "SYRINGE", "DRESSING"};
    const int nw = sizeof(words) / sizeof(words[0]);
    static const char* locations[5] = {"93", "41", "20", "21", "114"};
    const QDateTime now = db::ServerClock::now();
    // One transaction around all the inserts spares SQLite a commit for each row, and nothing is
    // kept until the commit at the end.
    db::Transaction t(c);
    // Location 114 is added here because loadChargesDemoData sets up only the other four.
    c.nativeExecute(QStringLiteral("INSERT OR IGNORE INTO INVENTORY.tbInvLocation VALUES ('114', 'OR PHARMACY', 'P')"));
    // Every item is carried by two or three of the five locations.
    const int items = stockItems * 2 / 5;
    // Items take two and three locations in turn, 2.5 on average, hence two items for every five
    // rows: 1000 rows need 400 items. Integer division can leave the total a little short, as 7
    // rows asked for give 2 items and 5 rows.
    int stockRows = 0;
    for (int i = 0; i < items && stockRows < stockItems; ++i) {
        const QString code = QStringLiteral("7%1").arg(i, 5, 10, QLatin1Char('0'));
        // The second word moves on once the first has run through the list, giving 625 pairs, and
        // the strength runs from 5 to 485. Item 26 is BENZYL BENZYL 135MG.
        c.nativeExecute(QStringLiteral("INSERT INTO INVENTORY.tbInvDrug (DrugCode, DrugName, Description, Status) VALUES (?, ?, ?, 0)"),
                        {code, QStringLiteral("%1 %2 %3MG").arg(QString::fromLatin1(words[i % nw]), QString::fromLatin1(words[(i / nw) % nw]))
                                   .arg(5 * (1 + i % 97)),
                         QStringLiteral("generated item")});
        const int carriedBy = 2 + i % 2;
        // Consecutive places in the list, wrapping at the end, so an item never gets the same
        // location twice: item 4 goes to 114 and 93. Every thirteenth item, from the first, has
        // zero on hand.
        for (int k = 0; k < carriedBy && stockRows < stockItems; ++k, ++stockRows)
            c.nativeExecute(QStringLiteral("INSERT INTO INVENTORY.tbInvStock VALUES (?, ?, ?, ?, ?, ?)"),
                            {locations[(i + k) % 5], code, i % 13, 10 + i % 500, 12 + i % 500, 7 + i % 400});
    }
    static const char* sections[] = {"NS", "PA", "HS", "PT", "OX"};
    for (int i = 0; i < services; ++i) {
        // Sections take turns, so each holds about a fifth of the services. As above, the values
        // must follow the placeholders, here eleven, since the open/close flag is a fixed 0.
        QVariantList v{sections[i % 5], QStringLiteral("8%1").arg(i, 5, 10, QLatin1Char('0')),
                       QStringLiteral("%1 SERVICE %2").arg(QString::fromLatin1(words[i % nw])).arg(i)};
        for (int k = 0; k < 8; ++k)
            v << classRate(100 + i % 900, k);
        c.nativeExecute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoOtherRevenue (OtherSectionID, otherrevenueid, OtherRevenue,"
                                       " RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, IsOpenCLose, Status, Common)"
                                       " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 'A', 'N')"),
                        v);
    }
    db::Recordset adm = c.native(QStringLiteral("SELECT HospNum, RoomID FROM PATIENT_DATA.tbPatient WHERE IDNum = ?"), {idNum});
    // An unknown admission is no error: the charges are still posted under idNum, with hospital
    // number and room left empty.
    const QString hosp = adm.isEmpty() ? QString() : adm.text(QStringLiteral("HospNum"));
    const QString room = adm.isEmpty() ? QString() : adm.text(QStringLiteral("RoomID"));
    for (int i = 0; i < postedCharges; ++i) {
        // Charges lie one minute apart, the first postedCharges minutes ago and the last one
        // minute ago, so later rows have later dates.
        const QString when = at(now.addSecs(-60 * (postedCharges - i)));
        // Four charges share a slip, two services and two medicines, because the kinds alternate.
        // Charges 0 to 3 are on slip 50000, 4 to 7 on 50001.
        const QString ref = generatedSlip(50000 + i / 4);
        if (i % 2) {
            // The index wraps around the generated items, so there must be at least one, which
            // takes a stockItems of 3 or more. Up to the first wrap the amount equals the item's
            // stock price, 10 + i % 500.
            c.nativeExecute(QStringLiteral("INSERT INTO INVENTORY.tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity,"
                                           " QtyIssued, Amount, UserID, RoomID, LocationID, StockType, LineKind, PatientType, StationID)"
                                           " VALUES (?, ?, ?, ?, ?, 1, 0, ?, 'N02', ?, '93', 'PH', '', 'I', 'NIC')"),
                            {hosp, idNum, QStringLiteral("7%1").arg(i % items, 5, 10, QLatin1Char('0')), when, ref, 10 + i % 500, room});
        } else {
            // The service index wraps in the same way and needs at least one generated service.
            // Until it wraps, the amount is that service's class A rate.
            c.nativeExecute(QStringLiteral("INSERT INTO BILLING.tbBillDailyBill (HospNum, IDNum, RevenueID, ItemID, Description, Quantity,"
                                           " Amount, TransDate, Refnum, TransType, DrCr, LocationID, UserID, StationID, RoomID,"
                                           " RecordStatus, PatientType) VALUES (?, ?, 'NS', ?, 'GENERATED SERVICE', 1, ?, ?, ?, 'D', 'D',"
                                           " '', 'N02', 'NIC', ?, 'X', 'I')"),
                            {hosp, idNum, QStringLiteral("8%1").arg(i % services, 5, 10, QLatin1Char('0')), 100 + i % 900, when, ref,
                             room});
        }
    }
    t.commit();
}

} // namespace hospitaldb
