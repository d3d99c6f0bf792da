// The nurse's record and the operating room's schedule as the chart calls
// them: what each save stores and what each list returns.

#include "hospitaldb/procedures_nursing.h"
#include "support/testhospital.h"

#include <QDateTime>

namespace {

// The seconds are not zero, so a stored time that loses them fails the comparison.
const QDateTime kNow(QDate(2026, 11, 20), QTime(10, 30, 15));

// Runs the nurse and operating room procedures against the test hospital with the server clock
// held at kNow, so that dates the server fills in can be compared exactly. Tests empty the table
// they write to first, which lets them expect exact row counts.
class NursingProcedures : public TestHospital {
protected:
    void SetUp() override
    {
        // The clock is fixed after the base set-up, so the test body starts at kNow whatever the
        // base did with the clock.
        TestHospital::SetUp();
        db::ServerClock::setFixed(kNow);
    }
    // Rewinds before reading, so several columns can be taken from one recordset in turn. The
    // values keep the row order, which is how the tests check sorting.
    QStringList column(db::Recordset r, const QString& name)
    {
        QStringList out;
        for (r.moveFirst(); !r.eof(); r.moveNext())
            out << r.text(name);
        return out;
    }
    db::Recordset notes(const QString& adm) { return conn().call(QStringLiteral("STATION..Nurse_GetNotes"), {adm}); }
    // The table name is put into the SQL text because a placeholder can only stand for a value.
    // Native statements take the name with one dot, unlike the two dots used in procedure calls.
    void deleteAll(const char* table) { conn().nativeExecute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table))); }
};

// Saves two readings and reads the table back directly, so the check does not lean on another
// procedure.
TEST_F(NursingProcedures, VitalSignsAddOneReadingWithPulseAndRespirationInTheirOwnColumns)
{
    deleteAll("STATION.tbNurseVitalSigns");
    // As the tab sends it: admission untrimmed, pulse before respiration,
    // an empty diastolic.
    conn().call(QStringLiteral("STATION..Nurse_UpdateVitalSigns"),
                {QStringLiteral("2611001  "), QStringLiteral("11/20/2026 10:30:15 AM"), QStringLiteral("120/"),
                 QStringLiteral("36.5"), QStringLiteral("140"), QStringLiteral("45"), QStringLiteral("N02")});
    conn().call(QStringLiteral("STATION..Nurse_UpdateVitalSigns"),
                {QStringLiteral("2611001"), QStringLiteral("11/20/2026 11:00:00 AM"), QStringLiteral("60/35"),
                 QStringLiteral("37"), QStringLiteral("150"), QStringLiteral("50"), QStringLiteral("N01")});
    // Ordered by number, the first reading saved comes first, and the field checks below refer to
    // that one.
    db::Recordset r = conn().native(QStringLiteral("SELECT * FROM STATION.tbNurseVitalSigns ORDER BY VitalNo"));
    ASSERT_EQ(r.recordCount(), 2);
    // The admission was sent with two trailing blanks and must be stored without them, or a lookup
    // by the plain number could miss it.
    EXPECT_EQ(r.text(QStringLiteral("IDNum")), QStringLiteral("2611001"));
    EXPECT_EQ(r.dateTime(QStringLiteral("ReadingDate")), kNow);
    // An incomplete pressure is kept as typed, neither refused nor filled in.
    EXPECT_EQ(r.text(QStringLiteral("BP")), QStringLiteral("120/"));
    // 140 was sent before 45. If the procedure mixed up the two arguments, this column would hold
    // 45.
    EXPECT_EQ(r.text(QStringLiteral("PulseRate")), QStringLiteral("140"));
    EXPECT_EQ(r.text(QStringLiteral("RespiratoryRate")), QStringLiteral("45"));
    EXPECT_EQ(r.text(QStringLiteral("Encoder")), QStringLiteral("N02"));

    // A date that cannot be read must raise an error and not fall back to some other time.
    EXPECT_THROW(conn().call(QStringLiteral("STATION..Nurse_UpdateVitalSigns"),
                             {QStringLiteral("2611001"), QStringLiteral("not a date"), QStringLiteral("1/1"), QString(), QString(),
                              QString(), QStringLiteral("N01")}),
                 db::Error);
}

