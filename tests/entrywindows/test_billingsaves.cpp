// The save and cancellation roads that the billing windows (charges,
// receivables, cash and clinical assessments) share, run through each
// window as the nurse uses it: the slip is shown before the list is read
// again; the rows not finished stay when the window's load fails after the
// commit; the server's time each window's rows carry; a cancellation's
// supervisor asked again.

#include "assessments/assessmentwindows.h"
#include "charges/chargestate.h"
#include "charges/frmCharge.h"
#include "charges/frmDoctorsFee.h"
#include "chart/chartfixture.h"
#include "core/format.h"
#include "core/reports.h"
#include "core/reportviewers.h"
#include "platform/db/dialect.h"
#include "platform/report/report.h"
#include "receivables/frmRecievable.h"
#include "receivables/frmSearchRecievable.h"
#include "support/dialogdriver.h"
#include "support/lookupdriver.h"

#include <QSqlDriver>
#include <cstring>
#include <sqlite3.h>

namespace {

using testsupport::DialogDriver;

// The order matters: assessment() takes any value from CashAssessment upwards as an assessment
// window, so a new billing window belongs before it and a new assessment window after it.
enum class Window { Charges, Receivables, CashAssessment, ClinicalAssessment };

// One window under test. The name becomes the last part of the test's name in both instantiations,
// so it has to be unique within each and hold nothing but letters, digits and underscores.
struct Case {
    const char* name;
    Window window;
};

// Watches the statements the engine starts: `seen` is called with each one's text.
class StatementWatch {
public:
    // The watch registers its own address with SQLite, so it must stay where it was built, and the
    // connection must outlive it. SQLite keeps one trace callback per connection: a second watch
    // on the same connection would replace the first.
    StatementWatch(db::Connection& c, std::function<void(const char*)> seen) : m_seen(std::move(seen))
    {
        // Qt hands the driver's handle over as a QVariant with the sqlite3 pointer inside. data()
        // points at that pointer, hence the cast to a pointer to a pointer and the dereference;
        // the connection itself stays owned by the driver.
        const QVariant h = c.database().driver()->handle();
        m_h = *static_cast<sqlite3* const*>(h.data());
        sqlite3_trace_v2(
            m_h, SQLITE_TRACE_STMT,
            [](unsigned, void* self, void* stmt, void*) {
                // sqlite3_sql gives the text as it was prepared, with its question marks in place
                // of the bound values, so a callback can match on the wording but not on the
                // parameters.
                static_cast<StatementWatch*>(self)->m_seen(sqlite3_sql(static_cast<sqlite3_stmt*>(stmt)));
                return 0;
            },
            this);
    }
    // An empty event mask and a null callback end the tracing. Without this the next statement
    // would call into a destroyed object.
    ~StatementWatch() { sqlite3_trace_v2(m_h, 0, nullptr, nullptr); }

private:
    sqlite3* m_h = nullptr;
    std::function<void(const char*)> m_seen;
};

// Opens the window named by the parameter and keeps its grid, list and buttons in common members,
// so that one test body can drive the four windows without knowing which one it has.
class BillingSaves : public ChartTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override
    {
        // The base comes first because the connection and the chart are used below. The resets
        // clear state kept outside the windows, which an earlier test in the same process could
        // have left behind.
        ChartTest::SetUp();
        charges::resetChargeState();
        assessments::AssessmentEntry::resetExemptSlots();
        testsupport::startLookupComponents();
        components::DrugCore = std::make_unique<components::clsDrug>();
        // The supervisor's code starts switched off; the cancellation test switches it on by
        // itself once its charge is saved. The settings are written before a window opens, so the
        // window loads under them.
        settings("isstat = 0, IsShowAmount = 1, isAllowEditAmount = 0, IsPrintChargeSlip = 1,"
                 " IsAllowSupervisorCodeForCancellationOfCharges = 0");
        // The chart reaches the billing windows through these hooks. They are set to the real
        // openers, so the button clicks below open real windows, which existing() then finds.
        chart::chartWindows().postCharges = charges::Open_PostCharges;
        chart::chartWindows().cashAssessment = assessments::openCashAssessment;
        chart::chartWindows().clinicalAssessment = assessments::openClinicalAssessment;
        switch (GetParam().window) {
        case Window::Charges: {
            open(QStringLiteral("2611003"), QStringLiteral("100252"))->cmdNextPatient_Click(5);
            charges::frmCharge* w = charges::frmCharge::existing();
            ASSERT_TRUE(w);
            take(*w, w->entry().grid(), w->Command1[0], w->cmdOption[1]);
            idNum = QStringLiteral("2611003");
            break;
        }
        case Window::Receivables: {
            auto* w = new receivables::frmRecievable();
            // Stands in for the nurse at the search dialog: it empties the boxes, searches by the
            // admission number in the third one and picks the first row found. It has to be set
            // before Command1_Click(3), which asks for the patient.
            w->showSearch = [](receivables::frmSearchRecievable& s) {
                for (QLineEdit* t : s.txtSearch)
                    t->clear();
                s.txtSearch[2]->setText(QStringLiteral("2610021"));
                s.SearchReceivablePatients();
                s.mshflexList->setCurrentCell(1, 1);
                s.pick();
            };
            w->Command1_Click(3);
            take(*w, w->entry().grid(), w->Command1[0], w->cmdOption[1]);
            idNum = QStringLiteral("2610021");
            break;
        }
        case Window::CashAssessment:
        case Window::ClinicalAssessment: {
            // The two assessments differ in the patient and in the chart button: admission 2611004
            // with button 7 for cash, 2611003 with button 11 for clinical. What follows is common,
            // so both are held by their base class.
            const bool cash = GetParam().window == Window::CashAssessment;
            idNum = cash ? QStringLiteral("2611004") : QStringLiteral("2611003");
            open(idNum, cash ? QStringLiteral("100267") : QStringLiteral("100252"))->cmdNextPatient_Click(cash ? 7 : 11);
            assessments::AssessmentWindow* w = cash ? static_cast<assessments::AssessmentWindow*>(assessments::frmCashAssessment::existing())
                                                    : assessments::frmAssessmentClinical::existing();
            ASSERT_TRUE(w);
            take(*w, w->entry().grid(), w->Command1[0], w->cmdOption[1]);
            break;
        }
        }
    }
    void TearDown() override
    {
        // The viewers are gathered before any is deleted, since deleting a widget changes the set
        // of top-level widgets. The QPointers turn null if one viewer takes another with it, and
        // deleting null does nothing.
        std::vector<QPointer<QWidget>> viewers;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (qobject_cast<core::frmReportViewer*>(top))
                viewers.emplace_back(top);
        for (const QPointer<QWidget>& v : viewers)
            delete v.data();
        // The window goes before the base's teardown, while the connection it was opened with is
        // still there. The pointer is null if the window has already been destroyed.
        delete window.data();
        charges::frmDoctorsFee::release();
        ChartTest::TearDown();
    }
    template <class W>
    void take(W& w, ui::EntryGrid& g, QPushButton* save, QPushButton* cancel)
    {
        // A template because the windows are only alike in their member names. What is stored here
        // points into the window, and clickListed holds a reference to it, so none of it may be
        // used once the window is gone.
        window = &w;
        grid = &g;
        list = w.mshflexList;
        clickListed = [&w] { w.mshflexList_Click(); };
        saveButton = save;
        cancelButton = cancel;
    }
    void settings(const char* assignments)
    {
        // Writing the table is not enough: the program works from the copy that Load_HospitalInfo
        // reads. The cancellation test updates the table without this reload on purpose, to tell a
        // window that reads again from one that does not.
        conn().nativeExecute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET ") + QString::fromLatin1(assignments));
        core::Load_HospitalInfo();
    }
    bool assessment() const { return GetParam().window >= Window::CashAssessment; }
    // A complete row (`n` picks one of two) and a row the nurse has not finished.
    QStringList complete(int n) const
    {
        // Entry i of the list goes into grid column i + 1, so the item's code is in column 2, the
        // quantity in 4, the price in 5 and the amount in 6. The tests find a row again by entry
        // 1, the code.
        if (GetParam().window == Window::ClinicalAssessment)
            return n == 0 ? QStringList{"LB", "CBC", "COMPLETE BLOOD COUNT", "1", "350", "350"}
                          : QStringList{"XR", "CXR", "CHEST X-RAY AP", "1", "550", "550"};
        return n == 0 ? QStringList{"NS", "30102", "IV INSERTION", "1", "450", "450", "", "4130-01"}
                      : QStringList{"NS", "30106", "NEBULIZATION", "1", "300", "300", "", "4130-01"};
    }
    QStringList unfinished() const
    {
        // The quantity is blank and the amount is left out, while the price is there: the row has
        // an item but cannot be billed yet.
        if (GetParam().window == Window::ClinicalAssessment)
            return {"HS", "ECG", "ECG", "", "700"};
        return {"NS", "30101", "PHOTOTHERAPY PER DAY", "", "1500"};
    }
    void fill(const std::vector<QStringList>& rows)
    {
        // Row 0 holds the headings, so the first list goes to row 1. An empty list adds a row if
        // needed and writes nothing: {complete(0), {}} fills row 1 and leaves row 2 for the next
        // entry. The cells are written directly, without the editor's checks.
        for (size_t r = 0; r < rows.size(); ++r) {
            const int row = static_cast<int>(r) + 1;
            while (grid->Rows() <= row)
                grid->appendRow();
            for (int c = 0; c < rows[r].size(); ++c)
                grid->setTextMatrix(row, c + 1, rows[r][c]);
        }
    }
    // Save, validated as a nurse, every question answered Yes.
    void save()
    {
        // The signature and the answers are set up before the click, because the click does not
        // return until the dialogs it opens are closed.
        DialogDriver driver;
        driver.on(QStringLiteral("frmTransaction_UserValidation"), testsupport::signAs(QStringLiteral("N02"), QStringLiteral("babycare")));
        messages->clear();
        messages->answer(msg::Answer::Yes).answer(msg::Answer::Yes);
        saveButton->click();
    }
    // The dates the rows of the save were stored with: those stored since
    // `earlier` was taken.
    QStringList savedDates(const QStringList& earlier)
    {
        // Takes out one copy for each earlier date, so equal dates are counted properly: with a
        // stored before and a, b, b stored now, b, b remains. The ascending order is kept, which
        // makes the last entry the latest.
        QStringList dates = storedDates();
        for (const QString& d : earlier)
            dates.removeOne(d);
        return dates;
    }
    QStringList storedDates()
    {
        // Limited to the patient and to N02, the nurse who signs in save(). The assessments store
        // their rows in another table, under another date column, so the column is renamed to let
        // one loop read both.
        const db::Recordset r = assessment()
            ? conn().native(QStringLiteral("SELECT AssessDate AS d FROM STATION.tbNurseAssessment WHERE IDNum = ? AND UserID = 'N02'"
                                           " ORDER BY AssessDate"),
                            {idNum})
            : conn().native(QStringLiteral("SELECT TransDate AS d FROM BILLING.tbBillDailyBill WHERE IDNum = ? AND UserID = 'N02'"
                                           " ORDER BY TransDate"),
                            {idNum});
        QStringList dates;
        for (const QVariantList& row : r.rows())
            dates << row[0].toString();
        return dates;
    }

