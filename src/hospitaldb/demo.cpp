/*
 * Fills a hospital database with made-up data, either as a small ward of twelve newborns or as a
 * large generated hospital. The small load writes settings, users and lookup tables first, because
 * the babies' stays refer to them and read their room rates back, then runs the loaders for the
 * other areas. The large one works out its patients and stays from a running index and a variant,
 * without random numbers, so equal arguments give the same names and numbers. Both count their
 * dates back from the server clock, so the data looks recent whenever it is loaded, and both
 * commit only after the last row.
 */
#include "hospitaldb/hospitaldb.h"
#include "hospitaldb/procedures.h"
#include "hospitaldb/procedures_assessments.h"
#include "hospitaldb/procedures_charges.h"
#include "hospitaldb/procedures_chargesave.h"
#include "hospitaldb/procedures_nursing.h"
#include "hospitaldb/procedures_orders.h"
#include "hospitaldb/procedures_patients.h"

#include <QDateTime>

namespace hospitaldb {

void loadReportDemoData(db::Connection& c); // demo_reports.cpp

namespace {

// Text with the year first and no fraction of a second, so stored times sort as text in time
// order.
QString at(const QDateTime& d) { return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// One row feeds several tables: the master record, the stay, its second record, the history and,
// where cashDept is set, the cash basis entry.
struct Neonate {
    const char* hosp;
    // The stay's key, repeated as IDNum in each of the stay's tables.
    const char* adm;
    const char* last;
    const char* first;
    const char* middle;
    const char* sex;
    int ageDays;      // at admission
    int admittedAgo;  // days before today
    // Must be one of the rooms loadDemoData inserts, NIC-01 to NIC-08, because the stay's rate is
    // looked up by it.
    const char* room;
    const char* doctor;
    const char* diagnosis;
    int billed;       // 1 = billed today
    int okeyNicu;     // 0 = on NICU cash basis
    const char* cashDept; // a department holding the account on cash basis, or ""
};

// The order of the rows matters. The position, counted from 1, decides blood type, account, diet
// and package, and the first row also gets the emergency room visit. A row added in the middle
// would shift those to other babies, so add at the end. Twelve babies share eight rooms, so NIC-01
// to NIC-04 hold two each.
const Neonate kNeonates[] = {
    {"100231", "2611001", "DELA ROSA", "BABY BOY", "SANTOS", "M", 0, 6, "NIC-01", "D001", "Prematurity, 32 weeks; respiratory distress syndrome", 0, 1, ""},
    {"100245", "2611002", "VILLANUEVA", "BABY GIRL", "REYES", "F", 1, 5, "NIC-02", "D002", "Neonatal jaundice", 0, 1, ""},
    {"100252", "2611003", "MARQUEZ", "JOHN PAUL", "LIM", "M", 3, 4, "NIC-03", "D001", "Neonatal sepsis, early onset", 0, 1, "LB"},
    {"100267", "2611004", "SANTIAGO", "BABY GIRL", "CRUZ", "F", 0, 4, "NIC-04", "D003", "Low birth weight, 1.8 kg", 0, 0, ""},
    {"100270", "2611005", "ABELLERA", "MARIA ISABEL", "TAN", "F", 2, 3, "NIC-05", "D002", "Transient tachypnea of the newborn", 1, 1, ""},
    {"100288", "2611006", "NAVARRO", "BABY BOY", "GO", "M", 0, 3, "NIC-06", "D004", "Meconium aspiration syndrome", 0, 1, ""},
    {"100291", "2611007", "QUINTOS", "ANDREA", "FLORES", "F", 5, 2, "NIC-07", "D001", "Hypoglycemia of the newborn", 0, 1, ""},
    {"100305", "2611008", "OCAMPO", "BABY GIRL", "DIAZ", "F", 0, 2, "NIC-08", "D003", "Prematurity, 34 weeks", 0, 1, ""},
    {"100312", "2611009", "BAUTISTA", "CARLO MIGUEL", "UY", "M", 1, 1, "NIC-01", "D004", "Congenital pneumonia", 0, 0, "XR"},
    {"100326", "2611010", "FERRER", "BABY BOY", "PASCUAL", "M", 0, 1, "NIC-02", "D002", "Prematurity, 33 weeks; birth asphyxia", 0, 1, ""},
    {"100331", "2611011", "IBARRA", "SOFIA", "MENDOZA", "F", 7, 0, "NIC-03", "D001", "Neonatal jaundice, phototherapy", 0, 1, ""},
    {"100349", "2611012", "ÑAÑEZ", "BABY GIRL", "AQUINO", "F", 0, 0, "NIC-04", "D003", "Infant of a diabetic mother", 0, 1, ""},
};

// The first text is the number that the users' rights strings list. It has gaps, and the position
// in this table is stored separately as a running order: "9" is the sixth entry.
const char* kRights[][2] = {
    {"1", "Request Exams, Medicines and Supplies"}, {"3", "Post Charges"}, {"4", "Discharge Patients"},
    {"5", "Transfer Room"}, {"6", "Post New Diet / Send Clearance"}, {"9", "Assessment Entry"},
    {"10", "View Results"}, {"11", "Update Patient Profile"}, {"12", "Schedule Operation"},
    {"13", "Receivable Entry"}, {"16", "Print Results"}, {"17", "Print Statement of Account"},
    {"18", "View Detailed Income Report"}, {"19", "View Statement of Account"}, {"20", "Charge Slip Setting"},
    {"21", "View Summary Income Report"}, {"22", "Cancel Charges"},
};

} // namespace

// Kept as typed because loadDemoData passes each password through the caller's cipher before
// storing it. The list is built once, so the returned reference stays valid.
const std::vector<DemoUser>& demoUsers()
{
    static const std::vector<DemoUser> users = {
        {"N01", "nicu2026"},   // charge nurse, every right
        {"N02", "babycare"},   // staff nurse, requests and charges
        {"N03", "nightshift"}, // staff nurse, no rights
        {"S01", "supervise"},  // supervisor
    };
    return users;
}

void loadDemoData(db::Connection& c, const DemoOptions& options)
{
    // The inserts below, including those of the other loaders, come before the single commit at
    // the end, so an error on the way never reaches it.
    db::Transaction t(c, db::Transaction::JoinCaller);
    // Read once, so the rows agree on one moment and a load running over midnight does not mix two
    // dates.
    const QDateTime now = db::ServerClock::now();
    const QDateTime today(now.date(), QTime(0, 0));

    // Values pair with columns by position. The first placeholder is the client name, the second
    // the cut-off time, 17:00 today, which is stored although IsCutoffClearance is 0. Direct
    // charging is 1 for LB and XR and 0 for US, CT and HS.
    c.nativeExecute(QStringLiteral(
        "INSERT INTO PATIENT_DATA.tbHospitalInfo (Company, Address1, PhoneNum, ClientName, MTSServerName, Bygeneric,"
        " IsNursePrint, IsLBDirectCharging, IsXRDirectCharging, IsUSDirectCharging, IsCTDirectCharging, IsHSDirectCharging,"
        " IsShowAmount, IsPrintChargeSlip, IsCutoffClearance, CutoffClearanceTime, IsValidateRoomTransfer,"
        " IsAllowRoomTransferWithPendingRequest, ISAllowNICUPostChargesIfCashBasis, IsAllowSupervisorCodeForCancellationOfCharges,"
        " IsAllowPostReturnMedicinesInNursery, IsAllowClinicalAssessmentWithoutValidation, IsAllowEntryOfReasonForCancellation,"
        " IsAllowByPassClinicalDepartmentCashBasis, PSIOxygenComputationType, isallowopenclosetank, isstat, CashStatRate,"
        " chargeStatRate, AllowZeroOnHand, islistcost, isAllowEditAmount) VALUES"
        " ('VELTRO TORVAN GENERAL HOSPITAL', '1200 Calder Avenue, Port Veltro', '(045) 555-0142', ?, 'APPSRV01', 0,"
        " 1, 1, 1, 0, 0, 0, 1, 1, 0, ?, 0, 0, 0, 1, 1, 0, 1, 1, 1, 0, 1, 30, 20, 0, 0, 0)"),
        {options.client, at(QDateTime(today.date(), QTime(17, 0)))});

    // The station's slip counter: the demo's postings draw their numbers from
    // it, as the program does, and the next slip follows them.
    c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbNURChargeSlip (ChargeSlip, AssessNum) VALUES (1016, 318)"));

    // The station's own code is listed among its aliases, so a lookup through this table finds NIC
    // by any of the four names.
    for (const char* alias : {"NIC", "NICU", "NC", "ICU"})
        c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseStationAlias VALUES (?, 'NIC')"), {QString::fromUtf8(alias)});

    int order = 0;
    // The counter is raised before use, so the stored order runs from 1 to 17.
    for (const auto& r : kRights)
        c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseUserSettings VALUES (?, ?, 'A', ?)"),
                        {QString::fromUtf8(r[0]), QString::fromUtf8(r[1]), ++order});

