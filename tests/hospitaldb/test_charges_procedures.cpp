// What the charge window asks the hospital: the station's departments, the
// list of posted charges, AR codes, rate classes, the posted-today question
// and the pipe-in switch.

#include "support/testhospital.h"

#include <QDateTime>

namespace {

// Taken as server time by every test here. At mid-morning the offsets used below stay on the same
// date: the largest, 7200 seconds back, is 08:30:15 on 20 November, so only addDays(-1) reaches
// yesterday.
const QDateTime kNow(QDate(2026, 11, 20), QTime(10, 30, 15));
// Ends each slip number, so the tests also show that a non-ASCII letter survives being bound,
// stored and read back.
const QString kN = QString(QChar(0x00D1));

// Dates are bound as text to the second. kNow has no milliseconds, so a stored time compares equal
// to the QDateTime it came from.
QString at(const QDateTime& d) { return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// Fixture for the charge procedures: helpers write rows straight into the tables with native SQL,
// and the tests then read them back through the stored procedure calls.
class ChargesProcedures : public TestHospital {
protected:
    void SetUp() override
    {
        // The base set-up goes first and the clock is fixed after it, so kNow is in force when a
        // test body starts. Which rows count as today, and the closing time of a tank, depend on
        // it.
        TestHospital::SetUp();
        db::ServerClock::setFixed(kNow);
    }
    // Reads one column by row index and never moves the cursor, so a caller can go on reading the
    // current row of its own recordset. A null comes out as an empty string.
    QStringList column(db::Recordset r, int c)
    {
        QStringList out;
        for (int i = 0; i < r.recordCount(); ++i) out << r.value(i, c).toString();
        return out;
    }
    // Writes one billing line. The amount is ten times the quantity, so a reversal with quantity
    // -1 carries -10 and cancels its charge in both columns. LocationID is left blank, unlike in
    // stockLine.
    void billLine(const char* adm, const char* dept, const char* item, double qty, const QDateTime& when, const QString& slip,
                  const char* type = "D", const char* station = "NIC")
    {
        conn().nativeExecute(QStringLiteral("INSERT INTO BILLING.tbBillDailyBill (HospNum, IDNum, RevenueID, ItemID, Description,"
                                            " Quantity, Amount, TransDate, Refnum, TransType, StationID, LocationID)"
                                            " VALUES ('H', ?, ?, ?, 'X', ?, ?, ?, ?, ?, ?, '')"),
                             {adm, dept, item, qty, qty * 10, at(when), slip, type, station});
    }
    // Writes one stock card line, with the amount again ten times the quantity. There is no
    // department argument: the procedures have to find it from what is stored. StockType is PH for
    // every line, even for the item the tests expect under CS.
    void stockLine(const char* adm, const char* item, const char* location, double qty, const QDateTime& when, const QString& slip,
                   const char* kind = "")
    {
        conn().nativeExecute(QStringLiteral("INSERT INTO INVENTORY.tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity,"
                                            " Amount, UserID, LocationID, StockType, LineKind, StationID)"
                                            " VALUES ('H', ?, ?, ?, ?, ?, ?, 'N01', ?, 'PH', ?, 'NIC')"),
                             {adm, item, at(when), slip, qty, qty * 10, location, kind});
    }
    // The procedure answers by returning a row or none, so a row of whatever content means posted.
    bool postedToday(const char* adm, const char* item, const char* dept)
    {
        return !conn().call(QStringLiteral("STATION..Nurse_CheckExam_Posted"), {adm, item, dept}).isEmpty();
    }
};

TEST_F(ChargesProcedures, ChargingCodesAreTheStationsDepartmentsInOrder)
{
    db::Recordset r = conn().call(QStringLiteral("STATION..sp_NUR_ChargingCodes"));
    const QStringList codes = column(r, 0);
    EXPECT_LE(codes.size(), 16);
    // Only the first five codes have their order pinned; later ones may be added to the catalogue
    // without breaking this.
    EXPECT_EQ(codes.mid(0, 5), (QStringList{"PH", "CS", "NS", "OX", "MD"}));
    EXPECT_EQ(r.text(QStringLiteral("ItemName")), QStringLiteral("MEDICINES"));
    // Every inventory department of the catalogue the station charges to is listed.
    db::Recordset inv = conn().query(QStringLiteral("Select RevenueID From BUILD_FILE..tbCoRevenueCode Where isnull(locationid,'') <> ''"
                                                    " And RevenueID <> 'PC'"));
    for (const QString& code : column(inv, 0))
        EXPECT_TRUE(codes.contains(code)) << code.toStdString();

    // A 17th department is never handed out.
    for (int i = 0; i < 12; ++i)
        conn().nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseChargingCode (StationID, RevenueID, ItemName, SortOrder)"
                                            " VALUES ('NIC', ?, 'EXTRA', ?)"),
                             {QStringLiteral("Z%1").arg(i, 1, 36), 100 + i});
    // At least five codes were there already, as checked above, and twelve more make 17 or more,
    // so exactly 16 shows that the limit cut the list.
    EXPECT_EQ(conn().call(QStringLiteral("STATION..sp_NUR_ChargingCodes")).recordCount(), 16);
}

