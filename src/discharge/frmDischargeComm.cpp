/*
 * Runs a two-page modal window that lists the patients for discharge and saves the discharge of
 * the one picked. Form_Load empties the pick, disables page 1 and fills the grid; a double-click
 * runs pickPatient, which copies the row into the picked fields, fills page 1 and opens it.
 * saveDischarge works from those fields, not from the grid, and goes back through Form_Load once
 * the discharge is written or found already done. The patient search is shared with other windows,
 * so its admission is set again from pickedIDNum before a save. Going back to page 0 drops the
 * pick and reads the list again.
 */
#include "discharge/frmDischargeComm.h"

#include "platform/clicklabel.h"
#include "components/inhouse.h"
#include "components/patientsearch.h"
#include "core/dialogparts.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/keypreview.h"
#include "core/shared.h"
#include "core/validation.h"
#include "discharge/dischargerules.h"
#include "discharge/dischargesaves.h"
#include "platform/db/connection.h"
#include "platform/escapekey.h"
#include "platform/flexgrid.h"
#include "platform/messages.h"
#include "platform/pictures.h"
#include "platform/twips.h"

#include <QDateTimeEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>

namespace discharge {

using core::fmt::trimBlanks;

namespace {
// Twips, turned into pixels by ui::px where they are used. The tab widget takes its size from
// them, 8400 - 240 = 8160 wide and 7200 - 720 = 6480 high, and so does the grid; the frames on
// page 1 are placed by fixed numbers and do not follow a change here.
const int kWidth = 8400;
const int kHeight = 7200;
const char* kFace[2] = {"background-color: #1E3C8C; color: white; border: 1px outset #808080;",  // "Blue"
                        "background-color: #F0D848; color: black; border: 1px outset #808080;"}; // "Yellow"
// Shared by two steps that must agree: the loader writes grid columns 4 to 6 with it, and
// pickPatient parses column 6 back. It holds whole seconds, so 14:05:09.730 is shown as 02:05:09
// PM and comes back as 14:05:09.
const QString kListFormat = QStringLiteral("MM/dd/yyyy hh:mm:ss AP");

} // namespace

// Builds both pages first, because the Form_Load at the end touches controls of each. The window
// is frameless and has no title bar to close it by; the exit picture and the Exit label both end
// in reject.
frmDischargeComm::frmDischargeComm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    ui::escapeDoesNothing(this);
    setObjectName(QStringLiteral("frmDischargeComm"));
    setWindowTitle(QStringLiteral("Discharge Menu"));
    setModal(true);
    setFixedSize(ui::px(kWidth), ui::px(kHeight));
    setStyleSheet(QStringLiteral("frmDischargeComm { background-color: #DCE6F5; }"));

    auto* heading = new QLabel(QStringLiteral("Discharge Menu"), this);
    heading->setObjectName(QStringLiteral("lblHeading"));
    heading->setGeometry(ui::px(120), ui::px(90), ui::px(2600), ui::px(400));
    heading->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 13pt; color: #000080;"));
    imgPatient = new QLabel(this);
    imgPatient->setObjectName(QStringLiteral("imgPatient"));
    imgPatient->setPixmap(ui::standardPixmap(QStyle::SP_FileDialogInfoView, 24));
    imgPatient->setGeometry(ui::px(2800), ui::px(90), ui::px(420), ui::px(420));
    lblPatient = new QLabel(this);
    lblPatient->setObjectName(QStringLiteral("lblPatient"));
    lblPatient->setGeometry(ui::px(3300), ui::px(120), ui::px(4300), ui::px(360));
    lblPatient->setStyleSheet(QStringLiteral("color: #800000; font-weight: bold; font-size: 10pt;"));
    imgExit = core::exitPicture(this, QStringLiteral("imgExit"), kWidth - 480, 60, 390);
    connect(imgExit, &QToolButton::clicked, this, &QDialog::reject);

    tabDcr = new QTabWidget(this);
    tabDcr->setObjectName(QStringLiteral("tabDcr"));
    tabDcr->setGeometry(ui::px(120), ui::px(600), ui::px(kWidth - 240), ui::px(kHeight - 720));
    auto* list = new QWidget;
    mshFlexDcrList = new ui::FlexGrid(list);
    mshFlexDcrList->setObjectName(QStringLiteral("mshFlexDcrList"));
    mshFlexDcrList->setGeometry(ui::px(60), ui::px(60), ui::px(kWidth - 480), ui::px(kHeight - 1320));
    connect(mshFlexDcrList, &ui::FlexGrid::dblClicked, this, &frmDischargeComm::mshFlexDcrList_DblClick);
    tabDcr->addTab(list, QStringLiteral("List of Patient for Discharge"));

