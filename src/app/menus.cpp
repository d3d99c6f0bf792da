/*
 * Builds the main window's menu bar and tool bar and carries out the commands behind them. Both
 * are created once, through setupMenus. Afterwards a click travels either to a click method of the
 * window or, for reports, to runStationReport with the menu item's object name, so those names are
 * part of the control flow. Most windows are opened through the callables that menuWindows()
 * returns, which are tested before use, so a command whose callable is not set opens nothing.
 * Rights are checked before the charge-slip and receivable windows open. The receivable search
 * reports back through receivablePatientPicked and receivableSearchClosed, which switch the
 * patient items on and off.
 */
#include "app/mdiOrMenu.h"
#include "app/errors.h"
#include "app/windows.h"
#include "components/inhouse.h"
#include "components/labviewer.h"
#include "components/patientsearch.h"
#include "core/globals.h"
#include "platform/db/connection.h"
#include "core/rights.h"
#include "core/validation.h"
#include "platform/messages.h"
#include "platform/pictures.h"
#include "platform/readroads.h"

#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace app {

namespace {

// Returns the action it was given, so the call can be nested inside command() or report(). The
// name is more than a label: report items hand it to runStationReport, and Agent1_DblClick finds
// "mnuListDischargeNotice" by it, so renaming an item breaks those paths. The two flags are
// independent: (true, false) gives an item that is seen but greyed.
QAction* named(QAction* a, const char* name, bool visible = true, bool enabled = true)
{
    a->setObjectName(QLatin1String(name));
    a->setVisible(visible);
    a->setEnabled(enabled);
    return a;
}

} // namespace

// The main window's menus and tool bar.
void mdiOrMenu::setupMenus()
{
    buildMenus();
    // Toolbar1 must exist by now; buildToolbar fills it and does not create it.
    buildToolbar();
}

