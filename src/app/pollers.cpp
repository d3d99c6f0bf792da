// The main window's pollers: every few seconds they ask the database whether
// something waits for the station, show and blink a button on the tool bar,
// and let the assistant characters announce patients ready for discharge
// (genie) and discharge notices (merlin).  Everything runs on the interface
// thread; a poll only reads and never opens a window.

#include "app/errors.h"
#include "app/mdiOrMenu.h"
#include "app/windows.h"
#include "components/inhouse.h"
#include "core/globals.h"
#include "core/rights.h"
#include "core/shared.h"
#include "platform/messages.h"
#include "platform/readroads.h"
#include "platform/pictures.h"
#include "platform/twips.h"

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <functional>

namespace app {

int mdiOrMenu::workAreaTwips = 0;

namespace {

// Blink colours (&H00BBGGRR) of steps 0 to 5; steps 6 to 11 run back.
constexpr unsigned kDischargeColours[6] = {0xC0C0FF, 0x8080FF, 0x0000FF, 0x0000C0, 0x000080, 0x000040};
constexpr unsigned kClaimSlipColours[6] = {0x004000, 0x008000, 0x00C000, 0x00FF00, 0x80FF80, 0xC0FFC0};
constexpr unsigned kCommunicationColours[6] = {0xC0FFFF, 0x80FFFF, 0x00FFFF, 0x00C0C0, 0x008080, 0x004040};
constexpr unsigned kInstructionsBlink = 0xFFFFC0;

const QString kNoDischargeRight = QStringLiteral("You have no user rights to Discharge Patients!");

// Whether the signed-in nurse may discharge (right "4"); refused with its
// message.  A right that cannot be read is told and refuses.
bool mayDischarge()
{
    bool granted = false;
    if (!msg::readShown(QString(), [&] { granted = core::Check_UserRight(core::rights::DischargePatients); }))
        return false;
    if (!granted)
        msg::info(kNoDischargeRight, QStringLiteral("Message"));
    return granted;
}

QColor buttonFace() { return QApplication::palette().color(QPalette::Button); }

void setBackColour(QPushButton* b, const QColor& c)
{
    QPalette p = b->palette();
    p.setColor(QPalette::Button, c);
    b->setPalette(p);
}
QColor backColour(const QPushButton* b) { return b->palette().color(QPalette::Button); }

// Sets the button's colour from its step, then moves the step on.
void blink(QPushButton* b, int& step, const unsigned (&colours)[6], bool paint = true)
{
    if (paint)
        setBackColour(b, ui::bgr(colours[step <= 5 ? step : 11 - step]));
    step = (step + 1) % 12;
}

// A timer switched on keeps counting from where it was; only a timer that
// was off starts afresh.
void enable(QTimer* t, bool on)
{
    if (!on)
        t->stop();
    else if (!t->isActive())
        t->start();
}

// A poll's question: did the procedure return rows?
bool rowsCameBack(const db::Recordset& r) { return !r.bof() && !r.eof(); }

// A button poller: the button is shown, and its blink timer on, exactly while
// the procedure returns rows.  True when rows came back.
bool pollButton(const QString& procedure, const QString& argument, QPushButton* button, QTimer* blinkTimer)
{
    const bool rows = rowsCameBack(core::db().call(procedure, {argument}));
    button->setVisible(rows);
    enable(blinkTimer, rows);
    return rows;
}

// The minutes from `from` to `to`, counted as minute boundaries passed
// (seconds ignored on both sides).
qint64 minuteBoundaries(const QDateTime& from, const QDateTime& to)
{
    auto minute = [](const QDateTime& d) {
        return QDateTime(d.date(), QTime(d.time().hour(), d.time().minute()), Qt::UTC);
    };
    return minute(from).secsTo(minute(to)) / 60;
}

// Keeps the notification buttons at their places on the tool bar, all moved
// right together when the tool bar's own buttons reach further.
class ButtonPlacer : public QObject {
public:
    ButtonPlacer(QToolBar* bar, QList<QPushButton*> buttons, QList<int> lefts)
        : QObject(bar), m_bar(bar), m_buttons(std::move(buttons)), m_lefts(std::move(lefts))
    {
        bar->installEventFilter(this);
    }
    void place()
    {
        m_pending = false;
        int reach = 0;
        for (QAction* a : m_bar->actions()) {
            const QWidget* w = m_bar->widgetForAction(a);
            if (w && a->isVisible() && !w->isHidden()) // what did not fit has been hidden
                reach = qMax(reach, w->geometry().right() + 1 + ui::px(120));
        }
        const int shift = qMax(0, reach - ui::px(m_lefts.first()));
        for (int i = 0; i < m_buttons.size(); ++i)
            m_buttons[i]->move(ui::px(m_lefts[i]) + shift, qMax(0, (m_bar->height() - m_buttons[i]->height()) / 2));
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        const QEvent::Type t = e->type();
        if ((t == QEvent::Resize || t == QEvent::Show || t == QEvent::LayoutRequest || t == QEvent::ActionAdded ||
             t == QEvent::ActionChanged || t == QEvent::ActionRemoved) && !m_pending) {
            // After the tool bar has laid its own buttons out.
            m_pending = true;
            QMetaObject::invokeMethod(this, [this] { place(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QToolBar* m_bar;
    QList<QPushButton*> m_buttons;
    QList<int> m_lefts; // twips, left to right
    bool m_pending = false;
};

} // namespace

void mdiOrMenu::setupPollers()
{
    struct Design {
        QPushButton** button;
        const char* name;
        const char* toolTip;
        QStyle::StandardPixmap picture;
        unsigned colour; // 0xFFFFFFFF: the system's button face
    };
    const Design buttons[] = {
        {&cmdCommunication, "cmdCommunication",
         "There are available verified result(s) for printing! Click to view the results....",
         QStyle::SP_FileDialogDetailedView, 0x004040},
        {&cmdDCRInstructionsMedicationSheet, "cmdDCRInstructionsMedicationSheet",
         "Discharge Instructions and Medications Sheet Entry", QStyle::SP_FileDialogContentsView, 0xFFFFFFFF},
        {&cmdClaimSlip, "cmdClaimSlip", "There are available Bill Claim Slip(s) ready for printing!",
         QStyle::SP_FileIcon, 0x000040},
        {&cmdDischarge, "cmdDischarge", "There are available Patient(s) ready to be Discharge!",
         QStyle::SP_DialogOkButton, 0x000040},
    };
    Toolbar1->setMinimumHeight(qMax(Toolbar1->minimumHeight(), ui::px(585) + 4));
    for (const Design& d : buttons) {
        auto* b = new QPushButton(Toolbar1);
        b->setObjectName(QLatin1String(d.name));
        b->setToolTip(QString::fromUtf8(d.toolTip));
        b->setIcon(ui::standardIcon(d.picture));
        b->setIconSize(QSize(ui::px(585) - 10, ui::px(585) - 10));
        b->resize(ui::px(675), ui::px(585));
        b->setAutoFillBackground(true);
        b->setFocusPolicy(Qt::NoFocus);
        setBackColour(b, d.colour == 0xFFFFFFFF ? buttonFace() : ui::bgr(d.colour));
        b->hide();
        *d.button = b;
    }
    cmdDCRInstructionsMedicationSheet->setEnabled(false);
    auto* placer = new ButtonPlacer(Toolbar1, {cmdCommunication, cmdDCRInstructionsMedicationSheet, cmdClaimSlip, cmdDischarge},
                                    {4800, 5700, 6600, 7440});
    placer->place();

    // Every event here is a top-level handler: an error it does not handle
    // is shown with its description and ends the program.
    auto guarded = [](std::function<void()> handler) { return [handler] { runGuarded(handler); }; };
    auto on = [this, guarded](auto* sender, auto signal, void (mdiOrMenu::*handler)()) {
        connect(sender, signal, this, guarded([this, handler] { (this->*handler)(); }));
    };
    auto poll = [this, guarded](QTimer* timer, void (mdiOrMenu::*handler)()) {
        connect(timer, &QTimer::timeout, this, guarded([this, handler] { pollNow(handler); }));
    };
    poll(tmrChkDischarge, &mdiOrMenu::tmrChkDischarge_Timer);
    on(tmrDischarge, &QTimer::timeout, &mdiOrMenu::tmrDischarge_Timer);
    poll(tmrChkClaimSlip, &mdiOrMenu::tmrChkClaimSlip_Timer);
    on(tmrClaimSlip, &QTimer::timeout, &mdiOrMenu::tmrClaimSlip_Timer);
    poll(tmrComm, &mdiOrMenu::tmrComm_Timer);
    on(tmrButton, &QTimer::timeout, &mdiOrMenu::tmrButton_Timer);
    poll(tmrDCRInstructions, &mdiOrMenu::tmrDCRInstructions_Timer);
    on(tmrDCRInsMeds, &QTimer::timeout, &mdiOrMenu::tmrDCRInsMeds_Timer);
    poll(tmrNotice, &mdiOrMenu::tmrNotice_Timer);
    on(cmdDischarge, &QPushButton::clicked, &mdiOrMenu::cmdDischarge_Click);
    on(cmdClaimSlip, &QPushButton::clicked, &mdiOrMenu::cmdClaimSlip_Click);
    on(cmdCommunication, &QPushButton::clicked, &mdiOrMenu::cmdCommunication_Click);
    on(cmdDCRInstructionsMedicationSheet, &QPushButton::clicked, &mdiOrMenu::cmdDCRInstructionsMedicationSheet_Click);
    connect(Agent1, &ui::AgentControl::DblClick, this,
            [this](const QString& name) { runGuarded([this, name] { Agent1_DblClick(name); }); });
}

// A busy database never ends the program from a poll, timed or run at once
// after a list: the tick is skipped and the next one asks again.  Any other
// error goes on to the program's one error path.
void mdiOrMenu::pollNow(void (mdiOrMenu::*poll)())
{
    try {
        (this->*poll)();
    } catch (const db::Busy&) {
    }
}

// ---- Patients ready for discharge -------------------------------------------

void mdiOrMenu::tmrChkDischarge_Timer()
{
    const db::Recordset r = core::db().call(QStringLiteral("Station..sp_Nurse_Get_Patient_ForDischarge"), {core::StationID});
    if (!rowsCameBack(r)) {
        // The button stays as it is: once shown it blinks for the rest of the run.
        if (ui::AgentCharacter* genie = Agent1->Characters(QStringLiteral("genie"))) {
            genie->Stop();
            genie->Hide();
        }
        return;
    }
    cmdDischarge->show();
    enable(tmrDischarge, true);
    core::Get_ServerDate();
    const QDateTime goodUpTo = r.dateTime(QStringLiteral("Good Up To"));
    if (goodUpTo.isValid() && core::ServerDate.isValid() && minuteBoundaries(goodUpTo, core::ServerDate) >= 20)
        Announce_PatientsForDischarge();
}

void mdiOrMenu::Announce_PatientsForDischarge()
{
    ui::AgentCharacter* genie = Agent1->Characters(QStringLiteral("genie"));
    if (!genie)
        return;
    genie->Show();
    genie->setBalloonStyle(1);
    int workArea = workAreaTwips;
    if (workArea == 0) {
        const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
        workArea = s ? ui::twips(s->availableGeometry().width()) : 0;
    }
    if (workArea == 12000)
        genie->MoveTo(650, 450);
    else
        genie->MoveTo(900, 600);
    genie->setLanguageID(1033);
    genie->Play(QStringLiteral("announce"));
    genie->Speak(QStringLiteral("There are available patients ready to be discharge!"));
    genie->Speak(QStringLiteral(" Double click me to view the list!"));
    genie->setBalloonVisible(false);
    genie->Play(QStringLiteral("idle1_1"));
}

void mdiOrMenu::tmrDischarge_Timer() { blink(cmdDischarge, DischargeStep, kDischargeColours); }

void mdiOrMenu::cmdDischarge_Click()
{
    if (!mayDischarge())
        return;
    showDischargeList(*this);
    Restore_SelectedAdmission();
}

// ---- Bill claim slips ---------------------------------------------------------

void mdiOrMenu::tmrChkClaimSlip_Timer()
{
    pollButton(QStringLiteral("Station..sp_Nurse_Get_Patient_ClaimSlip"), core::StationID, cmdClaimSlip, tmrClaimSlip);
}

void mdiOrMenu::tmrClaimSlip_Timer() { blink(cmdClaimSlip, ClaimSlipStep, kClaimSlipColours); }

void mdiOrMenu::cmdClaimSlip_Click()
{
    showClaimBillSlips(*this);
    Restore_SelectedAdmission();
}

// ---- Verified results to print --------------------------------------------------

void mdiOrMenu::tmrComm_Timer()
{
    pollButton(QStringLiteral("Station..sp_Nurse_Get_ResultsAutoPrint"), core::StationID, cmdCommunication, tmrButton);
}

void mdiOrMenu::tmrButton_Timer()
{
    blink(cmdCommunication, CommunicationStep, kCommunicationColours, !cmdCommunication->isHidden());
}

void mdiOrMenu::cmdCommunication_Click()
{
    tmrButton->stop();
    tmrComm->stop();
    showVerifiedResults(*this);
    tmrButton->start();
    tmrComm->start();
    pollNow(&mdiOrMenu::tmrComm_Timer);
}

// ---- Discharge instructions and medication sheets -------------------------------

void mdiOrMenu::tmrDCRInstructions_Timer()
{
    const bool rows = pollButton(QStringLiteral("Station..sp_Nurse_Get_Patient_ForDischargeInstructions_MedicationSheet"),
                                 QStringLiteral("NICU"), cmdDCRInstructionsMedicationSheet, tmrDCRInsMeds);
    cmdDCRInstructionsMedicationSheet->setEnabled(rows);
}

void mdiOrMenu::tmrDCRInsMeds_Timer()
{
    QPushButton* b = cmdDCRInstructionsMedicationSheet;
    const QColor now = backColour(b);
    if (now == buttonFace())
        setBackColour(b, ui::bgr(kInstructionsBlink));
    else if (now == ui::bgr(kInstructionsBlink))
        setBackColour(b, buttonFace());
}

void mdiOrMenu::cmdDCRInstructionsMedicationSheet_Click()
{
    tmrDCRInsMeds->stop();
    showDischargeInstructions(*this);
    pollNow(&mdiOrMenu::tmrDCRInstructions_Timer);
}

// ---- Discharge notices ------------------------------------------------------------

void mdiOrMenu::tmrNotice_Timer()
{
    tmrNotice->stop();
    // Counted from the end of this poll, however it ends (a busy database
    // skips the tick).
    struct Restart {
        QTimer* t;
        ~Restart() { t->start(); }
    } restart{tmrNotice};
    const db::Recordset r = core::db().call(QStringLiteral("STATION..spNICU_LoadDischargeNoticeCount"));
    const double count = r.eof() ? 0 : r.number(QStringLiteral("RecCount"));
    if (count > 0) {
        Announce_DischargeNotice();
    } else if (ui::AgentCharacter* merlin = Agent1->Characters(QStringLiteral("merlin"))) {
        merlin->Stop();
        merlin->Hide();
    }
}

void mdiOrMenu::Announce_DischargeNotice()
{
    ui::AgentCharacter* merlin = Agent1->Characters(QStringLiteral("merlin"));
    if (!merlin)
        return;
    merlin->Show();
    merlin->setBalloonStyle(1);
    merlin->MoveTo(650, 450);
    merlin->Play(QStringLiteral("announce"));
    merlin->Speak(QStringLiteral("You have discharge notice."));
    merlin->setBalloonVisible(false);
    merlin->Play(QStringLiteral("idle1_1"));
}

// ---- The characters ---------------------------------------------------------------

void mdiOrMenu::Agent1_DblClick(const QString& characterName)
{
    if (characterName.compare(QLatin1String("genie"), Qt::CaseInsensitive) == 0) {
        if (!mayDischarge())
            return;
        if (ui::AgentCharacter* genie = Agent1->Characters(QStringLiteral("genie"))) {
            genie->Stop();
            genie->Hide();
        }
        tmrChkDischarge->stop();
        showDischargeList(*this);
        if (Restore_SelectedAdmission())
            pollNow(&mdiOrMenu::tmrChkDischarge_Timer);
        tmrChkDischarge->start();
        pollNow(&mdiOrMenu::tmrChkDischarge_Timer);
    } else if (characterName.compare(QLatin1String("merlin"), Qt::CaseInsensitive) == 0) {
        // The menu command "&List Discharge Notices".
        if (auto* command = findChild<QAction*>(QStringLiteral("mnuListDischargeNotice")))
            command->trigger();
    }
}

// ---- The patient list's admission -------------------------------------------------

bool mdiOrMenu::Restore_SelectedAdmission()
{
    const QString id = core::SelectedIDNum.trimmed();
    if (id.isEmpty())
        return false;
    // A read that fails is told, and the component is not taken back.
    bool restored = false;
    msg::readShown(QString(), [&] {
        if (components::PatientSearch->ValidateAdmission(id)) {
            components::PatientSearch->Admission.Refresh();
            restored = true;
        }
    });
    return restored;
}

} // namespace app