TEST_F(ChargesProcedures, ListOfChargesHoldsTheAdmissionsPostingsAndReversalsAtTheStation)
{
    // The three tables are emptied first because the checks below compare whole columns, and one
    // leftover row for this admission would shift them.
    conn().nativeExecute(QStringLiteral("DELETE FROM BILLING.tbBillDailyBill"));
    conn().nativeExecute(QStringLiteral("DELETE FROM INVENTORY.tbInvStockcard"));
    conn().nativeExecute(QStringLiteral("DELETE FROM BILLING.tbBillAdjustInfo"));
    const QString s1 = QStringLiteral("C900") + kN, s2 = QStringLiteral("C901") + kN;
    billLine("2611003", "NS", "30101", 1, kNow.addSecs(-7200), s1);
    stockLine("2611003", "10001", "93", 2, kNow.addSecs(-7200), s1);
    billLine("2611003", "NS", "30101", -1, kNow.addSecs(-3600), s1, "C"); // the reversals, under their slip
    stockLine("2611003", "10001", "93", -2, kNow.addSecs(-3600), s1, "D");
    // If this note were listed there would be a sixth row, and the net amount of item 10001 would
    // be -50 instead of zero.
    conn().nativeExecute(QStringLiteral("INSERT INTO BILLING.tbBillAdjustInfo (IDNum, RevenueID, ItemID, Amount, Quantity, Refnum)"
                                        " VALUES ('2611003', 'PH', '10001', -50, -2, ?)"),
                         {s1}); // a note, not a line
    billLine("2611003", "OX", "93590", 1, kNow.addSecs(-60), s2);
    // This line and the next share slip and time with the OX charge above, so only the station or
    // the admission can keep them out of the list.
    billLine("2611003", "PA", "4101", 1, kNow.addSecs(-60), s2, "D", "PED"); // another station
    billLine("2611004", "NS", "30102", 1, kNow.addSecs(-60), s2);             // another admission

    // The admission number is sent with a trailing space and must still match the stored one.
    db::Recordset r = conn().call(QStringLiteral("STATION..List_All_NURCharges"), {QStringLiteral("100252"), QStringLiteral("2611003 "),
                                                                                   QStringLiteral("NIC")});
    EXPECT_EQ(r.columns(), (QStringList{"Dept.", "Item. #", "Item Description", "QTY", "Amount", "ChargeSlip #", "Charge Date",
                                        "Posted By", "LocationID"}));
    // Billing and stock lines come back merged in time order: the two charges, their two
    // reversals, then the later OX charge. The columns checked below follow this same row order.
    EXPECT_EQ(column(r, 0), (QStringList{"NS", "PH", "NS", "PH", "OX"}));
    EXPECT_EQ(column(r, 1), (QStringList{"30101", "10001", "30101", "10001", "93590"}));
    EXPECT_EQ(column(r, 3), (QStringList{"1", "2", "-1", "-2", "1"}));
    EXPECT_EQ(column(r, 5), (QStringList{s1, s1, s1, s1, s2}));
    // Stock lines show their location; billing lines were stored with a blank one.
    EXPECT_EQ(column(r, 8), (QStringList{"", "93", "", "93", ""}));
    // A fully cancelled item adds up to zero.
    double net = 0;
    // Rewinds before walking the rows. For item 10001 the sum is 2 x 10 and -2 x 10.
    for (r.setPosition(0); !r.eof(); r.moveNext())
        if (r.text(QStringLiteral("Item. #")) == QLatin1String("10001"))
            net += r.number(QStringLiteral("Amount"));
    EXPECT_EQ(net, 0);
    // Row 1 is the stock issue. stockLine stores no description and only a user code, so the item
    // name and the poster's name must both have been looked up.
    r.setPosition(1);
    EXPECT_EQ(r.text(QStringLiteral("Item Description")), QStringLiteral("AMPICILLIN 250MG VIAL"));
    EXPECT_EQ(r.number(QStringLiteral("QTY")), 2);
    EXPECT_EQ(r.text(QStringLiteral("Posted By")), QStringLiteral("REYES, MARIA LOURDES"));
    EXPECT_EQ(r.dateTime(QStringLiteral("Charge Date")), kNow.addSecs(-7200));

    EXPECT_TRUE(conn().call(QStringLiteral("STATION..List_All_NURCharges"), {QString(), QStringLiteral("2611005"), QStringLiteral("NIC")})
                    .isEmpty());
}

