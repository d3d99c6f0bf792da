#pragma once
// The returned-medicine window frmReturn: the nurse picks medicines issued to
// the admission, types the quantities that came back and a reason, and
// "&Returned" posts them under one credit memo, prints the credit-memo slip
// and loads the window again for the next return.  The grid's rules live in
// ReturnEntry; this is its view.

#include "medicines/creditmemo.h"
#include "medicines/returnentry.h"

#include <QDialog>
#include <array>
#include <functional>
#include <memory>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace ui {
class FlexGrid;
}

namespace medicines {

class frmReturn : public QDialog {
    Q_OBJECT
public:
    explicit frmReturn(QWidget* parent = nullptr);
    ~frmReturn() override;

    // Set before the window is shown (Form_Load reads them).
    QString PatientID;
    int ReturnOrAdjustment = 0; // 1 post returned medicines, 2 adjust posted medicines
    int InorOut = 0;            // 1 in-patient, 2 out-patient

    void Form_Load();

    QGroupBox* fraPatInfo = nullptr;
    QGroupBox* Frame1 = nullptr;
    std::array<QLabel*, 10> Label1{};
    std::array<QLabel*, 10> lblPatInfo{};
    ui::FlexGrid* flexMSEntry = nullptr;
    QLineEdit* txtEntry = nullptr;
    QPushButton* cmdEntry = nullptr;
    QWidget* UpDown = nullptr;
    QToolButton* UpDownUp = nullptr;
    QToolButton* UpDownDown = nullptr;
    QPushButton* cmdClearRow = nullptr;
    QPushButton* cmdPosted = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdPrintSave = nullptr;
    QPushButton* cmdClose = nullptr;
    QLineEdit* txtFind = nullptr;
    QPushButton* cmdFind = nullptr;
    ui::FlexGrid* mshflexReturnDrugs = nullptr;

    ReturnEntry& entry() { return *m_entry; }

    void cmdPrintSave_Click();
    void cmdSave_Click();
    void cmdClearRow_Click();
    void cmdPosted_Click();
    // Closing with a saveable row asks first; false when the nurse stays.
    bool askClose();

    // The memo of the last posting, and the rows it posted.
    QString lastMemo() const { return m_lastMemo; }

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void sync();
    void setMemoBox(const QString& text);
    std::vector<ReturnRow> CollectReturnRows();
    ReturnPosting postingValues() const;
    bool post(ReturnPosting p);
    // One step of the entry (a key, a click, a pick); a failed look-up is
    // shown and the window goes on.  False when it failed.
    bool entryStep(const std::function<void()>& step);

    std::unique_ptr<ReturnEntry> m_entry;
    bool m_saved = false;
    bool m_syncing = false;
    QString m_lastMemo;
};

// Shows the window modally for the admission (the pharmacy menu's row).
void showReturnedMedicines(QWidget* parent, const QString& patientID, int returnOrAdjustment);

} // namespace medicines
