#pragma once
// The billing line: what the charge-posting, receivable and assessment
// entries have in common.  Each of their grids is a list of billing lines
// (department, item, quantity, unit price, amount, then the hidden columns
// of charges::LineCol), typed through the entry-grid core.  BillingEntry
// holds the grid and writes the rules they apply alike once: the grid's
// columns and hints, the load, the department test, the way from an item
// code to the drug, doctor or service look-up, the doctor's fee, the zero
// price, the oxygen readings and the stat question, the unit-price and
// amount refusals.  Each entry describes the rest (its row end, its exempt
// columns, what it prices by) and handles Enter in each column.

#include "charges/chargecolumns.h"
#include "components/codesearch.h"
#include "platform/entrygrid.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace components {
class clsDrugRecord;
}

namespace core {
struct HospitalSettingsRow;
}

namespace charges {

// The modal dialogs every billing entry opens; each defaults to the
// program's own window, and a test may put its own answer in place.
struct LineDialogs {
    // The drug list of a location, starting from `text`; the code chosen,
    // empty when the nurse closes it.
    std::function<QString(const QString& text, const QString& location)> pickDrug;
    // The doctors' fee picker, after DoctorCode and DoctorName are set and
    // SearchRecord said yes; true when a fee was picked (SelectedDoctorFee).
    std::function<bool()> pickDoctorFee;
    // The PSI reading dialog for a row (PSIConsumed and the row's columns
    // PsiFlag to Tank hold its answer).
    std::function<void(ui::EntryGrid& grid, int row, const QString& code, const QString& description)> readPSI;
};

// The program's own drug list, doctors' fee picker and PSI reading dialog,
// shown over `parent`.
void setStandardDialogs(LineDialogs& dialogs, QWidget* parent);

// A refused row begun again: every column of the current row but its number
// and the editor emptied, the editor back on the department.
void restartRow(ui::EntryGrid& g);

// A row that has just taken a service or a doctor's fee is no stock-card
// line, whatever it held before: its location and its AR code are emptied,
// for the service's own AR code to be written after.
void notAStockLine(ui::EntryGrid& g, int row);

// The doctor found by the code search (kind 1) for `text` into the current
// row: his code, his name, no stock line, quantity 1.  False when none is
// found.
bool takeDoctor(ui::EntryGrid& g, const QString& text);

// The fee of the doctor just taken: `rate` when the caller priced him by his
// rate class, else the fee picked in frmDoctorsFee; into the unit price and
// the amount (and the listed price, with `listed`).  Stop when no fee is
// picked (the row left without a price) and when he has no fees at all
// (told, and the row begun again).
ui::EnterResult doctorFee(ui::EntryGrid& g, const LineDialogs& dialogs, std::optional<double> rate, bool listed);

// The doctors'-fee way of an item entry, for the admission `idNum` in
// `room`: the doctor taken, then priced at his rate in the admission's class
// when he has no fee table and amounts are shown, else by his fee table;
// the listed price kept.  Stop as takeDoctor and doctorFee stop.
ui::EnterResult priceDoctorFee(ui::EntryGrid& g, const QString& text, const LineDialogs& dialogs, const QString& idNum,
                               const QString& room);

// The PSI amount of an oxygen row: the table by computation type and
// consumption.  `quantity` is the row's quantity after the dialog, `price`
// its unit price; `noReadings` is set when the row is to be priced as one
// without readings (flag "0", readings emptied).
double psiAmount(int computationType, qint64 consumed, double quantity, double price, bool* noReadings);

// A cell's whole text read as a plain number (blanks around it allowed);
// none when it holds anything else, or nothing.
std::optional<double> plainNumber(const QString& text);

class BillingEntry : public QObject {
    Q_OBJECT
public:
    ~BillingEntry() override;

    ui::EntryGrid& grid() { return *m_grid; }
    const ui::EntryGrid& grid() const { return *m_grid; }

    // Captions of the department labels lblDepartment(0) to (15).
    QStringList departments;

    // The entry part of the window's load: the grid back to one empty row,
    // the hospital settings read again, the amount columns shown or hidden
    // by them.  The exempt slots are kept.
    virtual void load();
    // Column 0's width; the department and item columns follow it (the
    // window computes it from the header's width).
    void setNumberColumnWidth(int twips);

    // Whether the revenue code is an inventory department: its location is
    // then in ItemLocationID.
    static bool Check_LocationID(const QString& revenueCode);

protected:
    explicit BillingEntry(QObject* parent);

    // The grid every billing entry starts from: `cols` columns, the billing
    // line's captions, widths, number columns and hints, its complete-row
    // and duplicate tests, Enter in the department, item, quantity and unit
    // price handled here (and in the amount, when it is typed), a failure
    // told with `failureText`.
    ui::EntryGridDescription lineDescription(int cols, bool typedAmount, const QString& failureText);
    void makeGrid(ui::EntryGridDescription description);