    QPointer<QWidget> window;
    ui::EntryGrid* grid = nullptr;
    ui::FlexGrid* list = nullptr;
    std::function<void()> clickListed;
    QPushButton* saveButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QString idNum;
};

// The slip is shown first, then the list is read again with the new lines.
TEST_P(BillingSaves, TheSlipIsShownBeforeTheListIsReadAgain)
{
    class ViewerShown : public QObject {
    public:
        explicit ViewerShown(std::function<void()> f) : m_f(std::move(f)) { qApp->installEventFilter(this); }
        ~ViewerShown() override { qApp->removeEventFilter(this); }
        bool eventFilter(QObject* o, QEvent* e) override
        {
            // The filter sits on the application and sees the Show event before the viewer handles
            // it, so the callback catches the list as it stood at that moment. Returning false
            // lets the event go on.
            if (e->type() == QEvent::Show && qobject_cast<core::frmReportViewer*>(o))
                m_f();
            return false;
        }

    private:
        std::function<void()> m_f;
    };
    const int before = list->Rows();
    // No list has -1 rows, so the test also fails if the slip is never shown. Had the list been
    // read again first, the count taken at the slip would already include the new line.
    int listedAtSlip = -1;
    ViewerShown shown([&] { listedAtSlip = list->Rows(); });
    fill({complete(0), {}});
    save();
    EXPECT_GT(list->Rows(), before) << "the list shows the new line";
    EXPECT_EQ(listedAtSlip, before) << "the slip came first";
}

