// Exam requests on large catalogues: filling the chart's eleven exam lists
// when it opens, and ticking one laboratory exam (gate, status checks,
// profile look-up, price and order line), each against the same SQL run on
// the engine alone.
//
//   bench_orders [runs] [--admissions N] [--show]
//
// --show prints the statements of the fill and the engine's plan of each.
//
// The demo hospital (beside N generated admissions, 10 000 by default) with 3 000 more laboratory exams, 800 x-ray, 400
// ultrasound and 1 000 exams of the seven pick-list departments.

#include "chart/frmFinal.h"
#include "chart/orders/orderwindows.h"
#include "chart/orders/sendrequests.h"
#include "components/inhouse.h"
#include "components/wardactivity.h"
#include "core/globals.h"
#include "core/shared.h"
#include "hospitaldb/hospitaldb.h"
#include "hospitaldb/procedures_orders.h"
#include "platform/checklist.h"
#include "platform/db/dialect.h"
#include "requests/picklists.h"

#include "benchkit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <vector>

using namespace benchkit;

int main(int argc, char** argv)
{
    startLikeTheProgram();
    QApplication app(argc, argv);
    const Options o = options(argc, argv, 50);
    const int runs = o.runs;

    QTemporaryDir dir;
    auto conn = hospitaldb::open(dir.path());
    hospitaldb::loadDemoData(*conn, {});
    // The rest of the hospital at the size given.
    hospitaldb::generateLargeHospital(*conn, o.admissions, 60, o.masterPatients());
    QElapsedTimer gen;
    gen.start();
    hospitaldb::generateLargeOrders(*conn, 3000, 800, 400, 1000);
    const double generated = gen.elapsed() / 1000.0;
    auto count = [&](const char* sql) { return conn->native(QLatin1String(sql)).integer(QStringLiteral("n")); };
    std::printf("Hospital: the demo and %d generated admissions\n", o.admissions);
    std::printf("Catalogues: %d laboratory, %d x-ray, %d ultrasound, %d exams of the pick-list departments (%.1f s)\n",
                count("SELECT COUNT(*) AS n FROM BUILD_FILE.tbCoLabExam"), count("SELECT COUNT(*) AS n FROM BUILD_FILE.tbCoXrayExam"),
                count("SELECT COUNT(*) AS n FROM BUILD_FILE.tbCoultraExam"),
                count("SELECT COUNT(*) AS n FROM BUILD_FILE.tbCoOtherRevenue WHERE OtherSectionID IN ('PT','CT','PA','AU','HS','NU','NE')"),
                generated);

    BenchUser user(*conn);
    sqlite3* raw = signInAtStation(*conn, user);
    chart::orderWindows().pickList = requests::pickList;
    if (!raw)
        return 1;

    auto* c = new chart::frmFinal;
    c->txtId->setText(QStringLiteral("2611001"));
    c->txtPno->setText(QStringLiteral("100231"));
    c->Load_PatientHeader();
    chart::SendRequestsPage* page = chart::SendRequestsPage::of(*c);
    c->show();
    app.processEvents();

    std::printf("\nMedians of %d runs, load average %s.  program: through the chart; engine: the same SQL on SQLite alone.\n",
                runs, loadAverage().toUtf8().constData());
    std::printf("\n%-44s %10s %10s %6s\n", "", "program ms", "engine ms", "ratio");

    // ---- Filling the eleven lists ----
    const AgainstEngine fillT = againstEngine(raw, runs, [&] { page->Form_Initialize(); });
    const double fill = fillT.program, fillEngine = fillT.engine;
    int lines = 0;
    for (ui::CheckList* l : {page->lstListLaboratory, page->lstListXray, page->lstListUltra, page->lstListOthers})
        lines += l->ListCount();
    for (const char* n : {"lstListPT", "lstListCT", "lstListRTS", "lstListAudio", "lstListHS", "lstListNuclear", "lstListNeuro"})
        lines += requests::pickList(QLatin1String(n))->ListCount();
    std::printf("%-44s %10.3f %10.3f %6.2f\n", "fill the exam lists (Form_Initialize)", fill, fillEngine, fill / fillEngine);
    std::printf("  %d lines in the lists; targets: under 100 ms and ratio <= 1.5: %s\n", lines,
                fill < 100 && fill <= 1.5 * fillEngine ? "met" : "NOT MET");
    if (o.show)
        for (const Caught& s : caughtBound(raw, [&] { page->Form_Initialize(); })) {
            std::printf("    %s\n", s.expanded.c_str());
            for (const std::string& p : planOf(raw, s.sql))
                std::printf("      %s\n", p.c_str());
        }

    // ---- Ticking one laboratory exam ----
    ui::CheckList* lab = page->lstListLaboratory;
    int line = -1;
    for (int i = 0; i < lab->ListCount(); ++i)
        if (lab->List(i).endsWith(QLatin1String(" CRP")))
            line = i;
    auto tick = [&] {
        lab->clickLine(line);                    // tick: gate, checks, profile, price, line
        if (page->orders().isEmpty()) {
            std::fprintf(stderr, "the tick wrote no line\n");
            std::exit(1);
        }
        lab->clickLine(line);                    // untick: the line is taken off again
    };
    const AgainstEngine tickT = againstEngine(raw, runs, tick);
    std::printf("%-44s %10.3f %10.3f %6.2f\n", "tick and untick one laboratory exam", tickT.program, tickT.engine, tickT.ratio());
    std::printf("  %d statements; target: under 10 ms and ratio <= 2: %s\n", static_cast<int>(tickT.statements),
                tickT.program < 10 && tickT.ratio() <= 2 ? "met" : "NOT MET");

    delete c;
    requests::unloadPickLists(true);
    components::PatientSearch.reset();
    core::setCurrentUser(nullptr);
    return 0;
}
