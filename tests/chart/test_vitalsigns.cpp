// The chart's vital-signs tab: the list of readings, the keys and questions
// of the entry boxes, the save and the report.

#include "chart/dialogs/frmHtWt.h"
#include "chart/nursing/VitalSignsPage.h"
#include "core/reports.h"
#include "nursingchart.h"
#include "platform/twips.h"
#include "platform/valuetext.h"
#include "support/onscreen.h"
#include "support/pasting.h"

#include <algorithm>
#include <QApplication>
#include <QClipboard>
#include <QScreen>
#include <QTest>

namespace {

using chart::Tab;
using chart::VitalSignsPage;

// A time late enough that a reading saved under it sorts above those already stored, as the save
// test expects the new one in row 1. The odd seconds matter too: the stored ReadingDate is
// compared with this whole value, so a time cut to the minute would show.
const QDateTime kNow = tomorrowAt(QTime(10, 30, 15));

// Fixture for the tab's tests. A test opens a baby on the page, fills or types into the boxes,
// calls the page's handlers directly or sends keys, and then checks three sides: the scripted
// message boxes in messages, the rows read straight from the database, and what the page shows.
class VitalSigns : public NursingChartTest {
protected:
    void SetUp() override
    {
        NursingChartTest::SetUp();
        // The clock is pinned before the server date is fetched, so that the date picked up here
        // belongs to kNow and not to the real day of the run.
        db::ServerClock::setFixed(kNow);
        core::Get_ServerDate();
    }
    // Opens the chart on the tab and keeps it in the chart member. Waiting for the active window
    // is needed because QApplication::focusWidget() is null while no window of the program is
    // active, and many tests here check where the focus went.
    VitalSignsPage* openTab(const QString& idNum = QStringLiteral("2611001"), const QString& hosp = QStringLiteral("100231"))
    {
        chart = openBaby(Tab::VitalSigns, idNum, hosp);
        chart->show();
        chart->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(chart));
        return pageOf<VitalSignsPage>(chart, Tab::VitalSigns);
    }
    // Types into a box and presses Enter there.
    void enter(QLineEdit* box, const QString& text)
    {
        // Unlike fill, this sends real key events, so the box's character filter, its length and
        // its Enter handling all take part. The box is cleared first, otherwise the keys would be
        // added to what an earlier step left there.
        box->setFocus();
        box->clear();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    // Sets the five boxes without any key event: no character is filtered and no Enter question
    // comes up, so a test can bring any text before Save. Index 0 of the blood pressure is the
    // systolic box, index 1 the diastolic.
    void fill(VitalSignsPage* p, const char* sys, const char* dia, const char* temp, const char* resp, const char* pulse)
    {
        p->txtBloodPressure[0]->setText(QLatin1String(sys));
        p->txtBloodPressure[1]->setText(QLatin1String(dia));
        p->txtTemperature->setText(QLatin1String(temp));
        p->txtRespiratoryrate->setText(QLatin1String(resp));
        p->txtPulserate->setText(QLatin1String(pulse));
    }
    // Counts the stored readings of one admission. Tests compare the count before and after a
    // save, so they don't depend on how many rows the test data holds.
    int readings(const char* adm) { return conn().native(QStringLiteral("SELECT count(*) FROM STATION.tbNurseVitalSigns WHERE IDNum = ?"), {adm}).field(0).toInt(); }
    // Null until openTab runs. The member has the same name as the namespace; chart::frmHtWt still
    // compiles inside a test because a name before :: is looked up among namespaces and types
    // only.
    chart::frmFinal* chart = nullptr;
};

// Compares the list with queries made outside the page, then changes the table behind the page's
// back and has the list read again.
TEST_F(VitalSigns, TheFirstVisitListsTheAdmissionsReadingsNewestFirst)
{
    VitalSignsPage* p = openTab();
    ASSERT_NE(p, nullptr);
    ui::FlexGrid* g = p->list();
    EXPECT_EQ(g->Cols(), 7);
    // The headers of the format string, the widths added to the first column's 1 twip.
    const QStringList headers = {"  ", "Date / Time         ", "Blood Pressure        ", "Temperature ", "Respiratory Rate",
                                 "Pulse Rate ", "Encoder"};
    const int widths[] = {1, 1901, 1201, 1051, 1251, 951, 751};
    for (int col = 0; col < 7; ++col) {
        EXPECT_EQ(g->TextMatrix(0, col), headers[col]) << col;
        // The list's own width, or, for a column shown, wider where its header
        // or a reading would be cut.
        const int own = ui::px(widths[col]);
        // The first column is 1 twip wide, which is a fraction of a pixel, so it must keep its own
        // width: widening it to its two-blank header would make it visible.
        EXPECT_EQ(g->columnWidth(col), own <= 1 ? own : std::max(own, ui::px(g->textsWidth(col)))) << col;
    }
    const int n = readings("2611001");
    // Enough readings that the row count checked next can't be mistaken for that of an empty list,
    // which has 2 rows as well.
    ASSERT_GT(n, 5);
    // One row more than the readings, for the header in row 0. The newest reading is therefore row
    // 1.
    EXPECT_EQ(g->Rows(), n + 1);
    db::Recordset newest = conn().native(QStringLiteral("SELECT * FROM STATION.tbNurseVitalSigns WHERE IDNum = '2611001'"
                                                        " ORDER BY ReadingDate DESC LIMIT 1"));
    // Its time shown at midnight too, as every reading's.
    EXPECT_EQ(g->TextMatrix(1, 1), ui::dateAndTime(newest.dateTime(QStringLiteral("ReadingDate"))));
    EXPECT_EQ(g->TextMatrix(1, 2), newest.text(QStringLiteral("BP")));
    EXPECT_EQ(g->TextMatrix(1, 4), newest.text(QStringLiteral("RespiratoryRate")));
    EXPECT_EQ(g->TextMatrix(1, 5), newest.text(QStringLiteral("PulseRate")));
    EXPECT_TRUE(p->cmdPrintVitalSigns->isEnabled());

    // A reading taken at midnight shows its time as the others do.
    conn().nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseVitalSigns (IDNum, ReadingDate, BP, Temperature, PulseRate,"
                                        " RespiratoryRate, Encoder) VALUES ('2611001', ?, '80/50', '37', '140', '40', 'N01')"),
                         {QStringLiteral("%1 00:00:00").arg(kNow.date().toString(Qt::ISODate))});
    // The row was inserted directly into the table, so the page shows it only after this handler
    // has read the list again. It lands in row 1 because midnight of kNow's day is later than the
    // readings already there.
    p->cmdVitalExit_Click(1);
    // A formatter that drops a zero time would leave the bare date here; the full text with
    // 12:00:00 AM is required.
    EXPECT_EQ(g->TextMatrix(1, 1), ui::shortDate(kNow.date()) + QStringLiteral(" 12:00:00 AM"));

