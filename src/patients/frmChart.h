#pragma once
// The newborn's chart cover "Nursery Chart": a patient look-up above the
// delivery, screening and vaccination fields of the cover.  Only the look-up
// works; the fields are neither filled nor saved.

#include <QDialog>

class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace patients {

class PatientLookupFrame;

class frmChart : public QDialog {
    Q_OBJECT
public:
    explicit frmChart(QWidget* parent = nullptr);
    ~frmChart() override;

    PatientLookupFrame* Frame16 = nullptr;
    QTabWidget* SSTab1 = nullptr;
    QDateTimeEdit* dtDelivery[14] = {};
    QRadioButton* optType[4] = {};
    QRadioButton* Option2[2] = {};
    QRadioButton* Option1[4] = {};
    QRadioButton* OptLeft[2] = {};
    QRadioButton* OptRight[2] = {};
    QLineEdit* txtSurgeon[2] = {};
    QLabel* lblInfo[2] = {};
    QLineEdit *txtNOD = nullptr, *txtNOD1 = nullptr, *txtNOD2 = nullptr;
    QLineEdit *Text12 = nullptr, *Text13 = nullptr, *Text15 = nullptr;
    QLineEdit *txtAdmitting = nullptr, *txtDischarge = nullptr;
    QPlainTextEdit *txtUTI = nullptr, *txtMulti = nullptr, *txtPrimi = nullptr;
    QLineEdit *txtAOG = nullptr, *txtBS = nullptr, *txtAS = nullptr, *txtBL = nullptr, *txtHC = nullptr, *txtCC = nullptr;
    QPushButton *cmdSave = nullptr, *cmdClear = nullptr, *cmdExit = nullptr;
};

} // namespace patients