// The settings cannot be read as the window loads again after the commit:
// the save is told as saved, and the row the nurse had not finished stays.
TEST_P(BillingSaves, TheRowsNotFinishedStayWhenTheLoadAfterTheCommitFails)
{
    fill({complete(0), unfinished(), {}});
    const QStringList earlier = storedDates();
    bool armed = false;
    StatementWatch watch(conn(), [&](const char* sql) {
        // Only the first COMMIT arms the failure; a later one must not set it again. The
        // comparison is by the first six letters, in capitals.
        if (!armed && std::strncmp(sql, "COMMIT", 6) == 0) {
            armed = true;
            conn().failStatement(1); // the first statement after the commit
        }
    });
    save();
    // Switches the failure off before the test's own queries, which would otherwise be hit if the
    // window had not used it up.
    conn().failStatement(0);
    ASSERT_TRUE(armed);
    EXPECT_EQ(savedDates(earlier).size(), 1) << "the complete row was saved";
    EXPECT_TRUE(messages->texts().join('|').contains(QStringLiteral("Only the screen could not be brought up to date")))
        << messages->texts().join('|').toStdString();
    // The unfinished row was typed in row 2 and is expected in row 1, since the saved row above it
    // has gone. Columns 2 and 5 are its code and price, entries 1 and 4 of the list.
    EXPECT_EQ(grid->TextMatrix(1, 2), unfinished()[1]) << "the row not finished stays";
    EXPECT_EQ(grid->TextMatrix(1, 5), unfinished()[4]);
    for (int r = 1; r < grid->Rows(); ++r)
        EXPECT_NE(grid->TextMatrix(r, 2), complete(0)[1]) << "the saved row left the grid";
}

