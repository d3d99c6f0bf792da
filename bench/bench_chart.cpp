// The chart as the nurse meets it on a large hospital: a new chart window
// opened and shown, another baby loaded into the open chart and shown, the
// header load shown, the request-status lists loaded and shown, and the
// admission look-ups of the chart's buttons, each against its budget, its
// statements against their fair floor (the same statements on the engine
// alone, prepared once, values bound in their own types).
//
//   bench_chart [runs] [--admissions N] [--seed N] [--show]
//
// Generates N admissions (60 current at the station), the master file, 20
// request lines per admission and exam catalogues of 5 200 exams (kept for
// later runs with BENCH_HOSPITALS, bench/benchkit.h).  Six of the
// babies at the station, drawn from the seed, each get a history (another
// diagnosis for each) and 400 to 800 more request lines, so that their
// request lists are long; the paths take them in turn, so that each load is
// one for another patient.  Shown: the path and the event loop run until it
// is idle (the window exposed and activated, whatever the load changed
// painted).  --show prints the statements of a header load.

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
    QElapsedTimer gen;
    gen.start();
    keptHospital(dir.path(), QStringLiteral("chart-%1").arg(o.admissions), [&] {
        auto c = hospitaldb::open(dir.path());
        hospitaldb::generateLargeHospital(*c, o.admissions, 60, o.masterPatients(), o.seed);
        hospitaldb::generateLargeChartRows(*c, 20);
        // Exam catalogues of a large hospital: the chart fills its exam
        // lists from them when it opens.
        hospitaldb::generateLargeOrders(*c, 3000, 800, 400, 1000);
    });
    auto conn = hospitaldb::open(dir.path());
    // Six babies at the station (the last admissions are the current ones),
    // drawn from the seed, each with a long request list and a history of
    // his own.
    const int K = 6;
    const std::vector<QString> babies = stationAdmissions(draw, o, K, 60);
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
    hospitaldb::generatedPackagesFollowDiagnoses(*conn);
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
    bool ok = true;
    size_t next = 0;
    auto advance = [&] { next = (next + 1) % babies.size(); };

    // ---- A new chart window, shown -------------------------------------------------
    auto openNew = [&]() -> chart::frmFinal* {
        auto* c = qobject_cast<chart::frmFinal*>(patients::openChart(hosp[next], babies[next], 0));
        settle(c);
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
    chart::frmFinal* opened = openNew();
    runUntilIdle();
    const double firstOpen = first.nsecsElapsed() / 1e6;
    delete opened;
    // Each opening takes tens of ms and swings with the machine: enough of
    // them for a steady median.
    const int openRuns = std::max(15, o.runs / 4);
    const ShownFigures open = measureOpening(
        raw, openRuns, {}, [&] { return opened = openNew(); }, [&] { delete opened; }, K);

    // ---- Another baby into the open chart ----------------------------------------------
    auto* chart = qobject_cast<chart::frmFinal*>(patients::openChart(hosp[next], babies[next], 0));
    settle(chart);
    runUntilIdle();
    advance();
    auto another = [&] {
        patients::openChart(hosp[next], babies[next], 0);
        settle(chart);
        advance();
    };
    const ShownFigures anotherT = measureShown(raw, chart, o.runs, another, {}, K);

    // ---- The header load, shown ----------------------------------------------------------
    auto loadNext = [&] {
        chart->txtPno->setText(hosp[next]);
        chart->txtId->setText(babies[next]);
        chart->Load_PatientHeader();
        advance();
    };
    const ShownFigures headerT = measureShown(raw, chart, o.runs, loadNext, {}, K);

    // ---- The request-status lists of each baby in turn, loaded and shown ----------------------
    chart->tabSSTab1->setCurrentIndex(int(chart::Tab::NursesActivityRequest));
    runUntilIdle();
    // The next baby's number in the chart (what the lists are read for).
    auto nextBaby = [&] {
        chart->txtPno->setText(hosp[next]);
        chart->txtId->setText(babies[next]);
        advance();
    };
    const ShownFigures listsT = measureShown(raw, chart, o.runs, [&] { chart->Get_CanPenProc(); }, nextBaby, K);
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

    printHead(o);
    char what[80];
    std::snprintf(what, sizeof what, "A new chart window (first: %.1f ms)", firstOpen);
    ok &= printFigure(what, Budget::Window, open.shown, open.sql, open.floor);
    ok &= printFigure("Another baby into the open chart", Budget::Window, anotherT.shown, anotherT.sql, anotherT.floor);
    std::snprintf(what, sizeof what, "Header load (%zu statements)", headerT.statements);
    ok &= printFigure(what, Budget::Window, headerT.shown, headerT.sql, headerT.floor);
    std::snprintf(what, sizeof what, "Request-status lists (%d lines)", lines);
    ok &= printFigure(what, Budget::Window, listsT.shown, listsT.sql, listsT.floor);
    std::snprintf(what, sizeof what, "Admission look-ups of the buttons (%zu st.)", flags.statements);
    ok &= printFigure(what, Budget::Key, flags.program, flags.sql, flags.engine);
    for (const ShownFigures* f : {&open, &anotherT, &headerT, &listsT})
        if (f->painted == 0) {
            std::printf("  a timed path painted nothing: its shown figure is wrong\n");
            ok = false;
        }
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
