/*
 * Changes or revokes the room kept for an admission through two modal windows built on one shared
 * header. An opener first puts the shared patient search on the picked patient; the window's
 * constructor then fills the header from that selection and reads the maintained room. From there
 * on the admission number is read back from the header label, and saving sends it to a stored
 * procedure with the current user's employee code. Database errors while loading pass out of the
 * constructor to the opener, while errors on saving are caught in the click handlers, which leave
 * the window open.
 */
#include "discharge/maintainedroom.h"

#include "components/inhouse.h"
#include "components/patientsearch.h"
#include "core/format.h"
#include "core/globals.h"
#include "platform/boxcheck.h"
#include "platform/db/connection.h"
#include "platform/escapekey.h"
#include "platform/messages.h"
#include "platform/pictures.h"
#include "platform/readroads.h"
#include "platform/twips.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace discharge {

using core::fmt::trimBlanks;

namespace {
// Window size in the units ui::px converts to pixels. Child positions are worked out from these
// before conversion, so a changed width moves the buttons and the wide value boxes with it.
const int kWidth = 6300;
const int kHeight = 3600;
// Shared by the typed room's check, the room picker and the save, so a failure in one of them
// appears under the same lead.
const QString kUpdateLead = QStringLiteral("Error While Updating Maintained Room  ");

// Returns the label it was given, so a caller can build, place and store one in a single
// expression. The label must already have its parent, which owns it.
QLabel* place(QLabel* l, const char* name, int left, int top, int width)
{
    l->setObjectName(QLatin1String(name));
    l->setGeometry(ui::px(left), ui::px(top), ui::px(width), ui::px(300));
    return l;
}

// The box starts empty and is filled only when there is something to show, so an admission without
// a maintained room leaves sunken blank boxes.
QLabel* valueLabel(QWidget* parent, const QString& name, int left, int top, int width)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setGeometry(ui::px(left), ui::px(top), ui::px(width), ui::px(300));
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setStyleSheet(QStringLiteral("color: #000080; font-weight: bold;"));
    return l;
}
} // namespace

// ---- The check and the update -----------------------------------------------------------

MaintainedRoom checkMaintainedRoom(const QString& idNum)
{
    db::Recordset r = core::db().call(QStringLiteral("STATION..sp_Nurse_Check_Maintained_Room"), {idNum});
    MaintainedRoom kept;
    // No row means no maintained room: exists stays false, with empty texts and a rate of 0.
    // Callers must test exists, since a rate of 0 does not tell the two cases apart. Only the
    // first row is read.
    if (r.eof())
        return kept;
    kept.exists = true;
    kept.room = r.text(QStringLiteral("OldRoomID"));
    kept.station = r.text(QStringLiteral("Station"));
    kept.rate = r.number(QStringLiteral("RoomRate"));
    return kept;
}

// Does not catch database errors; the caller must, as the revoke window does around its call. The
// user recorded is the one logged in at the moment of the call.
void updateMaintainedRoom(const QString& idNum, const QString& mode)
{
    core::db().call(QStringLiteral("STATION..sp_Nurse_Update_Maintained_Room"),
                    {idNum, core::currentUser()->EmployeeCode(), mode});
}

// The whole rate, halves to even: held in 16 bits, a rate above 32 767
// would be sent wrapped to a wrong amount.
qint64 maintainedRoomRate(double rate) { return core::fmt::roundToInteger(rate); }

// ---- The header ---------------------------------------------------------------------------

