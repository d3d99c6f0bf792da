// The papers the parents take home, on a large hospital: the discharge
// instructions window opened over the chart (its sheet and home-care plan
// read), a template search by two letters, saving a sheet and saving a plan,
// each against the same statements on SQLite alone.
//
//   bench_homecare [runs] [--admissions N] [--show]
//
// Generates the hospital (10 000 admissions by default, 60 current at the
// station): about 3 300 stays with a sheet and a plan, and 2 000 plan
// templates of which 300 are the station's.  The loads and the search are
// caught from the engine as the program runs them and run again prepared
// once, bound in their own types; the saves
// are set against the save's own statements prepared once, values bound in
// their own types, each run under an admission of its own (fresh keys on
// both sides), timed in turn.  The search statement's plan shows that it
// reads through the station's index.  --show prints the caught statements.

#include "chart/frmFinal.h"
#include "components/inhouse.h"
#include "core/globals.h"
#include "core/shared.h"
#include "discharge/frmDCRInstructionMedicationSheet.h"
#include "discharge/frmSearchHCP.h"
#include "hospitaldb/hospitaldb.h"
#include "patients/chart.h"
#include "platform/flexgrid.h"

#include "benchkit.h"
#include "shown.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

using namespace benchkit;

// A statement prepared once on the engine's own handle.
class Prepared {
public:
    Prepared(sqlite3* h, const char* sql) : m_h(h)
    {
        if (sqlite3_prepare_v3(h, sql, -1, SQLITE_PREPARE_PERSISTENT, &m_s, nullptr) != SQLITE_OK)
            std::fprintf(stderr, "prepare failed: %s\n%s\n", sqlite3_errmsg(h), sql);
    }
    ~Prepared() { sqlite3_finalize(m_s); }
    Prepared& text(int i, const QByteArray& v)
    {
        sqlite3_bind_text(m_s, i, v.constData(), v.size(), SQLITE_TRANSIENT);
        return *this;
    }
    Prepared& integer(int i, qint64 v)
    {
        sqlite3_bind_int64(m_s, i, v);
        return *this;
    }
    // Steps through every row; the first column of the last row.
    qint64 run()
    {
        qint64 first = 0;
        int rc;
        while ((rc = sqlite3_step(m_s)) == SQLITE_ROW)
            first = sqlite3_column_int64(m_s, 0);
        if (rc != SQLITE_DONE)
            std::fprintf(stderr, "step failed: %s\n", sqlite3_errmsg(m_h));
        sqlite3_reset(m_s);
        return first;
    }

private:
    sqlite3* m_h;
    sqlite3_stmt* m_s = nullptr;
};

} // namespace

