#pragma once
// "List of Professional Fees": the doctors' fee picker.  The caller sets
// DoctorCode and DoctorName, asks SearchRecord whether the doctor has a fee
// in force, shows the window modally and reads SelectedDoctorFee.  A
// double-click or Enter on a fee picks it and closes the window, the only
// way out while fees are listed.  A list found empty (the fee table changed
// since SearchRecord) would hold the window open for good: then Esc or the
// corner button, shown only then, close it without a pick (pick() is false
// and SelectedDoctorFee keeps the fee picked before).

#include "core/onceperrun.h"
#include "platform/flexgrid.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QToolButton;

namespace charges {

class frmDoctorsFee : public QDialog, public core::OncePerRun<frmDoctorsFee> {
    Q_OBJECT
    friend class core::OncePerRun<frmDoctorsFee>;

public:
    QString DoctorCode;
    QString DoctorName;
    double SelectedDoctorFee = 0;

    // True when the doctor has a fee in force (Status 1, amount above 0).
    bool SearchRecord();
    // Shows the window modally; true when a fee was picked at this showing.
    bool pick();

    QLabel* Picture1 = nullptr;
    QLabel* lblDoctor = nullptr;
    QToolButton* imgLegend = nullptr;
    ui::FlexGrid* mshFlexDoctorsFee = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel* Label1 = nullptr;

    void LoadDoctorFees();
    // A double-click, or Enter in the list.
    void chooseCurrentRow();

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;

private:
    frmDoctorsFee();
};

} // namespace charges
