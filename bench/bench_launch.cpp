// Launch to the sign-in window: the program started as src/main.cpp starts
// it, until its sign-in window has been painted.  Budget: 250 ms.
//
//   bench_launch [runs] [--admissions N] [--seed N]
//
// Each round starts a new process of this benchmark as the program and times
// it from its start until it ends: it ends itself as soon as its window has
// been painted.
// The program's hospital is made first in a folder of its own (the demo
// hospital with N generated admissions), so that each timed start opens an
// existing hospital as a workstation does.

#include "app/errors.h"
#include "app/mdiOrMenu.h"
#include "core/encryption.h"
#include "hospitaldb/hospitaldb.h"
#include "platform/fonts.h"
#include "platform/process.h"

#include "benchkit.h"

#include <QApplication>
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

// Starts `program` (with `mode`, when given) and waits for it; the time in
// ms, or -1.
double timedStart(const char* program, const char* mode)
{
    char* args[] = {const_cast<char*>(program), const_cast<char*>(mode), nullptr};
    QElapsedTimer t;
    t.start();
    pid_t pid = 0;
    if (posix_spawn(&pid, program, nullptr, nullptr, args, environ) != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const double ms = t.nsecsElapsed() / 1e6;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}


} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--program") == 0)
        return asProgram(argc, argv, qEnvironmentVariable("BENCH_LAUNCH_LOCK"));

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
        hospitaldb::generateLargeHospital(*c, o.admissions, 60, o.masterPatients(), o.seed);
        std::printf("Generated hospital: the demo and %d admissions in %.1f s\n", o.admissions, gen.elapsed() / 1000.0);
    }
    const char* self = argv[0];
    // Once, untimed: the files read at a start are in the cache.
    if (timedStart(self, "--program") < 0) {
        std::fprintf(stderr, "a start failed\n");
        return 1;
    }
    std::vector<double> program;
    for (int i = 0; i < o.runs; ++i)
        program.push_back(timedStart(self, "--program"));
    if (std::count(program.begin(), program.end(), -1.0)) {
        std::fprintf(stderr, "a start failed\n");
        return 1;
    }
    printHead(o);
    const bool met = printFigure("Launch to the sign-in window painted", Budget::Launch, median(program));
    return met ? 0 : 2;
}
