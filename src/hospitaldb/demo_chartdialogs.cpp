// The catalogues behind the chart's look-ups (more doctors with their
// specialties, the NICU's diets, the ICD codes of the newborn) and the diet
// orders and doctors of the demo admissions.  All names are fictional.

#include "hospitaldb/procedures.h"

#include <QDateTime>
#include <algorithm>

namespace hospitaldb {

namespace {

// Fills the doctor, diet and ICD catalogues from the tables below, then sets extra doctors on
// three admissions and writes a diet history for the babies now in the NICU. The catalogues go
// first because each diet order copies its remarks from tbCoDiet. Catalogue rows use INSERT OR
// IGNORE and leave existing entries alone, while the diet orders are plain inserts that read each
// baby's DietID and admission time. The timestamps made here have a fixed width with the year
// first, so as text they sort in time order.
QString at(const QDateTime& d) { return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// The fields are in the order of tbCoDoctor's columns, since the insert names no columns.
struct Doctor { const char *id, *last, *first, *middle, *specialty; };
// D007, D008, D009, D011 and D014 are also assigned to admissions further down, so those ids can't
// be changed here alone.
const Doctor kDoctors[] = {
    {"D007", "MACARAEG", "ISABEL", "TORRES", "PEDIATRIC NEUROLOGY"},
    {"D008", "VILLAROMAN", "PAOLO", "CRUZ", "PEDIATRIC SURGERY"},
    {"D009", "DIZON", "CARMELA", "REYES", "ANESTHESIOLOGY"},
    {"D010", "SORIANO", "MARK ANTHONY", "LIM", "RADIOLOGY"},
    {"D011", "PANGILINAN", "GRACE", "YAP", "PEDIATRIC INFECTIOUS DISEASE"},
    {"D012", "DELOS SANTOS", "JOSE MARI", "TAN", "FAMILY MEDICINE"},
    {"D013", "ILAGAN", "BEATRIZ", "SOLIS", "PEDIATRIC OPHTHALMOLOGY"},
    {"D014", "RAMIREZ", "ANTONIO", "GUEVARRA", "NEONATOLOGY"},
};

// The remarks do double duty: they describe the diet in the catalogue and are copied into the
// orders and the patient's DietRemarks.
struct Diet { const char *id, *name, *remarks; };
// An id already in the catalogue is skipped without a message, so a text changed here doesn't
// reach a database that has the row.
const Diet kDiets[] = {
    {"D05", "DONOR BREASTMILK", "Pasteurised donor milk from the milk bank"},
    {"D06", "FORTIFIED BREASTMILK", "Breast milk with human milk fortifier"},
    {"D07", "SOY-BASED FORMULA", "20 kcal/oz"},
    {"D08", "LACTOSE-FREE FORMULA", "20 kcal/oz"},
    {"D09", "TOTAL PARENTERAL NUTRITION", "Per pharmacy TPN order"},
    {"D10", "TROPHIC FEEDING", "Minimal enteral feeding by orogastric tube"},
};

// Pairs of code and description, bound by position as i[0] and i[1].
const char* kICD[][2] = {
    {"P07.1", "Other low birth weight"},
    {"P07.3", "Other preterm infants"},
    {"P21.9", "Birth asphyxia, unspecified"},
    {"P22.0", "Respiratory distress syndrome of newborn"},
    {"P22.1", "Transient tachypnoea of newborn"},
    {"P23.9", "Congenital pneumonia, unspecified"},
    {"P24.0", "Neonatal aspiration of meconium"},
    {"P36.9", "Bacterial sepsis of newborn, unspecified"},
    {"P59.9", "Neonatal jaundice, unspecified"},
    {"P70.1", "Syndrome of infant of a diabetic mother"},
    {"P70.4", "Other neonatal hypoglycaemia"},
    {"P92.9", "Feeding problem of newborn, unspecified"},
    {"Q21.0", "Ventricular septal defect"},
    {"Z38.0", "Singleton, born in hospital"},
};

} // namespace

// Expects the admissions with their DietID to be loaded already: a baby without one gets no diet
// history, and updates for absent admissions change nothing.
void loadChartDialogDemoData(db::Connection& c)
{
    for (const Doctor& d : kDoctors)
        c.nativeExecute(QStringLiteral("INSERT OR IGNORE INTO BUILD_FILE.tbCoDoctor VALUES (?, ?, ?, ?, ?, 'A')"),
                        {d.id, d.last, d.first, d.middle, d.specialty});
    for (const Diet& d : kDiets)
        c.nativeExecute(QStringLiteral("INSERT OR IGNORE INTO BUILD_FILE.tbCoDiet VALUES (?, ?, ?, 'A')"), {d.id, d.name, d.remarks});
    for (const auto& i : kICD)
        c.nativeExecute(QStringLiteral("INSERT OR IGNORE INTO BUILD_FILE.tbCoICD VALUES (?, ?)"), {i[0], i[1]});

    // Consultants in the places of attending doctors 3 to 5, and the doctor
    // who admitted NAVARRO from the emergency room.
    c.nativeExecute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET AttendingDr5 = 'D011' WHERE IDNum = '2611001'"));
    // One statement for three doctors of the same admission; the ids come from the catalogue rows
    // inserted above.
    c.nativeExecute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET AttendingDr5 = 'D008', AttendingDr6 = 'D009', AdmittingDr = 'D014'"
                                   " WHERE IDNum = '2611006'"));
    c.nativeExecute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET AttendingDr5 = 'D007' WHERE IDNum = '2611009'"));

