#pragma once
// The rows a nurse types into the receivable window: the entry grid's
// columns and rules for late charges, and what Enter does in each column
// (the department, the item with its price, the quantity with the oxygen
// readings, the unit price above the listed one, the amount above its
// floor).  No widgets: frmRecievable shows it through ui::EntryGridView, and
// tests drive it by keys.
//
// Every look-up and price is for the patient in `header`, the window's own
// header patient; nothing here reads the shared selection or the chart.
//
// Columns of a row (all text): 1 department, 2 item code, 3 description,
// 4 quantity, 5 unit price, 6 amount, 7 stock location (inventory rows
// only), 8 AR code, 9 listed price, 10 package unit price, 11 PSI flag
// ("1"/"0"), 12-14 PSI initial and last reading and tank, 15 package.

#include "charges/chargeentry.h"
#include "platform/entrygrid.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

namespace receivables {

// The header patient the entry prices for.
struct ReceivableHeader {
    QString IDNum;     // txtId: digits for an admission, ending in "B" for a visit
    QString Room;      // txtRoom
    QString RoomClass; // the rate letter of the patient loaded ("A" for a visit)
};

class ReceivableEntry : public QObject {
    Q_OBJECT
public:
    explicit ReceivableEntry(QWidget* dialogParent = nullptr, QObject* parent = nullptr);
    ~ReceivableEntry() override;

    ui::EntryGrid& grid() { return *m_grid; }
    const ui::EntryGrid& grid() const { return *m_grid; }

    ReceivableHeader header;
    // Captions of the department labels lblDepartment(0) to (15).
    QStringList departments;
    charges::ChargeDialogs dialogs;
    // The patient list's "In Patient" option: drugs at their in-patient
    // selling price (always set in this program).
    bool inPatientPrices = true;

    // The entry part of the window's load: the grid back to one empty row,
    // the settings read again, the amount columns shown or hidden by them.
    // The exempt slots are kept.
    void load();
    // Column 0's width; columns 1 and 2 follow it.
    void setNumberColumnWidth(int twips);

    // The exempt slots, kept for the program's run.
    static std::shared_ptr<ui::ExemptSlots> exemptSlots();

private:
    ui::EntryGridDescription description();
    QString cell(int col) const;
    void setCell(int col, const QString& text);

    ui::EnterResult enterDepartment(ui::EntryGrid& g, const QString& text);
    ui::EnterResult Accept_ItemCode(ui::EntryGrid& g, const QString& text);
    ui::EnterResult enterInventory(ui::EntryGrid& g, const QString& text, const QString& dept);
    ui::EnterResult enterDoctor(ui::EntryGrid& g, const QString& text);
    ui::EnterResult enterService(ui::EntryGrid& g, const QString& text, const QString& dept);
    ui::EnterResult zeroPriceRule(ui::EntryGrid& g);
    ui::EnterResult enterQuantity(ui::EntryGrid& g, const QString& text);
    ui::EnterResult enterUnitPrice(ui::EntryGrid& g, const QString& text);
    ui::EnterResult enterAmount(ui::EntryGrid& g, const QString& text);
    void clearReadings(const QString& flag);

    std::unique_ptr<ui::EntryGrid> m_grid;
};

// A cell's whole text as a plain number (blanks around it allowed); a text
// that is not one (an empty cell among them) fails the key with a database
// error, which the grid reports as "Error While Posting Charges".
double strictNumber(const QString& text, const char* what);

} // namespace receivables
