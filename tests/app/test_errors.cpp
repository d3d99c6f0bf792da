// The one path for errors no procedure handles, and what commands catch.

#include "app/errors.h"
#include "app/mdiOrMenu.h"
#include "app/stationreports.h"
#include "core/globals.h"
#include "core/shared.h"
#include "platform/report/report.h"
#include "support/testhospital.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <stdexcept>

namespace {

class ErrorPath : public TestHospital {
protected:
    void SetUp() override
    {
        TestHospital::SetUp();
        app::setEndProgram([this] { ++ended; });
    }
    void TearDown() override
    {
        app::setEndProgram(nullptr);
        app::setStationReportObserver(nullptr);
        TestHospital::TearDown();
    }
    int ended = 0;
};

// A report command shows a database or report error and the program goes on;
// a fault of the program is not shown and carried on: it takes the one path,
// which names it as the program's own and ends the program.
TEST_F(ErrorPath, ReportCommandsCarryOnAfterDatabaseAndReportErrorsOnly)
{
    core::StationID = QStringLiteral("NIC");
    app::mdiOrMenu main;
    struct Case {
        const char* name;
        std::function<void()> raise;
        bool carriesOn;
        const char* shows;
    };
    const Case cases[] = {
        {"database error", [] { throw db::Error(QStringLiteral("The server closed the connection.")); }, true,
         "The server closed the connection."},
        {"report error", [] { throw report::Error(QStringLiteral("The report template Census has an error.")); }, true,
         "The report template Census has an error."},
        {"fault of the program", [] { throw std::out_of_range("vector index 12 out of range"); }, false,
         "vector index 12 out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages->clear();
        ended = 0;
        app::setStationReportObserver([&](const app::StationReportCall&) { c.raise(); });
        const bool ran = app::runGuarded([&] { main.runStationReport(QStringLiteral("mnuCensus")); });
        EXPECT_EQ(ran, c.carriesOn);
        EXPECT_EQ(ended, c.carriesOn ? 0 : 1);
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_EQ(messages->last().icon, msg::Icon::Critical);
        EXPECT_TRUE(messages->last().text.contains(QLatin1String(c.shows))) << messages->last().text.toStdString();
        EXPECT_EQ(messages->last().text.contains(QStringLiteral("error of its own")), !c.carriesOn)
            << messages->last().text.toStdString();
    }
}

// The test runner's application object is the program's: an error escaping
// an event handler in a test takes the same path as in the program.
TEST_F(ErrorPath, AnErrorEscapingAnEventHandlerTakesTheOnePath)
{
    class Throwing : public QWidget {
    protected:
        bool event(QEvent* e) override
        {
            if (e->type() == QEvent::User)
                throw db::Error(QStringLiteral("Invalid object name 'STATION..tbGone'."));
            return QWidget::event(e);
        }
    };
    ASSERT_NE(dynamic_cast<app::NurseApplication*>(QCoreApplication::instance()), nullptr);
    Throwing w;
    QEvent e(QEvent::User);
    QApplication::sendEvent(&w, &e);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->last().text, QStringLiteral("Invalid object name 'STATION..tbGone'."));
    EXPECT_EQ(ended, 1);
}

} // namespace
