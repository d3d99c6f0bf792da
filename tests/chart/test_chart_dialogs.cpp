// The chart's own dialogs as the chart opens them: on the chart's admission,
// with what they save written back into the header.

#include "chart/dialogs/chartdialogs.h"
#include "chart/dialogs/frmCheckData.h"
#include "chart/dialogs/frmDoctors.h"
#include "chart/dialogs/frmHtWt.h"
#include "chart/dialogs/frmPostDiet.h"
#include "app/errors.h"
#include "chart/nursing/NursesNotesPage.h"
#include "chart/nursing/VitalSignsPage.h"
#include "chartfixture.h"
#include "support/lookupdriver.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

using testsupport::cancelLookup;
using testsupport::DialogDriver;
using testsupport::pickCode;

namespace {

// Runs the chart's own dialogs by script and checks what they leave in the header, the message
// list and the database. A test registers a handler under a window's name with DialogDriver, then
// calls the chart's click handler; the scripted handler fills and closes the dialog while that
// call is still in progress, so the results can be checked on the next line. Handlers must
// therefore be registered before the click that opens their window. A pending() of 0 afterwards
// shows that each awaited window did open.
class ChartDialogs : public ChartTest {
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        testsupport::startLookupComponents();
        app::connectChart(); // the dialogs as the program connects them
    }

    // Takes the admission number first and the hospital number second. Messages recorded while the
    // chart opens are dropped, so the exact comparisons of the message list later in a test see
    // only what the dialog itself reported.
    chart::frmFinal* openBaby(const char* adm, const char* hosp)
    {
        chart::frmFinal* c = open(QString::fromLatin1(adm), QString::fromLatin1(hosp));
        messages->clear();
        return c;
    }
};

TEST_F(ChartDialogs, HeightAndWeightGoBackIntoTheHeader)
{
    chart::frmFinal* c = openBaby("2611001", "100231");
    const QString height = c->txtHt->text();
    ASSERT_FALSE(height.isEmpty());
    QString shownHeight, headerWhileOpen;
    DialogDriver driver;
    driver.on(QStringLiteral("frmHtWt"), [&](QWidget& w) {
        auto& d = static_cast<chart::frmHtWt&>(w);
        shownHeight = d.txtHeight_0->text();
        d.txtHeight_0->setText(QStringLiteral("45.5"));
        d.txtHeight_1->setText(QStringLiteral("1.95"));
        // cmdOption_0 saves and cmdOption_1 closes. The header is read between the two clicks to
        // show that the save itself writes the boxes, not the closing.
        d.cmdOption_0->click();
        // Save writes into the chart's boxes while the dialog stays open.
        headerWhileOpen = c->txtHt->text() + '|' + c->txtWt->text();
        d.cmdOption_1->click();
    });
    // Another window has moved the patient search meanwhile.
    ASSERT_TRUE(components::PatientSearch->ValidateAdmission(QStringLiteral("2611002")));
    // The patient search now stands on 2611002 while the chart is on 2611001. The dialog must show
    // and save the chart's baby, so the checks below look for the height under 2611001 and for the
    // search brought back to that admission.
    c->cmdNextPatient_Click(0);
    EXPECT_EQ(driver.pending(), 0);
    EXPECT_EQ(shownHeight, height);
    EXPECT_EQ(headerWhileOpen, QStringLiteral("45.5|1.95"));
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Data Successfully Saved! ")});
    EXPECT_EQ(c->txtHt->text(), QStringLiteral("45.5"));
    EXPECT_EQ(c->txtWt->text(), QStringLiteral("1.95"));
    db::Recordset h = conn().query(QStringLiteral("Select Height, Weight From PATIENT_DATA..tbPatientHistory Where IDNum = '2611001'"));
    EXPECT_EQ(h.text(QStringLiteral("Height")), QStringLiteral("45.5"));
    EXPECT_EQ(components::PatientSearch->Admission.IDNumber, QStringLiteral("2611001"));
    EXPECT_EQ(components::PatientSearch->Admission.History.Height, QStringLiteral("45.5")); // refreshed

    // Closed without a save: the header keeps its boxes.
    driver.on(QStringLiteral("frmHtWt"), [](QWidget& w) {
        auto& d = static_cast<chart::frmHtWt&>(w);
        d.txtHeight_0->setText(QStringLiteral("99"));
        d.cmdOption_1->click();
    });
    c->cmdNextPatient_Click(0);
    // The 99 typed before closing reaches neither the save nor the header, which still holds the
    // 45.5 of the first round.
    EXPECT_EQ(c->txtHt->text(), QStringLiteral("45.5"));
}

