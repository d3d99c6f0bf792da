/*
 * Loads the rooms once, in the constructor, and hands back the chosen room's id as text.
 * Double-click, Enter in the grid and Select meet in chooseCurrent, which reads column 0 of the
 * current row, so RoomID must stay the first column of the query. An empty result leaves one blank
 * row that cannot be chosen.
 */
#include "components/frmRoomPicker.h"

#include "platform/db/connection.h"
#include "platform/flexgrid.h"
#include "platform/twips.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace components {

frmRoomPicker::frmRoomPicker(db::Connection& connection, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("frmRoomPicker"));
    setWindowTitle(QStringLiteral("Rooms"));
    setModal(true);
    resize(ui::px(8400), ui::px(4800));

    grdRooms = new ui::FlexGrid(this);
    grdRooms->setObjectName(QStringLiteral("grdRooms"));
    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grdRooms);
    layout->addLayout(buttons);

    grdRooms->setFixedRows(1);
    grdRooms->setFixedCols(0);
    grdRooms->setFormatString(QStringLiteral("<Room|<Station|^Class|>Rate|<Accommodation"));
    const int widths[] = {1200, 2200, 700, 1100, 2800};
    for (int c = 0; c < 5; ++c)
        grdRooms->setColWidth(c, widths[c]);
    // The outer join keeps a room whose station is not on file and shows its StationID instead.
    // The columns come in the order of the headings above.
    db::Recordset rooms = connection.query(
        QStringLiteral("Select R.RoomID, IsNull(S.Description, R.StationID) As Station, R.RoomClassID, R.RoomRate, R.Accomodation"
                       " From BUILD_FILE..tbCoRoom R Left Outer Join BUILD_FILE..tbCoStation S On S.StationID = R.StationID"
                       " Order By R.StationID, R.RoomID"));
    // Taken before the result is moved into the grid. Twelve rooms need 13 rows with the header;
    // an empty result still gets row 1, which setCurrentCell needs below.
    const bool any = !rooms.isEmpty();
    grdRooms->setRows(any ? rooms.recordCount() + 1 : 2);
    if (any)
        grdRooms->setRecordRows(0, std::move(rooms));
    grdRooms->setCurrentCell(1, 0);
    cmdSelect->setEnabled(any);

    connect(grdRooms, &ui::FlexGrid::dblClicked, this, &frmRoomPicker::chooseCurrent);
    connect(grdRooms, &ui::FlexGrid::enterPressed, this, &frmRoomPicker::chooseCurrent);
    connect(cmdSelect, &QPushButton::clicked, this, &frmRoomPicker::chooseCurrent);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmRoomPicker::chooseCurrent()
{
    const int row = grdRooms->Row() < 1 ? 1 : grdRooms->Row();
    const QString room = grdRooms->TextMatrix(row, 0).trimmed();
    // Select is disabled for an empty list, but Enter and double-click are not; the blank text
    // stops them here.
    if (room.isEmpty())
        return;
    m_chosen = room;
    accept();
}

} // namespace components
