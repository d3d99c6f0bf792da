/*
 * Runs the chart's modal dialog with two tabs, one that discharges the patient and one that moves
 * the patient to another room. showDischargeMenu selects the chart's admission before the dialog
 * is built, and Form_Load then copies its date and sets the limits, boxes and tabs. On the
 * transfer tab, checkNewRoom keeps the accepted room and its rate together, and saveNewRoom sends
 * that rate only while the box still holds that room. A transfer sets m_transferred, which
 * showDischargeMenu reads after the dialog ends to close the chart.
 */
#include "discharge/frmDischargeMenu.h"

#include "chart/frmFinal.h"
#include "components/inhouse.h"
#include "components/keyfilter.h"
#include "components/patientsearch.h"
#include "core/format.h"
#include "core/keypreview.h"
#include "core/rights.h"
#include "core/shared.h"
#include "discharge/dischargerules.h"
#include "discharge/dischargesaves.h"
#include "discharge/maintainedroom.h"
#include "platform/boxcheck.h"
#include "platform/db/connection.h"
#include "platform/escapekey.h"
#include "platform/messages.h"
#include "platform/readroads.h"
#include "platform/tabs.h"
#include "platform/twips.h"
#include "platform/linetext.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimeEdit>

namespace discharge {

using core::fmt::trimBlanks;

namespace {
// Twips, like the positions below. The tab widget is 8300 - 120 = 8180 wide and 4700 - 120 = 4580
// high, which leaves a margin of 60 on each side.
const int kWidth = 8300;
const int kHeight = 4700;

QLineEdit* box(QWidget* parent, const char* name, int left, int top, int width, int height, bool locked)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(ui::px(left), ui::px(top), ui::px(width), ui::px(height));
    b->setReadOnly(locked);
    return b;
}

QLabel* caption(QWidget* parent, const QString& text, int left, int top, int width, int height = 300)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(ui::px(left), ui::px(top), ui::px(width), ui::px(height));
    return l;
}
} // namespace

