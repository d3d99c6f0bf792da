#pragma once
// "Recievable Update": the window in which a nurse posts late charges to an
// admission billing has already handled, picked in the receivable search
// (frmSearchRecievable) rather than in the patient list.  It holds the
// picked patient's header, the station's department codes, the entry grid
// (ReceivableEntry shown through ui::EntryGridView), the list of the
// patient's posted charges with re-print and cancellation, and the buttons.
// One window for the run, opened modeless from the main window's menu.
//
// Every save, re-print and cancellation is for the patient in the header,
// never for the shared selection, which the chart and the patient list move;
// closing the window puts back what its search and its load rewrote.

#include "charges/billingwindow.h"
#include "charges/chargesave.h"
#include "charges/patientheader.h"
#include "receivables/frmSearchRecievable.h"
#include "receivables/receivableentry.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class EntryGridView;
class FlexGrid;
} // namespace ui

namespace receivables {


// What the main window wants to hear of the receivable search.
struct ReceivableMenuHooks {
    std::function<void(const QString& hospNum, const QString& idNum, const QString& accountCompany)> patientPicked;
    std::function<void()> searchClosed;
};

class frmRecievable : public QWidget, public charges::PatientHeader, public charges::BillingControls {
    Q_OBJECT
public:
    explicit frmRecievable(ReceivableMenuHooks hooks = {}, QWidget* parent = nullptr);
    ~frmRecievable() override;

    // The window of the run, or null when none is open.
    static frmRecievable* existing();

    ReceivableEntry& entry() { return *m_entry; }

    // The patient header's boxes are charges::PatientHeader's, in the
    // frame frame3; the departments, the entry grid, the list of charges
    // entered and the buttons "Re-print ChargeSlip" and "Cancel Charges" are
    // charges::BillingControls' (its station label is never filled here).
    QGroupBox* frame3 = nullptr;
    QGroupBox* fraCharges = nullptr; // around the entry grid
    QGroupBox* fraDept = nullptr;

    // ---- Buttons ----
    // 0 Save, 1 View NICU PACKAGES, 2 Exit, 3 Search Patient, 4 Delete,
    // 5 List of Charges Entered.
    QPushButton* Command1[6] = {};
    ui::FlexGrid* mshflexPackageItems = nullptr;       // hidden: un-used package items
    ui::FlexGrid* mshflexCancelPackageItems = nullptr; // hidden, unused

    // The search, created with the window's first "Search Patient".
    frmSearchRecievable* search() const { return m_search; }
    // Shows the search modal (a test may put its own answer in place).
    std::function<void(frmSearchRecievable&)> showSearch;

    // The load, also the reset after a save (which keeps the membership,
    // account company and admission type of the patient still shown).
    void Form_Load(bool afterSave = false);
    void Load_ChargingCodes();
    void Load_ReceivablePatient();
    void Get_Charges();
    // Get_Charges, a failure shown (the window goes on); false when it failed.
    bool refreshList();
    void mshflexList_Click();
    void Command1_Click(int index);
    void cmdOption_Click(int index);

    // The header as the posting, the slip and the cancellation read it.
    charges::ChargeWindowHeader windowHeader() const;

    // Never smaller than its design, nor than its layout needs.
    QSize minimumSizeHint() const override;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Form_Load's part that reads nothing: the entry started again.
    void startEntry(bool afterSave);
    void buildHeader();
    void buildEntry();
    void buildList();
    void layOut();
    void SearchPatient();
    void Save();
    // Puts back the shared selection the search and the load rewrote, and
    // the patient list's admission in the patient search.
    void Form_Unload();
    QStringList selectionNow() const;

    ReceivableMenuHooks m_hooks;
    std::unique_ptr<ReceivableEntry> m_entry;
    ui::EntryGridView* m_view = nullptr;
    QPointer<frmSearchRecievable> m_search;
    bool m_unloaded = false;
    // The shared selection before this window first rewrote it, and as the
    // window left it.
    std::optional<QStringList> m_selectionBefore;
    QStringList m_selectionWritten;
    // The header patient's class (the entry prices services by it).
    QString m_roomClass;
};

// A charge-window header made the receivable's: the patient type by the
// admission number ("O" for a visit), the cancellation's AR area "ICU", one
// late-charges update per posted row, no charge-window logs, no right asked
// to post, the slip on the pre-printed form with the receivable's
// membership, account company and admission type, value 14 "NIC", and the
// header's room for a cancellation.
charges::ChargeWindowHeader receivableHeader(charges::ChargeWindowHeader h);

// The main window's "&Receivable Update" after its right check: the window
// of the run shown modeless in the main window's work area, or brought
// forward with its rows and header as they are.
void showReceivableUpdate(const ReceivableMenuHooks& hooks);

} // namespace receivables
