// The list of verified results (printing and marking, the tabs, the date
// column) and the radiology inquiry.

#include "components/inhouse.h"
#include "core/globals.h"
#include "core/shared.h"
#include "platform/flexgrid.h"
#include "platform/report/printing.h"
#include "results/frmAutoPrint.h"
#include "results/frmXray.h"
#include "support/dialogdriver.h"
#include "support/faultroad.h"
#include "support/testhospital.h"

#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using results::frmAutoPrint;

namespace {

class VerifiedResults : public TestHospital {
protected:
    void SetUp() override
    {
        TestHospital::SetUp();
        core::StationID = QStringLiteral("NIC");
        core::StationName = QStringLiteral("NEONATAL ICU");
        core::Load_HospitalInfo();
        components::LabResultViewer = std::make_unique<components::Labresultviewer>();
        // Only this test's results wait.
        conn().nativeExecute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET PrintDate = '2026-01-01 00:00:00'"
                                            " WHERE PrintDate IS NULL"));
        recorder = std::make_unique<report::PrintRecorder>();
    }
    void TearDown() override
    {
        recorder.reset();
        // Guarded: a viewer deleted takes the windows it owns with it, and
        // they may stand later in the list.
        QList<QPointer<QWidget>> viewers;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmReportViewer"))
                viewers << w;
        for (const QPointer<QWidget>& w : viewers)
            delete w.data();
        TestHospital::TearDown();
    }
    // A verified result of `dept` at the station; with `withResult` its
    // radiology result row too.  Returns the request number.
    QString result(const char* dept, const char* adm, const QString& resultDate, bool withResult = true)
    {
        conn().nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseCommunicationFile (HospNum, IDNum, ItemID, Description, RevenueID,"
                                            " StationID, RecordStatus, ReferenceNum, ResultDate, ResultBy) SELECT HospNum, IDNum, 'EX1',"
                                            " 'EXAM ' || ?, ?, 'NIC', 'X', 'C55\u00D1', ?, 'DR. SY' FROM PATIENT_DATA.tbPatient WHERE IDNum = ?"),
                             {dept, dept, resultDate, adm});
        const QString n = conn().native(QStringLiteral("SELECT MAX(RequestSeq) FROM STATION.tbNurseCommunicationFile")).field(0).toString();
        conn().nativeExecute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET Requestnum = ? WHERE RequestSeq = ?"), {n, n});
        if (withResult && qstrcmp(dept, "LB") == 0)
            conn().nativeExecute(QStringLiteral("INSERT INTO LABORATORY.tbLabResult (Requestnum, IDNum, LabExamID, SectionID, ResultText,"
                                                " ResultDate, VerifiedDate, Reference) VALUES (?, ?, 'EX1', 'HE', '12.5', ?, ?,"
                                                " 'C55\u00D1')"),
                                 {n, adm, resultDate, resultDate});
        if (withResult && qstrcmp(dept, "LB") != 0) {
            const QString table = qstrcmp(dept, "XR") == 0   ? QStringLiteral("RADIOLOGY.tbXRResult")
                                  : qstrcmp(dept, "US") == 0 ? QStringLiteral("RADIOLOGY.tbUlResult")
                                                             : QStringLiteral("RADIOLOGY.tbCTResult");
            conn().nativeExecute(QStringLiteral("INSERT INTO %1 (Requestnum, IDNum, HospNum, ItemCode, ResultDate, VerifiedDate,"
                                                " Interpretation, XrayNum, ControlNum, RadCode, Radiologist3) VALUES (?, ?, 'H', 'EX1', ?, ?,"
                                                " ' Clear. ', ' F1 ', ' C1 ', 'R01', NULL)")
                                     .arg(table),
                                 {n, adm, resultDate, resultDate});
        }
        return n;
    }
    bool printed(const QString& request)
    {
        return !conn().native(QStringLiteral("SELECT PrintDate FROM STATION.tbNurseCommunicationFile WHERE Requestnum = ?"), {request})
                    .field(0)
                    .isNull();
    }
    std::unique_ptr<report::PrintRecorder> recorder;
    testsupport::DialogDriver driver;
};

TEST_F(VerifiedResults, NothingWaitingSaysSoAndTheWindowDoesNotStay)
{
    frmAutoPrint w;
    w.Load_AllResults();
    EXPECT_TRUE(w.closedEmpty());
    EXPECT_EQ(messages->texts(), QStringList{"No Results are available for printing."});
    EXPECT_EQ(messages->last().title, QStringLiteral("Message"));
}

