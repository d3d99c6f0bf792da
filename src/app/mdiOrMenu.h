#pragma once
// The main window: start-up, the station's frame and shut-down.

#include "core/mainframe.h"
#include "core/programsettings.h"
#include "platform/agent/agent.h"
#include "platform/process.h"
#include <QPushButton> // the notification buttons

#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QTimer>
#include <functional>
#include <memory>

class QMenu;
class QStatusBar;
class QToolBar;
class QToolButton;

namespace app {

class mdiOrMenu : public QMainWindow, public core::MainFrame {
    Q_OBJECT
public:
    explicit mdiOrMenu(QWidget* parent = nullptr);
    // The program's own start: the window waits to build its frame (menus,
    // tool bar, status bar, pollers) until Form_Load has signed someone in,
    // so that the sign-in window comes up without it.
    struct FrameAfterSignIn {};
    explicit mdiOrMenu(FrameAfterSignIn);
    ~mdiOrMenu() override;

    // The Load event: signs the nurse in, fixes the station identity, reads
    // the server date and settings, creates the components.  False when the
    // program must end (second copy, failed connection).
    bool Form_Load();
    // Refresh of the next charge-slip number (on each activation).
    void Form_Activate();
    // The second half of start-up, one second after Load.
    void Timer1_Timer();
    // The census the station starts on, after the splash; the first chart's
    // one-time work is done again behind it (see chart::prepareFirstChart).
    void showStartingCensus();
    // Shut-down: releases the components and unloads every window.
    void Form_Unload();
    // Fits the active window into the work area after a display change.
    void Fit_ActiveWindowToWorkArea();

    QMdiArea* mdiArea() const { return m_mdi; }
    // The main frame the other windows reach (core/mainframe.h).
    QWidget* frameWidget() override { return this; }
    QMdiArea* workArea() override { return m_mdi; }

    // Controls, by their names.
    QToolBar* Toolbar1 = nullptr;
    QWidget* Picture2 = nullptr;
    QLabel* lblCS_0 = nullptr;
    QLabel* lblCS_1 = nullptr;
    QStatusBar* StbEr = nullptr;
    QLabel* StbEr_Panel[9] = {}; // panels 1..8
    QTimer* Timer1 = nullptr;
    QTimer* tmrChkDischarge = nullptr;
    QTimer* tmrDischarge = nullptr;
    QTimer* tmrChkClaimSlip = nullptr;
    QTimer* tmrClaimSlip = nullptr;
    QTimer* tmrComm = nullptr;
    QTimer* tmrButton = nullptr;
    QTimer* tmrDCRInstructions = nullptr;
    QTimer* tmrDCRInsMeds = nullptr;
    QTimer* tmrNotice = nullptr;
    ui::AgentControl* Agent1 = nullptr;

    // ---- Pollers, notification buttons and assistant characters -------------
    QPushButton* cmdCommunication = nullptr;
    QPushButton* cmdDCRInstructionsMedicationSheet = nullptr;
    QPushButton* cmdClaimSlip = nullptr;
    QPushButton* cmdDischarge = nullptr;
    // Blink steps (0..11) of three of the buttons.
    int DischargeStep = 0;
    int ClaimSlipStep = 0;
    int CommunicationStep = 0;
    // Timer events (the pollers and the blinking).
    void tmrChkDischarge_Timer();
    void tmrDischarge_Timer();
    void tmrChkClaimSlip_Timer();
    void tmrClaimSlip_Timer();
    void tmrComm_Timer();
    void tmrButton_Timer();
    void tmrDCRInstructions_Timer();
    void tmrDCRInsMeds_Timer();
    void tmrNotice_Timer();
    // Runs one of the polls above now, as its timer does: a busy database
    // skips it without a word.
    void pollNow(void (mdiOrMenu::*poll)());
    // The buttons' clicks and the characters' double-click.
    void cmdDischarge_Click();
    void cmdClaimSlip_Click();
    void cmdCommunication_Click();
    void cmdDCRInstructionsMedicationSheet_Click();
    void Agent1_DblClick(const QString& characterName);
    void Announce_PatientsForDischarge();
    void Announce_DischargeNotice();
    // Puts the patient-search component back on the admission chosen in the
    // patient list after a window that may have moved it; true when the
    // component took it back.
    bool Restore_SelectedAdmission();
    // Width of the screen's work area in twips (0: the screen's; tests set it).
    static int workAreaTwips;
    // ---- end of pollers ---------------------------------------------------------

    // Menu items switched by the client code (created by the menus).
    QAction* mnuMonthly = nullptr;
    QAction* mnuLogbook = nullptr;
    QAction* mnuPackages = nullptr;

