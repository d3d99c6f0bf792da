// The medication administration record: the admission's medicines listed
// once each, a medicine chosen with its transactions and doses, a dose
// within what is left, the quantity from the patient and the order date,
// and the medication sheet.

#include "medicinesfixture.h"

#include "core/format.h"
#include "medicines/frmAdministeredMeds.h"
#include "platform/db/dialect.h"
#include "support/faultroad.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

using medicines::frmAdministeredMeds;
using testsupport::signAs;

class Administered : public MedicinesTest {
protected:
    void SetUp() override
    {
        MedicinesTest::SetUp();
        // The baby came in before the issues below, whatever day the tests
        // run on (the demo's admission follows the day it was made).
        c->txtDateAdmitted->setText(core::fmt::date12(QDateTime(QDate(2026, 12, 10), QTime(8, 0, 0))));
        // Ampicillin 10 issued on request 990001, four given already.
        issued("990001", "10001", "AMPICILLIN 250MG VIAL", 10, "2026-12-13 08:00:00");
        for (int i = 0; i < 2; ++i)
            exec(QStringLiteral("INSERT INTO STATION..tbNurseAdministeredMeds (IDNum, DrugCode, Requestnum, Quantity,"
                                " AdministeredDate, AdministeredBy, EnteredBy, EnteredDate) VALUES (?, '10001', 990001, 2,"
                                " '2026-12-13 1%1:00:00', 'N01', 'N01', '2026-12-13 1%1:05:00')")
                     .arg(i),
                 {kAdm});
    }
    void issued(const char* request, const char* item, const char* name, double qty, const char* processed)
    {
        exec(QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (Requestnum, HospNum, IDNum, ItemID, Description, Quantity,"
                            " Dosage, RevenueID, RecordStatus, RequestDate, ProcessDate) VALUES (?, ?, ?, ?, ?, ?, 'Q6H', 'PH', 'X', ?, ?)"),
             {QLatin1String(request), kHosp, kAdm, QLatin1String(item), QLatin1String(name), qty, QLatin1String(processed),
              QLatin1String(processed)});
        exec(QStringLiteral("INSERT INTO INVENTORY..tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity, Amount, UserID,"
                            " LocationID, StockType, LineKind, Requestnum) VALUES (?, ?, ?, ?, 'C700Ñ', ?, 850, 'PH1', '93', 'PH', '', ?)"),
             {kHosp, kAdm, QLatin1String(item), QLatin1String(processed), qty, QLatin1String(request)});
    }
    // Chooses the list's row of `drug`.
    void choose(frmAdministeredMeds& w, const char* drug)
    {
        for (int r = 1; r < w.mshflexList->Rows(); ++r)
            if (w.mshflexList->TextMatrix(r, 1) == QLatin1String(drug)) {
                w.mshflexList->setCurrentCell(r, 1);
                emit w.mshflexList->clicked_();
                return;
            }
        ADD_FAILURE() << "no row of " << drug;
    }
    int given(const char* request)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseAdministeredMeds WHERE Requestnum = ?"), {QLatin1String(request)});
    }
};

