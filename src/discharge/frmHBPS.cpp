/*
 * Shows an admission's discharge order, lets the nurse fill it in or change it, and sends it to
 * billing or revokes it. The constructor copies the admission number, name and type from the
 * chart. Form_Load then asks Check_Notice for a stored notice, and fills the window from it or,
 * without one, from the server's time. m_loading tells dates set by code from the nurse's own
 * changes, which nurseChanged holds to each picker's limits. A successful send or revoke closes
 * the window; a refusal or database error leaves it open. Limits use the admission date in the
 * shared patient search, so that must be on the chart's admission before the window is built.
 */
#include "discharge/frmHBPS.h"

#include "discharge/dischargerules.h"
#include "discharge/dischargesaves.h"

#include "chart/frmFinal.h"
#include "components/inhouse.h"
#include "components/keyfilter.h"
#include "components/patientsearch.h"
#include "core/patienttype.h"
#include "core/dialogparts.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/keypreview.h"
#include "core/shared.h"
#include "core/validation.h"
#include "patients/patients.h"
#include "platform/db/connection.h"
#include "platform/escapekey.h"
#include "platform/messages.h"
#include "platform/twips.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QTimer>

namespace discharge {

using core::fmt::trimBlanks;

namespace {

// Sizes and positions in this window are in twips; ui::px turns them into pixels at each use.
const int kWidth = 11610;
const int kHeight = 5025;

QDateEdit* datePicker(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* p = new QDateEdit(parent);
    p->setObjectName(QLatin1String(name));
    p->setCalendarPopup(true);
    p->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    p->setGeometry(ui::px(left), ui::px(top), ui::px(width), ui::px(height));
    return p;
}

QTimeEdit* timePicker(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* p = new QTimeEdit(parent);
    p->setObjectName(QLatin1String(name));
    p->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    p->setGeometry(ui::px(left), ui::px(top), ui::px(width), ui::px(height));
    return p;
}

// With bothBars set, long lines stay unwrapped and scroll sideways; without it, text wraps at the
// box's width, as in the medical fees box.
QPlainTextEdit* textBox(QWidget* parent, const char* name, int left, int top, int width, int height, bool bothBars)
{
    auto* t = new QPlainTextEdit(parent);
    t->setObjectName(QLatin1String(name));
    t->setGeometry(ui::px(left), ui::px(top), ui::px(width), ui::px(height));
    t->setLineWrapMode(bothBars ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    components::typeUpperCase(t);
    return t;
}

QString dateTimeText(const QDateTime& d) { return core::fmt::date12(d); }

} // namespace

// Members are initialized in the order the header declares them, so m_idNum is already set when
// patientTypeOf reads it. The window flags ask for a title bar without a close button, so the
// nurse leaves through the window's own buttons.
frmHBPS::frmHBPS(chart::frmFinal& chart, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_idNum(chart.txtId->text()),
      m_patientName(chart.txtPatient->text()), m_patientType(core::patientTypeOf(m_idNum))
{
    ui::escapeDoesNothing(this);
    setObjectName(QStringLiteral("frmHBPS"));
    setWindowTitle(QStringLiteral("Discharge Order"));
    setModal(true);
    setFixedSize(ui::px(kWidth), ui::px(kHeight));

    QGroupBox* f1 = captionFrame(this, "Frame1", QStringLiteral("Discharge Information"), 60, 60, 3795, 1575, "#000080");
    core::caption(f1, QStringLiteral("Ordered Date"), 120, 270);
    dtpOrder = datePicker(f1, "dtpOrder", 1440, 240, 1935, 375);
    core::caption(f1, QStringLiteral("Ordered Time "), 120, 690);
    dtpOrderTime = timePicker(f1, "dtpOrderTime", 1440, 660, 1935, 375);
    core::caption(f1, QStringLiteral("Bill Up To"), 120, 1110);
    dtpBill = datePicker(f1, "dtpBill", 1440, 1080, 1935, 375);

    auto* withOperation =
        core::caption(this, QStringLiteral("With Operation ?"), 4140, 180, QStringLiteral("color: blue; font-weight: bold;"));
    withOperation->setObjectName(QStringLiteral("lblWithOperation"));
    const char* answers[2] = {"Yes", "No"};
    for (int i = 0; i < 2; ++i) {
        optWithOperation[i] = new QRadioButton(QString::fromLatin1(answers[i]), this);
        optWithOperation[i]->setObjectName(QStringLiteral("optWithOperation_%1").arg(i));
        optWithOperation[i]->setGeometry(ui::px(i == 0 ? 5880 : 6660), ui::px(180), ui::px(700), ui::px(285));
        // clicked fires for the user's click but not for setChecked, so loading an order can set
        // the answer without running optWithOperation_Click. The loading code therefore enables or
        // disables the operation fields itself.
        connect(optWithOperation[i], &QRadioButton::clicked, this, [this, i] { optWithOperation_Click(i); });
    }

    QGroupBox* f2 = captionFrame(this, "Frame2", QStringLiteral("Operation Information"), 4020, 480, 7515, 1155, "#000080");
    core::caption(f2, QStringLiteral("Operation Date"), 120, 380);
    dtpOperation = datePicker(f2, "dtpOperation", 1380, 360, 1515, 315);
    core::caption(f2, QStringLiteral("Operation Time"), 120, 740);
    dtpOperTime = timePicker(f2, "dtpOperTime", 1380, 720, 1515, 315);
    core::caption(f2, QStringLiteral("Operation Procedure "), 2940, 130);
    txtOperation = textBox(f2, "txtOperation", 2940, 360, 4515, 675, true);

    QGroupBox* f4 = captionFrame(this, "Frame4", QString(), 60, 1680, 3795, 2475, "#000080");
    f4->setTitle(QStringLiteral("Medical Fees"));
    // One label heads both columns of the free-text fees box; the 35 blanks push "Amount" to the
    // right of the name.
    auto* med = core::caption(f4, QStringLiteral("Doctor' Name") + QString(35, QLatin1Char(' ')) + QStringLiteral("Amount"), 120, 240);
    med->setObjectName(QStringLiteral("lblMed"));
    txtMedicalFees = textBox(f4, "txtMedicalFees", 120, 540, 3615, 1815, false);

    QGroupBox* f3 = captionFrame(this, "Frame3", QStringLiteral("Medical Diagnosis"), 4020, 1680, 7515, 1275, "#000080");
    txtMedDiagnosis = textBox(f3, "txtMedDiagnosis", 120, 240, 7275, 960, true);
    QGroupBox* f5 = captionFrame(this, "Frame5", QStringLiteral("Remarks"), 4020, 2940, 7515, 1215, "#000080");
    txtRemarks = textBox(f5, "txtRemarks", 120, 240, 7275, 900, true);

    struct Button {
        const char* caption;
        int left, width;
    };
    // "&&" shows as a single ampersand; a lone one would mark a keyboard shortcut.
    const Button buttons[3] = {{"Save As Preliminary Data", 480, 1995},
                               {"Save && Send Final Discharge Notice to Billing", 7020, 3435},
                               {"Cancel", 10500, 1095}};
    for (int i = 0; i < 3; ++i) {
        Command1[i] = new QPushButton(QString::fromLatin1(buttons[i].caption), this);
        Command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        Command1[i]->setGeometry(ui::px(buttons[i].left), ui::px(4260), ui::px(buttons[i].width), ui::px(435));
        // Push buttons in a QDialog are auto-default, so Enter could press one of them. Turning
        // this off keeps a stray Enter from sending or cancelling the order.
        Command1[i]->setAutoDefault(false);
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    Command1[0]->setEnabled(false);
    Command1[0]->hide();
    cmdRevoke = new QPushButton(QStringLiteral("Revoke Discharge Order"), this);
    cmdRevoke->setObjectName(QStringLiteral("cmdRevoke"));
    cmdRevoke->setGeometry(ui::px(4740), ui::px(4260), ui::px(2235), ui::px(435));
    cmdRevoke->setAutoDefault(false);
    // Revoking stays off until Check_Notice finds a notice whose status allows it. The send button
    // starts enabled instead, because a new order has no notice to enable it.
    cmdRevoke->setEnabled(false);
    connect(cmdRevoke, &QPushButton::clicked, this, &frmHBPS::cmdRevoke_Click);

    // The status bar's six panels.
    const char* panels[6] = {"USERID", "", "BILLING DATE", "", "NOTICE DATE", ""};
    // The widths add up to 11500 of the window's 11610. `left` is summed in twips and converted
    // panel by panel, so pixel rounding does not build up: the third panel starts at 900 + 1500 =
    // 2400. Object names count from 1 and the array from 0, so StatusBar1[3] is named
    // StatusBar1_4.
    const int widths[6] = {900, 1500, 1400, 3000, 1300, 3400};
    int left = 0;
    for (int i = 0; i < 6; ++i) {
        StatusBar1[i] = new QLabel(QString::fromLatin1(panels[i]), this);
        StatusBar1[i]->setObjectName(QStringLiteral("StatusBar1_%1").arg(i + 1));
        StatusBar1[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        StatusBar1[i]->setGeometry(ui::px(left), ui::px(kHeight - 300), ui::px(widths[i]), ui::px(300));
        left += widths[i];
    }
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &QTimer::timeout, this, &frmHBPS::Timer1_Timer);

    // Limits hold the nurse's own changes only.
    for (QDateEdit* picker : {dtpOrder, dtpBill, dtpOperation}) {
        // The pickers' own range stays wide, so Qt does not pull a stored date inside the narrower
        // limits. Those are kept in the Limits members and applied by nurseChanged.
        picker->setDateRange(QDate(1753, 1, 1), QDate(9999, 12, 31));
        connect(picker, &QDateEdit::dateChanged, this, [this, picker] {
            if (!m_loading)
                nurseChanged(picker);
        });
        // The dialog watches each picker for the loss of focus, which eventFilter answers with
        // applyLimits.
        picker->installEventFilter(this);
    }

    core::installKeyPreview(this);
    try {
        // A throw leaves Form_Load before its last two steps. m_loading would then stay true and
        // let the nurse's dates past the limits, so the handler resets it; Timer1 is left
        // unstarted.
        Form_Load();
    } catch (const db::Error& e) {
        // An order that could not be read is neither sent nor revoked from
        // here: the nurse opens the window again.
        m_loading = false;
        // Both need switching off here: sending is enabled from the start, and Check_Notice may
        // have enabled both before a later read failed.
        Command1[1]->setEnabled(false);
        cmdRevoke->setEnabled(false);
        msg::showError(QStringLiteral("Error While Loading the Discharge Order  "), e);
    }
}

// ---- Dates -------------------------------------------------------------------------

QDate frmHBPS::admissionDay() const
{
    // The date comes from the shared patient search, not from m_idNum, and the mode decides which
    // of its two records is read. An invalid date sets no lower limit, because nurseChanged skips
    // invalid ends.
    components::clsPatientSearch& search = *components::PatientSearch;
    return patients::InPatientMode() ? search.Admission.AdmissionDate.date()
                                     : search.PatientClass.clsOutPatient.AdmissionDate.date();
}

// Reads core::ServerDate as it stands without asking for a newer one; Form_Load for a new order
// and sendOrder call Get_ServerDate first.
QDate frmHBPS::serverDay() const { return core::ServerDate.date(); }

// Sets a date without it counting as the nurse's change. The earlier flag is put back rather than
// cleared, so a call made during loading would not end the loading state early.
void frmHBPS::setDate(QDateEdit* picker, const QDate& d)
{
    const bool was = m_loading;
    m_loading = true;
    picker->setDate(d);
    m_loading = was;
}

// Lets a picker go back to the admission day. The order and operation dates may not pass the
// server's day, while the bill date has no upper end.
void frmHBPS::applyLimits(QDateEdit* picker)
{
    Limits& l = picker == dtpOrder ? orderLimits : (picker == dtpBill ? billLimits : operationLimits);
    l.low = admissionDay();
    l.high = picker == dtpBill ? QDate() : serverDay();
}

// Example: a new order opened on 10 June for an admission of 7 June starts with order limits of 10
// June and no end. A first pick of 8 June is put back to 10 June, and the limits then become 7 to
// 10 June. A second pick of 8 June now stands, and 12 June would turn into 10 June.
void frmHBPS::nurseChanged(QDateEdit* picker)
{
    // The change is held to the limits that stood when it was made; then the
    // limits of a changed picker are the admission's.
    const Limits& l = picker == dtpOrder ? orderLimits : (picker == dtpBill ? billLimits : operationLimits);
    QDate d = picker->date();
    // The lower end is applied first and the upper end second, so the upper one wins if the two
    // ever cross.
    if (l.low.isValid() && d < l.low)
        d = l.low;
    if (l.high.isValid() && d > l.high)
        d = l.high;
    // This goes through setDate because a plain picker->setDate would emit dateChanged and enter
    // this method again.
    if (d != picker->date())
        setDate(picker, d);
    // This has to come last: `l` refers to the same member that applyLimits overwrites.
    applyLimits(picker);
}

// ---- Loading ---------------------------------------------------------------------------

void frmHBPS::Form_Load()
{
    // While this is set, the dateChanged signals raised by filling the pickers are ignored, so
    // loaded dates are not clamped.
    m_loading = true;
    NoticeStatus.clear();
    StatusBar1[3]->clear();
    StatusBar1[5]->clear();
    // The operation fields start disabled, which is how a new order with "No" leaves them;
    // Check_Notice enables them when the stored notice has an operation date.
    dtpOperation->setEnabled(false);
    dtpOperTime->setEnabled(false);
    txtOperation->setEnabled(false);
    components::clsPatientSearch& search = *components::PatientSearch;
    const bool inPatient = patients::InPatientMode();
    if (Check_Notice()) {
        QDateTime billing;
        if (inPatient) {
            // Check_Notice has filled the order's fields; the billing date belongs to the
            // admission record, which is refreshed before it is read.
            search.Admission.Refresh();
            billing = search.Admission.BillingDate;
        } else {
            search.PatientClass.clsOutPatient.Refresh();
            billing = search.PatientClass.clsOutPatient.BillingDate;
        }
        // Without a valid billing date the panel stays blank, as cleared above.
        if (billing.isValid())
            StatusBar1[3]->setText(dateTimeText(billing));
    } else {
        optWithOperation[1]->setChecked(true);
        // The server's time must be fetched before serverDay and the time pickers below read it.
        core::Get_ServerDate();
        const QDate day = serverDay();
        // A new order's order and bill dates start at today with no upper end. The operation date
        // is pinned to today until the nurse clicks Yes or No, or focus leaves its picker.
        orderLimits = {day, QDate()};
        billLimits = {day, QDate()};
        operationLimits = {day, day};
        dtpOrder->setDate(day);
        dtpBill->setDate(day);
        dtpOperation->setDate(day);
        dtpOrderTime->setTime(core::ServerDate.time());
        dtpOperTime->setTime(core::ServerDate.time());
        // An in-patient's order starts with the diagnosis and procedures from the admission's
        // history; an out-patient's starts blank. The procedures are filled in even though "No" is
        // checked, but sendOrder leaves them out unless "Yes" is chosen.
        if (inPatient) {
            setBoxText(txtMedDiagnosis, search.Admission.History.FinalDiagnosis);
            setBoxText(txtOperation, search.Admission.History.Procedures);
        } else {
            txtMedDiagnosis->clear();
            txtOperation->clear();
        }
    }
    StatusBar1[1]->setText(core::currentUser() ? core::currentUser()->EmployeeCode() : QString());
    m_loading = false;
    // Started last, so no tick is due before loading is complete. The timer goes on ticking each
    // second, without effect unless the loaded status is "Y".
    Timer1->start(1000);
}

// Without a row it returns false before touching any field, and Form_Load supplies the defaults.
// With one, it relies on Form_Load having set m_loading, since it sets the pickers directly.
bool frmHBPS::Check_Notice()
{
    db::Recordset r = core::db().call(QStringLiteral("STATION..Nurse_CheckDcrNotice"), {trimBlanks(m_idNum)});
    if (r.eof())
        return false;
    // Trimmed so that blanks around the stored status do not upset the comparisons: "P " counts as
    // "P" and switches both buttons off.
    const QString status = trimBlanks(r.text(QStringLiteral("RecordStatus")));
    const bool offered = status != QLatin1String("P") && status != QLatin1String("R");
    Command1[1]->setEnabled(offered);
    cmdRevoke->setEnabled(offered);

    // A stored date shows as stored, inside the limits or not: clamped,
    // merely opening an order would change the dates billing holds.
    orderLimits = {admissionDay(), serverDay()};
    billLimits = {admissionDay(), QDate()};
    operationLimits = {admissionDay(), serverDay()};
    // The date alone is kept; sendOrder sends it back with midnight as its time.
    dtpBill->setDate(r.dateTime(QStringLiteral("BillUpTo")).date());
    // The stored notice has no separate yes/no answer that is read here: an empty operation date
    // means "No".
    const bool operation = !r.isNull(QStringLiteral("OperationDate"));
    optWithOperation[operation ? 0 : 1]->setChecked(true);
    dtpOperation->setEnabled(operation);
    dtpOperTime->setEnabled(operation);
    txtOperation->setEnabled(operation);
    if (operation) {
        const QDateTime at = r.dateTime(QStringLiteral("OperationDate"));
        dtpOperation->setDate(at.date());
        dtpOperTime->setTime(at.time());
        setBoxText(txtOperation, r.text(QStringLiteral("Procedures")));
    }
    const QDateTime ordered = r.dateTime(QStringLiteral("OrderedDate"));
    dtpOrder->setDate(ordered.date());
    dtpOrderTime->setTime(ordered.time());
    setBoxText(txtMedicalFees, r.text(QStringLiteral("MedicalFees")));
    setBoxText(txtRemarks, r.text(QStringLiteral("Remarks")));
    setBoxText(txtMedDiagnosis, r.text(QStringLiteral("FinalDiagnosis")));
    // The notice date is shown for "P" and "F"; any other status leaves the panel blank.
    if (status == QLatin1String("P") || status == QLatin1String("F"))
        StatusBar1[5]->setText(dateTimeText(r.dateTime(QStringLiteral("Noticedate"))));
    else
        StatusBar1[5]->clear();
    NoticeStatus = core::NullToText(r.field(QStringLiteral("RecordStatus")));
    return true;
}

// ---- Choices and keys -----------------------------------------------------------------

void frmHBPS::optWithOperation_Click(int index)
{
    // setChecked does not emit clicked, so this cannot call the handler again; it lets code call
    // the method directly with the same result as a click.
    optWithOperation[index]->setChecked(true);
    // Replaces the single-day range of a new order. With an admission on 7 June and a server day
    // of 10 June, the range goes from 10-10 June to 7-10 June. The date already in the picker is
    // not changed.
    operationLimits = {admissionDay(), serverDay()};
    const bool yes = index == 0;
    dtpOperation->setEnabled(yes);
    dtpOperTime->setEnabled(yes);
    txtOperation->setEnabled(yes);
}

bool frmHBPS::eventFilter(QObject* watched, QEvent* e)
{
    // Returning true swallows the key, so a typed apostrophe does not reach the field. sendOrder
    // handles those that arrive by pasting.
    if (e->type() == QEvent::KeyPress && core::isApostrophe(static_cast<QKeyEvent*>(e)))
        return true;
    // Leaving a date picker sets its limits as a change does.
    if (e->type() == QEvent::FocusOut)
        for (QDateEdit* picker : {dtpOrder, dtpBill, dtpOperation})
            if (watched == picker)
                applyLimits(picker);
    // A focus change is passed on rather than swallowed, so the picker still does its own work on
    // losing focus.
    return QDialog::eventFilter(watched, e);
}

void frmHBPS::Timer1_Timer()
{
    if (NoticeStatus != QLatin1String("Y"))
        return;
    // Stopped before the message, because a message that runs an event loop would let the next
    // tick open a second one.
    Timer1->stop();
    msg::plain(QStringLiteral("The Patient`s Processing Sheet Has Been Forwarded To Billing..."));
    reject();
}

// ---- Send, revoke, cancel -----------------------------------------------------------------

void frmHBPS::Command1_Click(int index)
{
    // Index 0, the hidden preliminary button, has no branch and does nothing.
    if (index == 1)
        sendOrder();
    else if (index == 2)
        reject();
}

// Checks the tank, asks for confirmation and validation, then writes the order. Each refusal or
// failure returns before accept, so the window stays open with what the nurse entered.
void frmHBPS::sendOrder()
{
    // A pasted apostrophe turns into a back-quote as a typed one would.
    for (QPlainTextEdit* box : {txtMedDiagnosis, txtMedicalFees, txtOperation, txtRemarks})
        if (box->toPlainText().contains(QLatin1Char('\'')))
            box->setPlainText(box->toPlainText().replace(QLatin1Char('\''), QLatin1Char('`')));
    const QLocale& regional = core::fmt::regional();
    // The two texts differ in the hour: five past nine in the morning gives "9:05:00" here and
    // "09:05:00" for the operation.
    const QString ordered = core::fmt::shortDate(dtpOrder->date()) + QLatin1Char(' ')
                            + regional.toString(dtpOrderTime->time(), QStringLiteral("h:mm:ss AP"));
    const QString operation = core::fmt::shortDate(dtpOperation->date()) + QLatin1Char(' ')
                              + regional.toString(dtpOperTime->time(), QStringLiteral("hh:mm:ss AP"));
    db::Connection& c = core::db();
    try {
        // Checked only when the hospital setting asks for it. The condition on B.status keeps just
        // the rows whose tank status is 1, so an admission without such a row passes.
        if (core::HospitalSettings.isallowopenclosetank) {
            db::Recordset tank = c.query(
                QStringLiteral("SELECT A.Idnum, Status FROM PATIENT_DATA..tbpatient2 AS A LEFT OUTER JOIN station..tbOpenCloseTank AS B"
                               " ON A.idnum = B.idnum where A.Idnum = ? and B.status = 1"),
                {m_idNum});
            if (!tank.eof() && trimBlanks(tank.text(QStringLiteral("Status"))) == QLatin1String("1")) {
                msg::box(QStringLiteral("You Can't send Notice right now, please turn- off the tank first!"), msg::Buttons::OK,
                         msg::Icon::Critical, QStringLiteral("Message"));
                return;
            }
        }
        // Yes to the first question leads to the validation, and passing it leaves the loop. If it
        // is not passed, the nurse is warned: Yes starts again from the first question, any other
        // answer gives up without saving. The first question defaults to No.
        for (;;) {
            if (msg::box(QStringLiteral("Are You Sure To Send Final Discharge Notice to Billing?"), msg::Buttons::YesNo,
                         msg::Icon::Question, QStringLiteral("Message"), msg::Answer::No)
                != msg::Answer::Yes)
                return;
            if (core::ShowTransactionValidation())
                break;
            if (msg::box(QStringLiteral("Selected transaction(s) will not be saved! ") + QStringLiteral("\r\n")
                             + QStringLiteral("Are you sure you want to save and send this Clearance/Discharge Order?"),
                         msg::Buttons::YesNo, msg::Icon::Information, QStringLiteral("Message"))
                != msg::Answer::Yes)
                return;
        }
        // Fetched again after the questions, so the order carries the time it is sent and not the
        // time the window opened.
        core::Get_ServerDate();
        // The values are matched by position, so their order must agree with what
        // sendDischargeOrder expects. The user is core::ValidatedUserID, not the signed-in user
        // shown in the status bar. With "No" chosen the procedures go as an empty text, whatever
        // the box still holds.
        const QVariantList values = {m_idNum,
                                     core::ValidatedUserID,
                                     dateTimeText(core::ServerDate),
                                     ordered,
                                     dateTimeText(QDateTime(dtpBill->date(), QTime(0, 0))),
                                     operation,
                                     boxText(txtMedDiagnosis),
                                     optWithOperation[0]->isChecked() ? boxText(txtOperation) : QString(),
                                     boxText(txtMedicalFees),
                                     boxText(txtRemarks),
                                     QStringLiteral("F"),
                                     trimBlanks(m_patientName),
                                     m_patientType, // its own admission's, not the last one's written
                                     QStringLiteral("NIC")};
        sendDischargeOrder(values);
    } catch (const db::Busy&) {
        msg::info(db::Busy::saveText());
        return;
    } catch (const db::Error& e) {
        msg::showError(QStringLiteral("Error While Saving Discharged Notice  "), e);
        return;
    }
    accept();
}

// Asks first, then revokes by the admission number taken when the window opened. A busy database
// or an error is reported and leaves the window open for another try.
void frmHBPS::cmdRevoke_Click()
{
    if (!msg::yesNo(QStringLiteral("Are you sure you want to Revoke the Discharge Order?")))
        return;
    try {
        core::db().call(QStringLiteral("Billing..sp_Billing_RevokeHBPS"), {trimBlanks(m_idNum)});
    } catch (const db::Busy&) {
        msg::info(db::Busy::saveText());
        return;
    } catch (const db::Error& e) {
        msg::showError(QStringLiteral("Error While Revoking Discharge Order  "), e);
        return;
    }
    msg::box(QStringLiteral("Discharge Order Successfully Revoked!"), msg::Buttons::OK, msg::Icon::Exclamation);
    accept();
}

void showDischargeOrder(chart::frmFinal& chart)
{
    // The window works on the chart's admission, whatever another window
    // left current in the patient search.
    if (patients::InPatientMode())
        chart.selectAdmission();
    // The constructor already reads the patient search and loads the order, so the admission has
    // to be selected before this line. A loading error is therefore reported before the window
    // appears.
    frmHBPS w(chart, &chart);
    w.exec();
}

} // namespace discharge