MaintainedRoomWindow::MaintainedRoomWindow(const char* name, const QString& caption, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    // A QDialog rejects itself on Escape by default, which here would drop a room typed but not
    // yet saved.
    ui::escapeDoesNothing(this);
    setObjectName(QLatin1String(name));
    setWindowTitle(caption);
    setModal(true);
    setFixedSize(ui::px(kWidth), ui::px(kHeight));
    auto* header = new QGroupBox(this);
    header->setObjectName(QStringLiteral("fraHeader"));
    header->setGeometry(ui::px(120), ui::px(60), ui::px(kWidth - 240), ui::px(1500));
    const char* captions[4] = {"PATIENT NAME", "ADM DATE", "HOSP. #", "ADM. #"};
    // The value of a row sits four slots after its caption: i = 2 gives caption lblInfo[2] and
    // value lblInfo[6], both at top 180 + 640 = 820. The last row ends at 1440, just inside the
    // 1500 high frame.
    for (int i = 0; i < 4; ++i) {
        lblInfo[i] = new QLabel(QString::fromLatin1(captions[i]), header);
        lblInfo[i]->setObjectName(QStringLiteral("lblInfo_%1").arg(i));
        lblInfo[i]->setGeometry(ui::px(120), ui::px(180 + i * 320), ui::px(1400), ui::px(300));
        lblInfo[i + 4] = valueLabel(header, QStringLiteral("lblInfo_%1").arg(i + 4), 1560, 180 + i * 320, kWidth - 1920);
    }
    const char* buttons[2] = {"&Save", "&Exit"};
    for (int i = 0; i < 2; ++i) {
        cmdOption[i] = new QPushButton(QString::fromLatin1(buttons[i]), this);
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption_%1").arg(i));
        // Save starts at 6300 - 2760 = 3540 and Exit at 4920. Both are 1260 wide, which leaves 120
        // between them and 120 to the right edge.
        cmdOption[i]->setGeometry(ui::px(i == 0 ? kWidth - 2760 : kWidth - 1380), ui::px(kHeight - 600), ui::px(1260), ui::px(420));
        // Push buttons in a QDialog are auto-default, so Enter in a text box could press Save.
        // Turning that off leaves Enter to the room box.
        cmdOption[i]->setAutoDefault(false);
    }
}

void MaintainedRoomWindow::fillHeader()
{
    // Reads the shared selection once. Afterwards the window works from the label texts, so what
    // is sent is the admission shown, even if the selection moves on.
    const components::clsAdmission& a = components::PatientSearch->Admission;
    // The name is the admission's own patient's: the shared selection's
    // name is the receivable window's patient while it is open, over the
    // patient list's admission number.
    const components::clsPatient& p = a.Patient;
    // The parts LAST, FIRST and MIDDLE give "LAST ,FIRST MIDDLE", with the blank before the comma.
    lblInfo[4]->setText(trimBlanks(p.Lastname) + QStringLiteral(" ,") + trimBlanks(p.FirstName) + QLatin1Char(' ')
                        + trimBlanks(p.MiddleName));
    lblInfo[5]->setText(core::fmt::date12(a.AdmissionDate));
    lblInfo[6]->setText(a.HospitalNumber);
    lblInfo[7]->setText(a.IDNumber);
}

// Empty until fillHeader() has run, so the constructors call that before they look up the room.
QString MaintainedRoomWindow::admissionNumber() const { return trimBlanks(lblInfo[7]->text()); }

// ---- Change ---------------------------------------------------------------------------------

frmMaintainedRoom::frmMaintainedRoom(QWidget* parent)
    : MaintainedRoomWindow("frmMaintainedRoom", QStringLiteral("Change Maintained Room"), parent)
{
    lblMaintainedRoom[0] = place(new QLabel(QStringLiteral("Maintained Rm."), this), "lblMaintainedRoom_0", 240, 1740, 1400);
    txtRoom = new QLineEdit(this);
    txtRoom->setObjectName(QStringLiteral("txtRoom"));
    txtRoom->setGeometry(ui::px(1680), ui::px(1710), ui::px(1800), ui::px(330));
    cmdRoom = new QToolButton(this);
    cmdRoom->setObjectName(QStringLiteral("cmdRoom"));
    cmdRoom->setToolTip(QStringLiteral("Rooms"));
    cmdRoom->setIcon(ui::standardIcon(QStyle::SP_FileDialogContentsView));
    cmdRoom->setGeometry(ui::px(3540), ui::px(1710), ui::px(360), ui::px(330));
    // Moving from the box to the picker must not first demand that a half-typed room be valid.
    // Exit is exempted below for the same reason.
    ui::setCausesValidation(cmdRoom, false);
    lblMaintainedRoom[1] = place(new QLabel(QStringLiteral("Station Name"), this), "lblMaintainedRoom_1", 240, 2160, 1400);
    lblMaintainedRoom[2] = valueLabel(this, QStringLiteral("lblMaintainedRoom_2"), 1680, 2160, kWidth - 2040);
    ui::setCausesValidation(cmdOption[1], false);
    setTabOrder(txtRoom, cmdRoom);
    setTabOrder(cmdRoom, cmdOption[0]);
    setTabOrder(cmdOption[0], cmdOption[1]);
    for (int i = 0; i < 2; ++i)
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    connect(cmdRoom, &QToolButton::clicked, this, &frmMaintainedRoom::cmdRoom_Click);
    txtRoom->installEventFilter(this);
    // Kept in a member because Save also runs this check by hand when the box holds a room not yet
    // confirmed.
    m_roomCheck = new ui::BoxCheck(txtRoom, [this] { return txtRoom_Validate(); });

    fillHeader();
    const MaintainedRoom kept = checkMaintainedRoom(admissionNumber());
    if (kept.exists) {
        // Only the text is filled in; m_confirmed stays empty. Save therefore checks even an
        // untouched room, which is what gives newStation and newRoomRate their values.
        txtRoom->setText(kept.room);
        oldRoom = kept.room;
        lblMaintainedRoom[2]->setText(kept.station);
    }
    txtRoom->setFocus();
}

