// The read-only day scheduler: where appointments land, what a click picks.

#include "platform/scheduler.h"
#include "samepixels.h"

#include <QCoreApplication>
#include <QImage>
#include <QSignalSpy>
#include <QDeadlineTimer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QDate kDay(2026, 11, 21);

QDateTime at(int h, int m) { return QDateTime(kDay, QTime(h, m)); }

ui::Appointment appt(const char* room, const QDateTime& start, int minutes, const char* text = "x", const char* category = "Elective")
{
    return {QString(), kDay, QString::fromLatin1(room), start, minutes, QString::fromLatin1(text), QString::fromLatin1(category), 0};
}

// Seven to nine in the evening in half-hour lines, three rooms.
ui::ScheduleModel dayModel()
{
    ui::ScheduleModel m;
    m.setDayStart(QTime(7, 0));
    m.setDayLength(14);
    m.setIncrement(30);
    for (const char* r : {"OR 1", "OR 2", "NEONATAL OR"})
        m.addRoom(QString::fromLatin1(r));
    return m;
}

TEST(ScheduleModel, LinesOfTheDayAndTheirLabels)
{
    ui::ScheduleModel m = dayModel();
    EXPECT_EQ(m.lineCount(), 28);
    EXPECT_EQ(m.lineLabel(0), QStringLiteral("7:00 AM"));
    EXPECT_EQ(m.lineLabel(11), QStringLiteral("12:30 PM"));
    EXPECT_EQ(m.lineLabel(27), QStringLiteral("8:30 PM"));
    // A day that runs past midnight; a line length that does not divide the day.
    m.setDayStart(QTime(18, 0));
    m.setDayLength(8);
    m.setIncrement(45);
    EXPECT_EQ(m.lineCount(), 11);
    EXPECT_EQ(m.lineLabel(8), QStringLiteral("12:00 AM"));
    // Out-of-range settings are held to what a day can be.
    m.setDayLength(0);
    m.setIncrement(0);
    EXPECT_EQ(m.dayLength(), 1);
    EXPECT_EQ(m.increment(), 1);
}

TEST(ScheduleModel, PlacesAppointmentsByRoomAndTimeCutToTheDay)
{
    struct Case {
        const char* what;
        ui::Appointment a;
        bool visible;
        int column;
        double top, lines;
    };
    const Case cases[] = {
        {"first line", appt("OR 1", at(7, 0), 60), true, 0, 0, 2},
        {"45 minutes mid-morning", appt("OR 2", at(9, 15), 45), true, 1, 4.5, 1.5},
        {"room name in another case, blanks around", appt(" neonatal or ", at(13, 0), 30), true, 2, 12, 1},
        {"starts before the day: the part inside shows", appt("OR 1", at(6, 0), 90), true, 0, 0, 1},
        {"runs past the day's end", appt("OR 1", at(20, 0), 120), true, 0, 26, 2},
        {"zero minutes still shows", appt("OR 1", at(8, 0), 0), true, 0, 2, 1.0 / 30},
        {"ends before the day", appt("OR 1", at(5, 0), 60), false, 0, 0, 0},
        {"starts after the day", appt("OR 1", at(21, 0), 30), false, 0, 0, 0},
        {"room not listed", appt("OR 9", at(9, 0), 30), false, -1, 0, 0},
    };
    for (const Case& c : cases) {
        ui::ScheduleModel m = dayModel();
        const int i = m.addAppointment(c.a);
        const ui::ScheduleModel::Placement p = m.placement(i);
        EXPECT_EQ(p.visible, c.visible) << c.what;
        if (c.visible || c.column < 0) {
            EXPECT_EQ(p.column, c.column) << c.what;
        }
        if (c.visible) {
            EXPECT_DOUBLE_EQ(p.top, c.top) << c.what;
            EXPECT_DOUBLE_EQ(p.lines, c.lines) << c.what;
        }
    }
}