TEST_F(NursingProcedures, NotesListNewestFirstInFiveColumnsWithTheAuthorsName)
{
    deleteAll("STATION.tbNurseNotes");
    // Takes the arguments in the order the procedure expects them. The station is NIC for each
    // note, since these tests vary only the admission, time, shift and author.
    auto save = [&](const char* adm, const char* when, const char* text, const char* shift, const char* user) {
        conn().call(QStringLiteral("STATION..Nurse_SaveNursingNotes"),
                    {QString::fromLatin1(adm), QString::fromLatin1(when), QString::fromUtf8(text), QString::fromLatin1(shift),
                     QString::fromLatin1(user), QStringLiteral("NIC")});
    };
    // Saved out of time order: 23:00 the day before, then 09:05, then 07:00. Neither the order of
    // saving nor its reverse gives the expected list of 09:05, 07:00, 23:00.
    save("2611002", "11/19/2026 11:00:00 PM", "Night note", "10PM-6AM", "N02");
    save("2611002 ", "11/20/2026 09:05:00 AM", "Mother`s visit,\r\nfed well", "6AM-2PM", "N01");
    save("2611002", "11/20/2026 07:00:00 AM", "Note by someone gone", "6AM-2PM", "X99");
    // Belongs to another admission, so a list that ignored its argument would return four rows
    // instead of three.
    save("2611003", "11/20/2026 08:00:00 AM", "Another baby", "6AM-2PM", "N01");

    db::Recordset r = notes(QStringLiteral("2611002  "));
    ASSERT_EQ(r.columns(), (QStringList{"Date/Time", "Shift", "Nurse", "UserID", "TransNum"}));
    ASSERT_EQ(r.recordCount(), 3);
    // The column is read by position here, and it must hold a real date and time, not formatted
    // text.
    EXPECT_EQ(r.field(0).toDateTime(), QDateTime(QDate(2026, 11, 20), QTime(9, 5)));
    // X99 has no name to show, so the code itself takes the name's place. The note must not drop
    // out of the list just because its author is unknown.
    EXPECT_EQ(column(r, QStringLiteral("Nurse")), (QStringList{"REYES, MARIA LOURDES", "X99", "GARCIA, ANNA PATRICIA"}));
    EXPECT_EQ(column(r, QStringLiteral("Shift")), (QStringList{"6AM-2PM", "6AM-2PM", "10PM-6AM"}));

    // The text is kept exactly; the author comes from the save.
    r.moveFirst();
    // The list has no text column. The number from its first row leads to the full note, which
    // also proves that TransNum belongs to the row it is listed with.
    db::Recordset note = conn().native(QStringLiteral("SELECT * FROM STATION.tbNurseNotes WHERE TransNum = ?"),
                                       {r.field(QStringLiteral("TransNum"))});
    // The backtick and the line break must come back unchanged, as this is a clinical record.
    EXPECT_EQ(note.text(QStringLiteral("Notes")), QStringLiteral("Mother`s visit,\r\nfed well"));
    EXPECT_EQ(note.text(QStringLiteral("StationID")), QStringLiteral("NIC"));
}