// A height recorded longer than the six characters a nurse may type is shown
// and handed on whole, never cut (the dialog would save it cut).
TEST_F(ChartDialogs, ALongerRecordedHeightIsKeptWhole)
{
    // Must run before the chart opens, because the header takes the height from this row at that
    // point. The text is seven characters long, one more than can be typed.
    exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatientHistory SET Height = '47.5 cm' WHERE IDNum = '2611001'"));
    chart::frmFinal* c = openBaby("2611001", "100231");
    EXPECT_EQ(c->txtHt->text(), QStringLiteral("47.5 cm"));
    QString shown;
    DialogDriver driver;
    driver.on(QStringLiteral("frmHtWt"), [&](QWidget& w) {
        auto& d = static_cast<chart::frmHtWt&>(w);
        shown = d.txtHeight_0->text();
        // Closes without saving: this test covers only what is shown and handed on.
        d.cmdOption_1->click();
    });
    c->cmdNextPatient_Click(0);
    EXPECT_EQ(shown, QStringLiteral("47.5 cm"));

    // Typed: six characters at most.
    c->txtWt->clear();
    c->txtWt->setFocus();
    // Sent as key presses because the limit applies to typing. Of the seven characters in 2.05kgs
    // the first six are taken and the final s is refused, which leaves 2.05kg.
    QTest::keyClicks(c->txtWt, QStringLiteral("2.05kgs"));
    EXPECT_EQ(c->txtWt->text(), QStringLiteral("2.05kg"));
}

TEST_F(ChartDialogs, ANewDietShowsInTheHeader)
{
    chart::frmFinal* c = openBaby("2611001", "100231");
    ASSERT_EQ(c->txtAdiet->text(), QStringLiteral("BREASTMILK"));
    QString oldDiet;
    DialogDriver driver;
    driver.on(QStringLiteral("frmPostDiet"), [&](QWidget& w) {
        auto& d = static_cast<chart::frmPostDiet&>(w);
        // The old diet is copied out while the dialog exists; the widget should not be relied on
        // once the chart's click has returned.
        oldDiet = d.txtOldDiet->text();
        d.txtNewDiet->setText(QStringLiteral("TERM"));
        d.Command1_0->click(); // looks the typed name up first, then posts it
    });
    // The code search opens from inside the posting click, while the frmPostDiet handler is still
    // running, so its answer has to be registered before the chart's click. Picking D04 turns the
    // typed TERM into TERM FORMULA in the header.
    driver.on(QStringLiteral("frmCodeSearch"), pickCode(QStringLiteral("D04")));
    c->cmdNextPatient_Click(3);
    EXPECT_EQ(driver.pending(), 0);
    EXPECT_EQ(oldDiet, QStringLiteral("BREASTMILK"));
    EXPECT_EQ(c->txtAdiet->text(), QStringLiteral("TERM FORMULA"));
    db::Recordset d = conn().query(QStringLiteral("Select DietID From PATIENT_DATA..tbPatient2 Where IDNum = '2611001'"));
    EXPECT_EQ(d.text(QStringLiteral("DietID")), QStringLiteral("D04"));

    // Cancelled: nothing posted, the diet read again as it stands.
    c->txtAdiet->setText(QStringLiteral("as shown"));
    driver.on(QStringLiteral("frmPostDiet"), [](QWidget& w) { static_cast<chart::frmPostDiet&>(w).Command1_1->click(); });
    c->cmdNextPatient_Click(3);
    // The marker text put into the box before the cancel has to be gone. That shows the chart
    // reads the diet again after a cancel too, rather than just leaving the box alone.
    EXPECT_EQ(c->txtAdiet->text(), QStringLiteral("TERM FORMULA"));
}