// Copies the room the last successful ValidateRoom left in the shared patient search, so it may
// only follow such a call. The window shows the station's description but keeps its code for
// sending. Box text, station, rate and m_confirmed change together, so they describe one room.
void frmMaintainedRoom::confirmRoom()
{
    const components::clsRoom& room = components::PatientSearch->Room;
    txtRoom->setText(room.RoomID);
    lblMaintainedRoom[2]->setText(room.Station.Description);
    newStation = room.Station.Code;
    newRoomRate = maintainedRoomRate(room.RoomRate);
    m_confirmed = trimBlanks(room.RoomID);
}

bool frmMaintainedRoom::txtRoom_Validate()
{
    // A failed read and a refused room both return false before confirmRoom(), so the values
    // confirmed earlier stay as they were.
    bool valid = false;
    // A room that could not be checked is not taken.
    if (!msg::readShown(kUpdateLead, [&] { valid = components::PatientSearch->ValidateRoom(txtRoom->text()); }) || !valid)
        return false;
    confirmRoom();
    return true;
}

void frmMaintainedRoom::cmdRoom_Click()
{
    bool picked = false;
    // Passes an empty room number instead of the box's text, so a half-typed entry plays no part.
    // Unless a room is reported, the box and the confirmed values do not change.
    if (msg::readShown(kUpdateLead, [&] { picked = components::PatientSearch->ValidateRoom(QString()); }) && picked)
        confirmRoom();
}

bool frmMaintainedRoom::eventFilter(QObject* watched, QEvent* e)
{
    // Covers the main and the keypad Enter. Returning true consumes the key, so neither the line
    // edit nor the dialog acts on it after the check.
    if (watched == txtRoom && e->type() == QEvent::KeyPress && (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return
                                                               || static_cast<QKeyEvent*>(e)->key() == Qt::Key_Enter)) {
        txtRoom_Validate();
        return true;
    }
    return MaintainedRoomWindow::eventFilter(watched, e);
}

void frmMaintainedRoom::cmdOption_Click(int index)
{
    if (index == 1) {
        reject();
        return;
    }
    try {
        // The room in the box is the one confirmed; one typed since is
        // confirmed now, and a room refused sends nothing.
        if (m_confirmed.isEmpty() || trimBlanks(txtRoom->text()).compare(m_confirmed, Qt::CaseInsensitive) != 0) {
            if (!m_roomCheck->run()) {
                txtRoom->setFocus();
                return;
            }
        }
        // By now the box, newStation and newRoomRate belong to the same confirmed room. oldRoom
        // goes as it was loaded, and is empty when there was no maintained room.
        core::db().call(QStringLiteral("STATION..sp_Nurse_Change_Maintained_Room"),
                        {admissionNumber(), trimBlanks(txtRoom->text()), trimBlanks(newStation), newRoomRate,
                         core::currentUser()->EmployeeCode(), oldRoom});
    } catch (const db::Busy&) {
        // A busy database gets its own message instead of the error box. In both cases the window
        // stays open with its entries, so Save can be pressed again.
        msg::info(db::Busy::saveText());
        return;
    } catch (const db::Error& e) {
        msg::showError(kUpdateLead, e);
        return;
    }
    msg::box(QStringLiteral("Maintained Room Successfully Updated!"), msg::Buttons::OK, msg::Icon::None, QStringLiteral("Message"));
    accept();
}

