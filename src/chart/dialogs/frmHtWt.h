#pragma once
// "Height and Weight Entry" of the chart's admission.  The chart sets the
// admission and its height and weight boxes' texts, shows the dialog modally
// and, when Saved, puts Height and Weight back into its boxes.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace chart {

class frmHtWt : public QDialog {
    Q_OBJECT
public:
    explicit frmHtWt(QWidget* parent = nullptr);

    // Set before the dialog is shown (the chart's txtId, txtHt, txtWt); after
    // a save Height and Weight hold what was saved last.
    QString IDNum;
    QString Height;
    QString Weight;
    bool Saved = false; // at least one save went through

    QLineEdit* txtHeight_0 = nullptr; // height, cm.
    QLineEdit* txtHeight_1 = nullptr; // weight, kg.
    QPushButton* cmdOption_0 = nullptr; // "Save"
    QPushButton* cmdOption_1 = nullptr; // "Exit"

    void Form_Load();
    void cmdOption_Click(int index);

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
};

} // namespace chart