    auto* page = new QWidget;
    const DischargeInformation info = dischargeInformation(page, 60, 60, 3900);
    txtADMDate = info.txtADMDate;
    txtADMTime = info.txtADMTime;
    dtpDCR = info.dtpDCR;
    QGroupBox* result = captionFrame(page, "fraResult", QStringLiteral("Result"), 4080, 60, 1800, 2250);
    QGroupBox* disposition = captionFrame(page, "fraDisposition", QStringLiteral("Disposition"), 6000, 60, 1920, 2250);
    outcome = new OutcomeOptions(result, disposition);
    QGroupBox* diagnosis = captionFrame(page, "fraFinalDiagnosis", QStringLiteral("Final Diagnosis"), 60, 2400, 7860, 2300, "#FF0000");
    txtFinalDiagnosis = new QPlainTextEdit(diagnosis);
    txtFinalDiagnosis->setObjectName(QStringLiteral("txtFinalDiagnosis"));
    txtFinalDiagnosis->setGeometry(ui::px(120), ui::px(270), ui::px(7620), ui::px(1920));
    const char* captions[2] = {"Exit", "Save Discharge"};
    for (int i = 0; i < 2; ++i) {
        imgOption[i] = new QLabel(page);
        imgOption[i]->setObjectName(QStringLiteral("imgOption_%1").arg(i));
        // Index 1 sits to the left of index 0: Save Discharge runs from 4800 to 6480, Exit from
        // 6600 to 7920. The label is created after its picture with the same geometry, so it lies
        // on top and gets the mouse.
        imgOption[i]->setGeometry(ui::px(i == 0 ? 6600 : 4800), ui::px(4850), ui::px(i == 0 ? 1320 : 1680), ui::px(420));
        lblExit[i] = new ui::ClickLabel(QString::fromLatin1(captions[i]), page);
        lblExit[i]->setObjectName(QStringLiteral("lblExit_%1").arg(i));
        lblExit[i]->setGeometry(imgOption[i]->geometry());
        lblExit[i]->setAlignment(Qt::AlignCenter);
        connect(lblExit[i], &ui::ClickLabel::hovered, this, [this, i](bool over) { lblExit_MouseMove(over ? i : -1); });
        connect(lblExit[i], &ui::ClickLabel::clicked, this, [this, i] { lblExit_Click(i); });
    }
    lblExit_MouseMove(-1);
    tabDcr->addTab(page, QStringLiteral("Discharge Patient"));
    // Connected after both pages are added, because a QTabWidget makes its first page current on
    // adding it and signals that. m_loading marks page changes made by the code: without it, the
    // change to page 0 inside Form_Load would start Form_Load again and read the list twice.
    connect(tabDcr, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 0 && !m_loading)
            Form_Load();
    });

    core::installKeyPreview(this);
    Form_Load();
}

// Repaints both labels: the one at index turns yellow, the other blue. -1 matches neither and so
// puts both back to blue, which is how the constructor and a mouse leaving a label use it.
void frmDischargeComm::lblExit_MouseMove(int index)
{
    for (int i = 0; i < 2; ++i) {
        imgOption[i]->setStyleSheet(QString::fromLatin1(kFace[i == index ? 1 : 0]));
        lblExit[i]->setStyleSheet(i == index ? QStringLiteral("color: black; font-weight: bold;")
                                             : QStringLiteral("color: white; font-weight: bold;"));
    }
}

bool frmDischargeComm::eventFilter(QObject* watched, QEvent* e)
{
    // Returning true swallows the key, so the watched control does not receive the apostrophe.
    if (e->type() == QEvent::KeyPress && core::isApostrophe(static_cast<QKeyEvent*>(e)))
        return true;
    return QDialog::eventFilter(watched, e);
}

// Forgets the pick and the two admission boxes that show it. The diagnosis box and the outcome are
// left alone; pickPatient resets those itself.
void frmDischargeComm::clearPicked()
{
    pickedIDNum.clear();
    pickedRoom.clear();
    pickedDoctor.clear();
    loadedDiagnosis.clear();
    pickedAdmission = QDateTime();
    txtADMDate->clear();
    txtADMTime->clear();
}

void frmDischargeComm::Form_Load()
{
    m_loading = true;
    clearPicked();
    tabDcr->setCurrentIndex(0);
    tabDcr->setTabEnabled(1, false);
    imgPatient->hide();
    lblPatient->hide();
    lblPatient->clear();
    m_loading = false;
    Load_PatientsForDischarge();
}

