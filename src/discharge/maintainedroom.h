#pragma once
// The room kept for an admission while the baby is elsewhere: its check, its
// closing after a discharge ("D"), a transfer ("R") or a revoke ("C"), and
// the two windows that change and revoke it.

#include <QDialog>
#include <QString>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace ui {
class BoxCheck;
}

namespace discharge {

struct MaintainedRoom {
    bool exists = false;
    QString room;    // OldRoomID, as returned
    QString station; // the station's name
    double rate = 0;
};
// The admission's maintained room (the number is sent as given).
MaintainedRoom checkMaintainedRoom(const QString& idNum);
// Closes the admission's maintained room with `mode` (D, R or C).
void updateMaintainedRoom(const QString& idNum, const QString& mode);

// A confirmed room's rate as the change sends it: a whole number, halves to
// the even one (1250.5 -> 1250, 1251.5 -> 1252).
qint64 maintainedRoomRate(double rate);

// The header both windows share: the current admission of the patient search.
class MaintainedRoomWindow : public QDialog {
    Q_OBJECT
public:
    std::array<QLabel*, 8> lblInfo{}; // captions 0-3, values 4-7
    std::array<QPushButton*, 2> cmdOption{};
    // The admission number both windows send: lblInfo(7), trimmed.
    QString admissionNumber() const;

protected:
    MaintainedRoomWindow(const char* name, const QString& caption, QWidget* parent);
    void fillHeader();
};

// "Change Maintained Room".
class frmMaintainedRoom : public MaintainedRoomWindow {
    Q_OBJECT
public:
    explicit frmMaintainedRoom(QWidget* parent = nullptr);

    QLineEdit* txtRoom = nullptr;
    QToolButton* cmdRoom = nullptr;
    std::array<QLabel*, 3> lblMaintainedRoom{}; // 2: the station's name

    // Kept from load until the window closes.
    QString oldRoom;
    QString newStation;
    qint64 newRoomRate = 0;

    bool txtRoom_Validate();
    void cmdRoom_Click();
    void cmdOption_Click(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void confirmRoom();
    ui::BoxCheck* m_roomCheck = nullptr;
    QString m_confirmed; // the room text last confirmed
};

// "Revoke/Cancel Maintained Room".
class frmCancelMaintainedRoom : public MaintainedRoomWindow {
    Q_OBJECT
public:
    explicit frmCancelMaintainedRoom(QWidget* parent = nullptr);

    std::array<QLabel*, 6> lblMaintainedRoom{}; // 3 room, 4 station, 5 rate

    void cmdOption_Click(int index);
};

// Both windows first put the patient search on the patient picked in the
// patient list.
void showChangeMaintainedRoom(QWidget* parent = nullptr);
void showCancelMaintainedRoom(QWidget* parent = nullptr);

} // namespace discharge
