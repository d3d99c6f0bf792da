// The nurses' record of the demo babies (vital signs every four hours since
// admission, notes by the charge nurse and a staff nurse each shift) and the
// operating room's week: its rooms, the scheduler's day, bookings from today
// on, and a few requests the station has sent.

#include "hospitaldb/procedures.h"
#include "hospitaldb/procedures_nursing.h"

#include <QDateTime>
#include <QHash>

namespace hospitaldb {

namespace {

QString at(const QDateTime& d) { return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// The shift a time of day falls in, as the notes tab offers it.
const char* shiftOf(int hour)
{
    if (hour >= 6 && hour <= 14)
        return "6AM-2PM";
    if (hour >= 15 && hour <= 22)
        return "2PM-10PM";
    return "10PM-6AM";
}

// The nurse on duty: the charge nurse by day, the staff nurse evenings and nights.
const char* nurseAt(int hour) { return hour >= 6 && hour <= 14 ? "N01" : "N02"; }

const char* kNotes[] = {
    "Received baby in isolette, on nasal CPAP at FiO2 30%. Pinkish, active, good cry. IVF running well at right hand.",
    "Fed 15 ml expressed breast milk via OGT, tolerated well, no vomiting. Abdomen soft, not distended.",
    "Phototherapy continued, eyes covered. Turned every 2 hours. Voided and moved bowels (yellow stools).",
    "Mother visited and did kangaroo care for 1 hour. Mother`s questions on feeding answered; breastfeeding encouraged.",
    "Capillary blood glucose 68 mg/dL. Attending physician informed. Continue feeding per doctor`s order.",
    "Slept most of the shift. No apneic episodes noted. Oxygen saturation 95-98% at room air.",
    "Weighed this morning; weight charted. Cord clean and dry, cord care done with 70% alcohol.",
    "Seen by Dr. on rounds, new orders carried out. IV site checked, no swelling or redness.",
    "Tolerated increase of feeds to 20 ml every 3 hours. Residuals nil. Active, with good suck.",
    "Temperature stable in isolette. Hepatitis B vaccine given at left thigh per order; mother informed.",
};

struct OrProcedure {
    const char* code;
    const char* name;
    double rate;
};
const OrProcedure kProcedures[] = {
    {"OR001", "PDA LIGATION", 85000}, {"OR002", "INGUINAL HERNIORRHAPHY", 28000}, {"OR003", "VP SHUNT INSERTION", 95000},
    {"OR004", "GASTROSCHISIS REPAIR", 120000}, {"OR005", "TRACHEOSTOMY", 45000}, {"OR006", "CIRCUMCISION", 8000},
    {"OR007", "CLEFT LIP REPAIR", 38000}, {"OR008", "EXPLORATORY LAPAROTOMY", 65000}, {"OR009", "PYLOROMYOTOMY", 42000},
    {"OR010", "CENTRAL VENOUS CATHETER INSERTION", 18000},
};

struct OrRoom {
    const char* id;
    const char* name;
};
const OrRoom kRooms[] = {{"OR1", "OR 1"}, {"OR2", "OR 2"}, {"OR3", "OR 3"}, {"NOR", "NEONATAL OR"}};

const char* kCategories[] = {"Elective", "Emergency", "Neonatal", "Pediatric"};

// Patients of other wards whose operations fill the week (fictional names):
// more of them than one day's cases, so that nobody is booked twice in a day.
const char* kPatients[] = {
    "SISON, LEA MARIE CRUZ",     "PANGANIBAN, RICO DELA PAZ", "TOLENTINO, BABY BOY SY",   "ESTRADA, CAMILLE ANNE GO",
    "MAGBANUA, JOSE ENRICO LIM", "CABRERA, NINA ROSE TAN",    "DIZON, BABY GIRL ONG",     "LACSAMANA, PAOLO REY",
    "ROSALES, BABY BOY YAP",     "DEL ROSARIO, KRISTINE MAE", "MANALANG, BABY BOY CO",    "VERGARA, JUAN MIGUEL SIA",
    "ALCANTARA, BABY GIRL LAO",  "SAMONTE, ENZO RAFAEL",      "PADILLA, BABY BOY ANG",    "SALVADOR, MIKAELA JOY",
};
constexpr int kPatientCount = sizeof(kPatients) / sizeof(kPatients[0]);
constexpr int kProcedureCount = sizeof(kProcedures) / sizeof(kProcedures[0]);

// A circumcision is booked for baby boys only; anyone else gets the next
// procedure of the list.
const OrProcedure& procedureFor(int procedure, const QString& patient)
{
    const OrProcedure* p = &kProcedures[procedure % kProcedureCount];
    if (qstrcmp(p->code, "OR006") == 0 && !patient.contains(QLatin1String("BABY BOY")))
        p = &kProcedures[(procedure + 1) % kProcedureCount];
    return *p;
}

void addUsersAndCatalogue(db::Connection& c)
{
    for (const OrProcedure& p : kProcedures)
        c.nativeExecute(QStringLiteral("INSERT OR IGNORE INTO BUILD_FILE.tbCoOtherRevenue (OtherSectionID, otherrevenueid, OtherRevenue,"
                                       " RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, IsOpenCLose, Status, Common)"
                                       " VALUES ('OR', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 'A', 'Y')"),
                        {p.code, p.name, p.rate, p.rate, p.rate, p.rate, p.rate, p.rate, p.rate, p.rate});
    c.nativeExecute(QStringLiteral(
        "INSERT OR IGNORE INTO BUILD_FILE.tbCoDoctor VALUES ('D021', 'PANGILINAN', 'ARTURO', 'REYES', 'PEDIATRIC SURGERY', 'A'),"
        " ('D022', 'SORIANO', 'BEATRIZ', 'CAPILI', 'ANESTHESIOLOGY', 'A'), ('D023', 'VALDEZ', 'GABRIEL', 'UMALI', 'PEDIATRIC SURGERY', 'A'),"
        " ('D024', 'ROXAS', 'ISABEL', 'DEL MUNDO', 'ANESTHESIOLOGY', 'A')"));
}

void addRoomsAndDay(db::Connection& c, const QDate& today)
{
    int order = 0;
    for (const OrRoom& r : kRooms)
        c.nativeExecute(QStringLiteral("INSERT OR IGNORE INTO SCHEDULE.tbORRoom (RoomID, RoomName, SortOrder, Status) VALUES (?, ?, ?, 'A')"),
                        {r.id, r.name, ++order});
    c.nativeExecute(QStringLiteral("DELETE FROM SCHEDULE.tbORApplication"));
    c.nativeExecute(QStringLiteral("INSERT INTO SCHEDULE.tbORApplication (StartTime, DayLength, ScheduleIncrement) VALUES (?, 14, 30)"),
                    {at(QDateTime(today, QTime(6, 0)))});
}

// One booking: `slot` counts half hours from 7:00.
void book(db::Connection& c, const QDate& day, int room, int slot, int minutes, int procedure, const QString& patient,
          const char* category, const QString& idNum = QString())
{
    const QDateTime start(day, QTime(7, 0).addSecs(1800 * slot));
    const OrProcedure& p = procedureFor(procedure, patient);
    c.nativeExecute(QStringLiteral("INSERT INTO SCHEDULE.tbORSchedule (RoomID, StartTime, Length, Description, CategoryName, IDNum)"
                                   " VALUES (?, ?, ?, ?, ?, ?)"),
                    {kRooms[room % 4].id, at(start), minutes,
                     QStringLiteral("Patient Name :%1 Procedure :%2 Surgeon:PANGILINAN ,ARTURO Anesthesiologist :SORIANO ,BEATRIZ ")
                         .arg(patient, QString::fromLatin1(p.name)),
                     category, idNum.isEmpty() ? QVariant() : QVariant(idNum)});
}

} // namespace

void loadNursingDemoData(db::Connection& c)
{
    const QDateTime now = db::ServerClock::now();
    addUsersAndCatalogue(c);

    db::Recordset babies = c.native(QStringLiteral("SELECT IDNum, AdmDate FROM PATIENT_DATA.tbPatient"
                                                   " WHERE StationID = 'NIC' AND DcrDate IS NULL ORDER BY IDNum"));
    int n = 0;
    for (; !babies.eof(); babies.moveNext(), ++n) {
        const QString adm = babies.text(QStringLiteral("IDNum"));
        const QDateTime admitted = babies.dateTime(QStringLiteral("AdmDate"));
        // Vital signs every four hours on the even hour, from the first one
        // after admission up to now.
        QDateTime t(admitted.date(), QTime(admitted.time().hour() - admitted.time().hour() % 4, 0));
        t = t.addSecs(4 * 3600);
        int k = 0;
        for (; t <= now; t = t.addSecs(4 * 3600), ++k) {
            const int wobble = (k * 7 + n * 3) % 9;
            c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseVitalSigns (IDNum, ReadingDate, BP, Temperature, PulseRate,"
                                           " RespiratoryRate, Encoder) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                            {adm, at(t), QStringLiteral("%1/%2").arg(58 + wobble).arg(34 + wobble / 2),
                             QString::number(36.5 + 0.1 * (wobble % 6), 'f', 1), QString::number(132 + 3 * wobble),
                             QString::number(42 + 2 * (wobble % 5)), nurseAt(t.time().hour())});
        }
        // Two or three notes a shift, by whoever was on duty.
        QDateTime w(admitted.date(), QTime(admitted.time().hour(), 0));
        w = w.addSecs(1800);
        k = 0;
        // A note is written ten minutes after its time: only those already written.
        for (; w.addSecs(600) <= now; w = w.addSecs(3600 * (3 + (k + n) % 4)), ++k) {
            const int hour = w.time().hour();
            c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseNotes (IDNum, StationID, Transdate, Dayshift, Notes, UserID,"
                                           " EncodedDate) VALUES (?, 'NIC', ?, ?, ?, ?, ?)"),
                            {adm, at(w), shiftOf(hour), QString::fromUtf8(kNotes[(k + n) % 10]), nurseAt(hour), at(w.addSecs(600))});
        }
    }

