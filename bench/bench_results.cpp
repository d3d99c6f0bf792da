// The chart's results tab on a large hospital: the x-ray list as the tab
// opens, the first showing of the ultrasound, CT and heart-station lists, the
// laboratory list with its colours and its layout by date, and a radiology
// View up to its report opened, each against its budget, its statements
// against the very statements it runs executed by the engine on its own;
// each list is timed in its tab on screen until shown (the event loop run
// until idle).
//
//   bench_results [runs] [--admissions N] [--seed N] [--show]
//
// Generates the hospital (10 000 admissions by default, 60 current at the
// station), then on each of three babies of the station drawn from the seed
// 200 x-ray, 100 ultrasound and 100 CT results, 3 000 laboratory results over
// 60 days in eight sections and 200 heart-station results; the lists are
// read for another of them each time, and the View for another x-ray.
// --show prints the caught statements.

#include "chart/frmFinal.h"
#include "chart/results/heartpage.h"
#include "chart/results/labpage.h"
#include "chart/results/radiologypages.h"
#include "components/inhouse.h"
#include "core/globals.h"
#include "core/reports.h"
#include "hospitaldb/hospitaldb.h"
#include "hospitaldb/procedures_results.h"
#include "platform/flexgrid.h"

#include "benchkit.h"
#include "shown.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace benchkit;
using chart::ResultsTab;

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
    // Three babies of the station, drawn from the seed.
    Draw draw(o.seed);
    const std::vector<QString> babies = stationAdmissions(draw, o, 3, 60);
    const QString baby = babies.front();
    hospitaldb::generateLargeHospital(*conn, o.admissions, 60, o.masterPatients(), o.seed);
    conn->nativeExecute(QStringLiteral("INSERT OR IGNORE INTO BUILD_FILE.tbCoDoctor VALUES ('R01', 'VILLARREAL', 'ANTONIO',"
                                       " 'CRUZ', 'RADIOLOGY', 'A'), ('D005', 'DOMINGO', 'RAFAEL', 'SISON', 'CARDIOLOGY', 'A')"));
    for (const char* s : {"CHE|BLOOD CHEMISTRY", "HEM|HEMATOLOGY", "SER|SEROLOGY", "HPT|HISTOPATHOLOGY", "MIC|MICBIOLOGY",
                          "BB|BLOOD BANK", "VIR|VIROLOGY", "CM|CLINICAL MICROSCOPY"})
        conn->nativeExecute(QStringLiteral("INSERT OR IGNORE INTO BUILD_FILE.tbCoLabSection VALUES (?, ?)"),
                            {QString::fromLatin1(s).section('|', 0, 0), QString::fromLatin1(s).section('|', 1)});
    for (const QString& b : babies)
        hospitaldb::generateLargeResultRows(*conn, b, 200, 100, 100, 3000, 60, 200);
    std::printf("Generated hospital: %d admissions (60 at the station), %d patients; on admission %s 200 x-ray,\n"
                "100 ultrasound, 100 CT results, 3000 laboratory results over 60 days in 8 sections, 200 heart-station\n"
                "results (and as many on %s and %s), in %.1f s; load average %s\n",
                o.admissions, o.masterPatients(), baby.toUtf8().constData(), qPrintable(babies[1]), qPrintable(babies[2]), gen.elapsed() / 1000.0,
                loadAverage().toUtf8().constData());

    BenchUser user(*conn);
    sqlite3* raw = signInAtStation(*conn, user);
    if (!raw)
        return 1;
    components::ActResults = std::make_unique<components::clsResults>(QStringLiteral("ActResults"), QString());
    components::LabResultViewer = std::make_unique<components::Labresultviewer>();
    core::HospitalSettings.IsNursePrint = true;

    auto* chart = new chart::frmFinal;
    chart->show();
    chart->txtPno->setText(conn->query(QStringLiteral("Select HospNum From PATIENT_DATA..tbPatient Where IDNum = ?"), {baby})
                               .text(QStringLiteral("HospNum")));
    chart->txtId->setText(baby);
    chart->Load_PatientHeader();
    chart->resize(1280, 900);
    app.processEvents();
    auto radiology = [&](ResultsTab t) { return qobject_cast<chart::results::RadiologyResultsPage*>(chart->pageOn(t)); };
    auto* xray = radiology(ResultsTab::Xray);
    auto* ultra = radiology(ResultsTab::Ultrasound);
    auto* ct = radiology(ResultsTab::CTScan);
    auto* lab = qobject_cast<chart::results::LabResultsPage*>(chart->pageOn(ResultsTab::Laboratory));
    auto* heart = qobject_cast<chart::results::HeartStationPage*>(chart->pageOn(ResultsTab::HeartStation));
    if (!xray || !ultra || !ct || !lab || !heart) {
        std::fprintf(stderr, "a results page is missing from the chart\n");
        return 1;
    }
    std::vector<QString> hosps;
    for (const QString& b : babies)
        hosps.push_back(conn->query(QStringLiteral("Select HospNum From PATIENT_DATA..tbPatient Where IDNum = ?"), {b})
                            .text(QStringLiteral("HospNum")));
    size_t nextBaby = 0;
    // Another baby's number in the chart: what the lists are read for.
    auto anotherBaby = [&] {
        nextBaby = (nextBaby + 1) % babies.size();
        chart->txtPno->setText(hosps[nextBaby]);
        chart->txtId->setText(babies[nextBaby]);
    };
    xray->Get_Results();
    // The View of another x-ray each time.
    std::vector<chart::results::RadiologyPrint> views;
    for (int row : draw.distinct(8, xray->grid->Rows() - 1)) {
        xray->grid->setCurrentCell(1 + row, 1);
        xray->Grid_Click();
        views.push_back(xray->viewPrint());
    }
    size_t nextView = 0;

    struct Case {
        const char* what;
        double limit;
        const char* table; // the list statement's table, for its plan
        std::function<void()> run;
        std::function<int()> shown;
    };
    const Case cases[] = {
        {"Results tab opened (x-ray list)", 30, "tbXRResult", [&] { xray->Get_Results(); }, [&] { return xray->grid->Rows() - 1; }},
        {"Ultrasound list, first showing", 30, "tbUlResult", [&] { ultra->Get_Results(); }, [&] { return ultra->grid->Rows() - 1; }},
        {"CT list, first showing", 30, "tbCTResult", [&] { ct->Get_Results(); }, [&] { return ct->grid->Rows() - 1; }},
        {"Heart-station list, first showing", 30, "tbNurseDeptResult", [&] { heart->Get_HeartResults(); },
         [&] { return heart->mshflexHeart->Rows() - 1; }},
        {"Laboratory list, colours, by date", 100, "tbLabResult", [&] { lab->Get_LabResults(); },
         [&] { return lab->mshflexLab->Rows() - 1; }},
        {"Radiology View up to its report", 20, nullptr,
         [&] {
             chart::results::Open_RadiologyResult(*conn, views[nextView++ % views.size()]);
             core::CurrentReport.reset();
         },
         [&] { return 1; }},
    };

    struct Figures {
        double program = 0, floor = 0, shown = -1, sql = -1;
        int rows = 0;
        size_t statements = 0;
    };
    std::vector<Figures> figures;
    bool ok = true;
    std::vector<std::pair<const char*, std::string>> plans;
    std::vector<std::vector<Caught>> caughtOf;
    for (const Case& c : cases) {
        Figures f;
        const bool list = c.table != nullptr;
        std::vector<std::vector<Caught>> sql;
        for (size_t k = 0; k < babies.size(); ++k) {
            if (list)
                anotherBaby();
            sql.push_back(caughtBound(raw, c.run));
        }
        const std::vector<Caught>& statements = sql.front();
        f.program = medianMs(runs, [&] {
            if (list)
                anotherBaby();
            c.run();
        });
        f.sql = statementsMs(raw, runs, [&] {
            if (list)
                anotherBaby();
            c.run();
        });
        f.rows = c.shown();
        Floor floor(raw);
        size_t turn = 0;
        f.floor = medianMs(runs, [&] {
            floor.run(sql[turn]);
            turn = (turn + 1) % sql.size();
        });
        f.statements = statements.size();
        figures.push_back(f);
        if (c.table)
            for (const Caught& s : statements)
                if (QByteArray::fromStdString(s.sql.substr(0, 6)).toUpper() == "SELECT" && s.sql.find(c.table) != std::string::npos) {
                    plans.emplace_back(c.what, s.sql);
                    break;
                }
        caughtOf.push_back(statements);
    }

    // A list's shown time: the list on screen in its tab, read for another
    // baby, until the event loop is idle.
    const struct {
        const char* what;
        ResultsTab tab;
        ui::FlexGrid* grid;
        std::function<void()> load;
        size_t caseAt;
    } drawn[] = {
        {"X-ray list", ResultsTab::Xray, xray->grid, [&] { xray->Get_Results(); }, 0},
        {"Ultrasound list", ResultsTab::Ultrasound, ultra->grid, [&] { ultra->Get_Results(); }, 1},
        {"CT list", ResultsTab::CTScan, ct->grid, [&] { ct->Get_Results(); }, 2},
        {"Heart-station list", ResultsTab::HeartStation, heart->mshflexHeart, [&] { heart->Get_HeartResults(); }, 3},
        {"Laboratory list", ResultsTab::Laboratory, lab->mshflexLab, [&] { lab->Get_LabResults(); }, 4},
    };
    chart->tabSSTab1->blockSignals(true);
    chart->tabSSTab1->setCurrentIndex(int(chart::Tab::ViewResults));
    chart->tabSSTab1->blockSignals(false);
    std::vector<std::string> drawnLines;
    for (const auto& d : drawn) {
        chart->tabSSTab2->blockSignals(true);
        chart->tabSSTab2->setCurrentIndex(int(d.tab));
        chart->tabSSTab2->blockSignals(false);
        runUntilIdle();
        const ShownFigures sf = measureShown(raw, chart, runs, d.load, anotherBaby, static_cast<int>(babies.size()));
        figures[d.caseAt].shown = sf.shown;
        char line[200];
        std::snprintf(line, sizeof line, "  %-34s shown %8.3f ms, %d widgets painted (%dx%d px)", d.what, sf.shown, sf.painted,
                      d.grid->width(), d.grid->height());
        drawnLines.emplace_back(line);
    }

    printHead(o);
    for (size_t i = 0; i < figures.size(); ++i) {
        const Case& c = cases[i];
        const Figures& f = figures[i];
        // A path not timed on screen (the View up to its report) is held to
        // the budget by its work.
        ok = printFigure(c.what, Budget::Window, f.shown >= 0 ? f.shown : f.program, f.sql, f.floor) && ok;
        std::printf("  %zu statements, %d rows\n", f.statements, f.rows);
        if (show)
            for (const Caught& s : caughtOf[i])
                std::printf("    %s\n", s.sql.c_str());
    }
    std::printf("  a list's shown time is the list read for another baby in its tab, until the event loop is idle\n");
    std::printf("\nThe lists shown:\n");
    for (const std::string& l : drawnLines)
        std::printf("%s\n", l.c_str());

    for (const auto& [what, sql] : plans) {
        std::printf("\nEXPLAIN QUERY PLAN, %s:\n", what);
        bool scanned = sql.empty();
        for (const std::string& line : planOf(raw, sql)) {
            std::printf("  %s\n", line.c_str());
            if (line.rfind("SCAN", 0) == 0 && line.find("USING") == std::string::npos)
                scanned = true;
        }
        std::printf("  read through an index: %s\n", scanned ? "NO" : "yes");
        ok = ok && !scanned;
    }
    std::printf("\nload average at the end: %s\n", loadAverage().toUtf8().constData());

    delete chart;
    components::ActResults.reset();
    components::LabResultViewer.reset();
    components::ActRequest.reset();
    components::PatientSearch.reset();
    core::setCurrentUser(nullptr);
    return ok ? 0 : 2;
}
