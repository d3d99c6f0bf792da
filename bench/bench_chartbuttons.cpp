// The windows the chart's buttons open, as the nurse meets them in the
// station's main window on a large hospital: post charges, central supply,
// the pharmacy's menu, discharge, medicines administered, the cash and the
// clinical assessment, and the receivable update of the main window's menu.
// Each is timed from the click until it is shown (the event loop run until
// it is idle, the window exposed, activated and painted), against the
// window's budget, its statements against their fair floor.
//
//   bench_chartbuttons [runs] [--admissions N] [--seed N]
//
// The program itself runs: its main window signs the nurse in (the sign-in
// window typed into), makes the station's components and shows itself
// maximised on a ward's screen; the charts are opened from the census as a
// nurse opens them.  The demo hospital's babies are used (their charges,
// medicines and assessments), beside N generated admissions.

#include "app/mdiOrMenu.h"
#include "app/windows.h"
#include "chart/frmFinal.h"
#include "core/encryption.h"
#include "hospitaldb/hospitaldb.h"
#include "patients/chart.h"
#include "platform/forms.h"
#include "platform/messages.h"

#include "benchkit.h"
#include "shown.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <string>
#include <vector>

using namespace benchkit;

namespace {

// Types the nurse's user and password into the sign-in window as it opens.
class SignIn : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Show && watched->objectName() == QLatin1String("frmLogIn")) {
            auto* w = static_cast<QWidget*>(watched);
            QTimer::singleShot(0, w, [w] {
                w->findChild<QLineEdit*>(QStringLiteral("txtUserID"))->setText(QStringLiteral("N01"));
                w->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(QStringLiteral("nicu2026"));
                w->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            });
        }
        return false;
    }
};

// A window opened by the nurse's click, timed until it is shown: when the
// window named `name` shows, the event loop runs (inside its own loop when it
// is modal) until it is idle; then the time is taken and the window closed.
class Opening : public QObject {
public:
    explicit Opening(QString name) : m_name(std::move(name)) { QCoreApplication::instance()->installEventFilter(this); }
    ~Opening() override { QCoreApplication::instance()->removeEventFilter(this); }

    // The click's path, timed; -1 when the window did not open.
    double run(const std::function<void()>& click)
    {
        m_shownMs = -1;
        m_seen = false;
        m_painted = 0;
        m_clock.start();
        click();
        runUntilIdle();
        return m_shownMs;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && m_window && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->window() == m_window)
            ++m_painted;
        if (e->type() != QEvent::Show || m_seen || !watched->isWidgetType() || watched->objectName() != m_name)
            return false;
        m_seen = true;
        QPointer<QWidget> w = static_cast<QWidget*>(watched);
        m_window = w->window();
        QTimer::singleShot(0, this, [this, w] {
            runUntilIdle();
            m_shownMs = m_clock.nsecsElapsed() / 1e6;
            if (!w)
                return;
            if (auto* d = qobject_cast<QDialog*>(w.data()))
                d->reject();
            else if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
                sub->close();
            else
                w->close();
        });
        return false;
    }

public:
    int painted() const { return m_painted; } // the window's widgets painted in the last run

private:
    QString m_name;
    QPointer<QWidget> m_window;
    int m_painted = 0;
    QElapsedTimer m_clock;
    double m_shownMs = -1;
    bool m_seen = false;
};

} // namespace