TEST_F(Administered, EachMedicineIsListedOnceWithWhatWasGiven)
{
    frmAdministeredMeds w(*c);
    frmAdministeredMeds again(*c); // statement 1 a second time adds nothing
    const int served = count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCommunicationFile WHERE IDNum = ?"
                                            " AND RevenueID = 'PH' AND RecordStatus = 'X'"),
                             {kAdm});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNursePatientMedicines WHERE IDNum = ?"), {kAdm}), served);
    ASSERT_EQ(w.mshflexList->Rows(), served + 1);
    choose(w, "10001");
    EXPECT_EQ(w.lblMed[5]->text(), QStringLiteral(" AMPICILLIN 250MG VIAL"));
    EXPECT_EQ(w.lblMed[6]->text(), QStringLiteral(" 10"));
    EXPECT_EQ(w.lblMed[7]->text(), QStringLiteral(" 4"));
    EXPECT_EQ(w.tabAdministered->tabText(0), QStringLiteral("Detailed Transaction of ( AMPICILLIN 250MG VIAL )"));
    EXPECT_EQ(w.mshflexMeds->TextMatrix(1, 1), QStringLiteral("12/13/2026"));
    EXPECT_EQ(w.mshflexDetails->Rows(), 3); // the two doses, newest first
    EXPECT_EQ(w.mshFlexTrans->TextMatrix(1, 6), QStringLiteral("ISSUED"));
    EXPECT_EQ(w.mshFlexTrans->TextMatrix(0, 7), QStringLiteral("Qty"));
    EXPECT_EQ(w.mshflexList->cellForeColor(w.mshflexList->Row(), 2), QColor(255, 0, 0));
    EXPECT_TRUE(w.cmdOption[0]->isEnabled());
    EXPECT_FALSE(w.chkOrder->isChecked());
    EXPECT_FALSE(w.dtpOrder->isEnabled());

    // The quantity the patient brought is not posted.
    exec(QStringLiteral("UPDATE STATION..tbNursePatientMedicines SET QtyFromPatient = 2 WHERE Requestnum = 990001"));
    w.Form_Load();
    choose(w, "10001");
    EXPECT_EQ(w.lblMed[6]->text(), QStringLiteral(" 8"));
    EXPECT_EQ(w.txtRecievedFromPx->text(), QStringLiteral("2"));
}

// OCAMPO's posted medicines (caffeine, gentamicin and the rest the pharmacy
// issued her) are on her administration record, each with the dates of its
// issues and the doses given; the order date stands at her admission until
// one is chosen, never at a date of no meaning.
TEST_F(Administered, TheMedicinesPostedToTheDemoBabyAreOnHerRecordWithTheirDates)
{
    chart::frmFinal* ocampo = open(QStringLiteral("2611008"), QStringLiteral("100305"));
    frmAdministeredMeds w(*ocampo);
    const QDateTime admitted = db::parseDateText(ocampo->txtDateAdmitted->text());
    ASSERT_TRUE(admitted.isValid());
    EXPECT_EQ(w.dtpOrder->dateTime(), admitted);
    // Every issue of the pharmacy on her stock card is a medicine listed.
    db::Recordset issues = conn().native(QStringLiteral("SELECT ItemId, TransDate, Requestnum FROM INVENTORY.tbInvStockcard"
                                                        " WHERE IDNum = '2611008' AND StockType = 'PH' AND IFNULL(LineKind, '') = ''"
                                                        " ORDER BY TransDate"));
    ASSERT_GE(issues.recordCount(), 6);
    QStringList listed;
    for (int r = 1; r < w.mshflexList->Rows(); ++r)
        listed << w.mshflexList->TextMatrix(r, 6);
    for (; !issues.eof(); issues.moveNext())
        EXPECT_TRUE(listed.contains(issues.text(QStringLiteral("Requestnum"))))
            << issues.text(QStringLiteral("ItemId")).toStdString() << " issued " << issues.text(QStringLiteral("TransDate")).toStdString();
    for (const char* drug : {"CAFF20", "GENTA10"}) {
        SCOPED_TRACE(drug);
        choose(w, drug);
        // Its issues, each on the day it was issued, with the doses given of the first.
        const db::Recordset days = conn().native(QStringLiteral("SELECT TransDate FROM INVENTORY.tbInvStockcard WHERE IDNum = '2611008'"
                                                                " AND ItemId = ? AND StockType = 'PH' AND IFNULL(LineKind, '') = ''"
                                                                " ORDER BY TransDate"),
                                                 {QLatin1String(drug)});
        ASSERT_EQ(w.mshflexMeds->Rows(), days.recordCount() + 1);
        for (int r = 0; r < days.recordCount(); ++r)
            EXPECT_EQ(w.mshflexMeds->TextMatrix(r + 1, 1), db::parseDateText(days.value(r, 0).toString()).toString(QStringLiteral("MM/dd/yyyy")));
        EXPECT_GT(w.mshflexDetails->Rows(), 1) << "doses given";
        EXPECT_TRUE(w.cmdOption[0]->isEnabled());
    }
}