TEST_F(ChartDialogs, TheDoctorsDialogWorksOnTheChartsAdmission)
{
    chart::frmFinal* c = openBaby("2611002", "100245");
    ASSERT_TRUE(c->txtDoctor3->text().isEmpty());
    // The list has moved on to another baby without reloading the chart.
    core::SelectedIDNum = QStringLiteral("2611001");
    // Both the selected number and the patient search now name 2611001. A doctor saved under
    // 2611002 can then only have come from the chart's own admission.
    ASSERT_TRUE(components::PatientSearch->ValidateAdmission(QStringLiteral("2611001")));
    QString caption;
    DialogDriver driver;
    driver.on(QStringLiteral("frmDoctors"), [&](QWidget& w) {
        auto& d = static_cast<chart::frmDoctors&>(w);
        caption = d.lblPatient_0->text();
        // Index 1 is the doctor stored as AttendingDr2 and shown in txtDoctor3, the box found
        // empty above. The click opens the code search, which the second handler answers with
        // D005.
        d.cmdDoc_Click(1);
        d.cmdOption_0->click();
    });
    driver.on(QStringLiteral("frmCodeSearch"), pickCode(QStringLiteral("D005")));
    c->cmdNextPatient_Click(10);
    EXPECT_EQ(driver.pending(), 0);
    EXPECT_EQ(caption, QStringLiteral(" Patient : ") + c->txtPatient->text());
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Data successfully Save/Updated!")});
    db::Recordset r = conn().query(QStringLiteral("Select AttendingDr2 From PATIENT_DATA..tbPatient Where IDNum = '2611002'"));
    EXPECT_EQ(r.text(QStringLiteral("AttendingDr2")), QStringLiteral("D005"));
    EXPECT_EQ(c->txtDoctor3->text(), QStringLiteral("DOMINGO, RAFAEL SISON")); // the header reloaded
}

