// Every entry window that takes drugs, services and doctors' fees in one row
// (charges, receivables, cash and clinical assessments): a row that held a
// drug and is typed again as a fee or a service keeps neither the drug's
// stock location nor its AR code, so it is never posted as a stock-card line;
// a fee picker closed without a pick leaves the row without the drug's price.

#include "assessments/assessmententry.h"
#include "charges/chargeentry.h"
#include "charges/chargestate.h"
#include "charges/frmDoctorsFee.h"
#include "components/inhouse.h"
#include "core/globals.h"
#include "core/shared.h"
#include "platform/messages.h"
#include "receivables/receivableentry.h"
#include "support/testhospital.h"

#include <functional>

namespace {

using ui::EntryKey;

enum class Window { Charges, Receivables, CashAssessment, ClinicalAssessment };

struct Case {
    const char* name;
    Window window;
};

class StockLines : public TestHospital, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override
    {
        TestHospital::SetUp();
        core::StationID = QStringLiteral("NIC");
        charges::resetChargeState();
        assessments::AssessmentEntry::resetExemptSlots();
        *receivables::ReceivableEntry::exemptSlots() = ui::ExemptSlots{};
        components::DrugCore = std::make_unique<components::clsDrug>();
        components::CodeSearch = std::make_unique<components::clsCodeSearch>();
        conn().nativeExecute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET isstat = 0, IsShowAmount = 1,"
                                            " isAllowEditAmount = 0"));
        core::Load_HospitalInfo();
        core::PatientTypeCode = QStringLiteral("I");
        QStringList departments;
        db::Recordset codes = conn().call(QStringLiteral("STATION..sp_NUR_ChargingCodes"));
        for (; !codes.eof(); codes.moveNext())
            departments << codes.text(QStringLiteral("RevenueID")) + QStringLiteral(" - ") + codes.text(QStringLiteral("ItemName"));
        auto pickDrug = [](const QString&, const QString&) { return QString(); };
        auto pickFee = [this] {
            if (!feePicked)
                return false;
            charges::frmDoctorsFee::instance().SelectedDoctorFee = 1500;
            return true;
        };
        switch (GetParam().window) {
        case Window::Charges: {
            auto* e = new charges::ChargeEntry(nullptr, &owner);
            e->departments = departments;
            e->header = {QStringLiteral("2611001"), QStringLiteral("100231"), QStringLiteral("NIC-01")};
            e->dialogs.pickDrug = pickDrug;
            e->dialogs.pickDoctorFee = pickFee;
            e->load();
            grid = &e->grid();
            break;
        }
        case Window::Receivables: {
            auto* e = new receivables::ReceivableEntry(nullptr, &owner);
            e->departments = departments;
            e->header = {QStringLiteral("2611001"), QStringLiteral("NIC-01"), QStringLiteral("B")};
            e->dialogs.pickDrug = pickDrug;
            e->dialogs.pickDoctorFee = pickFee;
            e->load();
            grid = &e->grid();
            break;
        }
        case Window::CashAssessment:
        case Window::ClinicalAssessment: {
            const bool clinical = GetParam().window == Window::ClinicalAssessment;
            auto* e = new assessments::AssessmentEntry(
                clinical ? assessments::AssessmentKind::Clinical : assessments::AssessmentKind::Cash, nullptr, &owner);
            e->departments = departments;
            e->header = {QStringLiteral("2611001"), QStringLiteral("100231"), QStringLiteral("NIC-01"), QString(), QStringLiteral("I")};
            e->dialogs.pickDrug = pickDrug;
            e->dialogs.pickDoctorFee = pickFee;
            e->dialogs.remarks = [](const QString&, const QString&) {};
            e->load();
            grid = &e->grid();
            break;
        }
        }
    }
    void TearDown() override
    {
        qDeleteAll(owner.children());
        charges::frmDoctorsFee::release();
        TestHospital::TearDown();
    }
    void enter(int col, const char* text)
    {
        grid->setCurrentCell(1, col);
        grid->setEditorText(QString::fromLatin1(text));
        grid->keyDown(EntryKey::Enter);
    }
    // Row 1 as a drug of the pharmacy's stock, then typed again as `dept` and `item`.
    void drugRetypedAs(const char* dept, const char* item)
    {
        enter(1, "PH");
        enter(2, "10003");
        ASSERT_EQ(cell(7), QStringLiteral("93")) << "the drug's stock location";
        enter(1, dept);
        enter(2, item);
    }
    QString cell(int col) const { return grid->TextMatrix(1, col); }

    QObject owner;
    ui::EntryGrid* grid = nullptr;
    bool feePicked = true;
};

TEST_P(StockLines, ADrugRowTypedAgainAsAFeeOrAServiceIsNoStockLine)
{
    const bool clinical = GetParam().window == Window::ClinicalAssessment;

    // A doctor with a fee table: his fee picked.
    drugRetypedAs("MD", "D001");
    EXPECT_EQ(cell(2), QStringLiteral("D001"));
    EXPECT_TRUE(cell(7).isEmpty()) << "no stock location";
    EXPECT_TRUE(cell(8).isEmpty()) << "no AR code of the drug's";
    if (!clinical) { // the clinical window has the nurse type the fee
        EXPECT_EQ(cell(5), QStringLiteral("1500"));
    }

    // The fee picker closed without a pick: the row keeps no price of the drug's.
    if (!clinical) {
        feePicked = false;
        drugRetypedAs("MD", "D001");
        EXPECT_EQ(cell(2), QStringLiteral("D001"));
        for (int c : {5, 6, 7, 8, 9})
            EXPECT_TRUE(cell(c).isEmpty()) << "column " << c;
        EXPECT_FALSE(grid->CompleteRow(1));
        feePicked = true;
    }

    // A service: no location, the service's own AR code (none in the clinical window).
    drugRetypedAs("NS", "30102");
    EXPECT_EQ(cell(3), QStringLiteral("IV INSERTION"));
    EXPECT_TRUE(cell(7).isEmpty()) << "no stock location";
    EXPECT_NE(cell(8), QStringLiteral("4110-03"));
    EXPECT_EQ(cell(8).isEmpty(), clinical);
}

INSTANTIATE_TEST_SUITE_P(EveryEntryWindow, StockLines,
                         ::testing::Values(Case{"Charges", Window::Charges}, Case{"Receivables", Window::Receivables},
                                           Case{"CashAssessment", Window::CashAssessment},
                                           Case{"ClinicalAssessment", Window::ClinicalAssessment}),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

} // namespace
