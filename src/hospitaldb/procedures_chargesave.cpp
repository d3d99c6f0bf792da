// Saving and cancelling charges: service lines on the bill and their
// reversals, the charge-slip print staging, oxygen records, the supervisor
// log, un-used package items, bill adjustment notes; the admission packages
// and their items; the bill by transaction and the utilised CDF of billing.
// None of them begins or commits a transaction: a save runs them inside its
// own.

#include "hospitaldb/procedures.h"
#include "hospitaldb/procedures_chargesave.h"
#include "platform/db/dialect.h"

namespace hospitaldb {

namespace {

QString now() { return db::ServerClock::nowText(); }

// A visit (out-patient) number ends in "B".
bool isVisit(const QString& idNum) { return idNum.trimmed().endsWith(QLatin1Char('B'), Qt::CaseInsensitive); }

QString billTable(const QString& idNum)
{
    return isVisit(idNum) ? QStringLiteral("BILLING.tbBillOPDailyOut") : QStringLiteral("BILLING.tbBillDailyBill");
}

// A date sent as text, or the server's time when it does not read as one.
QString sentDateOrNow(const QString& text)
{
    const QDateTime d = db::parseDateText(text);
    return d.isValid() ? storedDateTime(d) : now();
}

void stagePrintLine(db::Connection& c, const QVariantList& v)
{
    c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbNURChargePrint (ItemID, Amount, Quantity, RevenueID, Description,"
                                   " ChargeSlip, StagedDate) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    QVariantList(v) << now());
}

// STATION..sp_NUR_SaveChargePrint 'item','amount','qty','dept','description'
// One line of the slip being printed, after those staged since the buffer
// was last emptied; it carries no slip.
db::Recordset saveChargePrint(db::Connection& c, const QVariantList& a)
{
    stagePrintLine(c, {rawArg(a, 0), numberArg(a, 1), rawArg(a, 2), rawArg(a, 3), rawArg(a, 4).left(35), QString()});
    return {};
}

// STATION..Nurse_AppendCharging, 19 values: one posted service line, on the
// in-patient or out-patient bill by the admission number; its line is also
// staged for the slip.
db::Recordset appendCharging(db::Connection& c, const QVariantList& a)
{
    const QString adm = arg(a, 1), dept = arg(a, 6), slip = arg(a, 15);
    // One statement for each bill, written once.
    auto insert = [](const QString& table) {
        return QStringLiteral("INSERT INTO %1 (HospNum, IDNum, ItemID, Amount, Quantity, TransDate, RevenueID, RecordStatus,"
                              " UserID, Description, PatientType, TransType, DrCr, RoomID, StationID, Refnum, ARCode,"
                              " PackageID, LocationID, hemorequest, LGRP)"
                              " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'D', ?, ?, ?, ?, ?, ?, '', 0, '')")
            .arg(table);
    };
    static const QString inPatients = insert(billTable(QString()));
    static const QString visits = insert(billTable(QStringLiteral("B")));
    c.nativeExecute(isVisit(adm) ? visits : inPatients,
                    {arg(a, 0), adm, arg(a, 2), numberArg(a, 3), numberArg(a, 4), sentDateOrNow(arg(a, 5)), dept,
                     arg(a, 7), arg(a, 8), rawArg(a, 9), isVisit(adm) ? QStringLiteral("O") : QStringLiteral("I"),
                     dept.compare(QLatin1String("MD"), Qt::CaseInsensitive) == 0 ? QStringLiteral("P") : QStringLiteral("D"),
                     arg(a, 12), stationOf(c, arg(a, 13)), slip, arg(a, 16), arg(a, 18)});
    stagePrintLine(c, {rawArg(a, 2), numberArg(a, 3), rawArg(a, 4), rawArg(a, 6), rawArg(a, 9).left(35), slip});
    return {};
}

// STATION..sp_Save_Oxygen_Monitoring 'adm','document','item',initial,last,'qty','amount',tank,'user','station'
// The readings become the latest of that item and tank.
db::Recordset saveOxygenMonitoring(db::Connection& c, const QVariantList& a)
{
    c.nativeExecute(QStringLiteral("INSERT INTO INVENTORY.tbCSROxygen (ItemID, TankNum, TransDate, InitialR, LastR, IDNum, RefNum,"
                                   " Quantity, Amount, UserID, StationID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {arg(a, 2), arg(a, 7).isEmpty() ? QVariant() : QVariant(arg(a, 7)), now(), numberArg(a, 3),
                     numberArg(a, 4), arg(a, 0), arg(a, 1), arg(a, 5), arg(a, 6), arg(a, 8), stationOf(c, arg(a, 9))});
    return {};
}

// STATION..sp_Save_Supervisor_Transaction 'adm','dept','item','supervisor','slip','reason',list,unit,'user'
db::Recordset saveSupervisorTransaction(db::Connection& c, const QVariantList& a)
{
    c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseSupervisorLog (IDNum, RevenueID, ItemID, SupervisorID, ChargeSlip,"
                                   " Reason, ListPrice, UnitPrice, UserID, LogDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {arg(a, 0), arg(a, 1), arg(a, 2), arg(a, 3), arg(a, 4), rawArg(a, 5), numberArg(a, 6), numberArg(a, 7),
                     arg(a, 8), now()});
    return {};
}

// STATION..sp_Save_PackageItems_Unused 'adm','package','item','revenue','qty','amount','location','user','slip'
// A row without package and item, or one already stored for the same slip,
// package and item, is left out.
db::Recordset savePackageItemsUnused(db::Connection& c, const QVariantList& a)
{
    if (arg(a, 1).isEmpty() && arg(a, 2).isEmpty())
        return {};
    c.nativeExecute(QStringLiteral("INSERT OR IGNORE INTO STATION.tbNursePackageUnused (IDNum, PackageID, ItemID, RevenueID,"
                                   " Quantity, Amount, LocationID, UserID, ChargeSlip, SavedDate)"
                                   " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {arg(a, 0), arg(a, 1), arg(a, 2), arg(a, 3), arg(a, 4), arg(a, 5), arg(a, 6), arg(a, 7), arg(a, 8), now()});
    return {};
}

// STATION..sp_NUR_ReprintChargeSlip 'slip'
// The staging buffer is emptied and filled with every line the slip posted:
// stock-card issues and bill lines, in posting order.
db::Recordset reprintChargeSlip(db::Connection& c, const QVariantList& a)
{
    const QString slip = arg(a, 0);
    db::Transaction t(c, db::Transaction::JoinCaller);
    c.nativeExecute(QStringLiteral("DELETE FROM STATION.tbNURChargePrint"));
    if (!slip.isEmpty()) {
        c.nativeExecute(
            QStringLiteral(
                "INSERT INTO STATION.tbNURChargePrint (ItemID, Amount, Quantity, RevenueID, Description, ChargeSlip, StagedDate)"
                " SELECT ItemID, Amount, Quantity, RevenueID, Description, ?, ? FROM ("
                " SELECT s.ItemId AS ItemID, s.Amount, s.Quantity,"
                "  IFNULL((SELECT r.RevenueID FROM BUILD_FILE.tbCoRevenueCode r WHERE r.LocationID = s.LocationID"
                "   ORDER BY r.RevenueID LIMIT 1), s.StockType) AS RevenueID,"
                "  substr(IFNULL(d.DrugName, s.ItemId), 1, 35) AS Description, s.TransDate AS t, 0 AS src, s.SequenceNumber AS k"
                "  FROM INVENTORY.tbInvStockcard s LEFT JOIN INVENTORY.tbInvDrug d ON d.DrugCode = s.ItemId"
                "  WHERE s.RefNum = ? AND s.Quantity > 0 AND IFNULL(s.LineKind, '') = ''"
                " UNION ALL SELECT ItemID, Amount, Quantity, RevenueID, substr(Description, 1, 35), TransDate, 1, \"LineNo\""
                "  FROM BILLING.tbBillDailyBill WHERE Refnum = ? AND TransType = 'D'"
                " UNION ALL SELECT ItemID, Amount, Quantity, RevenueID, substr(Description, 1, 35), TransDate, 2, \"LineNo\""
                "  FROM BILLING.tbBillOPDailyOut WHERE Refnum = ? AND TransType = 'D'"
                ") ORDER BY t, src, k"),
            {slip, now(), slip, slip, slip});
    }
    t.commit();
    return {};
}

// STATION..sp_VerifyNUR_Charges 'adm','item','slip','dept'
// What is still posted of one listed line: the stock-card lines of the
// department's location (issue and cancellations) for an inventory
// department, the bill lines (posting and reversals) otherwise.  No row when
// nothing was ever posted.
db::Recordset verifyCharges(db::Connection& c, const QVariantList& a)
{
    const QString adm = arg(a, 0), item = arg(a, 1), slip = arg(a, 2), dept = arg(a, 3);
    const db::Recordset loc = c.native(
        QStringLiteral("SELECT LocationID FROM BUILD_FILE.tbCoRevenueCode WHERE RevenueID = ? AND IFNULL(LocationID, '') <> ''"),
        {dept});
    if (!loc.isEmpty())
        return c.native(QStringLiteral("SELECT Amount FROM (SELECT SUM(Amount) AS Amount, COUNT(*) AS n FROM INVENTORY.tbInvStockcard"
                                       " WHERE IDNum = ? AND ItemId = ? AND RefNum = ? AND LocationID = ?"
                                       " AND IFNULL(LineKind, '') IN ('', 'D')) WHERE n > 0"),
                        {adm, item, slip, loc.text(QStringLiteral("LocationID")).trimmed()});
    return c.native(QStringLiteral("SELECT Amount FROM (SELECT SUM(Amount) AS Amount, COUNT(*) AS n FROM %1"
                                   " WHERE IDNum = ? AND ItemID = ? AND Refnum = ? AND RevenueID = ?) WHERE n > 0")
                        .arg(billTable(adm)),
                    {adm, item, slip, dept});
}

// STATION..Nurse_UpdateCharging, 15 values: cancels one posted service line
// with a reversing line of what still stands of it, dated with the date
// sent (the server's time when it does not read as one).  The line is found
// by admission, item, slip and department; the date sent is not matched.  A
// line that was never posted is an error.
db::Recordset updateCharging(db::Connection& c, const QVariantList& a)
{
    const QString adm = arg(a, 1), item = arg(a, 2), dept = arg(a, 6), slip = arg(a, 11);
    const QString table = billTable(adm);
    const db::Recordset posted = c.native(
        QStringLiteral("SELECT HospNum, Description, DrCr, StationID, LGRP, PackageID,"
                       " (SELECT SUM(x.Amount) FROM %1 x WHERE x.IDNum = b.IDNum AND x.ItemID = b.ItemID AND x.Refnum = b.Refnum"
                       "   AND x.RevenueID = b.RevenueID) AS NetAmount,"
                       " (SELECT SUM(x.Quantity) FROM %1 x WHERE x.IDNum = b.IDNum AND x.ItemID = b.ItemID AND x.Refnum = b.Refnum"
                       "   AND x.RevenueID = b.RevenueID) AS NetQuantity"
                       " FROM %1 b WHERE b.IDNum = ? AND b.ItemID = ? AND b.Refnum = ? AND b.RevenueID = ? AND b.TransType = 'D'"
                       " ORDER BY b.\"LineNo\" LIMIT 1")
            .arg(table),
        {adm, item, slip, dept});
    if (posted.isEmpty())
        throw db::Error(QStringLiteral("No posted charge %1 of slip %2 was found for admission %3.").arg(item, slip, adm));
    c.nativeExecute(QStringLiteral("INSERT INTO %1 (HospNum, IDNum, ItemID, Description, Amount, Quantity, TransDate, RevenueID,"
                                   " RecordStatus, UserID, PatientType, TransType, DrCr, RoomID, StationID, Refnum, ARCode,"
                                   " SupervisorID, Remarks, PackageID, LocationID, hemorequest, LGRP)"
                                   " VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'X', ?, ?, 'C', ?, ?, ?, ?, ?, ?, ?, ?, '', 0, ?)")
                        .arg(table),
                    {posted.text(QStringLiteral("HospNum")), adm, item, posted.text(QStringLiteral("Description")),
                     -posted.number(QStringLiteral("NetAmount")), -posted.number(QStringLiteral("NetQuantity")), sentDateOrNow(arg(a, 5)), dept,
                     arg(a, 7), isVisit(adm) ? QStringLiteral("O") : QStringLiteral("I"), posted.text(QStringLiteral("DrCr")),
                     arg(a, 10), posted.text(QStringLiteral("StationID")), slip, arg(a, 12), arg(a, 13), arg(a, 14),
                     posted.text(QStringLiteral("PackageID")), posted.text(QStringLiteral("LGRP"))});
    return {};
}

// Station..sp_Nurse_Append_tbBillAdjustInfo 'adm','dept','item',amount,'supervisor',qty,'reference','note'
db::Recordset appendBillAdjustInfo(db::Connection& c, const QVariantList& a)
{
    c.nativeExecute(QStringLiteral("INSERT INTO BILLING.tbBillAdjustInfo (IDNum, RevenueID, ItemID, Amount, SupervisorID, Quantity,"
                                   " Refnum, Remarks, AdjustDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {arg(a, 0), arg(a, 1), arg(a, 2), numberArg(a, 3), arg(a, 4), numberArg(a, 5), arg(a, 6), rawArg(a, 7),
                     now()});
    return {};
}

// STATION..sp_Get_AdmPackages group
// The group's active packages: Code, Description, Gross (the items' amounts).
db::Recordset admPackages(db::Connection& c, const QVariantList& a)
{
    return c.native(QStringLiteral("SELECT p.PackageID AS Code, p.Package AS Description,"
                                   " (SELECT IFNULL(SUM(i.Amount), 0) FROM BUILD_FILE.tbCoADmPackageItems i"
                                   "   WHERE i.PackageID = p.PackageID) AS Gross"
                                   " FROM BUILD_FILE.tbCoADmPackage p WHERE p.PackageGroup = ? AND IFNULL(p.Status, 'A') = 'A'"
                                   " ORDER BY p.PackageID"),
                    {static_cast<qint64>(numberArg(a, 0))});
}

// STATION..sp_Get_ADMPackage_Items 'package',group
// Mark (never read), Code, Revenue, Description, Qty, Amt, Location, Status.
db::Recordset admPackageItems(db::Connection& c, const QVariantList& a)
{
    return c.native(QStringLiteral("SELECT '' AS Mark, ItemID AS Code, RevenueID AS Revenue, Description, Quantity AS Qty,"
                                   " Amount AS Amt, IFNULL(LocationID, '') AS Location, IFNULL(Status, '') AS Status"
                                   " FROM BUILD_FILE.tbCoADmPackageItems WHERE PackageID = ? ORDER BY SortOrder, ItemID"),
                    {arg(a, 0)});
}

// billing..sp_billing_search_for_patient_transactions_Kidney 'adm',''
// billing..sp_billing_search_for_patient_transactions_Kidney_Consolidated '','visit'
db::Recordset patientTransactions(db::Connection& c, const QVariantList& a)
{
    const NativeStatement st = billTransactionsStatement(arg(a, 0).isEmpty() ? arg(a, 1) : arg(a, 0));
    return c.native(st.sql, st.params);
}

// Billing..sp_Pars_Get_UtilizedCDF 'hospital #'
// Always one row: the CDF the patient has already used outside the bill.
db::Recordset utilizedCdf(db::Connection& c, const QVariantList& a)
{
    return c.native(QStringLiteral("SELECT IFNULL(SUM(Utilized), 0) AS Amount FROM BILLING.tbParsCDFTransaction WHERE hospnum = ?"),
                    {arg(a, 0)});
}

} // namespace

NativeStatement billTransactionsStatement(const QString& idNum)
{
    // One statement for each bill, written once.
    auto transactions = [](const QString& bill) {
        return QStringLiteral(
                 "SELECT RevenueID, Amount, IFNULL(LocationID, '') AS LocationID, IFNULL(hemorequest, 0) AS hemorequest,"
                 " IFNULL(ItemID, '') AS ItemID, IFNULL(DrCr, '') AS DrCr, IFNULL(LGRP, '') AS LGRP FROM %1 WHERE IDNum = ?"
                 " UNION ALL"
                 " SELECT CASE WHEN IFNULL(l.InventoryType, '') = 'C' THEN 'CS' ELSE 'PH' END, s.Amount, IFNULL(s.LocationID, ''),"
                 " 0, IFNULL(s.ItemId, ''), 'D', '' FROM INVENTORY.tbInvStockcard s"
                 " LEFT JOIN INVENTORY.tbInvLocation l ON l.LocationID = s.LocationID WHERE s.IDNum = ?")
            .arg(bill);
    };
    static const QString inPatients = transactions(billTable(QString()));
    static const QString visits = transactions(billTable(QStringLiteral("B")));
    NativeStatement st;
    st.sql = isVisit(idNum) ? visits : inPatients;
    st.params << idNum.trimmed() << idNum.trimmed();
    return st;
}

void registerChargeSaveProcedures()
{
    using db::Connection;
    Connection::registerProcedure(QStringLiteral("STATION..sp_NUR_SaveChargePrint"), saveChargePrint);
    Connection::registerProcedure(QStringLiteral("STATION..Nurse_AppendCharging"), appendCharging);
    Connection::registerProcedure(QStringLiteral("STATION..sp_Save_Oxygen_Monitoring"), saveOxygenMonitoring);
    Connection::registerProcedure(QStringLiteral("STATION..sp_Save_Supervisor_Transaction"), saveSupervisorTransaction);
    Connection::registerProcedure(QStringLiteral("STATION..sp_Save_PackageItems_Unused"), savePackageItemsUnused);
    Connection::registerProcedure(QStringLiteral("STATION..sp_NUR_ReprintChargeSlip"), reprintChargeSlip);
    Connection::registerProcedure(QStringLiteral("STATION..sp_VerifyNUR_Charges"), verifyCharges);
    Connection::registerProcedure(QStringLiteral("STATION..Nurse_UpdateCharging"), updateCharging);
    Connection::registerProcedure(QStringLiteral("Station..sp_Nurse_Append_tbBillAdjustInfo"), appendBillAdjustInfo);
    Connection::registerProcedure(QStringLiteral("STATION..sp_Get_AdmPackages"), admPackages);
    Connection::registerProcedure(QStringLiteral("STATION..sp_Get_ADMPackage_Items"), admPackageItems);
    Connection::registerProcedure(QStringLiteral("billing..sp_billing_search_for_patient_transactions_Kidney"), patientTransactions);
    Connection::registerProcedure(QStringLiteral("billing..sp_billing_search_for_patient_transactions_Kidney_Consolidated"),
                                  patientTransactions);
    Connection::registerProcedure(QStringLiteral("Billing..sp_Pars_Get_UtilizedCDF"), utilizedCdf);
}

} // namespace hospitaldb
