// The request-details dialog: what it answers by department and client, the
// specimen choice, the AM pick-up, the STAT by-pass and the write of the
// admission's transplant and dialysis state.

#include "chart/chartfixture.h"
#include "chart/orders/orderwindows.h"
#include "requests/frmRemarks.h"
#include "platform/twips.h"
#include "support/lookupdriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

using requests::frmRemarks;

class Remarks : public ChartTest {
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        testsupport::startLookupComponents();
        c = open(QStringLiteral("2611001"), QStringLiteral("100231"));
        ASSERT_TRUE(c);
    }
    void TearDown() override
    {
        core::StatRequest = false;
        core::HospitalSettings.ClientName.clear();
        core::CurrentDepartment.clear();
        ChartTest::TearDown();
    }
    // The dialog loaded and shown as an opener does, for a department (and a
    // laboratory exam).
    std::unique_ptr<frmRemarks> load(const QString& dept, const QString& exam = QString())
    {
        auto w = std::make_unique<frmRemarks>();
        w->setChart(c);
        w->ExamID = exam;
        w->DeptID = dept;
        w->Form_Load();
        w->Form_Activate();
        return w;
    }
    chart::frmFinal* c = nullptr;
};

TEST_F(Remarks, TheSpecimenOfALaboratoryExam)
{
    // One specimen: shown and taken, no list.
    auto one = load(QStringLiteral("LB"), QStringLiteral("CBC"));
    EXPECT_EQ(one->lblSpecimen_1->text(), QStringLiteral("WHOLE BLOOD (EDTA)"));
    EXPECT_EQ(core::RequestDetails.SpecimenCode, QStringLiteral("BLD"));
    EXPECT_TRUE(one->Picture1->isHidden());
    one->Command1_Click();
    EXPECT_EQ(one->result(), QDialog::Accepted);

    // None: "None" and "0".
    auto none = load(QStringLiteral("LB"), QStringLiteral("BT"));
    EXPECT_EQ(none->lblSpecimen_1->text(), QStringLiteral("None"));
    EXPECT_EQ(core::RequestDetails.SpecimenCode, QStringLiteral("0"));

    // Several: the list opens, Enter refuses until one is clicked.
    auto many = load(QStringLiteral("LB"), QStringLiteral("TSB"));
    EXPECT_TRUE(many->lblSpecimen_1->text().isEmpty());
    EXPECT_FALSE(many->Picture1->isHidden());
    ASSERT_EQ(many->mshflexSpecimen->Rows(), 3);
    many->Picture1->hide();
    many->Command1_Click();
    EXPECT_NE(many->result(), QDialog::Accepted);
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Please Select Specimen!")});
    EXPECT_FALSE(many->Picture1->isHidden()); // shown again
    const int cap = many->mshflexSpecimen->TextMatrix(1, 1) == QLatin1String("CAP") ? 1 : 2;
    many->mshflexSpecimen_Click(cap);
    EXPECT_EQ(many->lblSpecimen_1->text(), QStringLiteral("CAPILLARY BLOOD"));
    EXPECT_TRUE(many->Picture1->isHidden());
    many->Command1_Click();
    EXPECT_EQ(many->result(), QDialog::Accepted);
    EXPECT_EQ(core::RequestDetails.SpecimenCode, QStringLiteral("CAP"));

    // A non-laboratory request leaves the specimen as it was.
    auto xray = load(QStringLiteral("XR"));
    xray->Command1_Click();
    EXPECT_EQ(core::RequestDetails.SpecimenCode, QStringLiteral("CAP"));
}