    struct UserRow { const char *id, *last, *first, *middle, *initial, *position, *rights; };
    // A rights string puts a bar before each number and none at the end. N01 and S01 hold all the
    // numbers in kRights, and N03's empty string grants none. The ids must match demoUsers(),
    // where the passwords are found.
    const UserRow users[] = {
        {"N01", "REYES", "MARIA LOURDES", "CASTILLO", "MLR", "Charge Nurse", "|1|3|4|5|6|9|10|11|12|13|16|17|18|19|20|21|22"},
        {"N02", "GARCIA", "ANNA PATRICIA", "LOPEZ", "APG", "Staff Nurse", "|1|3|6|10|11"},
        {"N03", "TORRES", "JOSEPH", "RAMOS", "JRT", "Staff Nurse", ""},
        {"S01", "MENDOZA", "CORAZON", "VILLAR", "CVM", "Nurse Supervisor", "|1|3|4|5|6|9|10|11|12|13|16|17|18|19|20|21|22"},
    };
    for (const UserRow& u : users) {
        // Without a cipher the stored password is a null string, never the readable one. The same
        // holds for a user with no entry in demoUsers().
        QString password;
        for (const DemoUser& d : demoUsers())
            if (qstrcmp(d.id, u.id) == 0)
                password = options.encipher ? options.encipher(QString::fromUtf8(d.password)) : QString();
        c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseUser VALUES (?, ?, ?, ?, ?, ?, ?, 'NIC')"),
                        {u.id, password, u.last, u.first, u.middle, u.initial, u.position});
        // Access is entered under the alias NICU, while the user's own row carries NIC; the alias
        // table above ties the two together.
        c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseUserAccess VALUES (?, 'NICU')"), {u.id});
        c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseUserRights VALUES (?, ?, 'SYSTEM', ?)"),
                        {u.id, u.rights, at(now)});
    }

    const char* remarks[] = {"WRONG ENTRY", "DOUBLE POSTING", "PATIENT DISCHARGED", "ITEM NOT USED",
                             "WRONG PATIENT", "DOCTOR'S ORDER CANCELLED", "CHANGE OF MEDICATION"};
    // Started again for the remarks, whose codes are padded to two digits: R01 to R07.
    order = 0;
    for (const char* r : remarks) {
        ++order;
        c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseCMRemarks VALUES (6, ?, ?, ?)"),
                        {QStringLiteral("R%1").arg(order, 2, 10, QLatin1Char('0')), QString::fromUtf8(r), order});
    }

    c.nativeExecute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoStation VALUES ('NIC', 'NEONATAL ICU'), ('PED', 'PEDIATRIC WARD'),"
                                   " ('MED', 'MEDICAL WARD')"));
    for (int i = 1; i <= 8; ++i) {
        // Rooms 1 to 4 are class A at 3500, 5 and 6 class B at 2800, 7 and 8 class C at 2200. So i
        // = 5 gives NIC-05, class B, 2800, a Level II bassinet.
        const char cls = i <= 4 ? 'A' : (i <= 6 ? 'B' : 'C');
        const double rate = cls == 'A' ? 3500 : (cls == 'B' ? 2800 : 2200);
        c.nativeExecute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoRoom VALUES (?, 'NIC', ?, ?, ?, 'A')"),
                        {QStringLiteral("NIC-%1").arg(i, 2, 10, QLatin1Char('0')), QString(QChar(cls)), rate,
                         i <= 4 ? QStringLiteral("NICU LEVEL III ISOLETTE") : QStringLiteral("NICU LEVEL II BASSINET")});
    }
    // Two rooms outside the NICU. The sibling's past stay below uses PED-201 with the same rate of
    // 1800.
    c.nativeExecute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoRoom VALUES ('PED-201', 'PED', 'B', 1800, 'PEDIATRIC SEMI-PRIVATE', 'A'),"
                                   " ('MED-301', 'MED', 'C', 1500, 'MEDICAL WARD', 'A')"));
    // D001 to D004 attend the babies in kNeonates, so these codes must stay in step with that
    // table.
    c.nativeExecute(QStringLiteral(
        "INSERT INTO BUILD_FILE.tbCoDoctor VALUES ('D001', 'SALAZAR', 'ROBERTO', 'DIMAANO', 'NEONATOLOGY', 'A'),"
        " ('D002', 'LACSON', 'ELENA', 'PINEDA', 'PEDIATRICS', 'A'), ('D003', 'CHUA', 'VINCENT', 'ONG', 'NEONATOLOGY', 'A'),"
        " ('D004', 'AGUILAR', 'TERESA', 'MANALO', 'PEDIATRIC PULMONOLOGY', 'A'), ('D005', 'DOMINGO', 'RAFAEL', 'SISON', 'PEDIATRIC CARDIOLOGY', 'A'),"
        " ('D006', 'ESPIRITU', 'LOURDES', 'BAYANI', 'OBSTETRICS', 'A')"));
    c.nativeExecute(QStringLiteral(
        "INSERT INTO BUILD_FILE.tbCoDiet VALUES ('D01', 'BREASTMILK', 'Expressed breast milk', 'A'),"
        " ('D02', 'PRETERM FORMULA', '24 kcal/oz', 'A'), ('D03', 'NPO', 'Nothing per orem', 'A'), ('D04', 'TERM FORMULA', '20 kcal/oz', 'A')"));
    // The same two codes go into both package tables, under different names. They are the values
    // PackageID takes for the babies below.
    c.nativeExecute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoADmPackage VALUES ('P01', 'NICU NORMAL NEWBORN PACKAGE', 5, 'A'),"
                                   " ('P02', 'NICU PREMATURE CARE PACKAGE', 5, 'A')"));
    c.nativeExecute(QStringLiteral("INSERT INTO BUILD_FILE.tbExecPackageCode VALUES ('P01', 'EXECUTIVE NEWBORN CARE'),"
                                   " ('P02', 'EXECUTIVE PREMATURE CARE')"));
    // Type '1' is the one the babies' stays carry.
    c.nativeExecute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoAdmissionType VALUES ('1', 'REGULAR'), ('2', 'EMERGENCY'), ('9', 'MARKUP')"));

    int n = 0;
    QDateTime firstBorn;
    for (const Neonate& b : kNeonates) {
        ++n;
        // The hour is 6 + n % 12 and the minute 7 * n % 60, so the first baby comes at 07:07 and
        // the twelfth at 06:24. Babies eleven and twelve are admitted today, and their times can
        // still lie ahead of the clock when the load runs early, so demoPast is given now as well.
        const QDateTime admitted = demoPast(today.addDays(-b.admittedAgo).addSecs(3600 * (6 + n % 12) + 60 * (7 * n % 60)), now, n);
        // Birth lies two hours further back than the age in days, so it precedes admission even at
        // age 0. That also leaves room for the first baby's emergency visit, one hour after birth.
        const QDateTime born = admitted.addDays(-b.ageDays).addSecs(-3600 * 2);
        if (n == 1)
            firstBorn = born;
        // The child's middle name is used as the mother's, so SANTOS and DELA ROSA give "MARIA
        // SANTOS DELA ROSA".
        const QString mother = QString::fromUtf8(b.middle);
        // Every fourth baby is on a company account: n = 4 gives AC-5004. The others have their
        // own hospital number as account and no company. Blood types go round in threes, A+ first,
        // and the telephone ending 1000 + 37 * n keeps four digits, 1037 to 1444.
        c.nativeExecute(QStringLiteral("INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName, BirthDate, Sex,"
                                       " CivilStatus, BloodType, Address1, Address2, Address3, TelNum, AccountNumber, AccountCompany,"
                                       " Religion, Nationality, BirthPlace, MotherName) VALUES (?, ?, ?, ?, ?, ?, 'SINGLE', ?, ?, ?,"
                                       " 'PORT VELTRO', ?, ?, ?, 'ROMAN CATHOLIC', 'FILIPINO', 'VELTRO TORVAN GENERAL HOSPITAL', ?)"),
                        {b.hosp, QString::fromUtf8(b.last), b.first, b.middle, at(born), b.sex,
                         n % 3 == 0 ? "O+" : (n % 3 == 1 ? "A+" : "B+"),
                         QStringLiteral("%1 Mabini Street").arg(10 + n * 7), QStringLiteral("Barangay %1").arg(n + 2),
                         QStringLiteral("0917-555-%1").arg(1000 + n * 37),
                         n % 4 == 0 ? QStringLiteral("AC-%1").arg(5000 + n) : QString::fromUtf8(b.hosp),
                         n % 4 == 0 ? QStringLiteral("PORT VELTRO HEALTH MUTUAL") : QString(),
                         QStringLiteral("MARIA ") + mother + ' ' + QString::fromUtf8(b.last)});
        // Odd positions are member dependents, even ones non-members, with the flag and the text
        // set from the same test.
        c.nativeExecute(QStringLiteral("INSERT INTO PATIENT_DATA.tbMaster2 VALUES (?, ?, ?)"),
                        {b.hosp, n % 2 ? "1" : "0", n % 2 ? "PHIC MEMBER DEPENDENT" : "NON-MEMBER"});
        const QString room = QString::fromUtf8(b.room);
        // The rate is read from the room table instead of being repeated in kNeonates, so stay and
        // room agree. The rooms must therefore be inserted first.
        db::Recordset rate = c.native(QStringLiteral("SELECT RoomRate FROM BUILD_FILE.tbCoRoom WHERE RoomID = ?"), {room});
        // DcrDate is NULL, so all twelve count as still admitted. A billed baby gets a billing
        // time one hour before now and the same 1 in IsReceivableUpdate; the others get NULL and
        // 0.
        c.nativeExecute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID,"
                                       " StationID, RoomRate, AttendingDr1, AdmittingDr, HowAdmitted, isSpecial, IsReceivableUpdate)"
                                       " VALUES (?, ?, ?, NULL, ?, ?, 'NIC', ?, ?, ?, ?, 0, ?)"),
                        {b.adm, b.hosp, at(admitted), b.billed ? QVariant(at(now.addSecs(-3600))) : QVariant(), room,
                         rate.number(QStringLiteral("RoomRate")), b.doctor, b.doctor, n % 3 ? "TRANSFER FROM DELIVERY ROOM" : "EMERGENCY",
                         b.billed});
        // A 0 marks the account as held on cash basis. The third baby, with LB, gets OkeyLab 0 and
        // OkeyXray 1; the ninth, with XR, gets the reverse, and OkeyNICU 0 from its own column.
        c.nativeExecute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient2 (IDNum, DietID, OkeyNICU, OkeyLab, OkeyXray, PackageID,"
                                       " transplantID, dialysisID, VIP, AdmissiontypeID, patientclass) VALUES (?, ?, ?, ?, ?, ?, '0', '0', 0, '1', 'P')"),
                        {b.adm, n % 3 ? "D01" : "D02", b.okeyNicu, qstrcmp(b.cashDept, "LB") == 0 ? 0 : 1,
                         qstrcmp(b.cashDept, "XR") == 0 ? 0 : 1,
                         // The executive newborn care (P01) for a term baby; the
                         // premature care package (P02) for two preterm babies;
                         // the rest none.
                         n == 7 ? QVariant(QStringLiteral("P01"))
                                : (n == 1 || n == 10 ? QVariant(QStringLiteral("P02")) : QVariant())});
        // Goes with the 0 set above for the same department, so both places tell the same story.
        // The test reads the first character, so a row without a department needs "" and not a
        // null pointer.
        if (*b.cashDept)
            c.nativeExecute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatientDeptCashBasis VALUES (?, ?, 1, 'BILLING', ?)"),
                            {b.adm, b.cashDept, at(admitted)});
        // Height runs from 44 to 49 and weight from 1.80 to 3.30, both stored as text: n = 6 gives
        // 44 and 3.30. The diagnosis also serves as the admitting impression.
        c.nativeExecute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatientHistory (IDNum, ADMDiagnosis, ChiefComplaint, AdmittingImpression,"
                                       " Height, Weight) VALUES (?, ?, ?, ?, ?, ?)"),
                        {b.adm, b.diagnosis, QStringLiteral("Referred from the delivery room"), b.diagnosis,
                         QString::number(44 + n % 6), QString::number(1.8 + (n % 7) * 0.25, 'f', 2)});
    }

    // A discharged stay of one of the babies' siblings and an ER visit.
    c.nativeExecute(QStringLiteral("INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName, BirthDate, Sex, Address1,"
                                   " Address3, AccountNumber) VALUES ('099870', 'DELA ROSA', 'MIGUEL', 'SANTOS', ?, 'M', '17 Mabini Street',"
                                   " 'PORT VELTRO', '099870')"),
                    {at(today.addYears(-2).addDays(-40))});
    // A three-day stay that ended a year ago, with billing and discharge at the same moment. The
    // rate is written out here and has to match PED-201 above.
    c.nativeExecute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, StationID,"
                                   " RoomRate, AttendingDr1) VALUES ('2409877', '099870', ?, ?, ?, 'PED-201', 'PED', 1800, 'D002')"),
                    {at(today.addYears(-1).addDays(-3)), at(today.addYears(-1)), at(today.addYears(-1))});
    c.nativeExecute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient2 (IDNum) VALUES ('2409877')"));
    // The first baby was seen at the emergency room an hour after his birth,
    // before he was admitted.
    c.nativeExecute(QStringLiteral("INSERT INTO PATIENT_DATA.tbOutPatient (IDnum, HospNum, VisitDate, RateType, AttendingDr1)"
                                   " VALUES ('2611020B', '100231', ?, 'A', 'D001')"),
                    {at(firstBorn.addSecs(3600))});
    // These loaders run after the base rows, on the same connection and before the commit, so they
    // can build on the patients, rooms and users above.
    loadPatientDemoData(c);
    loadReportDemoData(c);
    loadPollerDemoData(c);
    loadChartDemoData(c);
    loadNursingDemoData(c);
    loadRecordsDemoData(c);
    loadChargesDemoData(c);
    loadChargeSaveDemoData(c);
    loadOrdersDemoData(c);
    loadChartDialogDemoData(c);
    loadRequestSaveDemoData(c);
    loadMedicineDemoData(c);
    loadResultsDemoData(c);
    loadDischargeDemoData(c);
    loadAssessmentDemoData(c);
    loadHomeCareDemoData(c);
    loadReceivableDemoData(c);
    loadReturnDemoData(c);
    t.commit();
}

