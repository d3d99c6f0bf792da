#pragma once
// "Print Bill Claim Slip": the claim slips billing prepared for the
// station's patients.  A double-click validates the nurse, stamps the nurse
// on the admission's slips and shows the slip's report.

#include <QDialog>

class QLabel;
class QToolButton;

namespace ui {
class ClickLabel;
class FlexGrid;
}

namespace charges {

using ui::ClickLabel;

class frmClaimBillSLip : public QDialog {
    Q_OBJECT
public:
    explicit frmClaimBillSLip(QWidget* parent = nullptr);

    ui::FlexGrid* mshflexClaimBillSlip = nullptr;
    ClickLabel* lblExit[2] = {}; // 0 "Exit", 1 "Save Discharge" (hidden)
    QLabel* imgOption[2] = {};
    QToolButton* imgLegend = nullptr;

    void LoadClaimSlips();
    void mshflexClaimBillSlip_DblClick();
    // False when the list could not be read (the failure was told).
    bool loaded() const { return m_loaded; }

private:
    void lblExit_MouseMove(int index);
    bool m_loaded = false;
};

// Shows the window modally.
void showClaimBillSlips(QWidget* parent = nullptr);

} // namespace charges