    // ==== Menus and tool bar (menus.cpp, stationreports.cpp) ===============
    // The other menu items, by their names.  A parent menu's item is its
    // QMenu's menuAction().
    QAction *mnuFile = nullptr, *mnuOpen = nullptr, *mnuChargeSlip = nullptr, *mnuUser = nullptr;
    QAction *mnuReports = nullptr, *mnuAudit = nullptr, *mnuDiet = nullptr, *mnuCensus = nullptr,
            *mnuDischarge = nullptr, *mnuDetailed = nullptr, *mnuSummary = nullptr, *mnuLedger = nullptr,
            *mnuAdmCenus = nullptr, *mnuCash = nullptr, *mnuBorder = nullptr;
    QAction *mnuInquiry = nullptr, *mnuDischargeNoticeStatus = nullptr, *mnuInfo = nullptr, *mnuRS = nullptr;
    QAction *mnuRecvbles = nullptr, *mnuMaintained = nullptr, *mnuChange = nullptr, *mnuCancel = nullptr;
    QAction *mnuBuildFile = nullptr, *mnuWindow = nullptr, *mnuWindowBar0 = nullptr;
    QAction *mnuExit = nullptr, *mnuExitApps = nullptr, *mnuListDischargeNotice = nullptr;
    // The Inquiry menu, which the patient list also pops up on a right click.
    QMenu* inquiryMenu() const;
    // A button of Toolbar1 by its key ("Open", "Report", "Exit", "Build").
    QToolButton* toolbarButton(const QString& key) const;

    // Tool bar: a button face clicked, a drop-down entry chosen (by key).
    void Toolbar1_ButtonClick(const QString& key);
    void Toolbar1_ButtonMenuClick(const QString& key);
    // Menu commands.
    void mnuOpen_Click();
    void mnuChargeSlip_Click();
    void mnuUser_Click();
    void mnuPackages_Click();
    void mnuInfo_Click();
    void mnuRecvbles_Click();
    void mnuChange_Click();
    void mnuCancel_Click();
    void mnuExitApps_Click();
    void mnuListDischargeNotice_Click();
    void mnuLogbook_Click();
    // A station report by its menu item ("mnuAudit", "mnuCensus", ...).
    void runStationReport(const QString& item);
    // Examination inquiries (nothing in the program calls them).
    void Open_CTInquiry();
    void Open_UltrasoundInquiry();
    void Open_XrayInquiry();
    // The laboratory results of the selected patient, every admission, in the
    // result viewer (nothing in the program calls it).
    void Open_LabResultViewer();

    // The receivable search (the patient list sets the patient items itself,
    // by their names).  A patient picked there enables the ledger and the
    // request status, which then describe that patient for as long as the
    // shared selection holds what the search wrote into it.
    void receivablePatientPicked(const QString& hospNum, const QString& idNum, const QString& accountCompany);
    void receivableSearchClosed(); // the receivable search window closes

private:
    void buildMenus();
    void buildToolbar();
    void fillWindowMenu();
    QMenu* m_inquiryMenu = nullptr;
    QMenu* m_windowMenu = nullptr;
    QList<QToolButton*> m_toolButtons;
    struct ReceivablePick {
        bool active = false;
        QString hospNum, idNum, accountCompany;
        QStringList selection; // the shared selection the search left
    } m_receivablePick;
    static QStringList selectionNow();

public:
    // ==== end of menus and tool bar =========================================

    // The single-instance lock's name (tests use their own).
    static void setInstanceLockPath(const QString& path);
    // Why Load returned false: a second copy or a sign-in not completed.
    core::ExitStatus startFailure() const { return m_startFailure; }

protected:
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void start();
    void buildFrame();
    void buildStatusBar();
    // Filled by the menus and pollers of the main window.
    void setupMenus();
    void setupPollers();
    void placePicture2();
    void updateClock();

    QMdiArea* m_mdi = nullptr;
    std::unique_ptr<ui::InstanceLock> m_instanceLock;
    QTimer* m_clock = nullptr;
    bool m_unloaded = false;
    bool m_counterUnread = false; // the last activation's counter read failed (told)
    core::ExitStatus m_startFailure = core::ExitStatus::Normal;
};

// The splash window shown for one second at start-up.
class frmSplash : public QDialog {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);
    QTimer* Timer1;
    static int displayMs; // 1000; tests shorten it

protected:
    void showEvent(QShowEvent* e) override;
};

// Unloads every loaded window but the main window, last loaded first; errors
// are ignored.
void UnloadAllForms(const QWidget* mainWindow);

// The main window of this run (nullptr before it is created).
mdiOrMenu* mainWindow();

// The program: the main window's Load, then `eventLoop` (QApplication::exec)
// when it loaded.  A start that cannot go on shows why (a broken set-up in
// plain words) and ends with a non-zero status; the result is the program's
// exit status.
int runProgram(const std::function<int()>& eventLoop);

} // namespace app
