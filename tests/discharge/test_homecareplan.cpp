// The home-care plan tab: the template search and its pick, the follow-up
// doctor, and the save with its trimming, its print and its failures.

#include "discharge/dischargefixture.h"
#include "discharge/frmSearchHCP.h"

#include "core/format.h"
#include "platform/flexgrid.h"

#include <QLabel>

namespace {

using discharge::frmSearchHCP;

// Works the home-care plan tab through its own widgets, then reads the database directly, so the
// screen and the stored rows are checked separately. A search or look-up window opens inside the
// call that asks for it, so its handler is registered with the driver before the key or click.
// Saves need a signature as well, prepared in the same way. The last test makes the statements of
// a save fail one after another and compares the whole plan table with a snapshot taken at the
// start. This constant names that table for the row checks.
const char* kPlans = "STATION.tbNurseHomeCarePlan";

// Row 0 holds the headings, so reading starts at row 1. A search without matches leaves one blank
// row, which would come back here as one empty string; the caller deals with that case first.
QStringList descriptions(const ui::FlexGrid& g)
{
    QStringList out;
    for (int r = 1; r < g.Rows(); ++r)
        out << g.TextMatrix(r, 2);
    return out;
}

TEST_F(DischargePapers, TheTemplateSearchListsTheStationsActiveTemplatesByPrefix)
{
    // The underscore in this description lets the "PRE_" case tell a wildcard from a literal
    // character: as a literal it would find this row alone.
    conn().nativeExecute(QStringLiteral("INSERT INTO STATION.tbHCPInterpretation (Code, Description, Status, StationID)"
                                        " VALUES ('X1', 'PRE_OP CARE', 1, 'NIC')"));
    // Counted after the insert, so the added template is included and the expected number follows
    // whatever the fixture holds.
    const int active = row(QStringLiteral("SELECT COUNT(*) AS n FROM STATION.tbHCPInterpretation WHERE StationID = 'NIC' AND Status = 1"))
                           .integer(QStringLiteral("n"));
    struct Case {
        const char* text;
        QStringList listed; // empty: count only
        int count;
    };
    // The typed text is matched from the start of the description. "PRE_" takes any fourth
    // character, the M of PREMATURE as well as the underscore of PRE_OP, hence two rows.
    // "%SCREENING" skips over "NEWBORN " and so finds a description that does not begin with the
    // word.
    const Case cases[] = {
        {"", {}, active},                                          // every active template of the station
        {"PREM", {"PREMATURE INFANT HOME CARE"}, 1},               // the withdrawn "(OLD)" one is not listed
        {"ASTHMA", {}, 0},                                         // another station's
        {"GAVAGE", {}, 0},                                         // withdrawn
        {"%SCREENING", {"NEWBORN SCREENING FOLLOW-UP"}, 1},        // "%" is a wildcard
        {"PRE_", {"PREMATURE INFANT HOME CARE", "PRE_OP CARE"}, 2}, // so is "_"
        {"MOTHER'S", {"MOTHER'S MILK STORAGE AND FEEDING"}, 1},    // a picked description searched as it stands
    };
    {
        // The searched text stands in its grey box alone; the one text of
        // the window is its help line.
        frmSearchHCP search;
        QStringList labels;
        for (const QLabel* l : search.findChildren<QLabel*>())
            labels << l->text();
        // The whole list is compared, so an extra label anywhere in the window fails the test too.
        EXPECT_EQ(labels, QStringList{QStringLiteral("Double-Click on Table to Select, Cancel to abort")});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        frmSearchHCP search;
        search.txtSearchStr->setText(QString::fromUtf8(c.text));
        search.Search_HomeCarePlan();
        const ui::FlexGrid& g = *search.grdDispWindow;
        EXPECT_EQ(g.TextMatrix(0, 2), QStringLiteral("Description"));
        EXPECT_EQ(g.TextMatrix(0, 3), QStringLiteral("Status"));
        // The row count alone cannot tell no match from one match: both give two rows, the
        // headings and one more. The blank description and the disabled grid make the difference.
        if (c.count == 0) {
            EXPECT_EQ(g.Rows(), 2);
            EXPECT_TRUE(g.TextMatrix(1, 2).isEmpty());
            EXPECT_FALSE(g.isEnabled());
            continue;
        }
        EXPECT_TRUE(g.isEnabled());
        const QStringList listed = descriptions(g);
        EXPECT_EQ(listed.size(), c.count);
        // The order of the matches is left open, so they are sorted before comparing. The expected
        // lists must therefore stand in ascending order: PREMATURE comes before PRE_OP because M
        // sorts before the underscore.
        if (!c.listed.isEmpty()) {
            QStringList sorted = listed;
            sorted.sort();
            EXPECT_EQ(sorted, c.listed);
        }
        for (int r = 1; r < g.Rows(); ++r)
            EXPECT_EQ(g.TextMatrix(r, 3), QStringLiteral("ACTIVE"));
        // A width of zero keeps the column in the grid but out of sight.
        EXPECT_EQ(g.ColWidth(1), 0);
        EXPECT_NEAR(g.ColWidth(2), 5200, 15); // in whole pixels
        EXPECT_EQ(g.ColWidth(8), 0);
    }
}

TEST_F(DischargePapers, APickedTemplateFillsTheFiveInstructionBoxes)
{
    auto w = openOn(QStringLiteral("2611005"), QStringLiteral("100270"));
    const QString doctor = w->txtDoc->text();
    // Text already in a box must give way to the template's, which the activity level check below
    // proves.
    w->txtActivityLevel->setPlainText(QStringLiteral("typed by the nurse"));
    w->txtSearch->setText(QString());
    // Typed in lower case on purpose: by the time the search window holds the text it is in
    // capitals.
    QTest::keyClicks(w->txtSearch, QStringLiteral("mother"));
    QString searched;
    driver.on(QStringLiteral("frmSearchHCP"), [&](QWidget& d) {
        auto& s = static_cast<frmSearchHCP&>(d);
        searched = s.txtSearchStr->text();
        // The double-click slot is called directly, without a mouse position, so the row must be
        // made current first. Row 1 is the first match below the headings.
        s.grdDispWindow->setCurrentCell(1, 2);
        s.grdDispWindow_DblClick();
    });
    QTest::keyClick(w->txtSearch, Qt::Key_Return);
    EXPECT_EQ(searched, QStringLiteral("MOTHER"));
    EXPECT_EQ(w->txtSearch->text(), QStringLiteral("MOTHER'S MILK STORAGE AND FEEDING"));
    EXPECT_EQ(w->txtDescID->text(), QStringLiteral("HCP013"));
    EXPECT_EQ(w->txtActivityLevel->toPlainText(), QStringLiteral("Normal newborn activity."));
    EXPECT_EQ(w->txtDietInstructions->toPlainText(),
              QStringLiteral("Expressed milk keeps 4 hours at room temperature, 4 days in the refrigerator."));
    EXPECT_EQ(w->txtTreatments->toPlainText(), QStringLiteral("None."));
    EXPECT_EQ(w->txtObserve->toPlainText(), QStringLiteral("Sour smell of the stored milk."));
    EXPECT_EQ(w->txtConsideration->toPlainText(), QStringLiteral("Label each bottle with the date and time."));
    EXPECT_EQ(w->txtDoc->text(), doctor);

    // Cancel changes nothing.
    driver.on(QStringLiteral("frmSearchHCP"), [](QWidget& d) { static_cast<frmSearchHCP&>(d).cmdCancel->click(); });
    // The box now holds the full picked description, apostrophe included, so this second search
    // runs on that text.
    QTest::keyClick(w->txtSearch, Qt::Key_Return);
    EXPECT_EQ(w->txtDescID->text(), QStringLiteral("HCP013"));
    // With no handler left waiting, the second Return did open the window. Otherwise a Return that
    // opened nothing would pass as a cancelled search.
    EXPECT_EQ(driver.pending(), 0);
}

TEST_F(DischargePapers, TheFollowUpDoctorComesFromTheLookUp)
{
    auto w = openOn(QStringLiteral("2611001"), QStringLiteral("100231"));
    // The box cannot be typed in, so the look-up is the way to change the doctor. Cancelling it
    // must leave the name picked before.
    EXPECT_FALSE(w->txtDoc->isEnabled());
    driver.on(QStringLiteral("frmCodeSearch"), testsupport::pickCode(QStringLiteral("D003")));
    w->cmdShowdoctor_Click();
    EXPECT_EQ(w->txtDoc->text(), QStringLiteral("CHUA, VINCENT"));
    driver.on(QStringLiteral("frmCodeSearch"), testsupport::cancelLookup());
    w->cmdShowdoctor_Click();
    EXPECT_EQ(w->txtDoc->text(), QStringLiteral("CHUA, VINCENT"));
}

TEST_F(DischargePapers, ThePlanIsSavedWholeAndReplacesTheAdmissionsPlan)
{
    auto w = openOn(QStringLiteral("2611005"), QStringLiteral("100270"));
    w->txtActivityLevel->setPlainText(QStringLiteral("  Rest.\nNo visitors.  "));
    w->txtObserve->setPlainText(QStringLiteral("  Fever.  "));
    w->txtReceivedBy->setText(QStringLiteral(" MARIA "));
    w->dtReceivedDate->setDate(core::ServerDate.date().addDays(-1)); // picked: no time of day
    // The signature is made ready before the click because the save asks for it on the way; N02 is
    // then expected as the row's user.
    saveAs(QStringLiteral("N02"), QStringLiteral("babycare"));
    w->cmdSave_Click();
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Data successfully saved!")});

    // This admission already had a plan, so a save that added a row instead of replacing it would
    // leave two here.
    ASSERT_EQ(rowsOf(kPlans).size(), 1);
    db::Recordset r = row(QStringLiteral("SELECT * FROM STATION.tbNurseHomeCarePlan WHERE IDNum = '2611005'"));
    EXPECT_EQ(r.text(QStringLiteral("PatientName")), QStringLiteral("ABELLERA, MARIA ISABEL TAN"));
    // The two boxes are stored differently: this one keeps its outer blanks and has its line break
    // turned into CR LF, while the observation text loses its blanks.
    EXPECT_EQ(r.text(QStringLiteral("Activitylevel")), QStringLiteral("  Rest.\r\nNo visitors.  ")); // as typed
    EXPECT_EQ(r.text(QStringLiteral("whattoobserve")), QStringLiteral("Fever."));                    // trimmed
    EXPECT_EQ(r.text(QStringLiteral("receivedby")), QStringLiteral(" MARIA "));
    EXPECT_EQ(r.text(QStringLiteral("UserID")), QStringLiteral("N02"));
    EXPECT_EQ(r.text(QStringLiteral("descriptionid")), QStringLiteral("HCP016"));
    EXPECT_EQ(r.dateTime(QStringLiteral("PlanDate")), QDateTime(core::ServerDate.date(), QTime(0, 0)));
    EXPECT_EQ(r.dateTime(QStringLiteral("docdate")), QDateTime(core::ServerDate.date(), QTime(0, 0))); // as loaded
    EXPECT_EQ(r.dateTime(QStringLiteral("receiveddate")), QDateTime(core::ServerDate.date().addDays(-1), QTime(0, 0)));
    // Nothing is read back after the save.
    EXPECT_EQ(w->txtObserve->toPlainText(), QStringLiteral("  Fever.  "));

    // Save/Print on an admission without a plan: the follow-up and received
    // dates carry the server's time of day; the report takes three values.
    auto x = openOn(QStringLiteral("2611001"), QStringLiteral("100231"));
    // Drops the first save's message, so the list compared below holds the second save's alone.
    messages->clear();
    saveAs(QStringLiteral("N01"), QStringLiteral("nicu2026"));
    expectViewer();
    x->cmdSavePrint_Click();
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Data successfully saved!")});
    EXPECT_EQ(viewerCaption, QStringLiteral("Home Care Plan"));
    // The list is compared in order: company, address, admission number, the first two with their
    // blanks trimmed.
    EXPECT_EQ(reportValues, (QVariantList{core::fmt::trimBlanks(core::HospitalSettings.Company),
                                          core::fmt::trimBlanks(core::HospitalSettings.Address1), QStringLiteral("2611001")}));
    db::Recordset n = row(QStringLiteral("SELECT * FROM STATION.tbNurseHomeCarePlan WHERE IDNum = '2611001'"));
    EXPECT_EQ(n.dateTime(QStringLiteral("docdate")), core::ServerDate);
    EXPECT_EQ(n.dateTime(QStringLiteral("receiveddate")), core::ServerDate);
    EXPECT_TRUE(n.text(QStringLiteral("Activitylevel")).isEmpty()); // every box empty is still saved
    // One replaced plan and one new one make two rows.
    EXPECT_EQ(rowsOf(kPlans).size(), 2);
    EXPECT_TRUE(driver.unexpected().isEmpty()) << driver.unexpected().join(',').toStdString();
}

TEST_F(DischargePapers, AFailedOrGivenUpPlanSaveWritesNothingAndSaysNoMore)
{
    auto w = openOn(QStringLiteral("2611005"), QStringLiteral("100270"));
    const QStringList before = rowsOf(kPlans);
    // The changed text makes a written plan differ from the snapshot. The loop below relies on
    // this to notice a save that went through.
    w->txtTreatments->setPlainText(QStringLiteral("Changed."));
    // Given up: no message after the question, nothing written.
    driver.on(QStringLiteral("frmTransaction_UserValidation"), testsupport::pressEscape());
    messages->answer(msg::Answer::No);
    w->cmdSavePrint_Click();
    // The single message is the question itself, answered No.
    EXPECT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(rowsOf(kPlans), before);

    // A failure at each statement: its description, no success, no report.
    int failed = 0;
    // Each round fails one statement later than the round before. Once n is past the save's last
    // statement, the save succeeds, the table changes and the loop ends: with two statements,
    // rounds 1 and 2 fail and round 3 saves. Six is only an upper bound.
    for (int n = 1; n <= 6; ++n) {
        messages->clear();
        driver.on(QStringLiteral("frmTransaction_UserValidation"), [&, n](QWidget& d) {
            testsupport::signAs(QStringLiteral("N01"), QStringLiteral("nicu2026"))(d);
            // Set after the signing has returned, so the statements run before that point are not
            // counted and n starts with the save's own.
            conn().failStatement(n);
        });
        w->cmdSavePrint_Click();
        // Takes back a failure that was not reached, so that the reads which follow cannot run
        // into it.
        conn().failStatement(0);
        if (rowsOf(kPlans) != before)
            break;
        ++failed;
        // Stops the test here if nothing was told, since the next checks read the last message.
        ASSERT_EQ(messages->shown().size(), 1u) << n;
        EXPECT_TRUE(messages->last().text.startsWith(QStringLiteral("Injected fault"))) << n; // the description alone
        EXPECT_EQ(messages->last().icon, msg::Icon::None) << n; // OK only, no icon
        EXPECT_TRUE(messages->last().title.isEmpty() || messages->last().title == msg::programTitle()) << n;
        EXPECT_FALSE(driver.shown().contains(QStringLiteral("frmReportMedicationsheet"))) << n;
    }
    // Guards the loop itself: had the first round saved, none of the checks inside would have run.
    EXPECT_GE(failed, 2); // the call and its one statement
    EXPECT_EQ(w->txtTreatments->toPlainText(), QStringLiteral("Changed."));
}

} // namespace
