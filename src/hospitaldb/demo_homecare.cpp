// The papers the parents take home, in the demo hospital: the station's
// home-care plan templates (and a few of the pediatric ward's), the
// discharge sheets already written and one home-care plan.  The jaundiced
// baby whose discharge billing processed still waits for her sheet, so the
// main window's sheet button blinks in a fresh demo.

#include "hospitaldb/procedures.h"

#include <QDateTime>

namespace hospitaldb {

namespace {

// Supplies home-care plan templates and the papers built on them. The fixed templates go straight
// into tbHCPInterpretation, and one of them is also read from memory to fill a plan. Discharge
// sheets and that plan are saved through stored procedures, the way the program itself does it,
// rather than by direct inserts. The bulk routine does its work in two SQL statements: it
// generates templates, then a plan for each discharge sheet whose admission has none, so the
// sheets must exist before it runs.
struct Template {
    // Identifies the template, and is also passed with a plan to record which template it came
    // from.
    const char* code;
    const char* description;
    // 1 for a template in use, 0 for a withdrawn one.
    int status;
    // The station that owns the template, "NIC" or "PED" in the rows below.
    const char* station;
    // This text and the four after it are passed to a saved plan as values, alongside the code.
    const char* activity;
    const char* diet;
    const char* treatment;
    const char* observe;
    // Advice for the parents, except on the three withdrawn templates, where it gives the reason
    // or the replacement.
    const char* consideration;
};

// The order matters, because loadHomeCareDemoData takes the sixteenth entry by its index. New
// templates belong at the end or at least after HCP016. The rows cover both states and two
// stations: 17 in use and three withdrawn for "NIC", and three in use for "PED".
const Template kTemplates[] = {
    {"HCP001", "BREASTFEEDING AND JAUNDICE WATCH", 1, "NIC", "Keep the baby warm; rest between feedings.",
     "Breastfeed every 2 to 3 hours, at least 8 times a day.", "None.",
     "Yellow skin spreading to the legs, poor feeding, fewer than 6 wet diapers a day.",
     "Expose the baby to morning light only through a window, never direct sun."},
    {"HCP002", "PHOTOTHERAPY AFTERCARE", 1, "NIC", "Normal newborn activity.", "Breastfeed on demand.",
     "Bilirubin check at the clinic as scheduled.", "Return of yellow colour, lethargy, dark urine.",
     "Keep the follow-up blood test appointment."},
    {"HCP003", "PREMATURE INFANT HOME CARE", 1, "NIC", "Limit visitors; handle gently; keep the baby swaddled.",
     "Expressed breast milk or preterm formula, 24 kcal/oz, every 3 hours.", "Vitamin drops once a day.",
     "Breathing pauses, blue lips, temperature below 36.5 C or above 37.5 C.",
     "Car seat trial before long trips; no smoking in the house."},
    {"HCP004", "KANGAROO MOTHER CARE", 1, "NIC", "Skin-to-skin contact for at least 8 hours a day.",
     "Breastfeed in the kangaroo position.", "None.", "Cold feet, fast breathing, poor sucking.",
     "Father and relatives may take turns."},
    {"HCP005", "ORAL ANTIBIOTICS AT HOME", 1, "NIC", "Normal newborn activity.", "Breastfeed on demand.",
     "Give the antibiotic exactly as prescribed until finished.", "Fever, rash, vomiting, diarrhoea.",
     "Store the suspension in the refrigerator."},
    {"HCP006", "UMBILICAL CORD CARE", 1, "NIC", "Sponge bath only until the cord falls off.", "Breastfeed on demand.",
     "Clean the cord base with clean water and keep it dry.", "Redness, swelling or foul smell around the cord.",
     "Fold the diaper below the cord."},
    {"HCP007", "LOW BIRTH WEIGHT FOLLOW-UP", 1, "NIC", "Keep the baby warm; minimal handling.",
     "Breastfeed every 2 hours; wake the baby for feedings.", "Weekly weight check at the clinic.",
     "Weight loss, poor feeding, drowsiness.", "Bring the weight record to every visit."},
    {"HCP008", "HYPOGLYCEMIA - INFANT OF A DIABETIC MOTHER", 1, "NIC", "Normal newborn activity.",
     "Feed within the hour of waking; do not skip feedings.", "None.", "Jitteriness, sweating, limpness, seizures.",
     "Go to the emergency room at once for any seizure."},
    {"HCP009", "RESPIRATORY DISTRESS - HOME OXYGEN", 1, "NIC", "Rest; avoid crowded places.",
     "Small, frequent feedings.", "Home oxygen at the prescribed flow, nasal cannula.",
     "Chest retractions, grunting, blue colour.", "No open flames near the oxygen tank."},
    {"HCP010", "NEONATAL SEPSIS - COMPLETED TREATMENT", 1, "NIC", "Normal newborn activity.", "Breastfeed on demand.",
     "None.", "Fever or low temperature, poor feeding, irritability.", "Wash hands before handling the baby."},
    {"HCP011", "MECONIUM ASPIRATION - RECOVERY", 1, "NIC", "Rest; avoid smoke and dust.", "Breastfeed on demand.",
     "Nebulization as prescribed.", "Fast breathing, cough, wheezing.", "Follow-up chest X-ray as scheduled."},
    {"HCP012", "NEWBORN SCREENING FOLLOW-UP", 1, "NIC", "Normal newborn activity.", "Breastfeed on demand.",
     "Collect the newborn screening result at the clinic.", "None beyond routine care.",
     "Keep the screening card."},
    {"HCP013", "MOTHER'S MILK STORAGE AND FEEDING", 1, "NIC", "Normal newborn activity.",
     "Expressed milk keeps 4 hours at room temperature, 4 days in the refrigerator.", "None.",
     "Sour smell of the stored milk.", "Label each bottle with the date and time."},
    {"HCP014", "BIRTH ASPHYXIA - DEVELOPMENTAL WATCH", 1, "NIC", "Tummy time when awake and watched.",
     "Breastfeed on demand.", "Physical therapy as referred.", "Stiffness, floppiness, seizures, poor sucking.",
     "Developmental check at 3 months."},
    {"HCP015", "CONGENITAL PNEUMONIA - AFTER DISCHARGE", 1, "NIC", "Rest; limit visitors.", "Small, frequent feedings.",
     "Finish the oral antibiotic.", "Fast breathing, fever, poor feeding.", "Keep the baby away from sick relatives."},
    {"HCP016", "TRANSIENT TACHYPNEA - RECOVERED", 1, "NIC", "Normal newborn activity.", "Breastfeed on demand.",
     "None.", "Breathing faster than 60 a minute at rest.", "Routine well-baby visit in one week."},
    {"HCP017", "IMMUNIZATION SCHEDULE REMINDER", 1, "NIC", "Normal newborn activity.", "Breastfeed on demand.",
     "Hepatitis B and BCG given; next vaccines at 6 weeks.", "Fever above 38 C after a vaccine.",
     "Bring the baby book to every visit."},
    {"HCP018", "PHOTOTHERAPY - HOME BILIBLANKET", 0, "NIC", "Keep the blanket on the baby's back.",
     "Breastfeed every 2 hours.", "Home biliblanket as rented.", "Rising yellow colour.", "Withdrawn: no rental supplier."},
    {"HCP019", "PREMATURE INFANT HOME CARE (OLD)", 0, "NIC", "Limit visitors.", "Preterm formula every 3 hours.",
     "Vitamin drops.", "Breathing pauses.", "Replaced by HCP003."},
    {"HCP020", "GAVAGE FEEDING AT HOME", 0, "NIC", "Minimal handling.", "Tube feeding as taught.", "Tube care.",
     "Vomiting, tube out of place.", "Withdrawn: gavage is no longer taught for home."},
    {"PED001", "ASTHMA ACTION PLAN", 1, "PED", "Avoid triggers.", "Regular diet.", "Inhaler as prescribed.",
     "Wheezing not relieved by the inhaler.", "Written action plan given."},
    {"PED002", "DENGUE FEVER RECOVERY", 1, "PED", "Rest.", "Plenty of fluids.", "Paracetamol only; no aspirin.",
     "Bleeding, abdominal pain, vomiting.", "Return for a platelet count."},
    {"PED003", "PNEUMONIA HOME CARE", 1, "PED", "Rest.", "Small, frequent meals.", "Oral antibiotic.",
     "Fast breathing, fever after 3 days.", "Follow-up in one week."},
};

} // namespace

// Writes templates, then sheets, then the one plan. The templates are plain inserts without a
// check for existing codes, so this is for a database that doesn't hold them yet. The sheets and
// the plan name demo admissions by number and don't create them.
void loadHomeCareDemoData(db::Connection& c)
{
    // The station is bound last, following the column list, although it stands fourth in the
    // struct. The five texts keep the struct's order, so swapping two of them would put advice
    // under the wrong heading without any error.
    for (const Template& t : kTemplates)
        c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbHCPInterpretation (Code, Description, Status, ActivityLevel,"
                                       " DietInstruction, Treatment, WhatToObserve, Consideration, StationID)"
                                       " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        {t.code, t.description, t.status, t.activity, t.diet, t.treatment, t.observe, t.consideration, t.station});

    // Sheets the day nurses wrote, through the sheet's own update (it draws
    // the numbers).
    struct Sheet { const char* adm; const char* user; const char* instructions; const char* medications; const char* with; const char* on; };
    // Lines inside a text are separated by a carriage return and a line feed. The last two fields
    // are the doctor to see and when, such as "1 week, Pediatric Clinic"; the clinic can be left
    // out, as for 2611004.
    const Sheet sheets[] = {
        {"2611005", "N01",
         "Breastfeed every 2 to 3 hours.\r\nKeep the baby warm and away from smokers.\r\nSponge bath until the cord falls off.",
         "Vitamin D drops 400 IU (0.5 mL) once a day.", "DR. ELENA LACSON", "1 week, Pediatric Clinic"},
        {"2611008", "N02", "Feed expressed breast milk every 3 hours.\r\nKangaroo care at least 8 hours a day.",
         "Multivitamin drops 0.5 mL once a day.\r\nFerrous sulfate drops 0.3 mL once a day.", "DR. VINCENT CHUA",
         "3 days, NICU Follow-up Clinic"},
        {"2611004", "N01", "Breastfeed every 2 hours; wake the baby for feedings.\r\nWeekly weight check.",
         "None.", "DR. VINCENT CHUA", "1 week"},
    };
    // The arguments go by position, not in the order of the struct: instructions and medications
    // come before the user, who is passed twice. Going through the procedure instead of an INSERT
    // leaves the sheet's numbering to the same code that numbers real ones.
    for (const Sheet& s : sheets)
        c.call(QStringLiteral("STATION..sp_Nurse_Update_DischargeInstructions_MedicationsSheet"),
               {s.adm, s.instructions, s.medications, s.user, s.user, s.with, s.on, QStringLiteral("True"), 0});

    // The plan of the baby billed today, from the transient-tachypnea template.
    const QDateTime now = db::ServerClock::now();
    // Month and day without leading zeros, so 7 March is written 3/7 and the year. Unlike the
    // year-first timestamps of the other demo data, this text doesn't sort by date.
    const QString today = now.date().toString(QStringLiteral("M/d/yyyy"));
    // Ninety minutes before now, in the same style. AP in the format switches h to the 12-hour
    // clock: at 14:05:00 the time written is 12:35:00 PM.
    const QString time = now.addSecs(-5400).toString(QStringLiteral("M/d/yyyy h:mm:ss AP"));
    // Index 15 counts from zero and is HCP016, the transient-tachypnea template. Inserting a row
    // before it would silently give the baby another condition's advice.
    const Template& t = kTemplates[15];
    // Seventeen arguments by position. The template's texts are handed over in full with its code
    // beside them, so the plan carries its own wording. The date and the mother's name each appear
    // twice because separate arguments take them, and the admission is one that was given a sheet
    // above.
    c.call(QStringLiteral("STATION..Save_Nurse_HomeCarePlan"),
           {QStringLiteral("2611005"), QStringLiteral("ABELLERA, MARIA ISABEL TAN"), QStringLiteral("5 day(s)"), today,
            t.activity, t.diet, t.treatment, t.observe, t.consideration, t.code, QStringLiteral("LACSON, ELENA"),
            today, QStringLiteral("MARIA TAN ABELLERA"), time,
            QStringLiteral("MARIA TAN ABELLERA"), QStringLiteral("REYES, MARIA LOURDES"), QStringLiteral("N01")});
}

// Codes are padded to five digits after the G: 7 becomes G00007 and 2000 becomes G02000, clear of
// the HCP and PED codes. Numbers above 300 alternate, even to 'PED' and odd to 'MED'. Multiples of
// 6 are withdrawn, so among the names, which repeat every 12, those are the breastfeeding and
// oxygen plans. A plan picks its template by 1 + rowid % 300, which stays within the station's
// 300: rowid 299 gives G00300 and rowid 300 gives G00001. NOT EXISTS leaves admissions that
// already have a plan untouched.
void generateLargeHomeCareRows(db::Connection& c)
{
    // 2 000 templates, 300 of them the station's; one in six withdrawn.
    c.nativeExecute(QStringLiteral(
        "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 2000)"
        " INSERT INTO STATION.tbHCPInterpretation (Code, Description, Status, ActivityLevel, DietInstruction, Treatment,"
        " WhatToObserve, Consideration, StationID)"
        " SELECT 'G' || substr('0000' || i, -5), CASE i % 12 WHEN 0 THEN 'BREASTFEEDING' WHEN 1 THEN 'CORD CARE'"
        " WHEN 2 THEN 'PREMATURE CARE' WHEN 3 THEN 'KANGAROO CARE' WHEN 4 THEN 'ANTIBIOTICS AT HOME' WHEN 5 THEN 'JAUNDICE WATCH'"
        " WHEN 6 THEN 'OXYGEN AT HOME' WHEN 7 THEN 'IMMUNIZATION' WHEN 8 THEN 'SKIN CARE' WHEN 9 THEN 'FEVER WATCH'"
        " WHEN 10 THEN 'GROWTH FOLLOW-UP' ELSE 'HYGIENE' END || ' PLAN ' || i,"
        " CASE WHEN i % 6 = 0 THEN 0 ELSE 1 END, 'Activity ' || i, 'Diet ' || i, 'Treatment ' || i, 'Observe ' || i,"
        " 'Consider ' || i, CASE WHEN i <= 300 THEN 'NIC' WHEN i % 2 = 0 THEN 'PED' ELSE 'MED' END FROM k"));
    // A plan beside every sheet written.
    c.nativeExecute(QStringLiteral(
        "INSERT INTO STATION.tbNurseHomeCarePlan (IDNum, PatientName, Age, PlanDate, Activitylevel, dietinstruction, treatment,"
        " whattoobserve, consideration, descriptionid, docname, docdate, receivedby, receiveddate, guardianname, DischargeNurse,"
        " UserID, SavedDate)"
        " SELECT s.IDNum, 'PATIENT ' || s.IDNum, '4 day(s)', s.UpdatedDate, 'Activity', 'Diet', 'Treatment', 'Observe', 'Consider',"
        " 'G' || substr('0000' || (1 + s.rowid % 300), -5), 'SALAZAR, ROBERTO', s.UpdatedDate, 'MOTHER', s.UpdatedDate, 'MOTHER',"
        " 'REYES, MARIA LOURDES', 'N01', s.UpdatedDate"
        " FROM STATION.tbNurseDischargeSheet s WHERE NOT EXISTS"
        " (SELECT 1 FROM STATION.tbNurseHomeCarePlan p WHERE p.IDNum = s.IDNum)"));
}

} // namespace hospitaldb
