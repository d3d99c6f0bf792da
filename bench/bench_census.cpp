// The census on a large hospital: how long the patient list takes to search
// and fill its grid and show it, against its budget, and its statements
// against their fair floor (the same SQL on the engine alone, prepared once,
// values bound in their own types).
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
#include "shown.h"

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
        ShownFigures shown;
        double call = 0;
    };
    auto search = [&](bool allPatients, const std::string& lastName) {
        list->optSearchType[allPatients ? 1 : 0]->setChecked(true);
        list->txtSearch[0]->setText(QString::fromStdString(lastName));
        list->Search();
    };
    bool ok = true;
    // The window's search shown, its statements and their floor, and the
    // procedure through the connection, on the hospital the window is
    // connected to.  Each timed search follows another list shown (untimed).
    auto measure = [&](const Case& c, db::Connection& on, int times) {
        Timing t;
        std::string other;
        auto anotherList = [&] {
            do
                other = aName();
            while (other == c.lastName);
            search(false, other);
        };
        t.shown = measureShown(handleOf(on), list, times, [&] { search(c.allPatients, c.lastName); }, anotherList, 6);
        t.rows = list->mshflexList->TextMatrix(1, 1).isEmpty() ? 0 : list->mshflexList->Rows() - 1;
        const QString lastName = QString::fromStdString(c.lastName);
        t.call = medianMs(times, [&] {
            on.call(QStringLiteral("STATION..sp_Get_NUR_PatientList"),
                    {c.allPatients ? QStringLiteral("A") : QStringLiteral("C"), lastName, QString(), QString()});
        });
        char what[120];
        std::snprintf(what, sizeof what, "%s, %d rows", c.what, t.rows);
        ok = printFigure(what, Budget::Window, t.shown.shown, t.shown.sql, t.shown.floor) && ok;
        std::printf("  the procedure alone through the connection: %.3f ms\n", t.call);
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
    printHead(o);
    for (const Case& c : cases)
        measure(c, *conn, runs);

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
            std::printf("  per row: shown %.2f us, statements %.2f us, floor %.2f us\n", 1000 * t.shown.shown / t.rows,
                        1000 * t.shown.sql / t.rows, 1000 * t.shown.floor / t.rows);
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