void mdiOrMenu::buildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MenuBar"));
    // Adds a top-level menu and stores the menu's own action in the member passed by reference.
    // Hiding or disabling that action later affects the whole title on the bar, while the returned
    // QMenu is used to add the entries.
    auto menu = [bar](QAction*& item, const char* name, const QString& caption) {
        QMenu* m = bar->addMenu(caption);
        item = named(m->menuAction(), name);
        return m;
    };
    // Wires an action to a click method through runGuarded, so an error the method does not handle
    // ends up in the program's one error path instead of escaping into Qt's event loop.
    auto command = [this](QAction* a, void (mdiOrMenu::*click)()) {
        connect(a, &QAction::triggered, this, [this, click] { runGuarded([this, click] { (this->*click)(); }); });
        return a;
    };
    auto report = [this](QAction* a) {
        // The name is read once, here, and copied into the handler. named() must therefore have
        // run first; an unnamed action would ask runStationReport for an empty item.
        const QString item = a->objectName();
        connect(a, &QAction::triggered, this, [this, item] { runStationReport(item); });
        return a;
    };

    QMenu* file = menu(mnuFile, "mnuFile", QStringLiteral("&File"));
    mnuOpen = command(named(file->addAction(QStringLiteral("&Open")), "mnuOpen"), &mdiOrMenu::mnuOpen_Click);
    mnuChargeSlip = command(named(file->addAction(QStringLiteral("Charge Slip Setting")), "mnuChargeSlip"),
                            &mdiOrMenu::mnuChargeSlip_Click);
    mnuUser = command(named(file->addAction(QStringLiteral("User Settings")), "mnuUser"), &mdiOrMenu::mnuUser_Click);
    mnuPackages = command(named(file->addAction(QStringLiteral("View Packages")), "mnuPackages", false),
                          &mdiOrMenu::mnuPackages_Click);

    QMenu* reports = menu(mnuReports, "mnuReports", QStringLiteral("R&eports"));
    // The items created with false, false are both hidden and disabled, so showing one later takes
    // setVisible as well as setEnabled.
    mnuAudit = report(named(reports->addAction(QStringLiteral("Audit Report")), "mnuAudit", false, false));
    mnuMonthly = report(named(reports->addAction(QStringLiteral("Monthly Report")), "mnuMonthly"));
    mnuDiet = report(named(reports->addAction(QStringLiteral("Diet List")), "mnuDiet", false, false));
    mnuCensus = report(named(reports->addAction(QStringLiteral("Census Report")), "mnuCensus", false, false));
    mnuDischarge = report(named(reports->addAction(QStringLiteral("Discharges for the Day")), "mnuDischarge", false, false));
    mnuDetailed = report(named(reports->addAction(QStringLiteral("Income Report (Detailed)")), "mnuDetailed"));
    mnuSummary = report(named(reports->addAction(QStringLiteral("Income Report (Summary)")), "mnuSummary"));
    // Visible but greyed until a patient is known; receivablePatientPicked enables it together
    // with mnuRS.
    mnuLedger = report(named(reports->addAction(QStringLiteral("Patient's Ledger")), "mnuLedger", true, false));
    mnuAdmCenus = report(named(reports->addAction(QStringLiteral("Admission Census")), "mnuAdmCenus", false));
    mnuCash = report(named(reports->addAction(QStringLiteral("Cash Basis")), "mnuCash", false));
    mnuBorder = report(named(reports->addAction(QStringLiteral("Borders List Report")), "mnuBorder", false));

    // Kept in a member, unlike the other menus built here except the Window menu, because
    // inquiryMenu() hands it out after this function has returned.
    m_inquiryMenu = menu(mnuInquiry, "mnuInquiry", QStringLiteral("&Inquiry"));
    mnuDischargeNoticeStatus = report(named(m_inquiryMenu->addAction(QStringLiteral("Patient Discharge Notice Status")),
                                            "mnuDischargeNoticeStatus"));
    mnuInfo = command(named(m_inquiryMenu->addAction(QStringLiteral("Personal Info")), "mnuInfo", true, false),
                      &mdiOrMenu::mnuInfo_Click);
    mnuRS = report(named(m_inquiryMenu->addAction(QStringLiteral("Request Status")), "mnuRS", true, false));

    // Sits directly on the bar without a drop-down, so a click on the title runs the command at
    // once.
    mnuRecvbles = command(named(bar->addAction(QStringLiteral("&Receivable Update")), "mnuRecvbles"),
                          &mdiOrMenu::mnuRecvbles_Click);

    QMenu* maintained = menu(mnuMaintained, "mnuMaintained", QStringLiteral("&Maintained Room"));
    // Greys the title only. The two entries below stay enabled themselves, so enabling this one
    // action is enough to make both available.
    mnuMaintained->setEnabled(false);
    mnuChange = command(named(maintained->addAction(QStringLiteral("Change Maintained Room")), "mnuChange"),
                        &mdiOrMenu::mnuChange_Click);
    mnuCancel = command(named(maintained->addAction(QStringLiteral("Cancel Maintained Room")), "mnuCancel"),
                        &mdiOrMenu::mnuCancel_Click);

    menu(mnuBuildFile, "mnuBuildFile", QStringLiteral("&Build NURSERY Package"));
    mnuBuildFile->setVisible(false);
    mnuBuildFile->setEnabled(false);

    m_windowMenu = menu(mnuWindow, "mnuWindow", QStringLiteral("&Window"));
    // This separator is the fixed mark of the Window menu: fillWindowMenu removes everything
    // except it and adds the window items after it.
    mnuWindowBar0 = named(m_windowMenu->addSeparator(), "mnuWindowBar0");
    // Rebuilt each time the menu is about to open, so titles, order and the check mark match the
    // windows open at that moment and nothing has to track them in between.
    connect(m_windowMenu, &QMenu::aboutToShow, this, &mdiOrMenu::fillWindowMenu);

    QMenu* exit = menu(mnuExit, "mnuExit", QStringLiteral("&Exit"));
    mnuExitApps = command(named(exit->addAction(QStringLiteral("Exit Application")), "mnuExitApps"),
                          &mdiOrMenu::mnuExitApps_Click);

    mnuListDischargeNotice = command(named(bar->addAction(QStringLiteral("&List Discharge Notices")), "mnuListDischargeNotice"),
                                     &mdiOrMenu::mnuListDischargeNotice_Click);
    mnuLogbook = command(named(bar->addAction(QStringLiteral("Nursery LogBook")), "mnuLogbook", false),
                         &mdiOrMenu::mnuLogbook_Click);
}

