#pragma once
// The rows a nurse types into the receivable window: the entry grid's
// columns and rules for late charges, and what Enter does in each column
// (the department, the item with its price, the quantity with the oxygen
// readings, the unit price above the listed one, the amount above its
// floor).  No widgets: frmRecievable shows it through ui::EntryGridView, and
// tests drive it by keys.
//
// Every look-up and price is for the patient in `header`, the window's own
// header patient; nothing here reads the shared selection or the chart.  The
// columns are the charge window's (charges::ChargeCol).

#include "charges/billingentry.h"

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

class ReceivableEntry : public charges::BillingEntry {
    Q_OBJECT
public:
    explicit ReceivableEntry(QWidget* dialogParent = nullptr, QObject* parent = nullptr);
    ~ReceivableEntry() override;

    ReceivableHeader header;
    charges::LineDialogs dialogs;
    // The patient list's "In Patient" option: drugs at their in-patient
    // selling price (always set in this program).
    bool inPatientPrices = true;

    // The exempt slots, kept for the program's run.
    static std::shared_ptr<ui::ExemptSlots> exemptSlots();

private:
    ui::EntryGridDescription description();

    ui::EnterResult enterDepartment(ui::EntryGrid& g, const QString& text) override;
    ui::EnterResult enterItem(ui::EntryGrid& g, const QString& text) override;
    ui::EnterResult Accept_ItemCode(ui::EntryGrid& g, const QString& text);
    ui::EnterResult enterInventory(ui::EntryGrid& g, const QString& text, const QString& dept) override;
    ui::EnterResult enterDoctor(ui::EntryGrid& g, const QString& text) override;
    ui::EnterResult enterService(ui::EntryGrid& g, const QString& text, const QString& dept) override;
    ui::EnterResult enterQuantity(ui::EntryGrid& g, const QString& text) override;
    ui::EnterResult enterUnitPrice(ui::EntryGrid& g, const QString& text) override;
    ui::EnterResult enterAmount(ui::EntryGrid& g, const QString& text) override;
};

// A cell's whole text as a plain number (blanks around it allowed); a text
// that is not one (an empty cell among them) fails the key with a database
// error, which the grid reports as "Error While Posting Charges".
double strictNumber(const QString& text, const char* what);

} // namespace receivables