// Resets the grid to a heading and one blank row before the call, so that no row of an earlier
// list is left to pick if the call fails.
void frmDischargeComm::Load_PatientsForDischarge()
{
    ui::FlexGrid& g = *mshFlexDcrList;
    g.clearContents();
    g.setFixedRows(1);
    g.setFixedCols(0);
    g.setRows(2);
    g.setCols(9);
    // The columns of width 0 still carry data that pickPatient reads by number: 1 the admission
    // number, 6 the admission time, 7 the room and 8 the doctor. The procedure's column order must
    // therefore stay as it is.
    const int widths[9] = {0, 0, 0, 2800, 2000, 2000, 0, 0, 0};
    for (int c = 0; c < 9; ++c)
        g.setColWidth(c, widths[c]);
    db::Recordset rs;
    try {
        rs = core::db().call(QStringLiteral("Station..sp_Nurse_Get_Patient_ForDischarge"), {trimBlanks(core::StationID)});
    } catch (const db::Error& e) {
        // The list stays empty; the window and the program stay usable.
        if (m_saved.isEmpty())
            msg::showError(QStringLiteral("Error While Loading the Patients for Discharge  "), e);
        else
            msg::showSavedButNotRefreshed(m_saved, e);
    }
    for (int c = 0; c < 9 && c < rs.columnCount(); ++c)
        g.setTextMatrix(0, c, rs.columns()[c]);
    // Also reached after a failed call, as rs is then still empty. The blank row 1 would pass the
    // row test in pickPatient, so the grid is disabled; a later load that finds rows enables it
    // again.
    if (rs.isEmpty()) {
        g.setRows(2);
        g.setEnabled(false);
        return;
    }
    std::vector<ui::FlexGrid::DataRow> rows;
    rows.reserve(rs.recordCount());
    for (int r = 0; r < rs.recordCount(); ++r) {
        ui::FlexGrid::DataRow row;
        for (int c = 0; c < 9; ++c) {
            // A result with fewer than nine columns gives blank cells instead of a read past its
            // last column.
            const QVariant v = c < rs.columnCount() ? rs.value(r, c) : QVariant();
            if (c >= 4 && c <= 6) {
                const QDateTime d = db::toDateTime(v);
                row.texts << (d.isValid() ? core::fmt::regional().toString(d, kListFormat) : QString());
            } else {
                row.texts << core::fmt::valueText(v);
            }
        }
        rows.push_back(std::move(row));
    }
    g.setDataRows(0, rows);
    g.setEnabled(true);
}

void frmDischargeComm::mshFlexDcrList_DblClick()
{
    try {
        pickPatient();
    } catch (const db::Error& e) {
        // Nothing is picked from a row that could not be read.
        clearPicked();
        msg::showError(QStringLiteral("Error While Loading the Patient for Discharge  "), e);
    }
}

void frmDischargeComm::pickPatient()
{
    ui::FlexGrid& g = *mshFlexDcrList;
    // Row 0 is the heading; patients start at row 1.
    const int row = g.Row();
    if (row < 1)
        return;
    core::Get_ServerDate();
    clearPicked();
    txtFinalDiagnosis->clear();
    imgPatient->hide();
    lblPatient->hide();
    lblPatient->clear();
    // Every pick starts with no result and no disposition chosen: carried
    // over, the last baby's outcome would be saved on this one's discharge
    // unseen.
    outcome->clear();

    const QDateTime admitted = core::fmt::regional().toDateTime(g.TextMatrix(row, 6), kListFormat);
    txtADMDate->setText(core::fmt::mmddyyyy(admitted.date()));
    txtADMTime->setText(core::fmt::regional().toString(admitted.time(), QStringLiteral("hh:mm:ss AP")));
    const QDateTime now = toSecond(core::ServerDate);
    // The limits go in before the value, because Qt holds a value to the range in force: under the
    // maximum of an earlier pick, a later time would be cut back. Without a valid admission time
    // the 1753 floor is set, since Qt ignores an invalid minimum and the last patient's would
    // stay.
    dtpDCR[0]->setMinimumDateTime(admitted.isValid() ? admitted : QDateTime(QDate(1753, 1, 1), QTime(0, 0)));
    dtpDCR[0]->setMaximumDateTime(now);
    dtpDCR[0]->setDateTime(now);

    pickedIDNum = trimBlanks(g.TextMatrix(row, 1));
    pickedRoom = trimBlanks(g.TextMatrix(row, 7));
    pickedDoctor = trimBlanks(g.TextMatrix(row, 8));
    pickedAdmission = admitted;
    lblPatient->setText(trimBlanks(g.TextMatrix(row, 3)));
    imgPatient->show();
    lblPatient->show();

    components::clsPatientSearch& search = *components::PatientSearch;
    // An admission the search does not know still opens page 1, with an empty diagnosis;
    // saveDischarge repeats the lookup and refuses it there.
    if (search.ValidateAdmission(pickedIDNum)) {
        search.Admission.Refresh();
        // A list row without its admission time takes the admission's own.
        if (!pickedAdmission.isValid())
            pickedAdmission = toSecond(search.Admission.AdmissionDate);
        loadedDiagnosis = search.Admission.History.FinalDiagnosis;
        setBoxText(txtFinalDiagnosis, loadedDiagnosis);
    }
    // Enabled after the reads above, so one that throws does not open the page.
    tabDcr->setTabEnabled(1, true);
    m_loading = true;
    tabDcr->setCurrentIndex(1);
    m_loading = false;
}