TEST_F(NursingProcedures, NoteUpdateChangesShiftDateAndTextButNeverTheAuthor)
{
    deleteAll("STATION.tbNurseNotes");
    conn().call(QStringLiteral("STATION..Nurse_SaveNursingNotes"),
                {QStringLiteral("2611002"), QStringLiteral("11/20/2026 09:05:00 AM"), QStringLiteral("First text"),
                 QStringLiteral("6AM-2PM"), QStringLiteral("N02"), QStringLiteral("NIC")});
    // The table was emptied before the save, so the highest number is that of the one note.
    const qint64 n = conn().native(QStringLiteral("SELECT max(TransNum) AS n FROM STATION.tbNurseNotes")).field(0).toLongLong();
    // The order differs from the save: shift, date, text and then the number of the note. No user
    // is passed.
    conn().call(QStringLiteral("STATION..sp_Nurse_Update_NurseNotes_New"),
                {QStringLiteral("2PM-10PM"), QStringLiteral("11/19/2026 03:00:00 PM"), QStringLiteral("Corrected text"), n});
    db::Recordset note = conn().native(QStringLiteral("SELECT * FROM STATION.tbNurseNotes WHERE TransNum = ?"), {n});
    EXPECT_EQ(note.text(QStringLiteral("Dayshift")), QStringLiteral("2PM-10PM"));
    EXPECT_EQ(note.dateTime(QStringLiteral("Transdate")), QDateTime(QDate(2026, 11, 19), QTime(15, 0)));
    EXPECT_EQ(note.text(QStringLiteral("Notes")), QStringLiteral("Corrected text"));
    // Still the nurse who saved the note.
    EXPECT_EQ(note.text(QStringLiteral("UserID")), QStringLiteral("N02"));
    // A note that is not there is an error, not a silent success.
    EXPECT_THROW(conn().call(QStringLiteral("STATION..sp_Nurse_Update_NurseNotes_New"),
                             {QStringLiteral("2PM-10PM"), QStringLiteral("11/19/2026 03:00:00 PM"), QStringLiteral("x"), n + 100}),
                 db::Error);
}

// Covers the room list, the day's settings, the appointments of one date and the server's date.
// The bookings are inserted straight into the table, so only the reading procedures are under
// test.
TEST_F(NursingProcedures, RoomsDayAndTheAppointmentsOfOneDate)
{
    db::Recordset rooms = conn().call(QStringLiteral("SCHEDULE..sp_List_ORRooms"));
    EXPECT_EQ(column(rooms, QStringLiteral("Room Name")), (QStringList{"OR 1", "OR 2", "OR 3", "NEONATAL OR"}));
    db::Recordset day = conn().query(QStringLiteral("Select * from SCHEDULE..tbORApplication"));
    ASSERT_FALSE(day.isEmpty());
    EXPECT_EQ(day.integer(QStringLiteral("DayLength")), 14);
    EXPECT_EQ(day.integer(QStringLiteral("ScheduleIncrement")), 30);
    // Only the time of day is compared; the date part of StartTime is left open.
    EXPECT_EQ(day.dateTime(QStringLiteral("StartTime")).time(), QTime(6, 0));

    deleteAll("SCHEDULE.tbORSchedule");
    // Binds the values, so the start is passed as a date and time and needs no text format.
    auto book = [&](const char* room, const QDateTime& start, int minutes, const char* text) {
        conn().nativeExecute(QStringLiteral("INSERT INTO SCHEDULE.tbORSchedule (RoomID, StartTime, Length, Description, CategoryName)"
                                            " VALUES (?, ?, ?, ?, 'Elective')"),
                             {QString::fromLatin1(room), start, minutes, QString::fromLatin1(text)});
    };
    const QDate d(2026, 11, 21);
    // The bookings lie on both sides of the day's limits. Midnight of 11/21 belongs to the day,
    // while midnight of 11/22 and 23:59:59 of 11/20 do not, so the day includes its start and
    // excludes its end.
    book("OR2", QDateTime(d, QTime(9, 0)), 90, "second room");
    book("OR1", QDateTime(d, QTime(13, 0)), 60, "first room, afternoon");
    book("OR1", QDateTime(d, QTime(0, 0)), 30, "first room, midnight");
    book("OR1", QDateTime(d.addDays(1), QTime(0, 0)), 30, "next day");
    book("OR1", QDateTime(d.addDays(-1), QTime(23, 59, 59)), 30, "day before");
    // The date as the tab sends it, with a blank inside the quotes.
    db::Recordset r = conn().call(QStringLiteral("SCHEDULE..sp_Get_ORSCHEDULE"), {QStringLiteral("11/21/2026 ")});
    EXPECT_EQ(r.columns(), (QStringList{"RoomName", "StartTime", "Length", "Description", "CategoryName"}));
    // Sorted by room and then by time: OR1 at 00:00, OR1 at 13:00, OR2 at 09:00. By time alone the
    // second room would come between the two others.
    EXPECT_EQ(column(r, QStringLiteral("Description")),
              (QStringList{"first room, midnight", "first room, afternoon", "second room"}));
    // Reading the column moved through the rows, so go back to the first one before checking its
    // fields.
    r.moveFirst();
    EXPECT_EQ(r.field(QStringLiteral("StartTime")).toDateTime(), QDateTime(d, QTime(0, 0)));
    EXPECT_EQ(r.integer(QStringLiteral("Length")), 30);

    // The server's date comes from the fixed clock, which makes an exact comparison possible.
    EXPECT_EQ(conn().call(QStringLiteral("SCHEDULE..sp_Get_TransactionDate")).field(QStringLiteral("Tdate")).toDateTime(), kNow);
}

