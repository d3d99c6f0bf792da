#pragma once
// The drug components: the drug core (one item of the drug file with its
// stock in a location) and the drug lists (a modal pick list of the items a
// location carries).  They read the INVENTORY database on the shared
// connection; start-up hands them its connection string.

#include "components/initlog.h"
#include "platform/db/recordset.h"

#include <QString>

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
    double Quantity = 0;    // 6: negative for a cancellation
    qint16 QtyIssued = 0;   // 7
    double Amount = 0;      // 8: negative for a cancellation
    QString UserID;         // 9
    QString DoctorID;       // 11
    QString LocationID;     // 12
    QString RoomID;         // 14
    QString StockType;      // 16 (17 repeats it)
    QString LineKind;       // 19: "" posting, "D" cancellation, "C" return
    QString PatientType;    // 22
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
    // True when `code` (blanks around it ignored) is an item of the drug file
    // carried by `location`; with an empty location, any item of the drug
    // file (its stock then reads 0).  A search that finds nothing empties the
    // record.
    bool SearchDrug(const QString& code, const QString& location = QString());

    bool Status = false; // true: the item is inactive
    QString DrugCode, DrugName, Description, GenericName;
    clsClassification Classification;
    clsInvent Invent;

    // Writes one stock-card line and moves the location's stock on hand by
    // its quantity (an issue takes stock off, a cancellation puts it back),
    // on the program's shared connection, so that the line joins the
    // caller's transaction.  Returns the line's sequence number.
    qint64 AppendStockCard(const StockCardPosting& p);

private:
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
