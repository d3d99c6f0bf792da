// The chart as the nurse meets it on a large hospital: a new chart window
// opened and shown, another baby loaded into the open chart and shown, the
// header load (and the same shown), the request-status lists loaded and
// shown, and the admission look-ups of the chart's buttons, each beside its
// fair floor (the same statements on the engine alone, prepared once, values
// bound in their own types) and, where the nurse sees it, its Qt floor (the
// same texts shown by a plain Qt window, bench/qtfloor.h).
//
//   bench_chart [runs] [--admissions N] [--seed N] [--show]
//
// Generates N admissions (60 current at the station), the master file, 20
// request lines per admission and exam catalogues of 5 200 exams.  Six of the
// babies at the station, drawn from the seed, each get a history (another
// diagnosis for each) and 400 to 800 more request lines, so that their
// request lists are long; the paths take them in turn, so that each load is
// one for another patient.  Shown: the path and the event loop run until it
// is idle (the window exposed and activated, whatever the load changed
// painted); a whole-window grab after it, which paints every widget once
// more, is printed beside it for comparison.  A path is judged on its shown
// time against its fair floor plus its Qt floor.  --show prints the
// statements of a header load.

#include "app/windows.h"
#include "chart/admissionflags.h"
#include "chart/frmFinal.h"
#include "components/inhouse.h"
#include "components/wardactivity.h"
#include "core/globals.h"
#include "core/shared.h"
#include "hospitaldb/hospitaldb.h"
#include "hospitaldb/procedures.h"
#include "hospitaldb/procedures_orders.h"
#include "patients/chart.h"
#include "patients/frmSearch.h"
#include "platform/flexgrid.h"

#include "benchkit.h"
#include "qtfloor.h"
#include "shown.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <string>
#include <vector>

using namespace benchkit;

