// The chart's operating-room tab: the rooms and the day's appointments, the
// request with its look-ups and checks, the month view's limits and the
// patient the operating room has cleared.

#include "chart/nursing/ScheduleOperationPage.h"
#include "chart/nursing/frmScheduleRequestStatus.h"
#include "nursingchart.h"
#include "platform/scheduler.h"
#include "support/lookupdriver.h"
#include "support/sentlog.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QPlainTextEdit>

namespace {

using chart::ScheduleOperationPage;
using chart::Tab;
using testsupport::cancelLookup;
using testsupport::pickCode;

// Tests the operating-room tab with the server's clock fixed at kNow, 10:30:15 tomorrow, so that
// the preset day and hour and the earliest allowed start are known. A test opens the tab through
// openTab, fills its boxes directly, by keystrokes or through scripted look-up windows, and
// presses the buttons. What was saved is read back from the request table, and the messages and
// the boxes are compared with it. Rows that the day's schedule should show must be in the database
// before the tab is opened, and answers for look-ups and questions must be set before the click
// that needs them.
const QDateTime kNow = tomorrowAt(QTime(10, 30, 15));

class ORSchedule : public NursingChartTest {
protected:
    void SetUp() override
    {
        NursingChartTest::SetUp();
        testsupport::startLookupComponents();
        // The clock is fixed before the server's date is fetched, and both come before a test
        // opens the tab, so that its presets follow kNow.
        db::ServerClock::setFixed(kNow);
        core::Get_ServerDate();
    }
    ScheduleOperationPage* openTab()
    {
        // The chart is kept as well as the page, since the month view and the patient's name
        // belong to it; clickDay works only after this.
        chart = openBaby(Tab::ScheduleOperation);
        return pageOf<ScheduleOperationPage>(chart, Tab::ScheduleOperation);
    }
    int bookingsOn(const QDate& d)
    {
        // The range is half open: a start at 00:00 on day d counts, one at 00:00 on the next day
        // doesn't.
        return conn()
            .native(QStringLiteral("SELECT count(*) FROM SCHEDULE.tbORSchedule WHERE StartTime >= ? AND StartTime < ?"),
                    {d.toString(Qt::ISODate), d.addDays(1).toString(Qt::ISODate)})
            .field(0)
            .toInt();
    }
    // Counts the requests of every station and patient, so tests compare it with a count taken
    // just before the save.
    int requests() { return conn().native(QStringLiteral("SELECT count(*) FROM SCHEDULE.tbORRequest")).field(0).toInt(); }
    void clickDay(const QDate& d)
    {
        // Selecting a date in QCalendarWidget from code doesn't emit clicked, so the signal is
        // sent by hand after the selection has moved, as with a real click.
        chart->MonthView1->setSelectedDate(d);
        emit chart->MonthView1->clicked(d);
    }
    chart::frmFinal* chart = nullptr;
};

TEST_F(ORSchedule, ShowsTheRoomsAndTheDayAndPresetsARequest)
{
    ScheduleOperationPage* p = openTab();
    ASSERT_NE(p, nullptr);
    const ui::ScheduleModel& m = p->Schedule1->model();
    EXPECT_EQ(m.rooms(), (QStringList{"OR 1", "OR 2", "OR 3", "NEONATAL OR"}));
    EXPECT_EQ(m.dayStart(), QTime(6, 0));
    EXPECT_EQ(m.dayLength(), 14);
    EXPECT_EQ(m.increment(), 30);
    // Without a booking on the day, the count and the loop below would pass without checking
    // anything.
    ASSERT_GT(bookingsOn(kNow.date()), 0);
    EXPECT_EQ(m.count(), bookingsOn(kNow.date()));
    for (const ui::Appointment& a : m.appointments())
        EXPECT_EQ(a.date, kNow.date());

    // From now to six days ahead, at the server's hour.
    EXPECT_EQ(p->dtpSchedule[0]->date(), kNow.date());
    EXPECT_EQ(p->dtpSchedule[0]->minimumDate(), kNow.date());
    // Both ends can be chosen, so the request can be made for seven different days.
    EXPECT_EQ(p->dtpSchedule[0]->maximumDate(), kNow.date().addDays(6));
    // The hour is cut, not rounded: 10:30:15 gives 10:00, a start that has already passed and that
    // the save refuses unless the day or hour is changed.
    EXPECT_EQ(p->cboStartTime->currentText(), QStringLiteral("10:00:00 AM"));
    EXPECT_EQ(p->cboStartTime->count(), 23);
    EXPECT_TRUE(p->txtOperation[0]->isHidden());

    // A picked appointment opens the details panel until its Exit.
    EXPECT_TRUE(p->pictSchedule->isHidden());
    p->Schedule1->selectAppointment(0);
    const ui::Appointment& first = m.appointments()[0];
    EXPECT_FALSE(p->pictSchedule->isHidden());
    EXPECT_EQ(p->txtScheduleRoom[2]->text(), first.room);
    // The panel shows the day and the start in separate boxes: number 5 is the day at midnight,
    // number 2 the same day with the start's time.
    EXPECT_EQ(static_cast<QLineEdit*>(p->txtDuration[5])->text(), core::fmt::generalDate(QDateTime(kNow.date(), QTime(0, 0))));
    EXPECT_EQ(static_cast<QLineEdit*>(p->txtDuration[2])->text(), core::fmt::generalDate(QDateTime(kNow.date(), first.start.time())));
    EXPECT_EQ(static_cast<QLineEdit*>(p->txtDuration[3])->text(), QString::number(first.length));
    // txtDuration mixes kinds of widget: number 4 is a multi-line box, the others read here are
    // single-line. The casts are unchecked, so each index must go with its right type.
    EXPECT_EQ(static_cast<QPlainTextEdit*>(p->txtDuration[4])->toPlainText(), first.text);
    p->cmdSaveSchedule[2]->click();
    EXPECT_TRUE(p->pictSchedule->isHidden());

    // An appointment without text opens nothing, and is not kept selected.
    const int blank = p->Schedule1->addAppointment(QString(), kNow.date(), QStringLiteral("OR 1"), kNow, 30, QString(), QString(), 0);
    p->Schedule1->selectAppointment(blank);
    EXPECT_TRUE(p->pictSchedule->isHidden());
    EXPECT_EQ(p->Schedule1->selectedIndex(), -1);
}

// The day's appointments hold what the day's values give, whatever form
// the engine keeps them in: a length kept as a text, a fraction or nothing,
// a start in another form, no description, a category in other cases and
// blanks (one colour for it).
TEST_F(ORSchedule, TheDaysAppointmentsAreTheDaysValues)
{
    const QString day = kNow.date().toString(Qt::ISODate);
    // The length is a QVariant so that one column can receive a text, a fraction, a null and a
    // whole number. A null pointer as text or category is stored as a database null.
    const struct {
        const char *room, *time;
        QVariant length;
        const char *text, *category;
    } rows[] = {
        {"OR1", " 07:00:00", QStringLiteral("45"), "CLEFT LIP REPAIR", "Elective"},
        {"OR1", " 09:30:00", 30.7, nullptr, "ELECTIVE "},
        {"OR2", "T11:00:00", db::Null(), "HERNIA", "Emergency"},
        {"OR2", " 13:15:00", 90, "HERNIA", nullptr},
    };
    // The time is appended to the day as it stands, so it must bring its own separator: "
    // 07:00:00" and "T11:00:00" give the two forms of a start.
    auto book = [&](const QString& room, const QString& time, const QVariant& length, const QVariant& text, const QVariant& category) {
        conn().nativeExecute(QStringLiteral("INSERT INTO SCHEDULE.tbORSchedule (RoomID, StartTime, Length, Description, CategoryName)"
                                            " VALUES (?, ?, ?, ?, ?)"),
                             {room, day + time, length, text, category});
    };
    for (const auto& r : rows)
        book(QLatin1String(r.room), QLatin1String(r.time), r.length, r.text ? QVariant(QLatin1String(r.text)) : db::Null(),
             r.category ? QVariant(QLatin1String(r.category)) : db::Null());
    // Two rooms starting at the same hours, their categories taking turns
    // among more names than a few, the descriptions met again further down
    // and once in another case.
    for (int i = 0; i < 14; ++i)
        for (const char* room : {"OR3", "NOR"})
            book(QLatin1String(room), QStringLiteral(" %1:00:00").arg(6 + i / 2, 2, 10, QLatin1Char('0')), 30,
                 i == 13 ? QStringLiteral("Plan %1").arg(i % 3) : QStringLiteral("PLAN %1").arg(i % 3),
                 i == 11 ? db::Null() : QVariant(QStringLiteral("Kind %1").arg(i % 10)));
    ScheduleOperationPage* p = openTab();
    ASSERT_NE(p, nullptr);
    // The expected values come from the procedure itself, called after the bookings are made. The
    // model is compared with it row by row, so the order of the appointments counts too.
    const db::Recordset rs = conn().call(QStringLiteral("SCHEDULE..sp_Get_ORSCHEDULE"),
                                         {kNow.date().toString(QStringLiteral("MM/dd/yyyy ")) });
    const ui::ScheduleModel& m = p->Schedule1->model();
    ASSERT_EQ(m.count(), rs.recordCount());
    ASSERT_GE(m.count(), int(std::size(rows)));
    for (int i = 0; i < rs.recordCount(); ++i) {
        const ui::Appointment& a = m.appointments()[size_t(i)];
        EXPECT_EQ(a.room, ui::valueText(rs.value(i, 0))) << i;
        EXPECT_EQ(a.start, rs.value(i, 1).toDateTime()) << i;
        // The fraction and the null have no expected number written here: the model must hold what
        // toInt() makes of the stored value, which is 0 for a null.
        EXPECT_EQ(a.length, rs.value(i, 2).toInt()) << i;
        EXPECT_EQ(a.text, rs.value(i, 3).toString()) << i;
        // The category is kept as stored, case and blanks included; only the choice of colour
        // treats such variants as one name.
        EXPECT_EQ(a.category, rs.value(i, 4).toString()) << i;
        EXPECT_EQ(a.date, kNow.date()) << i;
    }
    // Colours by the order the categories are first met, one per name.
    ui::ScheduleModel once;
    QStringList met;
    for (int i = 0; i < rs.recordCount(); ++i)
        if (const QString c = rs.value(i, 4).toString(); !met.contains(c)) {
            met << c;
            once.addAppointment({QString(), kNow.date(), QString(), QDateTime(), 0, QString(), c, 0});
        }
    for (int i = 0; i < rs.recordCount(); ++i)
        EXPECT_EQ(m.categoryColour(rs.value(i, 4).toString()), once.categoryColour(rs.value(i, 4).toString())) << i;
    EXPECT_EQ(m.categoryColour(QStringLiteral("Elective")), m.categoryColour(QStringLiteral("ELECTIVE ")));
    EXPECT_NE(m.categoryColour(QStringLiteral("Elective")), m.categoryColour(QStringLiteral("Emergency")));
}

TEST_F(ORSchedule, SavesTheRequestWithTheLookedUpCodesAndPresetsAgain)
{
    ScheduleOperationPage* p = openTab();
    // The look-up window opens during the click and the boxes are read right after it, so the
    // choice is set beforehand. Procedures and doctors share the window name, hence a new choice
    // before each click.
    driver.on(QStringLiteral("frmCodeSearch"), pickCode(QStringLiteral("OR003")));
    p->cmdProcedure->click();
    EXPECT_EQ(p->txtOperation[0]->text(), QStringLiteral("OR003"));
    EXPECT_EQ(p->txtOperation[1]->text(), QStringLiteral("VP SHUNT INSERTION"));
    driver.on(QStringLiteral("frmCodeSearch"), pickCode(QStringLiteral("D021")));
    p->Command1->click();
    EXPECT_EQ(p->txtSurgeon[0]->text(), QStringLiteral("D021"));
    EXPECT_EQ(p->txtSurgeon[1]->text(), QStringLiteral("PANGILINAN ,ARTURO"));
    // Within the six days allowed, and late enough that the hour of the clock doesn't matter.
    const QDate day = kNow.date().addDays(2);
    p->dtpSchedule[0]->setDate(day);
    p->cboStartTime->setEditText(QStringLiteral("2:00:00 PM"));
    p->txtScheduleRemarks->setPlainText(QStringLiteral("Mother's consent signed.\nNPO 4 hours before."));
    const int before = requests();

    p->cmdSaveSchedule[0]->click();
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Schedule Data Successfully Saved!")});
    ASSERT_EQ(requests(), before + 1);
    // The highest request number is taken as the request just saved; the count above has shown
    // that exactly one was added.
    db::Recordset r = conn().native(QStringLiteral("SELECT * FROM SCHEDULE.tbORRequest ORDER BY RequestNo DESC LIMIT 1"));
    EXPECT_EQ(r.dateTime(QStringLiteral("StartTime")), QDateTime(day, QTime(14, 0)));
    EXPECT_EQ(r.dateTime(QStringLiteral("StartTime2")), QDateTime(day, QTime(14, 0)));
    // The summary is built from the names, not the codes. No anesthesiologist was picked, so it
    // ends with the bare label and its blank.
    EXPECT_EQ(r.text(QStringLiteral("Summary")),
              QStringLiteral("Patient Name :") + chart->txtPatient->text() +
                  QStringLiteral(" Procedure :VP SHUNT INSERTION Surgeon:PANGILINAN ,ARTURO Anesthesiologist : "));
    EXPECT_EQ(r.text(QStringLiteral("IDNum")), QStringLiteral("2611001"));
    EXPECT_EQ(r.text(QStringLiteral("HospNum")), QStringLiteral("100231"));
    EXPECT_EQ(r.text(QStringLiteral("UserID")), QStringLiteral("N01"));
    EXPECT_EQ(r.text(QStringLiteral("ProcedureCode")), QStringLiteral("OR003"));
    EXPECT_EQ(r.text(QStringLiteral("SurgeonCode")), QStringLiteral("D021"));
    EXPECT_EQ(r.text(QStringLiteral("AnesthesiologistCode")), QString());
    EXPECT_EQ(r.text(QStringLiteral("StationID")), QStringLiteral("NIC"));
    // The box gives line breaks as a single \n; they are stored as \r\n.
    EXPECT_EQ(r.text(QStringLiteral("Remarks")), QStringLiteral("Mother's consent signed.\r\nNPO 4 hours before."));
    EXPECT_EQ(r.text(QStringLiteral("Status")), QStringLiteral("Pending"));

    // The entry is empty and preset again.
    EXPECT_TRUE(p->txtOperation[1]->text().isEmpty());
    EXPECT_TRUE(p->txtSurgeon[0]->text().isEmpty());
    EXPECT_TRUE(p->txtScheduleRemarks->toPlainText().isEmpty());
    // Back from two days ahead to the server's day, so the next request doesn't inherit the last
    // one's date.
    EXPECT_EQ(p->dtpSchedule[0]->date(), kNow.date());
    EXPECT_EQ(p->cboStartTime->currentText(), QStringLiteral("10:00:00 AM"));
}

TEST_F(ORSchedule, RefusesAnIncompleteRequestAndAStartThatIsNotLaterThanNow)
{
    ScheduleOperationPage* p = openTab();
    struct Case {
        const char* procedure;
        const char* surgeon;
        const char* hour;
        const char* message; // nullptr: saved
    };
    // The page stays open throughout, so each case sets all three boxes. The day is left at the
    // preset one, so the hour alone decides. The case that saves comes last, because a save
    // empties the entry.
    const Case cases[] = {
        {"", "", "2:00:00 PM", "Can't Save Incomplete Data!"},
        {"", "D021", "10:00:00 AM", "Invalid Time of Operation"},  // the preset hour has begun
        {"OR001", "", "10:30:15 AM", "Invalid Time of Operation"}, // this very second
        {"OR001", "", "after lunch", "Invalid Time of Operation"}, // not a time of day
        {"", "D021", "10:30:16 AM", nullptr},                      // a surgeon alone is enough
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hour);
        messages->clear();
        const int before = requests();
        p->txtOperation[0]->setText(QString::fromLatin1(c.procedure));
        p->txtSurgeon[0]->setText(QString::fromLatin1(c.surgeon));
        p->cboStartTime->setEditText(QString::fromLatin1(c.hour));
        p->cmdSaveSchedule[0]->click();
        if (c.message) {
            EXPECT_EQ(messages->texts(), QStringList{QLatin1String(c.message)});
            EXPECT_EQ(requests(), before);
            // Only the message about the time begins with I; its icon and title are checked, those
            // of the message about incomplete data are not.
            if (c.message[0] == 'I') {
                EXPECT_EQ(messages->last().icon, msg::Icon::Critical);
                EXPECT_EQ(messages->last().title, QStringLiteral("Message"));
            }
            EXPECT_EQ(p->txtSurgeon[0]->text(), QLatin1String(c.surgeon)); // still on screen
        } else {
            EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Schedule Data Successfully Saved!")});
            EXPECT_EQ(requests(), before + 1);
            db::Recordset r = conn().native(QStringLiteral("SELECT ProcedureCode, StartTime FROM SCHEDULE.tbORRequest"
                                                           " ORDER BY RequestNo DESC LIMIT 1"));
            EXPECT_EQ(r.text(QStringLiteral("ProcedureCode")), QString());
            // 10:30:16, one second after the fixed clock: the limit is strict, and the first later
            // second is accepted.
            EXPECT_EQ(r.dateTime(QStringLiteral("StartTime")), kNow.addSecs(1));
        }
    }
}

