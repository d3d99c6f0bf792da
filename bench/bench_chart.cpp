// The chart as the nurse meets it on a large hospital: a new chart window
// opened and shown, another baby loaded into the open chart and shown, the
// header load (and the same shown), the request-status lists loaded and painted, and the admission
// look-ups of the chart's buttons, each beside its fair floor (the same
// statements on the engine alone, prepared once, values bound in their own
// types).
//
//   bench_chart [runs] [--admissions N] [--show]
//
// Generates N admissions (60 current at the station), the master file, 20
// request lines per admission and exam catalogues of 5 200 exams; the first baby has 600 more, so that his
// request lists are long.  The two babies' headers (each with its history:
// diagnosis, complaint, impression) load in turn, so that each load is one for
// another patient.  Shown: until the window is on screen
// with the baby loaded, as the window system paints it under the offscreen
// platform (its exposure painted, then whatever the load changed, with no
// paint left pending); a whole-window grab after it, which paints every
// widget once more, is printed beside it for comparison.  The request lists
// painted: their tab grabbed.  --show prints the statements of a header load.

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

    QTemporaryDir dir;
    auto conn = hospitaldb::open(dir.path());
    QElapsedTimer gen;
    gen.start();
    hospitaldb::generateLargeHospital(*conn, o.admissions, 60, o.masterPatients());
    hospitaldb::generateLargeChartRows(*conn, 20);
    // Exam catalogues of a large hospital: the chart fills its exam lists
    // from them when it opens.
    hospitaldb::generateLargeOrders(*conn, 3000, 800, 400, 1000);
    // Two babies at the station (the last admissions are the current ones).
    const QString babies[2] = {QStringLiteral("9%1").arg(o.admissions - 1, 6, 10, QLatin1Char('0')),
                               QStringLiteral("9%1").arg(o.admissions - 10, 6, 10, QLatin1Char('0'))};
    conn->nativeExecute(QStringLiteral(
                            "WITH RECURSIVE k(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM k WHERE i < 599)"
                            " INSERT INTO STATION.tbNurseCommunicationFile (Requestnum, HospNum, IDNum, PatientType, ItemID,"
                            " Quantity, RequestDate, RevenueID, UserID, Description, StationID, RecordStatus, ProcessBy,"
                            " ProcessDate, ResultDate, ResultBy)"
                            " SELECT 'B' || (1000000 + k.i), p.HospNum, p.IDNum, 'I', 'EX' || (k.i % 40), 1,"
                            " datetime(p.AdmDate, '+' || k.i || ' minutes'), 'LB', 'N01', 'EXAMINATION ' || (k.i % 40), 'NIC',"
                            " CASE WHEN k.i % 10 = 0 THEN NULL ELSE 'X' END, 'N02', datetime(p.AdmDate, '+1 days'),"
                            " CASE WHEN k.i % 3 = 0 THEN datetime(p.AdmDate, '+2 days') END, 'N01'"
                            " FROM PATIENT_DATA.tbPatient p CROSS JOIN k WHERE p.IDNum = ?"),
                        {babies[0]});
    // Their histories, as the demo's babies have them: each header load
    // shows another diagnosis.
    const QString diagnoses[2] = {QStringLiteral("Prematurity, 32 weeks; respiratory distress syndrome"),
                                  QStringLiteral("Neonatal sepsis, early onset")};
    for (int i = 0; i < 2; ++i)
        conn->nativeExecute(QStringLiteral("INSERT OR REPLACE INTO PATIENT_DATA.tbPatientHistory (IDNum, ADMDiagnosis,"
                                           " ChiefComplaint, AdmittingImpression, Height, Weight) VALUES (?, ?, ?, ?, ?, ?)"),
                            {babies[i], diagnoses[i], QStringLiteral("Referred from the delivery room"), diagnoses[i],
                             QString::number(44 + i), QString::number(1.8 + i * 0.25, 'f', 2)});
    std::printf("Generated hospital: %d admissions (60 at the station), %d patients, 20 request lines per admission,"
                " 5 200 exams in the catalogues in %.1f s\n",
                o.admissions, o.masterPatients(), gen.elapsed() / 1000.0);

    BenchUser user(*conn);
    sqlite3* raw = signInAtStation(*conn, user);
    if (!raw)
        return 1;
    app::connectChart();

    QString hosp[2];
    for (int i = 0; i < 2; ++i)
        hosp[i] = conn->query(QStringLiteral("Select HospNum From PATIENT_DATA..tbPatient Where IDNum = ?"), {babies[i]})
                      .text(QStringLiteral("HospNum"));
    Floor floor(raw);
    bool ok = true;
    std::vector<std::function<void()>> rows; // printed after the head

    // ---- A new chart window, shown -------------------------------------------------
    int next = 0;
    int unpainted = 0; // paths timed without a paint: the figure would be wrong
    auto openNew = [&] {
        auto* c = qobject_cast<chart::frmFinal*>(patients::openChart(hosp[next], babies[next], 0));
        PaintsOf painted(c);
        settle(c);
        paintPending(c);
        unpainted += painted.paints() == 0;
        next = 1 - next;
        return c;
    };
    // Before a nurse can open a chart the program has shown her the census,
    // and it stays open behind the chart: the first chart window is timed
    // after it, as she meets it.
    auto* census = new patients::frmSearch;
    census->show();
    (void)census->grab();
    QElapsedTimer first;
    first.start();
    delete openNew();
    const double firstOpen = first.nsecsElapsed() / 1e6;
    // Each opening takes tens of ms and swings with the machine: enough of
    // them for a steady median.
    const int openRuns = std::max(15, o.runs / 4);
    std::vector<double> opens;
    for (int i = 0; i < openRuns; ++i) {
        QElapsedTimer t;
        t.start();
        chart::frmFinal* c = openNew();
        opens.push_back(t.nsecsElapsed() / 1e6);
        delete c;
    }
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
    std::vector<Caught> openSql[2];
    for (int i = 0; i < 2; ++i) {
        const int who = next;
        chart::frmFinal* c = nullptr;
        openSql[who] = caughtBound(raw, [&] { c = openNew(); });
        delete c;
    }
    int turn = 0;
    const double openFloor = medianMs(openRuns, [&] {
        floor.run(openSql[turn]);
        turn = 1 - turn;
    });

    // ---- Another baby into the open chart ----------------------------------------------
    auto* chart = qobject_cast<chart::frmFinal*>(patients::openChart(hosp[0], babies[0], 0));
    settle(chart);
    next = 1;
    auto another = [&] {
        patients::openChart(hosp[next], babies[next], 0);
        settle(chart);
        unpainted += paintPending(chart) == 0;
        next = 1 - next;
    };
    const double anotherShown = medianMs(o.runs, another);
    const double anotherGrabbed = medianMs(o.runs, [&] {
        another();
        (void)chart->grab();
    });
    std::vector<Caught> anotherSql[2];
    for (int i = 0; i < 2; ++i) {
        const int who = next;
        anotherSql[who] = caughtBound(raw, another);
    }
    const double anotherFloor = medianMs(o.runs, [&] {
        floor.run(anotherSql[turn]);
        turn = 1 - turn;
    });

    // ---- The header load alone -----------------------------------------------------------
    auto loadNext = [&] {
        chart->txtPno->setText(hosp[next]);
        chart->txtId->setText(babies[next]);
        chart->Load_PatientHeader();
        next = 1 - next;
    };
    const double header = medianMs(o.runs, loadNext);
    // The boxes lay out what the load put in them when they are drawn: the
    // load shown is the load and what it left to paint.
    const double headerShown = medianMs(o.runs, [&] {
        loadNext();
        unpainted += paintPending(chart) == 0;
    });
    std::vector<Caught> headerSql[2];
    for (int i = 0; i < 2; ++i) {
        const int who = next;
        headerSql[who] = caughtBound(raw, loadNext);
    }
    const double headerFloor = medianMs(o.runs, [&] {
        floor.run(headerSql[turn]);
        turn = 1 - turn;
    });

    // ---- The request-status lists of the first baby, loaded and painted ----------------------
    chart->txtPno->setText(hosp[0]);
    chart->txtId->setText(babies[0]);
    chart->Load_PatientHeader();
    chart->tabSSTab1->setCurrentIndex(int(chart::Tab::NursesActivityRequest));
    app.processEvents();
    QWidget* statusTab = chart->tabSSTab1->currentWidget();
    const AgainstEngine lists = againstEngine(raw, o.runs, [&] { chart->Get_CanPenProc(); });
    const double listsShown = medianMs(o.runs, [&] {
        chart->Get_CanPenProc();
        (void)statusTab->grab();
    });
    int lines = 0;
    for (int i = 0; i < 3; ++i)
        lines += chart->mshflexProcessed[static_cast<size_t>(i)]->Rows() - 1;

    // ---- The admission look-ups of the buttons' gates --------------------------------------
    int askedFor = 0;
    auto lookUps = [&] {
        const QString& id = babies[askedFor];
        askedFor = 1 - askedFor;
        int yes = chart::Check_ClearedDepartment(id, QStringLiteral("CS")) + chart::Check_ClearedDepartment(id, QStringLiteral("DT"))
                  + chart::Check_OkeyNICU(id) + chart::Get_PatientsMed(id) + chart::Check_SeniorCitizen(id);
        (void)yes;
        (void)chart::Get_AdmissionPackage(id, QStringLiteral("I"));
    };
    const AgainstEngine flags = againstEngine(raw, o.runs, lookUps);

    printPathsHead(o);
    char what[80];
    std::snprintf(what, sizeof what, "A new chart window (first: %.1f ms)", firstOpen);
    ok &= printPath(o, what, openShown, openFloor, openShown, "shown < 15 ms", openShown < 15);
    ok &= printPath(o, "Another baby into the open chart", anotherShown, anotherFloor, anotherShown, "shown < 5 ms",
                    anotherShown < 5);
    std::printf("  the same, then the whole window grabbed (every widget painted once more): new window %.3f ms,"
                " another baby %.3f ms\n",
                openGrabbed, anotherGrabbed);
    if (unpainted) {
        std::printf("  %d timed paths painted nothing: their shown figures are wrong\n", unpainted);
        ok = false;
    }
    std::snprintf(what, sizeof what, "Header load (%zu statements)", headerSql[0].size());
    ok &= printPath(o, what, header, headerFloor, headerShown, "<= 1.5x floor", header <= 1.5 * headerFloor);
    std::snprintf(what, sizeof what, "Request-status lists (%d lines)", lines);
    ok &= printPath(o, what, lists.program, lists.engine, listsShown, "<= 1.5x floor, painted < 4 ms",
                    lists.program <= 1.5 * lists.engine && listsShown < 4);
    std::snprintf(what, sizeof what, "Admission look-ups of the buttons (%zu st.)", flags.statements);
    ok &= printPath(o, what, flags.program, flags.engine, -1, "<= 1.5x floor", flags.ratio() <= 1.5);
    if (o.show)
        for (const Caught& s : headerSql[0])
            std::printf("  %s\n", s.sql.c_str());

    delete chart;
    components::ActRequest.reset();
    components::PatientSearch.reset();
    core::setCurrentUser(nullptr);
    return ok ? 0 : 2;
}