    // A baby with no reading: one empty row, nothing to print.
    conn().nativeExecute(QStringLiteral("DELETE FROM STATION.tbNurseVitalSigns WHERE IDNum = '2611001'"));
    p->cmdVitalExit_Click(1);
    // Header plus one blank row. A list with a single reading has 2 rows as well, so the empty
    // cell and the disabled button are what tell the two apart.
    EXPECT_EQ(g->Rows(), 2);
    EXPECT_TRUE(g->TextMatrix(1, 1).isEmpty());
    EXPECT_FALSE(p->cmdPrintVitalSigns->isEnabled());
}

TEST_F(VitalSigns, BoxesTakeOnlyDigitsPointAndSlash)
{
    VitalSignsPage* p = openTab();
    p->txtTemperature->setFocus();
    // Only 3, 6, the point and 5 get through; the letter, the minus and the apostrophe are dropped
    // one by one without stopping the keys after them.
    QTest::keyClicks(p->txtTemperature, QStringLiteral("3a6-.'5"));
    EXPECT_EQ(p->txtTemperature->text(), QStringLiteral("36.5"));
    p->txtBloodPressure[0]->setFocus();
    // The x is dropped, then 1, 2 and the slash fill the box's three characters, so the final 0 is
    // refused for length and not for being a wrong character.
    QTest::keyClicks(p->txtBloodPressure[0], QStringLiteral("1x2/0"));
    EXPECT_EQ(p->txtBloodPressure[0]->text(), QStringLiteral("12/"));
    // Backspace is not a digit, point or slash, yet the filter has to let it through or a typing
    // error could not be corrected.
    QTest::keyClick(p->txtBloodPressure[0], Qt::Key_Backspace);
    EXPECT_EQ(p->txtBloodPressure[0]->text(), QStringLiteral("12"));
}