// Follows a request through its states: listed as Pending, revoked once, and refused for a second
// revoke or after confirmation.
TEST_F(NursingProcedures, RequestIsListedPendingThenRevokedAndConfirmedOnesStay)
{
    deleteAll("SCHEDULE.tbORRequest");
    // The patient, procedure and doctors travel in one labelled text, while the list returns them
    // in separate columns. The patient, sent as 'MARQUEZ ,JOHN PAUL LIM', comes back as 'MARQUEZ,
    // JOHN PAUL LIM', and the label with nothing after it gives an empty anesthesiologist.
    const QVariantList request{QStringLiteral("11/22/2026 2:00:00 PM"),
                               QStringLiteral("Patient Name :MARQUEZ ,JOHN PAUL LIM Procedure :PDA LIGATION Surgeon:VALDEZ ,GABRIEL "
                                              "Anesthesiologist : "),
                               QStringLiteral("11/22/2026 2:00:00 PM"), QStringLiteral("2611003 "), QStringLiteral("N01"),
                               QStringLiteral("OR001"), QStringLiteral("D023"), QString(), QStringLiteral("100252"),
                               QStringLiteral("NIC"), QStringLiteral("Baby's first\r\noperation, o'clock")};
    conn().call(QStringLiteral("SCHEDULE..sp_Save_RequestORSchedule"), request);
    // A copy, so changing its station leaves the first request as it was for use again further
    // down.
    QVariantList other = request;
    // Index 9, counted from 0, is the station. This second request must stay out of the list for
    // NIC.
    other[9] = QStringLiteral("PED");
    conn().call(QStringLiteral("SCHEDULE..sp_Save_RequestORSchedule"), other);

    db::Recordset r = conn().call(QStringLiteral("SCHEDULE..sp_ListORSchedule_Request"), {QStringLiteral("NIC")});
    ASSERT_EQ(r.columns(), (QStringList{"Patient Name", "Procedure", "Surgeon", "Anesthesiologist", "Schedule", "Request #",
                                       "IDNum", "Status", "Remarks"}));
    ASSERT_EQ(r.recordCount(), 1);
    EXPECT_EQ(r.text(QStringLiteral("Patient Name")), QStringLiteral("MARQUEZ, JOHN PAUL LIM"));
    EXPECT_EQ(r.text(QStringLiteral("Procedure")), QStringLiteral("PDA LIGATION"));
    EXPECT_EQ(r.text(QStringLiteral("Surgeon")), QStringLiteral("DR. GABRIEL VALDEZ"));
    EXPECT_EQ(r.text(QStringLiteral("Anesthesiologist")), QString());
    EXPECT_EQ(r.field(QStringLiteral("Schedule")).toDateTime(), QDateTime(QDate(2026, 11, 22), QTime(14, 0)));
    EXPECT_EQ(r.text(QStringLiteral("Status")), QStringLiteral("Pending"));
    // Apostrophes and the line break must survive both the save and the list.
    EXPECT_EQ(r.text(QStringLiteral("Remarks")), QStringLiteral("Baby's first\r\noperation, o'clock"));
    // The revoke identifies a request by this number together with its admission.
    const QString number = r.text(QStringLiteral("Request #"));

    // Revoked with the signed-in nurse; a second revoke is refused.
    conn().call(QStringLiteral("SCHEDULE..sp_Revoke_ORSchedule_Request"), {number, QStringLiteral("2611003"), QStringLiteral("N02")});
    // Asked with NICU this time, where the request was saved under NIC: both spellings must find
    // it. A revoked request also stays in the list with its new status.
    r = conn().call(QStringLiteral("SCHEDULE..sp_ListORSchedule_Request"), {QStringLiteral("NICU")});
    EXPECT_EQ(r.text(QStringLiteral("Status")), QStringLiteral("Revoked"));
    db::Recordset row = conn().native(QStringLiteral("SELECT RevokeBy, RevokeDate FROM SCHEDULE.tbORRequest WHERE RequestNo = ?"), {number});
    // N02 revoked what N01 had requested, so the row must name the one who revoked.
    EXPECT_EQ(row.text(QStringLiteral("RevokeBy")), QStringLiteral("N02"));
    EXPECT_EQ(row.dateTime(QStringLiteral("RevokeDate")), kNow);
    EXPECT_THROW(conn().call(QStringLiteral("SCHEDULE..sp_Revoke_ORSchedule_Request"), {number, QStringLiteral("2611003"), QStringLiteral("N02")}),
                 db::Error);

    // Confirmed by the OR meanwhile: the revoke is refused and the status kept.
    conn().call(QStringLiteral("SCHEDULE..sp_Save_RequestORSchedule"), request);
    // Relies on the newest request having the highest number.
    const QString second = conn().native(QStringLiteral("SELECT max(RequestNo) FROM SCHEDULE.tbORRequest")).field(0).toString();
    // The status is set directly in the table, standing in for the confirmation by the operating
    // room.
    conn().nativeExecute(QStringLiteral("UPDATE SCHEDULE.tbORRequest SET Status = 'Confirmed' WHERE RequestNo = ?"), {second});
    EXPECT_THROW(conn().call(QStringLiteral("SCHEDULE..sp_Revoke_ORSchedule_Request"), {second, QStringLiteral("2611003"), QStringLiteral("N01")}),
                 db::Error);
    // Raising the error is not enough; the row must also be untouched.
    EXPECT_EQ(conn().native(QStringLiteral("SELECT Status FROM SCHEDULE.tbORRequest WHERE RequestNo = ?"), {second}).field(0).toString(),
              QStringLiteral("Confirmed"));
    // The wrong admission for the number finds nothing to revoke.
    EXPECT_THROW(conn().call(QStringLiteral("SCHEDULE..sp_Revoke_ORSchedule_Request"), {number, QStringLiteral("2611004"), QStringLiteral("N01")}),
                 db::Error);
}