void mdiOrMenu::buildToolbar()
{
    struct Entry {
        const char* text;
        const char* key;
    };
    struct Button {
        const char* key;
        const char* caption;
        const char* tip;
        QStyle::StandardPixmap picture;
        // An empty list makes a plain button; otherwise the button gets a drop-down with one
        // action per entry.
        std::vector<Entry> entries;
    };
    const Button buttons[] = {
        {"Open", "Patient List         ", "Patient List", QStyle::SP_FileDialogDetailedView, {}},
        {"Report", "View Reports", "Reports", QStyle::SP_FileDialogContentsView,
         {{"Audit Report", "Audit"}, {"Monthly Report", "Month"}, {"Diet List", "Diet"}, {"Census Report", "Census"},
          {"Discharges For the Day", "Discharge"}}},
        {"Exit", "Exit Application      ", "Exit Application", QStyle::SP_DialogCloseButton,
         {{"Exit Application", "Exit"}}},
        {"Build", "Build Nursery Packages", "Build Nursery Package", QStyle::SP_DirIcon, {}},
    };
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (const Button& b : buttons) {
        const QString key = QLatin1String(b.key);
        auto* button = new QToolButton(Toolbar1);
        button->setObjectName(QStringLiteral("Toolbar1_") + key);
        // Gives names such as "Toolbar1_Open". The bare key goes into the "Key" property, which is
        // what toolbarButton compares.
        button->setProperty("Key", key);
        button->setText(QLatin1String(b.caption));
        button->setToolTip(QLatin1String(b.tip));
        button->setIcon(ui::standardIcon(b.picture));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        connect(button, &QToolButton::clicked, this, [this, key] { Toolbar1_ButtonClick(key); });
        if (!b.entries.empty()) {
            auto* drop = new QMenu(button);
            for (const Entry& e : b.entries) {
                QAction* a = drop->addAction(QLatin1String(e.text));
                const QString entryKey = QLatin1String(e.key);
                a->setData(entryKey);
                connect(a, &QAction::triggered, this, [this, entryKey] { Toolbar1_ButtonMenuClick(entryKey); });
            }
            button->setMenu(drop);
            // In this mode the arrow opens the drop-down while the face still sends clicked, so
            // the two reach different handlers.
            button->setPopupMode(QToolButton::MenuButtonPopup);
        }
        Toolbar1->addWidget(button);
        m_toolButtons << button;
    }
}

QMenu* mdiOrMenu::inquiryMenu() const { return m_inquiryMenu; }

// The comparison is exact, including case, and an unknown key gives nullptr, as does any key
// before buildToolbar has run.
QToolButton* mdiOrMenu::toolbarButton(const QString& key) const
{
    for (QToolButton* b : m_toolButtons)
        if (b->property("Key").toString() == key) return b;
    return nullptr;
}

void mdiOrMenu::Toolbar1_ButtonClick(const QString& key)
{
    // Only the patient list acts on its face; the drop-down buttons act
    // through their entries and "Build" does nothing.
    if (key == QLatin1String("Open"))
        runGuarded([this] { mnuOpen_Click(); });
}

void mdiOrMenu::Toolbar1_ButtonMenuClick(const QString& key)
{
    // Translates a drop-down key into the menu item's name, so both routes run the same report:
    // "Month" becomes "mnuMonthly". A key added to the drop-down needs a row here, or choosing it
    // does nothing.
    static const std::pair<const char*, const char*> reports[] = {
        {"Audit", "mnuAudit"}, {"Month", "mnuMonthly"}, {"Diet", "mnuDiet"},
        {"Census", "mnuCensus"}, {"Discharge", "mnuDischarge"},
    };
    for (const auto& [entry, item] : reports)
        if (key == QLatin1String(entry)) {
            runStationReport(QLatin1String(item));
            return;
        }
    if (key == QLatin1String("Exit"))
        runGuarded([this] { mnuExitApps_Click(); });
}

