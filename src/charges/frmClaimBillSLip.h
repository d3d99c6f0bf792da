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

private:
    void lblExit_MouseMove(int index);
};

// Shows the window modally.
void showClaimBillSlips(QWidget* parent = nullptr);

} // namespace charges
