// The clinical summary tab: the personal information, the confinement
// periods, the summary document and the clinical summary report.

#include "chart/records/clinicalsummary.h"
#include "chart/records/patientprofile.h"
#include "chartfixture.h"
#include "core/reports.h"

#include <QApplication>
#include <QTextEdit>

namespace {

using chart::Tab;
using chart::records::ClinicalSummaryPage;

// Opens a chart on the clinical summary tab and drives the page through its widgets. The page
// works with program-wide objects: the two confinement components, the patient search and the
// current report. SetUp therefore builds both components anew, and TearDown clears the viewer
// windows and the report a test leaves behind.
class ClinicalSummaryTab : public ChartTest {
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        // Assigning a new object replaces whatever an earlier test left in the global, including
        // the null results component that AVisitAndAFailingComponent leaves.
        components::ActConfinement =
            std::make_unique<components::clsConfinement>(QStringLiteral("ActConfinement"), QStringLiteral("APPSRV01"));
        components::ActConfinementResults = std::make_unique<components::clsConfinementResults>(
            QStringLiteral("ActConfinementResults"), QStringLiteral("APPSRV01"));
    }
    void TearDown() override
    {
        // The viewers go first, while the report and the base fixture they were opened under still
        // exist.
        closeViewers();
        core::CurrentReport.reset();
        ChartTest::TearDown();
    }
    // A test that opens a second patient takes the page from the new call, because c then points
    // to whatever chart open returned for that patient. The cast is unchecked and relies on the
    // page at this tab being the clinical summary.
    ClinicalSummaryPage* summaryOf(const char* adm, const char* hosp)
    {
        c = open(QLatin1String(adm), QLatin1String(hosp), int(Tab::ClinicalSummary));
        return static_cast<ClinicalSummaryPage*>(c->pageOn(Tab::ClinicalSummary));
    }
    static void clickRow(ClinicalSummaryPage* p, int row)
    {
        // Row 0 is the heading, so row 1 is the first period. The cell's rectangle is in viewport
        // coordinates, which is why the click is sent to the viewport and not to the grid itself.
        const QRect cell = p->mshflexClin->cellRect(row, 1);
        QTest::mouseClick(p->mshflexClin->viewport(), Qt::LeftButton, {}, cell.center());
    }
    static QStringList column(ClinicalSummaryPage* p, int col)
    {
        QStringList out;
        // Starting at 1 leaves the heading out. A grid without periods still has one blank row, so
        // the result is then a list of one empty text, not an empty list.
        for (int r = 1; r < p->mshflexClin->Rows(); ++r)
            out << p->mshflexClin->TextMatrix(r, col);
        return out;
    }
    static QWidget* viewerTitled(const QString& title)
    {
        // Hidden windows are passed over, since a viewer that was closed may still be listed as a
        // top-level widget. A null result makes the caller's EXPECT_TRUE fail.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == title)
                return w;
        return nullptr;
    }
    static void closeViewers()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == QLatin1String("Clinical Summary"))
                w->close();
        // Lets the events raised by closing be handled before the test or the teardown goes on.
        QApplication::processEvents();
    }
    // Null until summaryOf has run. Tests reach the other pages of the same chart through it.
    chart::frmFinal* c = nullptr;
};

