// The nurse's record tabs on a large hospital: the nurses' notes list, the
// vital-signs list, saving one vital sign and drawing one day of the
// operating-room schedule, each shown against its budget, its statements
// against the very statements it runs executed by the engine on its own.
//
//   bench_records [runs] [--admissions N] [--show]
//
// Generates the hospital (10 000 admissions by default, 60 current at the
// station), then 2 000 notes and 2 000 vital-sign readings on one baby's
// admission and 300 operating-room bookings over a week.  The statements are
// caught from the engine as the tabs run them (with their values) and run on
// SQLite alone, prepared once and bound in their own types; the engine's plan of each list statement shows
// whether it reads the admission's rows through an index.  The save's floor
// is its statements under a reading time of its own, timed in turn with the
// program.  --show prints the caught statements.

#include "chart/frmFinal.h"
#include "chart/nursing/NursesNotesPage.h"
#include "chart/nursing/ScheduleOperationPage.h"
#include "chart/nursing/VitalSignsPage.h"
#include "components/inhouse.h"
#include "components/wardactivity.h"
#include "core/globals.h"
#include "core/shared.h"
#include "hospitaldb/hospitaldb.h"
#include "hospitaldb/procedures_nursing.h"
#include "platform/flexgrid.h"
#include "platform/scheduler.h"

#include "benchkit.h"
#include "shown.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace benchkit;