TEST(ScheduleModel, WhatLiesAtAPlaceAndCategoryColours)
{
    ui::ScheduleModel m = dayModel();
    m.addAppointment(appt("OR 1", at(8, 0), 60, "a"));
    m.addAppointment(appt("OR 1", at(8, 30), 60, "b", "Emergency")); // overlaps a; drawn over it
    m.addAppointment(appt("OR 2", at(8, 0), 30, "c"));
    EXPECT_EQ(m.appointmentAt(0, 2.0), 0);
    EXPECT_EQ(m.appointmentAt(0, 3.2), 1);
    EXPECT_EQ(m.appointmentAt(0, 4.99), 1);
    EXPECT_EQ(m.appointmentAt(0, 5.0), -1);
    EXPECT_EQ(m.appointmentAt(1, 2.5), 2);
    EXPECT_EQ(m.appointmentAt(2, 2.5), -1);

    // One colour per category whatever its spelling; categories differ and
    // keep their colours when the day's appointments change.
    const QColor elective = m.categoryColour(QStringLiteral("Elective"));
    EXPECT_EQ(elective, m.categoryColour(QStringLiteral(" ELECTIVE")));
    EXPECT_NE(elective, m.categoryColour(QStringLiteral("Emergency")));
    m.clearAppointments();
    m.addAppointment(appt("OR 1", at(8, 0), 60, "d", "Neonatal"));
    m.addAppointment(appt("OR 1", at(9, 0), 60, "e", "Elective"));
    EXPECT_EQ(m.categoryColour(QStringLiteral("elective")), elective);
    EXPECT_NE(m.categoryColour(QStringLiteral("Neonatal")), elective);
    m.setCategoryColour(QStringLiteral("Emergency"), Qt::red);
    EXPECT_EQ(m.categoryColour(QStringLiteral("emergency")), QColor(Qt::red));
}

// Categories taking turns, more of them than the model looks at first, in
// other spellings and with none among them: each keeps the colour it gets
// when all are met once in the same order.
TEST(ScheduleModel, CategoriesInTurnKeepTheirFirstColours)
{
    QStringList names;
    for (int i = 0; i < 12; ++i)
        names << QStringLiteral("Category %1").arg(i);
    QStringList turns;
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < 12; i += 1 + round) // the later rounds skip some
            turns << (round == 1 ? names[i].toUpper() + QLatin1Char(' ') : names[i]) << QString();
    turns << QStringLiteral("Category 11") << QStringLiteral("New one") << QStringLiteral("category 0");

    ui::ScheduleModel m = dayModel();
    for (const QString& c : turns)
        m.addAppointment({QString(), kDay, QStringLiteral("OR 1"), at(8, 0), 30, QStringLiteral("x"), c, 0});
    ui::ScheduleModel once = dayModel();
    for (const QString& c : names + QStringList{QStringLiteral("New one")})
        once.addAppointment({QString(), kDay, QStringLiteral("OR 1"), at(8, 0), 30, QStringLiteral("x"), c, 0});
    for (const QString& c : turns)
        EXPECT_EQ(m.categoryColour(c), once.categoryColour(c)) << qPrintable(c);
    EXPECT_EQ(m.categoryColour(QString()), QColor(0xE0, 0xE0, 0xE0));
}

