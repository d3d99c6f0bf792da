#pragma once
// "Discharge Menu": the station's patients ready for discharge (billing has
// printed their processing sheet).  The nurse picks one, sets the discharge
// date and time, the result, the disposition and the final diagnosis, and
// discharges under a validated user; the list is then loaded again.

#include <QDateTime>
#include <QDialog>
#include <array>

class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;

namespace ui {
class ClickLabel;
class FlexGrid;
}

namespace discharge {

class OutcomeOptions;

class frmDischargeComm : public QDialog {
    Q_OBJECT
public:
    explicit frmDischargeComm(QWidget* parent = nullptr);

    QTabWidget* tabDcr = nullptr;
    ui::FlexGrid* mshFlexDcrList = nullptr;
    QLabel* imgPatient = nullptr;
    QLabel* lblPatient = nullptr;
    QToolButton* imgExit = nullptr;
    QLineEdit* txtADMDate = nullptr;
    QLineEdit* txtADMTime = nullptr;
    std::array<QDateTimeEdit*, 2> dtpDCR{}; // 1 is hidden and unused
    OutcomeOptions* outcome = nullptr;
    QPlainTextEdit* txtFinalDiagnosis = nullptr;
    std::array<ui::ClickLabel*, 2> lblExit{}; // 0 "Exit", 1 "Save Discharge"
    std::array<QLabel*, 2> imgOption{};

    // The picked patient.
    QString pickedIDNum, pickedRoom, pickedDoctor, loadedDiagnosis;
    QDateTime pickedAdmission;

    // The opening steps: the list on page 0, page 1 disabled.
    void Form_Load();
    void Load_PatientsForDischarge();
    // Picks the grid's current row.
    void mshFlexDcrList_DblClick();
    // Save Discharge.
    void lblExit_Click(int index);
    bool Check_Dcr(const QDateTime& value) const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // What a pick reads: the row's patient and the admission's diagnosis.
    void pickPatient();
    void clearPicked();
    void saveDischarge();
    void lblExit_MouseMove(int index);
    bool m_loading = false;
    QString m_saved; // while the list is read again after a discharge: what was done
};

void showDischargeList(QWidget* parent = nullptr);

} // namespace discharge