// The caught statement that reads `table`.
std::string statementOn(const std::vector<std::string>& statements, const char* table)
{
    for (const std::string& s : statements)
        if (QByteArray::fromStdString(s.substr(0, 6)).toUpper() == "SELECT" && s.find(table) != std::string::npos)
            return s;
    return {};
}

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
    const QDate today = db::ServerClock::now().date();
    hospitaldb::generateLargeHospital(*conn, o.admissions, 60, o.masterPatients(), o.seed);
    hospitaldb::generateLargeNursingRows(*conn, baby, 2000, 2000, 300, today);
    for (size_t i = 1; i < babies.size(); ++i)
        hospitaldb::generateLargeNursingRows(*conn, babies[i], 2000, 2000, 0, today);
    std::printf("Generated hospital: %d admissions (60 at the station), %d patients; on admission %s 2000 notes\n"
                "and 2000 vital signs (as many on two more); 300 operating-room bookings over 7 days, in %.1f s\n",
                o.admissions, o.masterPatients(), baby.toUtf8().constData(), gen.elapsed() / 1000.0);

    BenchUser user(*conn);
    sqlite3* raw = signInAtStation(*conn, user);
    if (!raw)
        return 1;

    auto* chart = new chart::frmFinal;
    chart->show();
    chart->txtPno->setText(conn->query(QStringLiteral("Select HospNum From PATIENT_DATA..tbPatient Where IDNum = ?"), {baby})
                               .text(QStringLiteral("HospNum")));
    chart->txtId->setText(baby);
    chart->Load_PatientHeader();
    app.processEvents();
    auto* notes = qobject_cast<chart::NursesNotesPage*>(chart->pageOn(chart::Tab::NursesNotes));
    auto* vitals = qobject_cast<chart::VitalSignsPage*>(chart->pageOn(chart::Tab::VitalSigns));
    auto* orTab = qobject_cast<chart::ScheduleOperationPage*>(chart->pageOn(chart::Tab::ScheduleOperation));
    if (!notes || !vitals || !orTab) {
        std::fprintf(stderr, "a record tab is missing from the chart\n");
        return 1;
    }
    orTab->Load_ORRooms();
    chart->MonthView1->setSelectedDate(today);
    // The operating-room tab on screen, so that the scheduler really draws
    // (turned to without the tab router, which loads nothing more here).
    chart->tabSSTab1->blockSignals(true);
    chart->tabSSTab1->setCurrentIndex(int(chart::Tab::ScheduleOperation));
    chart->tabSSTab1->blockSignals(false);
    chart->resize(1280, 900);
    app.processEvents();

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
    // Another day of the week of bookings.
    auto anotherDay = [&] { chart->MonthView1->setSelectedDate(today.addDays(draw.below(7))); };
    struct Case {
        const char* what;
        const char* table; // the list statement's table, for its plan; nullptr: none
        std::function<void()> run;
        std::function<int()> shown;
        // Painting has no SQL counterpart: such a case is held to the time
        // limit only, its ratio shown for information.
        bool paints = false;
        // A save: its floor is its statements with a reading time of its
        // own (the server's clock, as the program takes it), timed in turn.
        bool saves = false;
    };
    const Case cases[] = {
        {"Nurses' notes list", "tbNurseNotes", [&] { notes->Load_NursesNotes(); },
         [&] { return notes->mshflexPrevNotes->Rows() - 1; }},
        {"Vital-signs list", "tbNurseVitalSigns", [&] { vitals->Get_VitalSigns(); },
         [&] { return vitals->list()->Rows() - 1; }},
        {"Save one vital sign (and relist)", nullptr,
         [&] {
             vitals->txtBloodPressure[0]->setText(QString::number(55 + draw.below(15)));
             vitals->txtBloodPressure[1]->setText(QString::number(30 + draw.below(12)));
             vitals->txtTemperature->setText(QStringLiteral("36.%1").arg(draw.below(10)));
             vitals->txtRespiratoryrate->setText(QString::number(35 + draw.below(20)));
             vitals->txtPulserate->setText(QString::number(120 + draw.below(40)));
             vitals->cmdSaveVitalSign_Click();
         },
         [&] { return vitals->list()->Rows() - 1; }, false, true},
        {"One day of the OR schedule, loaded", nullptr, [&] { orTab->Load_ORSchedule(); },
         [&] { return orTab->Schedule1->model().count(); }},
        {"One day of the OR schedule, shown", "tbORSchedule",
         [&] {
             orTab->Load_ORSchedule();
             runUntilIdle();
         },
         [&] { return orTab->Schedule1->model().count(); }, true},
    };

    struct Figures {
        double program = 0, floor = 0, shown = -1, sql = -1;
        int rows = 0;
        size_t statements = 0;
    };
    std::vector<Figures> figures;
    bool ok = true;
    std::vector<std::pair<const char*, std::string>> plans;
    std::vector<std::vector<std::string>> shownStatements;
    for (const Case& c : cases) {
        Figures f;
        const std::vector<std::string> statements = caught(raw, c.run);
        const std::vector<Caught> bound = caughtBound(raw, c.run);
        Floor floor(raw);
        if (c.saves) {
            std::string caughtDate;
            for (const Caught& s : bound)
                if (s.sql.rfind("INSERT", 0) == 0)
                    for (const Bound& b : s.values)
                        if (b.type == SQLITE_TEXT && caughtDate.empty() && QDateTime::fromString(QString::fromStdString(b.bytes),
                                                                                                  QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid())
                            caughtDate = b.bytes;
            // From the nurse's click until the list is shown again.
            const InTurn t = inTurn(
                runs, c.run,
                [&] {
                    floor.run(bound,
                              {{caughtDate, db::ServerClock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString()}});
                },
                {}, [] { runUntilIdle(); });
            f.program = t.program;
            f.shown = t.shown;
            f.sql = t.sql;
            f.floor = t.floor;
        } else {
            // Each run for another baby (a list) or another day (the schedule).
            const bool list = c.table && std::string(c.table) != "tbORSchedule";
            auto other = [&] {
                if (list)
                    anotherBaby();
                else
                    anotherDay();
            };
            std::vector<std::vector<Caught>> sql;
            for (size_t k = 0; k < 3; ++k) {
                other();
                sql.push_back(caughtBound(raw, c.run));
            }
            f.program = medianMs(runs, [&] {
                other();
                c.run();
            });
            f.sql = statementsMs(raw, runs, [&] {
                other();
                c.run();
            });
            size_t turn = 0;
            f.floor = medianMs(runs, [&] {
                floor.run(sql[turn]);
                turn = (turn + 1) % sql.size();
            });
        }
        f.rows = c.shown();
        f.statements = statements.size();
        if (c.paints)
            f.shown = f.program;
        figures.push_back(f);
        if (c.table)
            plans.emplace_back(c.what, statementOn(statements, c.table));
        shownStatements.push_back(statements);
    }

    // A list's texts are made as its rows are drawn: what the nurse waits
    // for is the list loaded and shown.  Each list on screen in its tab, read
    // for another baby, until the event loop is idle (the list's shown
    // time); the schedule likewise for another day.
    const struct {
        const char* what;
        chart::Tab tab;
        std::function<void()> load;
        std::function<void()> before;
        size_t caseAt;
    } drawn[] = {
        {"Nurses' notes list", chart::Tab::NursesNotes, [&] { notes->Load_NursesNotes(); }, anotherBaby, 0},
        {"Vital-signs list", chart::Tab::VitalSigns, [&] { vitals->Get_VitalSigns(); }, anotherBaby, 1},
        {"One day of the OR schedule", chart::Tab::ScheduleOperation, [&] { orTab->Load_ORSchedule(); }, anotherDay, 4},
    };
    std::vector<std::string> drawnLines;
    for (const auto& d : drawn) {
        chart->tabSSTab1->blockSignals(true);
        chart->tabSSTab1->setCurrentIndex(int(d.tab));
        chart->tabSSTab1->blockSignals(false);
        if (d.tab == chart::Tab::NursesNotes)
            notes->SSNotebookNotes->setCurrentIndex(1); // "Past Notes"
        runUntilIdle();
        const ShownFigures sf = measureShown(raw, chart, runs, d.load, d.before, 3);
        figures[d.caseAt].shown = sf.shown;
        char line[200];
        std::snprintf(line, sizeof line, "  %-34s loaded %8.3f ms, shown %8.3f ms, %d widgets painted", d.what, sf.program,
                      sf.shown, sf.painted);
        drawnLines.emplace_back(line);
    }

    printHead(o);
    for (size_t i = 0; i < figures.size(); ++i) {
        const Case& c = cases[i];
        const Figures& f = figures[i];
        // A path without a shown figure of its own (the schedule loaded
        // alone) is held to the budget by its work.
        ok = printFigure(c.what, c.saves ? Budget::Save : Budget::Window, f.shown >= 0 ? f.shown : f.program, f.sql, f.floor)
             && ok;
        std::printf("  %zu statements, %d rows\n", f.statements, f.rows);
        if (show)
            for (const std::string& s : shownStatements[i])
                std::printf("    %s\n", s.c_str());
    }
    std::printf("  a list's shown time is the list read for another baby in its tab, until the event loop is idle; the\n"
                "  schedule's, another day's\n");

    // Where a list's time goes: the statement through the program's
    // connection (rows read into a result), then the grid.
    std::printf("\nOf which the statement through the program's connection (result built, no grid):\n");
    const double notesCall = medianMs(runs, [&] { conn->call(QStringLiteral("STATION..Nurse_GetNotes"), {baby}); });
    const double vitalsCall = medianMs(runs, [&] {
        components::ActRequest->GetRequests(conn->connectionString(), baby, QStringLiteral("4"));
    });
    std::printf("  %-34s %10.3f ms\n  %-34s %10.3f ms\n", "Nurse_GetNotes", notesCall, "GetRequests kind 4", vitalsCall);

    std::printf("\nThe lists and the schedule shown:\n");
    for (const std::string& l : drawnLines)
        std::printf("%s\n", l.c_str());

    // The list statements must reach the admission's (or the day's) rows
    // through an index, never by reading the whole table.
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

    std::printf("Machine load (1, 5, 15 min) at the end: %s\n", qPrintable(loadAverage()));
    delete chart;
    components::ActRequest.reset();
    components::PatientSearch.reset();
    core::setCurrentUser(nullptr);
    return ok ? 0 : 2;
}