    addRoomsAndDay(c, now.date());
    // A week of bookings from yesterday on: each room two to four cases a
    // day, the neonatal OR lighter; each case of a day another patient, so
    // that nobody is in two rooms at once.
    for (int d = -1; d < 7; ++d) {
        const QDate day = now.date().addDays(d);
        int patient = (d + 1) * 5;
        for (int room = 0; room < 4; ++room) {
            const int cases = room == 3 ? 1 + (d + 7) % 2 : 2 + (d + room + 7) % 3;
            int slot = (room + d + 7) % 3;
            for (int i = 0; i < cases; ++i) {
                const int minutes = 60 + 30 * ((d + room + i + 7) % 4);
                const int kind = (d + room * 3 + i + 7) % 4;
                book(c, day, room, slot, minutes, d * 5 + room * 2 + i + 20,
                     QString::fromLatin1(kPatients[patient++ % kPatientCount]), room == 3 ? "Neonatal" : kCategories[kind]);
                slot += minutes / 30 + 1;
            }
        }
    }
    // The station's own: the premature baby's PDA ligation, booked in the
    // neonatal OR the day after tomorrow in the afternoon.
    book(c, now.date().addDays(2), 3, 14, 120, 0, QStringLiteral("DELA ROSA, BABY BOY SANTOS"), "Neonatal", QStringLiteral("2611001"));

