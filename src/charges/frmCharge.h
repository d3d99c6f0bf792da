#pragma once
// "POST CHARGES": the window in which a nurse posts charges to the bill of
// the patient whose chart is open.  It holds the patient header copied from
// the chart, the station's department codes, the entry grid (ChargeEntry
// shown through ui::EntryGridView), the list of the admission's posted
// charges and the buttons.  One window for the run; the chart's post-charges
// action (Open_PostCharges) fills and shows it, modeless.

#include "charges/billingwindow.h"
#include "charges/cdf.h"
#include "charges/chargeentry.h"
#include "charges/patientheader.h"
#include "platform/flexgrid.h"

#include <QPointer>
#include <QWidget>

class QGroupBox;
class QLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace chart {
class frmFinal;
}
namespace ui {
class EntryGridView;
}

namespace charges {

class frmCharge : public QWidget, public PatientHeader, public BillingControls {
    Q_OBJECT
public:
    // The window of the run, created when first asked for.
    static frmCharge& instance();
    static frmCharge* existing();

    ChargeEntry& entry() { return *m_entry; }
    // Never smaller than its design, nor than its layout needs.
    QSize minimumSizeHint() const override;

    // The patient header's boxes (filled by the opener) are PatientHeader's;
    // the departments, the entry grid, the list of charges and the buttons
    // "Re-print ChargeSlip" and "Cancel Charges" are BillingControls'.
    QGroupBox* fraDepartments = nullptr;

    // ---- Buttons ----
    // Save, View NICU PACKAGES, Exit, List of Charges Entered, Delete.
    QPushButton* Command1[5] = {};
    QPushButton* cmdCDF = nullptr;
    QPushButton* cmdCloseTank = nullptr;
    // Hidden: the un-used items of accepted packages.
    ui::FlexGrid* mshflexPackageItems = nullptr;
    ui::FlexGrid* mshflexCancelPackageItems = nullptr;

    // The load: slip flag cleared, entry grid to its start, list and its
    // buttons disabled.  Runs when the window is made and for another patient.
    void Form_Load();
    // Reads the admission's posted charges into the list.  The list shows
    // the lines of the slip last posted or cancelled in the window (the
    // cancelled item's lines, its reversal last), else where it stood.
    void Get_Charges();
    // Get_Charges, a failure shown (the window goes on); false when it failed.
    bool refreshList();
    // The window became active: its list is read again (after the save,
    // when one is under way).
    void activated() { m_listOnActivation.activated(); }
    // A click on a listed charge.
    void mshflexList_Click();
    void cmdCloseTank_Click();
    void Command1_Click(int index);
    void cmdOption_Click(int index);
    void cmdCDF_Click();

    // Copies the header boxes into the entry's header.
    void headerChanged();
    // Before another patient's header comes in: the listed lines leave with
    // the patient shown (charges::forgetListedLines), the tank can no longer
    // be closed and the rows typed and the package items taken are dropped.
    void forgetPatient();
    // What the window keeps of its admission beside the header (the opener
    // writes it with the header), and the CDF computed for it.
    OwnPatient ownPatient;
    // The CDF button from the CDF of the window's own admission (nothing
    // read while the header is empty); a failure told, the button off.
    void offerOwnCdf();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    frmCharge();
    QLayout* buildHeader();
    QWidget* buildDepartments();
    QLayout* buildEntry();
    QWidget* buildList();
    QLayout* buildButtons();
    // The list's column widths, from its width W in twips: W \ 15, W \ 13,
    // 7.5 times the first, W \ 20, the amount, the slip, the date.
    void setListWidths();
    // The save of the rows typed (charge slips come with it).
    void Save();
    // The entry begun again (the load but the list, which is read next):
    // slip flag cleared, entry grid to its start under the hospital settings
    // read again, the list's buttons disabled (the CDF button is offered
    // apart, by offerCdf).
    void beginEntry();

    // The lines the list keeps in view: a slip, and an item of it.
    struct Shown {
        QString idNum, slip, item;
    } m_shown;

    CdfAmounts m_cdf;
    std::unique_ptr<ChargeEntry> m_entry;
    ui::EntryGridView* m_view = nullptr;
    ListReadOnActivation m_listOnActivation{[this] { return refreshList(); }};
};

// The chart's post-charges action: its gates (the nursery's clearance, a
// closed account, the room, the cash basis), then the window filled with the
// station's departments and the chart's header, shown modeless.  Opened for
// another admission than the one it holds, the window starts its rows afresh.
void Open_PostCharges(chart::frmFinal& chart);

} // namespace charges
