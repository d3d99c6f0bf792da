// The assessment windows on a large hospital, each path against the same
// statements run on the engine alone.
//
//   bench_assessments [runs] [--admissions N] [--seed N] [--show]
//
// The hospital (10 000 admissions by default) with 200 000 assessment lines, 200 of them
// the patient's and as many each of seven other babies': opening the clinical
// window (its departments, the list filled; each baby's in turn), a laboratory exam looked up with its rate class, a revocation
// with the list refilled, and a save of 20 lines, each against its budget.
// Shown: the nurse's path and the event loop run until idle.  The
// laboratory exams looked up are taken in turn, drawn from the seed.  A
// write's
// floor is its own statements, prepared once, values bound in their own
// types, on a line (revocation) or under a number (save) of its own in
// every run, timed in turn with the program.

#include "assessments/assessmentsave.h"
#include "assessments/assessmentwindows.h"
#include "assessments/frmClinicalAssessmentRemarks.h"
#include "charges/slipnumbers.h"
#include "components/inhouse.h"
#include "core/globals.h"
#include "core/shared.h"
#include "hospitaldb/hospitaldb.h"
#include "hospitaldb/procedures_assessments.h"
#include "platform/messages.h"

#include "benchkit.h"
#include "shown.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

using namespace benchkit;