void mdiOrMenu::fillWindowMenu()
{
    // One item per open child window after the bar; the chosen one is
    // activated.
    const QList<QAction*> items = m_windowMenu->actions();
    // The loop walks a copy of the action list, so removing actions from the menu does not disturb
    // it.
    for (QAction* a : items)
        if (a != mnuWindowBar0) {
            m_windowMenu->removeAction(a);
            // removeAction only detaches the action. Without this the old items would stay owned
            // by the menu and pile up with each opening.
            a->deleteLater();
        }
    int n = 0;
    for (QMdiSubWindow* w : m_mdi->subWindowList()) {
        // Numbers start at 1, and the digit after the ampersand is the access key: a first window
        // titled "Census" gives "&1 Census". The title is filled in last, so a percent sign in it
        // is not taken for a placeholder.
        QAction* a = m_windowMenu->addAction(QStringLiteral("&%1 %2").arg(++n).arg(w->windowTitle()));
        a->setCheckable(true);
        a->setChecked(w == m_mdi->activeSubWindow());
        connect(a, &QAction::triggered, this, [this, w] { m_mdi->setActiveSubWindow(w); });
    }
}

// ---- File ------------------------------------------------------------------

void mdiOrMenu::mnuOpen_Click() { showPatientList(*this); }

void mdiOrMenu::mnuChargeSlip_Click()
{
    // A validation that is cancelled or refused opens nothing: falling back
    // to the signed-in nurse's own right would let a nurse without it change
    // the slip numbers.
    bool granted = false;
    // The right is checked for the person who has just validated, ValidatedUserID, who may be
    // someone other than the signed-in nurse.
    if (core::ShowTransactionValidation(0)) {
        // A right that cannot be read is told, and nothing opens.
        if (!msg::readShown([&] { granted = core::Check_UserRight(core::rights::ChargeSlipSetting, core::ValidatedUserID); }))
            return;
    }
    if (granted) {
        if (menuWindows().chargeSlipSetting) menuWindows().chargeSlipSetting();
    } else {
        // Reached both when the right is missing and when the validation did not go through, since
        // granted is still false in either case. A failed read has already returned above, so it
        // does not get a second message.
        msg::info(QStringLiteral("Sorry you don't have access right for Charge Slip Setting!"));
    }
}

void mdiOrMenu::mnuUser_Click()
{
    core::CurrentUserInfo* user = core::currentUser();
    // Without a current user there is no password to check, so the command ends without a message.
    if (!user) return;
    // A password check that cannot reach the database is told and opens
    // nothing; it is no wrong password, so nothing more is asked.
    bool passed = false;
    if (!msg::readShown([&] { passed = user->checkusersettings(); }))
        return;
    if (passed) {
        if (menuWindows().userRights) menuWindows().userRights();
    } else {
        msg::box(QStringLiteral("Invalid Password"), msg::Buttons::OK, msg::Icon::Critical);
        msg::readShown([user] { user->checkusersettings(); });
    }
}

void mdiOrMenu::mnuPackages_Click()
{
    if (menuWindows().viewPackages) menuWindows().viewPackages();
}

// ---- Inquiry, receivables, maintained rooms ---------------------------------

void mdiOrMenu::mnuInfo_Click()
{
    if (menuWindows().personalInfo) menuWindows().personalInfo();
}

void mdiOrMenu::mnuRecvbles_Click()
{
    core::EnablePrintButton = true;
    bool granted = false;
    // A right that cannot be read is told, and the window does not open.
    if (!msg::readShown([&] { granted = core::Check_UserRight(core::rights::ReceivableEntry); }))
        return;
    if (!granted) {
        msg::info(QStringLiteral("Sorry you don't have access right for Receivable Entry!"));
        return;
    }
    // Switched off before the window opens, so the items cannot act on an earlier patient. Doing
    // it afterwards could undo the enabling done by a pick made while the window is open.
    mnuInfo->setEnabled(false);
    mnuLedger->setEnabled(false);
    mnuRS->setEnabled(false);
    if (menuWindows().receivableUpdate) menuWindows().receivableUpdate(*this);
}

void mdiOrMenu::mnuChange_Click()
{
    if (menuWindows().changeMaintainedRoom) menuWindows().changeMaintainedRoom();
}

void mdiOrMenu::mnuCancel_Click()
{
    if (menuWindows().cancelMaintainedRoom) menuWindows().cancelMaintainedRoom();
}

// ---- Exit, discharge notices, log book --------------------------------------

void mdiOrMenu::mnuExitApps_Click() { close(); }