// masterPatients must be above zero whenever there are admissions, because each stay picks its
// patient modulo that number. The last atStation stays are current, and if atStation is not below
// admissions, all of them are.
void generateLargeHospital(db::Connection& c, int admissions, int atStation, int masterPatients, unsigned variant)
{
    static const char* lasts[] = {"SANTOS", "REYES", "CRUZ", "BAUTISTA", "OCAMPO", "GARCIA", "MENDOZA", "TORRES",
                                  "TOMAS", "ANDRADA", "CASTILLO", "FLORES", "VILLANUEVA", "RAMOS", "DE LEON", "AQUINO",
                                  "NAVARRO", "SALAZAR", "MERCADO", "AGUILAR", "PASCUAL", "DOMINGO", "LIM", "TAN"};
    static const char* firsts[] = {"BABY BOY", "BABY GIRL", "JUAN", "MARIA", "JOSE", "ANA", "PEDRO", "ROSA", "LUIS", "CARMEN"};
    // Counted from the arrays, so names can be added without touching the formulas below. A longer
    // list does change which names a given variant produces.
    const int nl = sizeof(lasts) / sizeof(lasts[0]);
    const int nf = sizeof(firsts) / sizeof(firsts[0]);
    const QDateTime now = db::ServerClock::now();
    // The variant turns the name lists, the master file's order and the
    // stays' dates; 0 is the hospital every test knows.
    const int v = static_cast<int>(variant % 100003u);
    db::Transaction t(c);
    for (int i = 0; i < masterPatients; ++i) {
        // The last name changes with each patient, the middle name after three and the first name
        // after 24. With v = 0, patient 24 is SANTOS, BABY GIRL, TOMAS, sex F. Every seventh last
        // name gets a number, such as TORRES-7 for patient 7, so equal names are rarer. The
        // hospital number depends on i alone, so a variant changes the people but not their
        // numbers.
        c.nativeExecute(QStringLiteral("INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName, BirthDate, Sex,"
                                       " AccountNumber) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                        {QStringLiteral("5%1").arg(i, 6, 10, QLatin1Char('0')),
                         QString::fromUtf8(lasts[(i + v) % nl]) + ((i + v) % 7 ? QString() : QStringLiteral("-%1").arg((i + v) % 97)),
                         firsts[((i + v) / nl) % nf], lasts[((i + v) / 3) % nl], at(now.addDays(-((i + v) % 20000))),
                         (i + v) % 2 ? "M" : "F",
                         QStringLiteral("5%1").arg(i, 6, 10, QLatin1Char('0'))});
    }
    for (int i = 0; i < admissions; ++i) {
        // With 1000 admissions and 20 at the station, stays 980 to 999 are current.
        const bool current = i >= admissions - atStation;
        // The multiplier scatters neighbouring stays over the master file: with v = 0 and 10000
        // patients, stay 1 belongs to 5007919. The product is taken in 64 bits because it would
        // pass the 32-bit limit at about 271000 admissions.
        const QString hosp = QStringLiteral("5%1").arg((static_cast<long long>(i) * 7919 + v) % masterPatients, 6, 10, QLatin1Char('0'));
        const QString adm = QStringLiteral("9%1").arg(i, 6, 10, QLatin1Char('0'));
        // Current stays began at most 8 days ago, past ones 30 to 3029 days ago. As a past stay
        // lasts four days, it ended at least 26 days ago and cannot overlap a current one.
        const QDateTime admitted = current ? now.addDays(-((i + v) % 9)) : now.addDays(-(30 + (i + v) % 3000));
        // Past stays are spread over the station and two wards, so that the
        // station's history is as large as its census is small.
        const QString room = current || i % 3 == 0 ? QStringLiteral("NIC-%1").arg(1 + i % 8, 2, 10, QLatin1Char('0'))
                                                   : (i % 2 ? QStringLiteral("PED-201") : QStringLiteral("MED-301"));
        // The station is the room's first three letters, MED-301 giving MED, so room names must
        // keep that shape. Among past stays, 1 goes to PED-201, 2 to MED-301 and 3 to NIC-04. Only
        // current stays have no discharge date.
        c.nativeExecute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID, StationID, RoomRate,"
                                       " AttendingDr1) VALUES (?, ?, ?, ?, ?, ?, 3500, 'D001')"),
                        {adm, hosp, at(admitted), current ? QVariant() : QVariant(at(admitted.addDays(4))), room,
                         room.left(3)});
        // One stay in eleven is put on NICU cash basis, those where i + v divides evenly by 11.
        c.nativeExecute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient2 (IDNum, OkeyNICU) VALUES (?, ?)"), {adm, (i + v) % 11 ? 1 : 0});
    }
    generateLargePollerRows(c);
    generateLargeHomeCareRows(c);
    t.commit();
}

} // namespace hospitaldb