// Runs a table of entries through Enter on one page. Each row gives the text, whether a question
// is expected, the answer to it, and the box that must hold the focus afterwards.
TEST_F(VitalSigns, EnterQuestionsImplausibleValuesAndMovesOn)
{
    VitalSignsPage* p = openTab();
    QLineEdit* sys = p->txtBloodPressure[0];
    QLineEdit* dia = p->txtBloodPressure[1];
    // A null focusAfter means only that the focus must leave the box, without saying where it
    // goes.
    struct Case {
        const char* what;
        QLineEdit* box;
        const char* text;
        bool asked;
        msg::Answer answer;
        QLineEdit* focusAfter;
    };
    // The pairs sit close to the limits: 37 passes where 36.9 is questioned. An empty box is
    // treated differently by field: the systolic counts as 0 and is questioned, while the
    // respiration is skipped. Yes moves on to the next box, No stays on the same one.
    const Case cases[] = {
        {"systolic in range", sys, "120", false, msg::Answer::OK, dia},
        {"systolic 69, No", sys, "69", true, msg::Answer::No, sys},
        {"systolic 201, Yes", sys, "201", true, msg::Answer::Yes, dia},
        {"empty systolic counts as 0", sys, "", true, msg::Answer::No, sys},
        {"temperature 36.9 is questioned", p->txtTemperature, "36.9", true, msg::Answer::No, p->txtTemperature},
        {"temperature 37", p->txtTemperature, "37", false, msg::Answer::OK, p->txtRespiratoryrate},
        {"respiration 101, Yes", p->txtRespiratoryrate, "101", true, msg::Answer::Yes, p->txtPulserate},
        {"empty respiration is not asked", p->txtRespiratoryrate, "", false, msg::Answer::OK, p->txtPulserate},
        {"pulse 111, No", p->txtPulserate, "111", true, msg::Answer::No, p->txtPulserate},
        {"pulse 50", p->txtPulserate, "50", false, msg::Answer::OK, nullptr},
    };
    for (const Case& c : cases) {
        messages->clear();
        // The answer has to be waiting before Enter is pressed, because the question is put and
        // answered while that key press is still being handled.
        if (c.asked)
            messages->answer(c.answer);
        enter(c.box, QLatin1String(c.text));
        if (c.asked) {
            ASSERT_EQ(messages->texts(), QStringList{QStringLiteral("Is this Entry Correct ?")}) << c.what;
            EXPECT_EQ(messages->last().title, QStringLiteral("Message"));
            EXPECT_EQ(messages->last().icon, msg::Icon::Question);
        } else {
            // No message may appear at all, so a value in range can't pass by way of a question
            // that happened to be answered.
            EXPECT_TRUE(messages->shown().empty()) << c.what;
        }
        if (c.focusAfter) {
            EXPECT_EQ(QApplication::focusWidget(), c.focusAfter) << c.what;
        } else {
            EXPECT_NE(QApplication::focusWidget(), c.box) << c.what;
        }
    }
}

// Covers the check between the two pressure boxes, which comes on top of the range question of
// each box.
TEST_F(VitalSigns, DiastolicAboveSystolicIsAnInvalidEntry)
{
    VitalSignsPage* p = openTab();
    // Set without Enter, so the systolic box's own handling stays out of the way and the first
    // message seen comes from the diastolic box.
    p->txtBloodPressure[0]->setText(QStringLiteral("110"));
    enter(p->txtBloodPressure[1], QStringLiteral("120"));
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("INVALID ENTRY!")});
    EXPECT_EQ(messages->last().icon, msg::Icon::None);
    // The focus goes back to the systolic box, not the one just entered, so that the pair can be
    // typed again from its start.
    EXPECT_EQ(QApplication::focusWidget(), p->txtBloodPressure[0]);
    // An equal pair passes; a questioned diastolic answered No goes back to the systolic box.
    messages->clear();
    p->txtBloodPressure[0]->setText(QStringLiteral("120"));
    enter(p->txtBloodPressure[1], QStringLiteral("120"));
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_EQ(QApplication::focusWidget(), p->txtTemperature);
    messages->answer(msg::Answer::No);
    // With 120 still in the systolic box, 40 is below it and the pair is in order; what is
    // questioned is the value itself.
    enter(p->txtBloodPressure[1], QStringLiteral("40"));
    EXPECT_EQ(QApplication::focusWidget(), p->txtBloodPressure[0]);
}