// A chart save that reads again after its commit (the list of readings or
// notes, the admission, the diet, the header): when that read fails, the
// nurse is told the save was done and the screen not brought up to date,
// never an error alone that reads as the save lost, which she would then
// make again.  Each statement of each road fails in turn.
TEST_F(ChartDialogs, AReadFailingAfterTheCommitIsToldAsTheSaveDone)
{
    chart::frmFinal* c = openBaby("2611001", "100231");
    // Counts a table's rows. It is called only before the failure is armed or after it is cleared,
    // so the counting query can never be the statement that fails.
    const auto count = [this](const char* table) {
        return conn().native(QStringLiteral("SELECT count(*) FROM ") + QLatin1String(table)).field(0).toInt();
    };
    // Held by pointer so that each pass gets a fresh driver, with no handler left over from a pass
    // that failed before its dialog opened. The roads capture this variable by reference and so
    // use the current one.
    std::unique_ptr<DialogDriver> driver;
    // Set by a road's prepare and compared in its written, so the two must run in that order
    // within one pass.
    int before = 0;
    using Arm = std::function<void()>;
    // One way of saving from the chart. Each pass calls prepare, then road, then written; a road
    // must call its Arm just before the statements under test, since statements are numbered from
    // that moment.
    struct Road {
        const char* what;
        QString saved;                          // the words of a failure after the commit
        std::function<void()> prepare;          // with no failure armed
        std::function<void(const Arm&)> road;   // arms the failure where its statements start
        std::function<bool()> written;          // the save is in the database
    };
    // Matches a whole message, trailing space included. The height and doctors roads use it as
    // proof of the save because they store the same values on each pass and add no row that could
    // be counted.
    const auto shown = [this](const char* text) { return messages->texts().contains(QLatin1String(text)); };
    const Road roads[] = {
        {"vital signs", QStringLiteral("The vital signs were saved."),
         [&] {
             c->tabSSTab1->setCurrentIndex(int(chart::Tab::VitalSigns));
             auto* p = qobject_cast<chart::VitalSignsPage*>(c->pageOn(chart::Tab::VitalSigns));
             p->txtBloodPressure[0]->setText(QStringLiteral("64"));
             p->txtTemperature->setText(QStringLiteral("36.7"));
             before = count("STATION.tbNurseVitalSigns");
         },
         [&](const Arm& arm) {
             arm();
             qobject_cast<chart::VitalSignsPage*>(c->pageOn(chart::Tab::VitalSigns))->cmdSaveVitalSign_Click();
         },
         [&] { return count("STATION.tbNurseVitalSigns") > before; }},
        {"nurses' note", QStringLiteral("The nurses' note was saved."),
         [&] {
             c->tabSSTab1->setCurrentIndex(int(chart::Tab::NursesNotes));
             qobject_cast<chart::NursesNotesPage*>(c->pageOn(chart::Tab::NursesNotes))
                 ->txtNotesEntry->setPlainText(QStringLiteral("Seen by the neonatologist."));
             before = count("STATION.tbNurseNotes");
         },
         [&](const Arm& arm) {
             // Armed once the nurse is validated.
             driver->on(QStringLiteral("frmTransaction_UserValidation"), [arm](QWidget& w) {
                 // signAs returns a handler, which is called here at once on the open window.
                 // Arming after it keeps the validation done during signing out of the numbering.
                 testsupport::signAs(QStringLiteral("N01"), QStringLiteral("nicu2026"))(w);
                 arm();
             });
             qobject_cast<chart::NursesNotesPage*>(c->pageOn(chart::Tab::NursesNotes))->cmdSaveNotes_Click(0);
         },
         [&] { return count("STATION.tbNurseNotes") > before; }},
        {"height and weight", QStringLiteral("The height and weight were saved."), [] {},
         [&](const Arm& arm) {
             driver->on(QStringLiteral("frmHtWt"), [](QWidget& w) {
                 auto& d = static_cast<chart::frmHtWt&>(w);
                 d.txtHeight_0->setText(QStringLiteral("45.5"));
                 d.cmdOption_0->click();
                 d.cmdOption_1->click();
             });
             arm();
             c->cmdNextPatient_Click(0);
         },
         [&] { return shown("Data Successfully Saved! "); }},
        {"diet", QStringLiteral("The new diet was posted."), [&] { before = count("STATION.tbNurseDietHistory"); },
         [&](const Arm& arm) {
             driver->on(QStringLiteral("frmPostDiet"), [](QWidget& w) {
                 auto& d = static_cast<chart::frmPostDiet&>(w);
                 // The current diet posted again; none read, nothing to post.
                 (d.isEnabled() && !d.txtDietCode->text().isEmpty() ? d.Command1_0 : d.Command1_1)->click();
                 if (d.isVisible()) // a failed posting keeps the dialog open
                     d.Command1_1->click();
             });
             arm();
             c->cmdNextPatient_Click(3);
         },
         [&] { return count("STATION.tbNurseDietHistory") > before; }},
        {"doctors", QStringLiteral("The doctors were saved."), [] {},
         [&](const Arm& arm) {
             driver->on(QStringLiteral("frmDoctors"), [](QWidget& w) {
                 auto& d = static_cast<chart::frmDoctors&>(w);
                 if (d.isEnabled())
                     d.cmdOption_0->click();
                 if (d.isVisible()) // a failed save keeps the dialog open
                     d.cmdOption_1->click();
             });
             arm();
             c->cmdNextPatient_Click(10);
         },
         [&] { return shown("Data successfully Save/Updated!"); }},
    };
    for (const Road& r : roads) {
        // Counts the passes in which the save was written although a statement failed.
        int afterCommit = 0;
        // n is the statement that fails, counted from arming. The limit of 80 stops the loop if a
        // road never gets through whole.
        for (int n = 1; n <= 80; ++n) {
            SCOPED_TRACE(std::string(r.what) + ", statement " + std::to_string(n));
            driver = std::make_unique<DialogDriver>();
            r.prepare();
            messages->clear();
            int armedAt = -1;
            bool ended = false;
            // Records a request to end the program instead of carrying it out. The lambda refers
            // to a local of this pass, so it is removed again below before that local goes out of
            // scope.
            app::setEndProgram([&ended] { ended = true; });
            app::runGuarded([&] {
                r.road([&] {
                    // The counter is read before arming, so that the difference taken later counts
                    // from the same point as n.
                    armedAt = conn().statementsRun();
                    conn().failStatement(n);
                });
            });
            // Cleared before anything else uses the connection; otherwise a failure not yet
            // reached could strike the check in written or the next prepare.
            conn().failStatement(0);
            app::setEndProgram(nullptr);
            // A failed road can leave a modal window open, which would block the next pass. The
            // chart itself is spared.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w != c && w->isModal() && w->isVisible())
                    w->close();
            // Fewer than n statements ran, so none failed. With a road of five statements, passes
            // 1 to 5 each fail one, and pass 6 finds 5 < 6 and ends the loop. A negative armedAt
            // means the road never reached its arming point.
            if (armedAt < 0 || conn().statementsRun() - armedAt < n)
                break; // the road whole
            EXPECT_FALSE(ended);
            EXPECT_FALSE(conn().inTransaction());
            // The failure came before the commit and nothing was saved, so the wording checked
            // below does not apply.
            if (!r.written())
                continue;
            ++afterCommit;
            // Picks out the messages that carry the injected error. There must be at least one,
            // and each has to open with the road's own words that the save was done.
            const QStringList told = messages->texts().filter(QStringLiteral("Injected fault"));
            ASSERT_FALSE(told.isEmpty());
            for (const QString& t : told)
                EXPECT_TRUE(t.startsWith(r.saved)) << t.toStdString();
        }
        // Without a single failure after the commit, the road would pass with its wording never
        // checked.
        EXPECT_GT(afterCommit, 0) << r.what;
    }
}