int main(int argc, char** argv)
{
    startLikeTheProgram();
    QApplication app(argc, argv);
    const Options o = options(argc, argv, 50);
    const int runs = o.runs;
    const bool show = o.show;

    QTemporaryDir dir;
    auto conn = hospitaldb::open(dir.path());
    QElapsedTimer gen;
    gen.start();
    hospitaldb::generateLargeHospital(*conn, o.admissions, 60, o.masterPatients());
    auto count = [&](const char* sql) { return conn->native(QString::fromLatin1(sql)).integer(QStringLiteral("n")); };
    std::printf("Generated hospital: %d admissions (60 at the station), %d patients; %d sheets, %d plans,\n"
                "%d templates (%d of the station), in %.1f s\n",
                o.admissions, o.masterPatients(),
                count("SELECT COUNT(*) AS n FROM STATION.tbNurseDischargeSheet"),
                count("SELECT COUNT(*) AS n FROM STATION.tbNurseHomeCarePlan"),
                count("SELECT COUNT(*) AS n FROM STATION.tbHCPInterpretation"),
                count("SELECT COUNT(*) AS n FROM STATION.tbHCPInterpretation WHERE StationID = 'NIC'"), gen.elapsed() / 1000.0);

    BenchUser user(*conn);
    sqlite3* raw = signInAtStation(*conn, user);
    if (!raw)
        return 1;
    components::KeyFilter = std::make_unique<components::KeyPress>();

    // The chart of a stay with its sheet and plan, open as the nurse has it.
    db::Recordset stay = conn->native(QStringLiteral("SELECT s.IDNum, p.HospNum FROM STATION.tbNurseDischargeSheet s"
                                                     " JOIN PATIENT_DATA.tbPatient p ON p.IDNum = s.IDNum"
                                                     " JOIN STATION.tbNurseHomeCarePlan c ON c.IDNum = s.IDNum"
                                                     " ORDER BY s.IDNum DESC LIMIT 1"));
    const QString idNum = stay.text(QStringLiteral("IDNum"));
    auto* chart = qobject_cast<chart::frmFinal*>(chart::openChart(stay.text(QStringLiteral("HospNum")), idNum, 0));
    for (int i = 0; i < 200 && chart->Timer1->isActive(); ++i)
        app.processEvents(QEventLoop::AllEvents, 5);
    app.processEvents();

    // Admissions without papers, one per save run on each side.
    QStringList fresh;
    for (db::Recordset r = conn->native(QStringLiteral(
             "SELECT p.IDNum FROM PATIENT_DATA.tbPatient p WHERE NOT EXISTS (SELECT 1 FROM STATION.tbNurseDischargeSheet s"
             " WHERE s.IDNum = p.IDNum) AND NOT EXISTS (SELECT 1 FROM STATION.tbNurseHomeCarePlan c WHERE c.IDNum = p.IDNum)"
             " ORDER BY p.IDNum LIMIT ?"),
                                         {4 * (runs + 2)});
         !r.eof(); r.moveNext())
        fresh << r.text(QStringLiteral("IDNum"));
    int next = 0;
    auto freshKey = [&] { return fresh.value(next++ % fresh.size()); };

    const QString instructions = QStringLiteral("Breastfeed every 2 to 3 hours.\r\nKeep the baby warm.\r\nSponge bath only.");
    const QString medications = QStringLiteral("Vitamin D drops 400 IU once a day.");
    const QString dateText = QStringLiteral("12/14/2026 10:15:30 AM");
    auto saveSheet = [&](const QString& adm) {
        core::db().call(QStringLiteral("STATION..sp_Nurse_Update_DischargeInstructions_MedicationsSheet"),
                        {adm, instructions, medications, QStringLiteral("N01"), QStringLiteral("N01"), QStringLiteral("DR. SALAZAR"),
                         QStringLiteral("1 week"), QStringLiteral("True"), 0});
    };
    auto savePlan = [&](const QString& adm) {
        core::db().call(QStringLiteral("Station..Save_Nurse_HomeCarePlan"),
                        {adm, QStringLiteral("SANTOS, BABY BOY REYES"), QStringLiteral("4 day(s)"), QStringLiteral("12/14/2026"),
                         QStringLiteral("Rest."), QStringLiteral("Breastfeed."), QStringLiteral("None."), QStringLiteral("Fever."),
                         QStringLiteral("None."), QStringLiteral("G00001"), QStringLiteral("SALAZAR, ROBERTO"), dateText,
                         QStringLiteral("MOTHER"), dateText, QStringLiteral("MOTHER"), QStringLiteral("REYES, MARIA"),
                         QStringLiteral("N01")});
    };

    // The sheet save's statements on the engine alone.
    Prepared begin(raw, "BEGIN IMMEDIATE");
    Prepared commit(raw, "COMMIT");
    Prepared stored(raw, "SELECT TransNum FROM STATION_tbNurseDischargeSheet WHERE IDNum = ?");
    Prepared draw(raw, "SELECT IFNULL(MAX(TransNum), 0) + 1 AS TransNum FROM STATION_tbNurseDischargeSheet");
    Prepared insertSheet(raw, "INSERT INTO STATION_tbNurseDischargeSheet (TransNum, IDNum, Instructions, Medications, PreparedBy,"
                              " UpdatedBy, CheckUpTo, CheckUpInOn, Changed, UpdatedDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, GETDATE())");
    auto engineSheet = [&](const QString& adm) {
        const QByteArray key = adm.toUtf8();
        begin.run();
        stored.text(1, key).run();
        const qint64 n = draw.run();
        insertSheet.integer(1, n).text(2, key).text(3, instructions.toUtf8()).text(4, medications.toUtf8()).text(5, "N01")
            .text(6, "N01").text(7, "DR. SALAZAR").text(8, "1 week").integer(9, 1).run();
        commit.run();
    };
    Prepared insertPlan(raw, "INSERT INTO STATION_tbNurseHomeCarePlan (IDNum, PatientName, Age, PlanDate, Activitylevel,"
                             " dietinstruction, treatment, whattoobserve, consideration, descriptionid, docname, docdate, receivedby,"
                             " receiveddate, guardianname, DischargeNurse, UserID, SavedDate)"
                             " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, GETDATE())"
                             " ON CONFLICT (IDNum) DO UPDATE SET PatientName = excluded.PatientName, Age = excluded.Age,"
                             " PlanDate = excluded.PlanDate, Activitylevel = excluded.Activitylevel,"
                             " dietinstruction = excluded.dietinstruction, treatment = excluded.treatment,"
                             " whattoobserve = excluded.whattoobserve, consideration = excluded.consideration,"
                             " descriptionid = excluded.descriptionid, docname = excluded.docname, docdate = excluded.docdate,"
                             " receivedby = excluded.receivedby, receiveddate = excluded.receiveddate,"
                             " guardianname = excluded.guardianname, DischargeNurse = excluded.DischargeNurse,"
                             " UserID = excluded.UserID, SavedDate = excluded.SavedDate");
    auto enginePlan = [&](const QString& adm) {
        insertPlan.text(1, adm.toUtf8()).text(2, "SANTOS, BABY BOY REYES").text(3, "4 day(s)").text(4, "2026-12-14 00:00:00")
            .text(5, "Rest.").text(6, "Breastfeed.").text(7, "None.").text(8, "Fever.").text(9, "None.").text(10, "G00001")
            .text(11, "SALAZAR, ROBERTO").text(12, "2026-12-14 10:15:30").text(13, "MOTHER").text(14, "2026-12-14 10:15:30")
            .text(15, "MOTHER").text(16, "REYES, MARIA").text(17, "N01").run();
    };

    discharge::frmDCRInstructionMedicationSheet window;
    window.show();
    discharge::frmSearchHCP search;
    search.txtSearchStr->setText(QStringLiteral("CO"));
    search.show();
    app.processEvents();

    struct Case {
        const char* what;
        double limitMs;
        std::function<void()> program;
        std::function<void()> engine; // empty: the program's statements, caught and run again
        bool paints = false;           // held to the time limit only; it ends painted (shown)
        std::function<int()> rows = {};
        QWidget* shows = nullptr; // the window whose change is painted after the path (shown)
    };
    const Case cases[] = {
        {"Window opened, sheet and plan read, drawn", 30,
         [&] {
             discharge::frmDCRInstructionMedicationSheet w;
             (void)w.grab();
         },
         {}, true},
        {"Sheet and plan read (the set-up)", 30, [&] { window.Form_Load(); }, {}, false,
         [&] { return window.txtDCRInstructions->toPlainText().isEmpty() || window.txtSearch->text().isEmpty() ? 0 : 1; }, &window},
        {"Template search by two letters", 20, [&] { search.Search_HomeCarePlan(); }, {}, false,
         [&] { return search.grdDispWindow->Rows() - 1; }, &search},
        {"Template search opened and drawn", 20,
         [&] {
             discharge::frmSearchHCP s;
             s.txtSearchStr->setText(QStringLiteral("CO"));
             s.Search_HomeCarePlan();
             (void)s.grab();
         },
         {}, true},
        {"Save a sheet (new, number drawn)", 20, [&] { saveSheet(freshKey()); }, [&] { engineSheet(freshKey()); }},
        {"Save a plan", 20, [&] { savePlan(freshKey()); }, [&] { enginePlan(freshKey()); }},
    };

    printPathsHead(o);
    bool ok = true;
    std::string searchStatement;
    for (const Case& c : cases) {
        const std::vector<std::string> statements = caught(raw, c.program);
        const std::vector<Caught> bound = caughtBound(raw, c.program);
        double program = 0, engine = 0, shown = -1;
        if (c.engine) {
            // A save: both sides in turn, each under admissions of its own.
            const InTurn t = inTurn(runs, c.program, c.engine);
            program = t.program;
            engine = t.floor;
        } else {
            program = medianMs(runs, c.program);
            Floor floor(raw);
            engine = medianMs(runs, [&] { floor.run(bound); });
        }
        if (c.paints)
            shown = program;
        else if (c.shows)
            shown = medianMs(runs, [&] {
                c.program();
                paintPending(c.shows);
            });
        const double ratio = engine > 0 ? program / engine : 0;
        const bool met = program < c.limitMs && (c.paints || ratio <= 2);
        char own[64];
        std::snprintf(own, sizeof own, c.paints ? "< %.0f ms (painting: time limit only)" : "< %.0f ms, <= 2x", c.limitMs);
        ok = printPath(o, c.what, program, engine, shown, alsoGeneral(own, program, engine).c_str(), met) && ok;
        std::printf("  %zu statements", statements.size());
        if (c.rows)
            std::printf(", %d rows", c.rows());
        std::printf("\n");
        for (const std::string& s : statements)
            if (searchStatement.empty() && s.find("tbHCPInterpretation") != std::string::npos
                && QByteArray::fromStdString(s).toLower().contains(" like "))
                searchStatement = s;
        if (show)
            for (const std::string& s : statements)
                std::printf("    %s\n", s.c_str());
    }

    std::printf("\nThe search statement's plan:\n");
    bool indexed = false;
    for (const std::string& line : planOf(raw, searchStatement)) {
        std::printf("  %s\n", line.c_str());
        indexed = indexed || line.find("USING INDEX STATION_ixHCPInterpretationSearch") != std::string::npos;
    }
    if (!indexed) {
        std::printf("  NOT through the station's index\n");
        ok = false;
    }
    std::printf("\nLoad average: %s\n%s\n", loadAverage().toUtf8().constData(), ok ? "All targets met." : "A target was NOT met.");
    return ok ? 0 : 2;
}