// Each bad text is tried in each box twice, at Enter and at Save, since Save can be reached
// without Enter ever having been pressed in a box.
TEST_F(VitalSigns, AReadingThatIsNoNumberIsRefusedAtEnterAndAtSave)
{
    VitalSignsPage* p = openTab();
    QLineEdit* boxes[] = {p->txtBloodPressure[0], p->txtBloodPressure[1], p->txtTemperature, p->txtRespiratoryrate,
                          p->txtPulserate};
    // What a box can hold by pasting, or by its length cutting "37..5" to
    // "37.." (three characters in the boxes but the temperature's).
    for (const char* bad : {"3..", "abc", "-5", "1/2", "."}) {
        for (QLineEdit* box : boxes) {
            SCOPED_TRACE(std::string(bad) + " in " + box->objectName().toStdString());
            messages->clear();
            box->setFocus();
            // setText goes past the key filter, which would have dropped the letters and the minus
            // sign before they reached the number check.
            box->setText(QLatin1String(bad));
            QTest::keyClick(box, Qt::Key_Return);
            EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("INVALID ENTRY!")});
            EXPECT_EQ(QApplication::focusWidget(), box) << "the nurse stays on the box";

            messages->clear();
            const int before = readings("2611001");
            // The other four boxes get readings that Save accepts, so the refusal can come only
            // from the box overwritten on the next line. A pulse of 140 is above the 111
            // questioned at Enter, but Save asks no such question.
            fill(p, "120", "80", "37.5", "40", "140");
            box->setText(QLatin1String(bad));
            p->cmdSaveVitalSign_Click();
            EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("INVALID ENTRY!")});
            EXPECT_EQ(readings("2611001"), before) << "nothing stored";
            // The refused text stays in its box, where the nurse can see and correct it.
            EXPECT_EQ(box->text(), QLatin1String(bad));
        }
    }
    messages->clear();
    // The temperature box takes four characters, so "37.." fits whole here, while the other boxes
    // have room for one point less after two digits.
    fill(p, "120", "80", "37..", "40", "140");
    EXPECT_EQ(p->txtTemperature->text(), QStringLiteral("37.."));
    p->cmdSaveVitalSign_Click();
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("INVALID ENTRY!")});
    // Numbers with or without decimals pass.
    messages->clear();
    // A trailing point and a leading blank still make a number, unlike the second point or the
    // bare point refused above.
    fill(p, "120", "80", "37.", "40", " 140");
    const int before = readings("2611001");
    p->cmdSaveVitalSign_Click();
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_EQ(readings("2611001"), before + 1);
}