// A code typed or pasted into the surgeon's or anesthesiologist's code box
// empties its name box, as a typed name empties the code, so that no request
// names one doctor by code and another by name; the request sends the boxes
// as they stand, with no look-up of its own.  A code picked through the
// look-up keeps its name.
TEST_F(ORSchedule, ATypedDoctorsCodeDropsItsNameAndIsSentAsTyped)
{
    ScheduleOperationPage* p = openTab();
    p->cboStartTime->setEditText(QStringLiteral("2:00:00 PM"));
    p->dtpSchedule[0]->setDate(kNow.date().addDays(1));
    // Takes the two pairs of boxes by address, so the same steps run on both; in each, number 0 is
    // the code and number 1 the name.
    for (auto* doctor : {&p->txtSurgeon, &p->txtAnesthesiologist}) {
        QLineEdit* code = (*doctor)[0];
        QLineEdit* name = (*doctor)[1];
        SCOPED_TRACE(code->objectName().toStdString());
        driver.on(QStringLiteral("frmCodeSearch"), pickCode(QStringLiteral("D021")));
        (doctor == &p->txtSurgeon ? p->Command1 : p->Command2)->click();
        ASSERT_EQ(name->text(), QStringLiteral("PANGILINAN ,ARTURO"));
        code->setFocus();
        code->selectAll();
        // Real key events on the selected text: they replace the code as a nurse's typing would,
        // where setText would not count as an edit by the user.
        QTest::keyClicks(code, QStringLiteral("D777"));
        EXPECT_EQ(code->text(), QStringLiteral("D777"));
        EXPECT_TRUE(name->text().isEmpty());
        // Typing has just emptied the name, so it is put back; otherwise the paste below would
        // have nothing to drop.
        name->setText(QStringLiteral("PANGILINAN ,ARTURO"));
        QApplication::clipboard()->setText(QStringLiteral("D002"));
        code->selectAll();
        code->paste();
        EXPECT_EQ(code->text(), QStringLiteral("D002"));
        EXPECT_TRUE(name->text().isEmpty());
    }
    messages->clear();
    const int before = requests();
    // Started after the look-ups, which may read the doctors, and before the save, so that it
    // holds the save's statements alone.
    testsupport::SentLog sent(conn());
    p->cmdSaveSchedule[0]->click();
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Schedule Data Successfully Saved!")});
    EXPECT_TRUE(sent.texts(QStringLiteral("tbCoDoctor")).isEmpty()) << sent.texts(QStringLiteral("tbCoDoctor")).join('|').toStdString();
    ASSERT_EQ(requests(), before + 1);
    db::Recordset r = conn().native(QStringLiteral("SELECT * FROM SCHEDULE.tbORRequest ORDER BY RequestNo DESC LIMIT 1"));
    EXPECT_EQ(r.text(QStringLiteral("SurgeonCode")), QStringLiteral("D002"));
    EXPECT_EQ(r.text(QStringLiteral("AnesthesiologistCode")), QStringLiteral("D002"));
    // Both names are blank, so the two labels follow each other directly although both codes are
    // sent.
    EXPECT_TRUE(r.text(QStringLiteral("Summary")).endsWith(QStringLiteral("Surgeon: Anesthesiologist : ")))
        << r.text(QStringLiteral("Summary")).toStdString();
}