// The server's clock moves on a minute at each reading of the date: the
// receivable update stamps each row with the time read for it and its slip
// with the last row's; the other windows read it once per save.
TEST_P(BillingSaves, EachRowCarriesTheServersTimeAsTheWindowReadsIt)
{
    QDateTime clock = QDateTime(QDate(2026, 12, 16), QTime(10, 0));
    db::ServerClock::setFixed(clock);
    StatementWatch watch(conn(), [&](const char* sql) {
        // Reading the date is recognised by "Tdate" in the statement. Two readings within one save
        // are thus a minute apart, while rows stamped from a single reading share one time.
        if (std::strstr(sql, "Tdate")) {
            clock = clock.addSecs(60);
            db::ServerClock::setFixed(clock);
        }
    });
    fill({complete(0), complete(1), {}});
    const QStringList earlier = storedDates();
    save();
    const QStringList dates = savedDates(earlier);
    ASSERT_EQ(dates.size(), 2);
    const bool perRow = GetParam().window == Window::Receivables;
    EXPECT_EQ(dates[0] != dates[1], perRow) << dates.join('|').toStdString();
    ASSERT_TRUE(core::CurrentReport);
    // The dates are sorted, so dates[1] is the later of the two, or the common one where the
    // window reads once. Entry 8 of the report's parameters is the slip's date.
    EXPECT_EQ(core::CurrentReport->parameterValues()[8].toString(), core::fmt::date12(db::parseDateText(dates[1])))
        << "the slip's date is the last row's";
}