    // Each baby's diet was ordered on admission; some have been changed since.
    db::Recordset adm = c.native(QStringLiteral("SELECT p.IDNum, p.HospNum, p.AdmDate, b.DietID FROM PATIENT_DATA.tbPatient p"
                                                " JOIN PATIENT_DATA.tbPatient2 b ON b.IDNum = p.IDNum"
                                                " WHERE p.StationID = 'NIC' AND p.DcrDate IS NULL AND b.DietID IS NOT NULL"
                                                " ORDER BY p.IDNum"));
    // Position in the list, used to vary the orders. The query sorts by IDNum, so the same babies
    // get the same variant each time the same data is loaded.
    int n = 0;
    for (; !adm.eof(); adm.moveNext(), ++n) {
        const QString id = adm.text(QStringLiteral("IDNum"));
        const QDateTime admitted = adm.dateTime(QStringLiteral("AdmDate"));
        QString diet = adm.text(QStringLiteral("DietID"));
        // Shared by the first order and the one that replaces it, so both bind the same seven
        // values in the same order.
        const char* insert = "INSERT INTO STATION.tbNurseDietHistory (IDNum, HospNum, DietID, PostedDate, Remarks, PostedBy, ExtraMeal)"
                             " VALUES (?, ?, ?, ?, ?, ?, ?)";
        // The second, sixth and tenth babies, and so on, get two orders: D03 twenty minutes after
        // admission, then their own diet at six hours. The minimum with the clock keeps a newly
        // admitted baby's orders out of the future: admitted two hours ago, the second order is
        // dated now, not four hours ahead.
        if (n % 4 == 1) {
            // Started nothing by mouth, then fed once stable.
            c.nativeExecute(QLatin1String(insert), {id, adm.text(QStringLiteral("HospNum")), QStringLiteral("D03"),
                                                    at(std::min(admitted.addSecs(1200), db::ServerClock::now())),
                                                    QStringLiteral("Nothing per orem"),
                                                    QStringLiteral("REYES, MARIA LOURDES CASTILLO"), QString()});
        }
        // Looks up the diet the patient record holds, not D03, so the remarks belong to the order
        // inserted next.
        db::Recordset r = c.native(QStringLiteral("SELECT Remarks FROM BUILD_FILE.tbCoDiet WHERE DietID = ?"), {diet});
        const QString remarks = r.text(QStringLiteral("Remarks"));
        // Babies with a single order get it 30 minutes after admission. The nurse alternates with
        // n, and n = 3, 8, 13 and so on are marked for an extra meal; the others pass a null
        // string.
        c.nativeExecute(QLatin1String(insert), {id, adm.text(QStringLiteral("HospNum")), diet,
                                                at(std::min(admitted.addSecs(n % 4 == 1 ? 6 * 3600 : 1800),
                                                            db::ServerClock::now())),
                                                remarks,
                                                n % 2 ? QStringLiteral("GARCIA, ANNA PATRICIA LOPEZ")
                                                      : QStringLiteral("REYES, MARIA LOURDES CASTILLO"),
                                                n % 5 == 3 ? QStringLiteral("Y") : QString()});
        // Keeps the patient record in step with the latest order, including for babies who began
        // with nothing by mouth.
        c.nativeExecute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET DietRemarks = ? WHERE IDNum = ?"), {remarks, id});
    }

    // The names of the departments the babies' bills carry that no other
    // catalogue has named, for the statement of account's summary.
    c.nativeExecute(QStringLiteral("INSERT OR IGNORE INTO BUILD_FILE.tbCoRevenueCode (RevenueID, Description) VALUES"
                                   " ('LB', 'LABORATORY'), ('XR', 'X-RAY'), ('US', 'ULTRASOUND'), ('DR', 'OPERATING PROCEDURES')"));
}

} // namespace hospitaldb
