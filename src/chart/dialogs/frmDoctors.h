#pragma once
// The doctors of the chart's admission: attending doctors 1 to 5, the
// admitting and the referring doctor.  The chart sets the admission and the
// patient's name, shows the dialog modally and reloads its header afterwards.
// The dialog reads and writes only the admission it was handed.

#include "components/patientsearch.h"

#include <QDialog>
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace chart {

class frmDoctors : public QDialog {
    Q_OBJECT
public:
    static constexpr int kRows = 7; // attending 1-5, admitting, referring

    explicit frmDoctors(QWidget* parent = nullptr);

    // Set before the dialog is shown (the chart's txtId and txtPatient).
    QString IDNum;
    QString PatientName;
    // After it has closed: whether the doctors were saved.
    bool Saved = false;

    QLabel* Image1 = nullptr;
    QLabel* imgPatient = nullptr;
    QLabel* lblPatient_0 = nullptr;
    QGroupBox* fraDoctors = nullptr;
    std::array<QLabel*, kRows> lblDoctors{};
    std::array<QLineEdit*, kRows> txtDoctor{};
    std::array<QToolButton*, kRows> cmdDoc{};
    std::array<QLabel*, kRows> lblDoctorName{};
    QPushButton* cmdOption_0 = nullptr; // "Save/Update"
    QPushButton* cmdOption_1 = nullptr; // "Exit"

    void Form_Activate();
    void cmdDoc_Click(int index);
    void cmdOption_Click(int index);
    // Enter in a code box.
    void txtDoctor_Enter(int index);

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Looks the code box of row `index` up; true when it now holds a doctor
    // from the list.  A look-up that is closed or finds nothing puts the
    // row's doctor back as it was.
    bool lookUpRow(int index);
    void showPick(int index);
    void setRow(int index, const QString& code, const QString& name);
    void Save();

    // The doctor each row holds: loaded, or taken from the list since.
    std::array<QString, kRows> m_code;
    std::array<QString, kRows> m_name;
    // A search of its own on the chart's admission: the shared component is
    // moved by the patient list and other windows, and the doctors shown and
    // saved would then be another baby's.
    components::clsPatientSearch m_search;
};

} // namespace chart
