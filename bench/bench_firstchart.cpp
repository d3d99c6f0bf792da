// The first chart of a session against the later ones: a new process signs
// in through the program's sign-in window (the database opening behind it,
// the window waiting a while as the nurse types), shows the station's main
// window maximised and the program's splash over it as the program does
// after a sign-in, shows the census in the main window's work area, where
// the nurse reads it for half a second, then opens a chart window there and
// shows it, closes it, and opens and shows
// charts of other babies after it.  Each sample is a process of its own; the
// figures are the medians over the processes.  Budget: a window, 100 ms, the
// first chart of a session as any later one.
//
//   bench_firstchart [runs] [--admissions N] [--seed N] [--typing MS] [--no-warm-up]
//
// runs: the processes of each kind (default 15); --typing: how long the
// sign-in window waits for the nurse before she signs in (default 1500 ms).
// Each round also starts a process that shows the census without the splash
// and without the first chart's work done ahead behind it
// (chart::prepareFirstChart), to show what that work spares the first
// chart; --no-warm-up starts those alone.  Under
// callgrind (--instr-atstart=no) each process counts the instructions of
// its first chart and of its second one and dumps them as "first chart" and
// "later chart".
//
// The hospital is generated once (kept for later runs with BENCH_HOSPITALS,
// bench/benchkit.h), in a folder every process opens: the demo
// hospital, N admissions (60 current at the station), 20 request lines per
// admission and exam catalogues of 5 200 exams.  The babies each process
// opens are drawn from its own seed.

#include "app/mdiOrMenu.h"
#include "app/windows.h"
#include "chart/frmFinal.h"
#include "components/currentuser.h"
#include "components/inhouse.h"
#include "components/wardactivity.h"
#include "core/encryption.h"
#include "core/globals.h"
#include "core/shared.h"
#include "hospitaldb/hospitaldb.h"
#include "hospitaldb/procedures.h"
#include "hospitaldb/procedures_orders.h"
#include "patients/chart.h"
#include "patients/frmSearch.h"
#include "platform/fonts.h"
#include "platform/process.h"

#include "benchkit.h"
#include "shown.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#define CALLGRIND_DUMP_STATS_AT(x)
#endif

using namespace benchkit;

namespace {

const int kLater = 6; // the charts timed after the first, in each process

// As src/main.cpp, when this process is a sample: the process set up and the
// reading of the font configuration started before main().
[[gnu::constructor(101)]] void startAsProgram(int argc, char** argv, char**)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--sample") == 0) {
            ui::prepareProcess();
            ui::readFontConfigurationAhead();
        }
}

void settle(chart::frmFinal* c)
{
    while (c->Timer1->isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// One sample: signs in, shows the census, opens the first chart and then
// the later ones; prints "first <ms> later <median ms>".
int sample(int argc, char** argv, const QString& folder, const Options& o, int typingMs, bool warmUp)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("NurseStation"));
    ui::installFonts();

    // The program's sign-in: the database opens behind the window, the nurse
    // types her user and password, then OK.
    components::CurrentUser = std::make_unique<components::clsCurrentuser>();
    components::CurrentUser->PasswordDeptCodeValue = QStringLiteral("NICU");
    components::clsCurrentuser::setDatabaseOpener([folder] { return hospitaldb::open(folder); });
    components::CurrentUser->startOpening();
    ui::waitForFontConfiguration();
    {
        components::frmLogIn signIn(*components::CurrentUser);
        QTimer::singleShot(typingMs, &signIn, [&] {
            signIn.findChild<QLineEdit*>(QStringLiteral("txtUserID"))->setText(QStringLiteral("N01"));
            signIn.findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(QStringLiteral("nicu2026"));
            signIn.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        });
        if (signIn.exec() != QDialog::Accepted) {
            std::fprintf(stderr, "the sign-in failed\n");
            return 1;
        }
    }
    db::Connection& conn = components::CurrentUser->SQLConnection();
    atStation(conn);
    // The station's main window, maximised as the program shows it after the
    // sign-in; the splash over it, then the census and the charts in its
    // work area.
    app::mdiOrMenu station;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        station.setGeometry(screen->availableGeometry());
    station.showMaximized();
    runUntilIdle();
    if (warmUp) {
        app::frmSplash splash(&station);
        splash.exec();
    }

    Draw draw(o.seed);
    std::vector<QString> babies, hosp;
    for (const QString& adm : stationAdmissions(draw, o, kLater + 1, 60)) {
        babies.push_back(adm);
        hosp.push_back(conn.query(QStringLiteral("Select HospNum From PATIENT_DATA..tbPatient Where IDNum = ?"), {babies.back()})
                           .text(QStringLiteral("HospNum")));
    }

    if (warmUp)
        station.showStartingCensus();
    else
        app::showPatientList(station);
    patients::frmSearch* census = patients::patientList();
    // The main window active again once the splash is gone, as the desktop
    // makes it; the nurse finds her baby there (half a second).
    station.activateWindow();
    {
        QEventLoop reading;
        QTimer::singleShot(500, &reading, &QEventLoop::quit);
        reading.exec();
    }
    runUntilIdle();
    auto open = [&](size_t i) {
        QElapsedTimer t;
        t.start();
        auto* c = qobject_cast<chart::frmFinal*>(patients::openChart(hosp[i], babies[i], 0));
        settle(c);
        runUntilIdle();
        const double ms = t.nsecsElapsed() / 1e6;
        delete c->parentWidget(); // its window in the work area
        runUntilIdle();
        return ms;
    };
    CALLGRIND_START_INSTRUMENTATION;
    const double first = open(0);
    CALLGRIND_DUMP_STATS_AT("first chart");
    std::vector<double> later;
    for (size_t i = 1; i <= size_t(kLater); ++i) {
        later.push_back(open(i));
        if (i == 1)
            CALLGRIND_DUMP_STATS_AT("later chart");
    }
    CALLGRIND_STOP_INSTRUMENTATION;
    std::sort(later.begin(), later.end());
    std::printf("first %.3f later %.3f\n", first, later[later.size() / 2]);
    std::fflush(stdout);
    delete census->parentWidget();
    components::ActRequest.reset();
    components::PatientSearch.reset();
    core::setCurrentUser(nullptr);
    components::CurrentUser.reset();
    return 0;
}


} // namespace