// Keeps a reference to the chart, so the chart must outlive the dialog. The title bar is asked for
// without a close button, which leaves the two Cancel buttons as the nurse's way out.
frmDischargeMenu::frmDischargeMenu(chart::frmFinal& chart, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_chart(chart)
{
    ui::escapeDoesNothing(this);
    setObjectName(QStringLiteral("frmDischargeMenu"));
    setWindowTitle(QStringLiteral("Discharges /Room Transfer"));
    setModal(true);
    setFixedSize(ui::px(kWidth), ui::px(kHeight));

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setGeometry(ui::px(60), ui::px(60), ui::px(kWidth - 120), ui::px(kHeight - 120));
    ui::setCausesValidation(SSTab1, false);
    ui::setCausesValidation(SSTab1->tabBar(), false);

    // ---- Tab 0 "Discharge Patient" ----
    auto* discharge = new QWidget;
    const DischargeInformation info = dischargeInformation(discharge, 120, 120, 3720);
    txtADMDate = info.txtADMDate;
    txtADMTime = info.txtADMTime;
    dtpDCR = info.dtpDCR;
    QGroupBox* disposition = captionFrame(discharge, "fraDisposition", QStringLiteral("Disposition"), 3960, 120, 1920, 2150);
    QGroupBox* result = captionFrame(discharge, "fraResult", QStringLiteral("Result"), 5980, 120, 1920, 2150);
    outcome = new OutcomeOptions(result, disposition);
    const char* options[2] = {"Save Discharge", "Cancel"};
    for (int i = 0; i < 2; ++i) {
        cmdOptions[i] = new QPushButton(QString::fromLatin1(options[i]), discharge);
        cmdOptions[i]->setObjectName(QStringLiteral("cmdOptions_%1").arg(i));
        cmdOptions[i]->setGeometry(ui::px(i == 0 ? 4380 : 6240), ui::px(3300), ui::px(1650), ui::px(450));
        cmdOptions[i]->setAutoDefault(false);
        ui::setCausesValidation(cmdOptions[i], false);
        connect(cmdOptions[i], &QPushButton::clicked, this, [this, i] { cmdOptions_Click(i); });
    }
    SSTab1->addTab(discharge, QStringLiteral("Discharge Patient"));

    // ---- Tab 1 "Room Transfer" ----
    auto* transfer = new QWidget;
    QFont large = font();
    large.setPointSize(12);
    large.setBold(true);
    const char* labels[5] = {"Old Room Number  ", "Old Station            ", "New Room Number ", "New Station           ",
                             "Time Transferrred  "};
    // Rows are 540 apart: the captions start at 300, 840, 1380, 1920 and 2460, and the boxes
    // beside them 60 higher, from 240 to 2400. A new row has to keep both steps.
    for (int i = 0; i < 5; ++i)
        caption(transfer, QString::fromLatin1(labels[i]), 240, 300 + i * 540, 2000, 420);
    txtOldRoom = box(transfer, "txtOldRoom", 2400, 240, 2400, 450, true);
    txtOldStation = box(transfer, "txtOldStation", 2400, 780, 4500, 450, true);
    txtNewRoom = box(transfer, "txtNewRoom", 2400, 1320, 2400, 450, false);
    txtNewStation = box(transfer, "txtNewStation", 2400, 1860, 4500, 450, true);
    for (QLineEdit* b : {txtOldRoom, txtOldStation, txtNewRoom, txtNewStation})
        b->setFont(large);
    dtpTimeTransfer = new QTimeEdit(transfer);
    dtpTimeTransfer->setObjectName(QStringLiteral("dtpTimeTransfer"));
    dtpTimeTransfer->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    dtpTimeTransfer->setGeometry(ui::px(2400), ui::px(2400), ui::px(2400), ui::px(450));
    dtpTimeTransfer->setFont(large);
    chkAdditionBeds = new QCheckBox(QStringLiteral("Addition Beds"), transfer);
    chkAdditionBeds->setObjectName(QStringLiteral("chkAdditionBeds"));
    chkAdditionBeds->setGeometry(ui::px(5000), ui::px(2460), ui::px(1900), ui::px(360));
    const char* transfers[2] = {"Save New Room", "Cancel"};
    for (int i = 0; i < 2; ++i) {
        cmdTransfer[i] = new QPushButton(QString::fromLatin1(transfers[i]), transfer);
        cmdTransfer[i]->setObjectName(QStringLiteral("cmdTransfer_%1").arg(i));
        cmdTransfer[i]->setGeometry(ui::px(i == 0 ? 4380 : 6240), ui::px(3300), ui::px(1650), ui::px(450));
        cmdTransfer[i]->setAutoDefault(false);
        connect(cmdTransfer[i], &QPushButton::clicked, this, [this, i] { cmdTransfer_Click(i); });
    }
    // Cancel is exempted from the box checks, so a room or time that does not pass cannot hold the
    // nurse in the dialog. Save New Room is not exempted.
    ui::setCausesValidation(cmdTransfer[1], false);
    SSTab1->addTab(transfer, QStringLiteral("Room Transfer"));

    components::typeUpperCase(txtNewRoom);
    // Both checks call the validators below, where false means the entry is refused. m_roomCheck
    // is also run by saveNewRoom, for a room that got into the box without being checked.
    m_roomCheck = new ui::BoxCheck(txtNewRoom, [this] { return txtNewRoom_Validate(); });
    m_timeCheck = new ui::BoxCheck(dtpTimeTransfer, [this] { return dtpTimeTransfer_Validate(); });
    core::installKeyPreview(this);
    if (!msg::readShown(QStringLiteral("Error While Loading Discharge and Transfer  "), [this] { Form_Load(); })) {
        // Nothing is saved from a dialog whose dates and rights could not be read.
        cmdOptions[0]->setEnabled(false);
        cmdTransfer[0]->setEnabled(false);
    }
    // Connected after Form_Load, so the tab changes made there do not run SSTab1_Click before the
    // dialog is visible; showEvent makes up for it.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this] { SSTab1_Click(); });
}

void frmDischargeMenu::Form_Load()
{
    const components::clsAdmission& a = components::PatientSearch->Admission;
    // A copy, because the search's admission is shared and may change while the dialog is open.
    // Both date checks use this copy.
    m_admitted = a.AdmissionDate;
    // Has to come first: the transfer time and the limits of the discharge date are taken from
    // core::ServerDate.
    core::Get_ServerDate();
    dtpTimeTransfer->setTime(core::ServerDate.time());
    SSTab1->setCurrentIndex(0);
    txtADMDate->setText(core::fmt::mmddyyyy(a.AdmissionDate.date()));
    txtADMTime->setText(core::fmt::regional().toString(a.AdmissionDate.time(), QStringLiteral("hh:mm:ss AP")));
    const QDateTime now = toSecond(core::ServerDate);
    // The range runs from the admission to the server's present time, so the picker offers no
    // later discharge. An admission without a valid date gets the 1753 floor instead.
    dtpDCR[0]->setMinimumDateTime(a.AdmissionDate.isValid() ? toSecond(a.AdmissionDate) : QDateTime(QDate(1753, 1, 1), QTime(0, 0)));
    dtpDCR[0]->setMaximumDateTime(now);
    dtpDCR[0]->setDateTime(now);
    ui::showFromStart(txtOldRoom, m_chart.txtRoom->text());
    ui::showFromStart(txtOldStation, a.Room.Station.Description);

    const bool discharge = core::Check_UserRight(core::rights::DischargePatients);
    const bool transfer = core::Check_UserRight(core::rights::TransferRoom);
    // A user with just one of the two rights gets the other tab disabled. With the transfer right
    // alone, the dialog also moves to tab 1, as Form_Load has made tab 0 current above.
    if (discharge && !transfer) {
        SSTab1->setTabEnabled(1, false);
    } else if (transfer && !discharge) {
        SSTab1->setTabEnabled(0, false);
        SSTab1->setCurrentIndex(1);
    }
    // For a client other than JBX, compared without regard to blanks or case, the discharge tab is
    // hidden and the dialog works as a room transfer.
    if (trimBlanks(core::HospitalSettings.ClientName).compare(QLatin1String("JBX"), Qt::CaseInsensitive) != 0) {
        SSTab1->setCurrentIndex(1);
        ui::hideTab(SSTab1, 0);
        SSTab1->setTabEnabled(1, true);
    }
}

void frmDischargeMenu::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The set-up's own choice of the transfer tab is entered as the nurse's
    // would be, once the dialog can take the focus.
    if (!m_shown && SSTab1->currentIndex() == 1)
        SSTab1_Click();
    // Set on the first showing, so that showing the dialog again does not enter the tab a second
    // time and overwrite what was typed.
    m_shown = true;
}