// What a dose is checked against is the medicine chosen from the list; the
// labels only show it.
TEST_F(Administered, ADoseIsCheckedAgainstTheChosenMedicineNotItsLabels)
{
    frmAdministeredMeds w(*c);
    choose(w, "10001");
    w.lblMed[6]->setText(QStringLiteral(" 99"));
    w.lblMed[7]->setText(QStringLiteral(" 0"));
    w.txtQuantity->setText(QStringLiteral("7"));
    w.cmdOption[0]->click();
    EXPECT_EQ(given("990001"), 2);
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Invalid Quantity!")});
}

TEST_F(Administered, AnAdmissionWithoutMedicinesLeavesOnlyExit)
{
    exec(QStringLiteral("DELETE FROM STATION..tbNurseCommunicationFile WHERE IDNum = ? AND RevenueID = 'PH'"), {kAdm});
    exec(QStringLiteral("DELETE FROM STATION..tbNursePatientMedicines WHERE IDNum = ?"), {kAdm});
    frmAdministeredMeds w(*c);
    for (QWidget* x : std::initializer_list<QWidget*>{w.mshflexList, w.cmdOption[0], w.mshflexDetails, w.mshflexMeds,
                                                       w.mshFlexTrans, w.chkFromPx, w.chkOrder, w.cmdPrintMedsSheet, w.cmdUpdate})
        EXPECT_FALSE(x->isEnabled()) << x->objectName().toStdString();
    EXPECT_TRUE(w.cmdOption[1]->isEnabled());
    EXPECT_TRUE(messages->texts().isEmpty());
}

// Posted 10, given 4: what is left may be given, no more, and never nothing.
TEST_F(Administered, ADoseStaysWithinWhatIsLeft)
{
    struct Dose {
        const char* quantity;
        bool saved;
    };
    const Dose doses[] = {{"6.5", false}, {"7", false}, {"0", false}, {"", false}, {"1/2", true}, {"5", true}, {"1", false}};
    frmAdministeredMeds w(*c);
    int expected = 2;
    for (const Dose& d : doses) {
        messages->clear();
        choose(w, "10001");
        w.txtQuantity->setText(QLatin1String(d.quantity));
        if (d.saved)
            driver.on(kValidation, signAs(QStringLiteral("N02"), QStringLiteral("babycare")));
        w.cmdOption[0]->click();
        expected += d.saved ? 1 : 0;
        EXPECT_EQ(given("990001"), expected) << d.quantity;
        EXPECT_EQ(messages->texts(), QStringList{d.saved ? QStringLiteral("Data successfully saved!") : QStringLiteral("Invalid Quantity!")})
            << d.quantity;
        // After a save the window is loaded again: nothing is chosen.
        if (d.saved) {
            EXPECT_EQ(w.lblMed[5]->text(), QString()) << d.quantity;
        }
    }
    db::Recordset last = conn().native(QStringLiteral("SELECT * FROM STATION.tbNurseAdministeredMeds WHERE Requestnum = 990001"
                                                      " ORDER BY AdminNo DESC"));
    EXPECT_EQ(last.number(QStringLiteral("Quantity")), 5);
    EXPECT_EQ(last.text(QStringLiteral("AdministeredBy")), QStringLiteral("N02"));
    EXPECT_EQ(last.text(QStringLiteral("EnteredBy")), QStringLiteral("N02"));
    EXPECT_EQ(last.text(QStringLiteral("AdministeredDate")), QStringLiteral("2026-12-14 09:30:05"));
    // The dose time cannot pass the server's time.
    EXPECT_EQ(w.dtpADM->maximumDateTime(), QDateTime(QDate(2026, 12, 14), QTime(9, 30, 5)));

    // Giving the validation up saves nothing.
    choose(w, "10001");
    w.txtQuantity->setText(QStringLiteral("1"));
    driver.on(kValidation, testsupport::pressEscape());
    messages->clear();
    messages->answer(msg::Answer::No);
    w.cmdOption[0]->click();
    EXPECT_EQ(given("990001"), expected);
}

