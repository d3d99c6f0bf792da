// The papers the parents take home, on a large hospital: the discharge
// instructions window opened over the chart (its sheet and home-care plan
// read), a template search by two letters, and the window's two Saves (the
// sheet's and the plan's), each against its budget, its statements against
// the same statements on SQLite alone.
//
//   bench_homecare [runs] [--admissions N] [--seed N] [--show]
//
// Generates the demo hospital and the rest of it (10 000 admissions by
// default, 60 current at the station): about 3 300 stays with a sheet and a
// plan, and 2 000 plan templates of which 300 are the station's.  The window
// opens over the chart of another stay each time (stays drawn from the
// seed), the search is for other letters each time.  The loads and the
// search are caught from the engine as the program runs them and run again
// prepared once, bound in their own types.  The saves go through the
// window's Save as the nurse does it (the validation answered, the clock
// started at her OK) for an admission without papers of its own in every
// run; their floor is the same statements under another admission of its
// own, timed in turn.  The search statement's plan shows that it reads
// through the station's index.  --show prints the caught statements.

#include "chart/frmFinal.h"
#include "components/inhouse.h"
#include "core/encryption.h"
#include "core/reportviewers.h"
#include "platform/messages.h"
#include "core/globals.h"
#include "core/shared.h"
#include "discharge/frmDCRInstructionMedicationSheet.h"
#include "discharge/frmSearchHCP.h"
#include "hospitaldb/hospitaldb.h"
#include "patients/chart.h"
#include "platform/flexgrid.h"

