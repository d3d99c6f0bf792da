#pragma once
// "Discharge Order": the clearance/discharge order of the chart's admission,
// sent to billing (which then prints the patient's processing sheet),
// shown again with its dates, fees and status, and revoked.  What the
// window offers follows the order's status when it opens: a new order is
// sent; "F" and other statuses are sent again or revoked; "P" and "R" are
// only shown; "Y" closes the window one second after it opened.

#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <array>

class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;
class QTimer;

namespace chart {
class frmFinal;
}

namespace discharge {

class frmHBPS : public QDialog {
    Q_OBJECT
public:
    explicit frmHBPS(chart::frmFinal& chart, QWidget* parent = nullptr);

    QDateEdit* dtpOrder = nullptr;
    QTimeEdit* dtpOrderTime = nullptr;
    QDateEdit* dtpBill = nullptr;
    std::array<QRadioButton*, 2> optWithOperation{}; // "Yes", "No"
    QDateEdit* dtpOperation = nullptr;
    QTimeEdit* dtpOperTime = nullptr;
    QPlainTextEdit* txtOperation = nullptr;
    QPlainTextEdit* txtMedicalFees = nullptr;
    QPlainTextEdit* txtMedDiagnosis = nullptr;
    QPlainTextEdit* txtRemarks = nullptr;
    std::array<QPushButton*, 3> Command1{}; // preliminary (never shown), send, Cancel
    QPushButton* cmdRevoke = nullptr;
    std::array<QLabel*, 6> StatusBar1{};    // "USERID", value, "BILLING DATE", value, "NOTICE DATE", value
    QTimer* Timer1 = nullptr;

    // The notice's status as loaded (NullToText, untrimmed); empty for a new order.
    QString NoticeStatus;

    // Loads the admission's notice into the window; true when there is one.
    bool Check_Notice();
    void Command1_Click(int index);
    void cmdRevoke_Click();
    void optWithOperation_Click(int index);
    void Timer1_Timer();

    // The pickers' limits as they stand (the nurse's changes are held to them;
    // an invalid end is no limit).
    struct Limits {
        QDate low, high;
    };
    Limits orderLimits, billLimits, operationLimits;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Form_Load();
    void sendOrder();
    QDate admissionDay() const;
    QDate serverDay() const;
    void applyLimits(QDateEdit* picker);
    void nurseChanged(QDateEdit* picker);
    void setDate(QDateEdit* picker, const QDate& d);

    // The chart's admission, its patient's name and type when the window
    // opened: the order goes for that baby, whoever the chart shows since.
    QString m_idNum, m_patientName, m_patientType;
    bool m_loading = false;
};

// Shows the window modally for the chart's admission.
void showDischargeOrder(chart::frmFinal& chart);

} // namespace discharge