TEST_F(Administered, UpdateRecordsTheQuantityFromThePatientAndTheOrderDate)
{
    frmAdministeredMeds w(*c);
    // Nothing chosen: nothing is updated and no success is claimed.
    w.chkFromPx->setChecked(true);
    ASSERT_TRUE(w.cmdUpdate->isEnabled());
    w.cmdUpdate->click();
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_FALSE(messages->texts()[0].contains(QStringLiteral("Successfully Updated!")));

    messages->clear();
    choose(w, "10001");
    w.chkFromPx->setChecked(true);
    w.txtRecievedFromPx->setText(QStringLiteral("3"));
    w.chkOrder->setChecked(true);
    EXPECT_TRUE(w.dtpOrder->isEnabled());
    EXPECT_EQ(w.dtpOrder->maximumDateTime(), QDateTime(QDate(2026, 12, 13), QTime(23, 59, 59)));
    w.dtpOrder->setDateTime(QDateTime(QDate(2026, 12, 13), QTime(7, 15, 0)));
    messages->answer(msg::Answer::Yes);
    driver.on(kValidation, signAs(QStringLiteral("N02"), QStringLiteral("babycare")));
    w.cmdUpdate->click();
    EXPECT_EQ(messages->texts().last(), QStringLiteral("Medicine : AMPICILLIN 250MG VIAL Successfully Updated!"));
    EXPECT_FALSE(w.cmdUpdate->isEnabled());
    auto stored = [&] {
        db::Recordset r = conn().native(QStringLiteral("SELECT QtyFromPatient, OrderDate, UpdatedBy FROM STATION.tbNursePatientMedicines"
                                                       " WHERE Requestnum = 990001"));
        return r.text(QStringLiteral("QtyFromPatient")) + QLatin1Char('|') + r.text(QStringLiteral("OrderDate")) + QLatin1Char('|')
               + r.text(QStringLiteral("UpdatedBy"));
    };
    EXPECT_EQ(stored(), QStringLiteral("3|2026-12-13 07:15:00|N02"));

    // The stored date shows unchanged, even outside the bounds it would get.
    exec(QStringLiteral("UPDATE STATION..tbNursePatientMedicines SET OrderDate = '2026-12-14 09:00:00' WHERE Requestnum = 990001"));
    w.Form_Load();
    choose(w, "10001");
    EXPECT_TRUE(w.chkOrder->isChecked());
    EXPECT_EQ(w.dtpOrder->dateTime(), QDateTime(QDate(2026, 12, 14), QTime(9, 0, 0)));

    // Unticked, the order date is cleared; a negative quantity is sent as 0.
    messages->clear();
    w.chkOrder->setChecked(false);
    w.chkFromPx->setChecked(true);
    w.txtRecievedFromPx->setText(QStringLiteral("-2"));
    driver.on(kValidation, signAs(QStringLiteral("N02"), QStringLiteral("babycare")));
    w.cmdUpdate->click();
    EXPECT_EQ(stored(), QStringLiteral("0||N02"));
}

TEST_F(Administered, AFailingStatementIsShownAndTheWindowGoesOn)
{
    frmAdministeredMeds w(*c);
    conn().failStatement(1);
    choose(w, "10001");
    conn().failStatement(0);
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_TRUE(messages->texts()[0].contains(QStringLiteral("Injected fault")));
    messages->clear();
    choose(w, "10001");
    EXPECT_TRUE(messages->texts().isEmpty());
    EXPECT_EQ(w.lblMed[7]->text(), QStringLiteral(" 4"));
}