TEST_F(ORSchedule, AFailedSaveWritesNothingAndKeepsTheRequestOnScreen)
{
    ScheduleOperationPage* p = openTab();
    const int failed = failEachStatement(
        "SCHEDULE.tbORRequest",
        [&](int) {
            // Filled in on every pass, because the save that finally succeeds empties the entry.
            // 3:00 PM on the preset day is later than the clock, so the request gets past the
            // check of its time.
            p->txtSurgeon[0]->setText(QStringLiteral("D023"));
            p->txtSurgeon[1]->setText(QStringLiteral("VALDEZ ,GABRIEL"));
            p->cboStartTime->setEditText(QStringLiteral("3:00:00 PM"));
            p->txtScheduleRemarks->setPlainText(QStringLiteral("For central line."));
            p->cmdSaveSchedule[0]->click();
        },
        [&](int n) {
            // One message exactly: a failed save must report the error and not success as well.
            ASSERT_EQ(messages->texts().size(), 1) << n;
            EXPECT_TRUE(messages->last().text.startsWith(QStringLiteral("Error While Saving Schedule Request  Injected fault"))) << n;
            EXPECT_EQ(p->txtSurgeon[1]->text(), QStringLiteral("VALDEZ ,GABRIEL")) << n;
            EXPECT_EQ(p->txtScheduleRemarks->toPlainText(), QStringLiteral("For central line.")) << n;
            EXPECT_EQ(p->cboStartTime->currentText(), QStringLiteral("3:00:00 PM")) << n;
        });
    EXPECT_GE(failed, 4); // clearance, server time, begin, the insert (and the commit)
    ASSERT_FALSE(messages->texts().isEmpty());
    // Read after the last pass, the one in which no statement failed.
    EXPECT_EQ(messages->texts().first(), QStringLiteral("Schedule Data Successfully Saved!"));
}

