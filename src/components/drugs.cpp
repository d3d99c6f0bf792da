#include "components/drugs.h"
#include "components/frmListDrugs.h"
#include "core/globals.h"
#include "platform/db/dialect.h"

namespace components {

namespace {

// The largest character: every name that begins with some letters sorts
// below those letters followed by it, so a name prefix is an index range.
const QString kPrefixEnd = QString::fromUcs4(U"\U0010FFFF", 1);

} // namespace

QString drugSearchSql(bool withLocation)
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
            ", 0 As StockOnHand, 0 As SellingPriceIn, 0 As SellingPriceOut, 0 As AverageCost"
            " From INVENTORY..tbInvDrug D Left Outer Join INVENTORY..tbInvGeneric G On G.GenericCode = D.GenericCode"
            " Where D.DrugCode = ?");
    return sql;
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

QVariantList drugListParams(const QString& letters, const QString& location)
{
    const QString prefix = letters.trimmed();
    return {prefix, prefix + kPrefixEnd, location.trimmed()};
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
    if (withLocation)
        params << location.trimmed();
    params << code.trimmed();
    db::Recordset rs = core::db().query(drugSearchSql(withLocation), params);
    if (rs.isEmpty()) {
        clear();
        return false;
    }
    Status = rs.flag(QStringLiteral("Status"));
    DrugCode = rs.text(QStringLiteral("DrugCode"));
    DrugName = rs.text(QStringLiteral("DrugName"));
    Description = rs.text(QStringLiteral("Description"));
    GenericName = rs.text(QStringLiteral("GenericName"));
    Classification.ClassificationCode = rs.text(QStringLiteral("ClassificationCode"));
    Classification.Classification = rs.text(QStringLiteral("Classification"));
    Invent.StockOnHand = rs.number(QStringLiteral("StockOnHand"));
    Invent.SellingPriceIn = rs.number(QStringLiteral("SellingPriceIn"));
    Invent.SellingPriceOut = rs.number(QStringLiteral("SellingPriceOut"));
    Invent.averagecost = rs.number(QStringLiteral("AverageCost"));
    return true;
}

qint64 clsDrugRecord::AppendStockCard(const StockCardPosting& p)
{
    db::Connection& c = core::db();
    const QDateTime when = db::parseDateText(p.TransDate);
    const QString room = p.RoomID.trimmed();
    db::Recordset station = c.query(QStringLiteral("Select StationID From BUILD_FILE..tbCoRoom Where RoomID = ?"), {room});
    const QString stationID = station.isEmpty() ? core::StationID : station.text(QStringLiteral("StationID")).trimmed();
    c.execute(QStringLiteral("Insert Into INVENTORY..tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity, QtyIssued,"
                             " Amount, UserID, DoctorID, RoomID, LocationID, StockType, LineKind, PatientType, StationID)"
                             " Values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {p.HospNum.trimmed(), p.IDNum.trimmed(), p.ItemID.trimmed(),
               when.isValid() ? when : db::ServerClock::now(), p.RefNum.trimmed(), p.Quantity, p.QtyIssued, p.Amount,
               p.UserID.trimmed(), p.DoctorID.trimmed(), room, p.LocationID.trimmed(), p.StockType, p.LineKind,
               p.PatientType, stationID});
    const qint64 sequence = c.query(QStringLiteral("Select Max(SequenceNumber) As SequenceNumber From INVENTORY..tbInvStockcard"
                                                   " Where IDNum = ? And ItemId = ?"),
                                    {p.IDNum.trimmed(), p.ItemID.trimmed()})
                                .number(QStringLiteral("SequenceNumber"));
    c.execute(QStringLiteral("Update INVENTORY..tbInvStock Set StockOnHand = IsNull(StockOnHand,0) - ?"
                             " Where LocationID = ? And DrugCode = ?"),
              {p.Quantity, p.LocationID.trimmed(), p.ItemID.trimmed()});
    return sequence;
}

db::Recordset clsListDrugs::Search(const QString& letters, const QString& location) const
{
    return core::db().query(drugListSql(), drugListParams(letters, location));
}

QString clsListDrugs::ShowList(const QString& text, bool, const QString& location, QWidget* parent)
{
    frmListDrugs list(*this, location, parent);
    list.start(text);
    list.exec();
    return list.chosenCode();
}

} // namespace components
