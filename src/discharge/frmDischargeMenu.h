#pragma once
// "Discharges /Room Transfer": the open chart's patient moved to another
// room, or (for the client JBX, once billing has printed the processing
// sheet) discharged from the chart.  Both record the signed-in nurse.  A
// transfer closes the dialog and the chart, which the nurse opens again from
// the patient list for the baby in the new room.

#include "core/globals.h"

#include <QDateTime>
#include <QDialog>
#include <array>

class QCheckBox;
class QDateTimeEdit;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimeEdit;

namespace chart {
class frmFinal;
}

namespace ui {
class BoxCheck;
}

namespace discharge {

class OutcomeOptions;

// The rate of the new room taken at the last accepted new-room check; it
// outlives the dialog.
struct RoomTransferState {
    double NewRoomRate = 0;
};
inline core::SharedGroup<RoomTransferState> RoomTransfer;
inline double& NewRoomRate = RoomTransfer.NewRoomRate;

class frmDischargeMenu : public QDialog {
    Q_OBJECT
public:
    explicit frmDischargeMenu(chart::frmFinal& chart, QWidget* parent = nullptr);

    QTabWidget* SSTab1 = nullptr;
    // Tab 0 "Discharge Patient".
    QLineEdit* txtADMDate = nullptr;
    QLineEdit* txtADMTime = nullptr;
    std::array<QDateTimeEdit*, 2> dtpDCR{}; // 1 is hidden and unused
    OutcomeOptions* outcome = nullptr;
    std::array<QPushButton*, 2> cmdOptions{}; // "Save Discharge", "Cancel"
    // Tab 1 "Room Transfer".
    QLineEdit* txtOldRoom = nullptr;
    QLineEdit* txtOldStation = nullptr;
    QLineEdit* txtNewRoom = nullptr;
    QLineEdit* txtNewStation = nullptr;
    QTimeEdit* dtpTimeTransfer = nullptr;
    QCheckBox* chkAdditionBeds = nullptr;
    std::array<QPushButton*, 2> cmdTransfer{}; // "Save New Room", "Cancel"

    bool Check_Dcr(const QDateTime& value) const;
    void SSTab1_Click();
    void cmdOptions_Click(int index);
    void cmdTransfer_Click(int index);
    // The checks run when the focus leaves the new-room box or the transfer
    // time (and on Enter in the box); false keeps the focus there.
    bool txtNewRoom_Validate();
    bool dtpTimeTransfer_Validate();
    // The room in the box was accepted in this opening (its rate is the one
    // a transfer sends).
    bool newRoomValidated() const;
    // A transfer was saved (the chart is to close).
    bool transferred() const { return m_transferred; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // What the new room's check reads and decides (txtNewRoom_Validate
    // shows a failure of it).
    bool checkNewRoom();
    void Form_Load();
    void Load_MaintainedRoom();
    void saveDischarge();
    void saveNewRoom();

    chart::frmFinal& m_chart;
    ui::BoxCheck* m_roomCheck = nullptr;
    ui::BoxCheck* m_timeCheck = nullptr;
    QString m_validatedRoom;
    bool m_shown = false;
    bool m_transferred = false;
    QDateTime m_admitted; // the admission the dialog shows, read at its load
};

// Shows the dialog modally for the open chart.
void showDischargeMenu(chart::frmFinal& chart);
// Closes the dialog, as its Cancel would, when it is open.
void unloadDischargeMenu();

} // namespace discharge