TEST_F(VerifiedResults, OnlyTheListsWithResultsAreEnabledAndTheFirstIsSelected)
{
    struct Case {
        std::vector<const char*> depts;
        std::array<bool, 4> enabled;
        int selected;
    } cases[] = {
        {{"XR"}, {false, true, false, false}, 1},
        {{"US"}, {false, false, false, true}, 3},
        {{"US", "CT", "LB"}, {true, false, true, true}, 0},
    };
    for (const Case& c : cases) {
        conn().nativeExecute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET PrintDate = '2026-01-01' WHERE PrintDate IS NULL"));
        for (const char* d : c.depts)
            result(d, "2611001", QStringLiteral("2026-12-14 14:05:09"));
        frmAutoPrint w;
        w.Load_AllResults();
        ASSERT_FALSE(w.closedEmpty());
        for (int t = 0; t < 4; ++t)
            EXPECT_EQ(w.tabViewResults->isTabEnabled(t), c.enabled[static_cast<size_t>(t)]) << c.depts[0] << " tab " << t;
        EXPECT_EQ(w.tabViewResults->currentIndex(), c.selected);
        // The result date is written from its value: the afternoon stays PM.
        const ui::FlexGrid& g = *w.grid[static_cast<size_t>(c.selected)];
        EXPECT_EQ(g.TextMatrix(1, 3), QStringLiteral("12/14/2026 02:05:09 PM"));
        EXPECT_NEAR(g.ColWidth(2), 4000, 15); // twips kept as whole pixels
    }
}

TEST_F(VerifiedResults, PrintTaggedPrintsStagesAndMarksOnlyWhatPrinted)
{
    const QString first = result("XR", "2611001", QStringLiteral("2026-12-14 08:00:00"));
    frmAutoPrint w;
    w.Load_AllResults();
    ui::FlexGrid& g = *w.grid[frmAutoPrint::Xray];
    EXPECT_FALSE(w.printTagButton[1]->isEnabled());
    g.setCurrentCell(1, 1);
    emit g.clicked_();
    ASSERT_TRUE(w.printTagButton[1]->isEnabled());
    w.printTagButton[1]->click();
    ASSERT_EQ(recorder->prints().size(), 1u);
    const report::PrintRecord& p = recorder->prints()[0];
    EXPECT_TRUE(p.templatePath.endsWith(QStringLiteral("RadioResult.Rpt"), Qt::CaseInsensitive));
    EXPECT_EQ(p.values.value(0), QStringLiteral("X-RAY SECTION"));
    EXPECT_EQ(p.values.value(4), QStringLiteral("2611001"));
    // The staged row: free text as read, the other result values trimmed.
    db::Recordset staged = conn().native(QStringLiteral("SELECT XrayNum, Interpretation, XrayNum2, ControlNum, Radiologist3, ExamDate"
                                                        " FROM RADIOLOGY.tbRadioResult WHERE AdmNum = '2611001'"));
    ASSERT_EQ(staged.recordCount(), 1);
    EXPECT_EQ(staged.rows()[0], (QVariantList{"F1", " Clear. ", " F1 ", " C1 ", "", "12/14/2026 08:00:00 AM"}));
    EXPECT_TRUE(printed(first));
    EXPECT_FALSE(w.printTagButton[1]->isEnabled());
    // The last x-ray printed: its tab is disabled and emptied, the window stays.
    EXPECT_FALSE(w.tabViewResults->isTabEnabled(1));
    EXPECT_EQ(w.tabViewResults->currentIndex(), 1);
    EXPECT_TRUE(g.TextMatrix(1, 1).isEmpty());
    EXPECT_FALSE(w.closedEmpty());

    // A result without its result row is not printed, not marked, and named.
    const QString lost = result("CT", "2611001", QStringLiteral("2026-12-14 09:00:00"), false);
    w.Load_AllResults();
    ui::FlexGrid& ct = *w.grid[frmAutoPrint::CTScan];
    ct.setCurrentCell(1, 1);
    emit ct.clicked_();
    w.printTagButton[2]->click();
    EXPECT_EQ(recorder->prints().size(), 1u);
    EXPECT_FALSE(printed(lost));
    ASSERT_FALSE(messages->texts().isEmpty());
    EXPECT_TRUE(messages->texts().last().contains(QStringLiteral("EXAM CT"))) << messages->texts().last().toStdString();
}