// The readings' number rule in every box that stores one, the five vital
// signs (at Enter and at Save) and the height and weight: a pasted zero,
// blanks only, a reading finer or longer than its box's number is refused
// whole with the rule's own words, and nothing is stored; a box left empty
// is saved empty where it may be; typing still stops at the box's length.
TEST_F(VitalSigns, APastedZeroTooFineOrTooLongReadingIsRefusedInEveryReadingBox)
{
    VitalSignsPage* p = openTab();
    const QString invalid = QStringLiteral("INVALID ENTRY!");
    const QString tooLong = QStringLiteral("The number is too long to be saved!");
    // Zero in any spelling and blanks are invalid entries, while a number with too many decimals
    // or digits gets the other message. Blanks are not the same as an empty box: an empty
    // respiration passes, a blank one is refused.
    const struct {
        const char* text;
        QString refusal;
    } pasted[] = {
        {"0", invalid}, {"00", invalid}, {"0.0", invalid}, {"   ", invalid},
        {"0.0001", tooLong}, {"12345678901234567890", tooLong},
    };
    // The old text is selected first so that the paste replaces it. The check that the text
    // arrived whole matters: "0.0001" cut to three characters would be "0.0", which is refused
    // too, but as an invalid entry and not as too long.
    auto paste = [](QLineEdit* box, const char* text) {
        box->setFocus();
        box->selectAll();
        testsupport::pasteThroughMenu(box, QLatin1String(text));
        EXPECT_EQ(box->text(), QLatin1String(text)) << "pasted whole";
    };
    // Joins both columns into one text so a single comparison covers them. IFNULL is needed
    // because in SQL joining a NULL makes the whole result NULL.
    const auto heights = [this] {
        return conn().native(QStringLiteral("SELECT IFNULL(Height, '') || '|' || IFNULL(Weight, '') FROM PATIENT_DATA.tbPatientHistory"
                                            " WHERE IDNum = '2611001'")).field(0).toString();
    };
    QLineEdit* vitals[] = {p->txtBloodPressure[0], p->txtBloodPressure[1], p->txtTemperature, p->txtRespiratoryrate,
                           p->txtPulserate};
    // The dialog is never shown, so only its messages and the stored row are checked, not the
    // focus. IDNum names the admission whose row the save changes.
    chart::frmHtWt htwt;
    htwt.IDNum = QStringLiteral("2611001");
    for (const auto& in : pasted) {
        for (QLineEdit* box : vitals) {
            SCOPED_TRACE(std::string(in.text) + " in " + box->objectName().toStdString());
            messages->clear();
            paste(box, in.text);
            QTest::keyClick(box, Qt::Key_Return);
            ASSERT_EQ(messages->texts().size(), 1);
            // Only the start of the message is compared, so the text may go on after the rule's
            // own words.
            EXPECT_TRUE(messages->texts().first().startsWith(in.refusal)) << messages->texts().first().toStdString();
            EXPECT_EQ(QApplication::focusWidget(), box);

            messages->clear();
            const int before = readings("2611001");
            // The boxes are filled again before the paste, as the Enter step left the bad text in
            // one of them.
            fill(p, "120", "80", "37.5", "40", "140");
            paste(box, in.text);
            p->cmdSaveVitalSign_Click();
            ASSERT_EQ(messages->texts().size(), 1);
            EXPECT_TRUE(messages->texts().first().startsWith(in.refusal)) << messages->texts().first().toStdString();
            EXPECT_EQ(readings("2611001"), before) << "nothing stored";
        }
        for (QLineEdit* box : {htwt.txtHeight_0, htwt.txtHeight_1}) {
            SCOPED_TRACE(std::string(in.text) + " in " + box->objectName().toStdString());
            // Both boxes are reset on every turn because the dialog lives through the whole loop;
            // otherwise the height refused last time would also be there when the weight is tried.
            htwt.txtHeight_0->setText(QStringLiteral("45.5"));
            htwt.txtHeight_1->setText(QStringLiteral("1.95"));
            const QString before = heights();
            messages->clear();
            paste(box, in.text);
            htwt.cmdOption_Click(0);
            ASSERT_EQ(messages->texts().size(), 1);
            EXPECT_TRUE(messages->texts().first().startsWith(in.refusal)) << messages->texts().first().toStdString();
            EXPECT_EQ(heights(), before) << "nothing stored";
        }
    }
    // Readings of their size pass: a weight to the gram, a temperature to a tenth.
    messages->clear();
    htwt.txtHeight_0->setText(QStringLiteral("45.5"));
    // Three decimals pass here, where the four of "0.0001" were refused.
    htwt.txtHeight_1->setText(QStringLiteral("0.855"));
    htwt.cmdOption_Click(0);
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Data Successfully Saved! ")});
    EXPECT_EQ(heights(), QStringLiteral("45.5|0.855"));
    messages->clear();
    const int before = readings("2611001");
    fill(p, "120", "80", "37.5", "40", "140");
    p->cmdSaveVitalSign_Click();
    EXPECT_TRUE(messages->shown().empty()) << messages->texts().join('|').toStdString();
    EXPECT_EQ(readings("2611001"), before + 1);
    // Systolic and temperature are the two readings a save can't do without; the other three may
    // be empty.
    fill(p, "120", "", "37.5", "", "");
    p->cmdSaveVitalSign_Click();
    EXPECT_TRUE(messages->shown().empty()) << messages->texts().join('|').toStdString();
    // The pressure "120/" is followed by two separators with nothing between or after them. The
    // text also shows that the empty readings were stored as empty strings, since a NULL in either
    // column would have made the whole result NULL.
    EXPECT_EQ(conn().native(QStringLiteral("SELECT BP || '|' || RespiratoryRate || '|' || PulseRate FROM STATION.tbNurseVitalSigns"
                                           " ORDER BY VitalNo DESC LIMIT 1")).field(0).toString(),
              QStringLiteral("120/||"));
    // Typing stops at each box's length, as before.
    enter(p->txtBloodPressure[0], QStringLiteral("12345"));
    // Enter is pressed on the "123" that is left of "12345", so the digits past the box's length
    // are lost while typing and not refused afterwards.
    EXPECT_EQ(p->txtBloodPressure[0]->text(), QStringLiteral("123"));
    p->txtTemperature->setFocus();
    p->txtTemperature->clear();
    QTest::keyClicks(p->txtTemperature, QStringLiteral("37.55"));
    // Four characters including the point, so the second decimal is what gets cut.
    EXPECT_EQ(p->txtTemperature->text(), QStringLiteral("37.5"));
    htwt.txtHeight_0->clear();
    QTest::keyClicks(htwt.txtHeight_0, QStringLiteral("1234567"));
    EXPECT_EQ(htwt.txtHeight_0->text(), QStringLiteral("123456"));
}

