// The chart's own dialogs as the chart opens them: on the chart's admission,
// with what they save written back into the header.

#include "chart/dialogs/chartdialogs.h"
#include "chart/dialogs/frmCheckData.h"
#include "chart/dialogs/frmDoctors.h"
#include "chart/dialogs/frmHtWt.h"
#include "chart/dialogs/frmPostDiet.h"
#include "chartfixture.h"
#include "support/lookupdriver.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

using testsupport::cancelLookup;
using testsupport::DialogDriver;
using testsupport::pickCode;

namespace {

class ChartDialogs : public ChartTest {
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        testsupport::startLookupComponents();
        app::connectChart(); // the dialogs as the program connects them
    }

    chart::frmFinal* openBaby(const char* adm, const char* hosp)
    {
        chart::frmFinal* c = open(QString::fromLatin1(adm), QString::fromLatin1(hosp));
        messages->clear();
        return c;
    }
};

TEST_F(ChartDialogs, HeightAndWeightGoBackIntoTheHeader)
{
    chart::frmFinal* c = openBaby("2611001", "100231");
    const QString height = c->txtHt->text();
    ASSERT_FALSE(height.isEmpty());
    QString shownHeight, headerWhileOpen;
    DialogDriver driver;
    driver.on(QStringLiteral("frmHtWt"), [&](QWidget& w) {
        auto& d = static_cast<chart::frmHtWt&>(w);
        shownHeight = d.txtHeight_0->text();
        d.txtHeight_0->setText(QStringLiteral("45.5"));
        d.txtHeight_1->setText(QStringLiteral("1.95"));
        d.cmdOption_0->click();
        // Save writes into the chart's boxes while the dialog stays open.
        headerWhileOpen = c->txtHt->text() + '|' + c->txtWt->text();
        d.cmdOption_1->click();
    });
    // Another window has moved the patient search meanwhile.
    ASSERT_TRUE(components::PatientSearch->ValidateAdmission(QStringLiteral("2611002")));
    c->cmdNextPatient_Click(0);
    EXPECT_EQ(driver.pending(), 0);
    EXPECT_EQ(shownHeight, height);
    EXPECT_EQ(headerWhileOpen, QStringLiteral("45.5|1.95"));
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Data Successfully Saved! ")});
    EXPECT_EQ(c->txtHt->text(), QStringLiteral("45.5"));
    EXPECT_EQ(c->txtWt->text(), QStringLiteral("1.95"));
    db::Recordset h = conn().query(QStringLiteral("Select Height, Weight From PATIENT_DATA..tbPatientHistory Where IDNum = '2611001'"));
    EXPECT_EQ(h.text(QStringLiteral("Height")), QStringLiteral("45.5"));
    EXPECT_EQ(components::PatientSearch->Admission.IDNumber, QStringLiteral("2611001"));
    EXPECT_EQ(components::PatientSearch->Admission.History.Height, QStringLiteral("45.5")); // refreshed

    // Closed without a save: the header keeps its boxes.
    driver.on(QStringLiteral("frmHtWt"), [](QWidget& w) {
        auto& d = static_cast<chart::frmHtWt&>(w);
        d.txtHeight_0->setText(QStringLiteral("99"));
        d.cmdOption_1->click();
    });
    c->cmdNextPatient_Click(0);
    EXPECT_EQ(c->txtHt->text(), QStringLiteral("45.5"));
}

// A height recorded longer than the six characters a nurse may type is shown
// and handed on whole, never cut (the dialog would save it cut).
TEST_F(ChartDialogs, ALongerRecordedHeightIsKeptWhole)
{
    exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatientHistory SET Height = '47.5 cm' WHERE IDNum = '2611001'"));
    chart::frmFinal* c = openBaby("2611001", "100231");
    EXPECT_EQ(c->txtHt->text(), QStringLiteral("47.5 cm"));
    QString shown;
    DialogDriver driver;
    driver.on(QStringLiteral("frmHtWt"), [&](QWidget& w) {
        auto& d = static_cast<chart::frmHtWt&>(w);
        shown = d.txtHeight_0->text();
        d.cmdOption_1->click();
    });
    c->cmdNextPatient_Click(0);
    EXPECT_EQ(shown, QStringLiteral("47.5 cm"));

    // Typed: six characters at most.
    c->txtWt->clear();
    c->txtWt->setFocus();
    QTest::keyClicks(c->txtWt, QStringLiteral("2.05kgs"));
    EXPECT_EQ(c->txtWt->text(), QStringLiteral("2.05kg"));
}