// Print Tagged on an x-ray, CT or ultrasound list reads that list alone
// again: emptied, its tab stays selected though disabled, and the other
// lists keep their results and their tabs.
TEST_F(VerifiedResults, PrintTaggedKeepsTheTabOfTheListItEmptiedSelected)
{
    for (const int list : {frmAutoPrint::Xray, frmAutoPrint::CTScan, frmAutoPrint::Ultrasound}) {
        conn().nativeExecute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET PrintDate = '2026-01-01' WHERE PrintDate IS NULL"));
        for (const char* d : {"LB", "XR", "CT", "US"})
            result(d, "2611001", QStringLiteral("2026-12-14 08:00:00"));
        frmAutoPrint w;
        w.Load_AllResults();
        w.tabViewResults->setCurrentIndex(list);
        ui::FlexGrid& g = *w.grid[static_cast<size_t>(list)];
        g.setCurrentCell(1, 1);
        emit g.clicked_();
        w.printTagButton[static_cast<size_t>(list)]->click();
        EXPECT_TRUE(g.TextMatrix(1, 1).isEmpty()) << list;
        EXPECT_FALSE(w.tabViewResults->isTabEnabled(list)) << list;
        EXPECT_EQ(w.tabViewResults->currentIndex(), list);
        for (int other = 0; other < 4; ++other)
            if (other != list) {
                EXPECT_TRUE(w.tabViewResults->isTabEnabled(other)) << list << " " << other;
            }
        EXPECT_FALSE(w.closedEmpty());
    }
}

TEST_F(VerifiedResults, PrintAllSkipsAMissingResultAndStopsAtAFailedPrint)
{
    const QString a = result("US", "2611001", QStringLiteral("2026-12-14 08:00:00"));
    const QString b = result("US", "2611002", QStringLiteral("2026-12-14 08:10:00"), false);
    const QString c = result("US", "2611006", QStringLiteral("2026-12-14 08:20:00"));
    const QString d = result("US", "2611010", QStringLiteral("2026-12-14 08:30:00"));
    const QStringList all{a, b, c, d};
    auto marked = [&] {
        int n = 0;
        for (const QString& r : all)
            n += printed(r) ? 1 : 0;
        return n;
    };
    // A failure at each statement of the run in turn: every result marked
    // was printed, and the run stops at the failure.
    int failAt = 1;
    for (; failAt < 60; ++failAt) {
        conn().nativeExecute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET PrintDate = NULL WHERE Requestnum IN (?, ?, ?, ?)"),
                             {a, b, c, d});
        recorder->clear();
        messages->clear();
        frmAutoPrint w;
        w.Load_AllResults();
        ASSERT_EQ(w.tabViewResults->currentIndex(), 3);
        conn().failStatement(failAt);
        w.printAllButton[3]->click(); // a failure anywhere is handled and told
        conn().failStatement(0);
        // Never marked without its print; a print whose mark failed stays
        // in the list to be printed again.
        const int prints = static_cast<int>(recorder->prints().size());
        EXPECT_LE(marked(), prints) << "statement " << failAt;
        EXPECT_LE(prints - marked(), 1) << "statement " << failAt;
        EXPECT_FALSE(printed(b)) << "statement " << failAt;
        const bool failed = !messages->texts().isEmpty() && messages->texts()[0].startsWith(QStringLiteral("Error While Printing"));
        // The lists read again after the run: a failure there is told as
        // that, the results printed and marked.
        const bool reloadFailed = !failed && messages->texts().join(QLatin1Char('|')).contains(QStringLiteral("Injected fault"));
        if (reloadFailed) {
            EXPECT_TRUE(messages->texts().last().startsWith(QStringLiteral("The printed results were marked as printed.\n")))
                << messages->texts().last().toStdString();
            EXPECT_EQ(marked(), 3) << "statement " << failAt;
        }
        if (!failed && !reloadFailed && marked() == 3)
            break;
        if (failed) {
            EXPECT_LT(marked(), 3) << "statement " << failAt;
            EXPECT_FALSE(w.status[3]->isVisible());
        }
    }
    EXPECT_GT(failAt, 8);
    // The one without a result is named at the end of the run.
    ASSERT_FALSE(messages->texts().isEmpty());
    EXPECT_TRUE(messages->texts().last().contains(QStringLiteral("EXAM US"))) << messages->texts().last().toStdString();
}

