// The census on a large hospital: how long the patient list takes to search
// and fill its grid, and to show it, against its fair floor (the same SQL on
// the engine alone, prepared once, values bound in their own types) and its
// Qt floor (the same list shown by a plain Qt window, bench/qtfloor.h).
//
//   bench_census [runs] [--admissions N] [--seed N]
//
// Generates N admissions (60 current at the station) and the master file,
// then times the station's census and two last-name searches, and shows the
// engine's plan for the last-name search.  Before each timed search another
// list is shown, as in a nurse's shift: a last-name search of a name drawn
// from the seed (and the searched names are drawn from it too).  A second
// hospital with 3 000 patients at the station shows what each row of a long
// list costs.

#include "components/inhouse.h"
#include "core/globals.h"
#include "hospitaldb/hospitaldb.h"
#include "hospitaldb/procedures_patients.h"
#include "patients/frmSearch.h"
#include "benchkit.h"
#include "qtfloor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace benchkit;

int main(int argc, char** argv)
{
    startLikeTheProgram();
    QApplication app(argc, argv);
    const Options o = options(argc, argv, 200);
    const int runs = o.runs;

    QTemporaryDir dir;
    auto conn = hospitaldb::open(dir.path());
    QElapsedTimer gen;
    gen.start();
    hospitaldb::generateLargeHospital(*conn, o.admissions, 60, o.masterPatients(), o.seed);
    std::printf("Generated hospital: %d admissions (60 at the station), %d patients in %.1f s\n", o.admissions,
                o.masterPatients(), gen.elapsed() / 1000.0);

    BenchUser user(*conn);
    if (!signInAtStation(*conn, user))
        return 1;

    auto* list = new patients::frmSearch;
    list->show();
    app.processEvents();

    Draw draw(o.seed);
    static const char* const names[] = {"SANTOS", "REYES", "CRUZ", "BAUTISTA", "OCAMPO", "GARCIA", "MENDOZA", "TORRES",
                                        "TOMAS", "ANDRADA", "CASTILLO", "FLORES", "VILLANUEVA", "RAMOS", "DE LEON", "AQUINO"};
    auto aName = [&] { return names[draw.below(16)]; };
    struct Case {
        const char* what;
        bool allPatients;
        std::string lastName;
    };
    struct Timing {
        int rows = 0;
        double window = 0, call = 0, engine = 0, shown = 0, qt = 0;
    };
    auto search = [&](bool allPatients, const std::string& lastName) {
        list->optSearchType[allPatients ? 1 : 0]->setChecked(true);
        list->txtSearch[0]->setText(QString::fromStdString(lastName));
        list->Search();
    };
    // The window's search, the procedure through the connection and the
    // engine alone, on the hospital the window is connected to.  Each timed
    // search follows another list shown (untimed).
    auto measure = [&](const Case& c, db::Connection& on, int times) {
        Timing t;
        std::string other;
        auto anotherList = [&] {
            do
                other = aName();
            while (other == c.lastName);
            search(false, other);
            runUntilIdle();
        };
        std::vector<double> window, shown;
        drawEveryCharacter();
        for (int i = 0; i <= times; ++i) {
            anotherList();
            QElapsedTimer clock;
            clock.start();
            search(c.allPatients, c.lastName);
            const double w = clock.nsecsElapsed() / 1e6;
            runUntilIdle();
            if (i > 0) {
                window.push_back(w);
                shown.push_back(clock.nsecsElapsed() / 1e6);
            }
        }
        std::sort(window.begin(), window.end());
        std::sort(shown.begin(), shown.end());
        t.window = window[window.size() / 2];
        t.shown = shown[shown.size() / 2];
        t.qt = qtFloorOfChanges(changesOf(list, 6, [&] { search(c.allPatients, c.lastName); }, anotherList), list->size(), times);
        t.rows = list->mshflexList->TextMatrix(1, 1).isEmpty() ? 0 : list->mshflexList->Rows() - 1;
        const QString lastName = QString::fromStdString(c.lastName);
        hospitaldb::NativeStatement st = hospitaldb::patientListStatement(
            c.allPatients ? QStringLiteral("A") : QStringLiteral("C"), lastName, {}, {}, db::ServerClock::now().date());
        st.sql = db::mapNative(st.sql).front().sql;
        t.call = medianMs(times, [&] {
            on.call(QStringLiteral("STATION..sp_Get_NUR_PatientList"),
                    {c.allPatients ? QStringLiteral("A") : QStringLiteral("C"), lastName, QString(), QString()});
        });
        int rows = 0;
        Floor floor(handleOf(on));
        // With the one file's table names (db::mapNative).
        t.engine = medianMs(times, [&] { rows = runRaw(floor, st.sql.toUtf8(), st.params); });
        std::printf("%-38s %5d %10.3f %10.3f %10.3f %10.3f %10.3f %6.2f %6.2f\n", c.what, t.rows, t.window, t.shown, t.qt, t.call,
                    t.engine, t.engine > 0 ? t.window / t.engine : 0, t.engine > 0 ? t.call / t.engine : 0);
        if (rows != t.rows)
            std::printf("  (the engine returned %d rows)\n", rows);
        return t;
    };
    const std::string searched = aName();
    const std::string current = std::string("Last name \"") + searched + "\" (NICU Patients)";
    const std::string all = std::string("Last name \"") + searched + "\" (All Patients)";
    const Case cases[] = {
        {"Census (NICU Patients)", false, ""},
        {current.c_str(), false, searched},
        {all.c_str(), true, searched},
    };
    std::printf("\nMedians of %d runs.  list: the window's search, statement and grid fill; shown: the same\n"
                "and the event loop run until idle; Qt floor: the same list shown by a plain Qt window;\n"
                "proc.: the stored procedure through the connection; engine: the same SQL on SQLite alone,\n"
                "prepared once, every column of every row read; ratios to the engine.\n",
                runs);
    std::printf("\n%-38s %5s %10s %10s %10s %10s %10s %6s %6s\n", "search", "rows", "list ms", "shown ms", "Qt fl. ms",
                "proc. ms", "engine ms", "list", "proc.");
    bool ok = true;
    Timing census;
    for (const Case& c : cases) {
        const Timing t = measure(c, *conn, runs);
        if (c.lastName.empty() && !c.allPatients)
            census = t;
    }
    printPathsHead(o);
    ok &= printPath(o, "Census (NICU Patients), 60 rows", census.window, census.engine, census.shown,
                    "shown <= 1.5x floors",
                    shownMet(census.shown, census.engine, census.qt, false), census.qt);

    // A long list: 3 000 patients at the station.
    {
        QTemporaryDir bigDir;
        auto big = hospitaldb::open(bigDir.path());
        gen.restart();
        const int long_ = std::min(3000, o.admissions);
        hospitaldb::generateLargeHospital(*big, o.admissions, long_, o.masterPatients(), o.seed);
        std::printf("\nSecond hospital: %d admissions (%d at the station), %d patients in %.1f s\n", o.admissions, long_,
                    o.masterPatients(), gen.elapsed() / 1000.0);
        BenchUser bigUser(*big);
        core::setCurrentUser(&bigUser);
        components::PatientSearch->InitConnection(big.get(), QString());
        const Timing t = measure({"Census of the long list (NICU Patients)", false, ""}, *big, std::max(5, runs / 10));
        if (t.rows > 0)
            std::printf("  per row: list %.2f us, procedure %.2f us, engine %.2f us\n", 1000 * t.window / t.rows,
                        1000 * t.call / t.rows, 1000 * t.engine / t.rows);
        core::setCurrentUser(&user);
        components::PatientSearch->InitConnection(conn.get(), QString());
    }

    for (const char* mode : {"C", "A"}) {
        const hospitaldb::NativeStatement st = hospitaldb::patientListStatement(
            QString::fromLatin1(mode), QString::fromStdString(searched), {}, {}, db::ServerClock::now().date());
        std::printf("\nEXPLAIN QUERY PLAN of the last-name search ('%s', %s):\n", mode, searched.c_str());
        db::Recordset plan = conn->native(QStringLiteral("EXPLAIN QUERY PLAN ") + st.sql, st.params);
        bool masterScanned = false;
        for (; !plan.eof(); plan.moveNext()) {
            const QString d = plan.text(QStringLiteral("detail"));
            std::printf("  %s\n", d.toUtf8().constData());
            if (d.startsWith(QLatin1String("SCAN m")) || d.startsWith(QLatin1String("SCAN p")))
                masterScanned = true;
        }
        std::printf("  full scan of the master file or the admissions: %s\n", masterScanned ? "YES" : "no");
        ok = ok && !masterScanned;
    }

    delete list;
    components::PatientSearch.reset();
    core::setCurrentUser(nullptr);
    return ok ? 0 : 2;
}
