// Every list the nurse reads, filled with the demo's texts: each shown
// column holds its header and its widest text whole.  One table over the
// lists of the chart, the medicines and the assessment windows.

#include "assessments/assessmentwindows.h"
#include "charges/chargestate.h"
#include "components/inhouse.h"
#include "components/patientsearch.h"
#include "charges/frmClaimBillSLip.h"
#include "charges/frmDoctorsFee.h"
#include "charges/frmListPackage.h"
#include "core/frmCMRemarks.h"
#include "chart/nursing/NursesNotesPage.h"
#include "chart/nursing/VitalSignsPage.h"
#include "medicines/frmAdministeredMeds.h"
#include "medicines/frmListPosted.h"
#include "medicines/frmReturn.h"
#include "medicines/frmTranscription.h"
#include "medicines/medicinesfixture.h"
#include "platform/twips.h"
#include "receivables/frmSearchRecievable.h"
#include "results/frmAutoPrint.h"

#include <QDir>
#include <QTabWidget>
#include <QFontMetricsF>
#include <QStyle>
#include <functional>

namespace {

// Puts the windows' grids on screen with the demo hospital's data and measures their cells against
// the column widths. One test walks a table of cases: a case opens its window, brings up the rows,
// and passes the grid to fits(), which does the measuring. The cases run one after another on a
// single SetUp, so whatever a case leaves loaded or assigned, such as ActResults, is still there
// for the next.
class ListWidths : public MedicinesTest {
protected:
    // The base set-up goes first, because the UPDATE below needs its database connection. The rest
    // puts program-wide objects into a known state, so that a case does not depend on what an
    // earlier test left in them.
    void SetUp() override
    {
        MedicinesTest::SetUp();
        charges::resetChargeState();
        assessments::AssessmentEntry::resetExemptSlots();
        // Assigning a new object destroys the one an earlier test may have left in the global. The
        // "issued medicines" case calls straight through IssuedMeds, so it has to exist by then.
        components::IssuedMeds = std::make_unique<components::clsIssuedMedicines>();
        components::PatientInfo = std::make_unique<components::Patient>();
        components::KeyFilter = std::make_unique<components::KeyPress>();
        // Written before Load_HospitalInfo() is called, so that the load runs against the changed
        // row.
        exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsShowAmount = 1"));
        core::Load_HospitalInfo();
        // press() depends on these two entries: it clicks a chart button and then asks the window
        // classes for their existing instance, which is there only if the click really opened one.
        chart::chartWindows().cashAssessment = assessments::openCashAssessment;
        chart::chartWindows().clinicalAssessment = assessments::openClinicalAssessment;
    }
    void TearDown() override
    {
        // Which of the two windows exists depends on the cases that ran; deleting a null pointer
        // does nothing, so neither needs a test. They go before the base takes down what they were
        // opened on.
        delete assessments::frmCashAssessment::existing();
        delete assessments::frmAssessmentClinical::existing();
        MedicinesTest::TearDown();
    }

