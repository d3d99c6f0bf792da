#pragma once
// "Post New Diet": a new diet order for the chart's admission.  The chart
// sets the admission, the hospital number and the diet it shows, shows the
// dialog modally and, when Posted, puts PostedDiet into its diet box (and
// reads the diet back from the database).

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace chart {

class frmPostDiet : public QDialog {
    Q_OBJECT
public:
    explicit frmPostDiet(QWidget* parent = nullptr);

    // Set before the dialog is shown (the chart's txtId, txtPno, txtAdiet).
    QString IDNum;
    QString HospNum;
    QString OldDiet;
    // After it has closed: whether a diet was posted, and its name.
    bool Posted = false;
    QString PostedDiet;

    QLineEdit* txtOldDiet = nullptr;
    QLineEdit* txtNewDiet = nullptr;
    QPushButton* cmdSearchDiet = nullptr;
    QPlainTextEdit* txtRemarks = nullptr;
    QLineEdit* txtDietCode = nullptr; // hidden: the code Save posts
    QCheckBox* chkExtraMeal = nullptr;
    QPushButton* Command1_0 = nullptr; // "Save New diet"
    QPushButton* Command1_1 = nullptr; // "Cancel"

    void Form_Load();
    void Load_PatientDiet();
    // Looks `text` up in the diet list; true when a diet was found or picked
    // (the new diet, its code and its remarks are then filled in).
    bool lookUpDiet(const QString& text);
    void cmdSearchDiet_Click();
    void Command1_Click(int index);

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Save();
    // The new-diet box holds a name that no look-up has confirmed.
    bool newDietUnconfirmed() const;
    QString m_confirmedNewDiet; // the name the last look-up gave
};

} // namespace chart