    // Requests the station sent: the one above, confirmed; a pending one; a
    // revoked one.
    const char* request =
        "INSERT INTO SCHEDULE.tbORRequest (StartTime, Summary, StartTime2, IDNum, UserID, ProcedureCode, SurgeonCode,"
        " AnesthesiologistCode, HospNum, StationID, Remarks, Status, RequestDate, RevokeBy, RevokeDate, ConfirmedBy, ConfirmedDate)"
        " VALUES (?, ?, ?, ?, 'N01', ?, ?, ?, ?, 'NIC', ?, ?, ?, ?, ?, ?, ?)";
    const QDateTime pda(now.date().addDays(2), QTime(14, 0));
    c.nativeExecute(QLatin1String(request),
                    {at(pda), QStringLiteral("Patient Name :DELA ROSA ,BABY BOY SANTOS Procedure :PDA LIGATION Surgeon:PANGILINAN ,ARTURO"
                                             " Anesthesiologist :SORIANO ,BEATRIZ "),
                     at(pda), QStringLiteral("2611001"), QStringLiteral("OR001"), QStringLiteral("D021"), QStringLiteral("D022"),
                     QStringLiteral("100231"), QStringLiteral("Hemodynamically significant PDA; NPO 4 hours before."),
                     QStringLiteral("Confirmed"), at(now.addDays(-1)), QVariant(), QVariant(), QStringLiteral("ORNURSE"),
                     at(now.addSecs(-6 * 3600))});
    const QDateTime cvc(now.date().addDays(3), QTime(9, 0));
    c.nativeExecute(QLatin1String(request),
                    {at(cvc), QStringLiteral("Patient Name :SANTIAGO ,BABY GIRL CRUZ Procedure :CENTRAL VENOUS CATHETER INSERTION"
                                             " Surgeon:VALDEZ ,GABRIEL Anesthesiologist :ROXAS ,ISABEL "),
                     at(cvc), QStringLiteral("2611004"), QStringLiteral("OR010"), QStringLiteral("D023"), QStringLiteral("D024"),
                     QStringLiteral("100267"), QStringLiteral("For long-term parenteral nutrition."), QStringLiteral("Pending"),
                     at(now.addSecs(-2 * 3600)), QVariant(), QVariant(), QVariant(), QVariant()});
    const QDateTime hernia(now.date().addDays(4), QTime(10, 0));
    c.nativeExecute(QLatin1String(request),
                    {at(hernia), QStringLiteral("Patient Name :MARQUEZ ,JOHN PAUL LIM Procedure :INGUINAL HERNIORRHAPHY"
                                                " Surgeon:PANGILINAN ,ARTURO Anesthesiologist : "),
                     at(hernia), QStringLiteral("2611003"), QStringLiteral("OR002"), QStringLiteral("D021"), QString(),
                     QStringLiteral("100252"), QString(), QStringLiteral("Revoked"), at(now.addDays(-2)), QStringLiteral("N02"),
                     at(now.addDays(-1)), QVariant(), QVariant()});
}

