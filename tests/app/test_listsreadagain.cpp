// Every list the nurse reads again, in one table: the census, the receivable
// search, the assessment windows, the posted medicines, the laboratory,
// radiology and heart-station results, the vital signs, the nurses' notes,
// the chart's request lists and the home care templates.  Read again with
// the same rows, it shows what it showed; with one row changed, it shows the
// change; and it then shows what a list laid out afresh and read shows: its
// rows, colours, widths and current row.

#include "assessments/assessmentwindows.h"
#include "charges/chargestate.h"
#include "chart/results/labpage.h"
#include "chart/results/heartpage.h"
#include "chart/results/radiologypages.h"
#include "chart/nursing/NursesNotesPage.h"
#include "chart/nursing/VitalSignsPage.h"
#include "support/untilidle.h"
#include "discharge/frmSearchHCP.h"
#include "components/inhouse.h"
#include "medicines/frmListPosted.h"
#include "medicines/medicinesfixture.h"
#include "patients/frmSearch.h"
#include "receivables/frmSearchRecievable.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <functional>
#include <memory>

namespace {

// What a list shows: every cell with its colours, the widths, the current
// cell and the selected rows.
struct Shown {
    int rows = 0, cols = 0;
    // One entry for each cell, row by row from row 0, so the fixed heading rows are compared as
    // well. An entry starts with its own place: the cell at row 2, column 1 gives "2,1 " followed
    // by its text, text colour, background colour and underline flag.
    QStringList cells;
    std::vector<int> widths;
    int currentRow = -1, currentCol = -1;
    QList<int> selected;
    bool enabled = false;
    // Member by member, and order counts in the three lists: the same rows selected but listed in
    // another order compare as different.
    bool operator==(const Shown&) const = default;
};

Shown shownBy(const ui::FlexGrid& g)
{
    Shown s;
    s.rows = g.Rows();
    s.cols = g.Cols();
    for (int r = 0; r < g.Rows(); ++r)
        for (int c = 0; c < g.Cols(); ++c)
            s.cells << QStringLiteral("%1,%2 %3 %4 %5 %6")
                           .arg(r)
                           .arg(c)
                           .arg(g.TextMatrix(r, c), g.cellForeColor(r, c).name(), g.cellBackColor(r, c).name())
                           .arg(g.cellFontUnderline(r, c));
    // A hidden column is recorded as -1 because Qt reports its width as 0, which would not tell it
    // from a shown column of no width.
    for (int c = 0; c < g.Cols(); ++c)
        s.widths.push_back(g.isColumnHidden(c) ? -1 : g.columnWidth(c));
    s.currentRow = g.currentRow();
    s.currentCol = g.currentColumn();
    // selectedRows() gives a row only when all its cells are selected, so a lone selected cell
    // leaves this list empty. The current cell is recorded separately above.
    for (const QModelIndex& i : g.selectionModel()->selectedRows())
        s.selected << i.row();
    s.enabled = g.isEnabled();
    return s;
}

// GoogleTest prints a Shown through this when a comparison fails. The cells, the selection and the
// enabled flag are left out, so two values printed alike differ in one of those.
std::ostream& operator<<(std::ostream& o, const Shown& s)
{
    o << s.rows << "x" << s.cols << " current " << s.currentRow << "," << s.currentCol << " widths";
    for (int w : s.widths)
        o << ' ' << w;
    return o;
}

// Prepares the shared state the windows under test draw on, over what the medicines fixture sets
// up. The component pointers and the chart's window openers are program-wide, so they are given
// anew before the test. The assessment windows are reached through existing() and belong to no
// pointer of the test, which is why TearDown deletes them.
class ListsReadAgain : public MedicinesTest {
protected:
    void SetUp() override
    {
        MedicinesTest::SetUp();
        charges::resetChargeState();
        assessments::AssessmentEntry::resetExemptSlots();
        // Assigning to these global pointers destroys whatever object an earlier test left in
        // them; TearDown does not clear them.
        components::PatientInfo = std::make_unique<components::Patient>();
        components::KeyFilter = std::make_unique<components::KeyPress>();
        components::ActResults = std::make_unique<components::clsResults>(QStringLiteral("ActResults"), QStringLiteral("APPSRV01"));
        // The setting is written before Load_HospitalInfo, so that what it loads already has
        // IsShowAmount on.
        exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsShowAmount = 1"));
        core::Load_HospitalInfo();
        // The chart opens its assessment windows through these two functions. The test clicks the
        // chart's buttons 11 and 7 and then picks the windows up with existing().
        chart::chartWindows().cashAssessment = assessments::openCashAssessment;
        chart::chartWindows().clinicalAssessment = assessments::openClinicalAssessment;
    }
    void TearDown() override
    {
        // Either window may be gone or never opened, and deleting a null pointer does nothing.
        // They go before the base fixture is taken down.
        delete assessments::frmCashAssessment::existing();
        delete assessments::frmAssessmentClinical::existing();
        MedicinesTest::TearDown();
    }
    static void shown(QWidget& w)
    {
        w.show();
        untilIdle();
    }
};

// Each case is read up to four times: once in open, again with nothing changed, again after a
// change to row 2 where the case has one, and last with the grid cut to one column. The first two
// snapshots must be equal, the changed one must have other cells, and the last must equal the one
// before the cut.
TEST_F(ListsReadAgain, ShowWhatTheyShowedOrTheChangeAsAListReadAfreshShows)
{
    struct Case {
        const char* name;
        // Makes the window, shown, with its list read once.
        std::function<QWidget*()> open;
        // Called after open, since the grid exists only once its window does. The loop holds the
        // grid by reference from then on, so a read has to refill that same grid and not replace
        // it.
        std::function<ui::FlexGrid*()> list;
        std::function<void()> read;
        // Changes what row 2 of the list shows, in the database.
        std::function<void()> changeRow2;
    };
    // These outlive the case that fills them and are destroyed when the test body ends, before
    // TearDown. The plain pointers among them own nothing. The cases capture all of them by
    // reference, so a null here is filled by open before list or read uses it.
    std::unique_ptr<patients::frmSearch> census;
    std::unique_ptr<receivables::frmSearchRecievable> receivable;
    std::unique_ptr<medicines::frmListPosted> posted;
    // Shared by the clinical and the cash cases: each open points it at its own window before the
    // other functions of that case use it.
    assessments::AssessmentWindow* assessment = nullptr;
    chart::results::LabResultsPage* lab = nullptr;
    chart::results::RadiologyResultsPage* xray = nullptr;
    chart::results::HeartStationPage* heart = nullptr;
    chart::VitalSignsPage* vitals = nullptr;
    chart::NursesNotesPage* notes = nullptr;
    chart::frmFinal* requestsChart = nullptr;
    std::unique_ptr<discharge::frmSearchHCP> templates;
    // Finds the patient by the hospital number the list itself shows in row 2, trimmed of padding,
    // so the list must still hold its rows when this runs.
    auto masterName = [this](const ui::FlexGrid& g, int hospCol) {
        exec(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET FirstName = 'IIII' WHERE HospNum = ?"),
             {g.TextMatrix(2, hospCol).trimmed()});
    };
    // The chart of the admission shown on one of its results pages.
    auto resultsPageOf = [this](chart::ResultsTab tab) {
        // The variable hides the namespace of the same name, yet chart::Tab below still compiles:
        // a name before :: is looked up among namespaces and types only.
        chart::frmFinal* chart = open(kAdm, kHosp);
        chart->tabSSTab1->setCurrentIndex(int(chart::Tab::ViewResults));
        chart->tabSSTab2->setCurrentIndex(int(tab));
        shown(*chart);
        return chart->pageOn(tab);
    };
    const Case cases[] = {
        {"census", [&]() -> QWidget* {
             census = std::make_unique<patients::frmSearch>();
             census->resize(1000, 600);
             shown(*census);
             census->Search();
             return census.get();
         },
         [&] { return census->mshflexList; }, [&] { census->Search(); },
         [&] { masterName(*census->mshflexList, 1); }},
        {"receivable search", [&]() -> QWidget* {
             receivable = std::make_unique<receivables::frmSearchRecievable>();
             shown(*receivable);
             receivable->txtSearch[0]->setText(QStringLiteral("DELA"));
             receivable->SearchReceivablePatients();
             return receivable.get();
         },
         [&] { return receivable->mshflexList; }, [&] { receivable->SearchReceivablePatients(); },
         [&] { masterName(*receivable->mshflexList, 1); }},
        {"clinical assessments", [&]() -> QWidget* {
             open(QStringLiteral("2611003"), QStringLiteral("100252"))->cmdNextPatient_Click(11);
             assessment = assessments::frmAssessmentClinical::existing();
             shown(*assessment);
             assessment->Get_Charges();
             return assessment;
         },
         [&] { return assessment->mshflexList; }, [&] { assessment->Get_Charges(); },
         [&] {
             // Column 1 of row 2 holds the key of the charge. LineNo is quoted because it is a
             // reserved word in Transact-SQL. A quantity of 2 becomes 3, so the row cannot read as
             // before.
             exec(QStringLiteral("UPDATE STATION..tbNurseAssessment SET Quantity = Quantity + 1 WHERE \"LineNo\" = ?"),
                  {assessment->mshflexList->TextMatrix(2, 1).toLongLong()});
         }},
        {"cash assessments", [&]() -> QWidget* {
             // The clinical window of the case before is deleted here, which leaves the shared
             // pointer dangling until it is set again below; nothing may use it in between.
             delete assessments::frmAssessmentClinical::existing();
             open(QStringLiteral("2611004"), QStringLiteral("100267"))->cmdNextPatient_Click(7);
             assessment = assessments::frmCashAssessment::existing();
             shown(*assessment);
             assessment->Get_Charges();
             return assessment;
         },
         [&] { return assessment->mshflexList; }, [&] { assessment->Get_Charges(); }, {}},
        {"posted medicines", [&]() -> QWidget* {
             // The c passed here is the fixture's chart, not the Case of the loop further down,
             // which has the same name.
             posted = std::make_unique<medicines::frmListPosted>(c);
             shown(*posted);
             posted->setIDNum(kAdm);
             return posted.get();
         },
         [&] { return posted->flexMSHList; }, [&] { posted->cmdFind_Click(); }, {}},
        {"laboratory results", [&]() -> QWidget* {
             lab = qobject_cast<chart::results::LabResultsPage*>(resultsPageOf(chart::ResultsTab::Laboratory));
             lab->Get_LabResults();
             return lab->window();
         },
         [&] { return lab->mshflexLab; }, [&] { lab->Get_LabResults(); },
         [&] {
             // Keyed on the request number, so every result of that request changes, perhaps in
             // more rows than row 2. The test asks only that the cells differ.
             exec(QStringLiteral("UPDATE LABORATORY..tbLabResult SET Reference = 'I' WHERE Requestnum = ?"),
                  {lab->mshflexLab->TextMatrix(2, 1).trimmed()});
         }},
        {"x-ray results", [&]() -> QWidget* {
             xray = qobject_cast<chart::results::RadiologyResultsPage*>(resultsPageOf(chart::ResultsTab::Xray));
             xray->Get_Results();
             return xray->window();
         },
         [&] { return xray->grid; }, [&] { xray->Get_Results(); }, {}},
        {"heart-station results", [&]() -> QWidget* {
             heart = qobject_cast<chart::results::HeartStationPage*>(resultsPageOf(chart::ResultsTab::HeartStation));
             heart->Get_HeartResults();
             return heart->window();
         },
         [&] { return heart->mshflexHeart; }, [&] { heart->Get_HeartResults(); }, {}},
        {"vital signs", [&]() -> QWidget* {
             chart::frmFinal* chart = open(kAdm, kHosp);
             chart->tabSSTab1->setCurrentIndex(int(chart::Tab::VitalSigns));
             shown(*chart);
             vitals = qobject_cast<chart::VitalSignsPage*>(chart->pageOn(chart::Tab::VitalSigns));
             vitals->Get_VitalSigns();
             return chart;
         },
         [&] { return vitals->list(); }, [&] { vitals->Get_VitalSigns(); }, {}},
        {"nurses' notes", [&]() -> QWidget* {
             chart::frmFinal* chart = open(kAdm, kHosp);
             chart->tabSSTab1->setCurrentIndex(int(chart::Tab::NursesNotes));
             shown(*chart);
             notes = qobject_cast<chart::NursesNotesPage*>(chart->pageOn(chart::Tab::NursesNotes));
             notes->SSNotebookNotes->setCurrentIndex(1); // "Past Notes"
             notes->Load_NursesNotes();
             return chart;
         },
         [&] { return notes->mshflexPrevNotes; }, [&] { notes->Load_NursesNotes(); }, {}},
        {"requests processed", [&]() -> QWidget* {
             requestsChart = open(kAdm, kHosp);
             requestsChart->tabSSTab1->setCurrentIndex(int(chart::Tab::NursesActivityRequest));
             shown(*requestsChart);
             requestsChart->Get_CanPenProc();
             return requestsChart;
         },
         [&] { return requestsChart->mshflexProcessed[0]; }, [&] { requestsChart->Get_CanPenProc(); }, {}},
        {"home care templates", [&]() -> QWidget* {
             templates = std::make_unique<discharge::frmSearchHCP>();
             shown(*templates);
             templates->Search_HomeCarePlan();
             return templates.get();
         },
         [&] { return templates->grdDispWindow; }, [&] { templates->Search_HomeCarePlan(); }, {}},
    };
    // A failed ASSERT inside the loop leaves the whole test, so the cases after it are not run; a
    // failed EXPECT lets them go on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* window = c.open();
        ASSERT_TRUE(window);
        ui::FlexGrid& g = *c.list();
        // The window settled: exposed, its work done, painted.
        untilIdle();
        // At least three rows, 0 to 2, because the changes take their key from row 2.
        ASSERT_GT(g.Rows(), 2) << "a list of a few rows";
        const Shown before = shownBy(g);

        // The same rows: the list shows what it showed.
        c.read();
        QCoreApplication::processEvents();
        // The whole snapshot is compared, so a read that moves the current cell, drops the
        // selection or alters a width fails here even with the same text.
        EXPECT_EQ(shownBy(g), before);

        // One row changed: the list shows the change.
        if (c.changeRow2) {
            c.changeRow2();
            c.read();
            QCoreApplication::processEvents();
            // Only the cells are compared: on the whole snapshot, a moved current row or a new
            // width would pass for the change.
            EXPECT_NE(shownBy(g).cells, before.cells) << "the change shown";
        }

        // What the list shows is what the same list laid out afresh shows.
        const Shown road = shownBy(g);
        // With one column left, the read has to bring back the columns, their widths and headings,
        // and a current column beyond the first. A read that only refills cells, trusting the
        // layout already there, would differ from the snapshot just taken.
        g.setCols(1);
        c.read();
        QCoreApplication::processEvents();
        EXPECT_EQ(shownBy(g), road) << "read where it stands against laid out afresh";
    }
}

} // namespace