TEST_F(VerifiedResults, ALaboratoryResultGoesThroughTheViewerThenIsMarked)
{
    const QString lab = result("LB", "2611001", QStringLiteral("2026-12-14 07:00:00"));
    // Verified, but the laboratory has entered no result line for it yet.
    const QString bare = result("LB", "2611002", QStringLiteral("2026-12-14 08:00:00"), false);
    frmAutoPrint w;
    w.Load_AllResults();
    ui::FlexGrid& g = *w.grid[frmAutoPrint::Laboratory];
    g.setCurrentCell(1, 1);
    emit g.clicked_();
    w.printTagButton[0]->click();
    EXPECT_EQ(components::LabResultViewer->shown(),
              (QStringList{"SQLConnection", "REQUESTNUM", "IDNumber", "UserID", "CSNumber", "AutoPrint", "ViewMode"}));
    EXPECT_TRUE(printed(lab));
    EXPECT_TRUE(messages->texts().isEmpty());

    // The one without a line is not printed, not marked, and said so; it stays.
    components::LabResultViewer = std::make_unique<components::Labresultviewer>();
    ASSERT_EQ(g.TextMatrix(1, 5).trimmed(), bare);
    g.setCurrentCell(1, 1);
    emit g.clicked_();
    w.printTagButton[0]->click();
    EXPECT_TRUE(components::LabResultViewer->shown().isEmpty());
    EXPECT_FALSE(printed(bare));
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_TRUE(messages->texts().last().startsWith(QStringLiteral("No result was found for:")));
    EXPECT_TRUE(messages->texts().last().contains(QStringLiteral("EXAM LB")));
    EXPECT_FALSE(w.closedEmpty());

    // Once its line is in, it prints and the emptied list closes the window.
    conn().nativeExecute(QStringLiteral("INSERT INTO LABORATORY.tbLabResult (Requestnum, IDNum, LabExamID, ResultText, VerifiedDate,"
                                        " Reference) VALUES (?, '2611002', 'EX1', '3.1', '2026-12-14 08:00:00', 'C55\u00D1')"),
                         {bare});
    w.Load_AllResults();
    g.setCurrentCell(1, 1);
    emit g.clicked_();
    w.printTagButton[0]->click();
    EXPECT_TRUE(printed(bare));
    EXPECT_TRUE(w.closedEmpty());
}

TEST_F(VerifiedResults, TheListShowsEveryCaptionWhole)
{
    for (const char* d : {"LB", "XR", "CT", "US"})
        result(d, "2611001", QStringLiteral("2026-12-14 14:05:09"));
    frmAutoPrint w;
    w.Load_AllResults();
    w.show();
    QApplication::processEvents();
    for (QPushButton* b : w.findChildren<QPushButton*>())
        if (b->isVisibleTo(&w)) {
            EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text().remove(QLatin1Char('&'))), b->width()) << b->objectName().toStdString();
        }
    // The bottom line lies inside the tab page.
    EXPECT_LE(w.closeButton[0]->geometry().bottom(), w.closeButton[0]->parentWidget()->height());
    if (qEnvironmentVariableIsSet("NURSE_GRAB_DIR"))
        w.grab().save(QDir(qEnvironmentVariable("NURSE_GRAB_DIR")).filePath(QStringLiteral("frmAutoPrint.png")));
}

// ---- The radiology inquiry ---------------------------------------------------------------