void generateLargeNursingRows(db::Connection& c, const QString& idNum, int notes, int readings, int bookings,
                              const QDate& firstDay)
{
    const QDateTime now = db::ServerClock::now();
    db::Transaction t(c);
    c.nativeExecute(QStringLiteral("INSERT OR IGNORE INTO STATION.tbNurseUser (EmployeeID, Lastname, FirstName, StationID) VALUES"
                                   " ('N01', 'REYES', 'MARIA LOURDES', 'NIC'), ('N02', 'GARCIA', 'ANNA PATRICIA', 'NIC')"));
    addUsersAndCatalogue(c);
    // Each admission's rows of its own: its times, texts and readings start
    // elsewhere in their rounds.
    const int own = static_cast<int>(qHash(idNum) % 97) + 1;
    for (int i = 0; i < notes; ++i) {
        const QDateTime w = now.addSecs(-1800LL * (notes - i) - 60LL * own);
        c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseNotes (IDNum, StationID, Transdate, Dayshift, Notes, UserID,"
                                       " EncodedDate) VALUES (?, 'NIC', ?, ?, ?, ?, ?)"),
                        {idNum, at(w), shiftOf(w.time().hour()), QString::fromUtf8(kNotes[(i + own) % 10]), nurseAt(w.time().hour()),
                         at(w)});
    }
    for (int i = 0; i < readings; ++i) {
        const QDateTime r = now.addSecs(-3600LL * (readings - i) - 60LL * own);
        const int k = i + own;
        c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseVitalSigns (IDNum, ReadingDate, BP, Temperature, PulseRate,"
                                       " RespiratoryRate, Encoder) VALUES (?, ?, ?, '36.8', ?, ?, ?)"),
                        {idNum, at(r), QStringLiteral("%1/%2").arg(58 + k % 9).arg(34 + k % 5), QString::number(130 + k % 20),
                         QString::number(40 + k % 12), nurseAt(r.time().hour())});
    }
    addRoomsAndDay(c, firstDay);
    // Spread evenly over seven days and the four rooms, end to end in each.
    const int perRoomDay = (bookings + 27) / 28;
    int made = 0;
    for (int d = 0; d < 7 && made < bookings; ++d)
        for (int room = 0; room < 4 && made < bookings; ++room)
            for (int i = 0; i < perRoomDay && made < bookings; ++i, ++made)
                book(c, firstDay.addDays(d), room, 2 * i, 45, made, QString::fromLatin1(kPatients[made % kPatientCount]), kCategories[made % 4]);
    t.commit();
}

} // namespace hospitaldb
