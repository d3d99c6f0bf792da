// Requests of the demo babies in every state: pending, charged at once,
// processed, resulted and revoked, with their log-book rows and the last
// laboratory request form, and the hemodialysis unit's dialyzers and
// notifications, so that a newcomer sees every request list of the chart
// filled.  The requests are written by the procedures a save runs.

#include "hospitaldb/procedures.h"

#include <QDateTime>

namespace hospitaldb {

namespace {

// Every field is text, the amount included, because the lines are handed to the procedures as
// strings. Lines outside the laboratory leave `section` empty and give "0" as the specimen.
struct DemoLine {
    const char* dept;
    const char* code;
    const char* description;
    const char* amount;
    const char* section;
    const char* stat;
    const char* specimen;
    const char* remarks;
};

// With AP in the pattern, hh counts to twelve: 22:15:40 becomes 10:15:40 PM. The procedures get
// this form, while the direct updates in this file write storedDateTime.
QString date12(const QDateTime& d) { return d.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP")); }

// One save of the chart, as its statements write it (without the form).
void saveLines(db::Connection& c, const char* hosp, const char* adm, const char* user, const char* doctor,
               const char* doctorName, const QDateTime& when, std::initializer_list<DemoLine> lines, bool charge)
{
    // One stamp for the whole save, so its lines share the same request time to the second.
    const QString stamp = date12(when);
    bool lab = false;
    for (const DemoLine& l : lines) {
        // The arguments are matched by position, so the blanks, zeros and empty strings between
        // the real values must keep their places.
        c.call(QStringLiteral("STATION..Nurse_AppendNurseLogBook"),
               {QLatin1String(hosp), QLatin1String(adm), QStringLiteral("I"), QLatin1String(l.code), QLatin1String(l.amount),
                QStringLiteral("1"), QStringLiteral(" "), QLatin1String(l.section), stamp, QLatin1String(l.dept),
                QLatin1String(doctor), QStringLiteral(" "), QLatin1String(user), QLatin1String(l.remarks),
                QLatin1String(l.description), QStringLiteral("NIC"), QLatin1String(l.stat), QStringLiteral("0"),
                QLatin1String(l.specimen), QStringLiteral("0"), QStringLiteral("0"), 0, QLatin1String(doctorName), 0,
                QString(), QString()});
        // The department decides this and not the stat flag: a routine laboratory line goes
        // through here as well, with N as its flag.
        if (QLatin1String(l.dept) == QLatin1String("LB")) {
            c.call(QStringLiteral("STATION..sp_Nurse_SaveStatRequest"),
                   {QLatin1String(l.code), QLatin1String(l.specimen), QLatin1String(l.section), QLatin1String(user),
                    QLatin1String(l.stat), QStringLiteral("NIC"), stamp});
            lab = true;
        }
    }
    // Without charging, the save ends with the lines logged and no charging procedure run.
    if (!charge)
        return;
    // Runs once per save and after the loop: it is given only the admission number, so the lines
    // have to be in the database before it can find them.
    if (lab)
        c.call(QStringLiteral("LABORATORY..Lab_NurseCharging2"), {QLatin1String(adm)});
    // Both run for every charged save, even one without an x-ray or ultrasound line.
    for (const char* p : {"STATION..sp_Nurse_Save_XRCharging", "STATION..sp_Nurse_Save_USCharging"})
        c.call(QLatin1String(p), {QLatin1String(adm), QLatin1String(user)});
}

// Changes only lines of the admission and item that are still pending, so it has to follow the
// saveLines call that wrote them, and a second call leaves a processed or revoked line as it was.
// If several pending lines match, all of them change.
void setState(db::Connection& c, const char* adm, const char* code, const char* status, const char* by, const QDateTime& at,
              bool resulted = false)
{
    const QString when = storedDateTime(at);
    // R is the only status tested; anything else is stored as X. `resulted` has no effect on a
    // revoked line. On a processed one it dates the result three hours after processing: a count
    // processed at 8:40:12 is resulted at 11:40:12.
    if (QLatin1String(status) == QLatin1String("R"))
        c.nativeExecute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET RecordStatus = 'R', RevokeBy = ?, RevokeDate = ?"
                                       " WHERE IDNum = ? AND ItemID = ? AND IFNULL(RecordStatus, '') = ''"),
                        {QLatin1String(by), when, QLatin1String(adm), QLatin1String(code)});
    else
        c.nativeExecute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET RecordStatus = 'X', ProcessBy = ?, ProcessDate = ?,"
                                       " ResultDate = ?, ResultBy = ? WHERE IDNum = ? AND ItemID = ? AND IFNULL(RecordStatus, '') = ''"),
                        {QLatin1String(by), when, resulted ? QVariant(storedDateTime(at.addSecs(3 * 3600))) : QVariant(),
                         resulted ? QVariant(QLatin1String(by)) : QVariant(), QLatin1String(adm), QLatin1String(code)});
}

} // namespace

