#pragma once
// "CDF": the hospital bill before and after CDF, from the last Compute_CDF.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace charges {

class frmCdfViewing : public QDialog {
    Q_OBJECT
public:
    explicit frmCdfViewing(QWidget* parent = nullptr);

    QLineEdit* txtHospBill = nullptr;
    QLineEdit* txtTotalCDF = nullptr;
    QLineEdit* txtPaidCDF = nullptr;
    QLineEdit* txtCDFBalance = nullptr;
    QLineEdit* txtNetHospBill = nullptr;
    QPushButton* cmdClose = nullptr;

private:
    void Form_Load();
};

} // namespace charges