// Asks SQLite for the plan of the very statements the procedures' header offers, and looks for the
// index by name. Renaming an index or changing a condition so that the index no longer applies
// makes this fail.
TEST_F(NursingProcedures, ListQueriesUseTheirIndexes)
{
    struct Case {
        const char* what;
        hospitaldb::NativeStatement st;
        const char* index;
    };
    const Case cases[] = {
        {"notes", hospitaldb::notesListStatement(QStringLiteral("2611001")), "ixNurseNotesAdm"},
        {"appointments", hospitaldb::orScheduleStatement(QDate(2026, 11, 21)), "ixORScheduleStart"},
    };
    for (const Case& c : cases) {
        // The parameters are bound as in a real run, so the statement is explained unchanged.
        db::Recordset plan = conn().native(QStringLiteral("EXPLAIN QUERY PLAN ") + c.st.sql, c.st.params);
        QString details;
        // A plan has one row per step, and the index may be named in any of them.
        for (; !plan.eof(); plan.moveNext())
            details += plan.text(QStringLiteral("detail")) + '\n';
        EXPECT_TRUE(details.contains(QLatin1String(c.index))) << c.what << ": " << details.toStdString();
        // The notes come in index order: no sorting step.
        if (QLatin1String(c.what) == QLatin1String("notes")) {
            // SQLite reports a separate sort as a TEMP B-TREE. The appointments are exempt because
            // they are ordered by room first, not by start alone.
            EXPECT_FALSE(details.contains(QLatin1String("TEMP B-TREE"))) << details.toStdString();
        }
    }
}

} // namespace