// Changes come many at a time (a day's appointments one by one): the view
// on screen is painted again after each batch of them, hidden or not when
// they came.
TEST(Schedule, IsPaintedAgainAfterEachChange)
{
    Painted count;
    ui::Schedule s;
    s.resize(600, 500);
    s.setDayStart(QDateTime(kDay, QTime(7, 0)));
    s.setScheduleIncrement(30);
    s.addRoom(QStringLiteral("OR 1"));
    s.viewport()->installEventFilter(&count);
    s.addAppointment(QString(), kDay, QStringLiteral("OR 1"), at(8, 0), 60, QStringLiteral("first"), QStringLiteral("Elective"), 0);
    s.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s));
    QCoreApplication::processEvents();
    const QImage first = s.viewport()->grab().toImage();
    // Each round from a view at rest: nothing left to paint.
    // A view that never stops painting fails rather than holding the test.
    auto atRest = [&count] {
        const QDeadlineTimer bound(5000);
        for (int quiet = count.count + 1; quiet != count.count;) {
            if (bound.hasExpired()) {
                ADD_FAILURE() << "the view never came to rest";
                return;
            }
            quiet = count.count;
            QTest::qWait(20);
        }
    };
    for (int round = 0; round < 3; ++round) {
        atRest();
        const int before = count.count;
        s.clearAppointments();
        for (int i = 0; i < 5; ++i)
            s.addAppointment(QString(), kDay, QStringLiteral("OR 1"), at(9 + i, 0), 30 + 10 * round, QStringLiteral("next"),
                             QStringLiteral("Emergency"), 0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return count.count > before; }, 2000)) << "not painted after the change, round " << round;
    }
    EXPECT_NE(s.viewport()->grab().toImage(), first);
    // Changed while hidden: painted as it shows.
    s.hide();
    QCoreApplication::processEvents();
    s.clearAppointments();
    s.addAppointment(QString(), kDay, QStringLiteral("OR 1"), at(8, 0), 60, QStringLiteral("first"), QStringLiteral("Elective"), 0);
    const int hidden = count.count;
    s.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return count.count > hidden; }, 2000)) << "not painted as it shows";
    atRest();
    const int shown = count.count;
    s.addAppointment(QString(), kDay, QStringLiteral("OR 1"), at(12, 0), 60, QStringLiteral("more"), QStringLiteral("Elective"), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return count.count > shown; }, 2000)) << "not painted after a change once shown again";
}

TEST(Schedule, AClickPicksTheAppointmentUnderItAndNothingElse)
{
    ui::Schedule s;
    s.resize(600, 500);
    s.setDayStart(QDateTime(QDate(2000, 1, 1), QTime(7, 0)));
    s.setDayLength(14);
    s.setScheduleIncrement(30);
    s.addRoom(QStringLiteral("OR 1"));
    s.addRoom(QStringLiteral("OR 2"));
    s.addAppointment(QString(), kDay, QStringLiteral("OR 2"), at(8, 0), 90, QStringLiteral("PDA LIGATION"), QStringLiteral("Neonatal"), 0);
    s.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s));
    s.layoutNow();
    QSignalSpy picked(&s, &ui::Schedule::AppointmentSelected);

    const int roomWidth = (s.viewport()->width() - ui::Schedule::kTimeWidth - 1) / 2;
    const auto point = [&](int column, double line) {
        return QPoint(ui::Schedule::kTimeWidth + column * roomWidth + roomWidth / 2,
                      ui::Schedule::kHeaderHeight + static_cast<int>(line * ui::Schedule::kLineHeight));
    };
    QTest::mouseClick(s.viewport(), Qt::LeftButton, {}, point(0, 2.5)); // empty room
    EXPECT_EQ(picked.count(), 0);
    EXPECT_EQ(s.selectedAppointment(), nullptr);
    QTest::mouseClick(s.viewport(), Qt::LeftButton, {}, point(1, 3.5));
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked.at(0).at(0).toInt(), 0);
    ASSERT_NE(s.selectedAppointment(), nullptr);
    EXPECT_EQ(s.selectedAppointment()->room, QStringLiteral("OR 2"));
    EXPECT_EQ(s.selectedAppointment()->length, 90);
    // The handler gives the selection back: it is dropped.
    s.CancelSelection(0);
    EXPECT_EQ(s.selectedAppointment(), nullptr);
    // Emptying the appointments drops a selection too.
    s.selectAppointment(0);
    s.clearAppointments();
    EXPECT_EQ(s.selectedIndex(), -1);
}

} // namespace