void frmDischargeMenu::SSTab1_Click()
{
    if (SSTab1->currentIndex() != 1)
        return;
    txtNewRoom->setFocus();
    msg::readShown(QStringLiteral("Error While Loading the Maintained Room  "), [this] { Load_MaintainedRoom(); });
}

void frmDischargeMenu::Load_MaintainedRoom()
{
    // The room kept for this admission, if there is one, fills the boxes and locks them.
    // m_validatedRoom is not set here, so newRoomValidated stays false for this room and
    // saveNewRoom checks it before use.
    const MaintainedRoom kept = checkMaintainedRoom(m_chart.txtId->text());
    if (!kept.exists)
        return;
    ui::showFromStart(txtNewRoom, kept.room);
    ui::showFromStart(txtNewStation, kept.station);
    for (QLineEdit* b : {txtOldRoom, txtOldStation, txtNewRoom, txtNewStation})
        b->setReadOnly(true);
}

bool frmDischargeMenu::Check_Dcr(const QDateTime& value) const
{
    // The admission the dialog shows, whatever another window makes current.
    return discharge::Check_Dcr(m_admitted, value, core::ServerDate);
}

bool frmDischargeMenu::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (core::isApostrophe(k))
            return true;
        if (watched == txtNewRoom && core::isEnter(k)) {
            // Enter checks the room; a room refused leaves the focus where it is.
            txtNewRoom_Validate();
            // The key is swallowed whether the room passed or not, so that Enter does not travel
            // on to the dialog.
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

// ---- Discharge -------------------------------------------------------------------------

void frmDischargeMenu::cmdOptions_Click(int index)
{
    if (index == 1)
        reject();
    else
        saveDischarge();
}

// Runs the refusals from notice to outcome before the question is asked, and each returns with the
// dialog open. The discharge itself can still refuse, since things may change while the question
// waits; that answer comes back in done, declared outside the try to be read after it.
void frmDischargeMenu::saveDischarge()
{
    ChartDischarge done;
    try {
        const QString idNum = m_chart.txtId->text();
        // noticeRefusal, like pendingRefusal below, gives the text to show; an empty text means
        // nothing stands in the way.
        if (const QString notice = noticeRefusal(idNum); !notice.isEmpty()) {
            msg::warn(notice);
            return;
        }
        if (!Check_Dcr(dtpDCR[0]->dateTime())) {
            msg::warn(QStringLiteral("Invalid Discharged Date....."));
            return;
        }
        if (const QString pending = pendingRefusal(idNum); !pending.isEmpty()) {
            msg::warn(pending);
            return;
        }
        if (outcome->result() < 0 || outcome->disposition() < 0) {
            msg::warn(chooseOutcomeText());
            return;
        }
        const QString dateText = core::fmt::date12(dtpDCR[0]->dateTime());
        if (msg::box(QStringLiteral("The Patient is about to be discharged. Do you want to proceed?"), msg::Buttons::YesNo,
                     msg::Icon::Critical, QStringLiteral("WARNING"))
            != msg::Answer::Yes)
            return;
        done = dischargeFromChart({idNum, dateText, outcome->resultCode(), outcome->dispositionCode(),
                                      core::currentUser()->EmployeeCode(), m_chart.txtRoom->text(), core::AttendingDoctorCode});
    } catch (const db::Busy&) {
        msg::info(db::Busy::saveText());
        return;
    } catch (const db::Error& e) {
        msg::showError(QStringLiteral("Error While Discharging Patient  "), e);
        return;
    }
    if (!done.discharged()) {
        msg::warn(done.refusal);
        // What changed while the question was open leaves the dialog open;
        // a patient discharged meanwhile leaves nothing to do in it.
        if (!done.alreadyDischarged)
            return;
        accept();
        return;
    }
    msg::plain(QStringLiteral("Patient Successfully Discharged !"));
    accept();
}

// ---- Room transfer -------------------------------------------------------------------------

bool frmDischargeMenu::newRoomValidated() const
{
    // True while the box holds the room last accepted, blanks and case aside: "12a " still matches
    // an accepted "12A", but "12B" does not. With no accepted room it is false, even for an empty
    // box.
    return !m_validatedRoom.isEmpty() && trimBlanks(txtNewRoom->text()).compare(m_validatedRoom, Qt::CaseInsensitive) == 0;
}

// Wraps checkNewRoom so that a database error becomes a refusal instead of leaving through the
// event code that called it.
bool frmDischargeMenu::txtNewRoom_Validate()
{
    try {
        return checkNewRoom();
    } catch (const db::Error& e) {
        // A room that could not be checked is not taken.
        m_validatedRoom.clear();
        msg::showError(QStringLiteral("Error While Transferring Patient  "), e);
        return false;
    }
}

// Looks up the typed room, fills in its station and rate, then decides whether the patient may go
// there. The tests run from cheap to costly: the hospital's setting, then the same station, and
// last the chart's reload of its requests.
bool frmDischargeMenu::checkNewRoom()
{
    components::clsPatientSearch& search = *components::PatientSearch;
    // Cleared first, so that a lookup that fails or throws leaves no earlier room standing as
    // accepted.
    m_validatedRoom.clear();
    if (!search.ValidateRoom(txtNewRoom->text()))
        return false;
    ui::showFromStart(txtNewRoom, search.Room.RoomID);
    ui::showFromStart(txtNewStation, search.Room.Station.Description);
    NewRoomRate = search.Room.RoomRate;
    m_validatedRoom = trimBlanks(search.Room.RoomID);
    // Read again so that the setting tested next is the current one.
    core::Load_HospitalInfo();
    if (core::HospitalSettings.IsAllowRoomTransferWithPendingRequest)
        return true;
    if (trimBlanks(search.Room.Station.Code).compare(trimBlanks(core::StationID), Qt::CaseInsensitive) == 0)
        return true;
    if (m_chart.reloadFindsNoPendingRequests())
        return true;
    // The message claims pending requests, so it is shown only if the chart's lists were loaded.
    // If they were not, the room is still taken out of the box.
    if (m_chart.statusListsLoaded())
        msg::box(QStringLiteral("You can`t transfer this Patient to other stations at this time! There are still pending requests.")
                     + QStringLiteral("\n\r \n\r")
                     + QStringLiteral("Please verify to the department(s) concern to process your pending request(s) of this patient."),
                 msg::Buttons::OK, msg::Icon::Critical, QStringLiteral("Message"));
    txtNewRoom->clear();
    txtNewStation->clear();
    m_validatedRoom.clear();
    // True although the room was refused: the emptied box is the refusal. A caller that needs a
    // room must therefore test for a blank box as well, as saveNewRoom does.
    return true;
}

// Checks the picked time on the server's current day. With the server at 2:10 PM, a picked 9:30 AM
// is tested as today 9:30 AM against the admission and the server's time.
bool frmDischargeMenu::dtpTimeTransfer_Validate()
{
    if (!msg::readShown(QStringLiteral("Error While Transferring Patient  "), [] { core::Get_ServerDate(); }))
        return false;
    const QDateTime at(core::ServerDate.date(), toSecond(QDateTime(QDate(2000, 1, 1), dtpTimeTransfer->time())).time());
    if (discharge::Check_Dcr(m_admitted, at, core::ServerDate))
        return true;
    msg::box(QStringLiteral("Invalid Transfer Time !"), msg::Buttons::OK, msg::Icon::Critical, QStringLiteral("Message"));
    // The clock is read a second time because the message may have stood open for a while; the
    // picker then goes back to the present time.
    if (msg::readShown(QStringLiteral("Error While Transferring Patient  "), [] { core::Get_ServerDate(); }))
        dtpTimeTransfer->setTime(core::ServerDate.time());
    return false;
}

void frmDischargeMenu::cmdTransfer_Click(int index)
{
    if (index == 1)
        reject();
    else
        saveNewRoom();
}

// Makes sure of the room and its rate, asks, checks the tank, then writes. The refusals and errors
// leave the dialog open; a "No" to the question closes it with nothing transferred.
void frmDischargeMenu::saveNewRoom()
{
    // A blank box is refused before any check: checked, it would be taken
    // as a room the nurse never gave.
    if (trimBlanks(txtNewRoom->text()).isEmpty()) {
        msg::plain(QStringLiteral("Can't Save a Blank New Room"));
        return;
    }
    db::Connection& c = core::db();
    try {
        // The rate sent is the rate of the room in the box: a room filled in
        // without its check (a maintained room) is checked now, or the baby
        // would be billed at the rate of a room checked before it.
        if (!newRoomValidated()) {
            // Two tests are needed, since the check can pass and yet leave the box empty when
            // pending requests rule the room out.
            if (!m_roomCheck->run() || trimBlanks(txtNewRoom->text()).isEmpty())
                return;
        }
        const QString room = txtNewRoom->text();
        if (msg::box(QStringLiteral("Are you sure you want to Transfer this patient ") + QStringLiteral(" to Room ") + room,
                     msg::Buttons::YesNo, msg::Icon::Question)
            != msg::Answer::Yes) {
            reject();
            return;
        }
        // Addition Beds halves the room's rate: 1500 is sent as 750. NewRoomRate itself stays
        // whole, so a second try does not halve it again.
        const double rate = chkAdditionBeds->isChecked() ? NewRoomRate / 2 : NewRoomRate;
        // Asked only where the hospital's setting turns it on. The condition on B.status drops
        // admissions without a row of status 1, so an empty result means no tank stops the
        // transfer.
        if (core::HospitalSettings.isallowopenclosetank) {
            db::Recordset tank = c.query(
                QStringLiteral("SELECT A.Idnum, Status FROM PATIENT_DATA..tbpatient2 AS A LEFT OUTER JOIN station..tbOpenCloseTank AS B"
                               " ON A.idnum = B.idnum where A.Idnum = ? and B.status = 1"),
                {m_chart.txtId->text()});
            if (!tank.eof() && trimBlanks(tank.text(QStringLiteral("Status"))) == QLatin1String("1")) {
                msg::box(QStringLiteral("You Can't Transfer Patient right now, please turn- off the tank first!"), msg::Buttons::OK,
                         msg::Icon::Critical, QStringLiteral("Message"));
                return;
            }
        }
        core::Get_ServerDate();
        // The day comes from the server and the time from the picker. The blank that starts the
        // time format separates the two parts.
        const QString when = core::fmt::mmddyyyy(core::ServerDate.date())
                             + core::fmt::regional().toString(dtpTimeTransfer->time(), QStringLiteral(" hh:mm:ss AP"));
        transferRoom(m_chart.txtId->text(), room, when, core::currentUser()->EmployeeCode(), rate, core::StationID);
        msg::plain(QStringLiteral("Patient Successfully Transfered to ") + room);
    } catch (const db::Busy&) {
        msg::info(db::Busy::saveText());
        return;
    } catch (const db::Error& e) {
        // Nothing was transferred: the chart stays open on the baby's room,
        // never closed as if she had moved.
        msg::showError(QStringLiteral("Error While Transferring Patient  "), e);
        return;
    }
    // Reached only when the transfer went through, as both handlers return. It tells
    // showDischargeMenu to close the chart.
    m_transferred = true;
    accept();
}

// Ends any open dialog of this kind as if cancelled: done(Rejected) makes its exec return, and
// m_transferred is not touched.
void unloadDischargeMenu()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* menu = qobject_cast<frmDischargeMenu*>(w); menu && menu->isVisible())
            menu->done(QDialog::Rejected);
}

void showDischargeMenu(chart::frmFinal& chart)
{
    // The dialog works on the chart's admission.
    if (!chart.selectAdmission())
        return;
    // Copied out of the dialog because the inner block destroys it. The dialog is a child of the
    // chart, so it has to be gone before the chart is closed.
    bool transferred = false;
    {
        frmDischargeMenu w(chart, &chart);
        w.exec();
        transferred = w.transferred();
    }
    // The chart of the old room closes; the nurse opens it again from the
    // patient list.  Left open, its pages, cached values and unsent order
    // lines would still be the old room's.
    if (transferred)
        chart.closeWithoutQuestions();
}

} // namespace discharge