    // Each shown column of `g` holds its header and every text of its rows
    // whole (blanks padding a text on the right do not count); with
    // `longestTwips`, a column of texts longer than that is left out.
    static void fits(const QString& list, const ui::FlexGrid& g, int longestTwips = 0)
    {
        SCOPED_TRACE(list.toStdString());
        // A grid with its header row alone would pass the width check with no data measured. The
        // expectation is not fatal, so the header is still measured when it fails.
        EXPECT_GT(g.Rows(), 1) << "a list with rows to read";
        const QFontMetricsF m(g.font());
        // The item view keeps this margin on both sides of a cell's text, hence twice in `room`.
        // With a style margin of 2 the value is 3: a column of 100 pixels with grid lines has 100
        // - 1 - 6 = 93 pixels for text, so a text of 93 passes and one of 93.5 fails.
        const int margin = g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 1;
        const int line = g.showGrid() ? 1 : 0;
        for (int col = 0; col < g.Cols(); ++col) {
            // A column squeezed to a pixel or less counts as hidden too, since nobody can read it.
            if (g.isColumnHidden(col) || g.columnWidth(col) <= 1)
                continue;
            // Zero, the default, switches the limit off. A column over the limit is skipped whole,
            // its header included.
            if (longestTwips > 0 && g.textsWidth(col) > longestTwips)
                continue; // a long free text, read whole elsewhere
            const int room = g.columnWidth(col) - line - 2 * margin;
            for (int row = 0; row < g.Rows(); ++row) {
                QString text = g.TextMatrix(row, col);
                // Trims a copy, so the grid keeps its text: "CRIB  " is measured as "CRIB", while
                // blanks on the left or inside still count.
                while (text.endsWith(QLatin1Char(' ')))
                    text.chop(1);
                // horizontalAdvance() measures a single line, so its figure would not tell whether
                // a text with line breaks fits.
                if (text.contains(QLatin1Char('\n')))
                    continue;
                // Not fatal, so one run reports each cell that is too wide, with its row, column
                // and text.
                EXPECT_LE(m.horizontalAdvance(text), room)
                    << "(" << row << ", " << col << ") \"" << text.toStdString() << "\" in a column of " << g.columnWidth(col);
            }
        }
        // With the variable set, the grid's whole window is also saved as a picture named after
        // the list: "past notes" becomes past_notes.png. The folder has to exist already, because
        // save() does not create it.
        const QString dir = qEnvironmentVariable("NURSE_GRAB_DIR");
        if (!dir.isEmpty())
            g.window()->grab().save(QDir(dir).filePath(QString(list).replace(QLatin1Char(' '), QLatin1Char('_')) + QStringLiteral(".png")));
    }
    // Showing a widget only queues part of its layout work; running the events lets sizes settle
    // before fits() reads the column widths.
    static void show(QWidget& w)
    {
        w.show();
        QCoreApplication::processEvents();
    }
    // Button 7 looks up the cash window, any other number the clinical one. The result is null if
    // the click opened nothing, so callers assert on it first. The casts give both branches the
    // common base type that the conditional needs. The window is not the caller's to delete:
    // TearDown does that.
    assessments::AssessmentWindow* press(int button, const char* idNum, const char* hospNum)
    {
        chart::frmFinal* chart = open(QString::fromLatin1(idNum), QString::fromLatin1(hospNum));
        chart->cmdNextPatient_Click(button);
        return button == 7 ? static_cast<assessments::AssessmentWindow*>(assessments::frmCashAssessment::existing())
                           : static_cast<assessments::AssessmentWindow*>(assessments::frmAssessmentClinical::existing());
    }
};

TEST_F(ListWidths, EachColumnHoldsItsHeaderAndWidestText)
{
    // `check` returns void because a fatal ASSERT needs a void function. It then leaves only that
    // lambda, and the cases after it still run.
    struct Case {
        const char* name;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"vital signs",
         [this] {
             chart::frmFinal* chart = open(kAdm, kHosp);
             chart->tabSSTab1->setCurrentIndex(int(chart::Tab::VitalSigns));
             show(*chart);
             fits(QStringLiteral("vital signs"), *qobject_cast<chart::VitalSignsPage*>(chart->pageOn(chart::Tab::VitalSigns))->list());
         }},
        {"nurses' notes",
         [this] {
             chart::frmFinal* chart = open(kAdm, kHosp);
             chart->tabSSTab1->setCurrentIndex(int(chart::Tab::NursesNotes));
             show(*chart);
             fits(QStringLiteral("past notes"),
                  *qobject_cast<chart::NursesNotesPage*>(chart->pageOn(chart::Tab::NursesNotes))->mshflexPrevNotes);
         }},
        {"orders",
         [this] {
             chart::frmFinal* chart = open(kAdm, kHosp);
             chart->tabSSTab1->setCurrentIndex(int(chart::Tab::SendRequests));
             show(*chart);
             fits(QStringLiteral("orders"), *chart->mshflexOrders);
         }},
        {"request lists",
         [this] {
             chart::frmFinal* chart = open(kAdm, kHosp);
             chart->tabSSTab1->setCurrentIndex(int(chart::Tab::NursesActivityRequest));
             show(*chart);
             // Traced as "request list 0" to "request list 2", so a failure tells which of the
             // three grids is too narrow.
             for (size_t i = 0; i < 3; ++i)
                 fits(QStringLiteral("request list %1").arg(i), *chart->mshflexProcessed[i]);
         }},
        {"result lists",
         [this] {
             components::ActResults = std::make_unique<components::clsResults>(QStringLiteral("ActResults"), QStringLiteral("APPSRV01"));
             chart::frmFinal* chart = open(kAdm, kHosp);
             chart->tabSSTab1->setCurrentIndex(int(chart::Tab::ViewResults));
             show(*chart);
             int lists = 0;
             // Runs over the tab numbers, using each both as tab index and as ResultsTab value, so
             // the enum has to keep the order of the tabs.
             for (int t = 0; t <= int(chart::ResultsTab::HeartStation); ++t) {
                 chart->tabSSTab2->setCurrentIndex(t);
                 QCoreApplication::processEvents();
                 // Takes whatever grids the page holds instead of naming them. Those with no data
                 // row, or with a blank cell at (1, 1), are passed over; the row count is tested
                 // first, so that cell is read only where it exists.
                 for (ui::FlexGrid* g : chart->pageOn(chart::ResultsTab(t))->findChildren<ui::FlexGrid*>())
                     if (g->Rows() > 1 && !g->TextMatrix(1, 1).isEmpty()) {
                         // The interpretations are read in their box.
                         fits(chart->tabSSTab2->tabText(t) + QLatin1Char(' ') + g->objectName(), *g, 6000);
                         ++lists;
                     }
             }
             // Without this floor the loops could skip each grid as empty and the case would pass
             // with nothing measured.
             EXPECT_GE(lists, 5) << "the demo baby's results of each department";
         }},
        {"posted medicines",
         [this] {
             medicines::frmListPosted w(c);
             w.setIDNum(kAdm);
             show(w);
             fits(QStringLiteral("posted medicines"), *w.flexMSHList);
         }},
        {"issued medicines",
         [this] {
             // The handler is registered before the call below that raises the window. It shows,
             // measures and closes the list itself, since the case has no pointer to it.
             driver.on(QStringLiteral("frmIssuedMeds"), [](QWidget& list) {
                 list.show();
                 QCoreApplication::processEvents();
                 fits(QStringLiteral("issued medicines"), *list.findChild<ui::FlexGrid*>(QStringLiteral("mshflexList")));
                 list.close();
             });
             components::IssuedMeds->ListIssuedbyDrugs(kAdm);
         }},
        {"medicines administered",
         [this] {
             medicines::frmAdministeredMeds w(*c);
             show(w);
             fits(QStringLiteral("medicines"), *w.mshflexList);
             // Moving the current cell is not a click, so the signal is emitted by hand. The two
             // lower grids are measured after it, for the medicine in row 1.
             w.mshflexList->setCurrentCell(1, 1);
             emit w.mshflexList->clicked_();
             fits(QStringLiteral("transactions"), *w.mshflexMeds);
             fits(QStringLiteral("issue details"), *w.mshFlexTrans);
         }},
        {"verified results",
         [] {
             results::frmAutoPrint w;
             w.Load_AllResults();
             // Fatal, as an empty window would leave no tab worth measuring; it ends this case
             // only.
             ASSERT_FALSE(w.closedEmpty()) << "the demo has results waiting";
             show(w);
             for (int tab = 0; tab < w.tabViewResults->count(); ++tab)
                 if (w.tabViewResults->isTabEnabled(tab)) {
                     // Each enabled tab is brought to the front and laid out before its grid is
                     // measured. Tab number and `grid` index are the same.
                     w.tabViewResults->setCurrentIndex(tab);
                     QCoreApplication::processEvents();
                     fits(w.tabViewResults->tabText(tab), *w.grid[static_cast<size_t>(tab)]);
                 }
         }},
        {"receivable search",
         [] {
             receivables::frmSearchRecievable w;
             show(w);
             // The three searches reuse one window, so each result replaces the one before; the
             // name in the trace tells them apart. An enabled list is taken as the sign that the
             // search found somebody.
             for (const char* name : {"DELA", "SANTIAGO", "VILLANUEVA"}) {
                 w.txtSearch[0]->setText(QLatin1String(name));
                 w.SearchReceivablePatients();
                 fits(QStringLiteral("receivable search %1").arg(QLatin1String(name)), *w.mshflexList);
                 EXPECT_TRUE(w.mshflexList->isEnabled()) << name << " found";
             }
         }},
        {"CM remarks",
         [] {
             core::frmCMRemarks& w = core::frmCMRemarks::instance();
             show(w);
             fits(QStringLiteral("CM remarks"), *w.mshFlexCMRemarks);
             // Hidden first, as a choice leaves it: shown, the list refuses to
             // close (Esc means nothing on it) and would stay loaded into the
             // next test.
             w.hide();
             core::frmCMRemarks::release();
         }},
        {"laboratory exams",
         [this] {
             // Proves that the handler ran. If the search raised no list, fits() would never be
             // called and the case would pass without measuring.
             bool seen = false;
             driver.on(QStringLiteral("frmCodeSearch"), [&seen](QWidget& list) {
                 seen = true;
                 list.show();
                 QCoreApplication::processEvents();
                 // (The exams' names are read in their column however long.)
                 fits(QStringLiteral("laboratory exams"), *list.findChild<ui::FlexGrid*>(QStringLiteral("grdList")), 4200);
                 list.close();
             });
             components::clsCodeSearch search;
             search.SearchListing(QStringLiteral("C"), 18);
             EXPECT_TRUE(seen);
         }},
        {"cash assessments",
         [this] {
             assessments::AssessmentWindow* w = press(7, "2611004", "100267");
             ASSERT_TRUE(w);
             show(*w);
             w->Get_Charges();
             fits(QStringLiteral("cash assessments"), *w->mshflexList);
         }},
        {"clinical assessments",
         [this] {
             assessments::AssessmentWindow* w = press(11, "2611003", "100252");
             ASSERT_TRUE(w);
             show(*w);
             w->Get_Charges();
             fits(QStringLiteral("clinical assessments"), *w->mshflexList);
         }},
        {"packages",
         [] {
             charges::frmListPackage w;
             show(w);
             fits(QStringLiteral("packages"), *w.mshflexPackage);
             // The items grid depends on the chosen package, so row 1 is made current before the
             // click handler is called directly.
             w.mshflexPackage->setCurrentCell(1, 1);
             w.mshflexPackage_Click();
             fits(QStringLiteral("package items"), *w.mshflexPackageItems);
         }},
        {"doctors' fees",
         [] {
             // The window is a shared instance, not a local like most others here, so the case
             // releases it at the end. The doctor is set before the window is shown.
             charges::frmDoctorsFee& w = charges::frmDoctorsFee::instance();
             w.DoctorCode = QStringLiteral("D001");
             w.DoctorName = QStringLiteral("SALAZAR ,ROBERTO");
             show(w);
             fits(QStringLiteral("doctors' fees"), *w.mshFlexDoctorsFee);
             charges::frmDoctorsFee::release();
         }},
        {"bill claim slips",
         [] {
             charges::frmClaimBillSLip w;
             show(w);
             fits(QStringLiteral("bill claim slips"), *w.mshflexClaimBillSlip);
         }},
    };
    for (const Case& c : cases) {
        // Adds the case's name to each failure below it, next to the list's name that fits() adds.
        SCOPED_TRACE(c.name);
        c.check();
    }
}

} // namespace

