#pragma once
// The rows a nurse types into the charge-posting window: the entry grid's
// columns and rules for charges, and what Enter does in each column (the
// department, the item with its price, the quantity with the oxygen and stat
// questions, the unit price with the supervisor's approval).  No widgets:
// frmCharge shows it through ui::EntryGridView, and tests drive it by keys.
//
// Every look-up and price is for the admission in `header`, the window's own
// copy of the chart's header; nothing here reads the chart.
//
// Columns of a row (all text): 1 department, 2 item code, 3 description,
// 4 quantity, 5 unit price, 6 amount, 7 stock location, 8 AR code, 9 listed
// price, 10 package unit price, 11 PSI flag ("1"/"0") or the approving
// supervisor, 12-14 PSI initial and last reading and tank, 15 package.

#include "platform/entrygrid.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace charges {

// The window's header values the entry prices by.
struct ChargeHeader {
    QString IDNum;   // txtId: digits for an in-patient, ending in "B" for a visit
    QString HospNum; // txtPno
    QString Room;    // txtRoom
};

// The modal dialogs the entry opens; each defaults to the program's own
// window, and a test may put its own answer in place.
struct ChargeDialogs {
    // The drug list of a location, starting from `text`; the code chosen,
    // empty when the nurse closes it.
    std::function<QString(const QString& text, const QString& location)> pickDrug;
    // The doctors' fee picker, after DoctorCode and DoctorName are set and
    // SearchRecord said yes; true when a fee was picked (SelectedDoctorFee).
    std::function<bool()> pickDoctorFee;
    // The PSI reading dialog for a row (PSIConsumed and the row's columns
    // 11-14 hold its answer).
    std::function<void(ui::EntryGrid& grid, int row, const QString& code, const QString& description)> readPSI;
    // The pipe-in dialog for an open/close oxygen item.
    std::function<void(const QString& code, const QString& description)> pipeIn;
    // The supervisor access-code dialog: the supervisor accepted, or empty.
    std::function<QString()> supervisor;
};

// The program's own drug list, doctors' fee picker and PSI reading dialog,
// shown over `parent` (the receivable window's entry uses them too).
void setStandardDialogs(ChargeDialogs& dialogs, QWidget* parent);

// A refused row begun again: columns 1 to 15 of the current row and the
// editor emptied, the editor back on column 1.
void restartRow(ui::EntryGrid& g);

// A row that has just taken a service or a doctor's fee is no stock-card
// line, whatever it held before: its location (column 7) and its AR code
// (column 8) are emptied, for the service's own AR code to be written after.
// Every entry window that takes drugs, services and fees in one row uses it.
void notAStockLine(ui::EntryGrid& g, int row);

// The doctors'-fee way of an item entry, on the grid's current row: the
// doctor found by the code search (kind 1) into columns 2 to 4 (the row then
// no stock-card line); his rate in the class of the admission `idNum` in
// `room` when he has no fee table and amounts are shown, else the fee picked
// in frmDoctorsFee, into columns 5, 6 and 9.  Stop when no doctor is found,
// when no fee is picked (the row left without a price), and when he has no
// fees at all (told, and the row begun again).
ui::EnterResult priceDoctorFee(ui::EntryGrid& g, const QString& text, const ChargeDialogs& dialogs, const QString& idNum,
                               const QString& room);

class ChargeEntry : public QObject {
    Q_OBJECT
public:
    explicit ChargeEntry(QWidget* dialogParent = nullptr, QObject* parent = nullptr);
    ~ChargeEntry() override;

    ui::EntryGrid& grid() { return *m_grid; }
    const ui::EntryGrid& grid() const { return *m_grid; }

    ChargeHeader header;
    // Captions of the department labels lblDepartment(0) to (15).
    QStringList departments;
    ChargeDialogs dialogs;

    // Window-level values of the item entry.
    bool IsMarkUpAdmission = false;
    QString MarkUpPercent;

    // The entry part of the window's load: the grid back to one empty row,
    // the hospital settings read again, the amount columns shown or hidden
    // by them, the markup flag cleared.  The exempt slots are kept.
    void load();
    // Column 0's width; columns 1 and 2 follow it (the window computes it
    // from the header's width).
    void setNumberColumnWidth(int twips);

    // The checks of the row procedures that need the database.
    static bool Check_LocationID(const QString& revenueCode);

private:
    ui::EntryGridDescription description();
    ui::EnterResult enterDepartment(ui::EntryGrid& g, const QString& text);
    ui::EnterResult enterItem(ui::EntryGrid& g, const QString& text);
    ui::EnterResult enterInventory(ui::EntryGrid& g, const QString& text, const QString& dept);
    ui::EnterResult enterDoctor(ui::EntryGrid& g, const QString& text);
    ui::EnterResult enterService(ui::EntryGrid& g, const QString& text, const QString& dept);
    ui::EnterResult enterQuantity(ui::EntryGrid& g, const QString& text);
    ui::EnterResult enterUnitPrice(ui::EntryGrid& g, const QString& text);
    // The zero-price rule after a fill; Stop when the row was refused.
    ui::EnterResult zeroPriceRule(ui::EntryGrid& g);
    void readMarkUp();
    QString cell(int col) const;
    void setCell(int col, const QString& text);

    QWidget* m_dialogParent;
    std::unique_ptr<ui::EntryGrid> m_grid;
};

// The PSI amount of an oxygen row: the table by computation type and
// consumption.  `quantity` is the row's quantity after the dialog, `price`
// its unit price; `noReadings` is set when the row is to be priced as one
// without readings (column 11 "0", readings emptied).
double psiAmount(int computationType, qint64 consumed, double quantity, double price, bool* noReadings);

} // namespace charges
