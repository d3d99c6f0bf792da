#pragma once
// The drug components: the drug core (one item of the drug file with its
// stock in a location) and the drug lists (a modal pick list of the items a
// location carries).  They read the INVENTORY database on the shared
// connection; start-up hands them its connection string.

#include "components/initlog.h"
#include "platform/db/recordset.h"

#include <QString>
#include <optional>

class QWidget;

namespace components {

// The values of one stock-card posting (AppendStockCard), by position.
// Values a caller leaves out keep these defaults.
struct StockCardPosting {
    QString HospNum;        // 1
    QString IDNum;          // 2
    QString ItemID;         // 3
    QString TransDate;      // 4: "mm/dd/yyyy hh:mm:ss AM/PM" (or 24-hour)
    QString RefNum;         // 5: the charge slip
    double Quantity = 0;    // 6: negative for a cancellation; the quantity returned on a return
    double QtyIssued = 0;   // 7: the quantity issued (a return)
    double Amount = 0;      // 8: negative for a cancellation
    QString UserID;         // 9
    QString DoctorID;       // 11
    QString LocationID;     // 12
    QString RoomID;         // 14
    QString StockType;      // 16
    QString StockTypeAgain; // 17: the same location's type, looked up again (the line keeps 16)
    QString LineKind;       // 19: "" posting, "D" cancellation, "C" return
    QString PatientType;    // 22
    qint16 Source = 0;      // 24: 2 on a return
    QString CreditMemoNum;  // 25: the credit memo of a return
    QString EncodedBy;      // 28: who posted a return
    // The room's station, when the caller has read it already for this
    // save (RoomStation); none: read with the line.
    std::optional<QString> RoomStationID;
};

class clsDrugRecord;

// The generic names: Drug.Generic, positioned by Search.
class clsGeneric {
public:
    // True when `code` (blanks around it ignored) is a generic; then
    // GenericName and ClassificationName describe it, and the drug core's
    // current item is the generic's first item by code (as SearchDrug
    // without a location finds it), or no item when the generic has none,
    // so that what is read of the current item next belongs to this generic.
    // A search that finds nothing empties the names and leaves the current
    // item alone.
    bool Search(const QString& code);
    QString GenericCode, GenericName, ClassificationName;

private:
    friend class clsDrugRecord;
    clsDrugRecord* m_owner = nullptr;
};

// The inventory's numbers: Drug.ChargeSlip.  Each is read and moved on the
// program's shared connection, so that a move joins the caller's
// transaction; a move is one statement, atomic on its own.
class clsInventoryNumbers {
public:
    // "CM" and the counter ("CM512"); the empty text without a counter row.
    QString CurrentCreditMemo() const;
    // "AJ" and the counter.
    QString CurrentAdjustmentSlip() const;
    // Moves the credit-memo counter on by one; a db::Error without a
    // counter row (a number must never be handed out twice).
    void UpdateCreditMemo();
};

// An item's stock and prices in the location it was looked up in.
struct clsInvent {
    double StockOnHand = 0; // 0 or less: no stock
    double SellingPriceIn = 0;
    double SellingPriceOut = 0;
    double averagecost = 0;
};

struct clsClassification {
    QString ClassificationCode;
    QString Classification;
};

// DrugCore.Drug: positioned by SearchDrug, it describes the item found until
// the next search.
class clsDrugRecord {
public:
    clsDrugRecord() { Generic.m_owner = this; }
    clsDrugRecord(const clsDrugRecord&) = delete;
    clsDrugRecord& operator=(const clsDrugRecord&) = delete;

    // True when `code` (blanks around it ignored) is an item of the drug file
    // carried by `location`; with an empty location, any item of the drug
    // file, its stock the pharmacy's (every location but central supply's,
    // added up) and its price the highest there.  A search that finds
    // nothing empties the record.
    bool SearchDrug(const QString& code, const QString& location = QString());

    bool Status = false; // true: the item is inactive
    QString DrugCode, DrugName, Description, GenericName;
    clsClassification Classification;
    clsInvent Invent;

    // Writes one stock-card line and moves the location's stock on hand by
    // its quantity (an issue takes stock off, a cancellation puts it back),
    // on the program's shared connection, so that the line joins the
    // caller's transaction.  A return
    // (LineKind "C") puts its quantity back into the location's stock, keeps
    // its credit memo, and stages its line for the credit-memo slip under
    // (EncodedBy, admission, credit memo).
    void AppendStockCard(const StockCardPosting& p);
    // The station a stock-card line of `room` is written under: the room's
    // station, or the signed-in station for a room the file lacks.
    static QString RoomStation(const QString& room);

    // The quantity of `drug` issued to the admission, less what was
    // cancelled and returned; 0 when none.
    double QuantityIssued(const QString& admission, const QString& drug);
    // The admission's medicines posted, returned and adjusted, oldest first,
    // in the posted-drug layout (Trans. Date, Ref. #, Issued by, Drug Name,
    // Drug Code, Transaction, Quantity, Amount, Encoder, Location,
    // Requestnum, Charge Slip, SequenceNumber, Remarks); `option` 2.
    db::Recordset ListPostedDrugs(const QString& admission, int option);

    clsGeneric Generic;
    clsInventoryNumbers ChargeSlip;

private:
    friend class clsGeneric;
    void clear();
};

// rxDrugCore.clsDrug
class clsDrug : public StringInitialised {
public:
    clsDrug() : StringInitialised(QStringLiteral("DrugCore")) {}
    bool InitConnect(const QString& cs) { return init(QStringLiteral("InitConnect"), cs); }

    clsDrugRecord Drug;
};

// The T-SQL of the look-ups, with `?` for the code (and the location), so
// that the benchmark can time the same statements on the engine alone.
QString drugSearchSql(bool withLocation);
QString drugListSql();
// The bound values of the list for names beginning with `letters`.
QVariantList drugListParams(const QString& letters, const QString& location);

// The list by generic name: generics whose name begins with the letters,
// each followed by the pharmacy's items of it.
QString genericListSql();

// The description of a medicine on a credit-memo slip: generic name,
// description and item name (or the item name and description without a
// generic), with the class when its code is "I"; at most 90 characters.
QString creditMemoDescription(const clsDrugRecord& d);

// Drug lists: by drug name (rxDrugPicker.clsListDrugs) or by generic name
// (rxGenericPicker.clsListGeneric).
class clsListDrugs : public StringInitialised {
public:
    explicit clsListDrugs(QString name, bool byGeneric = false) : StringInitialised(std::move(name)), m_byGeneric(byGeneric) {}
    bool InitConnection(const QString& cs) { return init(QStringLiteral("InitConnection"), cs); }
    bool byGenericName() const { return m_byGeneric; }
    bool DrugsORCSR = true; // true: the list serves medicines; false: supplies and charges too

    // The items `location` carries whose name begins with `letters` (all of
    // them for empty letters), by name: Code, Description, On Hand, Price.
    // Without a location: the pharmacy's items.  The list by generic name
    // lists generics and their items by generic name instead.
    db::Recordset Search(const QString& letters, const QString& location) const;

    // Shows the list of `location` modally, starting from the names that
    // begin with `text`, and returns the code of the item chosen; the empty
    // text when the nurse closes the list without choosing.  The second
    // value, which the charge windows pass as false, changes nothing here.
    QString ShowList(const QString& text, bool, const QString& location, QWidget* parent = nullptr);

private:
    bool m_byGeneric;
};

} // namespace components
