// The chart's results print: a radiology View stages the chart's own baby's
// address, not the receivable window's patient's.

#include "ownpatient.h"

#include "chart/frmFinal.h"
#include "chart/results/heartpage.h"
#include "chart/results/radiologypages.h"
#include "core/reports.h"
#include "platform/report/report.h"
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
             // The shared results object is put in place before the action, so that it exists when
             // View is pressed; assigning it frees the one held before.
             components::ActResults = std::make_unique<components::clsResults>(QStringLiteral("ActResults"), QStringLiteral("APPSRV01"));
             t.takeOwn(kBabyA);
         },
         [](OwnPatient& t) {
             chart::frmFinal& c = *t.chartWindow();
             // The chart's outer tab is turned to the results first, then the inner tab to the
             // ultrasound page. The casts are needed because setCurrentIndex takes a plain int.
             c.tabSSTab1->setCurrentIndex(int(chart::Tab::ViewResults));
             c.tabSSTab2->setCurrentIndex(int(chart::ResultsTab::Ultrasound));
             // The cast gives null if the page is of another type, and the next line stops the
             // step there.
             auto* page = qobject_cast<chart::results::RadiologyResultsPage*>(c.pageOn(chart::ResultsTab::Ultrasound));
             ASSERT_TRUE(page);
             // Row 0 is the heading, so two rows mean at least one result, which is the row chosen
             // next.
             ASSERT_GE(page->grid->Rows(), 2) << "A has an ultrasound result";
             page->grid->setCurrentCell(1, 1);
             emit page->grid->clicked_();
             page->cmdButtons[2]->click();
         },
         [](OwnPatient& t) {
             // The receivable window must have left another address in the shared variable. If it
             // were still A's, a View that used it would pass.
             ASSERT_NE(core::PatientAddress, t.own.address) << "another baby's address stands shared";
             db::Recordset staged = t.connection().native(
                 QStringLiteral("SELECT Address FROM RADIOLOGY.tbRadioResult WHERE AdmNum = ?"), {kBabyA.idNum});
             // An empty result means that View staged nothing for A, which is a different failure
             // from a wrong address, so it is reported with the messages shown.
             ASSERT_FALSE(staged.eof()) << t.script().texts().join('|').toStdString();
             EXPECT_EQ(staged.text(QStringLiteral("Address")), t.own.address);
         }},
        // The echocardiography report (form letter "A") carries the chart's
        // own baby's address.
        {"EchocardiographyReportsAddress", false,
         [](OwnPatient& t) {
             components::ActResults = std::make_unique<components::clsResults>(QStringLiteral("ActResults"), QStringLiteral("APPSRV01"));
             t.takeOwn(kBabyA);
         },
         [](OwnPatient& t) {
             chart::frmFinal& c = *t.chartWindow();
             c.tabSSTab1->setCurrentIndex(int(chart::Tab::ViewResults));
             c.tabSSTab2->setCurrentIndex(int(chart::ResultsTab::HeartStation));
             auto* page = qobject_cast<chart::results::HeartStationPage*>(c.pageOn(chart::ResultsTab::HeartStation));
             ASSERT_TRUE(page);
             // Each listed request viewed until one prints the echocardiography form.
             for (int r = 1; r < page->mshflexHeart->Rows() && t.printed.isEmpty(); ++r) {
                 // The row is made current before the handler is called, because the handler takes
                 // the current row.
                 page->mshflexHeart->setCurrentCell(r, 1);
                 page->mshflexHeart_Click();
                 // Cleared on every pass, so that a request whose button is disabled or prints
                 // nothing is not credited with the report of the row before.
                 core::CurrentReport.reset();
                 if (page->cmdExitResultE[2]->isEnabled())
                     page->cmdExitResultE[2]->click();
                 // The number of values tells the forms apart: with 15 the address is at position
                 // 3, with 11 at position 2. Any other count leaves `printed` empty and the loop
                 // goes on to the next request.
                 const QVariantList v = core::CurrentReport ? core::CurrentReport->parameterValues() : QVariantList();
                 if (v.size() == 15)
                     t.printed = {v[3]};
                 else if (v.size() == 11)
                     t.printed = {v[2]};
             }
         },
         [](OwnPatient& t) {
             ASSERT_NE(core::PatientAddress, t.own.address) << "another baby's address stands shared";
             // Also fails when the loop ended without either form, since `printed` is then still
             // empty.
             ASSERT_EQ(t.printed.size(), 1) << "A's echocardiography report is printed";
             EXPECT_EQ(t.printed[0].toString(), t.own.address);
         }},
    };
}