    // The hospital settings, read again.
    static core::HospitalSettingsRow& settings();

    QString cell(int col) const;
    void setCell(int col, const QString& text);

    // ---- What Enter does in each column ----
    virtual ui::EnterResult enterDepartment(ui::EntryGrid& g, const QString& text) = 0;
    virtual ui::EnterResult enterItem(ui::EntryGrid& g, const QString& text) = 0;
    virtual ui::EnterResult enterQuantity(ui::EntryGrid& g, const QString& text) = 0;
    virtual ui::EnterResult enterUnitPrice(ui::EntryGrid& g, const QString& text) = 0;
    virtual ui::EnterResult enterAmount(ui::EntryGrid& g, const QString& text);
    // The item's look-up once its department is known.
    virtual ui::EnterResult enterInventory(ui::EntryGrid& g, const QString& text, const QString& dept) = 0;
    virtual ui::EnterResult enterDoctor(ui::EntryGrid& g, const QString& text) = 0;
    virtual ui::EnterResult enterService(ui::EntryGrid& g, const QString& text, const QString& dept) = 0;
    // Whether a line priced at 0 may stay (the zero-price rule).
    virtual bool zeroPriceAllowed() const;

    // ---- The department ----
    // True when `code` is one of the department labels'; else told so.
    bool knownDepartment(const QString& code) const;
    // The exempt columns of a line of the department just accepted: the
    // description, the column in `amountSlot` and, unless the line is a
    // doctor's or the amount may be edited, the unit price.
    void exemptLineColumns(ui::EntryGrid& g, int amountSlot, bool doctor);

    // ---- The item ----
    // The look-up for the department `stored` as it stands in its cell:
    // nothing when it is no department's, else the inventory, doctor or
    // service look-up.
    ui::EnterResult routeItem(ui::EntryGrid& g, const QString& text, const QString& stored);
    // The drug typed, or picked from the location's list when no code is
    // typed, found in ItemLocationID's stock; false when not (told).
    bool lookUpDrug(ui::EntryGrid& g, const QString& text, const LineDialogs& dialogs);
    static components::clsDrugRecord& drugRecord();
    // True when the drug is inactive (told).
    static bool inactiveDrug(const components::clsDrugRecord& drug);
    // The drug found taken into the row: its code into the editor, then,
    // unless it was posted today or is on another line already (told; the
    // description emptied), its code and name into the row.  False when not.
    bool takeDrug(ui::EntryGrid& g, const components::clsDrugRecord& drug, const QString& dept);
    // True when the service is on another line already (told).
    bool sameService(ui::EntryGrid& g, const QString& code);
    // The department's service typed (code search kind 21), taken into the
    // row (code, description, no stock line); none when it is not found or
    // on another line already.
    std::optional<components::clsOtherRevenueRecord> takeService(ui::EntryGrid& g, const QString& text,
                                                                 const QString& dept);
    // Whether the item was posted for the patient today already (told); the
    // charge window asks it, the others post an item again.
    virtual bool postedToday(const QString& code, const QString& dept);
    // The end of an item's fill: its AR code, quantity 1, the listed price
    // (with `listed`), the amount; then the zero-price rule.
    ui::EnterResult finishItem(ui::EntryGrid& g, const QString& arCode, bool listed);
    // A line priced at 0 is begun again (told), unless zeroPriceAllowed.
    ui::EnterResult zeroPriceRule(ui::EntryGrid& g);

    // ---- The quantity ----
    // False when `quantity` is not above 0 (told).
    static bool positiveQuantity(double quantity);
    // The PSI flag written and the readings emptied.
    void clearReadings(const QString& flag);
    // "Is this a PSI Oxygen?": on Yes the readings are taken in the PSI
    // dialog and true is returned.
    bool readOxygen(ui::EntryGrid& g, const LineDialogs& dialogs);
    // The quantity of a line read from a tank: the units consumed, after a
    // blank, or `none` when nothing was consumed.
    void writeConsumed(qint64 consumed, const QString& none);
    // "Is it Stat/Holiday?" when the settings ask it; true for Yes.
    bool askStat();

    // ---- The unit price and the amount ----
    // True when the price typed is below the listed one: told, and the
    // listed price written back into the cell and the editor.
    bool belowListed(ui::EntryGrid& g, double listed, double typed);
    // False when the amount typed is not above 0 (told).
    static bool positiveAmount(double amount);
    // The amount typed is below quantity times unit price: told, and that
    // product written into the cell and the editor.
    ui::EnterResult amountBelowFloor(ui::EntryGrid& g, double quantity, double price);

private:
    std::unique_ptr<ui::EntryGrid> m_grid;
};

} // namespace charges