TEST_F(Remarks, AnOnlySpecimenWithoutCodeDoesNotHoldTheDialog)
{
    exec(QStringLiteral("INSERT INTO BUILD_FILE.tbCoSpecimen VALUES ('', 'AS COLLECTED')"));
    exec(QStringLiteral("DELETE FROM BUILD_FILE.tbCoLabExamSpecimen WHERE LabexamID = 'PLT'"));
    exec(QStringLiteral("INSERT INTO BUILD_FILE.tbCoLabExamSpecimen VALUES ('PLT', '', 1)"));
    auto w = load(QStringLiteral("LB"), QStringLiteral("PLT"));
    EXPECT_TRUE(w->Picture1->isHidden());
    w->Command1_Click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(core::RequestDetails.SpecimenCode, QStringLiteral("0"));
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(Remarks, AnswersAndTheAdmissionsTransplantState)
{
    ASSERT_EQ(core::TransplantType, QStringLiteral("Non_Transplant"));
    core::TransplantID = QStringLiteral("1"); // as a caption load of another admission left it
    core::RequestDetails.UsePortableMachine = true;
    auto w = load(QStringLiteral("XR"));
    EXPECT_FALSE(w->chkPortable->isHidden());
    EXPECT_TRUE(w->Option1_0->isChecked());
    w->chkPortable->setChecked(true);
    w->Option1_1->setChecked(true);
    QTest::keyClicks(w->txtRemarks, QStringLiteral("mother's consent"));
    w->txtReason->insertPlainText(QString(120, QLatin1Char('R'))); // as pasted
    w->Command1_Click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    const core::RequestDetailValues& d = core::RequestDetails;
    EXPECT_EQ(d.RequestStat, QStringLiteral("Y"));
    EXPECT_EQ(d.RequestRemarks, QStringLiteral("MOTHERS CONSENT")); // upper case, no apostrophe
    EXPECT_EQ(d.ProcedureReason.size(), 100);
    EXPECT_TRUE(d.UsePortableMachine);
    EXPECT_TRUE(w->ExamID.isEmpty() && w->DeptID.isEmpty());
    // The stored "Non_Transplant" gives "0", written to the admission.
    EXPECT_EQ(core::TransplantID, QStringLiteral("0"));
    db::Recordset rs = conn().query(QStringLiteral("Select TransplantID From PATIENT_DATA..tbPatient2 Where IDNum = '2611001'"));
    EXPECT_EQ(rs.text(QStringLiteral("TransplantID")), QStringLiteral("0"));

    // The portable box is the x-ray's only, and each showing starts unticked.
    auto us = load(QStringLiteral("US"));
    EXPECT_TRUE(us->chkPortable->isHidden());
    EXPECT_FALSE(core::RequestDetails.UsePortableMachine);
}

// Enter writes the stay's transplant and dialysis state as an in-patient's
// ("I"): a stay sent under another patient type keeps its old state.
TEST_F(Remarks, EnterWritesANewStateOfTheStayAsAnInPatients)
{
    core::TransplantType = QStringLiteral("Transplant"); // as the caption shows them
    core::DialysisType = QStringLiteral("Pre-Dialysis");
    auto w = load(QStringLiteral("XR"));
    w->Command1_Click();
    ASSERT_EQ(w->result(), QDialog::Accepted);
    db::Recordset rs = conn().query(
        QStringLiteral("Select transplantID, dialysisID From PATIENT_DATA..tbPatient2 Where IDNum = '2611001'"));
    EXPECT_EQ(rs.text(QStringLiteral("transplantID")), QStringLiteral("1"));
    EXPECT_EQ(rs.text(QStringLiteral("dialysisID")), QStringLiteral("1"));
    // Read back with the chart's caption.
    EXPECT_EQ(core::TransplantID, QStringLiteral("1"));
    EXPECT_EQ(core::DialysisID, QStringLiteral("1"));
}

// A line break typed in the remarks or the reason is handed on as the records
// hold it, CR LF; the request entry turns each of the two into a blank.
TEST_F(Remarks, LineBreaksAreHandedOnAsCarriageReturnAndLineFeed)
{
    auto w = load(QStringLiteral("XR"));
    w->txtRemarks->setFocus();
    QTest::keyClicks(w->txtRemarks, QStringLiteral("line1"));
    QTest::keyClick(w->txtRemarks, Qt::Key_Return);
    QTest::keyClicks(w->txtRemarks, QStringLiteral("line2"));
    w->txtReason->setPlainText(QStringLiteral("A\nB"));
    w->Command1_Click();
    EXPECT_EQ(core::RequestDetails.RequestRemarks, QStringLiteral("LINE1\r\nLINE2"));
    EXPECT_EQ(core::RequestDetails.ProcedureReason, QStringLiteral("A\r\nB"));
}

TEST_F(Remarks, AMPickUpAndTheStatRules)
{
    // Flag "" before 17:00 on a weekday: routine chosen, both offered.
    db::ServerClock::setFixed(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
    auto w = load(QStringLiteral("LB"), QStringLiteral("CBC"));
    EXPECT_TRUE(w->Option1_0->isChecked());
    EXPECT_TRUE(w->Option1_1->isEnabled());
    QTest::keyClicks(w->txtRemarks, QStringLiteral("fasting"));
    w->chkAMPickUp->click();
    EXPECT_EQ(w->txtRemarks->toPlainText(), QStringLiteral("In AM PICK UP"));
    EXPECT_FALSE(w->Option1_1->isEnabled());
    EXPECT_TRUE(core::RequestDetails.AMPickUp);
    w->chkAMPickUp->click();
    EXPECT_TRUE(w->txtRemarks->toPlainText().isEmpty());
    EXPECT_TRUE(w->Option1_1->isEnabled());
    EXPECT_FALSE(core::RequestDetails.AMPickUp);

    // Flag "Y": Stat only.
    auto lact = load(QStringLiteral("LB"), QStringLiteral("LACT"));
    EXPECT_TRUE(lact->Option1_1->isChecked());
    EXPECT_FALSE(lact->Option1_0->isEnabled());

    // The STAT by-pass changes nothing here: the exam's rule and the nurse's
    // choice decide.
    core::StatRequest = true;
    auto byPass = load(QStringLiteral("XR"));
    EXPECT_TRUE(byPass->Option1_0->isChecked());
    EXPECT_TRUE(byPass->Option1_0->isEnabled() && byPass->Option1_1->isEnabled());
    byPass->Command1_Click();
    EXPECT_EQ(core::RequestDetails.RequestStat, QStringLiteral("N"));
    db::ServerClock::reset();
}

TEST_F(Remarks, ClientRulesForReasonAndReader)
{
    // JBX: an x-ray or ultrasound request needs a reason; blanks count as one.
    core::HospitalSettings.ClientName = QStringLiteral("JBX");
    auto us = load(QStringLiteral("US"));
    us->Command1_Click();
    EXPECT_NE(us->result(), QDialog::Accepted);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].text, QStringLiteral("Please Enter Reason Of Procedure"));
    EXPECT_EQ(messages->shown()[0].icon, msg::Icon::Critical);
    us->txtReason->setPlainText(QStringLiteral("  "));
    us->Command1_Click();
    EXPECT_EQ(us->result(), QDialog::Accepted);
    auto pick = load(QString()); // a pick list hands no department
    pick->Command1_Click();
    EXPECT_EQ(pick->result(), QDialog::Accepted);

    // QMV, heart station: the reader row shows and is required; the code typed
    // is looked up, no list is offered.
    core::HospitalSettings.ClientName = QStringLiteral("QMV");
    core::CurrentDepartment = QStringLiteral("HS");
    auto hs = load(QString());
    EXPECT_FALSE(hs->Frame2->isHidden());
    EXPECT_EQ(hs->height(), ui::px(4950));
    hs->Command1_Click();
    EXPECT_EQ(messages->texts().last(), QStringLiteral("Please Fill-Up On the Reader!"));
    QTest::keyClicks(hs->txtRequestingDoctor_2, QStringLiteral("d005"));
    testsupport::DialogDriver lookup;
    bool listed = false;
    lookup.on(QStringLiteral("frmCodeSearch"), [&](QWidget& w) {
        listed = true;
        testsupport::pickCode(QStringLiteral("D002"))(w);
    });
    QTest::keyClick(hs->txtRequestingDoctor_2, Qt::Key_Return);
    EXPECT_FALSE(listed);
    EXPECT_EQ(hs->txtRequestingDoctor_2->text(), QStringLiteral("D005"));
    EXPECT_EQ(hs->txtRequestingDoctor_3->text(), QStringLiteral("DOMINGO ,RAFAEL"));
    hs->Command1_Click();
    EXPECT_EQ(hs->result(), QDialog::Accepted);
    EXPECT_EQ(core::RequestDetails.ReaderCode, QStringLiteral("D005"));

    // Elsewhere the reader row is out of sight and not required.
    core::CurrentDepartment = QStringLiteral("CT");
    auto ct = load(QString());
    EXPECT_TRUE(ct->Frame2->isHidden());
    EXPECT_EQ(ct->height(), ui::px(4290));
    ct->Command1_Click();
    EXPECT_EQ(ct->result(), QDialog::Accepted);
    EXPECT_TRUE(core::RequestDetails.ReaderCode.isEmpty());
}

TEST_F(Remarks, TheHookOpensTheDialogAsTheOpenerSaysAndReturnsAtEnter)
{
    testsupport::DialogDriver driver;
    bool greyed = false;
    driver.on(QStringLiteral("frmRemarks"), [&](QWidget& w) {
        auto& r = static_cast<frmRemarks&>(w);
        greyed = !r.lblSpecimen_1->isEnabled() && !r.cmdSpecimen->isEnabled();
        EXPECT_FALSE(r.chkPortable->isHidden()); // DeptID "XR" given after the load
        r.Command1->click();
    });
    chart::RemarksOpening o;
    o.disableSpecimen = true;
    o.setDeptID = true;
    o.deptIDAfterLoad = true;
    o.DeptID = QStringLiteral("XR");
    chart::orderWindows().requestDetails(o);
    EXPECT_EQ(driver.pending(), 0);
    EXPECT_TRUE(greyed);
    EXPECT_EQ(core::RequestDetails.RequestStat, QStringLiteral("N"));
}

} // namespace
