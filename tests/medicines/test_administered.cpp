// The medication administration record: the admission's medicines listed
// once each, a medicine chosen with its transactions and doses, a dose
// within what is left, the quantity from the patient and the order date,
// and the medication sheet.

#include "medicinesfixture.h"

#include "core/format.h"
#include "medicines/frmAdministeredMeds.h"
#include "platform/drawingstyle.h"
#include "platform/samepixels.h"
#include "support/faultroad.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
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

// Everything a new window shows and answers: each control's state, the
// grids' cells, sizes, current cell and scroll, the window's own values.
QStringList standing(const frmAdministeredMeds& w)
{
    QStringList out{w.CurrentRequestNum, w.CurrentDrugCode, w.CurrentIDNum, w.PerItemDrugCode,
                    QString::number(w.Chosen.chosen), w.Chosen.requestNum, w.Chosen.posted};
    for (const QWidget* x : w.findChildren<QWidget*>()) {
        // What is hidden shows nothing (a scroll bar not needed).
        if (!x->isVisibleTo(&w))
            continue;
        QString s = QStringLiteral("%1 %2 visible %3 enabled %4 at %5,%6 %7x%8")
                        .arg(QLatin1String(x->metaObject()->className()), x->objectName())
                        .arg(x->isVisibleTo(&w))
                        .arg(x->isEnabled())
                        .arg(x->x())
                        .arg(x->y())
                        .arg(x->width())
                        .arg(x->height());
        if (const auto* l = qobject_cast<const QLabel*>(x))
            s += QStringLiteral(" text ") + l->text();
        if (const auto* b = qobject_cast<const QAbstractButton*>(x))
            s += QStringLiteral(" text %1 checked %2 colour %3").arg(b->text()).arg(b->isChecked()).arg(b->palette().color(QPalette::WindowText).name());
        if (const auto* b = qobject_cast<const QPushButton*>(x))
            s += QStringLiteral(" default %1").arg(b->isDefault());
        if (const auto* e = qobject_cast<const QLineEdit*>(x))
            s += QStringLiteral(" text %1 undo %2 modified %3").arg(e->text()).arg(e->isUndoAvailable()).arg(e->isModified());
        if (const auto* d = qobject_cast<const QDateTimeEdit*>(x))
            s += QStringLiteral(" %1 from %2 to %3 section %4")
                     .arg(d->dateTime().toString(Qt::ISODate), d->minimumDateTime().toString(Qt::ISODate),
                          d->maximumDateTime().toString(Qt::ISODate))
                     .arg(d->currentSectionIndex());
        if (const auto* t = qobject_cast<const QTabWidget*>(x))
            for (int i = 0; i < t->count(); ++i)
                s += QStringLiteral(" tab %1 %2 %3 %4").arg(t->tabText(i)).arg(t->isTabEnabled(i)).arg(t->isTabVisible(i)).arg(t->currentIndex());
        if (const auto* g = qobject_cast<const ui::FlexGrid*>(x)) {
            s += QStringLiteral(" %1x%2 fixed %3,%4 current %5,%6 scrolled %7,%8 selected %9")
                     .arg(g->Rows())
                     .arg(g->Cols())
                     .arg(g->FixedRows())
                     .arg(g->FixedCols())
                     .arg(g->Row())
                     .arg(g->Col())
                     .arg(g->horizontalScrollBar()->value())
                     .arg(g->verticalScrollBar()->value())
                     .arg(g->selectionModel()->selectedIndexes().size());
            for (int c = 0; c < g->Cols(); ++c)
                s += QStringLiteral(" width %1").arg(g->ColWidth(c));
            for (int r = 0; r < g->Rows(); ++r)
                for (int c = 0; c < g->Cols(); ++c)
                    s += QStringLiteral(" [%1 %2]").arg(g->TextMatrix(r, c), g->cellForeColor(r, c).name());
        }
        out << s;
    }
    return out;
}

