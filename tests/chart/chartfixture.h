#pragma once
// A signed-in charge nurse on the demo hospital with the patient-search
// component started, the chart connected and no main window: the chart opens
// as a window of its own.

#include "app/windows.h"
#include "chart/chartwindows.h"
#include "chart/frmFinal.h"
#include "components/inhouse.h"
#include "core/globals.h"
#include "core/shared.h"
#include "patients/chart.h"
#include "platform/flexgrid.h"
#include "support/testhospital.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <memory>

class ChartTest : public TestHospital {
protected:
    void SetUp() override
    {
        TestHospital::SetUp();
        core::StationID = QStringLiteral("NIC");
        core::StationName = QStringLiteral("NEONATAL ICU");
        core::Get_ServerDate();
        core::Load_HospitalInfo();
        components::PatientSearch = std::make_unique<components::clsPatientSearch>();
        ASSERT_TRUE(components::PatientSearch->InitConnection(&conn(), QStringLiteral("APPSRV01")));
        components::ActRequest = std::make_unique<components::clsRequest>(QStringLiteral("ActRequest"), QStringLiteral("APPSRV01"));
        app::connectChart();
        chart::chartWindows() = chart::ChartWindows{};
    }

    void TearDown() override
    {
        if (chart::frmFinal* c = chart::frmFinal::openChartWindow())
            delete c;
        chart::chartWindows() = chart::ChartWindows{};
        TestHospital::TearDown();
    }

    // Signs another nurse in; the component follows the new connection.
    void asNurse(const QString& employee)
    {
        signInAs(employee);
        ASSERT_TRUE(components::PatientSearch->InitConnection(&conn(), QStringLiteral("APPSRV01")));
    }

    // Opens the chart as the patient list does and lets its header load.
    chart::frmFinal* open(const QString& idNum, const QString& hospNum, int tab = 0)
    {
        core::ChartTabReloadFlags.fill(true);
        auto* c = qobject_cast<chart::frmFinal*>(patients::openChart(hospNum, idNum, tab));
        settle(c);
        return c;
    }

    // Lets a started header load run; a load that never ends fails the test
    // rather than letting it go on against a half-loaded chart.
    static void settle(chart::frmFinal* c)
    {
        if (!c)
            return;
        const QPointer<chart::frmFinal> chart(c);
        if (!QTest::qWaitFor([&] { return !chart || !chart->Timer1->isActive(); }, 5000))
            ADD_FAILURE() << "the chart's header load never ended";
    }

    void exec(const QString& sql, const QVariantList& values = {}) { conn().execute(sql, values); }
};

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