TEST_F(ClinicalSummaryTab, LoadFillsThePersonalInformationAndThePeriods)
{
    ClinicalSummaryPage* p = summaryOf("2611011", "100331");
    EXPECT_EQ(p->lblClinHEad[9]->text(), QStringLiteral("87 Mabini Street, Barangay 13, PORT VELTRO"));
    EXPECT_EQ(p->lblClinHEad[12]->text(), QStringLiteral("VELTRO TORVAN GENERAL HOSPITAL"));
    EXPECT_EQ(p->lblClinHEad[13]->text(), QStringLiteral("FILIPINO"));
    EXPECT_EQ(p->lblClinHEad[14]->text(), QStringLiteral("ROMAN CATHOLIC"));
    EXPECT_EQ(p->lblClinHEad[15]->text(), QStringLiteral("SINGLE"));
    EXPECT_EQ(p->lblClinHEad[18]->text(), QStringLiteral("MARIA MENDOZA IBARRA"));

    // She is back in the nursery after going home on her second day.
    EXPECT_EQ(p->mshflexClin->TextMatrix(0, 1), QStringLiteral("Admision No. "));
    // At 96 dpi a pixel is 15 twips, so 4000 twips are 266.67 pixels. A whole-pixel width reads
    // back as 3990 or 4005, and both lie within the tolerance.
    EXPECT_NEAR(p->mshflexClin->ColWidth(2), 4000, 15); // twips, as near as whole pixels go
    // The chart's own stay comes first and the earlier one second, which is why clicks on row 2 in
    // the tests below pick 2610994.
    EXPECT_EQ(column(p, 1), (QStringList{"2611011", "2610994"}));
    EXPECT_EQ(column(p, 4), (QStringList{"NIC-03", "NIC-05"}));
    EXPECT_EQ(p->mshflexClin->TextMatrix(1, 3), QString()); // still in
    EXPECT_FALSE(p->mshflexClin->TextMatrix(2, 3).isEmpty());
    EXPECT_TRUE(p->mshflexClin->isEnabled());
    // Viewing is open as soon as there is a period, whereas printing waits for a click on a row.
    EXPECT_TRUE(p->cmdClinical[0]->isEnabled());
    EXPECT_FALSE(p->cmdClinicalOption[1]->isEnabled());

    // Refresh starts the grid afresh.
    p->cmdClinicalOption[0]->click();
    // Comparing the whole column also catches a refresh that adds its rows below the old ones.
    EXPECT_EQ(column(p, 1), (QStringList{"2611011", "2610994"}));
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(ClinicalSummaryTab, APatientWithoutAPeriodHasNothingToView)
{
    // Without an admission date the stay gives no period. The change comes before the chart is
    // opened because the page reads its data while loading.
    exec(QStringLiteral("Update PATIENT_DATA..tbPatient Set AdmDate = NULL Where IDNum = '2611012'"));
    ClinicalSummaryPage* p = summaryOf("2611012", "100349");
    // The two rows are the heading and one blank row, so the row count alone cannot tell an empty
    // grid from one with a single period. The blank number on the next line can.
    EXPECT_EQ(p->mshflexClin->Rows(), 2);
    EXPECT_EQ(p->mshflexClin->TextMatrix(1, 1), QString());
    EXPECT_FALSE(p->mshflexClin->isEnabled());
    EXPECT_FALSE(p->cmdClinical[0]->isEnabled());
    EXPECT_EQ(p->lblClinHEad[14]->text(), QStringLiteral("ROMAN CATHOLIC")); // the person is still shown
}

TEST_F(ClinicalSummaryTab, PrintTakesTheClickedPeriodAndViewSummaryTheChartsOwn)
{
    ClinicalSummaryPage* p = summaryOf("2611011", "100331");
    // Row 2 is the earlier stay and not the chart's own 2611011, so a print that took the wrong
    // number would show in the parameters.
    clickRow(p, 2);
    EXPECT_EQ(p->ConfinementIDNum, QStringLiteral("2610994"));
    ASSERT_TRUE(p->cmdClinicalOption[1]->isEnabled());
    p->cmdClinicalOption[1]->click();
    ASSERT_TRUE(core::CurrentReport);
    EXPECT_EQ(core::CurrentReport->name().toLower(), QStringLiteral("clinical_summary"));
    EXPECT_EQ(core::CurrentReport->parameterValues(),
              (QVariantList{QStringLiteral("2610994"), QStringLiteral("1200 Calder Avenue, Port Veltro")}));
    EXPECT_TRUE(core::CurrentReport->text().contains(QStringLiteral("physiologic jaundice")));
    EXPECT_TRUE(viewerTitled(QStringLiteral("Clinical Summary")));
    EXPECT_FALSE(p->cmdClinicalOption[1]->isEnabled()); // click again to print again
    closeViewers();

    // Refresh keeps the period chosen but asks for a click before printing.
    p->cmdClinicalOption[0]->click();
    // The chosen number and the state of the Print button are separate: after a refresh the number
    // is still held while the button is off.
    EXPECT_EQ(p->ConfinementIDNum, QStringLiteral("2610994"));
    EXPECT_FALSE(p->cmdClinicalOption[1]->isEnabled());

    // The profile's button prints the chart's own admission.
    auto* profile = static_cast<chart::records::PatientProfilePage*>(c->pageOn(Tab::PatientProfile));
    // The page still holds 2610994 from the click above, so 2611011 in the report shows that this
    // button does not use the chosen period.
    profile->cmdViewSummary->click();
    EXPECT_EQ(core::CurrentReport->parameterValues().value(0), QStringLiteral("2611011"));
    EXPECT_TRUE(messages->shown().empty());
}

// A click on a row enables Print, whatever its admission number holds.
TEST_F(ClinicalSummaryTab, AClickOnAnyRowEnablesPrint)
{
    ClinicalSummaryPage* p = summaryOf("2611011", "100331");
    // Blanks the number in the grid alone; the stay in the database is untouched.
    p->mshflexClin->setTextMatrix(2, 1, QString());
    clickRow(p, 2);
    EXPECT_TRUE(p->ConfinementIDNum.isEmpty());
    EXPECT_TRUE(p->cmdClinicalOption[1]->isEnabled());
}

TEST_F(ClinicalSummaryTab, ViewWritesTheChosenPeriodAndPutsTheSearchBack)
{
    ClinicalSummaryPage* p = summaryOf("2611011", "100331");
    clickRow(p, 2);
    p->cmdClinical[0]->click();
    p->cmdClinical[0]->click(); // twice: still one document
    const QString doc = p->rtbClinical->toPlainText();
    // A single heading after two clicks shows that each view replaces the text instead of adding
    // to it.
    EXPECT_EQ(doc.count(QStringLiteral("Clinical Summary")), 1);
    EXPECT_TRUE(doc.contains(QStringLiteral("VELTRO TORVAN GENERAL HOSPITAL")));
    EXPECT_TRUE(doc.contains(QStringLiteral("Admission Number : 2610994")));
    EXPECT_TRUE(doc.contains(QStringLiteral("Room/Ward Number : NIC-05")));
    EXPECT_TRUE(doc.contains(QStringLiteral("Live-born term baby girl; physiologic jaundice")));
    EXPECT_TRUE(doc.contains(QStringLiteral("HEPATITIS B VACCINE 10MCG/0.5ML")));
    // The heading is left out for this stay, while the stay with x-ray results below has it.
    EXPECT_FALSE(doc.contains(QStringLiteral("Xray Examinations :")));
    // The view was of 2610994, yet the shared patient search must end on the chart's own
    // admission, on which other pages may depend.
    EXPECT_EQ(components::PatientSearch->Admission.IDNumber, QStringLiteral("2611011"));

    // A stay with results in every section.
    p = summaryOf("2611001", "100231");
    clickRow(p, 1);
    p->cmdClinical[0]->click();
    const QString full = p->rtbClinical->toPlainText();
    for (const char* s : {"Medications :", "GENTAMICIN 10MG/ML AMPULE", "4 MG/KG IV Q36H", "Xray Examinations :",
                          "respiratory distress syndrome", "Ultrasound Examinations :", "CRANIAL ULTRASOUND",
                          "CT-Scan Examinations :", "CT SCAN CRANIAL, PLAIN"})
        EXPECT_TRUE(full.contains(QLatin1String(s))) << s;
}

TEST_F(ClinicalSummaryTab, AVisitAndAFailingComponent)
{
    ClinicalSummaryPage* p = summaryOf("2611001", "100231");
    // An assertion that stops the test, because the click on row 2 means nothing unless the visit,
    // the number ending in B, is there.
    ASSERT_EQ(column(p, 1), (QStringList{"2611001", "2611020B"}));
    clickRow(p, 2);
    p->cmdClinical[0]->click();
    // A visit shows ER/OPD where an in-patient stay shows its room.
    EXPECT_TRUE(p->rtbClinical->toPlainText().contains(QStringLiteral("Room/Ward Number : ER/OPD")));
    EXPECT_EQ(components::PatientSearch->Admission.IDNumber, QStringLiteral("2611001"));

    // Without the results component the nurse is told, and the tab goes on.
    components::ActConfinementResults.reset();
    p->cmdClinical[0]->click();
    // Stops the test if no message came, since last() is read next.
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_TRUE(messages->last().text.startsWith(QStringLiteral("Error While Viewing Clinical Summary  ")));
    // The search is put back on the failing path too, not just after a completed view.
    EXPECT_EQ(components::PatientSearch->Admission.IDNumber, QStringLiteral("2611001"));
    // Refresh still fills the grid, as the confinement component was left in place.
    p->cmdClinicalOption[0]->click();
    EXPECT_EQ(column(p, 1), (QStringList{"2611001", "2611020B"}));
}

TEST_F(ClinicalSummaryTab, AnotherPatientForgetsThePeriodChosen)
{
    ClinicalSummaryPage* p = summaryOf("2611011", "100331");
    // The click and the view first give the page a chosen number, an enabled Print button and a
    // document, so the checks after the second patient have something to find if it were carried
    // over.
    clickRow(p, 2);
    p->cmdClinical[0]->click();
    ASSERT_TRUE(p->cmdClinicalOption[1]->isEnabled());
    p = summaryOf("2611003", "100252");
    EXPECT_TRUE(p->ConfinementIDNum.isEmpty());
    EXPECT_FALSE(p->cmdClinicalOption[1]->isEnabled());
    EXPECT_EQ(column(p, 1), QStringList{"2611003"});
    EXPECT_TRUE(p->rtbClinical->toPlainText().isEmpty());
}

} // namespace
