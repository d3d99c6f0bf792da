#pragma once
// "Height and Weight Entry" of the chart's admission.  The chart sets the
// admission and its height and weight boxes' texts and, through Written, has
// every save written into its boxes at once, while the dialog stays open.

#include <QDialog>
#include <functional>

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
    // Called after each save that went through, with what was saved.
    std::function<void(const QString& height, const QString& weight)> Written;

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