TEST_F(ChartDialogs, F10OpensTheICDSearch)
{
    chart::frmFinal* c = openBaby("2611001", "100231");
    QStringList listed;
    DialogDriver driver;
    driver.on(QStringLiteral("frmCodeSearch"), cancelLookup(&listed));
    // The key goes to a header box rather than to the chart, so the shortcut has to work while a
    // field has the focus.
    QTest::keyClick(c->txtStatus, Qt::Key_F10);
    EXPECT_EQ(driver.pending(), 0);
    EXPECT_FALSE(listed.isEmpty()); // every ICD code, the search text being empty
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(ChartDialogs, CompletingTheAdmissionsDataFillsTheChartsBoxes)
{
    chart::frmFinal* c = openBaby("2611003", "100252");
    const QString diet = c->txtAdiet->text();
    ASSERT_FALSE(diet.isEmpty());
    DialogDriver driver;
    driver.on(QStringLiteral("frmCheckData"), [](QWidget& w) {
        auto& d = static_cast<chart::frmCheckData&>(w);
        // The first entry fills both diagnosis boxes of the chart and the second the chief
        // complaints. The diet was noted beforehand to show that the save leaves it as it was.
        d.txtEntry[0]->setPlainText(QStringLiteral("Neonatal sepsis, culture-proven"));
        d.txtEntry[1]->setPlainText(QStringLiteral("Poor suck, temperature instability"));
        d.cmdOption_0->click();
    });
    chart::openCheckData(*c);
    EXPECT_EQ(driver.pending(), 0);
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_EQ(c->txtDiagnosis->toPlainText(), QStringLiteral("Neonatal sepsis, culture-proven"));
    EXPECT_EQ(c->txtADMDiagnosis->toPlainText(), QStringLiteral("Neonatal sepsis, culture-proven"));
    EXPECT_EQ(c->txtChiefComplaints->toPlainText(), QStringLiteral("Poor suck, temperature instability"));
    EXPECT_EQ(c->txtAdiet->text(), diet);

    // Cancelled: the boxes stay.
    driver.on(QStringLiteral("frmCheckData"), [](QWidget& w) {
        auto& d = static_cast<chart::frmCheckData&>(w);
        d.txtEntry[0]->setPlainText(QStringLiteral("something else"));
        d.cmdOption_1->click();
    });
    chart::openCheckData(*c);
    EXPECT_EQ(c->txtDiagnosis->toPlainText(), QStringLiteral("Neonatal sepsis, culture-proven"));
}

} // namespace
