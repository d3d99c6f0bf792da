// Demo rows of exam requests: the laboratory catalogue with its sections,
// profiles and specimens, the x-ray and ultrasound catalogues, the exams of
// the other departments, all priced by rate class; the departments that take
// requests; the station's report list; and a few admissions the request
// gates and checks have something to say about.

#include "hospitaldb/procedures_orders.h"

#include <QDateTime>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace hospitaldb {

namespace {

// Gives a timestamp as fixed-width text with a 24-hour clock, so comparing two such strings as
// text also compares them in time. Fractions of a second and the time zone are dropped.
QString at(const QDateTime& d) { return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// Class A is the base rate; B to H follow the room classes.
const double kClassFactor[8] = {1.0, 0.9, 0.8, 0.75, 0.7, 0.5, 1.1, 1.2};
// Derives the rate of one class from the class A rate and rounds it to a whole amount, halves
// going up. CBC at 350 gives 350, 315, 280, 263 (from 262.5) and 245 for classes 0 to 4. The index
// is not checked, so cls must stay within 0 to 7, the bounds of kClassFactor.
double classRate(double base, int cls) { return std::round(base * kClassFactor[cls]); }

// Code and description pairs, bound by position when loadOrdersDemoData inserts them. The code is
// what LabExam::section refers to, so a new section has to be added here before exams use it. HPT
// and VIR have no exam in kLabExams and load as empty sections.
const char* const kSections[][2] = {
    {"HEM", "HEMATOLOGY"},          {"CHE", "BLOOD CHEMISTRY"},    {"ABG", "BLOOD GAS"},
    {"MIC", "MICBIOLOGY"},          {"SER", "SEROLOGY"},           {"CM", "CLINICAL MICROSCOPY"},
    {"BB", "BLOOD BANK"},           {"NBS", "NEWBORN SCREENING"},  {"HPT", "HISTOPATHOLOGY"},
    {"VIR", "VIROLOGY"},
};

// The codes here are what the comma-separated lists in LabExam::specimens are made of. SER is also
// a section code; the two do not clash because sections and specimens go to separate tables.
const char* const kSpecimens[][2] = {
    {"BLD", "WHOLE BLOOD (EDTA)"},   {"SER", "SERUM (RED TOP)"},       {"PLA", "PLASMA (CITRATE)"},
    {"HEP", "HEPARINIZED BLOOD"},    {"ART", "ARTERIAL BLOOD"},        {"CAP", "CAPILLARY BLOOD"},
    {"URI", "URINE"},                {"CSF", "CEREBROSPINAL FLUID"},   {"STL", "STOOL"},
    {"SWB", "SWAB"},                 {"TRA", "TRACHEAL ASPIRATE"},     {"DBS", "DRIED BLOOD SPOT"},
    {"GAS", "GASTRIC ASPIRATE"},     {"TIP", "CATHETER TIP"},          {"NPS", "NASOPHARYNGEAL SWAB"},
    {"PLF", "PLEURAL FLUID"},
};

// One row of the laboratory catalogue in compact form. insertLabExam turns it into an exam row
// with its rate columns, while the specimens list is split by loadOrdersDemoData into rows of a
// table of its own.
struct LabExam {
    // Also the name by which kProfiles and kInactiveLab refer to the exam, so a changed code has
    // to be changed there too.
    const char* code;
    const char* name;
    // Has to be one of the codes in kSections; nothing here checks it when the row is inserted.
    const char* section;
    bool common;
    // The empty string is stored as NULL rather than as text, so a query has to test for NULL to
    // find these exams.
    const char* stat;      // "Y", "N" or "" (by day and hour)
    // The order matters: the first code is stored with sequence number 1, the next with 2. Write
    // the codes without spaces, because the split does not trim them.
    const char* specimens; // comma-separated, "" none
    // The class A rate; the other class rates are computed from it and are not listed anywhere.
    double rate;
    int maxQty;            // above 0: a procedure with an open quantity
};

// A profile such as SEPS or LFT is an exam row here like the others, with a rate of its own that
// is not the sum of its members. LFT costs 1700, while BIL, AST, ALT, ALP, TP and ALB add up to
// 650 + 300 + 300 + 320 + 280 + 280 = 2130. Changing a member's rate therefore leaves the
// profile's rate as it is.
const LabExam kLabExams[] = {
    // Hematology
    {"CBC", "COMPLETE BLOOD COUNT", "HEM", true, "", "BLD", 350, 0},
    {"CBCP", "CBC WITH PLATELET COUNT", "HEM", true, "", "BLD", 420, 0},
    {"PLT", "PLATELET COUNT", "HEM", true, "", "BLD", 180, 0},
    {"HGB", "HEMOGLOBIN", "HEM", false, "", "BLD", 200, 0},
    {"HCT", "HEMATOCRIT", "HEM", true, "", "BLD,CAP", 150, 0},
    {"HH", "HEMOGLOBIN AND HEMATOCRIT", "HEM", false, "", "BLD", 220, 0},
    {"RETC", "RETICULOCYTE COUNT", "HEM", true, "", "BLD", 250, 0},
    {"PBS", "PERIPHERAL BLOOD SMEAR", "HEM", true, "", "BLD", 300, 0},
    {"ESR", "ERYTHROCYTE SEDIMENTATION RATE", "HEM", false, "", "BLD", 180, 0},
    {"WBC", "WHITE BLOOD CELL COUNT", "HEM", false, "", "BLD", 150, 0},
    {"DIFF", "DIFFERENTIAL COUNT", "HEM", false, "", "BLD", 150, 0},
    {"ITR", "I:T RATIO (IMMATURE TO TOTAL NEUTROPHILS)", "HEM", true, "", "BLD", 200, 0},
    {"ANC", "ABSOLUTE NEUTROPHIL COUNT", "HEM", false, "", "BLD", 180, 0},
    {"NRBC", "NUCLEATED RBC COUNT", "HEM", false, "", "BLD", 200, 0},
    {"PT", "PROTHROMBIN TIME", "HEM", true, "", "PLA", 450, 0},
    {"APTT", "ACTIVATED PARTIAL THROMBOPLASTIN TIME", "HEM", true, "", "PLA", 500, 0},
    {"FIB", "FIBRINOGEN", "HEM", false, "", "PLA", 650, 0},
    {"DDIM", "D-DIMER", "HEM", false, "", "PLA", 1200, 0},
    {"INDX", "RED CELL INDICES", "HEM", false, "", "BLD", 250, 0},
    {"G6PD", "G6PD QUANTITATIVE ASSAY", "HEM", false, "", "BLD", 900, 0},
    {"HBEL", "HEMOGLOBIN ELECTROPHORESIS", "HEM", false, "", "BLD", 2500, 0},
    {"HBF", "FETAL HEMOGLOBIN", "HEM", false, "", "BLD", 1100, 0},
    {"RBCM", "RBC MORPHOLOGY", "HEM", false, "", "BLD", 250, 0},
    {"OFT", "OSMOTIC FRAGILITY TEST", "HEM", false, "", "HEP", 900, 0},
    {"PROC", "PROTEIN C ACTIVITY", "HEM", false, "", "PLA", 3500, 0},
    {"F8", "FACTOR VIII ASSAY", "HEM", false, "", "PLA", 4200, 0},
    {"F9", "FACTOR IX ASSAY", "HEM", false, "", "PLA", 4200, 0},
    {"BT", "BLEEDING TIME", "HEM", false, "", "", 120, 0},
    {"CT", "CLOTTING TIME", "HEM", false, "", "", 120, 0},
    // Clinical chemistry
    {"TSB", "TOTAL SERUM BILIRUBIN", "CHE", true, "", "SER,CAP", 480, 0},
    {"BIL", "BILIRUBIN (TOTAL, DIRECT, INDIRECT)", "CHE", true, "", "SER", 650, 0},
    {"DB", "DIRECT BILIRUBIN", "CHE", false, "", "SER", 300, 0},
    {"RBS", "RANDOM BLOOD SUGAR", "CHE", true, "", "SER,CAP", 150, 0},
    {"CBG", "CAPILLARY BLOOD GLUCOSE MONITORING", "CHE", true, "", "CAP", 120, 8},
    {"GLU", "PLASMA GLUCOSE", "CHE", false, "", "PLA", 160, 0},
    {"NA", "SODIUM", "CHE", true, "", "SER", 250, 0},
    {"K", "POTASSIUM", "CHE", true, "", "SER", 250, 0},
    {"CL", "CHLORIDE", "CHE", false, "", "SER", 250, 0},
    {"ICA", "IONIZED CALCIUM", "CHE", true, "", "HEP", 450, 0},
    {"CA", "TOTAL CALCIUM", "CHE", false, "", "SER", 300, 0},
    {"MG", "MAGNESIUM", "CHE", true, "", "SER", 350, 0},
    {"PHOS", "PHOSPHORUS", "CHE", false, "", "SER", 300, 0},
    {"BUN", "BLOOD UREA NITROGEN", "CHE", true, "", "SER", 250, 0},
    {"CREA", "CREATININE", "CHE", true, "", "SER", 250, 0},
    {"ALB", "ALBUMIN", "CHE", false, "", "SER", 280, 0},
    {"TP", "TOTAL PROTEIN", "CHE", false, "", "SER", 280, 0},
    {"AST", "SGOT / AST", "CHE", false, "", "SER", 300, 0},
    {"ALT", "SGPT / ALT", "CHE", false, "", "SER", 300, 0},
    {"ALP", "ALKALINE PHOSPHATASE", "CHE", false, "", "SER", 320, 0},
    {"GGT", "GAMMA GLUTAMYL TRANSFERASE", "CHE", false, "", "SER", 450, 0},
    {"LDH", "LACTATE DEHYDROGENASE", "CHE", false, "", "SER", 450, 0},
    {"CK", "CREATINE KINASE", "CHE", false, "", "SER", 500, 0},
    {"CKMB", "CK-MB", "CHE", false, "", "SER", 900, 0},
    {"TROP", "TROPONIN I", "CHE", false, "", "SER", 1500, 0},
    {"BNP", "NT-PROBNP", "CHE", false, "", "PLA", 2200, 0},
    {"CRP", "C-REACTIVE PROTEIN", "CHE", true, "", "SER", 650, 0},
    {"PCT", "PROCALCITONIN", "CHE", true, "", "SER", 2800, 0},
    {"IL6", "INTERLEUKIN-6", "CHE", false, "", "SER", 3200, 0},
    {"LACT", "SERUM LACTATE", "CHE", true, "Y", "ART,HEP", 800, 0},
    {"AMM", "AMMONIA", "CHE", false, "Y", "HEP", 1200, 0},
    {"TRIG", "TRIGLYCERIDES", "CHE", false, "", "SER", 350, 0},
    {"CHOL", "TOTAL CHOLESTEROL", "CHE", false, "", "SER", 300, 0},
    {"URIC", "URIC ACID", "CHE", false, "", "SER", 280, 0},
    {"AMYL", "AMYLASE", "CHE", false, "", "SER", 450, 0},
    {"LIPA", "LIPASE", "CHE", false, "", "SER", 550, 0},
    {"FER", "FERRITIN", "CHE", false, "", "SER", 1100, 0},
    {"IRON", "SERUM IRON", "CHE", false, "", "SER", 600, 0},
    {"TIBC", "TOTAL IRON BINDING CAPACITY", "CHE", false, "", "SER", 650, 0},
    {"TSH", "THYROID STIMULATING HORMONE", "CHE", false, "", "SER", 900, 0},
    {"FT4", "FREE T4", "CHE", false, "", "SER", 900, 0},
    {"FT3", "FREE T3", "CHE", false, "", "SER", 900, 0},
    {"CORT", "CORTISOL", "CHE", false, "", "SER", 1500, 0},
    {"17OH", "17-HYDROXYPROGESTERONE", "CHE", false, "", "SER", 2500, 0},
    {"INS", "INSULIN", "CHE", false, "", "SER", 1400, 0},
    {"CPEP", "C-PEPTIDE", "CHE", false, "", "SER", 1800, 0},
    {"BHB", "BETA-HYDROXYBUTYRATE", "CHE", false, "", "SER", 1200, 0},
    {"OSMS", "SERUM OSMOLALITY", "CHE", false, "", "SER", 800, 0},
    {"OSMU", "URINE OSMOLALITY", "CHE", false, "", "URI", 800, 0},
    {"VITD", "VITAMIN D (25-HYDROXY)", "CHE", false, "", "SER", 2800, 0},
    {"ZN", "ZINC", "CHE", false, "", "SER", 1500, 0},
    {"CU", "COPPER", "CHE", false, "", "SER", 1500, 0},
    {"CERU", "CERULOPLASMIN", "CHE", false, "", "SER", 1600, 0},
    {"A1AT", "ALPHA-1 ANTITRYPSIN", "CHE", false, "", "SER", 1900, 0},
    {"AFP", "ALPHA FETOPROTEIN", "CHE", false, "", "SER", 1300, 0},
    {"ACTH", "ACTH", "CHE", false, "", "PLA", 2600, 0},
    {"PTH", "PARATHYROID HORMONE", "CHE", false, "", "SER", 2400, 0},
    {"GH", "GROWTH HORMONE", "CHE", false, "", "SER", 2100, 0},
    {"RENI", "PLASMA RENIN ACTIVITY", "CHE", false, "", "PLA", 3100, 0},
    {"ALDO", "ALDOSTERONE", "CHE", false, "", "SER", 3100, 0},
    {"AMIN", "PLASMA AMINO ACIDS", "CHE", false, "N", "HEP", 6500, 0},
    {"ORGA", "URINE ORGANIC ACIDS", "CHE", false, "N", "URI", 6500, 0},
    {"CARN", "CARNITINE PROFILE", "CHE", false, "N", "DBS", 5200, 0},
    {"GAL", "GALACTOSE-1-PHOSPHATE URIDYLTRANSFERASE", "CHE", false, "N", "DBS", 3600, 0},
    {"BIOT", "BIOTINIDASE", "CHE", false, "N", "DBS", 3200, 0},
    {"FOL", "SERUM FOLATE", "CHE", false, "", "SER", 1300, 0},
    {"B12", "VITAMIN B12", "CHE", false, "", "SER", 1300, 0},
    {"PYR", "PYRUVATE", "CHE", false, "", "HEP", 1400, 0},
    {"GENT", "GENTAMICIN TROUGH LEVEL", "CHE", false, "", "SER", 1800, 0},
    {"AMIK", "AMIKACIN TROUGH LEVEL", "CHE", false, "", "SER", 1900, 0},
    {"VANC", "VANCOMYCIN TROUGH LEVEL", "CHE", false, "", "SER", 2000, 0},
    {"PHEN", "PHENOBARBITAL LEVEL", "CHE", false, "", "SER", 1600, 0},
    {"CAFF", "CAFFEINE LEVEL", "CHE", false, "", "SER", 2200, 0},
    {"DIG", "DIGOXIN LEVEL", "CHE", false, "", "SER", 1500, 0},
    {"CSFG", "CSF GLUCOSE", "CHE", false, "", "CSF", 350, 0},
    {"CSFP", "CSF PROTEIN", "CHE", false, "", "CSF", 350, 0},
    {"LFT", "LIVER FUNCTION TEST", "CHE", true, "", "SER", 1700, 0},
    {"ELEC", "ELECTROLYTES (NA, K, CL, IONIZED CA)", "CHE", true, "", "SER", 1100, 0},
    {"RFT", "RENAL FUNCTION TEST", "CHE", false, "", "SER", 1000, 0},
    // Blood gas
    {"ABG", "ARTERIAL BLOOD GAS", "ABG", true, "Y", "ART", 1200, 6},
    {"VBG", "VENOUS BLOOD GAS", "ABG", false, "Y", "HEP", 1000, 0},
    {"CBGA", "CAPILLARY BLOOD GAS", "ABG", true, "Y", "CAP", 1000, 6},
    {"ABGE", "BLOOD GAS WITH ELECTROLYTES", "ABG", false, "Y", "ART,CAP", 1600, 0},
    // Microbiology
    {"BCS", "BLOOD CULTURE AND SENSITIVITY", "MIC", true, "", "BLD", 1200, 2},
    {"BCAN", "BLOOD CULTURE ANAEROBIC", "MIC", false, "", "BLD", 1400, 0},
    {"CSFC", "CSF CULTURE AND SENSITIVITY", "MIC", true, "", "CSF", 1300, 0},
    {"UCS", "URINE CULTURE AND SENSITIVITY", "MIC", true, "", "URI", 900, 0},
    {"TACS", "TRACHEAL ASPIRATE CULTURE AND SENSITIVITY", "MIC", true, "", "TRA", 1100, 0},
    {"ETCS", "ENDOTRACHEAL TUBE TIP CULTURE", "MIC", false, "", "TIP", 1100, 0},
    {"CATC", "CATHETER TIP CULTURE", "MIC", false, "", "TIP", 1000, 0},
    {"SWCS", "WOUND SWAB CULTURE AND SENSITIVITY", "MIC", false, "", "SWB", 900, 0},
    {"EYCS", "EYE DISCHARGE CULTURE AND SENSITIVITY", "MIC", false, "", "SWB", 900, 0},
    {"UMBC", "UMBILICAL STUMP CULTURE", "MIC", false, "", "SWB", 900, 0},
    {"GS", "GRAM STAIN", "MIC", true, "", "TRA,CSF,SWB", 350, 0},
    {"AFB", "AFB SMEAR", "MIC", false, "", "TRA,GAS", 400, 0},
    {"KOH", "KOH MOUNT", "MIC", false, "", "SWB", 300, 0},
    {"FUNG", "FUNGAL CULTURE", "MIC", false, "", "BLD,URI,TRA", 1500, 0},
    {"STCS", "STOOL CULTURE", "MIC", false, "", "STL", 1000, 0},
    {"ROTA", "ROTAVIRUS ANTIGEN", "MIC", false, "", "STL", 900, 0},
    {"RSV", "RSV ANTIGEN RAPID TEST", "MIC", false, "", "NPS", 1500, 0},
    {"SCOV", "SARS-COV-2 RT-PCR", "MIC", false, "", "NPS", 3500, 0},
    {"RESP", "RESPIRATORY PATHOGEN PCR PANEL", "MIC", false, "", "NPS", 9500, 0},
    {"MENP", "MENINGITIS/ENCEPHALITIS PCR PANEL", "MIC", false, "", "CSF", 11000, 0},
    {"HSVP", "HSV PCR (CSF)", "MIC", false, "", "CSF", 5200, 0},
    {"ENTP", "ENTEROVIRUS PCR", "MIC", false, "", "CSF,STL", 5200, 0},
    {"CMVU", "CMV PCR (URINE)", "MIC", false, "", "URI", 5500, 0},
    {"GBS", "GROUP B STREPTOCOCCUS ANTIGEN", "MIC", false, "", "URI,CSF", 1300, 0},
    {"MRSA", "MRSA SCREENING SWAB", "MIC", false, "", "SWB", 1100, 0},
    {"NPCS", "NASOPHARYNGEAL SWAB CULTURE", "MIC", false, "", "NPS", 900, 0},
    // Serology and immunology
    {"TOXM", "TOXOPLASMA IGM", "SER", false, "", "SER", 1200, 0},
    {"RUBM", "RUBELLA IGM", "SER", false, "", "SER", 1200, 0},
    {"CMVM", "CYTOMEGALOVIRUS IGM", "SER", false, "", "SER", 1400, 0},
    {"HSVM", "HERPES SIMPLEX VIRUS IGM", "SER", false, "", "SER", 1400, 0},
    {"TORC", "TORCH PANEL IGM", "SER", true, "", "SER", 4800, 0},
    {"HBSA", "HBSAG SCREENING", "SER", true, "", "SER", 450, 0},
    {"AHBS", "ANTI-HBS", "SER", false, "", "SER", 600, 0},
    {"VDRL", "VDRL / RPR", "SER", true, "", "SER", 350, 0},
    {"TPHA", "TPHA", "SER", false, "", "SER", 800, 0},
    {"HIV", "HIV SCREENING", "SER", false, "", "SER", 900, 0},
    {"HCV", "ANTI-HCV", "SER", false, "", "SER", 900, 0},
    {"DENG", "DENGUE NS1 ANTIGEN", "SER", false, "", "SER", 1500, 0},
    {"IGG", "IMMUNOGLOBULIN G", "SER", false, "", "SER", 1600, 0},
    {"IGMT", "IMMUNOGLOBULIN M (TOTAL)", "SER", false, "", "SER", 1600, 0},
    {"IGE", "TOTAL IGE", "SER", false, "", "SER", 1400, 0},
    {"C3", "COMPLEMENT C3", "SER", false, "", "SER", 1300, 0},
    {"C4", "COMPLEMENT C4", "SER", false, "", "SER", 1300, 0},
    {"ASO", "ASO TITER", "SER", false, "", "SER", 500, 0},
    {"CMVP", "CMV PCR (BLOOD)", "SER", false, "", "BLD", 5500, 0},
    // Clinical microscopy
    {"UA", "URINALYSIS", "CM", true, "", "URI", 150, 0},
    {"FA", "FECALYSIS", "CM", true, "", "STL", 150, 0},
    {"FOBT", "FECAL OCCULT BLOOD TEST", "CM", false, "", "STL", 250, 0},
    {"CSFA", "CSF ANALYSIS (CELL COUNT, GLUCOSE, PROTEIN)", "CM", true, "", "CSF", 800, 0},
    {"UPRO", "URINE PROTEIN", "CM", false, "", "URI", 200, 0},
    {"USG", "URINE SPECIFIC GRAVITY", "CM", false, "", "URI", 100, 0},
    {"UNA", "URINE SODIUM", "CM", false, "", "URI", 350, 0},
    {"UK", "URINE POTASSIUM", "CM", false, "", "URI", 350, 0},
    {"UCRE", "URINE CREATININE", "CM", false, "", "URI", 350, 0},
    {"URS", "URINE REDUCING SUBSTANCES", "CM", false, "", "URI", 200, 0},
    {"UKET", "URINE KETONES", "CM", false, "", "URI", 150, 0},
    {"GAST", "GASTRIC ASPIRATE SHAKE TEST", "CM", false, "", "GAS", 300, 0},
    {"APT", "APT TEST (FETAL HEMOGLOBIN IN STOOL)", "CM", false, "", "STL,GAS", 350, 0},
    {"PFA", "PLEURAL FLUID ANALYSIS", "CM", false, "", "PLF", 800, 0},
    // Blood bank
    {"ABO", "BLOOD TYPING (ABO AND RH)", "BB", true, "", "BLD", 250, 0},
    {"DAT", "DIRECT COOMBS TEST", "BB", true, "", "BLD", 450, 0},
    {"IAT", "INDIRECT COOMBS TEST", "BB", false, "", "SER", 500, 0},
    {"BTYP", "BLOOD TYPING WITH DIRECT COOMBS", "BB", true, "", "BLD", 650, 0},
    {"XM", "CROSSMATCHING", "BB", true, "", "BLD", 600, 4},
    {"PRBC", "PACKED RBC, PEDIATRIC UNIT", "BB", false, "", "", 1800, 2},
    {"FFP", "FRESH FROZEN PLASMA, PEDIATRIC UNIT", "BB", false, "", "", 1500, 2},
    {"PLTC", "PLATELET CONCENTRATE", "BB", false, "", "", 1500, 2},
    {"CRYO", "CRYOPRECIPITATE", "BB", false, "", "", 1500, 0},
    {"ANTI", "ANTIBODY SCREENING", "BB", false, "", "SER", 900, 0},
    {"EXCH", "BLOOD PREPARATION FOR EXCHANGE TRANSFUSION", "BB", false, "Y", "BLD", 3500, 0},
    // Newborn screening
    {"ENBS", "EXPANDED NEWBORN SCREENING", "NBS", true, "N", "DBS", 1750, 0},
    {"NBSR", "NEWBORN SCREENING, REPEAT SAMPLE", "NBS", false, "N", "DBS", 1750, 0},
    {"TSHN", "NEONATAL TSH (DRIED BLOOD SPOT)", "NBS", false, "N", "DBS", 800, 0},
    {"SEPS", "SEPSIS SCREEN", "HEM", true, "", "BLD", 2100, 0},
};

// Laboratory profiles: the profile's code and its members, in order.
const char* const kProfiles[][2] = {
    {"SEPS", "CBCP,ITR,CRP,BCS"},
    {"LFT", "BIL,AST,ALT,ALP,TP,ALB"},
    {"ELEC", "NA,K,CL,ICA"},
    {"RFT", "BUN,CREA,NA,K"},
    {"TORC", "TOXM,RUBM,CMVM,HSVM"},
    {"BTYP", "ABO,DAT"},
};

// Exams that have left the catalogue (kept for old requests).
const char* const kInactiveLab[] = {"BT", "CT", "ESR"};

// Shared by the x-ray and ultrasound catalogues, whose tables take the same columns apart from the
// key. It has no section, stat or specimen, which only laboratory exams carry.
struct Exam {
    const char* code;
    const char* name;
    bool common;
    double rate;
    // Same rule as in LabExam: 0 means an ordinary exam, and a positive number makes it a
    // procedure and sets its upper quantity.
    int maxQty;
};

// Loaded through insertExam into tbCoXrayExam with XrayexamID as the key column. Only LINE and ETT
// have a quantity limit, 3 each; the rest are stored with a NULL MaxQty.
const Exam kXray[] = {
    {"CXR", "CHEST X-RAY AP (BABYGRAM)", true, 550, 0},
    {"BABY", "BABYGRAM (CHEST AND ABDOMEN)", true, 750, 0},
    {"CXRL", "CHEST AP AND LATERAL", true, 800, 0},
    {"CXCT", "CHEST CROSS-TABLE LATERAL", false, 600, 0},
    {"ABDS", "ABDOMEN SUPINE", true, 550, 0},
    {"ABDU", "ABDOMEN UPRIGHT", false, 550, 0},
    {"ABDL", "ABDOMEN LEFT LATERAL DECUBITUS", true, 600, 0},
    {"ABDX", "ABDOMEN CROSS-TABLE LATERAL", false, 600, 0},
    {"SKUL", "SKULL AP AND LATERAL", false, 750, 0},
    {"SPIN", "WHOLE SPINE AP AND LATERAL", false, 1100, 0},
    {"PELV", "PELVIS AP", false, 550, 0},
    {"HIPS", "HIPS, FROG-LEG VIEW", false, 600, 0},
    {"SKEL", "SKELETAL SURVEY", false, 2500, 0},
    {"FEMR", "FEMUR AP AND LATERAL", false, 600, 0},
    {"HUMR", "HUMERUS AP AND LATERAL", false, 600, 0},
    {"CLAV", "CLAVICLE AP", true, 500, 0},
    {"NECK", "NECK SOFT TISSUE LATERAL", false, 550, 0},
    {"INVT", "INVERTOGRAM (PRONE CROSS-TABLE LATERAL)", false, 650, 0},
    {"UGIS", "UPPER GI SERIES", false, 3500, 0},
    {"CNEM", "CONTRAST ENEMA", false, 3800, 0},
    {"VCUG", "VOIDING CYSTOURETHROGRAM", false, 4200, 0},
    {"ESOP", "ESOPHAGOGRAM", false, 3000, 0},
    {"LINE", "LINE PLACEMENT CHECK (UVC/UAC)", true, 500, 3},
    {"ETT", "ENDOTRACHEAL TUBE POSITION CHECK", true, 500, 3},
};

// Loaded through insertExam like kXray, but into tbCoultraExam with UltraexamID as the key column.
// LUS alone has a quantity limit, 2.
const Exam kUltra[] = {
    {"CRAN", "CRANIAL ULTRASOUND", true, 1800, 0},
    {"CRDP", "CRANIAL ULTRASOUND WITH DOPPLER", false, 2800, 0},
    {"WAB", "WHOLE ABDOMEN ULTRASOUND", true, 2200, 0},
    {"KUB", "KIDNEYS, URETERS AND BLADDER", true, 1500, 0},
    {"HBT", "HEPATOBILIARY TREE", true, 1500, 0},
    {"HIPU", "HIP ULTRASOUND (BOTH HIPS)", false, 1600, 0},
    {"SPUS", "SPINAL ULTRASOUND (LUMBOSACRAL)", false, 1800, 0},
    {"PYLO", "PYLORIC ULTRASOUND", false, 1400, 0},
    {"CHUS", "CHEST ULTRASOUND (PLEURAL)", true, 1400, 0},
    {"LUS", "LUNG ULTRASOUND", true, 1200, 2},
    {"SCRO", "SCROTAL ULTRASOUND", false, 1400, 0},
    {"THYU", "NECK ULTRASOUND (THYROID)", false, 1500, 0},
    {"ADRE", "ADRENAL ULTRASOUND", false, 1400, 0},
    {"PELU", "PELVIC ULTRASOUND", false, 1400, 0},
    {"UMBD", "UMBILICAL VESSEL DOPPLER", false, 2400, 0},
    {"RDOP", "RENAL DOPPLER", false, 2600, 0},
    {"BLDU", "BLADDER ULTRASOUND", false, 900, 0},
};

// Has neither a common flag nor a quantity limit, because insertOtherExam writes Common as 'Y' for
// each of these rows and the insert has no quantity columns.
struct OtherExam {
    // A department code from kRequestDepartments. It is stored as OtherSectionID and ties the exam
    // to its department.
    const char* dept;
    const char* code;
    const char* name;
    double rate;
};

// Exam codes here may repeat laboratory ones: LACT is a lactation consultation in this list and
// serum lactate in kLabExams. They are told apart by table, so a lookup by code alone has to know
// which catalogue it is in. A department new to this list also needs a row in kRequestDepartments,
// or it is not marked as one that takes requests.
const OtherExam kOtherExams[] = {
    {"CT", "CTCP", "CT SCAN CRANIAL, PLAIN", 6500},
    {"CT", "CTCC", "CT SCAN CRANIAL WITH CONTRAST", 9500},
    {"CT", "CTCH", "CT SCAN CHEST, PLAIN", 7000},
    {"CT", "CTCX", "CT SCAN CHEST WITH CONTRAST", 10500},
    {"CT", "CTAB", "CT SCAN WHOLE ABDOMEN WITH CONTRAST", 12500},
    {"CT", "CTTB", "CT SCAN TEMPORAL BONE", 8000},
    {"CT", "CTSP", "CT SCAN SPINE", 8500},
    {"CT", "CT3D", "CT 3D CRANIOFACIAL RECONSTRUCTION", 14000},
    {"CT", "CTAN", "CT ANGIOGRAPHY, CHEST", 16000},
    {"CT", "CTOR", "CT SCAN ORBITS", 7500},
    {"HS", "ECG", "ECG, PEDIATRIC 12 LEADS", 700},
    {"HS", "ECHO", "2D ECHOCARDIOGRAPHY WITH COLOR DOPPLER", 5200},
    {"HS", "ECHF", "2D ECHO FOLLOW-UP", 3800},
    {"HS", "PDAE", "PDA SCREENING ECHO", 3500},
    {"HS", "HOLT", "HOLTER MONITORING, 24 HOURS", 4500},
    {"HS", "RHYS", "RHYTHM STRIP", 350},
    {"NU", "DMSA", "RENAL CORTICAL SCAN (DMSA)", 9500},
    {"NU", "MAG3", "RENAL DYNAMIC SCAN (MAG3)", 11000},
    {"NU", "HIDA", "HEPATOBILIARY SCAN (HIDA)", 10500},
    {"NU", "THYS", "THYROID SCAN", 6500},
    {"NU", "BONS", "WHOLE BODY BONE SCAN", 12000},
    {"NU", "GERS", "GASTROESOPHAGEAL REFLUX SCINTIGRAPHY", 8500},
    {"NU", "MILK", "MILK SCAN", 7800},
    {"PT", "CPT", "CHEST PHYSICAL THERAPY", 450},
    {"PT", "ORAL", "ORAL-MOTOR STIMULATION (FEEDING THERAPY)", 600},
    {"PT", "POSN", "POSITIONING AND HANDLING", 500},
    {"PT", "TORT", "TORTICOLLIS STRETCHING PROGRAM", 550},
    {"PT", "DEVA", "NEONATAL DEVELOPMENTAL ASSESSMENT", 1200},
    {"PT", "SPLT", "SPLINTING FOR CLUBFOOT", 1500},
    {"PA", "NEBS", "NEBULIZATION WITH SALBUTAMOL", 380},
    {"PA", "OXYH", "OXYGEN HOOD SET-UP", 450},
    {"PA", "SURF", "SURFACTANT ADMINISTRATION ASSIST", 1500},
    {"PA", "HFOV", "HIGH FREQUENCY OSCILLATORY VENTILATION, PER DAY", 8500},
    {"PA", "NCPA", "NASAL CPAP SET-UP", 1200},
    {"PA", "EXTU", "EXTUBATION ASSIST", 600},
    {"PA", "ETSU", "ENDOTRACHEAL SUCTIONING", 250},
    {"AU", "OAE", "OTOACOUSTIC EMISSION (OAE) SCREENING", 950},
    {"AU", "AABR", "AUTOMATED AUDITORY BRAINSTEM RESPONSE", 1800},
    {"AU", "BAER", "BRAINSTEM AUDITORY EVOKED RESPONSE, DIAGNOSTIC", 3500},
    {"AU", "TYMP", "TYMPANOMETRY", 800},
    {"AU", "ASSR", "AUDITORY STEADY-STATE RESPONSE", 4200},
    {"NE", "EEG", "ELECTROENCEPHALOGRAM, NEONATAL", 3200},
    {"NE", "AEEG", "AMPLITUDE-INTEGRATED EEG, PER DAY", 4500},
    {"NE", "EMG", "EMG-NCV", 4800},
    {"NE", "VEP", "VISUAL EVOKED POTENTIAL", 3500},
    {"NE", "SSEP", "SOMATOSENSORY EVOKED POTENTIAL", 3800},
    {"MI", "MRIB", "MRI BRAIN, PLAIN", 16000},
    {"MI", "MRIC", "MRI BRAIN WITH CONTRAST", 22000},
    {"MI", "MRIS", "MRI WHOLE SPINE", 24000},
    {"MI", "MRV", "MR VENOGRAPHY", 18000},
    {"WC", "BRUS", "BREAST ULTRASOUND (MOTHER)", 1800},
    {"WC", "LACT", "LACTATION CONSULTATION", 800},
    {"WC", "PAPS", "PAP SMEAR (MOTHER)", 600},
    {"OP", "ROP", "RETINOPATHY OF PREMATURITY SCREENING", 1500},
    {"OP", "REDR", "RED REFLEX EXAMINATION", 500},
    {"OP", "FUND", "INDIRECT FUNDUSCOPY", 900},
    {"GE", "KARY", "KARYOTYPING (CHROMOSOME ANALYSIS)", 9500},
    {"GE", "FISH", "FISH FOR TRISOMY 13, 18 AND 21", 12500},
    {"GE", "GCON", "GENETIC COUNSELING", 1500},
};

// The departments a nurse requests from through the list of other departments.
const char* const kRequestDepartments[][2] = {
    {"PT", "PHYSICAL THERAPY"},         {"CT", "CT SCAN"},          {"NU", "NUCLEAR MEDICINE"},
    {"HS", "HEART STATION"},            {"AU", "AUDIOMETRY"},       {"PA", "PULMONARY"},
    {"NE", "NEUROLOGY"},                {"MI", "MAGNETIC RESONANCE IMAGING"},
    {"WC", "CENTRE FOR WOMEN"},         {"OP", "OPHTHALMOLOGY"},    {"GE", "GENETICS"},
};

// Report numbers are kept as text, with the title beside them. loadOrdersDemoData adds a constant
// 1 as the third column of each row.
const char* const kReports[][2] = {
    {"0", "Diet List"},
    {"1", "Census Report by Station"},
    {"2", "Discharged Patients"},
    {"3", "List of Requests and Orders"},
    {"4", "Posted Medicines"},
    {"5", "Posted Supplies"},
    {"6", "List of Processed Requests"},
    {"7", "Patient Discharge Notice Status"},
    {"8", "Income Report (Detailed)"},
    {"9", "Income Report (Summary)"},
};

// Writes one laboratory exam with its rates for classes A to E. Both the fixed catalogue and
// generateLargeOrders go through here, so the rules for NULL and for procedures hold for both.
// Specimens are not handled here; the caller adds them.
void insertLabExam(db::Connection& c, const QString& code, const QString& name, const QString& section, bool common,
                   const QString& stat, double rate, int maxQty, const QString& status = QStringLiteral("A"))
{
    // The values must follow the column order of the INSERT below, since they are bound by
    // position. One number drives three columns: CBG with maxQty 8 gives Isprocedure 1,
    // Openquantity 1 and MaxQty 8, while CBC with 0 gives 0, 0 and NULL. An empty QVariant stands
    // for NULL, which keeps "no limit" distinct from a limit of zero.
    QVariantList v{code, name, section, common ? "Y" : "N", status, stat.isEmpty() ? QVariant() : QVariant(stat),
                   maxQty > 0 ? 1 : 0, maxQty > 0 ? 1 : 0, maxQty > 0 ? QVariant(maxQty) : QVariant()};
    // Only classes A to E, because the statement has five rate columns. Going on to 8 would bind
    // more values than there are placeholders.
    for (int k = 0; k < 5; ++k)
        v << classRate(rate, k);
    // Nine values and five rates fill the 14 placeholders. OR IGNORE skips a row that would break
    // a uniqueness rule of the table instead of failing, so where the exam code is unique, an exam
    // already stored keeps its old rates and text. A figure edited in the catalogue above then
    // shows only in a database that does not have the row yet.
    c.nativeExecute(QStringLiteral("INSERT OR IGNORE INTO BUILD_FILE.tbCoLabExam (LabexamID, Description, SectionID, Common, Status,"
                                   " stat, Isprocedure, Openquantity, MaxQty, RateA, RateB, RateC, RateD, RateE)"
                                   " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    v);
}

// Serves two tables that differ only in their name and key column. Both names are pasted into the
// SQL text because identifiers cannot be bound as parameters, so pass only fixed names from the
// code, as the two calls in loadOrdersDemoData do.
void insertExam(db::Connection& c, const char* table, const char* key, const Exam& e)
{
    // Same rule as in insertLabExam: maxQty above 0 sets both flags and the limit, otherwise the
    // flags are 0 and the limit is NULL. The status is always "A" here, as this function has no
    // parameter for it.
    QVariantList v{e.code, e.name, e.common ? "Y" : "N", "A", e.maxQty > 0 ? 1 : 0, e.maxQty > 0 ? 1 : 0,
                   e.maxQty > 0 ? QVariant(e.maxQty) : QVariant()};
    // Adds five rates to the seven values above, which makes the 12 that the statement expects.
    for (int k = 0; k < 5; ++k)
        v << classRate(e.rate, k);
    // The two-argument form of arg fills %1 and %2 in one pass; the question marks are left for
    // the values in v.
    c.nativeExecute(QStringLiteral("INSERT OR IGNORE INTO BUILD_FILE.%1 (%2, Description, Common, Status, Isprocedure, Openquantity,"
                                   " MaxQty, RateA, RateB, RateC, RateD, RateE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                        .arg(QLatin1String(table), QLatin1String(key)),
                    v);
}

// Writes one exam of another department. Unlike the laboratory and imaging tables, this one has
// rates for all eight classes, so the whole of kClassFactor is used.
void insertOtherExam(db::Connection& c, const QString& dept, const QString& code, const QString& name, double rate,
                     const QString& status = QStringLiteral("A"))
{
    QVariantList v{dept, code, name};
    // Runs through class H. ECG at 700 gives 350 for F, 770 for G and 840 for H, so the last two
    // are dearer than the base rate.
    for (int k = 0; k < 8; ++k)
        v << classRate(rate, k);
    // Added after the rates because Status comes after them in the column list. IsOpenCLose, which
    // lies between, is a literal 0 in the SQL and takes no bound value.
    v << status;
    c.nativeExecute(QStringLiteral("INSERT OR IGNORE INTO BUILD_FILE.tbCoOtherRevenue (OtherSectionID, otherrevenueid, OtherRevenue,"
                                   " RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, IsOpenCLose, Status, Common)"
                                   " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, 'Y')"),
                    v);
}

// Makes sure a department exists and is flagged as one that takes requests, whether or not its row
// was there before.
void markRequestDepartment(db::Connection& c, const QString& code, const QString& name)
{
    // An upsert rather than OR IGNORE, since ignoring the conflict would leave an existing
    // department unflagged. On conflict only IsRequestDept changes: the stored description and
    // location stay, and the name passed in is used only for a new row. SQLite accepts this ON
    // CONFLICT clause only if RevenueID has a primary key or unique constraint.
    c.nativeExecute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoRevenueCode (RevenueID, Description, LocationID, IsRequestDept)"
                                   " VALUES (?, ?, '', 1) ON CONFLICT (RevenueID) DO UPDATE SET IsRequestDept = 1"),
                    {code, name});
}

} // namespace

// Fills the catalogues first, then changes a few admissions and adds one processed request. The
// admissions have to be loaded before this is called, because an UPDATE that finds no row does
// nothing and reports no error. No transaction is opened here, in contrast to generateLargeOrders,
// so if the load must succeed or fail as a whole the caller has to provide one.
void loadOrdersDemoData(db::Connection& c)
{
    for (const auto& s : kSections)
        c.nativeExecute(QStringLiteral("INSERT OR IGNORE INTO BUILD_FILE.tbCoLabSection VALUES (?, ?)"), {s[0], s[1]});
    for (const auto& s : kSpecimens)
        c.nativeExecute(QStringLiteral("INSERT OR IGNORE INTO BUILD_FILE.tbCoSpecimen VALUES (?, ?)"), {s[0], s[1]});
    // Each exam goes in together with its specimen rows, which repeat the exam's code.
    for (const LabExam& e : kLabExams) {
        insertLabExam(c, QLatin1String(e.code), QLatin1String(e.name), QLatin1String(e.section), e.common, QLatin1String(e.stat),
                      e.rate, e.maxQty);
        // Starts again for each exam, so the numbers run from 1 within one exam. HCT with
        // "BLD,CAP" gives BLD as 1 and CAP as 2.
        int order = 0;
        // SkipEmptyParts matters for exams without a specimen, such as PRBC: splitting "" would
        // otherwise give one empty part and store a row with a blank specimen code.
        for (const QString& s : QString::fromLatin1(e.specimens).split(QLatin1Char(','), Qt::SkipEmptyParts))
            c.nativeExecute(QStringLiteral("INSERT OR IGNORE INTO BUILD_FILE.tbCoLabExamSpecimen VALUES (?, ?, ?)"),
                            {e.code, s, ++order});
    }
    // Has to come after the exams are inserted, since insertLabExam stores them with status 'A'
    // and an UPDATE before that would match nothing. The rows stay in the table, only with another
    // status, so old requests can still find their description.
    for (const char* code : kInactiveLab)
        c.nativeExecute(QStringLiteral("UPDATE BUILD_FILE.tbCoLabExam SET Status = 'I' WHERE LabexamID = ?"), {code});
    // Only the links between a profile and its members are written here. Their descriptions and
    // rates come from kLabExams, so the profile's code and each member's code need a row there.
    for (const auto& p : kProfiles) {
        int order = 0;
        // Empty parts are not skipped here, so a profile with an empty list or a stray comma would
        // get a member with a blank code. The position in the list becomes the member's number,
        // starting at 1.
        for (const QString& m : QString::fromLatin1(p[1]).split(QLatin1Char(',')))
            c.nativeExecute(QStringLiteral("INSERT OR IGNORE INTO BUILD_FILE.tbCoLabProfile VALUES (?, ?, ?)"), {p[0], m, ++order});
    }
    for (const Exam& e : kXray)
        insertExam(c, "tbCoXrayExam", "XrayexamID", e);
    for (const Exam& e : kUltra)
        insertExam(c, "tbCoultraExam", "UltraexamID", e);
    // Flags the departments before their exams are added, through the upsert, so rows that another
    // part of the data has already created are kept.
    for (const auto& d : kRequestDepartments)
        markRequestDepartment(c, QLatin1String(d[0]), QLatin1String(d[1]));
    for (const OtherExam& e : kOtherExams)
        insertOtherExam(c, QLatin1String(e.dept), QLatin1String(e.code), QLatin1String(e.name), e.rate);
    for (const auto& r : kReports)
        c.nativeExecute(QStringLiteral("INSERT OR IGNORE INTO STATION.tbNurse_ReportList VALUES (?, ?, 1)"), {r[0], r[1]});

    // Admissions the gates stop: one held on cash basis by CT, one by the
    // geneticists, one whose MRI must be paid first.
    c.nativeExecute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET OkeyCT = 0 WHERE IDNum = '2611006'"));
    // An UPDATE only, so this admission has to exist already. The three cases use different
    // admissions, which lets each gate be tried without another one stopping the request first.
    c.nativeExecute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET okeymri = 0 WHERE IDNum = '2611004'"));
    // The cash basis hold is a row of its own for one admission and one department, not a flag on
    // the admission as in the two updates above. It is dated one day back so that it was already
    // in force when today's requests are made.
    c.nativeExecute(QStringLiteral("INSERT OR IGNORE INTO PATIENT_DATA.tbPatientDeptCashBasis VALUES ('2611012', 'GE', 1, 'BILLING', ?)"),
                    {at(db::ServerClock::now().addDays(-1))});

    // A bilirubin processed this morning for the jaundiced baby: asking for it
    // again asks whether to repeat it.
    const QDateTime now = db::ServerClock::now();
    // One second past midnight rather than midnight itself, which leaves room for the request time
    // below to be earlier and still fall on the same day.
    const QDateTime morning(now.date(), QTime(0, 0, 1));
    // Two hours ago, but not before today, so that the result counts as today's even when the data
    // is loaded at night. At 10:00 this gives 08:00; at 01:30 it would give 23:30 of the day
    // before and is raised to 00:00:01.
    const QDateTime processed = now.addSecs(-2 * 3600) < morning ? morning : now.addSecs(-2 * 3600);
    // Only the two times are bound; the rest is written out and has to agree with the TSB row of
    // kLabExams, whose class A rate is also 480, whose section is CHE and whose first specimen is
    // SER. The request is put one hour before processing, but not before midnight: processed at
    // 08:00 gives 07:00, and processed at 00:00:01 gives 00:00:00, so the request still comes
    // first.
    c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseCommunicationFile (HospNum, IDNum, PatientType, ItemID, Amount,"
                                   " Quantity, QuantityText, Dosage, SectionID, RequestDate, RevenueID, DoctorID, UserID, Remarks,"
                                   " Description, StationID, Stat, GenericFlag, SpecimenID, TransplantID, DialysisID, AMPickup,"
                                   " Portable, RecordStatus, ProcessBy, ProcessDate)"
                                   " VALUES ('100245', '2611002', 'I', 'TSB', 480, 1, '1', ' ', 'CHE', ?, 'LB', 'D002', 'N02',"
                                   " 'Under phototherapy', 'TOTAL SERUM BILIRUBIN', 'NIC', 'Y', '0', 'SER', '0', '0', 1, 0, 'X',"
                                   " 'LAB', ?)"),
                    {at(std::max(processed.addSecs(-3600), QDateTime(now.date(), QTime(0, 0)))), at(processed)});
    // Copies the row's sequence number into the request number as text. It needs a second
    // statement because the INSERT above does not supply RequestSeq, so its value is known only
    // once the row is stored. The condition covers every request still without a number, not just
    // this one, and leaves numbers already given alone.
    c.nativeExecute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET Requestnum = CAST(RequestSeq AS TEXT)"
                                   " WHERE Requestnum IS NULL"));
}