TEST_F(VerifiedResults, TheInquiryListsTheDepartmentsExaminationsAndShowsTheInterpretation)
{
    result("XR", "2611001", QStringLiteral("2026-12-14 08:00:00"));
    conn().nativeExecute(QStringLiteral("UPDATE RADIOLOGY.tbXRResult SET HospNum = '100231' WHERE HospNum = 'H'"));
    struct Case {
        const char* dept;
        const char* procedure;
        const char* hosp;
        int rows; // the grid's rows; 0: some examinations under the header
    } cases[] = {{"XR", "Nurse_GetXray", "100231", 0},
                 {"US", "Nurse_GetUltra", "100231", 0},
                 {"CT", "Nurse_GetCT", "999999", 1}, // none: the header row alone
                 {"HS", "", "100231", 2}};           // no statement: the prepared empty row
    for (const Case& c : cases) {
        core::InquiryDepartment = QLatin1String(c.dept);
        core::SelectedHospNum = QLatin1String(c.hosp);
        EXPECT_EQ(results::frmXray::inquiryProcedure(core::InquiryDepartment), QLatin1String(c.procedure));
        results::frmXray w;
        w.Form_Load();
        EXPECT_NEAR(w.mshflexXray->ColWidth(2), 1 + 3000, 15);
        EXPECT_FALSE(w.cmdOption[0]->isEnabled());
        EXPECT_TRUE(w.cmdOption[0]->isHidden());
        if (c.rows != 0) {
            EXPECT_EQ(w.mshflexXray->Rows(), c.rows) << c.dept;
        }
        w.mshflexXray->setCurrentCell(1, 1);
        w.mshflexXray_Click();
        if (c.rows == 1) {
            // Nothing to click: nothing changes.
            EXPECT_TRUE(w.txtXrayInterp->toPlainText().isEmpty()) << c.dept;
            EXPECT_FALSE(w.cmdOption[0]->isEnabled()) << c.dept;
            continue;
        }
        ASSERT_GE(w.mshflexXray->Rows(), 2) << c.dept;
        EXPECT_EQ(w.txtXrayInterp->toPlainText(), w.mshflexXray->TextMatrix(1, 8)) << c.dept;
        EXPECT_EQ(w.txtXrayInterp->toPlainText().isEmpty(), c.rows == 2) << c.dept;
        EXPECT_TRUE(w.cmdOption[0]->isEnabled()) << c.dept;
    }
    // The x-ray added above is listed with its interpretation, and shows it
    // when clicked even without a request number in its first column.
    conn().nativeExecute(QStringLiteral("UPDATE RADIOLOGY.tbXRResult SET Requestnum = NULL WHERE Interpretation = ' Clear. '"));
    core::InquiryDepartment = QStringLiteral("XR");
    core::SelectedHospNum = QStringLiteral("100231");
    results::frmXray w;
    w.Form_Load();
    int row = -1;
    for (int r = 1; r < w.mshflexXray->Rows(); ++r)
        if (w.mshflexXray->TextMatrix(r, 8).contains(QStringLiteral("Clear.")))
            row = r;
    ASSERT_GT(row, 0);
    EXPECT_TRUE(w.mshflexXray->TextMatrix(row, 1).isEmpty());
    w.mshflexXray->setCurrentCell(row, 2);
    w.mshflexXray_Click();
    EXPECT_EQ(w.txtXrayInterp->toPlainText(), w.mshflexXray->TextMatrix(row, 8));
}

// A failure at any statement of the list's opening is told and the list is
// not shown.
TEST_F(VerifiedResults, AFailureAtAnyStatementOfTheOpeningIsToldAndNothingIsShown)
{
    result("XR", "2611001", QStringLiteral("2026-12-14 08:00:00"));
    for (const bool busy : {false, true}) {
        const testsupport::FaultRoad road = testsupport::failEachStatement(
            conn(), *messages, nullptr,
            [&] {
                testsupport::DialogDriver d;
                d.on(QStringLiteral("frmAutoPrint"), [](QWidget& w) { static_cast<QDialog&>(w).reject(); });
                results::showVerifiedResults(nullptr);
                if (!messages->texts().isEmpty()) {
                    EXPECT_FALSE(d.shown().contains(QStringLiteral("frmAutoPrint")));
                }
            },
            [&](const testsupport::FaultRun& run) {
                testsupport::expectToldRight(run, {QStringLiteral("Error While Loading Verified Results  ")}, QString(), false);
            },
            busy);
        EXPECT_GE(road.failed.size(), 4u) << "the four lists";
    }
    // The examinations inquiry opens with its list empty and the failure told.
    core::InquiryDepartment = QStringLiteral("XR");
    core::SelectedHospNum = QStringLiteral("100231");
    for (const bool busy : {false, true}) {
        const testsupport::FaultRoad road = testsupport::failEachStatement(
            conn(), *messages, nullptr,
            [&] {
                testsupport::DialogDriver d;
                d.on(QStringLiteral("frmXray"), [](QWidget& w) { static_cast<QDialog&>(w).reject(); });
                results::showExaminationInquiry(nullptr, QStringLiteral("Xray Examination Inquiry"));
            },
            [&](const testsupport::FaultRun& run) {
                testsupport::expectToldRight(run, {QStringLiteral("Error While Loading the Examinations  ")}, QString(), false);
            },
            busy);
        EXPECT_GE(road.failed.size(), 1u);
    }
}

} // namespace