namespace {

// Lets the chart's one-shot header load run, as the event loop does.
void settle(chart::frmFinal* c)
{
    while (c->Timer1->isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

} // namespace

int main(int argc, char** argv)
{
    startLikeTheProgram();
    QApplication app(argc, argv);
    const Options o = options(argc, argv, 200);
    Draw draw(o.seed);

    QTemporaryDir dir;
    auto conn = hospitaldb::open(dir.path());
    QElapsedTimer gen;
    gen.start();
    hospitaldb::generateLargeHospital(*conn, o.admissions, 60, o.masterPatients(), o.seed);
    hospitaldb::generateLargeChartRows(*conn, 20);
    // Exam catalogues of a large hospital: the chart fills its exam lists
    // from them when it opens.
    hospitaldb::generateLargeOrders(*conn, 3000, 800, 400, 1000);
    // Six babies at the station (the last admissions are the current ones),
    // drawn from the seed, each with a long request list and a history of
    // his own.
    const int K = 6;
    std::vector<QString> babies;
    for (int at : draw.distinct(K, 60))
        babies.push_back(QStringLiteral("9%1").arg(o.admissions - 1 - at, 6, 10, QLatin1Char('0')));
    static const char* const diagnoses[] = {"Prematurity, 32 weeks; respiratory distress syndrome",
                                            "Neonatal sepsis, early onset",
                                            "Hyperbilirubinemia of prematurity",
                                            "Transient tachypnea of the newborn",
                                            "Meconium aspiration syndrome",
                                            "Hypoglycemia of the infant of a diabetic mother",
                                            "Congenital pneumonia",
                                            "Very low birth weight, 1 200 grams; apnea of prematurity"};
    for (int i = 0; i < K; ++i) {
        conn->nativeExecute(QStringLiteral(
                                "WITH RECURSIVE k(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM k WHERE i < ?)"
                                " INSERT INTO STATION.tbNurseCommunicationFile (Requestnum, HospNum, IDNum, PatientType, ItemID,"
                                " Quantity, RequestDate, RevenueID, UserID, Description, StationID, RecordStatus, ProcessBy,"
                                " ProcessDate, ResultDate, ResultBy)"
                                " SELECT 'B' || (1000000 + ? * 1000 + k.i), p.HospNum, p.IDNum, 'I', 'EX' || ((k.i + ?) % 40), 1,"
                                " datetime(p.AdmDate, '+' || k.i || ' minutes'), 'LB', 'N01', 'EXAMINATION ' || ((k.i + ?) % 40), 'NIC',"
                                " CASE WHEN k.i % 10 = ? THEN NULL ELSE 'X' END, 'N02', datetime(p.AdmDate, '+1 days'),"
                                " CASE WHEN k.i % 3 = 0 THEN datetime(p.AdmDate, '+2 days') END, 'N01'"
                                " FROM PATIENT_DATA.tbPatient p CROSS JOIN k WHERE p.IDNum = ?"),
                            {399 + draw.below(401), i, draw.below(40), draw.below(40), draw.below(10), babies[static_cast<size_t>(i)]});
        const QString diagnosis = QString::fromUtf8(diagnoses[draw.below(8)]);
        conn->nativeExecute(QStringLiteral("INSERT OR REPLACE INTO PATIENT_DATA.tbPatientHistory (IDNum, ADMDiagnosis,"
                                           " ChiefComplaint, AdmittingImpression, Height, Weight) VALUES (?, ?, ?, ?, ?, ?)"),
                            {babies[static_cast<size_t>(i)], diagnosis, QStringLiteral("Referred from the delivery room"), diagnosis,
                             QString::number(40 + draw.below(12)), QString::number(1.2 + draw.below(250) / 100.0, 'f', 2)});
    }
    std::printf("Generated hospital: %d admissions (60 at the station), %d patients, 20 request lines per admission,"
                " 5 200 exams in the catalogues in %.1f s\n",
                o.admissions, o.masterPatients(), gen.elapsed() / 1000.0);

    BenchUser user(*conn);
    sqlite3* raw = signInAtStation(*conn, user);
    if (!raw)
        return 1;
    app::connectChart();

    std::vector<QString> hosp;
    for (const QString& baby : babies)
        hosp.push_back(conn->query(QStringLiteral("Select HospNum From PATIENT_DATA..tbPatient Where IDNum = ?"), {baby})
                           .text(QStringLiteral("HospNum")));
    Floor floor(raw);
    bool ok = true;
    size_t next = 0;
    auto advance = [&] { next = (next + 1) % babies.size(); };
    // The statements of `path` for each baby in turn, and their floor.
    auto floorInTurn = [&](int runs, const std::function<void()>& path, bool counted = false) {
        std::vector<std::vector<Caught>> sql;
        for (size_t i = 0; i < babies.size(); ++i)
            sql.push_back(caughtBound(raw, path));
        size_t turn = 0;
        return medianMs(runs, [&] {
            if (counted)
                CALLGRIND_TOGGLE_COLLECT;
            floor.run(sql[turn]);
            if (counted)
                CALLGRIND_TOGGLE_COLLECT;
            turn = (turn + 1) % sql.size();
        });
    };

    // ---- A new chart window, shown -------------------------------------------------
    int unpainted = 0; // paths timed without a paint: the figure would be wrong
    auto openNew = [&] {
        auto* c = qobject_cast<chart::frmFinal*>(patients::openChart(hosp[next], babies[next], 0));
        PaintsOf painted(c);
        settle(c);
        runUntilIdle();
        unpainted += painted.paints() == 0;
        advance();
        return c;
    };
    // Before a nurse can open a chart the program has shown her the census,
    // and it stays open behind the chart: the first chart window is timed
    // after it, as she meets it.
    auto* census = new patients::frmSearch;
    census->show();
    runUntilIdle();
    QElapsedTimer first;
    first.start();
    delete openNew();
    const double firstOpen = first.nsecsElapsed() / 1e6;
    // Each opening takes tens of ms and swings with the machine: enough of
    // them for a steady median.
    const int openRuns = std::max(15, o.runs / 4);
    std::vector<double> opens;
    std::vector<ShownWindow> opened;
    QSize chartSize;
    drawEveryCharacter();
    for (int i = 0; i < openRuns; ++i) {
        QElapsedTimer t;
        t.start();
        CALLGRIND_TOGGLE_COLLECT;
        chart::frmFinal* c = openNew();
        CALLGRIND_TOGGLE_COLLECT;
        opens.push_back(t.nsecsElapsed() / 1e6);
        if (opened.size() < babies.size()) {
            opened.push_back(whatIsShown(c));
            chartSize = c->size();
        }
        delete c;
    }
    CALLGRIND_DUMP_STATS_AT("program shown");
    std::sort(opens.begin(), opens.end());
    const double openShown = opens[opens.size() / 2];
    std::vector<double> grabbed;
    for (int i = 0; i < openRuns; ++i) {
        QElapsedTimer t;
        t.start();
        chart::frmFinal* c = openNew();
        (void)c->grab();
        grabbed.push_back(t.nsecsElapsed() / 1e6);
        delete c;
    }
    std::sort(grabbed.begin(), grabbed.end());
    const double openGrabbed = grabbed[grabbed.size() / 2];
    const double openFloor = floorInTurn(openRuns, [&] { delete openNew(); });
    const double openQt = qtFloorOfOpening(opened, chartSize, openRuns);

    // ---- Another baby into the open chart ----------------------------------------------
    auto* chart = qobject_cast<chart::frmFinal*>(patients::openChart(hosp[next], babies[next], 0));
    settle(chart);
    runUntilIdle();
    advance();
    auto another = [&] {
        patients::openChart(hosp[next], babies[next], 0);
        settle(chart);
        unpainted += paintPending(chart) == 0;
        advance();
    };
    const double anotherShown = medianMs(o.runs, another);
    const double anotherGrabbed = medianMs(o.runs, [&] {
        another();
        (void)chart->grab();
    });
    const double anotherFloor = floorInTurn(o.runs, another);
    const double anotherQt = qtFloorOfChanges(changesOf(chart, K, another), chart->size(), o.runs);

    // ---- The header load alone -----------------------------------------------------------
    auto loadNext = [&] {
        chart->txtPno->setText(hosp[next]);
        chart->txtId->setText(babies[next]);
        chart->Load_PatientHeader();
        advance();
    };
    const double header = medianMs(o.runs, [&] {
        CALLGRIND_TOGGLE_COLLECT;
        loadNext();
        CALLGRIND_TOGGLE_COLLECT;
    });
    CALLGRIND_DUMP_STATS_AT("header load");
    // The boxes lay out what the load put in them when they are drawn: the
    // load shown is the load and what it left to paint.
    const double headerShown = medianMs(o.runs, [&] {
        loadNext();
        unpainted += paintPending(chart) == 0;
    });
    const double headerFloor = floorInTurn(o.runs, loadNext, true);
    CALLGRIND_DUMP_STATS_AT("header load floor");
    const double headerQt = qtFloorOfChanges(changesOf(chart, K, loadNext), chart->size(), o.runs);
    const size_t headerStatements = caughtBound(raw, loadNext).size();

    // ---- The request-status lists of each baby in turn, loaded and shown ----------------------
    chart->tabSSTab1->setCurrentIndex(int(chart::Tab::NursesActivityRequest));
    runUntilIdle();
    // The next baby's number in the chart (what the lists are read for).
    auto nextBaby = [&] {
        chart->txtPno->setText(hosp[next]);
        chart->txtId->setText(babies[next]);
        advance();
    };
    auto lists = [&] { chart->Get_CanPenProc(); };
    std::vector<double> listTimes, listShownTimes;
    for (int i = 0; i <= o.runs; ++i) {
        nextBaby();
        runUntilIdle();
        QElapsedTimer t;
        t.start();
        CALLGRIND_TOGGLE_COLLECT;
        lists();
        const double loaded = t.nsecsElapsed() / 1e6;
        unpainted += paintPending(chart) == 0;
        CALLGRIND_TOGGLE_COLLECT;
        if (i > 0) {
            listTimes.push_back(loaded);
            listShownTimes.push_back(t.nsecsElapsed() / 1e6);
        }
    }
    CALLGRIND_DUMP_STATS_AT("request-status lists shown");
    std::sort(listTimes.begin(), listTimes.end());
    std::sort(listShownTimes.begin(), listShownTimes.end());
    const double listsProgram = listTimes[listTimes.size() / 2], listsShown = listShownTimes[listShownTimes.size() / 2];
    std::vector<std::vector<Caught>> listSql;
    for (int i = 0; i < K; ++i) {
        nextBaby();
        listSql.push_back(caughtBound(raw, lists));
    }
    size_t listTurn = 0;
    const double listsFloor = medianMs(o.runs, [&] {
        CALLGRIND_TOGGLE_COLLECT;
        floor.run(listSql[listTurn]);
        CALLGRIND_TOGGLE_COLLECT;
        listTurn = (listTurn + 1) % listSql.size();
    });
    CALLGRIND_DUMP_STATS_AT("request-status lists floor");
    const double listsQt = qtFloorOfChanges(changesOf(chart, K, lists, nextBaby), chart->size(), o.runs);
    int lines = 0;
    for (int i = 0; i < 3; ++i)
        lines += chart->mshflexProcessed[static_cast<size_t>(i)]->Rows() - 1;

    // ---- The admission look-ups of the buttons' gates --------------------------------------
    auto lookUps = [&] {
        const QString& id = babies[next];
        advance();
        int yes = chart::Check_ClearedDepartment(id, QStringLiteral("CS")) + chart::Check_ClearedDepartment(id, QStringLiteral("DT"))
                  + chart::Check_OkeyNICU(id) + chart::Get_PatientsMed(id) + chart::Check_SeniorCitizen(id);
        (void)yes;
        (void)chart::Get_AdmissionPackage(id, QStringLiteral("I"));
    };
    const AgainstEngine flags = againstEngine(raw, o.runs, lookUps);

    printPathsHead(o);
    char what[80];
    std::snprintf(what, sizeof what, "A new chart window (first: %.1f ms)", firstOpen);
    ok &= printPath(o, what, openShown, openFloor, openShown, "shown < 15 ms, <= 1.5x floors",
                    openShown < 15 && shownMet(openShown, openFloor, openQt, false), openQt);
    ok &= printPath(o, "Another baby into the open chart", anotherShown, anotherFloor, anotherShown,
                    "shown < 5 ms, <= 1.5x floors", anotherShown < 5 && shownMet(anotherShown, anotherFloor, anotherQt, false),
                    anotherQt);
    std::printf("  the same, then the whole window grabbed (every widget painted once more): new window %.3f ms,"
                " another baby %.3f ms\n",
                openGrabbed, anotherGrabbed);
    if (unpainted) {
        std::printf("  %d timed paths painted nothing: their shown figures are wrong\n", unpainted);
        ok = false;
    }
    std::snprintf(what, sizeof what, "Header load (%zu statements)", headerStatements);
    ok &= printPath(o, what, header, headerFloor, headerShown, "shown <= 1.5x floors",
                    shownMet(headerShown, headerFloor, headerQt, false), headerQt);
    std::snprintf(what, sizeof what, "Request-status lists (%d lines)", lines);
    ok &= printPath(o, what, listsProgram, listsFloor, listsShown, "shown <= 1.5x floors",
                    shownMet(listsShown, listsFloor, listsQt, false), listsQt);
    std::snprintf(what, sizeof what, "Admission look-ups of the buttons (%zu st.)", flags.statements);
    ok &= printPath(o, what, flags.program, flags.engine, -1, "<= 1.5x floor", flags.ratio() <= 1.5);
    if (o.show)
        for (const Caught& s : caughtBound(raw, loadNext))
            std::printf("  %s\n", s.sql.c_str());

    delete chart;
    delete census;
    components::ActRequest.reset();
    components::PatientSearch.reset();
    core::setCurrentUser(nullptr);
    return ok ? 0 : 2;
}
