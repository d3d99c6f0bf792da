#pragma once
// "List of Request Entered": the station's operating-room requests with their
// status; a request neither confirmed nor revoked can be revoked here.

#include <QDialog>
#include <array>

class QGroupBox;
class QLabel;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace chart {

class frmScheduleRequestStatus : public QDialog {
    Q_OBJECT
public:
    explicit frmScheduleRequestStatus(QWidget* parent = nullptr);

    QGroupBox* fraPendingRequest = nullptr; // hidden while the station has no request
    ui::FlexGrid* mshflexPending = nullptr;
    std::array<QPushButton*, 3> cmdPending{}; // 1 "Revoke", 2 "Exit"
    QLabel* lbl1 = nullptr;
    QLabel* lblRecNum = nullptr;
    std::array<QLabel*, 2> lblInstructions{};

    // Lists the station's requests (when the window loads and after a revoke).
    void Load_Requests();
    void cmdPending_Click(int index);
    void mshflexPending_Click();
    void mshflexPending_EnterCell();

    // Shows the window modally.
    static void showModal(QWidget* parent = nullptr);

private:
    void Revoke();
};

} // namespace chart