int main(int argc, char** argv)
{
    startLikeTheProgram();
    QApplication app(argc, argv);
    const Options o = options(argc, argv, 40);
    const int runs = o.runs;
    const QString idNum = QStringLiteral("2611003");

    QTemporaryDir dir;
    auto conn = hospitaldb::open(dir.path());
    hospitaldb::loadDemoData(*conn, {});
    QElapsedTimer gen;
    gen.start();
    hospitaldb::generateLargeHospital(*conn, o.admissions, 60, o.masterPatients(), o.seed);
    // The babies whose window is opened in turn: the patient and seven
    // others drawn from the seed, each with as many lines of their own.
    struct Baby {
        QString idNum, hospNum, room;
    };
    std::vector<Baby> babies;
    {
        std::vector<Baby> all;
        for (db::Recordset r = conn->native(QStringLiteral("SELECT IDNum, HospNum, IFNULL(RoomID, '') AS RoomID FROM PATIENT_DATA.tbPatient"
                                                           " ORDER BY IDNum"));
             !r.eof(); r.moveNext())
            all.push_back({r.text(QStringLiteral("IDNum")), r.text(QStringLiteral("HospNum")), r.text(QStringLiteral("RoomID"))});
        for (const Baby& b : all)
            if (b.idNum == idNum)
                babies.push_back(b);
        Draw pick(o.seed + 1);
        for (int at : pick.distinct(static_cast<int>(all.size()), static_cast<int>(all.size())))
            if (babies.size() < 8 && all[static_cast<size_t>(at)].idNum != idNum)
                babies.push_back(all[static_cast<size_t>(at)]);
    }
    QStringList owners;
    for (const Baby& b : babies)
        owners << b.idNum;
    // A quarter of each baby's lines are open clinical ones.
    hospitaldb::generateLargeAssessments(*conn, 200000, std::max(200, 4 * (runs + 4)), owners);
    auto count = [&](const char* sql) { return conn->native(QLatin1String(sql)).integer(QStringLiteral("n")); };
    std::printf("Generated: %d admissions, %d assessment lines, %d of them %s's (%.1f s)\n",
                count("SELECT COUNT(*) AS n FROM PATIENT_DATA.tbPatient"), count("SELECT COUNT(*) AS n FROM STATION.tbNurseAssessment"),
                conn->native(QStringLiteral("SELECT COUNT(*) AS n FROM STATION.tbNurseAssessment WHERE IDNum = ?"), {idNum}).integer(QStringLiteral("n")),
                qPrintable(idNum), gen.elapsed() / 1000.0);
    std::printf("Machine load (1, 5, 15 min) at the start: %s\n", qPrintable(loadAverage()));

    BenchUser user(*conn, QStringLiteral("N02"));
    sqlite3* raw = signInAtStation(*conn, user);
    conn->nativeExecute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET isstat = 0, IsShowAmount = 1"));
    core::Load_HospitalInfo();
    components::DrugCore = std::make_unique<components::clsDrug>();
    components::CodeSearch = std::make_unique<components::clsCodeSearch>();
    if (!raw)
        return 1;
    msg::Script quiet; // no message box may stop a run

    // The clinical window of the patient, shown.
    assessments::frmAssessmentClinical& w = assessments::frmAssessmentClinical::instance();
    w.txtId->setText(idNum);
    w.txtPno->setText(QStringLiteral("100252"));
    w.txtRoom->setText(QStringLiteral("NIC-03"));
    w.show();
    app.processEvents();

    // Opening: the departments as the chart's button reads them, the labels,
    // the list filled (painted in the shown column).
    auto open = [&] {
        core::Load_HospitalInfo();
        db::Recordset departments = conn->call(QStringLiteral("STATION..sp_Nurse_Get_Assess_ClinicalDeparment"), {idNum, 0});
        for (int i = 0; i < 16; ++i, departments.moveNext())
            w.lblDepartment[i]->setText(departments.eof() ? QString()
                                                          : departments.text(QStringLiteral("RevenueID")) + QStringLiteral(" - ")
                                                                + departments.text(QStringLiteral("ItemName")).trimmed());
        w.headerChanged();
        w.Get_Charges();
    };
    open();

    // A laboratory exam on row 1, its rate class and the window's specimen
    // dialog made ready for it as the program does (the dialog's modal wait
    // is the nurse's).
    assessments::AssessmentEntry& entry = w.entry();
    entry.dialogs.remarks = [&entry](const QString& exam, const QString& dept) {
        entry.remarksDialog().prepareFor(exam, dept);
    };
    ui::EntryGrid& g = entry.grid();
    QString looked;
    QString code = QStringLiteral("CBC");
    auto typeCode = [&] {
        g.clearRow(1);
        g.setTextMatrix(1, 1, QStringLiteral("LB"));
        g.setCurrentCell(1, 2);
        g.setEditorText(code);
    };
    auto enter = [&] {
        g.keyDown(ui::EntryKey::Enter);
        looked = g.TextMatrix(1, 5);
    };
    // The exams in turn, drawn from the seed among the active laboratory
    // exams that an Enter prices without a word to the nurse.
    Draw draw(o.seed);
    std::vector<QString> codes;
    {
        std::vector<QString> active;
        for (db::Recordset r = conn->native(QStringLiteral("SELECT LabexamID FROM BUILD_FILE.tbCoLabExam WHERE Status = 'A'"
                                                           " ORDER BY LabexamID"));
             !r.eof(); r.moveNext())
            active.push_back(r.text(QStringLiteral("LabexamID")));
        for (int at : draw.distinct(static_cast<int>(active.size()), static_cast<int>(active.size()))) {
            code = active[static_cast<size_t>(at)];
            const size_t said = quiet.shown().size();
            typeCode();
            enter();
            if (!looked.isEmpty() && quiet.shown().size() == said)
                codes.push_back(code);
            if (codes.size() == 12)
                break;
        }
        if (codes.empty())
            codes.push_back(QStringLiteral("CBC"));
    }
    size_t nextCode = 0;
    auto nextExam = [&] {
        code = codes[nextCode++ % codes.size()];
        typeCode();
    };

    // A save of 20 lines.
    assessments::AssessmentWindowHeader h{QStringLiteral("MARQUEZ, JOHN PAUL LIM"), QStringLiteral("100252"), QString(), QString(),
                                          QStringLiteral("NIC-03"), idNum, QString(), QString(), QString(), QString()};
    assessments::AssessmentRows rows;
    for (int i = 0; i < 20; ++i) {
        QStringList r{QStringLiteral(" %1").arg(i + 1), QStringLiteral("LB"), QStringLiteral("CBC"), QStringLiteral("COMPLETE BLOOD COUNT"),
                      QStringLiteral("1"), QStringLiteral("350"), QStringLiteral("350")};
        while (r.size() < 17) r << QString();
        r[15] = QStringLiteral("BLD");
        r[16] = QStringLiteral("ROUTINE");
        rows.entry.push_back(r);
        rows.complete.push_back(true);
    }
    auto save = [&] {
        assessments::PostAssessment(assessments::AssessmentKind::Clinical, h, rows, core::ServerDate, QStringLiteral("N02"));
    };

    // A revocation of an open line, the list refilled (painted in the shown
    // column).
    auto revoke = [&] {
        int row = -1;
        for (int r = 1; r < w.mshflexList->Rows() && row < 0; ++r)
            if (w.mshflexList->TextMatrix(r, 11).isEmpty())
                row = r;
        w.mshflexList->setCurrentCell(row, 2);
        w.mshflexList_Click();
        w.mshflexList_DblClick();
    };

    printHead(o);
    bool ok = true;
    // A path that reads, each run readied by `before` (untimed): the program
    // against its statements on the engine alone; shown: the same path and
    // the event loop run until idle, against the two floors.
    auto reading = [&](const char* what, Budget budget, const std::function<void()>& program, const std::function<void()>& before) {
        const ShownFigures f = measureShown(raw, &w, runs, program, before);
        ok = printFigure(what, budget, f.shown, f.sql, f.floor) && ok;
        std::printf("  %zu statements, %d widgets painted\n", f.statements, f.painted);
        if (o.show) {
            if (before)
                before();
            for (const Caught& c : caughtBound(raw, program))
                std::printf("    %s (%d rows)\n", c.expanded.c_str(), c.rows);
        }
    };
    // Each opening is another baby's, in turn; the patient's window again after.
    size_t nextBaby = 0;
    auto anotherBaby = [&] {
        const Baby& b = babies[++nextBaby % babies.size()];
        w.txtId->setText(b.idNum);
        w.txtPno->setText(b.hospNum);
        w.txtRoom->setText(b.room);
    };
    reading("open the window: departments, list filled", Budget::Window, open, anotherBaby);
    std::printf("  %zu babies in turn\n", babies.size());
    w.txtId->setText(idNum);
    w.txtPno->setText(QStringLiteral("100252"));
    w.txtRoom->setText(QStringLiteral("NIC-03"));
    open();
    reading("look up a laboratory exam with its rate class", Budget::Key, enter, nextExam);
    std::printf("  %zu exams in turn\n", codes.size());

    // The revocation writes: each side revokes an open line of its own, and
    // the line is opened again after it (untimed, the list read again), so
    // that both sides write a line that is open, in a list of the same size.
    // Each side starts right after the same untimed write (a line opened
    // again): the disk flushes a write that follows another at once faster
    // than one that comes after a pause, and only the floor followed one.
    {
        std::vector<qint64> openLines;
        for (db::Recordset r = conn->native(QStringLiteral("SELECT \"LineNo\" AS n FROM STATION.tbNurseAssessment WHERE IDNum = ?"
                                                           " AND Kind = 'C' AND IFNULL(Status, '') = '' ORDER BY \"LineNo\""),
                                            {idNum});
             !r.eof(); r.moveNext())
            openLines.push_back(r.field(0).toLongLong());
        auto reopen = [&](qint64 line) {
            conn->nativeExecute(QStringLiteral("UPDATE STATION.tbNurseAssessment SET Status = '', StatusDate = NULL WHERE \"LineNo\" = ?"),
                                {line});
        };
        auto firstOpenRow = [&] {
            for (int r = 1; r < w.mshflexList->Rows(); ++r)
                if (w.mshflexList->TextMatrix(r, 11).isEmpty())
                    return w.mshflexList->TextMatrix(r, 1).toLongLong();
            return qint64(-1);
        };
        const qint64 caughtLine = firstOpenRow();
        const std::vector<Caught> sql = caughtBound(raw, revoke);
        reopen(caughtLine);
        w.Get_Charges();
        Floor floor(raw);
        std::vector<double> statements, shown, engine;
        int painted = 0;
        for (int i = 0; i <= runs; ++i) {
            const qint64 line = firstOpenRow();
            QElapsedTimer clock;
            clock.start();
            StatementClock sqlClock(raw);
            revoke();
            painted = paintPending(&w);
            const double s = clock.nsecsElapsed() / 1e6;
            const double p = sqlClock.ms();
            reopen(line);
            // The floor: the same statements on another open line.
            const qint64 own = openLines[static_cast<size_t>(i) % openLines.size()];
            std::vector<Caught> mine = sql;
            for (Caught& c : mine)
                for (Bound& b : c.values)
                    if (b.type == SQLITE_INTEGER && b.i == caughtLine)
                        b.i = own;
            clock.restart();
            floor.run(mine);
            const double e = clock.nsecsElapsed() / 1e6;
            // The list read again before the floor's line is opened again
            // (it shows that line revoked, the program revokes another).
            w.Get_Charges();
            app.processEvents();
            reopen(own);
            if (i > 0) {
                statements.push_back(p);
                shown.push_back(s);
                engine.push_back(e);
            }
        }
        ok = printFigure("revoke a line, the list refilled", Budget::Save, median(shown), median(statements), median(engine))
             && ok;
        std::printf("  %d statements, on %d open lines in turn, %d widgets painted\n", static_cast<int>(sql.size()),
                    static_cast<int>(openLines.size()), painted);
        if (o.show)
            for (const Caught& c : sql)
                std::printf("    %s (%d rows)\n", c.expanded.c_str(), c.rows);
    }

    // The save: its statements on the engine alone under an assessment
    // number of its own in every run.
    {
        QString caughtNumber;
        const std::vector<Caught> sql = caughtBound(raw, [&] {
            caughtNumber = assessments::PostAssessment(assessments::AssessmentKind::Clinical, h, rows, core::ServerDate,
                                                       QStringLiteral("N02"))
                               .number;
        });
        Floor floor(raw);
        qint64 fresh = 900000000;
        const InTurn t = inTurn(runs, save, [&] {
            floor.run(sql, {{caughtNumber.toStdString(), charges::assessmentNumber(++fresh).toStdString()}});
        });
        // No window of its own here: the save alone.
        ok = printFigure("save 20 lines under one number", Budget::Save, t.program, t.sql, t.floor) && ok;
        std::printf("  %d statements\n", static_cast<int>(sql.size()));
    }
    std::printf("  the exam priced %s; the list shows %d lines\n", qPrintable(looked), w.mshflexList->Rows() - 1);
    // How the list is read.
    for (db::Recordset plan = conn->native(QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM STATION.tbNurseAssessment"
                                                          " WHERE IDNum = ? AND Kind = 'C' AND AssessNum LIKE 'NU' || '%' ORDER BY \"LineNo\""),
                                           {idNum});
         !plan.eof(); plan.moveNext())
        std::printf("  list plan: %s\n", qPrintable(plan.text(QStringLiteral("detail"))));
    std::printf("Machine load (1, 5, 15 min) at the end: %s\n", qPrintable(loadAverage()));
    delete &w;
    components::DrugCore.reset();
    core::setCurrentUser(nullptr);
    return ok ? 0 : 2;
}
