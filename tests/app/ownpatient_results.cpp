// The chart's results print: a radiology View stages the chart's own baby's
// address, not the receivable window's patient's.

#include "ownpatient.h"

#include "chart/frmFinal.h"
#include "chart/results/radiologypages.h"
#include "components/inhouse.h"
#include "core/globals.h"
#include "platform/flexgrid.h"
#include "platform/forms.h"

#include <QPushButton>
#include <QTabWidget>

std::vector<OwnPatientRow> resultsOwnPatientRows()
{
    return {
        {"RadiologyViewsAddress", false,
         [](OwnPatient& t) {
             components::ActResults = std::make_unique<components::clsResults>(QStringLiteral("ActResults"), QStringLiteral("APPSRV01"));
             t.takeOwn(kBabyA);
         },
         [](OwnPatient& t) {
             chart::frmFinal& c = *t.chartWindow();
             c.tabSSTab1->setCurrentIndex(int(chart::Tab::ViewResults));
             c.tabSSTab2->setCurrentIndex(int(chart::ResultsTab::Ultrasound));
             auto* page = qobject_cast<chart::results::RadiologyResultsPage*>(c.pageOn(chart::ResultsTab::Ultrasound));
             ASSERT_TRUE(page);
             ASSERT_GE(page->grid->Rows(), 2) << "A has an ultrasound result";
             page->grid->setCurrentCell(1, 1);
             emit page->grid->clicked_();
             page->cmdButtons[2]->click();
         },
         [](OwnPatient& t) {
             ASSERT_NE(core::PatientAddress, t.own.address) << "another baby's address stands shared";
             db::Recordset staged = t.connection().native(
                 QStringLiteral("SELECT Address FROM RADIOLOGY.tbRadioResult WHERE AdmNum = ?"), {kBabyA.idNum});
             ASSERT_FALSE(staged.eof()) << t.script().texts().join('|').toStdString();
             EXPECT_EQ(staged.text(QStringLiteral("Address")), t.own.address);
         }},
    };
}
