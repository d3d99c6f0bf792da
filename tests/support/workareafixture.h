#pragma once
// The medicines fixture with the station's main window: the chart and the
// modeless windows open in its work area, as in the program, with the entry
// windows' shared state fresh and the windows the chart's buttons open
// connected.

#include "assessments/assessmententry.h"
#include "assessments/assessmentwindows.h"
#include "charges/chargestate.h"
#include "charges/frmCharge.h"
#include "charges/frmDoctorsFee.h"
#include "core/mainframe.h"
#include "medicines/medicinesfixture.h"
#include "receivables/frmRecievable.h"
#include "receivables/receivableentry.h"
#include "support/lookupdriver.h"

#include <QMainWindow>
#include <QMdiArea>
#include <memory>

namespace testsupport {

// The main window's work area, where the modeless windows open.
class WorkAreaWindow : public QMainWindow, public core::MainFrame {
public:
    WorkAreaWindow()
    {
        setCentralWidget(new QMdiArea(this));
        core::setMainFrame(this);
    }
    ~WorkAreaWindow() override { core::forgetMainFrame(this); }
    QWidget* frameWidget() override { return this; }
    QMdiArea* workArea() override { return qobject_cast<QMdiArea*>(centralWidget()); }
};

} // namespace testsupport

class WorkAreaTest : public MedicinesTest {
protected:
    explicit WorkAreaTest(QSize size) : m_size(size) {}
    void SetUp() override
    {
        main = std::make_unique<testsupport::WorkAreaWindow>();
        main->resize(m_size);
        main->show();
        MedicinesTest::SetUp();
        charges::resetChargeState();
        assessments::AssessmentEntry::resetExemptSlots();
        *receivables::ReceivableEntry::exemptSlots() = ui::ExemptSlots{};
        testsupport::startLookupComponents();
        components::PatientInfo = std::make_unique<components::Patient>();
        components::IssuedMeds = std::make_unique<components::clsIssuedMedicines>();
        chart::chartWindows().postCharges = charges::Open_PostCharges;
        chart::chartWindows().cashAssessment = assessments::openCashAssessment;
        chart::chartWindows().clinicalAssessment = assessments::openClinicalAssessment;
    }
    void TearDown() override
    {
        delete charges::frmCharge::existing();
        delete assessments::frmCashAssessment::existing();
        delete assessments::frmAssessmentClinical::existing();
        delete receivables::frmRecievable::existing();
        charges::frmDoctorsFee::release();
        MedicinesTest::TearDown();
        main.reset();
    }

    std::unique_ptr<testsupport::WorkAreaWindow> main;

private:
    QSize m_size;
};