TEST_F(ORSchedule, TheMonthViewShowsOnlyTheServersMonth)
{
    ScheduleOperationPage* p = openTab();
    const QDate today = kNow.date();
    struct Case {
        QDate day;
        const char* message;
    };
    // addMonths keeps to the neighbouring month even from the 31st, taking its last day where
    // needed. The two cases a year away have the server's month number, so a check by month alone
    // would let them through.
    const Case refused[] = {
        {today.addMonths(-1), "Can't view last month's schedule!"},
        {today.addMonths(1), "Can't view next month's schedule!"},
        {today.addYears(-1), "Can't view last month's schedule!"}, // same month number, a year before
        {today.addYears(1), "Can't view next month's schedule!"},
    };
    // The remark serves as a marker: presetting the request would empty it, so it shows whether a
    // refused day has touched the entry.
    p->txtScheduleRemarks->setPlainText(QStringLiteral("typed"));
    const int shown = p->Schedule1->model().count();
    for (const Case& c : refused) {
        SCOPED_TRACE(c.message);
        messages->clear();
        clickDay(c.day);
        EXPECT_EQ(messages->texts(), QStringList{QLatin1String(c.message)});
        // clickDay had already moved the selection, so the refusal must put it back.
        EXPECT_EQ(chart->MonthView1->selectedDate(), today);
        EXPECT_EQ(p->Schedule1->model().count(), shown); // not reloaded
        EXPECT_EQ(p->txtScheduleRemarks->toPlainText(), QStringLiteral("typed"));
    }

    // Another day of the month: its appointments, and the request preset again.
    messages->clear();
    // The day before, or on the 1st the day after, so the month is never left: the 15th gives the
    // 14th, the 1st gives the 2nd.
    const QDate other = today.day() > 1 ? today.addDays(-1) : today.addDays(1);
    p->txtSurgeon[0]->setText(QStringLiteral("D021"));
    clickDay(other);
    EXPECT_TRUE(messages->texts().isEmpty());
    EXPECT_EQ(p->Schedule1->model().count(), bookingsOn(other));
    EXPECT_TRUE(p->txtScheduleRemarks->toPlainText().isEmpty());
    EXPECT_TRUE(p->txtSurgeon[0]->text().isEmpty());
    // The request is preset to the server's day, not to the day clicked in the month view.
    EXPECT_EQ(p->dtpSchedule[0]->date(), today);
}

