#pragma once
// "Rooms": the hospital's rooms with their station, class and rate, for
// picking a room instead of typing it.  Enter or a double-click picks the
// current room, Esc or Cancel picks none.

#include <QDialog>

class QPushButton;

namespace db {
class Connection;
}

namespace ui {
class FlexGrid;
}

namespace components {

class frmRoomPicker : public QDialog {
    Q_OBJECT
public:
    explicit frmRoomPicker(db::Connection& connection, QWidget* parent = nullptr);

    // The room picked, or the empty text.
    QString chosenRoom() const { return m_chosen; }

    ui::FlexGrid* grdRooms = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Picks the room on the grid's current row.
    void chooseCurrent();

private:
    QString m_chosen;
};

} // namespace components