TEST_F(ChargesProcedures, PostedTodayMeansAChargeOfTodayThatStillStands)
{
    conn().nativeExecute(QStringLiteral("DELETE FROM BILLING.tbBillDailyBill"));
    conn().nativeExecute(QStringLiteral("DELETE FROM INVENTORY.tbInvStockcard"));
    const QString a = QStringLiteral("C900") + kN, b = QStringLiteral("C901") + kN, c = QStringLiteral("C902") + kN;
    billLine("2611003", "NS", "30101", 1, kNow.addDays(-1), a); // yesterday
    billLine("2611003", "NS", "30102", 1, kNow.addSecs(-600), a);
    // A charge and its reversal under one slip add up to 1 - 1 = 0, so the item no longer counts
    // as posted although both lines are of today.
    billLine("2611003", "NS", "30103", 1, kNow.addSecs(-900), b);
    billLine("2611003", "NS", "30103", -1, kNow.addSecs(-300), b, "C"); // cancelled
    stockLine("2611003", "10001", "93", 2, kNow.addSecs(-500), c);
    stockLine("2611003", "20001", "41", 1, kNow.addSecs(-500), c);
    stockLine("2611003", "20001", "41", -1, kNow.addSecs(-200), c, "D");
    // Item 4101 has no billing or stock line here, so its true answer below can come only from
    // this request, processed today.
    conn().nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseCommunicationFile (Requestnum, IDNum, ItemID, RevenueID, RecordStatus,"
                                        " ProcessDate) VALUES ('77', '2611003', '4101', 'PA', 'X', ?)"),
                         {at(kNow.addSecs(-100))});

    // The department has to match as well as the item: 30102 is posted under NS but not OX, and
    // 10001 under PH but not CS.
    const struct {
        const char *item, *dept;
        bool posted;
    } rows[] = {
        {"30101", "NS", false}, {"30102", "NS", true}, {"30102", "OX", false}, {"30103", "NS", false},
        {"10001", "PH", true},  {"10001", "CS", false}, {"20001", "CS", false}, {"4101", "PA", true},
    };
    for (const auto& r : rows)
        EXPECT_EQ(postedToday("2611003", r.item, r.dept), r.posted) << r.item << " " << r.dept;
    EXPECT_FALSE(postedToday("2611004", "30102", "NS"));

    // The admission has a leading space this time. ProcessDate is the time of the charge,
    // 10:21:55, not the time of asking.
    db::Recordset r = conn().call(QStringLiteral("STATION..Nurse_CheckExam_Posted"), {QStringLiteral(" 2611003"), QStringLiteral("10001"),
                                                                                     QStringLiteral("PH")});
    EXPECT_EQ(r.dateTime(QStringLiteral("ProcessDate")), kNow.addSecs(-500));
}

