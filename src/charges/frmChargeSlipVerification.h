#pragma once
// "Charge Slip Sequence Number": shows the station's next charge-slip number
// and lets an authorised user set it.  Opened modally from the main window's
// "Charge Slip Setting" after the validated user's right "20" was checked.

#include <QDialog>

class QLabel;
class QLineEdit;
class QToolButton;

namespace ui {
class ClickLabel;
}

namespace charges {

using ui::ClickLabel;

class frmChargeSlipVerification : public QDialog {
    Q_OBJECT
public:
    explicit frmChargeSlipVerification(QWidget* parent = nullptr);

    QLabel* Image1 = nullptr;
    QLabel* lblheading = nullptr;
    QLabel* lblInfo[2] = {};
    QLineEdit* txtChargeSlip = nullptr;
    QLabel* lblStation[2] = {};
    QLabel* imgOption[2] = {};   // the button faces
    ClickLabel* lblExit[2] = {}; // 0 "Exit", 1 "Save"
    QToolButton* imgLegend_1 = nullptr;

    // Stores the number in the box as the next one, moved past used numbers,
    // and announces it.
    void ReserveChargeSlipNumber();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void Form_Activate();
    void lightOption(int index); // -1: neither
};

// Shows the window modally.
void showChargeSlipSetting(QWidget* parent = nullptr);

} // namespace charges