int main(int argc, char** argv)
{
    QString folder;
    int typingMs = 1500;
    bool asSample = false, warmUp = true;
    std::vector<char*> common{argv[0]}; // the options every benchmark takes
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--sample") == 0 && i + 1 < argc) {
            asSample = true;
            folder = QString::fromLocal8Bit(argv[++i]);
        } else if (std::strcmp(argv[i], "--no-warm-up") == 0) {
            warmUp = false;
        } else if (std::strcmp(argv[i], "--typing") == 0 && i + 1 < argc) {
            typingMs = std::atoi(argv[++i]);
        } else {
            common.push_back(argv[i]);
        }
    }
    const int commonCount = int(common.size());
    if (asSample) {
        static const QTemporaryDir screen;
        wardscreen::use(screen);
        return sample(argc, argv, folder, options(commonCount, common.data(), 1), typingMs, warmUp);
    }

    startLikeTheProgram();
    const Options o = options(commonCount, common.data(), 15);
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("hospital"));
    {
        QCoreApplication a(argc, argv);
        QElapsedTimer gen;
        gen.start();
        keptHospital(data, QStringLiteral("firstchart-%1").arg(o.admissions), [&] {
            auto c = hospitaldb::open(data);
            hospitaldb::loadDemoData(*c, {core::encipherPassword});
            hospitaldb::generateLargeHospital(*c, o.admissions, 60, o.masterPatients());
            hospitaldb::generateLargeChartRows(*c, 20);
            hospitaldb::generateLargeOrders(*c, 3000, 800, 400, 1000);
        });
        std::printf("Hospital: the demo and %d admissions (60 at the station), 20 request lines per admission,"
                    " 5 200 exams in the catalogues, ready in %.1f s\n",
                    o.admissions, gen.elapsed() / 1000.0);
    }
    // The samples with the first chart's work done ahead and without it, in
    // turn; one of each untimed first (the files a start reads, into the
    // cache).
    Draw draw(o.seed);
    struct Side {
        bool warmUp;
        std::vector<double> first, later, ratio;
    } sides[] = {{true, {}, {}, {}}, {false, {}, {}, {}}};
    for (int i = 0; i <= o.runs; ++i)
        for (Side& side : sides) {
            if (!warmUp && side.warmUp)
                continue;
            QProcess p;
            p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            QStringList args{QStringLiteral("--sample"), data, QStringLiteral("--admissions"), QString::number(o.admissions),
                             QStringLiteral("--seed"), QString::number(unsigned(draw.below(1 << 30))), QStringLiteral("--typing"),
                             QString::number(typingMs)};
            if (!side.warmUp)
                args << QStringLiteral("--no-warm-up");
            p.start(QString::fromLocal8Bit(argv[0]), args);
            if (!p.waitForFinished(120000) || p.exitCode() != 0) {
                std::fprintf(stderr, "a sample failed\n");
                return 1;
            }
            double f = 0, l = 0;
            const QByteArray out = p.readAllStandardOutput();
            const qsizetype at = out.indexOf("first ");
            if (at < 0 || std::sscanf(out.constData() + at, "first %lf later %lf", &f, &l) != 2) {
                std::fprintf(stderr, "a sample printed no figures:\n%s\n", out.constData());
                return 1;
            }
            if (i == 0)
                continue;
            side.first.push_back(f);
            side.later.push_back(l);
            side.ratio.push_back(f / l);
        }
    printHead(o);
    bool met = true;
    for (const Side& side : sides) {
        if (side.first.empty())
            continue;
        const double f = median(side.first), l = median(side.later);
        // Without the work done ahead is what that work spares; the program
        // always does it, so that side is shown for information only.
        if (side.warmUp)
            met = printFigure("The first chart of a session, shown", Budget::Window, f) && met;
        else
            std::printf("  for information, the first chart without the work done ahead: %.3f ms\n", f);
        if (side.warmUp)
            met = printFigure("A later chart of the same session, shown", Budget::Window, l) && met;
        std::printf("  first to later: %.2f (median of the processes' own ratios %.2f, %d processes)\n", l > 0 ? f / l : 0,
                    median(side.ratio), o.runs);
    }
    return met ? 0 : 2;
}