#include "benchkit.h"
#include "shown.h"
#include "validation.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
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
    const Options o = options(argc, argv, 50);
    const int runs = o.runs;
    const bool show = o.show;

    QTemporaryDir dir;
    auto conn = hospitaldb::open(dir.path());
    QElapsedTimer gen;
    gen.start();
    hospitaldb::loadDemoData(*conn, {core::encipherPassword});
    hospitaldb::generateLargeHospital(*conn, o.admissions, 60, o.masterPatients(), o.seed);
    auto count = [&](const char* sql) { return conn->native(QString::fromLatin1(sql)).integer(QStringLiteral("n")); };
    std::printf("Generated hospital: %d admissions (60 at the station), %d patients; %d sheets, %d plans,\n"
                "%d templates (%d of the station), in %.1f s\n",
                o.admissions, o.masterPatients(),
                count("SELECT COUNT(*) AS n FROM STATION.tbNurseDischargeSheet"),
                count("SELECT COUNT(*) AS n FROM STATION.tbNurseHomeCarePlan"),
                count("SELECT COUNT(*) AS n FROM STATION.tbHCPInterpretation"),
                count("SELECT COUNT(*) AS n FROM STATION.tbHCPInterpretation WHERE StationID = 'NIC'"), gen.elapsed() / 1000.0);

    BenchUser user(*conn);
    sqlite3* raw = signInAtStation(*conn, user);
    if (!raw)
        return 1;
    components::KeyFilter = std::make_unique<components::KeyPress>();

    Draw draw(o.seed);
    // Stays with a sheet and a plan, drawn from the seed; the chart of one
    // of them is open, as the nurse has it.
    std::vector<std::pair<QString, QString>> stays; // admission, patient
    for (db::Recordset r = conn->native(QStringLiteral("SELECT s.IDNum, p.HospNum FROM STATION.tbNurseDischargeSheet s"
                                                       " JOIN PATIENT_DATA.tbPatient p ON p.IDNum = s.IDNum"
                                                       " JOIN STATION.tbNurseHomeCarePlan c ON c.IDNum = s.IDNum"
                                                       " ORDER BY s.IDNum DESC LIMIT 500"));
         !r.eof(); r.moveNext())
        stays.emplace_back(r.text(QStringLiteral("IDNum")), r.text(QStringLiteral("HospNum")));
    {
        std::vector<std::pair<QString, QString>> drawn;
        for (int at : draw.distinct(6, static_cast<int>(stays.size())))
            drawn.push_back(stays[static_cast<size_t>(at)]);
        stays = drawn;
    }
    chart::frmFinal* chart = nullptr;
    auto openChartOf = [&](const QString& idNum, const QString& hospNum) {
        chart = qobject_cast<chart::frmFinal*>(chart::openChart(hospNum, idNum, 0));
        for (int i = 0; i < 200 && chart->Timer1->isActive(); ++i)
            app.processEvents(QEventLoop::AllEvents, 5);
        runUntilIdle();
    };
    size_t nextStay = 0;
    auto anotherStay = [&] {
        openChartOf(stays[nextStay].first, stays[nextStay].second);
        nextStay = (nextStay + 1) % stays.size();
    };
    anotherStay();

    // Admissions without papers, one per save run on each side.
    std::vector<std::pair<QString, QString>> fresh;
    for (db::Recordset r = conn->native(QStringLiteral(
             "SELECT p.IDNum, p.HospNum FROM PATIENT_DATA.tbPatient p WHERE NOT EXISTS (SELECT 1 FROM STATION.tbNurseDischargeSheet s"
             " WHERE s.IDNum = p.IDNum) AND NOT EXISTS (SELECT 1 FROM STATION.tbNurseHomeCarePlan c WHERE c.IDNum = p.IDNum)"
             " ORDER BY p.IDNum LIMIT ?"),
                                         {8 * (runs + 4)});
         !r.eof(); r.moveNext())
        fresh.emplace_back(r.text(QStringLiteral("IDNum")), r.text(QStringLiteral("HospNum")));
    size_t nextFresh = 0;
    auto freshOne = [&] { return fresh[nextFresh++ % fresh.size()]; };

    static const char* const letters[] = {"BR", "CO", "PR", "KA", "AN", "JA", "OX", "IM", "SK", "FE", "GR", "HY"};
    auto twoLetters = [&] { return QString::fromLatin1(letters[draw.below(12)]); };
    static const char* const phrases[] = {"Breastfeed every 2 to 3 hours.", "Keep the baby warm.", "Sponge bath only.",
                                          "Clean the cord with alcohol twice a day.", "Watch for yellowing of the skin.",
                                          "Bring the baby back for the hearing test.", "Keep the baby away from smoke.",
                                          "Vitamin D drops 400 IU once a day.", "Ferrous sulfate drops 0.3 mL once a day.",
                                          "Paracetamol drops 0.6 mL for fever.", "Oral rehydration as taught."};
    auto someText = [&] {
        QStringList lines;
        for (int i = 0, n = 1 + draw.below(4); i < n; ++i)
            lines << QString::fromLatin1(phrases[draw.below(11)]);
        return lines.join(QStringLiteral("\r\n"));
    };

    discharge::frmDCRInstructionMedicationSheet window;
    window.show();
    discharge::frmSearchHCP search;
    search.txtSearchStr->setText(twoLetters());
    search.show();
    runUntilIdle();

    printHead(o);
    bool ok = true;
    std::string searchStatement;
    // Where the paths ran their statements: the search's, for its plan.
    auto note = [&](const std::vector<Caught>& sql, const char* what) {
        for (const Caught& c : sql)
            if (searchStatement.empty() && c.sql.find("tbHCPInterpretation") != std::string::npos
                && QByteArray::fromStdString(c.sql).toLower().contains(" like "))
                searchStatement = c.expanded;
        if (show) {
            std::printf("  %s:\n", what);
            for (const Caught& c : sql)
                std::printf("    %s\n", c.expanded.c_str());
        }
    };
    auto report = [&](const char* what, Budget budget, const ShownFigures& f) {
        ok = printFigure(what, budget, f.shown, f.sql, f.floor) && ok;
        std::printf("  %zu statements, %d widgets painted\n", f.statements, f.painted);
    };

    // ---- The window opened over the chart of another stay each time ----
    {
        std::unique_ptr<discharge::frmDCRInstructionMedicationSheet> w;
        const ShownFigures f = measureOpening(raw, runs, anotherStay, [&] {
            w = std::make_unique<discharge::frmDCRInstructionMedicationSheet>();
            w->show();
            return static_cast<QWidget*>(w.get());
        }, [&] { w.reset(); });
        report("Window opened, sheet and plan read, shown", Budget::Window, f);
    }
    // ---- The set-up again in the open window, for another stay ----
    {
        const ShownFigures f = measureShown(raw, &window, runs, [&] { window.Form_Load(); }, anotherStay, 6);
        report("Sheet and plan read (the set-up)", Budget::Window, f);
        note(caughtBound(raw, [&] { window.Form_Load(); }), "the set-up");
    }
    // ---- The template search, other letters each time ----
    {
        auto letters = [&] { search.txtSearchStr->setText(twoLetters()); };
        const ShownFigures f = measureShown(raw, &search, runs, [&] { search.Search_HomeCarePlan(); }, letters);
        report("Template search by two letters", Budget::Window, f);
        std::printf("  %d rows in the last list\n", search.grdDispWindow->Rows() - 1);
        note(caughtBound(raw, [&] { search.Search_HomeCarePlan(); }), "the search");
    }
    {
        std::unique_ptr<discharge::frmSearchHCP> s;
        QString typed;
        const ShownFigures f = measureOpening(raw, runs, [&] { typed = twoLetters(); }, [&] {
            s = std::make_unique<discharge::frmSearchHCP>();
            s->txtSearchStr->setText(typed);
            s->Search_HomeCarePlan();
            s->show();
            return static_cast<QWidget*>(s.get());
        }, [&] { s.reset(); });
        report("Template search opened and shown", Budget::Window, f);
    }

    // ---- The window's two Saves ----
    // The validation answered as the nurse does; every message box answered
    // at once; the report the sheet's Save shows closed as soon as it is up.
    msg::Script quiet;
    AnswersValidation validator(QStringLiteral("N01"), QStringLiteral("nicu2026"));
    std::unique_ptr<CatchBound> catching;
    std::unique_ptr<StatementClock> statements; // of a timed run, from the OK
    bool catchNext = false, timedRun = false;
    double savedSql = -1;
    validator.atOk = [&] {
        if (catchNext)
            catching = std::make_unique<CatchBound>(raw);
        if (timedRun)
            statements = std::make_unique<StatementClock>(raw);
    };
    struct ClosesViewer : QObject {
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Show && qobject_cast<core::frmReportMedicationsheet*>(o))
                QTimer::singleShot(0, static_cast<QWidget*>(o), [o] { static_cast<QWidget*>(o)->close(); });
            return false;
        }
    } closesViewer;
    app.installEventFilter(&closesViewer);
    // The sheet's Save is done when the nurse is told so: the report follows.
    double savedAt = -1;
    quiet.onShow([&](const msg::Shown& box) {
        if (box.text == QLatin1String("Data successfully saved!") && savedAt < 0) {
            savedAt = validator.fromOk.nsecsElapsed() / 1e6;
            if (catching)
                catching->stop();
            if (statements)
                savedSql = statements->ms();
        }
    });
    QString savedFor; // the admission of the last save through the window
    auto readyFor = [&](bool sheet) {
        const auto [idNum, hospNum] = freshOne();
        savedFor = idNum;
        openChartOf(idNum, hospNum);
        window.Form_Load();
        if (sheet) {
            window.txtDCRInstructions->setPlainText(someText());
            window.txtDCRMedications->setPlainText(someText());
            window.txtCheckUp->setText(QStringLiteral("DR. SALAZAR"));
            window.txtCheckInOn->setText(QStringLiteral("%1 week").arg(1 + draw.below(3)));
        } else {
            window.txtActivityLevel->setPlainText(someText());
            window.txtDietInstructions->setPlainText(someText());
            window.txtTreatments->setPlainText(someText());
            window.txtObserve->setPlainText(someText());
            window.txtConsideration->setPlainText(someText());
            window.txtReceivedBy->setText(QStringLiteral("MOTHER"));
            window.txtGuardian->setText(QStringLiteral("REYES, MARIA"));
        }
        runUntilIdle();
    };
    struct Saved {
        double program = -1, shown = -1, sql = -1;
    };
    // One Save through the window: the sheet's (its label button) or the plan's.
    auto saveThroughWindow = [&](bool sheet) {
        Saved t;
        savedAt = -1;
        if (sheet) {
            window.lblExit_Click(1);
            t.program = savedAt;
            t.sql = savedSql;
        } else {
            window.cmdSave->click();
            t.program = validator.fromOk.nsecsElapsed() / 1e6;
            runUntilIdle();
            t.shown = validator.fromOk.nsecsElapsed() / 1e6;
            if (catching)
                catching->stop();
            if (statements)
                t.sql = statements->ms();
        }
        statements.reset();
        runUntilIdle();
        return t;
    };
    for (bool sheet : {true, false}) {
        const char* what = sheet ? "Save a sheet through the window (number drawn)" : "Save a plan through the window";
        readyFor(sheet);
        saveThroughWindow(sheet);
        readyFor(sheet);
        catchNext = true;
        const Saved caughtRun = saveThroughWindow(sheet);
        catchNext = false;
        if (!catching || caughtRun.program < 0) {
            std::fprintf(stderr, "%s: the save did not go through\n", what);
            return 1;
        }
        const std::vector<Caught> sql = std::move(catching->statements);
        catching.reset();
        const std::string caughtFor = savedFor.toStdString();
        Floor floor(raw);
        qint64 ownNumber = 1000000000;
        std::vector<double> program, shown, sqlTimes, engine, warm;
        for (int i = 0; i < runs; ++i) {
            readyFor(sheet);
            timedRun = true;
            const Saved t = saveThroughWindow(sheet);
            timedRun = false;
            program.push_back(t.program);
            shown.push_back(t.shown);
            sqlTimes.push_back(t.sql);
            const std::string own = freshOne().first.toStdString();
            // A new sheet of the floor's own under a number of its own too.
            std::vector<Caught> mine = sql;
            for (Caught& c : mine)
                if (c.sql.find("INSERT INTO STATION_tbNurseDischargeSheet") != std::string::npos && !c.values.empty()
                    && c.values.front().type == SQLITE_INTEGER)
                    c.values.front().i = ++ownNumber;
            // The floor starts as the program's save does: after the
            // moment of the nurse's typing (the validation's), the process
            // idle and its caches cooling.
            nurseTyping();
            QElapsedTimer clock;
            clock.start();
            floor.run(mine, {{caughtFor, own}});
            engine.push_back(clock.nsecsElapsed() / 1e6);
            // The same statements again at once, warm, for comparison only
            // (on a sheet of their own again).
            for (Caught& c : mine)
                if (c.sql.find("INSERT INTO STATION_tbNurseDischargeSheet") != std::string::npos && !c.values.empty()
                    && c.values.front().type == SQLITE_INTEGER)
                    c.values.front().i = ++ownNumber;
            clock.start();
            floor.run(mine, {{caughtFor, freshOne().first.toStdString()}});
            warm.push_back(clock.nsecsElapsed() / 1e6);
        }
        const double e = median(engine);
        // The sheet's Save is timed to the nurse told so: its report follows.
        ok = printFigure(what, Budget::Save, sheet ? median(program) : median(shown), median(sqlTimes), e) && ok;
        std::printf("  %zu statements (the validation and the save%s)\n", sql.size(),
                    sheet ? ", up to \"Data successfully saved!\"" : ", up to the window idle again");
        std::printf("  the floor after the nurse's typing, as the program's save: %.3f ms; run again at once, warm: %.3f ms\n", e,
                    median(warm));
        note(sql, what);
    }
    app.removeEventFilter(&closesViewer);

    std::printf("\nThe search statement's plan:\n");
    bool indexed = false;
    for (const std::string& line : planOf(raw, searchStatement)) {
        std::printf("  %s\n", line.c_str());
        indexed = indexed || line.find("USING INDEX STATION_ixHCPInterpretationSearch") != std::string::npos;
    }
    if (!indexed) {
        std::printf("  NOT through the station's index\n");
        ok = false;
    }
    std::printf("\nLoad average: %s\n%s\n", loadAverage().toUtf8().constData(), ok ? "All targets met." : "A target was NOT met.");
    return ok ? 0 : 2;
}