// Adds the given number of made-up exams to each catalogue. Nothing is random, so the same counts
// give the same rows. Each count should stay at or below 46656, because index 46655 is ZZZ in base
// 36 and the next one needs a fourth digit. The profile loop stops where a third member would be
// missing: with lab at 53 only Q000 becomes a profile, with 54 Q01E does too, holding the exams at
// 51, 52 and 53.
void generateLargeOrders(db::Connection& c, int lab, int xray, int ultra, int other)
{
    static const char* words[] = {"ALBUMIN",  "BILIRUBIN", "CALCIUM",  "DEXTROSE", "FERRITIN", "GLUCOSE", "HEPARIN",
                                  "INSULIN",  "KETONE",    "LACTATE",  "MAGNESIUM", "NITRITE", "OSMOLAL", "PHOSPHATE",
                                  "RENIN",    "SODIUM",    "TROPONIN", "UREA",     "VITAMIN",  "ZINC"};
    // Codes from kSections. This function does not insert the sections, and the loop below picks
    // one with a literal 6, which has to change together with the length of this list.
    static const char* sections[] = {"HEM", "CHE", "MIC", "SER", "CM", "BB"};
    // Codes from kRequestDepartments, chosen below with a literal 7 that has to match the length
    // of this list.
    static const char* departments[] = {"PT", "CT", "PA", "AU", "HS", "NU", "NE"};
    // Taken from the array itself, so words can be added or removed without touching the name
    // rule.
    const int nw = sizeof(words) / sizeof(words[0]);
    // One transaction around all the inserts, since SQLite would otherwise commit each row
    // separately, which is very slow for thousands of rows.
    db::Transaction t(c);
    // Codes of four characters at most: a letter and three base-36 digits.
    auto code = [](char first, int n) {
        return QString(QLatin1Char(first)) + QString::number(n, 36).toUpper().rightJustified(3, QLatin1Char('0'));
    };
    // Builds a description from two words, the kind and the index. Index 45 gives "GLUCOSE CALCIUM
    // ASSAY 45": 45 % 20 is 5 for the first word and 45 / 20 is 2 for the second. The pair of
    // words repeats after 400 rows, and the index at the end keeps the names distinct. Many names
    // share words, which gives a text search plenty of matches.
    auto name = [&](int i, const char* kind) {
        return QStringLiteral("%1 %2 %3 %4").arg(QLatin1String(words[i % nw]), QLatin1String(words[(i / nw) % nw]),
                                                 QLatin1String(kind)).arg(i);
    };
    // Every fifth exam is common, and the class A rates run from 100 to 999 before starting over.
    // The empty stat is stored as NULL and the limit of 0 makes these ordinary exams. They get no
    // specimen rows. These rows have to go in before the profiles below, which link them by the
    // same codes.
    for (int i = 0; i < lab; ++i)
        insertLabExam(c, code('Q', i), name(i, "ASSAY"), QLatin1String(sections[i % 6]), i % 5 == 0, QString(), 100 + i % 900, 0);
    // Every fiftieth exam is a profile of the next three.
    for (int i = 0; i + 3 < lab; i += 50)
        for (int k = 1; k <= 3; ++k)
            c.nativeExecute(QStringLiteral("INSERT OR IGNORE INTO BUILD_FILE.tbCoLabProfile VALUES (?, ?, ?)"),
                            {code('Q', i), code('Q', i + k), k});
    // Has its own INSERT instead of insertExam: the procedure and quantity columns are left out
    // and take the table's defaults. Every second exam is common, and the base rates run from 300
    // to 999.
    for (int i = 0; i < xray; ++i) {
        QVariantList v{code('X', i), name(i, "VIEW"), i % 2 == 0 ? "Y" : "N"};
        for (int k = 0; k < 5; ++k)
            v << classRate(300 + i % 700, k);
        // The status is a literal 'A' between the bound values, so v holds three values and five
        // rates for eight placeholders.
        c.nativeExecute(QStringLiteral("INSERT OR IGNORE INTO BUILD_FILE.tbCoXrayExam (XrayexamID, Description, Common, Status,"
                                       " RateA, RateB, RateC, RateD, RateE) VALUES (?, ?, ?, 'A', ?, ?, ?, ?, ?)"),
                        v);
    }
    // The same pattern as the x-ray loop, with the prefix U and base rates from 900 to 1799.
    for (int i = 0; i < ultra; ++i) {
        QVariantList v{code('U', i), name(i, "SONOGRAM"), i % 2 == 0 ? "Y" : "N"};
        for (int k = 0; k < 5; ++k)
            v << classRate(900 + i % 900, k);
        c.nativeExecute(QStringLiteral("INSERT OR IGNORE INTO BUILD_FILE.tbCoultraExam (UltraexamID, Description, Common, Status,"
                                       " RateA, RateB, RateC, RateD, RateE) VALUES (?, ?, ?, 'A', ?, ?, ?, ?, ?)"),
                        v);
    }
    // Deals the exams out to the seven departments in turn, with base rates from 400 to 2399. The
    // departments themselves are neither created nor flagged here; that is done by
    // loadOrdersDemoData through markRequestDepartment.
    for (int i = 0; i < other; ++i)
        insertOtherExam(c, QLatin1String(departments[i % 7]), code('W', i), name(i, "PROCEDURE"), 400 + i % 2000);
    // Has to stay after the last loop, as rows written after it would fall outside the
    // transaction.
    t.commit();
}

} // namespace hospitaldb
