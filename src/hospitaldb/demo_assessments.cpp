// Demo rows of the cash and clinical assessments: the departments only the
// clinical assessment offers, exam prices for every rate class, packages
// sold as one item, babies on cash basis, and assessments open, given and
// revoked, numbered through the station's counter row.

#include "hospitaldb/procedures.h"
#include "hospitaldb/procedures_assessments.h"

#include <QDateTime>

namespace hospitaldb {

namespace {

// The next assessment number, drawn as the program draws it.
QString drawNumber(db::Connection& c)
{
    // The step comes before the read, so the number handed out is the value the counter held
    // beforehand. With 500 stored, the row becomes 501 and the caller gets NU500; the counter thus
    // holds the next free number.
    c.nativeExecute(QStringLiteral("UPDATE STATION.tbNURChargeSlip SET AssessNum = AssessNum + 1"));
    const qint64 next = c.native(QStringLiteral("SELECT AssessNum FROM STATION.tbNURChargeSlip")).field(0).toLongLong();
    return QStringLiteral("NU%1").arg(next - 1);
}

// One line of an assessment. The amount covers the whole quantity, not one unit: two of item 20001
// at 95 each stand as 190. Remarks and specimen are passed on only for clinical assessments, so
// cash lines leave them empty.
struct Line {
    const char* dept;
    const char* item;
    double qty;
    double amount;
    const char* remarks;
    const char* specimen;
    const char* status; // "" open, "Given", "REVOKED"
};

struct Assessment {
    const char* kind; // "C" clinical, "H" cash
    const char* adm;
    const char* user;
    int hoursAgo;
    std::vector<Line> lines;
};

} // namespace

void loadAssessmentDemoData(db::Connection& c)
{
    const QDateTime now = db::ServerClock::now();

    // The exam departments the clinical assessment offers besides the
    // station's clinical charging departments.
    const struct { const char* code; const char* name; const char* okey; } exams[] = {
        {"LB", "LABORATORY", "OkeyLab"}, {"XR", "X-RAY", "OkeyXray"}, {"US", "ULTRASOUND", "OkeyUltra"},
        {"CT", "CT SCAN", "OkeyCT"},     {"NU", "NUCLEAR MEDICINE", "OkeyNU"}};
    // Stepped before use, so the five exam departments get 21 to 25. That sorts them after the
    // station's charging departments, which loadChargesDemoData numbers from 1 to 8.
    int order = 20;
    for (const auto& e : exams)
        c.nativeExecute(QStringLiteral("INSERT OR IGNORE INTO STATION.tbNurseChargingCode (StationID, RevenueID, ItemName, SortOrder,"
                                       " IsClinical, OkeyColumn, AssessOnly) VALUES ('NIC', ?, ?, ?, 1, ?, 1)"),
                        {e.code, e.name, ++order, e.okey});

    // Laboratory, x-ray and ultrasound exams priced for the classes F to H.
    for (const char* table : {"BUILD_FILE.tbCoLabExam", "BUILD_FILE.tbCoXrayExam", "BUILD_FILE.tbCoultraExam"})
        c.nativeExecute(QStringLiteral("UPDATE %1 SET RateF = ROUND(RateA * 0.5), RateG = ROUND(RateA * 1.1),"
                                       " RateH = ROUND(RateA * 1.2) WHERE RateA IS NOT NULL")
                            .arg(QLatin1String(table)));

    // Packages sold as one stock item, priced by the room class A to E.
    const struct { const char* code; const char* name; const char* location; double rateA; } packages[] = {
        {"30001P", "NEWBORN CARE KIT (PACKAGE)", "41", 2400},
        {"30002P", "PHOTOTHERAPY EYE SHIELD SET (PACKAGE)", "41", 950},
        {"30003P", "IV STARTER SET, NEONATAL (PACKAGE)", "93", 1350},
    };
    // Each package needs three rows under the same code: the drug catalogue entry, the stock at
    // its location and the price list by room class.
    for (const auto& p : packages) {
        c.nativeExecute(QStringLiteral("INSERT OR IGNORE INTO INVENTORY.tbInvDrug (DrugCode, DrugName, Description, GenericCode,"
                                       " ClassificationCode, Classification, Status) VALUES (?, ?, 'package', '', 'S', 'SUPPLY', 0)"),
                        {p.code, p.name});
        // Values go in by column position: location, code, quantity on hand, price, second price,
        // cost. The 2400 kit gets 2760 and 1440 for the last two. A change to the table's columns
        // must be matched here.
        c.nativeExecute(QStringLiteral("INSERT OR IGNORE INTO INVENTORY.tbInvStock VALUES (?, ?, 50, ?, ?, ?)"),
                        {p.location, p.code, p.rateA, p.rateA * 1.15, p.rateA * 0.6});
        // The five rates use the same factors as classes A to E in kClassFactor, but without
        // rounding: 2400 gives 2400, 2160, 1920, 1800 and 1680, while 1350 gives 1012.5 for class
        // D.
        c.nativeExecute(QStringLiteral("INSERT OR IGNORE INTO INVENTORY.tbInvPackage VALUES (?, ?, ?, ?, ?, ?, ?)"),
                        {p.code, p.name, p.rateA, p.rateA * 0.9, p.rateA * 0.8, p.rateA * 0.75, p.rateA * 0.7});
    }

    // Two more babies whose clinical departments hold them on cash basis.
    c.nativeExecute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET OkeyRTS = 0, OkeyHS = 0 WHERE IDNum = '2611004'"));
    // The flags match the CT and US lines assessed for this baby below, just as OkeyRTS and OkeyHS
    // match the PA and HS lines of 2611004. An UPDATE adds no row, so the babies must already be
    // in tbPatient2.
    c.nativeExecute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET OkeyCT = 0, OkeyUltra = 0 WHERE IDNum = '2611007'"));

    // Assessments of the babies on cash basis, oldest first.
    const Assessment assessments[] = {
        {"H", "2611004", "N02", 50, {{"NS", "30101", 1, 1500, "", "", "Given"}, {"CS", "20001", 2, 190, "", "", "Given"}}},
        {"C", "2611003", "N01", 46, {{"LB", "CBC", 1, 350, "FASTING NOT REQUIRED", "BLD", "Given"},
                                     {"LB", "CRP", 1, 650, "", "SER", "Given"}}},
        {"H", "2611009", "N02", 30, {{"OX", "93590", 300, 240, "", "", "Given"}, {"MD", "D004", 1, 1400, "", "", "REVOKED"}}},
        {"C", "2611009", "N01", 26, {{"XR", "CXR", 1, 650, "PORTABLE, AT BEDSIDE", "", ""}}},
        {"C", "2611004", "N02", 20, {{"PA", "NEBS", 2, 760, "EVERY 6 HOURS", "", ""}, {"HS", "ECHO", 1, 5200, "PDA FOLLOW-UP", "", "REVOKED"}}},
        {"H", "2611004", "N01", 6, {{"PH", "10001", 4, 340, "", "", ""}, {"NS", "30108", 3, 450, "", "", ""},
                                    {"CS", "30001P", 1, 2400, "", "", ""}}},
        {"C", "2611003", "N02", 3, {{"LB", "BCS", 1, 1200, "BEFORE ANTIBIOTICS", "BLD", ""}}},
        {"C", "2611007", "N01", 2, {{"CT", "CTCP", 1, 6500, "SEDATION BY NEONATOLOGIST", "", ""},
                                    {"US", "CRAN", 1, 1800, "", "", ""}}},
    };
    // Going through the list oldest first makes the drawn numbers rise with the assessment dates.
    for (const Assessment& a : assessments) {
        const db::Recordset patient = c.native(QStringLiteral("SELECT p.HospNum, m.LastName || ', ' || m.FirstName || ' ' || m.MiddleName"
                                                              " AS Name FROM PATIENT_DATA.tbPatient p JOIN PATIENT_DATA.tbMaster m"
                                                              " ON m.HospNum = p.HospNum WHERE p.IDNum = ?"),
                                               {a.adm});
        // Drawn once per assessment and outside the line loop, so all its lines share the number.
        const QString number = drawNumber(c);
        const QString when = storedDateTime(now.addSecs(-3600LL * a.hoursAgo));
        for (const Line& l : a.lines) {
            // Ten arguments go out for a cash assessment and twelve for a clinical one; the kind
            // itself is not passed. Quantity and amount travel as text, and QString::number keeps
            // six significant digits by default, which is enough for the amounts above.
            c.call(QStringLiteral("STATION..sp_NUR_AssessmentEntry"),
                   QVariantList{patient.text(QStringLiteral("HospNum")), a.adm, patient.text(QStringLiteral("Name")), when, l.item,
                                QString::number(l.qty), number, QString::number(l.amount), a.user, l.dept}
                       + (qstrcmp(a.kind, "C") == 0 ? QVariantList{l.remarks, l.specimen} : QVariantList{}));
            // An open line keeps the status the procedure gave it. For the others,
            // last_insert_rowid() must still point at the line just entered, so no other insert
            // may come between the call and this update. The status is dated 30 minutes after the
            // assessment.
            if (*l.status)
                c.nativeExecute(QStringLiteral("UPDATE STATION.tbNurseAssessment SET Status = ?, StatusDate = ?"
                                               " WHERE \"LineNo\" = last_insert_rowid()"),
                                {l.status, storedDateTime(now.addSecs(-3600LL * a.hoursAgo + 1800))});
        }
    }
}

void generateLargeAssessments(db::Connection& c, int lines, int own, const QStringList& owners)
{
    const QDateTime now = db::ServerClock::now();
    // Sorted by IDNum so that the same admissions get the same lines on each run. The list must
    // not be empty once lines go beyond the owners' share, since the index is taken modulo its
    // size.
    const QStringList admissions = [&] {
        QStringList ids;
        for (db::Recordset r = c.native(QStringLiteral("SELECT IDNum FROM PATIENT_DATA.tbPatient ORDER BY IDNum")); !r.eof(); r.moveNext())
            ids << r.text(QStringLiteral("IDNum"));
        return ids;
    }();
    // Indexed by k % 4 while the kind follows k % 2, so the two are tied: clinical lines come out
    // open or given, cash lines given or revoked.
    const char* statuses[] = {"", "Given", "Given", "REVOKED"};
    db::Transaction t(c);
    // The owners' lines first, dealt to them in turn; each owner's lines
    // alternate between the kinds and run through the statuses as the rest do.
    const qsizetype owned = owners.isEmpty() ? 0 : qsizetype(own) * owners.size();
    for (int i = 0; i < lines; ++i) {
        const bool mine = i < owned;
        const QString adm = mine ? owners[i % owners.size()] : admissions[i % admissions.size()];
        // Counts within one owner's lines. With two owners, using i directly would give the first
        // only even numbers, hence only clinical lines, and the second only cash lines.
        const int k = mine ? int(i / owners.size()) : i;
        const bool clinical = k % 2 == 0;
        c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseAssessment (Kind, HospNum, IDNum, PatientName, AssessDate, ItemID,"
                                       " Quantity, Amount, AssessNum, UserID, RevenueID, Remarks, SpecimenID, Description, Status)"
                                       " VALUES (?, '', ?, '', ?, ?, 1, ?, ?, 'N01', ?, ?, ?, ?, ?)"),
                        {clinical ? QStringLiteral("C") : QStringLiteral("H"), adm,
                         storedDateTime(now.addSecs(-60LL * (lines - i))), clinical ? QStringLiteral("CBC") : QStringLiteral("30101"),
                         100 + i % 900, QStringLiteral("NU%1").arg(100000 + i / 3), clinical ? QStringLiteral("LB") : QStringLiteral("NS"),
                         clinical ? QStringLiteral("ROUTINE") : QString(), clinical ? QStringLiteral("BLD") : QString(),
                         clinical ? QStringLiteral("COMPLETE BLOOD COUNT") : QStringLiteral("PHOTOTHERAPY PER DAY"),
                         QLatin1String(statuses[k % 4])});
    }
    // Puts the counter past the numbers used above, so that drawNumber does not hand one out
    // again. Ten lines end at NU100003 and leave 100004; nine end at NU100002 and also leave
    // 100004.
    c.nativeExecute(QStringLiteral("UPDATE STATION.tbNURChargeSlip SET AssessNum = ?"), {100000 + lines / 3 + 1});
    t.commit();
}

} // namespace hospitaldb