TEST_F(ChartDialogs, ANewDietShowsInTheHeader)
{
    chart::frmFinal* c = openBaby("2611001", "100231");
    ASSERT_EQ(c->txtAdiet->text(), QStringLiteral("BREASTMILK"));
    QString oldDiet;
    DialogDriver driver;
    driver.on(QStringLiteral("frmPostDiet"), [&](QWidget& w) {
        auto& d = static_cast<chart::frmPostDiet&>(w);
        oldDiet = d.txtOldDiet->text();
        d.txtNewDiet->setText(QStringLiteral("TERM"));
        d.Command1_0->click(); // looks the typed name up first, then posts it
    });
    driver.on(QStringLiteral("frmCodeSearch"), pickCode(QStringLiteral("D04")));
    c->cmdNextPatient_Click(3);
    EXPECT_EQ(driver.pending(), 0);
    EXPECT_EQ(oldDiet, QStringLiteral("BREASTMILK"));
    EXPECT_EQ(c->txtAdiet->text(), QStringLiteral("TERM FORMULA"));
    db::Recordset d = conn().query(QStringLiteral("Select DietID From PATIENT_DATA..tbPatient2 Where IDNum = '2611001'"));
    EXPECT_EQ(d.text(QStringLiteral("DietID")), QStringLiteral("D04"));

    // Cancelled: nothing posted, the diet read again as it stands.
    c->txtAdiet->setText(QStringLiteral("as shown"));
    driver.on(QStringLiteral("frmPostDiet"), [](QWidget& w) { static_cast<chart::frmPostDiet&>(w).Command1_1->click(); });
    c->cmdNextPatient_Click(3);
    EXPECT_EQ(c->txtAdiet->text(), QStringLiteral("TERM FORMULA"));
}

TEST_F(ChartDialogs, TheDoctorsDialogWorksOnTheChartsAdmission)
{
    chart::frmFinal* c = openBaby("2611002", "100245");
    ASSERT_TRUE(c->txtDoctor3->text().isEmpty());
    // The list has moved on to another baby without reloading the chart.
    core::SelectedIDNum = QStringLiteral("2611001");
    ASSERT_TRUE(components::PatientSearch->ValidateAdmission(QStringLiteral("2611001")));
    QString caption;
    DialogDriver driver;
    driver.on(QStringLiteral("frmDoctors"), [&](QWidget& w) {
        auto& d = static_cast<chart::frmDoctors&>(w);
        caption = d.lblPatient_0->text();
        d.cmdDoc_Click(1);
        d.cmdOption_0->click();
    });
    driver.on(QStringLiteral("frmCodeSearch"), pickCode(QStringLiteral("D005")));
    c->cmdNextPatient_Click(10);
    EXPECT_EQ(driver.pending(), 0);
    EXPECT_EQ(caption, QStringLiteral(" Patient : ") + c->txtPatient->text());
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Data successfully Save/Updated!")});
    db::Recordset r = conn().query(QStringLiteral("Select AttendingDr2 From PATIENT_DATA..tbPatient Where IDNum = '2611002'"));
    EXPECT_EQ(r.text(QStringLiteral("AttendingDr2")), QStringLiteral("D005"));
    EXPECT_EQ(c->txtDoctor3->text(), QStringLiteral("DOMINGO, RAFAEL SISON")); // the header reloaded
}

TEST_F(ChartDialogs, F10OpensTheICDSearch)
{
    chart::frmFinal* c = openBaby("2611001", "100231");
    QStringList listed;
    DialogDriver driver;
    driver.on(QStringLiteral("frmCodeSearch"), cancelLookup(&listed));
    QTest::keyClick(c->txtStatus, Qt::Key_F10);
    EXPECT_EQ(driver.pending(), 0);
    EXPECT_FALSE(listed.isEmpty()); // every ICD code, the search text being empty
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(ChartDialogs, CompletingTheAdmissionsDataFillsTheChartsBoxes)
{
    chart::frmFinal* c = openBaby("2611003", "100252");
    const QString diet = c->txtAdiet->text();
    ASSERT_FALSE(diet.isEmpty());
    DialogDriver driver;
    driver.on(QStringLiteral("frmCheckData"), [](QWidget& w) {
        auto& d = static_cast<chart::frmCheckData&>(w);
        d.txtEntry[0]->setPlainText(QStringLiteral("Neonatal sepsis, culture-proven"));
        d.txtEntry[1]->setPlainText(QStringLiteral("Poor suck, temperature instability"));
        d.cmdOption_0->click();
    });
    chart::openCheckData(*c);
    EXPECT_EQ(driver.pending(), 0);
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_EQ(c->txtDiagnosis->toPlainText(), QStringLiteral("Neonatal sepsis, culture-proven"));
    EXPECT_EQ(c->txtADMDiagnosis->toPlainText(), QStringLiteral("Neonatal sepsis, culture-proven"));
    EXPECT_EQ(c->txtChiefComplaints->toPlainText(), QStringLiteral("Poor suck, temperature instability"));
    EXPECT_EQ(c->txtAdiet->text(), diet);

    // Cancelled: the boxes stay.
    driver.on(QStringLiteral("frmCheckData"), [](QWidget& w) {
        auto& d = static_cast<chart::frmCheckData&>(w);
        d.txtEntry[0]->setPlainText(QStringLiteral("something else"));
        d.cmdOption_1->click();
    });
    chart::openCheckData(*c);
    EXPECT_EQ(c->txtDiagnosis->toPlainText(), QStringLiteral("Neonatal sepsis, culture-proven"));
}

} // namespace
