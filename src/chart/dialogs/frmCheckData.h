#pragma once
// "Please Enter the Missing Information": the admitting diagnosis, chief
// complaints and diet of the chart's admission, completed together.  The
// caller sets the admission and the diet its chart shows, shows the dialog
// modally and, when Saved, writes AdmittingDiagnosis into its two diagnosis
// boxes, ChiefComplaints into its complaints box and Diet into its diet box.

#include "components/patientsearch.h"

#include <QDialog>
#include <array>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace chart {

class frmCheckData : public QDialog {
    Q_OBJECT
public:
    explicit frmCheckData(QWidget* parent = nullptr);

    // Set before the dialog is shown (the chart's txtId and txtAdiet).
    QString IDNum;
    QString Diet;
    // After it has closed.
    bool Saved = false;
    QString AdmittingDiagnosis;
    QString ChiefComplaints;

    std::array<QGroupBox*, 2> fraEntry{};
    std::array<QPlainTextEdit*, 2> txtEntry{}; // admitting diagnosis, chief complaints
    QGroupBox* fraDiet = nullptr;
    std::array<QLineEdit*, 2> txtDiet{}; // name; hidden code
    QPushButton* cmdDiet = nullptr;
    QPushButton* cmdOption_0 = nullptr; // "&Save"
    QPushButton* cmdOption_1 = nullptr; // "&Cancel"

    void Form_Load();
    // Looks `text` up in the diet list; true when a diet was found or picked.
    bool lookUpDiet(const QString& text);
    void cmdOption_Click(int index);

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Save();
    QString m_confirmedDiet; // the admission's diet name, or the one the last look-up gave
    components::clsPatientSearch m_search;
};

} // namespace chart
