// Exam requests on large catalogues: filling the chart's eleven exam lists
// when it opens, and ticking one laboratory exam (gate, status checks,
// profile look-up, price and order line), each as the nurse sees it in the
// chart on screen (the event loop run until idle) against its budget, its
// statements against the same SQL run on the engine alone.
//
//   bench_orders [runs] [--admissions N] [--seed N] [--show]
//
// --show prints the statements of the fill and the engine's plan of each.
// The lists are filled for another baby every time and the exams ticked are
// taken in turn, both drawn from the seed.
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
#include "shown.h"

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
    // The demo hospital, then the rest at the size given.
    auto conn = generatedHospital(dir.path(), o, 60, hospitaldb::DemoOptions{});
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

    Draw draw(o.seed);
    std::vector<std::pair<QString, QString>> babies; // admission, patient
    for (const QString& id : stationAdmissions(draw, o, 6, 60)) {
        babies.emplace_back(id, conn->native(QStringLiteral("SELECT HospNum FROM PATIENT_DATA.tbPatient WHERE IDNum = ?"), {id})
                                    .text(QStringLiteral("HospNum")));
    }
    size_t nextBaby = 0;
    auto* c = new chart::frmFinal;
    auto anotherBaby = [&] {
        c->txtId->setText(babies[nextBaby].first);
        c->txtPno->setText(babies[nextBaby].second);
        c->Load_PatientHeader();
        nextBaby = (nextBaby + 1) % babies.size();
    };
    anotherBaby();
    chart::SendRequestsPage* page = chart::SendRequestsPage::of(*c);
    c->show();
    runUntilIdle();

    printHead(o);
    bool ok = true;

    // ---- Filling the eleven lists, for another baby each time ----
    const ShownFigures fillT = measureShown(raw, c, runs, [&] { page->Form_Initialize(); }, anotherBaby, 6);
    int lines = 0;
    for (ui::CheckList* l : {page->lstListLaboratory, page->lstListXray, page->lstListUltra, page->lstListOthers})
        lines += l->ListCount();
    for (const char* n : {"lstListPT", "lstListCT", "lstListRTS", "lstListAudio", "lstListHS", "lstListNuclear", "lstListNeuro"})
        lines += requests::pickList(QLatin1String(n))->ListCount();
    ok = printFigure("fill the exam lists (Form_Initialize)", Budget::Window, fillT.shown, fillT.sql, fillT.floor) && ok;
    std::printf("  %d lines in the lists, %zu statements, %d widgets painted\n", lines, fillT.statements, fillT.painted);
    if (o.show)
        for (const Caught& s : caughtBound(raw, [&] { page->Form_Initialize(); })) {
            std::printf("    %s\n", s.expanded.c_str());
            for (const std::string& p : planOf(raw, s.sql))
                std::printf("      %s\n", p.c_str());
        }

    // ---- Ticking one laboratory exam: the exams in turn ----
    ui::CheckList* lab = page->lstListLaboratory;
    // Generated assays that are not profiles (every fiftieth is one).
    std::vector<int> assays;
    for (int i = 0; i < lab->ListCount(); ++i) {
        const QString text = lab->List(i);
        const int at = text.indexOf(QLatin1String(" ASSAY "), 0, Qt::CaseInsensitive);
        if (at >= 0 && text.mid(at + 7).section(QLatin1Char(' '), 0, 0).toInt() % 50 != 0)
            assays.push_back(i);
    }
    if (assays.empty()) {
        std::fprintf(stderr, "no generated assay in the laboratory list\n");
        return 1;
    }
    std::vector<int> ticked;
    for (int k : draw.distinct(16, static_cast<int>(assays.size())))
        ticked.push_back(assays[static_cast<size_t>(k)]);
    size_t nextTick = 0;
    int line = -1;
    // Before each tick the exam ticked last is unticked (its line taken off
    // again) and the next exam is chosen and brought into sight, untimed:
    // the nurse ticks a line she sees.
    auto nextExam = [&] {
        if (line >= 0)
            lab->clickLine(line);
        line = ticked[nextTick++ % ticked.size()];
        lab->scrollTo(lab->model()->index(line, 0));
    };
    auto tick = [&] {
        lab->clickLine(line); // gate, checks, profile, price, line
        if (page->orders().isEmpty()) {
            std::fprintf(stderr, "the tick wrote no line for %s\n", qPrintable(lab->List(line)));
            std::exit(1);
        }
    };
    const ShownFigures tickT = measureShown(raw, c, runs, tick, nextExam);
    ok = printFigure("tick one laboratory exam", Budget::Key, tickT.shown, tickT.sql, tickT.floor) && ok;
    std::printf("  %zu statements, %d widgets painted\n", tickT.statements, tickT.painted);

    delete c;
    requests::unloadPickLists(true);
    components::PatientSearch.reset();
    core::setCurrentUser(nullptr);
    return ok ? 0 : 2;
}
