#pragma once
// frmAdministeredMeds, "Entry for Medicine(s) Administered": the medication
// administration record of the chart's admission.  It lists the admission's
// medicines; for the one chosen it shows its transactions, the issue details
// of a transaction and the doses already given; it records a dose (within
// what is left of the medicine, under a validated nurse), the quantity the
// patient brought and the doctor's order date, and shows the medication
// sheet.  Opened modally by the chart's button 9.

#include "platform/flexgrid.h"

#include <QDateTime>
#include <QDialog>
#include <array>

class QCheckBox;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace chart {
class frmFinal;
}

namespace medicines {

class frmAdministeredMeds : public QDialog {
    Q_OBJECT
public:
    explicit frmAdministeredMeds(chart::frmFinal& chart, QWidget* parent = nullptr);

    ui::FlexGrid* mshflexList = nullptr;    // the medicines
    ui::FlexGrid* mshflexMeds = nullptr;    // the chosen medicine's transactions
    ui::FlexGrid* mshFlexTrans = nullptr;   // a transaction's issue details
    ui::FlexGrid* mshflexDetails = nullptr; // the doses given
    QTabWidget* tabAdministered = nullptr;
    std::array<QLabel*, 8> lblMed{};        // 4 request number (hidden); shown: 5 drug name, 6 posted, 7 administered
    std::array<QLabel*, 3> lblInfo{};       // 2: administered by
    QCheckBox* chkFromPx = nullptr;
    QLineEdit* txtRecievedFromPx = nullptr;
    QCheckBox* chkOrder = nullptr;
    QDateTimeEdit* dtpOrder = nullptr;
    QDateTimeEdit* dtpADM = nullptr;
    QLineEdit* txtQuantity = nullptr;
    QPushButton* cmdPrintMedsSheet = nullptr;
    QPushButton* cmdUpdate = nullptr;
    QPushButton* cmdUserSearch = nullptr;
    std::array<QPushButton*, 2> cmdOption{}; // Save, Exit

    // The window's load (again after a save, an update and the tab click).
    void Form_Load();
    // A click on the medicines list, on its current row.
    void mshflexList_Click();
    // A click on the transactions list, on its current row.
    void mshflexMeds_Click();
    void Save();
    void Update();
    void PrintMedicationSheet();

    QString CurrentRequestNum, CurrentDrugCode, CurrentIDNum, PerItemDrugCode;

    // The medicine chosen from the list, as its row gave it; the labels
    // only show it.  Empty (request 0) when none is chosen.
    struct ChosenMedicine {
        bool chosen = false;
        QString requestNum;   // column 6
        QString drugName;     // column 2
        QString posted;       // issued less what the patient brought (columns 4 and 7), as shown
        QString administered; // column 5
        qint64 request() const;
        double left() const;
    };
    ChosenMedicine Chosen;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QString IDNum() const;
    void SetTransactionGridHeaders();
    void LoadPatientMedicines();
    void LoadAdministeredPerItem();
    void LoadAdministrationDetails();
    void chooseTransaction(int row);
    void markRow(ui::FlexGrid& g, int row);
    void chkFromPx_Click();
    void chkOrder_Click();
    void showOrderDate(const QDateTime& when);
    // What the order-date picker shows before a date is chosen.
    QDateTime openingOrderDate() const;
    // Shows `Chosen` in the labels (blank when none is chosen).
    void showChosen();
    // Runs a step of the window; a database failure is shown and the window
    // stays as it is.
    template <typename F> void guarded(F&& step);
    // The window read again after a committed save; a failure is told as
    // the save's, done.
    void reloadAfterSave(const QString& saved);

    chart::frmFinal& m_chart;
};

// Shows the window, made anew, modally over the chart (the chart's row).
void showAdministeredMedicines(chart::frmFinal& chart);

// One dose recorded, given and entered by `user`, as the window's Save
// records it.
void recordDose(const QString& idNum, const QString& drugCode, double quantity, const QString& requestNum,
                const QDateTime& given, const QString& user);

} // namespace medicines