TEST_F(VitalSigns, SaveRecordsTheReadingWithTheSignedInNurseAndReloads)
{
    VitalSignsPage* p = openTab();
    // Incomplete: no systolic, or no temperature; blanks only, as pasted,
    // are no reading either.
    const int none = readings("2611001");
    // Four attempts, one message each. An empty box is reported as incomplete, a box holding
    // blanks as an invalid entry, so the order of the attempts decides the order of the texts
    // compared below.
    fill(p, "", "40", "36.5", "40", "140");
    p->cmdSaveVitalSign_Click();
    fill(p, "60", "40", "", "40", "140");
    p->cmdSaveVitalSign_Click();
    fill(p, "  ", "40", "36.5", "40", "140");
    p->cmdSaveVitalSign_Click();
    fill(p, "60", "40", "   ", "40", "140");
    p->cmdSaveVitalSign_Click();
    EXPECT_EQ(messages->texts(), (QStringList{QStringLiteral("Can't Save Incomplete Vital Signs"),
                                              QStringLiteral("Can't Save Incomplete Vital Signs"),
                                              QStringLiteral("INVALID ENTRY!"), QStringLiteral("INVALID ENTRY!")}));
    EXPECT_EQ(readings("2611001"), none);
    messages->clear();

    const int before = readings("2611001");
    // The blanks around 62 must be gone from the stored pressure, which is expected as "62/".
    fill(p, " 62 ", "", "36.6", "48", "146"); // no diastolic: the pressure ends in "/"
    p->cmdSaveVitalSign_Click();
    EXPECT_TRUE(messages->shown().empty());
    ASSERT_EQ(readings("2611001"), before + 1);
    // The highest VitalNo is the row inserted last, whatever its reading date, so this finds the
    // saved row without relying on the clock.
    db::Recordset r = conn().native(QStringLiteral("SELECT * FROM STATION.tbNurseVitalSigns ORDER BY VitalNo DESC LIMIT 1"));
    EXPECT_EQ(r.text(QStringLiteral("IDNum")), QStringLiteral("2611001"));
    EXPECT_EQ(r.dateTime(QStringLiteral("ReadingDate")), kNow);
    EXPECT_EQ(r.text(QStringLiteral("BP")), QStringLiteral("62/"));
    EXPECT_EQ(r.text(QStringLiteral("PulseRate")), QStringLiteral("146"));
    EXPECT_EQ(r.text(QStringLiteral("RespiratoryRate")), QStringLiteral("48"));
    EXPECT_EQ(r.text(QStringLiteral("Encoder")), QStringLiteral("N01"));
    // The boxes are empty, the focus back on the systolic box, the reading on top.
    EXPECT_TRUE(p->txtTemperature->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), p->txtBloodPressure[0]);
    // The page read the list again by itself after the save; no handler is called here to make it
    // do so.
    EXPECT_EQ(p->list()->TextMatrix(1, 2), QStringLiteral("62/"));
    EXPECT_EQ(p->list()->TextMatrix(1, 5), QStringLiteral("146"));
}

