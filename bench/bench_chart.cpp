// Opening a patient's chart on a large hospital: how long the header load
// takes (the header, the patient globals, the caption and flag look-ups, the
// request lists with the pending-request check), and the admission look-ups
// the chart's buttons ask (cleared departments, cash basis, the patient's own
// medicines, senior citizen, package), each against the very statements it
// runs executed by the engine on its own.
//
//   bench_chart [runs]
//
// Generates 10 000 admissions (60 current at the station), 100 000 patients
// in the master file and 20 request lines per admission, then loads the
// header of two babies at the station in turn, so that each load is one for
// another patient.  The statements are caught from the engine as the chart
// runs them (with their values) and replayed on SQLite alone.

#include "chart/admissionflags.h"
#include "chart/frmFinal.h"
#include "components/inhouse.h"
#include "components/wardactivity.h"
#include "core/globals.h"
#include "core/shared.h"
#include "hospitaldb/hospitaldb.h"
#include "hospitaldb/procedures.h"
#include "platform/flexgrid.h"

#include "benchkit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <string>
#include <vector>

using namespace benchkit;

int main(int argc, char** argv)
{
    startLikeTheProgram();
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 200;

    QTemporaryDir dir;
    auto conn = hospitaldb::open(dir.path());
    QElapsedTimer gen;
    gen.start();
    hospitaldb::generateLargeHospital(*conn, 10000, 60, 100000);
    hospitaldb::generateLargeChartRows(*conn, 20);
    std::printf("Generated hospital: 10000 admissions (60 at the station), 100000 patients, 20 request lines per"
                " admission in %.1f s\n",
                gen.elapsed() / 1000.0);

    BenchUser user(*conn);
    sqlite3* raw = signInAtStation(*conn, user);
    if (!raw)
        return 1;

    // Two babies at the station (the last admissions are the current ones).
    const QString babies[2] = {QStringLiteral("9009999"), QStringLiteral("9009990")};
    QString hosp[2];
    for (int i = 0; i < 2; ++i)
        hosp[i] = conn->query(QStringLiteral("Select HospNum From PATIENT_DATA..tbPatient Where IDNum = ?"), {babies[i]})
                      .text(QStringLiteral("HospNum"));

    auto* chart = new chart::frmFinal;
    chart->show();
    app.processEvents();
    int next = 0;
    auto loadNext = [&] {
        chart->txtPno->setText(hosp[next]);
        chart->txtId->setText(babies[next]);
        chart->Load_PatientHeader();
        next = 1 - next;
    };

    const double window = medianMs(runs, loadNext);
    std::vector<std::string> statements[2];
    for (int i = 0; i < 2; ++i) {
        const int who = next;
        statements[who] = caught(raw, loadNext);
    }
    const int pending = chart->mshflexProcessed[1]->Rows() - 1;
    int rows = 0;
    int turn = 0;
    const double engine = medianMs(runs, [&] {
        rows = replay(raw, statements[turn]);
        turn = 1 - turn;
    });
    const double ratio = engine > 0 ? window / engine : 0;

    // The look-ups of the buttons' gates, for the baby on screen.
    int askedFor = 0;
    auto lookUps = [&] {
        const QString& id = babies[askedFor];
        askedFor = 1 - askedFor;
        int yes = chart::Check_ClearedDepartment(id, QStringLiteral("CS")) + chart::Check_ClearedDepartment(id, QStringLiteral("DT"))
                  + chart::Check_OkeyNICU(id) + chart::Get_PatientsMed(id) + chart::Check_SeniorCitizen(id);
        (void)yes;
        (void)chart::Get_AdmissionPackage(id, QStringLiteral("I"));
    };
    const double flags = medianMs(runs, lookUps);
    std::vector<std::string> flagStatements[2];
    for (int i = 0; i < 2; ++i) {
        const int who = askedFor;
        flagStatements[who] = caught(raw, lookUps);
    }
    int flagRows = 0;
    const double flagsEngine = medianMs(runs, [&] {
        flagRows = replay(raw, flagStatements[turn]);
        turn = 1 - turn;
    });
    const double flagsRatio = flagsEngine > 0 ? flags / flagsEngine : 0;

    std::printf("\nMedians of %d runs.  chart: the header load of another baby (header, globals, caption and flag\n"
                "look-ups, request lists); engine: the same %zu statements on SQLite alone (%d rows read).\n"
                "Look-ups: the six admission look-ups of the buttons' gates; engine: their %zu statements.\n",
                runs, statements[0].size(), rows, flagStatements[0].size());
    std::printf("\n%-34s %10s %10s %6s\n", "", "chart ms", "engine ms", "ratio");
    std::printf("%-34s %10.3f %10.3f %6.2f\n", "Open the chart (header load)", window, engine, ratio);
    std::printf("%-34s %10.3f %10.3f %6.2f\n", "Admission look-ups of the buttons", flags, flagsEngine, flagsRatio);
    std::printf("  pending requests listed: %d\n", pending);
    const bool met = window < 30 && ratio <= 2 && flagsRatio <= 2;
    std::printf("  target: under 30 ms and ratio <= 2: %s\n", met ? "met" : "NOT MET");
    if (argc > 2)
        for (const std::string& s : statements[0])
            std::printf("  %s\n", s.c_str());

    delete chart;
    components::ActRequest.reset();
    components::PatientSearch.reset();
    core::setCurrentUser(nullptr);
    return met ? 0 : 2;
}
