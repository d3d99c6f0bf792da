#include "components/drugs.h"
#include "components/frmListDrugs.h"
#include "core/format.h"
#include "core/globals.h"
#include "platform/db/dialect.h"

namespace components {

namespace {

// The largest character: every name that begins with some letters sorts
// below those letters followed by it, so a name prefix is an index range.
const QString kPrefixEnd = QString::fromUcs4(U"\U0010FFFF", 1);

} // namespace

namespace {
QString writeDrugSearchSql(bool withLocation)
{
    QString sql = QStringLiteral(
        "Select D.DrugCode, D.DrugName, IsNull(D.Description,'') As Description, IsNull(D.Status,0) As Status,"
        " IsNull(G.GenericName,'') As GenericName, IsNull(D.ClassificationCode,'') As ClassificationCode,"
        " IsNull(D.Classification,'') As Classification");
    if (withLocation)
        sql += QStringLiteral(
            ", IsNull(S.StockOnHand,0) As StockOnHand, IsNull(S.SellingPriceIn,0) As SellingPriceIn,"
            " IsNull(S.SellingPriceOut,0) As SellingPriceOut, IsNull(S.AverageCost,0) As AverageCost"
            " From INVENTORY..tbInvDrug D Inner Join INVENTORY..tbInvStock S On S.DrugCode = D.DrugCode And S.LocationID = ?"
            " Left Outer Join INVENTORY..tbInvGeneric G On G.GenericCode = D.GenericCode Where D.DrugCode = ?");
    else
        sql += QStringLiteral(
            ", IsNull(P.StockOnHand,0) As StockOnHand, IsNull(P.SellingPriceIn,0) As SellingPriceIn,"
            " IsNull(P.SellingPriceOut,0) As SellingPriceOut, IsNull(P.AverageCost,0) As AverageCost"
            " From INVENTORY..tbInvDrug D Left Outer Join INVENTORY..tbInvGeneric G On G.GenericCode = D.GenericCode"
            " Left Outer Join (Select S.DrugCode, Sum(S.StockOnHand) As StockOnHand, Max(S.SellingPriceIn) As SellingPriceIn,"
            " Max(S.SellingPriceOut) As SellingPriceOut, Max(S.AverageCost) As AverageCost"
            " From INVENTORY..tbInvStock S Inner Join INVENTORY..tbInvLocation L On L.LocationID = S.LocationID"
            " Where S.DrugCode = ? And IsNull(L.InventoryType,'') <> 'C' Group By S.DrugCode) P On P.DrugCode = D.DrugCode"
            " Where D.DrugCode = ?");
    return sql;
}
} // namespace

QString drugSearchSql(bool withLocation)
{
    // Written once each: an item is looked up on every Enter of its code, and
    // the same text is found again where the connection keeps its statement.
    static const QString inLocation = writeDrugSearchSql(true);
    static const QString anywhere = writeDrugSearchSql(false);
    return withLocation ? inLocation : anywhere;
}

QString drugListSql()
{
    // Driven by the names (the name index gives the range in name order),
    // each name then checked against the location's stock.
    return QStringLiteral(
        "Select D.DrugCode As Code, D.DrugName As Description, IsNull(S.StockOnHand,0) As [On Hand],"
        " IsNull(S.SellingPriceIn,0) As Price"
        " From INVENTORY..tbInvDrug D Cross Join INVENTORY..tbInvStock S"
        " Where D.DrugName >= ? And D.DrugName < ? And S.DrugCode = D.DrugCode And S.LocationID = ?"
        " Order By D.DrugName, D.DrugCode");
}

// The pharmacy's items whose name begins with some letters, with their stock
// there added up.
QString pharmacyListSql()
{
    return QStringLiteral(
        "Select D.DrugCode As Code, D.DrugName As Description, IsNull(Sum(S.StockOnHand),0) As [On Hand],"
        " IsNull(Max(S.SellingPriceIn),0) As Price"
        " From INVENTORY..tbInvDrug D Inner Join INVENTORY..tbInvStock S On S.DrugCode = D.DrugCode"
        " Inner Join INVENTORY..tbInvLocation L On L.LocationID = S.LocationID"
        " Where D.DrugName >= ? And D.DrugName < ? And IsNull(L.InventoryType,'') <> 'C'"
        " Group By D.DrugCode, D.DrugName Order By D.DrugName, D.DrugCode");
}

QString genericListSql()
{
    return QStringLiteral(
        "Select Code, Description, [On Hand], Price From ("
        " Select G.GenericCode As Code, G.GenericName + ' (' + IsNull(G.ClassificationName,'') + ')' As Description,"
        " Null As [On Hand], Null As Price, G.GenericName As SortName, 0 As Kind, '' As ItemName"
        " From INVENTORY..tbInvGeneric G Where G.GenericName >= ? And G.GenericName < ?"
        " Union All"
        " Select D.DrugCode, '   ' + D.DrugName, Sum(S.StockOnHand), Max(S.SellingPriceIn), G.GenericName, 1, D.DrugName"
        " From INVENTORY..tbInvGeneric G Inner Join INVENTORY..tbInvDrug D On D.GenericCode = G.GenericCode"
        " Inner Join INVENTORY..tbInvStock S On S.DrugCode = D.DrugCode"
        " Inner Join INVENTORY..tbInvLocation L On L.LocationID = S.LocationID"
        " Where G.GenericName >= ? And G.GenericName < ? And IsNull(L.InventoryType,'') <> 'C'"
        " Group By D.DrugCode, D.DrugName, G.GenericName) X"
        " Order By SortName, Kind, ItemName, Code");
}

QVariantList drugListParams(const QString& letters, const QString& location)
{
    const QString prefix = letters.trimmed();
    if (location.trimmed().isEmpty())
        return {prefix, prefix + kPrefixEnd};
    return {prefix, prefix + kPrefixEnd, location.trimmed()};
}

QString creditMemoDescription(const clsDrugRecord& d)
{
    using core::fmt::trimBlanks;
    // A generic name of blanks only still counts as a generic name: the
    // description then begins with the blank that follows it, as the
    // pharmacy's own slip writes it, never under the drug's name instead.
    QString text = d.GenericName.isEmpty()
                       ? trimBlanks(d.DrugName) + QLatin1Char(' ') + trimBlanks(d.Description)
                       : trimBlanks(d.GenericName) + QLatin1Char(' ') + trimBlanks(d.Description) + QStringLiteral(" (")
                             + trimBlanks(d.DrugName) + QLatin1Char(')');
    if (d.Classification.ClassificationCode == QLatin1String("I"))
        text += QStringLiteral(" (") + d.Classification.Classification + QLatin1Char(')');
    return text.left(90);
}

// ---- Generics and the inventory's numbers ------------------------------------------

bool clsGeneric::Search(const QString& code)
{
    db::Recordset rs = core::db().query(QStringLiteral("Select GenericCode, IsNull(GenericName,'') As GenericName,"
                                                       " IsNull(ClassificationName,'') As ClassificationName"
                                                       " From INVENTORY..tbInvGeneric Where GenericCode = ?"),
                                        {code.trimmed()});
    if (rs.isEmpty()) {
        GenericCode.clear();
        GenericName.clear();
        ClassificationName.clear();
        return false;
    }
    GenericCode = rs.text(QStringLiteral("GenericCode"));
    GenericName = rs.text(QStringLiteral("GenericName"));
    ClassificationName = rs.text(QStringLiteral("ClassificationName"));
    if (m_owner) {
        const db::Recordset first = core::db().query(
            QStringLiteral("Select top 1 DrugCode From INVENTORY..tbInvDrug Where GenericCode = ? Order By DrugCode"),
            {GenericCode.trimmed()});
        if (first.isEmpty() || !m_owner->SearchDrug(first.text(QStringLiteral("DrugCode"))))
            m_owner->clear();
    }
    return true;
}

namespace {

// The inventory's counters, each read by a statement of its own: no text
// from outside ever names the column.
enum class InventoryCounter { CreditMemo, AdjustmentSlip };

QString counterText(InventoryCounter counter)
{
    QString sql, prefix;
    switch (counter) {
    case InventoryCounter::CreditMemo:
        sql = QStringLiteral("Select CreditMemo As N From INVENTORY..tbInvCounter");
        prefix = QStringLiteral("CM");
        break;
    case InventoryCounter::AdjustmentSlip:
        sql = QStringLiteral("Select AdjustmentSlip As N From INVENTORY..tbInvCounter");
        prefix = QStringLiteral("AJ");
        break;
    }
    db::Recordset rs = core::db().query(sql);
    if (rs.isEmpty())
        return QString();
    return prefix + QString::number(rs.int64(QStringLiteral("N")));
}

} // namespace

QString clsInventoryNumbers::CurrentCreditMemo() const { return counterText(InventoryCounter::CreditMemo); }
QString clsInventoryNumbers::CurrentAdjustmentSlip() const { return counterText(InventoryCounter::AdjustmentSlip); }

void clsInventoryNumbers::UpdateCreditMemo()
{
    if (core::db().execute(QStringLiteral("Update INVENTORY..tbInvCounter Set CreditMemo = CreditMemo + 1")) == 0)
        throw db::Error(QStringLiteral("The credit-memo counter of the inventory is missing."));
}

// Less what was cancelled and returned: what can still come back, so that a
// return never credits more than the patient was charged.
double clsDrugRecord::QuantityIssued(const QString& admission, const QString& drug)
{
    return core::db()
        .query(QStringLiteral("Select IsNull(Sum(Case When LineKind = 'C' Then -Quantity Else Quantity End),0) As Issued"
                              " From INVENTORY..tbInvStockcard Where IDNum = ? And ItemId = ?"
                              " And (StockType = 'PH' Or LineKind = 'C')"),
               {admission.trimmed(), drug.trimmed()})
        .number(QStringLiteral("Issued"));
}

db::Recordset clsDrugRecord::ListPostedDrugs(const QString& admission, int option)
{
    // The procedure takes four values: without a drug and a request, the
    // admission's whole list.
    return core::db().call(QStringLiteral("Inventory.dbo.Drug_ListPostedDrugs"),
                           {admission.trimmed(), QString::number(option), QString(), QString()});
}

void clsDrugRecord::clear()
{
    Status = false;
    DrugCode.clear();
    DrugName.clear();
    Description.clear();
    GenericName.clear();
    Classification = {};
    Invent = {};
}

bool clsDrugRecord::SearchDrug(const QString& code, const QString& location)
{
    const bool withLocation = !location.trimmed().isEmpty();
    QVariantList params;
    params << (withLocation ? location.trimmed() : code.trimmed());
    params << code.trimmed();
    db::Recordset rs = core::db().query(drugSearchSql(withLocation), params);
    if (rs.isEmpty()) {
        clear();
        return false;
    }
    // The row is read by position, the places found once for the statement's
    // columns (and again only when they change).
    static thread_local db::ColumnPlaces places({"Status", "DrugCode", "DrugName", "Description", "GenericName",
                                                 "ClassificationCode", "Classification", "StockOnHand", "SellingPriceIn",
                                                 "SellingPriceOut", "AverageCost"});
    places.lookUp(rs);
    Status = rs.flag(places[0]);
    DrugCode = rs.text(places[1]);
    DrugName = rs.text(places[2]);
    Description = rs.text(places[3]);
    GenericName = rs.text(places[4]);
    Classification.ClassificationCode = rs.text(places[5]);
    Classification.Classification = rs.text(places[6]);
    Invent.StockOnHand = rs.number(places[7]);
    Invent.SellingPriceIn = rs.number(places[8]);
    Invent.SellingPriceOut = rs.number(places[9]);
    Invent.averagecost = rs.number(places[10]);
    return true;
}

QString clsDrugRecord::RoomStation(const QString& room)
{
    const db::Recordset station =
        core::db().query(QStringLiteral("Select StationID From BUILD_FILE..tbCoRoom Where RoomID = ?"), {room.trimmed()});
    return station.isEmpty() ? core::StationID : station.text(QStringLiteral("StationID")).trimmed();
}

void clsDrugRecord::AppendStockCard(const StockCardPosting& p)
{
    // The program's own connection: a stock card written on another would
    // stand after the save around it rolled back.
    db::Connection& c = core::db();
    const QDateTime when = db::parseDateText(p.TransDate);
    const QString room = p.RoomID.trimmed();
    const QString stationID = p.RoomStationID ? *p.RoomStationID : RoomStation(room);
    const bool isReturn = p.LineKind == QLatin1String("C");
    const QVariantList values{p.HospNum.trimmed(), p.IDNum.trimmed(), p.ItemID.trimmed(),
                        when.isValid() ? when : db::ServerClock::now(), p.RefNum.trimmed(), p.Quantity, p.QtyIssued, p.Amount,
                        p.UserID.trimmed(), p.DoctorID.trimmed(), room, p.LocationID.trimmed(), p.StockType, p.LineKind,
                        p.PatientType, stationID, p.Source, p.CreditMemoNum.trimmed(), p.EncodedBy.trimmed()};
    // The line carries no package: a charge save tags it afterwards.
    c.execute(QStringLiteral("Insert Into INVENTORY..tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity, QtyIssued,"
                             " Amount, UserID, DoctorID, RoomID, LocationID, StockType, LineKind, PatientType, StationID, Source,"
                             " CreditMemoNum, EncodedBy) Values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              values);
    // An issue takes stock off, a cancellation puts it back, a return puts
    // what came back into the location it goes to.
    c.execute(QStringLiteral("Update INVENTORY..tbInvStock Set StockOnHand = IsNull(StockOnHand,0) - ?"
                             " Where LocationID = ? And DrugCode = ?"),
              {isReturn ? -p.Quantity : p.Quantity, p.LocationID.trimmed(), p.ItemID.trimmed()});
    // A return stages its slip line under the memo drawn: without it the
    // credit-memo slip would list nothing of what came back.
    if (isReturn) {
        clsDrugRecord item;
        item.SearchDrug(p.ItemID);
        c.execute(QStringLiteral("Insert Into INVENTORY..tbInvCMPrint (UserID, RefNum, IdNum, Description, Quantity, Amount,"
                                 " ChargeSlip, QtyIssued) Values (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {p.EncodedBy.trimmed(), p.CreditMemoNum.trimmed(), p.IDNum.trimmed(),
                   item.DrugCode.isEmpty() ? p.ItemID.trimmed() : creditMemoDescription(item), p.Quantity, p.Amount,
                   p.RefNum.trimmed(), static_cast<qint64>(p.QtyIssued)});
    }
}

db::Recordset clsListDrugs::Search(const QString& letters, const QString& location) const
{
    QVariantList params = drugListParams(letters, location);
    if (m_byGeneric)
        return core::db().query(genericListSql(), {params[0], params[1], params[0], params[1]});
    return core::db().query(location.trimmed().isEmpty() ? pharmacyListSql() : drugListSql(), params);
}

QString clsListDrugs::ShowList(const QString& text, bool, const QString& location, QWidget* parent)
{
    frmListDrugs list(*this, location, parent);
    list.start(text);
    list.exec();
    return list.chosenCode();
}

} // namespace components
