/*
 * Builds the session the patient tests run in: station NIC, a connected search component and a
 * shown, active main window with menus that can be found by object name. SetUp depends on its
 * order: the base fixture provides the connection, the component takes it, and the window comes
 * last. Tests then open the list in the window's MDI area with openList, find rows by admission
 * number with rowOf, and read menu states back with enabled.
 */
#pragma once
// A signed-in nurse on the demo hospital with the patient-search component
// started and a main window that carries the patient menus by name.

#include "app/windows.h"
#include "components/inhouse.h"
#include "components/wardactivity.h"
#include "core/globals.h"
#include "core/shared.h"
#include "patients/frmSearch.h"
#include "patients/patients.h"
#include "support/testhospital.h"

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <memory>

class PatientsTest : public TestHospital {
protected:
    void SetUp() override
    {
        TestHospital::SetUp();
        core::StationID = QStringLiteral("NIC");
        core::Get_ServerDate();
        components::PatientSearch = std::make_unique<components::clsPatientSearch>();
        // A failed connection ends SetUp here, before the window exists, and gtest then skips the
        // test body.
        ASSERT_TRUE(components::PatientSearch->InitConnection(&conn(), QStringLiteral("APPSRV01")));
        components::ActRequest = std::make_unique<components::clsRequest>(QStringLiteral("ActRequest"), QStringLiteral("APPSRV01"));
        app::connectChart();

        main = std::make_unique<QMainWindow>();
        main->setObjectName(QStringLiteral("mdiOrMenu"));
        area = new QMdiArea(main.get());
        main->setCentralWidget(area);
        inquiry = main->menuBar()->addMenu(QStringLiteral("&Inquiry"));
        inquiry->setObjectName(QStringLiteral("mnuInquiry"));
        inquiry->addAction(QStringLiteral("Patient Discharge Notice Status"));
        item(inquiry, "mnuInfo", "Personal Info");
        item(inquiry, "mnuRS", "Request Status");
        QMenu* reports = main->menuBar()->addMenu(QStringLiteral("R&eports"));
        item(reports, "mnuLedger", "Patient's Ledger");
        maintained = main->menuBar()->addMenu(QStringLiteral("&Maintained Room"));
        maintained->setObjectName(QStringLiteral("mnuMaintained"));
        maintained->menuAction()->setEnabled(false);
        main->resize(1400, 900);
        main->show();
        main->activateWindow();
        // Key clicks and focus checks in the tests depend on an active window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }

    void TearDown() override
    {
        // The window goes first, so that its child widgets are destroyed before the base fixture
        // is torn down.
        main.reset();
        TestHospital::TearDown();
    }

    QAction* item(QMenu* menu, const char* name, const char* caption)
    {
        QAction* a = menu->addAction(QString::fromUtf8(caption));
        a->setObjectName(QLatin1String(name));
        // Starts disabled, so a test that finds it enabled knows the patient code did it.
        a->setEnabled(false);
        return a;
    }

    bool enabled(const char* name) const
    {
        // A menu keeps its enabled state in its own menuAction. A name that is no menu must belong
        // to an action in the window.
        if (auto* m = main->findChild<QMenu*>(QLatin1String(name)))
            return m->menuAction()->isEnabled();
        return main->findChild<QAction*>(QLatin1String(name))->isEnabled();
    }

    patients::frmSearch* openList() { return patients::showPatientList(area); }

    // The list row that shows an admission, or -1.
    static int rowOf(patients::frmSearch* list, const QString& idNum)
    {
        // Row 0 holds the headings, so the search starts at 1.
        for (int r = 1; r < list->mshflexList->Rows(); ++r)
            if (list->mshflexList->TextMatrix(r, 2) == idNum)
                return r;
        return -1;
    }

    std::unique_ptr<QMainWindow> main;
    QMdiArea* area = nullptr;
    QMenu* inquiry = nullptr;
    QMenu* maintained = nullptr;
};

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
