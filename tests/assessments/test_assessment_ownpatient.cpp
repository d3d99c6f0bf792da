// The two assessment windows stay with the baby they were opened on: the
// chart and the patient list move on to other babies while a window is open,
// and its slip, its prices and its CDF are still its own baby's.

#include "assessments/assessmentcolumns.h"
#include "assessments/assessmentwindows.h"
#include "charges/cdf.h"
#include "charges/chargestate.h"
#include "charges/frmCdfViewing.h"
#include "chart/chartfixture.h"
#include "components/patientsearch.h"
#include "core/reports.h"
#include "platform/messages.h"
#include "platform/report/report.h"
#include "support/dialogdriver.h"

#include <QPushButton>

using namespace assessments;
using testsupport::DialogDriver;

namespace {

// The baby the window is opened on (on cash basis), the baby the chart
// moves to, the baby the patient list moves to.
const char* const kOwn[2] = {"2611004", "100267"}; // room NIC-04
const char* const kChart[2] = {"2611001", "100231"};
const char* const kList[2] = {"2611002", "100245"};

class AssessmentOwnPatient : public ChartTest {
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        charges::resetChargeState();
        AssessmentEntry::resetExemptSlots();
        components::DrugCore = std::make_unique<components::clsDrug>();
        components::CodeSearch = std::make_unique<components::clsCodeSearch>();
        exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET isstat = 0, IsShowAmount = 1, isAllowEditAmount = 0,"
                            " IsPrintChargeSlip = 1"));
        chart::chartWindows().cashAssessment = openCashAssessment;
        chart::chartWindows().clinicalAssessment = openClinicalAssessment;
        for (const auto& [hosp, membership] : {std::pair{"100267", "NON-MEMBER"}, std::pair{"100231", "PHIC MEMBER DEPENDENT"},
                                                std::pair{"100245", "MEMBER-OF-LIST-BABY"}})
            conn().nativeExecute(QStringLiteral("INSERT OR REPLACE INTO PATIENT_DATA.tbMaster2 (Hospnum, Philhealth, Membership)"
                                                " VALUES (?, '1', ?)"),
                                 {QString::fromLatin1(hosp), QString::fromLatin1(membership)});
        conn().nativeExecute(QStringLiteral("UPDATE PATIENT_DATA.tbMaster SET AccountNumber = 'ACC-A', AccountCompany = 'COMPANY-OF-A'"
                                            " WHERE HospNum = ?"),
                             {QString::fromLatin1(kOwn[1])});
        // The window's baby's room is of class B; only he has CDF to offer.
        conn().nativeExecute(QStringLiteral("UPDATE BUILD_FILE.tbCoRoom SET RoomClassID = 'B' WHERE RoomID = 'NIC-04'"));
        conn().nativeExecute(QStringLiteral("INSERT INTO BILLING.tbParsCDFTransaction (hospnum, amount, Utilized) VALUES (?, 3000, 0)"),
                             {QString::fromLatin1(kOwn[1])});
    }
    void TearDown() override
    {
        delete frmCashAssessment::existing();
        delete frmAssessmentClinical::existing();
        ChartTest::TearDown();
    }
    // The patient list's choice, as a click on its row leaves it.
    static void listChooses(const char* const (&baby)[2])
    {
        core::SelectedIDNum = QString::fromLatin1(baby[0]);
        core::SelectedHospNum = QString::fromLatin1(baby[1]);
        core::SelectedAccountCompany = QStringLiteral("COMPANY-OF-LIST-BABY");
        core::SelectedRoomClassID = QStringLiteral("H");
        core::PatientTypeCode = QStringLiteral("O");
        ASSERT_TRUE(components::PatientSearch->ValidateAdmission(core::SelectedIDNum));
    }
    // The window opened from the chart of its own baby, the patient list on
    // another; then the chart moves to a third baby and a closing window
    // puts the shared patient search back on the list's baby.
    AssessmentWindow* openThenMoveOn(int button)
    {
        listChooses(kList);
        open(QString::fromLatin1(kOwn[0]), QString::fromLatin1(kOwn[1]))->cmdNextPatient_Click(button);
        AssessmentWindow* w = button == 7 ? static_cast<AssessmentWindow*>(frmCashAssessment::existing())
                                          : static_cast<AssessmentWindow*>(frmAssessmentClinical::existing());
        if (w) {
            open(QString::fromLatin1(kChart[0]), QString::fromLatin1(kChart[1]));
            listChooses(kList);
        }
        return w;
    }
    void type(AssessmentWindow& w, const QString& text)
    {
        QLineEdit* e = w.txtEntry;
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // The slip's values 4, 5, 6, 7 and 11 as last printed.
    static QString slipPatient()
    {
        if (!core::CurrentReport)
            return QStringLiteral("no slip");
        const QVariantList v = core::CurrentReport->parameterValues();
        return QStringList{v.value(4).toString(), v.value(5).toString(), v.value(6).toString(), v.value(7).toString(),
                           v.value(11).toString()}
            .join(QLatin1Char('|'));
    }
};