// After Save the screen shows the list read again, the new reading on top
// and every older one under it, as the chart painted afresh shows them, with
// no click on the list.  The nurse's hand goes from the list to Save.
TEST_F(VitalSigns, AfterSaveTheScreenShowsTheListReadAgain)
{
    // A blinking text cursor could be visible in one picture and not in the other, and the two
    // would differ for no reason of the list's.
    QApplication::setCursorFlashTime(0);
    VitalSignsPage* p = openTab();
    ui::FlexGrid* g = p->list();
    ASSERT_GT(g->Rows(), 3) << "readings listed before";
    QWidget* window = chart->window();
    // What the window holds on screen once the event loop is idle.
    const auto onScreen = [&] {
        // Repaints are queued as events, so the picture is taken only after they have been
        // handled.
        untilIdle();
        QCoreApplication::processEvents();
        return shownOnScreen(*window);
    };
    // Moves the mouse onto the list and off it again, letting the window settle in between, so
    // that any drawing tied to the pointer has happened before the save.
    QTest::mouseMove(g->viewport(), g->viewport()->rect().center());
    (void)onScreen();
    QTest::mouseMove(window, QPoint(1, 1));
    fill(p, "62", "40", "36.6", "48", "146");
    QTest::mouseMove(p->cmdSaveVitalSign);
    // A real click and not a call of the handler, so the button's own press, release and focus
    // change are part of what the screen goes through.
    QTest::mouseClick(p->cmdSaveVitalSign, Qt::LeftButton);
    // Taken before the window is painted afresh, which could otherwise repair the very remains
    // this test looks for.
    const QImage shown = onScreen();
    // Makes sure the list holds the new reading first; two equal pictures of an unchanged list
    // would prove nothing.
    ASSERT_EQ(g->TextMatrix(1, 2), QStringLiteral("62/40"));
    EXPECT_EQ(shown, paintedAfresh(*window));
}

// Makes the statements of a save fail one after another and checks after each fault that the error
// is shown and the typed readings are still in their boxes.
TEST_F(VitalSigns, AFailedSaveRollsBackAndKeepsTheReadingsOnScreen)
{
    VitalSignsPage* p = openTab();
    const int failed = failEachStatement(
        "STATION.tbNurseVitalSigns",
        [&](int) {
            // The boxes are filled on each run, so each one begins from the same complete entry
            // whatever the run before left behind.
            fill(p, "64", "40", "36.7", "44", "150");
            p->cmdSaveVitalSign_Click();
        },
        [&](int n) {
            ASSERT_EQ(messages->texts().size(), 1) << n;
            EXPECT_TRUE(messages->texts()[0].startsWith(QStringLiteral("Error While Saving Vital Signs  Injected fault"))) << n;
            EXPECT_EQ(p->txtBloodPressure[0]->text(), QStringLiteral("64")) << n;
            EXPECT_EQ(p->txtPulserate->text(), QStringLiteral("150")) << n;
        });
    // Guards against a test that passes because no fault was ever injected and the checks above
    // never ran.
    EXPECT_GE(failed, 4); // server date, begin, the procedure and its insert, commit
    // Once the faults are over, the same entry goes through and is the row inserted last.
    db::Recordset r = conn().native(QStringLiteral("SELECT BP, PulseRate FROM STATION.tbNurseVitalSigns ORDER BY VitalNo DESC LIMIT 1"));
    EXPECT_EQ(r.text(QStringLiteral("BP")), QStringLiteral("64/40"));
    EXPECT_EQ(r.text(QStringLiteral("PulseRate")), QStringLiteral("150"));
}

TEST_F(VitalSigns, TypedReadingsDoNotFollowTheChartToAnotherBaby)
{
    VitalSignsPage* p = openTab();
    fill(p, "64", "40", "36.7", "44", "150");
    // The next baby is opened in the chart already on screen, and p is still the page in use. What
    // was typed for the first baby must be gone, or Save could store it under the second.
    open(QStringLiteral("2611002"), QStringLiteral("100245"));
    EXPECT_TRUE(p->txtBloodPressure[0]->text().isEmpty());
    EXPECT_TRUE(p->txtPulserate->text().isEmpty());
}

TEST_F(VitalSigns, PrintShowsTheAdmissionsReadings)
{
    VitalSignsPage* p = openTab();
    // Printing leaves its result in core::CurrentReport, where the text can be read without a
    // printer.
    p->cmdPrintVitalSigns_Click();
    ASSERT_TRUE(core::CurrentReport);
    const QString text = core::CurrentReport->text();
    EXPECT_TRUE(text.contains(QStringLiteral("VITAL SIGNS")));
    EXPECT_TRUE(text.contains(chart->txtPatient->text()));
    // The newest reading is looked up in the table and not written out here, so the check holds
    // whatever readings the admission has.
    db::Recordset newest = conn().native(QStringLiteral("SELECT BP FROM STATION.tbNurseVitalSigns WHERE IDNum = '2611001'"
                                                        " ORDER BY ReadingDate DESC LIMIT 1"));
    EXPECT_TRUE(text.contains(newest.text(QStringLiteral("BP"))));
    EXPECT_TRUE(text.contains(QStringLiteral("REYES, MARIA LOURDES")));
}

} // namespace
