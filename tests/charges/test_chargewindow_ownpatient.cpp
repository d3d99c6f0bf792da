// The charge window stays with the baby it was opened on: the chart and the
// patient list move on to other babies while it is open, and what it saves,
// prints, cancels and offers is still its own baby's.

#include "charges/cdf.h"
#include "charges/frmCdfViewing.h"
#include "charges/frmCharge.h"
#include "charges/frmDoctorsFee.h"
#include "chart/chartfixture.h"
#include "components/patientsearch.h"
#include "core/reports.h"
#include "platform/report/report.h"
#include "support/dialogdriver.h"

#include <QPushButton>

using namespace charges;
using testsupport::DialogDriver;

namespace {

// The baby the window is opened on, the baby the chart moves to, the baby
// the patient list moves to.
const char* const kOwn[2] = {"2611003", "100252"};   // room NIC-03
const char* const kChart[2] = {"2611001", "100231"}; // room NIC-01
const char* const kList[2] = {"2611002", "100245"};

class ChargeWindowOwnPatient : public ChartTest {
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        components::DrugCore = std::make_unique<components::clsDrug>();
        components::CodeSearch = std::make_unique<components::clsCodeSearch>();
        exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET isstat = 0, IsPrintChargeSlip = 1,"
                            " IsAllowSupervisorCodeForCancellationOfCharges = 0"));
        chart::chartWindows().postCharges = Open_PostCharges;
        // Each baby's own membership and account; only the window's own has CDF to offer.
        for (const auto& [hosp, membership] : {std::pair{"100252", "MEMBER-OF-A"}, std::pair{"100231", "MEMBER-OF-B"},
                                                std::pair{"100245", "MEMBER-OF-LIST-BABY"}})
            conn().nativeExecute(QStringLiteral("INSERT OR REPLACE INTO PATIENT_DATA.tbMaster2 (Hospnum, Philhealth, Membership)"
                                                " VALUES (?, '1', ?)"),
                                 {QString::fromLatin1(hosp), QString::fromLatin1(membership)});
        conn().nativeExecute(QStringLiteral("UPDATE PATIENT_DATA.tbMaster SET AccountNumber = 'ACC-A', AccountCompany = 'COMPANY-OF-A'"
                                            " WHERE HospNum = ?"),
                             {QString::fromLatin1(kOwn[1])});
        conn().nativeExecute(QStringLiteral("INSERT INTO BILLING.tbParsCDFTransaction (hospnum, amount, Utilized) VALUES (?, 3000, 0)"),
                             {QString::fromLatin1(kOwn[1])});
        // A service line posted earlier to the window's baby.
        conn().nativeExecute(QStringLiteral("INSERT INTO BILLING.tbBillDailyBill (HospNum, IDNum, RevenueID, ItemID, Description,"
                                            " Quantity, Amount, TransDate, Refnum, TransType, StationID, LocationID, RoomID)"
                                            " VALUES (?, ?, 'NS', '30102', 'IV INSERTION', 1, 450, '2026-01-01 08:00:00', 'C0001',"
                                            " 'D', 'NIC', '', 'NIC-03')"),
                             {QString::fromLatin1(kOwn[1]), QString::fromLatin1(kOwn[0])});
    }
    void TearDown() override
    {
        delete frmCharge::existing();
        frmDoctorsFee::release();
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
    // another; then the chart moves to a third baby.
    frmCharge* openThenMoveOn()
    {
        listChooses(kList);
        open(QString::fromLatin1(kOwn[0]), QString::fromLatin1(kOwn[1]))->cmdNextPatient_Click(5);
        frmCharge* w = frmCharge::existing();
        if (w) {
            open(QString::fromLatin1(kChart[0]), QString::fromLatin1(kChart[1]));
            // A closing window puts the shared patient search back on the list's baby.
            listChooses(kList);
        }
        return w;
    }
    int rowOf(frmCharge& w, const char* item)
    {
        for (int r = 1; r < w.mshflexList->Rows(); ++r)
            if (w.mshflexList->TextMatrix(r, 2) == QLatin1String(item))
                return r;
        return 0;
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
    QString ownAdmissionType()
    {
        return conn()
            .call(QStringLiteral("Station..sp_Get_Patient_ADMTypeMembership"), {QString::fromLatin1(kOwn[0])})
            .text(QStringLiteral("ADMType"));
    }
};

// Saved, printed at the Save and again, cancelled and offered its CDF after
// the chart and the patient list moved on: every value is the window's own
// baby's.
TEST_F(ChargeWindowOwnPatient, SaveReprintCancelAndTheCdfKeepTheWindowsOwnBaby)
{
    const QString own = QStringList{"MEMBER-OF-A", "COMPANY-OF-A", "NIC-03", "2611003", ownAdmissionType()}.join(QLatin1Char('|'));
    QString cdfTotal;
    struct Case {
        const char* name;
        std::function<void(frmCharge&, DialogDriver&)> act;
        std::function<void(frmCharge&)> check;
    };
    const Case cases[] = {
        {"the slip printed at the Save",
         [](frmCharge& w, DialogDriver& driver) {
             driver.on(QStringLiteral("frmTransaction_UserValidation"),
                       testsupport::signAs(QStringLiteral("N02"), QStringLiteral("babycare")));
             ui::EntryGrid& g = w.entry().grid();
             const QStringList cells = {"NS", "30101", "PHOTOTHERAPY PER DAY", "1", "1500", "1500", "", "4130-01"};
             for (int c = 0; c < cells.size(); ++c)
                 g.setTextMatrix(1, c + 1, cells[c]);
             g.appendRow(); // the empty row a complete one is given
             w.Command1[0]->click();
         },
         [&](frmCharge&) { EXPECT_EQ(slipPatient().toStdString(), own.toStdString()) << messages->texts().join('|').toStdString(); }},
        {"the slip printed again",
         [this](frmCharge& w, DialogDriver&) {
             w.mshflexList->setCurrentCell(rowOf(w, "30102"), 1);
             w.mshflexList_Click();
             w.cmdOption[0]->click();
         },
         [&](frmCharge&) { EXPECT_EQ(slipPatient().toStdString(), own.toStdString()); }},
        {"the reversal of a cancelled service",
         [this](frmCharge& w, DialogDriver& driver) {
             w.mshflexList->setCurrentCell(rowOf(w, "30102"), 1);
             w.mshflexList_Click();
             driver.on(QStringLiteral("frmTransaction_UserValidation"),
                       testsupport::signAs(QStringLiteral("S01"), QStringLiteral("supervise"), QStringLiteral("wrong item")));
             w.cmdOption[1]->click();
         },
         [this](frmCharge&) {
             const db::Recordset r = conn().query(QStringLiteral("SELECT IDNum, RoomID FROM BILLING..tbBillDailyBill"
                                                                 " WHERE ItemID = '30102' AND TransType = 'C'"));
             ASSERT_FALSE(r.eof()) << "cancelled";
             EXPECT_EQ((QStringList{r.text(0), r.text(1)}), (QStringList{"2611003", "NIC-03"}));
         }},
        {"the CDF offered, and its amounts",
         [&cdfTotal](frmCharge& w, DialogDriver& driver) {
             // Another window computes the CDF of another baby.
             Compute_CDF(QString::fromLatin1(kList[0]), QString::fromLatin1(kList[1]));
             driver.on(QStringLiteral("frmCdfViewing"), [&cdfTotal](QWidget& d) {
                 cdfTotal = static_cast<frmCdfViewing&>(d).txtTotalCDF->text();
                 QTest::keyClick(&d, Qt::Key_Escape);
             });
             w.cmdCDF->click();
         },
         [&cdfTotal](frmCharge& w) {
             EXPECT_TRUE(w.cmdCDF->isEnabled()) << "the window's baby has a CDF balance";
             EXPECT_EQ(cdfTotal.toStdString(), "3,000.00");
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        delete frmCharge::existing();
        core::CurrentReport.reset();
        frmCharge* w = openThenMoveOn();
        ASSERT_TRUE(w);
        ASSERT_EQ(w->txtId->text(), QLatin1String(kOwn[0]));
        ASSERT_EQ(core::PatientMembership, QStringLiteral("MEMBER-OF-B")) << "the chart is on another baby";
        DialogDriver driver;
        messages->clear();
        messages->answer(msg::Answer::Yes);
        k.act(*w, driver);
        k.check(*w);
        EXPECT_TRUE(driver.unexpected().isEmpty()) << driver.unexpected().join(',').toStdString();
    }
}

// The package items a baby took stay his: the window opened for another
// baby drops them with the rows typed, and that baby's Save records only
// his own.
TEST_F(ChargeWindowOwnPatient, PackageItemsTakenForOneBabyAreNeverSavedUnderAnother)
{
    open(QString::fromLatin1(kChart[0]), QString::fromLatin1(kChart[1]))->cmdNextPatient_Click(5);
    frmCharge* w = frmCharge::existing();
    ASSERT_TRUE(w);
    // Package P01 accepted with item 30109 left un-used.
    w->mshflexPackageItems->setRows(2);
    for (int col = 1; col <= 7; ++col)
        w->mshflexPackageItems->setTextMatrix(1, col, QStringList{"30109", "NS", "SCREENING", "1", "1750", "", "P01"}[col - 1]);

    // The chart posts charges for another baby, whose Save has a package row of its own.
    open(QString::fromLatin1(kOwn[0]), QString::fromLatin1(kOwn[1]))->cmdNextPatient_Click(5);
    ASSERT_EQ(frmCharge::existing(), w);
    ASSERT_EQ(w->txtId->text(), QLatin1String(kOwn[0]));
    ui::EntryGrid& g = w->entry().grid();
    const QStringList cells = {"NS", "30102", "IV INSERTION", "1", "450", "450", "", "4130-01", "", "", "", "", "", "", "P01"};
    for (int c = 0; c < cells.size(); ++c)
        g.setTextMatrix(1, c + 1, cells[c]);
    g.appendRow(); // the empty row a complete one is given
    const auto posted = [this] {
        return conn()
            .query(QStringLiteral("SELECT COUNT(*) AS n FROM BILLING..tbBillDailyBill WHERE IDNum = ? AND ItemID = '30102'"),
                   {QString::fromLatin1(kOwn[0])})
            .integer(QStringLiteral("n"));
    };
    const int before = posted();
    DialogDriver driver;
    driver.on(QStringLiteral("frmTransaction_UserValidation"), testsupport::signAs(QStringLiteral("N02"), QStringLiteral("babycare")));
    messages->answer(msg::Answer::Yes);
    w->Command1[0]->click();
    ASSERT_EQ(posted(), before + 1) << "the Save posted: " << messages->texts().join('|').toStdString();
    EXPECT_EQ(conn().query(QStringLiteral("SELECT COUNT(*) AS n FROM STATION..tbNursePackageUnused WHERE ItemID = '30109'"))
                  .integer(QStringLiteral("n")),
              0)
        << "no un-used item of the baby before went under this one";
}

} // namespace
