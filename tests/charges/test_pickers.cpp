// The doctors' fee picker and the pipe-in dialog.

#include "platform/clicklabel.h"
#include "charges/frmDoctorsFee.h"
#include "charges/frmPipe.h"
#include "core/globals.h"
#include "support/dialogdriver.h"
#include "support/testhospital.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

using namespace charges;
using testsupport::DialogDriver;

namespace {

// Drives the fee picker and the pipe dialog through their real windows on the demo database, with
// the server clock held at one moment. Both dialogs block in pick() or exec(), so a test first
// registers a handler with the driver; the handler checks the open window and then closes it. The
// picker reports through the return value of pick() and SelectedDoctorFee, while the pipe dialog
// reports through the rows of tbOpenClosetank that have Status 1. The hour count behind the
// consumed amount is also tested on its own, without a database.
const QDateTime kNow(QDate(2026, 11, 20), QTime(11, 10, 0));

class Pickers : public TestHospital {
protected:
    void SetUp() override
    {
        TestHospital::SetUp();
        // The pipe tests expect this moment as the opening time of a new line and as the end time
        // of an open one.
        db::ServerClock::setFixed(kNow);
        core::StationID = QStringLiteral("NIC");
    }
    void TearDown() override
    {
        // The picker is one shared instance, and the tests leave a doctor code and a fee in it, so
        // it is released before the next test.
        frmDoctorsFee::release();
        TestHospital::TearDown();
    }
    DialogDriver driver;
};

TEST_F(Pickers, DoctorsFeeListsFeesInForceByDescription)
{
    frmDoctorsFee& f = frmDoctorsFee::instance();
    // The spaces around the code must not keep the fees from being found.
    f.DoctorCode = QStringLiteral(" D001 ");
    f.DoctorName = QStringLiteral("SALAZAR ,ROBERTO");
    ASSERT_TRUE(f.SearchRecord());
    driver.on(QStringLiteral("frmDoctorsFee"), [&](QWidget&) {
        ui::FlexGrid& g = *f.mshFlexDoctorsFee;
        EXPECT_EQ(f.lblDoctor->text(), QStringLiteral("List of Professional Fees of SALAZAR ,ROBERTO"));
        // The heading stands on the title picture, whole.
        const QRect heading(f.lblDoctor->mapTo(&f, QPoint(0, 0)), f.lblDoctor->size());
        EXPECT_TRUE(f.Picture1->geometry().contains(heading));
        EXPECT_LE(f.lblDoctor->fontMetrics().horizontalAdvance(f.lblDoctor->text()), f.lblDoctor->width());
        // Fees not in force and fees of 0 are left out.
        ASSERT_EQ(g.Rows(), 5);
        // Row 0 holds the headings, so five rows are four fees, sorted by description.
        EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("ADMISSION AND FIRST VISIT"));
        EXPECT_EQ(g.TextMatrix(4, 1), QStringLiteral("NICU DAILY VISIT"));
        EXPECT_EQ(g.TextMatrix(4, 2), QStringLiteral("1500"));
        QTest::keyClick(&g, Qt::Key_Return); // the first fee is current
    });
    EXPECT_TRUE(f.pick());
    EXPECT_EQ(f.SelectedDoctorFee, 2500);

    driver.on(QStringLiteral("frmDoctorsFee"), [&](QWidget&) {
        ui::FlexGrid& g = *f.mshFlexDoctorsFee;
        // While fees are listed only a pick closes the window.
        EXPECT_TRUE(f.imgLegend->isHidden());
        QTest::keyClick(&g, Qt::Key_Escape);
        EXPECT_TRUE(f.isVisible());
        // The cursor starts on row 1 again at each showing, so two steps down reach row 3.
        QTest::keyClick(&g, Qt::Key_Down);
        QTest::keyClick(&g, Qt::Key_Down);
        QTest::keyClick(&g, Qt::Key_Return);
    });
    EXPECT_TRUE(f.pick());
    EXPECT_EQ(f.SelectedDoctorFee, 5000); // NEONATAL RESUSCITATION

    f.DoctorCode = QStringLiteral("D002");
    EXPECT_FALSE(f.SearchRecord());
}

TEST_F(Pickers, DoctorsFeeCanBeClosedEvenWithAnEmptyList)
{
    frmDoctorsFee& f = frmDoctorsFee::instance();
    // A fee from an earlier pick, set here to show that closing without a pick leaves it alone.
    f.SelectedDoctorFee = 1500;
    f.DoctorCode = QStringLiteral("D002"); // the fee table changed since SearchRecord
    driver.on(QStringLiteral("frmDoctorsFee"), [&](QWidget&) {
        EXPECT_FALSE(f.mshFlexDoctorsFee->isEnabled());
        QTest::keyClick(f.mshFlexDoctorsFee, Qt::Key_Return); // nothing to pick
        EXPECT_TRUE(f.isVisible());
        QTest::keyClick(f.mshFlexDoctorsFee, Qt::Key_Escape);
    });
    EXPECT_FALSE(f.pick());
    EXPECT_EQ(f.SelectedDoctorFee, 1500);
    // With no fees listed the picture is a second way out, and it too counts as no pick.
    driver.on(QStringLiteral("frmDoctorsFee"), [&](QWidget&) { f.imgLegend->click(); });
    EXPECT_FALSE(f.pick());
}

