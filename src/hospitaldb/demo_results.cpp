// Results for the demo babies: every baby has x-ray, ultrasound, CT,
// laboratory and heart-station results, each on a request line of the
// station resulted by its department.  The laboratory results cover the
// eight coloured sections and a few others, with two results of one exam on
// one day; the first baby has a heart-station package and results of the
// departments whose tabs the chart keeps hidden.  Nothing is dated after the
// moment the demo is made.  The large hospital gets one admission with long
// result lists for the benchmark.

#include "hospitaldb/procedures.h"
#include "hospitaldb/procedures_results.h"

#include <QDateTime>
#include <cmath>
#include <limits>

namespace hospitaldb {

namespace {

QString at(const QDateTime& d) { return storedDateTime(d); }

// `dept` picks the result table as well as the department of the request line; a value other than
// XR or US ends up in the CT table.
struct Radiology {
    const char *dept, *item, *description, *interpretation;
    double hours; // after admission
};
const Radiology kRadiology[] = {
    {"XR", "BABY", "BABYGRAM (CHEST AND ABDOMEN)",
     "Lungs are clear. Heart size is within normal limits. Bowel gas pattern is unremarkable. The baby's "
     "umbilical lines are in good position.",
     2},
    {"US", "CRAN", "CRANIAL ULTRASOUND",
     "No intraventricular or parenchymal hemorrhage. Ventricles are normal in size. The baby's midline structures "
     "are intact.",
     5},
    {"CT", "CTCP", "CT SCAN CRANIAL, PLAIN",
     "No acute intracranial hemorrhage, mass effect or midline shift. Gray-white matter differentiation is preserved.",
     8},
};

// `hours` counts from admission to the drawing of the sample, and the result is dated later. Rows
// requested together must stand next to each other with the same value, because a change of
// `hours` from one row to the next opens a new charge slip.
struct LabValue {
    const char *item, *section; // the result's own section, as the laboratory files it
    const char* normal;
    double result; // NaN: a text result only
    const char* text;
    double hours;
};
// NaN never equals itself, so a comparison with kText would always fail; the loader tests with
// std::isnan and stores no number for such a row.
const double kText = std::numeric_limits<double>::quiet_NaN();
// One charge slip per group of exams requested together.
const LabValue kLab[] = {
    {"HGB", "HEM", "14.5 - 22.5 g/dL", 16.8, "16.8", 1},
    {"HCT", "HEM", "44 - 64 %", 51, "51", 1},
    {"PLT", "HEM", "150 - 450 x10^9/L", 232, "232", 1},
    {"TSB", "CHE", "1.0 - 12.0 mg/dL", 6.4, "6.4", 1},
    {"RBS", "CHE", "40 - 90 mg/dL", 58, "58", 1},
    {"NA", "CHE", "133 - 146 mmol/L", 138, "138", 1},
    {"HBSA", "SER", "< 1.00 S/CO", .21, "0.21 NON-REACTIVE", 1},
    {"BCS", "MIC", "", kText, "NO GROWTH AFTER 48 HOURS", 1},
    {"UA", "CM", "1.005 - 1.030", 1.01, "1.010", 1},
    {"ABO", "BB", "", kText, "O RH POSITIVE", 1},
    {"PLHP", "HPT", "", kText, "Mature placenta with no chorioamnionitis.", 1},
    {"RSV", "VIR", "", kText, "NEGATIVE", 1},
    {"ABG", "ABG", "7.35 - 7.45", 7.31, "7.31", 1},
    // The next morning: the bilirubin again, twice the same day.
    {"TSB", "CHE", "1.0 - 12.0 mg/dL", 9.2, "9.2", 20},
    {"TSB", "CHE", "1.0 - 12.0 mg/dL", 10.5, "10.5", 26},
    {"HGB", "HEM", "14.5 - 22.5 g/dL", 15.9, "15.9", 20},
    {"RBS", "CHE", "40 - 90 mg/dL", 64, "64", 20},
};

struct Heart {
    const char *item, *description, *form, *interpretation;
    double hours;
};
const Heart kHeart[] = {
    {"ECG", "ECG, PEDIATRIC 12 LEADS", "I", "Normal sinus rhythm for age. Right ventricular predominance.", 3},
    {"ECHO", "2D ECHOCARDIOGRAPHY WITH COLOR DOPPLER", "A",
     "Small patent ductus arteriosus with left-to-right shunt. Good biventricular function.", 6},
};

} // namespace

void loadResultsDemoData(db::Connection& c)
{
    const QDateTime now = db::ServerClock::now();
    // The ceiling for result times, ten minutes before now.
    const QDateTime latest = now.addSecs(-600);

    // These doctors sign results further down, and codes already on file are kept. D004 and D005,
    // used there as well, are not added here.
    c.nativeExecute(QStringLiteral(
        "INSERT OR IGNORE INTO BUILD_FILE.tbCoDoctor VALUES"
        " ('R01', 'VILLARREAL', 'ANTONIO', 'CRUZ', 'RADIOLOGY', 'A'), ('R02', 'SY', 'KATHERINE', '', 'RADIOLOGY', 'A'),"
        " ('C01', 'MAGSAYSAY-DE LOS SANTOS', 'MA. VICTORIA', 'ALCANTARA', 'PEDIATRIC CARDIOLOGY', 'A'),"
        " ('N10', 'PANGANIBAN', 'GREGORIO', 'LUNA', 'NEUROLOGY', 'A')"));
    // The laboratory lines take their description from tbCoLabExam, so without this exam the PLHP
    // line would have a NULL description.
    c.nativeExecute(QStringLiteral("INSERT OR IGNORE INTO BUILD_FILE.tbCoLabExam (LabexamID, Description, SectionID, Common, Status)"
                                   " VALUES ('PLHP', 'PLACENTAL HISTOPATHOLOGY', 'HPT', 'N', 'A')"));
    // The radiology results already in the records are read by a radiologist too.
    for (const char* table : {"RADIOLOGY.tbXRResult", "RADIOLOGY.tbUlResult", "RADIOLOGY.tbCTResult"})
        c.nativeExecute(QStringLiteral("UPDATE %1 SET RadCode = 'R01', TelNum = '(045) 555-0160' WHERE RadCode IS NULL")
                            .arg(QLatin1String(table)));

    // A request line of the station, processed and resulted; its request
    // number is the line's own counter.
    auto line = [&](const QString& adm, const QString& hosp, const QString& doctor, const char* dept, const char* item,
                    const char* description, const QDateTime& resulted, const QString& parent) {
        // Works backwards from the result: requested 90 minutes before it and processed 60 minutes
        // before it, so a result at 10:00 was requested at 8:30 and processed at 9:00.
        const QDateTime requested = resulted.addSecs(-5400);
        // RequestSeq is left out so that the database assigns it, and Requestnum can only be
        // filled in once that value is known. An empty parent is stored as no parent at all.
        c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseCommunicationFile (HospNum, IDNum, PatientType, ItemID, Quantity,"
                                       " QuantityText, RequestDate, RevenueID, DoctorID, UserID, Description, StationID, Stat,"
                                       " RecordStatus, ProcessBy, ProcessDate, ResultDate, ResultBy, PrintDate, ParentRequestnum)"
                                       " VALUES (?, ?, 'I', ?, 1, '1', ?, ?, ?, 'N01', ?, 'NIC', 'N', 'X', 'DEPT', ?, ?, 'DEPT', ?, ?)"),
                        {hosp, adm, item, at(requested), dept, doctor, description, at(requested.addSecs(1800)), at(resulted),
                         at(resulted), parent.isEmpty() ? QVariant() : QVariant(parent)});
        // The UPDATE does not change last_insert_rowid(), so the SELECT after it still finds the
        // same line.
        c.nativeExecute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET Requestnum = CAST(RequestSeq AS TEXT)"
                                       " WHERE RequestSeq = last_insert_rowid()"));
        // The number returned is what ties a result row to its request line, so callers create the
        // line before they insert the result.
        return c.native(QStringLiteral("SELECT Requestnum FROM STATION.tbNurseCommunicationFile WHERE RequestSeq = last_insert_rowid()"))
            .text(QStringLiteral("Requestnum"));
    };
    // The counter holds the next free number: with 500 in it, the caller gets "500" and 501 is
    // left behind. Each call uses up a number, so call it only when a slip is really needed.
    auto chargeSlip = [&c] {
        const int n = c.native(QStringLiteral("SELECT ReferenceNum FROM LABORATORY.tbLabCounter")).integer(QStringLiteral("ReferenceNum"));
        c.nativeExecute(QStringLiteral("UPDATE LABORATORY.tbLabCounter SET ReferenceNum = ReferenceNum + 1"));
        return QString::number(n);
    };
    // `more` must hold exactly thirteen values, in column order from FormType to WT; with the six
    // fixed ones they fill the nineteen placeholders. Callers pass an empty QVariant for a column
    // they do not use.
    auto deptResult = [&](const QString& requestnum, const char* dept, const QString& adm, const char* item,
                          const QDateTime& resulted, const char* doctor, const QVariantList& more) {
        QVariantList v{requestnum, dept, adm, item, at(resulted), doctor};
        v << more;
        c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseDeptResult (Requestnum, RevenueID, IDNum, ItemID, ResultDate,"
                                       " DoctorID, FormType, Interpretation, Section, FileNumber, ChargeSlip, RefNo, Result,"
                                       " InitialEvaluation, Endorsement, rhythm, interpret, bp, WT)"
                                       " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        v);
    };

    // Only babies still in the nursery get results. The order by IDNum makes the running number
    // repeatable, and with it the choice of the first baby and the variations derived from that
    // number.
    db::Recordset babies = c.native(QStringLiteral("SELECT IDNum, HospNum, AdmDate, AttendingDr1 FROM PATIENT_DATA.tbPatient"
                                                   " WHERE StationID = 'NIC' AND DcrDate IS NULL ORDER BY IDNum"));
    int n = 0;
    // The number advances in the loop header, so the continue near the end of the body still
    // counts the baby.
    for (; !babies.eof(); babies.moveNext(), ++n) {
        const QString adm = babies.text(QStringLiteral("IDNum"));
        const QString hosp = babies.text(QStringLiteral("HospNum"));
        const QString doctor = babies.text(QStringLiteral("AttendingDr1"));
        const QDateTime admitted = babies.dateTime(QStringLiteral("AdmDate"));
        // Turns hours after admission into a date no later than `latest`. For a baby admitted 3
        // hours ago, a result due after 5 hours moves to ten minutes ago. If the admission itself
        // is later than `latest`, the admission time is used, so no result precedes it.
        auto during = [&](double hours) {
            const QDateTime t = admitted.addSecs(static_cast<qint64>(hours * 3600));
            return t > latest ? (latest > admitted ? latest : admitted) : t;
        };

        for (const Radiology& r : kRadiology) {
            // A table name cannot be bound as a parameter, so it is put into the SQL text; it
            // comes only from these three literals.
            const QString table = qstrcmp(r.dept, "XR") == 0   ? QStringLiteral("RADIOLOGY.tbXRResult")
                                  : qstrcmp(r.dept, "US") == 0 ? QStringLiteral("RADIOLOGY.tbUlResult")
                                                               : QStringLiteral("RADIOLOGY.tbCTResult");
            // A baby whose records hold a result of the department already
            // keeps just those.
            if (!c.native(QStringLiteral("SELECT 1 FROM %1 WHERE IDNum = ?").arg(table), {adm}).isEmpty())
                continue;
            // The remainder shifts the hour from baby to baby: for the fifth one, n is 4 and 4 % 3
            // is 1, so the babygram comes 3 hours after admission instead of 2.
            const QDateTime resulted = during(r.hours + n % 3);
            const QString number = line(adm, hosp, doctor, r.dept, r.item, r.description, resulted, QString());
            // The film number joins department and request number, and the control number is its
            // last four characters: request 104570 gives XR-104570 and 4570. Odd n gets reader R02
            // and a second radiologist, even n gets R01 alone, and every fourth baby has a remark.
            c.nativeExecute(QStringLiteral("INSERT INTO %1 (Requestnum, IDNum, HospNum, ItemCode, ResultDate, VerifiedDate, Interpretation,"
                                           " XrayNum, TelNum, ControlNum, RadCode, Radiologist2, Remarks)"
                                           " VALUES (?, ?, ?, ?, ?, ?, ?, ?, '(045) 555-0160', ?, ?, ?, ?)")
                                .arg(table),
                            {number, adm, hosp, r.item, at(resulted), at(resulted), r.interpretation,
                             QStringLiteral("%1-%2").arg(QLatin1String(r.dept)).arg(number), number.right(4),
                             n % 2 ? "R02" : "R01", n % 2 ? "DR. ANTONIO VILLARREAL" : "",
                             n % 4 == 0 ? "Compared with the baby's previous study." : ""});
        }

        QString slip;
        // No row has negative hours, so the first row always draws a slip.
        double slipHours = -1;
        for (const LabValue& l : kLab) {
            // Compares with the previous row only. The hours run 1, 20, 26 and 20 again, so each
            // baby uses four slips; the last two rows do not rejoin the earlier slip of hour 20.
            if (l.hours != slipHours) {
                slip = chargeSlip();
                slipHours = l.hours;
            }
            // Two hours pass from drawing to result, except for the culture below. The two later
            // bilirubins come out at 22 and 28 hours.
            double hours = l.hours + 2;
            QString text = QLatin1String(l.text);
            if (qstrcmp(l.item, "BCS") == 0) {
                // A culture is read 24 and 48 hours after it was drawn: only
                // a reading already made is on file.
                const QDateTime drawn = admitted.addSecs(static_cast<qint64>(l.hours * 3600));
                // Measured against `latest`, so a reading that passes the test is not moved by
                // during(). For a baby admitted 30 hours ago the culture was drawn 29 hours ago:
                // the 48-hour reading is not due, the 24-hour one is.
                if (drawn.addSecs(48 * 3600) <= latest) {
                    hours = l.hours + 48;
                } else if (drawn.addSecs(24 * 3600) <= latest) {
                    hours = l.hours + 24;
                    // Replaces the table's text, which speaks of 48 hours.
                    text = QStringLiteral("NO GROWTH AFTER 24 HOURS");
                } else {
                    // Leaves before line() is called, so a culture without a reading has no
                    // request line either.
                    continue;
                }
            }
            const QDateTime resulted = during(hours);
            // The description is left empty here, because the update that follows takes it from
            // the exam list.
            const QString number = line(adm, hosp, doctor, "LB", l.item, "", resulted, QString());
            // Runs after line() because it needs the number; the slip, the section and the
            // description are not among that helper's arguments.
            c.nativeExecute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET ReferenceNum = ?, SectionID = ?,"
                                           " Description = (SELECT Description FROM BUILD_FILE.tbCoLabExam WHERE LabexamID = ?)"
                                           " WHERE Requestnum = ?"),
                            {slip, l.section, l.item, number});
            // The numeric result stays NULL for a text-only exam, while ResultText is always
            // filled. Reference repeats the slip stored on the request line, so exams requested
            // together can be grouped from either table.
            c.nativeExecute(QStringLiteral("INSERT INTO LABORATORY.tbLabResult (Requestnum, IDNum, HospNum, LabExamID, SectionID, Result,"
                                           " ResultText, NormalValue, ResultDate, VerifiedDate, VerifiedBy, Reference, Pathologist,"
                                           " MedTech) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'MT01', ?, 'DR. LEONOR BASA',"
                                           " 'JOSEFINA DUMLAO, RMT')"),
                            {number, adm, hosp, l.item, l.section, std::isnan(l.result) ? QVariant() : QVariant(l.result), text,
                             l.normal, at(resulted), at(resulted), slip});
        }

        for (const Heart& h : kHeart) {
            const QDateTime resulted = during(h.hours + n % 2);
            const QString number = line(adm, hosp, doctor, "HS", h.item, h.description, resulted, QString());
            deptResult(number, "HS", adm, h.item, resulted, n % 3 ? "D005" : "C01",
                       {h.form, h.interpretation, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                        QVariant(), qstrcmp(h.form, "I") == 0 ? "SINUS" : "", h.interpretation, "60/35", "1.9"});
        }
        // Everything below is for the first baby only.
        if (n != 0)
            continue;

        // The first baby: a heart-station package of three exams, and the
        // departments whose tabs are hidden.
        const QDateTime resulted = during(10);
        // Created before its exams because its request number becomes their parent. The package
        // line itself has no parent.
        const QString package = line(adm, hosp, doctor, "HS", "CPKG", "NEONATAL CARDIAC PACKAGE", resulted, QString());
        deptResult(package, "HS", adm, "CPKG", resulted, "D005",
                   {"", "See the package's exams.", QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                    QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
        struct Member {
            const char *item, *description, *form;
        };
        // Each exam gets a request line and a result of its own, with the same result time as the
        // package; only the parent number links them to it.
        for (const Member& m : {Member{"ECG", "ECG, PEDIATRIC 12 LEADS", "I"},
                                Member{"ECHF", "2D ECHO FOLLOW-UP", "A"}, Member{"RHYS", "RHYTHM STRIP", ""}}) {
            const QString number = line(adm, hosp, doctor, "HS", m.item, m.description, resulted, package);
            deptResult(number, "HS", adm, m.item, resulted, "D005",
                       {m.form, "Within normal limits for age.", QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                        QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
        }
        // `doctor` is the one who signs the department's result. The request line still gets the
        // attending doctor, from the outer variable of the same name.
        struct Other {
            const char *dept, *item, *description, *doctor, *section, *file;
        };
        for (const Other& o : {Other{"PT", "CPT", "CHEST PHYSICAL THERAPY", "D004", "", ""},
                               Other{"NU", "HIDA", "HEPATOBILIARY SCAN (HIDA)", "R01", "", ""},
                               Other{"PA", "NCPA", "NASAL CPAP SET-UP", "D004", "", ""},
                               Other{"NE", "EEG", "ELECTROENCEPHALOGRAM", "N10", "A", "EEG-0412"},
                               Other{"NE", "NCV", "NERVE CONDUCTION VELOCITY", "N10", "B", "EMG-0077"}}) {
            const QString number = line(adm, hosp, doctor, o.dept, o.item, o.description, resulted, QString());
            // Therapy reports in its own columns (reference, result, evaluation, endorsement) and
            // leaves the interpretation blank; the other departments do the reverse.
            const bool rehab = qstrcmp(o.dept, "PT") == 0;
            // Only the selected branch of the conditional is evaluated, so the slip counter moves
            // for the two NE studies and stays put for the other departments.
            deptResult(number, o.dept, adm, o.item, resulted, o.doctor,
                       {QVariant(), rehab ? "" : "Normal study for age.", o.section, o.file,
                        qstrcmp(o.dept, "NE") == 0 ? QVariant(chargeSlip()) : QVariant(), rehab ? "PT-0031" : "",
                        rehab ? "Tolerated chest physiotherapy well." : "", rehab ? "Clear breath sounds after session." : "",
                        rehab ? "Continue twice a day." : "", QVariant(), QVariant(), QVariant(), QVariant()});
        }
    }
}

} // namespace hospitaldb

namespace hospitaldb {

// The counts are independent, and one of 0 or less adds no rows of that kind. `labDays` spreads
// the laboratory rows over that many days, ending on the current one.
void generateLargeResultRows(db::Connection& c, const QString& adm, int xray, int ultrasound, int ct, int lab, int labDays,
                             int heart)
{
    // One transaction around the whole run spares SQLite a commit for every row, which matters
    // with thousands of inserts.
    db::Transaction t(c);
    // Set an hour back, so even the newest row is at least an hour old.
    const QDateTime now = db::ServerClock::now().addSecs(-3600);
    const QString hosp = c.native(QStringLiteral("SELECT HospNum FROM PATIENT_DATA.tbPatient WHERE IDNum = ?"), {adm})
                             .text(QStringLiteral("HospNum"));
    // Numbering continues after the highest sequence on file, or starts at 1 in an empty table. It
    // is then counted in memory, so nothing else may add request lines until the commit.
    int seq = c.native(QStringLiteral("SELECT IFNULL(MAX(RequestSeq), 0) AS n FROM STATION.tbNurseCommunicationFile")).integer(QStringLiteral("n"));
    // Unlike the helper of the same name in loadResultsDemoData, this one sets the sequence and
    // the request number itself, which saves an update and a query per row.
    auto line = [&](const char* dept, const QString& item, const QString& description, const QDateTime& resulted) {
        ++seq;
        const QString number = QString::number(seq);
        c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseCommunicationFile (RequestSeq, Requestnum, HospNum, IDNum,"
                                       " PatientType, ItemID, Quantity, RequestDate, RevenueID, DoctorID, UserID, Description,"
                                       " StationID, RecordStatus, ProcessDate, ResultDate, PrintDate)"
                                       " VALUES (?, ?, ?, ?, 'I', ?, 1, ?, ?, 'D001', 'N01', ?, 'NIC', 'X', ?, ?, ?)"),
                        {seq, number, hosp, adm, item, at(resulted.addSecs(-5400)), dept, description,
                         at(resulted.addSecs(-3600)), at(resulted), at(resulted)});
        return number;
    };
    struct Dept {
        const char* dept;
        const char* table;
        int count;
    };
    for (const Dept& d : {Dept{"XR", "RADIOLOGY.tbXRResult", xray}, Dept{"US", "RADIOLOGY.tbUlResult", ultrasound},
                          Dept{"CT", "RADIOLOGY.tbCTResult", ct}})
        for (int i = 0; i < d.count; ++i) {
            // Results go back in half-hour steps, 48 to a day, with the newest first. The LL
            // suffix makes the multiplication 64-bit, so a large count does not overflow int.
            const QDateTime resulted = now.addSecs(-1800LL * (i + 1));
            const QString number = line(d.dept, QStringLiteral("BABY"), QStringLiteral("RADIOLOGY EXAMINATION %1").arg(i + 1),
                                        resulted);
            c.nativeExecute(QStringLiteral("INSERT INTO %1 (Requestnum, IDNum, HospNum, ItemCode, ResultDate, VerifiedDate,"
                                           " Interpretation, XrayNum, RadCode) VALUES (?, ?, ?, 'CRAN', ?, ?, ?, ?, 'R01')")
                                .arg(QLatin1String(d.table)),
                            {number, adm, hosp, at(resulted), at(resulted),
                             QStringLiteral("Finding number %1 of the baby's study; no acute change.").arg(i + 1),
                             QStringLiteral("%1-%2").arg(QLatin1String(d.dept), number)});
        }
    // Paired with `exams` by position: exam e belongs to section e % 8, so RBS at position 8
    // returns to CHE like TSB at 0. Keep both halves of `exams` in the order of the sections.
    static const char* const sections[] = {"CHE", "HEM", "SER", "HPT", "MIC", "BB", "VIR", "CM"};
    static const char* const exams[] = {"TSB", "HGB", "HBSA", "PLHP", "BCS", "ABO", "RSV", "UA",
                                        "RBS", "HCT", "VDRL", "PBS", "GS",  "DAT", "CMVM", "NA"};
    // The inner max avoids a division by zero, and the outer one keeps at least one row a day when
    // there are fewer rows than days. 100 rows over 30 days give 3 a day.
    const int perDay = std::max(1, lab / std::max(1, labDays));
    for (int i = 0; i < lab; ++i) {
        // The rows left over by the division pile up on the last day: with 100 rows at 3 a day, 29
        // days take 87 and the last one takes 13.
        const int day = std::min(labDays - 1, i / perDay);
        // Day 0 is the oldest. The hours run from 6:15 to 17:15 and start again after twelve rows,
        // so the 14th row of a day is at 7:15.
        const QDateTime resulted = QDateTime(now.date().addDays(-(labDays - 1) + day), QTime(6 + (i % perDay) % 12, 15));
        const int e = i % 16;
        // On the last day the fixed hour may still lie ahead, so the time is capped at `now`; the
        // result dates below use the same cap to agree with the line.
        const QString number = line("LB", QLatin1String(exams[e]), QString(), std::min(resulted, now));
        // Values run from 1.0 to 10.6 and repeat every 97 rows; remainders 91 to 96 lie above the
        // stated normal of 1 - 10. Eight consecutive rows share a reference, as i / 8 is an
        // integer division: row 17 gets 700002.
        c.nativeExecute(QStringLiteral("INSERT INTO LABORATORY.tbLabResult (Requestnum, IDNum, HospNum, LabExamID, SectionID,"
                                       " Result, ResultText, NormalValue, ResultDate, VerifiedDate, Reference)"
                                       " VALUES (?, ?, ?, ?, ?, ?, ?, '1 - 10', ?, ?, ?)"),
                        {number, adm, hosp, exams[e], sections[e % 8], 1 + (i % 97) / 10.0, QString::number(1 + (i % 97) / 10.0),
                         at(std::min(resulted, now)), at(std::min(resulted, now)), QString::number(700000 + i / 8)});
    }
    static const char* const forms[] = {"A", "I", "C", "D", "B"};
    for (int i = 0; i < heart; ++i) {
        // Steps of 45 minutes back from `now`, while the form type cycles through the five
        // letters.
        const QDateTime resulted = now.addSecs(-2700LL * (i + 1));
        const QString number = line("HS", QStringLiteral("ECG"), QStringLiteral("ECG, PEDIATRIC 12 LEADS"), resulted);
        c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseDeptResult (Requestnum, RevenueID, IDNum, ItemID, ResultDate,"
                                       " DoctorID, FormType, Interpretation) VALUES (?, 'HS', ?, 'ECG', ?, 'D005', ?, 'Normal.')"),
                        {number, adm, at(resulted), forms[i % 5]});
    }
    // Nothing above is permanent until this commit, so an early return added before it would leave
    // the rows uncommitted.
    t.commit();
}

} // namespace hospitaldb