// The slip printed at the Save and printed again, after the chart and the
// patient list moved on: the window's own baby's membership, account and
// admission type, in both windows.
TEST_F(AssessmentOwnPatient, TheSlipAtTheSaveAndAgainIsTheWindowsOwnBabys)
{
    const QString admissionType = conn()
                                      .call(QStringLiteral("Station..sp_Get_Patient_ADMTypeMembership"), {QString::fromLatin1(kOwn[0])})
                                      .text(QStringLiteral("ADMType"));
    const QString own = QStringList{"NON-MEMBER", "COMPANY-OF-A", "NIC-04", "2611004", admissionType}.join(QLatin1Char('|'));
    for (const int button : {7, 11}) {
        SCOPED_TRACE(button == 7 ? "cash" : "clinical");
        core::CurrentReport.reset();
        AssessmentWindow* w = openThenMoveOn(button);
        ASSERT_TRUE(w);
        ASSERT_EQ(w->txtId->text(), QLatin1String(kOwn[0]));
        ASSERT_EQ(core::PatientMembership, QStringLiteral("PHIC MEMBER DEPENDENT")) << "the chart is on another baby";
        ui::EntryGrid& g = w->entry().grid();
        const QStringList cells = {"NS", "30102", "IV INSERTION", "1", "450", "450"};
        for (int c = 0; c < cells.size(); ++c)
            g.setTextMatrix(1, c + 1, cells[c]);
        DialogDriver driver;
        for (int k = 0; k < 2; ++k) // the Save, then the re-print
            driver.on(QStringLiteral("frmTransaction_UserValidation"),
                      testsupport::signAs(QStringLiteral("N01"), QStringLiteral("nicu2026")));
        messages->clear();
        if (button == 7)
            messages->answer(msg::Answer::Yes);
        w->Command1_Click(0);
        EXPECT_EQ(slipPatient().toStdString(), own.toStdString()) << "at the Save: " << messages->texts().join('|').toStdString();

        // Printed again from the list: the line just saved.
        const QString number = core::CurrentReport ? core::CurrentReport->parameterValues().value(0).toString() : QString();
        int row = -1;
        for (int r = 1; r < w->mshflexList->Rows(); ++r)
            if (w->mshflexList->TextMatrix(r, AssessmentListCol::Number).trimmed() == number)
                row = r;
        ASSERT_GT(row, 0) << number.toStdString();
        core::CurrentReport.reset();
        w->mshflexList->setCurrentCell(row, 2);
        w->mshflexList_Click();
        w->cmdOption_Click(0);
        EXPECT_EQ(slipPatient().toStdString(), own.toStdString()) << "printed again";
        EXPECT_TRUE(driver.unexpected().isEmpty()) << driver.unexpected().join(',').toStdString();
    }
}

// The cash window prices by its own baby's patient type and room class and
// offers his CDF, with its amounts, whoever the chart and the list are on.
TEST_F(AssessmentOwnPatient, TheCashWindowPricesAndOffersTheCdfOfItsOwnBaby)
{
    AssessmentWindow* w = openThenMoveOn(7);
    ASSERT_TRUE(w);
    ui::EntryGrid& g = w->entry().grid();
    // A medicine at the in-patient price.
    type(*w, QStringLiteral("PH"));
    type(*w, QStringLiteral("10002"));
    EXPECT_EQ(g.TextMatrix(1, AssessmentCol::UnitPrice).toStdString(), "38") << messages->texts().join('|').toStdString();
    type(*w, QStringLiteral("1"));
    // A package at the rate of the baby's room class.
    type(*w, QStringLiteral("CS"));
    type(*w, QStringLiteral("30001P"));
    EXPECT_EQ(g.TextMatrix(2, AssessmentCol::UnitPrice).toStdString(), " 2160") << messages->texts().join('|').toStdString();

    // The CDF: offered for the window's baby, and his amounts shown after
    // another window computed another baby's.
    EXPECT_TRUE(w->cmdCDF->isEnabled());
    ASSERT_TRUE(charges::Compute_CDF(QString::fromLatin1(kOwn[0]), QString::fromLatin1(kOwn[1])));
    const std::string ownTotal = charges::cdfAmountText(charges::CdfViewing.TotalCDF).toStdString();
    charges::Compute_CDF(QString::fromLatin1(kList[0]), QString::fromLatin1(kList[1]));
    ASSERT_NE(charges::cdfAmountText(charges::CdfViewing.TotalCDF).toStdString(), ownTotal);
    QString total;
    DialogDriver cdf;
    cdf.on(QStringLiteral("frmCdfViewing"), [&](QWidget& d) {
        total = static_cast<charges::frmCdfViewing&>(d).txtTotalCDF->text();
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    w->cmdCDF->click();
    EXPECT_EQ(total.toStdString(), ownTotal);
}

} // namespace
