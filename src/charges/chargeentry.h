#pragma once
// The rows a nurse types into the charge-posting window: the entry grid's
// columns and rules for charges, and what Enter does in each column (the
// department, the item with its price, the quantity with the oxygen and stat
// questions, the unit price with the supervisor's approval).  No widgets:
// frmCharge shows it through ui::EntryGridView, and tests drive it by keys.
//
// Every look-up and price is for the admission in `header`, the window's own
// copy of the chart's header; nothing here reads the chart.  The columns are
// ChargeCol's: the billing line's, the approving supervisor in PsiFlag on a
// line that is no oxygen reading, and the package.

#include "charges/billingentry.h"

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

// The modal dialogs the entry opens: the billing line's, and the charge
// window's own.
struct ChargeDialogs : LineDialogs {
    // The pipe-in dialog for an open/close oxygen item.
    std::function<void(const QString& code, const QString& description)> pipeIn;
    // The supervisor access-code dialog: the supervisor accepted, or empty.
    std::function<QString()> supervisor;
};

class ChargeEntry : public BillingEntry {
    Q_OBJECT
public:
    explicit ChargeEntry(QWidget* dialogParent = nullptr, QObject* parent = nullptr);
    ~ChargeEntry() override;

    ChargeHeader header;
    ChargeDialogs dialogs;

    // Window-level values of the item entry.
    bool IsMarkUpAdmission = false;
    QString MarkUpPercent;

    // The entry part of the window's load: the billing line's, after the
    // markup flag is cleared.
    void load() override;

private:
    ui::EntryGridDescription description();
    ui::EnterResult enterDepartment(ui::EntryGrid& g, const QString& text) override;
    ui::EnterResult enterItem(ui::EntryGrid& g, const QString& text) override;
    ui::EnterResult enterInventory(ui::EntryGrid& g, const QString& text, const QString& dept) override;
    ui::EnterResult enterDoctor(ui::EntryGrid& g, const QString& text) override;
    ui::EnterResult enterService(ui::EntryGrid& g, const QString& text, const QString& dept) override;
    bool postedToday(const QString& code, const QString& dept) override;
    ui::EnterResult enterQuantity(ui::EntryGrid& g, const QString& text) override;
    ui::EnterResult enterUnitPrice(ui::EntryGrid& g, const QString& text) override;
    void readMarkUp();

    QWidget* m_dialogParent;
};

} // namespace charges