bool frmDischargeComm::Check_Dcr(const QDateTime& value) const
{
    // The admission the nurse picked, whatever another window has made the
    // patient search's current one since.
    return discharge::Check_Dcr(pickedAdmission, value, core::ServerDate);
}

void frmDischargeComm::lblExit_Click(int index)
{
    if (index == 0)
        reject();
    else
        saveDischarge();
}

// Checks the admission, date, diagnosis and outcome in that order, then asks, has the user
// validated and writes. A failed check or a failed write returns with the pick kept, so the nurse
// can correct it and save again.
void frmDischargeComm::saveDischarge()
{
    components::clsPatientSearch& search = *components::PatientSearch;
    // The rule and the discharge act on the picked admission, never on one
    // another window made current since the pick (or on the admission left
    // current when the patient search did not know the picked one): that
    // would discharge the wrong baby.
    bool found = false;
    try {
        found = search.ValidateAdmission(pickedIDNum);
    } catch (const db::Error& e) {
        msg::showError(QStringLiteral("Error While Discharging Patient  "), e);
        return;
    }
    if (!found) {
        msg::warn(QStringLiteral("The admission ") + pickedIDNum
                  + QStringLiteral(" could not be found by the patient search, so the patient was not discharged."));
        return;
    }
    if (!Check_Dcr(dtpDCR[0]->dateTime())) {
        msg::warn(QStringLiteral("Invalid Discharged Date....."));
        return;
    }
    const QString diagnosis = boxText(txtFinalDiagnosis);
    // Line breaks are taken out of a copy, so a box holding just breaks and blanks counts as empty
    // while the text to be saved keeps its breaks.
    if (trimBlanks(QString(diagnosis).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'))).isEmpty()) {
        msg::box(QStringLiteral("Please Enter Final Diagnosis!"), msg::Buttons::OK, msg::Icon::Critical, QStringLiteral("Message"));
        txtFinalDiagnosis->setFocus();
        // Puts the stored diagnosis back into the emptied box, but does not go on with it: the
        // nurse has to press Save Discharge again.
        if (!trimBlanks(loadedDiagnosis).isEmpty())
            setBoxText(txtFinalDiagnosis, loadedDiagnosis);
        return;
    }
    if (outcome->result() < 0 || outcome->disposition() < 0) {
        msg::warn(chooseOutcomeText());
        return;
    }
    const QString resultCode = outcome->resultCode();
    const QString dispositionCode = outcome->dispositionCode();
    const QString dateText = core::fmt::date12(dtpDCR[0]->dateTime());
    if (msg::box(QStringLiteral("The Patient is about to be discharged. Do you want to proceed?"), msg::Buttons::YesNo,
                 msg::Icon::Critical, QStringLiteral("WARNING"))
        != msg::Answer::Yes) {
        // A "No" drops the pick and reads the list again, whereas a validation given up below
        // leaves the page as it was, ready to be signed.
        Form_Load();
        return;
    }
    if (!core::ValidateUserFor(QStringLiteral("Selected patient will not be discharged! ") + QStringLiteral("\r\n")
                               + QStringLiteral("Are you sure you want to discharge this patient?")))
        return;
    bool discharged = false;
    try {
        // Room and doctor are those of the picked list row. The user comes from
        // core::ValidatedUserID, so the validation has to come before this call.
        discharged = dischargeWithDiagnosis(
            {pickedIDNum, dateText, resultCode, dispositionCode, trimBlanks(core::ValidatedUserID), pickedRoom, pickedDoctor},
            trimBlanks(diagnosis));
    } catch (const db::Busy&) {
        msg::info(db::Busy::saveText());
        return;
    } catch (const db::Error& e) {
        msg::showError(QStringLiteral("Error While Discharging Patient  "), e);
        return;
    }
    // A discharge that changes nothing (the baby was discharged meanwhile,
    // from another workstation) is told: in silence, the nurse who confirmed
    // and signed would take her discharge, and the final diagnosis she typed,
    // as written.
    if (discharged)
        msg::plain(QStringLiteral("Patient Successfully Discharged !"));
    else
        msg::warn(alreadyDischargedText());
    // The list read again; after a discharge a list that cannot be read is
    // told as such, the discharge done.
    if (discharged)
        m_saved = QStringLiteral("The patient was discharged.");
    Form_Load();
    // Set for that one reload. Left filled, it would make a later failure to read the list look
    // like one that followed a discharge.
    m_saved.clear();
}

void showDischargeList(QWidget* parent)
{
    frmDischargeComm w(parent);
    w.exec();
}

} // namespace discharge