int main(int argc, char** argv)
{
    startLikeTheProgram();
    const Options o = options(argc, argv, 30);
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("hospital"));
    qputenv("NURSESTATION_DATA", data.toLocal8Bit());
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("NurseStation"));
    QElapsedTimer gen;
    gen.start();
    {
        auto c = hospitaldb::open(data);
        hospitaldb::loadDemoData(*c, {core::encipherPassword});
        hospitaldb::generateLargeHospital(*c, o.admissions, 60, o.masterPatients(), o.seed);
    }
    std::printf("Generated hospital: the demo and %d admissions in %.1f s\n", o.admissions, gen.elapsed() / 1000.0);

    app::mdiOrMenu::setInstanceLockPath(dir.filePath(QStringLiteral("instance.lock")));
    app::mdiOrMenu station;
    {
        SignIn typing;
        app.installEventFilter(&typing);
        const bool started = station.Form_Load();
        app.removeEventFilter(&typing);
        if (!started) {
            std::fprintf(stderr, "the program did not start\n");
            return 1;
        }
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        station.setGeometry(screen->availableGeometry());
    station.showMaximized();
    app::showPatientList(station);
    runUntilIdle();
    sqlite3* raw = handleOf(components::CurrentUser->SQLConnection());
    if (!raw)
        return 1;
    msg::Script quiet; // no message box may stop a run

    chart::frmFinal* chart = nullptr;
    auto chartOf = [&](const char* idNum, const char* hospNum) {
        if (chart)
            delete chart->parentWidget();
        chart = qobject_cast<chart::frmFinal*>(patients::openChart(QLatin1String(hospNum), QLatin1String(idNum), 0));
        while (chart->Timer1->isActive())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        runUntilIdle();
    };

    struct Path {
        const char* what;
        const char* window;
        const char* idNum;
        const char* hospNum;
        std::function<void()> click;
    };
    const std::vector<Path> paths = {
        {"post charges: the charge window", "frmCharge", "2611002", "100245", [&] { chart->cmdNextPatient_Click(5); }},
        {"central supply: the request entry", "frmCSREntry", "2611002", "100245", [&] { chart->cmdNextPatient_Click(2); }},
        {"pharmacy: the request menu", "frmPharmacyRequest", "2611002", "100245", [&] { chart->cmdNextPatient_Click(1); }},
        {"discharge: the discharge menu", "frmDischargeMenu", "2611002", "100245", [&] { chart->cmdNextPatient_Click(4); }},
        {"medicines administered", "frmAdministeredMeds", "2611002", "100245", [&] { chart->cmdNextPatient_Click(9); }},
        {"cash assessment", "frmCashAssessment", "2611004", "100267", [&] { chart->cmdNextPatient_Click(7); }},
        {"clinical assessment", "frmAssessmentClinical", "2611003", "100252", [&] { chart->cmdNextPatient_Click(11); }},
        {"receivable update (the main window's menu)", "frmRecievable", "2611002", "100245",
         [&] { app::menuWindows().receivableUpdate(station); }},
    };

    printHead(o);
    bool ok = true;
    for (const Path& p : paths) {
        chartOf(p.idNum, p.hospNum);
        Opening opening(QLatin1String(p.window));
        // Once untimed: what a first opening of the session reads once.
        if (opening.run(p.click) < 0) {
            std::printf("%-48s did not open (%s)\n", p.what, quiet.shown().empty() ? "no message" : qPrintable(quiet.shown().back().text));
            ok = false;
            continue;
        }
        quiet.clear();
        std::vector<double> shown, sql;
        for (int i = 0; i < o.runs; ++i) {
            StatementClock statements(raw);
            shown.push_back(opening.run(p.click));
            sql.push_back(statements.ms());
        }
        ShownFigures f;
        floorOf(raw, o.runs, 1, {}, [&] { opening.run(p.click); }, f);
        ok = printFigure(p.what, Budget::Window, median(shown), median(sql), f.floor) && ok;
        std::printf("  %d widgets painted\n", opening.painted());
        if (!quiet.shown().empty())
            std::printf("  %zu messages shown, the last: %s\n", quiet.shown().size(), qPrintable(quiet.shown().back().text));
    }
    std::printf("Machine load (1, 5, 15 min) at the end: %s\n", qPrintable(loadAverage()));
    if (chart)
        delete chart->parentWidget();
    return ok ? 0 : 2;
}
