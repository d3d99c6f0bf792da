// Launch to the sign-in window: the program started as src/main.cpp starts
// it, until its sign-in window has been painted, against a bare Qt dialog
// built here and started, shown and painted the same way.
//
//   bench_launch [runs] [--admissions N]
//
// Each run starts a new process of this benchmark, once as the program and
// once as the bare dialog, in turn, and times it from the start until it
// ends: the process ends itself as soon as its window has been painted.  The
// program's hospital is made first in a folder of its own (the demo hospital
// with N generated admissions), so that each timed start opens an existing
// hospital as a workstation does.

#include "app/errors.h"
#include "app/mdiOrMenu.h"
#include "core/encryption.h"
#include "hospitaldb/hospitaldb.h"
#include "platform/fonts.h"
#include "platform/process.h"

#include "benchkit.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

using namespace benchkit;

namespace {

// Ends the process once a window named `name` has been painted.
class EndWhenPainted : public QObject {
public:
    explicit EndWhenPainted(const char* name) : m_name(name) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->window()->objectName() == QLatin1String(m_name))
            QTimer::singleShot(0, [] {
                std::fflush(stdout);
                std::_Exit(0);
            });
        return false;
    }

private:
    const char* m_name;
};

// As src/main.cpp, when this process runs as the program: the process is set
// up and the reading of the font configuration started as soon as it is
// loaded, before main().
[[gnu::constructor(101)]] void startAsProgram(int argc, char** argv, char**)
{
    if (argc > 1 && std::strcmp(argv[1], "--program") == 0) {
        ui::prepareProcess();
        ui::readFontConfigurationAhead();
    }
}

// As src/main.cpp, until the sign-in window is painted.
int asProgram(int argc, char** argv, const QString& lockPath)
{
    app::NurseApplication a(argc, argv);
    QApplication::setApplicationName(QStringLiteral("NurseStation"));
    QApplication::setOrganizationName(QStringLiteral("VeltroTorvan"));
    ui::installFonts();
    EndWhenPainted end("frmLogIn");
    a.installEventFilter(&end);
    app::mdiOrMenu::setInstanceLockPath(lockPath);
    return app::runProgram([] { return QApplication::exec(); });
}

// A bare dialog, started, shown and painted.
int asBare(int argc, char** argv)
{
    QApplication a(argc, argv);
    EndWhenPainted end("bare");
    a.installEventFilter(&end);
    QDialog d;
    d.setObjectName(QStringLiteral("bare"));
    d.setWindowTitle(QStringLiteral("Sign In"));
    d.resize(400, 300);
    return d.exec();
}

// Starts this program with `mode` and waits for it; the time in ms, or -1.
double timedStart(const char* self, const char* mode)
{
    char* args[] = {const_cast<char*>(self), const_cast<char*>(mode), nullptr};
    QElapsedTimer t;
    t.start();
    pid_t pid = 0;
    if (posix_spawn(&pid, self, nullptr, nullptr, args, environ) != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const double ms = t.nsecsElapsed() / 1e6;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--program") == 0)
        return asProgram(argc, argv, qEnvironmentVariable("BENCH_LAUNCH_LOCK"));
    if (argc > 1 && std::strcmp(argv[1], "--bare") == 0)
        return asBare(argc, argv);

    startLikeTheProgram();
    const Options o = options(argc, argv, 15);
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("hospital"));
    qputenv("NURSESTATION_DATA", data.toLocal8Bit());
    qputenv("BENCH_LAUNCH_LOCK", dir.filePath(QStringLiteral("instance.lock")).toLocal8Bit());
    {
        QCoreApplication a(argc, argv);
        QElapsedTimer gen;
        gen.start();
        auto c = hospitaldb::open(data);
        hospitaldb::loadDemoData(*c, {core::encipherPassword});
        hospitaldb::generateLargeHospital(*c, o.admissions, 60, o.masterPatients());
        std::printf("Generated hospital: the demo and %d admissions in %.1f s\n", o.admissions, gen.elapsed() / 1000.0);
    }
    const char* self = argv[0];
    // Once each, untimed: the files read at a start are in the cache.
    if (timedStart(self, "--program") < 0 || timedStart(self, "--bare") < 0) {
        std::fprintf(stderr, "a start failed\n");
        return 1;
    }
    std::vector<double> program, bare;
    for (int i = 0; i < o.runs; ++i) {
        program.push_back(timedStart(self, "--program"));
        bare.push_back(timedStart(self, "--bare"));
    }
    const double p = median(program), b = median(bare);
    printPathsHead(o);
    const bool met = printPath(o, "Launch to the sign-in window painted", p, -1, p, "<= 1.3x the bare dialog", p <= 1.3 * b);
    printPath(o, "A bare Qt dialog painted", b, -1, b, "(the yardstick)", true);
    std::printf("  ratio to the bare dialog: %.2f\n", b > 0 ? p / b : 0);
    return met ? 0 : 2;
}
