// The discharge instructions and medications sheet: what the window shows
// for the chart's admission, the changed flag, the validation, the save and
// print, the refusals, the keys and the closing.

#include "discharge/dischargefixture.h"

#include "platform/clicklabel.h"
#include "core/format.h"
#include "support/faultroad.h"

#include <QDir>
#include <QScreen>
#include <QToolButton>

namespace {

using testsupport::DialogDriver;

// The rows of this table are listed before and after an action to prove that a refused or failed
// save wrote nothing.
const char* kSheet = "STATION.tbNurseDischargeSheet";

TEST_F(DischargePapers, OpensOnTheChartsAdmissionWithItsSheetAndPlan)
{
    // The window is built without arguments and finds the open chart by itself, so the chart has
    // to be opened first.
    chart::frmFinal* c = open(QStringLiteral("2611005"), QStringLiteral("100270"));
    auto w = std::make_unique<Window>();
    EXPECT_EQ(w->tabDcr->currentIndex(), 1);
    // Tab 0 is kept out of sight and out of reach; the window starts on tab 1.
    EXPECT_FALSE(w->tabDcr->isTabVisible(0));
    EXPECT_FALSE(w->tabDcr->isTabEnabled(0));

    // Tab 1 from the chart's header and the stored sheet.
    EXPECT_EQ(w->txtIDnum->text(), c->txtId->text());
    const QDateTime admitted = db::parseDateText(c->txtDateAdmitted->text());
    EXPECT_EQ(w->txtADMDate->text(), admitted.toString(QStringLiteral("MM/dd/yyyy")));
    // The first eleven characters are the date, ten for a form like 12/31/2026, and a blank; what
    // remains is the time.
    EXPECT_EQ(w->txtADMTime->text(), core::fmt::date12(admitted).mid(11));
    EXPECT_TRUE(w->txtDcrDate->text().isEmpty()); // not discharged yet
    EXPECT_TRUE(w->txtDcrTime->text().isEmpty());
    EXPECT_EQ(w->lblPatient->text(), c->txtPatient->text());
    EXPECT_FALSE(w->lblPatient->isHidden());
    EXPECT_EQ(w->txtSex->text(), QStringLiteral("F"));
    EXPECT_EQ(w->txtCS->text(), QStringLiteral("SINGLE"));
    EXPECT_EQ(w->txtAge->text(), QStringLiteral("5 day(s)"));
    EXPECT_EQ(w->txtAge2->text(), w->txtAge->text());
    EXPECT_EQ(w->txtDoctors->text(), QStringLiteral("DR. ELENA LACSON"));
    EXPECT_TRUE(w->txtFinalDiagnosis->toPlainText().isEmpty()); // stored NULL
    EXPECT_EQ(w->txtDCRInstructions->toPlainText(),
              QStringLiteral("Breastfeed every 2 to 3 hours.\nKeep the baby warm and away from smokers.\n"
                             "Sponge bath until the cord falls off."));
    EXPECT_EQ(w->txtCheckInOn->text(), QStringLiteral("1 week, Pediatric Clinic"));
    // The window keeps the number of the sheet it loaded, compared as a 64-bit value because
    // numbers can pass 16 bits.
    EXPECT_EQ(w->sheetTransNum(), row(QStringLiteral("SELECT TransNum FROM STATION.tbNurseDischargeSheet WHERE IDNum = '2611005'"))
                                      .field(QStringLiteral("TransNum"))
                                      .toLongLong());

    // Tab 2's header and the stored plan; the plan date keeps the server date.
    EXPECT_EQ(w->txtName->text(), QStringLiteral("ABELLERA, MARIA ISABEL TAN"));
    EXPECT_EQ(w->txtAdmNum->text(), QStringLiteral("2611005"));
    // The same doctor appears in two forms: "DR. ELENA LACSON" on tab 1 and last name first on tab
    // 2.
    EXPECT_EQ(w->txtPhysician->text(), QStringLiteral("LACSON, ELENA PINEDA"));
    EXPECT_EQ(w->dtpOrder->date(), core::ServerDate.date());
    EXPECT_EQ(w->txtSearch->text(), QStringLiteral("TRANSIENT TACHYPNEA - RECOVERED"));
    EXPECT_EQ(w->txtDescID->text(), QStringLiteral("HCP016"));
    EXPECT_EQ(w->txtObserve->toPlainText(), QStringLiteral("Breathing faster than 60 a minute at rest."));
    EXPECT_EQ(w->txtDoc->text(), QStringLiteral("LACSON, ELENA"));
    EXPECT_EQ(w->txtGuardian->text(), QStringLiteral("MARIA TAN ABELLERA"));
    // A stored date comes back at midnight, which sets it apart from the server's date and time
    // that a NULL leaves in the picker.
    EXPECT_EQ(w->dtDocDate->dateTime(), QDateTime(core::ServerDate.date(), QTime(0, 0)));
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(DischargePapers, ASheetIsSavedPrintedAndReadBackUnderTheNextNumber)
{
    // Numbers wider than 16 bits are held whole.
    conn().nativeExecute(QStringLiteral("UPDATE STATION.tbNurseDischargeSheet SET TransNum = 70000 WHERE IDNum = '2611004'"));
    chart::frmFinal* c = open(QStringLiteral("2611001"), QStringLiteral("100231"));
    auto w = std::make_unique<Window>();
    // Zero means that no sheet is stored yet for this admission.
    EXPECT_EQ(w->sheetTransNum(), 0);
    EXPECT_TRUE(w->txtDCRInstructions->toPlainText().isEmpty());
    // The blanks at both ends and the bare line feed are there on purpose: the save trims the text
    // and stores "\r\n", and the reading back turns that into "\n" again.
    w->txtDCRInstructions->setPlainText(QStringLiteral("  Feed every 3 hours.\nKeep warm.  "));
    w->txtDCRMedications->setPlainText(QStringLiteral("Vitamin D drops 400 IU once a day."));
    w->txtCheckUp->setText(QStringLiteral(" DR. ROBERTO SALAZAR "));
    w->txtCheckInOn->setText(QStringLiteral("1 week"));
    w->txtFinalDiagnosis->setPlainText(QStringLiteral("typed, never saved"));
    // The sign-in and the viewer step are queued before the click because the save, the print and
    // the viewer all run inside it.
    saveAs(QStringLiteral("N02"), QStringLiteral("babycare"));
    expectViewer();
    w->lblExit_Click(1);

    db::Recordset r = row(QStringLiteral("SELECT * FROM STATION.tbNurseDischargeSheet WHERE IDNum = '2611001'"));
    // The number follows the highest one across all admissions: another patient's sheet was set to
    // 70000, so this one gets 70001.
    EXPECT_EQ(r.field(QStringLiteral("TransNum")).toLongLong(), 70001);
    EXPECT_EQ(r.text(QStringLiteral("Instructions")), QStringLiteral("Feed every 3 hours.\r\nKeep warm."));
    EXPECT_EQ(r.text(QStringLiteral("Medications")), QStringLiteral("Vitamin D drops 400 IU once a day."));
    EXPECT_EQ(r.text(QStringLiteral("CheckUpTo")), QStringLiteral("DR. ROBERTO SALAZAR"));
    EXPECT_EQ(r.text(QStringLiteral("CheckUpInOn")), QStringLiteral("1 week"));
    // A first save enters the signing user as both preparer and updater.
    EXPECT_EQ(r.text(QStringLiteral("PreparedBy")), QStringLiteral("N02"));
    EXPECT_EQ(r.text(QStringLiteral("UpdatedBy")), QStringLiteral("N02"));
    EXPECT_EQ(r.integer(QStringLiteral("Changed")), 1); // nothing was loaded

    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Data successfully saved!")});
    EXPECT_EQ(viewerCaption, QString());
    // The report is given the admission number, the hospital's name and address, and the patient's
    // name as the chart shows it.
    EXPECT_EQ(reportValues, (QVariantList{QStringLiteral("2611001"), core::HospitalSettings.Company,
                                          core::HospitalSettings.Address1, c->txtPatient->text()}));
    EXPECT_TRUE(driver.unexpected().isEmpty()) << driver.unexpected().join(',').toStdString();

    // The window is read back: tab 1, the stored texts and number, the
    // stored diagnosis; the saved sheet ends the main window's reminder.
    EXPECT_EQ(w->tabDcr->currentIndex(), 1);
    EXPECT_EQ(w->sheetTransNum(), 70001);
    EXPECT_EQ(w->txtDCRInstructions->toPlainText(), QStringLiteral("Feed every 3 hours.\nKeep warm."));
    EXPECT_EQ(w->txtCheckUp->text(), QStringLiteral("DR. ROBERTO SALAZAR"));
    // The diagnosis typed above is gone, which shows that the boxes were filled again from the
    // database and not just left as typed.
    EXPECT_TRUE(w->txtFinalDiagnosis->toPlainText().isEmpty());
}

TEST_F(DischargePapers, TheChangedFlagComparesTheFourTextsWithoutSurroundingBlanks)
{
    auto w = openOn(QStringLiteral("2611005"), QStringLiteral("100270"));
    // `edit` changes the open window and `changed` is the flag expected in the row after the save.
    struct Case {
        const char* what;
        std::function<void()> edit;
        int changed;
    };
    // The cases share one window and one row, so their order counts: a save reads the window back,
    // and the next edit is compared with what the case before it stored. The medications set to
    // "None." are already the stored text when the check-up date is changed.
    const Case cases[] = {
        {"saved again unchanged", [] {}, 0},
        {"blanks around the texts", [&] {
             // Blanks are added around one text and after another; the comparison trims them, so
             // the flag stays 0.
             w->txtDCRMedications->setPlainText(QStringLiteral("  ") + w->txtDCRMedications->toPlainText() + QStringLiteral("   "));
             w->txtCheckUp->setText(w->txtCheckUp->text() + QStringLiteral("  "));
         }, 0},
        {"the final diagnosis only", [&] { w->txtFinalDiagnosis->setPlainText(QStringLiteral("Transient tachypnea")); }, 0},
        {"letter case", [&] { w->txtCheckUp->setText(w->txtCheckUp->text().toLower()); }, 1},
        {"the medications", [&] { w->txtDCRMedications->setPlainText(QStringLiteral("None.")); }, 1},
        {"the check-up date", [&] { w->txtCheckInOn->setText(QStringLiteral("2 weeks")); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages->clear();
        c.edit();
        saveAs(QStringLiteral("N01"), QStringLiteral("nicu2026"));
        expectViewer();
        w->lblExit_Click(1);
        EXPECT_EQ(row(QStringLiteral("SELECT Changed FROM STATION.tbNurseDischargeSheet WHERE IDNum = '2611005'"))
                      .integer(QStringLiteral("Changed")),
                  c.changed);
        EXPECT_TRUE(messages->contains(QStringLiteral("Data successfully saved!")));
    }
    // Nothing left over means that each save used both its sign-in and its viewer step, so even an
    // unchanged sheet was validated and printed.
    EXPECT_EQ(driver.pending(), 0);
}

TEST_F(DischargePapers, AnEmptyTextIsRefusedAndAGivenUpValidationWritesNothing)
{
    auto w = openOn(QStringLiteral("2611001"), QStringLiteral("100231"));
    const QStringList before = rowsOf(kSheet);
    // Either text being empty is enough to refuse the save, and a text of blanks alone counts as
    // empty.
    const std::pair<const char*, const char*> empties[] = {{"Feed every 3 hours.", ""}, {"", "None."}, {"   ", "None."},
                                                           {"Feed every 3 hours.", "    "}};
    for (const auto& [instructions, medications] : empties) {
        messages->clear();
        w->txtDCRInstructions->setPlainText(QLatin1String(instructions));
        w->txtDCRMedications->setPlainText(QLatin1String(medications));
        w->lblExit_Click(1);
        EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Please Enter discharge instructions and discharge medications!")});
        // The refusal leaves the box exactly as typed, so "   " is still three blanks and has not
        // been trimmed.
        EXPECT_EQ(w->txtDCRInstructions->toPlainText(), QLatin1String(instructions));
    }
    EXPECT_TRUE(driver.shown().isEmpty()); // no validation asked

    // Refused three times, Yes each time, then No: four dialogs, nothing written.
    messages->clear();
    w->txtDCRInstructions->setPlainText(QStringLiteral("Feed every 3 hours."));
    w->txtDCRMedications->setPlainText(QStringLiteral("None."));
    for (int i = 0; i < 4; ++i)
        driver.on(QStringLiteral("frmTransaction_UserValidation"), testsupport::pressEscape());
    // An escaped validation brings one question, and a Yes shows the validation again. The first
    // dialog and the three Yes answers make four dialogs and four questions; the No ends it.
    messages->answer(msg::Answer::Yes).answer(msg::Answer::Yes).answer(msg::Answer::Yes).answer(msg::Answer::No);
    w->lblExit_Click(1);
    EXPECT_EQ(driver.shown().count(QStringLiteral("frmTransaction_UserValidation")), 4);
    ASSERT_EQ(messages->shown().size(), 4u);
    EXPECT_EQ(messages->last().text, QStringLiteral("Selected transaction(s) will not be saved! \r\n"
                                                     "Are you sure you want to save this Discharge Instructions and Medications?"));
    EXPECT_EQ(messages->last().title, QStringLiteral("Message"));
    EXPECT_EQ(rowsOf(kSheet), before);
    // Giving up drops the save, not the text, so the nurse can press save again without retyping.
    EXPECT_EQ(w->txtDCRInstructions->toPlainText(), QStringLiteral("Feed every 3 hours."));
}

TEST_F(DischargePapers, WithoutAnAcceptedAdmissionNothingIsSaved)
{
    // No chart open (the main window's button), or a number the patient
    // search refuses: nothing is ever saved under an empty or unknown number.
    for (const char* idNum : {"", "9999999"}) {
        SCOPED_TRACE(idNum);
        messages->clear();
        std::unique_ptr<Window> w;
        // The empty string stands for no chart at all. Otherwise a valid chart is opened and its
        // number overwritten before the window is built, so that the window meets a number the
        // search refuses.
        if (*idNum) {
            chart::frmFinal* c = open(QStringLiteral("2611001"), QStringLiteral("100231"));
            c->txtId->setText(QLatin1String(idNum));
        }
        w = std::make_unique<Window>();
        EXPECT_FALSE(w->admissionLoaded());
        EXPECT_TRUE(w->txtAdmNum->text().isEmpty());
        EXPECT_TRUE(w->txtDCRInstructions->toPlainText().isEmpty());
        EXPECT_EQ(w->tabDcr->currentIndex(), 1);
        const QStringList sheets = rowsOf(kSheet);
        // Both tables are listed, because the three buttons below belong to two papers: the sheet
        // and the home-care plan.
        const QStringList plans = rowsOf("STATION.tbNurseHomeCarePlan");
        // Both texts are filled so that the refusal cannot come from the check for empty texts.
        w->txtDCRInstructions->setPlainText(QStringLiteral("Feed every 3 hours."));
        w->txtDCRMedications->setPlainText(QStringLiteral("None."));
        // A validation shown is given up (No to asking again), so that a save
        // that goes on to ask one ends.
        messages->answer(msg::Answer::No).answer(msg::Answer::No).answer(msg::Answer::No);
        w->lblExit_Click(1);
        w->cmdSave_Click();
        w->cmdSavePrint_Click();
        // Each save refuses, telling the nurse to open the chart, and asks
        // no validation.
        ASSERT_EQ(messages->texts().size(), 3);
        for (const QString& t : messages->texts())
            EXPECT_EQ(t, QStringLiteral("No admission is loaded, so nothing can be saved.\r\nPlease open the patient's chart first."));
        EXPECT_TRUE(driver.shown().isEmpty());
        EXPECT_EQ(rowsOf(kSheet), sheets);
        EXPECT_EQ(rowsOf("STATION.tbNurseHomeCarePlan"), plans);
        // The chart of this round is deleted, or a window built later would find it; in the round
        // without a chart there is none to delete.
        if (chart::frmFinal* c = chart::frmFinal::openChartWindow())
            delete c;
    }
}

TEST_F(DischargePapers, AFailureAtAnyStatementOfTheSaveLeavesTheDatabaseAsItWas)
{
    auto w = openOn(QStringLiteral("2611001"), QStringLiteral("100231"));
    const QStringList before = rowsOf(kSheet);
    int failed = 0;
    // Each round fails a later statement of the same save, and the unchanged rows let the next
    // round start from the same state. Ten is only an upper bound.
    for (int n = 1; n <= 10; ++n) {
        messages->clear();
        w->txtDCRInstructions->setPlainText(QStringLiteral("Feed every 3 hours."));
        w->txtDCRMedications->setPlainText(QStringLiteral("None."));
        // The fault is armed from within the validation, after the sign-in, so the count does not
        // start with statements that ran before the dialog.
        driver.on(QStringLiteral("frmTransaction_UserValidation"), [&, n](QWidget& d) {
            testsupport::signAs(QStringLiteral("N01"), QStringLiteral("nicu2026"))(d);
            conn().failStatement(n);
        });
        w->lblExit_Click(1);
        // Disarmed at once, so that listing the rows below does not run into the fault.
        conn().failStatement(0);
        // A failed save must roll back; a transaction left open would carry over into the next
        // round.
        EXPECT_FALSE(conn().inTransaction());
        // The end is judged by the rows and not by the messages, so a fault that strikes after the
        // commit ends the loop too.
        if (rowsOf(kSheet) != before)
            break; // the save ran out of statements to fail
        ++failed;
        ASSERT_EQ(messages->shown().size(), 1u) << n;
        EXPECT_TRUE(messages->last().text.contains(QStringLiteral("Injected fault"))) << n;
        EXPECT_EQ(w->txtDCRInstructions->toPlainText(), QStringLiteral("Feed every 3 hours.")) << n;
        // A number drawn by a save that then failed must not stay in the window, or it would look
        // like a loaded sheet.
        EXPECT_EQ(w->sheetTransNum(), 0) << n;
    }
    // begin, the sheet looked up, the number drawn, the row, commit
    EXPECT_GE(failed, 5);
    // The failed rounds and the one that got through leave a single row between them.
    EXPECT_EQ(row(QStringLiteral("SELECT COUNT(*) AS n FROM STATION.tbNurseDischargeSheet WHERE IDNum = '2611001'"))
                  .integer(QStringLiteral("n")),
              1);
}

// A failure at any statement of the sheet's save and of the plan's Save and
// Save/Print (validation, write, print, reading the papers again) is told
// and the window goes on: before the write with the save's own words and
// nothing written, after it as saved (never "try again").
TEST_F(DischargePapers, AFailureAtAnyStatementOfTheSavesIsToldAsWhatHappened)
{
    const char* plans = "STATION.tbNurseHomeCarePlan";
    struct Road {
        // `lead` opens the message for a failure before the write, `saved` the one for a failure
        // after it. `table` is where the test looks to tell the two apart.
        const char* name;
        const char* table;
        std::function<void(Window&)> road;
        QString lead, saved;
    };
    const Road roads[] = {
        {"instructions sheet", kSheet, [](Window& w) { w.lblExit_Click(1); },
         QStringLiteral("Error While Saving Discharge Instructions  "),
         QStringLiteral("The discharge instructions and medications were saved")},
        // The plan's failed save shows the description alone, with no lead.
        {"plan, save", plans, [](Window& w) { w.cmdSave_Click(); }, QString(), QString()},
        {"plan, save and print", plans, [](Window& w) { w.cmdSavePrint_Click(); }, QString(),
         QStringLiteral("The home-care plan was saved")},
    };
    for (const Road& r : roads)
        for (const bool busy : {false, true}) {
            SCOPED_TRACE(std::string(r.name) + (busy ? " (busy)" : ""));
            std::unique_ptr<Window> w;
            QStringList before;
            int n = 0;
            // The window is opened afresh for each statement that is made to fail, so a run never
            // starts from the boxes or the number left by the one before.
            const testsupport::FaultRoad road = testsupport::failEachStatement(
                conn(), *messages,
                [&] {
                    w = openOn(QStringLiteral("2611005"), QStringLiteral("100270"));
                    // Changed texts, a new one each time.
                    const QString text = QStringLiteral("Feed every %1 hours.").arg(++n);
                    // The text differs in each run, "Feed every 1 hours." and then 2, because an
                    // earlier run may have saved. The same text again could leave the rows equal,
                    // and a write would be taken for none.
                    w->txtDCRInstructions->setPlainText(text);
                    w->txtDCRMedications->setPlainText(QStringLiteral("None."));
                    w->txtTreatments->setPlainText(text);
                    before = rowsOf(r.table);
                },
                [&] {
                    // Two sign-ins are queued so that a validation asked a second time in the same
                    // run is still answered; the viewer is simply closed.
                    DialogDriver d;
                    const QString name = QStringLiteral("frmTransaction_UserValidation");
                    d.on(name, testsupport::signAs(QStringLiteral("N01"), QStringLiteral("nicu2026")))
                        .on(name, testsupport::signAs(QStringLiteral("N01"), QStringLiteral("nicu2026")))
                        .on(QStringLiteral("frmReportMedicationsheet"), [](QWidget& v) { static_cast<QDialog&>(v).reject(); });
                    r.road(*w);
                },
                [&](const testsupport::FaultRun& run) {
                    EXPECT_FALSE(conn().inTransaction());
                    // The rows decide which message is right: unchanged rows call for the
                    // failure's lead, changed rows for the wording that says the papers were
                    // saved.
                    const bool written = rowsOf(r.table) != before;
                    testsupport::expectToldRight(run, r.lead.isEmpty() ? QStringList() : QStringList{r.lead}, r.saved, written);
                    // When a statement failed and nothing was written, the success message must
                    // not have been shown at any point.
                    if (!written && run.failedAt > 0) {
                        EXPECT_FALSE(run.shown.contains(QStringLiteral("Data successfully saved!")));
                    }
                },
                busy);
            // Guards against a pass that proves nothing: at least one statement must have been
            // made to fail.
            EXPECT_FALSE(road.failed.empty());
            // The window goes first and then its chart, so the next round finds no chart left from
            // this one.
            w.reset();
            if (chart::frmFinal* c = chart::frmFinal::openChartWindow())
                delete c;
        }
}

TEST_F(DischargePapers, KeysClosingAndTheLabelButtonPictures)
{
    auto w = openOn(QStringLiteral("2611001"), QStringLiteral("100231"));
    // The apostrophe never reaches a box, on any tab; the search box types capitals.
    for (QWidget* box : std::initializer_list<QWidget*>{w->txtDCRInstructions, w->txtCheckUp, w->txtGuardian, w->txtObserve}) {
        // The keys are sent as real key presses, since setPlainText and setText would go round the
        // filter that drops the apostrophe.
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("Mother's"));
    }
    EXPECT_EQ(w->txtDCRInstructions->toPlainText(), QStringLiteral("Mothers"));
    EXPECT_EQ(w->txtCheckUp->text(), QStringLiteral("Mothers"));
    EXPECT_EQ(w->txtGuardian->text(), QStringLiteral("Mothers"));
    EXPECT_EQ(w->txtObserve->toPlainText(), QStringLiteral("Mothers"));
    // Two rules at work in one box: the apostrophe is dropped and the rest is raised to capitals.
    QTest::keyClicks(w->txtSearch, QStringLiteral("pre'm"));
    EXPECT_EQ(w->txtSearch->text(), QStringLiteral("PREM"));
    // The final diagnosis takes typing as every box does, the apostrophe
    // left out (the save never sends it).
    w->txtFinalDiagnosis->setPlainText(QString());
    w->txtFinalDiagnosis->setFocus();
    QTest::keyClicks(w->txtFinalDiagnosis, QStringLiteral("Baby's jaundice"));
    EXPECT_EQ(w->txtFinalDiagnosis->toPlainText(), QStringLiteral("Babys jaundice"));

    // The tab order of the sheet.
    const QList<QWidget*> order = {w->txtFinalDiagnosis, w->txtDCRInstructions, w->txtDCRMedications, w->txtCheckUp, w->txtCheckInOn};
    // Qt's focus chain also holds widgets that Tab passes over, so the helper walks on until it
    // reaches one that is enabled and takes focus by Tab.
    auto nextStop = [](QWidget* from) {
        QWidget* n = from->nextInFocusChain();
        while (!(n->focusPolicy() & Qt::TabFocus) || !n->isEnabled())
            n = n->nextInFocusChain();
        return n;
    };
    // Five boxes give four neighbouring pairs, so the index stops one short of the last box.
    for (int i = 0; i + 1 < order.size(); ++i)
        EXPECT_EQ(nextStop(order[i]), order[i + 1]) << order[i]->objectName().toStdString();

    using discharge::OptionPicture;
    // Until the mouse has been over a label button, the picture is the one it was designed with.
    EXPECT_EQ(w->optionPicture(0), OptionPicture::Designed);
    // Pointing at one label turns it yellow and the other blue, so at most one of the two is
    // highlighted.
    emit w->lblExit[1]->hovered(true);
    EXPECT_EQ(w->optionPicture(1), OptionPicture::Yellow);
    EXPECT_EQ(w->optionPicture(0), OptionPicture::Blue);
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // The move goes to the tab page itself, as when the mouse leaves the label for the empty page,
    // and that takes the highlight away.
    QApplication::sendEvent(w->tabDcr->widget(1), &move);
    EXPECT_EQ(w->optionPicture(1), OptionPicture::Blue);

    // Exit, the banner picture and "&Close" close at once, dropping the text.
    const QStringList before = rowsOf(kSheet);
    // 0 is the Exit label, 1 the banner picture and 2 the close button; each closes its window, so
    // each gets a new one.
    for (int way = 0; way < 3; ++way) {
        auto x = openOn(QString(), QString());
        x->txtDCRInstructions->setPlainText(QStringLiteral("typed"));
        // The window has to be shown first, or the check that it is no longer visible would pass
        // without any closing.
        x->show();
        if (way == 0)
            x->lblExit_Click(0);
        else if (way == 1)
            x->imgLegend_1->click();
        else
            x->cmdClose->click();
        EXPECT_FALSE(x->isVisible()) << way;
        EXPECT_EQ(x->result(), QDialog::Rejected) << way;
    }
    // No message at all: closing asks nothing even though typed text is lost.
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_EQ(rowsOf(kSheet), before);
}

TEST_F(DischargePapers, NullColumnsShowAsEmptyBoxesAndTheWindowStillOpens)
{
    // The columns are emptied in three tables, for the sheet, the plan and the patient's master
    // row, before the window reads them.
    conn().nativeExecute(QStringLiteral("UPDATE STATION.tbNurseDischargeSheet SET Instructions = NULL, Medications = NULL,"
                                        " CheckUpTo = NULL, CheckUpInOn = NULL WHERE IDNum = '2611005'"));
    conn().nativeExecute(QStringLiteral("UPDATE STATION.tbNurseHomeCarePlan SET Activitylevel = NULL, dietinstruction = NULL,"
                                        " treatment = NULL, whattoobserve = NULL, consideration = NULL, docname = NULL,"
                                        " receivedby = NULL, guardianname = NULL, DischargeNurse = NULL, descriptionid = NULL,"
                                        " docdate = NULL, receiveddate = NULL, PlanDate = NULL WHERE IDNum = '2611005'"));
    conn().nativeExecute(QStringLiteral("UPDATE PATIENT_DATA.tbMaster SET CivilStatus = NULL, Sex = NULL WHERE HospNum = '100270'"));
    auto w = openOn(QStringLiteral("2611005"), QStringLiteral("100270"));
    EXPECT_TRUE(messages->shown().empty());
    // The search box is in the list although no text of its own was emptied: it stays blank once
    // descriptionid is NULL.
    for (QLineEdit* box : {w->txtCS, w->txtSex, w->txtCheckUp, w->txtCheckInOn, w->txtDoc, w->txtReceivedBy, w->txtGuardian,
                           w->txtDiscNurse, w->txtDescID, w->txtSearch})
        EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
    for (QPlainTextEdit* box : {w->txtDCRInstructions, w->txtDCRMedications, w->txtActivityLevel, w->txtDietInstructions,
                                w->txtTreatments, w->txtObserve, w->txtConsideration})
        EXPECT_TRUE(box->toPlainText().isEmpty()) << box->objectName().toStdString();
    // Dates not stored leave the set-up's server date and time.
    EXPECT_EQ(w->dtDocDate->dateTime(), core::ServerDate);
    EXPECT_EQ(w->dtReceivedDate->dateTime(), core::ServerDate);
}

// A print that fails once its papers are saved says so: saved, but not
// printed, and why; never that only the screen was not brought up to date.
TEST_F(DischargePapers, APrintThatFailsAfterTheSaveIsToldAsSavedButNotPrinted)
{
    // `told` is how the second message must begin: saved, but not printed. The reason follows it.
    struct Road {
        const char* table;
        std::function<void(Window&)> road;
        QString told;
    };
    const Road roads[] = {
        {kSheet, [](Window& w) { w.lblExit_Click(1); },
         QStringLiteral("The discharge instructions and medications were saved, but the discharge instructions and "
                        "medications sheet could not be printed.\n")},
        {"STATION.tbNurseHomeCarePlan", [](Window& w) { w.cmdSavePrint_Click(); },
         QStringLiteral("The home-care plan was saved, but the home-care plan could not be printed.\n")},
    };
    for (const Road& r : roads) {
        SCOPED_TRACE(r.table);
        auto w = openOn(QStringLiteral("2611001"), QStringLiteral("100231"));
        // Both sheet texts are filled in for either road; the sheet's save refuses empty ones.
        w->txtDCRInstructions->setPlainText(QStringLiteral("Feed every 3 hours."));
        w->txtDCRMedications->setPlainText(QStringLiteral("None."));
        const QStringList before = rowsOf(r.table);
        // The first statement to fail once the save has gone through is the
        // print's.
        for (int n = 1; n <= 12 && rowsOf(r.table) == before; ++n) {
            // Cleared in each round, so that the texts checked below are those of the round that
            // saved.
            messages->clear();
            driver.on(QStringLiteral("frmTransaction_UserValidation"), [&, n](QWidget& d) {
                testsupport::signAs(QStringLiteral("N01"), QStringLiteral("nicu2026"))(d);
                conn().failStatement(n);
            });
            r.road(*w);
            // Disarmed before the loop condition lists the rows again, as that read could
            // otherwise be the statement that fails. Rounds that failed before the commit leave
            // the rows equal and the loop goes on; if the save took five statements, round 6 would
            // be the first to hit the print.
            conn().failStatement(0);
        }
        // Without a save that went through, the message checks below would be looking at a plain
        // failed save.
        ASSERT_NE(rowsOf(r.table), before);
        const QStringList texts = messages->texts();
        // The order matters to the nurse: first that the data was saved, then what went wrong with
        // the print.
        ASSERT_GE(texts.size(), 2);
        EXPECT_EQ(texts[0], QStringLiteral("Data successfully saved!"));
        EXPECT_TRUE(texts[1].startsWith(r.told)) << texts[1].toStdString();
        EXPECT_TRUE(texts[1].contains(QStringLiteral("Injected fault"))) << texts[1].toStdString();
        // The viewer must not open when the print's own statements failed.
        EXPECT_FALSE(driver.shown().contains(QStringLiteral("frmReportMedicationsheet")));
        w.reset();
        if (chart::frmFinal* c = chart::frmFinal::openChartWindow())
            delete c;
    }
}

TEST_F(DischargePapers, AFailedReadIsToldAndNothingIsSavedOverIt)
{
    open(QStringLiteral("2611005"), QStringLiteral("100270"));
    // STATION.tbNurseDischargeSheet is kept under this joined name in the test database. Renaming
    // it after the chart has opened makes the window's reading of the sheet fail, and nothing
    // before it.
    conn().nativeExecute(QStringLiteral("ALTER TABLE STATION_tbNurseDischargeSheet RENAME TO STATION_tbNurseDischargeSheetGone"));
    auto w = std::make_unique<Window>();
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_TRUE(messages->last().text.startsWith(QStringLiteral("Error While Loading the Discharge Papers  ")));
    EXPECT_EQ(w->tabDcr->currentIndex(), 1);
    EXPECT_FALSE(w->txtName->text().isEmpty()); // the plan's header stands
    w->txtDCRInstructions->setPlainText(QStringLiteral("Feed every 3 hours."));
    w->txtDCRMedications->setPlainText(QStringLiteral("None."));
    // Both texts are filled, so the refusal comes from the failed read. Saving now could overwrite
    // a stored sheet the nurse was never shown.
    w->lblExit_Click(1);
    EXPECT_TRUE(messages->last().text.startsWith(QStringLiteral("The papers of this admission could not be read")));
    EXPECT_TRUE(driver.shown().isEmpty());
}

} // namespace

namespace {

TEST_F(DischargePapers, TheHiddenListShowsThePatientsDueForASheet)
{
    auto w = openOn(QString(), QString());
    // Called directly, because the list sits on the tab that is hidden from the user.
    w->Load_DischargeList();
    const ui::FlexGrid& g = *w->mshFlexDcrList;
    // One row is the heading, so two rows mean one patient.
    ASSERT_EQ(g.Rows(), 2); // the jaundiced baby, her discharge processed, no sheet yet
    EXPECT_EQ(g.TextMatrix(0, 1), QStringLiteral("IDNum"));
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("2611002"));
    EXPECT_TRUE(g.TextMatrix(1, 4).isEmpty());
    EXPECT_EQ(g.cellForeColor(1, 1), QColor(0x00, 0x80, 0x00)); // for discharge
    EXPECT_EQ(g.ColWidth(3), 3000);
    EXPECT_TRUE(g.isEnabledTo(g.parentWidget())); // its tab stays disabled
}

} // namespace

namespace {

// Both openers show the window whole in the middle of the screen, whatever
// window it is opened over.
TEST_F(DischargePapers, TheChartsButtonAndTheMainWindowsButtonOpenTheWindowCentred)
{
    // The chart's button opens the window through this connection, so it is made before the button
    // is pressed.
    app::connectChart();
    chart::frmFinal* c = open(QStringLiteral("2611002"), QStringLiteral("100245"));
    QString shownOn;
    QRect shownAt;
    QRect screen;
    // Runs while the window is open and copies what it needs into the outer variables, since the
    // window has been closed by the time the checks are made.
    auto look = [&](QWidget& w) {
        shownOn = static_cast<Window&>(w).txtIDnum->text();
        shownAt = w.frameGeometry();
        screen = w.screen()->availableGeometry();
        // Saves a picture of the screen only when the variable names a folder; the checks do not
        // depend on it.
        if (qEnvironmentVariableIsSet("NURSE_GRAB_DIR")) {
            w.repaint();
            QCoreApplication::processEvents();
            w.screen()->grabWindow(0).save(QDir(qEnvironmentVariable("NURSE_GRAB_DIR")).filePath(QStringLiteral("DischargeSheetOnScreen.png")));
        }
        // Closing the window lets the call that opened it return, so the test can go on.
        static_cast<QDialog&>(w).reject();
    };
    driver.on(QStringLiteral("frmDCRInstructionMedicationSheet"), look);
    c->cmdNextPatient_Click(12);
    EXPECT_EQ(shownOn, QStringLiteral("2611002"));
    // The length adds the horizontal and the vertical offset, so one pixel each way, a sum of 2,
    // is allowed for rounding.
    EXPECT_LE((shownAt.center() - screen.center()).manhattanLength(), 2) << "the chart's button";
    EXPECT_TRUE(screen.contains(shownAt));
    ASSERT_TRUE(app::notificationWindows().dischargeInstructions != nullptr);
    // The main window's button opens it over the main window.
    QWidget main;
    // A small window in the corner has its middle near (150, 100), so a window centred over its
    // parent instead of the screen would fail the check.
    main.setGeometry(0, 0, 300, 200);
    main.show();
    // Emptied so that the second check cannot pass on the place remembered from the first opening.
    shownAt = QRect();
    driver.on(QStringLiteral("frmDCRInstructionMedicationSheet"), look);
    discharge::showDischargeInstructions(&main);
    EXPECT_LE((shownAt.center() - screen.center()).manhattanLength(), 2) << "the main window's button";
    EXPECT_TRUE(screen.contains(shownAt));
}

} // namespace
