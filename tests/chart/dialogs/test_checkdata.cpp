#include "chart/dialogs/frmCheckData.h"
#include "dialogsfixture.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using chart::frmCheckData;
using testsupport::cancelLookup;
using testsupport::pickCode;

namespace {

class CheckDataTest : public ChartDialogTest {
protected:
    void open(const char* idNum = "2611003", const char* diet = "PRETERM FORMULA")
    {
        dlg = std::make_unique<frmCheckData>();
        dlg->IDNum = QString::fromUtf8(idNum);
        dlg->Diet = QString::fromUtf8(diet);
        dlg->show();
    }
    QString stored(const char* idNum = "2611003")
    {
        return rowsOf(QStringLiteral("Select H.ADMDiagnosis, H.ChiefComplaint, B.DietID From PATIENT_DATA..tbPatient2 B"
                                     " Left Outer Join PATIENT_DATA..tbPatientHistory H On H.IDNum = B.IDNum Where B.IDNum = ?"),
                      {QString::fromUtf8(idNum)});
    }
    std::unique_ptr<frmCheckData> dlg;
};

TEST_F(CheckDataTest, KeepingTheChartsDietKeepsTheAdmissionsDiet)
{
    components::PatientSearch->ValidateAdmission(QStringLiteral("2611001")); // another baby is current
    open();
    EXPECT_EQ(dlg->txtEntry[0]->toPlainText(), QStringLiteral("Neonatal sepsis, early onset"));
    EXPECT_EQ(dlg->txtEntry[1]->toPlainText(), QStringLiteral("Referred from the delivery room"));
    EXPECT_EQ(dlg->txtDiet[0]->text(), QStringLiteral("PRETERM FORMULA"));
    EXPECT_TRUE(dlg->txtDiet[1]->isHidden());

    // Line breaks reach the database as typed; no apostrophe gets in.
    dlg->txtEntry[0]->setPlainText(QStringLiteral("Neonatal sepsis\nr/o meningitis"));
    dlg->txtEntry[1]->setFocus();
    QTest::keyClick(dlg->txtEntry[1], Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(dlg->txtEntry[1], QStringLiteral("; mother's fever"));
    click(dlg->cmdOption_0);
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_TRUE(dlg->Saved);
    // A line break is stored as the records hold it, CR LF.
    EXPECT_EQ(stored(), QStringLiteral("Neonatal sepsis\r\nr/o meningitis|Referred from the delivery room; mothers fever|D02"));
    EXPECT_EQ(dlg->AdmittingDiagnosis, QStringLiteral("Neonatal sepsis\r\nr/o meningitis"));
    EXPECT_EQ(dlg->ChiefComplaints, QStringLiteral("Referred from the delivery room; mothers fever"));
    EXPECT_EQ(dlg->Diet, QStringLiteral("PRETERM FORMULA"));
    EXPECT_FALSE(conn().inTransaction());
}

// The diet name taken from the chart and left as it is never goes without a
// code: it is looked up at Save (a full name without the list), and sent with
// the code of the diet the chart shows; a name the list must be opened for
// and that is closed saves nothing.
TEST_F(CheckDataTest, TheChartsDietLeftAsItIsIsNeverSentWithoutACode)
{
    testsupport::DialogDriver driver;
    open();
    EXPECT_TRUE(dlg->txtDiet[1]->text().isEmpty()); // nothing filled in before a look-up
    conn().execute(QStringLiteral("Update PATIENT_DATA..tbPatient2 Set DietID = 'D05' Where IDNum = '2611003'"));
    click(dlg->cmdOption_0);
    EXPECT_TRUE(dlg->Saved);
    EXPECT_EQ(dlg->Diet, QStringLiteral("PRETERM FORMULA"));
    EXPECT_TRUE(stored().endsWith(QStringLiteral("|D02"))) << stored().toStdString();

    open("2611003", "MILK"); // the chart's diet, no full name of the list
    const QString before = stored();
    QStringList seen;
    driver.on(QStringLiteral("frmCodeSearch"), cancelLookup(&seen));
    click(dlg->cmdOption_0);
    EXPECT_EQ(seen, (QStringList{"D01", "D05", "D06"}));
    EXPECT_FALSE(dlg->Saved);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(stored(), before);
    EXPECT_TRUE(driver.unexpected().isEmpty());
}

TEST_F(CheckDataTest, ABlankDietIsRefusedAndATypedOneIsLookedUpFirst)
{
    testsupport::DialogDriver driver;
    open();
    const QString before = stored();

    dlg->txtDiet[0]->clear();
    click(dlg->cmdOption_0);
    ASSERT_EQ(messages->texts(), QStringList{QStringLiteral("Can't Save a Blank Diet!")});
    EXPECT_EQ(messages->last().icon, msg::Icon::Exclamation);
    EXPECT_EQ(messages->last().title, QStringLiteral("Message"));
    EXPECT_EQ(stored(), before);

    // Blanks are a typed name, not a blank diet: looked up like one.
    messages->clear();
    dlg->txtDiet[0]->setText(QStringLiteral("  "));
    driver.on(QStringLiteral("frmCodeSearch"), cancelLookup());
    click(dlg->cmdOption_0);
    EXPECT_TRUE(messages->texts().isEmpty());
    EXPECT_FALSE(dlg->Saved);
    EXPECT_EQ(stored(), before);

    // Typed (upper-case) and never looked up: the list; closed, nothing saved.
    dlg->txtDiet[0]->clear();
    dlg->txtDiet[0]->setFocus();
    QTest::keyClicks(dlg->txtDiet[0], QStringLiteral("formula"));
    EXPECT_EQ(dlg->txtDiet[0]->text(), QStringLiteral("FORMULA"));
    driver.on(QStringLiteral("frmCodeSearch"), cancelLookup());
    click(dlg->cmdOption_0);
    EXPECT_FALSE(dlg->Saved);
    EXPECT_EQ(stored(), before);

    // Picked at Save: saved under the diet picked.
    driver.on(QStringLiteral("frmCodeSearch"), pickCode(QStringLiteral("D07")));
    click(dlg->cmdOption_0);
    EXPECT_TRUE(dlg->Saved);
    EXPECT_EQ(dlg->Diet, QStringLiteral("SOY-BASED FORMULA"));
    EXPECT_TRUE(stored().endsWith(QStringLiteral("|D07")));
    EXPECT_TRUE(driver.unexpected().isEmpty());
}

TEST_F(CheckDataTest, EnterAndTheListButtonLookTheDietUp)
{
    testsupport::DialogDriver driver;
    open();
    dlg->txtDiet[0]->setFocus();
    dlg->txtDiet[0]->setText(QStringLiteral("TROPHIC FEEDING"));
    QTest::keyClick(dlg->txtDiet[0], Qt::Key_Return); // a full name: no list
    EXPECT_EQ(dlg->txtDiet[1]->text(), QStringLiteral("D10"));
    QStringList seen;
    driver.on(QStringLiteral("frmCodeSearch"), cancelLookup(&seen));
    dlg->txtDiet[0]->setText(QStringLiteral("MILK"));
    click(dlg->cmdDiet);
    EXPECT_EQ(seen, (QStringList{"D01", "D05", "D06"}));
    EXPECT_EQ(dlg->txtDiet[0]->text(), QStringLiteral("MILK")); // closed: nothing changes
    EXPECT_EQ(dlg->txtDiet[1]->text(), QStringLiteral("D10"));
}

TEST_F(CheckDataTest, AFailedSaveRollsBackBothTheHistoryAndTheDiet)
{
    open();
    dlg->txtEntry[0]->setPlainText(QStringLiteral("Sepsis"));
    dlg->txtDiet[0]->setText(QStringLiteral("NPO"));
    const int failed = failEachStatement(QStringLiteral("Error While Saving Missing Information  "), [&] { return stored(); },
                                         [&] {
                                             click(dlg->cmdOption_0);
                                             if (!dlg->Saved) {
                                                 EXPECT_TRUE(dlg->isVisible());
                                             }
                                         });
    EXPECT_GE(failed, 3);
    EXPECT_EQ(stored(), QStringLiteral("Sepsis|Referred from the delivery room|D03"));
}

} // namespace