// ---- Revoke ---------------------------------------------------------------------------------

frmCancelMaintainedRoom::frmCancelMaintainedRoom(QWidget* parent)
    : MaintainedRoomWindow("frmCancelMaintainedRoom", QStringLiteral("Revoke/Cancel Maintained Room"), parent)
{
    cmdOption[0]->setText(QStringLiteral("&Revoke/Cancel"));
    const char* captions[3] = {"Maintained Rm.", "Rm. Rate", "Station Name"};
    const char* names[3] = {"lblMaintainedRoom_0", "lblMaintainedRoom_1", "lblMaintainedRoom_2"};
    for (int i = 0; i < 3; ++i)
        lblMaintainedRoom[i] = place(new QLabel(QString::fromLatin1(captions[i]), this), names[i], 240, 1680 + i * 360, 1400);
    // Value slots do not follow the rows: the rate at 2040 is slot 5 and the station at 2400 is
    // slot 4, so a caption's index plus three does not give its value.
    lblMaintainedRoom[3] = valueLabel(this, QStringLiteral("lblMaintainedRoom_3"), 1680, 1680, 1800);
    lblMaintainedRoom[5] = valueLabel(this, QStringLiteral("lblMaintainedRoom_5"), 1680, 2040, 1800);
    lblMaintainedRoom[4] = valueLabel(this, QStringLiteral("lblMaintainedRoom_4"), 1680, 2400, kWidth - 2040);
    for (int i = 0; i < 2; ++i)
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });

    fillHeader();
    const MaintainedRoom kept = checkMaintainedRoom(admissionNumber());
    // Without a maintained room the rate box stays blank instead of showing 0.
    if (kept.exists) {
        lblMaintainedRoom[3]->setText(kept.room);
        lblMaintainedRoom[4]->setText(kept.station);
        lblMaintainedRoom[5]->setText(core::fmt::numberText(kept.rate));
    }
}

void frmCancelMaintainedRoom::cmdOption_Click(int index)
{
    if (index == 1) {
        reject();
        return;
    }
    // Answering no sends nothing and returns to the open window.
    if (!msg::yesNo(QStringLiteral("Are you sure you want to revoke this maintained Room?")))
        return;
    try {
        updateMaintainedRoom(admissionNumber(), QStringLiteral("C"));
    } catch (const db::Busy&) {
        msg::info(db::Busy::saveText());
        return;
    } catch (const db::Error& e) {
        msg::showError(QStringLiteral("Error While Revoking Maintained Room  "), e);
        return;
    }
    msg::box(QStringLiteral("Maintained Room Successfully REVOKE/CANCEL!"), msg::Buttons::OK, msg::Icon::Exclamation,
             QStringLiteral("Message"));
    accept();
}

// ---- Openers ---------------------------------------------------------------------------------

namespace {
// The windows act on the patient picked in the patient list, never on an
// admission another window left current.
bool selectPickedPatient()
{
    // The blank test comes first, so a blank number never reaches ValidateAdmission. Success
    // leaves the shared search on this admission, which fillHeader() then reads.
    if (!trimBlanks(core::SelectedIDNum).isEmpty() && components::PatientSearch->ValidateAdmission(core::SelectedIDNum))
        return true;
    msg::info(QStringLiteral("Please pick the patient in the patient list first."));
    return false;
}
} // namespace

// The patient and his maintained room are read before the window shows:
// when they cannot be read it is not shown.
void showChangeMaintainedRoom(QWidget* parent)
{
    msg::readShown(QStringLiteral("Error While Loading the Maintained Room  "), [parent] {
        if (!selectPickedPatient())
            return;
        // The constructor does the reading, so an error there leaves the lambda before exec() is
        // reached. The window lives on the stack and is gone once exec() returns.
        frmMaintainedRoom w(parent);
        w.exec();
    });
}

void showCancelMaintainedRoom(QWidget* parent)
{
    msg::readShown(QStringLiteral("Error While Loading the Maintained Room  "), [parent] {
        if (!selectPickedPatient())
            return;
        // Built only after the selection succeeded, because its constructor takes the admission
        // number from it.
        frmCancelMaintainedRoom w(parent);
        w.exec();
    });
}

} // namespace discharge