// The chart keeps the window it made: opened again, it stands as a new one
// would, whatever the nurse did in it before, with what the database holds
// now; and it is painted, and takes the keyboard, as a new one.
TEST_F(Administered, AWindowOpenedAgainStandsAsANewOne)
{
    frmAdministeredMeds& w = medicines::administeredMedicinesWindow(*c);
    w.show();
    QCoreApplication::processEvents();
    // All a nurse may leave behind: a medicine chosen, a transaction and a
    // dose clicked, both boxes ticked and typed into, an order date, the
    // dose's date section and quantity, the lists scrolled, the keyboard
    // in the quantity.
    choose(w, "10001");
    w.mshflexDetails->setCurrentCell(2, 3);
    w.mshflexMeds->setCurrentCell(1, 2);
    w.chkFromPx->setChecked(true);
    w.txtRecievedFromPx->setText(QStringLiteral("3"));
    w.chkOrder->setChecked(true);
    w.dtpOrder->setDateTime(QDateTime(QDate(2026, 12, 13), QTime(7, 15, 0)));
    w.dtpADM->setCurrentSectionIndex(3);
    w.txtQuantity->setFocus();
    QTest::keyClicks(w.txtQuantity, QStringLiteral("1"));
    for (ui::FlexGrid* g : {w.mshflexList, w.mshflexDetails}) {
        g->horizontalScrollBar()->setValue(g->horizontalScrollBar()->maximum());
        g->verticalScrollBar()->setValue(g->verticalScrollBar()->maximum());
    }
    w.cmdOption[1]->click(); // Exit
    ASSERT_FALSE(w.isVisible());
    // Meanwhile another workstation gives a dose.
    exec(QStringLiteral("INSERT INTO STATION..tbNurseAdministeredMeds (IDNum, DrugCode, Requestnum, Quantity, AdministeredDate,"
                        " AdministeredBy, EnteredBy, EnteredDate) VALUES (?, '10001', 990001, 1, '2026-12-14 08:00:00', 'N01',"
                        " 'N01', '2026-12-14 08:05:00')"),
         {kAdm});

    // Shown, with the keyboard: all it stands as, where the keyboard is,
    // what is painted.
    struct Seen {
        QStringList standing;
        QString focus;
        QImage painted;
    };
    auto seen = [](frmAdministeredMeds& x) {
        x.show();
        x.activateWindow();
        QCoreApplication::processEvents();
        QTest::qWait(50);
        Seen s{standing(x), QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
               x.grab().toImage()};
        x.hide();
        return s;
    };
    frmAdministeredMeds& again = medicines::administeredMedicinesWindow(*c);
    EXPECT_EQ(&again, &w);
    const Seen a = seen(again);
    frmAdministeredMeds made(*c, c);
    const Seen b = seen(made);
    ASSERT_EQ(a.standing.size(), b.standing.size());
    for (qsizetype i = 0; i < a.standing.size(); ++i)
        EXPECT_EQ(a.standing[i], b.standing[i]);
    EXPECT_EQ(a.focus, b.focus);
    EXPECT_TRUE(a.painted == b.painted) << "the window opened again is painted otherwise than a new one";
    choose(again, "10001");
    EXPECT_EQ(again.lblMed[7]->text(), QStringLiteral(" 5"));
}

// The window's group boxes, boxes, labels and buttons come from their kept
// drawings: the very pixels the style draws, the list as loaded and with a
// medicine chosen and both boxes ticked (red captions).
TEST_F(Administered, TheWindowPaintsAsTheStyleDrawsIt)
{
    frmAdministeredMeds& w = medicines::administeredMedicinesWindow(*c);
    w.show();
    QCoreApplication::processEvents();
    for (QGroupBox* box : w.findChildren<QGroupBox*>())
        ASSERT_EQ(box->style(), ui::drawingStyle());
    auto same = [&](const char* state) { expectPaintedAsAfresh(w, ui::drawStyleAfresh, state); };
    same("loaded");
    choose(w, "10001");
    w.chkFromPx->setChecked(true);
    w.chkOrder->setChecked(true);
    QTest::qWait(20); // the grids laid out as they will be painted
    same("a medicine chosen, both boxes ticked");
    w.hide();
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