// A failure at any statement of a dose, an update or a choice is told and
// the window goes on: before the write with the window's own words and
// nothing written, after it as done (never "try again").
TEST_F(Administered, AFailureAtAnyStatementOfADoseOrAnUpdateIsToldAsWhatHappened)
{
    auto stored = [&] {
        return conn()
            .native(QStringLiteral("SELECT IFNULL(QtyFromPatient, '') || '|' || IFNULL(UpdatedBy, '') FROM STATION.tbNursePatientMedicines"
                                   " WHERE Requestnum = 990001"))
            .field(0)
            .toString();
    };
    struct Road {
        const char* name;
        std::function<void(frmAdministeredMeds&)> prepare, road;
        QString lead, done;
        std::function<QString()> state;
    };
    auto validated = [](const std::function<void()>& step) {
        testsupport::DialogDriver d;
        d.on(kValidation, signAs(QStringLiteral("N02"), QStringLiteral("babycare")))
            .on(kValidation, signAs(QStringLiteral("N02"), QStringLiteral("babycare")));
        step();
    };
    const Road roads[] = {
        {"a medicine chosen", nullptr, [&](frmAdministeredMeds& w) { choose(w, "10001"); },
         QStringLiteral("Error While Loading Administered Medicines  "), QString(), nullptr},
        {"a dose",
         [&](frmAdministeredMeds& w) {
             choose(w, "10001");
             w.txtQuantity->setText(QStringLiteral("1"));
         },
         [&](frmAdministeredMeds& w) { validated([&] { w.cmdOption[0]->click(); }); },
         QStringLiteral("Error While Saving Administered Medicine  "), QStringLiteral("The administered medicine was saved.\n"),
         [&] { return QString::number(given("990001")); }},
        {"an update",
         [&](frmAdministeredMeds& w) {
             choose(w, "10001");
             exec(QStringLiteral("UPDATE STATION..tbNursePatientMedicines SET QtyFromPatient = 0, UpdatedBy = NULL"));
             w.chkFromPx->setChecked(true);
             w.txtRecievedFromPx->setText(QStringLiteral("3"));
         },
         [&](frmAdministeredMeds& w) { validated([&] { w.cmdUpdate->click(); }); },
         QStringLiteral("Error While Updating Patient Medicines  "),
         QStringLiteral("Medicine : AMPICILLIN 250MG VIAL was updated.\n"), stored},
    };
    for (const Road& r : roads)
        for (const bool busy : {false, true}) {
            SCOPED_TRACE(std::string(r.name) + (busy ? " (busy)" : ""));
            std::unique_ptr<frmAdministeredMeds> w;
            QString before;
            const testsupport::FaultRoad road = testsupport::failEachStatement(
                conn(), *messages,
                [&] {
                    // Earlier tries' doses taken back: one is always left to give.
                    exec(QStringLiteral("DELETE FROM STATION..tbNurseAdministeredMeds WHERE AdministeredBy = 'N02'"));
                    w = std::make_unique<frmAdministeredMeds>(*c);
                    if (r.prepare)
                        r.prepare(*w);
                    before = r.state ? r.state() : QString();
                },
                [&] { r.road(*w); },
                [&](const testsupport::FaultRun& run) {
                    testsupport::expectToldRight(run, {r.lead}, r.done, r.state && r.state() != before);
                },
                busy);
            EXPECT_FALSE(road.failed.empty());
        }
}

// Each opening from the chart makes the window anew, and closing it takes it
// away: nothing the nurse chose or typed in one opening is met in the next.
TEST_F(Administered, EachOpeningMakesTheWindowAnew)
{
    std::vector<QPointer<QWidget>> opened;
    QStringList found;
    for (int i = 0; i < 2; ++i)
        driver.on(QStringLiteral("frmAdministeredMeds"), [&](QWidget& x) {
            auto& w = static_cast<frmAdministeredMeds&>(x);
            found << QStringLiteral("%1|%2|%3").arg(w.txtQuantity->text(), w.Chosen.requestNum).arg(w.chkOrder->isChecked());
            choose(w, "10001");
            w.txtQuantity->setText(QStringLiteral("1"));
            w.chkOrder->setChecked(true);
            opened.push_back(&w);
            w.cmdOption[1]->click(); // Exit
        });
    medicines::showAdministeredMedicines(*c);
    medicines::showAdministeredMedicines(*c);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_FALSE(opened[0]);
    EXPECT_FALSE(opened[1]);
    EXPECT_EQ(found, QStringList({QStringLiteral("||0"), QStringLiteral("||0")}));
    EXPECT_TRUE(c->findChildren<frmAdministeredMeds*>().isEmpty());
    EXPECT_TRUE(driver.unexpected().isEmpty());
}

TEST_F(Administered, TheMedicationSheetOpensInItsModalViewer)
{
    frmAdministeredMeds w(*c);
    QString shown;
    driver.on(QStringLiteral("frmReportMedicationsheet"), [&shown](QWidget& v) {
        shown = v.windowTitle();
        static_cast<QDialog&>(v).reject();
    });
    w.cmdPrintMedsSheet->click();
    EXPECT_EQ(shown, QStringLiteral("Medication Sheet"));
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(QLatin1Char('\n')).toStdString();
}

} // namespace