TEST_F(ChargesProcedures, RatesClassesAndCodes)
{
    auto first = [&](const char* proc, QVariantList args, const char* col) {
        db::Recordset r = conn().call(QString::fromLatin1(proc), args);
        return r.isEmpty() ? QStringLiteral("<none>") : r.text(QString::fromLatin1(col));
    };
    EXPECT_EQ(first("STATION..sp_Get_ARCodes", {"PH", "NIC", "1"}, "ARCode"), QStringLiteral("4110-01"));
    // The department is sent with a trailing space and still matches. The next check changes the
    // third argument from 2 to 1 and finds no code, so that argument takes part in the match.
    EXPECT_EQ(first("STATION..sp_Get_ARCodes", {"CS ", "ICU", "2"}, "ARCode"), QStringLiteral("4120-12"));
    EXPECT_EQ(first("STATION..sp_Get_ARCodes", {"CS", "ICU", "1"}, "ARCode"), QStringLiteral("<none>"));
    EXPECT_EQ(first("STATION..sp_Nurse_Get_RoomClassification", {"NIC-05"}, "RoomClassID"), QStringLiteral("B"));
    EXPECT_EQ(first("STATION..sp_Nurse_Get_RoomClassification", {"ER/OPD"}, "RoomClassID"), QStringLiteral("<none>"));
    EXPECT_EQ(first("STATION..sp_Nurse_Get_Doctors_Rate", {"D002", "C"}, "Amount"), QStringLiteral("1120"));
    EXPECT_EQ(first("STATION..sp_Nurse_Get_Doctors_Rate", {"D001", "C"}, "Amount"), QStringLiteral("<none>"));
    EXPECT_EQ(first("PATIENT_DATA..sp_Get_OPD_Classification", {"2611020B"}, "RateType"), QStringLiteral("A"));
    EXPECT_EQ(first("PATIENT_DATA..sp_Get_OPD_Classification", {"2611001"}, "RateType"), QStringLiteral("<none>"));

    // The two tables get different values, 9 and 1, so each answer below shows which one was read.
    conn().nativeExecute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET isSpecial = 9 WHERE IDNum = '2611002'"));
    conn().nativeExecute(QStringLiteral("UPDATE PATIENT_DATA.tbOutPatient SET isSpecial = 1 WHERE IDnum = '2611020B'"));
    EXPECT_EQ(first("STATION..sp_Nurse_Get_PatientType", {"2611001", "I"}, "isSpecial"), QStringLiteral("0"));
    EXPECT_EQ(first("STATION..sp_Nurse_Get_PatientType", {"2611002", "I"}, "isSpecial"), QStringLiteral("9"));
    // A visit is read from the out-patient visits whatever type is sent.
    EXPECT_EQ(first("STATION..sp_Nurse_Get_PatientType", {"2611020B", "I"}, "isSpecial"), QStringLiteral("1"));
    EXPECT_EQ(first("STATION..sp_Nurse_Get_PatientType", {"9999999", "I"}, "isSpecial"), QStringLiteral("<none>"));
}

TEST_F(ChargesProcedures, PipeInOpensOnceAndCloses)
{
    // Queries again on each call, so it shows the state after the latest tank() call. Only rows
    // with Status 1 are seen.
    auto open = [&] {
        return conn().native(QStringLiteral("SELECT openingtime, openedby, HospNum, ItemID FROM STATION.tbOpenClosetank"
                                            " WHERE IDNum = '2611003' AND Status = 1"));
    };
    // Flag "0" opens and "1" closes. The calls below build on one another, so their order matters.
    auto tank = [&](const QString& start, const char* flag) {
        conn().call(QStringLiteral("Station..sp_OpenCloseTank"),
                    {QStringLiteral("NIC"), QStringLiteral("100252"), QStringLiteral("2611003 "), QStringLiteral("93595"), start,
                     QStringLiteral("N02"), QString::fromLatin1(flag)});
    };
    tank(QStringLiteral("11/20/2026 8:30:00 AM"), "0");
    db::Recordset r = open();
    ASSERT_EQ(r.recordCount(), 1);
    EXPECT_EQ(r.dateTime(QStringLiteral("openingtime")), QDateTime(kNow.date(), QTime(8, 30)));
    EXPECT_EQ(r.text(QStringLiteral("openedby")), QStringLiteral("N02"));
    tank(QStringLiteral("11/20/2026 9:00:00 AM"), "0"); // already open: nothing changes
    EXPECT_EQ(open().recordCount(), 1);
    EXPECT_EQ(open().dateTime(QStringLiteral("openingtime")), QDateTime(kNow.date(), QTime(8, 30)));
    tank(QStringLiteral("11/20/2026 8:30:00 AM"), "1");
    EXPECT_TRUE(open().isEmpty());
    // Reads without the Status filter, since open() no longer finds the closed row. The closing
    // time is the server's, not the 8:30 start sent with the call.
    db::Recordset closed = conn().native(QStringLiteral("SELECT closingtime FROM STATION.tbOpenClosetank WHERE IDNum = '2611003'"));
    EXPECT_EQ(closed.dateTime(QStringLiteral("closingtime")), kNow);
    // A start that does not read as a date opens at the server's time.
    tank(QStringLiteral("whenever"), "0");
    // Relies on the close above: with the 8:30 tank still open, this call would have changed
    // nothing and 8:30 would be read here.
    EXPECT_EQ(open().dateTime(QStringLiteral("openingtime")), kNow);
}

} // namespace
