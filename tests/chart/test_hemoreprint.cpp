// Windows no menu opens, as they work when made: the hemodialysis
// notification and the two laboratory request-form re-prints.

#include "chartfixture.h"

#include "chart/orders/saverequests.h"
#include "platform/report/printing.h"
#include "platform/twips.h"
#include "requests/frmNotificationforHemodialysis.h"
#include "requests/labreprint.h"

#include <QDateEdit>
#include <QFileInfo>
#include <QRadioButton>
#include <QTimeEdit>
#include <map>

namespace {

// Drives the hemodialysis notification window and the two laboratory re-print windows through
// their own click handlers, then checks the recorded message boxes, the database rows and the
// recorded prints. hemo() hands out a loaded notification window for one admission, and pending()
// counts the open notifications of an admission. The tests that depend on time fix the server
// clock before they build the window, because its date and time boxes are preset while it loads.
// The re-print test goes from the list of posted forms to the last saved slip and then to an empty
// list, with one print recorder counting through all three.
class HemoAndReprint : public ChartTest {
protected:
    void TearDown() override
    {
        // The fixed time is static state, so without this reset it would outlast the test and
        // shift the presets of later ones.
        db::ServerClock::reset();
        ChartTest::TearDown();
    }
    std::unique_ptr<requests::frmNotificationforHemodialysis> hemo(const char* adm = "2611003", const char* hosp = "100252")
    {
        // The window learns its admission from IDNum and HospNum, so both are set before
        // Form_Load. The caller owns the window, and it stays hidden until a test calls show().
        auto w = std::make_unique<requests::frmNotificationforHemodialysis>();
        w->IDNum = QLatin1String(adm);
        w->HospNum = QLatin1String(hosp);
        w->Form_Load();
        return w;
    }
    int pending(const char* adm)
    {
        // A null and an empty recordstatus both count as pending; a row with any other status is
        // left out.
        return conn()
            .native(QStringLiteral("SELECT COUNT(*) FROM HEMODIALYSIS.tbHemo_Communication WHERE idnum = ? AND IFNULL(recordstatus, '') = ''"),
                    {QLatin1String(adm)})
            .field(0)
            .toInt();
    }
};

TEST_F(HemoAndReprint, TheTreatmentHourAfterMidnightFallsOnTheNextDay)
{
    db::ServerClock::setFixed(QDateTime(QDate(2013, 4, 29), QTime(23, 30)));
    auto w = hemo();
    // The preset lies one hour after the server time: 23:30 on April 29 gives 00:30, so the date
    // has to move on to April 30. The earliest date that can be chosen stays at the server's own
    // day, April 29.
    EXPECT_EQ(w->dtpHemo_0->date(), QDate(2013, 4, 30));
    EXPECT_EQ(w->dtpHemo_0->minimumDate(), QDate(2013, 4, 29));
    EXPECT_EQ(w->dtpHemo_1->time(), QTime(0, 30));
    EXPECT_EQ(w->lblData[0]->text(), QStringLiteral("MARQUEZ"));
}

TEST_F(HemoAndReprint, ANotificationIsSavedOnceWithItsValuesAndSaysSoOnlyWhenSaved)
{
    db::ServerClock::setFixed(QDateTime(QDate(2026, 12, 14), QTime(8, 0)));
    auto w = hemo();
    // The index of the chosen button is what gets stored: 3, 2 and 1 are read back below from
    // AccessType, Dialysate and TransType.
    w->optAccessType[3]->setChecked(true); // GRAFT
    w->optDialysate[2]->setChecked(true);  // Glucose
    w->optTransaction[1]->setChecked(true); // Charge
    w->dtpHemo_0->setDate(QDate(2026, 12, 15));
    w->dtpHemo_1->setTime(QTime(10, 0));
    // The quotes in the duration must come back unchanged from the table, which shows that the
    // text reaches the statement as a value and doesn't end a string literal in it.
    w->txtDuration->setText(QStringLiteral("3 hours, 'slow'"));

    // A failing save writes nothing and says no success.
    conn().failStatement(3);
    w->cmdOption_Click(0);
    // Zero clears the injected fault, so that the counting query and the second save run normally.
    conn().failStatement(0);
    // A transaction left open here would still be open when the same window saves again below.
    EXPECT_FALSE(conn().inTransaction());
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_TRUE(messages->texts()[0].startsWith(QStringLiteral("Error While Saving Notification  Injected fault")));
    EXPECT_EQ(pending("2611003"), 0);

    // Emptying the record first lets the next check compare the whole list, so an extra message
    // would fail it too.
    messages->clear();
    w->cmdOption_Click(0);
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Data Successfully Saved!")});
    EXPECT_EQ(messages->shown().back().icon, msg::Icon::None); // an OK box titled "Message", no icon
    EXPECT_EQ(messages->shown().back().title, QStringLiteral("Message"));
    db::Recordset r = conn().native(QStringLiteral("SELECT * FROM HEMODIALYSIS.tbHemo_Communication WHERE idnum = '2611003'"));
    ASSERT_EQ(r.recordCount(), 1);
    EXPECT_EQ(r.text(QStringLiteral("AccessType")), QStringLiteral("3"));
    EXPECT_EQ(r.text(QStringLiteral("Dialysate")), QStringLiteral("2"));
    EXPECT_EQ(r.text(QStringLiteral("TransType")), QStringLiteral("1"));
    EXPECT_EQ(r.text(QStringLiteral("RecordType")), QStringLiteral("I"));
    EXPECT_EQ(r.text(QStringLiteral("Duration")), QStringLiteral("3 hours, 'slow'"));
    // One column takes both boxes: the date of dtpHemo_0 and the time of dtpHemo_1.
    EXPECT_EQ(r.dateTime(QStringLiteral("HemoDate")), QDateTime(QDate(2026, 12, 15), QTime(10, 0)));

    // The pending notification refuses the next one.
    messages->clear();
    // A new window for the same admission meets the row saved above, whose status is still empty.
    // The refusal names December 14, the day of the fixed clock, not the treatment day of December
    // 15.
    auto again = hemo();
    again->cmdOption_Click(0);
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_TRUE(messages->texts()[0].startsWith(QStringLiteral("A Notification is already been sent to HEMODIALYSIS at 12/14/2026")));
    EXPECT_EQ(pending("2611003"), 1);
}

TEST_F(HemoAndReprint, TheDialyzerSearchTakesItsTextLiterally)
{
    auto w = hemo();
    // Types a search text, reloads the list and returns the codes in column 1. Row 0 is the
    // heading, and rows without a code are skipped, so a list left with one blank row counts as
    // empty.
    auto listed = [&](const char* text) {
        w->txtDialyzer[0]->setText(QLatin1String(text));
        w->Load_DialyzerList();
        QStringList codes;
        for (int r = 1; r < w->mshflexDialyzer->Rows(); ++r)
            if (!w->mshflexDialyzer->TextMatrix(r, 1).isEmpty())
                codes << w->mshflexDialyzer->TextMatrix(r, 1);
        return codes;
    };
    EXPECT_EQ(listed("FRESENIUS F"), QStringList({"F3", "F4", "FX40"}));
    // As SQL wildcards, "%" would list every dialyzer and "_RESENIUS" would find the FRESENIUS
    // ones; taken literally, neither matches a name.
    EXPECT_TRUE(listed("%").isEmpty());
    EXPECT_TRUE(listed("_RESENIUS").isEmpty());
    // An empty text filters nothing, so all six dialyzers are listed.
    EXPECT_EQ(listed("").size(), 6);
}

TEST_F(HemoAndReprint, OnlyAPendingNotificationIsRevoked)
{
    auto w = hemo();
    w->cmdList_Click();
    ASSERT_TRUE(w->expanded());
    ui::FlexGrid* g = w->mshflexLsitHemodialysis;
    ASSERT_GE(g->Rows(), 3); // the demo's pending and revoked notifications
    // Rows() is read again on every pass, as a revocation may reload the list. A Yes is queued for
    // each row, but only a row that asks the question uses one.
    for (int r = 1; r < g->Rows(); ++r) {
        g->setRow(r);
        messages->answer(msg::Answer::Yes);
        w->mshflexLsitHemodialysis_DblClick();
    }
    // One question, for the pending one; nothing is pending now.
    EXPECT_EQ(messages->texts().first(), QStringLiteral("Are you sure you want to revoke this request?"));
    EXPECT_EQ(messages->texts().count(QStringLiteral("Are you sure you want to revoke this request?")), 1);
    EXPECT_EQ(pending("2611006"), 0);
    w->cmdList_Click();
    EXPECT_FALSE(w->expanded());
}

// "List of Request Entered" grows the window down to show the list and
// shrinks it back: 6390 twips high at 1305, 8895 high at the top.
TEST_F(HemoAndReprint, TheListButtonGrowsAndShrinksTheWindow)
{
    auto w = hemo();
    w->show();
    // Position and height go into one string, so a single comparison covers all three and a
    // failure prints them together. Both sides pass through ui::px, which keeps the test
    // independent of the screen's scale.
    auto at = [&] { return QStringLiteral("%1,%2 h%3").arg(w->x()).arg(w->y()).arg(w->height()); };
    const QString collapsed = QStringLiteral("%1,%2 h%3").arg(ui::px(1485)).arg(ui::px(1305)).arg(ui::px(6390));
    const QString expanded = QStringLiteral("%1,%2 h%3").arg(ui::px(1485)).arg(0).arg(ui::px(8895));
    EXPECT_EQ(at(), collapsed);
    EXPECT_FALSE(w->mshflexLsitHemodialysis->isVisible());
    w->cmdList_Click();
    EXPECT_EQ(at(), expanded);
    EXPECT_TRUE(w->mshflexLsitHemodialysis->isVisible());
    w->cmdList_Click();
    EXPECT_EQ(at(), collapsed);
}

// The dialyzer list opens over the boxes, under the dialyzer's, whole inside
// the window: no box moves or shrinks for it.
TEST_F(HemoAndReprint, TheDialyzerListOpensOverTheBoxesAndMovesNone)
{
    auto w = hemo();
    w->show();
    // Pending layout events are handled first; otherwise the places recorded below could still
    // change for reasons that have nothing to do with the list.
    QCoreApplication::processEvents();
    std::map<QWidget*, QRect> places;
    for (QWidget* c : w->findChildren<QWidget*>())
        places[c] = c->geometry();
    w->cmdDialyzer_Click();
    QCoreApplication::processEvents();
    ASSERT_TRUE(w->Picture6->isVisible());
    EXPECT_TRUE(w->rect().contains(w->Picture6->geometry()));
    // The box may sit inside a frame, so its lower edge is converted to window coordinates before
    // it is compared with the top of the list.
    EXPECT_GE(w->Picture6->y(), w->txtDialyzer[0]->mapTo(w.get(), QPoint(0, w->txtDialyzer[0]->height())).y());
    for (const auto& [c, place] : places) {
        // The list panel and the widgets inside it are left out, because opening the list may well
        // place them anew.
        if (c != w->Picture6 && !w->Picture6->isAncestorOf(c)) {
            EXPECT_EQ(c->geometry(), place) << c->objectName().toStdString();
        }
    }
}

TEST_F(HemoAndReprint, ThePostedFormsPrintAgainForTheSlipOrTheLastSave)
{
    chart::frmFinal* c = open(QStringLiteral("2611001"), QStringLiteral("100231"));
    // The recorder is created before any print is asked for, and its count runs on through the
    // whole test: 2 after the list, 3 after the last save, and still 3 at the end.
    report::PrintRecorder printed;
    requests::frmReprintLabForm list(*c);
    ui::FlexGrid* g = list.mshflexLabList;
    ASSERT_TRUE(g->isEnabled());
    // Print is disabled until a row has been clicked, since there is no slip to print before that.
    EXPECT_FALSE(list.cmdOption[0]->isEnabled());
    const QString slip = g->TextMatrix(1, 3);
    ASSERT_FALSE(slip.isEmpty());
    // The click handler works on the grid's current row, so the row is set first.
    g->setRow(1);
    list.mshflexLabList_Click();
    list.cmdOption_Click(0);
    list.cmdOption_Click(0); // twice: staged afresh and printed again
    ASSERT_EQ(printed.prints().size(), 2u);
    EXPECT_EQ(QFileInfo(printed.prints()[0].templatePath).fileName(), QStringLiteral("LabRequestForm_Reprint.RPT"));
    const QVariantList v = printed.prints()[0].values;
    // The report gets its values by position: 9 is the charge slip and 14 the doctor, taken from
    // the chart window that the list was built on.
    EXPECT_EQ(v[9].toString(), slip);
    EXPECT_EQ(v[14].toString(), c->txtDoctor2->text());
    EXPECT_EQ(conn().native(QStringLiteral("SELECT COUNT(*) FROM LABORATORY.tbLabRequestForm WHERE UserID = 'N01'")).field(0).toInt(), 2);

    // The last save's number; an unknown one prints nothing, silently.
    chart::LabRequestNum = slip;
    // This form is given no slip of its own; the number comes from the shared
    // chart::LabRequestNum, which therefore has to be set before the click.
    requests::frmPrintRequestForm form(*c);
    form.cmdOption_Click(1);
    ASSERT_EQ(printed.prints().size(), 3u);
    EXPECT_EQ(QFileInfo(printed.prints()[2].templatePath).fileName(), QStringLiteral("LabRequestForm.RPT"));
    chart::LabRequestNum = QStringLiteral("0");
    requests::frmPrintRequestForm none(*c);
    none.cmdOption_Click(1);
    EXPECT_EQ(printed.prints().size(), 3u);
    EXPECT_TRUE(messages->texts().isEmpty());

    // Nothing posted: the list has its heading and one empty row, disabled,
    // and a re-print from it prints nothing, silently.
    conn().nativeExecute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET ReferenceNum = NULL WHERE IDNum = '2611001'"
                                        " AND RevenueID = 'LB'"));
    // A new list is built because the one above was filled before the reference numbers were
    // removed.
    requests::frmReprintLabForm empty(*c);
    ASSERT_EQ(empty.mshflexLabList->Rows(), 2);
    EXPECT_EQ(empty.mshflexLabList->Cols(), 13);
    EXPECT_EQ(empty.mshflexLabList->TextMatrix(0, 3), QStringLiteral("CHARGE SLIP"));
    EXPECT_TRUE(empty.mshflexLabList->TextMatrix(1, 3).isEmpty());
    EXPECT_FALSE(empty.mshflexLabList->isEnabled());
    // The handler is called directly, past the disabled grid, so it has to cope by itself with
    // having no slip chosen.
    empty.cmdOption_Click(0);
    EXPECT_EQ(printed.prints().size(), 3u);
    EXPECT_TRUE(messages->texts().isEmpty());
}

} // namespace