// Each group is saved first and its states set afterwards, since setState can only change lines
// that already exist. Lines without a setState call are left as the save wrote them.
void loadRequestSaveDemoData(db::Connection& c)
{
    const QDateTime now = db::ServerClock::now();
    // A whole day back, so the steps added to it below, up to a result four hours later, have
    // already passed whenever the load runs.
    const QDateTime yesterday(now.date().addDays(-1), QTime(7, 40, 12));
    // Despite the name this is 22:15:40 of the previous evening. The revocation twenty minutes
    // later still falls before midnight, so it is never ahead of now.
    const QDateTime dawn(now.date().addDays(-1), QTime(22, 15, 40));

    // DELA ROSA: yesterday's morning work-up, charged at once; the blood
    // count resulted, the rest processed.
    saveLines(c, "100231", "2611001", "N02", "D001", "DR. JOSE REYES", yesterday,
              {{"LB", "CBC", "COMPLETE BLOOD COUNT", "350", "HEM", "Y", "BLD", "Pre-surfactant"},
               {"LB", "TSB", "TOTAL SERUM BILIRUBIN", "480", "CHE", "N", "SER", ""},
               {"XR", "CXR", "CHEST X-RAY AP (BABYGRAM)", "650", "", "Y", "0", "Portable, in the incubator"},
               {"US", "CRAN", "CRANIAL ULTRASOUND", "1800", "", "N", "0", "Day 3 screening"}},
              true);
    // The only call here that passes true, and so the only line given a result date; the other
    // three stop at processed.
    setState(c, "2611001", "CBC", "X", "LAB", yesterday.addSecs(3600), true);
    setState(c, "2611001", "CXR", "X", "XRAY", yesterday.addSecs(5400));
    setState(c, "2611001", "TSB", "X", "LAB", yesterday.addSecs(3600));
    setState(c, "2611001", "CRAN", "X", "ULTRA", yesterday.addSecs(9000));

    // SANTIAGO: a routine blood count tonight, pending; a cranial scan
    // revoked by the charge nurse.
    saveLines(c, "100267", "2611004", "N01", "D003", "DR. ANA LIM", dawn,
              {{"LB", "CBC", "COMPLETE BLOOD COUNT", "350", "HEM", "N", "BLD", "AM pick-up"},
               {"US", "CRAN", "CRANIAL ULTRASOUND", "1800", "", "N", "0", ""}},
              false);
    setState(c, "2611004", "CRAN", "R", "N01", dawn.addSecs(1200));

    // QUINTOS: a hemoglobin and an abdominal film requested today, charged
    // at once and pending for the departments.
    saveLines(c, "100291", "2611007", "N02", "D001", "DR. JOSE REYES", QDateTime(now.date(), QTime(0, 20, 0)),
              {{"LB", "HGB", "HEMOGLOBIN", "180", "HEM", "N", "BLD", ""},
               {"XR", "ABDS", "ABDOMEN SUPINE", "550", "", "N", "0", "Feeding intolerance"}},
              true);

    // The last laboratory request form of the charge nurse.
    db::Recordset form = c.call(QStringLiteral("STATION..sp_Nurse__GetLabStatRequest_RequestNumber"),
                                {QStringLiteral("2611001"), QStringLiteral("N01"), QString()});
    // One form line is saved for each row the procedure returned, and none if it returned nothing.
    // The form carries the time of yesterday's save and not that of the load.
    for (; !form.eof(); form.moveNext())
        c.call(QStringLiteral("LABORATORY..Lab_SaveRequestForm"),
               {QStringLiteral("NS"), form.text(QStringLiteral("ExamID")), form.text(QStringLiteral("SpecimenID")),
                QStringLiteral("N01"), form.text(QStringLiteral("SectionID")), QStringLiteral("N02"), form.text(QStringLiteral("Stat")),
                QStringLiteral("100231"), form.text(QStringLiteral("REQUESTNUM")), QStringLiteral("D001"), date12(yesterday),
                QStringLiteral("N01")});

    // Hemodialysis: the unit's dialyzers; one notification pending for the
    // baby on dialysis, an older one revoked.
    static const char* const dialyzers[][2] = {{"F3", "FRESENIUS F3 LOW-FLUX"}, {"F4", "FRESENIUS F4 LOW-FLUX"},
                                               {"FX40", "FRESENIUS FX 40 PAEDIATRIC"}, {"PSN60", "NIPRO PES-60"},
                                               {"RX15", "REXEED-15L"}, {"AV100", "POLYFLUX 6H PAEDIATRIC"}};
    // The INSERT names no columns, so tbHemoDialyzer must have exactly two, code first. A code
    // already present keeps its row.
    for (const auto& d : dialyzers)
        c.nativeExecute(QStringLiteral("INSERT OR IGNORE INTO HEMODIALYSIS.tbHemoDialyzer VALUES (?, ?)"),
                        {QLatin1String(d[0]), QLatin1String(d[1])});
    for (int i = 0; i < 2; ++i) {
        // The first pass gives 73 hours ago, the second one hour ago, so the older notification is
        // also the first one stored.
        const QDateTime sent = now.addDays(i == 0 ? -3 : 0).addSecs(-3600);
        c.call(QStringLiteral("HEMODIALYSIS..sp_Save_Hemodialysis_Request"),
               {QStringLiteral("100288"), QStringLiteral("2611006"), date12(sent), QStringLiteral("NIC"), QStringLiteral("NIC-06"),
                QStringLiteral("P"), date12(sent.addDays(1)), QStringLiteral("3 hours"), QStringLiteral("4"),
                QStringLiteral("FX40"), QStringLiteral("D005"), QStringLiteral("D006"), QStringLiteral("Acute kidney injury"),
                QStringLiteral("0"), QStringLiteral("500 units"), QString(), QString(), QStringLiteral("1"), QStringLiteral("I")});
        // last_insert_rowid() refers to the latest insert on this connection, so no other insert
        // may come between the save and this update. The revocation is dated two hours after
        // sending, 71 hours ago.
        if (i == 0)
            c.nativeExecute(QStringLiteral("UPDATE HEMODIALYSIS.tbHemo_Communication SET recordstatus = 'R', RevokeDate = ?"
                                           " WHERE HemoRequestNo = last_insert_rowid()"),
                            {storedDateTime(sent.addSecs(7200))});
    }
}

} // namespace hospitaldb