TEST_F(ORSchedule, ACancelledLookUpNeverPairsTheOldCodeWithANewName)
{
    ScheduleOperationPage* p = openTab();
    driver.on(QStringLiteral("frmCodeSearch"), pickCode(QStringLiteral("D021")));
    p->Command1->click();
    ASSERT_EQ(p->txtSurgeon[0]->text(), QStringLiteral("D021"));

    // Typed over in lower case: capitals, and the code goes with the old name.
    p->txtSurgeon[1]->setFocus();
    p->txtSurgeon[1]->selectAll();
    // The typing replaces the selected name; its first letter already makes the old code wrong for
    // what the box shows.
    QTest::keyClicks(p->txtSurgeon[1], QStringLiteral("val"));
    EXPECT_EQ(p->txtSurgeon[1]->text(), QStringLiteral("VAL"));
    EXPECT_TRUE(p->txtSurgeon[0]->text().isEmpty());
    driver.on(QStringLiteral("frmCodeSearch"), cancelLookup());
    QTest::keyClick(p->txtSurgeon[1], Qt::Key_Return);
    EXPECT_EQ(p->txtSurgeon[1]->text(), QStringLiteral("VAL"));
    EXPECT_TRUE(p->txtSurgeon[0]->text().isEmpty());
    // A name without a code doesn't count as an entry. The preset 10:00 has passed as well, yet
    // the message is about incomplete data, so that check comes before the one of the time.
    p->cmdSaveSchedule[0]->click();
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Can't Save Incomplete Data!")});

    // Enter looks up; the procedure's name box keeps the letter case typed.
    messages->clear();
    // Empties the name, so that this look-up starts from a blank box and not from "VAL".
    p->txtSurgeon[1]->selectAll();
    QTest::keyClick(p->txtSurgeon[1], Qt::Key_Backspace);
    driver.on(QStringLiteral("frmCodeSearch"), pickCode(QStringLiteral("D024")));
    QTest::keyClick(p->txtSurgeon[1], Qt::Key_Return);
    EXPECT_EQ(p->txtSurgeon[0]->text(), QStringLiteral("D024"));
    p->txtOperation[1]->setFocus();
    QTest::keyClicks(p->txtOperation[1], QStringLiteral("shunt"));
    EXPECT_EQ(p->txtOperation[1]->text(), QStringLiteral("shunt"));
    driver.on(QStringLiteral("frmCodeSearch"), pickCode(QStringLiteral("OR003")));
    QTest::keyClick(p->txtOperation[1], Qt::Key_Return);
    EXPECT_EQ(p->txtOperation[0]->text(), QStringLiteral("OR003"));
}