void mdiOrMenu::mnuListDischargeNotice_Click()
{
    // Stopped first so that no timed poll brings merlin back while the notice list is open.
    tmrNotice->stop();
    if (ui::AgentCharacter* merlin = Agent1->Characters(QStringLiteral("merlin"))) {
        merlin->Stop();
        merlin->Hide();
    }
    DischargeNoticeChoice choice;
    if (menuWindows().dischargeNotices) choice = menuWindows().dischargeNotices();
    // Only a valid choice clears a patient; leaving the list without one skips this and goes
    // straight on to the poll.
    if (choice.Valid && menuWindows().clearPatient) menuWindows().clearPatient(choice.IDNum);
    // Poll at once; the poll starts tmrNotice, which repeats it from now on.
    if (menuWindows().dischargeNoticePoll) menuWindows().dischargeNoticePoll(*this);
}

void mdiOrMenu::mnuLogbook_Click()
{
    if (menuWindows().patientIndex) menuWindows().patientIndex();
}

// ---- Examination inquiries ---------------------------------------------------

namespace {
void openInquiry(const char* department, const char* caption)
{
    // Shared state that has to be set before the window opens, because the call below passes only
    // the caption. Open_CTInquiry, for example, leaves "CT" here.
    core::InquiryDepartment = QLatin1String(department);
    if (menuWindows().examinationInquiry) menuWindows().examinationInquiry(QLatin1String(caption));
}
} // namespace

void mdiOrMenu::Open_CTInquiry() { openInquiry("CT", "Ct-Scan Examination Inquiry"); }
void mdiOrMenu::Open_UltrasoundInquiry() { openInquiry("US", "Ultrasound Examination Inquiry"); }
void mdiOrMenu::Open_XrayInquiry() { openInquiry("XR", "Xray Examination Inquiry"); }

void mdiOrMenu::Open_LabResultViewer()
{
    try {
        // Called without a database name: the connection's own database.
        auto exams = std::make_shared<db::Recordset>(core::db().call(QStringLiteral("Lab_view_patientexams"), {core::SelectedHospNum}));
        // A patient without examinations ends the command without a message or an empty viewer.
        if (exams->eof())
            return;
        components::Labresultviewer& v = *components::LabResultViewer;
        v.setSQLConnection(&core::db());
        v.setHospitalNumber(core::SelectedHospNum);
        v.setIDNumber(core::SelectedIDNum);
        // The room comes from the patient-search component and is left blank when that component
        // does not exist.
        v.setRoomNumber(components::PatientSearch ? components::PatientSearch->Admission.Room.text() : QString());
        // The rows are passed as a shared pointer, so they can outlive this function if the viewer
        // holds on to them. Connection, patient and rows are all set before Show_Results.
        v.setRecordset(exams);
        v.Show_Results();
    } catch (const err::Error& e) {
        msg::showError(QStringLiteral("Error While Viewing Laboratory Results  "), e);
    }
}

// ---- The receivable search -----------------------------------------------------

QStringList mdiOrMenu::selectionNow()
{
    // A snapshot of six shared values in a fixed order. Lists compare position by position, so a
    // change to any one of them makes a later snapshot differ from the stored one. The hospital
    // and ID numbers are not part of it; the pick holds them separately.
    return {core::SelectedPatientName, core::SelectedAddress, core::SelectedRoomID, core::SelectedAdmissionDate,
            core::SelectedDischargeDate, core::SelectedAccountNumber};
}

void mdiOrMenu::receivablePatientPicked(const QString& hospNum, const QString& idNum, const QString& accountCompany)
{
    // Filled in the order the struct declares its members, so reordering them there would mix up
    // the values. The snapshot is taken now, which means the search must have written its patient
    // into the shared selection before calling this.
    m_receivablePick = {true, hospNum, idNum, accountCompany, selectionNow()};
    mnuLedger->setEnabled(true);
    mnuRS->setEnabled(true);
}

void mdiOrMenu::receivableSearchClosed()
{
    // Touches only the menu items and leaves m_receivablePick as it is. The last call wins: a
    // close reported after a pick greys the ledger and the request status again.
    mnuInfo->setEnabled(false);
    mnuLedger->setEnabled(false);
    mnuRS->setEnabled(false);
}

} // namespace app