INSTANTIATE_TEST_SUITE_P(EveryBillingWindow, BillingSaves,
                         ::testing::Values(Case{"Charges", Window::Charges}, Case{"Receivables", Window::Receivables},
                                           Case{"CashAssessment", Window::CashAssessment},
                                           Case{"ClinicalAssessment", Window::ClinicalAssessment}),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

// The windows that cancel charges: the supervisor refused once while the
// setting was switched off meanwhile.  The receivable update reads the
// settings again before asking again and goes on without a supervisor; the
// charge window asks again under the settings it read.
using Cancellations = BillingSaves;

// The alias gives the same fixture a second suite name, so this test can be instantiated for two
// windows while the tests above run for four.
TEST_P(Cancellations, TheSupervisorAskedAgainFollowsTheWindowsReadingOfTheSettings)
{
    fill({complete(0), {}});
    save();
    // Row 0 holds the headings, so 0 can mean that nothing was found. The search runs to the end
    // and keeps the last row with the item's code.
    int row = 0;
    for (int r = 1; r < list->Rows(); ++r)
        if (list->TextMatrix(r, 2) == complete(0)[1])
            row = r;
    ASSERT_GT(row, 0);
    list->setCurrentCell(row, 1);
    clickListed();
    // Switched on after the save and read into the program's copy, so the cancellation starts with
    // a supervisor required. The supervisor's id is global and is cleared, so that one left from
    // before cannot count as an answer.
    settings("IsAllowSupervisorCodeForCancellationOfCharges = 1");
    core::SupervisorID.clear();

    DialogDriver driver;
    driver.on(QStringLiteral("frmTransaction_UserValidation"),
              testsupport::signAs(QStringLiteral("S01"), QStringLiteral("supervise"), QStringLiteral("wrong baby")));
    // The first time the supervisor is asked, the setting is switched off in the table alone and
    // the dialog is refused. The program's copy still says that a code is needed until a window
    // loads it again.
    driver.on(QStringLiteral("frmSupervisorAccessCode"), [&](QWidget& d) {
        conn().nativeExecute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET IsAllowSupervisorCodeForCancellationOfCharges = 0"));
        static_cast<QDialog&>(d).reject();
    });
    // Meant for the second asking. The receivable update never gets there, so its dialog is
    // counted once; the charge window shows it twice and S01 signs.
    driver.on(QStringLiteral("frmSupervisorAccessCode"), testsupport::signAs(QStringLiteral("S01"), QStringLiteral("supervise")));
    messages->clear();
    messages->answer(msg::Answer::Yes).answer(msg::Answer::Yes);
    cancelButton->click();
    const bool readsAgain = GetParam().window == Window::Receivables;
    EXPECT_EQ(driver.shown().count(QStringLiteral("frmSupervisorAccessCode")), readsAgain ? 1 : 2);
    // The cancellation is stored as a row of its own with TransType C. Exactly one is expected,
    // and its supervisor shows which road was taken: none for the receivable update, S01 for the
    // charge window.
    const db::Recordset rev = conn().native(QStringLiteral("SELECT IFNULL(SupervisorID, '') FROM BILLING.tbBillDailyBill"
                                                           " WHERE IDNum = ? AND TransType = 'C'"),
                                            {idNum});
    ASSERT_EQ(rev.recordCount(), 1);
    EXPECT_EQ(rev.rows()[0][0].toString(), readsAgain ? QString() : QStringLiteral("S01"));
}

INSTANTIATE_TEST_SUITE_P(EveryCancellingWindow, Cancellations,
                         ::testing::Values(Case{"Charges", Window::Charges}, Case{"Receivables", Window::Receivables}),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

} // namespace
