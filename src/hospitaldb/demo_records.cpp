// Demo rows of the chart's record tabs: the babies' allergies and nursing
// profiles, the medicines the pharmacy issued to them, their x-ray,
// ultrasound and CT results, and an earlier stay of a readmitted baby, so
// that the profile and the clinical summary show a full record.

#include "hospitaldb/procedures.h"

#include <QDateTime>
#include <algorithm>

namespace hospitaldb {

namespace {

// Gives the text form in which dates are bound to the queries, to the second. Optional dates are
// passed as an empty QVariant instead, since an invalid date would format as an empty string.
QString at(const QDateTime& d) { return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// Allergies belong to the hospital number, not to one stay, so a readmitted baby has a single row.
// The five codes fill five columns in order, with an empty string for each slot not used; the free
// text follows them.
struct Allergy {
    const char *hosp, *codes[5], *others;
};
// A baby without a coded allergy still gets a row, and the text alone tells whether there is none
// or one that has no code here, such as adhesive tape or latex.
const Allergy kAllergies[] = {
    {"100231", {"", "", "", "", ""}, "NO KNOWN ALLERGIES"},
    {"100245", {"", "", "", "", ""}, "NO KNOWN ALLERGIES"},
    {"100252", {"M1", "", "", "", ""},
     "Generalized maculopapular rash on the 2nd dose of ampicillin; shifted to cefotaxime."},
    {"100267", {"", "", "", "", ""}, "Adhesive tape: skin tears and redness. Use silicone tape only."},
    {"100288", {"", "", "", "", ""}, "NO KNOWN ALLERGIES"},
    {"100312", {"", "", "", "", ""}, "NO KNOWN ALLERGIES"},
    {"100326", {"", "", "", "", ""}, "Latex - maternal uncle with latex anaphylaxis; latex-free gloves and nipples."},
    {"100331", {"", "", "", "", ""}, "NO KNOWN ALLERGIES"},
    {"100349", {"", "", "", "", ""}, "NO KNOWN ALLERGIES"},
    {"100291", {"", "", "", "", ""}, "NO KNOWN ALLERGIES"},
    {"100305", {"", "", "", "", ""}, "NO KNOWN ALLERGIES"},
};

// One nursing profile. The row is written with both numbers as they stand here, without a look-up,
// so the hospital number must be the one that the admission belongs to.
struct Profile {
    const char *hosp, *adm, *user;
    // These go by position to FH1 to FH4 and PSH1 to PSH3; slots not used hold an empty string.
    const char *fh[4], *psh[3];
    // The brief history is stored twice, in the profile and in the admission's history.
    const char *brief, *skin, *headNeck, *thorax, *abdomen, *extremities, *lymph, *genitalia, *rectal, *neuro;
    // The first is also copied to the history as its physical examination; the second goes to the
    // profile's Others column.
    const char *otherPE, *familyOthers;
    int hoursAfterAdmission;
};
// Neighbouring string literals join into one field, and the fields are matched by position only. A
// comma lost or added between two literals therefore moves every later text of the row into the
// wrong column, often without a compile error. The pieces of a long text end with a space so that
// words do not run together.
const Profile kProfiles[] = {
    {"100231", "2611001", "N01", {"5", "4", "", ""}, {"", "", ""},
     "Born at 32 weeks by emergency caesarean section for preterm labour, birth weight 1.65 kg, APGAR 6 and 8. "
     "Grunting and retractions at 10 minutes of life; placed on CPAP and transferred from the delivery room.",
     "Pink on CPAP, thin gelatinous skin, no rashes.", "Anterior fontanel open and flat; nasal prongs in place.",
     "Subcostal retractions, fair air entry both lungs, no murmur.", "Soft, non-distended; umbilical stump clean.",
     "Good capillary refill < 3 seconds; no deformities.", "Not palpable.", "Male, testes not yet descended.",
     "Patent anus.", "Active when stimulated, weak suck, moro incomplete.",
     "Weight 1.65 kg, length 41 cm, head circumference 29 cm.",
     "Maternal grandmother with type 2 diabetes; father hypertensive.", 2},
    {"100245", "2611002", "N02", {"", "", "", ""}, {"", "", ""},
     "Term baby girl, born by normal delivery, mother blood type O+. Noted yellowish on day 1 of life; total serum "
     "bilirubin above the phototherapy line.",
     "Jaundiced up to the abdomen.", "Normocephalic, anterior fontanel flat.", "Clear breath sounds, no retractions.",
     "Soft, liver edge 1 cm below the costal margin.", "Full range of motion.", "Not palpable.", "Female, normal.",
     "Patent.", "Good cry and suck, complete moro.", "Weight 3.02 kg.",
     "Older sibling needed phototherapy for ABO incompatibility.", 1},
    {"100252", "2611003", "N02", {"2", "", "", ""}, {"1", "", ""},
     "Term baby boy, maternal fever 38.6 C in labour and membranes ruptured 22 hours before delivery. Admitted on "
     "day 3 of life for poor feeding, lethargy and temperature instability.",
     "Mottled, capillary refill 3 seconds, no petechiae.", "Anterior fontanel flat.",
     "Tachypneic, clear breath sounds.", "Soft, mildly distended, bowel sounds present.", "Cool peripheries.",
     "Not palpable.", "Male, testes descended.", "Patent.", "Lethargic, weak suck, hypotonic.", "Weight 2.90 kg.",
     "Paternal grandfather treated for pulmonary tuberculosis 3 years ago; father smokes outside the house.", 1},
    {"100267", "2611004", "N01", {"5", "", "", ""}, {"1", "", ""},
     "Born at 36 weeks to a mother who smoked during pregnancy; birth weight 1.8 kg, small for gestational age. "
     "Admitted for thermoregulation and feeding support.",
     "Thin, dry, peeling skin over the ankles.", "Sutures slightly overriding.", "Clear, no retractions.",
     "Soft, scaphoid.", "Thin limbs, good tone.", "Not palpable.", "Female, prominent labia minora.", "Patent.",
     "Alert, good suck, fatigues with feeds.", "Weight 1.80 kg, length 43 cm, head circumference 31 cm.",
     "Maternal grandfather diabetic.", 3},
    {"100288", "2611006", "N01", {"4", "", "", ""}, {"", "", ""},
     "Post-term baby boy at 41 weeks, thick meconium-stained fluid, intubated and suctioned at birth. On mechanical "
     "ventilation; surfactant given.",
     "Meconium-stained nails and cord.", "Endotracheal tube in place.", "Coarse crackles both lungs, barrel chest.",
     "Soft, orogastric tube to drainage.", "Good pulses.", "Not palpable.", "Male, testes descended.", "Patent.",
     "Sedated, reactive pupils.", "Weight 3.40 kg.", "Paternal grandfather had a heart attack at 52.", 2},
    {"100312", "2611009", "N02", {"2", "1", "", ""}, {"1", "", ""},
     "Term baby boy delivered at home by a midwife, brought in at 20 hours of life for fast breathing and fever.",
     "Warm, no rashes.", "Anterior fontanel flat.", "Crackles right lower lung field, subcostal retractions.",
     "Soft, non-tender.", "Capillary refill 2 seconds.", "Not palpable.", "Male, testes descended.", "Patent.",
     "Irritable but consolable.", "Weight 3.10 kg, on nasal cannula 1 LPM.",
     "Grandfather treated for tuberculosis; aunt with breast cancer. Father smokes.", 2},
    {"100326", "2611010", "N01", {"6", "", "", ""}, {"", "", ""},
     "Term baby boy, prolonged second stage of labour, APGAR 2 and 5; needed positive-pressure ventilation for 3 "
     "minutes. Cord pH 6.98.",
     "Pale, acrocyanosis.", "Anterior fontanel full.", "Clear breath sounds on room air.", "Soft, not distended.",
     "Hypotonic limbs.", "Not palpable.", "Male, testes descended.", "Patent.",
     "Lethargic, weak suck, subtle lip-smacking seizures at 6 hours of life.", "Weight 3.35 kg.",
     "Maternal uncle with hemophilia A.", 2},
    {"100331", "2611011", "N02", {"", "", "", ""}, {"", "", ""},
     "Readmitted at 7 days of life for rising jaundice; previously in the nursery at birth and sent home on day 2.",
     "Jaundiced up to the legs.", "Normocephalic.", "Clear breath sounds.", "Soft, no organomegaly.",
     "Full range of motion.", "Not palpable.", "Female, normal.", "Patent.", "Good cry and suck.",
     "Weight 3.05 kg, down 4% from birth.", "Older sibling with G6PD deficiency.", 1},
    {"100349", "2611012", "N01", {"5", "", "", ""}, {"", "", ""},
     "Large baby girl born to a mother with gestational diabetes on insulin; first blood sugar 38 mg/dL.",
     "Plethoric.", "Normocephalic.", "Clear breath sounds.", "Soft.", "Full range of motion.", "Not palpable.",
     "Female, normal.", "Patent.", "Jittery when unwrapped.", "Weight 4.10 kg, large for gestational age.",
     "Mother with gestational diabetes; maternal grandmother with type 2 diabetes.", 1},
    {"100291", "2611007", "N02", {"5", "", "", ""}, {"", "", ""},
     "Term baby girl, 5 days old, exclusively breastfed; brought in for poor suck and jitteriness, capillary blood "
     "sugar 32 mg/dL at the emergency room.",
     "Pink, mildly dry lips.", "Anterior fontanel slightly depressed.", "Clear breath sounds.", "Soft, not distended.",
     "Tremulous on handling.", "Not palpable.", "Female, normal.", "Patent.", "Jittery, weak suck, good cry.",
     "Weight 2.85 kg, down 9% from birth.", "Mother diabetic on metformin; maternal aunt with thyroid disease.", 1},
    {"100305", "2611008", "N01", {"", "", "", ""}, {"", "", ""},
     "Born at 34 weeks by spontaneous vaginal delivery after preterm labour; birth weight 2.05 kg, APGAR 8 and 9. "
     "Admitted for thermoregulation and gavage feeding.",
     "Pink, lanugo over the back.", "Anterior fontanel open and flat.", "Clear breath sounds, no retractions.",
     "Soft, orogastric tube in place.", "Good tone, capillary refill 2 seconds.", "Not palpable.", "Female, normal.",
     "Patent.", "Active, suck not yet coordinated.", "Weight 2.05 kg, length 45 cm, head circumference 31 cm.",
     "No illness in the family on record.", 2},
};

// A row for the drug list; the name also serves as the description.
struct Drug {
    const char *code, *name;
};
// Codes used by the medicines below that the drug list may not hold yet. The insert passes over a
// code that is already there, so the existing entry keeps its name.
const Drug kDrugs[] = {
    {"CEFO500", "CEFOTAXIME 500MG VIAL"},          {"CAFF20", "CAFFEINE CITRATE 20MG/ML ORAL SOLUTION"},
    {"VITK1", "PHYTOMENADIONE 1MG/0.1ML AMPULE"}, {"D10W250", "DEXTROSE 10% IN WATER 250ML"},
    {"PHENO65", "PHENOBARBITAL 65MG/ML AMPULE"},   {"HEPB10", "HEPATITIS B VACCINE 10MCG/0.5ML"},
};

// A pharmacy request and the issue that served it.
struct Medicine {
    // The stay must exist when the medicines are loaded, because its hospital number and admission
    // date are looked up from it.
    const char *adm, *item, *description, *dosage, *doctor, *user;
    // The price is for one unit. The request and the stock card both store quantity times price,
    // so 2 ampules at 95 are written as 190.
    double quantity, price;
    // Fractions are allowed: 0.5 puts the request thirty minutes after the admission.
    double hoursAfterAdmission; // requested
    // Rows with the same number share one pharmacy slip, as the two issued under 1020 do.
    int slipNo;                 // 0: not yet issued
};
// The order of the rows fixes the request numbers: the eleven medicines take 104601 to 104611, and
// the results carry on from 104612. A row added here shifts all the numbers after it. The 2610994
// rows belong to the earlier stay, which the loader inserts before it reads this list.
const Medicine kMedicines[] = {
    {"2611001", "VITK1", "PHYTOMENADIONE 1MG/0.1ML AMPULE", "0.5 MG IM ONCE", "D001", "N01", 1, 120, 0.5, 1020},
    {"2611001", "GENTA10", "GENTAMICIN 10MG/ML AMPULE", "4 MG/KG IV Q36H", "D001", "N01", 2, 95, 1, 1020},
    {"2611001", "CAFF20", "CAFFEINE CITRATE 20MG/ML ORAL SOLUTION", "20 MG/KG PO LOADING DOSE", "D001", "N02",
     1, 860, 20, 1021},
    {"2611003", "AMPI250", "AMPICILLIN 250MG VIAL", "50 MG/KG IV Q12H", "D001", "N02", 2, 185, 1, 1019},
    {"2611003", "CEFO500", "CEFOTAXIME 500MG VIAL", "50 MG/KG IV Q12H", "D001", "N02", 4, 210, 30, 1022},
    {"2611006", "AMPI250", "AMPICILLIN 250MG VIAL", "50 MG/KG IV Q12H", "D004", "N01", 4, 185, 2, 1023},
    {"2611010", "D10W250", "DEXTROSE 10% IN WATER 250ML", "60 ML/KG/DAY IV", "D002", "N01", 1, 145, 1, 1024},
    {"2611010", "PHENO65", "PHENOBARBITAL 65MG/ML AMPULE", "20 MG/KG IV LOADING DOSE", "D002", "N01", 1, 240, 6, 1024},
    {"2611010", "PHENO65", "PHENOBARBITAL 65MG/ML AMPULE", "5 MG/KG IV OD", "D002", "N02", 1, 240, 20, 0},
    {"2610994", "VITK1", "PHYTOMENADIONE 1MG/0.1ML AMPULE", "1 MG IM ONCE", "D001", "N02", 1, 120, 0.5, 1016},
    {"2610994", "HEPB10", "HEPATITIS B VACCINE 10MCG/0.5ML", "0.5 ML IM ONCE", "D001", "N02", 1, 450, 1, 1016},
};

// Requests already in the station's records whose pharmacy issue is on the
// stock card: the dosage ordered with them.
struct Dosage {
    // Stay and item together must point to one pharmacy request, since no request number is given.
    const char *adm, *item, *dosage;
};
const Dosage kOrderedDosages[] = {
    {"2611001", "AMPI250", "50 MG/KG IV Q12H"},
};

// An examination for which the loader writes both the request line and the result. The department
// picks the result table, and the number is stored in XrayNum for all three departments.
struct Result {
    const char *adm, *dept, *item, *description, *number, *interpretation;
    double hoursAfterAdmission; // processed; verified two hours later
};
// The hours count from the admission and are pulled back to the recent past when the stay is too
// young for them. The second chest film of 2611001 comes at 72 hours and speaks of a previous
// study, which is the one in kEarlierResults.
const Result kResults[] = {
    {"2611001", "US", "CRANUS", "CRANIAL ULTRASOUND", "US-2611-0088",
     "No germinal matrix or intraventricular hemorrhage. Ventricles normal in size. No periventricular echodensities.",
     48},
    {"2611001", "XR", "CXRAP", "CHEST X-RAY AP (BABYGRAM)", "XR-2611-0431",
     "Lungs better aerated than on the previous study; residual fine granular opacities at both bases. Heart size "
     "normal. Umbilical venous catheter tip at T9.",
     72},
    {"2611003", "XR", "CXRAP", "CHEST X-RAY AP (BABYGRAM)", "XR-2611-0440",
     "Clear lung fields. Normal heart size. No pleural effusion.", 5},
    {"2611006", "XR", "CXRAP", "CHEST X-RAY AP (BABYGRAM)", "XR-2611-0446",
     "Patchy coarse opacities in both lungs with hyperinflation, consistent with meconium aspiration. Endotracheal "
     "tube tip at T2. No pneumothorax.",
     1},
    {"2611008", "US", "CRANUS", "CRANIAL ULTRASOUND", "US-2611-0095",
     "Normal cranial ultrasound. No hemorrhage. Midline structures intact.", 20},
    {"2611009", "XR", "CXRPORT", "CHEST X-RAY AP, PORTABLE", "XR-2611-0452",
     "Perihilar and right lower lobe infiltrates, consistent with congenital pneumonia. Cardiac size normal.", 3},
    {"2611010", "CT", "CTHEADP", "CT SCAN OF THE HEAD, PLAIN", "CT-2611-0017",
     "Diffuse loss of gray-white matter differentiation in both cerebral hemispheres, suggestive of hypoxic-ischemic "
     "encephalopathy. No intracranial hemorrhage. No midline shift.",
     10},
};

// A result of a request already in the station's records.
struct EarlierResult {
    // There is no time here, because the result takes its dates from the request line it is
    // attached to.
    const char *adm, *dept, *item, *number, *interpretation;
};
const EarlierResult kEarlierResults[] = {
    {"2611001", "XR", "CXRAP", "XR-2611-0402",
     "Bilateral fine reticulogranular opacities with air bronchograms, consistent with respiratory distress syndrome "
     "of the newborn. Heart size normal."},
};

} // namespace

// Needs the current admissions, their history rows and the station's own requests to be in the
// tables already. The order inside matters as well: the earlier stay comes before the medicines
// given during it, and each request comes before the issue or result that carries its number.
void loadRecordsDemoData(db::Connection& c)
{
    // Turns the slip numbers of the medicine list into the ones written on the stock card.
    DemoSlips slip(c);
    const QDateTime now = db::ServerClock::now();
    // Asks the database at each call, so it also finds the earlier stay that is inserted below.
    auto admittedAt = [&c](const char* adm) {
        return c.native(QStringLiteral("SELECT AdmDate FROM PATIENT_DATA.tbPatient WHERE IDNum = ?"), {QLatin1String(adm)})
            .dateTime(QStringLiteral("AdmDate"));
    };
    // The medicine and result lists carry only the admission number; deriving the hospital number
    // from it keeps the two from disagreeing.
    auto hospOf = [&c](const char* adm) {
        return c.native(QStringLiteral("SELECT HospNum FROM PATIENT_DATA.tbPatient WHERE IDNum = ?"), {QLatin1String(adm)})
            .text(QStringLiteral("HospNum"));
    };
    // A moment of the stay, never later than a few minutes ago.
    auto during = [&](const char* adm, double hours) {
        // The given hours are added to the admission time of the stay itself, so the rows keep
        // their distance from it on whatever day the demo is loaded.
        const QDateTime admitted = admittedAt(adm);
        // The cast drops fractions of a second; 0.5 hours becomes 1800 seconds.
        QDateTime t = admitted.addSecs(static_cast<qint64>(hours * 3600));
        const QDateTime latest = now.addSecs(-600);
        // A moment too late is moved to ten minutes ago: for a baby admitted 5 hours ago, hour 20
        // would lie 15 hours ahead and is pulled back. If the admission itself is less than ten
        // minutes old, the admission time is used, so that nothing precedes it.
        if (t > latest)
            t = latest > admitted ? latest : admitted;
        return t;
    };

    // IBARRA was first in the nursery from birth and went home on day 2.
    const QDateTime firstStay = c.native(QStringLiteral("SELECT BirthDate FROM PATIENT_DATA.tbMaster WHERE HospNum = '100331'"))
                                    .dateTime(QStringLiteral("BirthDate"))
                                    .addSecs(1800);
    // The hospital number is shared with admission 2611011, which makes the two stays one baby's.
    // Admission is thirty minutes after birth. The discharge comes 43 hours later and the billing
    // two hours before the discharge: admitted at 08:30, the baby is billed at 01:30 and leaves at
    // 03:30 on the second day after.
    c.nativeExecute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, StationID,"
                                   " RoomRate, AttendingDr1, AdmittingDr, HowAdmitted, DcrResult, DcrDisposition, DischargedBy)"
                                   " VALUES ('2610994', '100331', ?, ?, ?, 'NIC-05', 'NIC', 2800, 'D001', 'D001',"
                                   " 'TRANSFER FROM DELIVERY ROOM', '1', '1', 'N02')"),
                    {at(firstStay), at(firstStay.addDays(2).addSecs(-3600 * 5)), at(firstStay.addDays(2).addSecs(-3600 * 7))});
    c.nativeExecute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient2 (IDNum, DietID, AdmissiontypeID, patientclass)"
                                   " VALUES ('2610994', 'D01', '1', 'P')"));
    // This stay is new, so its history row is inserted here with a final diagnosis. The profiles
    // below only update history rows, and an update for a stay that has none would change nothing.
    c.nativeExecute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatientHistory (IDNum, ADMDiagnosis, ChiefComplaint, BriefHistory,"
                                   " FinalDiagnosis, AdmittingImpression, Height, Weight) VALUES ('2610994',"
                                   " 'Term newborn, 39 weeks, appropriate for gestational age', 'Routine newborn care',"
                                   " 'Born by normal delivery, APGAR 8 and 9.', 'Live-born term baby girl; physiologic jaundice',"
                                   " 'Term newborn', '50 cm', '3.18 kg')"));

    // The insert names no columns, so the seven values must stay in the table's order: hospital
    // number, five codes, free text.
    for (const Allergy& a : kAllergies)
        c.nativeExecute(QStringLiteral("INSERT INTO PATIENT_DATA.tbMasterAllergies VALUES (?, ?, ?, ?, ?, ?, ?)"),
                        {a.hosp, a.codes[0], a.codes[1], a.codes[2], a.codes[3], a.codes[4], a.others});

    for (const Profile& p : kProfiles) {
        // Thirteen values come before the four fixed empty strings of PH1 to PH4, and ten after
        // them. A new column has to be added at the same place in the column list, the
        // placeholders and the arguments.
        c.nativeExecute(QStringLiteral(
                            "INSERT INTO STATION.tbNurseProfile (Hospnum, IDNum, BriefHistory, PEskin, PEheadneck, PEthorax,"
                            " PEabdomen, PEextremeties, PElympnodes, PEgenitalia, PErectal, PEneurological, PEOthers,"
                            " PH1, PH2, PH3, PH4, FH1, FH2, FH3, FH4, PSH1, PSH2, PSH3, Others, UpdatedDate, UpdatedBy)"
                            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', '', '', '', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        {p.hosp, p.adm, p.brief, p.skin, p.headNeck, p.thorax, p.abdomen, p.extremities, p.lymph,
                         p.genitalia, p.rectal, p.neuro, p.otherPE, p.fh[0], p.fh[1], p.fh[2], p.fh[3], p.psh[0],
                         p.psh[1], p.psh[2], p.familyOthers, at(during(p.adm, p.hoursAfterAdmission)), p.user});
        // The admission's history carries the same brief history and
        // examination notes, as a profile save writes them.
        c.nativeExecute(QStringLiteral("UPDATE PATIENT_DATA.tbPatientHistory SET BriefHistory = ?, PhysicalExamination = ?"
                                       " WHERE IDNum = ?"),
                        {p.brief, p.otherPE, p.adm});
    }

    // Loaded ahead of the requests and issues that use these codes.
    for (const Drug& d : kDrugs)
        c.nativeExecute(QStringLiteral("INSERT OR IGNORE INTO INVENTORY.tbInvDrug (DrugCode, DrugName, Description, Status)"
                                       " VALUES (?, ?, ?, 0)"),
                        {d.code, d.name, d.name});

    // Raised before each use, so the first request is 104601. The numbers from there on must be
    // free in the communication file, because the stock card and the results find their request by
    // number.
    int seq = 104600;
    // Writes one request line and returns its number for the issue or result that follows. An
    // empty processed date leaves the request waiting, with a blank status and no processing
    // department; a date marks it X and processed by DEPT. The result date works the same way for
    // ResultBy and PrintDate.
    auto request = [&](const char* adm, const char* dept, const char* item, const char* description, const char* doctor,
                       const char* user, double quantity, double amount, const QDateTime& requested, const QString& dosage,
                       const QVariant& processed, const QVariant& resulted) {
        ++seq;
        const QVariant none;
        // The sequence is stored as a number and again as text in Requestnum. The print date is
        // one hour after the result but never later than now: a result of 10:00 is printed at
        // 11:00, or at 10:20 if the demo is loaded then. GenericFlag is 0 for pharmacy lines and
        // blank for the others.
        c.nativeExecute(
            QStringLiteral("INSERT INTO STATION.tbNurseCommunicationFile (RequestSeq, Requestnum, HospNum, IDNum, PatientType,"
                           " ItemID, Amount, Quantity, QuantityText, Dosage, SectionID, RequestDate, RevenueID, DoctorID, DoctorName,"
                           " UserID, Remarks, Description, StationID, Stat, GenericFlag, SpecimenID, TransplantID, DialysisID,"
                           " AMPickup, Portable, RecordStatus, ProcessBy, ProcessDate, ResultDate, ResultBy, PrintDate)"
                           " VALUES (?, ?, ?, ?, 'I', ?, ?, ?, ?, ?, '', ?, ?, ?, '', ?, '', ?, 'NIC', 'N', ?, '0', '0', '0',"
                           " 0, 0, ?, ?, ?, ?, ?, ?)"),
            {seq, QString::number(seq), hospOf(adm), adm, item, amount, quantity, QString::number(quantity), dosage,
             at(requested), dept, doctor, user, description, qstrcmp(dept, "PH") == 0 ? "0" : "",
             processed.isValid() ? QVariant(QStringLiteral("X")) : QVariant(QString()),
             processed.isValid() ? QVariant(QStringLiteral("DEPT")) : none, processed, resulted,
             resulted.isValid() ? QVariant(QStringLiteral("DEPT")) : none,
             resulted.isValid() ? QVariant(at(std::min(resulted.toDateTime().addSecs(3600), now))) : none});
        return QString::number(seq);
    };
    // Writes the stock card line that serves a request and stores the request number on it, which
    // links the two.
    auto issue = [&](const char* adm, const char* item, const QString& requestnum, int slipNo, double quantity,
                     double price, const char* user, const QDateTime& when) {
        // The whole quantity counts as issued, so it is bound twice. The room is read from the
        // stay inside the statement, which is why the admission number appears a second time among
        // the values.
        c.nativeExecute(QStringLiteral("INSERT INTO INVENTORY.tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity,"
                                       " QtyIssued, Amount, UserID, RoomID, LocationID, StockType, LineKind, PatientType, StationID,"
                                       " Requestnum) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?,"
                                       " (SELECT RoomID FROM PATIENT_DATA.tbPatient WHERE IDNum = ?), '109', 'PH', '', 'I', 'NIC', ?)"),
                        {hospOf(adm), adm, item, at(when), slip(slipNo), quantity, quantity, quantity * price, user, adm,
                         requestnum});
    };

    // Each medicine becomes a request and, if it has a slip number, an issue.
    for (const Medicine& m : kMedicines) {
        const QDateTime requested = during(m.adm, m.hoursAfterAdmission);
        // The pharmacy serves forty minutes after the request, but not in the future: a request
        // moved to ten minutes ago would be served half an hour from now, so now is taken.
        const QDateTime served = requested.addSecs(2400) > now ? now : requested.addSecs(2400);
        // Without a slip number the processed date stays empty and the request is left waiting, as
        // for the last phenobarbital order. Medicines have no result, hence the empty last
        // argument.
        const QString number = request(m.adm, "PH", m.item, m.description, m.doctor, m.user, m.quantity,
                                       m.quantity * m.price, requested, QLatin1String(m.dosage),
                                       m.slipNo ? QVariant(at(served)) : QVariant(), QVariant());
        // Uses the same time as the request's processing date, so that card and request agree.
        if (m.slipNo)
            issue(m.adm, m.item, number, m.slipNo, m.quantity, m.price, m.user, served);
    }
    // The pharmacy issues already on the stock card, tied to their requests.
    for (const Dosage& d : kOrderedDosages) {
        // Matches by stay, item and department. The ampicillin of 2611001 is not in kMedicines, so
        // the loop above has added no second request that this would change too.
        c.nativeExecute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET Dosage = ? WHERE IDNum = ? AND ItemID = ?"
                                       " AND RevenueID = 'PH'"),
                        {d.dosage, d.adm, d.item});
        // Only cards without a request number are touched, so links already made stay as they are.
        // The inner query should find a single pharmacy request; with two for the same stay and
        // item, the card could be tied to either.
        c.nativeExecute(QStringLiteral("UPDATE INVENTORY.tbInvStockcard SET Requestnum = (SELECT Requestnum FROM"
                                       " STATION.tbNurseCommunicationFile WHERE IDNum = ? AND ItemID = ? AND RevenueID = 'PH')"
                                       " WHERE IDNum = ? AND ItemId = ? AND StockType = 'PH' AND Requestnum IS NULL"),
                        {d.adm, d.item, d.adm, d.item});
    }

    // Whatever is neither XR nor US falls to the CT table, so a new department needs its own
    // branch here.
    auto resultTable = [](const char* dept) {
        return qstrcmp(dept, "XR") == 0 ? QStringLiteral("RADIOLOGY.tbXRResult")
               : qstrcmp(dept, "US") == 0 ? QStringLiteral("RADIOLOGY.tbUlResult")
                                          : QStringLiteral("RADIOLOGY.tbCTResult");
    };
    // Stores the reading of an examination under the number of its request, in the table of its
    // department.
    auto storeResult = [&](const char* dept, const QString& requestnum, const char* adm, const char* item,
                           const QDateTime& resulted, const QDateTime& verified, const char* number,
                           const char* interpretation) {
        // A table name cannot be bound as a value, so it is put into the text; it comes only from
        // the three fixed names above. The control number is the last four digits of the request
        // number: 104612 gives 4612.
        c.nativeExecute(QStringLiteral("INSERT INTO %1 (Requestnum, IDNum, HospNum, ItemCode, ResultDate, VerifiedDate,"
                                       " Interpretation, XrayNum, ControlNum) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                            .arg(resultTable(dept)),
                        {requestnum, adm, hospOf(adm), item, at(resulted), at(verified), interpretation, number,
                         QStringLiteral("%1").arg(requestnum.right(4))});
    };
    // Adds a request already processed and resulted, then the result itself under the number
    // returned.
    for (const Result& r : kResults) {
        const QDateTime processed = during(r.adm, r.hoursAfterAdmission);
        // For the cranial ultrasound of 2611001 at hour 48, the request falls at hour 47, the
        // verification at hour 50 and the printing at hour 51, as long as these times have passed.
        const QDateTime requested = processed.addSecs(-3600);
        // Held at now for a recent examination, so that no result is dated ahead of the clock.
        const QDateTime verified = processed.addSecs(7200) > now ? now : processed.addSecs(7200);
        // The amount is zero, and the verified time is passed as the result date of the request.
        const QString number = request(r.adm, r.dept, r.item, r.description, "D001", "N01", 1, 0, requested, QString(),
                                       at(processed), at(verified));
        // The verified time serves as both dates of the result, which keeps it equal to the result
        // date on the request line.
        storeResult(r.dept, number, r.adm, r.item, verified, verified, r.number, r.interpretation);
    }
    for (const EarlierResult& r : kEarlierResults) {
        // The lowest sequence wins. This matters for the chest film of 2611001, because the loop
        // above has just added another one as 104613; the station's own request must have a lower
        // number to be chosen.
        db::Recordset line = c.native(QStringLiteral("SELECT Requestnum, ProcessDate, ResultDate FROM STATION.tbNurseCommunicationFile"
                                                     " WHERE IDNum = ? AND ItemID = ? AND RevenueID = ? AND ResultDate IS NOT NULL"
                                                     " ORDER BY RequestSeq LIMIT 1"),
                                      {r.adm, r.item, r.dept});
        // With no such request that has a result date, nothing is stored, rather than a result
        // that belongs to no request.
        if (line.eof())
            continue;
        // The request's own result date is used for both dates, and no new request line is
        // written.
        storeResult(r.dept, line.text(QStringLiteral("Requestnum")), r.adm, r.item, line.dateTime(QStringLiteral("ResultDate")),
                    line.dateTime(QStringLiteral("ResultDate")), r.number, r.interpretation);
    }
}

} // namespace hospitaldb