TEST_F(ORSchedule, APatientClearedByTheOperatingRoomIsRefusedOnlyAtSave)
{
    ScheduleOperationPage* p = openTab();
    // Entered after the tab was opened, so the save must read the clearance afresh. The number is
    // the one this patient's requests are saved under.
    exec(QStringLiteral("INSERT INTO STATION..tbNurseClearance (IDNum, DeptCode, ClearDate) VALUES ('2611001', 'OR', GETDATE())"));
    const int before = requests();
    // A surgeon and a later hour make the request complete, so the clearance is the only reason
    // left to refuse it.
    p->txtSurgeon[0]->setText(QStringLiteral("D021"));
    p->cboStartTime->setEditText(QStringLiteral("3:00:00 PM"));
    p->cmdSaveSchedule[0]->click();
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Patient is already cleared by (Operating Room Department). If you have"
                                                            " requests to make, notify the Billing staff immediately for further"
                                                            " instructions.....")});
    EXPECT_EQ(messages->last().icon, msg::Icon::Information);
    EXPECT_EQ(messages->last().title, QStringLiteral("Message"));
    EXPECT_EQ(requests(), before);

    // The list of requests, the panel's Exit and the tab's Exit still work.
    messages->clear();
    bool listed = false;
    // The flag shows that the window really opened; rejecting the dialog closes it, so that the
    // click can return.
    driver.on(QStringLiteral("frmScheduleRequestStatus"), [&](QWidget& w) {
        listed = true;
        static_cast<QDialog&>(w).reject();
    });
    // The buttons go by index: 0 saves, 1 leaves the tab, 2 closes the details panel and 3 lists
    // the requests.
    p->cmdSaveSchedule[3]->click();
    EXPECT_TRUE(listed);
    p->Schedule1->selectAppointment(0);
    p->cmdSaveSchedule[2]->click();
    EXPECT_TRUE(p->pictSchedule->isHidden());
    // Queued before the click, because the question is asked during it; No declines the exit.
    messages->answer(msg::Answer::No);
    p->cmdSaveSchedule[1]->click();
    EXPECT_EQ(messages->last().text, QStringLiteral("Do you want to Exit?"));
}

} // namespace