TEST(PipeHours, ClockHourBoundariesPassed)
{
    const QDate d(2026, 11, 20);
    // Counts how often the clock passes a full hour, not the time elapsed: 10:50 to 11:10 is 20
    // minutes but passes 11:00 and gives 1, while the 50 minutes from 10:05 to 10:55 give 0. From
    // 8:30 to 11:10 the marks 9, 10 and 11 give 3.
    const struct {
        QTime from, to;
        int days;
        qint64 hours;
    } rows[] = {
        {QTime(10, 50), QTime(11, 10), 0, 1}, {QTime(10, 5), QTime(10, 55), 0, 0},
        {QTime(8, 30), QTime(11, 10), 0, 3},  {QTime(23, 40), QTime(0, 10), 1, 1},
        {QTime(9, 0), QTime(9, 0), 1, 24},
    };
    for (const auto& r : rows)
        EXPECT_EQ(hoursBetween(QDateTime(d, r.from), QDateTime(d.addDays(r.days), r.to)), r.hours)
            << r.from.toString().toStdString() << " " << r.to.toString().toStdString();
}

class PipeIn : public Pickers {
protected:
    // An empty result means that the admission has no open line; it doesn't tell whether one was
    // closed or never existed.
    db::Recordset openRows(const char* adm)
    {
        return conn().native(QStringLiteral("SELECT openingtime, openedby, HospNum FROM STATION.tbOpenClosetank WHERE IDNum = ? AND Status = 1"),
                             {adm});
    }
    void showPipe(const std::function<void(frmPipe&)>& act)
    {
        frmPipe pipe;
        pipe.Code = QStringLiteral("93595");
        pipe.Description = QStringLiteral("PIPE-IN OXYGEN PER HOUR");
        pipe.IDNum = QStringLiteral("2611003");
        pipe.HospNum = QStringLiteral("100252");
        // The handler holds the local dialog by reference, so it has to run inside the exec()
        // below.
        driver.on(QStringLiteral("frmPipe"), [&](QWidget&) { act(pipe); });
        pipe.exec();
    }
};

TEST_F(PipeIn, OpeningTheLine)
{
    // Another admission's open line is not this one's.
    conn().nativeExecute(QStringLiteral("INSERT INTO STATION.tbOpenClosetank (IDNum, HospNum, ItemID, Status, openingtime)"
                                        " VALUES ('2611004', '100267', '93595', 1, '2026-11-20 07:00:00')"));
    showPipe([&](frmPipe& p) {
        EXPECT_EQ(p.lblCode->text(), QStringLiteral(" 93595"));
        EXPECT_EQ(p.txtTank->text(), QStringLiteral("50"));
        // An admission without an open line can only open one, so the closing option is disabled.
        EXPECT_FALSE(p.Option1[1]->isEnabled());
        EXPECT_TRUE(p.Option1[0]->isEnabled());
        EXPECT_EQ(p.txtStart->text(), QStringLiteral("11/20/2026 11:10:00 AM"));
        EXPECT_TRUE(p.txtEnd->text().isEmpty());
        EXPECT_TRUE(p.lblConsumed->text().isEmpty());
        p.Option1[0]->setChecked(true);
        p.Save();
    });
    EXPECT_TRUE(messages->shown().empty());
    db::Recordset r = openRows("2611003");
    ASSERT_EQ(r.recordCount(), 1);
    EXPECT_EQ(r.dateTime(QStringLiteral("openingtime")), kNow);
    EXPECT_EQ(r.text(QStringLiteral("openedby")), QStringLiteral("N01"));
    EXPECT_EQ(r.text(QStringLiteral("HospNum")), QStringLiteral("100252"));
}

TEST_F(PipeIn, ClosingTheLineShowsTheAmountSoFar)
{
    conn().nativeExecute(QStringLiteral("INSERT INTO STATION.tbOpenClosetank (IDNum, HospNum, ItemID, Status, openingtime)"
                                        " VALUES ('2611003', '100252', '93595', 1, '2026-11-20 08:30:00')"));
    showPipe([&](frmPipe& p) {
        EXPECT_EQ(p.txtStart->text(), QStringLiteral("11/20/2026 8:30:00 AM"));
        EXPECT_EQ(p.txtEnd->text(), QStringLiteral("11/20/2026 11:10:00 AM"));
        // From 8:30 to 11:10 three hour marks are passed, and at the 50 shown for this item 3 x 50
        // = 150.
        EXPECT_EQ(p.lblConsumed->text(), QStringLiteral("150"));
        EXPECT_FALSE(p.Option1[0]->isEnabled());
        EXPECT_TRUE(p.Option1[1]->isEnabled());
        p.Option1[1]->setChecked(true);
        p.Save();
    });
    EXPECT_TRUE(openRows("2611003").isEmpty());
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(PipeIn, SaveWithNoChoiceClosesTheLine)
{
    conn().nativeExecute(QStringLiteral("INSERT INTO STATION.tbOpenClosetank (IDNum, HospNum, ItemID, Status, openingtime)"
                                        " VALUES ('2611003', '100252', '93595', 1, '2026-11-20 08:30:00')"));
    bool closed = false;
    showPipe([&](frmPipe& p) {
        p.Save(); // neither option chosen: the switch sent is "1"
        // Noted inside the handler, because after exec() the window is gone from the screen either
        // way.
        closed = !p.isVisible();
        // Without this a Save that left the window open would keep exec() from returning, and the
        // test would hang instead of failing.
        if (!closed)
            p.reject();
    });
    EXPECT_TRUE(closed);
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_TRUE(openRows("2611003").isEmpty());
}

TEST_F(PipeIn, ExitChangesNothing)
{
    showPipe([&](frmPipe& p) {
        // Choosing an option writes nothing by itself; leaving before Save must drop the choice.
        p.Option1[0]->setChecked(true);
        p.lblExit->clicked();
    });
    EXPECT_TRUE(openRows("2611003").isEmpty());
}

} // namespace
