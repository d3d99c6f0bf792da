// Charge posting: the station's charging departments, the list of an
// admission's posted charges, AR codes, rate classes and doctors' rates, the
// posted-today question and the pipe-in oxygen switch.

#include "hospitaldb/procedures.h"
#include "hospitaldb/procedures_charges.h"
#include "platform/db/dialect.h"

namespace hospitaldb {

namespace {

QString stamp(const QDateTime& d) { return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// A visit (out-patient) number ends in "B".
bool isVisit(const QString& idNum) { return idNum.trimmed().endsWith(QLatin1Char('B'), Qt::CaseInsensitive); }

// STATION..sp_NUR_ChargingCodes
// The station's charging departments in display order, at most 16 (the
// charge window has 16 department labels); departments offered by the
// clinical assessment only are left out.
db::Recordset chargingCodes(db::Connection& c, const QVariantList&)
{
    return c.native(QStringLiteral("SELECT RevenueID, ItemName FROM STATION.tbNurseChargingCode WHERE StationID = 'NIC'"
                                   " AND IFNULL(AssessOnly, 0) = 0 ORDER BY SortOrder, RevenueID LIMIT 16"));
}

// STATION..List_All_NURCharges 'hospital #','admission #','station'
// Every line the station posted to the admission: the bill's service lines
// and the stock card's issues, with their reversals (negative quantity and
// amount, under the slip they reverse), so that a cancelled charge adds up
// to zero.  Bill-adjustment notes are not lines.
db::Recordset listCharges(db::Connection& c, const QVariantList& a)
{
    const NativeStatement st = chargeListStatement(arg(a, 1), stationOf(c, arg(a, 2)));
    return c.native(st.sql, st.params);
}

// STATION..sp_Get_ARCodes 'department','area','kind'
db::Recordset arCodes(db::Connection& c, const QVariantList& a)
{
    return c.native(QStringLiteral("SELECT IFNULL(ARCode, '') AS ARCode FROM STATION.tbNurseARCode"
                                   " WHERE RevenueID = ? AND Area = ? AND Kind = ?"),
                    {arg(a, 0), arg(a, 1), arg(a, 2)});
}

// STATION..sp_Nurse_Get_RoomClassification 'room'
// No row for an unknown room or one without a class.
db::Recordset roomClassification(db::Connection& c, const QVariantList& a)
{
    return c.native(QStringLiteral("SELECT RoomClassID FROM BUILD_FILE.tbCoRoom WHERE RoomID = ? AND RoomClassID IS NOT NULL"),
                    {arg(a, 0)});
}

// STATION..sp_Nurse_Get_PatientType 'admission #','I|O'
// isSpecial of the admission or visit (decided by the number, not by the
// type sent); one row for any known admission.
db::Recordset patientType(db::Connection& c, const QVariantList& a)
{
    const QString adm = arg(a, 0);
    if (isVisit(adm))
        return c.native(QStringLiteral("SELECT isSpecial FROM PATIENT_DATA.tbOutPatient WHERE IDnum = ?"), {adm});
    return c.native(QStringLiteral("SELECT isSpecial FROM PATIENT_DATA.tbPatient WHERE IDNum = ?"), {adm});
}

// The day's bounds as the engine stores date-times.
QString dayStart(QDate d) { return QString::asprintf("%04d-%02d-%02d 00:00:00", d.year(), d.month(), d.day()); }

// The statement of Nurse_CheckExam_Posted on the daily bill of `bill`: the
// admission, item, department and the day's bounds are bound once each
// (?1 to ?5) and stand wherever the three parts name them.
QString postedTodaySql(const char* bill)
{
    return QStringLiteral(
               "SELECT ProcessDate FROM (SELECT MAX(t) AS ProcessDate FROM ("
               " SELECT ProcessDate AS t FROM STATION.tbNurseCommunicationFile"
               "  WHERE IDNum = ?1 AND ItemID = ?2 AND RevenueID = ?3 AND RecordStatus = 'X'"
               "  AND ProcessDate >= ?4 AND ProcessDate < ?5"
               " UNION ALL"
               " SELECT b.TransDate FROM %1 b"
               "  WHERE b.IDNum = ?1 AND b.ItemID = ?2 AND b.RevenueID = ?3 AND b.TransType = 'D'"
               "  AND b.TransDate >= ?4 AND b.TransDate < ?5"
               "  AND (SELECT SUM(x.Quantity) FROM %1 x WHERE x.IDNum = b.IDNum AND x.ItemID = b.ItemID"
               "       AND x.RevenueID = b.RevenueID AND IFNULL(x.Refnum, '') = IFNULL(b.Refnum, '')) > 0"
               " UNION ALL"
               " SELECT s.TransDate FROM INVENTORY.tbInvStockcard s"
               "  JOIN BUILD_FILE.tbCoRevenueCode r ON r.RevenueID = ?3 AND r.LocationID = s.LocationID"
               "  WHERE s.IDNum = ?1 AND s.ItemId = ?2 AND s.Quantity > 0 AND IFNULL(s.LineKind, '') = ''"
               "  AND s.TransDate >= ?4 AND s.TransDate < ?5"
               "  AND (SELECT SUM(x.Quantity) FROM INVENTORY.tbInvStockcard x WHERE x.IDNum = s.IDNum"
               "       AND x.ItemId = s.ItemId AND x.LocationID = s.LocationID"
               "       AND IFNULL(x.RefNum, '') = IFNULL(s.RefNum, '') AND IFNULL(x.LineKind, '') IN ('', 'D')) > 0"
               ")) WHERE ProcessDate IS NOT NULL")
        .arg(QLatin1String(bill));
}

// STATION..Nurse_CheckExam_Posted 'admission #','item code','department'
// One row when, today, the request of that item went to the department and
// was processed, or the item was charged to the admission and that charge
// still stands (a service bill line, or a stock-card line of the
// department's location whose slip still issues some of it).  ProcessDate
// is the latest such time.
db::Recordset checkPostedToday(db::Connection& c, const QVariantList& a)
{
    // Written once: the item is checked on every Enter of an item code.
    static const QString onAdmission = postedTodaySql("BILLING.tbBillDailyBill");
    static const QString onVisit = postedTodaySql("BILLING.tbBillOPDailyOut");
    // Today's bounds, written again only when the day changes.
    thread_local QDate day;
    thread_local QString from, to;
    const QDate today = db::ServerClock::now().date();
    if (today != day) {
        from = dayStart(today);
        to = dayStart(today.addDays(1));
        day = today;
    }
    const QString adm = arg(a, 0), code = arg(a, 1), dept = arg(a, 2);
    return c.native(isVisit(adm) ? onVisit : onAdmission, {adm, code, dept, from, to});
}

// STATION..sp_Nurse_Get_Doctors_Rate 'doctor','rate class'
db::Recordset doctorsRate(db::Connection& c, const QVariantList& a)
{
    return c.native(QStringLiteral("SELECT Amount FROM BUILD_FILE.tbCoDoctorRate WHERE DoctorID = ? AND RateClass = ?"
                                   " AND Amount IS NOT NULL"),
                    {arg(a, 0), arg(a, 1)});
}

// PATIENT_DATA..sp_Get_OPD_Classification 'visit #'
db::Recordset opdClassification(db::Connection& c, const QVariantList& a)
{
    return c.native(QStringLiteral("SELECT RateType FROM PATIENT_DATA.tbOutPatient WHERE IDnum = ? AND RateType IS NOT NULL"),
                    {arg(a, 0)});
}

// Station..sp_OpenCloseTank 'station','hospital #','admission #','item','start','user','flag'
// Flag "0" opens the admission's pipe line (nothing changes while one is
// open); any other flag closes the open one.
db::Recordset openCloseTank(db::Connection& c, const QVariantList& a)
{
    const QString adm = arg(a, 2);
    const QString now = stamp(db::ServerClock::now());
    if (arg(a, 6) == QLatin1String("0")) {
        if (!c.native(QStringLiteral("SELECT 1 FROM STATION.tbOpenClosetank WHERE IDNum = ? AND Status = 1"), {adm}).isEmpty())
            return {};
        const QDateTime start = db::parseDateText(arg(a, 4));
        c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbOpenClosetank (StationID, HospNum, IDNum, ItemID, Status,"
                                       " openingtime, openedby) VALUES (?, ?, ?, ?, 1, ?, ?)"),
                        {stationOf(c, arg(a, 0)), arg(a, 1), adm, arg(a, 3), start.isValid() ? stamp(start) : now, arg(a, 5)});
    } else {
        c.nativeExecute(QStringLiteral("UPDATE STATION.tbOpenClosetank SET Status = 0, closingtime = ? WHERE IDNum = ? AND Status = 1"),
                        {now, adm});
    }
    return {};
}

} // namespace

NativeStatement chargeListStatement(const QString& idNum, const QString& station)
{
    // One statement for each bill, written once: every read of the list
    // hands the connection the same text, whose prepared statement it finds
    // at once.
    auto list = [](QLatin1String bill) {
        return QStringLiteral(
                 "SELECT \"Dept.\", \"Item. #\", \"Item Description\", QTY, Amount, \"ChargeSlip #\", \"Charge Date\","
                 " \"Posted By\", LocationID FROM ("
                 " SELECT b.RevenueID AS \"Dept.\", b.ItemID AS \"Item. #\", b.Description AS \"Item Description\","
                 "  b.Quantity AS QTY, b.Amount AS Amount, b.Refnum AS \"ChargeSlip #\", b.TransDate AS \"Charge Date\","
                 "  IFNULL(trim(u.Lastname) || ', ' || trim(u.FirstName), b.UserID) AS \"Posted By\", '' AS LocationID,"
                 "  0 AS src, b.\"LineNo\" AS k"
                 "  FROM %1 b LEFT JOIN STATION.tbNurseUser u ON u.EmployeeID = b.UserID"
                 "  WHERE b.IDNum = ? AND b.StationID = ? AND b.TransType IN ('D', 'C')"
                 " UNION ALL"
                 " SELECT IFNULL((SELECT r.RevenueID FROM BUILD_FILE.tbCoRevenueCode r WHERE r.LocationID = s.LocationID"
                 "   ORDER BY r.RevenueID LIMIT 1), s.StockType),"
                 "  s.ItemId, IFNULL(d.DrugName, s.ItemId), s.Quantity, s.Amount, s.RefNum, s.TransDate,"
                 "  IFNULL(trim(u.Lastname) || ', ' || trim(u.FirstName), s.UserID), s.LocationID, 1, s.SequenceNumber"
                 "  FROM INVENTORY.tbInvStockcard s LEFT JOIN INVENTORY.tbInvDrug d ON d.DrugCode = s.ItemId"
                 "  LEFT JOIN STATION.tbNurseUser u ON u.EmployeeID = s.UserID"
                 "  WHERE s.IDNum = ? AND s.StationID = ?"
                 "  AND ((s.Quantity > 0 AND IFNULL(s.LineKind, '') = '') OR s.LineKind = 'D')"
                 ") ORDER BY \"Charge Date\", \"ChargeSlip #\", src, k")
            .arg(bill);
    };
    static const QString inPatients = list(QLatin1String("BILLING.tbBillDailyBill"));
    static const QString visits = list(QLatin1String("BILLING.tbBillOPDailyOut"));
    NativeStatement st;
    st.sql = isVisit(idNum) ? visits : inPatients;
    st.params << idNum.trimmed() << station.trimmed() << idNum.trimmed() << station.trimmed();
    return st;
}

void registerChargesProcedures()
{
    using db::Connection;
    Connection::registerProcedure(QStringLiteral("STATION..sp_NUR_ChargingCodes"), chargingCodes);
    Connection::registerProcedure(QStringLiteral("STATION..List_All_NURCharges"), listCharges);
    Connection::registerProcedure(QStringLiteral("STATION..sp_Get_ARCodes"), arCodes);
    Connection::registerProcedure(QStringLiteral("STATION..sp_Nurse_Get_RoomClassification"), roomClassification);
    Connection::registerProcedure(QStringLiteral("STATION..sp_Nurse_Get_PatientType"), patientType);
    Connection::registerProcedure(QStringLiteral("STATION..Nurse_CheckExam_Posted"), checkPostedToday);
    Connection::registerProcedure(QStringLiteral("STATION..sp_Nurse_Get_Doctors_Rate"), doctorsRate);
    Connection::registerProcedure(QStringLiteral("PATIENT_DATA..sp_Get_OPD_Classification"), opdClassification);
    Connection::registerProcedure(QStringLiteral("Station..sp_OpenCloseTank"), openCloseTank);
}

} // namespace hospitaldb
